#include "network/PSocket.h"

#include "network/LayeredSocket.h"
#include "platform/odb/socket.h"
#include "utility/XException.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>
#include <vector>

namespace {

void sleepFor(uint32_t milliseconds)
{
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

char const* const PSocket::kNoCnxnToServer = "Could not connect to server \"";
int PSocket::MconnectTries = 5;
time_t PSocket::MconnectDelay = 1;
time_t PSocket::MconnectTimeout = 30;
void (*PSocket::Mpause)(uint32_t) = sleepFor;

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

socket_t* PSocket::release()
{
  socket_t* const held = socket;
  socket = nullptr;
  return held;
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
  using Clock = std::chrono::steady_clock;
  time_t const limit = timeout > 0 ? static_cast<time_t>(std::min<unsigned long>(timeout, INT_MAX)) : MconnectTimeout;
  Clock::time_point const deadline = Clock::now() + std::chrono::seconds(std::max<time_t>(limit, 1));
  auto millisecondsLeft = [&deadline] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  };
  int64_t const tries = int64_t(std::max(MconnectTries, 1)) * (int64_t(retries) + 1);
  int64_t const pause = int64_t(std::max<time_t>(MconnectDelay, 0)) * socket_t::connect_delay_unit_ms;
  for (int64_t attempt = 0; attempt < tries; ++attempt) {
    if (attempt > 0) {
      // No pause that would leave no time for the try after it.
      if (millisecondsLeft() <= pause)
        break;
      if (pause > 0)
        Mpause(static_cast<uint32_t>(std::min<int64_t>(pause, UINT32_MAX)));
    }
    int64_t const left = millisecondsLeft();
    if (left <= 0)
      break;
    // Whole seconds for the socket layer, at least one.
    time_t const wait = static_cast<time_t>(std::max<int64_t>(left / 1000, 1));
    socket_t* connected = socket_t::connect(address, socket_t::sock_any_domain, 1, 0, wait);
    if (!connected)
      break; // not an address: no try makes it one
    if (connected->is_ok())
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
