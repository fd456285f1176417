#include "objects/model/SmartManagerThread.h"

#include "platform/odb/console.h"
#include "utility/XException.h"

#include <utility>

namespace
{
constexpr size_t kWorkerStackSize = 262144;

void logFailure(std::exception_ptr const& failed)
{
  try {
    std::rethrow_exception(failed);
  } catch (std::exception const& error) {
    console::to_log("A call on a session worker failed: %s\n", error.what());
  } catch (...) {
    console::to_log("A call on a session worker failed\n");
  }
}
}

SmartManagerThread::SmartManagerThread() = default;

SmartManagerThread::~SmartManagerThread()
{
  endWork();
  terminate(true);
  if (started)
    taskEnded.wait();
}

void SmartManagerThread::start(char const* configFile, bool loadDataLibraries, char const* libraryArgument)
{
  // A second start would connect the session again under the running worker's feet.
  if (started)
    throw XException("The session worker has already been started.");
  connect(configFile, loadDataLibraries, libraryArgument);
  started = true;
  if (!task::create(&SmartManagerThread::taskEntry, this, task::pri_normal, kWorkerStackSize)) {
    started = false;
    throw XException("The task of a session worker could not be started.");
  }
}

void SmartManagerThread::call(Call fn, void const* arg)
{
  verifyServing();
  argument = arg;
  function = fn;
  post();
}

void SmartManagerThread::callScheduler(TaskScheduler* posted, TaskScheduler::SchedulerOperation op,
                                       void const* arg)
{
  verifyServing();
  argument = arg;
  scheduler = posted;
  schedulerOperation = op;
  post();
}

void SmartManagerThread::signalDone(bool skip)
{
  if (!skip)
    done.signal();
}

void SmartManagerThread::terminate(bool wait)
{
  // A worker never started has no task to stop or to wait for.
  if (!started || finished)
    return;
  stop = true;
  requests.signal();
  if (!wait)
    return;
  while (!finished)
    done.wait();
}

void SmartManagerThread::taskEntry(void* self)
{
  static_cast<SmartManagerThread*>(self)->run();
}

void SmartManagerThread::run()
{
  try {
    attach();
  } catch (std::exception const& error) {
    // Unattached, the calls would write through no session: the task ends in order instead.
    console::to_log("A session worker could not attach to its database: %s\n", error.what());
    stop = true;
  }
  while (!stop) {
    requests.wait();
    if (stop)
      break;
    carryOut();
    done.signal();
  }
  finished = true;
  done.signal();
  // The owner may destroy this object as soon as it sees this.
  taskEnded.signal();
}

void SmartManagerThread::post()
{
  {
    std::lock_guard<std::mutex> guard(failureLock);
    failure = nullptr;
  }
  requests.signal();
  done.wait();
  std::exception_ptr failed;
  {
    std::lock_guard<std::mutex> guard(failureLock);
    failed = std::exchange(failure, nullptr);
  }
  if (failed)
    std::rethrow_exception(failed);
}

void SmartManagerThread::carryOut()
{
  // An escaping exception would end the task and leave its poster waiting for ever: it goes
  // to the poster instead, and the worker serves on.
  std::exception_ptr failed;
  try {
    if (function)
      function(*this, argument);
    else if (scheduler && schedulerOperation)
      (scheduler->*schedulerOperation)(*this, argument);
  } catch (...) {
    failed = std::current_exception();
    logFailure(failed);
  }
  function = nullptr;
  scheduler = nullptr;
  schedulerOperation = nullptr;
  std::lock_guard<std::mutex> guard(failureLock);
  failure = failed;
}

void SmartManagerThread::verifyServing() const
{
  // A post that no task will serve would wait for ever.
  if (!started || stop || finished)
    throw XException("The session worker is not running.");
}
