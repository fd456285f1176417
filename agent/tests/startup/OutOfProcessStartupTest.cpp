#include "agent/tests/startup/StartupTestSupport.h"

#include "objectwidgets/LocalDatabaseConfig.h"
#include "tests/support/TestFolder.h"
#include "utility/XCommandLineInfo.h"
#include "windows/DesktopFolders.h"
#include "windows/FileVersion.h"
#include "windows/Zerored.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// The first run of a member: remembered as the default login with a password, so that later
// copies and successors need no "-m", and talking to a service that is not there.
std::vector<std::string> firstRun(std::vector<std::string> more = {})
{
  std::vector<std::string> arguments{"-m", "demo", "-p", "secret", "--setDefaultLogin", "--nossl", "-s",
                                     "127.0.0.1:" + std::to_string(LocalDatabaseConfig::FreeLoopbackPort())};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

// The program's path as its command line holds it: in double quotes where it has a blank.
std::string asCommandWord(std::string const& program)
{
  XString line;
  XCommandLineInfo::JoinCommandLine(XStringList(program.c_str()), line);
  std::string word = line.getConst();
  word.pop_back(); // the blank that follows every word of a joined line
  return word;
}

// The running copy has loaded its skill set and has its own line back.
void expectRunning(startup::ProgramFolder const& folder)
{
  ASSERT_FALSE(folder.awaitJournal("message visible=").empty()) << "the program did not come up";
}

// A service that takes the start's login check and holds it unanswered until let go: the running
// copy then holds the single-instance guard, its command-line watch not armed yet.
class HeldLoginCheck
{
public:
  HeldLoginCheck()
  {
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener, 4) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      ADD_FAILURE() << "no loopback port";
    port = ntohs(address.sin_port);
  }
  ~HeldLoginCheck() { letGo(); }
  HeldLoginCheck(HeldLoginCheck const&) = delete;
  HeldLoginCheck& operator=(HeldLoginCheck const&) = delete;

  std::string service() const { return "127.0.0.1:" + std::to_string(port); }
  // Whether the login check came.
  bool await()
  {
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, int(std::chrono::milliseconds(startup::kHangLimit).count())) != 1)
      return false;
    held = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    return held >= 0;
  }
  // The check is answered with a failure of the service's own, and the start goes on as it does
  // when the service cannot check the login.
  void letGo()
  {
    if (held >= 0) {
      std::string request;
      char part[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t const got = ::recv(held, part, sizeof part, 0);
        if (got <= 0)
          break;
        request.append(part, size_t(got));
      }
      std::string const answer = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      EXPECT_EQ(::send(held, answer.data(), answer.size(), MSG_NOSIGNAL), ssize_t(answer.size()));
      ::shutdown(held, SHUT_WR);
    }
    for (int* fd : {&held, &listener})
      if (*fd >= 0) {
        ::close(*fd);
        *fd = -1;
      }
  }

private:
  int listener = -1;
  int held = -1;
  unsigned short port = 0;
};

// Whether the process has ended (a zombie that nobody has waited for yet counts).
bool ended(pid_t pid)
{
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string pidField, name, state;
  return !(stat >> pidField >> name >> state) || state == "Z";
}

// How often the log says that a copy's line waits for the running copy.
long waitingLines()
{
  std::string const log = TestFolder::readFile(DesktopFolders::vendorData() + "/Veskoffice.log");
  long count = 0;
  for (size_t at = log.find("command line waits for the running copy"); at != std::string::npos;
       at = log.find("command line waits for the running copy", at + 1))
    ++count;
  return count;
}

// Starts a copy with the words and returns once its line is handed over (or the copy has ended).
pid_t handOver(startup::ProgramFolder const& folder, std::vector<std::string> const& words)
{
  long const before = waitingLines();
  pid_t const copy = folder.start(words);
  EXPECT_GT(copy, 0);
  EXPECT_TRUE(startup::waitUntil([&] { return waitingLines() > before || ended(copy); }));
  return copy;
}

// Ends the running copy through a second one, then finds nothing of the folder left.
void shutDown(startup::ProgramFolder const& folder, pid_t running)
{
  EXPECT_EQ(folder.run({"--shutdown"}), 0);
  EXPECT_EQ(startup::waitForExit(running), 0);
  EXPECT_TRUE(startup::waitUntil([&] { return folder.leftOver().empty(); })) << "a process of the program is left";
}
} // namespace

