// Nothing the test suite runs sends beyond the machine or listens where the network can reach
// it: programs of the suite that start the document manager skill set (whose scanner search loads
// the SANE backends named in the configuration; the network ones broadcast) and two journeys (the
// whole program with its demonstration service and storage servers) run under strace, and every
// address they connect, send to or bind must be a loopback one. The private SANE configuration that
// every test of the build gets keeps them there; with the desktop's configuration this fails.
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

extern char** environ;

namespace
{

// A family's address that strace printed, and whether it stays on the machine.
bool staysOnTheMachine(std::string const& family, std::string const& address)
{
  if (family == "AF_UNIX" || family == "AF_LOCAL" || family == "AF_NETLINK" || family == "AF_UNSPEC")
    return true;
  if (family == "AF_INET")
    return address.rfind("127.", 0) == 0;
  if (family == "AF_INET6")
    return address == "::1" || address.rfind("::ffff:127.", 0) == 0;
  return false;
}

// The address that strace printed in a socket address ("{sa_family=...}"), empty when it shows none.
std::string addressIn(std::string const& socketAddress)
{
  // {sa_family=AF_INET, sin_port=htons(8610), sin_addr=inet_addr("192.0.2.255")}
  // {sa_family=AF_INET6, sin6_port=htons(8612), ..., inet_pton(AF_INET6, "ff02::1", &sin6_addr), ...}
  for (std::string const opening : {"inet_addr(\"", "inet_pton(AF_INET6, \""}) {
    size_t const at = socketAddress.find(opening);
    if (at != std::string::npos) {
      size_t const begin = at + opening.size();
      return socketAddress.substr(begin, socketAddress.find('"', begin) - begin);
    }
  }
  return std::string();
}

// The lines of a trace that name an address off the machine.
std::vector<std::string> linesLeavingTheMachine(std::string const& tracePath)
{
  std::string const familyField = "sa_family=";
  std::vector<std::string> leaving;
  std::ifstream trace(tracePath);
  for (std::string line; std::getline(trace, line);) {
    for (size_t at = line.find(familyField); at != std::string::npos; at = line.find(familyField, at + 1)) {
      std::string const socketAddress = line.substr(at, line.find('}', at) - at);
      std::string const family = socketAddress.substr(familyField.size(), socketAddress.find_first_of(", ") - familyField.size());
      if (!staysOnTheMachine(family, addressIn(socketAddress))) {
        leaving.push_back(line);
        break;
      }
    }
  }
  return leaving;
}

constexpr int kStraceMissing = -2;

// Runs the program under strace, following every process it starts; its exit status, -1 when it
// ended by a signal.
int runTraced(std::vector<std::string> arguments, std::string const& tracePath)
{
  std::vector<std::string> command{"strace", "-f", "-qq", "--seccomp-bpf", "-e",
                                   "trace=connect,sendto,sendmsg,sendmmsg,bind", "-o", tracePath};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : command)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, "strace", nullptr, nullptr, argv.data(), environ) != 0)
    return kStraceMissing;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid)
    return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct TracedProgram
{
  char const* name;
  std::vector<std::string> arguments;
};

void PrintTo(TracedProgram const& program, std::ostream* out)
{
  *out << program.name;
}

// The environment of the programs that run traced.
void prepareTracedRuns()
{
  // The leak check stops the world through ptrace, which strace already holds; the programs' own
  // tests check their leaks.
  char const* options = std::getenv("ASAN_OPTIONS");
  std::string const traced = std::string(options ? options : "") + ":detect_leaks=0";
  setenv("ASAN_OPTIONS", traced.c_str(), 1);
  // The traced test programs make their folders where this one's is, not inside it: deeper, the
  // paths of their local sockets would pass the length a socket address holds.
  setenv("TMPDIR", std::filesystem::path(TestFolder::root()).parent_path().c_str(), 1);
}

class EgressTest : public testing::TestWithParam<TracedProgram>
{
protected:
  static void SetUpTestSuite() { prepareTracedRuns(); }
};

TEST_P(EgressTest, SendsToLoopbackAddressesOnly)
{
  std::string const trace = TestFolder::make("egress") + "/trace";
  int const status = runTraced(GetParam().arguments, trace);
  ASSERT_NE(status, kStraceMissing) << "strace is not installed (scripts/install-deps installs it)";
  ASSERT_EQ(status, 0) << "the traced program failed";
  std::vector<std::string> const leaving = linesLeavingTheMachine(trace);
  std::string shown;
  for (size_t i = 0; i < leaving.size() && i < 10; ++i)
    shown += leaving[i] + "\n";
  EXPECT_TRUE(leaving.empty()) << leaving.size() << " calls to or listeners on addresses off the machine, among them:\n"
                               << shown;
}

// The document manager's tab made by its skill set (with a SANE test scanner of its own); the real
// program in-process with the document manager against the demonstration service; and the program
// started as its own process with the contact and document managers, and a second copy handing its
// line over.
INSTANTIATE_TEST_SUITE_P(
  DocumentManagerStarts, EgressTest,
  testing::Values(
    TracedProgram{"SkillSetTab",
                  {MORTLAKE_TESTS_PATH, "--gtest_filter=DodiridoDerararSkillTest.TheTabEmbedsTheMembersFile*"}},
    TracedProgram{"ProgramInProcess", {VESKOFFICE_STARTUP_TESTS_PATH, "--gtest_filter=DocumentManagerTabTest.*"}},
    TracedProgram{"ProgramStart",
                  {VESKOFFICE_STARTUP_TESTS_PATH,
                   "--gtest_filter=ContactManagerProgramTest.ASecondCopysOperationOpensTheContactsWindow*"}}),
  [](testing::TestParamInfo<TracedProgram> const& info) { return std::string(info.param.name); });

