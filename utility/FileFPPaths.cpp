// The path text operations of FileFP: they only change texts and never touch the disk, apart from
// the PATH lookup.
#include "utility/FileFP.h"

#include "utility/AsciiChar.h"
#include "utility/Stringer.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
bool isSeparator(char c)
{
  return c == '/' || c == '\\';
}

// The position of the last separator, npos when there is none.
size_t lastSeparator(std::string const& text)
{
  return text.find_last_of("/\\");
}

std::string textOf(Buffer const& buffer)
{
  return buffer.getConst();
}
}

void FileFP::AddPathSeparator(Buffer& path)
{
  std::string const text = textOf(path);
  if (!text.empty() && !isSeparator(text.back()))
    path << '/';
}

void FileFP::AddFilename(Buffer& path, char const* name)
{
  AddPathSeparator(path);
  if (name)
    path << name;
}

void FileFP::AddPath(Buffer& path, char const* more)
{
  AddPathSeparator(path);
  if (!more || !*more)
    return;
  std::string text(more);
  for (char& c : text)
    if (c == '\\')
      c = '/';
  if (text[0] == '/')
    text.erase(0, 1);
  path << text.c_str();
}

void FileFP::RemoveFilename(Buffer& path)
{
  std::string const text = textOf(path);
  size_t const slash = lastSeparator(text);
  path.copyString(slash == std::string::npos ? "" : text.substr(0, slash + 1).c_str());
}

void FileFP::RemovePathSeparator(Buffer& path)
{
  std::string text = textOf(path);
  if (!text.empty() && isSeparator(text.back()))
  {
    text.pop_back();
    path.copyString(text.c_str());
  }
}

char* FileFP::FindFilename(char* path)
{
  return const_cast<char*>(FindFilename(static_cast<char const*>(path)));
}

char const* FileFP::FindFilename(char const* path)
{
  if (!path)
    return nullptr;
  char const* name = path;
  for (char const* p = path; *p; ++p)
    if (isSeparator(*p))
      name = p + 1;
  return name;
}

char const* FileFP::FindExtension(char const* path)
{
  if (!path)
    return "";
  char const* end = path + std::strlen(path);
  // A dot in a folder's name is no extension of the file.
  for (char const* p = end; p > path; --p)
  {
    if (p[-1] == '.')
      return p;
    if (isSeparator(p[-1]))
      break;
  }
  return end;
}

bool FileFP::RemoveExtension(Buffer& path)
{
  char const* text = path.getConst();
  char const* ext = FindExtension(text);
  if (ext == text || ext[-1] != '.')
    return false;
  path.copyString(std::string(text, size_t(ext - 1 - text)).c_str());
  return true;
}

void FileFP::SetExtension(Buffer& path, char const* ext)
{
  RemoveExtension(path);
  if (!ext)
    return;
  if (ext[0] != '.')
    path << '.';
  path << ext;
}

void FileFP::GetFilename(XString const& path, XString& out)
{
  out = FindFilename(path.getConst());
}

int32_t FileFP::GetFilenameLength(XString const& path)
{
  return int32_t(std::strlen(FindFilename(path.getConst())));
}

int32_t FileFP::GetCountAfterChar(char c, XString const& text)
{
  int32_t const length = int32_t(text.getLength());
  char const* last = std::strrchr(text.getConst(), c);
  if (!last || c == '\0')
    return length + 1;
  return int32_t(text.getConst() + length - last - 1);
}

XString FileFP::GetDirPath(XString const& path)
{
  std::string const text = path.getConst();
  size_t const slash = lastSeparator(text);
  if (slash == std::string::npos)
    return XString();
  // The root keeps its separator.
  return XString(text.substr(0, slash == 0 ? 1 : slash).c_str());
}

XString FileFP::GetFileBasePath(XString const& path)
{
  XString base(path);
  RemoveExtension(base);
  std::string text = base.getConst();
  if (text.find('(') == std::string::npos || text.find(')') == std::string::npos)
    return base;
  size_t i = text.size();
  while (i > 0 && (text[i - 1] == ')' || AsciiChar::isDigit(text[i - 1])))
    --i;
  if (i > 0 && text[i - 1] == '(')
    text.erase(i - 1);
  return XString(text.c_str());
}

int32_t FileFP::GetFilenameIndex(char const* path)
{
  XString name(FindFilename(path ? path : ""));
  RemoveExtension(name);
  std::string const text = name.getConst();
  size_t const open = text.rfind('(');
  size_t const close = open == std::string::npos ? open : text.find(')', open);
  if (close == std::string::npos)
    return 1;
  std::string const number = text.substr(open + 1, close - open - 1);
  if (!Stringer::IsInteger(number.c_str(), 1))
    return 1;
  errno = 0;
  long const value = std::strtol(number.c_str(), nullptr, 10);
  // A number too large for an index is no index.
  if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
    return 1;
  return int32_t(value);
}

void FileFP::SetFilenameIndex(XString& path, int32_t n)
{
  XString const ext(FindExtension(path.getConst()));
  XString withoutExtension(path);
  bool const hadExtension = RemoveExtension(withoutExtension);
  XString result = GetFileBasePath(path);
  if (n != 1)
    result << '(' << n << ')';
  if (hadExtension)
    result << '.' << ext.getConst();
  path = result;
}

void FileFP::ReplaceInvalidPathCharacters(XString& text, char const* replacement)
{
  std::string result;
  for (char const* p = text.getConst(); *p; ++p)
  {
    if (std::strchr("\\/:*?\"<>|", *p))
      result += replacement ? replacement : "";
    else
      result += *p;
  }
  text = result.c_str();
}

bool FileFP::IsRelativePath(char const* path)
{
  return !path || !isSeparator(path[0]);
}

bool FileFP::IsBinary(char const* mimeType)
{
  return !mimeType || (std::strcmp(mimeType, "text/plain") != 0 && std::strcmp(mimeType, "text/html") != 0);
}

XString FileFP::FindFileInvEnvPath(char const* name)
{
  XStringList folders;
  GetEnvironmentPaths(folders);
  for (MeatIter it = folders.getFirstHook(); !it.isNull();)
  {
    XString candidate(folders.getNext(it));
    AddFilename(candidate, name);
    if (DoesFileExist(candidate))
      return candidate;
  }
  return XString();
}

void FileFP::GetEnvironmentPaths(XStringList& folders)
{
  XString path;
  path.getEnv("PATH");
  folders.split(path, ':');
}

void FileFP::MapFilenamesToPaths(XStringList const& paths, XString2XStringMap& map)
{
  for (MeatIter it = paths.getFirstHook(); !it.isNull();)
  {
    char const* path = paths.getNext(it);
    map.setAt(FindFilename(path), path);
  }
}
