#include "network/ServerComm.h"

#include "network/DirectRequestKey.h"
#include "network/HTMLcontent.h"
#include "network/HTTPexception.h"
#include "network/SecretsHidden.h"
#include "network/LayeredSocket.h"
#include "network/Log.h"
#include "network/NetworkWait.h"
#include "network/PConnection.h"
#include "network/PasswordChange.h"
#include "network/ProxyBypass.h"
#include "network/PSocket.h"
#include "network/SSLswitch.h"
#include "network/ServerActivity.h"
#include "network/WebHeader.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/socket.h"
#include "platform/odb/transaction.h"
#include "utility/AsciiCase.h"
#include "utility/Stringer.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <strings.h>

namespace {

char const kPurpose[] = "call a server function";
char const kKeepAliveHeader[] = "Connection: keep-alive\r\n";
char const kLostGet[] = "Failed to call a server function: lost the connection with ";
char const kLostPut[] = "Failed to call a PUT server function: lost the connection with ";
char const kUncompressError[] = "Internal error: unable to uncompress buffer.";
// A lost connection to whoever reads it: what may have reached the service is taken up again.
char const kAbandoned[] = "The program is ending: it lost the connection with ";
char const kDiscoveryMarker[] = "URL='http://";
char const kServiceFailed[] = "The service could not answer the request (";

// What a failed answer tells the member: its text, or, for an error page or no text at all, the
// page's words, and the status in words when the page says no more than the status: markup is
// never shown as if it were a message.
XString failureText(XString const& answer, std::string const& statusLine)
{
  std::string const status = statusLine.substr(std::min(statusLine.find(' '), statusLine.size()));
  XString said(answer);
  said.trim();
  if (!said.isEmpty() && said.getAt(0) != '<')
    return answer;
  HTMLcontent::StripHTMLtags(said);
  HTMLcontent::ReplaceHTMLtokens(said);
  said.trim();
  XString code(status.c_str());
  code.trim();
  if (!said.isEmpty() && said != code.getConst())
    return said;
  XString words(kServiceFailed);
  words << code.getConst() << ").";
  return words;
}

// Guards MremoteServerPort while it is found or set.
std::mutex serverPortLock;

// The address text handed to a caller (under serverPortLock). Every text handed out stays valid
// for the life of the process: a thread may still be connecting with the address it was given
// while another sets a new one. A process sees only a handful of addresses.
char const* keptAddress(XString const& address)
{
  static std::set<std::string> kept;
  return kept.insert(address.getConst()).first->c_str();
}

thread_local ServerComm::IdempotencyKey* currentKey = nullptr;

// A connection to the service was refused since its last answer.
std::atomic<bool> serviceRefused{false};
// The reason MconnectionRefusedCBs were last run with, while no answer has ended the refusal;
// empty when none is in force.
std::mutex refusalLock;
std::string refusalInForce;

// Set by AbandonExchanges: no exchange with the service begins any more.
std::atomic<bool> exchangesAbandoned{false};
// The connections of the exchanges under way, which AbandonExchanges ends from another thread, and
// the signal that one of them ended.
std::mutex underWayLock;
std::set<socket_t*> underWay;
// Those of them that AbandonExchanges cut.
std::set<socket_t*> cut;
std::condition_variable underWayEnded;
thread_local unsigned abandonedHere = 0;
// The lock count of the calling task's transaction where ReadLocksGivenBackAtExchanges began.
thread_local std::optional<size_t> readLocksMark;

void giveBackReadLocksBeforeTheWait()
{
  if (!readLocksMark)
    return;
  monitor_section const locked(object_monitor::global_cs);
  task_transaction::current().give_back_read_locks(*readLocksMark, nullptr);
}

// Takes the content and header that a socket's HTTP exchange returned (malloc blocks).
struct ExchangeResult
{
  char* content = nullptr;
  char* header = nullptr;
  size_t length = 0;

