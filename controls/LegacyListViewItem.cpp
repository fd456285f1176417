/*
 * Implements the rows of the list view, from their place in the tree to painting, sorting,
 * renaming and dropping. An item keeps its texts, pictures and state itself and tells the view
 * found by listView() about changes; that is the tree it is in or, for a row not yet joined, the
 * view holding it. Constructors, destructor and the moving methods work through place() and
 * unplace(), which maintain the row hints and delay the view's pending signals until the outermost
 * change is done. Heights are measured on demand, and sorting runs from operator< through
 * compare() and key() to a collator shared with SortedOrder().
 */
#include "controls/LegacyListViewItem.h"

#include "controls/LegacyHeader.h"
#include "controls/LegacyListView.h"

#include <QApplication>
#include <QCollator>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>
#include <numeric>
#include <optional>
#include <thread>
#include <utility>

namespace
{
constexpr Qt::ItemFlags kDefaultFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

// The collator of the member's locale, made again when the locale changes; English (Unicode's
// default order) for a locale without a language, which Qt would compare by the codes.
QCollator const& membersCollator()
{
  // One pair per thread, so the threads of SortedOrder need no lock. The starting values already
  // agree with the rule below, by which the C locale is collated as English.
  thread_local QLocale collating = QLocale::c();
  thread_local QCollator collator{QLocale(QLocale::English)};
  QLocale const members;
  if (!(members == collating)) {
    collating = members;
    collator = QCollator(members.language() == QLocale::C ? QLocale(QLocale::English) : members);
  }
  return collator;
}
} // namespace

LegacyListViewItem::LegacyListViewItem(LegacyListView* parent)
  : LegacyListViewItem(parent, nullptr)
{
}

LegacyListViewItem::LegacyListViewItem(LegacyListViewItem* parent)
  : LegacyListViewItem(parent, nullptr)
{
}

LegacyListViewItem::LegacyListViewItem(LegacyListView* parent, LegacyListViewItem* after)
  : QTreeWidgetItem(kItemType)
{
  // Set while the item has no view, so there is nothing to repaint or to keep quiet.
  setFlags(kDefaultFlags);
  // A view may hold the row back and let it join the tree later together with others; placing it
  // here as well would put it in twice.
  if (parent && !parent->holdRow(this, after))
    placeAfter(parent->invisibleRootItem(), after);
}

LegacyListViewItem::LegacyListViewItem(LegacyListViewItem* parent, LegacyListViewItem* after)
  : QTreeWidgetItem(kItemType)
{
  setFlags(kDefaultFlags);
  if (parent)
    placeAfter(parent, after);
}

LegacyListViewItem::~LegacyListViewItem()
{
  // The view is told first, while the item still has its place and can be found.
  if (LegacyListView* view = listView())
    view->itemDying(this);
  // References to the item share this cell, so from here on they give null instead of a deleted
  // item.
  if (m_self)
    *m_self = nullptr;
  // A held row is not in the tree; its holder alone has to forget it, and there is nothing to take
  // out.
  if (m_heldBy) {
    m_heldBy->releaseHeld(this);
    return;
  }
  // Taken out here, where the row is known, rather than by QTreeWidgetItem, which would search for it.
  unplace(this);
}

// ---- The tree ----

QTreeWidgetItem* LegacyListViewItem::node() const
{
  if (QTreeWidgetItem* parentNode = QTreeWidgetItem::parent())
    return parentNode;
  // A held row's place is asked: the rows held with it join the tree first.
  if (m_heldBy)
    m_heldBy->joinHeldRows();
  // QTreeWidgetItem::parent() is null for a top-level item as well, so the invisible root is given
  // as its parent node. Null is left for an item outside any tree.
  if (QTreeWidget* view = treeWidget())
    return view->invisibleRootItem();
  return nullptr;
}

// An item's row is its m_row plus the shift kept by its parent node, so inserting or removing at
// the top changes one number instead of every sibling. A node of another type is taken for the
// invisible root and must therefore belong to a view.
int& LegacyListViewItem::shiftOf(QTreeWidgetItem* node)
{
  if (node->type() == kItemType)
    return static_cast<LegacyListViewItem*>(node)->m_childShift;
  return viewOf(node)->m_rootShift;
}

LegacyListView* LegacyListViewItem::viewOf(QTreeWidgetItem* node)
{
  // Relies on these items being put into a LegacyListView and no other QTreeWidget, as the cast
  // does not check.
  return static_cast<LegacyListView*>(node->treeWidget());
}

