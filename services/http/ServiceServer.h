#pragma once
// A stand-in for the hosted service, for tests: a small programmable HTTP server on 127.0.0.1.
// It answers the experts' functions ("/serverComm?page=...&expert=E&function=F...") and other
// paths from handlers the test registers, keeps connections alive, speaks TLS with a test
// certificate when asked (and then opens a tunnel for a CONNECT, as a proxy would), sends the
// service's compressed answers, and records every request, so that a test can assert what the
// client sent. It needs nothing of GoogleTest: the demo service runs on it too.
//
//   ServiceStandIn service;
//   service.on("DadavediVurara", "getTasks", [](ServiceStandIn::Request const& request) {
//     return ServiceStandIn::Answer::text("200 OK~~12~~Smith~~");
//   });
//   ServerComm::OverrideRemoteServerPort(service.address().c_str());
//   ... the client's request ...
//   EXPECT_EQ(service.requests().at(0).param("login"), "jo smith");
//
// A handler may also hold a request open, as the service's long polls do: Answer::held gives a
// function that runs on the connection's thread, sends bytes to the waiting client now and then
// and decides the answer, which may be led by bytes of its own (the line feed that ends the
// service's keep-alive blanks). The connection stays open for the next request afterwards.
//
// A request with an "Idempotency-Key" header is carried out once per key and member (the
// "login" or "entity" parameter): a repeat gets the first answer again without reaching its
// handler, and one that arrives while the first is under way waits for it; the repeat of one
// carried out without an answer (Answer::none) gets a plain "200 OK". Answers that say the
// service did not look at the request (a 5xx status) and held answers are not kept, so the
// repeat of such a request is carried out.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ServiceStandIn
{
public:
  struct Request
  {
    int connection = 0;    // the connection it came on, from 1 in the order of acceptance
    bool secure = false;   // it came over TLS
    bool complete = true;  // false: dropped by dropNextBeforeBody before its body was read
    std::string method;    // "GET", "PUT", "CONNECT", ...
    std::string target;    // as sent: the client sends absolute addresses
    std::string path;      // the target without scheme, host and query: "/serverComm"
    std::string query;     // the raw text after "?"
    std::string header;    // from the request line on
    std::string body;
    // The query's parameters in order, %-escapes and "+" decoded.
    std::vector<std::pair<std::string, std::string>> params;

    // The first value of the parameter; empty when there is none.
    std::string param(std::string const& name) const;
    bool hasParam(std::string const& name) const;
    // The value of the first header line of that name (case ignored); empty when none.
    std::string headerValue(std::string const& name) const;
  };

  // A request held open by its handler: what the handler may do meanwhile.
  class Hold
  {
  public:
    // Sends bytes to the waiting client; false when it has gone.
    virtual bool send(std::string const& bytes) = 0;
    // Waits at most that long while the client stays; false as soon as it has gone (it closed
    // the connection or the stand-in is stopping).
    virtual bool stillThere(std::chrono::milliseconds wait) = 0;

  protected:
    ~Hold() = default;
  };

  struct Answer
  {
    std::string status = "200 OK";
    std::string body;
    // Sent in the service's compressed form, announced by "Set-Cookie: CompressedResponse=1".
    bool compressed = false;
    // More header lines, without line ends.
    std::vector<std::string> headerLines;
    // Close the connection after this answer (still announcing keep-alive).
    bool closeAfter = false;
    // Sent byte for byte in place of an answer built from the fields; the connection is then
    // closed. With noAnswer, nothing is sent at all.
    std::string raw;
    bool noAnswer = false;
    // Sent before the status line.
    std::string before;
    // Holds the request: runs before anything is sent and fills in the answer to send.
    std::function<void(Hold& hold, Answer& answer)> hold;

    static Answer text(std::string body, std::string status = "200 OK");
    static Answer compressedText(std::string body);
    static Answer rawBytes(std::string bytes);
    // The request is carried out, but the connection closes before any answer.
    static Answer none();
    static Answer held(std::function<void(Hold& hold, Answer& answer)> wait);
  };

  using Handler = std::function<Answer(Request const&)>;

  struct Options
  {
    bool tls = false;
    // The host name the test certificate is made out to.
    std::string certificateHost = "localhost";
    // The port to listen on; 0: a free one.
    unsigned short port = 0;
    // Keeps every request for requests(); a long-running server keeps none.
    bool recordRequests = true;
    // Serves from the start; false: it listens, and connections wait until open(), so that a
    // service still being set up answers no request with half its handlers.
    bool servesAtOnce = true;
  };

  ServiceStandIn();
  // Throws std::runtime_error when it cannot listen (the port asked for is taken).
  explicit ServiceStandIn(Options options);
  // Stops listening and closes every connection.
  ~ServiceStandIn();
  ServiceStandIn(ServiceStandIn const&) = delete;
  ServiceStandIn& operator=(ServiceStandIn const&) = delete;

  // Lets the connections that wait be served (a stand-in made with servesAtOnce false).
  void open();

  // "127.0.0.1:port".
  std::string address() const;
  // "<certificate host>:port", the name TLS clients must ask for.
  std::string hostAddress() const;
  unsigned short port() const;
  // The PEM file of the test authority that signed the certificate (empty without TLS).
  std::string caFile() const;

  // Handlers: for an expert's function (an empty function: every function of the expert), for
  // any other path, and for everything else (by default "404 Not Found").
  void on(std::string const& expert, std::string const& function, Handler handler);
  void onPath(std::string const& path, Handler handler);
  void otherwise(Handler handler);
  // What answers an expert's function now (its own handler, the expert's, or the one for
  // everything else), so that a new handler can hand on what it does not take.
  Handler handlerFor(std::string const& expert, std::string const& function) const;

  // Called on the connection's thread with every request answered and its answer (a held one
  // not); null ends it.
  void onAnswered(std::function<void(Request const&, Answer const&)> watcher);
  // Carries out a request as if it had come on a connection (its target, header and body as
  // received) and gives its answer; a held answer's wait is not run. The watcher is not called.
  Answer carryOut(std::string const& method, std::string const& target, std::string const& header,
                  std::string const& body);

  // Faults for the next request that arrives.
  // Resets the connection as soon as the request header has come, before its body is read.
  void dropNextBeforeBody();
  // From now on, every request for which drop holds is carried out (its answer kept for its
  // key), then its connection is reset before the answer: the client never learns the outcome.
  // A null function ends the fault.
  void dropAnswersWhen(std::function<bool(Request const&)> drop);

  // Every request so far, in the order of arrival (CONNECT requests included).
  std::vector<Request> requests() const;
  // The requests of that function, in order.
  std::vector<Request> requestsFor(std::string const& function) const;
  size_t requestCount() const;
  int connectionCount() const;
  // Waits (a few seconds at most) until count connections have ended; false when they have not.
  bool waitForClosedConnections(int count) const;
  void clearRequests();

  // The service's compressed body: the plain length (4 bytes, big-endian), then a zlib stream.
  static std::string Compress(std::string const& plain);

private:
  struct State;
  std::unique_ptr<State> state;
};
