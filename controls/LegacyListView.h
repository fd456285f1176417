#pragma once
#include "controls/LegacyItemRef.h"
#include "controls/LegacyListViewItem.h"

#include <QPointer>
#include <QTreeWidget>

#include <vector>

class LegacyHeader;
class QLineEdit;
class QMimeData;
class QTimer;

// Qt 3's list view on a QTreeWidget with one delegate, which draws every cell through the items' own
// paintCell. It keeps the behaviour that the system's windows rely on:
// - a new item goes first unless an item to follow is given; items are sorted on column 0 ascending
//   (lazily, before they are walked or shown) until setSorting(-1);
// - selecting through an item is silent, through the view it signals; Qt 3's signals carry items;
// - positions in contents coordinates (pixels from the top-left of the first item), and the contents
//   event handlers that subclasses override, calling these to keep the default behaviour;
// - renames end by Return, Escape or loss of focus (as the default rename action says), and the items'
//   okRename / cancelRename run afterwards from the event loop.
// Every item of the view is a LegacyListViewItem.
class LegacyListView : public QTreeWidget
{
  Q_OBJECT
  friend class LegacyListViewItem;
  friend class LegacyItemDelegate;

public:
  enum SelectionMode
  {
    Single,
    Multi,
    Extended,
    NoSelection
  };
  enum WidthMode
  {
    Manual,
    Maximum
  };
  enum RenameAction
  {
    Accept,
    Reject
  };
  enum ResizeMode
  {
    NoColumn,
    AllColumns,
    LastColumn
  };
  // Qt 3's flags of findItem.
  enum ComparisonFlag
  {
    CaseSensitive = 0x00001,
    BeginsWith = 0x00002,
    EndsWith = 0x00004,
    Contains = 0x00008,
    ExactMatch = 0x00010
  };
  // Qt 3's numbers of drop actions.
  enum DropAction
  {
    DropCopy = 0,
    DropLink = 1,
    DropMove = 2,
    DropPrivate = 3,
    DropUserAction = 100
  };

  explicit LegacyListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~LegacyListView() override;

  // ---- Columns ----
  // Adds a column; a width below 0 makes it grow to fit its texts (Maximum). Returns its index.
  virtual int addColumn(QString const& label, int width = -1);
  // Removes any column, with its texts in every item.
  virtual void removeColumn(int column);
  int columns() const;
  QString columnText(int column) const;
  virtual void setColumnText(int column, QString const& label);
  virtual void setColumnWidth(int column, int width);
  void setColumnWidthMode(int column, WidthMode mode);
  WidthMode columnWidthMode(int column) const;
  void setColumnAlignment(int column, int alignment);
  int columnAlignment(int column) const;
  // Makes a column as wide as its widest text over every item.
  void adjustColumn(int column);
  void setResizeMode(ResizeMode mode);
  LegacyHeader* header() const;

  // ---- Items ----
  LegacyListViewItem* firstChild() const;
  // The last item of the tree, closed branches included.
  LegacyListViewItem* lastItem() const;
  int childCount() const;
  // Makes the item (taken out of wherever it was) the first top-level item.
  virtual void insertItem(LegacyListViewItem* item);
  // Puts the item among the top-level items where the view's sort order has it, without sorting the
  // others again: for one row joining many. First, as insertItem, while the view does not sort.
  void insertItemInOrder(LegacyListViewItem* item);
  // Takes a top-level item out without deleting it.
  virtual void takeItem(LegacyListViewItem* item);
  // Deletes every item.
  virtual void clear();
  // Deletes an item that was taken out of its view once control is back in the event loop, unless it
  // was put into a view again or deleted meanwhile. For items that a caller's own handler takes out.
  static void deleteItemLater(LegacyListViewItem* item);
  // From the current item downwards over every item (closed branches included), wrapping once to the
  // first. Exact and case-sensitive matches by default; BeginsWith, EndsWith and Contains give the
  // first such item when no item matches exactly.
  LegacyListViewItem* findItem(QString const& text, int column, int flags = ExactMatch | CaseSensitive) const;
  // The item at a point of the viewport, at any x; null over empty space.
  LegacyListViewItem* itemAt(QPoint const& viewportPoint) const;
  // The item's row in viewport coordinates, or an invalid rectangle when it is not on screen.
  QRect itemRect(LegacyListViewItem const* item) const;
  void ensureItemVisible(LegacyListViewItem const* item);
  void repaintItem(LegacyListViewItem const* item) const;
  // Brings the painting and the layout up to date at the next return to the event loop.
  void triggerUpdate();
  // Lays the rows out; until then a changed row is painted with the whole viewport.
  void doItemsLayout() override;

