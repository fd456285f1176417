#include "documents/window/DigitalFileTreeView.h"

#include "controls/LegacyHeader.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtDropIndicator.h"
#include "documents/transfer/DigitalFileCommand.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/DigitalFolderListViewItem.h"
#include "documents/window/DigitalListViewItem.h"
#include "documents/window/DigitalTreeViewItem.h"
#include "documents/window/EmailListViewItem.h"
#include "documents/window/RelatedContactRow.h"
#include "documents/window/TrashedListViewItem.h"
#include "objects/model/SmartChildLookup.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SelectionSaver.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/DigitalMessage.h"
#include "platform/odb/console.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QHash>
#include <QSet>
#include <QTimer>

#include <vector>

namespace
{
QChar const kDisplayPathSeparator = QLatin1Char('~');
QString const kDefaultRootItemName = QStringLiteral("Digital Files");
QLatin1String const kTrashPath(DigitalItem::kTrash);

QByteArray utf8(QString const& text)
{
  return text.toUtf8();
}

// The row filled by fill, or, when fill throws, deleted before the error goes on: no half-made
// row stays in the view.
template <typename Row, typename Fill>
Row* filledOrDeleted(Row* row, Fill fill)
{
  try {
    fill(row);
  } catch (...) {
    delete row;
    throw;
  }
  return row;
}

template <typename Visit>
void forEachChild(xcptref<SmartObject> const& collection, Visit visit)
{
  for (SmartIterator it = collection->getIterToFirstAbstractChild(); !it.isNull();)
    visit(it.next(nullptr));
}
} // namespace

DigitalFileTreeView::DigitalFileTreeView(QWidget* parent, char const* name)
  : VesklistView(parent, name), mProjectRootPath(QStringLiteral("Projects"))
{
}

DigitalFileTreeView::~DigitalFileTreeView() = default;

void DigitalFileTreeView::initialize()
{
  mAutoOpenTimer = new QTimer(this);
  mAutoOpenTimer->setObjectName(QStringLiteral("mAutoOpenTimer"));
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  connect(mAutoOpenTimer, &QTimer::timeout, this, &DigitalFileTreeView::openFolder);
  if (!mFlatListView)
    return;
  connect(header(), &QHeaderView::sectionClicked, this, &DigitalFileTreeView::onHeaderClicked);
  mDropIndicator = new QtDropIndicator(viewport());
  mDropIndicator->hide();
}

// ---- Set-up ----

void DigitalFileTreeView::setContactID(QString const& contactID)
{
  mContactID = contactID;
}

void DigitalFileTreeView::setListViewFlag(bool flat)
{
  mFlatListView = flat;
}

bool DigitalFileTreeView::isFlatListView() const
{
  return mFlatListView;
}

void DigitalFileTreeView::setMemberName(QString const& member)
{
  mMemberName = member;
}

QString DigitalFileTreeView::getMemberName() const
{
  return mMemberName;
}

void DigitalFileTreeView::setParentItem(LegacyListViewItem* row)
{
  mParentItem = row;
}

LegacyListViewItem* DigitalFileTreeView::getParentItem() const
{
  return mParentItem;
}

void DigitalFileTreeView::setProjectRootPath(QString const& path)
{
  mProjectRootPath = path;
}

void DigitalFileTreeView::setRootPath(QString const& path)
{
  mRootPath = path;
}

QString DigitalFileTreeView::getRootPath() const
{
  return mRootPath;
}

void DigitalFileTreeView::setRootItemName(QString const& name)
{
  mRootItemName = name;
}

QString DigitalFileTreeView::getRootItemName() const
{
  return mRootItemName;
}

void DigitalFileTreeView::setSortOrder(SortOrder order)
{
  mSortOrder = order;
}

bool DigitalFileTreeView::isCustomSortMode() const
{
  return mSortOrder == SortCustom;
}

QString DigitalFileTreeView::getOldCurrentPath() const
{
  return mOldCurrentPath;
}

// ---- Filling ----

void DigitalFileTreeView::dressRow(DigitalFileListViewItem* row, DigitalFileListViewItem::IconFacts const& facts,
                                   bool contactItem, bool readOnly, bool renamable)
{
  QString const smartPath = getSmartPath(row, contactItem);
  row->setPixmap(0, itemIcon(row, smartPath, facts, false));
  if (renamable && canBeRenamed(row, smartPath, contactItem, readOnly))
    row->setRenameEnabled(0, true);
}

