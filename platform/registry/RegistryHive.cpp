#include "platform/registry/RegistryHive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The characters that mkostemp puts in place of "XXXXXX".
constexpr size_t kTemporarySuffixLength = 6;

// Closes a file descriptor when it goes out of scope.
class FileDescriptor
{
public:
  explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
  ~FileDescriptor() { reset(); }
  FileDescriptor(FileDescriptor const&) = delete;
  FileDescriptor& operator=(FileDescriptor const&) = delete;
  int get() const { return m_fd; }
  void reset(int fd = -1)
  {
    if (m_fd >= 0)
      ::close(m_fd);
    m_fd = fd;
  }
  int release()
  {
    int fd = m_fd;
    m_fd = -1;
    return fd;
  }

private:
  int m_fd;
};

RegistryResult systemFailure(std::string const& what, std::string const& path, int error)
{
  bool denied = error == EACCES || error == EPERM || error == EROFS;
  return {denied ? RegistryStatus::AccessDenied : RegistryStatus::IoFailed,
          what + " " + path + ": " + std::strerror(error)};
}

std::string folderOf(std::string const& path)
{
  size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// 0 when the folder and those above it exist or were made, else the errno of the failure.
int makeFolders(std::string const& folder, mode_t mode)
{
  struct stat info;
  if (::stat(folder.c_str(), &info) == 0)
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
  std::string parent = folderOf(folder);
  if (parent != folder) {
    if (int error = makeFolders(parent, mode))
      return error;
  }
  if (::mkdir(folder.c_str(), mode) != 0 && errno != EEXIST)
    return errno;
  return 0;
}

bool readAll(int fd, std::string& out)
{
  out.clear();
  char chunk[65536];
  off_t offset = 0;
  for (;;) {
    ssize_t got = ::pread(fd, chunk, sizeof chunk, offset);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return false;
    if (got == 0)
      return true;
    out.append(chunk, static_cast<size_t>(got));
    offset += got;
  }
}

bool writeAll(int fd, std::string const& text)
{
  size_t done = 0;
  while (done < text.size()) {
    ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR)
      continue;
    if (put < 0)
      return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// Random, so that two writes that leave a file of the same size at the same coarse time still differ.
std::string newStamp()
{
  std::random_device random;
  uint64_t bits = (static_cast<uint64_t>(random()) << 32) | random();
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
  return text;
}

std::string timeSuffix()
{
  time_t now = std::time(nullptr);
  tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

} // namespace

bool RegistryHive::FileIdentity::operator==(FileIdentity const& other) const
{
  return device == other.device && inode == other.inode && size == other.size
         && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
}

RegistryHive::RegistryHive(std::string path, std::vector<RegistryRoot> roots, mode_t fileMode)
  : m_path(std::move(path)), m_roots(std::move(roots)), m_fileMode(fileMode)
{
}

RegistryResult RegistryHive::read(std::shared_ptr<RegistryRootKeys const>& out)
{
  std::lock_guard<std::mutex> guard(m_mutex);
  if (m_cached && cacheIsCurrent()) {
    out = m_cached;
    return RegistryResult::success();
  }
  Snapshot snapshot;
  std::string problem;
  RegistryResult failure;
  LoadOutcome outcome = load(snapshot, problem, failure);
  if (outcome == LoadOutcome::Corrupt) {
    // Set a damaged file aside only under the lock, after making sure that no writer replaced it meanwhile.
    int lockFd = -1;
    RegistryResult locked = lock(lockFd);
    if (!locked)
      return {RegistryStatus::CorruptFile, "The registry file " + m_path + " is damaged (" + problem + "). " + locked.message()};
    FileDescriptor lockGuard(lockFd);
    outcome = load(snapshot, problem, failure);
    if (outcome == LoadOutcome::Corrupt)
      return setAside(problem);
  }
  if (outcome == LoadOutcome::Failed)
    return failure;
  remember(snapshot);
  out = m_cached;
  return RegistryResult::success();
}

RegistryResult RegistryHive::modify(Change const& change)
{
  std::lock_guard<std::mutex> guard(m_mutex);
  int lockFd = -1;
  RegistryResult locked = lock(lockFd);
  if (!locked)
    return locked;
  FileDescriptor lockGuard(lockFd);
  Snapshot snapshot;
  std::string problem;
  RegistryResult failure;
  switch (load(snapshot, problem, failure)) {
  case LoadOutcome::Failed: return failure;
  case LoadOutcome::Corrupt: return setAside(problem);
  case LoadOutcome::Loaded: break;
  }
  bool changed = false;
  RegistryResult result = change(*snapshot.roots, changed);
  if (result && changed)
    result = write(snapshot);
  if (result)
    remember(snapshot);
  return result;
}

bool RegistryHive::cacheIsCurrent() const
{
  FileDescriptor fd(::open(m_path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0)
    return errno == ENOENT && m_cachedIdentity.size < 0;
  struct stat info;
  if (::fstat(fd.get(), &info) != 0)
    return false;
  FileIdentity identity{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
  if (!(identity == m_cachedIdentity) || m_cachedStamp.empty())
    return false;
  char head[256];
  ssize_t got = ::pread(fd.get(), head, sizeof head, 0);
  return got > 0 && RegistryTextFormat::stampOf(std::string_view(head, static_cast<size_t>(got))) == m_cachedStamp;
}

RegistryHive::LoadOutcome RegistryHive::load(Snapshot& out, std::string& problem, RegistryResult& failure) const
{
  out.roots = std::make_shared<RegistryRootKeys>();
  for (RegistryRoot root : m_roots)
    out.roots->emplace(root, RegistryKey(registryRootName(root)));
  out.identity = FileIdentity();
  out.stamp.clear();
  FileDescriptor fd(::open(m_path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT)
      return LoadOutcome::Loaded;
    failure = systemFailure("Cannot read the registry file", m_path, errno);
    return LoadOutcome::Failed;
  }
  struct stat info;
  std::string text;
  if (::fstat(fd.get(), &info) != 0 || !readAll(fd.get(), text)) {
    failure = systemFailure("Cannot read the registry file", m_path, errno);
    return LoadOutcome::Failed;
  }
  out.identity = FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
  out.stamp = RegistryTextFormat::stampOf(text);
  return RegistryTextFormat::read(text, *out.roots, problem) ? LoadOutcome::Loaded : LoadOutcome::Corrupt;
}

RegistryResult RegistryHive::lock(int& lockFd) const
{
  mode_t folderMode = m_fileMode | ((m_fileMode & 0444) >> 2) | S_IRWXU;
  std::string folder = folderOf(m_path);
  if (int error = makeFolders(folder, folderMode))
    return systemFailure("Cannot make the registry folder", folder, error);
  std::string lockPath = m_path + ".lock";
  FileDescriptor fd(::open(lockPath.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, m_fileMode));
  if (fd.get() < 0)
    return systemFailure("Cannot open the registry lock file", lockPath, errno);
  while (::flock(fd.get(), LOCK_EX) != 0) {
    if (errno != EINTR)
      return systemFailure("Cannot lock the registry lock file", lockPath, errno);
  }
  lockFd = fd.release();
  return RegistryResult::success();
}

RegistryResult RegistryHive::setAside(std::string const& problem)
{
  std::string message = "The registry file " + m_path + " is damaged (" + problem + ").";
  std::string base = m_path + ".corrupt-" + timeSuffix();
  std::string keptAs;
  for (int attempt = 1; keptAs.empty(); ++attempt) {
    std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    if (::renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
      keptAs = candidate;
    else if (errno != EEXIST)
      return {RegistryStatus::CorruptFile,
              message + " " + systemFailure("It could not be set aside as", candidate, errno).message()};
  }
  m_cached.reset();
  message += " It was kept as " + keptAs + " and the registry starts again empty there.";
  // Callers often pass on only that an operation failed; the damage must still reach someone.
  std::fprintf(stderr, "%s\n", message.c_str());
  return {RegistryStatus::CorruptFile, message};
}

void RegistryHive::removeStaleTemporaries() const
{
  std::string const folder = folderOf(m_path);
  std::string const prefix = "." + m_path.substr(m_path.rfind('/') + 1) + ".";
  DIR* listing = ::opendir(folder.c_str());
  if (!listing)
    return;
  int const folderFd = ::dirfd(listing);
  while (dirent* entry = ::readdir(listing)) {
    std::string_view const name(entry->d_name);
    if (name.size() != prefix.size() + kTemporarySuffixLength || !name.starts_with(prefix))
      continue;
    std::string_view const suffix = name.substr(prefix.size());
    if (suffix.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") != std::string_view::npos)
      continue;
    struct stat info;
    if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
      ::unlinkat(folderFd, entry->d_name, 0);
  }
  ::closedir(listing);
}

RegistryResult RegistryHive::write(Snapshot& snapshot) const
{
  // Only a writer holding the lock makes a temporary file, and it removes it again: one found now was
  // left by a writer that was killed.
  removeStaleTemporaries();
  std::string folder = folderOf(m_path);
  std::string temporary = folder + "/." + m_path.substr(m_path.rfind('/') + 1) + ".XXXXXX";
  FileDescriptor fd(::mkostemp(temporary.data(), O_CLOEXEC));
  if (fd.get() < 0)
    return systemFailure("Cannot write the registry file", m_path, errno);
  snapshot.stamp = newStamp();
  std::string text = RegistryTextFormat::write(*snapshot.roots, snapshot.stamp);
  bool written = ::fchmod(fd.get(), m_fileMode) == 0 && writeAll(fd.get(), text) && ::fsync(fd.get()) == 0
                 && ::close(fd.release()) == 0 && ::rename(temporary.c_str(), m_path.c_str()) == 0;
  if (!written) {
    int error = errno;
    ::unlink(temporary.c_str());
    return systemFailure("Cannot write the registry file", m_path, error);
  }
  // The rename is durable only once the folder is synced; a failure here leaves a complete file either way.
  FileDescriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFd.get() >= 0)
    ::fsync(folderFd.get());
  struct stat info;
  snapshot.identity = ::stat(m_path.c_str(), &info) == 0 ? FileIdentity{info.st_dev, info.st_ino, info.st_size, info.st_mtim}
                                                         : FileIdentity();
  return RegistryResult::success();
}

void RegistryHive::remember(Snapshot const& snapshot)
{
  m_cached = snapshot.roots;
  m_cachedIdentity = snapshot.identity;
  m_cachedStamp = snapshot.stamp;
}
