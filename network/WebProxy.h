#pragma once
#include "platform/odb/www.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <mutex>

#include "utility/BufferName.h"
class WebHeader;

// A small HTTP proxy for a browser: it listens on a loopback address, forwards each request to the
// target web server (or to an upstream proxy), copies the answer back, and keeps track of the page
// being browsed: the primary page and the domains outside it from which that page loads resources.
// It serves only clients that run as the same user.
class WebProxy : public HTTPapi
{
public:
  WebProxy();
  explicit WebProxy(char const* address);
  ~WebProxy() override;
  WebProxy(WebProxy const&) = delete;
  WebProxy& operator=(WebProxy const&) = delete;

  // Starts listening on the listening address; get_address() tells where, get_error_text() why not.
  void open();
  // The upstream proxy ("host:port"); null or empty connects to the target servers directly. Set
  // before open().
  void setProxy(char const* hostPort);
  void setProxy(char const* host, unsigned short port);

  void getPrimary(XString& out) const;
  void getURL(XString& out) const;
  unsigned long getNumAuxiliaries() const;
  // Empty when i is out of range.
  void getAuxiliary(unsigned long i, XString& out) const;

  // Serves the browser's requests on the connection until one is not to be kept alive.
  int serve(WWWconnection& connection) override;
  // Adjusts the request before it is forwarded: the origin server gets "Host" and
  // "Connection: close", and without an upstream proxy the path alone.
  virtual void tweakRequest(WebHeader& request, Buffer& body);
  // Adjusts the answer before it goes to the browser: a chunked answer is sent whole with its
  // length.
  virtual void tweakContent(WebHeader& answer, Buffer& content);

protected:
  // One request of the browser; false (with an error answer prepared) when none came.
  bool readRequest(WWWconnection& connection, WebHeader& request, Buffer& body);
  // Forwards the request and answers the browser; 1 when the browser's connection is to be
  // served again.
  int reply(WWWconnection& connection, WebHeader const& request, Buffer& body);
  // Sends the server's answer to the browser and records the page; frees answerHeader.
  int replyWith(WWWconnection& connection, char const* url, char* content, int length, char* answerHeader,
                WebHeader const& request);
  // A request with a "Referer" loads a resource of the referring page, which becomes primary.
  bool isAuxiliary(WebHeader const& request);
  void addAuxiliary(char const* url);
  void setPrimary(char const* url);

private:
  XStringList auxiliaries;
  XString listeningAddress;
  XString primaryDomain;
  XString upstreamProxy;
  XString primaryURL;
  mutable std::recursive_mutex pageLock;
};
