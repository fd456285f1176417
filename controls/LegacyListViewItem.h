#pragma once
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QTreeWidgetItem>

#include <memory>
#include <vector>

class LegacyListView;
class QDropEvent;
class QFontMetrics;
class QMimeData;
class QPainter;

// Qt 3's list-view item on a QTreeWidgetItem, with the behaviour that the system's windows rely on: a new
// item goes first among its siblings unless an item to follow is given; texts, pictures, heights and
// sort keys come from virtual functions that subclasses override; selection through the item is silent;
// open state, renaming, activation and drops are hooks of the item.
//
// An item belongs to one LegacyListView (or to an item that is not in a view yet). Items are walked with
// firstChild() / nextSibling() and itemBelow() in constant time per step.
class LegacyListViewItem : public QTreeWidgetItem
{
  friend class LegacyListView;
  friend class LegacyItemRef;
  friend class LegacyItemDelegate;

public:
  // The QTreeWidgetItem type of every item of the layer.
  static constexpr int kItemType = QTreeWidgetItem::UserType + 0x5141;

  // First among the view's top-level items (or the parent's children).
  explicit LegacyListViewItem(LegacyListView* parent);
  explicit LegacyListViewItem(LegacyListViewItem* parent);
  // Right after `after`, or first when `after` is null.
  LegacyListViewItem(LegacyListView* parent, LegacyListViewItem* after);
  LegacyListViewItem(LegacyListViewItem* parent, LegacyListViewItem* after);
  ~LegacyListViewItem() override;

  LegacyListViewItem(LegacyListViewItem const&) = delete;
  LegacyListViewItem& operator=(LegacyListViewItem const&) = delete;

  // ---- Texts and pictures ----
  virtual QString text(int column) const;
  virtual void setText(int column, QString const& text);
  // Null when the column has no picture.
  virtual QPixmap const* pixmap(int column) const;
  virtual void setPixmap(int column, QPixmap const& pixmap);

  // ---- The tree ----
  // The view the item is in (through its ancestors), or null.
  LegacyListView* listView() const;
  LegacyListViewItem* parent() const;
  LegacyListViewItem* firstChild() const;
  LegacyListViewItem* nextSibling() const;
  // 0 for a top-level item.
  int depth() const;
  // The visible item shown above or below this one (children of closed items are not shown).
  LegacyListViewItem* itemAbove() const;
  LegacyListViewItem* itemBelow() const;
  // Makes `child` (taken out of wherever it was) this item's first child.
  virtual void insertItem(LegacyListViewItem* child);
  // Takes a child out without deleting it; it then belongs to nobody.
  virtual void takeItem(LegacyListViewItem* child);
  // Moves the item right after `after`, a sibling.
  void moveItem(LegacyListViewItem* after);
  void sortChildItems(int column, bool ascending);
  // The item's top in contents coordinates; meaningful for a visible item.
  int itemPos() const;

  // ---- State ----
  bool isOpen() const;
  virtual void setOpen(bool open);
  // Shows the open/close sign even without children (for children made when the item opens).
  void setExpandable(bool expandable);
  bool isExpandable() const;
  bool isSelected() const;
  // Selects or deselects without signals.
  virtual void setSelected(bool selected);
  bool isSelectable() const;
  virtual void setSelectable(bool selectable);
  bool isEnabled() const;
  virtual void setEnabled(bool enabled);
  bool isVisible() const;
  void setVisible(bool visible);

  // ---- Size and drawing ----
  int height() const;
  // Sets the height; setup() calls it.
  void setHeight(int height);
  // Measures the item's height (by its pictures and lines) and sets it; run before the item is first
  // shown and again after invalidateHeight().
  virtual void setup();
  void invalidateHeight();
  // The width that the item needs in a column.
  virtual int width(QFontMetrics const& metrics, LegacyListView const* view, int column) const;
  // Tells the view that a column's width may have to grow (-1: every column).
  void widthChanged(int column = -1) const;
  // Paints one cell at (0, 0) of the painter, `width` wide and height() high.
  virtual void paintCell(QPainter* painter, QPalette const& colourGroup, int column, int width, int alignment);
  virtual void paintFocus(QPainter* painter, QPalette const& colourGroup, QRect const& rect);
  void repaint() const;
  // Lines may break (at line feeds and, in painting, at word boundaries).
  virtual void setMultiLinesEnabled(bool enabled);
  bool multiLinesEnabled() const;

