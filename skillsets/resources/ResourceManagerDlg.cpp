/*
 * Turns reported changes into posted events, and those events into updates of the tree, the panels
 * and the actions. event() holds tree changes back while a TreeHold lives, drops all but resource
 * and credential changes while access is denied, and leads the rest to an access check, a tree
 * rebuild or a list fill. Selecting a row takes another path: the retriever is asked for tasks,
 * and its answer returns later as events that fill the lists of the matching panel. Both paths
 * share mLastSelected, the row last shown, which is null while the tree is rebuilt.
 */
#include "skillsets/resources/ResourceManagerDlg.h"

#include "resources/GroupPanel.h"
#include "resources/IndividualPanel.h"
#include "resources/QtResourceDrag.h"
#include "resources/ResourceManagerHelp.h"
#include "resources/TransferableTaskListView.h"

#include "contacts/GeneralInfoPanel.h"
#include "controls/LegacyCustomEvent.h"
#include "controls/QtToolBar.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "session/VeskserverCommThread.h"
#include "skillsdk/FindDlg.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/ResourceCentreAPI.h"
#include "workflowdata/client/ResourceTasksRetriever.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QWhatsThis>

#include <vector>
#include <utility>

char const* const ResourceManagerDlg::kDisabledText =
  "ResourceManager is disabled because you are not a manager or an administrator.";

namespace
{
using Method = CallBack::Method;

// The callback lists take pointers of the type CallBack::Method, so a member of the window is cast
// to it. Such a pointer may be called only on a ResourceManagerDlg, which is why each registration
// passes this window beside it.
template <typename F> Method method(F callback)
{
  return static_cast<Method>(callback);
}

// Only status 2 counts as connected. An uninitialized dispatcher counts as not connected, and
// Get() is then not reached.
bool connectedNow()
{
  return Dispatcher::IsInitialized() && Dispatcher::Get().getConnectedStatus() == 2;
}

// postEvent() may be called from any thread and takes ownership of the event, so the event must
// come from new and not be used afterwards. The caller goes on before the change is handled.
void post(ResourceManagerDlg* window, int type)
{
  QCoreApplication::postEvent(window, new LegacyCustomEvent(type));
}
} // namespace

