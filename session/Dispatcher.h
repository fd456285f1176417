#pragma once
// The member's message session with the post office of the hosted service: the way changes made
// elsewhere reach this client. A singleton (InitializePrimary, Get, Destroy) whose task keeps one
// connection of its own open, begins a post-office session and waits in a long poll for the
// member's messages. When the post office reports some, the dispatcher fetches them as an
// exported branch, merges them into the member's folder of messages to dispatch
// (entity(member)~Dispatcher~MessagesToDispatch), tells the post office up to which message it
// has them, and hands each in name order to the callback its class names (Message::getDispatcher)
// with a Dispatch. The callbacks run on the dispatcher's task and use its session for their own
// requests. A message whose callback fails waits kRetryInterval for its next attempt while the
// messages behind it go on, except those of its own class, which keep their order behind it;
// one that keeps failing is moved aside to entity(member)~Dispatcher~FailedToDispatch, with the
// error as its "DispatchError".
//
// The exchanges of a session, each a GET on the dispatcher's connection:
//   begin   /cgistub?page=beginSession&vendor=Tormix&expert=PostOffice&function=listenForMessages
//           &login=..&password=..&version=Dispatcher:2007.01.19...   ("forceMessagesHere" after
//           "203 Already connected") -> "200 OK" with "SessionID=id"
//   wait    /cgistub?page=session&function=waitForMessages&expert=PostOffice&vendor=Tormix
//           &sessionID=id -> blanks now and then, a line feed, then "200 OK" or "301 Moved
//           Permanently" (the session was taken elsewhere: state kOffline)
//   fetch   /dispatcher?page=session&sessionID=id&vendor=Tormix&expert=PostOffice
//           &function=retrieveMessages -> the export of a branch whose children are the messages
//   ack     /cgistub?page=session&function=deleteMessages&sessionID=id&lastRetrieved=name
//
// Requests on the session from another task than the dispatcher's wait until the dispatcher's
// exchange in progress (the long poll included) has ended.
#include "network/CallBacks.h"
#include "network/PSocket.h"
#include "objects/model/SmartPath.h"
#include "session/VeskserverCommThread.h"
#include "utility/XString.h"
#include "utility/XString2XStringMap.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "utility/BufferName.h"
class Message;
class SmartManager;
class SmartObject;

class Dispatcher : public VeskserverCommThread
{
public:
  static char const* const kExpert;
  static char const* const kVendor;
  static char const* const kSystemComponent;
  static char const* const kMessagesToDispatch;
  static char const* const kFailedToDispatch;
  // Values of a message in the dispatch folder: the failed attempts of its callback, and the
  // error of the last one once it is moved aside.
  static char const* const kDispatchAttempts;
  static char const* const kDispatchError;

  // Run after each session start, with the session identifier (an XString*) as argument.
  static CallBacks MconnectionEstablishedCB;
  // Run, with no argument, when the post office redirected the session elsewhere.
  static CallBacks MconnectionRedirectedCB;

  // Settings. The long poll ends when MkeepAliveBudget reads of MkeepAliveRead each bring no
  // blank (the post office's ping interval plus its grace: 90 reads of a second).
  static unsigned long MkeepAliveBudget;
  static std::chrono::milliseconds MkeepAliveRead;
  // The failed attempts after which a message is moved aside.
  static uint32_t MmaxDispatchAttempts;
  // Component name -> version, both URL-safe, sent at each session start (SetVersion), and the
  // lock of every use.
  static XString2XStringMap Mversions;
  static std::mutex MversionsLock;

  Dispatcher(SmartManager& db, char const* member, char const* password);
  ~Dispatcher() override;

  // The singleton. The first form reads the member's name and password from the profile. When
  // none exists: makes one, starts its task and registers it for changes of the member's name
  // or password, of the proxy and of the protocol. Destroy withdraws those, ends the task,
  // waits for it and deletes the dispatcher.
  static void InitializePrimary(SmartManager& db);
  static void InitializePrimary(SmartManager& db, char const* member, char const* password);
  static Dispatcher& Get();
  static bool IsInitialized();
  static void Destroy();
  // Enters component's version (both made URL-safe) in the versions sent at each session start.
  static void SetVersion(char const* component, char const* version);

  bool isConnected() const { return getConnectedStatus() == kConnected; }
  void startListeningThread();
  // Ends any session and makes the loop connect again (a changed protocol).
  void resetSocket(void const*);
  XString getSessionID() const;

