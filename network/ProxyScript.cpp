#include "network/ProxyScript.h"

#include "network/PConnection.h"
#include "network/PSocket.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "platform/odb/socket.h"
#include "utility/XStringList.h"

#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

namespace {

// Seconds that fetching a script may take.
constexpr time_t kScriptTimeout = 10;
// The service's page that only answers when the proxy lets the request through.
char const kProxyCheckPage[] =
  "/cgistub?page=beginSession&function=COM_GET_PAGE&name=/vendors/Tormix/Website/proxyCheck.htmlt";
char const kProxyCheckMark[] = "Proxy Configuration Check";

struct FreeDeleter
{
  void operator()(char* block) const { free(block); }
};
using MallocText = std::unique_ptr<char, FreeDeleter>;

// Every "PROXY" entry of the script, each once, in order of appearance: the text after the word
// up to the next double quote, trimmed.
XStringList candidatesIn(XString const& script)
{
  XStringList candidates;
  for (int32_t at = script.search("PROXY", 0, 1, true); at >= 0;
       at = script.search("PROXY", uint32_t(at) + 1, 1, true)) {
    XString candidate = script.getStringBetween("PROXY", "\"", uint32_t(at));
    candidate.trim();
    if (!candidates.contains(candidate))
      candidates.addLast(candidate);
  }
  return candidates;
}

// host and port of a candidate "host:port"; false when it names no usable proxy (no colon, no
// host, a port outside 1 to 65535, or blanks and control characters in the host).
bool parseCandidate(XString const& candidate, XString& host, unsigned short& port)
{
  int32_t const colon = candidate.find(':');
  if (colon < 0)
    return false;
  host = candidate.left(uint32_t(colon));
  host.trim();
  long const number = atol(candidate.mid(uint32_t(colon) + 1, UINT32_MAX));
  if (host.isEmpty() || number <= 0 || number > 65535)
    return false;
  for (char const* at = host; *at; ++at)
    if (static_cast<unsigned char>(*at) <= ' ')
      return false;
  port = static_cast<unsigned short>(number);
  return true;
}

// Whether the hosted service answers its proxy check through the proxy ("host:port"), asked on a
// connection of its own: over a TLS tunnel when the service requests use TLS.
bool serviceAnswersThrough(char const* proxy)
{
  XString const server(ServerComm::GetServerPort());
  XString address("http://");
  address << server.getConst() << kProxyCheckPage;
  PSocket socket;
  if (SSLswitch::IsOn())
    SSLswitch::ConnectSecurely(socket, server, proxy);
  else
    socket.connect(proxy, 0, 0);
  size_t length = 0;
  char* header = nullptr;
  MallocText const content(socket->getURL(server, address, length, 0, &header, nullptr));
  MallocText const headerText(header);
  return content && headerText &&
         PConnection::GetHTTPstatusCodeOfStatusLine(headerText.get()) == PConnection::k200ok &&
         std::string_view(content.get(), length).find(kProxyCheckMark) != std::string_view::npos;
}

} // namespace

ProxyScript::~ProxyScript() = default;

bool ProxyScript::GetProxyFromScriptURL(XString& host, unsigned short& port, char const* url)
{
  if (!url || !*url)
    return false;
  size_t length = 0;
  MallocText const fetched(socket_t::GetURL(url, length, kScriptTimeout, nullptr, nullptr));
  if (!fetched)
    return false;
  XString script;
  script.copyString(fetched.get(), static_cast<uint32_t>(length));
  return GetProxyFromScript(host, port, script);
}

bool ProxyScript::GetProxyFromScript(XString& host, unsigned short& port, char const* script)
{
  XStringList const candidates = candidatesIn(XString(script));
  MeatIter it = candidates.getFirstHook();
  while (!it.isNull()) {
    XString candidateHost;
    unsigned short candidatePort = 0;
    if (!parseCandidate(XString(candidates.getNext(it)), candidateHost, candidatePort))
      continue;
    XString proxy(candidateHost);
    proxy << ":" << candidatePort;
    try {
      if (!serviceAnswersThrough(proxy))
        continue;
    } catch (std::exception const&) {
      continue; // an unreachable candidate is no error: the next one may work
    }
    host = candidateHost;
    port = candidatePort;
    return true;
  }
  return false;
}
