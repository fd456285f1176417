#include "tests/support/MailStandIn.h"

#include "platform/loopback/LoopbackServer.h"
#include "tests/support/TestCertificates.h"
#include "utility/Buffer.h"

#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

// A longer line ends the session.
constexpr size_t kMaxLine = 64u << 10;
// The longest line of message data taken, its CR LF included (RFC 5321): as strict servers do, a
// message with a longer one is refused once its data has come.
constexpr size_t kMaxDataLine = 1000;
// A client silent for this long is dropped, so that no stand-in waits for ever.
constexpr time_t kIdleSeconds = 30;
constexpr auto kPiecePause = std::chrono::milliseconds(50);
constexpr char kPieceSeparator = '\x1f';

// One accepted connection: lines in, replies out, plain or over TLS.
class Link
{
public:
  explicit Link(int descriptor_) : descriptor(descriptor_) {}
  ~Link() { SSL_free(ssl); }
  Link(Link const&) = delete;
  Link& operator=(Link const&) = delete;

  // The next line with its line end; false when the stream ends first.
  bool readLine(std::string& line)
  {
    for (;;) {
      size_t const end = pending.find('\n');
      if (end != std::string::npos) {
        line = pending.substr(0, end + 1);
        pending.erase(0, end + 1);
        return true;
      }
      char buffer[4096];
      long const got = pending.size() > kMaxLine ? -1 : receive(buffer, sizeof buffer);
      if (got <= 0)
        return false;
      pending.append(buffer, static_cast<size_t>(got));
    }
  }

  bool send(std::string const& bytes) { return LoopbackServer::SendAll(descriptor, ssl, bytes); }

  bool secure(SSL_CTX* context)
  {
    // Whatever came ahead of the handshake was never protected: it is not taken for a command.
    pending.clear();
    ssl = SSL_new(context);
    return ssl && SSL_set_fd(ssl, descriptor) == 1 && SSL_accept(ssl) == 1;
  }

  bool isSecure() const { return ssl != nullptr; }

  void closeGracefully()
  {
    if (ssl)
      SSL_shutdown(ssl);
  }

private:
  long receive(char* buffer, size_t size)
  {
    if (ssl)
      return SSL_read(ssl, buffer, static_cast<int>(size));
    for (;;) {
      ssize_t const got = recv(descriptor, buffer, size, 0);
      if (got >= 0 || errno != EINTR)
        return got;
    }
  }

  int const descriptor;
  SSL* ssl = nullptr;
  std::string pending;
};

std::string withoutLineEnd(std::string line)
{
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.pop_back();
  return line;
}

std::string upper(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return text;
}

// A command line split into its verb (upper case) and the rest after the first blank.
struct Command
{
  explicit Command(std::string const& line)
  {
    size_t const blank = line.find(' ');
    verb = upper(line.substr(0, blank));
    argument = blank == std::string::npos ? std::string() : line.substr(blank + 1);
  }
  std::string verb;
  std::string argument;
};

std::string word(std::string const& text, size_t index)
{
  size_t start = 0;
  for (;;) {
    start = text.find_first_not_of(' ', start);
    if (start == std::string::npos)
      return std::string();
    size_t const end = std::min(text.find(' ', start), text.size());
    if (index-- == 0)
      return text.substr(start, end - start);
    start = end;
  }
}

std::string addressIn(std::string const& argument)
{
  size_t const open = argument.find('<');
  size_t const close = argument.find('>', open == std::string::npos ? 0 : open);
  if (open == std::string::npos || close == std::string::npos)
    return argument;
  return argument.substr(open + 1, close - open - 1);
}

std::string fromBase64(std::string const& text)
{
  Buffer encoded;
  encoded.copyFrom(text.data(), static_cast<uint32_t>(text.size()));
  Buffer decoded;
  decoded.copyFromBase64(encoded);
  return std::string(decoded.getConst(), decoded.getCapacity());
}

} // namespace

struct MailStandIn::State
{
  Options options;
  std::unique_ptr<TestCertificates> certificates;
  mutable std::mutex lock;
  std::vector<Session> sessions;
  std::unique_ptr<LoopbackServer> server;

  void serve(int descriptor, int number);
  void runScript(Link& link, size_t index);
  void runSmtp(Link& link, size_t index);
  void runPop3(Link& link, size_t index);
  // SMTP AUTH with its challenges: the reply to send.
  std::string authenticate(Link& link, size_t index, std::string const& argument);
  bool startTls(Link& link, size_t index);
  void loggedIn(size_t index, std::string const& user, bool secure);
  // Reads a line and records it as a command.
  bool readCommand(Link& link, size_t index, std::string& line);

