#include "session/RefreshCallBacks.h"

#include <algorithm>
#include <condition_variable>
#include <thread>
#include <utility>
#include <vector>

std::mutex RefreshCallBacks::Mlock;

namespace {

// The objects whose copied callbacks run, with the thread running each; under Mlock.
std::vector<std::pair<XObject const*, std::thread::id>> runningOn;
std::condition_variable runEnded;
thread_local RefreshCallBacks::Run* currentRun = nullptr;

} // namespace

void RefreshCallBacks::Copy(CallBack const& callBack, CallBack& out, Dispatch* dispatch)
{
  {
    std::lock_guard<std::mutex> const guard(Mlock);
    out = callBack;
    if (currentRun && !currentRun->object && out.getObject()) {
      currentRun->object = out.getObject();
      runningOn.emplace_back(currentRun->object, std::this_thread::get_id());
    }
  }
  out.setArgument(dispatch);
}

void RefreshCallBacks::Bind(CallBack& callBack, CallBack const& to)
{
  std::lock_guard<std::mutex> const guard(Mlock);
  callBack = to;
}

RefreshCallBacks::Run::Run() : outer(currentRun)
{
  currentRun = this;
}

RefreshCallBacks::Run::~Run()
{
  currentRun = outer;
  if (!object)
    return;
  {
    std::lock_guard<std::mutex> const guard(Mlock);
    auto const mine = std::find(runningOn.begin(), runningOn.end(),
                                std::make_pair(object, std::this_thread::get_id()));
    if (mine != runningOn.end())
      runningOn.erase(mine);
  }
  runEnded.notify_all();
}

void RefreshCallBacks::WaitForRunsOn(XObject const* object)
{
  std::unique_lock<std::mutex> guard(Mlock);
  std::thread::id const self = std::this_thread::get_id();
  runEnded.wait(guard, [&] {
    return std::none_of(runningOn.begin(), runningOn.end(),
                        [&](auto const& run) { return run.first == object && run.second != self; });
  });
}
