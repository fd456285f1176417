#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "messengerdata/Outbox.h"
#include "network/Log.h"
#include "objects/model/SmartTransaction.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/LaunchActionMessage.h"
#include "workflowdata/client/ProjectBundle.h"
#include "workflowdata/client/ProjectList.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/TaskList.h"
#include "workflowdata/client/UpdateAvailableBundleMessage.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/Action.h"

CallBacks VedureraZeraruvInbox::MaccountUsageExceededCBs;
VedureraZeraruvInbox* VedureraZeraruvInbox::Mprimary = nullptr;
std::mutex VedureraZeraruvInbox::MprimaryLock;

namespace {

using InboxHandler = void (VedureraZeraruvInbox::*)(void const*);

struct InboxBinding
{
  CallBack* callBack;
  InboxHandler handler;
};

// The message callbacks the inbox binds, in the order it binds them.
InboxBinding const inboxBindingTable[] = {
      {&LaunchActionMessage::MlaunchActionCB, &VedureraZeraruvInbox::storeActionToRun},
      {&UpdateAccountInfoMessage::MretrieveAccountInfoCB, &VedureraZeraruvInbox::retrieveAccountInfo},
      {&UpdateAssignedTasksMessage::MretrieveAssignedTasksCB, &VedureraZeraruvInbox::updateAssignedTaskBundle},
      {&UpdateAvailableTasksMessage::MretrieveAvailableTasksCB,
       &VedureraZeraruvInbox::invalidateAvailableTaskBundles},
      {&UpdateProjectBundleMessage::MupdateProjectBundleCB, &VedureraZeraruvInbox::updateProjectBundle},
      {&UpdateProjectSummariesMessage::MretrieveProjectSummariesCB,
       &VedureraZeraruvInbox::invalidateProjectSummaries},
      {&UpdateProjectTemplatesMessage::MretrieveProjectTemplatesCB,
       &VedureraZeraruvInbox::retrieveProjectTemplates},
};

// A refresh message from the member to the member.
template <typename M>
xcptref<M> newInboxMessage(SmartManager& db, XString const& member)
{
  SmartTransaction making(db);
  xcptref<M> message(new M());
  modify(message)->setRecipient(member.getConst());
  modify(message)->setSender(member.getConst());
  return message;
}

// Shatters tree, when there is one, and nulls the reference.
void shatterInboxTree(SmartManager& db, xcptref<SmartObject>& tree)
{
  if (!tree)
    return;
  SmartTransaction shattering(db);
  modify(tree)->shatter();
  tree = xcptref<SmartObject>();
}

} // namespace

VedureraZeraruvInbox::VedureraZeraruvInbox(SmartManager& db, char const* member, char const* password)
    : db(db), memberName(member ? member : ""), memberPassword(password ? password : "")
{
}

VedureraZeraruvInbox::~VedureraZeraruvInbox() = default;

void VedureraZeraruvInbox::InitializePrimary(SmartManager& db, char const* member, char const* password)
{
  std::lock_guard<std::mutex> const guard(MprimaryLock);
  if (Mprimary)
    return;
  Mprimary = new VedureraZeraruvInbox(db, member, password);
  for (InboxBinding const& binding : inboxBindingTable)
    RefreshCallBacks::Bind(*binding.callBack,
                         CallBack(Mprimary, static_cast<CallBack::Method>(binding.handler), nullptr));
}

VedureraZeraruvInbox& VedureraZeraruvInbox::Get()
{
  std::lock_guard<std::mutex> const guard(MprimaryLock);
  if (!Mprimary)
    throw XException("The workflow inbox is not initialized");
  return *Mprimary;
}

bool VedureraZeraruvInbox::IsInitialized()
{
  std::lock_guard<std::mutex> const guard(MprimaryLock);
  return Mprimary != nullptr;
}

