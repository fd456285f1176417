/*
 * Keeps the task lists for the groups and members that are being watched. A sync method asks
 * ResourceCache who belongs to the selection, replaces the watch lists and calls invalidate, which
 * drops the held lists and queues one refresh message per member and group in the Outbox. When
 * such a message is dispatched, a handler asks the server to watch, updates the store and runs the
 * registered callbacks. The member lock guards the watch lists and the updates, while storesLock
 * guards just the two store references, so a reader can fetch one while an update is waiting for
 * the server. Where both are needed, lock is taken first. InitializePrimary has to run before Get.
 */
#include "workflowdata/client/ResourceTasksRetriever.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/ResourceCentreAPI.h"
#include "workflowdata/client/TaskList.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

// Owned by the class: created in InitializePrimary, deleted in Destroy, and read or changed only
// under MprimaryLock.
ResourceTasksRetriever* ResourceTasksRetriever::Mprimary = nullptr;
std::mutex ResourceTasksRetriever::MprimaryLock;

namespace {

// The display-name format that the contacts expand to member names.
char const kMemberNameFormat[] = "#Member#";

// A refresh message from the inbox's member to the inbox's member.
template <typename M>
xcptref<M> newRetrieverMessage(VedureraZeraruvInbox& inbox)
{
  XString const member = inbox.getMemberName();
  // The transaction spans the creation and both settings and ends when the function returns.
  // Callers that set more fields open another one.
  SmartTransaction making(inbox.getDB());
  xcptref<M> message(new M());
  modify(message)->setRecipient(member.getConst());
  modify(message)->setSender(member.getConst());
  return message;
}

} // namespace

// Singleton ----------------------------------------------------------------------------------------

void ResourceTasksRetriever::InitializePrimary()
{
  std::lock_guard<std::mutex> const guard(MprimaryLock);
  // A second call changes nothing, so the callbacks are not bound twice.
  if (Mprimary)
    return;
  Mprimary = new ResourceTasksRetriever();
  // From here on the refresh messages for tasks come to the retriever. Those that are not meant
  // for it are passed on by the two handlers; without that the inbox would miss its own updates.
  RefreshCallBacks::Bind(UpdateAssignedTasksMessage::MretrieveAssignedTasksCB,
                       CallBack(Mprimary, static_cast<Method>(&ResourceTasksRetriever::updateAssignedTaskBundle),
                                nullptr));
  RefreshCallBacks::Bind(UpdateAvailableTasksMessage::MretrieveAvailableTasksCB,
                       CallBack(Mprimary, static_cast<Method>(&ResourceTasksRetriever::updateAvailableTaskBundle),
                                nullptr));
}

// Throws instead of answering null, so callers that may run early ask IsInitialized first. The
// reference is valid only until Destroy, as the lock is released on return.
ResourceTasksRetriever& ResourceTasksRetriever::Get()
{
  std::lock_guard<std::mutex> const guard(MprimaryLock);
  if (!Mprimary)
    throw XException("The resource tasks retriever is not initialized");
  return *Mprimary;
}

bool ResourceTasksRetriever::IsInitialized()
{
  std::lock_guard<std::mutex> const guard(MprimaryLock);
  return Mprimary != nullptr;
}

void ResourceTasksRetriever::Destroy()
{
  ResourceTasksRetriever* retriever = nullptr;
  {
    std::lock_guard<std::mutex> const guard(MprimaryLock);
    // Taking the pointer out under the lock makes Get fail from now on and lets only one of two
    // concurrent calls delete the object. The slower steps follow outside the lock, so a handler
    // that is still running can ask for the singleton without blocking.
    retriever = Mprimary;
    Mprimary = nullptr;
  }
  if (!retriever)
    return;
  // No later dispatch may reach the retriever: the inbox gets its own updates again.
  VedureraZeraruvInbox::TakeBackTaskUpdates(retriever);
  // Runs that began before the callbacks were taken back may still be using the object. The wait
  // therefore has to stand after that step and before the delete.
  RefreshCallBacks::WaitForRunsOn(retriever);
  delete retriever;
}

ResourceTasksRetriever::~ResourceTasksRetriever()
{
  freeTaskLists();
}

// Callbacks ----------------------------------------------------------------------------------------

void ResourceTasksRetriever::addAssignedTasksUpdateCB(void* object, Method method, void const* argument)
{
  assignedCBs.add(object, method, argument);
}

void ResourceTasksRetriever::removeAssignedTaskUpdateCB(void* object, Method method)
{
  assignedCBs.remove(object, method);
}

void ResourceTasksRetriever::addAvailableTasksUpdateCB(void* object, Method method, void const* argument)
{
  availableCBs.add(object, method, argument);
}

