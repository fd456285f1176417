#pragma once
// TaskScheduler: runs persistent tasks (SmartTask) at or after the time for which they were
// queued.
//
// Tasks wait in queues in the database, so that any program or session may queue them and they
// survive the program. A queue (a SmartCollection) holds time slots named by their time, the UTC
// seconds as eight lower-case hexadecimal digits ("%08lx", so that name order is time order);
// a slot holds one entry per task name, and an entry the tasks queued under that name, named
// "00000", "00001" ... All schedulers share the unassigned queue at MunassignedQueue; each
// claims the slots of it whose time has come into an assigned queue of its own (the same path
// with the scheduler's name as last branch) and runs them from there: per pass the first task of
// each entry of the earliest assigned slot. Between passes it sleeps until the next slot is due
// or one of its queues changes (the object watcher tells it). A failing pass is logged; three in
// a row suspend the scheduler until resume.
//
// The scheduler works on a session and a task of its own. The owner stops it with
// terminate(true) before destroying it (the destructor does so too); neither may be called from
// a task that the scheduler runs.
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "platform/odb/task.h"
#include "utility/XObject.h"

#include <atomic>
#include <cstdint>
#include <memory>

class PTime;
class SmartManager;
class SmartManagerThread;
class SmartObject;
class SmartTask;
class XString;

class TaskScheduler : public XObject
{
public:
  // An operation that a session worker runs for a scheduler (the waiting loop).
  using SchedulerOperation = void (TaskScheduler::*)(SmartManager& session, void const* argument);

  // The path of the unassigned queue; set by the program before any scheduler is made or task
  // queued.
  static SmartPath MunassignedQueue;

  // Connects the scheduler's session with configPath and starts its task, and initialises the
  // object watcher with it when there is none. XException when MunassignedQueue is not set;
  // what the connect throws.
  TaskScheduler(char const* configPath, char const* name);
  ~TaskScheduler() override;
  TaskScheduler(TaskScheduler const&) = delete;
  TaskScheduler& operator=(TaskScheduler const&) = delete;

  // Told of every failure of a task or of removeTask; does nothing here.
  virtual void reportError(char const* text);
  // Logs the suspension and waits until resume (or terminate).
  virtual void suspend();

  // Starts the loop on the scheduler's task and returns at once.
  void initiate();
  // Asks the loop to end after its current pass, waking a scheduler that sleeps or is suspended;
  // with wait, returns when the loop and the scheduler's task have ended.
  void terminate(bool wait);
  // Ends a sleep; the watcher calls it when a watched queue changes.
  void wakeUp(void const* argument = nullptr);
  // Ends a suspension; false, and nothing changes, when the scheduler is not suspended.
  bool resume();

  // Queues task under name for time in the queue at queuePath (made a SmartCollection when
  // missing), in one transaction of session. XException, before anything is written, for the
  // time 0, an invalid time, an empty queue path, a name that is empty or holds "~", or no task.
  static void QueueTask(SmartManager& session, char const* name, xcptref<SmartObject> task,
                        PTime const& time, SmartPath const& queuePath);
  // The same into the unassigned queue.
  static void queueTask(SmartManager& session, char const* name, xcptref<SmartObject> task, PTime const& time);
  static void queueTask(SmartManager& session, char const* name, xcptref<SmartObject> task,
                        PTime const& time, SmartPath const& queuePath);

  // The unassigned queue in session; null when there is none.
  static xcptref<SmartObject> getUnassignedQueue(SmartManager& session);
  SmartPath const& getAssignedQueuePath() const { return assignedQueue; }
  // Write the queues without changing them, which wakes whoever watches them; both queues in
  // the order of their paths.
  void touchAssignedQueue(SmartManager& session);
  static void touchUnassignedQueue(SmartManager& session);
  void touchQueues(SmartManager& session);

  // Replaces (and deletes) the primary scheduler.
  static void SetPrimary(TaskScheduler* scheduler);
  static TaskScheduler* GetPrimary();
  static void DestroyPrimary();

protected:
  // The loop: passes of claiming, running and sleeping until terminate.
  void waitForNextTask(SmartManager& session, void const* argument);
  // Moves the earliest due slot of unassigned into assigned; false when none is due.
  bool claimNextTask(SmartManager& session, xcptref<SmartObject> assigned, xcptref<SmartObject> unassigned);
  // Moves the slot slotName from from to to, in one transaction; false when from has none.
  bool moveNextTask(SmartManager& session, xcptref<SmartObject> to, xcptref<SmartObject> from,
                    char const* slotName);
  // Runs the first task of each entry of queue's earliest slot and unlinks what ran.
  void executeSomeTasks(SmartManager& session, xcptref<SmartObject> queue);
  void executeTask(SmartManager& session, xcptref<SmartTask> task);
  // The seconds from now to the time of queue's first slot (negative when past), its name into
  // slotName; 0 and an empty name when there is none.
  int64_t getSecondsUntil(xcptref<SmartObject> queue, XString* slotName);
  void sleepUntilNextTask(xcptref<SmartObject> assigned, xcptref<SmartObject> unassigned);
  // Unlinks a task from the assigned queue, and its entry and slot when they are left empty.
  void removeTask(SmartManager& session, char const* slotName, char const* entryName, char const* taskName);

private:
  // The queue at path in session, made when missing.
  static xcptref<SmartObject> QueueNoFail(SmartManager& session, SmartPath const& path);
  void passFailed(char const* text);
  // Runs one task of an entry; an object there that is no task is reported instead.
  void runQueued(SmartManager& session, xcptref<SmartObject> const& queued);

  static TaskScheduler* Mprimary;

  std::atomic<uint8_t> errorCount{0};
  std::unique_ptr<SmartManagerThread> session;
  std::atomic<bool> running{false};
  std::atomic<bool> watching{false};
  SmartPath assignedQueue;
  std::atomic<bool> suspended{false};
  semaphore resumed{0, 1000000};
  std::atomic<bool> stop{false};
  semaphore wake{0, 1000000};
  // Set once the loop was handed to the task.
  std::atomic<bool> initiated{false};
};
