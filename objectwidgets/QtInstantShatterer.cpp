#include "objectwidgets/QtInstantShatterer.h"

#include "network/Log.h"
#include "objects/model/SmartHammer.h"
#include "utility/MeatRack.h"

#include <QDeadlineTimer>

#include <mutex>

uint32_t QtInstantShatterer::MwaitMs = 60 * 1000;

namespace
{

std::mutex shatterersLock;

// The removal threads, kept to the end of the process; what is left of them there is reachable.
MeatRack& shatterers()
{
  static MeatRack* const threads = new MeatRack();
  return *threads;
}

// Deletes the finished threads of the list; the number of those left.
uint32_t deleteFinished()
{
  MeatRack& threads = shatterers();
  for (MeatIter it = threads.getFirstHook(); !it.isNull();) {
    auto* thread = static_cast<QtInstantShatterer*>(threads.getAt(it));
    if (!thread->isFinished()) {
      threads.getNext(it);
      continue;
    }
    threads.removeAt(it);
    delete thread;
  }
  return threads.getLength();
}

// At the end of the process the removals still running are waited for, within the limit.
struct ShatterersAtExit
{
  ~ShatterersAtExit() { QtInstantShatterer::DeleteAllShatterers(); }
} const shatterersAtExit;

} // namespace

QtInstantShatterer::QtInstantShatterer(SmartHammer* hammer) : hammer(hammer)
{
}

QtInstantShatterer::~QtInstantShatterer() = default;

void QtInstantShatterer::run()
{
  delete hammer;
  hammer = nullptr;
}

void QtInstantShatterer::ShatterInstantly(void* started)
{
  auto* thread = new QtInstantShatterer(static_cast<SmartHammer*>(started));
  thread->start();
  if (!thread->isRunning() && !thread->isFinished()) {
    // No thread: the removal runs here rather than being lost.
    Log() << "WARNING: no thread could be started for the removal of a branch; it is removed at once.";
    thread->run();
    delete thread;
    DeleteDoneShatterers();
    return;
  }
  {
    std::lock_guard<std::mutex> locked(shatterersLock);
    shatterers().addLast(thread);
  }
  DeleteDoneShatterers();
}

void QtInstantShatterer::DeleteDoneShatterers()
{
  std::lock_guard<std::mutex> locked(shatterersLock);
  deleteFinished();
}

bool QtInstantShatterer::DeleteAllShatterers()
{
  std::lock_guard<std::mutex> locked(shatterersLock);
  QDeadlineTimer const deadline(MwaitMs);
  MeatRack& threads = shatterers();
  for (MeatIter it = threads.getFirstHook(); !it.isNull();)
    static_cast<QtInstantShatterer*>(threads.getNext(it))->wait(deadline);
  uint32_t const left = deleteFinished();
  if (left != 0)
    Log() << "WARNING: " << left << " removals of branches are still running.";
  return left == 0;
}

uint32_t QtInstantShatterer::GetNumShatterers()
{
  std::lock_guard<std::mutex> locked(shatterersLock);
  return shatterers().getLength();
}
