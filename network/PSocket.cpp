#include "network/PSocket.h"

#include "network/LayeredSocket.h"
#include "platform/odb/socket.h"
#include "utility/XException.h"

#include <unistd.h>

#include <climits>
#include <vector>

namespace {

// Tries, one second apart, inside one connection attempt.
constexpr int kTriesPerAttempt = 100;

} // namespace

char const* const PSocket::kNoCnxnToServer = "Could not connect to server \"";

PSocket::PSocket() = default;

PSocket::PSocket(socket_t* adopted) : socket(adopted) {}

PSocket::~PSocket()
{
  close();
}

PSocket& PSocket::operator=(socket_t* adopted)
{
  if (adopted != socket) {
    close();
    socket = adopted;
  }
  return *this;
}

void PSocket::close()
{
  socket_t* held = socket;
  socket = nullptr;
  try {
    delete held;
  } catch (...) {
    // Closing must never fail the caller.
  }
}

socket_t* PSocket::Connect(char const* address, unsigned short retries, unsigned long timeout)
{
  // No time-out stands for the longest wait the socket layer allows.
  time_t const wait = timeout == 0 ? static_cast<time_t>(INT_MAX) : static_cast<time_t>(timeout);
  for (unsigned attempt = 0; attempt <= retries; ++attempt) {
    socket_t* connected = socket_t::connect(address, socket_t::sock_any_domain, kTriesPerAttempt, 1, wait);
    if (connected && connected->is_ok())
      return connected;
    delete connected;
  }
  throw XException(kNoCnxnToServer) << (address ? address : "") << "\".";
}

void PSocket::connect(char const* address, unsigned short retries, unsigned long timeout)
{
  close();
  socket = new LayeredSocket(Connect(address, retries, timeout));
}

void PSocket::GetHostName(XString& name, unsigned long maxLength)
{
  std::vector<char> text(maxLength + 1, '\0');
  if (gethostname(text.data(), text.size()) != 0)
    text[0] = '\0';
  text[maxLength] = '\0';
  name = text.data();
}

XString PSocket::GetHostName(unsigned long maxLength)
{
  XString name;
  GetHostName(name, maxLength);
  return name;
}
