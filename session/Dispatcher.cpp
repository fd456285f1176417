// The dispatcher as a singleton, its versions, the requests it offers the dispatch callbacks and
// the quick message. The loop and the post-office exchanges are in DispatcherSession.cpp.
#include "session/Dispatcher.h"

#include "network/NetworkWait.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "platform/odb/socket.h"
#include "profiles/ProfilerRoot.h"
#include "session/MemberProfile.h"
#include "session/Message.h"
#include "session/RefreshMessage.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

#include <cstdlib>

char const* const Dispatcher::kExpert = "PostOffice";
char const* const Dispatcher::kVendor = "Tormix";
char const* const Dispatcher::kSystemComponent = "Dispatcher";
char const* const Dispatcher::kMessagesToDispatch = "MessagesToDispatch";
char const* const Dispatcher::kFailedToDispatch = "FailedToDispatch";
char const* const Dispatcher::kDispatchAttempts = "DispatchAttempts";
char const* const Dispatcher::kDispatchError = "DispatchError";

CallBacks Dispatcher::MconnectionEstablishedCB;
CallBacks Dispatcher::MconnectionRedirectedCB;
unsigned long Dispatcher::MkeepAliveBudget = ServerComm::kPingOverdue + ServerComm::kPingInterval;
std::chrono::milliseconds Dispatcher::MkeepAliveRead = std::chrono::seconds(1);
uint32_t Dispatcher::MmaxDispatchAttempts = 5;

Dispatcher* Dispatcher::Mprimary = nullptr;
std::mutex Dispatcher::MprimaryLock;
XString2XStringMap Dispatcher::Mversions(127);
std::mutex Dispatcher::MversionsLock;

namespace {

char const kDispatcherVersion[] = "2007.01.19";

// Deletes a dispatcher that still exists when the library is unloaded. Made after the statics
// above, so that it goes before them.
struct DispatcherHolder
{
  ~DispatcherHolder() { Dispatcher::Destroy(); }
} const dispatcherHolder;

} // namespace

Dispatcher::Dispatcher(SmartManager& db, char const* member, char const* password)
  : VeskserverCommThread(db, member, password)
{
  if ((!member || !*member) && (!password || !*password))
    setConnectedStatus(kInvalidLogin);
  SetVersion(kSystemComponent, kDispatcherVersion);
}

Dispatcher::~Dispatcher()
{
  // The loop uses this object's members: it ends before they go.
  terminate(true);
  freeSocket();
}

void Dispatcher::InitializePrimary(SmartManager& db)
{
  XString const member = MemberProfile::GetMemberName(db, false);
  XString const password = MemberProfile::GetMemberPassword(db, member, false);
  InitializePrimary(db, member, password);
}

void Dispatcher::InitializePrimary(SmartManager& db, char const* member, char const* password)
{
  std::lock_guard<std::mutex> guard(MprimaryLock);
  if (Mprimary)
    return;
  Mprimary = new Dispatcher(db, member, password);
  Mprimary->startListeningThread();
  MemberProfile::MmemberNameOrPasswordChangedCB.add(
    Mprimary, static_cast<CallBack::Method>(&Dispatcher::memberNameOrPasswordUpdated), nullptr);
  ServerComm::MproxyChangedCBs.add(Mprimary, static_cast<CallBack::Method>(&Dispatcher::httpProxyChanged),
                                   nullptr);
  ServerComm::MprotocolChangedCBs.add(Mprimary, static_cast<CallBack::Method>(&Dispatcher::resetSocket),
                                      nullptr);
}

Dispatcher& Dispatcher::Get()
{
  std::lock_guard<std::mutex> guard(MprimaryLock);
  if (!Mprimary)
    throw XException("The dispatcher has not been started.");
  return *Mprimary;
}

bool Dispatcher::IsInitialized()
{
  std::lock_guard<std::mutex> guard(MprimaryLock);
  return Mprimary != nullptr;
}

