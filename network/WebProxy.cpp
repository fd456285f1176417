#include "network/WebProxy.h"

#include "network/PSocket.h"
#include "network/WebHeader.h"
#include "platform/odb/socket.h"
#include "utility/Buffer.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The largest request or answer header read.
constexpr size_t kHeaderBufferSize = 65536;

char const kTransferEncoding[] = "Transfer-Encoding";
char const kContentLength[] = "Content-Length";

struct FreeDeleter
{
  void operator()(char* block) const { free(block); }
};
using MallocText = std::unique_ptr<char, FreeDeleter>;

// Prepares an answer that the browser gets when its request cannot be served; serve() sends it and
// closes the connection.
void prepareFailure(WWWconnection& connection, char const* status, char const* text)
{
  connection.reset();
  connection.set_reply_status(status);
  connection.add_reply_header("Content-Type: text/plain");
  connection << text;
}

// The message goes whole, with its length in place of any transfer coding.
void announceWholeLength(WebHeader& header, uint32_t size)
{
  header.removeAttribute(kTransferEncoding);
  XString length;
  length << size;
  header.set(kContentLength, length);
}

// A socket address as the kernel's TCP tables write it: the address's bytes as 32-bit words in
// the host's order, then the port, all in upper-case hexadecimal. Empty for an unknown form.
std::string tableEndpoint(std::string const& address, unsigned short port, bool& version6)
{
  std::string endpoint;
  char word[9];
  version6 = address.find(':') != std::string::npos;
  unsigned char bytes[16];
  if (inet_pton(version6 ? AF_INET6 : AF_INET, address.c_str(), bytes) != 1)
    return endpoint;
  for (size_t offset = 0; offset < (version6 ? 16u : 4u); offset += 4) {
    uint32_t part;
    memcpy(&part, bytes + offset, sizeof part);
    snprintf(word, sizeof word, "%08X", part);
    endpoint += word;
  }
  snprintf(word, sizeof word, ":%04X", port);
  return endpoint + word;
}

// The user that owns the client end of a loopback connection to serverPort, from the kernel's
// table of TCP sockets; -1 when the connection is not listed there.
long ownerOfClient(std::string const& peer, unsigned short peerPort, unsigned short serverPort)
{
  bool version6 = false;
  std::string const endpoint = tableEndpoint(peer, peerPort, version6);
  if (endpoint.empty())
    return -1;
  char suffix[8];
  snprintf(suffix, sizeof suffix, ":%04X", serverPort);
  std::ifstream table(version6 ? "/proc/net/tcp6" : "/proc/net/tcp");
  std::string line;
  std::getline(table, line); // the column titles
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits;
    long uid = -1;
    if (fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid &&
        local == endpoint && remote.ends_with(suffix))
      return uid;
  }
  return -1;
}

// Only the user's own programs may browse through the proxy: another user of the machine could
// otherwise reach, in this user's name, whatever the proxy reaches.
bool clientRunsAsOurUser(WWWconnection& connection, std::string const& listeningAddress)
{
  socket_t* socket = connection.get_socket();
  size_t const colon = listeningAddress.rfind(':');
  if (!socket || colon == std::string::npos)
    return false;
  unsigned short const serverPort = static_cast<unsigned short>(atoi(listeningAddress.c_str() + colon + 1));
  return ownerOfClient(socket->get_peer_name(), socket->get_peer_port(), serverPort) == long(getuid());
}

} // namespace

WebProxy::WebProxy() : WebProxy("localhost:80") {}

WebProxy::WebProxy(char const* address) : HTTPapi(0, nullptr, 1, -1), listeningAddress(address) {}

WebProxy::~WebProxy()
{
  // No connection may be served by a proxy whose members are gone.
  close();
}

void WebProxy::open()
{
  WWWapi::open(listeningAddress, socket_t::sock_global_domain, 5);
}

void WebProxy::setProxy(char const* hostPort)
{
  upstreamProxy = hostPort ? hostPort : "";
}

void WebProxy::setProxy(char const* host, unsigned short port)
{
  upstreamProxy = host ? host : "";
  upstreamProxy << ":" << port;
}

void WebProxy::getPrimary(XString& out) const
{
  std::lock_guard<std::recursive_mutex> guard(pageLock);
  out = primaryDomain;
}

void WebProxy::getURL(XString& out) const
{
  std::lock_guard<std::recursive_mutex> guard(pageLock);
  out = primaryURL;
}

unsigned long WebProxy::getNumAuxiliaries() const
{
  std::lock_guard<std::recursive_mutex> guard(pageLock);
  return auxiliaries.getLength();
}

void WebProxy::getAuxiliary(unsigned long i, XString& out) const
{
  std::lock_guard<std::recursive_mutex> guard(pageLock);
  out = i < auxiliaries.getLength() ? auxiliaries.getAtIndex(uint32_t(i)) : "";
}

int WebProxy::serve(WWWconnection& connection)
{
  if (!clientRunsAsOurUser(connection, get_address()))
    return 0;
  for (;;) {
    WebHeader request;
    Buffer body;
    if (!readRequest(connection, request, body) || reply(connection, request, body) == 0)
      break;
  }
  // What is left is the answer to a request that could not be served; it ends the connection.
  if (connection.get_reply_size() > 0)
    connection.reply(0, true);
  return 0;
}