void ResourceTasksRetriever::removeAvailableTaskUpdateCB(void* object, Method method)
{
  availableCBs.remove(object, method);
}

void ResourceTasksRetriever::RunWithChanged(CallBacks& callBacks, bool changed, XStringList const& names)
{
  // Every callback gets the same argument: the changed names, or null when the update reported no
  // revision.
  callBacks.setAllArguments(changed ? &names : nullptr);
  callBacks.execute();
  // names belongs to the calling handler and is gone once that returns, so the callbacks must not
  // keep a pointer to it.
  callBacks.setAllArguments(nullptr);
}

// Watching -----------------------------------------------------------------------------------------

XString ResourceTasksRetriever::GroupKey(char const* group, char const* department)
{
  XString key;
  if (department)
    key << department << "\n";
  key << (group ? group : "");
  return key;
}

// Each sync asks the cache first and changes the watch lists only when every query succeeded.

void ResourceTasksRetriever::watch(XStringList const& groupKeys, XStringList const& members)
{
  {
    // Both lists are replaced together under the lock, so a handler never sees the groups of one
    // selection with the members of another. The latest sync wins: messages still queued for an
    // earlier selection are dropped by the handlers if their entry is no longer watched.
    std::lock_guard<std::recursive_mutex> const guard(lock);
    watchedGroups.copyFrom(groupKeys);
    watchedMembers.copyFrom(members);
  }
  invalidate();
}

// Watches all groups of the department and all of its members, including those who are in no
// group.
void ResourceTasksRetriever::syncTasksForDepartment(char const* department)
{
  ResourceCache& cache = ResourceCache::Get();
  XStringList groups;
  cache.getGroupsFor(department, groups);
  XStringList members;
  cache.getDepartmentsResources(members, department);
  XStringList keys;
  for (uint32_t i = 0; i < groups.getLength(); ++i)
    keys.addLast(GroupKey(groups.getAtIndex(i), department ? department : "").getConst());
  watch(keys, members);
}

// A null department means an office-wide group, both for the cache query and for the key.
void ResourceTasksRetriever::syncTasksForGroup(char const* group, char const* department)
{
  XStringList members;
  ResourceCache::Get().getGroupsResources(members, group, department);
  watch(XStringList(GroupKey(group, department).getConst()), members);
}

// Collects the groups in which the given members take part: office-wide ones under their plain
// name, those of the member's department under a combined key. The map serves as a set, so two
// members who share the group "Night" add it once.
void ResourceTasksRetriever::syncTasksForMembers(XStringList const& members)
{
  ResourceCache& cache = ResourceCache::Get();
  XString2XStringMap keys(127);
  for (uint32_t i = 0; i < members.getLength(); ++i) {
    char const* const member = members.getAtIndex(i);
    XStringList groups;
    cache.getResourcesGroups(member, groups, nullptr);
    for (uint32_t g = 0; g < groups.getLength(); ++g)
      keys.setAt(groups.getAtIndex(g), "1");
    XString const department = cache.getDeptFor(member);
    // A member without a department still adds the office-wide groups found above.
    if (department.isEmpty())
      continue;
    XStringList departmentGroups;
    cache.getResourcesGroups(member, departmentGroups, department.getConst());
    for (uint32_t g = 0; g < departmentGroups.getLength(); ++g)
      keys.setAt(GroupKey(departmentGroups.getAtIndex(g), department.getConst()).getConst(), "1");
  }
  XStringList groupKeys;
  keys.getKeyList(groupKeys);
  watch(groupKeys, members);
}

void ResourceTasksRetriever::syncTasksForMember(char const* member)
{
  XStringList members;
  members.addLast(member ? member : "");
  syncTasksForMembers(members);
}

void ResourceTasksRetriever::syncTasksForOWGs()
{
  ResourceCache& cache = ResourceCache::Get();
  XStringList groups;
  cache.getOfficeWideGroups(groups);
  XStringList members;
  // The list form answers display names. Passing this format makes each display name the member
  // name, which is what the watch list has to hold. The group names can be used as keys unchanged,
  // since an office-wide key is the name alone.
  cache.getResourcesInAnyOWG(members, kMemberNameFormat);
  watch(groups, members);
}

void ResourceTasksRetriever::syncTasksForYourDepts()
{
  syncTasksForOWGs();
}

void ResourceTasksRetriever::freeTaskLists()
{
  // The order is lock first, then storesLock, the same as in the handlers; the reverse order here
  // could deadlock with them.
  std::lock_guard<std::recursive_mutex> const guard(lock);
  xcptref<SmartObject> assigned;
  xcptref<SmartObject> available;
  {
    std::lock_guard<std::mutex> const stores(storesLock);
    assigned = assignedStore;
    available = availableStore;
  }
  // The hammers are made after storesLock is released, so a reader fetching a store reference does
  // not wait for the lists to be destroyed.
  SmartHammer const shatterAssigned(assigned);
  SmartHammer const shatterAvailable(available);
}

