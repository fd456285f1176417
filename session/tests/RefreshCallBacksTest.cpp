#include "session/RefreshCallBacks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A handler owner whose handler holds until the test lets it go.
class HeldHandler : public XObject
{
public:
  void handle(void const*)
  {
    std::unique_lock<std::mutex> guard(lock);
    entered = true;
    changed.notify_all();
    changed.wait(guard, [&] { return released; });
    finished = true;
  }
  void waitUntilEntered()
  {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [&] { return entered; });
  }
  void release()
  {
    std::lock_guard<std::mutex> const guard(lock);
    released = true;
    changed.notify_all();
  }

  std::mutex lock;
  std::condition_variable changed;
  bool entered = false;
  bool released = false;
  std::atomic<bool> finished{false};
};

class SelfEndingHandler : public XObject
{
public:
  void handle(void const*)
  {
    RefreshCallBacks::WaitForRunsOn(this);
    ended = true;
  }
  bool ended = false;
};

// As the dispatcher's task takes and runs one message's callback.
void dispatchOnce(CallBack const& bound)
{
  RefreshCallBacks::Run const run;
  CallBack out;
  RefreshCallBacks::Copy(bound, out, nullptr);
  out.execute();
}

} // namespace

TEST(RefreshCallBacksTest, AnOwnerWaitsForAHandlerTakenBeforeItWasUnbound)
{
  HeldHandler owner;
  CallBack bound;
  RefreshCallBacks::Bind(bound, CallBack(&owner, static_cast<CallBack::Method>(&HeldHandler::handle), nullptr));
  std::thread dispatcher([&] { dispatchOnce(bound); });
  owner.waitUntilEntered();

  RefreshCallBacks::Bind(bound, CallBack());
  bool finishedWhenTheWaitEnded = false;
  std::thread closer([&] {
    RefreshCallBacks::WaitForRunsOn(&owner);
    finishedWhenTheWaitEnded = owner.finished;
  });
  owner.release();
  closer.join();
  dispatcher.join();
  EXPECT_TRUE(finishedWhenTheWaitEnded);

  // Nothing runs any more: the wait returns at once, also for an object never bound.
  RefreshCallBacks::WaitForRunsOn(&owner);
  HeldHandler other;
  RefreshCallBacks::WaitForRunsOn(&other);
}

TEST(RefreshCallBacksTest, AHandlerMayEndItsOwnOwnerAndACopyOutsideARunIsNotCounted)
{
  SelfEndingHandler owner;
  CallBack const bound(&owner, static_cast<CallBack::Method>(&SelfEndingHandler::handle), nullptr);
  std::thread dispatcher([&] { dispatchOnce(bound); });
  dispatcher.join();
  EXPECT_TRUE(owner.ended);

  CallBack copied;
  RefreshCallBacks::Copy(bound, copied, nullptr);
  RefreshCallBacks::WaitForRunsOn(&owner);
}