// Order matters: the server is made before the tree is given it, the panels before their signals
// are connected, and the inbox and retriever before the first events are posted. Those events are
// just queued, so the window is complete when they are handled.
ResourceManagerDlg::ResourceManagerDlg(SkillSet* skillSet, QWidget* parent)
  : ResourceManagerDlgBase(parent, nullptr), mSkillSet(skillSet)
{
  // Read before disenableGUI() repaints the tree, since that method gives this colour back to the
  // lists when it enables them.
  mTreeBackground = mResourceTreeView->palette().color(QPalette::Base);
  SmartManager& db = skillSet->getDB();
  XString const member = skillSet->getMemberName();
  XString const password = skillSet->getMemberPassword();
  // The window owns this server and deletes it in the destructor, after the tree has let go of it.
  // The tree is given the same object, not one of its own.
  mResourceServer = new ResourceCentreAPI(db, member.getConst(), password.getConst());
  mResourceTreeView->setResourceServer(mResourceServer);
  mClipboard = QApplication::clipboard();

  mContextMenu = new QMenu(this);
  mContextMenu->setObjectName(QStringLiteral("ResourceManager Context Menu"));
  mContextMenu->addActions({mNewDepartmentAction, mNewGroupAction, mNewResourceAction});
  mContextMenu->addSeparator();
  mContextMenu->addActions({mCutAction, mCopyAction, mCopyAsSharedAction, mPasteAction});
  mContextMenu->addSeparator();
  mContextMenu->addAction(mDeleteAction);
  mContextMenu->addSeparator();
  mContextMenu->addAction(mPromoteToManagerAction);

  statusBar()->hide();
  if (LegacyListViewItem* const yours =
        mResourceTreeView->findItem(QString::fromUtf8(ResourceTreeView::kYourDepartments), 0)) {
    mResourceTreeView->setSelected(yours, true);
    mLastSelected = yours;
  }
  mResourceTreeView->setFocus();

  mWidgetStack = new QStackedWidget(mSplitter);
  mWidgetStack->setObjectName(QStringLiteral("mWidgetStack"));
  mGroupPanel = new GroupPanel();
  mIndividualPanel = new IndividualPanel();
  mWidgetStack->insertWidget(0, mGroupPanel);
  mWidgetStack->insertWidget(1, mIndividualPanel);
  mDummyPanel->hide();
  mWidgetStack->setCurrentWidget(mGroupPanel);
  // currentChanged reports later changes only, so the page shown at the start is recorded here for
  // saveContactGeneralInfo().
  mIndividualTab = mIndividualPanel->getTabWidget()->currentWidget();

  connect(mResourceTreeView, &ResourceTreeView::dropped, this, &ResourceManagerDlg::onDropped);
  connect(mIndividualPanel->getTabWidget(), &QTabWidget::currentChanged, this,
          [this](int index) { onIndividualTabWidgetCurrentChanged(mIndividualPanel->getTabWidget()->widget(index)); });
  connect(mIndividualPanel->getGeneralInfoPanel(), &GeneralInfoPanel::hidden, this,
          &ResourceManagerDlg::saveContactGeneralInfo);
  // A task changed through a panel's status dialog: its lists are fetched again, as F5 does.
  connect(mGroupPanel, &GroupPanel::taskChanged, this, &ResourceManagerDlg::syncSelectedItemTasks);
  connect(mIndividualPanel, &IndividualPanel::taskChanged, this, &ResourceManagerDlg::syncSelectedItemTasks);

  // Each registration needs its counterpart in the destructor, or a list would go on calling a
  // window that is gone. refreshCredentials() sits in two lists, as new credentials and a new
  // connection both call for another access check.
  MemberProfile::MdateFormatChangedCBs.add(this, method(&ResourceManagerDlg::postDateFormatChanged), nullptr);
  MemberProfile::MnameFormatChangedCBs.add(this, method(&ResourceManagerDlg::postNameFormatChanged), nullptr);
  MemberProfile::MmemberNameOrPasswordChangedCB.add(this, method(&ResourceManagerDlg::refreshCredentials), nullptr);
  VeskserverCommThread::MconnectStatusChangedCBs.add(this, method(&ResourceManagerDlg::refreshCredentials), nullptr);
  ResourceCache::Get().addChangedCallBack(static_cast<XObject*>(this),
                                          method(&ResourceManagerDlg::postResourcesChanged), nullptr);
  VedureraZeraruvInbox::InitializePrimary(db, member.getConst(), password.getConst());
  ResourceTasksRetriever::InitializePrimary();
  ResourceTasksRetriever::Get().addAssignedTasksUpdateCB(static_cast<XObject*>(this),
                                                         method(&ResourceManagerDlg::postAssignedTasksUpdated), nullptr);
  ResourceTasksRetriever::Get().addAvailableTasksUpdateCB(
    static_cast<XObject*>(this), method(&ResourceManagerDlg::postAvailableTasksUpdated), nullptr);
  // Nothing is offered before the first access check.
  setEnabled(false);
  // The cache may have its answer, and the service its connection, before the window listened.
  if (ResourceCache::Get().hasData())
    postResourcesChanged(nullptr);
  refreshCredentials(nullptr);
  mBuilt = true;
}

ResourceManagerDlg::~ResourceManagerDlg()
{
  MemberProfile::MdateFormatChangedCBs.remove(this, method(&ResourceManagerDlg::postDateFormatChanged));
  MemberProfile::MnameFormatChangedCBs.remove(this, method(&ResourceManagerDlg::postNameFormatChanged));
  MemberProfile::MmemberNameOrPasswordChangedCB.removeFor(this);
  VeskserverCommThread::MconnectStatusChangedCBs.removeFor(this);
  if (ResourceCache::IsInitialized())
    ResourceCache::Get().removeChangedCallBack(static_cast<XObject*>(this),
                                               method(&ResourceManagerDlg::postResourcesChanged));
  // The tree keeps no server past this point.
  mResourceTreeView->setResourceServer(nullptr);
  delete mResourceServer;
  mResourceServer = nullptr;
  // Ending the retriever takes this window's callbacks off with it.
  ResourceTasksRetriever::Destroy();
  if (mAvailableTasks) {
    SmartHammer const discard(mAvailableTasks);
    mAvailableTasks = xcptref<SmartObject>();
  }
}

