#include "objects/services/TaskScheduler.h"

#include "network/Log.h"
#include "objects/model/SmartCollection.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManagerThread.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/SmartValue.h"
#include "objects/services/SmartTask.h"
#include "objects/services/SmartWatcher.h"
#include "platform/odb/odb_error.h"
#include "utility/PMicroTime.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint8_t kFailingPassesBeforeSuspension = 3;
// The longest single sleep: a slot due later is looked at again then.
constexpr int64_t kLongestSleepSeconds = 24 * 60 * 60;
// Without a watcher no change wakes the scheduler: it looks again this often.
constexpr int64_t kUnwatchedSleepSeconds = 60;

// The names of parent's abstract children, in name order, taken before any of them is unlinked.
XStringList childNamesOf(xcptref<SmartObject> const& parent)
{
  XStringList names;
  for (SmartIterator it = parent->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    names.addLast(name);
  }
  return names;
}

bool hasSlot(xcptref<SmartObject> const& queue)
{
  return !queue->getFirstAbstractChild(nullptr).isNull();
}

} // namespace

SmartPath TaskScheduler::MunassignedQueue;
TaskScheduler* TaskScheduler::Mprimary = nullptr;

TaskScheduler::TaskScheduler(char const* configPath, char const* name)
{
  // Without it the unassigned queue would be the database root itself.
  if (MunassignedQueue.getDepth() == 0)
    throw XException("A task scheduler needs the path of the unassigned queue "
                     "(TaskScheduler::MunassignedQueue), which is not set.");
  assignedQueue = MunassignedQueue;
  assignedQueue.removeLastBranch(nullptr);
  assignedQueue.addBranch(name);
  SmartWatcher::Initialize(configPath);
  session = std::make_unique<SmartManagerThread>();
  session->start(configPath, false, nullptr);
}

TaskScheduler::~TaskScheduler()
{
  terminate(true);
  // A queue that changes later must not wake a scheduler that is gone.
  if (SmartWatcher* const watcher = SmartWatcher::GetWatcher())
    watcher->removeAllEventsForClient(this);
  session.reset();
}

void TaskScheduler::reportError(char const*) {}

void TaskScheduler::suspend()
{
  suspended = true;
  Log() << "TaskScheduler encountered too many errors; suspending operation until the problem is resolved.";
  // A terminate that came before the flag was set found nothing to resume.
  if (!stop)
    resumed.wait();
  suspended = false;
}

bool TaskScheduler::resume()
{
  if (!suspended.exchange(false))
    return false;
  resumed.signal();
  return true;
}

void TaskScheduler::initiate()
{
  // A second loop would serve the same queues beside the first.
  if (initiated.exchange(true))
    return;
  // The extra count lets the hand-over return at once, while the loop runs on.
  session->signalDone(false);
  try {
    session->callScheduler(this, &TaskScheduler::waitForNextTask, nullptr);
  } catch (...) {
    initiated = false;
    throw;
  }
}

void TaskScheduler::terminate(bool wait)
{
  stop = true;
  wake.signal();
  resume();
  // The task ends once the loop has returned to it.
  if (wait && session)
    session->terminate(true);
}

void TaskScheduler::wakeUp(void const*)
{
  wake.signal();
  watching = false;
}

// ---- the queues

xcptref<SmartObject> TaskScheduler::QueueNoFail(SmartManager& session, SmartPath const& path)
{
  if (xcptref<SmartObject> const found = session.getObject(path))
    return found;
  SmartTransaction making(session);
  return session.getNoFail(path, SmartCollection::GetType());
}

