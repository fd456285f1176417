#pragma once
#include "network/PSocket.h"
#include "utility/XString.h"

#include <cstdint>

// Checks a mail account on its POP3 server (RFC 1939): connect, log in with USER and PASS, QUIT.
// No messages are listed or fetched.
//
// The session is secured whenever it can be: over TLS from the first byte on the implicit-TLS
// port, otherwise with STLS when the server agrees to it, the server's certificate verified as
// for the hosted service. The login is never sent over an unencrypted connection unless
// MallowPlainLogin says so.
class POP3Client
{
public:
  static char const* const kOK;
  static char const* const kERR;
  static char const* const kUSER;
  static char const* const kPASS;
  static char const* const kQUIT;
  static constexpr uint32_t kDefaultPOP3Port = 110;
  static constexpr uint32_t kDefaultReadTimeout = 10;
  static constexpr uint32_t kDefaultRetries = 0;
  // The longest reply accepted; RFC 2449 allows lines of 512 bytes.
  static constexpr uint32_t kMaxReplyLength = 4096;

  // The member's setting that allows a login over an unencrypted connection (off by default).
  static bool MallowPlainLogin;
  // The port on which the server speaks TLS from the first byte (POP3S).
  static uint32_t MimplicitTLSport;

  POP3Client();
  // Closes the socket.
  virtual ~POP3Client();
  POP3Client(POP3Client const&) = delete;
  POP3Client& operator=(POP3Client const&) = delete;

  void setServerName(char const* name);
  void setServerPort(uint32_t port);
  void setUserName(char const* name);
  void setUserPassword(char const* password);
  // Seconds to wait for each whole reply.
  void setReadTimeout(uint32_t seconds);

  // connect(server name, server port, 0).
  bool connect();
  // Opens the session (timeout: seconds for the connection, 0 for none), reads the greeting and
  // switches to TLS when the server agrees. True for a positive greeting; throws XException
  // otherwise.
  bool connect(char const* server, uint32_t port, uint32_t timeout);
  bool authenticate();
  // True after a successful login; every failure throws XException.
  bool authenticate(char const* user, char const* password);
  // True when the server answers QUIT positively; the socket stays open until close().
  bool quit();
  void close();

private:
  // Writes the command and "\r\n" and reads the reply.
  void submitIOCommand(char const* command, XString& reply);
  bool writeToSocket(char const* command);
  // Reads until a line feed or the read time-out; throws on a broken connection.
  bool readFromSocket(XString& reply);
  // The reply begins with "+OK".
  bool ioSuccessful(char const* reply);
  bool socketIsOpen();
  // Asks for STLS and secures the connection with host when the server agrees.
  void startTLSwhenOffered(char const* host);

  XString serverName;
  uint32_t serverPort = kDefaultPOP3Port;
  XString userName;
  XString userPassword;
  uint32_t readTimeout = kDefaultReadTimeout;
  PSocket socket;
  bool socketOpen = false;
};
