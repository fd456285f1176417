// The connection thread's states, notifications, error handling and termination, on a thread
// whose loop only waits for wake-ups.
#include "network/PSocket.h"
#include "session/MemberProfile.h"
#include "session/VeskserverCommThread.h"
#include "session/tests/ServerSessionTestSupport.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using Status = VeskserverCommThread::ConnectStatus;

// A connection thread whose loop waits for wake-ups and notes what ConnectionProgress answers on
// its task each time it wakes.
class ProbeThread : public VeskserverCommThread
{
public:
  using VeskserverCommThread::VeskserverCommThread;
  using VeskserverCommThread::handleError;
  using VeskserverCommThread::setConnectedStatus;

  ~ProbeThread() override { terminate(true); }

  void start() { ASSERT_TRUE(startTask(&Run)); }
  // Whether the thread was woken since the last call (the loop not running).
  bool woken() { return wakeSemaphore.wait_with_timeout(0); }
  bool running() const { return threadStarted; }
  XString member() const
  {
    XString name;
    copyIdentity(&name, nullptr);
    return name;
  }
  XString password() const
  {
    XString secret;
    copyIdentity(nullptr, &secret);
    return secret;
  }

  std::atomic<int> wakeUps{0};
  std::atomic<int> progress{-1};

private:
  static void Run(void* started)
  {
    auto* thread = static_cast<ProbeThread*>(started);
    RunningLoop running(*thread);
    while (!thread->isTerminating()) {
      thread->wakeSemaphore.wait();
      thread->progress = ConnectionProgress(0, 0);
      ++thread->wakeUps;
    }
    thread->progress = ConnectionProgress(0, 0);
  }
};

std::atomic<int> statusChanges{0};
void countStatusChange(void const*)
{
  ++statusChanges;
}

class ConnectionThreadTest : public ServerSessionTest
{
protected:
  void SetUp() override
  {
    ServerSessionTest::SetUp();
    statusChanges = 0;
    VeskserverCommThread::MconnectStatusChangedCBs.add(&countStatusChange, nullptr);
  }
  void TearDown() override
  {
    VeskserverCommThread::MconnectStatusChangedCBs.remove(&countStatusChange);
    ServerSessionTest::TearDown();
  }

  ProbeThread probe{session, "jo", "s3cret"};
};

TEST_F(ConnectionThreadTest, NotificationsMoveTheStateAndWakeTheLoop)
{
  EXPECT_EQ(probe.getConnectedStatus(), VeskserverCommThread::kNoInternet);
  struct Step
  {
    Status before;
    void (*notify)(ProbeThread&);
    Status after;
    bool wakes;
  } const steps[] = {
    {VeskserverCommThread::kNoInternet, [](ProbeThread& t) { t.setInternetConnection(true); }, VeskserverCommThread::kReconnect, true},
    {VeskserverCommThread::kInvalidLogin, [](ProbeThread& t) { t.setInternetConnection(true); }, VeskserverCommThread::kInvalidLogin, false},
    {VeskserverCommThread::kOffline, [](ProbeThread& t) { t.setInternetConnection(true); }, VeskserverCommThread::kOffline, false},
    {VeskserverCommThread::kConnected, [](ProbeThread& t) { t.setInternetConnection(false); }, VeskserverCommThread::kNoInternet, true},
    {VeskserverCommThread::kConnected, [](ProbeThread& t) { t.setManualOffline(true); }, VeskserverCommThread::kOffline, true},
    {VeskserverCommThread::kOffline, [](ProbeThread& t) { t.setManualOffline(false); }, VeskserverCommThread::kReconnect, true},
    {VeskserverCommThread::kInvalidLogin, [](ProbeThread& t) { t.httpProxyChanged(nullptr); }, VeskserverCommThread::kReconnect, true},
  };
  for (Step const& step : steps) {
    probe.setConnectedStatus(step.before);
    while (probe.woken()) {
    }
    step.notify(probe);
    EXPECT_EQ(probe.getConnectedStatus(), step.after) << "from " << step.before;
    EXPECT_EQ(probe.woken(), step.wakes) << "from " << step.before;
  }
}

TEST_F(ConnectionThreadTest, TheChangeCallbacksRunOnlyOnEnteringOrLeavingConnected)
{
  probe.setConnectedStatus(VeskserverCommThread::kReconnect);
  probe.setConnectedStatus(VeskserverCommThread::kSocketOpen);
  EXPECT_EQ(statusChanges, 0);
  probe.setConnectedStatus(VeskserverCommThread::kConnected);
  EXPECT_EQ(statusChanges, 1);
  probe.setConnectedStatus(VeskserverCommThread::kConnected);
  EXPECT_EQ(statusChanges, 1);
  probe.setConnectedStatus(VeskserverCommThread::kReconnect);
  EXPECT_EQ(statusChanges, 2);
  probe.setConnectedStatus(VeskserverCommThread::kNoInternet);
  EXPECT_EQ(statusChanges, 2);
}

