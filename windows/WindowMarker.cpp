#include "windows/WindowMarker.h"

#include "utility/Stringer.h"
#include "utility/XString.h"
#include "windows/DesktopFolders.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <unistd.h>

namespace
{

char const kLockSuffix[] = ".lock";
char const kMarkerSuffix[] = ".window";
// Bigger marker files were not written by us; they are skipped.
constexpr size_t kMaxMarkerBytes = 64 * 1024;

bool endsWith(std::string const& text, std::string const& end)
{
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Fields are kept one a line as "name=value", the value URL-escaped so that no line end or "=" is left.
std::string encode(std::string const& text)
{
  XString safe(text.c_str());
  Stringer::MakeURLsafe(safe);
  return safe.getConst();
}

std::string decode(std::string const& text)
{
  XString plain(text.c_str());
  Stringer::UnmakeURLsafe(plain);
  return plain.getConst();
}

bool readSmallFile(std::string const& path, std::string& out)
{
  FILE* file = std::fopen(path.c_str(), "rbe");
  if (!file)
    return false;
  out.resize(kMaxMarkerBytes + 1);
  size_t got = std::fread(out.data(), 1, out.size(), file);
  std::fclose(file);
  out.resize(got);
  return got <= kMaxMarkerBytes;
}

bool writeWhole(int fd, std::string const& text)
{
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::vector<std::string> folderNames(std::string const& folder)
{
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir)
    return names;
  while (dirent* entry = ::readdir(dir))
    if (entry->d_name[0] != '.')
      names.emplace_back(entry->d_name);
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// This process's name in the folder ("<pid>-<random>") and the lock that keeps its files valid. The lock
// file is locked under a temporary name and only then given its real name, so that no reader ever sees
// it unlocked while this process lives.
class ProcessLock
{
public:
  static ProcessLock& instance()
  {
    static ProcessLock lock;
    return lock;
  }

  bool held() const { return m_fd >= 0; }
  std::string const& prefix() const { return m_prefix; }

private:
  ProcessLock()
  {
    std::random_device random;
    char token[17];
    std::snprintf(token, sizeof token, "%08x%08x", random(), random());
    m_prefix = std::to_string(::getpid()) + "-" + token;
    std::string folder = WindowMarker::folder();
    if (folder.empty())
      return;
    std::string temporary = folder + "/.new-" + m_prefix + kLockSuffix;
    int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
      return;
    if (::flock(fd, LOCK_EX) != 0 || ::rename(temporary.c_str(), (folder + "/" + m_prefix + kLockSuffix).c_str()) != 0) {
      ::unlink(temporary.c_str());
      ::close(fd);
      return;
    }
    m_fd = fd;
  }

  int m_fd = -1;
  std::string m_prefix;
};

// True when the process that owns the lock file has ended; its lock is free then.
bool ownerHasEnded(std::string const& lockPath)
{
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0)
    return true;
  bool ended = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return ended;
}

void removeFilesOf(std::string const& folder, std::string const& prefix, std::vector<std::string> const& names)
{
  for (std::string const& name : names)
    if (name.compare(0, prefix.size() + 1, prefix + "-") == 0)
      ::unlink((folder + "/" + name).c_str());
  ::unlink((folder + "/" + prefix + kLockSuffix).c_str());
}

} // namespace

WindowMarker::WindowMarker(std::string className, std::string title, std::string server)
  : m_id(newName()), m_className(std::move(className)), m_title(std::move(title)), m_server(std::move(server))
{
  m_published = ProcessLock::instance().held() && write();
}

WindowMarker::~WindowMarker()
{
  if (m_published)
    ::unlink((folder() + "/" + m_id + kMarkerSuffix).c_str());
}

void WindowMarker::setTitle(std::string title)
{
  m_title = std::move(title);
  if (m_published)
    write();
}

bool WindowMarker::write()
{
  std::string dir = folder();
  if (dir.empty())
    return false;
  std::string content = "class=" + encode(m_className) + "\ntitle=" + encode(m_title) + "\nserver=" + encode(m_server) + "\n";
  // Written aside and renamed, so a reader sees the old marker or the new one, never a part.
  std::string temporary = dir + "/.new-" + m_id;
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    return false;
  bool written = writeWhole(fd, content);
  written = ::close(fd) == 0 && written;
  if (!written || ::rename(temporary.c_str(), (dir + "/" + m_id + kMarkerSuffix).c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

std::string WindowMarker::folder()
{
  std::string runtime = DesktopFolders::runtimeFolder();
  if (runtime.empty())
    return {};
  std::string dir = runtime + "/VeskWindows";
  return DesktopFolders::makeFolder(dir, 0700) ? dir : std::string();
}

std::string WindowMarker::newName()
{
  static std::atomic<uint32_t> counter{0};
  char serial[16];
  std::snprintf(serial, sizeof serial, "%06u", static_cast<unsigned>(++counter));
  return ProcessLock::instance().prefix() + "-" + serial;
}

std::vector<WindowMarker::Entry> WindowMarker::othersWindows()
{
  std::vector<Entry> entries;
  std::string dir = folder();
  if (dir.empty())
    return entries;
  std::vector<std::string> names = folderNames(dir);
  std::string const& own = ProcessLock::instance().prefix();

  std::map<std::string, bool> alive;
  for (std::string const& name : names)
    if (endsWith(name, kLockSuffix)) {
      std::string prefix = name.substr(0, name.size() - sizeof kLockSuffix + 1);
      alive[prefix] = prefix == own || !ownerHasEnded(dir + "/" + name);
    }
  for (auto const& [prefix, isAlive] : alive)
    if (!isAlive)
      removeFilesOf(dir, prefix, names);

  for (std::string const& name : names) {
    if (!endsWith(name, kMarkerSuffix))
      continue;
    std::string id = name.substr(0, name.size() - sizeof kMarkerSuffix + 1);
    size_t processEnd = id.rfind('-');
    std::string prefix = processEnd == std::string::npos ? std::string() : id.substr(0, processEnd);
    auto owner = alive.find(prefix);
    if (owner == alive.end()) {
      // A marker whose process left no lock behind belongs to nobody.
      ::unlink((dir + "/" + name).c_str());
      continue;
    }
    std::string content;
    if (prefix == own || !owner->second || !readSmallFile(dir + "/" + name, content))
      continue;
    Entry entry;
    entry.id = id;
    size_t at = 0;
    while (at < content.size()) {
      size_t end = content.find('\n', at);
      if (end == std::string::npos)
        end = content.size();
      std::string line = content.substr(at, end - at);
      at = end + 1;
      size_t equals = line.find('=');
      if (equals == std::string::npos)
        continue;
      std::string field = line.substr(0, equals);
      std::string value = decode(line.substr(equals + 1));
      if (field == "class")
        entry.className = value;
      else if (field == "title")
        entry.title = value;
      else if (field == "server")
        entry.server = value;
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}