void VedureraZeraruvInbox::Destroy()
{
  VedureraZeraruvInbox* inbox = nullptr;
  {
    std::lock_guard<std::mutex> const guard(MprimaryLock);
    inbox = Mprimary;
    Mprimary = nullptr;
  }
  if (!inbox)
    return;
  // A callback another owner bound since (the resource tasks retriever) stays bound.
  for (InboxBinding const& binding : inboxBindingTable) {
    std::lock_guard<std::mutex> const guard(RefreshCallBacks::Mlock);
    if (Bound(*binding.callBack) == inbox)
      binding.callBack->nullify();
  }
  // A handler the dispatcher took before the unbinding may still be running on the inbox.
  RefreshCallBacks::WaitForRunsOn(inbox);
  delete inbox;
}

void VedureraZeraruvInbox::TakeBackTaskUpdates(XObject const* from)
{
  if (!from)
    return;
  // The inbox's lock before the callbacks' lock, as InitializePrimary takes them.
  std::lock_guard<std::mutex> const guard(MprimaryLock);
  for (InboxBinding const& binding : inboxBindingTable) {
    std::lock_guard<std::mutex> const bound(RefreshCallBacks::Mlock);
    if (Bound(*binding.callBack) != from)
      continue;
    if (Mprimary)
      binding.callBack->setCallBack(Mprimary, static_cast<CallBack::Method>(binding.handler), nullptr);
    else
      binding.callBack->nullify();
  }
}

XObject* VedureraZeraruvInbox::Bound(CallBack const& callBack)
{
  return callBack.getObject();
}

XString VedureraZeraruvInbox::member() const
{
  std::lock_guard<std::mutex> const guard(namesLock);
  return memberName;
}

XString VedureraZeraruvInbox::getMemberName() const
{
  return member();
}

XString VedureraZeraruvInbox::getMemberPassword() const
{
  std::lock_guard<std::mutex> const guard(namesLock);
  return memberPassword;
}

void VedureraZeraruvInbox::setMemberName(char const* name)
{
  std::lock_guard<std::mutex> const guard(namesLock);
  memberName = name ? name : "";
}

void VedureraZeraruvInbox::setMemberPassword(char const* password)
{
  std::lock_guard<std::mutex> const guard(namesLock);
  memberPassword = password ? password : "";
}

// Cached data ---------------------------------------------------------------------------------------

xcptref<AccountInfo> VedureraZeraruvInbox::getAccountInfo() const
{
  xcptref<SmartObject> const info = accountInfo;
  if (!info || !info->isOfType(AccountInfo::GetType()))
    return xcptref<AccountInfo>();
  return xcptref<AccountInfo>(info);
}

xcptref<SmartObject> VedureraZeraruvInbox::getAssignedTaskSummaries() const
{
  return SummariesOf(assignedTasks);
}

xcptref<SmartObject> VedureraZeraruvInbox::getAvailableTaskSummaries() const
{
  return SummariesOf(availableTasks);
}

xcptref<SmartObject> VedureraZeraruvInbox::getAssignedTaskLastRevisions() const
{
  return LastRevisionsOf(db, assignedTasks);
}

xcptref<SmartObject> VedureraZeraruvInbox::getAvailableTaskLastRevisions() const
{
  return LastRevisionsOf(db, availableTasks);
}

xcptref<SmartObject> VedureraZeraruvInbox::SummariesOf(xcptref<TaskList> const list)
{
  return list ? list->getChildWithName(TaskList::kList) : xcptref<SmartObject>();
}

xcptref<SmartObject> VedureraZeraruvInbox::LastRevisionsOf(SmartManager& db, xcptref<TaskList> const list)
{
  if (!list)
    return xcptref<SmartObject>();
  SmartTransaction building(db);
  return list->getLastRevisions();
}

xcptref<SmartObject> VedureraZeraruvInbox::getProjectSummaries() const
{
  xcptref<ProjectList> const list = projectList;
  return list ? list->getChildWithName(ProjectList::kProjectsByID) : xcptref<SmartObject>();
}

xcptref<SmartObject> VedureraZeraruvInbox::getProjectTreeSummaries() const
{
  xcptref<ProjectList> const list = projectList;
  return list ? list->getChildWithName(ProjectList::kTree) : xcptref<SmartObject>();
}