  ~ExchangeResult()
  {
    free(content);
    free(header);
  }
  bool complete() const { return content && header; }
};

// "host" or "host:port" with a numeric port: what an address taken from a page may be.
bool isPlainServerAddress(XString const& address)
{
  char const* at = address.getConst();
  size_t const hostLength = strspn(at, "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-");
  if (hostLength == 0)
    return false;
  if (at[hostLength] == '\0')
    return true;
  char const* port = at + hostLength + 1;
  size_t const digits = strspn(port, "0123456789");
  return at[hostLength] == ':' && digits > 0 && digits <= 5 && port[digits] == '\0';
}

// The service's address named in the page of its public web site (site: "host:port"), fetched
// over verified TLS; empty when the page cannot be had or names no plain address.
XString discoverServerPort(XString const& site)
{
  XString found;
  try {
    PSocket socket;
    SSLswitch::ConnectSecurely(socket, site, "");
    ExchangeResult page;
    page.content = socket->getURL(site, "/index.html", page.length);
    if (!page.content)
      return found;
    char const* marker = strstr(page.content, kDiscoveryMarker);
    if (!marker)
      return found;
    marker += strlen(kDiscoveryMarker);
    char const* slash = strchr(marker, '/');
    if (!slash)
      return found;
    found.copyString(marker, static_cast<uint32_t>(slash - marker));
    if (!isPlainServerAddress(found))
      found.empty();
  } catch (XException const&) {
    found.empty();
  }
  return found;
}

// The password of a request address, as sent or decoded; empty when it carries none.
XString passwordIn(char const* address, bool decoded)
{
  XString password(address);
  if (!password.trimTo("&password=", true))
    return XString();
  password.trimPast("&", true);
  if (decoded)
    Stringer::UnmakeURLsafe(password);
  return password;
}

// Why the exchange failed, as the socket tells it (fixed texts, never the request).
XString failureDetail(PSocket& socket)
{
  XString detail;
  if (!!socket) {
    char text[256];
    socket->get_error_text(text, sizeof text);
    detail << "\n" << text;
  }
  return detail;
}

} // namespace

char const* const ServerComm::kFlashSession = "flashSession";
char const* const ServerComm::kBeginSession = "beginSession";
char const* const ServerComm::kSessionAndIDToken = "session&sessionID=#SessionID#";
char const* const ServerComm::kSessionIDToken = "#SessionID#";
char const* const ServerComm::kSSLport = ":443";
char const* const ServerComm::kHTTPport = ":80";

XString ServerComm::MremoteServerPort;
// TLS from the start: the member's password travels in the query of every request.
void (*ServerComm::MconnectOverride)(PSocket&, char const*) = &SSLswitch::Connect;
PSocket* ServerComm::MkeepAliveSocket = nullptr;
mutex ServerComm::MkeepAliveSocketMutex;
CallBacks ServerComm::MproxyChangedCBs;
CallBacks ServerComm::MprotocolChangedCBs;
CallBacks ServerComm::MserviceReachedCBs;
CallBacks ServerComm::MconnectionRefusedCBs;
XString ServerComm::MdefaultServerPort("server.veskagent.com:80");
XString ServerComm::MpublicSitePort("www.veskagent.com:80");
XString ServerComm::MtestDomain("veskagent-test.com");
uint32_t ServerComm::MmaxUncompressedAnswer = 256u << 20;
std::chrono::milliseconds ServerComm::MlostAnswerRepeatFor = std::chrono::minutes(2);
std::chrono::milliseconds ServerComm::MlostAnswerRepeatPause = std::chrono::seconds(1);
char const* const ServerComm::kOutcomeNotKnown =
  "The service has not answered yet: it is not known whether it carried the request out. Look "
  "whether the change is there before you make it again.";
bool ServerComm::MserverPortOverridden = false;
XString ServerComm::MproxyServerPort;
XString ServerComm::MlocalServerPort;

ServerComm::ServerComm(char const* member, char const* password)
  : memberName(member), memberPassword(password), sessionType(kFlashSession)
{
}