bool DigitalFileTreeView::dressTreeRow(DigitalFileListViewItem* row, bool readOnly, bool renamable)
{
  xcptref<SmartObject> const object = SmartListView::ObjectOf(row);
  DigitalFileListViewItem::IconFacts const facts = DigitalFileListViewItem::IconFacts::Read(object);
  dressRow(row, facts, DigitalFileListViewItem::IsContactItem(object, facts), readOnly, renamable);
  return facts.shared;
}

DigitalListViewItem* DigitalFileTreeView::newLaterRow(SmartObject const& object, xcptref<SmartObject> const& bound)
{
  if (object.isDerivedFrom(DigitalMessage::GetType()))
    return nullptr;
  if (object.isDerivedFrom(DigitalFolder::GetType()))
    return new DigitalFolderListViewItem(this);
  if (!object.isDerivedFrom(DigitalItem::GetType()))
    return nullptr;
  // A contact item's row shows the contact's name, which a sort by name compares.
  return DigitalFileListViewItem::IsContactItem(bound) ? NewRelatedContactRow(this) : new DigitalListViewItem(this);
}

DigitalFileListViewItem* DigitalFileTreeView::newListRow(SmartObject const& object)
{
  if (object.isDerivedFrom(DigitalMessage::GetType()))
    return new EmailListViewItem(this);
  return new TrashedListViewItem(this);
}

void DigitalFileTreeView::makeRow(DigitalListViewItem* row, bool readOnly)
{
  xcptref<SmartObject> const object = row->getObjectRef();
  try {
    // As a row made at once: one transaction, and the values found from one pass over the children.
    xcptref<SmartObject>::ReadAccess const reading(object);
    SmartChildLookup const lookup(reading);
    DigitalFileListViewItem::IconFacts const facts = DigitalFileListViewItem::IconFacts::Read(object);
    row->makeUnseen();
    dressRow(row, facts, DigitalFileListViewItem::IsContactItem(object, facts), readOnly, true);
  } catch (std::exception const& e) {
    // Also the object database's own errors (a database closed under a list still shown): a row is
    // made while it is painted, and nothing may leave a paint.
    console::to_log("A row of the digital file list shows no texts: %s\n", e.what());
  }
}

DigitalFileListViewItem* DigitalFileTreeView::addToList(xcptref<SmartObject> object, bool asRoot, bool readOnly)
{
  if (!object)
    return nullptr;
  if (!asRoot) {
    // The row's reads of its object, of the object's values and of its kind share one transaction
    // (each read outside one would end a transaction of its own).
    xcptref<SmartObject>::ReadAccess const reading(object);
    // A new row comes first: unsorted, it goes last, so that the rows show in the order given
    // (the member's own order). A sorted list places its rows itself.
    LegacyListViewItem* const last = sortColumn() < 0 ? lastItem() : nullptr;
    DigitalFileListViewItem* row = nullptr;
    if (DigitalListViewItem* const later = newLaterRow(*reading, object)) {
      // Only its MIME type (for its class) and the value the list sorts by are read now: two look-ups
      // cost less than a pass over its children.
      row = filledOrDeleted(later, [&](DigitalListViewItem* made) { made->makeLater(object, sortColumn(), readOnly); });
    } else {
      // Its values are found by name from one pass over the object's children, its MIME type and
      // shared mark read once for its path, its rename rule and its icon.
      SmartChildLookup const lookup(reading);
      DigitalFileListViewItem::IconFacts const facts = DigitalFileListViewItem::IconFacts::Read(object);
      row = filledOrDeleted(newListRow(*reading), [&](DigitalFileListViewItem* made) { made->createFor(object); });
      dressRow(row, facts, DigitalFileListViewItem::IsContactItem(object, facts), readOnly, true);
    }
    row->moveItem(last);
    return row;
  }
  if (!mRootPath.isEmpty())
    (new DigitalTreeViewItem(this))->createAsTrash();
  // The root row's text starts every display path: a separator in it would split it in two.
  QString text = QString(mRootItemName).remove(kDisplayPathSeparator);
  if (text.isEmpty())
    text = DigitalFileCommand::GetName(mRootPath, QString(kDisplayPathSeparator));
  if (text.isEmpty())
    text = kDefaultRootItemName;
  DigitalTreeViewItem* const root = filledOrDeleted(
    new DigitalTreeViewItem(this), [&](DigitalTreeViewItem* made) { made->createFor(object, utf8(text).constData()); });
  root->setOpen(true);
  dressTreeRow(root, readOnly, false);
  if (xcptref<SmartObject> const folders = object->getChildWithName(DigitalItem::kFolders))
    forEachChild(folders, [&](xcptref<SmartObject> const& folder) { addToList(folder, root, readOnly); });
  return root;
}

