#include "controls/QtListViewSig.h"

#include "controls/LegacyHeader.h"
#include "controls/ListViewRows.h"
#include "platform/modal/ModalQuestion.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>

char const* const QtListViewSig::kFolderPathsMimeType = "application/x-vesk-folder-paths";

QtListViewSig::QtListViewSig(QWidget* parent, char const* name)
  : LegacyListView(parent, name)
  , m_openTimer(new QTimer(this))
  , m_noDuplicate(1, true)
{
  // Whether drops are taken is up to canDrop.
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  listenForEvents();
  m_openTimer->setObjectName(QStringLiteral("mTimer1"));
  connect(m_openTimer, &QTimer::timeout, this, &QtListViewSig::openFolder);
  connect(this, qOverload<LegacyListViewItem*>(&LegacyListView::selectionChanged), this, &QtListViewSig::selChanged);
  connect(this, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), this,
          &QtListViewSig::itemRenameComplete);
}

QtListViewSig::~QtListViewSig() = default;

void QtListViewSig::listenForEvents()
{
  header()->installEventFilter(this);
}

bool QtListViewSig::eventFilter(QObject* object, QEvent* event)
{
  // A press on the header ends a rename as a loss of focus does.
  if (object == header() && event->type() == QEvent::MouseButtonPress && isRenaming() && selectionModel()->hasSelection())
    setFocus(Qt::MouseFocusReason);
  return LegacyListView::eventFilter(object, event);
}

// ---- Flags ----

void QtListViewSig::setcanDrag(bool on)
{
  m_canDrag = on;
}

bool QtListViewSig::getcanDrag() const
{
  return m_canDrag;
}

void QtListViewSig::setcanDrop(bool on)
{
  m_canDrop = on;
}

bool QtListViewSig::getcanDrop() const
{
  return m_canDrop;
}

void QtListViewSig::setcatchPaint(bool on)
{
  m_catchPaint = on;
}

bool QtListViewSig::getcatchPaint() const
{
  return m_catchPaint;
}

void QtListViewSig::setSelectDropItem(bool on)
{
  m_selectDropItem = on;
}

bool QtListViewSig::getSelectDropItem() const
{
  return m_selectDropItem;
}

void QtListViewSig::setNoDuplicate(bool on, unsigned int column)
{
  if (column >= unsigned(m_noDuplicate.size()))
    m_noDuplicate.resize(int(column) + 1);
  m_noDuplicate.setBit(int(column), on);
}

bool QtListViewSig::getNoDuplicate(unsigned int column) const
{
  return column < unsigned(m_noDuplicate.size()) && m_noDuplicate.testBit(int(column));
}

// ---- Columns ----

int QtListViewSig::addColumn(QString const& label, int width)
{
  // One flag a column, the new one clear.
  m_noDuplicate.resize(qMax(m_noDuplicate.size(), columns() + 1));
  return LegacyListView::addColumn(label, width);
}

int QtListViewSig::addColumn(QIcon const& icon, QString const& label, int width)
{
  int const column = addColumn(label, width);
  headerItem()->setIcon(column, icon);
  return column;
}

void QtListViewSig::removeColumn(int column)
{
  if (column < 0 || column >= columns())
    return;
  // The removed column's flag goes; the flags of the columns to its right move left with them.
  if (column < m_noDuplicate.size()) {
    for (int i = column; i + 1 < m_noDuplicate.size(); ++i)
      m_noDuplicate.setBit(i, m_noDuplicate.testBit(i + 1));
    m_noDuplicate.resize(m_noDuplicate.size() - 1);
  }
  LegacyListView::removeColumn(column);
}

signed char QtListViewSig::getColumnWithText(char const* text, bool exact) const
{
  return ListViewRows::ColumnWithText(*this, QString::fromUtf8(text), exact);
}

void QtListViewSig::removeColumnsAfter(char const* name)
{
  ListViewRows::RemoveColumnsAfter(*this, QString::fromUtf8(name));
}

void QtListViewSig::removeLastColumn()
{
  ListViewRows::RemoveLastColumn(*this);
}

// ---- Paths and lookup ----

void QtListViewSig::setPath(char const* path)
{
  m_path = QString::fromUtf8(path);
}

void QtListViewSig::setPathWithExpand(char const* path)
{
  m_path = QString::fromUtf8(path);
  if (LegacyListViewItem* item = findItemByPath(path)) {
    setSelected(item, true);
    ensureItemVisible(item);
  }
}

