/*
 * Starts programs as processes of their own, waits for them with a time limit and looks at what
 * they leave behind: exit status, journal lines, running processes. A program folder is laid out
 * first with the server, the skill sets and, when asked, the program; start, run and awaitJournal
 * then work on that folder. Conditions that take time, such as a journal line or the demo
 * password, are polled through waitUntil, while waitForExit polls the process itself. A pid of -1
 * from a failed start may be passed on, as waitForExit turns it into the status -1.
 */
#include "agent/tests/startup/StartupTestSupport.h"

#include "skillsdk/SkillSetDependencies.h"
#include "windows/DesktopFolders.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/PInOut.h"
#include "utility/SpawnSetup.h"
#include "utility/XStringList.h"

#include <QLabel>
#include <QPixmap>

#include <dirent.h>
#include <filesystem>

#include <cerrno>
#include <gtest/gtest.h>
#include <climits>
#include <csignal>
#include <fstream>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
std::string ownProgram()
{
  // readlink writes no terminating zero, so the string is built from the returned length.
  char self[PATH_MAX];
  ssize_t const length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  return length > 0 ? std::string(self, size_t(length)) : std::string();
}
} // namespace

namespace
{
pid_t spawnWith(std::vector<std::string> const& arguments, std::vector<std::string> const& environment,
                SpawnSetup::Detach detach)
{
  // The additions are set here for the start and put back afterwards: SpawnSetup passes this
  // process's environment on.
  std::vector<std::pair<std::string, std::string>> saved;
  // Every old value is read before the first one is set, so a name given twice still gets back the
  // value it had before the call.
  for (std::string const& text : environment) {
    std::string const name = text.substr(0, text.find('='));
    char const* const before = std::getenv(name.c_str());
    // The leading "=" tells a variable that was set but empty (kept as "=") from one that was not
    // set (kept as an empty string). The first is put back as empty, the second is removed again.
    saved.emplace_back(name, before ? std::string("=") + before : std::string());
  }
  for (std::string const& text : environment)
    ::setenv(text.substr(0, text.find('=')).c_str(), text.substr(text.find('=') + 1).c_str(), 1);
  SpawnSetup setup(detach);
  pid_t const pid = setup.spawn(arguments);
  for (auto const& [name, value] : saved) {
    if (value.empty())
      ::unsetenv(name.c_str());
    else
      ::setenv(name.c_str(), value.c_str() + 1, 1);
  }
  return pid;
}
} // namespace

pid_t startup::start(std::vector<std::string> const& arguments, std::vector<std::string> const& environment)
{
  // In the caller's process group: a case's programs end with its group.
  return spawnWith(arguments, environment, SpawnSetup::Detach::none);
}

