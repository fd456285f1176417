#include "network/POP3Client.h"

#include "network/MailSocket.h"
#include "utility/XException.h"

#include <cstring>
#include <memory>

namespace {

XException readFailure()
{
  return XException("ERROR: POP3Client::submitIOCommand. Failed to read from socket.");
}

} // namespace

char const* const POP3Client::kOK = "+OK";
char const* const POP3Client::kERR = "-ERR";
char const* const POP3Client::kUSER = "USER";
char const* const POP3Client::kPASS = "PASS";
char const* const POP3Client::kQUIT = "QUIT";
bool POP3Client::MallowPlainLogin = false;
uint32_t POP3Client::MimplicitTLSport = 995;

POP3Client::POP3Client() = default;

POP3Client::~POP3Client()
{
  close();
}

void POP3Client::setServerName(char const* name)
{
  serverName = name ? name : "";
}

void POP3Client::setServerPort(uint32_t port)
{
  serverPort = port;
}

void POP3Client::setUserName(char const* name)
{
  userName = name ? name : "";
}

void POP3Client::setUserPassword(char const* password)
{
  userPassword = password ? password : "";
}

void POP3Client::setReadTimeout(uint32_t seconds)
{
  readTimeout = seconds;
}

bool POP3Client::connect()
{
  return connect(serverName, serverPort, 0);
}

bool POP3Client::connect(char const* server, uint32_t port, uint32_t timeout)
{
  close();
  XString address(server);
  address << ":" << port;
  auto link = std::make_unique<MailSocket>(PSocket::Connect(address, kDefaultRetries, timeout));
  if (port == MimplicitTLSport)
    link->startTLS(server);
  socket = link.release();
  socketOpen = true;

  XString greeting;
  readFromSocket(greeting);
  if (!ioSuccessful(greeting))
    throw XException("ERROR: POP3Client::connect. Failed to read welcome ") << "message from POP3 server.";
  startTLSwhenOffered(server);
  return true;
}

void POP3Client::startTLSwhenOffered(char const* host)
{
  auto& link = static_cast<MailSocket&>(*socket.get());
  if (link.isSecure())
    return;
  // A server without STLS refuses the command, and the session goes on unencrypted.
  XString reply;
  submitIOCommand("STLS", reply);
  if (!ioSuccessful(reply))
    return;
  try {
    link.startTLS(host);
  } catch (XException const&) {
    close();
    throw;
  }
}

bool POP3Client::authenticate()
{
  return authenticate(userName, userPassword);
}

bool POP3Client::authenticate(char const* user, char const* password)
{
  if (!user || !password)
    throw XException("ERROR: Invalid arguments to POP3Client::authenticate. ")
      << "UserName: " << (user ? user : "NULL") << " , " << "UserPassword: " << (password ? "(not shown)" : "NULL");
  // A line break would end the command early and smuggle in another.
  if (strpbrk(user, "\r\n") || strpbrk(password, "\r\n"))
    throw XException("ERROR: Invalid arguments to POP3Client::authenticate. ")
      << "The user name or the password holds a line break.";
  if (socketIsOpen() && !static_cast<MailSocket&>(*socket.get()).isSecure() && !MallowPlainLogin)
    throw XException("ERROR: POP3Client::authenticate. The POP3 server offers no encrypted connection, and ")
      << "logging in over an unencrypted connection is not allowed.";

  XString command(kUSER);
  command << " " << user;
  XString reply;
  submitIOCommand(command, reply);
  if (!ioSuccessful(reply))
    throw XException("ERROR: Failed to authenticate user '") << user << "'";
  command = kPASS;
  command << " " << password;
  submitIOCommand(command, reply);
  if (!ioSuccessful(reply))
    throw XException("ERROR: Failed to authenticate user '") << user << "' " << "or password.";
  return true;
}

bool POP3Client::quit()
{
  XString reply;
  submitIOCommand(kQUIT, reply);
  return ioSuccessful(reply);
}

void POP3Client::close()
{
  socket.close();
  socketOpen = false;
}

void POP3Client::submitIOCommand(char const* command, XString& reply)
{
  reply.empty();
  writeToSocket(command);
  readFromSocket(reply);
}

bool POP3Client::writeToSocket(char const* command)
{
  XString line(command);
  line << "\r\n";
  if (socketIsOpen() && socket->write(line.getConst(), line.getLength()))
    return true;
  bool const isPassword = strncmp(command, kPASS, strlen(kPASS)) == 0;
  throw XException("ERROR: POP3Client::submitIOCommand. Failed to write command '")
    << (isPassword ? kPASS : command) << "' to socket.";
}

bool POP3Client::readFromSocket(XString& reply)
{
  if (!socketIsOpen())
    throw readFailure();
  // 0 stands for the socket layer's default, as in its own reads.
  uint32_t const seconds = readTimeout == 0 ? static_cast<uint32_t>(socket_t::default_timeout) : readTimeout;
  int64_t const deadline = MailSocket::DeadlineIn(seconds);
  char piece[255];
  while (reply.find('\n') < 0) {
    long const got = MailSocket::ReadBefore(*socket.get(), piece, sizeof piece, deadline);
    if (got == 0)
      return true;
    if (got < 0)
      throw readFailure();
    if (reply.getLength() + static_cast<uint32_t>(got) > kMaxReplyLength)
      throw XException("ERROR: POP3Client::submitIOCommand. The reply of the POP3 server runs past ")
        << kMaxReplyLength << " bytes without a line end.";
    for (long i = 0; i < got; ++i)
      reply << piece[i];
  }
  return true;
}

bool POP3Client::ioSuccessful(char const* reply)
{
  return reply && strncmp(reply, kOK, strlen(kOK)) == 0;
}

bool POP3Client::socketIsOpen()
{
  return socketOpen && socket.get() != nullptr;
}
