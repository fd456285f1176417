#include "network/WebHeader.h"

#include "utility/AsciiCase.h"
#include "utility/XException.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

char const* const kOneLevelSuffixes[] = {".com", ".de", ".edu", ".gov", ".net", ".org", ".ru", ".ws"};
char const* const kTwoLevelSuffixes[] = {".co.uk", ".co.il", ".ca.us", ".ct.us",
                                         ".co.za", ".org.uk", ".org.il"};

template <size_t N>
bool isListed(char const* suffix, char const* const (&list)[N])
{
  for (char const* each : list)
    if (strcmp(each, suffix) == 0)
      return true;
  return false;
}

// The first length bytes of text (which holds at least that many).
XString slice(char const* text, size_t length)
{
  XString part;
  part.copyString(text, static_cast<uint32_t>(length));
  return part;
}

bool isLineEnd(char c)
{
  return c == '\r' || c == '\n';
}

char const* skipBlanks(char const* at)
{
  while (*at == ' ')
    ++at;
  return at;
}

char const* skipLineEnds(char const* at)
{
  while (isLineEnd(*at))
    ++at;
  return at;
}

// The number after the last ":" of text; 0 when there is none.
unsigned short portAfterColon(char const* text)
{
  char const* colon = strrchr(text, ':');
  return colon ? static_cast<unsigned short>(strtoul(colon + 1, nullptr, 10)) : 0;
}

// The text between the first run of "/" and the next "/"; false when there is no such "/".
bool authorityOf(char const* url, char const*& start, char const*& end)
{
  if (!url)
    return false;
  char const* slash = strchr(url, '/');
  if (!slash)
    return false;
  while (*slash == '/')
    ++slash;
  char const* next = strchr(slash, '/');
  if (!next)
    return false;
  start = slash;
  end = next;
  return true;
}

} // namespace

char const* const WebHeader::kConnection = "Connection";
char const* const WebHeader::kCookie = "Cookie";
char const* const WebHeader::kHost = "Host";
char const* const WebHeader::kKeepAlive = "keep-alive";
char const* const WebHeader::kProxyConnection = "Proxy-Connection";
char const* const WebHeader::kReferer = "Referer";
char const* const WebHeader::kSetCookie = "Set-Cookie";
char const* const WebHeader::kUserAgent = "User-Agent";
char const* const WebHeader::kCompressedResponseCookie = "CompressedResponse=1";
char const* const WebHeader::kTextHead = "Content-type: text/plain\r\n\r\n";
char const* const WebHeader::kBinaryHead = "Content-Type: application/octet-stream\r\n\r\n";
char const* const WebHeader::kHTMLhead =
  "Content-type: text/html\r\n\r\n<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">";

WebHeader::WebHeader() = default;

WebHeader::WebHeader(char const* text)
{
  initializeFrom(text, false);
}

WebHeader::WebHeader(WebHeader const& other) = default;

WebHeader& WebHeader::operator=(WebHeader const& other) = default;

WebHeader::~WebHeader() = default;

void WebHeader::initializeFrom(char const* text, bool)
{
  attributes.clear();
  method.empty();
  protocol.empty();
  URL.empty();
  char const* at = text ? text : "";
  for (char const* each : {"GET", "POST", "PUT"})
    if (strncmp(at, each, strlen(each)) == 0 && at[strlen(each)] == ' ') {
      method = each;
      break;
    }
  if (!method.isEmpty()) {
    at = skipBlanks(strchr(at, ' '));
    size_t const urlLength = strcspn(at, " \r\n");
    URL = slice(at, urlLength);
    at = skipBlanks(at + urlLength);
    size_t const protocolLength = strcspn(at, "\r\n");
    protocol = slice(at, protocolLength);
    at = skipLineEnds(at + protocolLength);
  }
  while (*at) {
    at = skipLineEnds(at);
    if (!*at)
      break;
    size_t const lineLength = strcspn(at, "\r\n");
    attributes.addLast(at, static_cast<uint32_t>(lineLength));
    at += lineLength;
  }
}

void WebHeader::getHeader(Buffer& out)
{
  if (!method.isEmpty() && !protocol.isEmpty() && !URL.isEmpty())
    out << method.getConst() << " " << URL.getConst() << " " << protocol.getConst() << "\r\n";
  MeatIter it = attributes.getFirstHook();
  while (!it.isNull())
    out << attributes.getNext(it) << "\r\n";
}

unsigned long WebHeader::getSize()
{
  XString header;
  getHeader(header);
  return header.getLength();
}

bool WebHeader::isProtocol(char const* text) const
{
  return protocol == (text ? text : "");
}

MeatIter WebHeader::findAttribute(char const* name) const
{
  XString key(name ? name : "");
  if (key.find(": ") < 0)
    key << ": ";
  for (MeatIter it = attributes.getFirstHook(); !it.isNull();) {
    MeatIter const at = it;
    if (AsciiCase::startsWith(attributes.getNext(it), key.getConst()))
      return at;
  }
  return MeatIter();
}

char const* WebHeader::getValueFor(char const* name) const
{
  MeatIter const it = findAttribute(name);
  if (it.isNull())
    return nullptr;
  char const* line = attributes.getAt(it);
  return strstr(line, ": ") + 2;
}

