/*
 * Serves HTTP/1.1 on the loopback address, in the clear or over TLS, and answers each request
 * through registered handlers. LoopbackServer calls State::serve for an accepted connection; this
 * picks plain or secured traffic, and serveRequests then loops over the requests, passing each by
 * the admission gate to answerOnce and its handler. Handlers, hooks and the answers kept for
 * repeated keys sit in State under one lock, which is released before any of them is called. A
 * server built closed lets connections wait until open(), and stop() ends the serving before State
 * goes.
 */
#include "services/http/ServiceServer.h"

#include "services/http/ConnectionsPerUser.h"

#include "platform/odb/httpreader.h"
#include "platform/loopback/LoopbackServer.h"
#include "utility/AsciiCase.h"
#include "utility/Buffer.h"
#include "utility/Stringer.h"
#include "utility/XString.h"

#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <strings.h>

namespace {

constexpr size_t kMaxRequestHeader = 64u << 10;
constexpr size_t kMaxRequestContent = 64u << 20;
// Small, so that a client sending a long body blocks soon when nobody reads it.
constexpr int kReceiveBuffer = 64 << 10;

void check(bool ok, char const* what)
{
  if (!ok)
    throw std::runtime_error(std::string("ServiceServer: ") + what);
}

// A query item as the client meant it: %-escapes and "+" decoded.
std::string decoded(std::string const& text)
{
  XString value(text.c_str());
  Stringer::UnmakeURLsafe(value);
  return value.getConst();
}

// One accepted connection: its descriptor and, once secured, its TLS state. Bytes a message
// read past its end wait in `pending` for the next one.
class Channel : public http_byte_source
{
public:
  // The channel does not own the descriptor: its destructor frees the TLS state and leaves the
  // socket open for whoever accepted it.
  explicit Channel(int descriptor_) : descriptor(descriptor_) {}
  ~Channel() override { SSL_free(ssl); }

  long receive(char* buffer, size_t size) override
  {
    // Bytes given back come before anything from the socket. With 8 waiting and room for 3, this
    // returns 3 and keeps 5.
    if (!pending.empty()) {
      size_t const count = std::min(size, pending.size());
      memcpy(buffer, pending.data(), count);
      pending.erase(0, count);
      return static_cast<long>(count);
    }
    // TLS may have decrypted bytes already that poll cannot see on the socket, so those are asked
    // for first. The deadline is a fixed moment, so a client that sends a byte now and then does
    // not move it.
    if (deadline && !(ssl && SSL_pending(ssl) > 0) && !readableBy(*deadline))
      return failure;
    if (ssl) {
      int const got = SSL_read(ssl, buffer, static_cast<int>(std::min<size_t>(size, 1 << 20)));
      if (got > 0)
        return got;
      // Only the peer's closing alert is a proper end; a connection cut without it is a failure.
      return SSL_get_error(ssl, got) == SSL_ERROR_ZERO_RETURN ? end_of_stream : failure;
    }
    for (;;) {
      ssize_t const got = recv(descriptor, buffer, size, 0);
      if (got > 0)
        return static_cast<long>(got);
      if (got == 0)
        return end_of_stream;
      if (errno != EINTR)
        return failure;
    }
  }
  std::string failure_text() const override { return "connection failed"; }
  // Put in front of what already waits, since these bytes were read earlier.
  void give_back(char const* data, size_t size) override { pending.insert(0, data, size); }

  bool send(std::string const& bytes) { return LoopbackServer::SendAll(descriptor, ssl, bytes); }

  bool secure(SSL_CTX* context)
  {
    // Once ssl is set, receive and send go through TLS.
    ssl = SSL_new(context);
    return ssl && SSL_set_fd(ssl, descriptor) == 1 && SSL_accept(ssl) == 1;
  }