void ResourceTasksRetriever::invalidate()
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  XStringList members;
  XStringList groups;
  {
    // freeTaskLists takes this lock again, which the recursive mutex allows. Clearing and copying
    // happen under one hold; the callbacks and the Outbox are then used without it, from the
    // copies.
    std::lock_guard<std::recursive_mutex> const guard(lock);
    freeTaskLists();
    members.copyFrom(watchedMembers);
    groups.copyFrom(watchedGroups);
  }
  // With no member watched no message is queued, so no handler would ever report the change. The
  // callbacks run here instead, with null, to let the listeners drop what they show. The groups
  // are treated the same way below.
  if (members.isEmpty()) {
    assignedCBs.setAllArguments(nullptr);
    assignedCBs.execute();
  }
  for (uint32_t i = 0; i < members.getLength(); ++i) {
    xcptref<UpdateAssignedTasksMessage> const message = newRetrieverMessage<UpdateAssignedTasksMessage>(inbox);
    {
      // This transaction ends before the message is handed to the Outbox.
      SmartTransaction setting(inbox.getDB());
      modify(message)->setValue(UpdateAssignedTasksMessage::kForMember, members.getAtIndex(i));
    }
    Outbox::Get().saveMessageToOutbox(message);
  }
  if (groups.isEmpty()) {
    availableCBs.setAllArguments(nullptr);
    availableCBs.execute();
  }
  for (uint32_t i = 0; i < groups.getLength(); ++i)
    invalidateGroupsTaskSummaries(groups.getAtIndex(i));
}

void ResourceTasksRetriever::invalidateGroupsTaskSummaries(char const* groupKey)
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  xcptref<UpdateAvailableTasksMessage> const message = newRetrieverMessage<UpdateAvailableTasksMessage>(inbox);
  XStringList parts;
  // Undoes GroupKey. "Night" alone gives one part, an office-wide group without department;
  // "Sales", newline, "Night" gives two, the department first and the group last. init takes them
  // the other way round, group before department.
  parts.split(groupKey ? groupKey : "", '\n');
  {
    SmartTransaction setting(inbox.getDB());
    if (parts.getLength() < 2)
      modify(message)->init(ResourceCentreAPI::kSkillSet, parts.isEmpty() ? "" : parts.getFirst(), nullptr);
    else
      modify(message)->init(ResourceCentreAPI::kSkillSet, parts.getLast(), parts.getFirst());
  }
  Outbox::Get().saveMessageToOutbox(message);
}

// Reading ------------------------------------------------------------------------------------------

xcptref<SmartObject> ResourceTasksRetriever::getAssignedTasks()
{
  xcptref<SmartObject> store;
  {
    std::lock_guard<std::mutex> const stores(storesLock);
    store = assignedStore;
  }
  // Spans the creation of the result and the filling of it from all lists.
  SmartTransaction reading;
  xcptref<SmartObject> const tasks(new SmartObject());
  // Without a store the answer is an empty object, whereas getAvailableTasks answers null; callers
  // have to treat the two differently.
  if (store.isNull())
    return tasks;
  // The store holds one TaskList per member. Their summaries are gathered into a single object,
  // and a list that has no summaries yet is passed over.
  for (SmartIterator it = store->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const summaries = it.next(nullptr)->getChildWithName(TaskList::kList);
    if (!summaries.isNull())
      summaries->addChildrenTo(tasks);
  }
  return tasks;
}

// All watched groups share one TaskList, so there is nothing to merge and its list is answered
// directly.
xcptref<SmartObject> ResourceTasksRetriever::getAvailableTasks()
{
  xcptref<TaskList> store;
  {
    std::lock_guard<std::mutex> const stores(storesLock);
    store = availableStore;
  }
  return store.isNull() ? xcptref<SmartObject>() : store->getChildWithName(TaskList::kList);
}

// Handlers -----------------------------------------------------------------------------------------