// ---- The callbacks: any thread ----

void ResourceManagerDlg::postDateFormatChanged(void const*)
{
  post(this, kDateFormatChanged);
}

void ResourceManagerDlg::postNameFormatChanged(void const*)
{
  post(this, kNameFormatChanged);
}

void ResourceManagerDlg::postResourcesChanged(void const*)
{
  post(this, kResourcesChanged);
}

// The changed items travel with the event, so that fillAssignedTasks() can update just those rows.
// A null pointer leaves the event without an Items value.
void ResourceManagerDlg::postAssignedTasksUpdated(void const* items)
{
  auto* const update = new SmartEvent(kAssignedTasksUpdated);
  if (items)
    update->setAttributeValues("Items", *static_cast<XStringList const*>(items));
  QCoreApplication::postEvent(this, update);
}

void ResourceManagerDlg::postAvailableTasksUpdated(void const*)
{
  post(this, kAvailableTasksUpdated);
}

void ResourceManagerDlg::refreshCredentials(void const*)
{
  // The resource server belongs to the window's thread: the window takes the new name and
  // password there.
  post(this, kCredentialsChanged);
  // Events of equal priority arrive in the order they were posted. Unless a hold delays the first,
  // access is thus decided before this one is handled; if access is granted, this event is not
  // dropped and sets the lists by the connection instead.
  post(this, kConnectionChanged);
}

// ---- The events: the window's thread ----

ResourceManagerDlg::TreeHold::TreeHold(ResourceManagerDlg& window) : mWindow(window)
{
  ++mWindow.mTreeHolds;
}

ResourceManagerDlg::TreeHold::~TreeHold()
{
  // Holds may nest, and the last one releases. With two of them the first destructor takes the
  // count from 2 to 1 and returns; the second takes it to 0 and posts.
  if (--mWindow.mTreeHolds > 0)
    return;
  // The list is emptied before the posting, so the next hold starts afresh. Posting instead of
  // calling puts the rebuild off until the command has ended and no longer uses its rows.
  for (int const type : std::exchange(mWindow.mHeldChanges, {}))
    post(&mWindow, type);
}

bool ResourceManagerDlg::event(QEvent* e)
{
  int const type = int(e->type());
  // Types 1020 to 1026 end in this method with true, even when they are dropped; 1027 would go to
  // the base class. A new type must lie inside this range to be handled here.
  if (type < kDateFormatChanged || type > kCredentialsChanged)
    return ResourceManagerDlgBase::event(e);
  // These three can rebuild the tree, so they wait while a command keeps rows. Each type is stored
  // once: three cache changes during one request lead to a single 1022 afterwards. The other types
  // leave the rows in place and pass.
  if (mTreeHolds > 0 && (type == kResourcesChanged || type == kNameFormatChanged || type == kCredentialsChanged)) {
    if (!mHeldChanges.contains(type))
      mHeldChanges.append(type);
    return true;
  }
  if (type == kResourcesChanged) {
    checkAccess();
    return true;
  }
  // Handled before the access test below, because new credentials can be what grants access.
  if (type == kCredentialsChanged) {
    applyCredentials();
    return true;
  }
  // Until access is allowed the rest waits for the next resource-cache change.
  if (!mAccessAllowed)
    return true;
  switch (type) {
  case kDateFormatChanged:
    fillAssignedTasks(nullptr);
    fillAvailableTasks();
    break;
  case kNameFormatChanged:
    if (!mResourceTreeView->isRenaming())
      refreshTree();
    break;
  case kAssignedTasksUpdated:
    fillAssignedTasks(e);
    break;
  case kAvailableTasksUpdated:
    fillAvailableTasks();
    break;
  case kConnectionChanged:
    disenableGUI(connectedNow());
    break;
  }
  return true;
}

