#pragma once
#include "network/CallBacks.h"
#include "platform/odb/task.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <chrono>
#include <optional>
#include <cstdint>
#include <functional>

#include "utility/BufferName.h"
class PSocket;
class socket_t;
class DirectRequestKey;

// A member's session with the hosted service. Builds the address of every request to a server
// expert (the member's name and password travel in the query), sends GET and PUT requests over
// the one kept-alive connection of the process (or a fresh socket when there is none), through
// the proxy when one is set, uncompresses compressed answers and turns every HTTP status but
// "200 OK" into an HTTPexception. Also holds the service's status texts and the checks that
// callers run on answers. A window's request waits without freezing the program (NetworkWait)
// and carries a key that tells its repeat after a lost answer (DirectRequestKey).
class ServerComm
{
public:
  // Of a fixed type, so that any number a caller passes is a value the functions can refuse.
  enum SessionType : int
  {
    kBeginSessionType = 0,
    kFlashSessionType = 1,
    kSessionIDType = 2
  };

  // Request addresses.
  static char const* const kFlashSession;
  static char const* const kBeginSession;
  static char const* const kSessionAndIDToken;
  static char const* const kSessionIDToken;
  static char const* const kSSLport;
  static char const* const kHTTPport;

  // The service's status texts, compared as text.
  static char const* const kServerOK;
  static char const* const kServerAlreadyConnected;
  static char const* const kServerSessionTerminated;
  static char const* const kServerSendNotComplete;
  static char const* const kServerAuthFailed;
  static char const* const kServerInvalidLogin;
  static char const* const kServerLacksPermission;
  static char const* const kServerRequestNeedsAuth;
  static char const* const kServerRepeatRequestNeedsAuth;
  static char const* const kServerRequestDenied;
  static char const* const kServerUnidentifiedResponse;
  static char const* const kSessionClosed;
  static char const* const kSyncingWithServer;
  static char const* const kNoSessionID;
  static char const* const kSession;
  static char const* const kSessionIDattr;
  static char const* const kZipPort;
  // Seconds between the serving side's pings of a long wait, and the grace after a missed one.
  static constexpr unsigned long kPingInterval = 60;
  static constexpr unsigned long kPingOverdue = 30;

  // The hosted service's address ("host:port"): empty until discovered or overridden. Found once,
  // under a lock, by the first GetServerPort of the process; set through OverrideRemoteServerPort.
  static XString MremoteServerPort;
  // The hook that makes every connection to the service in place of a plain one (the TLS
  // switch's, from the start; null after SSLswitch::SwitchOff): it must leave the socket
  // connected, to the server or the proxy, or throw.
  static void (*MconnectOverride)(PSocket& socket, char const* purpose);
  // The kept-alive connection and the lock of every exchange with the service.
  static PSocket* MkeepAliveSocket;
  static mutex MkeepAliveSocketMutex;
  // Run by SetProxy; the second for a layer that switches the connection's protocol.
  static CallBacks MproxyChangedCBs;
  static CallBacks MprotocolChangedCBs;
  // Run, with no argument, when a request reaches the service after a connection was refused.
  static CallBacks MserviceReachedCBs;
  // Run for a refusal that the member can mend (the server's certificate, the proxy), with its
  // reason (an XString const*), once for each reason in turn until a request reaches the service
  // again (RefusalInForce tells the one in force).
  static CallBacks MconnectionRefusedCBs;

  // Settings.
  // The service's address when none is discovered or given ("-s"); with TLS switched on, its
  // ":80" stands for ":443".
  static XString MdefaultServerPort;
  // The service's public web site, whose page names the service's address; only read over
  // verified TLS (its ":80" then stands for ":443").
  static XString MpublicSitePort;
  // The domain of the maker's test servers.
  static XString MtestDomain;
  // The largest uncompressed size a compressed answer may announce.
  static uint32_t MmaxUncompressedAnswer;
  // A window's request with a key of its own whose answer was lost (the service may have carried
  // it out) is asked again with its key: once more when the service got it again and did not
  // answer, and while MlostAnswerRepeatFor lasts, MlostAnswerRepeatPause apart, when the service
  // cannot be reached. Then the member is told that it is not known yet whether it was carried out.
  static std::chrono::milliseconds MlostAnswerRepeatFor;
  static std::chrono::milliseconds MlostAnswerRepeatPause;
  // That text.
  static char const* const kOutcomeNotKnown;