  // Whether bytes come before the deadline (none: for as long as it takes); false when it passed.
  bool readableBy(std::optional<std::chrono::steady_clock::time_point> until) const
  {
    for (;;) {
      // The time left is worked out anew on every turn, so signals that interrupt poll do not
      // lengthen the wait.
      int timeout = -1;
      if (until) {
        // Rounded up, so that a last 0.4 ms waits 1 ms and does not end early as 0. A deadline
        // already past gives 0, which still finds bytes that have come.
        auto const left = std::chrono::ceil<std::chrono::milliseconds>(*until - std::chrono::steady_clock::now());
        timeout = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, std::numeric_limits<int>::max()));
      }
      pollfd watched = {descriptor, POLLIN, 0};
      int const ready = poll(&watched, 1, timeout);
      if (ready > 0)
        return true;
      if (ready == 0)
        return false;
      // A poll that fails counts as readable: the read that follows meets the error and reports
      // it.
      if (errno != EINTR)
        return true;
    }
  }

  // A request's head must have come by then: one that sends it in part holds no connection.
  void headBy(std::chrono::steady_clock::time_point until) { deadline = until; }
  // From here on reads wait without limit, so a long body is not bound by the time-out of the
  // head.
  void headCame() { deadline.reset(); }

  // Sends the closing alert of a secured connection.
  void closeGracefully()
  {
    if (ssl)
      SSL_shutdown(ssl);
  }

  int const descriptor;
  SSL* ssl = nullptr;
  std::string pending;

private:
  std::optional<std::chrono::steady_clock::time_point> deadline;
};

// A held request on its channel.
class HeldRequest : public ServiceServer::Hold
{
public:
  // Keeps a reference, so it must not outlive the channel.
  explicit HeldRequest(Channel& held) : channel(held) {}

  bool send(std::string const& bytes) override { return channel.send(bytes); }

  bool stillThere(std::chrono::milliseconds wait, int wakeDescriptor) override
  {
    // Watches for the client's hang-up and not for its bytes, so a next request sent early does
    // not end the wait. A client that closes only its sending side counts as gone.
    pollfd watched[2] = {{channel.descriptor, POLLRDHUP, 0}, {wakeDescriptor, POLLIN, 0}};
    // A wait of 2147483647 ms or more is taken as endless, and a negative one as a single look.
    int const timeout = wait >= std::chrono::milliseconds(std::numeric_limits<int>::max())
                          ? -1
                          : static_cast<int>(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
    int const ready = poll(watched, wakeDescriptor < 0 ? 1 : 2, timeout);
    if (ready < 0)
      return errno == EINTR;
    // True after a time-out and after a wake-up alike; the caller has to see for itself which it
    // was.
    return (watched[0].revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) == 0;
  }

  // Only noted here: serveRequests closes the connection once the wait function has returned.
  void hangUp() override { hungUp = true; }

  bool hungUp = false;

private:
  Channel& channel;
};

std::string pathOf(std::string const& target)
{
  std::string path = target.substr(0, target.find('?'));
  size_t const scheme = path.find("://");
  if (scheme != std::string::npos) {
    size_t const slash = path.find('/', scheme + 3);
    path = slash == std::string::npos ? "/" : path.substr(slash);
  }
  return path;
}

void parseQuery(ServiceServer::Request& request)
{
  size_t const question = request.target.find('?');
  if (question == std::string::npos)
    return;
  request.query = request.target.substr(question + 1);
  size_t start = 0;
  // The end itself is still a valid start, for an empty last item. For "a=1" the item ends at 3
  // and start becomes 4, past the size of 3, which ends the loop.
  while (start <= request.query.size()) {
    size_t end = request.query.find('&', start);
    if (end == std::string::npos)
      end = request.query.size();
    std::string const item = request.query.substr(start, end - start);
    if (!item.empty()) {
      // Split at the first "=" and decoded only afterwards, so that an escaped "&" or "=" stays
      // part of its value. "a=1&&b&c=x=y" gives a with "1", b with an empty value and c with
      // "x=y".
      size_t const equals = item.find('=');
      request.params.emplace_back(decoded(item.substr(0, equals)),
                                  equals == std::string::npos ? std::string() : decoded(item.substr(equals + 1)));
    }
    start = end + 1;
  }
}

std::string rendered(ServiceServer::Answer const& answer, bool keepAlive)
{
  // Compressed before the header is written, because Content-Length must count the bytes that are
  // sent.
  std::string const body = answer.compressed ? ServiceServer::Compress(answer.body) : answer.body;
  std::string text = "HTTP/1.1 " + answer.status + "\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") + "\r\n";
  if (answer.compressed)
    text += "Set-Cookie: CompressedResponse=1\r\n";
  // The lines come without their line ends, which are added here; one that brought its own would
  // end the header early.
  for (std::string const& line : answer.headerLines)
    text += line + "\r\n";
  return text + "\r\n" + body;
}

} // namespace

struct ServiceServer::State
{
  explicit State(ServiceServer& server) : owner(server) {}