DigitalFileListViewItem* DigitalFileTreeView::addToList(xcptref<SmartObject> object, DigitalTreeViewItem* parent,
                                                        bool readOnly)
{
  if (!object)
    return nullptr;
  DigitalTreeViewItem* const row =
    filledOrDeleted(new DigitalTreeViewItem(parent), [&](DigitalTreeViewItem* made) { made->createFor(object); });
  bool const shared = dressTreeRow(row, readOnly, true);
  // A shared folder's sub-folders come with its own listing: it shows that it may have some.
  if (shared && !row->isOpen() && !row->isSelected())
    row->setExpandable(true);
  if (xcptref<SmartObject> const folders = object->getChildWithName(DigitalItem::kFolders))
    forEachChild(folders, [&](xcptref<SmartObject> const& folder) { addToList(folder, row, readOnly); });
  return row;
}

void DigitalFileTreeView::copyFromToList(xcptref<SmartObject> collection, bool readOnly)
{
  clear();
  if (!collection)
    return;
  fillFrom(collection, readOnly);
  setColumnWidthModeToManual();
}

void DigitalFileTreeView::copyFromToList(xcptref<SmartObject> folders, xcptref<SmartObject> items, bool readOnly)
{
  clear();
  for (xcptref<SmartObject> const& collection : {folders, items})
    if (collection)
      fillFrom(collection, readOnly);
  setColumnWidthModeToManual();
}

void DigitalFileTreeView::fillFrom(xcptref<SmartObject> const& collection, bool readOnly)
{
  if (!mFlatListView) {
    addToList(collection, true, readOnly);
    return;
  }
  // One object that makes no row is left out: the others are still listed.
  Fill const filling(*this);
  forEachChild(collection, [&](xcptref<SmartObject> const& child) {
    try {
      addToList(child, false, readOnly);
    } catch (XException const& e) {
      console::to_log("A row of the digital file list was left out: %s\n", e.what());
    }
  });
}

void DigitalFileTreeView::clear()
{
  mListsFolder = false;
  VesklistView::clear();
}

void DigitalFileTreeView::updateWithItems(xcptref<SmartObject> items, bool editable)
{
  bool const readOnly = !editable;
  QString const folderPath = getParentFullPath();
  xcptref<SmartObject> folders;
  if (mParentItem) {
    QString const parentPath = getSmartPath(folderPath);
    xcptref<SmartObject> const parentObject = SmartListView::ObjectOf(mParentItem);
    if (!isTrashCan(parentPath) && !IsEmailFolder(parentPath) && parentObject)
      folders = parentObject->getChildWithName(DigitalItem::kFolders);
  }
  if (mParentItem && mListsFolder && mListedFolderPath == folderPath && mListedReadOnly == readOnly) {
    mergeRows(folders, items, readOnly);
    return;
  }
  SelectionSaver const saver(*this, true);
  clear();
  if (!mParentItem)
    return;
  setColumnHeaders();
  loadListSettings();
  copyFromToList(folders, items, readOnly);
  mListsFolder = true;
  mListedFolderPath = folderPath;
  mListedReadOnly = readOnly;
}

namespace
{
// What a row of the flat list is found again by: its object's name, a folder's apart from a
// document's of the same name.
QByteArray listedKey(xcptref<SmartObject> const& object, XString const& name)
{
  QByteArray key(object->isDerivedFrom(DigitalFolder::GetType()) ? "F" : "D");
  return key.append(name.getConst(), qsizetype(name.getLength()));
}

// The row takes the object when it shows it as it is now: a document's or a folder's row by the
// values it shows, any other (a filed e-mail's, a recycle-bin entry's) by the whole object.
bool showsStill(DigitalFileListViewItem* row, xcptref<SmartObject> const& object)
{
  if (auto* const document = dynamic_cast<DigitalListViewItem*>(row))
    return document->takeIfShownAlike(object);
  if (!row->getObjectRef()->isDeepClone(object))
    return false;
  row->setObjectRef(object);
  return true;
}
} // namespace

