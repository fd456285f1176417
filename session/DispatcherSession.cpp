// The dispatcher's loop and its exchanges with the post office: the session start, the long
// poll, the fetch, the acknowledgement and the dispatch of the fetched messages.
#include "session/Dispatcher.h"

#include "network/HTMLcontent.h"
#include "network/HTTPexception.h"
#include "network/LayeredSocket.h"
#include "network/Log.h"
#include "network/PConnection.h"
#include "network/ServerActivity.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/socket.h"
#include "session/Dispatch.h"
#include "session/Message.h"
#include "session/RefreshCallBacks.h"
#include "utility/Buffer.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr size_t kResponseBufferSize = 0x10000;
char const kNoResponse[] = "Broken pipe prevented server response retrieval.";
char const kNoContent[] = "Broken pipe prevented server content retrieval.";
char const kNoRemoval[] = "Broken pipe prevented message removal from server.";
char const kWriteFailed[] = "Failed to write across the server connection while retrieving content.";
char const kListeningDied[] = "410 Gone: Inbox listening connection to server died.";
char const kUnrecognized[] = "Received an unrecognized response from the server: ";
char const kRemovalFailed[] = "Failed to remove messages from server.  Server responded with \"";
char const kNotAMessage[] = "The object received is not a message.";
// How every HTTP answer's status line begins.
char const kStatusLineStart[] = "HTTP/";

// The states in which the loop waits for a notification.
bool dispatcherWaitsIn(VeskserverCommThread::ConnectStatus status)
{
  return status == VeskserverCommThread::kInvalidLogin || status == VeskserverCommThread::kNoInternet ||
         status == VeskserverCommThread::kOffline;
}

// text with "password=" and the password (as sent and as typed) masked, for an error that
// echoes a request.
XString withPasswordMasked(char const* text, XString const& password)
{
  XString masked(text);
  if (password.isEmpty())
    return masked;
  XString sent(password);
  Stringer::MakeURLsafe(sent);
  for (XString const& form : {sent, password}) {
    XString shown("password=");
    shown << form.getConst();
    masked.replace(shown, "password=********");
  }
  return masked;
}

} // namespace

void Dispatcher::listen()
{
  RunningLoop running(*this);
  // The last wait was answered "messages are waiting": a fetch after it that brings nothing
  // means the post office says so of an empty queue, and asking again at once would only
  // bring the same two answers again.
  bool toldWaiting = false;
  while (!isTerminating()) {
    try {
      getDB().attach();
      while (!isTerminating() && dispatcherWaitsIn(getConnectedStatus()))
        waitForWork();
      while (!isTerminating() && getConnectedStatus() == kReconnect) {
        if (openSocket())
          changeConnectedStatus(kReconnect, kSocketOpen);
        else
          sleep(kRetryInterval);
      }
      if (isTerminating())
        break;
      if (getConnectedStatus() == kSocketOpen) {
        sendListenRequest();
        XString const established = getSessionID();
        MconnectionEstablishedCB.execute(&established);
        changeConnectedStatus(kSocketOpen, kConnected);
        if (isTerminating())
          break;
      }
      if (getConnectedStatus() == kConnected) {
        bool const fetchedNothing = !handleIncomingDispatches();
        bool const emptyWhenToldWaiting = toldWaiting && fetchedNothing;
        toldWaiting = false;
        // While a message waits for its next attempt the long poll, which may last for minutes,
        // is not begun: the pause ends with a fetch, which brings what came meanwhile.
        if (std::optional<std::chrono::milliseconds> const pause = untilNextRetry()) {
          sleep(*pause);
        } else {
          if (emptyWhenToldWaiting)
            sleep(kRetryInterval);
          if (!isTerminating() && getConnectedStatus() == kConnected)
            toldWaiting = waitForEvent();
        }
      }
    } catch (XException const& error) {
      toldWaiting = false;
      recover(error);
    } catch (std::exception const& error) {
      toldWaiting = false;
      recover(XException(error.what()));
    } catch (...) {
      toldWaiting = false;
      recover(XException("Unknown error in the dispatcher's loop."));
    }
  }
}