LegacyListViewItem* LegacyListViewItem::childAt(QTreeWidgetItem* node, int row)
{
  // child() gives null for a row out of range, so callers may ask for one past the end or for a
  // wrong guess.
  QTreeWidgetItem* const child = node ? node->child(row) : nullptr;
  return child && child->type() == kItemType ? static_cast<LegacyListViewItem*>(child) : nullptr;
}

// Gives the row among the siblings, or -1 without a place. The hint is checked against the tree
// before it is used, so a stale one costs time but does not give a wrong row.
int LegacyListViewItem::row() const
{
  QTreeWidgetItem* const parentNode = node();
  if (!parentNode)
    return -1;
  int& shift = shiftOf(parentNode);
  int const guess = m_row + shift;
  if (parentNode->child(guess) == this)
    return guess;
  // The hint went stale (an item was put in or taken out before this one, or the siblings were
  // sorted): number every sibling again, once.
  shift = 0;
  int const count = parentNode->childCount();
  for (int i = 0; i < count; ++i)
    if (LegacyListViewItem* sibling = childAt(parentNode, i))
      sibling->m_row = i;
  return m_row;
}

// Puts an item without a place under a node. The row must lie between 0 and the number of
// children, because insertChild ignores other values.
void LegacyListViewItem::place(QTreeWidgetItem* node, int row, LegacyListViewItem* item)
{
  LegacyListView* const view = viewOf(node);
  // Rows held by a fill come before a row placed at the top level by other means.
  if (view && node == view->invisibleRootItem())
    view->joinHeld();
  if (view)
    ++view->m_changing;
  node->insertChild(row, item);
  int& shift = shiftOf(node);
  if (row == 0)
    ++shift; // every sibling moved down by one
  // Stored without the shift, so that adding it gives the row again. Siblings with hints 0, 1, 2
  // and shift 0: an insertion at the top makes the shift 1, they read as 1, 2, 3, and the new item
  // stores -1 and reads as 0.
  item->m_row = row - shift;
  if (view) {
    view->itemAttached(item);
    // Only the outermost change lets the signals out, so that receivers do not see a tree halfway
    // through a move.
    if (--view->m_changing == 0)
      view->emitPendingSignals();
  }
}

// Takes the item out of the tree without deleting it; it belongs to the caller afterwards. An item
// without a place is left alone.
void LegacyListViewItem::unplace(LegacyListViewItem* item)
{
  QTreeWidgetItem* const parentNode = item->node();
  if (!parentNode)
    return;
  int const row = item->row();
  LegacyListView* const view = viewOf(parentNode);
  if (view)
    ++view->m_changing;
  // Needs the row asked for above: once the item is out, it can no longer be worked out.
  parentNode->takeChild(row);
  if (row == 0)
    --shiftOf(parentNode); // every sibling moved up by one
  if (view && --view->m_changing == 0)
    view->emitPendingSignals();
}

void LegacyListViewItem::placeAfter(QTreeWidgetItem* parentNode, LegacyListViewItem* after)
{
  int row = 0;
  // An item in row 4 gives row 5. Without a predecessor, or with one under another node, the item
  // becomes the first child.
  if (after && after->node() == parentNode)
    row = after->row() + 1;
  place(parentNode, row, this);
}

LegacyListView* LegacyListViewItem::listView() const
{
  if (QTreeWidget* view = treeWidget())
    return static_cast<LegacyListView*>(view);
  // A held row already answers with its future view, although treeWidget() is still null. Code
  // that needs an index must therefore look at m_heldBy too.
  return m_heldBy;
}

LegacyListViewItem* LegacyListViewItem::parent() const
{
  // Unlike node(), this does not make held rows join, and it gives null at the top level instead
  // of the invisible root.
  QTreeWidgetItem* const parentNode = QTreeWidgetItem::parent();
  return parentNode && parentNode->type() == kItemType ? static_cast<LegacyListViewItem*>(parentNode) : nullptr;
}

LegacyListViewItem* LegacyListViewItem::firstChild() const
{
  // A held row's children are sorted once it joined.
  if (m_heldBy)
    m_heldBy->joinHeld();
  // Sorting is put off until somebody asks for the order; the children must be in order before the
  // first one is handed out.
  if (LegacyListView* view = listView())
    view->enforceSortOrder(const_cast<LegacyListViewItem*>(this));
  return childAt(const_cast<LegacyListViewItem*>(this), 0);
}