void QtListViewSig::setPathExternal(char const* path)
{
  m_pathExternal = QString::fromUtf8(path);
}

QString QtListViewSig::getPath() const
{
  return m_path;
}

QString QtListViewSig::fullPath(LegacyListViewItem const* item) const
{
  return ListViewRows::PathOf(item);
}

LegacyListViewItem* QtListViewSig::findItemByPath(char const* path) const
{
  QString const wanted = QString::fromUtf8(path);
  if (wanted.isEmpty())
    return nullptr;
  LegacyListViewItem* item = nullptr;
  for (QString const& name : wanted.split(QLatin1Char('~'))) {
    item = getChildItemWithName(item, name.toUtf8().constData(), 0);
    if (!item)
      return nullptr;
  }
  return item;
}

bool QtListViewSig::deleteByPath(char const* path)
{
  LegacyListViewItem* const item = findItemByPath(path);
  if (!item)
    return false;
  delete item;
  return true;
}

LegacyListViewItem* QtListViewSig::getChildItemWithName(LegacyListViewItem* parent, char const* name,
                                                        unsigned long column) const
{
  QString const wanted = QString::fromUtf8(name);
  if (parent)
    return ListViewRows::ChildWithText(parent, wanted, int(column));
  return findItem(wanted, int(column), ExactMatch | CaseSensitive);
}

LegacyListViewItem* QtListViewSig::getRootItemWithName(char const* name, unsigned char column) const
{
  return getChildItemWithName(nullptr, name, column);
}

LegacyListViewItem* QtListViewSig::isSiblingExist(LegacyListViewItem* item, char const* name, unsigned char column) const
{
  if (!item)
    return nullptr;
  QString const wanted = QString::fromUtf8(name);
  LegacyListViewItem* sibling = item->parent() ? item->parent()->firstChild() : firstChild();
  for (; sibling; sibling = sibling->nextSibling())
    if (sibling != item && sibling->text(column) == wanted)
      return sibling;
  return nullptr;
}

bool QtListViewSig::deleteChildItemWithName(LegacyListViewItem* parent, char const* name)
{
  LegacyListViewItem* const child = ListViewRows::ChildWithText(parent, QString::fromUtf8(name), 0);
  if (!child)
    return false;
  parent->takeItem(child);
  // Not at once: the caller may be one of the child's own handlers.
  deleteItemLater(child);
  return true;
}

void QtListViewSig::selectItemWithText(char const* text, unsigned long column, LegacyListViewItem* parent)
{
  if (LegacyListViewItem* item = getChildItemWithName(parent, text, column))
    setSelected(item, true);
}

void QtListViewSig::setItemText(LegacyListViewItem* item, unsigned long column, char const* text)
{
  if (item)
    item->setText(int(column), QString::fromUtf8(text));
}

LegacyListViewItem* QtListViewSig::addFirst(char const* text)
{
  auto* item = new LegacyListViewItem(this);
  item->setText(0, QString::fromUtf8(text));
  return item;
}

LegacyListViewItem* QtListViewSig::addLast(char const* text)
{
  auto* item = new LegacyListViewItem(this, ListViewRows::LastTopLevel(*this));
  item->setText(0, QString::fromUtf8(text));
  return item;
}

int QtListViewSig::getFirstItem(QString text, int column) const
{
  return ListViewRows::FirstWithText(*this, text, column);
}

QString QtListViewSig::getFirstSelectedText(unsigned long column) const
{
  LegacyListViewItem* const row = getFirstSelectedItem();
  return row ? row->text(int(column)) : QString();
}

unsigned long QtListViewSig::getCount() const
{
  return ListViewRows::Count(*this);
}

unsigned long QtListViewSig::getSelectedCount() const
{
  return ListViewRows::SelectedCount(*this);
}

LegacyListViewItem* QtListViewSig::getFirstSelectedItem() const
{
  return ListViewRows::FirstSelected(*this);
}

LegacyListViewItem* QtListViewSig::getItemAtIndex(int index) const
{
  return ListViewRows::At(*this, index);
}

int QtListViewSig::getItemIndex() const
{
  return ListViewRows::FirstSelectedPosition(*this);
}

void QtListViewSig::unselectAllBut(LegacyListViewItem* keep)
{
  ListViewRows::UnselectAllBut(*this, keep);
}

void QtListViewSig::removeSelectedItems()
{
  ListViewRows::RemoveSelected(*this);
}

QAction* QtListViewSig::SetMenuItem(QMenu*, char const*, char const*, QKeySequence, QObject*, char const*)
{
  return nullptr;
}