  // ---- Filling ----
  // Between beginFill() and endFill() (they nest), the rows put in at the top level of a view without
  // rows, each first or after another such row, join the tree together at the end, in one insertion.
  // Until then they answer as rows of the view; whatever asks for the tree (a walk, a row's place,
  // the selection, a sort, a layout, the event loop) makes them join first.
  void beginFill();
  void endFill();
  // A fill for the lifetime of the object.
  class Fill
  {
  public:
    explicit Fill(LegacyListView& view) : m_view(view) { m_view.beginFill(); }
    ~Fill() { m_view.endFill(); }
    Fill(Fill const&) = delete;
    Fill& operator=(Fill const&) = delete;

  private:
    LegacyListView& m_view;
  };
  // The fill's word that the rows held so far stand, top row first, as the view's sort would put
  // them: when they join a view with nothing else to sort, its first sort is left out. A row held,
  // moved or a sort set afterwards takes the word back.
  void heldRowsAreSorted();
  // The list's word that every row has the first row's height (the same picture in each, say): the
  // rows are laid out by it without being measured one by one.
  void setRowsShareHeight(bool share);

  // ---- Selection, current item, open items ----
  virtual void setSelectionMode(SelectionMode mode);
  SelectionMode selectionMode() const;
  // Selects or deselects and signals (in Single mode, also makes the item current).
  virtual void setSelected(LegacyListViewItem* item, bool selected);
  bool isSelected(LegacyListViewItem const* item) const;
  // Selects the items silently, as each item's own setSelected does, in one step: rows next to each
  // other become one range, so that selecting many items costs no more than the rows they are.
  void selectItemsSilently(QList<LegacyListViewItem*> const& items);
  // The selected item in Single mode, else null.
  LegacyListViewItem* selectedItem() const;
  // Every selected item, held ones joined first, in no set order: read from the selection, not
  // by a walk of the rows.
  QList<LegacyListViewItem*> selectedRows() const;
  virtual void clearSelection();
  virtual void selectAll(bool select);
  LegacyListViewItem* currentItem() const;
  virtual void setCurrentItem(LegacyListViewItem* item);
  virtual void setOpen(LegacyListViewItem* item, bool open);
  bool isOpen(LegacyListViewItem const* item) const;
  void setTreeStepSize(int size);
  int treeStepSize() const;
  void setItemMargin(int margin);
  int itemMargin() const;
  // Whether a contents x lies on the row's open/close sign or the indentation before its own cell,
  // where a press starts no drag.
  bool isInBranchArea(LegacyListViewItem const* item, int contentsX) const;

  // ---- Sorting ----
  // Sorts on the column (ascending or not) from now on; -1 switches sorting off.
  virtual void setSorting(int column, bool ascending = true);
  int sortColumn() const;
  bool sortAscending() const;
  void setShowSortIndicator(bool show);
  bool showSortIndicator() const;
  virtual void sort();

  // ---- Renaming ----
  void setDefaultRenameAction(RenameAction action);
  RenameAction defaultRenameAction() const;
  bool isRenaming() const;
  // An edit has ended and its item has not heard of it yet (it hears once the event that ended
  // the edit is over).
  bool isRenameEnding() const { return m_renamesEnding > 0; }

  // ---- Contents coordinates ----
  int contentsX() const;
  int contentsY() const;
  int contentsWidth() const;
  int contentsHeight() const;
  int visibleWidth() const;
  int visibleHeight() const;
  void setContentsPos(int x, int y);
  void scrollBy(int dx, int dy);
  QPoint contentsToViewport(QPoint const& point) const;
  QPoint viewportToContents(QPoint const& point) const;