LegacyListViewItem* LegacyListViewItem::nextSibling() const
{
  int const at = row();
  // A row of -1 means no place and thus no sibling. Behind the last sibling childAt gives null,
  // which ends the loops that walk a level.
  return at < 0 ? nullptr : childAt(node(), at + 1);
}

int LegacyListViewItem::depth() const
{
  int depth = 0;
  for (QTreeWidgetItem* up = QTreeWidgetItem::parent(); up; up = up->parent())
    ++depth;
  return depth;
}

// The next row as shown: the first visible child of an open item, else the next visible sibling of
// the item or of its nearest ancestor that has one. Null after the last row.
LegacyListViewItem* LegacyListViewItem::itemBelow() const
{
  if (m_open && m_visible)
    for (LegacyListViewItem* child = firstChild(); child; child = child->nextSibling())
      if (child->m_visible)
        return child;
  for (LegacyListViewItem const* up = this; up; up = up->parent())
    for (LegacyListViewItem* next = up->nextSibling(); next; next = next->nextSibling())
      if (next->m_visible)
        return next;
  return nullptr;
}

LegacyListViewItem* LegacyListViewItem::itemAbove() const
{
  QTreeWidgetItem* const parentNode = node();
  if (!parentNode)
    return nullptr;
  // Goes upwards past hidden siblings. The row above is then the sibling itself or, if it is open,
  // the deepest last visible item in its branch, found by going down one level per round.
  for (int at = row() - 1; at >= 0; --at) {
    LegacyListViewItem* above = childAt(parentNode, at);
    if (!above || !above->m_visible)
      continue;
    // The last shown item of the sibling's open branch.
    for (;;) {
      LegacyListViewItem* last = nullptr;
      if (above->m_open) {
        above->firstChild(); // sorts the children
        for (int i = above->childCount() - 1; i >= 0 && !last; --i)
          if (LegacyListViewItem* child = childAt(above, i); child && child->m_visible)
            last = child;
      }
      if (!last)
        return above;
      above = last;
    }
  }
  // No visible sibling comes before the item, so its parent is the row above, or null at the top
  // level.
  return parent();
}

void LegacyListViewItem::insertItem(LegacyListViewItem* child)
{
  // An item that already has a place is refused rather than moved; it has to be taken out first.
  // The new child goes to the top.
  if (!child || child->node() || child == this)
    return;
  place(this, 0, child);
}

void LegacyListViewItem::takeItem(LegacyListViewItem* child)
{
  // Only a direct child can be taken. The caller owns it from then on.
  if (!child || child->QTreeWidgetItem::parent() != this)
    return;
  unplace(child);
}

void LegacyListViewItem::moveItem(LegacyListViewItem* after)
{
  if (!after || after == this)
    return;
  // Among the rows a fill holds, the row moves there without either joining the tree.
  if (m_heldBy && m_heldBy->moveHeld(this, after))
    return;
  QTreeWidgetItem* const target = after->node();
  if (!target)
    return;
  LegacyListView* const view = listView();
  // Held over both steps, so that the counts in unplace and place do not reach zero and the move
  // is announced once. The view is fetched beforehand because the item has none between the steps.
  if (view)
    ++view->m_changing;
  unplace(this);
  // Comes after the removal, since that may shift the predecessor: moving A behind C in A, B, C
  // first leaves C in row 1, and A then goes to row 2.
  placeAfter(target, after);
  if (view && --view->m_changing == 0)
    view->emitPendingSignals();
}