bool WebHeader::hasAttribute(char const* name) const
{
  return getValueFor(name) != nullptr;
}

bool WebHeader::isSetTo(char const* name, char const* value) const
{
  char const* current = getValueFor(name);
  return current && AsciiCase::equal(current, value ? value : "");
}

void WebHeader::set(char const* name, char const* value)
{
  removeAttribute(name);
  XString line;
  line << (name ? name : "") << ": " << (value ? value : "");
  attributes.addLast(line);
}

bool WebHeader::removeAttribute(char const* name)
{
  bool removed = false;
  for (MeatIter it = findAttribute(name); !it.isNull(); it = findAttribute(name)) {
    attributes.removeAt(it);
    removed = true;
  }
  return removed;
}

char const* WebHeader::getHost() const
{
  return getValueFor(kHost);
}

XString WebHeader::getServer(bool withPort)
{
  XString server = GetServerFrom(URL);
  if (!withPort)
    server.trimPast(":", true);
  return server;
}

unsigned short WebHeader::getServerPort() const
{
  char const* host = getHost();
  if (host && strchr(host, ':'))
    return portAfterColon(host);
  // The address's own port, not the ":80" that GetServerFrom adds to a server without one.
  char const* start;
  char const* end;
  if (authorityOf(URL, start, end) && memchr(start, ':', static_cast<size_t>(end - start))) {
    return portAfterColon(slice(start, static_cast<size_t>(end - start)));
  }
  return URL.startsWith("https") ? 443 : 80;
}

XString WebHeader::getDomain()
{
  return GetDomainFrom(URL);
}

void WebHeader::getCookies(XStringList& cookies) const
{
  MeatIter it = attributes.getFirstHook();
  while (!it.isNull()) {
    char const* line = attributes.getNext(it);
    if (strncmp(line, kCookie, strlen(kCookie)) != 0)
      continue;
    char const* at = strstr(line, ": ");
    if (!at)
      return;
    at += 2;
    for (;;) {
      at += strspn(at, " :;");
      if (!*at)
        return;
      size_t const length = strcspn(at, ";");
      cookies.addLast(at, static_cast<uint32_t>(length));
      at += length;
    }
  }
}

void WebHeader::getCookiesToSet(XStringList& cookies) const
{
  MeatIter it = attributes.getFirstHook();
  while (!it.isNull()) {
    char const* line = attributes.getNext(it);
    char const* value = strstr(line, ": ");
    if (strncmp(line, kSetCookie, strlen(kSetCookie)) == 0 && value)
      cookies.addLast(value + 2);
  }
}

void WebHeader::ParseURL(char const* url, XString* server, XString* file, XString* domain)
{
  char const* start;
  char const* end;
  if (!authorityOf(url, start, end))
    return;
  XString const between = slice(start, static_cast<size_t>(end - start));
  if (server) {
    *server = between;
    if (between.find(':') < 0)
      *server << ":80";
  }
  if (file)
    *file = end;
  if (domain) {
    *domain = between;
    domain->trimPast(":", true);
  }
}

XString WebHeader::GetServerFrom(char const* url)
{
  XString server;
  ParseURL(url, &server, nullptr, nullptr);
  return server;
}

XString WebHeader::GetFileFrom(char const* url)
{
  XString file;
  ParseURL(url, nullptr, &file, nullptr);
  return file;
}

XString WebHeader::GetDomainFrom(char const* url)
{
  XString domain;
  ParseURL(url, nullptr, nullptr, &domain);
  return domain;
}

char const* WebHeader::FindDomainType(char const* host)
{
  if (!host)
    return nullptr;
  char const* oneLevel = strrchr(host, '.');
  if (!oneLevel)
    return nullptr;
  char const* twoLevel = nullptr;
  for (char const* at = oneLevel; at > host;)
    if (*--at == '.') {
      twoLevel = at;
      break;
    }
  if (twoLevel && isListed(twoLevel, kTwoLevelSuffixes))
    return twoLevel;
  if (isListed(oneLevel, kOneLevelSuffixes))
    return oneLevel;
  return nullptr;
}

XString WebHeader::GetBaseDomain(char const* host)
{
  char const* suffix = FindDomainType(host);
  if (!suffix)
    throw XException("Could not determine the base domain of \"") << (host ? host : "") << "\"";
  char const* start = host;
  for (char const* at = suffix; at > host;)
    if (*--at == '.') {
      start = at + 1;
      break;
    }
  return XString(start);
}

bool WebHeader::ValidateDomain(char const* text)
{
  for (char const* at = text ? text : ""; *at; ++at)
    if (!isalnum(static_cast<unsigned char>(*at)) && *at != '.' && *at != '-')
      return false;
  return true;
}

bool WebHeader::IsValidInEmailAddress(char c)
{
  return isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '@';
}

XString WebHeader::GetEmailAddressAt(char const* text, unsigned long position)
{
  if (!text || position >= strlen(text) || !IsValidInEmailAddress(text[position]))
    return XString();
  size_t start = position;
  while (start > 0 && IsValidInEmailAddress(text[start - 1]))
    --start;
  size_t end = position;
  while (IsValidInEmailAddress(text[end]))
    ++end;
  return slice(text + start, end - start);
}