ServerComm::ServerComm(char const* member, char const* password, char const* expertName,
                       char const* vendorCode)
  : memberName(member), memberPassword(password), expert(expertName), sessionType(kFlashSession),
    vendor(vendorCode)
{
}

ServerComm::ServerComm(ServerComm const& other) = default;

ServerComm& ServerComm::operator=(ServerComm const& other) = default;

ServerComm::~ServerComm() = default;

XString ServerComm::buildURL(char const* query)
{
  return BuildURL(query, expert, vendor, sessionType);
}

void ServerComm::appendIdentity(XString& address)
{
  AppendIdentity(address, memberName, memberPassword);
}

void ServerComm::ExchangeAs(XString const& request, char const* member, XString& password, bool put, char const* body,
                            unsigned long bodyLength, XString& answer)
{
  auto const send = [&](char const* identity) {
    XString address = request;
    AppendIdentity(address, member, identity);
    if (put)
      PutContent(address, body, bodyLength, answer, true);
    else
      RetrieveContent(address, answer, true);
  };
  SendOnNewestPassword(member, password, answer, send);
}

void ServerComm::SendOnNewestPassword(char const* member, XString& password, XString const& answer,
                                      std::function<void(char const* password)> const& send)
{
  send(password);
  XString newest;
  if (!IsRefusedLogin(answer) || !PasswordChange::Newer(member, password, newest))
    return;
  send(newest);
  if (!IsRefusedLogin(answer))
    password = newest;
}

void ServerComm::callServerFunction(char const* query, XString& answer)
{
  ExchangeAs(buildURL(query), memberName, memberPassword, false, nullptr, 0, answer);
  parseParameters(answer);
}

void ServerComm::callServerPutFunction(char const* query, char const* body,
                                       unsigned long bodyLength, XString& answer)
{
  ExchangeAs(buildURL(query), memberName, memberPassword, true, body, bodyLength, answer);
  parseParameters(answer);
}

XString ServerComm::createFunctionURL(char const* expertName, char const* vendorCode,
                                      char const* function, char const* arguments,
                                      SessionType type, long sessionID)
{
  return CreateFunctionURL(memberName, memberPassword,
                           expertName && *expertName ? expertName : expert.getConst(),
                           vendorCode && *vendorCode ? vendorCode : vendor.getConst(), function,
                           arguments, type, sessionID);
}

bool ServerComm::getParameter(unsigned long index, XString& value)
{
  if (index >= parameterCount)
    return false;
  value = parameters.getAtIndex(static_cast<uint32_t>(index));
  return true;
}

void ServerComm::parseParameters(XString& answer)
{
  parameters.clear();
  char const* at = strstr(answer.getConst(), "~~");
  if (at) {
    at += 2;
    for (char const* end; (end = strstr(at, "~~")); at = end + 2)
      parameters.addLast(at, static_cast<uint32_t>(end - at));
  }
  parameterCount = parameters.getLength();
}

XString ServerComm::BuildURL(char const* query, char const* expertName, char const* vendorCode,
                             char const* type)
{
  XString address = GetRemoteURLprefix();
  address << "/serverComm?page=" << (type ? type : "") << "&vendor=" << (vendorCode ? vendorCode : "")
          << "&expert=" << (expertName ? expertName : "") << (query ? query : "");
  return address;
}

void ServerComm::AppendIdentity(XString& address, char const* member, char const* password)
{
  XString name(member);
  XString secret(password);
  Stringer::MakeURLsafe(name);
  Stringer::MakeURLsafe(secret);
  address << "&login=" << name.getConst() << "&password=" << secret.getConst();
}

void ServerComm::AppendURLvalues(XString& address, char const* name, XStringList const& values)
{
  MeatIter it = values.getFirstHook();
  while (!it.isNull()) {
    XString value(values.getNext(it));
    Stringer::MakeURLsafe(value);
    address << "&" << (name ? name : "") << "=" << value.getConst();
  }
}