void LegacyListViewItem::sortChildItems(int column, bool ascending)
{
  LegacyListView* const view = listView();
  if (!view || column < 0)
    return;
  // The items compare by the view's sort column and order; they are lent for this one sort.
  int const savedColumn = view->m_sortColumn;
  bool const savedAscending = view->m_ascending;
  view->m_sortColumn = column;
  view->m_ascending = ascending;
  sortChildren(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  view->m_sortColumn = savedColumn;
  view->m_ascending = savedAscending;
}

int LegacyListViewItem::itemPos() const
{
  LegacyListView* const view = listView();
  if (!view)
    return 0;
  // The rectangle is in viewport coordinates; adding the scroll offset gives the contents
  // position. A row at -30 with the view scrolled by 100 lies at 70. A row without a valid
  // rectangle gives 0.
  QRect const rect = view->visualRect(view->indexOf(this));
  return rect.isValid() ? rect.top() + view->contentsY() : 0;
}

// ---- State ----

bool LegacyListViewItem::isOpen() const
{
  return m_open;
}

void LegacyListViewItem::setOpen(bool open)
{
  // A disabled item neither opens nor closes.
  if (open == m_open || !m_enabled)
    return;
  m_open = open;
  LegacyListView* const view = listView();
  if (!view)
    return;
  // The children are put in order before the view shows them, so they do not appear unsorted
  // first.
  if (open)
    view->enforceSortOrder(this);
  // A held row opens as it joins.
  QModelIndex const index = m_heldBy ? QModelIndex() : view->indexOf(this);
  if (index.isValid())
    view->setExpanded(index, open);
  // Emitted last, when flag and view agree; nothing here uses the item once the receivers have
  // run.
  if (open)
    emit view->expanded(this);
  else
    emit view->collapsed(this);
}

void LegacyListViewItem::setExpandable(bool expandable)
{
  m_expandable = expandable;
  if (LegacyListView* view = listView()) {
    QSignalBlocker quiet(view->model());
    // ShowIndicator draws the open sign even on an item that has no children yet; the other policy
    // draws it only once there are some.
    setChildIndicatorPolicy(expandable ? ShowIndicator : DontShowIndicatorWhenChildless);
    view->viewport()->update();
  } else {
    setChildIndicatorPolicy(expandable ? ShowIndicator : DontShowIndicatorWhenChildless);
  }
}

bool LegacyListViewItem::isExpandable() const
{
  return m_expandable;
}

bool LegacyListViewItem::isSelected() const
{
  return m_selected;
}

void LegacyListViewItem::setSelected(bool selected)
{
  LegacyListView* const view = listView();
  if (!view || view->m_selectionMode == LegacyListView::NoSelection)
    return;
  // Asking to select an unselectable item counts as deselecting it.
  selected = selected && m_selectable;
  if (selected == m_selected)
    return;
  // A held row is selected as it joins, as a row put in from outside a view.
  QModelIndex const index = m_heldBy ? QModelIndex() : view->indexOf(this);
  if (!index.isValid()) {
    m_selected = selected;
    return;
  }
  ++view->m_silent;
  // With an index the change goes through the selection model, and m_selected is not written here.
  view->selectionModel()->select(index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
  --view->m_silent;
}

bool LegacyListViewItem::isSelectable() const
{
  return m_selectable;
}

void LegacyListViewItem::setSelectable(bool selectable)
{
  m_selectable = selectable;
  setFlag(Qt::ItemIsSelectable, selectable);
}

bool LegacyListViewItem::isEnabled() const
{
  return m_enabled;
}

void LegacyListViewItem::setEnabled(bool enabled)
{
  m_enabled = enabled;
  setFlag(Qt::ItemIsEnabled, enabled);
}

bool LegacyListViewItem::isVisible() const
{
  return m_visible;
}

void LegacyListViewItem::setVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  if (LegacyListView* view = listView()) {
    QModelIndex const index = view->indexOf(this);
    // Hiding belongs to the view's row, so it needs an index. Without one only m_visible remembers
    // the wish.
    if (index.isValid())
      view->setRowHidden(index.row(), index.parent(), !visible);
  }
}

void LegacyListViewItem::setFlagsQuietly(Qt::ItemFlags flags)
{
  if (flags == this->flags())
    return;
  LegacyListView* const view = listView();
  if (!view) {
    setFlags(flags);
    return;
  }
  {
    // setFlags makes the tree's model announce changed data. The model is silenced for that one
    // call, and the row is repainted directly after the block has ended.
    QSignalBlocker quiet(view->model());
    setFlags(flags);
  }
  view->repaintItem(this);
}

void LegacyListViewItem::setFlag(Qt::ItemFlag flag, bool on)
{
  setFlagsQuietly(on ? flags() | flag : flags() & ~Qt::ItemFlags(flag));
}

// ---- Texts and pictures ----

QString LegacyListViewItem::text(int column) const
{
  // value() gives an empty text for a column that was not set or does not exist.
  return m_texts.value(column);
}

void LegacyListViewItem::setText(int column, QString const& text)
{
  if (column < 0)
    return;
  // QString counts null and empty as equal, so a null text is let through here; it would otherwise
  // not replace an empty one.
  if (column < m_texts.size() && m_texts.at(column) == text && !text.isNull())
    return;
  if (m_texts.size() <= column) {
    LegacyListView* const view = listView();
    // Room for all the view's columns at once: filling six columns from left to right then
    // allocates one time, not at each new column.
    m_texts.reserve(qMax(column + 1, view ? view->columns() : 0));
    m_texts.resize(column + 1);
  }
  m_texts[column] = text;
  if (LegacyListView* view = listView()) {
    // Held rows are sorted once they joined.
    if (column == view->m_sortColumn && !m_heldBy)
      view->markUnsorted(node());
    if (m_multiLines)
      invalidateHeight();
    view->triggerUpdate();
  }
}

void LegacyListViewItem::setUnseenTexts(QList<QString> texts)
{
  // Replaces all texts without marking the order, measuring or repainting, so it is meant for a
  // row whose texts the view has not used yet.
  m_texts = std::move(texts);
}

void LegacyListViewItem::setUnseenPixmaps(QList<QPixmap> pixmaps)
{
  m_pixmaps = std::move(pixmaps);
}

QPixmap const* LegacyListViewItem::pixmap(int column) const
{
  if (column < 0 || column >= m_pixmaps.size() || m_pixmaps.at(column).isNull())
    return nullptr;
  // Points into the item's own list, so the pointer holds only until the pictures are next
  // changed. A null picture is reported as none.
  return &m_pixmaps.at(column);
}

void LegacyListViewItem::setPixmap(int column, QPixmap const& pixmap)
{
  if (column < 0)
    return;
  if (m_pixmaps.size() <= column) {
    LegacyListView* const view = listView();
    m_pixmaps.reserve(qMax(column + 1, view ? view->columns() : 0));
    m_pixmaps.resize(column + 1);
  }
  // Compared before the picture is replaced. One of the same size cannot change the row's height,
  // so a swap of icons costs just a repaint.
  bool const resized = m_pixmaps.at(column).size() != pixmap.size();
  m_pixmaps[column] = pixmap;
  if (resized)
    invalidateHeight();
  // A picture taller than a line: the row is measured before it is shown.
  if (LegacyListView* const view = listView(); view && heightMayDiffer())
    view->heightsVary();
  changed(false);
}

QVariant LegacyListViewItem::data(int column, int role) const
{
  // The texts live in m_texts and not in the base class's storage, so the roles by which Qt reads
  // them are answered here.
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return text(column);
  return QTreeWidgetItem::data(column, role);
}

// ---- Size and drawing ----

int LegacyListViewItem::height() const
{
  if (!m_configured) {
    auto* self = const_cast<LegacyListViewItem*>(this);
    // Set before setup(), which reports the new height to the view; a view asking for the height
    // in return gets the current value instead of starting setup() again.
    self->m_configured = true;
    self->setup();
  }
  return m_height;
}

void LegacyListViewItem::setHeight(int height)
{
  if (height == m_height)
    return;
  m_height = height;
  LegacyListView* const view = listView();
  // Rows of the common height need no separate measuring. The first one that differs makes the
  // view treat heights as varying.
  if (view && height != view->rowHeight())
    view->heightsVary();
  changed(true);
}

void LegacyListViewItem::setup()
{
  LegacyListView* const view = listView();
  bool const pictures = std::any_of(m_pixmaps.begin(), m_pixmaps.end(), [](QPixmap const& p) { return !p.isNull(); });
  // The usual row of one line without pictures takes the view's ready height and needs no font
  // metrics.
  if (view && !m_multiLines && !pictures) {
    setHeight(view->standardHeight());
    return;
  }
  QFontMetrics const metrics(view ? view->font() : QApplication::font());
  int const margin = view ? view->itemMargin() : 1;
  int tallest = 0;
  for (QPixmap const& picture : m_pixmaps)
    tallest = qMax(tallest, picture.height());
  int lines = 1;
  if (m_multiLines) {
    int const columns = view ? view->columns() : int(m_texts.size());
    for (int column = 0; column < columns; ++column)
      lines = qMax(lines, int(text(column).count(QLatin1Char('\n'))) + 1);
  }
  // The taller of text and picture plus both margins, rounded up to an even number. Font height
  // 15, line spacing 16, two lines and margin 1 give 31 + 2 = 33, so 34; a picture 40 high in that
  // row gives 42.
  int height = qMax(metrics.height() + metrics.lineSpacing() * (lines - 1), tallest) + 2 * margin;
  setHeight(height + (height % 2));
}

bool LegacyListViewItem::heightMayDiffer() const
{
  LegacyListView* const view = listView();
  if (!view)
    return false;
  if (m_configured)
    return m_height != view->rowHeight();
  // Judged without measuring the row. With a row height of 20 and a margin of 1 there is room for
  // 18, so a picture 18 high fits and one of 19 may make the row differ.
  int const room = view->rowHeight() - 2 * view->itemMargin();
  return m_multiLines ||
         std::any_of(m_pixmaps.begin(), m_pixmaps.end(), [room](QPixmap const& p) { return p.height() > room; });
}

void LegacyListViewItem::invalidateHeight()
{
  // Measures nothing yet; the next call of height() does, so several changes in a row cost one
  // measurement.
  m_configured = false;
  // While the rows share a height other than a line's, a row that may change it is measured again.
  if (LegacyListView* view = listView(); view && view->m_rowHeight > 0)
    view->heightsVary();
  changed(true);
}

int LegacyListViewItem::width(QFontMetrics const& metrics, LegacyListView const* view, int column) const
{
  int const margin = view ? view->itemMargin() : 1;
  int textWidth = 0;
  for (QString const& line : text(column).split(QLatin1Char('\n')))
    textWidth = qMax(textWidth, metrics.horizontalAdvance(line));
  // The widest line counts, with a margin on both sides; a picture adds its width and one more
  // margin. Text 50, margin 2 and a picture of 16 need 50 + 4 + 16 + 2 = 72.
  int width = textWidth + 2 * margin;
  if (QPixmap const* picture = pixmap(column))
    width += picture->width() + margin;
  return width;
}

void LegacyListViewItem::widthChanged(int column) const
{
  Q_UNUSED(column);
  changed(false);
}

void LegacyListViewItem::changed(bool geometry) const
{
  LegacyListView* const view = listView();
  if (!view)
    return;
  if (geometry)
    view->geometryChanged();
  view->triggerUpdate();
}

// Draws one cell with the painter's origin at the cell's top left corner: background, picture,
// highlight and text in that order, each over the one before.
void LegacyListViewItem::paintCell(QPainter* painter, QPalette const& colourGroup, int column, int width, int alignment)
{
  LegacyListView* const view = listView();
  if (!painter || !view)
    return;
  int const cellHeight = height();
  int const margin = view->itemMargin();
  paintBackground(painter, colourGroup, QRect(0, 0, width, cellHeight));

  int x = margin;
  if (QPixmap const* picture = pixmap(column)) {
    painter->drawPixmap(x, (cellHeight - picture->height()) / 2, *picture);
    x += picture->width() + margin;
  }
  if (m_selected && (column == 0 || view->allColumnsShowFocus())) {
    // The highlight begins right behind the picture, which keeps its own colours: with margin 2
    // and a picture of 16, the text starts at 20 and the highlight at 18. Without a picture it
    // begins at 0.
    painter->fillRect(x - margin, 0, width - x + margin, cellHeight, colourGroup.brush(QPalette::Highlight));
    painter->setPen(m_enabled ? colourGroup.color(QPalette::HighlightedText)
                              : view->palette().color(QPalette::Disabled, QPalette::HighlightedText));
  } else {
    painter->setPen(m_enabled ? colourGroup.color(QPalette::Text) : view->palette().color(QPalette::Disabled, QPalette::Text));
  }
  QString const content = text(column);
  if (content.isEmpty())
    return;
  int align = alignment;
  // An alignment that names neither top nor bottom is centred vertically.
  if (!(align & (Qt::AlignTop | Qt::AlignBottom)))
    align |= Qt::AlignVCenter;
  QRect const area(x, 0, width - margin - x, cellHeight);
  if (m_multiLines) {
    painter->drawText(area, align | Qt::TextWordWrap, content);
  } else {
    // Shortened with an ellipsis only when it does not fit as measured for the column's width.
    QFontMetrics const metrics = painter->fontMetrics();
    bool const fits = metrics.horizontalAdvance(content) <= area.width();
    QString const shown = fits ? content : metrics.elidedText(content, Qt::ElideRight, area.width());
    painter->drawText(area, align | Qt::TextSingleLine | Qt::TextDontClip, shown);
  }
}

void LegacyListViewItem::paintBackground(QPainter* painter, QPalette const& colourGroup, QRect const& rect) const
{
  LegacyListView* const view = listView();
  // A cell in the view's own base colour is painted by the view like its empty area, so both look
  // alike. A row that was given another base colour is filled with that.
  if (view && colourGroup.brush(QPalette::Base) == view->baseBrush())
    view->paintEmptyArea(painter, rect);
  else
    painter->fillRect(rect, colourGroup.brush(QPalette::Base));
}

void LegacyListViewItem::paintFocus(QPainter* painter, QPalette const& colourGroup, QRect const& rect)
{
  LegacyListView* const view = listView();
  if (!view)
    return;
  QStyleOptionFocusRect option;
  option.initFrom(view);
  option.rect = rect;
  option.palette = colourGroup;
  option.backgroundColor = colourGroup.color(m_selected ? QPalette::Highlight : QPalette::Base);
  view->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, painter, view);
}