  // Connections may start serving out of order: the list grows to hold the session.
  template <typename Change>
  void update(size_t index, Change change)
  {
    std::lock_guard<std::mutex> guard(lock);
    if (sessions.size() <= index)
      sessions.resize(index + 1);
    change(sessions[index]);
  }
};

MailStandIn::MailStandIn() : MailStandIn(Options()) {}

MailStandIn::MailStandIn(Options options) : state(std::make_unique<State>())
{
  state->options = options;
  state->certificates = std::make_unique<TestCertificates>(options.certificateHost);
  state->server = std::make_unique<LoopbackServer>([served = state.get()](int descriptor, int number) {
    served->serve(descriptor, number);
    return false;
  });
}

MailStandIn::~MailStandIn()
{
  // The serving threads end before the state they use goes.
  state->server.reset();
}

unsigned short MailStandIn::port() const
{
  return state->server->port();
}

std::string MailStandIn::caFile() const
{
  return state->certificates->authorityFile();
}

std::vector<MailStandIn::Session> MailStandIn::sessions() const
{
  std::lock_guard<std::mutex> guard(state->lock);
  return state->sessions;
}

bool MailStandIn::waitForEndedSessions(int count) const
{
  return state->server->waitForClosed(count, std::chrono::seconds(5));
}

void MailStandIn::State::serve(int descriptor, int number)
{
  timeval const idle{kIdleSeconds, 0};
  setsockopt(descriptor, SOL_SOCKET, SO_RCVTIMEO, &idle, sizeof idle);
  size_t const index = static_cast<size_t>(number - 1);
  update(index, [number](Session& session) { session.number = number; });
  Link link(descriptor);
  if (!options.implicitTls || startTls(link, index)) {
    if (!options.script.empty())
      runScript(link, index);
    else if (options.protocol == Protocol::smtp)
      runSmtp(link, index);
    else
      runPop3(link, index);
  }
  link.closeGracefully();
}

bool MailStandIn::State::readCommand(Link& link, size_t index, std::string& line)
{
  if (!link.readLine(line))
    return false;
  update(index, [&](Session& session) { session.commands.push_back(withoutLineEnd(line)); });
  return true;
}

bool MailStandIn::State::startTls(Link& link, size_t index)
{
  if (!link.secure(certificates->serverContext()))
    return false;
  update(index, [](Session& session) { session.secure = true; });
  return true;
}

void MailStandIn::State::loggedIn(size_t index, std::string const& user, bool secure)
{
  update(index, [&](Session& session) {
    session.loggedInUser = user;
    session.loginWasSecure = secure;
  });
}

void MailStandIn::State::runScript(Link& link, size_t index)
{
  std::string line;
  for (size_t i = 0; i < options.script.size(); ++i) {
    if (i > 0 && !readCommand(link, index, line))
      return;
    std::string const& reply = options.script[i];
    size_t start = 0;
    for (;;) {
      size_t const end = std::min(reply.find(kPieceSeparator, start), reply.size());
      if (!link.send(reply.substr(start, end - start)))
        return;
      if (end == reply.size())
        break;
      std::this_thread::sleep_for(kPiecePause);
      start = end + 1;
    }
  }
  while (options.holdAfterScript && readCommand(link, index, line)) {
  }
}