void ResourceManagerDlg::applyCredentials()
{
  // Without an inbox or a connection nothing is taken over; the callback for the connection status
  // leads here again later. The name is read first because the password is looked up by it.
  if (VedureraZeraruvInbox::IsInitialized() && connectedNow()) {
    SmartManager& db = mSkillSet->getDB();
    XString const name = MemberProfile::GetMemberName(db, true);
    XString const password = MemberProfile::GetMemberPassword(db, name, true);
    mResourceServer->setMember(name.getConst());
    mResourceServer->setPassword(password.getConst());
    if (RuzizorEdezivu::IsInitialized())
      RuzizorEdezivu::Get().setMemberName(name.getConst());
    checkAccess();
  }
}

void ResourceManagerDlg::checkAccess()
{
  xcptref<AccountInfo> const account =
    VedureraZeraruvInbox::IsInitialized() ? VedureraZeraruvInbox::Get().getAccountInfo() : xcptref<AccountInfo>();
  bool const allowed = account ? account->isAdmin() || ResourceCache::Get().isManager() : ResourceCache::Get().isManager();
  // mAccessKnown makes the first check count as a change. A first answer of "denied" equals the
  // initial value of mAccessAllowed, so without the flag the text that explains the refusal would
  // not appear.
  if (!mAccessKnown || allowed != mAccessAllowed) {
    mAccessKnown = true;
    mAccessAllowed = allowed;
    setEnabled(allowed);
    disenableGUI(allowed);
    if (allowed) {
      mWidgetStack->show();
      if (!mResourceTreeView->isRenaming())
        refreshTree();
    } else {
      // Reset before clear(), so that a selection change signalled while the rows go finds no last
      // row to select again. The text row added next is no ResourceTreeViewItem, so
      // updateActions() then leaves the actions disabled.
      mLastSelected = nullptr;
      mResourceTreeView->clear();
      (new SmartListViewItem(mResourceTreeView))->setText(0, QString::fromUtf8(kDisabledText));
      mWidgetStack->hide();
      updateActions();
    }
  } else if (mAccessAllowed && !mResourceTreeView->isRenaming()) {
    refreshTree();
  }
}

// During the rebuild there is no last row, so a selection change in the meantime neither asks to
// save the form nor returns to a row being replaced. Afterwards the row the tree has selected
// becomes the last one. Callers must not count on row pointers taken before this call.
void ResourceManagerDlg::refreshTree()
{
  mLastSelected = nullptr;
  mResourceTreeView->updateTreeView();
  mLastSelected = mResourceTreeView->selectedItem();
  updateActions();
}

void ResourceManagerDlg::keyPressEvent(QKeyEvent* e)
{
  if (e->key() == Qt::Key_F5) {
    refreshTree();
    syncSelectedItemTasks();
    return;
  }
  QWidget::keyPressEvent(e);
}

// ---- Selection ----

ResourceTreeViewItem* ResourceManagerDlg::selectedItem() const
{
  // Null when nothing is selected and also when the selected row is of another class, such as the
  // refusal text, so callers have to check.
  return dynamic_cast<ResourceTreeViewItem*>(mResourceTreeView->selectedItem());
}

bool ResourceManagerDlg::isMember(ResourceTreeViewItem const* item)
{
  // Relies on the order of the enum: the member kinds must stay at or below kOfficeWideGroupMember
  // and the other kinds above it. A null row is no member.
  return item && item->getType() <= ResourceTreeViewItem::kOfficeWideGroupMember;
}

QString ResourceManagerDlg::memberOf(ResourceTreeViewItem const* item)
{
  // A null row, a row without an object and an object that is no Contact all give an empty string,
  // which callers use as the test for a row without a member.
  xcptref<SmartObject> const object = item ? item->getObjectRef() : xcptref<SmartObject>();
  if (!object || !object->isOfType(Contact::GetType()))
    return {};
  return QString::fromUtf8(xcptref<Contact>(object)->getMember().getConst());
}