XString ServerComm::CreateFunctionURL(char const* member, char const* password,
                                      char const* expertName, char const* vendorCode,
                                      char const* function, char const* arguments,
                                      SessionType type, long sessionID)
{
  XString query;
  query << "&function=" << (function ? function : "") << (arguments ? arguments : "");
  ServerComm session(member, password, expertName, vendorCode);
  XString address;
  switch (type) {
  case kBeginSessionType:
  case kFlashSessionType:
    session.setSessionType(type == kBeginSessionType ? kBeginSession : kFlashSession);
    address = session.buildURL(query);
    session.appendIdentity(address);
    break;
  case kSessionIDType: {
    session.setSessionType(kSessionAndIDToken);
    address = session.buildURL(query);
    XString id;
    id << static_cast<int64_t>(sessionID);
    address.replace(kSessionIDToken, id);
    break;
  }
  default:
    throw XException("Unknown Session Type\n"
                     "Unknown session type enumeration sent to ServerComm::CreateFunctionURL().");
  }
  return address;
}

ServerComm::IdempotencyKey::IdempotencyKey(char const* given) : outer(currentKey)
{
  // Only visible characters: the key must not end its header line early.
  for (char const* at = given ? given : ""; *at; ++at)
    if (*at > ' ' && *at < 0x7f)
      key << *at;
  currentKey = this;
}

ServerComm::IdempotencyKey::~IdempotencyKey()
{
  currentKey = outer;
}

XString ServerComm::IdempotencyKey::NextHeaderLine()
{
  XString line;
  if (!currentKey || currentKey->key.isEmpty())
    return line;
  line << "Idempotency-Key: " << currentKey->key.getConst();
  if (++currentKey->requests > 1)
    line << "/" << currentKey->requests;
  line << "\r\n";
  return line;
}

void ServerComm::ServiceRefused()
{
  serviceRefused = true;
}

bool ServerComm::IsServiceRefused()
{
  return serviceRefused;
}

void ServerComm::ServiceReached()
{
  if (!serviceRefused.exchange(false))
    return;
  {
    std::lock_guard<std::mutex> guard(refusalLock);
    refusalInForce.clear();
  }
  MserviceReachedCBs.execute();
}

void ServerComm::ConnectionRefused(char const* reason)
{
  ServiceRefused();
  XString const told(reason && *reason ? reason : "The connection was refused.");
  {
    std::lock_guard<std::mutex> guard(refusalLock);
    if (refusalInForce == told.getConst())
      return;
    refusalInForce = told.getConst();
  }
  MconnectionRefusedCBs.execute(&told);
}

bool ServerComm::RefusalInForce(XString& reason)
{
  std::lock_guard<std::mutex> guard(refusalLock);
  if (refusalInForce.empty())
    return false;
  reason = refusalInForce.c_str();
  return true;
}

void ServerComm::AnswerCame(char const* header, char const* content)
{
  char const* const text = header ? header : "";
  std::string const statusLine(text, strcspn(text, "\r\n"));
  char const* const status = PConnection::GetHTTPstatusCodeOfStatusLine(statusLine.c_str());
  // The service says in words why it refuses; a proxy shows a page, or nothing. Over TLS every
  // answer is the service's: the proxy only carries the tunnel, and refuses when asked for it.
  char const* const said = content ? content + strspn(content, " \t\r\n") : "";
  bool const proxysOwn = !SSLswitch::IsOn() && (status == PConnection::k407proxyAuthenticationRequired ||
                                                (status == PConnection::k403forbidden && (*said == '\0' || *said == '<')));
  XString const proxy = proxysOwn ? ProxyFor(GetServerPort()) : XString();
  if (proxy.isEmpty()) {
    ServiceReached();
    return;
  }
  XString const reason = RefusedThroughProxy(GetServerPort(), proxy, statusLine.c_str());
  ConnectionRefused(reason);
  // No status of the service's: none that a caller would read as the service's refusal of the work.
  throw HTTPexception(nullptr, reason);
}

