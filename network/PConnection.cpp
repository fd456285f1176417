#include "network/PConnection.h"

#include "network/HTTPexception.h"
#include "utility/Stringer.h"
#include "utility/XStringList.h"

#include <cstring>

namespace {

char const* const kStatusTexts[] = {
  "100 Continue",
  "101 Switching Protocols",
  "200 OK",
  "201 Created",
  "202 Accepted",
  "203 Non-Authoritative Information",
  "204 No Content",
  "205 Reset Content",
  "206 Partial Content",
  "300 Multiple Choices",
  "301 Moved Permanently",
  "302 Moved Temporarily",
  "303 See Other",
  "304 Not Modified",
  "305 Use Proxy",
  "400 Bad Request",
  "401 Unauthorized",
  "402 Payment Required",
  "403 Forbidden",
  "404 Not Found",
  "405 Method Not Allowed",
  "406 Not Acceptable",
  "407 Proxy Authentication Required",
  "408 Request Timeout",
  "409 Conflict",
  "410 Gone",
  "411 Length Required",
  "412 Precondition Failed",
  "413 Request Entity Too Large",
  "414 Request-URI Too Long",
  "415 Unsupported Media Type",
  "500 Internal Server Error",
  "501 Not Implemented",
  "503 Service Unavailable",
};

bool (*internetTest)() = nullptr;

bool isDigit(char c)
{
  return c >= '0' && c <= '9';
}

} // namespace

char const* const PConnection::k100continue = kStatusTexts[0];
char const* const PConnection::k101switchingProtocols = kStatusTexts[1];
char const* const PConnection::k200ok = kStatusTexts[2];
char const* const PConnection::k201created = kStatusTexts[3];
char const* const PConnection::k202accepted = kStatusTexts[4];
char const* const PConnection::k203nonAuthoritativeInformation = kStatusTexts[5];
char const* const PConnection::k204noContent = kStatusTexts[6];
char const* const PConnection::k205resetContent = kStatusTexts[7];
char const* const PConnection::k206partialContent = kStatusTexts[8];
char const* const PConnection::k300multipleChoices = kStatusTexts[9];
char const* const PConnection::k301movedPermanently = kStatusTexts[10];
char const* const PConnection::k302movedTemporarily = kStatusTexts[11];
char const* const PConnection::k303seeOther = kStatusTexts[12];
char const* const PConnection::k304notModified = kStatusTexts[13];
char const* const PConnection::k305useProxy = kStatusTexts[14];
char const* const PConnection::k400badRequest = kStatusTexts[15];
char const* const PConnection::k401unauthorized = kStatusTexts[16];
char const* const PConnection::k402paymentRequired = kStatusTexts[17];
char const* const PConnection::k403forbidden = kStatusTexts[18];
char const* const PConnection::k404notFound = kStatusTexts[19];
char const* const PConnection::k405methodNotAllowed = kStatusTexts[20];
char const* const PConnection::k406notAcceptable = kStatusTexts[21];
char const* const PConnection::k407proxyAuthenticationRequired = kStatusTexts[22];
char const* const PConnection::k408requestTimeout = kStatusTexts[23];
char const* const PConnection::k409conflict = kStatusTexts[24];
char const* const PConnection::k410gone = kStatusTexts[25];
char const* const PConnection::k411lengthRequired = kStatusTexts[26];
char const* const PConnection::k412preconditionFailed = kStatusTexts[27];
char const* const PConnection::k413requestEntityTooLarge = kStatusTexts[28];
char const* const PConnection::k414requestURITooLong = kStatusTexts[29];
char const* const PConnection::k415unsupportedMediaType = kStatusTexts[30];
char const* const PConnection::k500internalServerError = kStatusTexts[31];
char const* const PConnection::k501notImplemented = kStatusTexts[32];
char const* const PConnection::k503serviceUnavailable = kStatusTexts[33];

PConnection::PConnection() = default;

PConnection::~PConnection() = default;

