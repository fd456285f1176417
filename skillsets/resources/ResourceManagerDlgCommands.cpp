// The resource manager's editing commands: new departments and groups named in place, new
// members, deleting by kind (a member with open tasks goes through the task transfer dialog),
// promoting a member to manager, the clipboard and the drops on the tree. Each is a request of
// the resource centre made here on the window's thread; the tree changes when the resource cache
// reports it.
#include "skillsets/resources/ResourceManagerDlg.h"

#include "controls/LegacyItemRef.h"
#include "resources/NewResourceDlg.h"
#include "resources/QtResourceDrag.h"
#include "resources/TransferTasksDlg.h"

#include "controls/LegacyCustomEvent.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSet.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/ResourceCentreAPI.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/ProgressNote.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QMessageBox>

#include <cstring>

namespace
{
char const* const kSeveralDepartments = "A resource cannot be a member of more than one department.";

// The status is compared as text, since the exception gives it as a string. An exception without a
// code matches no status.
bool hasStatus(HTTPexception const& error, char const* status)
{
  char const* const code = error.getHTTPerrorCode();
  return code && std::strcmp(code, status) == 0;
}

// A null row gives an empty array, and constData() of an empty QByteArray points to "" and is not
// null. Calls that need a null department therefore pass nullptr themselves instead of going
// through here.
QByteArray textOf(LegacyListViewItem const* item)
{
  return item ? item->text(0).toUtf8() : QByteArray();
}

// The posted event takes the same way as a change reported by the cache: an access check, then a
// rebuild of the tree. During a TreeHold it waits, so commands can ask for it while they still use
// rows.
void askForRefresh(ResourceManagerDlg* window)
{
  QCoreApplication::postEvent(window, new LegacyCustomEvent(ResourceManagerDlg::kResourcesChanged));
}
} // namespace

void ResourceManagerDlg::startNewItem(ResourceTreeViewItem::Type type, QString const& text)
{
  ResourceTreeViewItem* const selected = selectedItem();
  if (!selected)
    return;
  auto* const item = new ResourceTreeViewItem(selected);
  item->setUniqueText(0, text);
  item->setType(type);
  item->setItemPixmap();
  selected->setOpen(true);
  item->setRenameEnabled(0, true);
  // The new row exists just in the tree so far. With signals blocked, selecting it does not start
  // a task request for a department or group that the service does not know.
  QSignalBlocker const quiet(mResourceTreeView);
  mResourceTreeView->ensureItemVisible(item);
  mResourceTreeView->setSelected(item, true);
  // Set before the editing starts, because onResourceTreeViewItemRenamed() ignores a name that
  // arrives while nothing is pending.
  mNewItemPending = true;
  item->startRename(0);
}

void ResourceManagerDlg::onNewDepartmentActivated()
{
  startNewItem(ResourceTreeViewItem::kDepartment, QStringLiteral("New Department"));
}

void ResourceManagerDlg::onNewGroupActivated()
{
  ResourceTreeViewItem* const selected = selectedItem();
  if (!selected)
    return;
  startNewItem(selected->getType() == ResourceTreeViewItem::kDepartment ? ResourceTreeViewItem::kGroup
                                                                         : ResourceTreeViewItem::kOfficeWideGroup,
               QStringLiteral("New Group"));
}

