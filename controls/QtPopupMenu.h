#pragma once
#include <QKeySequence>
#include <QMenu>

// A pop-up menu whose items carry Qt 3's numbers (ids), by which windows find and change them, with
// actions that show pictures of the image collection.
class QtPopupMenu : public QMenu
{
  Q_OBJECT

public:
  explicit QtPopupMenu(QWidget* parent = nullptr, char const* name = nullptr);
  ~QtPopupMenu() override;

  // An action for `text`, named by its letters, digits and commas, connected to the slot `member` (as
  // Qt's SLOT() writes it) of this menu's parent.
  void add(char const* text, QKeySequence accel, char const* member, char const* image, char const* overlay);

  // Qt 3's item forms: a text item with the given id (a new one below -1 when the id is -1); the id.
  int insertItem(QString const& text, int id = -1);
  int insertSeparator();
  QAction* findItem(int id) const;
  QString text(int id) const;
  void setItemEnabled(int id, bool enabled);
  bool isItemEnabled(int id) const;
  void setItemChecked(int id, bool checked);
  bool isItemChecked(int id) const;
  void removeItem(int id);

  // The id of an action, given on first ask to an action that has none.
  static int IdOf(QAction* action);
  // The id of the first item, in order, whose text contains `text` (case-sensitive, ampersands count);
  // -1 when none.
  static int FindItemWithText(QMenu* menu, char const* text);
  // A menu action with a picture (and an overlay drawn over it whole), owned by the menu.
  static QAction* SetMenuItem(QMenu* menu, char const* name, char const* text, QKeySequence accel, QObject* parent,
                              char const* image, char const* overlay);
};
