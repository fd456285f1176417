#pragma once
#include "platform/odb/www.h"
#include "utility/XString.h"

class HTTPexception;
class XStringList;

// The server side of one HTTP exchange, with its parameters, liveness pings and error pages.
// Its status texts are the vocabulary of every HTTP result in the system: the constants point
// into one table, so they can be compared by pointer as well as by text.
class PConnection : public WWWconnection
{
public:
  static char const* const k100continue;
  static char const* const k101switchingProtocols;
  static char const* const k200ok;
  static char const* const k201created;
  static char const* const k202accepted;
  static char const* const k203nonAuthoritativeInformation;
  static char const* const k204noContent;
  static char const* const k205resetContent;
  static char const* const k206partialContent;
  static char const* const k300multipleChoices;
  static char const* const k301movedPermanently;
  static char const* const k302movedTemporarily;
  static char const* const k303seeOther;
  static char const* const k304notModified;
  static char const* const k305useProxy;
  static char const* const k400badRequest;
  static char const* const k401unauthorized;
  static char const* const k402paymentRequired;
  static char const* const k403forbidden;
  static char const* const k404notFound;
  static char const* const k405methodNotAllowed;
  static char const* const k406notAcceptable;
  static char const* const k407proxyAuthenticationRequired;
  static char const* const k408requestTimeout;
  static char const* const k409conflict;
  static char const* const k410gone;
  static char const* const k411lengthRequired;
  static char const* const k412preconditionFailed;
  static char const* const k413requestEntityTooLarge;
  static char const* const k414requestURITooLong;
  static char const* const k415unsupportedMediaType;
  static char const* const k500internalServerError;
  static char const* const k501notImplemented;
  static char const* const k503serviceUnavailable;

  PConnection();
  ~PConnection() override;

  // The first status constant, in table order, whose text occurs anywhere in text; null for none.
  static char const* GetHTTPstatusCode(char const* text);
  // The status constant of the code in an HTTP status line ("HTTP/1.1 404 Not Found"), matched
  // by its number whatever the reason phrase; null when the line is no status line or the code
  // is not in the table.
  static char const* GetHTTPstatusCodeOfStatusLine(char const* statusLine);

  // The request parameters, bucket by bucket in the order they were received.
  void getNameValuePairs(XStringList& names, XStringList& values) const;
  // "&name=value" for every parameter, both made URL-safe.
  void appendNameValuePairsTo(XString& query) const;

  // "peer:port"; empty without a socket.
  XString getPeerNameAndPort();
  // The bytes of the reply assembled so far.
  unsigned long getResponseSize();

  bool isPeerConnected() const;
  // One blank to the waiting peer; false without a connected peer or when the write fails.
  bool ping();
  // A line feed: the awaited answer follows.
  bool finalPing();
  // Reads one byte from the peer, waiting at most timeout seconds; a time-out counts as
  // success. False whenever the peer is gone afterwards.
  bool wait(unsigned long timeout);
  void abort_input();
  void reset();

  // Answers with the exception's status and text (made HTML-safe), then closes the connection.
  void writeError(HTTPexception const& error);

  // The internet-connection test; true while none is set.
  static bool IsConnectedToInternet();
  static void SetIsConnectedToInternetFn(bool (*test)());

private:
  bool writeToPeer(char const* text);
};
