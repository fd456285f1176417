// The inbox task: its connection, the listen request, the wait for an event and the reading of
// answers.
#include "messengerdata/Inbox.h"

#include "network/HTMLcontent.h"
#include "network/Log.h"
#include "network/PConnection.h"
#include "objects/model/SmartManager.h"
#include "platform/odb/socket.h"
#include "platform/odb/task.h"
#include "session/VeskserverCommThread.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

char const* const Inbox::kMessagesToDispatch = "MessagesToDispatch";
std::chrono::milliseconds Inbox::Msecond{1000};

namespace {

constexpr size_t kInboxResponseBufferSize = 0x10000;
// The read of one byte of a waiting connection, and the idle wait, in the inbox's seconds.
constexpr unsigned long kWatchRead = 3;
constexpr unsigned long kIdleWait = 3;
char const kInboxNoResponse[] = "Broken pipe prevented server response retrieval.";
char const kInboxUnrecognized[] = "Received an unrecognized response from the server: ";
char const kInboxDied[] = "410 Gone: Inbox listening connection to server died.";
char const kInboxObjectsWriteFailed[] = "Failed to write across the server connection while retrieving objects.";

// The stop flag of the inbox whose task is the calling one.
thread_local std::atomic<bool> const* tlsInboxStop = nullptr;

} // namespace

Inbox::Inbox(SmartManager& db, char const* member, char const* password, void (*fn)(void const*),
             void const* data, char const* versionText, bool logSession)
  : PostOfficeBox(db, member, password, fn, data),
    log(logSession),
    version(versionText ? versionText : ""),
    work(db, [this] { stopListening(); })
{
  // Made URL-safe once, where it goes into the listen request.
  startTask();
}

Inbox::Inbox(SmartManager& db, char const* member, char const* password, void* object, CallBack::Method fn,
             void const* data, char const* versionText, bool logSession)
  : PostOfficeBox(db, member, password, object, fn, data, nullptr, nullptr),
    log(logSession),
    version(versionText ? versionText : ""),
    work(db, [this] { stopListening(); })
{
  startTask();
}

Inbox::~Inbox()
{
  stopListening();
  socket.close();
}

void Inbox::startTask()
{
  if (!task::create(&Inbox::Initiate, this, VeskserverCommThread::kTaskPriority,
                    VeskserverCommThread::kTaskStackSize)) {
    std::lock_guard<std::mutex> guard(endLock);
    listeningEnded = true;
    throw XException("Could not start the inbox's task.");
  }
}

void Inbox::stopListening()
{
  stopRequested = true;
  std::unique_lock<std::mutex> guard(endLock);
  ended.wait(guard, [this] { return listeningEnded; });
}

void Inbox::Initiate(void* inbox)
{
  auto* self = static_cast<Inbox*>(inbox);
  tlsInboxStop = &self->stopRequested;
  try {
    self->listen();
  } catch (...) {
  }
  tlsInboxStop = nullptr;
  std::lock_guard<std::mutex> guard(self->endLock);
  self->listeningEnded = true;
  // The last use of the inbox by its task.
  self->ended.notify_all();
}

int Inbox::ConnectionProgress(unsigned, unsigned)
{
  return tlsInboxStop && *tlsInboxStop ? 0 : 1;
}

void Inbox::sleep(unsigned long seconds)
{
  for (unsigned long i = 0; i < seconds && !stopRequested; ++i)
    std::this_thread::sleep_for(Msecond);
}

bool Inbox::isSocketUsable()
{
  return !!socket && socket->is_ok();
}

void Inbox::freeSocket()
{
  socket.close();
  connected = false;
}

XString Inbox::getSessionID() const
{
  std::lock_guard<std::mutex> guard(sessionLock);
  return sessionID;
}

void Inbox::listen()
{
  getDB().attach();
  bool listening = false;
  while (!stopRequested) {
    try {
      while (isSuspended() || !hasInternetConnection()) {
        connected = false;
        listening = false;
        if (stopRequested)
          return;
        sleep(kIdleWait);
      }
      while (!isSocketUsable()) {
        socket.close();
        listening = false;
        ConnectToServerOrProxy(socket, "opening Inbox");
        if (!isSocketUsable()) {
          connected = false;
          sleep(kRetryInterval);
        }
        if (stopRequested)
          return;
      }
      connected = true;
      if (!listening) {
        sendListenRequest();
        listening = true;
      }
      syncWithServer();
      waitForEvent();
    } catch (XException const& error) {
      recover(error, listening);
    } catch (std::exception const& error) {
      recover(XException(error.what()), listening);
    }
  }
}