// ---- Folders reported, created, renamed and loaded ----

void QtListViewSig::selChanged(LegacyListViewItem* iItem)
{
  if (!iItem || m_dropTarget || m_adding)
    return;
  m_path = fullPath(iItem);
  m_itemName = iItem->text(0);
  m_currentFolder = LegacyItemRef(iItem);
  emit QtSelectionChanged(m_path);
}

void QtListViewSig::invalidate()
{
  clear();
  m_pathExternal.clear();
  m_itemName.clear();
  m_dropTarget = LegacyItemRef();
  m_currentFolder = LegacyItemRef();
  QPointer<QtListViewSig> const guard(this);
  QByteArray const base = m_pathExternal.toUtf8();
  emit QtLoaditemsRequest(this, base.constData(), false);
  if (!guard)
    return;
  LegacyListViewItem* item = findItemByPath(m_path.toUtf8().constData());
  if (!item) {
    item = firstChild();
    m_path.clear();
  }
  if (!item)
    return;
  setSelected(item, true);
  ensureItemVisible(item);
}

void QtListViewSig::addNewItem(QPixmap& pixmap, bool inSelectedOnly)
{
  bool canCreate = true;
  QPointer<QtListViewSig> const guard(this);
  emit QtValidateCreateNewFolder(&canCreate);
  if (!guard || !canCreate)
    return;

  LegacyListViewItem* item = nullptr;
  if (LegacyListViewItem* folder = m_currentFolder.get()) {
    // Selection changes are not reported while the folder is made; the new folder is reported below.
    m_adding = true;
    folder->setOpen(true);
    item = new LegacyListViewItem(folder);
  } else if (inSelectedOnly) {
    return;
  } else {
    m_adding = true;
    item = new LegacyListViewItem(this);
  }
  item->setPixmap(0, pixmap);
  QString name = QStringLiteral("New Folder");
  for (int n = 1; isSiblingExist(item, name.toUtf8().constData(), 0); ++n)
    name = QStringLiteral("New Folder (%1)").arg(n);
  item->setText(0, name);
  // The new folder is current at once, so that starting its rename below does not report it again.
  setSelected(item, true);
  ensureItemVisible(item);

  m_path = fullPath(item);
  m_itemName = name;
  m_currentFolder = LegacyItemRef(item);
  LegacyItemRef const made(item);
  QString const path = m_path;
  emit QtAddItemRequest(path);
  if (guard && made)
    emit QtSelectionChanged(path);
  if (!guard)
    return;
  m_adding = false;
  if (!made)
    return;
  item->setRenameEnabled(0, true);
  item->startRename(0);
}

void QtListViewSig::itemRenameComplete(LegacyListViewItem* iItem, int iCol, QString const& iName)
{
  if (!iItem)
    return;
  QByteArray const name = iName.toUtf8();
  if (getNoDuplicate(unsigned(iCol)) && isSiblingExist(iItem, name.constData(), static_cast<unsigned char>(iCol))) {
    LegacyItemRef const item(iItem);
    QPointer<QtListViewSig> const guard(this);
    ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Unable to Rename Item."),
                       QStringLiteral("An Item already exists with that name, please try again."));
    if (!guard || !item)
      return;
    item->setText(iCol, m_itemName);
    item->startRename(iCol);
    return;
  }
  m_itemName = iItem->text(iCol);
  m_currentFolder = LegacyItemRef(iItem);
  LegacyItemRef const item(iItem);
  QPointer<QtListViewSig> const guard(this);
  QString const oldPath = m_path;
  emit QtItemRenamed(oldPath, iName);
  if (guard && item)
    m_path = fullPath(item.get());
}

// ---- Drag paths ----

QString QtListViewSig::externalPath(QString const& path) const
{
  return m_pathExternal.isEmpty() ? path : m_pathExternal + QLatin1Char('~') + path;
}

bool QtListViewSig::getPathOfSelected(QStringList& list, char const* prefix) const
{
  list.clear();
  QString const head = QString::fromUtf8(prefix);
  ListViewRows::ForEach(*this, [&](LegacyListViewItem* row, int) {
    if (row->isSelected())
      list.append(head + externalPath(fullPath(row)));
    return true;
  });
  return !list.isEmpty();
}

void QtListViewSig::addPath(char const* name, char const* prefix)
{
  m_pathList.append(QString::fromUtf8(prefix) + externalPath(QString::fromUtf8(name)));
}

void QtListViewSig::clearPathList()
{
  m_pathList.clear();
}