void ResourceManagerDlg::onResourceTreeViewSelectionChanged()
{
  ResourceTreeViewItem* const item = selectedItem();
  if (!item) {
    // When the selection is lost, the last row is selected again, with signals blocked so that
    // this does not lead back into this method.
    if (LegacyListViewItem* const last = mLastSelected.get()) {
      QSignalBlocker const quiet(mResourceTreeView);
      mResourceTreeView->setSelected(last, true);
    }
    return;
  }
  // Needed even if the member stays the same: the same person can be cut or promoted in a
  // department row but just deleted in a group row.
  updateActions();
  bool sameMember = false;
  // One member can stand under a department and under groups. Going from one such row to another
  // keeps the panel and its task lists as they are.
  if (auto* const last = dynamic_cast<ResourceTreeViewItem*>(mLastSelected.get()); last && !memberOf(last).isEmpty()) {
    sameMember = memberOf(item) == memberOf(last);
    // Has to run while mLastSelected is still the row being left, because the question names that
    // row.
    saveContactGeneralInfo();
  }
  mLastSelected = item;
  if (!sameMember)
    showSelectedItem();
}

void ResourceManagerDlg::showSelectedItem()
{
  syncSelectedItemTasks();
  showItemDetails();
  QWidget* const panel = isMember(selectedItem()) ? static_cast<QWidget*>(mIndividualPanel) : mGroupPanel;
  QTabWidget* const tabs = panel == mIndividualPanel ? mIndividualPanel->getTabWidget() : mGroupPanel->getTabWidget();
  // Tab signals are silenced while the panels swap, so mIndividualTab keeps the page recorded
  // before.
  QSignalBlocker const quiet(tabs);
  mWidgetStack->setCurrentWidget(panel);
}

bool ResourceManagerDlg::hasTaskLists() const
{
  return mGroupPanel && mIndividualPanel && mGroupPanel->mYourTasksListView && mGroupPanel->mAvailableTasksListView &&
         mIndividualPanel->mYourTasksListView && mIndividualPanel->mAvailableTasksListView;
}

void ResourceManagerDlg::syncSelectedItemTasks()
{
  if (!hasTaskLists())
    return;
  TaskListView* const lists[] = {mGroupPanel->mYourTasksListView, mGroupPanel->mAvailableTasksListView,
                                 mIndividualPanel->mYourTasksListView, mIndividualPanel->mAvailableTasksListView};
  ResourceTreeViewItem* const item = selectedItem();
  // All four lists are marked, not just those of the shown panel, so neither panel comes up with
  // tasks of the former selection. The marks stay until the retriever's answer arrives as an
  // event.
  for (TaskListView* list : lists)
    if (item)
      list->showSyncingWithServer();
    else
      list->clear();
  if (!item)
    return;
  // The row texts serve as keys of the request. For a group "East" under the department "Sales"
  // the call is syncTasksForGroup("East", "Sales"); an office-wide group passes "" as its
  // department.
  QByteArray const text = item->text(0).toUtf8();
  QByteArray const parent = item->parent() ? item->parent()->text(0).toUtf8() : QByteArray();
  try {
    ResourceTasksRetriever& retriever = ResourceTasksRetriever::Get();
    switch (item->getType()) {
    case ResourceTreeViewItem::kDepartmentMember:
    case ResourceTreeViewItem::kGroupMember:
    case ResourceTreeViewItem::kOfficeWideGroupMember:
      retriever.syncTasksForMember(memberOf(item).toUtf8().constData());
      break;
    case ResourceTreeViewItem::kGroup:
      retriever.syncTasksForGroup(text.constData(), parent.constData());
      break;
    case ResourceTreeViewItem::kOfficeWideGroup:
      retriever.syncTasksForGroup(text.constData(), "");
      break;
    case ResourceTreeViewItem::kDepartment:
      retriever.syncTasksForDepartment(text.constData());
      break;
    case ResourceTreeViewItem::kYourDepartmentsRoot:
      retriever.syncTasksForYourDepts();
      break;
    case ResourceTreeViewItem::kOfficeWideGroupsRoot:
      retriever.syncTasksForOWGs();
      break;
    }
  } catch (XException const& error) {
    showError(QString::fromUtf8(error.what()));
  }
}