  // While one lives, the requests its thread sends to the service carry an "Idempotency-Key"
  // header: the key on the first, the key and "/2", "/3", ... on the next ones. The same work
  // done again (after its answer was lost, or after a crash) sends the same keys, so the
  // service can answer a repeat with its first answer instead of acting again; services that
  // do not know the header ignore it. A request sent again because it certainly never left
  // keeps its key.
  class IdempotencyKey
  {
  public:
    explicit IdempotencyKey(char const* key);
    ~IdempotencyKey();
    IdempotencyKey(IdempotencyKey const&) = delete;
    IdempotencyKey& operator=(IdempotencyKey const&) = delete;

    // The header line, "\r\n" included, for the thread's next request; empty while no key lives.
    static XString NextHeaderLine();

  private:
    XString key;
    uint32_t requests = 0;
    IdempotencyKey* outer;
  };

  ServerComm(char const* member, char const* password);
  ServerComm(char const* member, char const* password, char const* expert, char const* vendor);
  ServerComm(ServerComm const& other);
  ServerComm& operator=(ServerComm const& other);
  virtual ~ServerComm();

  void setMember(char const* member) { memberName = member; }
  void setPassword(char const* password) { memberPassword = password; }
  void setServerSystem(char const* expertName) { expert = expertName; }
  void setVendor(char const* vendorCode) { vendor = vendorCode; }
  void setSessionType(char const* type) { sessionType = type; }
  char const* getMemberName() const { return memberName.getConst(); }
  char const* getMemberPassword() const { return memberPassword.getConst(); }
  char const* getServerPort() const { return GetServerPort(); }

  // The request address without the identity.
  XString buildURL(char const* query);
  void appendIdentity(XString& address);
  // GET of the expert's function; the answer's "~~" fields become the parameters.
  virtual void callServerFunction(char const* query, XString& answer);
  void callServerPutFunction(char const* query, char const* body, unsigned long bodyLength,
                             XString& answer);
  // An empty expert or vendor stands for the instance's own.
  XString createFunctionURL(char const* expertName, char const* vendorCode, char const* function,
                            char const* arguments, SessionType type, long sessionID);
  // False when index is past the parameters of the last answer.
  bool getParameter(unsigned long index, XString& value);
  XString getHTTPrequestFor(char const* path) { return GetHTTPrequestFor(path); }
  // Asks the service for an authenticated session identifier.
  XString retrieveAuthenticatedSessionID();

  static XString BuildURL(char const* query, char const* expert, char const* vendor,
                          char const* sessionType);
  // "&login=" and "&password=" with the name and password made URL-safe.
  static void AppendIdentity(XString& address, char const* member, char const* password);
  // "&name=value" for every value, the value made URL-safe.
  static void AppendURLvalues(XString& address, char const* name, XStringList const& values);
  static XString CreateFunctionURL(char const* member, char const* password, char const* expert,
                                   char const* vendor, char const* function, char const* arguments,
                                   SessionType type, long sessionID);

  // GET of the address; answer is the body text with leading tags before "<HTML>" removed.
  static void RetrieveContent(char const* address, XString& answer, bool retry);
  // GET of the address; body gets the raw bytes, *header the answer's header when asked.
  static void RetrieveRawContent(char const* address, Buffer& body, bool retry, XString* header);
  static void PutContent(char const* address, char const* body, unsigned long bodyLength,
                         XString& answer, bool retry);

