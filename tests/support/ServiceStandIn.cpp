#include "tests/support/ServiceStandIn.h"

#include "platform/odb/httpreader.h"
#include "tests/support/TestFolder.h"
#include "utility/Buffer.h"
#include "utility/Stringer.h"
#include "utility/XString.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <strings.h>
#include <thread>

namespace {

constexpr size_t kMaxRequestHeader = 64u << 10;
constexpr size_t kMaxRequestContent = 64u << 20;
// Small, so that a client sending a long body blocks soon when nobody reads it.
constexpr int kReceiveBuffer = 64 << 10;

void check(bool ok, char const* what)
{
  if (!ok)
    throw std::runtime_error(std::string("ServiceStandIn: ") + what);
}

// A query item as the client meant it: %-escapes and "+" decoded.
std::string decoded(std::string const& text)
{
  XString value(text.c_str());
  Stringer::UnmakeURLsafe(value);
  return value.getConst();
}

// The test authority and the server certificate it signs, made fresh for each stand-in.
struct Certificates
{
  EVP_PKEY* authorityKey = nullptr;
  X509* authority = nullptr;
  EVP_PKEY* serverKey = nullptr;
  X509* server = nullptr;

  ~Certificates()
  {
    X509_free(server);
    EVP_PKEY_free(serverKey);
    X509_free(authority);
    EVP_PKEY_free(authorityKey);
  }
};

void addExtension(X509* certificate, X509* issuer, int nid, std::string const& value)
{
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
  check(extension && X509_add_ext(certificate, extension, -1) == 1, "cannot add a certificate extension");
  X509_EXTENSION_free(extension);
}

X509* makeCertificate(EVP_PKEY* key, std::string const& commonName, X509* issuer, EVP_PKEY* issuerKey)
{
  static std::atomic<long> serial{1};
  X509* certificate = X509_new();
  check(certificate != nullptr, "cannot make a certificate");
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial++);
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
  X509_set_pubkey(certificate, key);
  X509_NAME* name = X509_get_subject_name(certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<unsigned char const*>(commonName.c_str()), -1, -1, 0);
  X509_set_issuer_name(certificate, issuer ? X509_get_subject_name(issuer) : name);
  return certificate;
}

