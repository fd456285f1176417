#pragma once
// The hosted service's HTTP serving on 127.0.0.1: it answers the experts' functions
// ("/serverComm?page=...&expert=E&function=F...") and other paths from the handlers its owner
// registers, keeps connections alive, speaks TLS with a server context its owner gives (and then
// opens a tunnel for a CONNECT, as a proxy would) and sends the service's compressed answers.
// The demonstration service answers on it, and the unit tests' stand-in is made on it.
//
//   ServiceServer service;
//   service.on("DadavediVurara", "getTasks", [](ServiceServer::Request const& request) {
//     return ServiceServer::Answer::text("200 OK~~12~~Smith~~");
//   });
//
// A handler may also hold a request open, as the service's long polls do: Answer::held gives a
// function that runs on the connection's thread, sends bytes to the waiting client now and then
// and decides the answer, which may be led by bytes of its own (the line feed that ends the
// service's keep-alive blanks). The connection stays open for the next request afterwards.
//
// A request with an "Idempotency-Key" header is carried out once per key and member (the
// "login" or "entity" parameter): a repeat gets the first answer again without reaching its
// handler, and one that arrives while the first is under way waits for it; the repeat of one
// carried out without an answer (an answer sent its own way that gives none) gets a plain
// "200 OK". Answers that say the service did not look at the request (a 5xx status) and held
// answers are not kept, so the repeat of such a request is carried out. An owner may keep the
// answers of some keyed requests alone (its changes): the repeat of any other is carried out again.
//
// A handler or a watcher that throws gets its request "500 Internal Server Error", and the
// connection goes on.
//
// Each local user may hold a few connections open at once, the server's own user (the member's
// program) many (ConnectionsPerUser): one over the cap is closed as soon as it is accepted.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

struct ssl_ctx_st;
class LoopbackServer;

class ServiceServer
{
public:
  struct Request
  {
    int connection = 0;    // the connection it came on, from 1 in the order of acceptance
    bool secure = false;   // it came over TLS
    bool complete = true;  // false: reset before its body was read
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
    // Waits at most that long (milliseconds::max(): for as long as it takes) while the client
    // stays, or until wakeDescriptor (unless -1) becomes readable; false as soon as the client has
    // gone (it closed the connection or the server is stopping).
    virtual bool stillThere(std::chrono::milliseconds wait, int wakeDescriptor) = 0;
    bool stillThere(std::chrono::milliseconds wait) { return stillThere(wait, -1); }
    // Ends the request without an answer: the connection closes (the client has gone, or the
    // server stops).
    virtual void hangUp() = 0;

  protected:
    ~Hold() = default;
  };

  // An answer that its owner sends in its own way in place of the one built from its fields (a
  // test's stand-in breaks the serving so); it is kept for a repeated key like any other.
  class OwnWay
  {
  public:
    virtual ~OwnWay() = default;
    // Sends what it will on the connection, given the answer's leading bytes and the answer as it
    // would have gone out; whether the connection stays open.
    virtual bool send(Hold& connection, std::string const& before, std::string const& rendered) const = 0;
    // Whether the client gets an answer at all.
    virtual bool answers() const = 0;
  };

  struct Answer
  {
    std::string status = "200 OK";
    std::string body;
    // Sent in the service's compressed form, announced by "Set-Cookie: CompressedResponse=1".
    bool compressed = false;
    // More header lines, without line ends.
    std::vector<std::string> headerLines;
    // Sent before the status line.
    std::string before;
    // Holds the request: runs before anything is sent and fills in the answer to send.
    std::function<void(Hold& hold, Answer& answer)> hold;
    // Sends it in place of the fields.
    std::shared_ptr<OwnWay const> ownWay;
    // The first answer to a keyed request, given again to its repeat.
    bool repeat = false;

    static Answer text(std::string body, std::string status = "200 OK");
    static Answer compressedText(std::string body);
    static Answer held(std::function<void(Hold& hold, Answer& answer)> wait);
  };

  using Handler = std::function<Answer(Request const&)>;

  // A setting: how long a request's head may take once it has begun (a new connection's, from its
  // acceptance); a connection whose head has not come by then is closed, so that a crowd of
  // half-sent requests holds no connection for good. A kept-alive connection waits for its next
  // request without limit.
  static std::chrono::milliseconds MrequestHeadTimeout;