void LegacyListViewItem::repaint() const
{
  if (LegacyListView* view = listView())
    view->repaintItem(this);
}

void LegacyListViewItem::setMultiLinesEnabled(bool enabled)
{
  if (enabled == m_multiLines)
    return;
  m_multiLines = enabled;
  invalidateHeight();
  // invalidateHeight() speaks of varying heights only while the view has a common height set, so
  // switching several lines on announces it in any case.
  if (LegacyListView* view = listView(); view && enabled)
    view->heightsVary();
}

bool LegacyListViewItem::multiLinesEnabled() const
{
  return m_multiLines;
}

// ---- Sorting ----

QString LegacyListViewItem::key(int column, bool ascending) const
{
  Q_UNUSED(ascending);
  return text(column);
}

// Negative when this item comes first, zero when equal. The direction is merely passed on to
// key(); the result is not reversed for a descending order.
int LegacyListViewItem::compare(LegacyListViewItem* other, int column, bool ascending) const
{
  QString const mine = key(column, ascending);
  QString const theirs = other->key(column, ascending);
  // Many rows show one text (a sender's name on most rows): equal texts are equal to the collation
  // too, and found so without it.
  if (mine == theirs)
    return 0;
  return CompareTexts(mine, theirs);
}

int LegacyListViewItem::CompareTexts(QString const& mine, QString const& theirs)
{
  return membersCollator().compare(mine, theirs);
}

