/*
 * Fills a two-branch tree from the ResourceCache and turns mouse and drag events into resource
 * drags and the dropped signal. A rebuild takes a snapshot, clears the view and runs the add
 * functions, which nest from root to department to group to member. Each new row gets its text,
 * object and type before its picture and saved status, because the later steps read the earlier
 * ones. During a drag, mDropItem is the row under the pointer and mEntryItem the row that was
 * current when the drag came in; the move, leave, drop and timer handlers share them.
 */
#include "resources/ResourceTreeView.h"

#include "resources/QtResourceDrag.h"
#include "resources/QtTaskDrag.h"

#include "controls/DragStarter.h"
#include "documents/contactdialogs/StickyLabelEditorDlg.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/client/ResourceCache.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QToolTip>

#include <utility>

char const* const ResourceTreeView::kYourDepartments = "Your Departments";
char const* const ResourceTreeView::kOfficeWideGroups = "Office Wide Groups";

namespace
{
QString treeText(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

// Calls visit with each abstract child of parent and its name, in the object's order.
template <typename Visit>
void forEachChild(xcptref<SmartObject> const& parent, Visit visit)
{
  // The loop header has no step because next() both moves the iterator on and fills in the name.
  for (SmartIterator it = parent->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    // Null children are passed over, so a visitor may dereference its child unchecked, as
    // addDepartments does.
    if (child)
      visit(child, name);
  }
}
} // namespace

ResourceTreeView::ResourceTreeView(QWidget* parent, char const* name)
  : SmartListView(parent, name), mAutoOpenTimer(new QTimer(this))
{
  // The timer is left repeating; openFolder stops it at the first timeout.
  mAutoOpenTimer->setInterval(mAutoOpenTime);
  connect(mAutoOpenTimer, &QTimer::timeout, this, &ResourceTreeView::openFolder);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
}

ResourceTreeView::~ResourceTreeView() = default;

void ResourceTreeView::updateTreeView()
{
  // Has to come before the clear, since the status is read off the rows the clear removes.
  snapshot();
  {
    // Blocks this view's signals for the clear only; the scope ends before the new rows are added.
    QSignalBlocker const quiet(this);
    SmartListView::clear();
  }
  ResourceCache& cache = ResourceCache::Get();
  xcptref<SmartObject> const yours = cache.getYourDepartments();
  xcptref<SmartObject> const groups = cache.getOfficeWideGroups();
  // Names shown before stay right while their contacts and the name format do: a refresh of the
  // cache brings new contact objects.
  SmartManager& db = SkillSetManager::GetDB();
  XString const format = MemberProfile::GetNameFormat(db, MemberProfile::GetMemberName(db, false).getConst());
  if (!(format == mNameFormat.getConst()))
    mMembers.clear();
  mNameFormat = format;
  addYoursDepartments(yours);
  addOfficeWideGroups(groups);
}

// Looks the contact up on each call but formats the name only when the identifier is new or its
// contact object has changed. An unknown identifier is kept too, with an empty name and a null
// contact. The reference points into mMembers, so use it before the next call, which may insert
// and move the entries.
ResourceTreeView::Member& ResourceTreeView::memberFor(XString const& identifier)
{
  QByteArray const key(identifier.getConst());
  ResourceCache& cache = ResourceCache::Get();
  xcptref<Contact> const contact = cache.getContactFor(identifier.getConst());
  auto known = mMembers.find(key);
  if (known == mMembers.end() || !(known->contact == contact)) {
    QString const name = contact ? treeText(cache.getContactNameFor(identifier.getConst())) : QString();
    // Replaces an entry of the same key, and its empty sharedIn makes the sharing be asked again
    // for the new contact.
    known = mMembers.insert(key, Member{name, contact, {}});
  }
  return *known;
}

void ResourceTreeView::snapshot()
{
  // Starts afresh, so a path that is no longer in the tree leaves no old status behind.
  mItemStatus.clear();
  for (LegacyListViewItem* row = firstChild(); row; row = row->itemBelow()) {
    auto* const item = dynamic_cast<ResourceTreeViewItem*>(row);
    if (!item)
      continue;
    // Two characters, open first and selected second: an open row that is not selected gives "10".
    QString status;
    status += item->isOpen() ? QLatin1Char('1') : QLatin1Char('0');
    status += item->isSelected() ? QLatin1Char('1') : QLatin1Char('0');
    mItemStatus.insert(item->getSmartPath(), status);
  }
}

// Needs the column-0 text of the row and of its ancestors to be set already, because the path that
// finds the record is made of them.
void ResourceTreeView::restoreItemStatus(ResourceTreeViewItem* item)
{
  // A path without a record gives an empty string, and such a row keeps the state it was created
  // with.
  QString const status = mItemStatus.value(item->getSmartPath());
  if (status.isEmpty())
    return;
  if (status[0] != QLatin1Char('0'))
    item->setOpen(true);
  if (status.size() <= 1 || status[1] == QLatin1Char('0'))
    return;
  // A row being filled in under a root that addBranch took out does not belong to this widget yet,
  // so its selection waits in mSelectedOnJoining.
  if (item->treeWidget() == this)
    setSelected(item, true);
  else
    mSelectedOnJoining.push_back(item);
}

void ResourceTreeView::addBranch(ResourceTreeViewItem* root, std::function<void()> const& fill)
{
  // The rows are put under their root while it is out of the view, and join it with the root in
  // one insertion, instead of one model insertion each.
  takeItem(root);
  fill();
  insertItem(root);
  // Selecting comes after insertItem because the rows must be in the view by then. The exchange
  // empties the member, so the next branch does not select these rows again and no pointer stays
  // behind for a later clear to invalidate.
  std::vector<ResourceTreeViewItem*> const selected = std::exchange(mSelectedOnJoining, {});
  for (ResourceTreeViewItem* item : selected)
    setSelected(item, true);
}

void ResourceTreeView::addYoursDepartments(xcptref<SmartObject> yours)
{
  // Without a departments object the whole branch is absent, and getYourDepartmentsItem then finds
  // nothing.
  if (!yours)
    return;
  auto* const item = new ResourceTreeViewItem(this);
  item->setText(0, QString::fromLatin1(kYourDepartments));
  item->setObjectRef(yours);
  item->setType(ResourceTreeViewItem::kYourDepartmentsRoot);
  item->setItemPixmap();
  item->setOpen(true);
  restoreItemStatus(item);
  // Capturing by reference works because addBranch calls the function before it returns.
  addBranch(item, [&] { addDepartments(yours, item); });
}

// Makes its root even for a null object, unlike the departments branch: addGroups then adds
// nothing, and the empty row can still take a dropped group.
void ResourceTreeView::addOfficeWideGroups(xcptref<SmartObject> groups)
{
  auto* const item = new ResourceTreeViewItem(this);
  item->setText(0, QString::fromLatin1(kOfficeWideGroups));
  item->setObjectRef(groups);
  item->setType(ResourceTreeViewItem::kOfficeWideGroupsRoot);
  item->setItemPixmap();
  item->setOpen(true);
  restoreItemStatus(item);
  addBranch(item, [&] { addGroups(groups, item); });
}

void ResourceTreeView::addDepartments(xcptref<SmartObject> yours, ResourceTreeViewItem* parent)
{
  if (!yours)
    return;
  ResourceCache& cache = ResourceCache::Get();
  forEachChild(yours, [&](xcptref<SmartObject> const& department, XString const& name) {
    auto* const item = new ResourceTreeViewItem(parent);
    item->setText(0, treeText(name));
    XString const manager = department->getXString("", "");
    item->setText(1, treeText(cache.getContactNameFor(manager.getConst())));
    item->setObjectRef(department);
    // Must be set before the two calls below, which choose the kind of their rows by the type of
    // the parent.
    item->setType(ResourceTreeViewItem::kDepartment);
    item->setItemPixmap();
    restoreItemStatus(item);
    // Both functions return at once on a null object, so neither child is checked here.
    addGroups(department->getChildWithName(ResourceCache::kGroups), item);
    addResources(department->getChildWithName(ResourceCache::kResources), item);
  });
}

void ResourceTreeView::addGroups(xcptref<SmartObject> groups, ResourceTreeViewItem* parent)
{
  if (!groups)
    return;
  // One function serves both branches: under a department the rows become kGroup, under the other
  // root kOfficeWideGroup. The type decides later what can be dragged and dropped.
  bool const underDepartment = parent->getType() == ResourceTreeViewItem::kDepartment;
  forEachChild(groups, [&](xcptref<SmartObject> const& group, XString const& name) {
    // ResourceCache::kResources is the key under which addDepartments finds a member list, so
    // under a department it gets no group row. Among the office-wide groups the name is not
    // filtered.
    if (underDepartment && name == ResourceCache::kResources)
      return;
    auto* const item = new ResourceTreeViewItem(parent);
    item->setText(0, treeText(name));
    item->setObjectRef(group);
    item->setType(underDepartment ? ResourceTreeViewItem::kGroup : ResourceTreeViewItem::kOfficeWideGroup);
    item->setItemPixmap();
    restoreItemStatus(item);
    // The group object is itself the member list: the names of its children are the member
    // identifiers.
    addResources(group, item);
  });
}

void ResourceTreeView::addResources(xcptref<SmartObject> resources, ResourceTreeViewItem* parent)
{
  if (!resources)
    return;
  ResourceCache& cache = ResourceCache::Get();
  // Only the child's name matters here; the object shown comes from the contact.
  forEachChild(resources, [&](xcptref<SmartObject> const&, XString const& identifier) {
    // A key without a contact names no one the cache knows: no row to show, drag or drop on.
    Member& member = memberFor(identifier);
    if (!member.contact)
      return;
    auto* const item = new ResourceTreeViewItem(parent);
    item->setText(0, member.name);
    // Binds the row to the contact instead of the resource entry; the tooltip and the drag both
    // expect a Contact here.
    item->setObjectRef(xcptref<SmartObject>(member.contact));
    if (parent->getType() == ResourceTreeViewItem::kDepartment) {
      item->setType(ResourceTreeViewItem::kDepartmentMember);
      QString const department = parent->text(0);
      // The cache is asked once for each pair of member and department, and the answer lasts as
      // long as the Member entry. The key is the parent row's text, so that must be the plain
      // department name.
      auto known = member.sharedIn.constFind(department);
      if (known == member.sharedIn.constEnd())
        known = member.sharedIn.insert(department,
                                       cache.isResourceShared(identifier.getConst(), department.toUtf8().constData()));
      item->setShared(*known);
    } else {
      // Members inside a group carry the shared mark without a lookup.
      item->setType(parent->getType() == ResourceTreeViewItem::kGroup ? ResourceTreeViewItem::kGroupMember
                                                                      : ResourceTreeViewItem::kOfficeWideGroupMember);
      item->setShared(true);
    }
    // Comes after setType and setShared, since the picture is chosen from both.
    item->setItemPixmap();
    restoreItemStatus(item);
  });
}

// Compares the top rows only, so a department that happens to bear the same name is not found by
// mistake. Gives null when no top row matches.
ResourceTreeViewItem* ResourceTreeView::topItemNamed(char const* text) const
{
  QString const wanted = QString::fromLatin1(text);
  for (LegacyListViewItem* row = firstChild(); row; row = row->nextSibling())
    if (row->text(0) == wanted)
      return dynamic_cast<ResourceTreeViewItem*>(row);
  return nullptr;
}

ResourceTreeViewItem* ResourceTreeView::getYourDepartmentsItem() const
{
  return topItemNamed(kYourDepartments);
}

ResourceTreeViewItem* ResourceTreeView::getOfficeWideGroupsItem() const
{
  return topItemNamed(kOfficeWideGroups);
}

bool ResourceTreeView::canPaste(ResourceTreeViewItem* target, QStringList const& entries) const
{
  if (!target)
    return false;
  // The kind of the dragged row as a Type number, compared with the target's type: a department
  // member (0) may land on a department (5), and a group (3) on the office-wide root (7) but not
  // on another group.
  int const source = QtResourceDrag::SourceKind(entries);
  switch (target->getType()) {
  case ResourceTreeViewItem::kGroup:
  case ResourceTreeViewItem::kOfficeWideGroup:
  case ResourceTreeViewItem::kDepartment:
    return source == ResourceTreeViewItem::kDepartmentMember;
  case ResourceTreeViewItem::kOfficeWideGroupsRoot:
    return source == ResourceTreeViewItem::kGroup;
  default:
    return false;
  }
}

QtResourceDrag* ResourceTreeView::createResourceDrag(ResourceTreeViewItem* item, ClipboardType kind) const
{
  // Top rows have no parent to name as the department, so they cannot be dragged.
  if (!item || !item->parent())
    return nullptr;
  QString const department = item->parent()->text(0);
  QString group;
  QString member;
  switch (item->getType()) {
  case ResourceTreeViewItem::kDepartmentMember: {
    xcptref<SmartObject> const object = item->getObjectRef();
    // Carries the contact's getMember() value, because the row's text follows the name format and
    // may differ.
    if (object && object->isDerivedFrom(Contact::GetType()))
      member = treeText(xcptref<Contact>(object)->getMember());
    break;
  }
  case ResourceTreeViewItem::kGroup:
    group = item->text(0);
    break;
  default:
    return nullptr;
  }
  auto* const drag = new QtResourceDrag();
  // The first entry is the clipboard kind, the second is type~department~group~member with the
  // unused field left empty. Copying member m1 of Sales gives "1" and "0~Sales~~m1"; copying its
  // group Design gives "1" and "3~Sales~Design~".
  drag->setUnicodeUris({QString::number(kind), QString::number(item->getType()) + QLatin1Char('~') + department +
                                                 QLatin1Char('~') + group + QLatin1Char('~') + member});
  return drag;
}

void ResourceTreeView::openFolder()
{
  mAutoOpenTimer->stop();
  LegacyListViewItem* const item = mDropItem.get();
  if (item && !item->isOpen()) {
    item->setOpen(true);
    item->repaint();
  }
}

ResourceTreeViewItem* ResourceTreeView::treeItemAt(QPoint const& contentsPoint) const
{
  // Event points are in contents coordinates while itemAt takes viewport ones. Empty space gives
  // null, so callers have to check.
  return dynamic_cast<ResourceTreeViewItem*>(itemAt(contentsToViewport(contentsPoint)));
}

void ResourceTreeView::contentsMousePressEvent(QMouseEvent* e)
{
  QPoint const at = e->position().toPoint();
  // Only a press on a row and outside its branch area arms a drag.
  if (LegacyListViewItem* const item = itemAt(contentsToViewport(at)); item && !isInBranchArea(item, at.x())) {
    mPressPosition = at;
    mPressed = true;
  }
  SmartListView::contentsMousePressEvent(e);
}

void ResourceTreeView::contentsMouseReleaseEvent(QMouseEvent* e)
{
  SmartListView::contentsMouseReleaseEvent(e);
  mPressed = false;
}

// Moves never reach the list itself: it would start a drag of its own or change the selection.
void ResourceTreeView::contentsMouseMoveEvent(QMouseEvent* e)
{
  // The distance is the sum of both axes and must exceed the limit: with a limit of 10, a move of
  // 6 across and 4 down does not start a drag yet.
  if (!mPressed || (e->position().toPoint() - mPressPosition).manhattanLength() <= QApplication::startDragDistance())
    return;
  // Disarmed before the drag starts, so one press starts at most one drag even if the release
  // never arrives here.
  mPressed = false;
  // Looks under the press point, as the pointer may have reached another row by now. A null item
  // is fine: createResourceDrag then gives null and getType() is not reached.
  ResourceTreeViewItem* const item = treeItemAt(mPressPosition);
  if (QtResourceDrag* const drag = createResourceDrag(item, kCopy))
    DragStarter::Start(viewport(), drag, ResourceTreeViewItem::ItemIcon(item->getType()));
}

bool ResourceTreeView::acceptable(QMimeData const* data, ResourceTreeViewItem* item, QStringList& entries) const
{
  if (!item)
    return false;
  // Resource data is tried first, so data in both formats counts as resources; contentsDropEvent
  // sets isTasks by the same rule.
  if (QtResourceDrag::canDecode(data))
    return QtResourceDrag::decodeToUnicodeUris(data, entries) && canPaste(item, entries);
  return QtTaskDrag::decodeToUnicodeUris(data, entries) && item->taskTransferable();
}

void ResourceTreeView::contentsDragEnterEvent(QDragEnterEvent* e)
{
  if (!QtResourceDrag::canDecode(e->mimeData()) && !QtTaskDrag::canDecode(e->mimeData())) {
    e->ignore();
    return;
  }
  // Qt sends the moves and the drop only to a widget that took the enter.
  e->acceptProposedAction();
  // Remembers the current row so that the moves neither add nor remove its highlight.
  mEntryItem = LegacyItemRef(currentItem());
  if (ResourceTreeViewItem* const item = treeItemAt(e->position().toPoint())) {
    mDropItem = LegacyItemRef(item);
    mAutoOpenTimer->start();
  }
}

void ResourceTreeView::contentsDragMoveEvent(QDragMoveEvent* e)
{
  QMimeData const* const data = e->mimeData();
  if (!QtResourceDrag::canDecode(data) && !QtTaskDrag::canDecode(data)) {
    e->ignore();
    return;
  }
  ResourceTreeViewItem* const item = treeItemAt(e->position().toPoint());
  LegacyListViewItem* const dropItem = mDropItem.get();
  // Takes the highlight off the row the pointer has left, before the new row is judged, so it goes
  // even when the new one refuses the drag.
  if (dropItem && dropItem != item && dropItem != mEntryItem.get()) {
    dropItem->setSelected(false);
    dropItem->repaint();
  }
  QStringList entries;
  if (!acceptable(data, item, entries)) {
    e->ignore();
    // A refusing row does not open by itself. Emptying mDropItem makes the next accepting row
    // count as newly reached, even if it is the same as before.
    mAutoOpenTimer->stop();
    mDropItem = LegacyItemRef();
    return;
  }
  e->acceptProposedAction();
  // The timer restarts only on a change of row. Restarting it on each move would put off the
  // opening for as long as the pointer trembles.
  if (item != dropItem) {
    if (item != mEntryItem.get()) {
      item->setSelected(true);
      item->repaint();
    }
    mAutoOpenTimer->start();
    mDropItem = LegacyItemRef(item);
  }
}

void ResourceTreeView::contentsDragLeaveEvent(QDragLeaveEvent*)
{
  mAutoOpenTimer->stop();
  forgetDropItem();
}

void ResourceTreeView::forgetDropItem()
{
  if (LegacyListViewItem* const dropItem = mDropItem.get()) {
    dropItem->setSelected(false);
    dropItem->repaint();
    // Gives the selection back to the current row, which also covers the case where that row was
    // itself the drop row.
    if (LegacyListViewItem* const current = currentItem())
      setSelected(current, true);
  }
  mDropItem = LegacyItemRef();
}

void ResourceTreeView::contentsDropEvent(QDropEvent* e)
{
  // Keeps a pending timeout from opening a row after the drop.
  mAutoOpenTimer->stop();
  QMimeData const* const data = e->mimeData();
  bool const isTasks = QtTaskDrag::canDecode(data) && !QtResourceDrag::canDecode(data);
  if (!QtResourceDrag::canDecode(data) && !isTasks) {
    e->ignore();
    return;
  }
  ResourceTreeViewItem* const item = treeItemAt(e->position().toPoint());
  QStringList entries;
  // Checked again for the drop point, and this call also fills the entries that the signal
  // carries.
  if (!acceptable(data, item, entries)) {
    e->ignore();
    mDropItem = LegacyItemRef();
    return;
  }
  e->acceptProposedAction();
  if (isTasks && mDropItem.get() && mDropItem.get() != mEntryItem.get())
    mDropItem->setSelected(false);
  // Emptied before the signal because a slot may rebuild the tree. The item passed along is good
  // only until such a rebuild.
  mDropItem = LegacyItemRef();
  emit dropped(item, entries, isTasks);
}

bool ResourceTreeView::viewportEvent(QEvent* e)
{
  if (e->type() != QEvent::ToolTip)
    return SmartListView::viewportEvent(e);
  auto* const help = static_cast<QHelpEvent*>(e);
  // The help position is already in viewport coordinates, so it needs no conversion as in
  // treeItemAt.
  auto* const item = dynamic_cast<SmartListViewItem*>(itemAt(help->pos()));
  xcptref<SmartObject> const object = item ? item->getObjectRef() : xcptref<SmartObject>();
  if (!object || !object->isOfType(Contact::GetType())) {
    QToolTip::hideText();
    e->ignore();
    // Reported as handled, so the base class shows no tooltip of its own for rows without a
    // contact.
    return true;
  }
  QString const format = StickyLabelEditorDlg::GetOption(StickyLabelEditorDlg::kTooltipFormat, true);
  // Passing the row's rectangle makes Qt hide the tooltip once the pointer leaves the row.
  QToolTip::showText(help->globalPos(), StickyLabelEditorDlg::ShownTooltip(format, xcptref<Contact>(object)),
                     viewport(), itemRect(item));
  return true;
}
