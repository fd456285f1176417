#pragma once
#include "platform/odb/socket.h"

#include <atomic>
#include <cstdint>
#include <memory>

// A socket that carries its bytes over another socket (the transport), which it owns. As it is,
// it passes the bytes through unchanged; a subclass such as the TLS layer transforms them.
// It keeps count of what left for the current request and of what came back, so that a caller
// can tell a request that never went out (which may be sent again) from one whose answer was lost
// (which must not be, since the server may already have acted on it), and an answer that never
// began from one that broke off.
class LayeredSocket : public socket_t
{
public:
  explicit LayeredSocket(socket_t* transport);
  ~LayeredSocket() override;

  bool is_ok() override;
  void abort_input() override;
  bool shutdown() override;
  bool close() override;
  std::string get_peer_name() override;
  unsigned short get_peer_port() override;

  // Starts the count for one request.
  void startRequest();
  // True when the request since startRequest cannot have reached the peer whole: nothing of it
  // was written, or a write failed before all of its bytes went out.
  bool isRequestUnsent() const { return bytesWritten == 0 || writeFailed; }
  // True when no byte has been read since startRequest: the answer to the request never began.
  bool isAnswerUnbegun() const { return bytesRead == 0; }
  // True when the request since startRequest met a kept-alive connection that the peer had let go:
  // an earlier request on it was answered, and this one found the connection closed or reset (on
  // write or on read) before any byte of its answer. Such a request is sent again, once, on a new
  // connection, as HTTP clients do; not one whose read timed out or was aborted.
  bool wasDroppedBeforeTheAnswer() const { return answeredBefore && bytesRead == 0 && (writeFailed || peerEnded); }

protected:
  // The layer's own byte stream, with the contract of socket_t::stream_read and stream_write.
  virtual long layerRead(void* buffer, size_t size, int timeoutMs);
  virtual bool layerWrite(void const* data, size_t size);

  // The transport's byte stream: the count, 0 at the time-out, -1 when the peer closed the
  // connection, -2 on failure (this socket then fails too, with the transport's error text).
  long transportRead(void* buffer, size_t size, int timeoutMs);
  bool transportWrite(void const* data, size_t size);
  socket_t& transport() { return *inner; }
  // Fails this socket with the transport's error text.
  void failFromTransport();

private:
  long stream_read(void* buffer, size_t size, int timeoutMs) final;
  bool stream_write(void const* data, size_t size) final;

  std::unique_ptr<socket_t> inner;
  uint64_t bytesWritten = 0;
  uint64_t bytesRead = 0;
  bool writeFailed = false;
  // An answer of an earlier request came on this connection.
  bool answeredBefore = false;
  // Since startRequest, a read or the health check found the connection closed or failed, not
  // aborted.
  bool peerEnded = false;
  // Set by abort_input, from any thread.
  std::atomic<bool> aborted{false};
};
