/*
 * Passes each read and write through the virtual layerRead and layerWrite down to the owned
 * transport, while the private stream_read and stream_write keep the per-request counters on the
 * way. A failure of the transport is copied upward as this socket's own error. startRequest has to
 * run before each request, or the counters still describe the one before.
 */
#include "network/LayeredSocket.h"

LayeredSocket::LayeredSocket(socket_t* transport) : inner(transport)
{
  if (!inner)
    fail("No connection");
}

LayeredSocket::~LayeredSocket() = default;

bool LayeredSocket::is_ok()
{
  if (!socket_t::is_ok())
    return false;
  // What was given back is read first, whatever became of the connection since.
  if (has_read_ahead())
    return true;
  if (!inner->is_ok()) {
    // An abort by the caller must not count as a hang-up by the peer, or wasDroppedBeforeTheAnswer
    // could have the request sent again.
    peerEnded = peerEnded || !aborted;
    failFromTransport();
    return false;
  }
  return true;
}

void LayeredSocket::abort_input()
{
  aborted = true;
  if (inner)
    inner->abort_input();
}

bool LayeredSocket::shutdown()
{
  return inner && inner->shutdown();
}

bool LayeredSocket::close()
{
  return !inner || inner->close();
}

std::string LayeredSocket::get_peer_name()
{
  return inner ? inner->get_peer_name() : std::string();
}

unsigned short LayeredSocket::get_peer_port()
{
  return inner ? inner->get_peer_port() : 0;
}

void LayeredSocket::startRequest()
{
  // Has to come before bytesRead is cleared, which is the trace of the previous answer; once true
  // it stays true.
  answeredBefore = answeredBefore || bytesRead > 0;
  bytesWritten = 0;
  writeFailed = false;
  bytesRead = 0;
  peerEnded = false;
}

long LayeredSocket::layerRead(void* buffer, size_t size, int timeoutMs)
{
  return transportRead(buffer, size, timeoutMs);
}

bool LayeredSocket::layerWrite(void const* data, size_t size)
{
  return transportWrite(data, size);
}

long LayeredSocket::transportRead(void* buffer, size_t size, int timeoutMs)
{
  if (!inner)
    return -2;
  long const got = inner->read_some(buffer, size, timeoutMs);
  if (got == -2)
    failFromTransport();
  return got;
}

bool LayeredSocket::transportWrite(void const* data, size_t size)
{
  if (!inner)
    return false;
  if (inner->write(data, size))
    return true;
  failFromTransport();
  return false;
}

void LayeredSocket::failFromTransport()
{
  char text[256] = "No connection";
  if (inner)
    inner->get_error_text(text, sizeof text);
  fail(text);
}

long LayeredSocket::stream_read(void* buffer, size_t size, int timeoutMs)
{
  if (failed())
    return -2;
  long const got = layerRead(buffer, size, timeoutMs);
  // A time-out gives 0 and changes neither counter nor flag, so a slow peer is not taken for one
  // that has gone.
  if (got > 0)
    bytesRead += static_cast<uint64_t>(got);
  else if (got < 0 && !aborted)
    peerEnded = true;
  return got;
}

bool LayeredSocket::stream_write(void const* data, size_t size)
{
  // A socket that has already failed also sets writeFailed, so the request counts as unsent.
  bool const written = !failed() && layerWrite(data, size);
  if (written)
    bytesWritten += size;
  else
    writeFailed = true;
  return written;
}