  // Connects socket to the proxy that the service is reached through, else to the service (or
  // lets the hook do it).
  static void ConnectToServerOrProxy(PSocket& socket, char const* purpose);
  static void InitializeKeepAliveConnection();
  static void ShutdownKeepAliveConnection();
  // For an end that must not wait for a service that does not answer: no exchange begins any more;
  // those under way get the grace to end by themselves (an answer that comes is taken, so that what
  // it stored is known), and those still under way then are abandoned (their connections closed;
  // each fails as a lost connection, so that what may have reached the service is taken up again at
  // the next start). From any thread.
  static void AbandonExchanges(std::chrono::milliseconds grace);
  // A program that runs again in the same process (as tests run it) begins exchanges again.
  static void ResumeExchanges();
  // Whether AbandonExchanges was called: work that would begin an exchange waits for the next start.
  static bool AreExchangesAbandoned();
  // How many exchanges of the calling thread were abandoned, cut or never begun: work that sees the
  // count grow was not carried out, whatever it made of the failure itself.
  static unsigned AbandonedOnThisThread();
  // What an end gives the exchanges under way before it abandons them.
  static constexpr std::chrono::seconds kExchangeGraceOnExit{3};
  // While one lives, the exchange on its connection is one that AbandonExchanges ends; made once
  // the exchanges are abandoned, it throws XException as for a lost connection.
  class ExchangeUnderWay
  {
  public:
    explicit ExchangeUnderWay(socket_t* exchanging);
    ~ExchangeUnderWay();
    ExchangeUnderWay(ExchangeUnderWay const&) = delete;
    ExchangeUnderWay& operator=(ExchangeUnderWay const&) = delete;

  private:
    socket_t* const connection;
  };
  // While one lives, an exchange that the calling thread begins first gives back the read locks its
  // transaction took since then: work that runs inside one object's write access (an outbox request)
  // holds no lock of what it merely read while the service is waited for, which would keep every
  // other task from writing it meanwhile. Its write locks stay: what it wrote is stored at its end.
  class ReadLocksGivenBackAtExchanges
  {
  public:
    ReadLocksGivenBackAtExchanges();
    ~ReadLocksGivenBackAtExchanges();
    ReadLocksGivenBackAtExchanges(ReadLocksGivenBackAtExchanges const&) = delete;
    ReadLocksGivenBackAtExchanges& operator=(ReadLocksGivenBackAtExchanges const&) = delete;

  private:
    std::optional<size_t> const outer;
  };
  // The request text the session layer writes on its own sockets.
  static XString GetHTTPrequestFor(char const* path);

  // The service's address, discovered (over verified TLS only) or the default on first use.
  static char const* GetServerPort();
  // "https://" and the address whenever TLS is on (SSLswitch), whatever its port, and for a ":443"
  // address; "http://host:port" otherwise. The port ":443" is left out.
  static XString GetRemoteURLprefix();
  // Whether address is a page of the service itself: GetRemoteURLprefix() and "/" begin it (the
  // scheme and host in any case), so that the scheme, the host and the port are the service's.
  // Only such an address may be given the member's session.
  static bool IsServiceAddress(char const* address);
  static void OverrideRemoteServerPort(char const* address);
  static bool WasServerPortOverridden();
  // Applies "-s address" of the command line.
  static void ProcessCommandLine(XStringList& arguments);

  // The proxy set (the member's settings), whatever it is used for.
  static void SetProxy(char const* address, bool notify);
  static XString GetProxy();
  // The proxy that a connection to address ("host:port") goes through: none for this machine's own
  // addresses and those the environment's no_proxy list names (ProxyBypass), else the one set.
  static XString ProxyFor(char const* address);
  // Whether the service is reached through a proxy.
  static bool IsUsingProxy();

