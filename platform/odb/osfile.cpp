/*
 * Wraps one POSIX descriptor: open obtains it, the transfers and position calls use it, and close
 * or the destructor gives it back. Calls that need the descriptor return not_opened without one,
 * while get_size, remove and move_to also work by name on a closed file. Reads and writes of both
 * forms go through transferAll, which continues short transfers.
 */
#include "platform/odb/osfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

int statusOfErrno()
{
  // A positive result keeps system errors apart from ok and the class's own negative statuses, so
  // a failure that left errno at 0 still reports as one.
  return errno > 0 ? errno : EIO;
}

// Runs a transfer until every byte moved: the system may move fewer bytes than asked.
template <typename Step>
os_file::iop_status transferAll(size_t size, Step step)
{
  // For size 10, a step that moves 4 bytes is followed by step(4), which asks for the other 6.
  // With size 0 no step runs and the result is ok.
  size_t done = 0;
  while (done < size) {
    ssize_t const moved = step(done);
    if (moved < 0) {
      // A signal came before any byte moved, so the same step is simply repeated.
      if (errno == EINTR)
        continue;
      return statusOfErrno();
    }
    if (moved == 0)
      return os_file::end_of_file;
    done += static_cast<size_t>(moved);
  }
  return os_file::ok;
}

} // namespace

os_file::os_file(char const* fileName) : name(fileName ? fileName : "")
{
}

os_file::~os_file()
{
  // During destruction this runs os_file's own close, not an override in a derived class.
  close();
}

void os_file::set_name(char const* newName)
{
  name = newName ? newName : "";
}

os_file::iop_status os_file::open(access_mode mode, int flags)
{
  // Reopening gives back the earlier descriptor first, which would otherwise leak.
  close();
  int openFlags = O_CLOEXEC;
  switch (mode) {
  case fa_read: openFlags |= O_RDONLY; break;
  case fa_write: openFlags |= O_WRONLY; break;
  default: openFlags |= O_RDWR; break;
  }
  if (flags & fo_truncate)
    openFlags |= O_TRUNC;
  if (flags & fo_create)
    openFlags |= O_CREAT;
  // POSIX leaves O_EXCL undefined without O_CREAT, so fo_exclusive alone is ignored.
  if ((flags & fo_create) && (flags & fo_exclusive))
    openFlags |= O_EXCL;
  if (flags & fo_sync)
    openFlags |= O_DSYNC;
  do
    descriptor = ::open(name.c_str(), openFlags, 0666);
  while (descriptor < 0 && errno == EINTR);
  return descriptor < 0 ? statusOfErrno() : ok;
}

os_file::iop_status os_file::close()
{
  if (descriptor < 0)
    return ok;
  int const result = ::close(descriptor);
  // Forgotten even when the close fails: the number may already belong to another file, and a
  // second close would hit that one.
  descriptor = -1;
  return result < 0 && errno != EINTR ? statusOfErrno() : ok;
}

os_file::iop_status os_file::read(void* buffer, size_t size)
{
  if (descriptor < 0)
    return not_opened;
  char* bytes = static_cast<char*>(buffer);
  return transferAll(size, [&](size_t done) { return ::read(descriptor, bytes + done, size - done); });
}

os_file::iop_status os_file::write(void const* data, size_t size)
{
  if (descriptor < 0)
    return not_opened;
  char const* bytes = static_cast<char const*>(data);
  return transferAll(size, [&](size_t done) { return ::write(descriptor, bytes + done, size - done); });
}

os_file::iop_status os_file::read(fposi_t position, void* buffer, size_t size)
{
  if (descriptor < 0)
    return not_opened;
  char* bytes = static_cast<char*>(buffer);
  return transferAll(size, [&](size_t done) {
    // pread takes its own offset and leaves the file position alone, so these calls do not disturb
    // a sequential read.
    return ::pread(descriptor, bytes + done, size - done, position + static_cast<fposi_t>(done));
  });
}

os_file::iop_status os_file::write(fposi_t position, void const* data, size_t size)
{
  if (descriptor < 0)
    return not_opened;
  char const* bytes = static_cast<char const*>(data);
  return transferAll(size, [&](size_t done) {
    return ::pwrite(descriptor, bytes + done, size - done, position + static_cast<fposi_t>(done));
  });
}

os_file::iop_status os_file::set_position(fposi_t position)
{
  if (descriptor < 0)
    return not_opened;
  return lseek(descriptor, position, SEEK_SET) < 0 ? statusOfErrno() : ok;
}

os_file::iop_status os_file::get_position(fposi_t& position)
{
  if (descriptor < 0)
    return not_opened;
  off_t const where = lseek(descriptor, 0, SEEK_CUR);
  if (where < 0)
    return statusOfErrno();
  position = where;
  return ok;
}

os_file::iop_status os_file::get_size(fposi_t& size) const
{
  struct stat status;
  int const result = descriptor >= 0 ? fstat(descriptor, &status) : stat(name.c_str(), &status);
  if (result < 0)
    return statusOfErrno();
  size = status.st_size;
  return ok;
}

os_file::iop_status os_file::set_size(fposi_t size)
{
  if (descriptor < 0)
    return not_opened;
  // Growing the file fills the new part with zeros; the file position stays where it was, even
  // beyond a new, smaller end.
  return ftruncate(descriptor, size) < 0 ? statusOfErrno() : ok;
}

os_file::iop_status os_file::flush()
{
  if (descriptor < 0)
    return not_opened;
  return fsync(descriptor) < 0 ? statusOfErrno() : ok;
}

os_file::iop_status os_file::remove()
{
  close();
  return ::unlink(name.c_str()) < 0 ? statusOfErrno() : ok;
}

os_file::iop_status os_file::move_to(char const* newName)
{
  if (!newName || !*newName)
    return EINVAL;
  if (::rename(name.c_str(), newName) < 0)
    return statusOfErrno();
  // Changed only once the rename succeeded, so after a failure the object still names the existing
  // file. An open descriptor stays valid across the rename.
  name = newName;
  return ok;
}

void os_file::get_error_text(iop_status status, char* buffer, size_t size)
{
  if (!buffer || size == 0)
    return;
  char const* text = nullptr;
  char systemText[256];
  switch (status) {
  case ok: text = "No error"; break;
  case end_of_file: text = "End of file"; break;
  case not_opened: text = "File is not opened"; break;
  // This form of strerror_r returns the text, which may lie elsewhere than in systemText, so the
  // returned pointer is the one to use.
  default: text = strerror_r(status, systemText, sizeof systemText); break;
  }
  snprintf(buffer, size, "%s", text);
}
