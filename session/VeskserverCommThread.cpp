#include "session/VeskserverCommThread.h"

#include "network/Log.h"
#include "network/PConnection.h"
#include "network/PSocket.h"
#include "network/ServerComm.h"
#include "session/MemberProfile.h"
#include "utility/XException.h"

#include <algorithm>
#include <cstring>

namespace {

// The stop flag of the loop that runs on the calling task, for ConnectionProgress.
thread_local std::atomic<bool> const* loopStopFlag = nullptr;

} // namespace

std::chrono::milliseconds VeskserverCommThread::kRetryInterval = std::chrono::seconds(20);
std::chrono::milliseconds VeskserverCommThread::MfirstReconnectPause = std::chrono::seconds(5);
std::chrono::milliseconds VeskserverCommThread::MlongestReconnectPause = std::chrono::seconds(60);
CallBacks VeskserverCommThread::MconnectStatusChangedCBs;

VeskserverCommThread::VeskserverCommThread(SmartManager& db, char const* member, char const* password)
  : VeskserverComm(db, member, password), work(db, [this] { terminate(true); })
{
  ServerComm::MserviceReachedCBs.add(this, static_cast<CallBack::Method>(&VeskserverCommThread::serviceReached),
                                     nullptr);
}

VeskserverCommThread::VeskserverCommThread(SmartManager& db, char const* member, char const* password,
                                           char const* serverSystem, char const* vendor)
  : VeskserverComm(db, member, password, serverSystem, vendor), work(db, [this] { terminate(true); })
{
  ServerComm::MserviceReachedCBs.add(this, static_cast<CallBack::Method>(&VeskserverCommThread::serviceReached),
                                     nullptr);
}

VeskserverCommThread::~VeskserverCommThread()
{
  // Waits for a run of the list in progress.
  ServerComm::MserviceReachedCBs.removeFor(this);
  terminate(true);
}

VeskserverCommThread::RunningLoop::RunningLoop(VeskserverCommThread& running) : thread(running)
{
  loopStopFlag = &thread.terminateRequested;
}

VeskserverCommThread::RunningLoop::~RunningLoop()
{
  loopStopFlag = nullptr;
  thread.setConnectedStatus(kThreadEnded);
  // The last use of the thread object: the waiter of terminate(true) gets the lock only after
  // it is let go.
  std::lock_guard<std::mutex> guard(thread.endLock);
  thread.threadStarted = false;
  thread.loopEnded.notify_all();
}

bool VeskserverCommThread::startTask(task::fptr function)
{
  threadStarted = true;
  if (task::create(function, this, kTaskPriority, kTaskStackSize))
    return true;
  std::lock_guard<std::mutex> guard(endLock);
  threadStarted = false;
  loopEnded.notify_all();
  return false;
}

void VeskserverCommThread::setConnectedStatus(ConnectStatus status)
{
  reportStatusChange(connectStatus.exchange(status), status);
}

bool VeskserverCommThread::changeConnectedStatus(ConnectStatus expected, ConnectStatus next)
{
  ConnectStatus const old = expected;
  if (!connectStatus.compare_exchange_strong(expected, next))
    return false;
  reportStatusChange(old, next);
  return true;
}

void VeskserverCommThread::reportStatusChange(ConnectStatus old, ConnectStatus now)
{
  if ((old == kConnected) == (now == kConnected))
    return;
  // A listener that fails (its transaction waits in vain for a lock that a request under way
  // holds, say) is told in the log: the change stands, and the loop, or the end of the loop that
  // reports it, goes on.
  try {
    MconnectStatusChangedCBs.execute();
  } catch (std::exception const& failure) {
    Log() << "A listener of the connection's state failed: " << failure.what();
  }
}

void VeskserverCommThread::setInternetConnection(bool connected)
{
  if (!connected) {
    connectionRefused = false;
    setConnectedStatus(kNoInternet);
    wakeSemaphore.signal();
  } else if (!connectionRefused && changeConnectedStatus(kNoInternet, kReconnect)) {
    wakeSemaphore.signal();
  }
}

void VeskserverCommThread::setManualOffline(bool offline)
{
  setConnectedStatus(offline ? kOffline : kReconnect);
  wakeSemaphore.signal();
}

void VeskserverCommThread::setInvalidLoginCallBack(CallBack& callBack)
{
  std::lock_guard<std::mutex> guard(invalidLoginLock);
  invalidLoginCB = callBack;
}

void VeskserverCommThread::httpProxyChanged(void const*)
{
  setConnectedStatus(kReconnect);
  wakeSemaphore.signal();
}

void VeskserverCommThread::memberNameOrPasswordUpdated(void const* memberName)
{
  XString const name = memberName ? *static_cast<XString const*>(memberName) : XString();
  XString member;
  XString password;
  copyIdentity(&member, &password);
  if (member.isEmpty())
    member = name;
  if (member == name.getConst())
    password = MemberProfile::GetMemberPassword(getDB(), name, false);
  setIdentity(member, password);
  setConnectedStatus(kReconnect);
  wakeSemaphore.signal();
}

void VeskserverCommThread::terminate(bool wait)
{
  if (threadStarted) {
    terminateRequested = true;
    wakeSemaphore.signal();
    endServiceWait();
  }
  if (!wait)
    return;
  std::unique_lock<std::mutex> guard(endLock);
  loopEnded.wait(guard, [this] { return !threadStarted; });
}

int VeskserverCommThread::ConnectionProgress(unsigned int, unsigned int)
{
  return loopStopFlag && loopStopFlag->load() ? 0 : 1;
}

void VeskserverCommThread::handleError(XException const& error)
{
  char const* const text = error.what();
  if (strstr(text, PConnection::k401unauthorized)) {
    setConnectedStatus(kInvalidLogin);
    CallBack callBack;
    {
      std::lock_guard<std::mutex> guard(invalidLoginLock);
      callBack = invalidLoginCB;
    }
    callBack.execute();
  }
  if (strstr(text, PSocket::kNoCnxnToServer)) {
    connectionRefused = true;
    setConnectedStatus(kNoInternet);
    ServerComm::ServiceRefused();
  }
}

void VeskserverCommThread::waitForWork()
{
  if (getConnectedStatus() != kNoInternet || !connectionRefused) {
    wakeSemaphore.wait();
    return;
  }
  std::chrono::milliseconds const pause =
    reconnectPauseMs > 0 ? std::chrono::milliseconds(reconnectPauseMs.load()) : MfirstReconnectPause;
  if (wakeSemaphore.wait_with_timeout(pause.count()))
    return;
  reconnectPauseMs = std::min(pause * 2, std::max(MlongestReconnectPause, MfirstReconnectPause)).count();
  changeConnectedStatus(kNoInternet, kReconnect);
}

void VeskserverCommThread::serviceReached(void const*)
{
  reconnectPauseMs = 0;
  if (connectionRefused && changeConnectedStatus(kNoInternet, kReconnect))
    wakeSemaphore.signal();
}

void VeskserverCommThread::sleep(std::chrono::milliseconds interval)
{
  wakeSemaphore.wait_with_timeout(interval.count());
}