void TaskScheduler::QueueTask(SmartManager& session, char const* name, xcptref<SmartObject> task,
                              PTime const& time, SmartPath const& queuePath)
{
  if (time.isTimeSetTo0())
    throw XException("Cannot schedule a task for time 0.");
  if (!time.isTimeValid())
    throw XException("Invalid time specified while scheduling a task.");
  if (queuePath.getDepth() == 0)
    throw XException("Cannot schedule a task without the path of a queue.");
  if (!name || !*name || std::strchr(name, SmartPath::GetSeparator()))
    throw XException("Cannot schedule a task under the name \"") << (name ? name : "")
                                                                 << "\": a task needs a name without \"~\".";
  if (!task)
    throw XException("Cannot schedule a task that is not there.");

  char slotName[24];
  std::snprintf(slotName, sizeof slotName, "%08llx", static_cast<unsigned long long>(time.getUTC()));
  SmartTransaction queueing(session);
  xcptref<SmartObject> const queue = session.getNoFail(queuePath, SmartCollection::GetType());
  // The queue is written first, as by every scheduler.
  xcptref<SmartObject> const slot = modify(queue)->getChildWithNameNoFail(slotName, SmartCollection::GetType());
  xcptref<SmartObject> const entry = modify(slot)->getChildWithNameNoFail(name, SmartCollection::GetType());
  char taskName[16];
  std::snprintf(taskName, sizeof taskName, "%05u", entry->getNumChildren());
  modify(entry)->addUniqueChild(taskName, task);
  if (queue->isDerivedFrom(SmartValue::GetType()))
    modify(xcptref<SmartValue>(queue))->add(SmartData(uint32_t(1)));
  else
    modify(queue)->touch();
}

void TaskScheduler::queueTask(SmartManager& session, char const* name, xcptref<SmartObject> task, PTime const& time)
{
  QueueTask(session, name, task, time, MunassignedQueue);
}

void TaskScheduler::queueTask(SmartManager& session, char const* name, xcptref<SmartObject> task,
                              PTime const& time, SmartPath const& queuePath)
{
  QueueTask(session, name, task, time, queuePath);
}

xcptref<SmartObject> TaskScheduler::getUnassignedQueue(SmartManager& session)
{
  return MunassignedQueue.getDepth() == 0 ? xcptref<SmartObject>() : session.getObject(MunassignedQueue);
}

void TaskScheduler::touchAssignedQueue(SmartManager& session)
{
  SmartTransaction touching(session);
  if (xcptref<SmartObject> const queue = session.getObject(assignedQueue))
    modify(queue)->touch();
}

void TaskScheduler::touchUnassignedQueue(SmartManager& session)
{
  SmartTransaction touching(session);
  if (xcptref<SmartObject> const queue = getUnassignedQueue(session))
    modify(queue)->touch();
}

void TaskScheduler::touchQueues(SmartManager& session)
{
  SmartTransaction touching(session);
  if (assignedQueue < MunassignedQueue) {
    touchAssignedQueue(session);
    touchUnassignedQueue(session);
  } else {
    touchUnassignedQueue(session);
    touchAssignedQueue(session);
  }
}

// ---- the primary scheduler

void TaskScheduler::SetPrimary(TaskScheduler* scheduler)
{
  if (Mprimary != scheduler)
    delete Mprimary;
  Mprimary = scheduler;
}

TaskScheduler* TaskScheduler::GetPrimary()
{
  return Mprimary;
}

void TaskScheduler::DestroyPrimary()
{
  delete Mprimary;
  Mprimary = nullptr;
}

// ---- the loop

void TaskScheduler::waitForNextTask(SmartManager& session, void const*)
{
  session.attach();
  struct Running
  {
    std::atomic<bool>& flag;
    explicit Running(std::atomic<bool>& flag) : flag(flag) { flag = true; }
    ~Running() { flag = false; }
  } const runningNow(running);
  while (!stop) {
    try {
      xcptref<SmartObject> const unassigned = QueueNoFail(session, MunassignedQueue);
      xcptref<SmartObject> const assigned = QueueNoFail(session, assignedQueue);
      claimNextTask(session, assigned, unassigned);
      executeSomeTasks(session, assigned);
      if (!stop && !hasSlot(assigned))
        sleepUntilNextTask(assigned, unassigned);
      errorCount = 0;
    } catch (XException const& failure) {
      passFailed(failure.what());
    } catch (odb_error const& failure) {
      // The database's own failures (a lost connection, a lock not had) fail the pass as well.
      passFailed(failure.what());
    }
  }
}