void Dispatcher::recover(XException const& error)
{
  ConnectStatus const status = getConnectedStatus();
  if (status != kNoInternet && status != kOffline)
    setConnectedStatus(kReconnect);
  if (strstr(error.what(), PConnection::k303seeOther))
    freeSocket();
  if (!isSocketOpen() && !WasServerPortOverridden()) {
    // The next attempt looks the service's address up again.
    try {
      OverrideRemoteServerPort(nullptr);
    } catch (...) {
    }
  }
  handleError(error);
  if (isTerminating())
    return;
  Log() << "Dispatcher: " << error.what();
  // Without a connection the loop's wait for work is the pause.
  ConnectStatus const now = getConnectedStatus();
  if (now != kOffline && now != kNoInternet)
    sleep(kRetryInterval);
}

bool Dispatcher::openSocket()
{
  std::lock_guard<std::recursive_mutex> guard(socketLock);
  freeSocket();
  PSocket opened;
  ConnectToServerOrProxy(opened, "opening Dispatcher");
  {
    std::lock_guard<std::mutex> changing(socketChange);
    socket = opened.release();
    // A stop that came while it connected ends its first read.
    if (isTerminating() && socket.get())
      socket->abort_input();
  }
  return isSocketOpen();
}

bool Dispatcher::isSocketOpen()
{
  std::lock_guard<std::recursive_mutex> guard(socketLock);
  return !!socket && socket->is_ok();
}

void Dispatcher::freeSocket()
{
  std::lock_guard<std::recursive_mutex> guard(socketLock);
  {
    std::lock_guard<std::mutex> changing(socketChange);
    socket.close();
  }
}

void Dispatcher::endServiceWait()
{
  std::lock_guard<std::mutex> changing(socketChange);
  if (socket.get())
    socket->abort_input();
}

bool Dispatcher::readyConnection()
{
  std::lock_guard<std::recursive_mutex> guard(socketLock);
  if (!socket)
    return false;
  if (!socket->is_ok())
    openSocket();
  return isSocketOpen();
}

XString Dispatcher::getSessionID() const
{
  std::lock_guard<std::mutex> guard(sessionLock);
  return sessionID;
}

XString Dispatcher::sessionParameter() const
{
  XString parameter = getSessionID();
  Stringer::MakeURLsafe(parameter);
  return parameter;
}

bool Dispatcher::writeRequest(char const* path)
{
  XString const request = GetHTTPrequestFor(path);
  std::lock_guard<std::recursive_mutex> guard(socketLock);
  if (request.getLength() == 0 || !readyConnection())
    return false;
  if (auto* const layered = dynamic_cast<LayeredSocket*>(socket.get()))
    layered->startRequest();
  return socket->write(request.getConst(), request.getLength());
}

bool Dispatcher::closedBeforeTheAnswer()
{
  std::lock_guard<std::recursive_mutex> guard(socketLock);
  auto* const layered = dynamic_cast<LayeredSocket*>(socket.get());
  return layered && layered->wasDroppedBeforeTheAnswer();
}

void Dispatcher::exchange(char const* path, XString& answer, char const* unwritten)
{
  std::lock_guard<std::recursive_mutex> guard(socketLock);
  auto const step = [&] {
    if (!writeRequest(path) && unwritten)
      throw XException(unwritten);
    getResponse(answer);
  };
  try {
    step();
  } catch (XException const&) {
    if (!closedBeforeTheAnswer())
      throw;
    step();
  }
}

void Dispatcher::sendRequest(char const* page, char const* function, XString& answer)
{
  // A password changed in this program meanwhile is taken up here too.
  onIdentity([&](char const* member, XString& password) {
    SendOnNewestPassword(member, password, answer, [&](char const* identity) {
      XString path("/cgistub?page=");
      path << page << "&vendor=" << kVendor << "&expert=" << kExpert << "&function=" << function;
      AppendIdentity(path, member, identity);
      appendVersion(path);
      answer.empty();
      exchange(path, answer);
    });
  });
}