  // Qt 3's number of a drop event's action.
  static int dropAction(QDropEvent const* event);

signals:
  void selectionChanged();
  // In Single mode: the item that became selected.
  void selectionChanged(LegacyListViewItem* item);
  void currentChanged(LegacyListViewItem* item);
  // Mouse signals carry the item (null over empty space), the global position and the column.
  void clicked(LegacyListViewItem* item);
  void clicked(LegacyListViewItem* item, QPoint const& position, int column);
  void pressed(LegacyListViewItem* item);
  void pressed(LegacyListViewItem* item, QPoint const& position, int column);
  void doubleClicked(LegacyListViewItem* item);
  void doubleClicked(LegacyListViewItem* item, QPoint const& position, int column);
  void mouseButtonPressed(int button, LegacyListViewItem* item, QPoint const& position, int column);
  void mouseButtonClicked(int button, LegacyListViewItem* item, QPoint const& position, int column);
  void rightButtonPressed(LegacyListViewItem* item, QPoint const& position, int column);
  void rightButtonClicked(LegacyListViewItem* item, QPoint const& position, int column);
  void contextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column);
  void returnPressed(LegacyListViewItem* item);
  void spacePressed(LegacyListViewItem* item);
  void expanded(LegacyListViewItem* item);
  void collapsed(LegacyListViewItem* item);
  void itemRenamed(LegacyListViewItem* item, int column, QString const& text);
  void itemRenamed(LegacyListViewItem* item, int column);
  void dropped(QDropEvent* event);
  // The contents are about to move to (x, y).
  void contentsMoving(int x, int y);

