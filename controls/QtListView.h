#pragma once
#include "controls/LegacyListView.h"

#include <QKeySequence>
#include <QList>

class QAction;
class QMenu;

// The list view of the system's windows: finds rows and items by text, by position and by selection,
// keeps whole-view repaints in step with the metal style's gradient background, and ends an in-place
// rename when the header is clicked.
//
// A row is an item as reached from the first item through itemBelow (children of closed items are not
// rows); positions count rows from 0.
class QtListView : public LegacyListView
{
  Q_OBJECT

public:
  explicit QtListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~QtListView() override;

  // A new item without text, first among the top-level items or after the last item; the argument is
  // not used.
  LegacyListViewItem* addFirst(char const* unused = nullptr);
  LegacyListViewItem* addLast(char const* unused = nullptr);

  unsigned long getCount() const;
  unsigned long getSelectedCount() const;
  LegacyListViewItem* getFirstSelectedItem() const;
  // The position of the first selected row, or -1.
  int getItemIndex() const;
  // A null string when nothing is selected.
  QString getFirstSelectedText(unsigned long column) const;
  // The current item's position; the number of rows when there is none; -1 when it is no row.
  int getCurrentItemIndex() const;
  // The first row for indexes below 1, the last row for indexes past the end.
  void setItemAsCurrent(int index);
  // The first row for a negative index, null past the end.
  LegacyListViewItem* getItemAtIndex(int index) const;
  int getFirstItem(QString text, int column) const;
  unsigned long getNumItemsWithText(QString const& text, int column) const;
  // With a parent, its first direct child of that text; without, the view's exact, case-sensitive
  // findItem.
  LegacyListViewItem* getItemWithText(char const* text, unsigned long column, LegacyListViewItem* parent) const;
  bool selectItemWithText(char const* text, unsigned long column, LegacyListViewItem* parent);
  LegacyListViewItem* getRootItemWithName(char const* name, unsigned char column) const;
  LegacyListViewItem* getChildItemWithName(LegacyListViewItem* parent, char const* name) const;
  // Takes the child of that column-0 text out of the parent; it is deleted once control is back in the
  // event loop.
  bool deleteChildItemWithName(LegacyListViewItem* parent, char const* name);
  void setItemText(LegacyListViewItem* item, unsigned long column, char const* text);
  void getSelectedItemIndices(QList<int>& out) const;
  // Selects the rows at the positions, which are read in ascending order.
  void selectItemsAtIndices(QList<int> const& positions);
  // Deselects every row but `keep`, without signals.
  void unselectAllBut(LegacyListViewItem* keep);
  // Takes every selected row (with its branch) out; the rows are deleted once control is back in the
  // event loop.
  void removeSelectedItems();
  // The lowest column whose header contains the text (-1 when none).
  signed char getColumnWithText(char const* text, bool exact) const;
  void removeLastColumn();
  // Removes columns from the right until the one titled `text` (or one without title) is last.
  void removeColumnsAfter(char const* text);

  // A menu action with a picture of the image collection, optionally with a second picture's top-left
  // 16 by 16 pixels drawn over it; added to the menu, owned by `parent` (by the menu without one).
  static QAction* SetMenuItem(QMenu* menu, char const* text, char const* menuText, QKeySequence accel,
                              QObject* parent, char const* image, char const* overlay);

public slots:
  // Repaint the whole view, so that the gradient background stays whole.
  virtual void columnResized(int column, int oldSize, int newSize);
  virtual void prepareForContentsMove(int x, int y);

protected:
  void listenForEvents();
  bool eventFilter(QObject* object, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEmptyArea(QPainter* painter, QRect const& rect) override;
};
