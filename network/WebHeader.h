#pragma once
#include "utility/XString.h"
#include "utility/XStringList.h"

#include "utility/BufferName.h"

// An HTTP request or response header taken apart: the request line's method, address and
// protocol, and the other lines as received. Also takes servers, files and domains out of
// addresses.
class WebHeader
{
public:
  static char const* const kConnection;
  static char const* const kCookie;
  static char const* const kHost;
  static char const* const kKeepAlive;
  static char const* const kProxyConnection;
  static char const* const kReferer;
  static char const* const kSetCookie;
  static char const* const kUserAgent;
  static char const* const kCompressedResponseCookie;
  static char const* const kTextHead;
  static char const* const kBinaryHead;
  static char const* const kHTMLhead;

  WebHeader();
  explicit WebHeader(char const* text);
  WebHeader(WebHeader const& other);
  WebHeader& operator=(WebHeader const& other);
  virtual ~WebHeader();

  // Parses a header; the second argument has no effect. A text that does not start with a
  // request line is read as header lines only (a response's status line becomes the first).
  void initializeFrom(char const* text, bool unused);

  // Appends the request line (when method, address and protocol are set) and every line, each
  // ended by CR LF; no empty line.
  void getHeader(Buffer& out);
  unsigned long getSize();

  char const* getMethod() const { return method.getConst(); }
  char const* getProtocol() const { return protocol.getConst(); }
  char const* getURL() const { return URL.getConst(); }
  void setProtocol(char const* text) { protocol = text; }
  void setURL(char const* text) { URL = text; }
  bool isProtocol(char const* text) const;

  // The value of the first line "name: value" (name compared without case); null when none.
  char const* getValueFor(char const* name) const;
  bool hasAttribute(char const* name) const;
  // The value equals value without regard to case.
  bool isSetTo(char const* name, char const* value) const;
  // Replaces every line of that name by one line "name: value" at the end.
  void set(char const* name, char const* value);
  bool removeAttribute(char const* name);

  char const* getHost() const;
  XString getServer(bool withPort);
  // The port of the Host line, else of the address, else 443 for "https" addresses and 80.
  unsigned short getServerPort() const;
  XString getDomain();

  // The cookies of the first "Cookie" line.
  void getCookies(XStringList& cookies) const;
  // The values of every "Set-Cookie" line.
  void getCookiesToSet(XStringList& cookies) const;

  // "host:port" of an address (":80" added when it names no port); empty when not found.
  static XString GetServerFrom(char const* url);
  // The path from the "/" after the server on.
  static XString GetFileFrom(char const* url);
  // The server without its port.
  static XString GetDomainFrom(char const* url);
  // The domain-type suffix in host (".com", ".co.uk", ...); null when none is known.
  static char const* FindDomainType(char const* host);
  // The label before the domain-type suffix and the suffix; throws XException when host has no
  // known suffix.
  static XString GetBaseDomain(char const* host);
  // Letters, digits, "." and "-" only.
  static bool ValidateDomain(char const* text);
  static bool IsValidInEmailAddress(char c);
  // The run of characters valid in e-mail addresses around position.
  static XString GetEmailAddressAt(char const* text, unsigned long position);

protected:
  MeatIter findAttribute(char const* name) const;
  // Leaves the outputs untouched when the address has no "/" after its server.
  static void ParseURL(char const* url, XString* server, XString* file, XString* domain);

private:
  XStringList attributes;
  XString method;
  XString protocol;
  XString URL;
};