void ResourceManagerDlg::showItemDetails()
{
  ResourceTreeViewItem* const item = selectedItem();
  if (!item)
    return;
  try {
    if (isMember(item)) {
      GeneralInfoPanel* const form = mIndividualPanel->getGeneralInfoPanel();
      // With no last row set, a form with unsaved edits keeps them instead of being loaded again.
      // On an ordinary selection the last row is set before this call, and
      // saveContactGeneralInfo() has had its chance to ask.
      if (form->getContactRef() && !mLastSelected && form->isModified())
        return;
      xcptref<SmartObject> const object = item->getObjectRef();
      if (!object || !object->isOfType(Contact::GetType()))
        return;
      xcptref<Contact> copy;
      {
        // The form is given a deep copy, so typing in it leaves the object behind the row
        // unchanged. The name is read from the original and set on the copy within the same
        // transaction.
        SmartTransaction copying(mSkillSet->getDB());
        copy = xcptref<Contact>(object->deepClone(true));
        XString name;
        object->getName(name);
        modify(copy)->setName(name.getConst());
      }
      form->setContact(copy);
    } else {
      LegacyListView* const list = mGroupPanel->mResourceListView;
      list->clear();
      xcptref<SmartObject> const summaries = ResourceCache::Get().getContactSummariesIn(item->getObjectRef());
      if (!summaries)
        return;
      auto* const bound = dynamic_cast<SmartListView*>(list);
      for (SmartIterator it = summaries->getIterToFirstAbstractChild(); !it.isNull();) {
        xcptref<SmartObject> const summary = it.next(nullptr);
        if (bound) {
          bound->addToList(summary);
          continue;
        }
        auto* const row = new LegacyListViewItem(list, list->lastItem());
        // Each column shows the value named by its title without blanks and slashes.
        for (int column = 0; column < list->columns(); ++column) {
          // A title such as "Phone / Fax" becomes "PhoneFax", the name that is looked up in the
          // summary. Changing a column's title therefore changes what the column shows.
          QByteArray const title = list->columnText(column).remove(QLatin1Char(' ')).remove(QLatin1Char('/')).toUtf8();
          row->setText(column, QString::fromUtf8(summary->getXString(title.constData(), "").getConst()));
        }
      }
    }
  } catch (XException const& error) {
    showError(QString::fromUtf8(error.what()));
  }
}

TransferableTaskListView* ResourceManagerDlg::assignedListFor(ResourceTreeViewItem* item) const
{
  return isMember(item) ? mIndividualPanel->mYourTasksListView : mGroupPanel->mYourTasksListView;
}

TransferableTaskListView* ResourceManagerDlg::availableListFor(ResourceTreeViewItem* item) const
{
  return isMember(item) ? mIndividualPanel->mAvailableTasksListView : mGroupPanel->mAvailableTasksListView;
}

void ResourceManagerDlg::fillAssignedTasks(QEvent* e)
{
  ResourceTreeViewItem* const item = selectedItem();
  if (!item || !hasTaskLists() || !VedureraZeraruvInbox::IsInitialized())
    return;
  TransferableTaskListView* const target = assignedListFor(item);
  xcptref<SmartObject> const tasks = ResourceTasksRetriever::Get().getAssignedTasks();
  XStringList items;
  auto const* const update = dynamic_cast<SmartEvent const*>(e);
  // Items in the event limit the work to those rows. A null event, as after a change of the date
  // format, clears the list and fills it anew.
  if (update && update->getAttributeValues("Items", items)) {
    target->updateItems(items, tasks, VedureraZeraruvInbox::Get());
  } else {
    target->clear();
    TaskListView::PopulateList(tasks, target, VedureraZeraruvInbox::Get(), false, 0, nullptr);
  }
  SmartHammer const discard(tasks);
}

