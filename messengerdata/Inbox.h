#pragma once
// A post-office session that listens on a task of its own. The task keeps one kept-alive
// connection to the hosted service, announces the member with a listen request ("203 Already
// connected" answered by the reconnect function), and then, pass after pass, lets the subclass
// synchronise (syncWithServer) and waits for the post office to report an event on the session:
// blanks keep the wait alive, a line feed ends it, and ninety seconds of silence end it as
// "410 Gone". The task idles while the inbox is suspended or offline (it starts offline), waits
// twenty seconds after any failure and then announces the member again; "Invalid Login
// Information" suspends the inbox until suspendListen(false).
//
// Each inbox stops through a flag of its own: destroying one leaves every other running. A
// subclass whose synchronisation uses its own members calls stopListening() first thing in its
// destructor. The session identifier is never written to the log.
#include "messengerdata/PostOfficeBox.h"
#include "network/PSocket.h"
#include "objects/model/SmartManager.h"
#include "objects/model/xcptref.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

class SmartObject;

class Inbox : public PostOfficeBox
{
public:
  static char const* const kMessagesToDispatch;
  // The length of the inbox's second (every wait counts in seconds of it), a setting for tests.
  static std::chrono::milliseconds Msecond;

  // Both start the inbox task; version goes into the listen request made URL-safe.
  Inbox(SmartManager& db, char const* member, char const* password, void (*fn)(void const*), void const* data,
        char const* version, bool log);
  Inbox(SmartManager& db, char const* member, char const* password, void* object, CallBack::Method fn,
        void const* data, char const* version, bool log);
  // Stops this inbox's task, waits for it and closes the connection.
  ~Inbox() override;

  bool isConnected() const { return connected; }

protected:
  // Further parameters of the listen request; none here.
  virtual void appendListenURLattributes(XString& url) const;
  // The subclass's synchronisation, once per pass.
  virtual void syncWithServer() = 0;

  // Ends this inbox's task and waits until it has ended; nothing when it has ended.
  void stopListening();
  bool isStopping() const { return stopRequested; }

  void listen();
  static void Initiate(void* inbox);
  void sendListenRequest();
  void waitForEvent();
  // Whether the connection is alive once the post office reported its event.
  bool keepConnectionAlive();
  // The content of the next answer on the connection, empty when none came.
  void getResponse(XString& result);
  void getSessionIDfrom(XString const& answer);
  void appendVersion(XString& url) const;
  void freeSocket();
  // At most n of the inbox's seconds, ending early when the inbox stops.
  void sleep(unsigned long seconds);
  void updateFromServer();
  // The answer to "/" page "?page=session&sessionID=" identifier query, imported; null when it
  // held no object.
  xcptref<SmartObject> getObjectsFromServer(char const* page, char const* query);
  // 0 (abandon the read) once the inbox of the calling task stops, else 1.
  static int ConnectionProgress(unsigned done, unsigned total);

  bool isSocketUsable();
  // Writes a kept-alive GET of path on the connection; whether anything was written.
  bool writeRequest(char const* path);
  XString getSessionID() const;

  std::atomic<char const*> reconnectFunction{nullptr};
  std::atomic<char const*> listenFunction{nullptr};
  std::atomic<char const*> waitFunction{nullptr};

private:
  void recover(XException const& error, bool& listening);
  void startTask();

  std::atomic<bool> connected{false};
  bool log;
  XString sessionID;
  mutable std::mutex sessionLock;
  PSocket socket;
  XString version;
  std::atomic<bool> stopRequested{false};
  bool listeningEnded = false;
  std::mutex endLock;
  std::condition_variable ended;
  // The session's end stops the listening first; last, so that it goes first.
  SmartManager::Work work;
};