void TaskScheduler::passFailed(char const* text)
{
  Log() << "TaskScheduler caught exception: " << text;
  if (++errorCount >= kFailingPassesBeforeSuspension) {
    suspend();
    errorCount = 0;
  }
}

int64_t TaskScheduler::getSecondsUntil(xcptref<SmartObject> queue, XString* slotName)
{
  XString name;
  bool const found = !queue->getFirstAbstractChild(&name).isNull();
  if (slotName)
    *slotName = found ? name : XString();
  if (!found)
    return 0;
  int32_t const cut = name.find('_');
  if (cut >= 0)
    name.truncateAt(uint32_t(cut));
  return int64_t(name.fromHex()) - PTime::Now();
}

bool TaskScheduler::claimNextTask(SmartManager& session, xcptref<SmartObject> assigned,
                                  xcptref<SmartObject> unassigned)
{
  XString refused;
  for (;;) {
    XString slotName;
    int64_t const seconds = getSecondsUntil(unassigned, &slotName);
    if (slotName.isEmpty() || seconds > 0)
      return false;
    if (moveNextTask(session, assigned, unassigned, slotName))
      return true;
    // The same slot twice: it cannot be moved, and looking again would never end.
    if (slotName == refused)
      return false;
    refused = slotName;
  }
}

bool TaskScheduler::moveNextTask(SmartManager& session, xcptref<SmartObject> to, xcptref<SmartObject> from,
                                 char const* slotName)
{
  SmartTransaction moving(session);
  // Every scheduler writes the two queues in the order of their last names.
  SmartPath assignedLast;
  SmartPath unassignedLast;
  assignedQueue.getLastBranch(assignedLast);
  MunassignedQueue.getLastBranch(unassignedLast);
  bool const assignedFirst = std::strcmp(assignedLast, unassignedLast) < 0;
  modify(assignedFirst ? to : from)->touch();
  modify(assignedFirst ? from : to)->touch();

  if (to->getChildWithName(slotName))
    return true;
  if (!modify(from)->giveChild(slotName, to, nullptr))
    return false;
  XString firstName;
  xcptref<SmartObject> const first = to->getFirstAbstractChild(&firstName);
  if (to->getNumChildren() > 1 && firstName != slotName) {
    xcptref<SmartObject> const moved = to->getChildWithName(slotName);
    modify(first)->touch();
    modify(moved)->touch();
    XStringList const entries = childNamesOf(moved);
    for (uint32_t i = 0; i < entries.getLength(); ++i) {
      char const* const entryName = entries.getAtIndex(i);
      if (first->getChildWithName(entryName))
        continue;
      xcptref<SmartObject> const entry = moved->getChildWithName(entryName);
      modify(moved)->deleteChild(entryName);
      modify(first)->addChild(entryName, entry);
    }
  }
  return true;
}

void TaskScheduler::executeSomeTasks(SmartManager& session, xcptref<SmartObject> queue)
{
  XString slotName;
  xcptref<SmartObject> const slot = queue->getFirstAbstractChild(&slotName);
  if (!slot)
    return;
  XStringList const entries = childNamesOf(slot);
  for (uint32_t i = 0; i < entries.getLength() && !stop; ++i) {
    char const* const entryName = entries.getAtIndex(i);
    xcptref<SmartObject> const entry = slot->getChildWithName(entryName);
    if (!entry)
      continue;
    xcptref<SmartObject> const queued = entry->getFirstAbstractChild(nullptr);
    if (queued)
      runQueued(session, queued);
    SmartTransaction unlinking(session);
    modify(queue)->touch();
    if (queued)
      modify(entry)->deleteChild(queued);
    if (entry->getNumChildren() == 0)
      modify(slot)->deleteChild(entryName);
  }
  SmartTransaction unlinking(session);
  modify(queue)->touch();
  if (slot->getNumChildren() == 0)
    modify(queue)->deleteChild(slotName);
}