  struct Options
  {
    // A server context (certificate and key) to speak TLS with; the owner keeps it alive as long
    // as the server. Null: plain HTTP.
    ssl_ctx_st* tls = nullptr;
    // The port to listen on; 0: a free one.
    unsigned short port = 0;
    // Serves from the start; false: it listens, and connections wait until open(), so that a
    // service still being set up answers no request with half its handlers.
    bool servesAtOnce = true;
    // Who owns the connecting socket of an accepted connection, for the cap of connections per
    // user; none: unknown. Null: as the system's tables of TCP sockets say.
    std::function<std::optional<uid_t>(int descriptor)> peerUser;
  };

  ServiceServer();
  // Throws std::runtime_error when it cannot listen (the port asked for is taken).
  explicit ServiceServer(Options options);
  // Stops listening and closes every connection.
  virtual ~ServiceServer();
  ServiceServer(ServiceServer const&) = delete;
  ServiceServer& operator=(ServiceServer const&) = delete;

  // Lets the connections that wait be served (a server made with servesAtOnce false).
  void open();
  // Stops serving: stops listening, closes every connection and waits until no request is under
  // way, so that no handler runs after it; the handlers stay. The destructor of a class that
  // overrides the hooks below calls it first, so that no connection calls them while it goes, and
  // an owner whose handlers use parts of its own calls it before those parts go.
  void stop();

  // "127.0.0.1:port".
  std::string address() const;
  unsigned short port() const;

  // Handlers: for an expert's function (an empty function: every function of the expert), for
  // any other path, and for everything else (by default "404 Not Found").
  void on(std::string const& expert, std::string const& function, Handler handler);
  void onPath(std::string const& path, Handler handler);
  void otherwise(Handler handler);
  // What answers an expert's function now (its own handler, the expert's, or the one for
  // everything else), so that a new handler can hand on what it does not take.
  Handler handlerFor(std::string const& expert, std::string const& function) const;

  // Called on the connection's thread with every request answered and its answer (a held one
  // not), before the answer is sent; null ends it.
  void onAnswered(std::function<void(Request const&, Answer const&)> watcher);
  // Judges each request that comes on a connection before anything else does (its key's repeat
  // among them): an answer it gives is sent in place of the request's. Null ends it.
  void admit(std::function<std::optional<Answer>(Request const&)> gate);
  // Which keyed requests are carried out once and their answers kept for their repeats (by
  // default every one); null: every one.
  void keepsAnswersOf(std::function<bool(Request const&)> kept);
  // The member and key a keyed request is carried out once by; an empty key for one without.
  static std::pair<std::string, std::string> KeyOf(Request const& request);
  // The answer kept for a keyed request's repeats, if any; and an answer to keep for a member's
  // key (one kept already stays), as an owner that keeps them across its runs gives them back.
  std::optional<Answer> keptAnswer(Request const& request) const;
  void keepAnswer(std::string const& member, std::string const& key, Answer answer);
  // Carries out a request as if it had come on a connection (its target, header and body as
  // received) and gives its answer; a held answer's wait is not run. The watcher is not called.
  Answer carryOut(std::string const& method, std::string const& target, std::string const& header,
                  std::string const& body);

  // The service's compressed body: the plain length (4 bytes, big-endian), then a zlib stream.
  static std::string Compress(std::string const& plain);
  // A session identifier that nobody can guess: 128 bits of the cryptographic generator as 32
  // hexadecimal digits. Throws std::runtime_error when the generator fails.
  static std::string NewSessionID();

protected:
  // What an owner that watches or breaks the serving adds, called on the connection's thread:
  // each request as it has come (a CONNECT, one reset before its body, or one read whole);
  // whether to reset the connection once a request's header has come, before its body is read;
  // whether to reset it after carrying out a request, before its answer.
  virtual void received(Request const& request);
  virtual bool resetsBeforeBody(Request const& request);
  virtual bool resetsBeforeAnswer(Request const& request);
  LoopbackServer const& listener() const;

private:
  struct State;
  std::unique_ptr<State> state;
};