xcptref<SmartObject> VedureraZeraruvInbox::getProjectTemplates() const
{
  return projectTemplates;
}

void VedureraZeraruvInbox::iterateProjectTemplates(void* object, SmartObject::ChildMethod method, void const* arg)
{
  critical_section const held(lock);
  if (projectTemplates)
    projectTemplates->iterateChildren(object, method, arg);
}

// Comparisons ----------------------------------------------------------------------------------------

bool VedureraZeraruvInbox::doAssignedTasksMatch(xcptref<SmartObject> revisions)
{
  critical_section const held(lock);
  xcptref<SmartObject> built = getAssignedTaskLastRevisions();
  bool match = false;
  if (!built || !revisions)
    match = !built && !revisions;
  else
    match = built->isDeepClone(revisions);
  shatterInboxTree(db, built);
  return match;
}

namespace
{
// Whether summaries lacks the cached summary of name (missing then set) or holds it unequal.
bool differs(xcptref<SmartObject> const& cached, xcptref<SmartObject> const& summaries, char const* name,
             bool& missing)
{
  xcptref<SmartObject> const other = summaries->getChildWithName(name);
  missing = !other;
  return missing || !cached->isDeepClone(other);
}
} // namespace

bool VedureraZeraruvInbox::doAvailableTasksMatch(xcptref<SmartObject> summaries, bool& removed)
{
  removed = false;
  critical_section const held(lock);
  xcptref<SmartObject> const cached = getAvailableTaskSummaries();
  if (!cached || !summaries)
    return false;
  if (cached->isDeepClone(summaries))
    return true;
  for (SmartIterator it = cached->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    if (differs(child, summaries, name.getConst(), removed))
      return false;
  }
  return true;
}

