#pragma once
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <cstdint>

// Services of the operating system: opening files with the program the desktop associates with
// them (xdg-open), starting programs, and the process-id file.
//
// Programs are started with posix_spawn from a vector of arguments, never through a shell: the
// first argument names the program (looked up in PATH when it holds no "/"), and every argument
// reaches it exactly as given. Started programs read their input from /dev/null.
class XProcess
{
public:
  virtual ~XProcess();

  // Opens the file with the desktop's program for its type. When the desktop knows none, opens
  // the file's folder instead, so that the user can choose a program there ("Open With"); throws
  // XException "ERROR OPENING FILE:" and the path in double quotes when that cannot be started
  // either, and an XException that names the file and says that no program opens it when the desktop
  // knows no program for folders either. A file that would run rather than be shown (IsRunnable) is
  // refused with an XException.
  static void ExecuteFile(char const* path);
  // Whether the desktop would run the file rather than show it: a program, a script or a desktop
  // launcher, by its name's extension (also that of the file a link leads to), an execute permission,
  // or its first bytes (an ELF or Windows program, "#!", a desktop entry).
  static bool IsRunnable(char const* path);
  // The path as one program argument that no program can take for an option ("./" before a "-").
  static XString AsPathArgument(char const* path);
  // Writes the content (text for text/plain and text/html, base64-decoded bytes otherwise) to a
  // new temporary file. With an extension, the file is renamed to carry it and opened; returns the
  // file's path. Content to be opened that would run (a program, a script or a launcher, by its
  // extension or its bytes) is refused with an XException before anything is written.
  static XString OpenDataContent(char const* content, char const* mimeType, char const* extension);
  static uint32_t GetPID();
  static bool Initialize(uint32_t*) { return true; }
  // Writes the process id in decimal to the path with its extension replaced by "pid"; nothing
  // for a null or empty path.
  static void MakePIDfile(char const* path);

  // Starts the program without waiting for it; it is reaped in the background when it ends.
  // Returns its process id, -1 when it could not be started.
  static int32_t Start(XStringList const& arguments);
  // Start of a command line split into arguments by SplitCommandLine.
  static int32_t StartCommandLine(char const* commandLine);
  // Runs the program to its end and returns its exit status; -1 when it could not be started or
  // was ended by a signal. output, when given, receives the bytes it wrote to its standard
  // output (and to its standard error with includeErrors), without a terminator.
  static int Run(XStringList const& arguments, Buffer* output = nullptr, bool includeErrors = false);
  // Splits a command line as a POSIX shell splits words, without any expansion: blanks separate
  // arguments; single quotes keep everything; double quotes keep everything but \" \\ \$ \`;
  // a backslash outside quotes keeps the next character. Throws XException for an unclosed quote.
  static XStringList SplitCommandLine(char const* commandLine);
};

// The name of the user who runs the process; empty when the system gives none.
XString GetLoggedInUserName();
