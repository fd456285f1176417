#pragma once
#include "platform/odb/socket.h"

#include <cstdint>
#include <memory>

// The socket of a mail session (SMTP, POP3): plain at first and switched in place to TLS when
// the server agrees to it (STARTTLS, STLS), or secured right after connecting (implicit TLS).
// The switch happens between two reads of the dialogue, so the sockets above it keep working.
// Certificates are verified as for the hosted service: against SSLswitch's trusted
// certificates and the server's host name.
class MailSocket : public socket_t
{
public:
  // Adopts the connected transport.
  explicit MailSocket(socket_t* transport);
  ~MailSocket() override;

  // Runs the TLS handshake with host (a name or an address, without port) over the connection.
  // Throws XException when the server's identity cannot be verified; the socket is then no
  // longer usable.
  void startTLS(char const* host);
  bool isSecure() const { return secure; }

  // The dialogues bound each whole reply by a deadline, so that a server that drips bytes holds
  // them no longer than one that stays silent.
  // The point in time (steady-clock milliseconds) that lies the seconds ahead.
  static int64_t DeadlineIn(uint32_t seconds);
  // Reads at most size bytes before the deadline: the count, 0 when the deadline passed first,
  // -1 when the connection ended or failed.
  static long ReadBefore(socket_t& socket, void* buffer, size_t size, int64_t deadline);

  bool is_ok() override;
  void abort_input() override;
  bool shutdown() override;
  bool close() override;
  std::string get_peer_name() override;
  unsigned short get_peer_port() override;

private:
  long stream_read(void* buffer, size_t size, int timeoutMs) override;
  bool stream_write(void const* data, size_t size) override;
  void failFromLink();

  std::unique_ptr<socket_t> link;
  bool secure = false;
};
