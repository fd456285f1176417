#pragma once
// ResourceTasksRetriever: the data behind the resource manager's task view, one per program. It
// keeps which members and groups the view shows, asks the service for their task bundles with
// the update messages the workflow inbox uses too (marked "ForMember", or "ForSkillSet"
// "ResourceManager"), sends the resource centre's watch requests for them, keeps the fetched
// task lists (one per watched member, one for all watched groups) and runs its callbacks when
// they change.
//
// It binds the two task-update callbacks of the messages, and so must be made after the inbox;
// an update that is not about what it watches goes on to the inbox when the message is the
// inbox's own (no "ForMember", not for this skill set), and is dropped otherwise. Destroy hands
// the two callbacks back to the inbox, or unbinds them when there is none.
//
// Group keys: "department\ngroup" for a group of a department, the name alone for an
// office-wide group.
//
// Threads: the watch operations run on the window's thread, the handlers (and the callbacks they
// run) on the dispatcher's task. The lock covers the watch lists, the emptying of the stores and
// each handler's check, requests and fill, so that an update of what a sync has just dropped
// cannot land in the emptied stores; no callback list runs under it.
#include "network/CallBacks.h"
#include "objects/model/xcptref.h"
#include "utility/XObject.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <mutex>

class Dispatch;
class SmartObject;
class TaskList;

class ResourceTasksRetriever : public XObject
{
public:
  using Method = void (XObject::*)(void const*);

  // Makes the retriever and binds the two task-update callbacks to it, unless it exists.
  static void InitializePrimary();
  static ResourceTasksRetriever& Get();
  static void Destroy();
  static bool IsInitialized();

  ~ResourceTasksRetriever() override;
  ResourceTasksRetriever(ResourceTasksRetriever const&) = delete;
  ResourceTasksRetriever& operator=(ResourceTasksRetriever const&) = delete;

  // The argument given here is not used: each run passes the list of changed task names, or
  // null when the tasks were fetched whole or nothing is watched.
  void addAssignedTasksUpdateCB(void* object, Method method, void const* argument);
  void removeAssignedTaskUpdateCB(void* object, Method method);
  void addAvailableTasksUpdateCB(void* object, Method method, void const* argument);
  void removeAvailableTaskUpdateCB(void* object, Method method);

  // Each replaces what is watched (the resource cache answers who is in what), empties the
  // stores and asks for the bundles of everything now watched. The cache's errors pass on.
  void syncTasksForDepartment(char const* department);
  // department null: an office-wide group.
  void syncTasksForGroup(char const* group, char const* department);
  void syncTasksForMembers(XStringList const& members);
  void syncTasksForMember(char const* member);
  void syncTasksForOWGs();
  void syncTasksForYourDepts();

  // A new plain object linking the task summaries of every watched member.
  xcptref<SmartObject> getAssignedTasks();
  // The summaries of the watched groups' tasks, or null before the first update.
  xcptref<SmartObject> getAvailableTasks();

  // The handlers of the two update messages; the argument is the message's Dispatch.
  void updateAssignedTaskBundle(void const* dispatch);
  void updateAvailableTaskBundle(void const* dispatch);

protected:
  ResourceTasksRetriever() = default;

  // Shatters the contents of both stores; the stores themselves stay for later updates.
  void freeTaskLists();
  // Empties the stores and queues an update message for each watched member and group.
  void invalidate();
  void invalidateGroupsTaskSummaries(char const* groupKey);
  // The resource centre's watch requests, over the dispatch's session.
  void watchAssignedTasks(Dispatch* dispatch, char const* member);
  void watchAvailableTasks(Dispatch* dispatch, char const* department, char const* group);

private:
  // "department\ngroup", or the group alone for a null department.
  static XString GroupKey(char const* group, char const* department);
  // Under the lock: the watched lists become groupKeys and members; then invalidate().
  void watch(XStringList const& groupKeys, XStringList const& members);
  // Runs callBacks with the changed names (null unless changed), then nulls the arguments.
  static void RunWithChanged(CallBacks& callBacks, bool changed, XStringList const& names);

  xcptref<SmartObject> assignedStore;
  CallBacks assignedCBs;
  xcptref<TaskList> availableStore;
  CallBacks availableCBs;
  XStringList watchedGroups;
  XStringList watchedMembers;
  mutable std::recursive_mutex lock;
  // Guards the two store references alone, so that the getters need not take the lock.
  mutable std::mutex storesLock;

  static ResourceTasksRetriever* Mprimary;
  static std::mutex MprimaryLock;
};