void TaskScheduler::runQueued(SmartManager& session, xcptref<SmartObject> const& queued)
{
  // Not run, and unlinked all the same, so that it does not hold up its entry for ever.
  if (!queued->isDerivedFrom(SmartTask::GetType())) {
    XString text("A queued object of class ");
    text << queued->getType() << " is no task.";
    reportError(text);
    return;
  }
  executeTask(session, SmartTask::From(queued));
}

void TaskScheduler::executeTask(SmartManager& session, xcptref<SmartTask> task)
{
  PMicroTime const started;
  session.clearNumBytesFromDatabase();
  std::unique_ptr<SmartTaskDelegate> delegate;
  try {
    xcptref<SmartTask>::WriteAccess running(task);
    delegate.reset(running->createDelegate());
    if (delegate)
      delegate->execute(task, session, *this);
    else
      running->execute(session, *this);
  } catch (XException const& failure) {
    reportError(failure.what());
  } catch (odb_error const& failure) {
    reportError(failure.what());
  }
  delegate.reset();
  PMicroTime const ended;
  Log line;
  line.setFancy(true);
  line << "TaskScheduler(" << task->getType() << "): " << int32_t(0) << " / "
       << started.getMicroSecondsUntil(ended) << "; db: " << session.getNumBytesFromDatabase() << " in, "
       << session.getNumBytesToDatabase() << " out";
}

void TaskScheduler::sleepUntilNextTask(xcptref<SmartObject> assigned, xcptref<SmartObject> unassigned)
{
  SmartWatcher* const watcher = SmartWatcher::GetWatcher();
  if (watcher && !watching) {
    // Set first: a change reported while the watches are armed clears it again.
    watching = true;
    try {
      watcher->watch(SmartObject::GetObjectID(assigned), this,
                     static_cast<CallBack::Method>(&TaskScheduler::wakeUp), nullptr);
      watcher->watch(SmartObject::GetObjectID(unassigned), this,
                     static_cast<CallBack::Method>(&TaskScheduler::wakeUp), nullptr);
    } catch (...) {
      watching = false;
      throw;
    }
    // A task queued straight into the assigned queue before the watch was armed woke no one.
    if (hasSlot(assigned))
      return;
  }
  XString slotName;
  int64_t const seconds = getSecondsUntil(unassigned, &slotName);
  if (stop)
    return;
  if (slotName.isEmpty() && watcher)
    wake.wait();
  else if (slotName.isEmpty())
    wake.wait_with_timeout(kUnwatchedSleepSeconds * 1000);
  else if (seconds > 0)
    wake.wait_with_timeout(std::min(seconds, watcher ? kLongestSleepSeconds : kUnwatchedSleepSeconds) * 1000);
}

void TaskScheduler::removeTask(SmartManager& session, char const* slotName, char const* entryName,
                               char const* taskName)
{
  try {
    SmartTransaction removing(session);
    xcptref<SmartObject> const queue = session.getObject(assignedQueue);
    if (!queue)
      return;
    modify(queue)->touch();
    xcptref<SmartObject> const slot = queue->getChildWithName(slotName);
    xcptref<SmartObject> const entry = slot ? slot->getChildWithName(entryName) : xcptref<SmartObject>();
    if (!entry)
      return;
    modify(entry)->deleteChild(taskName);
    if (entry->getNumChildren() == 0)
      modify(slot)->deleteChild(entryName);
    if (slot->getNumChildren() == 0)
      modify(queue)->deleteChild(slotName);
  } catch (XException const& failure) {
    reportError(failure.what());
  } catch (odb_error const& failure) {
    reportError(failure.what());
  }
}