void ResourceManagerDlg::fillAvailableTasks()
{
  ResourceTreeViewItem* const item = selectedItem();
  if (!item || !hasTaskLists() || !VedureraZeraruvInbox::IsInitialized())
    return;
  TransferableTaskListView* const target = availableListFor(item);
  target->clear();
  // Kept in a member until the destructor or the next fill, unlike the assigned tasks, which are
  // given up at the end of fillAssignedTasks().
  mAvailableTasks = ResourceTasksRetriever::Get().getAvailableTasks();
  TaskListView::PopulateList(mAvailableTasks, target, VedureraZeraruvInbox::Get(), false, 0, nullptr);
}

void ResourceManagerDlg::updateActions()
{
  ResourceTreeViewItem* const item = selectedItem();
  // Everything is switched off first, so each kind of row below names just what it allows and
  // nothing stays enabled from the row before.
  QAction* const all[] = {mCutAction,    mCopyAction,         mPasteAction,         mNewDepartmentAction,
                          mNewGroupAction, mNewResourceAction, mCopyAsSharedAction, mDeleteAction,
                          mPromoteToManagerAction};
  for (QAction* action : all)
    action->setEnabled(false);
  if (!item)
    return;
  std::vector<QAction*> enabled;
  switch (item->getType()) {
  case ResourceTreeViewItem::kDepartmentMember:
    enabled = {mCutAction, mCopyAsSharedAction, mDeleteAction, mPromoteToManagerAction};
    break;
  case ResourceTreeViewItem::kGroupMember:
  case ResourceTreeViewItem::kOfficeWideGroupMember:
  case ResourceTreeViewItem::kOfficeWideGroup:
    enabled = {mDeleteAction};
    break;
  case ResourceTreeViewItem::kGroup:
    enabled = {mNewResourceAction, mCutAction, mCopyAction, mDeleteAction};
    break;
  case ResourceTreeViewItem::kDepartment:
    enabled = {mNewGroupAction, mNewResourceAction, mDeleteAction};
    break;
  case ResourceTreeViewItem::kYourDepartmentsRoot:
    enabled = {mNewDepartmentAction};
    break;
  case ResourceTreeViewItem::kOfficeWideGroupsRoot:
    enabled = {mNewGroupAction};
    break;
  }
  for (QAction* action : enabled)
    action->setEnabled(true);
  // Paste needs both resource entries on the clipboard and a tree that accepts them on this row.
  // If either is missing it stays off.
  QMimeData const* const data = mClipboard ? mClipboard->mimeData() : nullptr;
  if (data && QtResourceDrag::canDecode(data)) {
    QStringList entries;
    QtResourceDrag::decodeToUnicodeUris(data, entries);
    mPasteAction->setEnabled(mResourceTreeView->canPaste(item, entries));
  }
}

void ResourceManagerDlg::onIndividualTabWidgetCurrentChanged(QWidget* page)
{
  mIndividualTab = page;
}

void ResourceManagerDlg::saveContactGeneralInfo()
{
  auto* const last = dynamic_cast<ResourceTreeViewItem*>(mLastSelected.get());
  // The general info page is expected at index 2 and must be the recorded one. QTabWidget switches
  // the page before it emits currentChanged, so a hidden signal raised by the switch still finds
  // the page being left in mIndividualTab.
  if (!last || memberOf(last).isEmpty() || mIndividualTab != mIndividualPanel->getTabWidget()->widget(2))
    return;
  GeneralInfoPanel* const form = mIndividualPanel->getGeneralInfoPanel();
  if (!form->getContactRef() || !form->isModified())
    return;
  QString const text = QStringLiteral("You have just changed ") + last->text(0) +
                       QStringLiteral("'s information. ") + QStringLiteral("Would you like to save it?");
  if (ModalQuestion::Box(QMessageBox::Information, this, QStringLiteral("Contact's Info Changed"), text,
                         QStringLiteral("&Yes"), QStringLiteral("&No")) == 0) {
    try {
      form->save();
    } catch (XException const& error) {
      showError(QString::fromUtf8(error.what()));
    }
  }
}

