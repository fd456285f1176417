/*
 * Makes, stores, reads and compares the access token of a storage server. The server side derives
 * the path from its configuration, makes a token and writes it; a client reads the same path, and
 * equal checks what it sent. Reading and writing report failure by false and a text in error,
 * while a failing random source ends the process.
 */
#include "platform/odb/access_token.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t token_bytes = 32;
constexpr size_t max_token_file = 4096;

std::string reason(char const* what, std::string const& path)
{
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

} // namespace

std::string access_token::path_for(std::string const& config_path)
{
  std::string stem = config_path;
  size_t const slash = stem.find_last_of('/');
  size_t const dot = stem.find_last_of('.');
  // A dot counts only after the last slash: conf.d/server becomes conf.d/server.token, not
  // conf.token, while conf.d/server.cfg loses its .cfg.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
    stem.erase(dot);
  return stem + ".token";
}

std::string access_token::make()
{
  unsigned char random[token_bytes];
  size_t filled = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
  // on until the array is full.
  while (filled < token_bytes) {
    ssize_t const n = getrandom(random + filled, token_bytes - filled, 0);
    if (n > 0)
      filled += static_cast<size_t>(n);
    else if (errno != EINTR)
      std::abort(); // a server without a random source must not run with a guessable token
  }
  static char const digits[] = "0123456789abcdef";
  std::string token;
  // The high half of a byte comes first: 0xa7 gives a, then 7, so 32 bytes make 64 digits.
  for (unsigned char byte : random) {
    token += digits[byte >> 4];
    token += digits[byte & 15];
  }
  return token;
}

bool access_token::write(std::string const& path, std::string const& token, std::string& error)
{
  // The temporary file lies in the folder of the target, as rename replaces a file in one step
  // only within one file system. mkstemp fills in the X characters of name.
  std::string const temporary = path + ".XXXXXX";
  std::string name = temporary;
  int const fd = mkstemp(name.data()); // mode 0600
  if (fd < 0) {
    error = reason("cannot create", temporary);
    return false;
  }
  bool written = fchmod(fd, 0600) == 0;
  for (size_t done = 0; written && done < token.size();) {
    ssize_t const n = ::write(fd, token.data() + done, token.size() - done);
    if (n > 0)
      done += static_cast<size_t>(n);
    else if (n < 0 && errno != EINTR)
      written = false;
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  written = written && fsync(fd) == 0;
  if (!written)
    error = reason("cannot write", name);
  close(fd);
  if (written && rename(name.c_str(), path.c_str()) != 0) {
    error = reason("cannot rename the token file to", path);
    written = false;
  }
  if (!written)
    unlink(name.c_str());
  return written;
}

bool access_token::read(std::string const& path, std::string& token, std::string& error)
{
  // O_NOFOLLOW makes the open fail when the path itself is a symbolic link.
  int const fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    error = reason("cannot open the access token", path);
    return false;
  }
  struct stat status{};
  // The checks ask the open descriptor, not the path, so they hold for the very file that is read
  // below. Any group or other bit refuses it: 0640 & 077 is 040, 0600 & 077 is 0.
  if (fstat(fd, &status) != 0 || status.st_uid != geteuid() || (status.st_mode & 077) != 0 ||
      !S_ISREG(status.st_mode)) {
    error = "the access token " + path + " must be a file of this user that no one else can read";
    close(fd);
    return false;
  }
  char buffer[max_token_file];
  ssize_t n;
  do {
    n = ::read(fd, buffer, sizeof buffer);
  } while (n < 0 && errno == EINTR);
  close(fd);
  if (n <= 0) {
    error = n < 0 ? reason("cannot read", path) : "the access token " + path + " is empty";
    return false;
  }
  token.assign(buffer, static_cast<size_t>(n));
  while (!token.empty() && (token.back() == '\n' || token.back() == '\r'))
    token.pop_back();
  return true;
}

bool access_token::equal(std::string_view a, std::string_view b)
{
  // Lengths are not secret (every token has the same); the bytes are compared all the way.
  size_t const length = a.size() > b.size() ? a.size() : b.size();
  // Unequal lengths start at 1, and the loop only adds bits, so a text padded with zeros cannot
  // pass for a longer one.
  unsigned char difference = a.size() == b.size() ? 0 : 1;
  for (size_t i = 0; i < length; ++i) {
    unsigned char const x = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
    unsigned char const y = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
    difference |= static_cast<unsigned char>(x ^ y);
  }
  volatile unsigned char result = difference;
  return result == 0;
}