XString ServerComm::RefusedThroughProxy(char const* server, char const* proxy, char const* why)
{
  XString told(PSocket::kNoCnxnToServer);
  told << (server ? server : "") << "\" through the proxy \"" << (proxy ? proxy : "") << "\": " << (why ? why : "")
       << ".";
  return told;
}

void ServerComm::RetrieveContent(char const* address, XString& answer, bool retry)
{
  Buffer body;
  XString header;
  RetrieveRawContent(address, body, retry, &header);
  InterpretAnswerTo(address, header, body, answer);
}

void ServerComm::RetrieveRawContent(char const* address, Buffer& body, bool retry, XString* header)
{
  DirectRequestKey key(address, nullptr, 0);
  RunDirectExchange(address, key, [&](PSocket& socket, char const* extraHeader) {
    RetrieveRawContent(socket, address, extraHeader, body, header, retry);
  });
  key.answered();
}

void ServerComm::RunDirectExchange(char const* address, DirectRequestKey const& key,
                                   std::function<void(PSocket& socket, char const* extraHeader)> const& exchange)
{
  NetworkWait::Run([&] {
    // Set at the first lost answer: until then a failure is the request's own.
    std::optional<std::chrono::steady_clock::time_point> repeatUntil;
    int lostAnswers = 0;
    bool resentAfterDrop = false;
    for (;;) {
      // Whether the request may have reached the service before the exchange failed, and whether
      // it met the kept-alive connection let go by the server or a proxy.
      bool reached = false;
      bool dropped = false;
      try {
        critical_section guard(MkeepAliveSocketMutex);
        ServerActivity activity(address);
        PSocket fresh;
        XString extraHeader;
        PSocket* socket = GetSocketToServer(&fresh, extraHeader);
        extraHeader << key.headerLine().getConst();
        try {
          exchange(*socket, extraHeader.getConst());
          return;
        } catch (HTTPexception const&) {
          throw;
        } catch (...) {
          auto const* layered = dynamic_cast<LayeredSocket const*>(socket->get());
          reached = !layered || !layered->isRequestUnsent();
          dropped = layered && layered->wasDroppedBeforeTheAnswer();
          throw;
        }
      } catch (HTTPexception const&) {
        throw;
      } catch (XException const& error) {
        if (exchangesAbandoned)
          throw;
        // Sent again at once, once, on a new connection, with its key; a request with a key of its
        // own counts it as a lost answer below.
        bool const resend = dropped && !resentAfterDrop;
        resentAfterDrop = resentAfterDrop || resend;
        if (resend && !key.isOwnKey())
          continue;
        if (!key.isOwnKey() || (!repeatUntil && !reached))
          throw;
        if (!repeatUntil) {
          repeatUntil = std::chrono::steady_clock::now() + MlostAnswerRepeatFor;
          Log() << "ServerComm: the answer to a request was lost; it is asked again with its key: " << error.what();
        }
        // A service that got the request and did not answer it twice will not answer soon; one
        // that cannot be reached is tried again while the time lasts.
        if ((reached && ++lostAnswers > 1) || std::chrono::steady_clock::now() >= *repeatUntil)
          throw XException(kOutcomeNotKnown);
        if (!reached)
          std::this_thread::sleep_for(MlostAnswerRepeatPause);
      }
    }
  });
}