void Dispatcher::sendListenRequest()
{
  XString answer;
  sendRequest(kBeginSession, "listenForMessages", answer);
  if (answer.find(kServerInvalidLogin) >= 0)
    throw XException(PConnection::k401unauthorized);
  if (answer.find(kServerOK) < 0 && answer.find(kServerAlreadyConnected) >= 0) {
    // The member has a session elsewhere: it moves here.
    answer.empty();
    sendRequest(kBeginSession, "forceMessagesHere", answer);
  }
  XString const identifier = getSessionIDfrom(answer);
  std::lock_guard<std::mutex> guard(sessionLock);
  sessionID = identifier;
}

XString Dispatcher::getSessionIDfrom(XString const& answer)
{
  XString const identifier = GetSessionIDfrom(answer);
  if (identifier.isEmpty())
    throw XException(kNoSessionID);
  return identifier;
}

void Dispatcher::getResponse(XString& answer)
{
  std::lock_guard<std::recursive_mutex> guard(socketLock);
  if (!isSocketOpen())
    throw XException(kNoResponse);
  // An end that abandons the exchanges cuts this one too: the work that waits on it (a skill set's
  // update in a dispatched message) may hold a lock that the end's last events wait for.
  ExchangeUnderWay const exchanging(socket.get());
  socket->setProgressFn(&VeskserverCommThread::ConnectionProgress);
  socket->setProgressInterval(1);
  std::unique_ptr<char[]> const working(new char[kResponseBufferSize]);
  size_t length = 0;
  char* header = nullptr;
  char* const content = socket->readHTTPcontent(working.get(), kResponseBufferSize, length, 0, &header, 1);
  std::unique_ptr<char, decltype(&free)> const ownedContent(content, &free);
  std::unique_ptr<char, decltype(&free)> const ownedHeader(header, &free);
  // An answer that broke off, or none at all, is no empty answer: the request failed.
  if (!content || !header)
    throw XException(kNoResponse);
  AnswerCame(header, content);
  Buffer body;
  body.copyFrom(content, static_cast<uint32_t>(length));
  XString text;
  try {
    InterpretResponse(header, body, text);
  } catch (HTTPexception const& error) {
    XString password;
    copyIdentity(nullptr, &password);
    throw HTTPexception(error.getHTTPerrorCode(), withPasswordMasked(error.what(), password));
  }
  answer = text;
}

bool Dispatcher::waitForEvent()
{
  XString path("/cgistub?page=session&function=waitForMessages&expert=");
  path << kExpert << "&vendor=" << kVendor << "&sessionID=" << sessionParameter().getConst();
  XString answer;
  {
    std::lock_guard<std::recursive_mutex> guard(socketLock);
    writeRequest(path);
    bool alive = keepConnectionAlive();
    if (!alive && closedBeforeTheAnswer()) {
      writeRequest(path);
      alive = keepConnectionAlive();
    }
    if (!alive) {
      freeSocket();
      throw XException(kListeningDied);
    }
    if (isTerminating())
      return false;
    if (!answerHasStatusLine()) {
      // Its end cannot be told: a new connection takes the session's next steps.
      Log() << "Dispatcher: a proxy made the answer to the wait unreadable; the messages are fetched.";
      openSocket();
      return true;
    }
    getResponse(answer);
  }
  if (answer.find(PConnection::k301movedPermanently) >= 0) {
    setManualOffline(true);
    MconnectionRedirectedCB.execute();
    return false;
  }
  if (answer.find(kServerOK) < 0)
    throw XException(kUnrecognized) << answer.getConst();
  return true;
}