// Gives the positions of the texts in sorted order: the first entry is the index of the text to
// show first. The texts themselves are not moved.
std::vector<size_t> LegacyListViewItem::SortedOrder(QList<QString> const& texts, bool ascending)
{
  // Many texts are keyed and sorted in parts, each on a thread of its own, then merged: the
  // window's thread waits for a part's time.
  constexpr size_t kTextsPerPart = 8192;
  constexpr size_t kMostParts = 4;
  size_t const count = size_t(texts.size());
  // 5000 texts give 0, raised to 1 part; 20000 give 2; 100000 on eight processors give 8, cut to
  // 4. An unknown processor count is reported as 0 and also ends as one part.
  size_t const parts = std::clamp<size_t>(std::min<size_t>(count / kTextsPerPart, std::thread::hardware_concurrency()),
                                          1, kMostParts);
  // Optional because a sort key has no default constructor; each one is filled in by the part it
  // belongs to.
  std::vector<std::optional<QCollatorSortKey>> keys(count);
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), size_t(0));
  // Stable, as the view's sort is: rows of equal texts keep the order they were held in.
  auto const before = [&keys, ascending](size_t mine, size_t theirs) {
    // A descending order swaps the two sides instead of negating the result, so equal texts are
    // still not before each other and keep their order.
    return (ascending ? keys[mine]->compare(*keys[theirs]) : keys[theirs]->compare(*keys[mine])) < 0;
  };
  // Neighbouring parts share a border, so none overlap and no text is left out: 20000 texts in 2
  // parts are cut at 0, 10000 and 20000.
  auto const partBegin = [&](size_t part) { return order.begin() + std::ptrdiff_t(count * part / parts); };
  auto const sortPart = [&](size_t part) {
    QCollator const& collator = membersCollator();
    // At this point the order still holds each part's own indexes, so a thread writes just the
    // keys of its part and no two threads touch the same one.
    for (auto at = partBegin(part); at != partBegin(part + 1); ++at)
      keys[*at] = collator.sortKey(texts[qsizetype(*at)]);
    std::stable_sort(partBegin(part), partBegin(part + 1), before);
  };
  {
    // The threads are joined when this block ends. The merging below compares keys from different
    // parts and must not start before that.
    std::vector<std::jthread> helpers;
    for (size_t part = 1; part < parts; ++part)
      helpers.emplace_back(sortPart, part);
    // The calling thread sorts the first part itself, so a small list starts no thread at all.
    sortPart(0);
  }
  // A merge keeps the earlier part's rows before equal rows of the later part.
  for (size_t part = 1; part < parts; ++part)
    std::inplace_merge(order.begin(), partBegin(part), partBegin(part + 1), before);
  return order;
}