  // Requests over the dispatcher's session, for the dispatch callbacks.
  void getContentFromServer(char const* vendor, char const* expert, char const* query, XString& answer);
  // The answer imported as a new branch linked nowhere; null when it held no object.
  xcptref<SmartObject> getObjectsFromServer(char const* vendor, char const* expert, char const* query);
  // Not on the session: content sent by PUT over the kept-alive connection with the member's
  // identity.
  xcptref<SmartObject> getObjectsFromServer(char const* vendor, char const* expert, char const* query,
                                            char const* content, unsigned long length);
  // The session function: "/dispatcher?page=session&sessionID=" id, then function.
  void callServerFunction(char const* function, XString& answer) override;

  // The folder of messages to dispatch (null while it does not exist) and its path.
  xcptref<SmartObject> getMessagesToDispatch();
  void getMessagesToDispatchPath(SmartPath& path) const;
  void getFailedToDispatchPath(SmartPath& path) const;

  // Puts a message addressed to the member's own name into the post office, which the member's
  // dispatcher sessions then receive: a Message when plain, else a RefreshMessage. server is the
  // host and port to name, null for the service's usual address; the first argument is unused.
  void sendQuickMessage(char const*, char const* subject, char const* server, bool plain);

protected:
  static void Listen(void* dispatcher);
  void listen();
  void sendListenRequest();
  void sendRequest(char const* page, char const* function, XString& answer);
  // The long poll; true when it was answered "messages are waiting", or with an answer that a
  // proxy on the way made unreadable (the fetch that follows finds out what there is).
  bool waitForEvent();
  // Reads the keep-alive blanks until the answer is due: a line feed, or the first byte of the
  // answer's status line, which a proxy that took the line feed for an empty line of its own sends
  // at once (it is given back for the answer's reader). False when the silence outlasted the
  // budget or the connection ended.
  bool keepConnectionAlive();
  // Whether the wait's answer begins with a status line; one that a proxy took the keep-alive
  // blanks for, keeping the rest of the header, has none.
  bool answerHasStatusLine();
  // Aborts the reads and writes of the session's connection, so that the long poll ends at the stop.
  void endServiceWait() override;
  void getResponse(XString& answer);
  XString getSessionIDfrom(XString const& answer);
  // Fetches, acknowledges and dispatches what is queued; whether the fetch brought any message.
  bool handleIncomingDispatches();
  void removeFromServer();
  void dispatchMessages();
  void freeSocket();
  // Connects the session's socket to the service or the proxy afresh; whether it is usable.
  bool openSocket();
  void appendVersion(XString& url) const;

private:
  // The loop's reaction to an error of a pass.
  void recover(XException const& error);
  // The session's connection, ready for a step: one that the peer has closed or said it would
  // close is opened again, so that no step depends on the connection of the step before (peers
  // that close between answers: a proxy, a balancer's idle limit, "Connection: close"). False
  // when there is none to use (the loop has let it go, or it cannot be used).
  bool readyConnection();
  // Writes a request for path on the ready connection; false when nothing was written.
  bool writeRequest(char const* path);
  // One step: the request for path and its answer. A step that the peer's closing of a connection
  // that had served before kept from its answer goes once more on a new connection. unwritten,
  // when given, is thrown when the request could not be written.
  void exchange(char const* path, XString& answer, char const* unwritten = nullptr);
  // Whether the step just tried met a connection that the peer closed or reset, after it had
  // served an answer, before any byte of this step's answer (LayeredSocket): the peer ended it as
  // the request went out, and the step may go again. Every step of the session bears a repeat:
  // the fetch takes nothing away, the acknowledgement names its last message, the wait only waits.
  bool closedBeforeTheAnswer();
  bool isSocketOpen();
  // The session identifier as it goes into an address.
  XString sessionParameter() const;
  // Counts a failed dispatch of the message; true when it has now been moved aside.
  bool countFailure(xcptref<SmartObject> const& folder, char const* name, char const* error);
  // Moves the message to the folder of failed ones with the error; whether it was there.
  bool moveAside(xcptref<SmartObject> const& folder, char const* name, char const* error);
  // Runs the message's callback; whether it is done with (dispatched or moved aside), not
  // waiting for another attempt. Throws when the failure ended the session.
  bool deliver(xcptref<SmartObject> const& folder, char const* name, xcptref<Message> const& message);
  // How long until the first waiting message is due again; none when nothing waits.
  std::optional<std::chrono::milliseconds> untilNextRetry() const;

  // When each message that waits for its next attempt last failed, by name; the task's alone.
  std::map<std::string, std::chrono::steady_clock::time_point> lastFailed;
  XString sessionID;
  // Guards sessionID alone, so that it can be read while the long poll holds the socket.
  mutable std::mutex sessionLock;
  PSocket socket;
  // Guards which socket the connection is, apart from socketLock (which the long poll holds), so
  // that the stop can abort the one in use.
  std::mutex socketChange;
  // Held for each exchange on the socket.
  mutable std::recursive_mutex socketLock;

  static Dispatcher* Mprimary;
  static std::mutex MprimaryLock;
};
