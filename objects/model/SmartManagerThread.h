#pragma once
#include "objects/model/SmartManager.h"
#include "objects/services/TaskScheduler.h"
#include "platform/odb/task.h"

#include <atomic>
#include <exception>
#include <mutex>

// A session whose database work runs on a task of its own: other threads post a call and sleep
// until the task has carried it out, so every call runs under the worker's attachment. One
// thread posts at a time; the posters serialise their posts themselves.
class SmartManagerThread : public SmartManager
{
public:
  using Call = void (*)(SmartManager& session, void const* argument);

  SmartManagerThread();
  // Stops the task and waits for it first: it uses the semaphores and the database to its end.
  ~SmartManagerThread() override;

  // Connects on the calling thread, then starts the worker task; a failing connect starts none.
  // A worker is started once: a further start throws XException and changes nothing.
  void start(char const* configFile, bool loadDataLibraries, char const* libraryArgument);
  // Runs fn(*this, arg) on the worker and waits for it. What the call throws is thrown here;
  // the worker goes on serving. Throws XException when the worker is not serving.
  void call(Call fn, void const* arg);
  // The same with scheduler's operation.
  void callScheduler(TaskScheduler* scheduler, TaskScheduler::SchedulerOperation op, void const* arg);
  // With skip false, lets the next post return at once, before its call has run.
  void signalDone(bool skip);
  // Asks the task to stop after the call it runs; with wait, returns when it has finished.
  void terminate(bool wait);

  static void taskEntry(void* self);

protected:
  void run();

private:
  // Posts the fields set by the caller and waits until the worker is done with them.
  void post();
  void carryOut();
  void verifyServing() const;

  void const* argument = nullptr;
  Call function = nullptr;
  TaskScheduler::SchedulerOperation schedulerOperation = nullptr;
  TaskScheduler* scheduler = nullptr;
  std::atomic<bool> stop{false};
  std::atomic<bool> finished{false};
  semaphore requests{0, 1000000};
  semaphore done{0, 1000000};
  // Whether start has started the task.
  bool started = false;
  // Raised by the task as its last touch of this object: the flags and the done semaphore
  // alone cannot tell that the task has left them.
  event taskEnded;
  // What the last call threw, for its poster to rethrow; guarded, as a poster that did not
  // wait may look while the call still runs.
  std::mutex failureLock;
  std::exception_ptr failure;
};
