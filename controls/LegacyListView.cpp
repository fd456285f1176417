#include "controls/LegacyListView.h"

#include "controls/LegacyHeader.h"
#include "controls/LegacyItemDelegate.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include <utility>
#include <vector>

// ---- Construction ----

LegacyListView::LegacyListView(QWidget* parent, char const* name)
  : QTreeWidget(parent)
  , m_header(new LegacyHeader(this))
  , m_updateTimer(new QTimer(this))
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  setHeader(m_header);
  // The header shows no selection, yet Qt's header asks whether the selection covers each column it
  // paints, a pass over every row: it is given a selection of its own, always empty.
  m_header->setSelectionModel(new QItemSelectionModel(model(), m_header));
  m_header->setStretchLastSection(false);
  m_header->setSectionsClickable(true);
  m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  setColumnCount(0);
  setItemDelegate(new LegacyItemDelegate(this));
  setRootIsDecorated(false);
  setIndentation(20);
  setUniformRowHeights(true);
  setVerticalScrollMode(ScrollPerPixel);
  setHorizontalScrollMode(ScrollPerPixel);
  setEditTriggers(NoEditTriggers);
  // A double click opens and closes items as Qt 3 did (expandable items without children too).
  setExpandsOnDoubleClick(false);
  setSelectionBehavior(SelectRows);
  QTreeWidget::setSelectionMode(SingleSelection);
  setDragEnabled(true);
  m_updateTimer->setSingleShot(true);
  m_updateTimer->setInterval(0);
  connect(m_updateTimer, &QTimer::timeout, this, &LegacyListView::flushPending);
  // QTreeWidget copies the selection into each item by walking every selected cell, so a select-all of
  // a long list would hold the window; the items keep their own flag (onSelectionChanged) instead.
  if (QTreeWidget::staticMetaObject.indexOfSlot("_q_selectionChanged(QItemSelection,QItemSelection)") >= 0)
    disconnect(selectionModel(), SIGNAL(selectionChanged(QItemSelection, QItemSelection)), this,
               SLOT(_q_selectionChanged(QItemSelection, QItemSelection)));
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &LegacyListView::onSelectionChanged);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](QModelIndex const& current) { onCurrentChanged(current); });
  connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { onExpansion(node, true); });
  connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) { onExpansion(node, false); });
  connect(m_header, &QHeaderView::sectionClicked, this, &LegacyListView::onHeaderClicked);
}

LegacyListView::~LegacyListView()
{
  m_destroying = true;
  if (m_renameEditor)
    m_renameEditor->removeEventFilter(this);
  // The items go while the view is whole, so that what they do as they go finds it so.
  deleteHeldRows();
  QTreeWidget::clear();
}

LegacyListViewItem* LegacyListView::legacy(QTreeWidgetItem* node)
{
  return node && node->type() == LegacyListViewItem::kItemType ? static_cast<LegacyListViewItem*>(node) : nullptr;
}

// ---- Rows, indexes and sorting ----

QModelIndex LegacyListView::indexOf(LegacyListViewItem const* item) const
{
  if (item && item->m_heldBy == this)
    joinHeld();
  if (!item || item->treeWidget() != this)
    return QModelIndex();
  // Made from the top down by the items' own row hints: the model's own look-up of an item's row
  // searches its siblings.
  LegacyListViewItem const* const up = item->parent();
  return model()->index(item->row(), 0, up ? indexOf(up) : QModelIndex());
}

LegacyListViewItem* LegacyListView::itemOf(QModelIndex const& index) const
{
  return index.isValid() ? legacy(itemFromIndex(index)) : nullptr;
}

void LegacyListView::markUnsorted(QTreeWidgetItem* node)
{
  if (m_sortColumn < 0 || !node)
    return;
  if (LegacyListViewItem* item = legacy(node)) {
    if (item->m_sortDirty)
      return;
    item->m_sortDirty = true;
    m_unsorted.append(LegacyItemRef(item));
  } else {
    if (m_rootUnsorted)
      return;
    m_rootUnsorted = true;
  }
  triggerUpdate();
}