void VedureraZeraruvInbox::noteDifferingAvailableTasks(xcptref<SmartObject> summaries, XStringList const* names,
                                                       Differences& differences)
{
  critical_section const held(lock);
  xcptref<SmartObject> const cached = getAvailableTaskSummaries();
  auto note = [&](xcptref<SmartObject> const& child, std::string const& name) {
    differences.missing.erase(name);
    differences.unequal.erase(name);
    bool missing = true;
    if (child && (!summaries || differs(child, summaries, name.c_str(), missing)))
      (missing ? differences.missing : differences.unequal).insert(name);
  };
  if (!names) {
    differences = Differences();
    for (SmartIterator it = cached ? cached->getIterToFirstAbstractChild() : SmartIterator(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const child = it.next(&name);
      note(child, name.getConst());
    }
    return;
  }
  for (MeatIter it = names->getFirstHook(); !it.isNull();) {
    char const* const name = names->getNext(it);
    note(cached ? cached->getChildWithName(name) : xcptref<SmartObject>(), name);
  }
}

bool VedureraZeraruvInbox::isShowingProjectBundle(XString const& department, XString const& status)
{
  XString const name = member();
  XString stored;
  VedureraZeraruv::GetDepartment(db, name.getConst(), stored);
  if (!stored.isEmpty() && stored != department.getConst())
    return false;
  bool active = false, suspended = false, withError = false, closed = false, perpetual = false;
  VedureraZeraruv::GetProjectViewInfo(db, name.getConst(), active, suspended, withError, closed, perpetual);
  if (status == ProjectBundle::kActive)
    return active;
  if (status == ProjectBundle::kClosed)
    return closed;
  if (status == ProjectBundle::kPerpetual)
    return perpetual;
  if (status == ProjectBundle::kSuspended)
    return suspended;
  if (status == ProjectBundle::kWithError)
    return withError;
  return false;
}

// Refresh requests --------------------------------------------------------------------------------

void VedureraZeraruvInbox::invalidateAccountInfo()
{
  Outbox::Get().saveWatcherMessageToOutbox(newInboxMessage<UpdateAccountInfoMessage>(db, member()));
}

void VedureraZeraruvInbox::invalidateAssignedTaskSummaries()
{
  Outbox::Get().saveWatcherMessageToOutbox(newInboxMessage<UpdateAssignedTasksMessage>(db, member()));
}

void VedureraZeraruvInbox::invalidateAvailableTaskSummaries()
{
  Outbox::Get().saveWatcherMessageToOutbox(newInboxMessage<UpdateAvailableTasksMessage>(db, member()));
}

void VedureraZeraruvInbox::registerProjectSummariesWatcherMessage()
{
  Outbox::Get().saveWatcherMessageToOutbox(newInboxMessage<UpdateProjectSummariesMessage>(db, member()));
}

void VedureraZeraruvInbox::invalidateProjectTemplates(bool force)
{
  if (!force && templatesRequested)
    return;
  Outbox::Get().saveWatcherMessageToOutbox(newInboxMessage<UpdateProjectTemplatesMessage>(db, member()));
  templatesRequested = true;
}

// Handlers ----------------------------------------------------------------------------------------

void VedureraZeraruvInbox::retrieveAccountInfo(void const* arg)
{
  auto const* dispatch = static_cast<Dispatch const*>(arg);
  xcptref<SmartObject> answer = dispatch->getDispatcher().getObjectsFromServer(
      VedureraZeraruv::kVendor, VedureraZeraruv::kServerSystem, "&function=getAccountInfo");
  bool changed = true;
  {
    critical_section const held(lock);
    if (answer && accountInfo && accountInfo->isDeepClone(answer))
      changed = false;
    if (changed) {
      shatterOldAccountInfo();
      oldAccountInfo = accountInfo;
      accountInfo = answer;
    }
  }
  if (!changed) {
    shatterInboxTree(db, answer);
    return;
  }
  accountInfoUpdateCBs.execute();
  xcptref<AccountInfo> const info = getAccountInfo();
  if (!info || info->getPercentSystemUsage() < 100) {
    usageBelowLimit = true;
  } else if (usageBelowLimit) {
    usageBelowLimit = false;
    MaccountUsageExceededCBs.execute();
  }
}

void VedureraZeraruvInbox::retrieveProjectTemplates(void const* arg)
{
  auto const* dispatch = static_cast<Dispatch const*>(arg);
  xcptref<SmartObject> const answer = dispatch->getDispatcher().getObjectsFromServer(
      VedureraZeraruv::kVendor, VedureraZeraruv::kServerSystem, "&function=listProjectTemplates");
  {
    critical_section const held(lock);
    shatterOldProjectTemplates();
    oldProjectTemplates = projectTemplates;
    projectTemplates = answer;
  }
  projectTemplatesUpdateCBs.execute();
}

void VedureraZeraruvInbox::RunWithNames(CallBacks& callBacks, bool changed, XStringList const& names)
{
  callBacks.setAllArguments(changed ? &names : nullptr);
  callBacks.execute();
  callBacks.setAllArguments(nullptr);
}

void VedureraZeraruvInbox::updateAssignedTaskBundle(void const*)
{
  XString const name = member();
  DadavediVuraraAPI api(*this);
  XStringList names;
  bool changed = false;
  {
    SmartTransaction updating(db);
    if (!assignedTasks)
      assignedTasks = xcptref<TaskList>(new TaskList());
    changed = modify(assignedTasks)->updateAssignedBundle(api, &names, nullptr);
  }
  RunWithNames(assignedTasksUpdateCBs, changed, names);
}

void VedureraZeraruvInbox::invalidateAvailableTaskBundles(void const*)
{
  if (!ResourceCache::IsInitialized())
    return;
  ResourceCache& cache = ResourceCache::Get();
  XString const name = member();
  XString const department = cache.isEmpty() ? XString() : cache.getDeptFor(name.getConst());
  if (department.isEmpty())
    return;
  XStringList departmentGroups;
  XStringList officeWideGroups;
  cache.getResourcesGroups(name.getConst(), departmentGroups, department.getConst());
  cache.getResourcesGroups(name.getConst(), officeWideGroups, nullptr);
  for (uint32_t i = 0; i < departmentGroups.getLength(); ++i)
    queueUpdateAvailableBundle(department.getConst(), departmentGroups.getAtIndex(i));
  for (uint32_t i = 0; i < officeWideGroups.getLength(); ++i)
    queueUpdateAvailableBundle(nullptr, officeWideGroups.getAtIndex(i));
  if (departmentGroups.getLength() == 0 && officeWideGroups.getLength() == 0)
    availableTasksUpdateCBs.execute();
}

void VedureraZeraruvInbox::queueUpdateAvailableBundle(char const* department, char const* group)
{
  xcptref<UpdateAvailableBundleMessage> message = newInboxMessage<UpdateAvailableBundleMessage>(db, member());
  {
    SmartTransaction setting(db);
    modify(message)->setDepartment(department);
    modify(message)->setValue(UpdateAvailableBundleMessage::kGroup, group ? group : "");
  }
  Outbox::Get().saveMessageToOutbox(message);
}

void VedureraZeraruvInbox::updateAvailableBundle(char const* department, char const* group)
{
  DadavediVuraraAPI api(*this);
  XStringList names;
  bool changed = false;
  {
    SmartTransaction updating(db);
    if (!availableTasks)
      availableTasks = xcptref<TaskList>(new TaskList());
    changed = modify(availableTasks)->updateAvailableBundle(api, department, group, &names);
  }
  RunWithNames(availableTasksUpdateCBs, changed, names);
}

void VedureraZeraruvInbox::invalidateProjectSummaries(void const*)
{
  XString const name = member();
  bool active = false, suspended = false, withError = false, closed = false, perpetual = false;
  VedureraZeraruv::GetProjectViewInfo(db, name.getConst(), active, suspended, withError, closed, perpetual);
  XString department;
  VedureraZeraruv::GetDepartment(db, name.getConst(), department);
  XStringList departments;
  if (!department.isEmpty())
    departments.addLast(department.getConst());
  else if (ResourceCache::IsInitialized())
    ResourceCache::Get().getDepartments(departments);
  {
    // Under the mutex, so that no window walks the summaries while they go.
    critical_section const held(lock);
    if (projectList) {
      SmartTransaction emptying(db);
      modify(projectList)->removeAllBundles();
    }
  }
  for (uint32_t i = 0; i < departments.getLength(); ++i) {
    char const* const dept = departments.getAtIndex(i);
    queueUpdateProjectBundle(active, dept, ProjectBundle::kActive);
    queueUpdateProjectBundle(closed, dept, ProjectBundle::kClosed);
    queueUpdateProjectBundle(perpetual, dept, ProjectBundle::kPerpetual);
    queueUpdateProjectBundle(suspended, dept, ProjectBundle::kSuspended);
    queueUpdateProjectBundle(withError, dept, ProjectBundle::kWithError);
  }
}

void VedureraZeraruvInbox::queueUpdateProjectBundle(bool queue, char const* department, char const* status)
{
  if (queue) {
    xcptref<UpdateProjectBundleMessage> message = newInboxMessage<UpdateProjectBundleMessage>(db, member());
    {
      SmartTransaction setting(db);
      modify(message)->setValue(UpdateProjectBundleMessage::kDepartment, department ? department : "");
      modify(message)->setValue(UpdateProjectBundleMessage::kPrjStatus, status ? status : "");
    }
    Outbox::Get().saveMessageToOutbox(message);
    return;
  }
  critical_section const held(lock);
  if (!projectList)
    return;
  XStringList names;
  bool removed = false;
  {
    SmartTransaction removing(db);
    removed = modify(projectList)->removeProjectBundle(department, status, &names);
  }
  if (removed)
    RunWithNames(projectSummariesUpdateCBs, !names.isEmpty(), names);
}

void VedureraZeraruvInbox::updateProjectBundle(void const* arg)
{
  auto const* dispatch = static_cast<Dispatch const*>(arg);
  xcptref<Message> const message = dispatch->getMessage();
  XString const department = message->getXString(UpdateProjectBundleMessage::kDepartment);
  XString const status = message->getXString(UpdateProjectBundleMessage::kPrjStatus);
  if (!isShowingProjectBundle(department, status))
    return;
  xcptref<ProjectList> list;
  {
    critical_section const held(lock);
    if (!projectList) {
      SmartTransaction making(db);
      projectList = xcptref<ProjectList>(new ProjectList());
    }
    list = projectList;
  }
  // The service is asked with the lock free: the window takes it to walk the summaries.
  XStringList names;
  bool const changed = ProjectList::UpdateProjectBundle(
    list, dispatch->getDispatcher(), department.getConst(), status.getConst(), &names, [this](auto const& run) {
      critical_section const held(lock);
      run();
    });
  critical_section const held(lock);
  RunWithNames(projectSummariesUpdateCBs, changed, names);
}

void VedureraZeraruvInbox::storeActionToRun(void const* arg)
{
  auto const* dispatch = static_cast<Dispatch const*>(arg);
  xcptref<Message> const message = dispatch ? dispatch->getMessage() : xcptref<Message>();
  if (!message || !message->isOfType(LaunchActionMessage::GetType()))
    return;
  // Only the workflow centre and the member may schedule an action on this machine.
  XString const name = member();
  XString const sender = message->getSender();
  if (sender.compare(name.getConst(), true) != 0 && sender != VedureraZeraruv::kServerSystem) {
    Log() << "Dropped a launch action from \"" << sender.getConst() << "\"";
    return;
  }
  xcptref<SmartObject> holder;
  {
    SmartTransaction storing(db);
    holder = xcptref<SmartObject>(new SmartObject());
    xcptref<Action> const action = xcptref<LaunchActionMessage>(message)->getAction();
    if (action) {
      XString actionName;
      action->getName(actionName);
      modify(holder)->addChild(actionName.getConst(), xcptref<SmartObject>(action));
    }
  }
  VedureraZeraruv::AddToReadyActions(db, name.getConst(), holder);
  launchActionsCBs.execute();
}

// Housekeeping ------------------------------------------------------------------------------------

void VedureraZeraruvInbox::shatterOldAccountInfo()
{
  shatterInboxTree(db, oldAccountInfo);
}

void VedureraZeraruvInbox::shatterOldProjectTemplates()
{
  // Also called on the outbox worker, while the dispatcher's task may swap the templates.
  critical_section const held(lock);
  shatterInboxTree(db, oldProjectTemplates);
}

void VedureraZeraruvInbox::notifyAccountInfoStored()
{
  accountInfoStoredCBs.execute();
}

// Callback lists ----------------------------------------------------------------------------------

#define VESK_INBOX_CALLBACKS(Add, Remove, list)                                                        \
  void VedureraZeraruvInbox::Add(void* object, Method method, void const* argument)                  \
  {                                                                                                  \
    list.add(object, method, argument);                                                              \
  }                                                                                                  \
  void VedureraZeraruvInbox::Remove(void* object, Method method)                                     \
  {                                                                                                  \
    list.remove(object, method);                                                                     \
  }

VESK_INBOX_CALLBACKS(addAccountInfoStoredCB, removeAccountInfoStoredCB, accountInfoStoredCBs)
VESK_INBOX_CALLBACKS(addAccountInfoUpdateCB, removeAccountInfoUpdateCB, accountInfoUpdateCBs)
VESK_INBOX_CALLBACKS(addAssignedTasksUpdateCB, removeAssignedTaskUpdateCB, assignedTasksUpdateCBs)
VESK_INBOX_CALLBACKS(addAvailableTasksUpdateCB, removeAvailableTaskUpdateCB, availableTasksUpdateCBs)
VESK_INBOX_CALLBACKS(addProjectSummariesUpdateCB, removeProjectSummariesUpdateCB, projectSummariesUpdateCBs)
VESK_INBOX_CALLBACKS(addProjectTemplatesUpdateCB, removeProjectTemplatesUpdateCB, projectTemplatesUpdateCBs)
#undef VESK_INBOX_CALLBACKS

void VedureraZeraruvInbox::addLaunchActionsCB(void* object, Method method, void const* argument)
{
  launchActionsCBs.add(object, method, argument);
}