void ServerComm::RetrieveRawContent(PSocket& socket, char const* address, char const* extraHeader,
                                    Buffer& body, XString* header, bool retry)
{
  critical_section guard(MkeepAliveSocketMutex);
  auto* layered = dynamic_cast<LayeredSocket*>(socket.get());
  if (layered)
    layered->startRequest();
  ExchangeResult result;
  {
    ExchangeUnderWay const exchanging(socket.get());
    result.content = socket->getURL(GetServerPort(), address, result.length, 0, &result.header,
                                    *extraHeader ? extraHeader : nullptr);
  }
  if (result.complete()) {
    if (header)
      *header = result.header;
    AnswerCame(result.header, result.content);
    body.copyFrom(result.content, static_cast<uint32_t>(result.length));
    return;
  }
  // Sent again only when it certainly never reached the server: a request whose answer was
  // lost may already have been carried out.
  if (MkeepAliveSocket && retry && layered && layered->isRequestUnsent()) {
    // On a new connection, as an exchange of its own, with the same key.
    MkeepAliveSocket->close();
    ServerActivity activity(address);
    ConnectToServerOrProxy(*MkeepAliveSocket, kPurpose);
    RetrieveRawContent(*MkeepAliveSocket, address, extraHeader, body, header, false);
    return;
  }
  throw XException(kLostGet) << GetServerPort() << "." << failureDetail(socket).getConst();
}

void ServerComm::PutContent(char const* address, char const* body, unsigned long bodyLength,
                            XString& answer, bool retry)
{
  DirectRequestKey key(address, body, body ? bodyLength : 0);
  try {
    RunDirectExchange(address, key, [&](PSocket& socket, char const* extraHeader) {
      PutContent(socket, address, body, bodyLength, extraHeader, answer, retry);
    });
  } catch (HTTPexception const&) {
    // An answer all the same.
    key.answered();
    throw;
  }
  key.answered();
}

void ServerComm::PutContent(PSocket& socket, char const* address, char const* body,
                            unsigned long bodyLength, char const* extraHeader, XString& answer,
                            bool retry)
{
  critical_section guard(MkeepAliveSocketMutex);
  auto* layered = dynamic_cast<LayeredSocket*>(socket.get());
  if (layered)
    layered->startRequest();
  ExchangeResult result;
  {
    ExchangeUnderWay const exchanging(socket.get());
    result.content = socket->putToURL(GetServerPort(), address, body, body ? bodyLength : 0,
                                      result.length, 0, &result.header,
                                      *extraHeader ? extraHeader : nullptr);
  }
  if (result.complete()) {
    AnswerCame(result.header, result.content);
    Buffer received;
    received.copyFrom(result.content, static_cast<uint32_t>(result.length));
    InterpretAnswerTo(address, result.header, received, answer);
    return;
  }
  if (MkeepAliveSocket && retry && layered && layered->isRequestUnsent()) {
    // On a new connection, as an exchange of its own, with the same key.
    MkeepAliveSocket->close();
    ServerActivity activity(address);
    ConnectToServerOrProxy(*MkeepAliveSocket, kPurpose);
    PutContent(*MkeepAliveSocket, address, body, bodyLength, extraHeader, answer, false);
    return;
  }
  throw XException(kLostPut) << GetServerPort() << "." << failureDetail(socket).getConst();
}

PSocket* ServerComm::GetSocketToServer(PSocket* fresh, XString& extraHeader)
{
  critical_section guard(MkeepAliveSocketMutex);
  if (MkeepAliveSocket) {
    if (!*MkeepAliveSocket || !(*MkeepAliveSocket)->is_ok()) {
      MkeepAliveSocket->close();
      ConnectToServerOrProxy(*MkeepAliveSocket, kPurpose);
    }
    extraHeader = kKeepAliveHeader;
    return MkeepAliveSocket;
  }
  ConnectToServerOrProxy(*fresh, kPurpose);
  extraHeader.empty();
  return fresh;
}

void ServerComm::InterpretResponse(char const* header, Buffer& body, XString& answer)
{
  char const* text = header ? header : "";
  if (strstr(text, WebHeader::kSetCookie) && strstr(text, WebHeader::kCompressedResponseCookie)) {
    // The announced length comes first, big-endian; refuse what no answer of the service needs
    // before asking for the memory.
    uint32_t const announced = (uint32_t(body.getAt(0)) << 24) | (uint32_t(body.getAt(1)) << 16) |
                               (uint32_t(body.getAt(2)) << 8) | body.getAt(3);
    if (body.getCapacity() < 4 || announced > MmaxUncompressedAnswer)
      throw XException(kUncompressError);
    body.uncompress();
  }
  answer.copyString(body.getConst(), body.getCapacity());
  size_t const lineLength = strcspn(text, "\r\n");
  std::string const statusLine(text, lineLength);
  char const* status = PConnection::GetHTTPstatusCodeOfStatusLine(statusLine.c_str());
  if (status == PConnection::k200ok)
    return;
  throw HTTPexception(status, failureText(answer, statusLine).getConst());
}

