/*
 * Starts other programs from argument vectors and decides which files may be handed to the
 * desktop. Start and Run both spawn through SpawnSetup: Start leaves the child to a detached
 * thread that reaps it, while Run drains a pipe and then waits. The questions put to xdg-mime go
 * through Run, the opening by xdg-open through Start. ExecuteFile and OpenDataContent refuse
 * runnable content before they open anything, so a new way of opening files has to make the same
 * check first. The static methods share no state between calls.
 */
#include "utility/XProcess.h"

#include "utility/AsciiCase.h"
#include "utility/FileFP.h"
#include "utility/SpawnSetup.h"
#include "utility/XException.h"

#include <fcntl.h>
#include <limits.h>
#include <pwd.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
// The exit status of the child, -1 when a signal ended it.
int waitForExit(pid_t child)
{
  int status = 0;
  // A signal to this process can interrupt waitpid before the child has ended, so EINTR waits
  // again. WEXITSTATUS has a meaning only after a normal exit: a child that calls exit(3) gives 3.
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR)
      return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What a program answered on its standard output, trimmed; empty when it failed.
XString answerOf(XStringList const& arguments)
{
  Buffer output;
  if (XProcess::Run(arguments, &output) != 0)
    return XString();
  // Run delivers the bytes without a terminator, but the text of an XString ends at one, so it is
  // added here.
  unsigned char const terminator = 0;
  output.append(&terminator, 1);
  XString answer(output);
  answer.trim();
  return answer;
}

// The desktop's type of the file ("text/rtf"), empty when it cannot tell.
XString fileTypeOf(char const* path)
{
  return answerOf(XStringList("xdg-mime", "query", "filetype", XProcess::AsPathArgument(path)));
}

// The desktop's program for the type, empty when it knows none.
XString programForType(XString const& type)
{
  if (type.isEmpty())
    return XString();
  return answerOf(XStringList("xdg-mime", "query", "default", type));
}

int32_t openWithDesktop(char const* path)
{
  return XProcess::Start(XStringList("xdg-open", XProcess::AsPathArgument(path)));
}

// Extensions of files that desktops run rather than show: launchers, scripts and programs. "bin"
// is not one: it names data as often as programs, and a program's first bytes tell it.
char const* const kRunnableExtensions[] = {
  "desktop", "kdelnk", "directory", "sh",  "bash", "csh", "tcsh", "ksh", "zsh", "fish", "command", "py",  "pyc",
  "pyo",     "pyw",    "pl",        "pm",  "rb",   "php", "lua",  "tcl", "js",  "mjs",  "jar",     "class", "run",
  "appimage", "so",    "exe",       "com", "bat",  "cmd", "msi",  "scr", "pif", "vbs",  "vbe",     "wsf", "wsh",
  "ps1",     "lnk",    "url",       "reg"};

bool hasRunnableExtension(char const* path)
{
  char const* extension = FileFP::FindExtension(path ? path : "");
  for (char const* runnable : kRunnableExtensions)
    if (AsciiCase::equal(extension, runnable))
      return true;
  return false;
}

// Whether the bytes begin like a program, a script or a desktop launcher.
bool startsRunnable(char const* bytes, size_t size)
{
  std::string_view const text(bytes, size);
  for (std::string_view magic : {std::string_view("\x7f" "ELF"), std::string_view("#!"), std::string_view("MZ")})
    if (text.starts_with(magic))
      return true;
  // A desktop entry may follow a byte-order mark, blank lines and comments.
  size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  // The first line that is neither blank nor a comment decides: "# note", an empty line and
  // "[Desktop Entry]" make a launcher, but "hello" before "[Desktop Entry]" does not. \r counts as
  // blank, so CRLF line ends change nothing.
  while (at < text.size())
  {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(at, end - at);
    size_t const first = line.find_first_not_of(" \t\r\f\v");
    if (first != std::string_view::npos && line[first] != '#')
    {
      line.remove_prefix(first);
      return line.starts_with("[Desktop Entry") || line.starts_with("[Desktop Action") ||
             line.starts_with("[KDE Desktop Entry");
    }
    // For a last line without a break, end is the text's size, so this steps past it and ends the
    // loop.
    at = end + 1;
  }
  return false;
}