void Inbox::recover(XException const& error, bool& listening)
{
  if (strstr(error.what(), PConnection::k303seeOther))
    socket.close();
  if (!isSocketUsable()) {
    connected = false;
    if (!WasServerPortOverridden())
      OverrideRemoteServerPort(nullptr);
  }
  if (strstr(error.what(), kServerInvalidLogin))
    suspendListen(true);
  if (stopRequested)
    return;
  Log() << "Inbox: " << error.what();
  sleep(kRetryInterval);
  listening = false;
}

bool Inbox::writeRequest(char const* path)
{
  XString const request = GetHTTPrequestFor(path);
  return isSocketUsable() && request.getLength() > 0 && socket->write(request.getConst(), request.getLength());
}

void Inbox::appendVersion(XString& url) const
{
  XString safe(version);
  Stringer::MakeURLsafe(safe);
  url << "&version=" << safe.getConst();
}

void Inbox::appendListenURLattributes(XString&) const {}

void Inbox::sendListenRequest()
{
  auto const request = [this](char const* function, XString& answer) {
    XString path("/cgistub?page=beginSession&expert=DadavediVurara&function=");
    path << (function ? function : "");
    appendIdentity(path);
    appendVersion(path);
    appendListenURLattributes(path);
    writeRequest(path);
    getResponse(answer);
  };
  XString answer;
  request(listenFunction, answer);
  if (answer.find(kServerInvalidLogin) >= 0)
    throw XException(kServerInvalidLogin);
  if (answer.find(kServerOK) < 0 && answer.find(kServerAlreadyConnected) >= 0) {
    answer.empty();
    request(reconnectFunction, answer);
  }
  getSessionIDfrom(answer);
}

void Inbox::getSessionIDfrom(XString const& answer)
{
  XString const identifier = GetSessionIDfrom(answer);
  {
    std::lock_guard<std::mutex> guard(sessionLock);
    sessionID = identifier;
  }
  if (log)
    Log() << "Inbox: a session with the post office began.";
}

void Inbox::waitForEvent()
{
  XString path("/cgistub?page=session&function=");
  XString safeID = getSessionID();
  Stringer::MakeURLsafe(safeID);
  path << static_cast<char const*>(waitFunction) << "&sessionID=" << safeID.getConst();
  writeRequest(path);
  if (!keepConnectionAlive()) {
    socket.close();
    throw XException(kInboxDied);
  }
  if (stopRequested)
    return;
  XString answer;
  getResponse(answer);
  if (answer.find(kServerOK) < 0)
    throw XException(kInboxUnrecognized) << answer.getConst();
}

bool Inbox::keepConnectionAlive()
{
  unsigned long const full = kPingInterval + kPingOverdue;
  unsigned long budget = full;
  int const readMs = static_cast<int>((Msecond * kWatchRead).count());
  while (!stopRequested) {
    if (!socket)
      return false;
    char byte = 0;
    long got;
    try {
      got = socket->read_some(&byte, 1, readMs);
    } catch (...) {
      return false;
    }
    if (got < 0)
      return false;
    if (got > 0) {
      if (byte == ' ')
        budget = full;
      else if (byte == '\n')
        return true;
    } else if (budget < kWatchRead) {
      return false;
    } else {
      budget -= kWatchRead;
    }
  }
  return true;
}

void Inbox::getResponse(XString& result)
{
  if (!isSocketUsable())
    throw XException(kInboxNoResponse);
  socket->setProgressFn(&Inbox::ConnectionProgress);
  socket->setProgressInterval(1);
  std::unique_ptr<char[]> const working(new char[kInboxResponseBufferSize]);
  size_t length = 0;
  char* header = nullptr;
  std::unique_ptr<char, decltype(&free)> const content(
    socket->readHTTPcontent(working.get(), kInboxResponseBufferSize, length, 0, &header, 1), &free);
  std::unique_ptr<char, decltype(&free)> const ownedHeader(header, &free);
  if (!content) {
    result.empty();
    return;
  }
  AnswerCame(header, content.get());
  result.copyString(content.get(), static_cast<uint32_t>(length));
}

void Inbox::updateFromServer()
{
  updateCallbacks.execute();
}

xcptref<SmartObject> Inbox::getObjectsFromServer(char const* page, char const* query)
{
  XString safeID = getSessionID();
  Stringer::MakeURLsafe(safeID);
  XString path("/");
  path << (page ? page : "") << "?page=session&sessionID=" << safeID.getConst() << (query ? query : "");
  if (!writeRequest(path))
    throw XException(kInboxObjectsWriteFailed);
  XString answer;
  getResponse(answer);
  HTMLcontent::StripHTMLheader(answer);
  return getDB().importFrom(answer, nullptr, nullptr);
}
