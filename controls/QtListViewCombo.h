#pragma once
#include <QFrame>
#include <QLineEdit>

class LegacyListView;
class QHBoxLayout;
class QPushButton;
class QtListViewComboLineEdit;
class QtPopListView;

// A combo box for choosing a folder: a read-only field that shows the chosen folder's path (with "/"
// between the names), an arrow button, and a drop-down folder tree. The owner fills the tree when it is
// about to open (sLoadFolders) and learns of a choice through sPathChanged.
//
// Paths given and taken join the names with "~", as the folder trees do.
class QtListViewCombo : public QFrame
{
  Q_OBJECT

public:
  explicit QtListViewCombo(QWidget* parent = nullptr, char const* name = nullptr);
  ~QtListViewCombo() override;

  QLineEdit* getLineEdit() const;
  // The drop-down tree, which the owner fills with items whose column-0 texts are the folder names.
  LegacyListView* getListView() const;

  // Shows the path and selects its folder in the drop-down; reports nothing.
  void setPath(char const* path);
  QString getPath() const;
  // A path chosen in the drop-down: shown, then reported with sPathChanged.
  void setResultedPath(char const* path);
  // Whether a folder of the drop-down has exactly that path.
  bool doesPathExist(char const* path) const;

signals:
  void sLoadFolders();
  void sPathChanged();
  void sRightMouseClicked();

public slots:
  // Opens the drop-down below the combo, after the owner has filled it.
  virtual void buttonClicked();
  virtual void rightMouseClicked();

private:
  QPushButton* mButton;
  QHBoxLayout* mFrameLayout;
  QtListViewComboLineEdit* mLineEdit;
  QtPopListView* mList1;
};

// The field of the folder combo: a left press opens the drop-down, a right press is reported; neither
// places the cursor or starts a selection.
class QtListViewComboLineEdit : public QLineEdit
{
  Q_OBJECT

public:
  // The parent must be the combo.
  explicit QtListViewComboLineEdit(QWidget* parent = nullptr, char const* name = nullptr);
  ~QtListViewComboLineEdit() override;

protected:
  void mousePressEvent(QMouseEvent* iEvent) override;
};