STARTUP_CASE(VeskofficeProgramTest, ASecondCopyHandsItsLineToTheRunningOneAndEnds)
{
  startup::ProgramFolder folder(true);
  // The window is hidden once it has been seen, as its close button does where there is a
  // notification area.
  pid_t const running = folder.start(firstRun({"journal:hide"}));
  ASSERT_GT(running, 0);
  expectRunning(folder);
  EXPECT_NE(folder.awaitJournal("message visible=1"), "") << "the window is shown";
  EXPECT_FALSE(folder.awaitJournal("screenshot ").empty());
  startup::keepScreenshot(folder.screenshot(), "main-window");
  ASSERT_FALSE(folder.awaitJournal("hidden").empty());

  // A start with no words brings the window forward; the skill set sees the line of the copy.
  EXPECT_EQ(folder.run({}), 0);
  std::string const bare = "message visible=1 CommandLine: " + asCommandWord(folder.program()) + " ";
  EXPECT_TRUE(startup::waitUntil([&] {
    std::vector<std::string> const lines = startup::linesOf(folder.journal());
    return std::find(lines.begin(), lines.end(), bare) != lines.end();
  })) << "no line \"" << bare << "\"";
  // A line for one skill set.
  EXPECT_EQ(folder.run({"--skillset", "Journal", "--bringToFront "}), 0);
  EXPECT_NE(folder.awaitJournal("--skillset Journal"), "");
  // The password of a copy's line never reaches the database.
  EXPECT_EQ(folder.run({"-p", "not-kept", "--skillset", "Journal", "passing"}), 0);
  std::string const passing = folder.awaitJournal("passing");
  EXPECT_NE(passing, "");
  EXPECT_EQ(passing.find("not-kept"), std::string::npos) << passing;
  // "--shutdown" is the manager's own: the skill set hears only that the program exits.
  shutDown(folder, running);
  std::vector<std::string> const journal = startup::linesOf(folder.journal());
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[journal.size() - 2], "event 7");
  EXPECT_EQ(journal.back(), "delete");
}

// A line handed over at any moment of the running copy's start is carried out once it can: before
// its watch is armed (the login check) and while its skill sets load; a "--shutdown" ends it then.
STARTUP_CASE(VeskofficeProgramTest, ALineHandedOverWhileTheRunningCopyStartsIsCarriedOut)
{
  startup::ProgramFolder folder(true);
  struct Moment
  {
    char const* name;
    std::vector<std::string> more;
    // What the journal says once the start has reached the moment (none: the test's service
    // tells), and what it never says when a "--shutdown" came there (none: it may).
    char const* reached;
    char const* ended;
  };
  std::vector<Moment> const moments{{"the login check", {}, nullptr, "addTabbedPage"},
                                    {"the skill sets' loading", {"journal:hold"}, "holding", nullptr}};
  for (Moment const& moment : moments) {
    for (bool const shutdown : {false, true}) {
      SCOPED_TRACE(std::string(moment.name) + (shutdown ? ", --shutdown" : ", a skill set's line"));
      std::filesystem::remove(folder.journal());
      std::filesystem::remove(folder.path() + "/release");
      HeldLoginCheck check;
      std::vector<std::string> first{"-m", "demo", "-p", "secret", "--setDefaultLogin", "--nossl", "-s", check.service()};
      first.insert(first.end(), moment.more.begin(), moment.more.end());
      pid_t const running = folder.start(first);
      ASSERT_GT(running, 0);
      ASSERT_TRUE(check.await()) << "no login check";
      if (moment.reached) {
        check.letGo();
        ASSERT_NE(folder.awaitJournal(moment.reached), "");
      }
      std::string const word = shutdown ? "--shutdown" : "handed-early";
      pid_t const copy = handOver(folder, {"-m", "demo", "--skillset", "Journal", word});
      check.letGo();
      std::ofstream(folder.path() + "/release").put('\n');
      EXPECT_EQ(startup::waitForExit(copy), 0) << "the copy's line was not taken";
      if (shutdown && moment.ended) {
        // The program ends before it reaches that point of its start.
        EXPECT_TRUE(startup::waitUntil(
          [&] { return ended(running) || !startup::lineWith(folder.journal(), moment.ended).empty(); }));
        EXPECT_TRUE(ended(running)) << "the program went on with its start";
        if (ended(running))
          EXPECT_EQ(startup::waitForExit(running), 0);
        else
          shutDown(folder, running);
      } else if (shutdown) {
        EXPECT_EQ(startup::waitForExit(running), 0) << "the program did not end";
      } else {
        // Lines are carried out in the order they came: once a later one has been, so has this.
        ASSERT_NE(folder.awaitJournal("message visible="), "");
        EXPECT_EQ(folder.run({"--skillset", "Journal", "marker"}), 0);
        ASSERT_NE(folder.awaitJournal("--skillset Journal marker"), "");
        EXPECT_NE(startup::lineWith(folder.journal(), "--skillset Journal handed-early"), "")
          << "the line did not reach the skill set";
        shutDown(folder, running);
      }
      EXPECT_TRUE(startup::waitUntil([&] { return folder.leftOver().empty(); })) << "a process of the program is left";
    }
  }
}