// The loop of a connected thread ends while a listener of the state cannot do its work (its
// transaction timed out on a lock that the outbox's request under way holds, as at the end of a
// program whose service stopped answering): the end is reported and terminate returns.
TEST_F(ConnectionThreadTest, AListenerThatFailsAtTheLoopsEndLetsTheLoopEnd)
{
  auto const failing = [](void const*) { throw XException("Lock wait timed out"); };
  probe.setConnectedStatus(VeskserverCommThread::kConnected);
  probe.start();
  VeskserverCommThread::MconnectStatusChangedCBs.add(failing, nullptr);
  probe.terminate(true);
  VeskserverCommThread::MconnectStatusChangedCBs.remove(failing);
  EXPECT_FALSE(probe.running());
  EXPECT_EQ(probe.getConnectedStatus(), VeskserverCommThread::kThreadEnded);
}

TEST_F(ConnectionThreadTest, ErrorsDecideBetweenInvalidLoginAndNoInternet)
{
  static Status seenByCallBack;
  static int invalidLogins;
  CallBack invalidLogin(
    [](void const* thread) {
      ++invalidLogins;
      seenByCallBack = static_cast<ProbeThread const*>(thread)->getConnectedStatus();
    },
    &probe);
  probe.setInvalidLoginCallBack(invalidLogin);

  struct Case
  {
    std::string text;
    Status after;
    int invalidLogins;
  } const cases[] = {
    {"401 Unauthorized", VeskserverCommThread::kInvalidLogin, 1},
    {std::string(PSocket::kNoCnxnToServer) + "server:80\".", VeskserverCommThread::kNoInternet, 0},
    {"Session has already been closed", VeskserverCommThread::kReconnect, 0},
    // Both: the callback runs in kInvalidLogin, and the state ends in kNoInternet.
    {std::string("401 Unauthorized ") + PSocket::kNoCnxnToServer + "proxy:8080\".", VeskserverCommThread::kNoInternet, 1},
  };
  for (Case const& each : cases) {
    probe.setConnectedStatus(VeskserverCommThread::kReconnect);
    invalidLogins = 0;
    seenByCallBack = VeskserverCommThread::kReconnect;
    probe.handleError(XException(each.text.c_str()));
    EXPECT_EQ(probe.getConnectedStatus(), each.after) << each.text;
    EXPECT_EQ(invalidLogins, each.invalidLogins) << each.text;
    if (each.invalidLogins) {
      EXPECT_EQ(seenByCallBack, VeskserverCommThread::kInvalidLogin) << each.text;
    }
  }
}

TEST_F(ConnectionThreadTest, ANewNameOrPasswordIsTakenFromTheProfile)
{
  ProbeThread nameless(session, "", "");
  MemberProfile::SetMemberPassword(session, "jo", "n3w", false);
  XString const jo("jo");
  nameless.setConnectedStatus(VeskserverCommThread::kInvalidLogin);
  nameless.memberNameOrPasswordUpdated(&jo);
  EXPECT_EQ(nameless.member(), "jo");
  EXPECT_EQ(nameless.password(), "n3w");
  EXPECT_EQ(nameless.getConnectedStatus(), VeskserverCommThread::kReconnect);
  EXPECT_TRUE(nameless.woken());

  // Another member's change leaves the session's identity as it is.
  XString const kim("kim");
  probe.memberNameOrPasswordUpdated(&kim);
  EXPECT_EQ(probe.member(), "jo");
  EXPECT_EQ(probe.password(), "s3cret");
  EXPECT_EQ(probe.getConnectedStatus(), VeskserverCommThread::kReconnect);
}

TEST_F(ConnectionThreadTest, EachThreadStopsThroughItsOwnFlag)
{
  // Nothing to stop: returns at once.
  probe.terminate(true);
  EXPECT_FALSE(probe.isTerminating());

  ProbeThread other(session, "kim", "pw");
  probe.start();
  other.start();
  probe.terminate(false);
  EXPECT_TRUE(probe.isTerminating());
  ASSERT_TRUE(eventually([&] { return !probe.running(); }));
  EXPECT_EQ(probe.getConnectedStatus(), VeskserverCommThread::kThreadEnded);
  EXPECT_EQ(probe.progress, 0) << "the stopping loop's reads are abandoned";

  // The other thread runs on, its reads carry on, and it ends when it is told to.
  EXPECT_FALSE(other.isTerminating());
  other.httpProxyChanged(nullptr);
  ASSERT_TRUE(eventually([&] { return other.wakeUps >= 1; }));
  EXPECT_EQ(other.progress, 1);
  EXPECT_TRUE(other.running());
  other.terminate(true);
  EXPECT_FALSE(other.running());
  EXPECT_EQ(other.getConnectedStatus(), VeskserverCommThread::kThreadEnded);

  // A thread made later runs as the first did.
  ProbeThread later(session, "jo", "s3cret");
  later.start();
  later.setInternetConnection(true);
  ASSERT_TRUE(eventually([&] { return later.wakeUps >= 1; }));
  EXPECT_EQ(later.progress, 1);
  EXPECT_EQ(VeskserverCommThread::ConnectionProgress(0, 0), 1) << "no loop runs on the test's thread";
}

} // namespace