char const* PConnection::GetHTTPstatusCode(char const* text)
{
  if (!text)
    return nullptr;
  for (char const* status : kStatusTexts)
    if (strstr(text, status))
      return status;
  return nullptr;
}

char const* PConnection::GetHTTPstatusCodeOfStatusLine(char const* statusLine)
{
  // "HTTP/" digit "." digit, one blank, three digits, then a blank or the end of the line.
  char const* at = statusLine;
  if (!at || strncmp(at, "HTTP/", 5) != 0 || !isDigit(at[5]) || at[6] != '.' || !isDigit(at[7]) ||
      at[8] != ' ')
    return nullptr;
  at += 9;
  if (!isDigit(at[0]) || !isDigit(at[1]) || !isDigit(at[2]) ||
      (at[3] != ' ' && at[3] != '\r' && at[3] != '\n' && at[3] != '\0'))
    return nullptr;
  for (char const* status : kStatusTexts)
    if (strncmp(status, at, 3) == 0)
      return status;
  return nullptr;
}

void PConnection::getNameValuePairs(XStringList& names, XStringList& values) const
{
  for (name_value_pair const* bucket : hash_table)
    for (name_value_pair const* pair = bucket; pair; pair = pair->next) {
      names.addLast(pair->name);
      values.addLast(pair->value);
    }
}

void PConnection::appendNameValuePairsTo(XString& query) const
{
  for (name_value_pair const* bucket : hash_table)
    for (name_value_pair const* pair = bucket; pair; pair = pair->next) {
      XString name(pair->name);
      XString value(pair->value);
      Stringer::MakeURLsafe(name);
      Stringer::MakeURLsafe(value);
      query << "&" << name.getConst() << "=" << value.getConst();
    }
}

XString PConnection::getPeerNameAndPort()
{
  XString result;
  if (sock)
    result << sock->get_peer_name().c_str() << ":" << uint32_t(sock->get_peer_port());
  return result;
}

unsigned long PConnection::getResponseSize()
{
  return get_reply_size();
}

bool PConnection::isPeerConnected() const
{
  return sock && sock->is_ok();
}

bool PConnection::writeToPeer(char const* text)
{
  return isPeerConnected() && sock->write(text, strlen(text));
}

bool PConnection::ping()
{
  return writeToPeer(" ");
}

bool PConnection::finalPing()
{
  return writeToPeer("\n");
}

bool PConnection::wait(unsigned long timeout)
{
  if (!sock)
    return false;
  char byte;
  // Our sockets report a time-out as a read of nothing rather than as an error, which is the
  // temporary failure that counts as success.
  bool const waited = sock->read(&byte, 1, 1, static_cast<time_t>(timeout)) >= 0;
  return waited && isPeerConnected();
}

void PConnection::abort_input()
{
  if (sock)
    sock->abort_input();
}

void PConnection::reset()
{
  WWWconnection::reset();
}

void PConnection::writeError(HTTPexception const& error)
{
  char const* code = error.getHTTPerrorCode();
  // The status line must stay one line, whatever code the exception carries.
  if (!code || !*code || strpbrk(code, "\r\n"))
    code = k500internalServerError;
  // The text may hold what a client sent us: it must not become markup in a browser.
  XString body(error.what());
  Stringer::MakeHTMLsafe(body);
  if (body.isEmpty())
    body << "<HTML><BODY>\r\n" << code << "\r\n</BODY></HTML>\r\n";
  XString response;
  response << "HTTP/1.1 " << code << "\r\n"
           << "Connection: close\r\n"
           << "Content-Length: " << body.getLength() << "\r\n\r\n"
           << body.getConst();
  reset();
  if (sock) {
    sock->write(response.getConst(), response.getLength());
    delete sock;
    sock = nullptr;
  }
}

bool PConnection::IsConnectedToInternet()
{
  return internetTest ? internetTest() : true;
}

void PConnection::SetIsConnectedToInternetFn(bool (*test)())
{
  internetTest = test;
}