void DigitalFileTreeView::mergeRows(xcptref<SmartObject> const& folders, xcptref<SmartObject> const& items,
                                    bool readOnly)
{
  // The rows shown, top first, and which of them stay; each object listed now with the row that
  // showed it (kNew for none).
  constexpr size_t kNew = SIZE_MAX;
  struct Listed
  {
    xcptref<SmartObject> object;
    size_t shown;
  };
  std::vector<LegacyListViewItem*> rows;
  rows.reserve(size_t(childCount()));
  QHash<QByteArray, size_t> byKey;
  byKey.reserve(childCount());
  for (LegacyListViewItem* row = firstChild(); row; row = row->nextSibling()) {
    xcptref<SmartObject> const object = SmartListView::ObjectOf(row);
    if (dynamic_cast<DigitalFileListViewItem*>(row) && object)
      byKey.insert(listedKey(object, SmartListView::NameOf(object)), rows.size());
    rows.push_back(row);
  }
  std::vector<bool> claimed(rows.size(), false);
  std::vector<Listed> listed;
  listed.reserve(rows.size());
  for (xcptref<SmartObject> const& collection : {folders, items}) {
    if (!collection)
      continue;
    XString name;
    for (SmartIterator it = collection->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const child = it.next(&name);
      auto const found = byKey.constFind(listedKey(child, name));
      size_t shown = kNew;
      if (found != byKey.constEnd() && !claimed[found.value()]) {
        claimed[found.value()] = true;
        shown = found.value();
      }
      listed.push_back({child, shown});
    }
  }
  // The rows that go: those of objects no longer listed, and those made anew below.
  QSet<LegacyListViewItem*> going;
  for (size_t i = 0; i < rows.size(); ++i)
    if (!claimed[i])
      going.insert(rows[i]);
  LegacyListViewItem* previous = nullptr;
  for (Listed const& each : listed) {
    auto* const shown = each.shown == kNew ? nullptr : static_cast<DigitalFileListViewItem*>(rows[each.shown]);
    DigitalFileListViewItem* row = shown;
    try {
      if (!shown || !showsStill(shown, each.object))
        row = addToList(each.object, false, readOnly);
    } catch (XException const& e) {
      // As in a fill: an object that makes no row is left out, the others are still listed.
      console::to_log("A row of the digital file list was left out: %s\n", e.what());
      row = nullptr;
    }
    if (row != shown && shown)
      going.insert(shown);
    if (!row)
      continue;
    if (sortColumn() < 0)
      placeAfter(row, previous, going);
    // A row made anew is selected and current as the row it replaces was.
    if (row != shown && shown) {
      if (isSelected(shown))
        setSelected(row, true);
      if (currentItem() == shown)
        setCurrentItem(row);
    }
    previous = row;
  }
  // The last first: a row taken out leaves the rows above it where they were.
  for (size_t i = rows.size(); i-- > 0;)
    if (going.contains(rows[i]))
      delete rows[i];
}

void DigitalFileTreeView::placeAfter(LegacyListViewItem* row, LegacyListViewItem* previous,
                                     QSet<LegacyListViewItem*> const& going)
{
  LegacyListViewItem* next = previous ? previous->nextSibling() : firstChild();
  while (next && next != row && going.contains(next))
    next = next->nextSibling();
  if (next == row)
    return;
  // Taken out and put in again, the row would lose its selection and its being current.
  bool const selected = isSelected(row);
  bool const current = currentItem() == row;
  if (previous)
    row->moveItem(previous);
  else
    insertItem(row);
  if (selected)
    setSelected(row, true);
  if (current)
    setCurrentItem(row);
}

// ---- Paths ----

QString DigitalFileTreeView::treePath(LegacyListViewItem* row)
{
  QStringList texts;
  for (LegacyListViewItem* up = row; up; up = up->parent())
    texts.prepend(up->text(0));
  return texts.join(kDisplayPathSeparator);
}