void Dispatcher::Destroy()
{
  Dispatcher* destroyed;
  {
    std::lock_guard<std::mutex> guard(MprimaryLock);
    destroyed = Mprimary;
    Mprimary = nullptr;
  }
  if (!destroyed)
    return;
  // Each removal waits for a run of its list in progress, so no notification reaches the
  // dispatcher afterwards.
  MemberProfile::MmemberNameOrPasswordChangedCB.removeFor(destroyed);
  ServerComm::MproxyChangedCBs.removeFor(destroyed);
  ServerComm::MprotocolChangedCBs.removeFor(destroyed);
  delete destroyed;
}

void Dispatcher::SetVersion(char const* component, char const* version)
{
  XString name(component);
  XString number(version);
  Stringer::MakeURLsafe(name);
  Stringer::MakeURLsafe(number);
  std::lock_guard<std::mutex> guard(MversionsLock);
  Mversions.setAt(name, number);
}

void Dispatcher::appendVersion(XString& url) const
{
  url << "&version=";
  std::lock_guard<std::mutex> guard(MversionsLock);
  Mversions.getKeysAndValues(url, ":", "&version=");
}

void Dispatcher::startListeningThread()
{
  if (!startTask(&Dispatcher::Listen))
    throw XException("Could not start the dispatcher's task.");
}

void Dispatcher::Listen(void* dispatcher)
{
  static_cast<Dispatcher*>(dispatcher)->listen();
}

void Dispatcher::resetSocket(void const*)
{
  setManualOffline(true);
  setManualOffline(false);
}

void Dispatcher::getContentFromServer(char const* vendor, char const* expert, char const* query, XString& answer)
{
  XString function("&vendor=");
  function << (vendor ? vendor : "") << "&expert=" << (expert ? expert : "") << (query ? query : "");
  callServerFunction(function, answer);
}

xcptref<SmartObject> Dispatcher::getObjectsFromServer(char const* vendor, char const* expert, char const* query)
{
  XString answer;
  getContentFromServer(vendor, expert, query, answer);
  return getDB().importFrom(answer, nullptr, nullptr);
}

xcptref<SmartObject> Dispatcher::getObjectsFromServer(char const* vendor, char const* expert, char const* query,
                                                      char const* content, unsigned long length)
{
  XString answer;
  exchangeAt(BuildURL(query, expert, vendor, kFlashSession), true, content, length, answer);
  return getDB().importFrom(answer, nullptr, nullptr);
}

void Dispatcher::getMessagesToDispatchPath(SmartPath& path) const
{
  XString member;
  copyIdentity(&member, nullptr);
  path = ProfilerRoot::GetProfileEntityPath(member);
  path.addBranch(kSystemComponent);
  path.addBranch(kMessagesToDispatch);
}

void Dispatcher::getFailedToDispatchPath(SmartPath& path) const
{
  getMessagesToDispatchPath(path);
  path.replaceLastBranch(kFailedToDispatch);
}

xcptref<SmartObject> Dispatcher::getMessagesToDispatch()
{
  SmartPath path;
  getMessagesToDispatchPath(path);
  return getDB().getObject(path);
}

void Dispatcher::sendQuickMessage(char const*, char const* subject, char const* server, bool plain)
{
  XString member;
  XString password;
  copyIdentity(&member, &password);
  XString safeMember(member);
  XString safePassword(password);
  Stringer::MakeURLsafe(safeMember);
  Stringer::MakeURLsafe(safePassword);
  XString const host(server ? server : GetServerPort());

  XString address;
  if (IsUsingProxy())
    address << "http://" << host.getConst();
  address << "/postOffice?page=flashSession&function=putMessage&fromClient=1&to=" << safeMember.getConst()
          << "&entity=" << safeMember.getConst() << "&vendor=" << kVendor << "&expert=" << kExpert
          << "&password=" << safePassword.getConst();

  xcptref<Message> const message(plain ? new Message() : new RefreshMessage());
  {
    xcptref<Message>::WriteAccess filling(message);
    filling->setSender(member);
    filling->setRecipient(member);
    filling->setSubject(subject);
  }
  XString text;
  message->exportTo(text);
  modify(message)->shatter();

  // Asked from windows too: they wait without freezing the program.
  NetworkWait::Run([&] {
    PSocket connection;
    ConnectToServerOrProxy(connection, "send message");
    size_t length = 0;
    free(connection->putToURL(host, address, text.getConst(), text.getLength(), length));
  });
}