  ServiceServer& owner;
  SSL_CTX* tls = nullptr; // the owner's

  mutable std::mutex lock;
  // By expert and function; an empty function stands for all of that expert's functions without an
  // entry of their own.
  std::map<std::pair<std::string, std::string>, Handler> functions;
  std::map<std::string, Handler> paths;
  Handler fallback;
  std::function<void(Request const&, Answer const&)> answered;
  std::function<std::optional<Answer>(Request const&)> admission;
  std::function<bool(Request const&)> keepsAnswerOf;
  // The answers of keyed requests by member and key; absent while the first is under way.
  std::map<std::pair<std::string, std::string>, std::optional<Answer>> keyed;
  std::condition_variable keyedDone;
  bool opened = true;
  std::condition_variable openedChanged;
  // Outlives the server, which tells it of every connection's end.
  std::unique_ptr<ConnectionsPerUser> perUser;
  std::unique_ptr<LoopbackServer> server;
  // Read while the serving threads still end in stop(), when server no longer holds the listener.
  std::atomic<unsigned short> listensOn{0};

  // Serves one connection; true when it must be reset.
  bool serve(int descriptor, int number);
  // Serves requests on the channel until it closes; false when it must be reset.
  bool serveRequests(Channel& channel, int number);
  Handler handlerFor(Request const& request);
  // The handler's answer, or for a repeated key the first answer.
  Answer answerOnce(Request const& request);
};

std::string ServiceServer::Request::param(std::string const& name) const
{
  // Of a name given twice the first value counts. An absent name and an empty value both give an
  // empty string; hasParam tells them apart.
  for (auto const& [key, value] : params)
    if (key == name)
      return value;
  return std::string();
}

bool ServiceServer::Request::hasParam(std::string const& name) const
{
  for (auto const& each : params)
    if (each.first == name)
      return true;
  return false;
}

std::string ServiceServer::Request::headerValue(std::string const& name) const
{
  // The search starts after the first line, which is the request line. A header without one,
  // handed to carryOut, would lose its first field.
  size_t start = header.find('\n');
  while (start != std::string::npos && start + 1 < header.size()) {
    ++start;
    size_t const end = header.find('\n', start);
    std::string line = header.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    size_t const colon = line.find(':');
    // The colon must stand right where the name ends, so that a search for "Host" does not stop at
    // "Hostname: x".
    if (colon == name.size() && AsciiCase::startsWith(line, name)) {
      size_t const value = line.find_first_not_of(" \t", colon + 1);
      return value == std::string::npos ? std::string() : line.substr(value);
    }
    start = end;
  }
  return std::string();
}

ServiceServer::Answer ServiceServer::Answer::text(std::string body, std::string status)
{
  Answer answer;
  answer.body = std::move(body);
  answer.status = std::move(status);
  return answer;
}

ServiceServer::Answer ServiceServer::Answer::compressedText(std::string body)
{
  Answer answer = text(std::move(body));
  answer.compressed = true;
  return answer;
}

ServiceServer::Answer ServiceServer::Answer::held(std::function<void(Hold& hold, Answer& answer)> wait)
{
  // Nothing waits yet: serveRequests runs the function later, on the connection's own thread, and
  // it fills in the answer.
  Answer answer;
  answer.hold = std::move(wait);
  return answer;
}

std::chrono::milliseconds ServiceServer::MrequestHeadTimeout = std::chrono::seconds(10);

ServiceServer::ServiceServer() : ServiceServer(Options()) {}

ServiceServer::ServiceServer(Options options) : state(std::make_unique<State>(*this))
{
  // All of this is set before the LoopbackServer is made, since a connection may reach serve as
  // soon as it listens.
  state->opened = options.servesAtOnce;
  state->tls = options.tls;
  state->perUser = std::make_unique<ConnectionsPerUser>(std::move(options.peerUser));

  state->server = std::make_unique<LoopbackServer>(
    [served = state.get()](int descriptor, int number) { return served->serve(descriptor, number); },
    kReceiveBuffer, options.port, state->perUser.get());
  // Copied out, so that address() and port() still answer after stop() has dropped the server.
  state->listensOn = state->server->port();
}

ServiceServer::~ServiceServer()
{
  stop();
}

void ServiceServer::stop()
{
  // The serving threads end before the state they use goes; those still waiting to be let in
  // are let go.
  open();
  // A second call finds nothing left to drop, so the destructor may follow an explicit stop().
  state->server.reset();
}

