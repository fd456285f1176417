#pragma once
// A server session that lives on a background task of its own and keeps reconnecting: the
// dispatcher and the outbox. It gives their loops a connection state that windows watch, a
// wake-up semaphore, a stop flag, a retry interval, and the reactions to a changed proxy, a
// changed member name or password, a lost internet connection and the member's offline switch.
//
// The states (ConnectStatus): every thread starts in kNoInternet and does nothing until a
// notification moves it to kReconnect; its loop then connects (kSocketOpen), begins a session
// (kConnected) and works until the next failure. kInvalidLogin and kNoInternet (and kOffline
// for the dispatcher) hold the loop in a wait until a notification, except a kNoInternet that
// a refused connection brought (handleError): then the loop tries again on its own after a
// pause that grows with each refused attempt, and at once when any request or the dispatcher's
// session reaches the service (ServerComm::ServiceReached). MconnectStatusChangedCBs runs only
// when a thread enters or leaves kConnected.
//
// Each thread stops through a flag of its own: terminating one thread (destroying the outbox,
// say) leaves every other running, and a thread made later in the process runs normally. A
// subclass's loop keeps to this protocol: it runs inside a RunningLoop, tests isTerminating() at
// the top of each pass and after each blocking step, waits on wakeSemaphore while its state says
// it must not work (waitForWork), and after a failure calls handleError and, unless it is
// terminating or in kNoInternet, sleep(kRetryInterval). The notifications may come from any thread.
#include "network/CallBacks.h"
#include "objects/model/SmartManager.h"
#include "platform/odb/task.h"
#include "session/VeskserverComm.h"
#include "utility/CallBack.h"
#include "utility/XObject.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class XException;

class VeskserverCommThread : public VeskserverComm, public XObject
{
public:
  enum ConnectStatus
  {
    kReconnect = 0,   // a connection is to be made (again)
    kSocketOpen = 1,  // the connection is open, the session not yet begun
    kConnected = 2,   // the session is running
    kInvalidLogin = 3,
    kThreadEnded = 4,
    kNoInternet = 6,
    kOffline = 7      // switched off by the member, or the service redirected the session
  };

  // The wait after a failed connection attempt or an error.
  static std::chrono::milliseconds kRetryInterval;
  // The pause before a thread that found its connection refused tries again: the first, doubled
  // after each refused attempt up to the longest.
  static std::chrono::milliseconds MfirstReconnectPause;
  static std::chrono::milliseconds MlongestReconnectPause;
  // Run, with no argument, whenever a thread enters or leaves kConnected.
  static CallBacks MconnectStatusChangedCBs;
  // The task that the loops run on: priority and stack size.
  static constexpr int kTaskPriority = task::pri_normal;
  static constexpr size_t kTaskStackSize = 0x40000;

  VeskserverCommThread(SmartManager& db, char const* member, char const* password);
  VeskserverCommThread(SmartManager& db, char const* member, char const* password,
                       char const* serverSystem, char const* vendor);
  // Terminates the loop and waits for it. A subclass whose loop uses its own members calls
  // terminate(true) in its own destructor first.
  ~VeskserverCommThread() override;

  ConnectStatus getConnectedStatus() const { return connectStatus.load(); }

  // false: kNoInternet. true: from kNoInternet only, kReconnect (otherwise nothing, nobody woken);
  // not while the pause after a refused connection lasts, which the internet connection that was
  // there all along does not end (the messenger reports it every second).
  void setInternetConnection(bool connected);
  // true: kOffline. false: kReconnect.
  void setManualOffline(bool offline);
  // Run when the service rejects the member's name or password.
  void setInvalidLoginCallBack(CallBack& callBack);

  // Callback entry points: a changed proxy; a changed member name or password (the argument is
  // the member's name as an XString*). Both lead to kReconnect.
  void httpProxyChanged(void const*);
  void memberNameOrPasswordUpdated(void const* memberName);

  // Asks the loop to end; with wait, returns once it has ended. Nothing when no loop was started
  // or it has already ended.
  void terminate(bool wait);
  bool isTerminating() const { return terminateRequested.load(); }

  // The progress function the loops give their sockets' HTTP reads: 0 (abandon the read) once
  // the loop of the calling task is terminating, else 1.
  static int ConnectionProgress(unsigned int done, unsigned int total);

protected:
  // Marks a loop running on the calling task for its lifetime, so that the task's reads answer
  // to ConnectionProgress. Ending, it reports the loop ended: state kThreadEnded, and
  // terminate(true) returns. Nothing of the thread object may be used after it ends.
  class RunningLoop
  {
  public:
    explicit RunningLoop(VeskserverCommThread& thread);
    ~RunningLoop();
    RunningLoop(RunningLoop const&) = delete;
    RunningLoop& operator=(RunningLoop const&) = delete;

  private:
    VeskserverCommThread& thread;
  };

  // Ends at once a wait of the loop on the service (a read of its connection), from the thread
  // that terminates it; nothing by default.
  virtual void endServiceWait() {}

  // Starts function(this) on a new task for the loop; false when no task could be started.
  bool startTask(task::fptr function);

  void setConnectedStatus(ConnectStatus status);
  // Sets next only while the state is still expected (a notification may have changed it);
  // whether it did.
  bool changeConnectedStatus(ConnectStatus expected, ConnectStatus next);
  // "401 Unauthorized" in the text: kInvalidLogin and the invalid-login callback; then, the
  // failed-connection text: kNoInternet.
  void handleError(XException const& error);
  // The wait of a loop whose state says it must not work: until a wake-up; in a kNoInternet
  // that a refused connection brought, at most the reconnect pause, after which the state is
  // kReconnect.
  void waitForWork();
  // Waits at most that long on wakeSemaphore; a wake-up ends it early.
  void sleep(std::chrono::milliseconds interval);
  void sleep(unsigned long seconds) { sleep(std::chrono::seconds(seconds)); }

  std::atomic<ConnectStatus> connectStatus{kNoInternet};
  // True from the start of the loop's task until its loop has ended.
  std::atomic<bool> threadStarted{false};
  semaphore wakeSemaphore{0, 1000000};

private:
  // Runs MconnectStatusChangedCBs when the change from old to now entered or left kConnected.
  void reportStatusChange(ConnectStatus old, ConnectStatus now);
  // The service answered someone: a thread parked by a refused connection tries again now.
  void serviceReached(void const*);

  // The kNoInternet state was entered through a refused connection, not reported.
  std::atomic<bool> connectionRefused{false};
  // The next reconnect pause; zero: the first.
  std::atomic<int64_t> reconnectPauseMs{0};

  std::atomic<bool> terminateRequested{false};
  std::mutex invalidLoginLock;
  CallBack invalidLoginCB;
  // The loop's end: threadStarted drops under this lock, which terminate(true) waits on.
  std::mutex endLock;
  std::condition_variable loopEnded;
  // The session's end stops the loop first; last, so that it goes first.
  SmartManager::Work work;
};