protected:
  // ---- Qt 3's event handlers, in contents coordinates; overrides call them for the default ----
  virtual void contentsMousePressEvent(QMouseEvent* event);
  virtual void contentsMouseReleaseEvent(QMouseEvent* event);
  virtual void contentsMouseMoveEvent(QMouseEvent* event);
  virtual void contentsMouseDoubleClickEvent(QMouseEvent* event);
  virtual void contentsContextMenuEvent(QContextMenuEvent* event);
  virtual void contentsDragEnterEvent(QDragEnterEvent* event);
  virtual void contentsDragMoveEvent(QDragMoveEvent* event);
  virtual void contentsDragLeaveEvent(QDragLeaveEvent* event);
  virtual void contentsDropEvent(QDropEvent* event);
  // Paints what no item covers (and, behind each cell, what the cell does not fill); the base colour by
  // default.
  virtual void paintEmptyArea(QPainter* painter, QRect const& rect);
  // The data a drag of the selected items carries; null (no drag) by default.
  virtual QMimeData* dragObject();
  virtual void startDrag();

  bool eventFilter(QObject* object, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

  // The Qt event handlers of the viewport, which hand over to the contents handlers.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // While a layout is pending, the whole viewport: the selection's rows would be laid out first.
  void selectionChanged(QItemSelection const& selected, QItemSelection const& deselected) override;
  void drawBranches(QPainter* painter, QRect const& rect, QModelIndex const& index) const override;
  void scrollContentsBy(int dx, int dy) override;
  void startDrag(Qt::DropActions supportedActions) override;

private:
  struct Column
  {
    QString label;
    WidthMode mode = Maximum;
    int alignment = Qt::AlignLeft;
  };
  // Signals of the selection model are held back while the view changes its tree, and sent after.
  class ChangeScope;
  struct Activation
  {
    LegacyItemRef item;
    bool byClick = false;
    QPoint position;
  };
  // A click on the current, selected item in a column it may be renamed in: its rename starts
  // once no double click can follow.
  struct ClickedRename
  {
    LegacyItemRef item;
    int column = -1;
  };
  struct FinishedRename
  {
    LegacyItemRef item;
    int column = -1;
    QString text;
  };

  static LegacyListViewItem* legacy(QTreeWidgetItem* node);
  // The last item shown in the view (the bottom row), or null.
  LegacyListViewItem* lastRow() const;
  void markUnsorted(QTreeWidgetItem* node);
  // Holds a row being put in during a fill (first, or after a row held) when it may be; else false,
  // and the row is placed as usual.
  bool holdRow(LegacyListViewItem* item, LegacyListViewItem const* after);
  // The held rows join the tree in one insertion.
  void joinHeldRows();
  // Links a held row in after `previous` (first for null), and out again.
  void linkHeld(LegacyListViewItem* item, LegacyListViewItem* previous);
  void unlinkHeld(LegacyListViewItem* item);
  // The item, held, is deleted or taken out before it joined.
  void releaseHeld(LegacyListViewItem* item);
  // Moves a held row after another held row; false when either is not held here.
  bool moveHeld(LegacyListViewItem* item, LegacyListViewItem* after);
  // Before the tree is read: the held rows join it.
  void joinHeld() const;
  void deleteHeldRows();
  void enforceSortOrder(QTreeWidgetItem* node) const;
  QModelIndex indexOf(LegacyListViewItem const* item) const;
  LegacyListViewItem* itemOf(QModelIndex const& index) const;
  void flushPending();
  void sortPending();
  void geometryChanged();
  // The height of a row of one line of text without pictures, for the view's font and margin.
  int standardHeight() const;
  // An item's height may differ from the other rows': rows are laid out one by one until a layout
  // finds that they all share one height again.
  void heightsVary();
  // Measures every row; when all have one height, the tree view lays them out by it alone.
  void measureRows();
  // The height that every row has while the tree view lays them out by one height.
  int rowHeight() const;
  // The font or the margin changed: every row is measured again.
  void remeasureRows();
  void itemDying(LegacyListViewItem* item);
  void itemAttached(LegacyListViewItem* item);
  // What itemAttached does for rows of one parent that joined together.
  void itemsAttached(std::vector<LegacyListViewItem*> pending);
  void onSelectionChanged(QItemSelection const& selected, QItemSelection const& deselected);
  void onCurrentChanged(QModelIndex const& current);
  void onExpansion(QTreeWidgetItem* node, bool open);
  void onHeaderClicked(int section);
  void emitPendingSignals();
  void applyColumns();
  int columnAt(int viewportX) const;
  QPoint globalPos(QPoint const& contentsPoint) const;
  // Hands a viewport mouse event to a contents handler, in contents coordinates.
  void toContents(QMouseEvent* event, void (LegacyListView::*handler)(QMouseEvent*));
  void noteNeededWidth(int column, int width) const;
  // Whether a column grew.
  bool growColumns();
  // The rows, and what lies below and right of them.
  void paintRows(QPaintEvent* event);
  QBrush const& baseBrush() const;
  // Renaming
  void startRename(LegacyListViewItem* item, int column);
  void finishRename(bool accept, bool queued);
  bool takeRenameResult(LegacyListViewItem* item, int column, QString* text);
  // The text of the open editor when it is a field, else empty.
  QString renameText() const;
  // The items' painting helpers
  void setGradientOrigin(QPainter* painter) const;

  LegacyHeader* m_header;
  QTimer* m_updateTimer;
  QList<Column> m_columns;
  QPointer<QWidget> m_renameEditor;
  // The widget inside the editor that takes its keys (the editor itself, or its focus proxy).
  QPointer<QWidget> m_renameFocus;
  LegacyItemRef m_renameItem;
  int m_renameColumn = -1;
  FinishedRename m_finished;
  int m_renamesEnding = 0;
  Activation m_activation;
  LegacyItemRef m_pressedItem;
  ClickedRename m_clickedRename;
  QTimer* m_clickedRenameTimer = nullptr;
  LegacyItemRef m_dropItem;
  LegacyItemRef m_currentBeforeDrag;
  QList<LegacyItemRef> m_unsorted;
  mutable QList<int> m_neededWidth;
  mutable int m_rootShift = 0;
  int m_sortColumn = 0;
  int m_itemMargin = 1;
  int m_silent = 0;
  int m_changing = 0;
  SelectionMode m_selectionMode = Single;
  RenameAction m_renameAction = Reject;
  bool m_ascending = true;
  bool m_rootUnsorted = false;
  bool m_sortEverything = false;
  bool m_showSortIndicator = false;
  bool m_geometryDirty = false;
  // Rows were put in since the last layout: asking where one is would lay every row out again.
  bool m_layoutPending = false;
  bool m_pendingSelection = false;
  bool m_pendingCurrent = false;
  bool m_destroying = false;
  mutable bool m_measuring = false;
  // While every row has the standard height the tree view lays them out without asking each one.
  bool m_uniformHeights = true;
  mutable int m_standardHeight = 0;
  // The rows' one height, when the last measure found it other than the standard one; else 0.
  int m_rowHeight = 0;
  LegacyItemRef m_pendingSelectedItem;
  // The rows of a fill that wait to join the tree, linked through the rows, top row first.
  LegacyListViewItem* m_heldFirst = nullptr;
  LegacyListViewItem* m_heldLast = nullptr;
  qsizetype m_heldCount = 0;
  bool m_heldSorted = false;
  int m_filling = 0;
  bool m_rowsShareHeight = false;
};
