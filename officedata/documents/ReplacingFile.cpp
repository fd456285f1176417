#include "officedata/documents/ReplacingFile.h"

#include "utility/XException.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace {

constexpr int kNameAttempts = 100;
// The part of the target's name that the new file's name repeats, well inside the longest name.
constexpr size_t kNameKept = 200;

[[noreturn]] void throwReplacingOpenError(char const* given)
{
  throw XException() << "Error opening \"" << given << "\" for writing.";
}

// Six characters for a unique name.
std::string replacingNameSuffix()
{
  static char const kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[6] = {};
  if (getrandom(random, sizeof random, 0) != ssize_t(sizeof random))
    return {};
  std::string suffix;
  for (unsigned char const r : random)
    suffix += kLetters[r % (sizeof kLetters - 1)];
  return suffix;
}

} // namespace

ReplacingFile::ReplacingFile(char const* path) : given(path ? path : "")
{
  std::string resolved(given.getConst());
  std::replace(resolved.begin(), resolved.end(), '\\', '/');
  if (resolved.empty() || resolved.back() == '/')
    throwReplacingOpenError(given);

  struct stat status;
  bool const exists = stat(resolved.c_str(), &status) == 0;
  if (exists) {
    if (!S_ISREG(status.st_mode) || access(resolved.c_str(), W_OK) != 0)
      throwReplacingOpenError(given);
    // A link keeps pointing at the new content.
    if (char* real = realpath(resolved.c_str(), nullptr)) {
      resolved = real;
      std::free(real);
    }
  }

  size_t const slash = resolved.rfind('/');
  std::string const folder = slash == std::string::npos ? std::string() : resolved.substr(0, slash + 1);
  std::string const name = resolved.substr(slash == std::string::npos ? 0 : slash + 1);
  for (int attempt = 0; attempt < kNameAttempts && descriptor < 0; ++attempt) {
    std::string const suffix = replacingNameSuffix();
    if (suffix.empty())
      break;
    std::string const candidate = folder + "." + name.substr(0, kNameKept) + "." + suffix;
    // The mode of a new file follows the umask, as any file the user makes does.
    descriptor = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0)
      written = candidate.c_str();
    else if (errno != EEXIST)
      break;
  }
  if (descriptor < 0)
    throwReplacingOpenError(given);
  if (exists)
    fchmod(descriptor, status.st_mode & 07777);
  target = resolved.c_str();
}

ReplacingFile::~ReplacingFile()
{
  if (descriptor >= 0)
    close(descriptor);
  if (!written.isEmpty())
    unlink(written);
}

void ReplacingFile::write(void const* bytes, size_t length)
{
  auto const* next = static_cast<char const*>(bytes);
  while (length > 0) {
    ssize_t const done = ::write(descriptor, next, length);
    if (done < 0 && errno == EINTR)
      continue;
    if (done <= 0)
      throwWriteError();
    next += done;
    length -= size_t(done);
  }
}

void ReplacingFile::commit()
{
  bool const synced = fsync(descriptor) == 0;
  bool const closed = close(descriptor) == 0;
  descriptor = -1;
  if (!synced || !closed || rename(written, target) != 0)
    throwWriteError();
  written.empty();
}

void ReplacingFile::throwWriteError() const
{
  throw XException() << "Error while writing \"" << given.getConst() << "\".";
}