void ServerComm::InterpretAnswerTo(char const* address, char const* header, Buffer& body,
                                   XString& answer)
{
  try {
    InterpretResponse(header, body, answer);
  } catch (HTTPexception const& error) {
    // An error page may echo the request's address, and with it the member's password.
    XString message(error.what());
    for (XString password : {passwordIn(address, false), passwordIn(address, true)}) {
      if (password.isEmpty())
        continue;
      XString shown("password=");
      shown << password.getConst();
      message.replace(shown, "password=********");
    }
    // And the session of an address it names, or another's password given as a parameter.
    throw HTTPexception(error.getHTTPerrorCode(), SecretsHidden::In(message.getConst()).c_str());
  }
  HTMLcontent::StripHTMLheader(answer);
}

void ServerComm::ConnectToServerOrProxy(PSocket& socket, char const* purpose)
{
  try {
    if (MconnectOverride) {
      MconnectOverride(socket, purpose);
      return;
    }
    XString const proxy = ProxyFor(GetServerPort());
    socket.connect(proxy.isEmpty() ? GetServerPort() : proxy.getConst(), 0, 0);
  } catch (XException const& failure) {
    // The member's proxy that cannot be reached is his to mend, as one that refuses.
    if (IsUsingProxy())
      ConnectionRefused(failure.what());
    throw;
  }
}

void ServerComm::InitializeKeepAliveConnection()
{
  critical_section guard(MkeepAliveSocketMutex);
  if (!MkeepAliveSocket)
    MkeepAliveSocket = new PSocket();
}

void ServerComm::AbandonExchanges(std::chrono::milliseconds grace)
{
  std::unique_lock<std::mutex> guard(underWayLock);
  exchangesAbandoned = true;
  underWayEnded.wait_for(guard, grace, [] { return underWay.empty(); });
  for (socket_t* const connection : underWay) {
    connection->abort_input();
    cut.insert(connection);
  }
}

void ServerComm::ResumeExchanges()
{
  std::lock_guard<std::mutex> guard(underWayLock);
  exchangesAbandoned = false;
}

bool ServerComm::AreExchangesAbandoned()
{
  return exchangesAbandoned;
}

unsigned ServerComm::AbandonedOnThisThread()
{
  return abandonedHere;
}

ServerComm::ExchangeUnderWay::ExchangeUnderWay(socket_t* exchanging) : connection(exchanging)
{
  giveBackReadLocksBeforeTheWait();
  {
    std::lock_guard<std::mutex> guard(underWayLock);
    if (!exchangesAbandoned) {
      underWay.insert(connection);
      return;
    }
  }
  ++abandonedHere;
  throw XException(kAbandoned) << GetServerPort() << ".";
}

ServerComm::ExchangeUnderWay::~ExchangeUnderWay()
{
  std::lock_guard<std::mutex> guard(underWayLock);
  underWay.erase(connection);
  if (cut.erase(connection))
    ++abandonedHere;
  underWayEnded.notify_all();
}

ServerComm::ReadLocksGivenBackAtExchanges::ReadLocksGivenBackAtExchanges() : outer(readLocksMark)
{
  monitor_section const locked(object_monitor::global_cs);
  readLocksMark = task_transaction::current().lock_count();
}

ServerComm::ReadLocksGivenBackAtExchanges::~ReadLocksGivenBackAtExchanges()
{
  readLocksMark = outer;
}