void ResourceManagerDlg::onResourceTreeViewItemRenamed(LegacyListViewItem* renamed, int, QString const& text)
{
  TreeHold const held(*this);
  auto* const item = dynamic_cast<ResourceTreeViewItem*>(renamed);
  if (!item || !mNewItemPending)
    return;
  // Cleared before the request, whose event loop could deliver another rename: the same row is
  // then not sent twice. The conflict branch below sets it again.
  mNewItemPending = false;
  QByteArray const name = text.toUtf8();
  // The request's and the boxes' event loops may take the row (the window closed meanwhile).
  LegacyItemRef const row(item);
  try {
    switch (item->getType()) {
    case ResourceTreeViewItem::kDepartment:
      mResourceServer->newDepartment(name.constData());
      break;
    case ResourceTreeViewItem::kGroup:
      mResourceServer->newGroup(name.constData(), textOf(item->parent()).constData());
      break;
    case ResourceTreeViewItem::kOfficeWideGroup:
      mResourceServer->newGroup(name.constData(), nullptr);
      break;
    default:
      break;
    }
  } catch (HTTPexception const& error) {
    if (hasStatus(error, PConnection::k409conflict)) {
      ModalQuestion::Box(QMessageBox::Critical, this, QStringLiteral("Error Renaming Digital File"),
                         QString::fromUtf8(error.what()) + QStringLiteral("\nPlease specify a different name."));
      // The name is taken: the row gets its former text back and is edited again. The flag must be
      // set once more, or the next name would be ignored. If the row went away while the box was
      // open, nothing is edited.
      if (auto* const named = row.as<ResourceTreeViewItem>()) {
        named->setText(0, named->getPreviousName());
        mNewItemPending = true;
        named->startRename(0);
      }
    } else if (hasStatus(error, PConnection::k404notFound)) {
      ModalQuestion::Box(QMessageBox::Critical, this, QStringLiteral("Item NOT Found"),
                         QString::fromUtf8(error.what()));
    } else {
      showError(QString::fromUtf8(error.what()));
      // The service has no such item, so the row goes too. If it is gone already, this deletes a
      // null pointer, which does nothing.
      delete row.get();
    }
  } catch (XException const& error) {
    showError(QString::fromUtf8(error.what()));
    delete row.get();
  }
}

void ResourceManagerDlg::onNewResourceActivated()
{
  ResourceTreeViewItem* const selected = selectedItem();
  if (!selected)
    return;
  // A department row gives its own text and a group row that of its parent. Any other row leaves
  // the department empty.
  QByteArray department;
  if (selected->getType() == ResourceTreeViewItem::kDepartment)
    department = textOf(selected);
  else if (selected->getType() == ResourceTreeViewItem::kGroup)
    department = textOf(selected->parent());
  auto* const dialog = new NewResourceDlg(department.constData(), this, nullptr, Qt::Dialog);
  connect(dialog, &NewResourceDlg::membersSelected, this, &ResourceManagerDlg::onMembersSelected);
  ModalQuestion::Run(dialog);
}

void ResourceManagerDlg::onMembersSelected(QStringList const& members)
{
  TreeHold const held(*this);
  ResourceTreeViewItem* const selected = selectedItem();
  if (!selected)
    return;
  ResourceTreeViewItem::Type const type = selected->getType();
  if (type != ResourceTreeViewItem::kDepartment && type != ResourceTreeViewItem::kGroup) {
    ModalQuestion::Box(QMessageBox::Information, this, QStringLiteral("Error"), QStringLiteral("Not implemented"));
    return;
  }
  QByteArray const name = textOf(selected);
  try {
    // The members are sent one at a time, and the first failure ends the loop. If the second of
    // three fails, the first has been added and the third is not tried; the tree is rebuilt in
    // either case.
    for (QString const& member : members) {
      QByteArray const memberName = member.toUtf8();
      // A new account or an unclaimed member joins the department; in a group it is shared.
      if (type == ResourceTreeViewItem::kDepartment)
        mResourceServer->newResource(memberName.constData(), name.constData());
      else
        mResourceServer->shareResourceInGroup(memberName.constData(), name.constData(), false);
    }
  } catch (XException const& error) {
    showError(QString::fromUtf8(error.what()));
  }
  selected->setOpen(true);
  // A direct call is not delayed by the hold, which affects events only. It is the last step
  // because the row pointer in selected may not outlive the rebuild.
  refreshTree();
}

void ResourceManagerDlg::onDeleteActivated()
{
  ResourceTreeViewItem* const item = selectedItem();
  if (!item)
    return;
  // A row still waiting for its name is unknown to the service, so there is nothing to request or
  // confirm. The selection moves to the parent, and the posted refresh rebuilds the tree from the
  // cache, which does not have the row.
  if (mNewItemPending) {
    mNewItemPending = false;
    if (LegacyListViewItem* const parent = item->parent())
      mResourceTreeView->setSelected(parent, true);
    askForRefresh(this);
    return;
  }
  removeOrDelete(item);
}