void ServiceServer::received(Request const&) {}

bool ServiceServer::resetsBeforeBody(Request const&)
{
  return false;
}

bool ServiceServer::resetsBeforeAnswer(Request const&)
{
  return false;
}

LoopbackServer const& ServiceServer::listener() const
{
  // Only to be called before stop(), which leaves no listener to refer to.
  return *state->server;
}

void ServiceServer::open()
{
  std::lock_guard<std::mutex> const held(state->lock);
  state->opened = true;
  state->openedChanged.notify_all();
}

bool ServiceServer::State::serve(int descriptor, int number)
{
  {
    // A connection accepted while the server is closed waits here on its own thread, and its time
    // for the head starts only after that.
    std::unique_lock<std::mutex> held(lock);
    openedChanged.wait(held, [this] { return opened; });
  }
  Channel channel(descriptor);
  bool reset = false;
  char first = 0;
  auto const headDeadline = std::chrono::steady_clock::now() + MrequestHeadTimeout;
  channel.headBy(headDeadline);
  // Peeked, not taken: the same byte must still be there for the HTTP reader or the TLS handshake.
  bool const started = channel.readableBy(headDeadline) && recv(descriptor, &first, 1, MSG_PEEK) == 1;
  // A client that goes through a proxy asks for a tunnel first, in the clear; a plain server
  // hangs up on anything that does not start like an HTTP request (a TLS handshake).
  bool const tunnel = started && first == 'C';
  bool const plainRequest = started && first >= 'A' && first <= 'Z';
  // With TLS, a first byte of "C" is served in the clear so that serveRequests can answer the
  // CONNECT; anything else must pass the handshake. Without TLS, only a capital letter gets any
  // service.
  if (tls ? tunnel || (started && channel.secure(tls)) : plainRequest)
    reset = !serveRequests(channel, number);
  // A connection to be reset gets no closing alert, so that the client sees it break off.
  if (!reset)
    channel.closeGracefully();
  return reset;
}

bool ServiceServer::State::serveRequests(Channel& channel, int number)
{
  for (bool first = true;; first = false) {
    // A kept-alive connection may wait for its next request as long as it likes; once the request
    // begins, its head must come within the time-out (the first request's, from the acceptance).
    if (!first) {
      // The next request may already wait in pending or within TLS, where poll does not see it;
      // waiting on the socket alone could then last for ever.
      if (channel.pending.empty() && !(channel.ssl && SSL_pending(channel.ssl) > 0) && !channel.readableBy(std::nullopt))
        return true;
      channel.headBy(std::chrono::steady_clock::now() + MrequestHeadTimeout);
    }
    http_message_reader reader(channel, false, kMaxRequestHeader, kMaxRequestContent);
    // Covers a client that has gone, a head that came too late and one that cannot be read: the
    // connection closes without an answer.
    if (!reader.read_header())
      return true;
    channel.headCame();
    Request request;
    request.connection = number;
    request.secure = channel.ssl != nullptr;
    request.method = reader.method();
    request.target = reader.target();
    request.path = pathOf(request.target);
    request.header = reader.header();
    parseQuery(request);

    if (request.method == "CONNECT") {
      // The hook sees the tunnel request too, but the admission gate and the handlers do not.
      owner.received(request);
      reader.finish();
      if (!tls) {
        channel.send(rendered(Answer::text("", "405 Method Not Allowed"), false));
        return true;
      }
      if (!channel.send("HTTP/1.1 200 Connection established\r\n\r\n"))
        return true;
      // The handshake must follow the clear answer, because from then on the channel speaks TLS.
      // The next turn reads the real request inside the tunnel.
      if (!channel.secure(tls))
        return true;
      continue;
    }
    if (owner.resetsBeforeBody(request)) {
      // The hook can tell by this that the body was never read.
      request.complete = false;
      owner.received(request);
      return false;
    }
    size_t length = 0;
    // The reader hands over memory that has to be freed here; null closes the connection
    // unanswered.
    char* content = reader.read_content(length);
    if (!content)
      return true;
    request.body.assign(content, length);
    free(content);
    reader.finish();
    owner.received(request);

    Answer answer;
    try {
      std::function<void(Request const&, Answer const&)> watcher;
      std::function<std::optional<Answer>(Request const&)> gate;
      {
        // The functions are copied under the lock and called without it, so they may call back
        // into the server, and a slow one holds up no other connection.
        std::lock_guard<std::mutex> guard(lock);
        watcher = answered;
        gate = admission;
      }
      std::optional<Answer> refused;
      // A refusal reaches neither handler nor watcher and is not kept under the request's key, so
      // the same key can be carried out later.
      if (gate)
        refused = gate(request);
      if (refused) {
        answer = *refused;
      } else {
        answer = answerOnce(request);
        // A held answer is not known yet, so the watcher is not told of it.
        if (!answer.hold && watcher)
          watcher(request, answer);
      }
    } catch (std::exception const&) {
      answer = Answer::text("<HTML><BODY>500 Internal Server Error</BODY></HTML>", "500 Internal Server Error");
    }
    // By now the handler has done its work; the reset takes only the answer from the client, which
    // can learn it by repeating the request with its key.
    if (owner.resetsBeforeAnswer(request))
      return false;
    if (answer.hold) {
      HeldRequest held(channel);
      // Moved out before answer is made new, since the function fills that same answer.
      auto const wait = std::move(answer.hold);
      answer = Answer();
      try {
        wait(held, answer);
      } catch (std::exception const&) {
        // What the service could not learn while it held the request (its storage server gone)
        // ends the request without an answer, as a hang-up does: bytes may have gone before.
        return true;
      }
      if (held.hungUp)
        return true;
    }
    bool const keepAlive = reader.keep_alive();
    if (answer.ownWay) {
      // Such an answer writes to the connection itself; when its send returns false, the
      // connection closes whatever the client asked for.
      HeldRequest connection(channel);
      if (!answer.ownWay->send(connection, answer.before, rendered(answer, keepAlive)) || !keepAlive)
        return true;
      continue;
    }
    // What stands in before goes out ahead of the status line, exactly as it is.
    if (!channel.send(answer.before + rendered(answer, keepAlive)) || !keepAlive)
      return true;
  }
}