bool WebProxy::readRequest(WWWconnection& connection, WebHeader& request, Buffer& body)
{
  std::vector<char> buffer(kHeaderBufferSize);
  size_t length = 0;
  char* header = nullptr;
  MallocText const content(connection.readHTTPcontent(buffer.data(), buffer.size(), length, 0, &header, 0));
  MallocText const headerText(header);
  if (!content && !headerText) {
    prepareFailure(connection, "400 Bad Request", "Bad Request");
    return false;
  }
  if (content)
    body.copyFrom(content.get(), static_cast<uint32_t>(length));
  if (headerText)
    request.initializeFrom(headerText.get(), false);
  return true;
}

int WebProxy::reply(WWWconnection& connection, WebHeader const& request, Buffer& body)
{
  WebHeader forwarded(request);
  bool const keepAlive = forwarded.isSetTo(WebHeader::kProxyConnection, WebHeader::kKeepAlive);
  XString const server = upstreamProxy.isEmpty() ? forwarded.getServer(true) : upstreamProxy;
  PSocket socket(socket_t::connect(server, socket_t::sock_any_domain, PSocket::MconnectTries, PSocket::MconnectDelay, 0));
  if (!socket) {
    prepareFailure(connection, "404 Not Found", "404 Not Found");
    return 0;
  }
  if (!socket->is_ok()) {
    XString text("Unable to locate the server \"");
    text << server.getConst() << "\"; please check the name and try again";
    prepareFailure(connection, "502 Bad Gateway", text);
    return 0;
  }
  tweakRequest(forwarded, body);
  // The browser's body was read whole (its chunks joined), so the server gets it with its length.
  if (body.getCapacity() > 0 || forwarded.hasAttribute(kTransferEncoding) || forwarded.hasAttribute(kContentLength))
    announceWholeLength(forwarded, body.getCapacity());
  XString header;
  forwarded.getHeader(header);
  header << "\r\n";
  bool sent = socket->write(header.getConst(), header.getLength());
  if (sent && body.getCapacity() > 0)
    sent = socket->write(body.getConst(), body.getCapacity()) && socket->write("\r\n\r\n", 4);
  if (!sent) {
    prepareFailure(connection, "500 Server Error", "Server Error");
    return 0;
  }
  std::vector<char> buffer(kHeaderBufferSize);
  size_t length = 0;
  char* answerHeader = nullptr;
  MallocText const content(socket->readHTTPcontent(buffer.data(), buffer.size(), length, 0, &answerHeader, 1));
  if (!content && !answerHeader) {
    prepareFailure(connection, "500 Server Error", "Server Error");
    return 0;
  }
  replyWith(connection, request.getURL(), content.get(), static_cast<int>(length), answerHeader, request);
  return keepConnectionAlive != 0 && keepAlive ? 1 : 0;
}

void WebProxy::tweakRequest(WebHeader& request, Buffer&)
{
  request.set(WebHeader::kHost, request.getServer(false));
  request.set(WebHeader::kConnection, "close");
  if (upstreamProxy.isEmpty()) {
    request.removeAttribute(WebHeader::kProxyConnection);
    request.setURL(WebHeader::GetFileFrom(request.getURL()));
  }
}

int WebProxy::replyWith(WWWconnection& connection, char const* url, char* content, int length, char* answerHeader,
                        WebHeader const& request)
{
  Buffer body;
  if (content && length > 0)
    body.copyFrom(content, static_cast<uint32_t>(length));
  WebHeader answer;
  if (answerHeader) {
    answer.initializeFrom(answerHeader, false);
    free(answerHeader);
  }
  tweakContent(answer, body);
  // The browser's connection is the proxy's own: it stays open exactly when the browser asked.
  bool const keepAlive = keepConnectionAlive != 0 && request.isSetTo(WebHeader::kProxyConnection, WebHeader::kKeepAlive);
  answer.set(WebHeader::kConnection, keepAlive ? WebHeader::kKeepAlive : "close");
  connection.reset();
  XString header;
  answer.getHeader(header);
  header << "\r\n";
  connection.append(header.getConst(), header.getLength());
  connection.append(body.getConst(), body.getCapacity());
  if (isAuxiliary(request))
    addAuxiliary(url);
  else
    setPrimary(url);
  return connection.reply(keepConnectionAlive, false);
}

void WebProxy::tweakContent(WebHeader& answer, Buffer& content)
{
  // The proxy always sends the whole content it received, so its size is the length; an answer
  // without a length would leave a browser on a kept-alive connection waiting for more.
  if (answer.isSetTo(kTransferEncoding, "chunked") || !answer.hasAttribute(kContentLength))
    announceWholeLength(answer, content.getCapacity());
}

bool WebProxy::isAuxiliary(WebHeader const& request)
{
  char const* referer = request.getValueFor(WebHeader::kReferer);
  if (!referer)
    return false;
  std::lock_guard<std::recursive_mutex> guard(pageLock);
  if (primaryURL != referer)
    setPrimary(referer);
  return true;
}

void WebProxy::addAuxiliary(char const* url)
{
  XString const domain = WebHeader::GetDomainFrom(url);
  std::lock_guard<std::recursive_mutex> guard(pageLock);
  if (!auxiliaries.contains(domain) && domain != primaryDomain)
    auxiliaries.addLast(domain);
}

void WebProxy::setPrimary(char const* url)
{
  std::lock_guard<std::recursive_mutex> guard(pageLock);
  if (primaryURL == (url ? url : ""))
    return;
  primaryDomain = WebHeader::GetDomainFrom(url);
  primaryURL = url ? url : "";
  auxiliaries.clear();
}