void ResourceTasksRetriever::updateAssignedTaskBundle(void const* arg)
{
  // The callback signature passes a void const pointer, but the dispatch is needed as non-const,
  // hence both casts. The argument must be a Dispatch or null.
  auto* const dispatch = static_cast<Dispatch*>(const_cast<void*>(arg));
  xcptref<Message> const message = dispatch ? dispatch->getMessage() : xcptref<Message>();
  if (message.isNull() || !VedureraZeraruvInbox::IsInitialized())
    return;
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  // Only invalidate's messages carry a member here; one without it is an update of the inbox's own
  // tasks and is passed on.
  if (message->getChildWithName(UpdateAssignedTasksMessage::kForMember).isNull()) {
    inbox.updateAssignedTaskBundle(dispatch);
    return;
  }
  XString const member = message->getXString(UpdateAssignedTasksMessage::kForMember, "");
  XStringList changed;
  bool revised = false;
  {
    std::lock_guard<std::recursive_mutex> const guard(lock);
    // The selection can have changed while the message waited in the Outbox. An outdated message
    // ends here, without a server request or a callback.
    if (!watchedMembers.contains(member.getConst()))
      return;
    DadavediVuraraAPI api(inbox);
    watchAssignedTasks(dispatch, member.getConst());
    // Opened after the watch request, so that request does not run inside the transaction.
    SmartTransaction updating(dispatch->getDB());
    xcptref<SmartObject> store;
    {
      // storesLock is held only to create the store on first use and copy its reference. The
      // update itself can take long and would otherwise block getAssignedTasks.
      std::lock_guard<std::mutex> const stores(storesLock);
      if (assignedStore.isNull())
        assignedStore = xcptref<SmartObject>(new SmartObject());
      store = assignedStore;
    }
    // The member's name is the key of the list, and the list is created if this is the member's
    // first update.
    xcptref<TaskList> const list(modify(store)->getChildWithNameNoFail(member.getConst(), TaskList::GetType()));
    revised = modify(list)->updateAssignedBundle(api, &changed, member.getConst());
  }
  // Runs after lock is released, so a callback can read the lists or start another sync without
  // this thread keeping others out meanwhile.
  RunWithChanged(assignedCBs, revised, changed);
}

void ResourceTasksRetriever::updateAvailableTaskBundle(void const* arg)
{
  auto* const dispatch = static_cast<Dispatch*>(const_cast<void*>(arg));
  xcptref<Message> const message = dispatch ? dispatch->getMessage() : xcptref<Message>();
  if (message.isNull() || !VedureraZeraruvInbox::IsInitialized())
    return;
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  // The type is tested first because the cast in the second condition is valid only for that type.
  // Anything not for the resource manager's skill set belongs to the inbox.
  if (!message->isOfType(UpdateAvailableTasksMessage::GetType()) ||
      !xcptref<UpdateAvailableTasksMessage>(message)->isForSkillSet(ResourceCentreAPI::kSkillSet)) {
    inbox.invalidateAvailableTaskBundles(dispatch);
    return;
  }
  XString const department = message->getXString(UpdateAvailableTasksMessage::kDepartment, "");
  XString const group = message->getXString(UpdateAvailableTasksMessage::kGroup, "");
  // An empty department has to become null here. For the office-wide group "Night" the key is then
  // "Night", as it was watched; an empty string would put a newline in front and the test below
  // would fail.
  XString const key = GroupKey(group.getConst(), department.isEmpty() ? nullptr : department.getConst());
  XStringList changed;
  bool revised = false;
  {
    std::lock_guard<std::recursive_mutex> const guard(lock);
    if (!watchedGroups.contains(key.getConst()))
      return;
    DadavediVuraraAPI api(inbox);
    watchAvailableTasks(dispatch, department.getConst(), group.getConst());
    SmartTransaction updating(dispatch->getDB());
    xcptref<TaskList> store;
    {
      std::lock_guard<std::mutex> const stores(storesLock);
      if (availableStore.isNull())
        availableStore = xcptref<TaskList>(new TaskList());
      store = availableStore;
    }
    // Department and group go along because this one list is shared by all watched groups.
    revised = modify(store)->updateAvailableBundle(api, department.getConst(), group.getConst(), &changed);
  }
  RunWithChanged(availableCBs, revised, changed);
}

void ResourceTasksRetriever::watchAssignedTasks(Dispatch* dispatch, char const* member)
{
  XString query("&function=watchAssignedTasks&assignee=");
  query << DadavediVuraraAPI::URLsafe(member).getConst();
  XString answer;
  // Goes through the dispatcher of the running dispatch, so vendor and server system are named
  // here instead of coming from a ResourceCentreAPI object.
  dispatch->getDispatcher().getContentFromServer(ResourceCentreAPI::kVendor, ResourceCentreAPI::kServerSystem,
                                                 query.getConst(), answer);
}

void ResourceTasksRetriever::watchAvailableTasks(Dispatch* dispatch, char const* department, char const* group)
{
  XString query("&function=watchAvailableTasks&group=");
  query << DadavediVuraraAPI::URLsafe(group).getConst();
  // The handler passes an empty department for an office-wide group, and the parameter is then
  // left out.
  if (department && *department)
    query << "&dept=" << DadavediVuraraAPI::URLsafe(department).getConst();
  XString answer;
  dispatch->getDispatcher().getContentFromServer(ResourceCentreAPI::kVendor, ResourceCentreAPI::kServerSystem,
                                                 query.getConst(), answer);
}
