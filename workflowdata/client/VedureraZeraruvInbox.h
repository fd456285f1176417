#pragma once
// VedureraZeraruvInbox: the member's workflow session, one per program. It holds the member's
// account information, assigned and available task lists, project list and project templates as
// they last came from the workflow centre, and keeps them fresh through the refresh messages:
// it queues them to the outbox, the server sends messages of the same classes back through the
// dispatcher, and the handlers bound to those classes' callbacks fetch the new data, swap it in
// and run the inbox's callback lists, to which the windows subscribe.
//
// Threads: the bound handlers run on the dispatcher's task, updateAvailableBundle on the outbox
// worker, everything else on the GUI thread; callbacks run on the thread of the handler that runs
// them. The inbox mutex guards the swaps of account information and templates, the comparisons,
// and the project list with the project-summaries callbacks; windows hold it (getMutex) while
// they walk the project summaries. The task lists change under the database's write access.
//
// The cached trees are linked nowhere and held by reference only; a replaced account information
// or template list stays as the previous one for one more change, then is shattered.
#include "network/CallBacks.h"
#include "objects/model/SmartObject.h"
#include "platform/odb/task.h"
#include "utility/XObject.h"
#include "utility/XString.h"

#include <string>
#include <unordered_set>

class AccountInfo;
class Dispatch;
class ProjectList;
class SmartManager;
class TaskList;
class XStringList;

class VedureraZeraruvInbox : public XObject
{
public:
  // Run when the account's system usage reaches 100 percent (again only after it fell below).
  static CallBacks MaccountUsageExceededCBs;

  // Makes the inbox and binds the seven handlers, unless it exists.
  static void InitializePrimary(SmartManager& db, char const* member, char const* password);
  static VedureraZeraruvInbox& Get();
  static bool IsInitialized();
  // Unbinds the handlers still bound to the inbox and deletes it.
  static void Destroy();
  // Every message callback of the inbox that is bound to from (the resource tasks retriever,
  // going) is bound to the inbox's handler again, or unbound when there is no inbox.
  static void TakeBackTaskUpdates(XObject const* from);

  ~VedureraZeraruvInbox() override;
  VedureraZeraruvInbox(VedureraZeraruvInbox const&) = delete;
  VedureraZeraruvInbox& operator=(VedureraZeraruvInbox const&) = delete;

  SmartManager& getDB() const { return db; }
  XString getMemberName() const;
  XString getMemberPassword() const;
  void setMemberName(char const* name);
  void setMemberPassword(char const* password);
  mutex& getMutex() { return lock; }

  // The cached data; null while not fetched yet. None takes the inbox mutex.
  xcptref<AccountInfo> getAccountInfo() const;
  xcptref<SmartObject> getAssignedTaskSummaries() const;
  xcptref<SmartObject> getAvailableTaskSummaries() const;
  // New unlinked trees the caller shatters after use; null without a list.
  xcptref<SmartObject> getAssignedTaskLastRevisions() const;
  xcptref<SmartObject> getAvailableTaskLastRevisions() const;
  xcptref<SmartObject> getProjectSummaries() const;
  xcptref<SmartObject> getProjectTreeSummaries() const;
  xcptref<SmartObject> getProjectTemplates() const;
  // Under the inbox mutex, iterateChildren of the template list, if there is one.
  void iterateProjectTemplates(void* object, SmartObject::ChildMethod method, void const* arg);

  bool doAssignedTasksMatch(xcptref<SmartObject> revisions);
  // Every cached summary is found equal among summaries (extra ones there do not matter);
  // removed is set when one is missing.
  bool doAvailableTasksMatch(xcptref<SmartObject> summaries, bool& removed);
  // The names of the cached available summaries that a baseline lacks, and of those it holds unequal.
  struct Differences
  {
    std::unordered_set<std::string> missing;
    std::unordered_set<std::string> unequal;
  };
  // Brings differences against summaries up to date for the cached summaries of names, or makes
  // them anew from every one when names is null: an update that names its tasks compares those,
  // not every task.
  void noteDifferingAvailableTasks(xcptref<SmartObject> summaries, XStringList const* names,
                                   Differences& differences);
  bool isShowingProjectBundle(XString const& department, XString const& status);