ServiceServer::Handler ServiceServer::State::handlerFor(Request const& request)
{
  std::lock_guard<std::mutex> guard(lock);
  // The exact function comes first, then the expert's entry with an empty function. If neither is
  // there, the path table is not tried: the request goes to the fallback or gets a 404.
  if (request.path == "/serverComm") {
    auto found = functions.find({request.param("expert"), request.param("function")});
    if (found == functions.end())
      found = functions.find({request.param("expert"), std::string()});
    if (found != functions.end())
      return found->second;
  } else if (auto found = paths.find(request.path); found != paths.end())
    return found->second;
  if (fallback)
    return fallback;
  // There is thus a handler to call for every request. It is returned as a copy and runs without
  // the lock.
  return [](Request const&) {
    return Answer::text("<HTML><BODY>404 Not Found</BODY></HTML>", "404 Not Found");
  };
}

ServiceServer::Answer ServiceServer::State::answerOnce(Request const& request)
{
  auto const id = KeyOf(request);
  std::function<bool(Request const&)> kept;
  {
    std::lock_guard<std::mutex> guard(lock);
    kept = keepsAnswerOf;
  }
  // A request without a key, or one whose answers are not to be kept, is carried out each time it
  // comes.
  if (id.second.empty() || (kept && !kept(request)))
    return handlerFor(request)(request);
  {
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
      // An entry without an answer claims the key: the thread that made it carries the request
      // out, and others with the same key find it and wait.
      auto const [found, first] = keyed.try_emplace(id);
      if (first)
        break;
      if (found->second) {
        Answer repeat = *found->second;
        repeat.repeat = true;
        return repeat;
      }
      // Every turn starts again with try_emplace. When the first attempt failed and its entry is
      // gone, one of the waiting threads makes a new one and carries the request out itself.
      keyedDone.wait(guard);
    }
  }
  Answer answer;
  try {
    answer = handlerFor(request)(request);
  } catch (...) {
    std::lock_guard<std::mutex> guard(lock);
    // Without this the key would stay claimed and its repeats would wait for ever.
    keyed.erase(id);
    keyedDone.notify_all();
    throw;
  }
  std::lock_guard<std::mutex> guard(lock);
  // A held answer is not complete, and a status such as "503 ..." may pass, so a repeat is carried
  // out anew. A 404 or another 4xx is kept like a success.
  if (answer.hold || answer.status.rfind('5', 0) == 0)
    keyed.erase(id);
  else if (answer.ownWay && !answer.ownWay->answers())
    // Carried out without an answer: the repeat learns that it was done.
    keyed[id] = Answer::text("200 OK");
  else
    keyed[id] = answer;
  // Requests with different keys wait on this one condition, so waking just one thread could miss
  // the right one.
  keyedDone.notify_all();
  return answer;
}