void MailStandIn::State::runSmtp(Link& link, size_t index)
{
  if (!link.send("220 localhost ESMTP stand-in ready\r\n"))
    return;
  Message message;
  std::string line;
  while (readCommand(link, index, line)) {
    Command const command(withoutLineEnd(line));
    std::string reply;
    if (command.verb == "EHLO" && !options.extensions) {
      reply = "502 5.5.1 EHLO not implemented\r\n";
    } else if (command.verb == "EHLO") {
      reply = "250-localhost greets " + command.argument + "\r\n";
      if (options.offerTls && !link.isSecure())
        reply += "250-STARTTLS\r\n";
      reply += "250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n";
    } else if (command.verb == "HELO") {
      reply = "250 localhost\r\n";
    } else if (command.verb == "STARTTLS") {
      if (!options.offerTls || link.isSecure()) {
        reply = "454 4.7.0 TLS not available\r\n";
      } else {
        if (!link.send("220 2.0.0 Ready to start TLS\r\n") || !startTls(link, index))
          return;
        message = Message();
        continue;
      }
    } else if (command.verb == "AUTH") {
      reply = authenticate(link, index, command.argument);
    } else if (command.verb == "MAIL") {
      message = Message();
      message.from = addressIn(command.argument);
      reply = "250 2.1.0 OK\r\n";
    } else if (command.verb == "RCPT") {
      message.recipients.push_back(addressIn(command.argument));
      reply = "250 2.1.5 OK\r\n";
    } else if (command.verb == "DATA") {
      if (message.recipients.empty()) {
        reply = "503 5.5.1 No recipients\r\n";
      } else {
        if (!link.send("354 End data with <CR><LF>.<CR><LF>\r\n"))
          return;
        bool tooLong = false;
        for (;;) {
          if (!link.readLine(line))
            return;
          if (withoutLineEnd(line) == ".")
            break;
          tooLong = tooLong || line.size() > kMaxDataLine;
          message.data += line[0] == '.' ? line.substr(1) : line;
        }
        if (!tooLong)
          update(index, [&](Session& session) { session.messages.push_back(message); });
        message = Message();
        reply = tooLong ? "500 5.5.2 Line too long\r\n" : "250 2.0.0 OK queued\r\n";
      }
    } else if (command.verb == "RSET" || command.verb == "NOOP") {
      message = Message();
      reply = "250 2.0.0 OK\r\n";
    } else if (command.verb == "QUIT") {
      link.send("221 2.0.0 Bye\r\n");
      return;
    } else {
      reply = "500 5.5.2 Unknown command\r\n";
    }
    if (!link.send(reply))
      return;
  }
}

std::string MailStandIn::State::authenticate(Link& link, size_t index, std::string const& argument)
{
  std::string const mechanism = upper(word(argument, 0));
  std::string initial = word(argument, 1);
  std::string line;
  // A challenge and the client's line in answer to it.
  auto const ask = [&](char const* challenge, std::string& answer) {
    if (!link.send(challenge) || !readCommand(link, index, line))
      return false;
    answer = withoutLineEnd(line);
    return true;
  };
  std::string user;
  std::string password;
  if (mechanism == "PLAIN") {
    if (initial.empty() && !ask("334 \r\n", initial))
      return std::string();
    // authorisation identity, NUL, user, NUL, password
    std::string const decoded = fromBase64(initial);
    size_t const first = decoded.find('\0');
    size_t const second = first == std::string::npos ? first : decoded.find('\0', first + 1);
    if (second == std::string::npos)
      return "501 5.5.2 Malformed credentials\r\n";
    user = decoded.substr(first + 1, second - first - 1);
    password = decoded.substr(second + 1);
  } else if (mechanism == "LOGIN") {
    std::string encodedPassword;
    if (initial.empty() && !ask("334 VXNlcm5hbWU6\r\n", initial))
      return std::string();
    if (!ask("334 UGFzc3dvcmQ6\r\n", encodedPassword))
      return std::string();
    user = fromBase64(initial);
    password = fromBase64(encodedPassword);
  } else {
    return "504 5.5.4 Unrecognized authentication type\r\n";
  }
  if (user != options.user || password != options.password)
    return "535 5.7.8 Authentication credentials invalid\r\n";
  loggedIn(index, user, link.isSecure());
  return "235 2.7.0 Authentication successful\r\n";
}

void MailStandIn::State::runPop3(Link& link, size_t index)
{
  if (!link.send("+OK POP3 stand-in ready\r\n"))
    return;
  std::string user;
  std::string line;
  while (readCommand(link, index, line)) {
    Command const command(withoutLineEnd(line));
    std::string reply;
    if (command.verb == "CAPA") {
      reply = std::string("+OK Capability list follows\r\nUSER\r\n") +
              (options.offerTls && !link.isSecure() ? "STLS\r\n" : "") + ".\r\n";
    } else if (command.verb == "STLS") {
      if (!options.offerTls || link.isSecure()) {
        reply = "-ERR STLS not available\r\n";
      } else {
        if (!link.send("+OK Begin TLS negotiation\r\n") || !startTls(link, index))
          return;
        continue;
      }
    } else if (command.verb == "USER") {
      user = command.argument;
      reply = "+OK\r\n";
    } else if (command.verb == "PASS") {
      if (user == options.user && command.argument == options.password) {
        loggedIn(index, user, link.isSecure());
        reply = "+OK Logged in.\r\n";
      } else {
        reply = "-ERR [AUTH] Authentication failed.\r\n";
      }
    } else if (command.verb == "QUIT") {
      link.send("+OK Bye\r\n");
      return;
    } else {
      reply = "-ERR Unknown command\r\n";
    }
    if (!link.send(reply))
      return;
  }
}
