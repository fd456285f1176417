/*
 * Stores attachment copies in a private temporary folder. The first save creates the folder,
 * cleans the name and tries numbered variants until one can be created; removeAll, also run by the
 * destructor, deletes the files and then the folder. An empty mPath means that no folder exists,
 * and the methods steer by it.
 */
#include "assistants/collaboration/pages/AttachmentFolder.h"

#include "utility/XException.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
// Takes an unsigned char because UTF-8 bytes from 0x80 up would be negative in a signed char and
// pass for control characters.
bool isControl(unsigned char c)
{
  return c < 0x20 || c == 0x7F;
}

// The length of the longest prefix of at most `limit` bytes that ends on a character boundary.
size_t utf8Prefix(std::string const& text, size_t limit)
{
  if (text.size() <= limit)
    return text.size();
  // text[end] is the first byte cut off; a continuation byte there means a split character. With
  // limit 200 and a two-byte character at 199 and 200, the result is 199.
  size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
    --end;
  return end;
}

// "report.pdf" and 3 give "report (3).pdf"; a name whose only dot leads keeps it whole.
std::string numbered(std::string const& name, unsigned number)
{
  // Only the last dot counts: "archive.tar.gz" with 2 gives "archive.tar (2).gz".
  size_t const dot = name.rfind('.');
  std::string const suffix = " (" + std::to_string(number) + ")";
  if (dot == std::string::npos || dot == 0)
    return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

bool writeAll(int fd, std::string_view bytes)
{
  // write may take fewer bytes than offered, so the rest is offered again. Empty input succeeds
  // without a write.
  while (!bytes.empty()) {
    ssize_t const written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    bytes.remove_prefix(size_t(written));
  }
  return true;
}
} // namespace

std::string AttachmentFolder::SafeBaseName(std::string_view name)
{
  size_t const separator = name.find_last_of("/\\");
  if (separator != std::string_view::npos)
    name.remove_prefix(separator + 1);
  std::string safe;
  safe.reserve(name.size());
  for (char const c : name)
    if (!isControl(static_cast<unsigned char>(c)) && c != '~')
      safe += c;
  size_t const first = safe.find_first_not_of(' ');
  if (first == std::string::npos)
    return kFallbackName;
  safe = safe.substr(first, safe.find_last_not_of(' ') - first + 1);
  safe.resize(utf8Prefix(safe, kMaxNameBytes));
  // Trimming to whole characters may leave trailing blanks again.
  while (!safe.empty() && safe.back() == ' ')
    safe.pop_back();
  // "." and ".." would name a folder. This also catches a name that the cut has left empty.
  if (safe.find_first_not_of('.') == std::string::npos)
    return kFallbackName;
  return safe;
}

AttachmentFolder::AttachmentFolder(std::string parent) : mParent(std::move(parent)) {}

AttachmentFolder::~AttachmentFolder()
{
  removeAll();
}

void AttachmentFolder::makeFolder()
{
  std::string pattern = mParent;
  if (!pattern.empty() && pattern.back() != '/')
    pattern += '/';
  pattern += "attachments-XXXXXX";
  // mkdtemp makes the folder with mode 0700 under a name nobody could have guessed.
  if (!::mkdtemp(pattern.data()))
    throw XException() << "Could not make a folder for the attachments: " << std::strerror(errno) << ".";
  // Set only on success, so a failed attempt leaves mPath empty and the next save tries again.
  mPath = pattern;
}

std::string AttachmentFolder::save(std::string_view name, std::string_view bytes)
{
  if (mPath.empty())
    makeFolder();
  std::string const base = SafeBaseName(name);
  for (unsigned number = 1;; ++number) {
    std::string const path = mPath + '/' + (number == 1 ? base : numbered(base, number));
    // O_EXCL makes the existence check and the creation one step, and refuses a symbolic link too.
    int const fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      // Only a taken name leads to the next number; retrying other errors could loop forever.
      if (errno == EEXIST)
        continue;
      throw XException() << "Could not save the attachment \"" << base.c_str() << "\": " << std::strerror(errno)
                         << ".";
    }
    bool const written = writeAll(fd, bytes);
    // Kept before close, which may overwrite errno.
    int const error = errno;
    if (::close(fd) != 0 || !written) {
      ::unlink(path.c_str());
      throw XException() << "Could not save the attachment \"" << base.c_str() << "\": "
                         << std::strerror(written ? errno : error) << ".";
    }
    return path;
  }
}

void AttachmentFolder::removeAll()
{
  if (mPath.empty())
    return;
  // Only files of our own naming are in the folder, none of them a folder.
  if (DIR* const folder = ::opendir(mPath.c_str())) {
    while (dirent const* const entry = ::readdir(folder)) {
      std::string const entryName = entry->d_name;
      if (entryName != "." && entryName != "..")
        ::unlink((mPath + '/' + entryName).c_str());
    }
    ::closedir(folder);
  }
  ::rmdir(mPath.c_str());
  // Lets a second call return at once and a later save make a new folder.
  mPath.clear();
}