std::pair<std::string, std::string> ServiceServer::KeyOf(Request const& request)
{
  // The member is part of the key, so two members who send the same Idempotency-Key do not get
  // each other's answers. An empty login still counts as given and entity is not looked at.
  return {request.hasParam("login") ? request.param("login") : request.param("entity"),
          request.headerValue("Idempotency-Key")};
}

std::optional<ServiceServer::Answer> ServiceServer::keptAnswer(Request const& request) const
{
  auto const id = KeyOf(request);
  if (id.second.empty())
    return std::nullopt;
  std::lock_guard<std::mutex> guard(state->lock);
  auto const found = state->keyed.find(id);
  // No answer comes back both for an unknown key and for one still being carried out.
  return found == state->keyed.end() ? std::nullopt : found->second;
}

void ServiceServer::keepAnswer(std::string const& member, std::string const& key, Answer answer)
{
  std::lock_guard<std::mutex> guard(state->lock);
  // An entry already there stays as it is, whether it holds an answer or its request is still
  // under way.
  state->keyed.try_emplace({member, key}, std::move(answer));
}

std::string ServiceServer::address() const
{
  return "127.0.0.1:" + std::to_string(state->listensOn);
}

unsigned short ServiceServer::port() const
{
  return state->listensOn;
}

void ServiceServer::on(std::string const& expert, std::string const& function, Handler handler)
{
  std::lock_guard<std::mutex> guard(state->lock);
  // A second registration for the same pair replaces the first; a request that already has its
  // copy finishes with the old one.
  state->functions[{expert, function}] = std::move(handler);
}

void ServiceServer::onPath(std::string const& path, Handler handler)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->paths[path] = std::move(handler);
}

void ServiceServer::otherwise(Handler handler)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->fallback = std::move(handler);
}

ServiceServer::Handler ServiceServer::handlerFor(std::string const& expert, std::string const& function) const
{
  Request request;
  request.path = "/serverComm";
  // The names go in as they are, without decoding. The result is what a request would get, the
  // fallback and the 404 included.
  request.params = {{"expert", expert}, {"function", function}};
  return state->handlerFor(request);
}

void ServiceServer::onAnswered(std::function<void(Request const&, Answer const&)> watcher)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->answered = std::move(watcher);
}

void ServiceServer::keepsAnswersOf(std::function<bool(Request const&)> kept)
{
  std::lock_guard<std::mutex> guard(state->lock);
  // Asked only for requests that carry a key; until one is set, every such answer may be kept.
  state->keepsAnswerOf = std::move(kept);
}

void ServiceServer::admit(std::function<std::optional<Answer>(Request const&)> gate)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->admission = std::move(gate);
}

ServiceServer::Answer ServiceServer::carryOut(std::string const& method, std::string const& target,
                                                std::string const& header, std::string const& body)
{
  Request request;
  request.method = method;
  request.target = target;
  request.path = pathOf(target);
  request.header = header;
  request.body = body;
  parseQuery(request);
  // Goes past the gate, the watcher and the hooks, but shares the kept answers with requests from
  // the network. A handler's exception reaches the caller, and a held answer comes back with its
  // function not yet run.
  return state->answerOnce(request);
}

std::string ServiceServer::NewSessionID()
{
  unsigned char bits[16];
  // Anything but 1 means the bytes are not random, so no identifier is made of them.
  if (RAND_bytes(bits, sizeof bits) != 1)
    throw std::runtime_error("cannot make a session");
  static char const kDigits[] = "0123456789abcdef";
  std::string id;
  // Sixteen bytes give 32 digits, the high half of each first: 0xa7 becomes "a7", and 0x05 keeps
  // its zero.
  for (unsigned char byte : bits) {
    id += kDigits[byte >> 4];
    id += kDigits[byte & 0xf];
  }
  return id;
}

std::string ServiceServer::Compress(std::string const& plain)
{
  Buffer data;
  data.copyFrom(plain.data(), static_cast<uint32_t>(plain.size()));
  Buffer packed;
  // A failure throws, so that rendered cannot send plain bytes with the cookie it adds for
  // compressed ones.
  check(data.compressTo(packed), "cannot compress");
  return std::string(packed.getConst(), packed.getCapacity());
}
