#include "platform/odb/server/client_session.h"

#include "platform/odb/wire.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// A client that does not take what the server tells it for this long loses its session.
constexpr time_t notify_send_limit = 30;

} // namespace

client_session::client_session(uint64_t id, int request_fd)
  : id(id), request_fd(request_fd), wake_fd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

client_session::~client_session()
{
  if (wake_fd >= 0)
    close(wake_fd);
}

bool client_session::attach(int fd)
{
  std::lock_guard<std::mutex> guard(lock);
  if (notify_fd >= 0 || ended || wake_fd < 0)
    return false;
  notify_fd = fd;
  timeval limit{notify_send_limit, 0};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  return true;
}

bool client_session::is_attached()
{
  std::lock_guard<std::mutex> guard(lock);
  return notify_fd >= 0 && !ended;
}

void client_session::post(uint8_t kind, std::string_view payload)
{
  std::string frame = wire::make_frame(kind, payload);
  std::lock_guard<std::mutex> guard(lock);
  if (notify_fd < 0 || ended)
    return;
  outbox.push_back(std::move(frame));
  uint64_t const one = 1;
  if (write(wake_fd, &one, sizeof one) < 0) {
    // The counter is already non-zero: a wake-up is pending.
  }
}

void client_session::end()
{
  std::lock_guard<std::mutex> guard(lock);
  ended = true;
  if (notify_fd >= 0)
    shutdown(notify_fd, SHUT_RDWR);
  uint64_t const one = 1;
  if (write(wake_fd, &one, sizeof one) < 0) {
    // A wake-up is pending already.
  }
}

void client_session::serve_notifications()
{
  int fd;
  {
    std::lock_guard<std::mutex> guard(lock);
    fd = notify_fd;
  }
  bool open = fd >= 0;
  while (open) {
    pollfd watched_fds[2] = {{fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
    if (poll(watched_fds, 2, -1) < 0) {
      if (errno == EINTR)
        continue;
      break;
    }
    if (watched_fds[0].revents != 0) {
      // The client sends nothing here: data or the end both close the connection.
      char byte;
      ssize_t const n = recv(fd, &byte, 1, MSG_DONTWAIT);
      if (n >= 0 || (errno != EAGAIN && errno != EINTR))
        break;
    }
    if (watched_fds[1].revents != 0) {
      uint64_t count;
      if (read(wake_fd, &count, sizeof count) < 0) {
        // Nothing to read: another wake-up took it.
      }
      std::vector<std::string> frames;
      {
        std::lock_guard<std::mutex> guard(lock);
        frames.swap(outbox);
        open = !ended;
      }
      for (std::string const& frame : frames) {
        size_t done = 0;
        while (open && done < frame.size()) {
          ssize_t const n = send(fd, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
          if (n > 0)
            done += static_cast<size_t>(n);
          else if (n < 0 && errno != EINTR)
            open = false;
        }
      }
    }
  }
  // Once the session has ended, its request connection may be closed and its number reused.
  // Likewise the caller closes this connection next, so nobody may shut its number down after us.
  std::lock_guard<std::mutex> guard(lock);
  if (!ended)
    shutdown(request_fd, SHUT_RDWR);
  ended = true;
  notify_fd = -1;
  outbox.clear();
}

client_session::allocation const* client_session::find_allocation(uint32_t index) const
{
  auto after = std::upper_bound(allocations.begin(), allocations.end(), index,
                                [](uint32_t i, allocation const& a) { return i < a.first; });
  if (after == allocations.begin())
    return nullptr;
  allocation const& range = *(after - 1);
  return index - range.first < range.count ? &range : nullptr;
}

bool client_session::is_new_object(uint32_t index)
{
  std::lock_guard<std::mutex> guard(allocations_lock);
  allocation const* range = find_allocation(index);
  return range && !range->stored[index - range->first];
}

// Allocations of one storage only grow, so the list stays sorted.
void client_session::allocated(uint32_t first, uint32_t count)
{
  std::lock_guard<std::mutex> guard(allocations_lock);
  allocations.push_back(allocation{first, count, std::vector<bool>(count, false)});
}

void client_session::stored_new(uint32_t index)
{
  std::lock_guard<std::mutex> guard(allocations_lock);
  if (allocation const* range = find_allocation(index))
    const_cast<allocation*>(range)->stored[index - range->first] = true;
}