// A copy whose line the running copy never takes says so and ends with a failure status; one that
// asked only for its end has what it asked for, and ends without a word.
STARTUP_CASE(VeskofficeProgramTest, ACopyWhoseLineTheRunningCopyNeverTakesFailsButAShutdownDoesNot)
{
  struct Case
  {
    std::vector<std::string> line;
    int status;
    bool told;
  };
  for (Case const& each : {Case{{"-m", "demo", "--skillset", "Journal", "late"}, 1, true},
                           Case{{"-m", "demo", "--shutdown"}, 0, false}}) {
    SCOPED_TRACE(each.line.back());
    startup::ProgramFolder folder(true);
    HeldLoginCheck check;
    pid_t const running = folder.start({"-m", "demo", "-p", "secret", "--setDefaultLogin", "--nossl", "-s", check.service()});
    ASSERT_GT(running, 0);
    ASSERT_TRUE(check.await()) << "no login check";
    std::string const logFile = DesktopFolders::vendorData() + "/Veskoffice.log";
    std::size_t const logged = TestFolder::readFile(logFile).size();
    pid_t const copy = handOver(folder, each.line);
    // The running copy ends before it could take the line.
    ::kill(running, SIGKILL);
    EXPECT_EQ(startup::waitForExit(running), -1);
    EXPECT_EQ(startup::waitForExit(copy), each.status);
    std::string const log = TestFolder::readFile(logFile).substr(logged);
    EXPECT_EQ(log.find("The running Veskoffice ended before it took this command line") != std::string::npos, each.told);
    // The line was taken back: the next start runs on.
    check.letGo();
    pid_t const next = folder.start({"-m", "demo", "-p", "secret", "--setDefaultLogin", "--nossl", "-s", check.service()});
    ASSERT_GT(next, 0);
    expectRunning(folder);
    shutDown(folder, next);
  }
}

STARTUP_CASE(VeskofficeProgramTest, ACopyThatNamesNoMemberWhereThereIsNoDefaultLoginSaysToNameIt)
{
  startup::ProgramFolder folder(true);
  // Logged in from the command line alone: no default login names the member to later copies.
  pid_t const running = folder.start({"-m", "demo", "-p", "secret", "--nossl", "-s",
                                      "127.0.0.1:" + std::to_string(LocalDatabaseConfig::FreeLoopbackPort())});
  ASSERT_GT(running, 0);
  expectRunning(folder);
  EXPECT_EQ(folder.run({"--shutdown"}), 1);
  std::string const log = TestFolder::readFile(DesktopFolders::vendorData() + "/Veskoffice.log");
  EXPECT_THAT(log, testing::HasSubstr("\"Veskoffice\": Veskoffice already runs, and this command line names no "
                                      "member to hand it to: name the member with -m <member>."));
  EXPECT_THAT(log, testing::Not(testing::HasSubstr("End User Terms of Service Agreement"))) << "no new member asked for";
  std::vector<std::string> const journal = startup::linesOf(folder.journal());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "event 7"), 0) << "the running copy goes on";
  // Named, the line reaches it.
  EXPECT_EQ(folder.run({"-m", "demo", "--shutdown"}), 0);
  EXPECT_EQ(startup::waitForExit(running), 0);
  EXPECT_TRUE(startup::waitUntil([&] { return folder.leftOver().empty(); })) << "a process of the program is left";
}

STARTUP_CASE(VeskofficeProgramTest, ASecondaryCopyRunsBesideTheFirstAndItsLineReachesTheFirst)
{
  startup::ProgramFolder folder(true);
  pid_t const running = folder.start(firstRun());
  expectRunning(folder);
  // Its own window and skill sets, no hand-over; it ends itself once its pages are added.
  EXPECT_EQ(folder.run({"--secondary", "journal:quit"}), 0);
  std::vector<std::string> const journal = startup::linesOf(folder.journal());
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "addTabbedPage"), 2);
  EXPECT_NE(folder.awaitJournal("message visible=1 CommandLine: " + asCommandWord(folder.program()) + " --secondary journal:quit"), "")
    << "the line it wrote before its event loop reaches the first copy";
  shutDown(folder, running);
}

