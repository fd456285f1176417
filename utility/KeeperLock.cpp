#include "utility/KeeperLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace
{
// A description is a line of text; what a keeper writes is read back whole.
constexpr size_t kDescriptionLimit = 512;

std::string descriptionIn(int fd)
{
  char text[kDescriptionLimit];
  ssize_t const read = ::pread(fd, text, sizeof text, 0);
  std::string description(text, read > 0 ? size_t(read) : 0);
  if (size_t const end = description.find('\n'); end != std::string::npos)
    description.resize(end);
  return description;
}
} // namespace

KeeperLock::KeeperLock(std::string path, int descriptor) : file(std::move(path)), fd(descriptor) {}

KeeperLock::~KeeperLock()
{
  // Closing the last descriptor of the open file lets the lock go.
  ::close(fd);
}

std::string KeeperLock::ThisProcess()
{
  return "process " + std::to_string(::getpid());
}

KeeperLock::Outcome KeeperLock::Take(std::string const& path, std::string const& who,
                                     std::unique_ptr<KeeperLock>& lock, std::string& holder)
{
  lock.reset();
  holder.clear();
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  int const fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0)
    return Outcome::taken;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
      break;
    if (errno == EINTR)
      continue;
    bool const held = errno == EWOULDBLOCK;
    if (held) {
      holder = descriptionIn(fd);
      if (holder.empty())
        holder = "another process, which is starting";
    }
    ::close(fd);
    return held ? Outcome::heldElsewhere : Outcome::taken;
  }
  lock.reset(new KeeperLock(path, fd));
  lock->describe(who.empty() ? ThisProcess() : who);
  return Outcome::taken;
}

void KeeperLock::describe(std::string const& who)
{
  std::string const line = who.substr(0, kDescriptionLimit - 1) + "\n";
  // Written over the last description and cut to it, so that a reader never meets two.
  if (::pwrite(fd, line.data(), line.size(), 0) == ssize_t(line.size()))
    (void)::ftruncate(fd, off_t(line.size()));
}