void ResourceManagerDlg::removeOrDelete(ResourceTreeViewItem* item)
{
  TreeHold const held(*this);
  ResourceTreeViewItem::Type const type = item->getType();
  QByteArray const member = memberOf(item).toUtf8();
  LegacyListViewItem* const parent = item->parent();
  try {
    // Taking a member out of a group does not delete the member, so it goes ahead without a
    // question.
    if (type == ResourceTreeViewItem::kGroupMember || type == ResourceTreeViewItem::kOfficeWideGroupMember) {
      // For a member of the group "East" in the department "Sales" the parent's text is "East" and
      // the grandparent's is "Sales". An office-wide group has no department and passes nullptr.
      // The temporary arrays live until the call has returned, so their pointers stay valid during
      // it.
      mResourceServer->removeResourceFromGroup(
        textOf(parent).constData(), member.constData(),
        type == ResourceTreeViewItem::kGroupMember ? textOf(parent ? parent->parent() : nullptr).constData() : nullptr);
      return;
    }
    char const* noun = nullptr;
    switch (type) {
    case ResourceTreeViewItem::kDepartmentMember:
      noun = "Resource";
      break;
    case ResourceTreeViewItem::kGroup:
    case ResourceTreeViewItem::kOfficeWideGroup:
      noun = "Group";
      break;
    case ResourceTreeViewItem::kDepartment:
      noun = "Department";
      break;
    default:
      return;
    }
    QString text = QStringLiteral("Are you sure you want to delete the ") + QString::fromUtf8(noun).toLower() +
                   QStringLiteral(" '") + item->text(0) + QStringLiteral("' ?");
    if (type == ResourceTreeViewItem::kDepartment)
      text += QStringLiteral(
        "\n\nDeleting the department will also delete active projects and tasks of the department.\nView the Inbox "
        "and Group Inbox lists that are currently displayed in ResourceManager\nto verify if the department has "
        "active tasks and projects.\n\nIf you wish to proceed and Delete the department click \"Yes\", otherwise "
        "click \"No\" to return to ResourceManager.");
    // 0 stands for the first button, Yes; any other result leaves everything as it is.
    if (ModalQuestion::Box(QMessageBox::Information, this, QStringLiteral("Confirm ") + QString::fromUtf8(noun) +
                                                             QStringLiteral(" Delete"),
                           text, QStringLiteral("&Yes"), QStringLiteral("&No")) != 0)
      return;
    QByteArray const name = textOf(item);
    switch (type) {
    case ResourceTreeViewItem::kDepartmentMember:
      try {
        mResourceServer->deleteResource(member.constData());
      } catch (HTTPexception const& error) {
        // A conflict is the one status dealt with here. Any other is thrown on to the handlers at
        // the end of the method, which tell a missing item from other errors.
        if (!hasStatus(error, PConnection::k409conflict))
          throw;
        // Open tasks: they go to someone else first, and the member follows once they have.
        TransferTasksDlg transfer(QString::fromUtf8(member), nullptr, nullptr, Qt::Dialog);
        if (ModalQuestion::Run(&transfer) != QDialog::Accepted)
          return;
        // The handover can finish after this method has returned, so the refresh hangs on its
        // signal and not on the lines below. With this window as the context object, Qt drops the
        // connection when the window is destroyed.
        if (MemberHandOver* const handOver = transfer.getHandOver())
          connect(handOver, &MemberHandOver::finished, this, [this] { askForRefresh(this); });
      }
      break;
    case ResourceTreeViewItem::kGroup:
      mResourceServer->deleteGroup(name.constData(), textOf(parent).constData());
      break;
    case ResourceTreeViewItem::kOfficeWideGroup:
      mResourceServer->deleteGroup(name.constData(), nullptr);
      break;
    // A department is the one kind that can arrive here, as the first switch has returned for the
    // kinds it does not name.
    default:
      mResourceServer->deleteDepartment(name.constData());
      break;
    }
    // Reached once the request or the transfer dialog has gone through. The selection leaves the
    // row that is about to disappear, and the hold has kept the parent row in place until now.
    if (parent)
      mResourceTreeView->setSelected(parent, true);
  } catch (HTTPexception const& error) {
    if (hasStatus(error, PConnection::k404notFound))
      ModalQuestion::Box(QMessageBox::Critical, this, QStringLiteral("Item NOT Found"), QString::fromUtf8(error.what()));
    else
      showError(QString::fromUtf8(error.what()));
  } catch (XException const& error) {
    showError(QString::fromUtf8(error.what()));
  }
}