STARTUP_CASE(VeskofficeProgramTest, StartMinimizedKeepsTheWindowHiddenOnlyInLowerCaseAndWithTheHandedOverSwitch)
{
  startup::ProgramFolder folder(true);
  // Lower case keeps main from showing the window; the own line, which holds "--startMinimized",
  // then leaves it hidden.
  pid_t running = folder.start(firstRun({"--startminimized", "--startMinimized"}));
  expectRunning(folder);
  EXPECT_NE(folder.awaitJournal("message visible=0"), "");
  shutDown(folder, running);

  // Lower case alone: the own line brings the window forward after all.
  std::remove(folder.journal().c_str());
  running = folder.start({"--nossl", "--startminimized"});
  expectRunning(folder);
  EXPECT_NE(folder.awaitJournal("message visible=1"), "");
  shutDown(folder, running);
}

// The program restarts in its own process: whoever started it and waits for it (scripts/run, the
// session) keeps it, and ends it as before.
STARTUP_CASE(VeskofficeProgramTest, ARestartRunsTheSuccessorWithoutTheLoginInTheSameProcess)
{
  startup::ProgramFolder folder(true);
  pid_t const first = folder.start(firstRun({"journal:restart", "keep this"}));
  ASSERT_GT(first, 0);
  // The first run restarts as soon as it is up.
  std::vector<std::string> entries;
  ASSERT_TRUE(startup::waitUntil([&] {
    entries.clear();
    for (std::string const& line : startup::linesOf(folder.journal()))
      if (line.rfind("enter ", 0) == 0)
        entries.push_back(line);
    return entries.size() == 2;
  })) << "no successor";
  EXPECT_EQ(::waitpid(first, nullptr, WNOHANG), 0) << "the process the program was started as has ended";
  EXPECT_NE(entries[0].find("|-m|demo|-p|secret|--setDefaultLogin|"), std::string::npos) << entries[0];
  std::string const successor = entries[1];
  for (char const* dropped : {"|-m|", "|demo|", "|-p|", "secret", "--setDefaultLogin"})
    EXPECT_EQ(successor.find(dropped), std::string::npos) << dropped << " in " << successor;
  for (char const* kept : {"|--nossl|", "|journal:restart|", "|keep this|", "|--newPrimary|"})
    EXPECT_NE(successor.find(kept), std::string::npos) << kept << " not in " << successor;

  // The successor holds the single-instance guard once its first tick has come. A copy started
  // before that would take the guard itself, run on its own and keep the successor's ticks out
  // for as long as it runs: the "--shutdown" waits until the guard is the successor's.
  size_t const before = startup::linesOf(folder.journal()).size();
  ASSERT_TRUE(startup::waitUntil([] { return !ZeroredW32::WaitForDemiseOf("Vesk", 0); }))
    << "the successor did not take the single-instance guard";
  EXPECT_EQ(folder.run({"--shutdown"}), 0);
  EXPECT_TRUE(startup::waitUntil([&] {
    std::vector<std::string> const lines = startup::linesOf(folder.journal());
    return std::find(lines.begin() + std::ptrdiff_t(std::min(before, lines.size())), lines.end(), "event 7") !=
           lines.end();
  })) << "the successor did not take the handed-over --shutdown";
  // The process the program was started as ran both, and ends cleanly.
  EXPECT_EQ(startup::waitForExit(first), 0);
  EXPECT_TRUE(startup::waitUntil([&] { return folder.leftOver().empty(); })) << "a process of the program is left";
  EXPECT_EQ(startup::linesOf(folder.journal()).back(), "delete");
}