XException refusal(char const* what)
{
  return XException() << "Refused to open " << what
                      << ": programs, scripts and desktop launchers are never opened from here.";
}
}

XProcess::~XProcess() = default;

bool XProcess::IsRunnable(char const* path)
{
  if (!path || !*path)
    return false;
  // The name is judged before the file is touched, so a runnable extension answers true even where
  // no file exists.
  if (hasRunnableExtension(path))
    return true;
  char real[PATH_MAX];
  if (realpath(path, real) && hasRunnableExtension(real))
    return true;
  struct stat status;
  // stat follows links, so type and mode are those of the file a link leads to. Folders end here
  // with false; their execute bits only permit entering them.
  if (stat(path, &status) != 0 || !S_ISREG(status.st_mode))
    return false;
  if (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH))
    return true;
  // O_NONBLOCK keeps the open from waiting for a writer should the path have become a FIFO since
  // stat looked at it. O_CLOEXEC keeps the descriptor out of programs started meanwhile.
  int const file = open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (file < 0)
    return false;
  char start[4096];
  ssize_t got;
  do
    got = read(file, start, sizeof start);
  while (got < 0 && errno == EINTR);
  ::close(file);
  return got > 0 && startsRunnable(start, size_t(got));
}

void XProcess::ExecuteFile(char const* path)
{
  if (IsRunnable(path))
    throw refusal((XString("\"") << path << "\"").getConst());
  XString const type = fileTypeOf(path);
  // Asked beforehand because a successful start of xdg-open tells nothing about whether it finds a
  // program for the file.
  if (!programForType(type).isEmpty())
  {
    openWithDesktop(path);
    return;
  }
  XString folder = FileFP::GetDirPath(XString(path));
  if (folder.isEmpty())
    folder = ".";
  // Without a program that shows the folder either, xdg-open would end and nothing would show.
  if (programForType(fileTypeOf(folder)).isEmpty())
    throw XException() << "No program is set up to open \"" << (path ? path : "") << "\", a file of the type "
                       << (type.isEmpty() ? "that the desktop does not know" : type.getConst())
                       << ", nor one that shows its folder. The file was not opened.";
  if (openWithDesktop(folder) < 0)
    throw XException() << "ERROR OPENING FILE:\"" << (path ? path : "") << "\"";
}

XString XProcess::OpenDataContent(char const* content, char const* mimeType, char const* extension)
{
  if (!content || !*content || !mimeType || !*mimeType)
    throw XException("File is missing contents or MIME type.");
  Buffer data;
  bool const binary = FileFP::IsBinary(mimeType);
  if (binary)
  {
    Buffer encoded;
    encoded.copyString(content);
    data.copyFromBase64(encoded);
  }
  else
  {
    data.copyString(content);
  }
  bool const opening = extension && *extension;
  // The extension comes with the data: it must not lead the file out of the temporary folder.
  XString safeExtension(opening ? extension : "");
  FileFP::ReplaceInvalidPathCharacters(safeExtension, "_");
  if (opening)
  {
    // A trial name that goes through the same SetExtension as the real file below, so the
    // extension is judged in the form it will have on disk.
    XString name("download");
    FileFP::SetExtension(name, safeExtension);
    // Decoded bytes may contain zeros, where strlen would stop too early, so their size is the
    // buffer's capacity; text ends at its terminator.
    size_t const size = binary ? data.getCapacity() : std::strlen(data.getConst());
    if (hasRunnableExtension(name) || startsRunnable(data.getConst(), size))
      throw refusal((XString("a downloaded file of the type \"") << mimeType << "\" with the extension \""
                                                                   << extension << "\"")
                      .getConst());
  }
  XString path(FileFP::WriteToTempFile(data, binary));
  if (!opening)
    return path;
  XString target(path);
  FileFP::SetExtension(target, safeExtension);
  // A file that already bears the target name is removed before the rename. Whether the rename
  // worked is then learnt from the target's existence.
  FileFP::DeleteDiskFile(target);
  FileFP::RenameFile(path, target);
  if (!FileFP::DoesFileExist(target))
    throw XException() << target.getConst() << " does not exist and cannot be launched.";
  if (openWithDesktop(target) < 0)
    throw XException() << target.getConst() << " cannot be opened";
  return target;
}