void LegacyListView::enforceSortOrder(QTreeWidgetItem* node) const
{
  if (m_sortColumn < 0)
    return;
  LegacyListViewItem* const item = legacy(node);
  bool& dirty = item ? item->m_sortDirty : const_cast<LegacyListView*>(this)->m_rootUnsorted;
  if (!dirty)
    return;
  dirty = false;
  if (node->childCount() > 1)
    node->sortChildren(m_sortColumn, m_ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void LegacyListView::sortPending()
{
  enforceSortOrder(invisibleRootItem());
  QList<LegacyItemRef> const unsorted = std::exchange(m_unsorted, {});
  for (LegacyItemRef const& item : unsorted)
    if (item && item->treeWidget() == this)
      enforceSortOrder(item.get());
}

void LegacyListView::setSorting(int column, bool ascending)
{
  joinHeld();
  m_sortColumn = column < 0 ? -1 : column;
  m_ascending = ascending;
  if (m_showSortIndicator && m_sortColumn >= 0)
    m_header->setSortIndicator(m_sortColumn, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
  m_header->setSortIndicatorShown(m_showSortIndicator && m_sortColumn >= 0);
  // A shown indicator takes room beside the titles: a column that fits its texts makes room for it.
  for (int i = 0; i < m_columns.size(); ++i)
    if (m_columns.at(i).mode == Maximum && m_header->sectionSize(i) < m_header->sectionSizeHint(i))
      m_header->resizeSection(i, m_header->sectionSizeHint(i));
  if (m_sortColumn < 0)
    return;
  // Every branch sorts again before it is next walked or shown.
  markUnsorted(invisibleRootItem());
  std::vector<QTreeWidgetItem*> pending{invisibleRootItem()};
  while (!pending.empty()) {
    QTreeWidgetItem* node = pending.back();
    pending.pop_back();
    for (int i = 0, count = node->childCount(); i < count; ++i) {
      QTreeWidgetItem* child = node->child(i);
      if (child->childCount() > 0) {
        markUnsorted(child);
        pending.push_back(child);
      }
    }
  }
}

int LegacyListView::sortColumn() const
{
  return m_sortColumn;
}

bool LegacyListView::sortAscending() const
{
  return m_ascending;
}

void LegacyListView::setShowSortIndicator(bool show)
{
  m_showSortIndicator = show;
  // The order stays as it is: views that keep the member's chosen order must not take this for a
  // choice, so their own setSorting is not called.
  LegacyListView::setSorting(m_sortColumn, m_ascending);
}

bool LegacyListView::showSortIndicator() const
{
  return m_showSortIndicator;
}

void LegacyListView::sort()
{
  if (m_sortColumn >= 0)
    setSorting(m_sortColumn, m_ascending);
}

void LegacyListView::onHeaderClicked(int section)
{
  // As in Qt 3: a click sorts on that column, or turns the order round when it is the sort column
  // already; nothing while sorting is off.
  if (m_sortColumn < 0)
    return;
  setSorting(section, section == m_sortColumn ? !m_ascending : true);
}

// ---- Pending work ----

void LegacyListView::doItemsLayout()
{
  joinHeld();
  m_layoutPending = false;
  if (!m_uniformHeights)
    measureRows();
  QTreeWidget::doItemsLayout();
}

void LegacyListView::measureRows()
{
  // Rows that share one height (each with the same picture, say) are laid out without the tree
  // view asking every row for its size through the delegate.
  int common = 0;
  {
    QScopedValueRollback<bool> const measuring(m_measuring, true);
    for (QTreeWidgetItemIterator it(this); *it; ++it) {
      LegacyListViewItem* const item = legacy(*it);
      // A wrapped row's height follows its columns' widths, which change without it being measured.
      if (!item || item->m_multiLines)
        return;
      int const height = item->height();
      if (common != 0 && height != common)
        return;
      common = height;
    }
  }
  m_rowHeight = common == standardHeight() ? 0 : common;
  m_uniformHeights = true;
  setUniformRowHeights(true);
}

int LegacyListView::rowHeight() const
{
  return m_rowHeight > 0 ? m_rowHeight : standardHeight();
}

void LegacyListView::remeasureRows()
{
  joinHeld();
  m_standardHeight = 0;
  m_rowHeight = 0;
  for (QTreeWidgetItemIterator it(this); *it; ++it)
    if (LegacyListViewItem* item = legacy(*it))
      item->m_configured = false;
  heightsVary();
  geometryChanged();
}

void LegacyListView::triggerUpdate()
{
  if (!m_destroying && !m_updateTimer->isActive())
    m_updateTimer->start();
}

void LegacyListView::geometryChanged()
{
  if (m_measuring)
    return;
  m_geometryDirty = true;
  triggerUpdate();
}

int LegacyListView::standardHeight() const
{
  if (m_standardHeight == 0) {
    int const height = QFontMetrics(font()).height() + 2 * m_itemMargin;
    m_standardHeight = height + height % 2;
  }
  return m_standardHeight;
}

void LegacyListView::heightsVary()
{
  if (!m_uniformHeights || m_rowsShareHeight)
    return;
  m_uniformHeights = false;
  setUniformRowHeights(false);
  // Laid out again later: this may run while the view lays out or paints its rows.
  m_geometryDirty = true;
  triggerUpdate();
}

void LegacyListView::changeEvent(QEvent* event)
{
  if (event->type() == QEvent::FontChange)
    remeasureRows();
  QTreeWidget::changeEvent(event);
}

void LegacyListView::flushPending()
{
  joinHeld();
  m_updateTimer->stop();
  sortPending();
  if (m_geometryDirty) {
    m_geometryDirty = false;
    scheduleDelayedItemsLayout();
  }
  viewport()->update();
}

// ---- Filling ----

void LegacyListView::beginFill()
{
  ++m_filling;
}

void LegacyListView::heldRowsAreSorted()
{
  m_heldSorted = m_heldFirst != nullptr;
}

void LegacyListView::endFill()
{
  if (m_filling > 0 && --m_filling == 0)
    joinHeldRows();
}

bool LegacyListView::holdRow(LegacyListViewItem* item, LegacyListViewItem const* after)
{
  // Rows are held only while they are all the top level, and where the tree would place them: first,
  // or after a held row. A row that follows a row held by another view is placed at once.
  if (m_filling == 0 || m_destroying || topLevelItemCount() > 0)
    return false;
  if (after && after->m_heldBy == this)
    linkHeld(item, const_cast<LegacyListViewItem*>(after));
  else if (!after || (!after->m_heldBy && after->treeWidget() != this))
    linkHeld(item, nullptr);
  else
    return false;
  item->m_heldBy = this;
  ++m_heldCount;
  m_heldSorted = false;
  // Should the fill not end before control is back in the event loop, the rows join there.
  triggerUpdate();
  return true;
}

void LegacyListView::linkHeld(LegacyListViewItem* item, LegacyListViewItem* previous)
{
  item->m_heldPrevious = previous;
  LegacyListViewItem*& next = previous ? previous->m_heldNext : m_heldFirst;
  item->m_heldNext = next;
  next = item;
  (item->m_heldNext ? item->m_heldNext->m_heldPrevious : m_heldLast) = item;
}

void LegacyListView::unlinkHeld(LegacyListViewItem* item)
{
  (item->m_heldPrevious ? item->m_heldPrevious->m_heldNext : m_heldFirst) = item->m_heldNext;
  (item->m_heldNext ? item->m_heldNext->m_heldPrevious : m_heldLast) = item->m_heldPrevious;
  item->m_heldPrevious = item->m_heldNext = nullptr;
}

void LegacyListView::joinHeld() const
{
  if (m_heldFirst)
    const_cast<LegacyListView*>(this)->joinHeldRows();
}

void LegacyListView::joinHeldRows()
{
  if (!m_heldFirst)
    return;
  // Each row is released and given its place in one pass: a large fill's rows lie apart in memory.
  // They go in first, so the rows below move down by their number.
  int const shift = m_rootShift + int(m_heldCount);
  QList<QTreeWidgetItem*> rows;
  rows.reserve(m_heldCount);
  std::vector<LegacyListViewItem*> joined;
  joined.reserve(size_t(m_heldCount));
  for (LegacyListViewItem* item = m_heldFirst; item;) {
    LegacyListViewItem* const next = item->m_heldNext;
    item->m_heldBy = nullptr;
    item->m_heldPrevious = item->m_heldNext = nullptr;
    item->m_row = int(rows.size()) - shift;
    rows.append(item);
    joined.push_back(item);
    item = next;
  }
  m_heldFirst = m_heldLast = nullptr;
  m_heldCount = 0;
  QTreeWidgetItem* const root = invisibleRootItem();
  bool const skipSort = std::exchange(m_heldSorted, false) && root->childCount() == 0;
  ++m_changing;
  root->insertChildren(0, rows);
  m_rootShift = shift;
  // Sorted, as rows put in one by one, before they are next walked or shown; unless they stand
  // sorted already.
  itemsAttached(std::move(joined));
  if (skipSort)
    m_rootUnsorted = false;
  if (--m_changing == 0)
    emitPendingSignals();
}

void LegacyListView::releaseHeld(LegacyListViewItem* item)
{
  unlinkHeld(item);
  item->m_heldBy = nullptr;
  --m_heldCount;
}

bool LegacyListView::moveHeld(LegacyListViewItem* item, LegacyListViewItem* after)
{
  if (item->m_heldBy != this || after->m_heldBy != this)
    return false;
  unlinkHeld(item);
  linkHeld(item, after);
  m_heldSorted = false;
  return true;
}

void LegacyListView::deleteHeldRows()
{
  while (m_heldFirst)
    delete m_heldFirst; // each takes itself out of the held rows
}

void LegacyListView::setRowsShareHeight(bool share)
{
  m_rowsShareHeight = share;
  if (share && !m_uniformHeights) {
    m_uniformHeights = true;
    m_rowHeight = 0;
    setUniformRowHeights(true);
    geometryChanged();
  }
}

// ---- Columns ----

int LegacyListView::addColumn(QString const& label, int width)
{
  Column column;
  column.label = label;
  column.mode = width < 0 ? Maximum : Manual;
  m_columns.append(column);
  int const index = int(m_columns.size()) - 1;
  applyColumns();
  m_header->resizeSection(index, width >= 0 ? width : m_header->sectionSizeHint(index));
  return index;
}

void LegacyListView::removeColumn(int column)
{
  if (column < 0 || column >= m_columns.size())
    return;
  joinHeld();
  if (isRenaming() && m_renameColumn == column)
    finishRename(false, false);
  QList<int> sizes;
  for (int i = 0; i < m_columns.size(); ++i)
    if (i != column)
      sizes.append(m_header->sectionSize(i));
  m_columns.removeAt(column);
  // The column's texts and pictures leave every item; the columns to its right move left.
  std::vector<QTreeWidgetItem*> pending{invisibleRootItem()};
  while (!pending.empty()) {
    QTreeWidgetItem* node = pending.back();
    pending.pop_back();
    for (int i = 0, count = node->childCount(); i < count; ++i) {
      QTreeWidgetItem* child = node->child(i);
      if (LegacyListViewItem* item = legacy(child)) {
        if (column < item->m_texts.size())
          item->m_texts.removeAt(column);
        if (column < item->m_pixmaps.size())
          item->m_pixmaps.removeAt(column);
        quint64 const low = item->m_renameColumns & ((quint64(1) << column) - 1);
        item->m_renameColumns = low | ((item->m_renameColumns >> (column + 1)) << column);
      }
      pending.push_back(child);
    }
  }
  if (m_sortColumn == column)
    m_sortColumn = m_columns.isEmpty() ? -1 : 0;
  else if (m_sortColumn > column)
    --m_sortColumn;
  if (m_neededWidth.size() > column)
    m_neededWidth.removeAt(column);
  applyColumns();
  for (int i = 0; i < sizes.size(); ++i)
    m_header->resizeSection(i, sizes.at(i));
  triggerUpdate();
}

void LegacyListView::applyColumns()
{
  QStringList labels;
  for (Column const& column : m_columns)
    labels.append(column.label);
  setColumnCount(int(m_columns.size()));
  if (!labels.isEmpty())
    setHeaderLabels(labels);
}

int LegacyListView::columns() const
{
  return int(m_columns.size());
}

QString LegacyListView::columnText(int column) const
{
  return column >= 0 && column < m_columns.size() ? m_columns.at(column).label : QString();
}

void LegacyListView::setColumnText(int column, QString const& label)
{
  if (column < 0 || column >= m_columns.size())
    return;
  m_columns[column].label = label;
  headerItem()->setText(column, label);
}

void LegacyListView::setColumnWidth(int column, int width)
{
  if (column < 0 || column >= m_columns.size())
    return;
  m_header->resizeSection(column, qMax(0, width));
}

void LegacyListView::setColumnWidthMode(int column, WidthMode mode)
{
  if (column >= 0 && column < m_columns.size())
    m_columns[column].mode = mode;
}

LegacyListView::WidthMode LegacyListView::columnWidthMode(int column) const
{
  return column >= 0 && column < m_columns.size() ? m_columns.at(column).mode : Manual;
}

void LegacyListView::setColumnAlignment(int column, int alignment)
{
  if (column < 0 || column >= m_columns.size())
    return;
  m_columns[column].alignment = alignment;
  headerItem()->setTextAlignment(column, Qt::Alignment(alignment) | Qt::AlignVCenter);
  viewport()->update();
}

int LegacyListView::columnAlignment(int column) const
{
  return column >= 0 && column < m_columns.size() ? m_columns.at(column).alignment : int(Qt::AlignLeft);
}

void LegacyListView::noteNeededWidth(int column, int width) const
{
  while (m_neededWidth.size() <= column)
    m_neededWidth.append(0);
  m_neededWidth[column] = qMax(m_neededWidth.at(column), width);
}

bool LegacyListView::growColumns()
{
  // A column that fits its texts grows to the widest text painted so far; measuring every text of a
  // long list at each change would cost more than filling it.
  bool grew = false;
  for (int column = 0; column < m_neededWidth.size() && column < m_columns.size(); ++column)
    if (m_columns.at(column).mode == Maximum && m_neededWidth.at(column) > m_header->sectionSize(column)) {
      m_header->resizeSection(column, m_neededWidth.at(column));
      grew = true;
    }
  return grew;
}

void LegacyListView::adjustColumn(int column)
{
  if (column < 0 || column >= m_columns.size())
    return;
  joinHeld();
  QFontMetrics const metrics(font());
  int width = m_header->sectionSizeHint(column);
  std::vector<std::pair<QTreeWidgetItem*, int>> pending{{invisibleRootItem(), 0}};
  int const step = indentation();
  int const rootDepth = rootIsDecorated() ? 1 : 0;
  while (!pending.empty()) {
    auto [node, depth] = pending.back();
    pending.pop_back();
    for (int i = 0, count = node->childCount(); i < count; ++i) {
      LegacyListViewItem* item = legacy(node->child(i));
      if (!item)
        continue;
      int const indent = column == 0 ? (depth + rootDepth) * step : 0;
      width = qMax(width, indent + item->width(metrics, this, column));
      pending.push_back({item, depth + 1});
    }
  }
  m_header->resizeSection(column, width);
}

void LegacyListView::setResizeMode(ResizeMode mode)
{
  m_header->setStretchLastSection(mode == LastColumn);
  m_header->setSectionResizeMode(mode == AllColumns ? QHeaderView::Stretch : QHeaderView::Interactive);
}

LegacyHeader* LegacyListView::header() const
{
  return m_header;
}

int LegacyListView::columnAt(int viewportX) const
{
  return m_header->logicalIndexAt(viewportX);
}

// ---- Items ----

LegacyListViewItem* LegacyListView::firstChild() const
{
  joinHeld();
  enforceSortOrder(invisibleRootItem());
  return LegacyListViewItem::childAt(invisibleRootItem(), 0);
}

LegacyListViewItem* LegacyListView::lastRow() const
{
  // The last shown item of the last shown branch, open branches only.
  joinHeld();
  QTreeWidgetItem* node = invisibleRootItem();
  LegacyListViewItem* last = nullptr;
  for (;;) {
    LegacyListViewItem* found = nullptr;
    for (int i = node->childCount() - 1; i >= 0 && !found; --i)
      if (LegacyListViewItem* child = LegacyListViewItem::childAt(node, i); child && child->isVisible())
        found = child;
    if (!found)
      return last;
    last = found;
    if (!found->isOpen())
      return last;
    node = found;
  }
}

LegacyListViewItem* LegacyListView::lastItem() const
{
  // Unsorted, the last held row is the last item while it has no branch below it.
  if (m_sortColumn < 0 && m_heldLast && m_heldLast->childCount() == 0)
    return m_heldLast;
  joinHeld();
  enforceSortOrder(invisibleRootItem());
  LegacyListViewItem* last = LegacyListViewItem::childAt(invisibleRootItem(), topLevelItemCount() - 1);
  while (last && last->childCount() > 0) {
    enforceSortOrder(last);
    last = LegacyListViewItem::childAt(last, last->childCount() - 1);
  }
  return last;
}

int LegacyListView::childCount() const
{
  joinHeld();
  return topLevelItemCount();
}

void LegacyListView::insertItem(LegacyListViewItem* item)
{
  if (!item || item->node())
    return;
  if (!holdRow(item, nullptr))
    LegacyListViewItem::place(invisibleRootItem(), 0, item);
}

void LegacyListView::insertItemInOrder(LegacyListViewItem* item)
{
  if (!item || item->node())
    return;
  joinHeld();
  if (m_sortColumn < 0) {
    insertItem(item);
    return;
  }
  QTreeWidgetItem* const root = invisibleRootItem();
  enforceSortOrder(root);
  // Before the first item that does not sort strictly before it: where a stable sort of the item
  // put first would leave it.
  int first = 0;
  int last = root->childCount();
  while (first < last) {
    int const middle = first + (last - first) / 2;
    LegacyListViewItem* const at = legacy(root->child(middle));
    int const order = at ? at->compare(item, m_sortColumn, m_ascending) : 0;
    if (m_ascending ? order < 0 : order > 0)
      first = middle + 1;
    else
      last = middle;
  }
  LegacyListViewItem::place(root, first, item);
  // The others kept their order, and the item is in its place.
  m_rootUnsorted = false;
}

void LegacyListView::takeItem(LegacyListViewItem* item)
{
  // A held row taken out belongs to nobody, as a row taken out of the tree.
  if (item && item->m_heldBy == this) {
    releaseHeld(item);
    return;
  }
  joinHeld();
  if (!item || item->treeWidget() != this || item->QTreeWidgetItem::parent())
    return;
  LegacyListViewItem::unplace(item);
}

void LegacyListView::clear()
{
  if (isRenaming())
    finishRename(false, false);
  deleteHeldRows();
  ++m_changing;
  QTreeWidget::clear();
  m_rootShift = 0;
  m_rootUnsorted = false;
  m_unsorted.clear();
  if (--m_changing == 0)
    emitPendingSignals();
}

namespace
{
// Items whose deletion waits for the event loop. Those still waiting when the process ends (no event
// loop ran again) are deleted then, unless they are in a view, which deletes them itself.
class DeferredItems
{
public:
  ~DeferredItems() { deleteAll(); }

  void add(LegacyListViewItem* item)
  {
    m_items.push_back(LegacyItemRef(item));
    if (!m_scheduled && QCoreApplication::instance()) {
      m_scheduled = true;
      QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { deleteAll(); }, Qt::QueuedConnection);
    }
  }

  void deleteAll()
  {
    m_scheduled = false;
    std::vector<LegacyItemRef> items = std::exchange(m_items, {});
    for (LegacyItemRef const& item : items)
      if (item && !item->listView() && !item->QTreeWidgetItem::parent())
        delete item.get();
  }

private:
  std::vector<LegacyItemRef> m_items;
  bool m_scheduled = false;
};
} // namespace

void LegacyListView::deleteItemLater(LegacyListViewItem* item)
{
  static DeferredItems deferred;
  if (item)
    deferred.add(item);
}

LegacyListViewItem* LegacyListView::findItem(QString const& text, int column, int flags) const
{
  if (text.isEmpty() && !(flags & ExactMatch))
    return nullptr;
  if (flags == CaseSensitive || flags == 0)
    flags |= ExactMatch;
  Qt::CaseSensitivity const sensitivity = (flags & CaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
  // Every item, depth first, closed branches included.
  auto next = [](LegacyListViewItem* item) -> LegacyListViewItem* {
    if (LegacyListViewItem* child = item->firstChild())
      return child;
    for (; item; item = item->parent())
      if (LegacyListViewItem* sibling = item->nextSibling())
        return sibling;
    return nullptr;
  };
  LegacyListViewItem* const start = currentItem() ? currentItem() : firstChild();
  LegacyListViewItem* beginsWith = nullptr;
  LegacyListViewItem* endsWith = nullptr;
  LegacyListViewItem* contains = nullptr;
  LegacyListViewItem* item = start;
  LegacyListViewItem* stop = nullptr;
  for (int pass = 0; pass < 2; ++pass) {
    for (; item && item != stop; item = next(item)) {
      QString const itemText = item->text(column);
      if ((flags & ExactMatch) && itemText.compare(text, sensitivity) == 0)
        return item;
      if ((flags & BeginsWith) && !beginsWith && itemText.startsWith(text, sensitivity))
        beginsWith = item;
      if ((flags & EndsWith) && !endsWith && itemText.endsWith(text, sensitivity))
        endsWith = item;
      if ((flags & Contains) && !contains && itemText.contains(text, sensitivity))
        contains = item;
    }
    // Wrap once: from the first item up to where the search started.
    item = firstChild();
    stop = start;
    if (item == start)
      break;
  }
  if (beginsWith)
    return beginsWith;
  if (endsWith)
    return endsWith;
  return contains;
}

LegacyListViewItem* LegacyListView::itemAt(QPoint const& viewportPoint) const
{
  if (m_columns.isEmpty())
    return nullptr;
  joinHeld();
  // Any x: the row is what counts.
  int const x = m_header->sectionViewportPosition(m_header->logicalIndex(0));
  return itemOf(indexAt(QPoint(qMax(x, 0), viewportPoint.y())));
}

QRect LegacyListView::itemRect(LegacyListViewItem const* item) const
{
  QRect const cell = visualRect(indexOf(item));
  if (!cell.isValid() || !cell.intersects(viewport()->rect()))
    return QRect();
  return QRect(0, cell.top(), viewport()->width(), cell.height());
}

void LegacyListView::ensureItemVisible(LegacyListViewItem const* item)
{
  joinHeld();
  if (!item || item->treeWidget() != this)
    return;
  for (LegacyListViewItem* up = item->parent(); up; up = up->parent())
    if (!up->isOpen())
      up->setOpen(true);
  flushPending();
  scrollTo(indexOf(item));
}

void LegacyListView::repaintItem(LegacyListViewItem const* item) const
{
  // A held row is painted once it joined.
  if (item && item->m_heldBy == this)
    return;
  // A layout repaints the viewport anyway; forcing it here for each row put in makes filling quadratic.
  if (m_layoutPending || m_measuring) {
    viewport()->update();
    return;
  }
  QRect const rect = itemRect(item);
  if (rect.isValid())
    viewport()->update(rect);
}

// ---- Selection, current item, open items ----

void LegacyListView::selectionChanged(QItemSelection const& selected, QItemSelection const& deselected)
{
  // The regions of the rows need them laid out: rows selected again while a list is filled would lay
  // every row out once per selected row. The layout repaints the viewport anyway.
  if (m_layoutPending && !QAccessible::isActive()) {
    viewport()->update();
    return;
  }
  QTreeWidget::selectionChanged(selected, deselected);
}

void LegacyListView::setSelectionMode(SelectionMode mode)
{
  m_selectionMode = mode;
  QAbstractItemView::SelectionMode const modes[] = {SingleSelection, MultiSelection, ExtendedSelection,
                                                    QAbstractItemView::NoSelection};
  QTreeWidget::setSelectionMode(modes[mode]);
}

LegacyListView::SelectionMode LegacyListView::selectionMode() const
{
  return m_selectionMode;
}

void LegacyListView::setSelected(LegacyListViewItem* item, bool selected)
{
  joinHeld();
  if (!item || item->treeWidget() != this || item->isSelected() == selected || !item->isSelectable() ||
      m_selectionMode == NoSelection)
    return;
  QModelIndex const index = indexOf(item);
  if (!index.isValid())
    return;
  if (m_selectionMode == Single && currentItem() != item) {
    // The item becomes current, and the only one selected.
    selectionModel()->setCurrentIndex(index, selected ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                      : QItemSelectionModel::NoUpdate);
    if (!selected && item->isSelected())
      selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return;
  }
  selectionModel()->select(index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                    QItemSelectionModel::Rows);
}

bool LegacyListView::isSelected(LegacyListViewItem const* item) const
{
  return item && item->isSelected();
}

QList<LegacyListViewItem*> LegacyListView::selectedRows() const
{
  joinHeld();
  QList<LegacyListViewItem*> items;
  for (QModelIndex const& index : selectionModel()->selectedRows())
    if (LegacyListViewItem* const item = itemOf(index))
      items.append(item);
  return items;
}

LegacyListViewItem* LegacyListView::selectedItem() const
{
  if (m_selectionMode != Single)
    return nullptr;
  joinHeld();
  LegacyListViewItem* const current = currentItem();
  if (current && current->isSelected())
    return current;
  QModelIndexList const selected = selectionModel()->selectedRows();
  return selected.isEmpty() ? nullptr : itemOf(selected.first());
}

void LegacyListView::clearSelection()
{
  joinHeld();
  selectionModel()->clearSelection();
}

void LegacyListView::selectAll(bool select)
{
  joinHeld();
  if (m_selectionMode != Multi && m_selectionMode != Extended)
    return;
  if (!select) {
    selectionModel()->clearSelection();
    return;
  }
  // A list of rows without branches or hidden rows is one range: Qt's select-all walks every row
  // shown to find its ranges.
  int const rows = topLevelItemCount();
  bool flat = rows > 0;
  for (int row = 0; flat && row < rows; ++row) {
    LegacyListViewItem* const item = LegacyListViewItem::childAt(invisibleRootItem(), row);
    flat = item && item->m_visible && item->childCount() == 0;
  }
  if (!flat) {
    QTreeWidget::selectAll();
    return;
  }
  QItemSelection const all(model()->index(0, 0), model()->index(rows - 1, std::max(0, columnCount() - 1)));
  selectionModel()->select(all, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

LegacyListViewItem* LegacyListView::currentItem() const
{
  return itemOf(currentIndex());
}

void LegacyListView::setCurrentItem(LegacyListViewItem* item)
{
  joinHeld();
  if (!item || item->treeWidget() != this || item == currentItem() || !item->isEnabled())
    return;
  if (isRenaming())
    finishRename(m_renameAction == Accept, true);
  QModelIndex const index = indexOf(item);
  bool const select = m_selectionMode == Single && item->isSelectable();
  selectionModel()->setCurrentIndex(index, select ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                  : QItemSelectionModel::NoUpdate);
}

void LegacyListView::setOpen(LegacyListViewItem* item, bool open)
{
  if (item)
    item->setOpen(open);
}

bool LegacyListView::isOpen(LegacyListViewItem const* item) const
{
  return item && item->isOpen();
}

void LegacyListView::setTreeStepSize(int size)
{
  setIndentation(size);
}

int LegacyListView::treeStepSize() const
{
  return indentation();
}

void LegacyListView::setItemMargin(int margin)
{
  m_itemMargin = margin;
  remeasureRows();
}

int LegacyListView::itemMargin() const
{
  return m_itemMargin;
}

bool LegacyListView::isInBranchArea(LegacyListViewItem const* item, int contentsX) const
{
  int const edge = header()->cellPos(header()->mapToActual(0));
  int const decoration = treeStepSize() * (item->depth() + (rootIsDecorated() ? 1 : 0)) + itemMargin();
  return contentsX >= edge && contentsX <= edge + decoration;
}

void LegacyListView::onSelectionChanged(QItemSelection const& selected, QItemSelection const& deselected)
{
  LegacyListViewItem* newlySelected = nullptr;
  auto mark = [&](QItemSelection const& ranges, bool on) {
    for (QItemSelectionRange const& range : ranges) {
      if (range.left() > 0)
        continue; // only the rows' first cells stand for their items
      QTreeWidgetItem* node = range.parent().isValid() ? itemFromIndex(range.parent()) : invisibleRootItem();
      // A range (a select-all's) spans rows that cannot be selected: the selection leaves them out.
      for (int row = range.top(); row <= range.bottom(); ++row)
        if (LegacyListViewItem* item = LegacyListViewItem::childAt(node, row); item && (!on || item->m_selectable)) {
          item->m_selected = on;
          if (on && !newlySelected)
            newlySelected = item;
        }
    }
  };
  mark(deselected, false);
  mark(selected, true);
  if (m_silent > 0 || m_destroying)
    return;
  if (m_changing > 0) {
    m_pendingSelection = true;
    if (newlySelected)
      m_pendingSelectedItem = LegacyItemRef(newlySelected);
    return;
  }
  QPointer<LegacyListView> const guard(this);
  if (m_selectionMode == Single && newlySelected)
    emit selectionChanged(newlySelected);
  if (guard)
    emit selectionChanged();
}

void LegacyListView::onCurrentChanged(QModelIndex const& current)
{
  if (m_destroying)
    return;
  if (m_changing > 0) {
    m_pendingCurrent = true;
    return;
  }
  emit currentChanged(itemOf(current));
}

void LegacyListView::emitPendingSignals()
{
  if (m_destroying)
    return;
  QPointer<LegacyListView> const guard(this);
  if (std::exchange(m_pendingSelection, false)) {
    LegacyItemRef const item = std::exchange(m_pendingSelectedItem, {});
    if (m_selectionMode == Single && item && item->isSelected())
      emit selectionChanged(item.get());
    if (guard)
      emit selectionChanged();
  }
  if (guard && std::exchange(m_pendingCurrent, false))
    emit currentChanged(currentItem());
}

void LegacyListView::onExpansion(QTreeWidgetItem* node, bool open)
{
  LegacyListViewItem* const item = legacy(node);
  if (!item)
    return;
  if (item->m_open != open)
    item->setOpen(open);
  // An item that refused (a disabled one) shows as it is.
  if (item->m_open != open && item->treeWidget() == this)
    setExpanded(indexOf(item), item->m_open);
}

void LegacyListView::itemAttached(LegacyListViewItem* item)
{
  itemsAttached({item});
}

void LegacyListView::itemsAttached(std::vector<LegacyListViewItem*> pending)
{
  if (pending.empty())
    return;
  // The rows share their parent.
  QTreeWidgetItem* const node = pending.front()->node();
  markUnsorted(node);
  if (node == invisibleRootItem() || node->isExpanded())
    m_layoutPending = true;
  // The rows share a height that is not a plain line's: nothing tells that these have it too.
  if (m_rowHeight > 0)
    heightsVary();
  // What the view keeps per row (open, hidden) was lost when the item left a view; its own flags hold.
  while (!pending.empty()) {
    LegacyListViewItem* at = pending.back();
    pending.pop_back();
    if (at->m_open || !at->m_visible) {
      QModelIndex const index = indexOf(at);
      if (index.isValid()) {
        if (at->m_open)
          setExpanded(index, true);
        if (!at->m_visible)
          setRowHidden(index.row(), index.parent(), true);
      }
    }
    if (at->m_selected) {
      at->m_selected = false;
      at->setSelected(true);
    }
    // Children put in while their parent was out of a view were neither sorted nor measured.
    if (at->childCount() > 1)
      markUnsorted(at);
    if (at->heightMayDiffer())
      heightsVary();
    for (int i = 0, count = at->childCount(); i < count; ++i)
      if (LegacyListViewItem* child = LegacyListViewItem::childAt(at, i))
        pending.push_back(child);
  }
  geometryChanged();
}

void LegacyListView::itemDying(LegacyListViewItem* item)
{
  if (m_renameItem == item)
    finishRename(false, false);
  if (m_activation.item.get() == item)
    m_activation = Activation();
}

// ---- Contents coordinates ----

int LegacyListView::contentsX() const
{
  return horizontalOffset();
}

int LegacyListView::contentsY() const
{
  return verticalOffset();
}

int LegacyListView::contentsWidth() const
{
  return m_header->length();
}

int LegacyListView::contentsHeight() const
{
  const_cast<LegacyListView*>(this)->executeDelayedItemsLayout();
  QRect const rect = visualRect(indexOf(lastRow()));
  return rect.isValid() ? rect.bottom() + 1 + contentsY() : 0;
}

int LegacyListView::visibleWidth() const
{
  return viewport()->width();
}

int LegacyListView::visibleHeight() const
{
  return viewport()->height();
}

void LegacyListView::setContentsPos(int x, int y)
{
  joinHeld();
  executeDelayedItemsLayout();
  updateGeometries();
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
}

void LegacyListView::scrollBy(int dx, int dy)
{
  setContentsPos(contentsX() + dx, contentsY() + dy);
}

QPoint LegacyListView::contentsToViewport(QPoint const& point) const
{
  return point - QPoint(contentsX(), contentsY());
}

QPoint LegacyListView::viewportToContents(QPoint const& point) const
{
  return point + QPoint(contentsX(), contentsY());
}

void LegacyListView::scrollContentsBy(int dx, int dy)
{
  emit contentsMoving(contentsX(), contentsY());
  QTreeWidget::scrollContentsBy(dx, dy);
}

int LegacyListView::dropAction(QDropEvent const* event)
{
  switch (event->dropAction()) {
  case Qt::CopyAction:
    return DropCopy;
  case Qt::LinkAction:
    return DropLink;
  case Qt::MoveAction:
    return DropMove;
  case Qt::TargetMoveAction:
    return DropPrivate;
  default:
    return DropUserAction;
  }
}

// ---- Painting ----

QBrush const& LegacyListView::baseBrush() const
{
  return palette().brush(QPalette::Base);
}

void LegacyListView::setGradientOrigin(QPainter* painter) const
{
  // Painted backgrounds line up with the view widget, whose viewport lies below the header.
  painter->setBrushOrigin(-viewport()->pos());
}

void LegacyListView::paintEmptyArea(QPainter* painter, QRect const& rect)
{
  painter->fillRect(rect, palette().brush(QPalette::Base));
}

void LegacyListView::paintEvent(QPaintEvent* event)
{
  if (m_updateTimer->isActive() || m_heldFirst)
    flushPending();
  paintRows(event);
  // The cells right of a column that grew to a text painted now have moved: they are painted again
  // at once, so that no picture of the view (a grab, a first showing) has them where the header's
  // sections were before.
  if (growColumns())
    paintRows(event);
}

void LegacyListView::paintRows(QPaintEvent* event)
{
  QTreeWidget::paintEvent(event);

  // What lies below the last row and right of the last column.
  QPainter painter(viewport());
  setGradientOrigin(&painter);
  QRect const all = viewport()->rect();
  QRect const last = visualRect(indexOf(lastRow()));
  int const rowsBottom = last.isValid() ? last.bottom() + 1 : 0;
  int const columnsRight = m_header->length() - m_header->offset();
  QRegion empty(all);
  empty -= QRect(0, 0, qMax(0, columnsRight), qMax(0, rowsBottom));
  for (QRect const& rect : empty.intersected(event->region()))
    paintEmptyArea(&painter, rect);
  painter.end();
}

void LegacyListView::drawBranches(QPainter* painter, QRect const& rect, QModelIndex const& index) const
{
  painter->save();
  setGradientOrigin(painter);
  const_cast<LegacyListView*>(this)->paintEmptyArea(painter, rect);
  painter->restore();
  QTreeWidget::drawBranches(painter, rect, index);
}

void LegacyListView::resizeEvent(QResizeEvent* event)
{
  QTreeWidget::resizeEvent(event);
}