bool Dispatcher::keepConnectionAlive()
{
  std::lock_guard<std::recursive_mutex> guard(socketLock);
  if (!socket)
    return false;
  unsigned long budget = MkeepAliveBudget;
  int const readMs = static_cast<int>(MkeepAliveRead.count());
  for (;;) {
    char byte = 0;
    long got;
    // A read that the stop aborted ends the wait as an answer does: the caller looks at the stop.
    try {
      got = socket->read_some(&byte, 1, readMs);
    } catch (...) {
      return isTerminating();
    }
    if (got < 0)
      return isTerminating();
    if (got > 0) {
      if (byte == ' ')
        budget = MkeepAliveBudget;
      else if (byte == '\n')
        return true;
      else if (byte == kStatusLineStart[0]) {
        socket->give_back(&byte, 1);
        return true;
      }
    } else if (budget == 0) {
      return false;
    } else {
      --budget;
    }
    if (isTerminating())
      return true;
    // A notification (offline, the proxy, the member's login, the connection) ends the wait.
    if (getConnectedStatus() != kConnected)
      return false;
  }
}

bool Dispatcher::answerHasStatusLine()
{
  std::lock_guard<std::recursive_mutex> guard(socketLock);
  if (!socket)
    return false;
  size_t const length = strlen(kStatusLineStart);
  char begun[sizeof kStatusLineStart] = {};
  int const got = socket->read(begun, length, length, 0);
  if (got > 0)
    socket->give_back(begun, static_cast<size_t>(got));
  // A connection that ended, or a silence, is told by the answer's reader.
  return got < static_cast<int>(length) || memcmp(begun, kStatusLineStart, length) == 0;
}

void Dispatcher::callServerFunction(char const* function, XString& answer)
{
  std::lock_guard<std::recursive_mutex> guard(socketLock);
  if (!readyConnection())
    throw XException(kNoContent);
  XString path("/dispatcher?page=session&sessionID=");
  path << sessionParameter().getConst() << (function ? function : "");
  ServerActivity const activity(function ? function : "");
  exchange(path, answer, kWriteFailed);
  HTMLcontent::StripHTMLheader(answer);
  if (answer.startsWith(kSessionClosed))
    throw XException(kSessionClosed);
}

bool Dispatcher::handleIncomingDispatches()
{
  XString answer;
  getContentFromServer(kVendor, kExpert, "&function=retrieveMessages", answer);
  xcptref<SmartObject> const fetched = getDB().importFrom(answer, nullptr, nullptr);
  // Asking again would bring the same answer at once.
  if (!fetched)
    throw XException(kUnrecognized) << answer.getConst();
  bool const brought = fetched->getNumChildren() > 0;
  SmartPath folder;
  getMessagesToDispatchPath(folder);
  {
    SmartTransaction merging(getDB());
    getDB().mergeBranch(fetched, folder, false);
  }
  removeFromServer();
  dispatchMessages();
  return brought;
}

void Dispatcher::removeFromServer()
{
  XString last = Message::GetLastMessage(getMessagesToDispatch());
  if (last.isEmpty())
    return;
  std::lock_guard<std::recursive_mutex> guard(socketLock);
  if (!readyConnection())
    throw XException(kNoRemoval);
  Stringer::MakeURLsafe(last);
  XString path("/cgistub?page=session&function=deleteMessages&sessionID=");
  path << sessionParameter().getConst() << "&lastRetrieved=" << last.getConst();
  XString answer;
  exchange(path, answer);
  if (answer.find(kServerOK) < 0)
    throw XException(kRemovalFailed) << answer.getConst() << "\".";
}

