#include "network/ProxyScript.h"

#include "network/PConnection.h"
#include "network/PSocket.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "platform/odb/socket.h"
#include "utility/AsciiCase.h"
#include "utility/XStringList.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace {

// Seconds that fetching a script may take.
constexpr time_t kScriptTimeout = 10;
// The largest local script read; scripts are a few kilobytes.
constexpr uint64_t kMaxScriptSize = 4u << 20;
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

bool hasScheme(char const* url, char const* scheme)
{
  return AsciiCase::startsWith(url, scheme);
}

// The script at "https://host[:port]/path", fetched over verified TLS; false when none came.
bool fetchSecurely(char const* url, XString& script)
{
  std::string_view const rest(url + strlen("https://"));
  size_t const authorityLength = rest.find_first_of("/?#");
  std::string const authority(rest.substr(0, authorityLength));
  std::string path = authorityLength == std::string_view::npos ? "/" : std::string(rest.substr(authorityLength));
  path = path.substr(0, path.find('#'));
  if (path.empty() || path[0] != '/')
    path = "/" + path;
  if (authority.empty() || authority.find_first_of("@ \r\n") != std::string::npos)
    return false;
  std::string address = authority;
  size_t const bracket = address.rfind(']');
  size_t const colon = address.rfind(':');
  if (colon == std::string::npos || (bracket != std::string::npos && colon < bracket))
    address += ":443";
  try {
    PSocket socket;
    SSLswitch::ConnectSecurely(socket, address.c_str(), "", kScriptTimeout);
    size_t length = 0;
    char* header = nullptr;
    MallocText const content(socket->getURL(authority.c_str(), path.c_str(), length, kScriptTimeout, &header, nullptr));
    MallocText const headerText(header);
    if (!content)
      return false;
    script.copyString(content.get(), static_cast<uint32_t>(length));
    return true;
  } catch (std::exception const&) {
    return false; // a server that cannot be reached or cannot prove who it is gives no script
  }
}

// The script in the local file of "file://[localhost]/path" (%-escapes decoded); false when it is no
// readable regular file or is larger than any script.
bool readLocally(char const* url, XString& script)
{
  std::string_view rest(url + strlen("file://"));
  if (AsciiCase::startsWith(rest, "localhost"))
    rest.remove_prefix(strlen("localhost"));
  if (rest.empty() || rest[0] != '/')
    return false;
  auto digit = [](char c) {
    return AsciiChar::isDigit(c) ? c - '0' : AsciiChar::isHexDigit(c) ? AsciiChar::toLower(c) - 'a' + 10 : -1;
  };
  std::string path;
  for (size_t at = 0; at < rest.size(); ++at) {
    if (rest[at] == '%' && at + 2 < rest.size() && digit(rest[at + 1]) >= 0 && digit(rest[at + 2]) >= 0) {
      path += static_cast<char>(digit(rest[at + 1]) * 16 + digit(rest[at + 2]));
      at += 2;
    } else {
      path += rest[at];
    }
  }
  if (path.find('\0') != std::string::npos)
    return false;
  // Not blocking: a path that names a pipe must not wait for a writer.
  int const file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (file < 0)
    return false;
  struct stat status;
  std::string text;
  bool read = ::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && uint64_t(status.st_size) <= kMaxScriptSize;
  while (read) {
    char block[8192];
    ssize_t const got = ::read(file, block, sizeof block);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0) {
      read = got == 0;
      break;
    }
    text.append(block, size_t(got));
    read = text.size() <= kMaxScriptSize;
  }
  ::close(file);
  if (read)
    script.copyString(text.data(), static_cast<uint32_t>(text.size()));
  return read;
}

} // namespace

ProxyScript::~ProxyScript() = default;

bool ProxyScript::GetProxyFromScriptURL(XString& host, unsigned short& port, char const* url)
{
  if (!url || !*url)
    return false;
  XString script;
  if (hasScheme(url, "https://")) {
    if (!fetchSecurely(url, script))
      return false;
  } else if (hasScheme(url, "file://")) {
    if (!readLocally(url, script))
      return false;
  } else {
    size_t length = 0;
    MallocText const fetched(socket_t::GetURL(url, length, kScriptTimeout, nullptr, nullptr));
    if (!fetched)
      return false;
    script.copyString(fetched.get(), static_cast<uint32_t>(length));
  }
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
