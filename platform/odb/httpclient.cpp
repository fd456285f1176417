// The HTTP client exchanges of socket_t.
#include "platform/odb/httpreader.h"
#include "platform/odb/socket.h"
#include "utility/AsciiCase.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <strings.h>

namespace {

// Bodies up to this size go out in one write with the header.
constexpr size_t inlineBody = 64u << 10;
constexpr size_t bodyPiece = 64u << 10;

// The request target as sent: blanks, control bytes and bytes above 127 are %-escaped, so that
// no address can end the request line early or add header lines.
std::string requestTarget(char const* url)
{
  static char const hex[] = "0123456789ABCDEF";
  std::string target;
  for (char const* at = url; *at; ++at) {
    unsigned char const c = static_cast<unsigned char>(*at);
    if (c <= ' ' || c >= 0x7f) {
      target += '%';
      target += hex[c >> 4];
      target += hex[c & 15];
    } else
      target += static_cast<char>(c);
  }
  return target;
}

bool hasControlBytes(char const* text)
{
  for (; *text; ++text)
    if (static_cast<unsigned char>(*text) < ' ' || *text == 0x7f)
      return true;
  return false;
}

// The caller's extra header lines, each ended with CR LF; false when a line is empty or holds
// a stray line break (it would end the header or smuggle a line in).
bool appendExtraHeader(std::string& request, char const* extra)
{
  if (!extra)
    return true;
  std::string const lines(extra);
  size_t start = 0;
  while (start < lines.size()) {
    size_t end = lines.find("\r\n", start);
    if (end == std::string::npos)
      end = lines.size();
    std::string const line = lines.substr(start, end - start);
    if (line.empty() || line.find_first_of("\r\n") != std::string::npos)
      return false;
    request += line + "\r\n";
    start = end + 2;
  }
  return true;
}

} // namespace

char* socket_t::getURL(char const* host, char const* url, size_t& length, time_t timeout,
                       char** header, char const* extraHeader)
{
  return exchange("GET", host, url, nullptr, 0, length, timeout, header, extraHeader);
}

char* socket_t::putToURL(char const* host, char const* url, void const* body, size_t bodyLength,
                         size_t& length, time_t timeout, char** header, char const* extraHeader)
{
  static char const empty = 0;
  return exchange("PUT", host, url, body ? body : &empty, body ? bodyLength : 0, length, timeout,
                  header, extraHeader);
}

char* socket_t::readHTTPcontent(char*, size_t bufferSize, size_t& length, time_t timeout,
                                char** header, int isResponse)
{
  length = 0;
  if (header)
    *header = nullptr;
  if (!is_ok())
    return nullptr;
  return read_message(bufferSize ? bufferSize : max_header_length, length, timeout, header,
                      isResponse != 0);
}

char* socket_t::exchange(char const* method, char const* host, char const* url, void const* body,
                         size_t bodyLength, size_t& length, time_t timeout, char** header,
                         char const* extraHeader)
{
  length = 0;
  if (header)
    *header = nullptr;
  if (!is_ok())
    return nullptr;
  if (!host || !*host || hasControlBytes(host) || !url || !*url) {
    fail("Invalid host or address for an HTTP request");
    return nullptr;
  }
  std::string request = std::string(method) + " " + requestTarget(url) + " HTTP/1.1\r\nHost: " +
                        host + "\r\n";
  if (body)
    request += "Content-Length: " + std::to_string(bodyLength) + "\r\n";
  if (!appendExtraHeader(request, extraHeader)) {
    fail("Invalid extra header lines for an HTTP request");
    return nullptr;
  }
  request += "\r\n";
  // Whatever is still read ahead belongs to no request of ours.
  readAhead.clear();
  bool const inlined = body && bodyLength <= inlineBody;
  if (inlined)
    request.append(static_cast<char const*>(body), bodyLength);
  if (!write(request.data(), request.size()) || (body && !inlined && !send_body(body, bodyLength)))
    return nullptr;
  return read_message(max_header_length, length, timeout, header, true);
}

bool socket_t::send_body(void const* body, size_t bodyLength)
{
  char const* bytes = static_cast<char const*>(body);
  size_t sent = 0;
  while (sent < bodyLength) {
    size_t const piece = std::min(bodyPiece, bodyLength - sent);
    if (!write(bytes + sent, piece))
      return false;
    sent += piece;
    if (progress && progress(static_cast<unsigned>(std::min<size_t>(sent, UINT32_MAX)),
                             static_cast<unsigned>(std::min<size_t>(bodyLength, UINT32_MAX))) == 0) {
      fail("Transfer abandoned");
      return false;
    }
  }
  return true;
}

char* socket_t::read_message(size_t maxHeader, size_t& length, time_t timeout, char** header,
                             bool isResponse)
{
  http_socket_source source(*this, timeout);
  http_message_reader reader(source, isResponse, maxHeader, max_content_length);
  reader.set_progress(progress);
  char* content = reader.read_header() ? reader.read_content(length) : nullptr;
  char* headerCopy = content && header ? strdup(reader.header().c_str()) : nullptr;
  if (!content || (header && !headerCopy)) {
    free(content);
    length = 0;
    fail(reader.failed() ? reader.error() : "Out of memory for the HTTP header");
    return nullptr;
  }
  reader.finish();
  if (!reader.keep_alive())
    peerClosing = true;
  if (header)
    *header = headerCopy;
  return content;
}

char* socket_t::GetURL(char const* url, size_t& length, time_t timeout, char** header,
                       char const* extraHeader)
{
  length = 0;
  if (header)
    *header = nullptr;
  if (!url || !AsciiCase::startsWith(url, "http://"))
    return nullptr;
  char const* rest = url + 7;
  size_t const authorityLength = strcspn(rest, "/?#");
  std::string const authority(rest, authorityLength);
  std::string path(rest + authorityLength);
  path = path.substr(0, path.find('#'));
  if (path.empty() || path[0] != '/')
    path = "/" + path;
  if (authority.empty() || authority.find('@') != std::string::npos)
    return nullptr;
  std::string address = authority;
  size_t const bracket = address.rfind(']');
  size_t const colon = address.rfind(':');
  if (colon == std::string::npos || (bracket != std::string::npos && colon < bracket))
    address += ":80";
  std::unique_ptr<socket_t> connection(connect(address.c_str(), sock_any_domain, 1, 0, timeout));
  if (!connection || !connection->is_ok())
    return nullptr;
  return connection->getURL(authority.c_str(), path.c_str(), length, timeout, header, extraHeader);
}