void Dispatcher::dispatchMessages()
{
  xcptref<SmartObject> const folder = getMessagesToDispatch();
  if (!folder)
    return;
  XStringList names;
  folder->getChildNames(names);
  // The classes of the messages that wait for their next attempt: a later message of the same
  // class may build on the one before it, so it waits behind it; the others go on.
  std::set<std::string> waitingKinds;
  // The failures whose pause is not over once this pass is: of messages that are still there.
  std::map<std::string, std::chrono::steady_clock::time_point> stillPausing;
  auto const now = std::chrono::steady_clock::now();
  for (MeatIter it = names.getFirstHook(); !it.isNull() && !isTerminating();) {
    char const* const name = names.getNext(it);
    xcptref<SmartObject> const child = folder->getChildWithName(name);
    if (!child)
      continue;
    if (!child->isDerivedFrom(Message::GetType())) {
      // Nothing can dispatch it; it is kept aside for whoever looks into it.
      if (!moveAside(folder, name, kNotAMessage))
        modify(folder)->deleteChild(name);
      continue;
    }
    std::string const kind = child->getType();
    auto const failed = lastFailed.find(name);
    bool const pausing = failed != lastFailed.end() && now - failed->second < kRetryInterval;
    if (pausing)
      stillPausing.insert(*failed);
    if (pausing || waitingKinds.count(kind)) {
      waitingKinds.insert(kind);
      continue;
    }
    if (!deliver(folder, name, xcptref<Message>(child))) {
      stillPausing[name] = now;
      waitingKinds.insert(kind);
    }
  }
  lastFailed.swap(stillPausing);
}

bool Dispatcher::deliver(xcptref<SmartObject> const& folder, char const* name, xcptref<Message> const& message)
{
  Dispatch dispatch(name, message, *this, getDB());
  RefreshCallBacks::Run const run;
  CallBack callBack;
  message->getDispatcher(callBack, &dispatch);
  // A failure that took the session with it ends the pass: the loop begins the session again.
  auto const failed = [&](char const* error) {
    bool const handled = countFailure(folder, name, error);
    if (!handled && !isSocketOpen())
      throw;
    return handled;
  };
  try {
    callBack.execute();
  } catch (HTTPexception const& error) {
    char const* const code = error.getHTTPerrorCode();
    if (!code || strcmp(code, PConnection::k402paymentRequired) != 0)
      return failed(error.what());
  } catch (std::exception const& error) {
    return failed(error.what());
  } catch (...) {
    return failed("Unknown error while dispatching the message.");
  }
  modify(folder)->deleteChild(name);
  return true;
}

std::optional<std::chrono::milliseconds> Dispatcher::untilNextRetry() const
{
  if (lastFailed.empty())
    return std::nullopt;
  auto first = lastFailed.begin()->second;
  for (auto const& [name, failed] : lastFailed)
    first = std::min(first, failed);
  auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(first + kRetryInterval -
                                                                          std::chrono::steady_clock::now());
  return std::max(left, std::chrono::milliseconds(0));
}

bool Dispatcher::countFailure(xcptref<SmartObject> const& folder, char const* name, char const* error)
{
  uint32_t attempts;
  {
    SmartTransaction counting(getDB());
    xcptref<SmartObject> const child = folder->getChildWithName(name);
    if (!child)
      return true;
    attempts = child->getUint32(kDispatchAttempts, 0) + 1;
    modify(child)->setValue(kDispatchAttempts, attempts);
  }
  if (attempts < MmaxDispatchAttempts)
    return false;
  Log() << "Dispatcher: the message " << name << " is moved aside after " << static_cast<uint64_t>(attempts)
        << " failed attempts: " << error;
  return moveAside(folder, name, error);
}

bool Dispatcher::moveAside(xcptref<SmartObject> const& folder, char const* name, char const* error)
{
  SmartTransaction moving(getDB());
  xcptref<SmartObject> const child = folder->getChildWithName(name);
  if (!child)
    return false;
  modify(child)->setValue(kDispatchError, error);
  SmartPath failedPath;
  getFailedToDispatchPath(failedPath);
  xcptref<SmartObject> const failed = getDB().getNoFail(failedPath, SmartObject::GetType());
  XString const unique = failed->getUniqueChildName(name);
  return modify(folder)->giveChild(name, failed, unique);
}