void ResourceManagerDlg::onPromoteToManagerActivated()
{
  TreeHold const held(*this);
  auto* const item = dynamic_cast<ResourceTreeViewItem*>(mResourceTreeView->currentItem());
  if (!item)
    return;
  QString const member = memberOf(item);
  auto* const department = dynamic_cast<ResourceTreeViewItem*>(item->parent());
  xcptref<SmartObject> const departmentObject = department ? department->getObjectRef() : xcptref<SmartObject>();
  XString const manager = departmentObject ? departmentObject->getXString(nullptr, "") : XString();
  // The service names the manager by member name or by the manager's contact.
  xcptref<Contact> const managerContact =
    manager.isEmpty() ? xcptref<Contact>() : ResourceCache::Get().getContactFor(manager.getConst());
  // The test for an empty member is needed: a row without a contact in a department without a
  // manager would compare two empty strings and be taken for the manager.
  bool const isManager = !member.isEmpty() && (member == QString::fromUtf8(manager.getConst()) ||
                                               (managerContact && member == QString::fromUtf8(managerContact->getMember().getConst())));
  if (isManager) {
    ModalQuestion::Box(QMessageBox::Information, this, QStringLiteral("Promoting to Manager"),
                       QStringLiteral(" '") + item->text(0) + QStringLiteral("' is the manager of their department."));
    return;
  }
  if (ModalQuestion::Box(QMessageBox::Information, this, QStringLiteral("Confirm Promoting to Manager"),
                         QStringLiteral("Are you sure you want to promote this resource") + QStringLiteral(" '") +
                           item->text(0) + QStringLiteral("' to manager of their department?"),
                         QStringLiteral("&OK"), QStringLiteral("&Cancel")) != 0)
    return;
  try {
    mResourceServer->changeManager(textOf(department).constData(), member.toUtf8().constData());
    refreshTree();
  } catch (XException const& error) {
    showError(QString::fromUtf8(error.what()));
  }
}

void ResourceManagerDlg::copySelectionToClipboard(ResourceTreeView::ClipboardType kind)
{
  ResourceTreeViewItem* const item = selectedItem();
  if (!item)
    return;
  // QClipboard takes ownership of the drag object, so it is not deleted here. If the tree makes no
  // drag for this row, the clipboard keeps what it had.
  if (QtResourceDrag* const drag = mResourceTreeView->createResourceDrag(item, kind))
    mClipboard->setMimeData(drag);
}

void ResourceManagerDlg::onCutActivated()
{
  copySelectionToClipboard(ResourceTreeView::kCut);
  // The row just cut is still selected, so Paste is switched off for it. Selecting another row
  // lets updateActions() decide again from the new clipboard content.
  mPasteAction->setEnabled(false);
}

void ResourceManagerDlg::onCopyActivated()
{
  copySelectionToClipboard(ResourceTreeView::kCopy);
  mPasteAction->setEnabled(false);
}

void ResourceManagerDlg::onCopyAsSharedActivated()
{
  copySelectionToClipboard(ResourceTreeView::kCopyAsShared);
  mPasteAction->setEnabled(false);
}

void ResourceManagerDlg::onPasteActivated()
{
  ResourceTreeViewItem* const item = selectedItem();
  QMimeData const* const data = mClipboard->mimeData();
  // The clipboard belongs to the whole desktop and may have changed since Paste was enabled, so
  // its content is tested again. From here a paste is handled like a drop of resources on the row.
  if (!item || !data || !QtResourceDrag::canDecode(data))
    return;
  QStringList entries;
  QtResourceDrag::decodeToUnicodeUris(data, entries);
  onDropped(item, entries, false);
}

void ResourceManagerDlg::onDropped(ResourceTreeViewItem* target, QStringList const& entries, bool isTasks)
{
  TreeHold const held(*this);
  if (!target)
    return;
  target->setOpen(true);
  if (isTasks)
    dropTasks(target, entries);
  else
    dropResources(target, entries);
}