bool LegacyListViewItem::operator<(QTreeWidgetItem const& other) const
{
  if (other.type() != kItemType)
    return QTreeWidgetItem::operator<(other);
  LegacyListView* const view = listView();
  // A negative sort column means the view is not sorted by any; the first column serves then.
  int const column = view ? qMax(0, view->m_sortColumn) : 0;
  bool const ascending = view ? view->m_ascending : true;
  return compare(const_cast<LegacyListViewItem*>(static_cast<LegacyListViewItem const*>(&other)), column, ascending) < 0;
}

int LegacyListViewItem::rtti() const
{
  return 0;
}

// ---- Activation, renaming, drag and drop ----

void LegacyListViewItem::activate()
{
}

bool LegacyListViewItem::activatedPos(QPoint& position)
{
  LegacyListView* const view = listView();
  // True only inside an activate() caused by a click on this very item. For the keyboard, or at
  // any other time, the position is left untouched.
  if (!view || view->m_activation.item.get() != this || !view->m_activation.byClick)
    return false;
  position = view->m_activation.position;
  return true;
}

void LegacyListViewItem::setRenameEnabled(int column, bool enabled)
{
  if (column < 0 || column >= 64)
    return;
  // One bit per column, so column 3 is the value 8. Columns from 64 on have no bit and are refused
  // above, as a shift that far is undefined.
  quint64 const bit = quint64(1) << column;
  m_renameColumns = enabled ? (m_renameColumns | bit) : (m_renameColumns & ~bit);
}

