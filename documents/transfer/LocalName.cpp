#include "documents/transfer/LocalName.h"

#include "utility/FileFP.h"
#include "utility/XException.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace
{
bool isSeparator(char c)
{
  return c == '/' || c == '\\';
}

bool isControl(char c)
{
  auto const byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// The name as an error text can show it: control bytes as "\xNN", so that a line feed cannot
// forge a second line of the message.
std::string shownName(std::string_view name)
{
  static char const kHex[] = "0123456789ABCDEF";
  std::string shown;
  for (char const c : name)
  {
    if (isControl(c))
    {
      auto const byte = static_cast<unsigned char>(c);
      shown += "\\x";
      shown += kHex[byte >> 4];
      shown += kHex[byte & 0xF];
    }
    else
      shown += c;
  }
  return shown;
}

std::string nativePath(char const* path)
{
  std::string text(path ? path : "");
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

std::string errorText(int error)
{
  return std::error_code(error, std::generic_category()).message();
}

// The steps of a path once "." and ".." are resolved as text; leading ".." steps of a relative
// path stay, as they climb above its start.
struct Steps
{
  bool absolute = false;
  std::vector<std::string> names;
};

Steps stepsOf(char const* path)
{
  std::string const text(path ? path : "");
  Steps steps;
  steps.absolute = !text.empty() && isSeparator(text[0]);
  size_t start = 0;
  while (start <= text.size())
  {
    size_t end = start;
    while (end < text.size() && !isSeparator(text[end]))
      ++end;
    std::string const step = text.substr(start, end - start);
    if (step == "..")
    {
      if (!steps.names.empty() && steps.names.back() != "..")
        steps.names.pop_back();
      else if (!steps.absolute)
        steps.names.push_back(step);
    }
    else if (!step.empty() && step != ".")
      steps.names.push_back(step);
    start = end + 1;
  }
  return steps;
}

// Deletes the scratch folder with whatever is left in it, however the write ends.
class ScratchFolder
{
public:
  explicit ScratchFolder(std::string path) : path(std::move(path)) {}
  ScratchFolder(ScratchFolder const&) = delete;
  ScratchFolder& operator=(ScratchFolder const&) = delete;
  ~ScratchFolder() { FileFP::DeleteDirectory(path.c_str(), nullptr); }

private:
  std::string path;
};
} // namespace

void LocalName::Check(std::string_view name)
{
  bool const refused = name.empty() || name == "." || name == ".." ||
                       std::any_of(name.begin(), name.end(), [](char c) { return isSeparator(c) || isControl(c); });
  if (refused)
    throw XException() << "The digital file store gave the name \"" << shownName(name).c_str()
                       << "\", which cannot be used as a local file name.";
}

XString LocalName::Join(char const* folder, std::string_view name)
{
  Check(name);
  XString path(folder ? folder : "");
  FileFP::AddFilename(path, std::string(name).c_str());
  if (!IsBelow(folder, path))
    throw XException() << "The local path for \"" << shownName(name).c_str() << "\" would leave the folder \""
                       << (folder ? folder : "") << "\".";
  return path;
}

XString LocalName::Safe(std::string_view name)
{
  std::string safe;
  if (name.empty() || name == "." || name == "..")
    safe = "_";
  for (char const c : name)
    safe += isSeparator(c) || isControl(c) ? '_' : c;
  return XString(safe.c_str());
}

bool LocalName::IsBelow(char const* folder, char const* path)
{
  Steps const outer = stepsOf(folder);
  Steps const inner = stepsOf(path);
  if (outer.absolute != inner.absolute || inner.names.size() <= outer.names.size())
    return false;
  if (!std::equal(outer.names.begin(), outer.names.end(), inner.names.begin()))
    return false;
  // A ".." left after the folder's steps climbs above the folder's start.
  return std::find(inner.names.begin() + ptrdiff_t(outer.names.size()), inner.names.end(), "..") ==
         inner.names.end();
}

void LocalName::CreateFolder(char const* path, bool ownerOnly)
{
  std::string const target = nativePath(path);
  if (mkdir(target.c_str(), ownerOnly ? 0700 : 0777) == 0)
    return;
  int const error = errno;
  struct stat status;
  // mkdir follows no link; lstat tells a real folder from a link to one.
  if (error == EEXIST && lstat(target.c_str(), &status) == 0)
  {
    if (S_ISDIR(status.st_mode))
      return;
    throw XException() << "Could not create the folder \"" << path
                       << "\": a file or symbolic link of that name is in the way.";
  }
  throw XException() << "Could not create the folder \"" << path << "\": " << errorText(error).c_str() << ".";
}

void LocalName::WriteFile(char const* path, bool ownerOnly, std::function<void(char const*)> const& write)
{
  std::string const target = nativePath(path);
  size_t const slash = target.rfind('/');
  std::string const name = target.substr(slash == std::string::npos ? 0 : slash + 1);
  if (name.empty())
    throw XException() << "Error opening \"" << path << "\" for writing.";
  std::string const folder = slash == std::string::npos ? std::string("./") : target.substr(0, slash + 1);

  // A folder of our own (mode 0700) holds the new file until it is complete: nothing planted
  // there can redirect it, and rename() replaces a link at the target instead of following it.
  std::string scratch = folder + ".vsk-XXXXXX";
  if (!mkdtemp(scratch.data()))
    throw XException() << "Error opening \"" << path << "\" for writing.";
  ScratchFolder const cleanup(scratch);
  std::string const scratchFile = scratch + "/" + name;
  try
  {
    write(scratchFile.c_str());
  }
  catch (XException const& error)
  {
    // The member knows the file by its path, not by the scratch folder's.
    if (!std::strstr(error.what(), scratchFile.c_str()))
      throw;
    XString text(error.what());
    text.replace(scratchFile.c_str(), path);
    throw XException(text);
  }

  struct stat status;
  if (lstat(scratchFile.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    throw XException() << "Error while writing \"" << path << "\".";
  if (ownerOnly && chmod(scratchFile.c_str(), 0600) != 0)
    throw XException() << "Error while writing \"" << path << "\".";
  if (rename(scratchFile.c_str(), target.c_str()) != 0)
    throw XException() << "Could not put the file \"" << path << "\" in place: " << errorText(errno).c_str() << ".";
}