void ResourceManagerDlg::disenableGUI(bool enable)
{
  if (!hasTaskLists())
    return;
  // Disabled lists take the window's colour, enabled ones the colour read at construction. The
  // argument is sometimes the access and sometimes the connection, and the latest call decides.
  QColor const colour = enable ? mTreeBackground : palette().color(QPalette::Window);
  auto paint = [&colour, enable](QWidget* widget) {
    QPalette shade = widget->palette();
    shade.setColor(QPalette::Base, colour);
    widget->setPalette(shade);
    widget->setEnabled(enable);
  };
  paint(mResourceTreeView);
  paint(mGroupPanel->mAvailableTasksListView);
  paint(mGroupPanel->mYourTasksListView);
  paint(mGroupPanel->mResourceListView);
  mGroupPanel->getTabWidget()->setEnabled(enable);
  paint(mIndividualPanel->mAvailableTasksListView);
  paint(mIndividualPanel->mYourTasksListView);
  mIndividualPanel->getTabWidget()->setEnabled(enable);
}

void ResourceManagerDlg::handleFind(FindDlg* dialog)
{
  if (!mWidgetStack || !hasTaskLists()) {
    QApplication::beep();
    return;
  }
  QWidget* const shown = mWidgetStack->currentWidget();
  TaskListView* yours = nullptr;
  TaskListView* available = nullptr;
  if (shown == mGroupPanel) {
    yours = mGroupPanel->mYourTasksListView;
    available = mGroupPanel->mAvailableTasksListView;
  } else if (shown == mIndividualPanel) {
    yours = mIndividualPanel->mYourTasksListView;
    available = mIndividualPanel->mAvailableTasksListView;
  } else {
    QApplication::beep();
    return;
  }
  // isVisible() is false for a list on a tab page that is not in front, so the search goes to the
  // list the user sees. If neither list is in front, nothing happens.
  TaskListView* const list = yours->isVisible() ? yours : available->isVisible() ? available : nullptr;
  if (!list)
    return;
  if (dialog)
    dialog->find(list);
  else
    FindDlg::Find(list);
}

void ResourceManagerDlg::updateToolbar()
{
  SmartManager& db = SkillSetManager::GetDB();
  bool const big = MemberProfile::GetShowBigToolbars(db, MemberProfile::GetMemberName(db, true).getConst());
  // clear() takes the actions off the toolbar without deleting them, so the same objects can be
  // added again in the layout for the chosen size.
  Toolbar->clear();
  Toolbar->setIconSize(big ? QSize(24, 24) : QSize(16, 16));
  Toolbar->setToolButtonStyle(big ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  Toolbar->addActions({mNewDepartmentAction, mNewGroupAction, mNewResourceAction});
  Toolbar->addSeparator();
  if (!big) {
    Toolbar->addAction(mPromoteToManagerAction);
    Toolbar->addSeparator();
    Toolbar->addActions({mCutAction, mCopyAction, mCopyAsSharedAction, mPasteAction});
  }
  Toolbar->addAction(mDeleteAction);
  Toolbar->addSeparator();
  Toolbar->addActions({mWhatsThisAction, mHelpAction});
  // Comes last because it works on the buttons present at this point.
  if (big)
    QtToolBar::MakeButtonsSameWidth(Toolbar);
}

void ResourceManagerDlg::onHelpActivated()
{
  SkillSet::DisplayHelpTopic(ResourceManagerHelp::kSkillSetVendor, ResourceManagerHelp::kSkillSetName, nullptr);
}

void ResourceManagerDlg::onWhatsThisActivated()
{
  QWhatsThis::enterWhatsThisMode();
}

void ResourceManagerDlg::onResourceTreeViewContextMenuRequested(LegacyListViewItem* item, QPoint const& point, int)
{
  // Without a row under the pointer no menu opens. What the menu offers was set by updateActions()
  // when the selection last changed.
  if (item)
    mContextMenu->popup(point);
}

void ResourceManagerDlg::showError(QString const& text)
{
  ModalQuestion::Box(QMessageBox::Critical, this, QStringLiteral("Error"), text);
}