int startup::waitForExit(pid_t pid, std::chrono::milliseconds limit)
{
  // To waitpid, -1 means any child, and to kill it means every process that may be signalled, so
  // the pid of a failed start must not get past here.
  if (pid <= 0)
    return -1;
  auto const deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    int status = 0;
    pid_t const result = ::waitpid(pid, &status, WNOHANG);
    // An exit status lies between 0 and 255, so -1 cannot be mistaken for one.
    if (result == pid)
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // An interrupted call goes on to the deadline check and the next round; another error, such as
    // a child already collected, ends the wait.
    if (result < 0 && errno != EINTR)
      return -1;
    // Two signals are needed: the first reaches a group that pid leads, the second a process that
    // start() left in its caller's group. The blocking waitpid then collects the child, so that no
    // zombie stays.
    if (std::chrono::steady_clock::now() > deadline) {
      // The process group: the program and whatever it started.
      ::kill(-pid, SIGKILL);
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int startup::runInOwnProcess(std::string const& testName, std::vector<std::string> const& environment)
{
  // The case leads a process group of its own, which holds what it started: whatever of it is
  // left when the case ended (a failed case may leave its service or program running) ends with
  // it, rather than living on and holding the test run's output open.
  pid_t const pid = spawnWith({ownProgram(), "--gtest_filter=" + testName, "--gtest_also_run_disabled_tests"},
                              environment, SpawnSetup::Detach::group);
  // The case is already collected here, but its group number remains valid while a member lives.
  // With none left, kill fails and nothing depends on its result.
  int const status = waitForExit(pid);
  if (pid > 0)
    ::kill(-pid, SIGKILL);
  return status;
}

// A file that cannot be opened gives no lines, which lets awaitJournal poll a journal that is not
// there yet.
std::vector<std::string> startup::linesOf(std::string const& path)
{
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

std::string startup::lineWith(std::string const& path, std::string const& what)
{
  for (std::string const& line : linesOf(path))
    if (line.find(what) != std::string::npos)
      return line;
  return std::string();
}

namespace
{
// A hard link where the folders share a file system, else a copy; executable either way.
void placeFile(std::string const& from, std::string const& to)
{
  std::filesystem::create_directories(std::filesystem::path(to).parent_path());
  std::error_code linkFailed;
  // Linking fails across file systems and also when the target exists; the copy then replaces the
  // target. The copy has no error code argument, so its failure throws.
  std::filesystem::create_hard_link(from, to, linkFailed);
  if (linkFailed)
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

// processesOf compares paths as text with the link under /proc, which names the resolved file. A
// path that cannot be resolved, such as that of a program not placed, is kept as given.
std::string canonical(std::string const& path)
{
  std::error_code failed;
  std::filesystem::path const made = std::filesystem::canonical(path, failed);
  return failed ? path : made.string();
}
} // namespace

startup::ProgramFolder::ProgramFolder(bool withProgram, bool withJournal)
  : folder(canonical(TestFolder::make("program")))
{
  if (withProgram)
    placeFile(VESKOFFICE_PATH, program());
  placeFile(MARLOBASE2_PATH, server());
  if (!withJournal)
    return;
  std::string const skillSet = folder + "/skillsets/VSK/Journal/libskillsetJournal";
  placeFile(JOURNAL_MODULE_PATH, skillSet + ".so");
  PInOut out;
  if (out.openForWrite((skillSet + ".dep").c_str(), 1, false)) {
    out.write(SkillSetDependencies::kClassName, XString("Journal"));
    out.write("Dependencies", XStringList());
    out.write(SkillSetDependencies::kNeedsVeskMember, true);
    out.close();
  }
}

void startup::ProgramFolder::addSkillSet(char const* modulePath, char const* name) const
{
  std::filesystem::path const module(modulePath);
  std::filesystem::path dependencies(module);
  // The dependency file is expected beside the module under the same stem: "x/libA.so" goes with
  // "x/libA.dep". Both keep their file names; name only chooses the folder.
  dependencies.replace_extension(".dep");
  std::string const placed = folder + "/skillsets/VSK/" + name + "/";
  placeFile(module.string(), placed + module.filename().string());
  placeFile(dependencies.string(), placed + dependencies.filename().string());
}

void startup::ProgramFolder::addContactManager() const
{
  addSkillSet(CALLOWIN_PATH, "RuzizorEdezivu");
}

void startup::ProgramFolder::addDocumentManager() const
{
  // Its tab searches for scanners in the SANE configuration that every test of the build gets.
  addSkillSet(MORTLAKE_PATH, "DodiridoDerarar");
}

void startup::ProgramFolder::addMessenger() const
{
  addSkillSet(EBBROOK_PATH, "Messenger");
}

void startup::ProgramFolder::addCalendar() const
{
  addSkillSet(BRACKWEN_PATH, "ZorbelDazizuzo");
}

void startup::ProgramFolder::addWorkflow() const
{
  addSkillSet(TARNWICK_PATH, "VedureraZeraruv");
}

void startup::ProgramFolder::addResourceManager() const
{
  addSkillSet(ZENTRO_PATH, "ResourceManager");
}

std::string startup::demoPassword()
{
  std::string const file = DesktopFolders::vendorData() + "/demo/service-state.db.password";
  std::string password;
  // The file is opened anew on each look, since the service may not have written it yet. When the
  // limit passes, the result is empty.
  waitUntil([&] {
    std::ifstream kept(file);
    return std::getline(kept, password) && !password.empty();
  });
  return password;
}

bool startup::listening(unsigned short port)
{
  int const probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A probe makes a real connection and drops it at once, so the service sees one short connection
  // for each look.
  bool const open = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  close(probe);
  return open;
}

pid_t startup::ProgramFolder::start(std::vector<std::string> const& arguments) const
{
  std::vector<std::string> all{program()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  // The qualified name is needed, as the member start hides the free function.
  return startup::start(all);
}

int startup::ProgramFolder::run(std::vector<std::string> const& arguments) const
{
  return waitForExit(start(arguments));
}

std::string startup::ProgramFolder::awaitJournal(std::string const& what) const
{
  std::string found;
  // Each look overwrites found, so after a time-out it is empty.
  waitUntil([&] { return !(found = lineWith(journal(), what)).empty(); });
  return found;
}

std::vector<pid_t> startup::ProgramFolder::leftOver() const
{
  std::vector<pid_t> running = processesOf(program());
  for (pid_t server : processesOf(server()))
    running.push_back(server);
  return running;
}

std::vector<pid_t> startup::processesOf(std::string const& program)
{
  std::vector<pid_t> found;
  std::string const wanted = canonical(program);
  DIR* proc = ::opendir("/proc");
  if (!proc)
    return found;
  while (dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    // Only names that are numbers throughout are processes: "1234" passes, while "self" gives 0
    // and is skipped.
    long const pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end != 0)
      continue;
    char target[PATH_MAX];
    ssize_t const length = ::readlink((std::string("/proc/") + entry->d_name + "/exe").c_str(), target, sizeof target - 1);
    // The link cannot be read for a process that has just gone or that this user may not inspect;
    // such entries are passed over.
    if (length > 0 && std::string(target, size_t(length)) == wanted) {
      // A process that has ended but is not collected yet runs no more.
      std::string const state = lineWith(std::string("/proc/") + entry->d_name + "/status", "State:");
      if (state.find("Z (zombie)") == std::string::npos)
        found.push_back(pid_t(pid));
    }
  }
  ::closedir(proc);
  return found;
}

void startup::keepScreenshot(std::string const& pngPath, std::string const& name)
{
  // A QPixmap needs the application object, so this comes before the picture is loaded.
  ensureWidgetApplication();
  QPixmap const picture(QString::fromStdString(pngPath));
  EXPECT_FALSE(picture.isNull()) << "no picture at " << pngPath;
  QLabel shown;
  shown.setPixmap(picture);
  shown.resize(picture.size());
  saveScreenshot(shown, name);
}
