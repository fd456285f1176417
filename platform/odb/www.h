#pragma once
// The small HTTP server: WWWapi listens on a loopback address and serves each accepted connection
// on a task of its own; HTTPapi reads HTTP requests and hands them to its handlers; a
// WWWconnection is the server side of one connection: the request's parameters and the reply.
#include "platform/odb/socket.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

class http_message_reader;

class WWWconnection
{
  friend class WWWapi;
  friend class HTTPapi;

public:
  static constexpr size_t hash_table_size = 1013;
  // One request parameter; the pairs of a bucket are chained in the order they were received.
  struct name_value_pair
  {
    name_value_pair* next;
    char* name;
    char* value;
  };

  WWWconnection();
  virtual ~WWWconnection();
  WWWconnection(WWWconnection const&) = delete;
  WWWconnection& operator=(WWWconnection const&) = delete;

  // The n-th value (from 0) of the request parameter of that name, from the query and from a
  // form body; null when there is none.
  char* get(char const* name, int n = 0);
  char const* get_method() const { return method.c_str(); }
  // The request target as the client sent it.
  char const* get_url() const { return url.c_str(); }
  char const* get_protocol() const { return protocol.c_str(); }
  // The request header from the request line on.
  char const* get_header() const { return header.c_str(); }
  // The body of a request other than PUT.
  char const* get_content() const { return content.c_str(); }
  size_t get_content_length() const { return content.size(); }
  socket_t* get_socket() const { return sock; }

  // Reads one HTTP message on this connection (see socket_t::readHTTPcontent); null without a
  // socket.
  char* readHTTPcontent(char* buffer, size_t bufferSize, size_t& length, time_t timeout = 0,
                        char** header = nullptr, int isResponse = 0);

  // The reply is assembled here and sent by `reply`.
  WWWconnection& append(char const* text);
  WWWconnection& append(void const* data, size_t size);
  WWWconnection& operator<<(char const* text) { return append(text); }
  WWWconnection& operator<<(int64_t number);
  // The status of the reply that `reply` writes with a header ("200 OK" unless set).
  void set_reply_status(char const* status);
  // One more header line of that reply, without its line end ("Set-Cookie: a=1").
  void add_reply_header(char const* line);
  // The bytes of the reply assembled so far.
  size_t get_reply_size() const { return replyBytes.size(); }
  // Writes the reply and starts a fresh one. With withHeader the assembled bytes are the body
  // and the status line, Content-Length, Connection and the added header lines go before it;
  // without, the bytes are written as assembled. True when written and the connection can serve
  // another request: keepAlive is not 0, the client did not ask to close, the reply does not say
  // "Connection: close".
  bool reply(int keepAlive = 1, bool withHeader = true);
  // Starts a fresh reply.
  void reset();

protected:
  void add_pair(char const* name, char const* value);
  // Adds the parameters of "name=value&..." text, decoding %-escapes and "+".
  void add_pairs_from(std::string const& query);
  void clear_pairs();

  socket_t* sock = nullptr; // owned; null once the connection is closed
  name_value_pair* hash_table[hash_table_size] = {};

private:
  std::string method;
  std::string url;
  std::string protocol;
  std::string header;
  std::string content;
  bool clientKeepsAlive = true;
  std::string replyBytes;
  std::string replyStatus = "200 OK";
  std::string replyHeader;
};

class WWWapi
{
public:
  struct dispatcher
  {
    char const* page; // the value of the request's "page" parameter
    bool (*func)(WWWconnection& con);
  };

  // Bounds and waits of the servers; tests shorten them.
  // Seconds a connection waits for a request or its next bytes.
  static inline time_t request_timeout = 60;
  static inline size_t max_request_header = 64u << 10;
  // Request bodies up to this size are read into memory; longer PUT bodies are streamed.
  static inline size_t max_in_memory_content = 1u << 20;
  // The longest request body accepted, streamed or gathered.
  static inline size_t max_request_content = 64u << 20;
  // Connections served at once; more are closed at once.
  static inline size_t max_connections = 64;
  static inline size_t connection_stack_size = 1u << 20;

  WWWapi(int nDispatchers, dispatcher* dispatchTable);
  virtual ~WWWapi();
  WWWapi(WWWapi const&) = delete;
  WWWapi& operator=(WWWapi const&) = delete;

  // Listens on "host:port" (loopback only; port 0: a free one) and serves every accepted
  // connection on a task of its own until `close`. Every domain means TCP here. False, with the
  // error text set, when it cannot listen.
  virtual bool open(char const* address, socket_t::socket_domain domain = socket_t::sock_global_domain,
                    int listenQueueSize = 5);
  // Stops listening, ends the waits of every connection and returns once none is served any
  // more. Not to be called from a serving task. A subclass whose `serve` uses its own members
  // calls it in its destructor.
  virtual void close();
  // "address:port" listened on; empty while closed.
  std::string get_address() const;
  std::string get_error_text() const;

  // Serves one exchange on the connection; not 0 keeps the connection for the next one.
  virtual int serve(WWWconnection& con) = 0;

protected:
  // The object of each accepted connection; a subclass may make its own kind.
  virtual WWWconnection* create_connection();
  dispatcher const* find_page(char const* page) const;

private:
  struct server_state;
  static void accept_connections(void* api);
  static void serve_connection(void* started);

  std::vector<dispatcher> pages;
  std::unique_ptr<server_state> state;
};

// The body of a PUT too long to be read into memory at once.
class big_body
{
public:
  // The size announced by Content-Length; -1 when the body is chunked.
  int64_t size() const;
  // The next piece: the count (> 0), 0 at the end, -1 on failure.
  long read(void* buffer, size_t size);

private:
  friend class HTTPapi;
  explicit big_body(http_message_reader& reader_) : reader(reader_) {}
  http_message_reader& reader;
};

class HTTPapi : public WWWapi
{
public:
  // keepConnectionAlive is handed to `reply`; connectionHoldTimeout is the seconds an idle
  // connection waits for its next request (-1: request_timeout).
  HTTPapi(int nDispatchers, dispatcher* dispatchTable, int keepConnectionAlive = 1,
          int connectionHoldTimeout = -1);
  // Closes first, so that no connection is served by a half-destroyed server.
  ~HTTPapi() override;

  // Reads one request and hands it on: PUT to handlePut, everything else to handleRequest.
  int serve(WWWconnection& con) override;
  // A PUT whose body was read into memory; the default answers "405 Method Not Allowed".
  virtual bool handlePut(WWWconnection& con, char* url, char* header, char* body,
                         unsigned bodyLength);
  // A PUT with a long or chunked body; the default gathers up to max_request_content bytes and
  // calls the other form. Unread bytes are skipped afterwards (a long rest closes the connection).
  virtual bool handlePut(WWWconnection& con, char* url, char* header, big_body& body);
  // Serves the page named by the "page" parameter, or hands on to handleNonPageRequest.
  virtual bool handleRequest(WWWconnection& con);
  // The default answers "404 Not Found".
  virtual bool handleNonPageRequest(WWWconnection& con);
  // Told after each page served; the default does nothing.
  virtual void logPageServed(WWWconnection& con, char const* page);
  virtual bool servePage(WWWconnection& con, dispatcher const& page);

protected:
  // Answers with a status and a short page; keepAlive as for `reply`.
  bool replyWithStatus(WWWconnection& con, char const* status, int keepAlive);

  int keepConnectionAlive;
  int connectionHoldTimeout;
};