STARTUP_CASE(VeskofficeProgramTest, TheMainWindowOpensAtTheNextStartWhereAndAsTheMemberLeftIt)
{
  startup::ProgramFolder folder(true);
  pid_t const first = folder.start(firstRun({"journal:place"}));
  ASSERT_GT(first, 0);
  expectRunning(folder);
  ASSERT_FALSE(folder.awaitJournal("placed").empty());
  shutDown(folder, first);

  // The member maximizes it at the next start; the one after opens it maximized, over the same
  // normal place.
  std::string const service = "127.0.0.1:" + std::to_string(LocalDatabaseConfig::FreeLoopbackPort());
  pid_t const next = folder.start({"journal:geometry", "journal:maximize", "--nossl", "-s", service});
  ASSERT_GT(next, 0);
  expectRunning(folder);
  EXPECT_EQ(folder.awaitJournal("window at "), "window at 40 50 700 500");
  ASSERT_FALSE(folder.awaitJournal("made maximized").empty());
  shutDown(folder, next);

  std::filesystem::remove(folder.journal());
  pid_t const last = folder.start({"journal:geometry", "--nossl", "-s", service});
  ASSERT_GT(last, 0);
  expectRunning(folder);
  EXPECT_EQ(folder.awaitJournal("window at "), "window at 40 50 700 500 maximized");
  shutDown(folder, last);
}

STARTUP_CASE(VeskofficeProgramTest, AStartAgainstAClosedPortComesUpAndEnds)
{
  startup::ProgramFolder folder(true);
  // Over TLS, as without "--nossl": nothing listens on the service's port.
  std::string const service = "127.0.0.1:" + std::to_string(LocalDatabaseConfig::FreeLoopbackPort());
  pid_t const running =
    folder.start({"-m", "demo", "-p", "secret", "--setDefaultLogin", "-s", service, "journal:request"});
  ASSERT_GT(running, 0);
  expectRunning(folder);
  // The skill set's request fails instead of hanging, and the program goes on.
  EXPECT_NE(folder.awaitJournal("request failed "), "");
  EXPECT_EQ(startup::lineWith(folder.journal(), "request answered"), "");
  shutDown(folder, running);
}

STARTUP_CASE(VeskofficeProgramTest, ASkillSetThatFailsToLoadEndsTheProgramWithAFailureStatus)
{
  startup::ProgramFolder folder(true);
  // With a failure status: a start that failed is no success to whoever started the program.
  EXPECT_EQ(folder.run(firstRun({"journal:fail"})), 1);
  std::vector<std::string> const journal = startup::linesOf(folder.journal());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "addTabbedPage"), journal.end());
  EXPECT_EQ(startup::lineWith(folder.journal(), "message visible="), "");
  EXPECT_EQ(journal.back(), "delete");
  EXPECT_TRUE(startup::waitUntil([&] { return folder.leftOver().empty(); }));
}

STARTUP_CASE(VeskofficeProgramTest, MalformedOrUnknownWordsOfTheCommandLineEndInAnOrderlyWay)
{
  startup::ProgramFolder folder(true);
  struct Line
  {
    std::vector<std::string> words;
    // A start that cannot go on ends with a failure status, after its box.
    int status;
  };
  std::vector<Line> const lines{
    // Parameters standing last, without their values.
    {{"--shutdown", "-s", "-db"}, 0},
    {{"--shutdown", "--setDefaultLogin", "-p"}, 0},
    // Values that are no address, no member name, no database.
    {{"--shutdown", "-s", "not an address"}, 0},
    {{"-m", "bad~name", "--nossl"}, 1},
    {{"--shutdown", "-db", folder.path() + "/no such folder/elsewhere.cfg"}, 1},
    // Words nobody knows, an empty one among them.
    {{"--frobnicate", "-x", "", "--shutdown", "-m"}, 0},
  };
  for (Line const& line : lines) {
    std::string shown;
    for (std::string const& word : line.words)
      shown += "[" + word + "] ";
    EXPECT_EQ(folder.run(line.words), line.status) << shown;
    EXPECT_TRUE(startup::waitUntil([&] { return folder.leftOver().empty(); })) << shown;
  }
  EXPECT_EQ(startup::lineWith(folder.journal(), "message visible="), "") << "no window came up";
}

TEST(VeskofficeProgramFile, CarriesTheBuildsDateAndNumberAsItsVersion)
{
  XString version;
  FileVersion file;
  ASSERT_EQ(file.getFileVersionInformation(VESKOFFICE_PATH, version, 0, "."), 1) << "no version record";
  std::string const expected = std::to_string(VESK_VERSION_YEAR) + "." + std::to_string(VESK_VERSION_MONTH) + "." +
                               std::to_string(VESK_VERSION_DAY) + "." + std::to_string(VESK_VERSION_BUILD);
  EXPECT_EQ(std::string(version.getConst()), expected);
  EXPECT_GE(VESK_VERSION_YEAR, 2000);
}