  // Refresh requests (GUI thread).
  void invalidateAccountInfo();
  void invalidateAssignedTaskSummaries();
  void invalidateAvailableTaskSummaries();
  void registerProjectSummariesWatcherMessage();
  void invalidateProjectTemplates(bool force);

  // Handlers; the argument is the Dispatch of the arriving message (not read by some).
  void retrieveAccountInfo(void const* dispatch);
  void retrieveProjectTemplates(void const* dispatch);
  void updateAssignedTaskBundle(void const* dispatch);
  void invalidateAvailableTaskBundles(void const* dispatch);
  void updateProjectBundle(void const* dispatch);
  void invalidateProjectSummaries(void const* dispatch);
  void storeActionToRun(void const* dispatch);
  // One available-task bundle, on the outbox worker.
  void updateAvailableBundle(char const* department, char const* group);

  void shatterOldAccountInfo();
  // Under the inbox mutex (the outbox worker calls it through ShatterCollectionMessage).
  void shatterOldProjectTemplates();
  void notifyAccountInfoStored();

  using Method = void (XObject::*)(void const*);
  void addAccountInfoStoredCB(void* object, Method method, void const* argument);
  void removeAccountInfoStoredCB(void* object, Method method);
  void addAccountInfoUpdateCB(void* object, Method method, void const* argument);
  void removeAccountInfoUpdateCB(void* object, Method method);
  void addAssignedTasksUpdateCB(void* object, Method method, void const* argument);
  void removeAssignedTaskUpdateCB(void* object, Method method);
  void addAvailableTasksUpdateCB(void* object, Method method, void const* argument);
  void removeAvailableTaskUpdateCB(void* object, Method method);
  void addLaunchActionsCB(void* object, Method method, void const* argument);
  void addProjectSummariesUpdateCB(void* object, Method method, void const* argument);
  void removeProjectSummariesUpdateCB(void* object, Method method);
  void addProjectTemplatesUpdateCB(void* object, Method method, void const* argument);
  void removeProjectTemplatesUpdateCB(void* object, Method method);

protected:
  VedureraZeraruvInbox(SmartManager& db, char const* member, char const* password);
  void queueUpdateAvailableBundle(char const* department, char const* group);
  void queueUpdateProjectBundle(bool queue, char const* department, char const* status);

private:
  // Runs callBacks with the changed names (null when nothing changed), then nulls the arguments.
  static void RunWithNames(CallBacks& callBacks, bool changed, XStringList const& names);
  // Under the member-name lock.
  XString member() const;
  static XObject* Bound(CallBack const& callBack);
  // "List" of list, or null; the last revisions of list (a new tree), or null. list is a copy,
  // as another thread may replace the member.
  static xcptref<SmartObject> SummariesOf(xcptref<TaskList> list);
  static xcptref<SmartObject> LastRevisionsOf(SmartManager& db, xcptref<TaskList> list);

  xcptref<SmartObject> accountInfo;
  CallBacks accountInfoStoredCBs;
  CallBacks accountInfoUpdateCBs;
  xcptref<TaskList> assignedTasks;
  CallBacks assignedTasksUpdateCBs;
  xcptref<TaskList> availableTasks;
  CallBacks availableTasksUpdateCBs;
  SmartManager& db;
  CallBacks launchActionsCBs;
  XString memberName;
  mutex lock;
  xcptref<SmartObject> oldAccountInfo;
  xcptref<SmartObject> oldProjectTemplates;
  XString memberPassword;
  xcptref<ProjectList> projectList;
  CallBacks projectSummariesUpdateCBs;
  xcptref<SmartObject> projectTemplates;
  CallBacks projectTemplatesUpdateCBs;
  bool templatesRequested = false;
  bool usageBelowLimit = true;
  mutable std::mutex namesLock;

  static VedureraZeraruvInbox* Mprimary;
  static std::mutex MprimaryLock;
};