QString DigitalFileTreeView::getFullPath(LegacyListViewItem* row) const
{
  if (!mFlatListView)
    return treePath(row);
  auto const* const digitalRow = dynamic_cast<DigitalFileListViewItem const*>(row);
  return getFullPath(row, digitalRow && digitalRow->isContactItem());
}

QString DigitalFileTreeView::getFullPath(LegacyListViewItem* row, bool contactItem) const
{
  return mFlatListView ? listedPath(getParentFullPath(), row, contactItem) : treePath(row);
}

QString DigitalFileTreeView::listedPath(QString const& parentFullPath, LegacyListViewItem* row, bool contactItem)
{
  if (!row)
    return parentFullPath;
  // A contact row shows the contact's name; its object is named by the contact's identifier.
  QString const name = contactItem ? QString::fromUtf8(SmartListView::NameOf(SmartListView::ObjectOf(row)).getConst())
                                   : row->text(0);
  QString path;
  path.reserve(parentFullPath.size() + 1 + name.size());
  return path.append(parentFullPath).append(kDisplayPathSeparator).append(name);
}

QString DigitalFileTreeView::getParentFullPath() const
{
  return mFlatListView && mParentItem ? treePath(mParentItem) : QString();
}

QString DigitalFileTreeView::getSmartPath(LegacyListViewItem* row) const
{
  return row ? getSmartPath(getFullPath(row)) : QString();
}

QString DigitalFileTreeView::getSmartPath(LegacyListViewItem* row, bool contactItem) const
{
  return getSmartPath(getParentFullPath(), row, contactItem);
}

QString DigitalFileTreeView::getSmartPath(QString const& parentFullPath, LegacyListViewItem* row, bool contactItem) const
{
  if (!row)
    return QString();
  return getSmartPath(mFlatListView ? listedPath(parentFullPath, row, contactItem) : treePath(row));
}

QString DigitalFileTreeView::getSmartPath(QString const& displayPath) const
{
  // Made for every selected row of a large selection: one allocation at most.
  if (displayPath.startsWith(kTrashPath) &&
      (displayPath.size() == kTrashPath.size() || displayPath.at(kTrashPath.size()) == kDisplayPathSeparator))
    return displayPath;
  qsizetype const first = displayPath.indexOf(kDisplayPathSeparator);
  if (first < 0)
    return mRootPath;
  QStringView const rest = QStringView(displayPath).mid(first + 1);
  if (mRootPath.isEmpty())
    return rest.toString();
  QString path;
  path.reserve(mRootPath.size() + 1 + rest.size());
  return path.append(mRootPath).append(kDisplayPathSeparator).append(rest);
}

QString DigitalFileTreeView::getParentSmartPath() const
{
  return getSmartPath(getParentFullPath());
}

DigitalFilePath DigitalFileTreeView::getParentDigPath() const
{
  return DigitalFilePath(utf8(mContactID).constData(), utf8(getParentSmartPath()).constData(), nullptr);
}

QString DigitalFileTreeView::ConstructSmartPath(QString const& path, QString const& branch)
{
  SmartPath smartPath;
  if (!path.isEmpty())
    smartPath = utf8(path).constData();
  smartPath.addBranch(utf8(branch).constData());
  return QString::fromUtf8(smartPath.getConst());
}

DigitalFilePath DigitalFileTreeView::getRelativeDigitalPath(LegacyListViewItem* row) const
{
  DigitalFilePath path(utf8(mContactID).constData(), utf8(getFullPath(row)).constData(), nullptr);
  if (mFlatListView && !IsFolderObject(SmartListView::ObjectOf(row)))
    path = path.shiftToItemName();
  path.removeFirstFolder();
  return path;
}

DigitalFilePath DigitalFileTreeView::getAbsoluteDigitalPath(LegacyListViewItem* row) const
{
  QByteArray const contact = utf8(mContactID);
  DigitalFilePath path(contact.constData(), utf8(mRootPath).constData(), nullptr);
  DigitalFilePath shown(contact.constData(), utf8(getFullPath(row)).constData(), nullptr);
  shown.removeFirstFolder();
  path.appendToFolderPath(shown);
  if (mFlatListView && !IsFolderObject(SmartListView::ObjectOf(row)))
    path = path.shiftToItemName();
  return path;
}