// Two journeys, each the whole program on a private X server with the demonstration service and
// the storage servers it starts: a document imported and opened, and a chat with the service's
// member. A few of them only: each takes a program's start, and the machine may have two cores.
INSTANTIATE_TEST_SUITE_P(
  Journeys, EgressTest,
  testing::Values(
    TracedProgram{"DocumentImported",
                  {DOCUMENT_JOURNEYS_PATH,
                   "--gtest_filter=DocumentJourney.AnImportedFileIsListedWithItsSizeAndOpensToItsBytes"}},
    TracedProgram{"Chat",
                  {MESSENGER_JOURNEYS_PATH, "--gtest_filter=MessengerJourney.AChatWithAnnGoesThreeLinesEachWay"}}),
  [](testing::TestParamInfo<TracedProgram> const& info) { return std::string(info.param.name); });

// Run traced by the next test only: a listener on every address of the machine, on a port of the
// system's choice, closed at once.
TEST(EgressTraceTest, DISABLED_ListensOnEveryAddress)
{
  int const listener = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in everywhere{};
  everywhere.sin_family = AF_INET;
  everywhere.sin_addr.s_addr = htonl(INADDR_ANY);
  EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&everywhere), sizeof everywhere), 0);
  EXPECT_EQ(listen(listener, 1), 0);
  close(listener);
}

TEST(EgressTraceTest, AListenerOnAnAddressOffLoopbackIsSeen)
{
  std::string const trace = TestFolder::make("listener") + "/trace";
  prepareTracedRuns();
  int const status = runTraced({std::filesystem::read_symlink("/proc/self/exe").string(),
                                "--gtest_also_run_disabled_tests",
                                "--gtest_filter=EgressTraceTest.DISABLED_ListensOnEveryAddress"},
                               trace);
  ASSERT_NE(status, kStraceMissing) << "strace is not installed (scripts/install-deps installs it)";
  ASSERT_EQ(status, 0);
  std::vector<std::string> const leaving = linesLeavingTheMachine(trace);
  ASSERT_EQ(leaving.size(), 1u);
  EXPECT_NE(leaving[0].find("bind("), std::string::npos) << leaving[0];
}

TEST(EgressTraceTest, OnlyLoopbackAndLocalSocketsCountAsStayingOnTheMachine)
{
  struct Case
  {
    char const* line;
    bool leaves;
  } const cases[] = {
    {R"(12 connect(3, {sa_family=AF_INET, sin_port=htons(4000), sin_addr=inet_addr("127.0.0.1")}, 16) = 0)", false},
    {R"(12 connect(3, {sa_family=AF_INET, sin_port=htons(53), sin_addr=inet_addr("127.0.0.53")}, 16) = 0)", false},
    {R"(12 connect(4, {sa_family=AF_INET6, sin6_port=htons(80), sin6_flowinfo=htonl(0), inet_pton(AF_INET6, "::1", &sin6_addr), sin6_scope_id=0}, 28) = 0)", false},
    {R"(12 connect(5, {sa_family=AF_UNIX, sun_path="/run/dbus/system_bus_socket"}, 110) = 0)", false},
    {R"(12 sendto(6, "x", 1, 0, {sa_family=AF_NETLINK, nl_pid=0, nl_groups=00000000}, 12) = 1)", false},
    {R"(12 connect(7, {sa_family=AF_UNSPEC, sa_data="\0\0"}, 16) = 0)", false},
    {R"(12 sendto(7, "BJNP", 16, 0, {sa_family=AF_INET, sin_port=htons(8612), sin_addr=inet_addr("192.0.2.255")}, 16) = 16)", true},
    {R"(12 sendto(8, "MFNP", 16, 0, {sa_family=AF_INET6, sin6_port=htons(8610), sin6_flowinfo=htonl(0), inet_pton(AF_INET6, "ff02::1", &sin6_addr), sin6_scope_id=0}, 28) = 16)", true},
    {R"(12 sendmsg(8, {msg_name={sa_family=AF_INET, sin_port=htons(161), sin_addr=inet_addr("255.255.255.255")}, msg_namelen=16}, 0) = 73)", true},
    {R"(12 connect(9, {sa_family=AF_INET6, sin6_port=htons(443), sin6_flowinfo=htonl(0), inet_pton(AF_INET6, "::ffff:192.0.2.1", &sin6_addr), sin6_scope_id=0}, 28) = 0)", true},
    {R"(12 connect(9, {sa_family=AF_PACKET, sll_protocol=htons(ETH_P_ALL)}, 20) = 0)", true},
    {R"(12 bind(10, {sa_family=AF_INET, sin_port=htons(0), sin_addr=inet_addr("127.0.0.1")}, 16) = 0)", false},
    {R"(12 bind(10, {sa_family=AF_INET, sin_port=htons(8080), sin_addr=inet_addr("0.0.0.0")}, 16) = 0)", true},
    {R"(12 bind(10, {sa_family=AF_INET, sin_port=htons(8080), sin_addr=inet_addr("192.0.2.7")}, 16) = 0)", true},
    {R"(12 bind(11, {sa_family=AF_INET6, sin6_port=htons(8080), sin6_flowinfo=htonl(0), inet_pton(AF_INET6, "::", &sin6_addr), sin6_scope_id=0}, 28) = 0)", true},
    {R"(12 bind(12, {sa_family=AF_UNIX, sun_path="/tmp/vesk-1000/socket"}, 110) = 0)", false},
  };
  for (Case const& each : cases) {
    std::string const path = TestFolder::make("trace") + "/trace";
    TestFolder::writeFile(path, std::string(each.line) + "\n");
    EXPECT_EQ(linesLeavingTheMachine(path).size(), each.leaves ? 1u : 0u) << each.line;
  }
}

} // namespace