void ServerComm::ShutdownKeepAliveConnection()
{
  critical_section guard(MkeepAliveSocketMutex);
  delete MkeepAliveSocket;
  MkeepAliveSocket = nullptr;
}

XString ServerComm::GetHTTPrequestFor(char const* path)
{
  XString request("GET ");
  bool const proxied = IsUsingProxy();
  if (proxied)
    request << "http://" << GetServerPort();
  request << (path ? path : "") << " HTTP/1.1\r\n";
  if (proxied)
    request << "Proxy-Connection: Keep-Alive\r\n";
  request << "Host: " << GetServerPort() << "\r\n"
          << "Connection: keep-alive\r\n\r\n";
  return request;
}

char const* ServerComm::GetServerPort()
{
  // The first requests of several threads find the address once: the others wait for it.
  std::lock_guard<std::mutex> guard(serverPortLock);
  if (!MremoteServerPort.isEmpty())
    return keptAddress(MremoteServerPort);
  bool const secure = SSLswitch::IsOn();
  XString const fallback = secure ? SecurePortOf(MdefaultServerPort) : MdefaultServerPort;
  // Not stored, so that the address is still found once the connection is back.
  if (!PConnection::IsConnectedToInternet())
    return keptAddress(fallback);
  // A page fetched in the clear could send the member's password anywhere: only a page from the
  // verified site may name the address.
  XString const discovered = secure ? discoverServerPort(SecurePortOf(MpublicSitePort)) : XString();
  MremoteServerPort = discovered.isEmpty() ? fallback : discovered;
  return keptAddress(MremoteServerPort);
}

XString ServerComm::GetRemoteURLprefix()
{
  GetServerPort();
  XString address;
  {
    std::lock_guard<std::mutex> guard(serverPortLock);
    address = MremoteServerPort;
  }
  bool const secure = SSLswitch::IsOn() || HasPort(address, kSSLport);
  // ":443" is the port that "https" stands for.
  if (HasPort(address, kSSLport))
    address.replace(kSSLport, "");
  XString prefix(secure ? "https://" : "http://");
  prefix << address.getConst();
  return prefix;
}

bool ServerComm::IsServiceAddress(char const* address)
{
  XString own = GetRemoteURLprefix();
  own << "/";
  return address && AsciiCase::startsWith(address, own.getConst());
}

void ServerComm::OverrideRemoteServerPort(char const* address)
{
  std::lock_guard<std::mutex> guard(serverPortLock);
  MremoteServerPort = address;
  MserverPortOverridden = true;
}

bool ServerComm::HasPort(XString const& address, char const* port)
{
  size_t const length = address.getLength();
  size_t const portLength = strlen(port);
  return length >= portLength && strcmp(address.getConst() + length - portLength, port) == 0;
}

XString ServerComm::SecurePortOf(char const* address)
{
  XString secure(address);
  if (HasPort(secure, kHTTPport)) {
    secure.truncateAt(secure.getLength() - static_cast<uint32_t>(strlen(kHTTPport)));
    secure << kSSLport;
  }
  return secure;
}

bool ServerComm::WasServerPortOverridden()
{
  return MserverPortOverridden;
}

void ServerComm::ProcessCommandLine(XStringList& arguments)
{
  XString const address = XCommandLineInfo::GetParamValue(arguments, "s");
  if (!address.isEmpty())
    OverrideRemoteServerPort(address);
}

void ServerComm::SetProxy(char const* address, bool notify)
{
  MproxyServerPort = address;
  if (notify)
    MproxyChangedCBs.execute();
}

XString ServerComm::GetProxy()
{
  return MproxyServerPort;
}

XString ServerComm::ProxyFor(char const* address)
{
  if (MproxyServerPort.isEmpty() || ProxyBypass::FromEnvironment().covers(address))
    return XString();
  return MproxyServerPort;
}

bool ServerComm::IsUsingProxy()
{
  return !ProxyFor(GetServerPort()).isEmpty();
}