LegacyListViewItem* DigitalFileTreeView::getItemByPath(QString const& displayPath) const
{
  return getItemByPath(displayPath, nullptr);
}

LegacyListViewItem* DigitalFileTreeView::getItemByPath(QString const& displayPath, LegacyListViewItem* below) const
{
  if (displayPath.isEmpty())
    return nullptr;
  // Level by level, so that no depth of folders deepens the stack.
  QString rest = displayPath;
  LegacyListViewItem* level = below;
  for (;;) {
    qsizetype const end = rest.indexOf(kDisplayPathSeparator);
    QString const name = end < 0 ? rest : rest.left(end);
    LegacyListViewItem* row = level ? level->firstChild() : firstChild();
    while (row && row->text(0) != name)
      row = row->nextSibling();
    if (!row || end < 0)
      return row;
    rest = rest.mid(end + 1);
    level = row;
  }
}

LegacyListViewItem* DigitalFileTreeView::lastChild() const
{
  LegacyListViewItem* last = firstChild();
  while (last && last->nextSibling())
    last = last->nextSibling();
  return last;
}

SmartPath DigitalFileTreeView::getThisVendorPath() const
{
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, false);
  XString const vendor = VedureraZeraruv::GetXStringOption(db, member.getConst(), "WfCid", "", "AccountInfo");
  if (vendor.isEmpty())
    return SmartPath();
  return SmartPath("Forms~Vendors", vendor.getConst());
}

XString DigitalFileTreeView::getFormsProjectID() const
{
  for (LegacyListViewItem* row = mParentItem; row; row = row->parent()) {
    xcptref<SmartObject> const object = SmartListView::ObjectOf(row);
    if (!object)
      continue;
    XString const project = object->getXString("ProjectID", "");
    if (!project.isEmpty())
      return project;
  }
  return XString();
}

QString DigitalFileTreeView::getUniqueItemName(char const* name) const
{
  QString const wanted = QString::fromUtf8(name);
  if (!findItem(wanted, 0))
    return wanted;
  qsizetype const dot = wanted.indexOf(QLatin1Char('.'));
  QString const base = dot < 0 ? wanted : wanted.left(dot);
  QString const extension = dot < 0 ? QString() : wanted.mid(dot);
  for (int number = 2;; ++number) {
    QString const candidate = base + QStringLiteral(" (") + QString::number(number) + QLatin1Char(')') + extension;
    if (!findItem(candidate, 0))
      return candidate;
  }
}

// ---- Header ----

void DigitalFileTreeView::setColumnHeaders()
{
  QString const parentPath = getParentSmartPath();
  if (isTrashCan(parentPath))
    TrashedListViewItem::SetColumnHeaders(this);
  else if (IsEmailFolder(parentPath))
    EmailListViewItem::SetColumnHeaders(this);
  else
    DigitalListViewItem::SetColumnHeaders(this);
}

void DigitalFileTreeView::setColumnWidthModeToManual()
{
  for (int column = 0; column < columns(); ++column)
    if (columnWidthMode(column) == Maximum)
      setColumnWidthMode(column, Manual);
}

void DigitalFileTreeView::onHeaderClicked(int column)
{
  int const cycle = column == 0 ? 3 : 2;
  mSortOrder = static_cast<SortOrder>((mSortOrder + 1) % cycle);
  if (mSortOrder == SortCustom)
    setSorting(-1);
  else
    setSorting(column, mSortOrder == SortAscending);
  emit headerClicked(column, mSortOrder);
}

// ---- Slots and events ----

void DigitalFileTreeView::cancelItemRename(DigitalFileListViewItem* row, DigitalFileTreeView* view,
                                           DigitalFileListViewItem* parentRow)
{
  emit itemRenameCancelled(row, view, parentRow);
}

void DigitalFileTreeView::openFolder()
{
  if (mAutoOpenTimer)
    mAutoOpenTimer->stop();
  if (mDropTarget && !mDropTarget->isOpen()) {
    mDropTarget->setOpen(true);
    repaintItem(mDropTarget);
  }
}

void DigitalFileTreeView::focusInEvent(QFocusEvent* event)
{
  emit signalFocusIn(event);
}

void DigitalFileTreeView::focusOutEvent(QFocusEvent* event)
{
  emit signalFocusOut(event);
}