  // ---- Sorting ----
  virtual QString key(int column, bool ascending) const;
  // Negative, 0 or positive as this item comes before, with or after `other`: the keys in the
  // member's order of texts (CompareTexts).
  virtual int compare(LegacyListViewItem* other, int column, bool ascending) const;
  // The member's order of texts: his language's; Unicode's default order where his locale names
  // none (C, POSIX), as the desktop's file manager sorts ("Łukasz" before "Zoë"), not the codes'.
  static int CompareTexts(QString const& mine, QString const& theirs);
  // The order a view's sort (ascending or not) gives rows showing these texts in its sort column,
  // held top row first in the texts' order: indices into texts, top row first. Each text's
  // collation key is made once, so that a large fill can hand its rows over sorted.
  static std::vector<size_t> SortedOrder(QList<QString> const& texts, bool ascending);
  // 0 for plain items, 1 for check items; subclasses give their own.
  virtual int rtti() const;

  // ---- Activation, renaming, drag and drop ----
  // Called when the item is clicked or Space is pressed on it.
  virtual void activate();
  // Inside activate(): true, with the click's position relative to the item's row, when a mouse click
  // activated it; false for the keyboard.
  bool activatedPos(QPoint& position);
  void setRenameEnabled(int column, bool enabled);
  virtual bool renameEnabled(int column) const;
  // Opens the in-place editor on the column (when renaming is enabled for it).
  virtual void startRename(int column);
  // The editor of an in-place rename, made when one starts; the view places it over the cell and
  // watches its keys. The default is a one-line field showing the cell's text, all of it selected.
  // Only a field (a QLineEdit) is committed by the view itself; an item with another editor reads it
  // and commits in its own okRename.
  virtual QWidget* createRenamer(int column, QWidget* parent, char const* name);
  void setDragEnabled(bool enabled);
  bool dragEnabled() const;
  void setDropEnabled(bool enabled);
  bool dropEnabled() const;
  virtual bool acceptDrop(QMimeData const* data) const;

protected:
  // Accepting and cancelling a rename. They run after the editor has gone, from the event loop, so they
  // may start another rename, ask a question or delete the item. Accepting stores the edited text and
  // emits the view's itemRenamed signals.
  virtual void okRename(int column);
  virtual void cancelRename(int column);
  // The open editor of this item's rename, or null.
  QWidget* renameBox() const;
  // Closes this item's open editor without storing anything or calling okRename / cancelRename.
  void removeRenameBox();
  virtual void dropped(QDropEvent* event);
  virtual void dragEntered();
  virtual void dragLeft();

  // Sets every text, or every picture, of an item that makes them when they are first asked for:
  // the view has shown, measured and sorted none of them yet, so it is not told.
  void setUnseenTexts(QList<QString> texts);
  void setUnseenPixmaps(QList<QPixmap> pixmaps);

  // Paints behind a cell what the view paints behind its items, or the cell's own base colour when the
  // colour group has another one.
  void paintBackground(QPainter* painter, QPalette const& colourGroup, QRect const& rect) const;

  QVariant data(int column, int role) const override;
  bool operator<(QTreeWidgetItem const& other) const override;

private:
  // The node the item hangs from: its parent item, the view's invisible root, or null.
  QTreeWidgetItem* node() const;
  // The item's row among its siblings, or -1 when it hangs from nothing.
  int row() const;
  static int& shiftOf(QTreeWidgetItem* node);
  static LegacyListView* viewOf(QTreeWidgetItem* node);
  static LegacyListViewItem* childAt(QTreeWidgetItem* node, int row);
  // Puts the item (hanging from nothing) at a row of the node, and takes it out again.
  static void place(QTreeWidgetItem* node, int row, LegacyListViewItem* item);
  static void unplace(LegacyListViewItem* item);
  void placeAfter(QTreeWidgetItem* node, LegacyListViewItem* after);
  // Changes item flags without the model's change signal, whose look-up of the item's row would cost a
  // pass over its siblings; the view repaints instead.
  void setFlagsQuietly(Qt::ItemFlags flags);
  void setFlag(Qt::ItemFlag flag, bool on);
  void changed(bool geometry) const;
  // Whether the row, measured or by its pictures and lines, may not have the view's one row height.
  bool heightMayDiffer() const;

  QList<QString> m_texts;
  QList<QPixmap> m_pixmaps;
  // The item's row among its siblings is m_row plus the parent's m_childShift when the hint holds: putting
  // an item first raises the shift, so no sibling needs touching.
  mutable int m_row = 0;
  mutable int m_childShift = 0;
  int m_height = 0;
  quint64 m_renameColumns = 0;
  std::shared_ptr<LegacyListViewItem*> m_self;
  // The view of a fill that holds the row back until its rows join the tree together.
  LegacyListView* m_heldBy = nullptr;
  LegacyListViewItem* m_heldPrevious = nullptr;
  LegacyListViewItem* m_heldNext = nullptr;
  bool m_open = false;
  bool m_expandable = false;
  bool m_selected = false;
  bool m_selectable = true;
  bool m_enabled = true;
  bool m_visible = true;
  bool m_multiLines = false;
  bool m_configured = false;
  bool m_sortDirty = false;
};
