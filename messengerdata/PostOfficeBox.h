#pragma once
// A member's session with the post office, the expert of the hosted service that carries the
// messenger's traffic: a VeskserverComm with an internet-connection flag, a flag that suspends
// listening and a list of update callbacks (Inbox runs them). Also the address scheme of the
// post office's functions, for the web pages that the messenger opens in the browser:
//
//   prefix "/postOffice?" page "&function=" function "&expert=PostOffice" attributes
//
// where the page is "page=beginSession", "page=flashSession" or "page=session&sessionID=" and
// the identifier ("#SessionID#" for -1, for the caller to fill in). No vendor code and no
// member identity are added.
#include "network/CallBacks.h"
#include "session/VeskserverComm.h"
#include "utility/XString.h"

#include <atomic>

#include "utility/BufferName.h"

class PostOfficeBox : public VeskserverComm
{
public:
  // Seconds: the silence a waiting connection survives is their sum; the wait after a failure.
  static constexpr unsigned long kPingInterval = 60;
  static constexpr unsigned long kPingOverdue = 30;
  static constexpr unsigned long kRetryInterval = 20;
  // The placeholder of the session identifier -1 in an address.
  static char const* const kSessionIDplaceholder;

  PostOfficeBox(SmartManager& db, char const* member, char const* password);
  PostOfficeBox(SmartManager& db, char const* member, char const* password, void (*fn)(void const*),
                void const* data);
  // (object, fn, data) becomes an update callback; (object, fn2, data2) goes to a second list
  // that nothing runs.
  PostOfficeBox(SmartManager& db, char const* member, char const* password, void* object,
                CallBack::Method fn, void const* data, CallBack::Method fn2, void const* data2);
  ~PostOfficeBox() override;

  virtual void setInternetConnection(bool connected) { internetConnection = connected; }
  bool hasInternetConnection() const { return internetConnection; }
  void suspendListen(bool suspend) { suspended = suspend; }
  bool isSuspended() const { return suspended; }

  void addCallbackFn(void* object, CallBack::Method fn, void const* data);
  void removeCallbackFn(void* object, CallBack::Method fn);

  // The absolute address of a post-office function; server is not used (the prefix is
  // ServerComm::GetRemoteURLprefix()). beginSession wins over flashSession. A null session
  // identifier puts kSessionIDplaceholder in its place.
  static XString GetPostOfficeFunctionURL(char const* function, char const* server, char const* attributes,
                                          bool beginSession, bool flashSession, char const* sessionID);
  // Fetches the function's address (no session identifier) over the service's connection
  // (ServerComm: the kept-alive one, TLS when it is on, the proxy when set); server, the
  // service's address, is accepted and not used. With terminate, result holds the content and a
  // terminating zero; without, exactly the content's bytes. A fetch that brings nothing throws
  // XException; result then stays as it was.
  static void CallPostOfficeFunction(char const* function, Buffer& result, bool terminate, char const* server,
                                     char const* attributes, bool beginSession, bool flashSession);

protected:
  CallBacks updateCallbacks;

private:
  std::atomic<bool> internetConnection{false};
  CallBacks secondCallbacks;
  std::atomic<bool> suspended{false};
};