void ResourceManagerDlg::dropTasks(ResourceTreeViewItem* target, QStringList const& entries)
{
  SmartManager& db = mSkillSet->getDB();
  XString const member = mSkillSet->getMemberName();
  XString const password = mSkillSet->getMemberPassword();
  xcptref<Assignee> assignee;
  xcptref<ProgressNote> note;
  XStringList tasks;
  try {
    DadavediVuraraAPI centre(db, member.getConst(), password.getConst());
    {
      // The assignee and the note are made inside one transaction, which the braces end before the
      // transfer is requested.
      SmartTransaction making(db);
      switch (target->getType()) {
      case ResourceTreeViewItem::kDepartmentMember:
      case ResourceTreeViewItem::kGroupMember:
      case ResourceTreeViewItem::kOfficeWideGroupMember:
        assignee = xcptref<Assignee>(new IndividualAssignee(memberOf(target).toUtf8().constData()));
        break;
      case ResourceTreeViewItem::kGroup:
        assignee = xcptref<Assignee>(new GroupAssignee(textOf(target).constData(), textOf(target->parent()).constData()));
        break;
      case ResourceTreeViewItem::kOfficeWideGroup:
        assignee = xcptref<Assignee>(new GroupAssignee(textOf(target).constData(), nullptr));
        break;
      default:
        // Tasks cannot be given to a department or to one of the two top rows. Nothing has been
        // made at this point, so leaving early needs no clean-up.
        return;
      }
      note = xcptref<ProgressNote>(new ProgressNote());
      modify(note)->setAction(ProgressNote::kTaskTransferred);
      modify(note)->setNoteType(ProgressNote::kTaskType);
      modify(note)->setAddedBy(member.getConst());
      modify(note)->setDate(PTime());
    }
    for (QString const& task : entries)
      if (!task.isEmpty())
        tasks.addLast(task.toUtf8().constData());
    centre.transferTasks(tasks, assignee, note, false);
    // The queued message holds them now.
    assignee = xcptref<Assignee>();
    note = xcptref<ProgressNote>();
    askForRefresh(this);
  } catch (XException const& error) {
    showError(QString::fromUtf8(error.what()));
  }
  // Cleans up after a failure. When the transfer has gone through, both references were set to
  // null above and the loop does nothing. If making the note had failed, the assignee alone would
  // be shattered; if the request failed, both would be.
  SmartTransaction dropping(db);
  for (xcptref<SmartObject> const& made : {xcptref<SmartObject>(assignee), xcptref<SmartObject>(note)})
    if (made)
      modify(made)->shatter();
}

void ResourceManagerDlg::dropResources(ResourceTreeViewItem* target, QStringList const& entries)
{
  if (entries.isEmpty())
    return;
  bool numeric = false;
  // The first entry tells how the resources were picked up, and the resources follow from index 1,
  // so a list of three entries carries two resources. If the first is no number, numeric stays
  // false and neither a move nor a copy is chosen.
  int const clipboardKind = entries.first().trimmed().toInt(&numeric);
  QByteArray const targetText = textOf(target);
  try {
    // The entries are sent one by one without a way back: when one fails, those before it have
    // taken effect, those after it are not sent, and the error is shown once.
    for (qsizetype i = 1; i < entries.size(); ++i) {
      if (entries[i].isEmpty())
        continue;
      QtResourceDrag::Entry const entry = QtResourceDrag::SplitEntry(entries[i]);
      QByteArray const member = entry.member.toUtf8();
      QByteArray const department = entry.department.toUtf8();
      QByteArray const group = entry.group.toUtf8();
      switch (target->getType()) {
      case ResourceTreeViewItem::kGroup:
        mResourceServer->shareResourceInGroup(member.constData(), targetText.constData(), false);
        break;
      case ResourceTreeViewItem::kOfficeWideGroup:
        mResourceServer->shareResourceInGroup(member.constData(), targetText.constData(), true);
        break;
      case ResourceTreeViewItem::kDepartment:
        // Only a cut moves a member between departments. Otherwise a drop on the member's own
        // department does nothing, and a drop on another one throws the message that the handler
        // below shows. A copied "Sales" member dropped on "Support" ends that way.
        if (numeric && clipboardKind == ResourceTreeView::kCut)
          mResourceServer->moveResource(member.constData(), department.constData(), targetText.constData());
        else if (department != targetText)
          throw XException(kSeveralDepartments);
        break;
      case ResourceTreeViewItem::kOfficeWideGroupsRoot:
        // Groups can be moved or copied to the office-wide row; with any other clipboard kind the
        // entry is passed over.
        if (numeric && clipboardKind == ResourceTreeView::kCut)
          mResourceServer->moveGroupToOfficeWide(group.constData(), department.constData());
        else if (numeric && clipboardKind == ResourceTreeView::kCopy)
          mResourceServer->copyGroupToOfficeWide(group.constData(), department.constData());
        break;
      default:
        return;
      }
    }
  } catch (XException const& error) {
    showError(QString::fromUtf8(error.what()));
  }
}