uint32_t XProcess::GetPID()
{
  return uint32_t(getpid());
}

void XProcess::MakePIDfile(char const* path)
{
  if (!path || !*path)
    return;
  XString file(path);
  FileFP::SetExtension(file, "pid");
  XString id;
  id << GetPID();
  FileFP::WriteToFile(file, id, false);
}

int32_t XProcess::Start(XStringList const& arguments)
{
  SpawnSetup setup(SpawnSetup::Detach::session);
  pid_t const child = setup.spawn(arguments);
  if (child < 0)
    return -1;
  try
  {
    // The lambda holds a copy of the process id and nothing else of this call, so the thread may
    // outlive it.
    std::thread([child] { waitForExit(child); }).detach();
  }
  catch (std::system_error const&)
  {
    // No thread to spare: the ended program stays a zombie until this process ends.
  }
  return int32_t(child);
}

int32_t XProcess::StartCommandLine(char const* commandLine)
{
  return Start(SplitCommandLine(commandLine));
}

int XProcess::Run(XStringList const& arguments, Buffer* output, bool includeErrors)
{
  SpawnSetup setup(SpawnSetup::Detach::none);
  int pipeEnds[2] = {-1, -1};
  if (output)
  {
    output->setCapacity(0);
    // With O_CLOEXEC, a program that another thread starts at this moment does not inherit the
    // write end, which would hold back the end of the output.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
      return -1;
    setup.redirectOutputTo(pipeEnds[1], includeErrors);
  }
  pid_t const child = setup.spawn(arguments);
  // This process must give up its own write end before reading, or read would never report the
  // end. When the spawn failed no writer is left, and the loop ends at once.
  if (output)
  {
    ::close(pipeEnds[1]);
    unsigned char block[4096];
    // The output is drained before the wait: a child that fills the pipe blocks until someone
    // reads, and waiting for it first would never end.
    for (;;)
    {
      ssize_t const got = read(pipeEnds[0], block, sizeof block);
      if (got > 0)
        output->append(block, uint32_t(got));
      else if (got == 0 || errno != EINTR)
        break;
    }
    ::close(pipeEnds[0]);
  }
  return child < 0 ? -1 : waitForExit(child);
}

XStringList XProcess::SplitCommandLine(char const* commandLine)
{
  XStringList arguments;
  std::string word;
  bool inWord = false;
  char const* text = commandLine ? commandLine : "";
  for (char const* p = text; *p; ++p)
  {
    char const c = *p;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
    {
      if (inWord)
        arguments.addLast(word.c_str());
      word.clear();
      inWord = false;
      continue;
    }
    // Set before the quotes are looked at, so that '' alone still yields an empty argument. Quoted
    // and bare pieces that touch form one word: ab"c d"e becomes abc de.
    inWord = true;
    if (c == '\\')
    {
      if (p[1])
        word += *++p;
      continue;
    }
    if (c != '\'' && c != '"')
    {
      word += c;
      continue;
    }
    char const* close = p + 1;
    for (; *close && *close != c; ++close)
    {
      // Inside double quotes a backslash disappears only before one of these four characters:
      // "a\"b" gives a"b, while "a\nb" keeps its backslash. In single quotes it is an ordinary
      // character.
      if (c == '"' && *close == '\\' && close[1] && std::strchr("\"\\$`", close[1]))
        ++close;
      word += *close;
    }
    if (!*close)
      throw XException() << "The command line has a quote that is not closed: " << text;
    // p stays on the closing quote; the loop's own step moves past it.
    p = close;
  }
  if (inWord)
    arguments.addLast(word.c_str());
  return arguments;
}

XString GetLoggedInUserName()
{
  std::vector<char> text(16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  // The strings of entry lie in text, so the name has to be copied into the result while text
  // still exists.
  if (getpwuid_r(geteuid(), &entry, text.data(), text.size(), &found) != 0 || !found)
    return XString();
  return XString(found->pw_name);
}

XString XProcess::AsPathArgument(char const* path)
{
  XString argument;
  if (path && path[0] == '-')
    argument = "./";
  argument << (path ? path : "");
  return argument;
}