void makeCertificates(Certificates& made, std::string const& host)
{
  static std::atomic<int> authorities{0};
  made.authorityKey = EVP_EC_gen("P-256");
  made.serverKey = EVP_EC_gen("P-256");
  check(made.authorityKey && made.serverKey, "cannot make keys");

  std::string const authorityName = "Vesk Test Authority " + std::to_string(++authorities) + "-" +
                                    std::to_string(getpid());
  made.authority = makeCertificate(made.authorityKey, authorityName, nullptr, nullptr);
  addExtension(made.authority, made.authority, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(made.authority, made.authority, NID_key_usage, "critical,keyCertSign,cRLSign");
  addExtension(made.authority, made.authority, NID_subject_key_identifier, "hash");
  check(X509_sign(made.authority, made.authorityKey, EVP_sha256()) > 0, "cannot sign");

  made.server = makeCertificate(made.serverKey, host, made.authority, made.authorityKey);
  unsigned char address[16];
  bool const literal = inet_pton(AF_INET, host.c_str(), address) == 1 ||
                       inet_pton(AF_INET6, host.c_str(), address) == 1;
  addExtension(made.server, made.authority, NID_basic_constraints, "CA:FALSE");
  addExtension(made.server, made.authority, NID_subject_alt_name, (literal ? "IP:" : "DNS:") + host);
  addExtension(made.server, made.authority, NID_ext_key_usage, "serverAuth");
  addExtension(made.server, made.authority, NID_authority_key_identifier, "keyid");
  check(X509_sign(made.server, made.authorityKey, EVP_sha256()) > 0, "cannot sign");
}

// One accepted connection: its descriptor and, once secured, its TLS state. Bytes a message
// read past its end wait in `pending` for the next one.
class Channel : public http_byte_source
{
public:
  explicit Channel(int descriptor_) : descriptor(descriptor_) {}
  ~Channel() override { SSL_free(ssl); }

  long receive(char* buffer, size_t size) override
  {
    if (!pending.empty()) {
      size_t const count = std::min(size, pending.size());
      memcpy(buffer, pending.data(), count);
      pending.erase(0, count);
      return static_cast<long>(count);
    }
    if (ssl) {
      int const got = SSL_read(ssl, buffer, static_cast<int>(std::min<size_t>(size, 1 << 20)));
      if (got > 0)
        return got;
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
  void give_back(char const* data, size_t size) override { pending.insert(0, data, size); }

  bool send(std::string const& bytes)
  {
    size_t done = 0;
    while (done < bytes.size()) {
      if (ssl) {
        int const sent = SSL_write(ssl, bytes.data() + done, static_cast<int>(bytes.size() - done));
        if (sent <= 0)
          return false;
        done += static_cast<size_t>(sent);
        continue;
      }
      ssize_t const sent = ::send(descriptor, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR)
        continue;
      if (sent <= 0)
        return false;
      done += static_cast<size_t>(sent);
    }
    return true;
  }

  bool secure(SSL_CTX* context)
  {
    ssl = SSL_new(context);
    return ssl && SSL_set_fd(ssl, descriptor) == 1 && SSL_accept(ssl) == 1;
  }

  // Sends the closing alert of a secured connection.
  void closeGracefully()
  {
    if (ssl)
      SSL_shutdown(ssl);
  }

  int const descriptor;
  SSL* ssl = nullptr;
  std::string pending;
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

void parseQuery(ServiceStandIn::Request& request)
{
  size_t const question = request.target.find('?');
  if (question == std::string::npos)
    return;
  request.query = request.target.substr(question + 1);
  size_t start = 0;
  while (start <= request.query.size()) {
    size_t end = request.query.find('&', start);
    if (end == std::string::npos)
      end = request.query.size();
    std::string const item = request.query.substr(start, end - start);
    if (!item.empty()) {
      size_t const equals = item.find('=');
      request.params.emplace_back(decoded(item.substr(0, equals)),
                                  equals == std::string::npos ? std::string() : decoded(item.substr(equals + 1)));
    }
    start = end + 1;
  }
}

std::string rendered(ServiceStandIn::Answer const& answer, bool keepAlive)
{
  std::string const body = answer.compressed ? ServiceStandIn::Compress(answer.body) : answer.body;
  std::string text = "HTTP/1.1 " + answer.status + "\r\nContent-Length: " + std::to_string(body.size()) +
                     "\r\nConnection: " + (keepAlive ? "keep-alive" : "close") + "\r\n";
  if (answer.compressed)
    text += "Set-Cookie: CompressedResponse=1\r\n";
  for (std::string const& line : answer.headerLines)
    text += line + "\r\n";
  return text + "\r\n" + body;
}

} // namespace

struct ServiceStandIn::State
{
  Options options;
  int listener = -1;
  unsigned short port = 0;
  Certificates certificates;
  SSL_CTX* tls = nullptr;
  std::string caPath;
  std::thread acceptor;

  mutable std::mutex lock;
  std::vector<Request> requests;
  std::map<std::pair<std::string, std::string>, Handler> functions;
  std::map<std::string, Handler> paths;
  Handler fallback;
  bool dropBeforeBody = false;
  int connections = 0;
  int closed = 0;
  std::condition_variable closedChanged;
  std::set<int> open;
  std::vector<std::thread> workers;
  bool stopping = false;

  void acceptConnections();
  void serve(int descriptor, int number);
  // Serves requests on the channel until it closes; false when it must be reset.
  bool serveRequests(Channel& channel, int number);
  Handler handlerFor(Request const& request);
  void record(Request const& request);
  void closeConnection(int descriptor, bool reset);
};

std::string ServiceStandIn::Request::param(std::string const& name) const
{
  for (auto const& [key, value] : params)
    if (key == name)
      return value;
  return std::string();
}

bool ServiceStandIn::Request::hasParam(std::string const& name) const
{
  for (auto const& each : params)
    if (each.first == name)
      return true;
  return false;
}

std::string ServiceStandIn::Request::headerValue(std::string const& name) const
{
  size_t start = header.find('\n');
  while (start != std::string::npos && start + 1 < header.size()) {
    ++start;
    size_t const end = header.find('\n', start);
    std::string line = header.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    size_t const colon = line.find(':');
    if (colon == name.size() && strncasecmp(line.c_str(), name.c_str(), name.size()) == 0) {
      size_t const value = line.find_first_not_of(" \t", colon + 1);
      return value == std::string::npos ? std::string() : line.substr(value);
    }
    start = end;
  }
  return std::string();
}

ServiceStandIn::Answer ServiceStandIn::Answer::text(std::string body, std::string status)
{
  Answer answer;
  answer.body = std::move(body);
  answer.status = std::move(status);
  return answer;
}

ServiceStandIn::Answer ServiceStandIn::Answer::compressedText(std::string body)
{
  Answer answer = text(std::move(body));
  answer.compressed = true;
  return answer;
}

ServiceStandIn::Answer ServiceStandIn::Answer::rawBytes(std::string bytes)
{
  Answer answer;
  answer.raw = std::move(bytes);
  return answer;
}

ServiceStandIn::Answer ServiceStandIn::Answer::none()
{
  Answer answer;
  answer.noAnswer = true;
  return answer;
}

ServiceStandIn::ServiceStandIn() : ServiceStandIn(Options()) {}

ServiceStandIn::ServiceStandIn(Options options) : state(std::make_unique<State>())
{
  state->options = options;
  if (options.tls) {
    makeCertificates(state->certificates, options.certificateHost);
    state->tls = SSL_CTX_new(TLS_server_method());
    check(state->tls && SSL_CTX_set_min_proto_version(state->tls, TLS1_2_VERSION) == 1 &&
            SSL_CTX_use_certificate(state->tls, state->certificates.server) == 1 &&
            SSL_CTX_use_PrivateKey(state->tls, state->certificates.serverKey) == 1,
          "cannot set up TLS");
    state->caPath = TestFolder::make("standin-authority") + "/authority.pem";
    FILE* file = fopen(state->caPath.c_str(), "w");
    check(file && PEM_write_X509(file, state->certificates.authority) == 1, "cannot write the authority");
    fclose(file);
  }

  state->listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  check(state->listener >= 0, "cannot make a socket");
  int const on = 1;
  setsockopt(state->listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  setsockopt(state->listener, SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  check(bind(state->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
          listen(state->listener, 16) == 0 &&
          getsockname(state->listener, reinterpret_cast<sockaddr*>(&address), &length) == 0,
        "cannot listen on 127.0.0.1");
  state->port = ntohs(address.sin_port);
  state->acceptor = std::thread([this] { state->acceptConnections(); });
}

ServiceStandIn::~ServiceStandIn()
{
  {
    std::lock_guard<std::mutex> guard(state->lock);
    state->stopping = true;
    ::shutdown(state->listener, SHUT_RDWR);
    for (int descriptor : state->open)
      ::shutdown(descriptor, SHUT_RDWR);
  }
  state->acceptor.join();
  ::close(state->listener);
  // No worker is added once the acceptor has ended.
  for (std::thread& worker : state->workers)
    worker.join();
  SSL_CTX_free(state->tls);
}

void ServiceStandIn::State::acceptConnections()
{
  for (;;) {
    int const accepted = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    std::lock_guard<std::mutex> guard(lock);
    if (stopping) {
      if (accepted >= 0)
        ::close(accepted);
      return;
    }
    if (accepted < 0)
      continue;
    int const on = 1;
    setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    open.insert(accepted);
    int const number = ++connections;
    workers.emplace_back([this, accepted, number] { serve(accepted, number); });
  }
}

void ServiceStandIn::State::serve(int descriptor, int number)
{
  // OpenSSL writes to the socket itself; a client that has gone must give EPIPE on this thread
  // rather than end the test process.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  Channel channel(descriptor);
  bool reset = false;
  char first = 0;
  bool const started = recv(descriptor, &first, 1, MSG_PEEK) == 1;
  // A client that goes through a proxy asks for a tunnel first, in the clear; a plain server
  // hangs up on anything that does not start like an HTTP request (a TLS handshake).
  bool const tunnel = started && first == 'C';
  bool const plainRequest = started && first >= 'A' && first <= 'Z';
  if (tls ? tunnel || (started && channel.secure(tls)) : plainRequest)
    reset = !serveRequests(channel, number);
  if (!reset)
    channel.closeGracefully();
  closeConnection(descriptor, reset);
}

bool ServiceStandIn::State::serveRequests(Channel& channel, int number)
{
  for (;;) {
    http_message_reader reader(channel, false, kMaxRequestHeader, kMaxRequestContent);
    if (!reader.read_header())
      return true;
    Request request;
    request.connection = number;
    request.secure = channel.ssl != nullptr;
    request.method = reader.method();
    request.target = reader.target();
    request.path = pathOf(request.target);
    request.header = reader.header();
    parseQuery(request);

    if (request.method == "CONNECT") {
      record(request);
      reader.finish();
      if (!tls) {
        channel.send(rendered(Answer::text("", "405 Method Not Allowed"), false));
        return true;
      }
      if (!channel.send("HTTP/1.1 200 Connection established\r\n\r\n"))
        return true;
      if (!channel.secure(tls))
        return true;
      continue;
    }
    bool drop;
    {
      std::lock_guard<std::mutex> guard(lock);
      drop = dropBeforeBody;
      dropBeforeBody = false;
    }
    if (drop) {
      request.complete = false;
      record(request);
      return false;
    }
    size_t length = 0;
    char* content = reader.read_content(length);
    if (!content)
      return true;
    request.body.assign(content, length);
    free(content);
    reader.finish();
    record(request);

    Answer const answer = handlerFor(request)(request);
    if (answer.noAnswer)
      return true;
    if (!answer.raw.empty()) {
      channel.send(answer.raw);
      return true;
    }
    bool const keep = reader.keep_alive() && !answer.closeAfter;
    if (!channel.send(rendered(answer, reader.keep_alive())) || !keep)
      return true;
  }
}

ServiceStandIn::Handler ServiceStandIn::State::handlerFor(Request const& request)
{
  std::lock_guard<std::mutex> guard(lock);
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
  return [](Request const&) {
    return Answer::text("<HTML><BODY>404 Not Found</BODY></HTML>", "404 Not Found");
  };
}

void ServiceStandIn::State::record(Request const& request)
{
  std::lock_guard<std::mutex> guard(lock);
  requests.push_back(request);
}

void ServiceStandIn::State::closeConnection(int descriptor, bool reset)
{
  std::lock_guard<std::mutex> guard(lock);
  if (reset) {
    // Unread data or this lingering rule make the close a reset.
    linger const abrupt{1, 0};
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
  }
  open.erase(descriptor);
  ::close(descriptor);
  ++closed;
  closedChanged.notify_all();
}

std::string ServiceStandIn::address() const
{
  return "127.0.0.1:" + std::to_string(state->port);
}

std::string ServiceStandIn::hostAddress() const
{
  return state->options.certificateHost + ":" + std::to_string(state->port);
}

unsigned short ServiceStandIn::port() const
{
  return state->port;
}

std::string ServiceStandIn::caFile() const
{
  return state->caPath;
}

void ServiceStandIn::on(std::string const& expert, std::string const& function, Handler handler)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->functions[{expert, function}] = std::move(handler);
}

void ServiceStandIn::onPath(std::string const& path, Handler handler)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->paths[path] = std::move(handler);
}

void ServiceStandIn::otherwise(Handler handler)
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->fallback = std::move(handler);
}

void ServiceStandIn::dropNextBeforeBody()
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->dropBeforeBody = true;
}

std::vector<ServiceStandIn::Request> ServiceStandIn::requests() const
{
  std::lock_guard<std::mutex> guard(state->lock);
  return state->requests;
}

std::vector<ServiceStandIn::Request> ServiceStandIn::requestsFor(std::string const& function) const
{
  std::vector<Request> found;
  for (Request const& each : requests())
    if (each.param("function") == function)
      found.push_back(each);
  return found;
}

size_t ServiceStandIn::requestCount() const
{
  std::lock_guard<std::mutex> guard(state->lock);
  return state->requests.size();
}

int ServiceStandIn::connectionCount() const
{
  std::lock_guard<std::mutex> guard(state->lock);
  return state->connections;
}

bool ServiceStandIn::waitForClosedConnections(int count) const
{
  std::unique_lock<std::mutex> guard(state->lock);
  return state->closedChanged.wait_for(guard, std::chrono::seconds(10),
                                       [this, count] { return state->closed >= count; });
}

void ServiceStandIn::clearRequests()
{
  std::lock_guard<std::mutex> guard(state->lock);
  state->requests.clear();
}

std::string ServiceStandIn::Compress(std::string const& plain)
{
  Buffer data;
  data.copyFrom(plain.data(), static_cast<uint32_t>(plain.size()));
  Buffer packed;
  check(data.compressTo(packed), "cannot compress");
  return std::string(packed.getConst(), packed.getCapacity());
}
