#pragma once
#include <string>

// Every test process runs in a folder of its own below the system temporary folder.
// HOME, XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR and TMPDIR point into it, so
// nothing a test does reaches the real home folder; and it has a private desktop: XDG_DATA_DIRS and
// XDG_CONFIG_DIRS hold only the machine's MIME database, icons and settings schemas, MAILCAPS names an
// empty mailcap, CUPS_SERVER names no scheduler, and no display, session bus or browser of the
// machine's is named. The folder is removed when the process ends
// (kept when VESK_KEEP_TEST_FOLDER is set, for looking at what a failing test left).
class TestFolder
{
public:
  // The process's folder (absolute, no trailing slash).
  static std::string const& root();
  // A new, empty subfolder of the process's folder, named after `hint` and made unique.
  static std::string make(std::string const& hint);
  // Writes `content` to `path`, creating nothing else; aborts the test on failure.
  static void writeFile(std::string const& path, std::string const& content);
  // The whole content of `path`, or an empty string when it cannot be read.
  static std::string readFile(std::string const& path);
  // Whether anything (a file, a folder, a link) is at `path`.
  static bool exists(std::string const& path);

  // Called once by the test main before any test runs.
  static void setUp();
  static void tearDown();

private:
  static void setUpPrivateDesktop();
};

// A new folder of a short path ("/tmp/vesk-XXXXXX"), removed with everything in it at its end: for
// paths that must fit in a field of few characters.
struct ShortTestFolder
{
  ShortTestFolder();
  ~ShortTestFolder();
  ShortTestFolder(ShortTestFolder const&) = delete;
  ShortTestFolder& operator=(ShortTestFolder const&) = delete;

  std::string path = "/tmp/vesk-XXXXXX";
};