  // Answer checks.
  // Returns when the answer holds "200 OK"; otherwise throws it (leading tags removed).
  static void VerifyIsOK(XString& answer);
  // Whether the answer is the service's refusal of the member's name and password: it begins so,
  // so that an answer that merely holds those words is none.
  static bool IsRefusedLogin(XString const& answer);
  // The status constant the answer stands for, or the answer itself.
  static XString ParseServerResponse(XString const& answer);
  // The identifier after "SessionID="; throws kNoSessionID when there is none.
  static XString GetSessionIDfrom(XString const& answer);
  // Whether the service can be reached (through the proxy, when one is set).
  static bool CanWeCommunicateWithServer();
  // A connection to the service was refused; an answer of the service came. The first answer
  // after a refusal runs MserviceReachedCBs.
  static void ServiceRefused();
  static void ServiceReached();
  // Whether a connection was refused since the service last answered.
  static bool IsServiceRefused();
  // A connection refused for that reason by the server's side of it (its certificate, the proxy,
  // also a proxy that cannot be reached): a refusal, and one for another reason than the refusal
  // in force (none since the last answer) runs MconnectionRefusedCBs.
  static void ConnectionRefused(char const* reason);
  // The reason of the refusal in force, for whoever begins to listen after it was told; false
  // when an answer has come since the last one.
  static bool RefusalInForce(XString& reason);
  // An answer came with that header and content. Through a proxy in the clear, a "407 Proxy
  // Authentication Required", or a "403" that brings a page (markup) or nothing in place of the
  // service's words, is the proxy's own: a refusal (ConnectionRefused), thrown as HTTPexception with its words and
  // no status, so that no caller reads the proxy's page or status as the service's answer. Any
  // other is the service's answer (ServiceReached).
  static void AnswerCame(char const* header, char const* content);
  // How a refusal of the proxy on the way to server is told, over TLS and in the clear alike:
  // "Could not connect to server "server" through the proxy "proxy": " and why, with a full stop.
  static XString RefusedThroughProxy(char const* server, char const* proxy, char const* why);
  // A page that sends a browser on to url.
  static XString BuildRedirectHTML(char const* url);

  // A server on the local network ("host:port").
  static void SetLocalServerPort(char const* address);
  static char const* GetLocalServerPort();
  static XString GetLocalServerName();
  static XString GetLocalURLprefix();
  static XString GetSecureURLprefix();
  static bool IsLocalServerInLAN();
  static bool IsLocalServerSecure();
  // The host's domain from the environment variable "HOSTNAME", read once.
  static char const* GetLocalDomain();
  static bool IsInTestArea();

protected:
  // Fills the parameters with the "~~" fields of the answer.
  void parseParameters(XString& answer);
  // The answer to request (an address without the identity) sent on member and password, by PUT of
  // body when put; when the service refused a password changed in this program (PasswordChange),
  // sent once more on the newest one, which password then holds.
  static void ExchangeAs(XString const& request, char const* member, XString& password, bool put, char const* body,
                         unsigned long bodyLength, XString& answer);
  // send on password, which fills answer; when the service refused it and it is a password changed
  // in this program, send once more on the newest one, which password then holds if taken.
  static void SendOnNewestPassword(char const* member, XString& password, XString const& answer,
                                   std::function<void(char const* password)> const& send);

  static void RetrieveRawContent(PSocket& socket, char const* address, char const* extraHeader,
                                 Buffer& body, XString* header, bool retry);
  static void PutContent(PSocket& socket, char const* address, char const* body,
                         unsigned long bodyLength, char const* extraHeader, XString& answer,
                         bool retry);
  // The kept-alive socket (connected when needed), or fresh connected when there is none.
  static PSocket* GetSocketToServer(PSocket* fresh, XString& extraHeader);
  // A window's exchange with the service, under a network wait, on the socket to the server, with
  // the extra header that the socket needs and the request's key; asked again after a lost answer
  // as MlostAnswerRepeatFor says.
  static void RunDirectExchange(char const* address, DirectRequestKey const& key,
                                std::function<void(PSocket& socket, char const* extraHeader)> const& exchange);
  // Uncompresses a compressed body, takes it as the answer text and throws HTTPexception for
  // any status but "200 OK", read from the status line.
  static void InterpretResponse(char const* header, Buffer& body, XString& answer);
  // InterpretResponse for the answer to address, with the password kept out of the error, and
  // the leading tags of the answer stripped.
  static void InterpretAnswerTo(char const* address, char const* header, Buffer& body,
                                XString& answer);

private:
  // The address ends with that port (":443", ":80").
  static bool HasPort(XString const& address, char const* port);
  // The address with its ":80" read as ":443", for the TLS connections.
  static XString SecurePortOf(char const* address);

  XString memberName;
  uint32_t parameterCount = 0;
  XStringList parameters;
  XString memberPassword;
  XString expert;
  XString sessionType;
  XString vendor;

  static bool MserverPortOverridden;
  static XString MproxyServerPort;
  static XString MlocalServerPort;
};