bool LegacyListViewItem::renameEnabled(int column) const
{
  return column >= 0 && column < 64 && (m_renameColumns & (quint64(1) << column));
}

void LegacyListViewItem::startRename(int column)
{
  if (!renameEnabled(column))
    return;
  if (LegacyListView* view = listView())
    view->startRename(this, column);
}

QWidget* LegacyListViewItem::createRenamer(int column, QWidget* parent, char const* name)
{
  // The parent widget owns the editor until finishRename detaches it. As a QLineEdit it is of the
  // kind whose text renameText can read.
  auto* editor = new QLineEdit(parent);
  editor->setObjectName(QString::fromLatin1(name));
  editor->setFrame(true);
  editor->setText(text(column));
  editor->selectAll();
  return editor;
}

QWidget* LegacyListViewItem::renameBox() const
{
  LegacyListView* const view = listView();
  // Null also while another item of the view is being renamed.
  return view && view->m_renameItem.get() == this ? view->m_renameEditor.data() : nullptr;
}

void LegacyListViewItem::removeRenameBox()
{
  // Ends the rename without a call to okRename or cancelRename; the typed text is dropped.
  if (renameBox())
    listView()->finishRename(false, false);
}

void LegacyListViewItem::okRename(int column)
{
  LegacyListView* const view = listView();
  QString edited;
  // Goes on only if a rename of this cell has just ended or is still open; in the latter case this
  // call closes the editor and takes its text. Any other call changes nothing.
  if (!view || !view->takeRenameResult(this, column, &edited))
    return;
  // Set before the signals, so that receivers already read the new text from the item.
  setText(column, edited);
  LegacyItemRef const self(this);
  QPointer<LegacyListView> const guard(view);
  emit view->itemRenamed(this, column, text(column));
  // A receiver may have deleted the item or the view.
  if (self && guard)
    emit view->itemRenamed(this, column);
}

void LegacyListViewItem::cancelRename(int column)
{
  // Taking the result without a text discards what was typed and closes the editor if it is still
  // open.
  if (LegacyListView* view = listView())
    view->takeRenameResult(this, column, nullptr);
}

void LegacyListViewItem::setDragEnabled(bool enabled)
{
  setFlag(Qt::ItemIsDragEnabled, enabled);
}

bool LegacyListViewItem::dragEnabled() const
{
  return flags() & Qt::ItemIsDragEnabled;
}

void LegacyListViewItem::setDropEnabled(bool enabled)
{
  setFlag(Qt::ItemIsDropEnabled, enabled);
}

bool LegacyListViewItem::dropEnabled() const
{
  return flags() & Qt::ItemIsDropEnabled;
}

bool LegacyListViewItem::acceptDrop(QMimeData const* data) const
{
  Q_UNUSED(data);
  // Refuses all data by default, so even a drop-enabled item leaves the drop to the view until a
  // derived item answers otherwise.
  return false;
}

void LegacyListViewItem::dropped(QDropEvent* event)
{
  Q_UNUSED(event);
}

void LegacyListViewItem::dragEntered()
{
}

void LegacyListViewItem::dragLeft()
{
}
