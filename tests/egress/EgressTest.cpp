// Nothing the test suite runs sends beyond the machine or listens where the network can reach
// it: programs of the suite that start the document manager skill set (whose scanner search loads
// the SANE backends named in the configuration; the network ones broadcast) and two journeys (the
// whole program with its demonstration service and storage servers) run under strace, and every
// address they connect, send to or bind must be a loopback one. What the trace cannot show counts as
// leaving: a ring of io_uring, whose sends no system call of their own shows, and the entries of a
// sendmmsg past those strace prints. The private SANE configuration that every test of the build
// gets keeps them there; with the desktop's configuration this fails.
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <linux/io_uring.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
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

// Whether a sendmmsg line shows fewer messages than the call was given: strace prints a few of a
// long vector only, and the rest may go anywhere.
bool hidesMessages(std::string const& line)
{
  size_t const call = line.find("sendmmsg");
  size_t const end = line.rfind(") = ");
  if (call == std::string::npos || end == std::string::npos || end < call)
    return false;
  // "..., [{msg_hdr=...}, ...], 40, 0) = 39": the count is the argument before the flags.
  std::string const arguments = line.substr(0, end);
  size_t const flags = arguments.rfind(", ");
  size_t const count = flags == std::string::npos ? std::string::npos : arguments.rfind(", ", flags - 1);
  if (count == std::string::npos)
    return true;
  unsigned long const given = std::strtoul(arguments.c_str() + count + 2, nullptr, 10);
  size_t shown = 0;
  for (size_t at = line.find("msg_hdr="); at != std::string::npos; at = line.find("msg_hdr=", at + 1))
    ++shown;
  return shown < given;
}

// The lines of a trace that name an address off the machine, or that hide where they send.
std::vector<std::string> linesLeavingTheMachine(std::string const& tracePath)
{
  std::string const familyField = "sa_family=";
  std::vector<std::string> leaving;
  std::ifstream trace(tracePath);
  for (std::string line; std::getline(trace, line);) {
    if (line.find("io_uring_setup(") != std::string::npos || hidesMessages(line)) {
      leaving.push_back(line);
      continue;
    }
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
                                   "trace=connect,sendto,sendmsg,sendmmsg,bind,io_uring_setup", "-o", tracePath};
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

// Run traced by the next test only: one sendmmsg of 40 datagrams from a loopback socket, the last
// to 0.0.0.0 (which the check counts as off the machine, but which the system delivers to itself),
// the others to a socket of its own.
TEST(EgressTraceTest, DISABLED_SendsFortyDatagramsInOneCall)
{
  int const receiver = socket(AF_INET, SOCK_DGRAM, 0);
  int const sender = socket(AF_INET, SOCK_DGRAM, 0);
  ASSERT_GE(receiver, 0);
  ASSERT_GE(sender, 0);
  sockaddr_in loopback{};
  loopback.sin_family = AF_INET;
  loopback.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof loopback;
  ASSERT_EQ(bind(receiver, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback), 0);
  ASSERT_EQ(getsockname(receiver, reinterpret_cast<sockaddr*>(&loopback), &length), 0);
  sockaddr_in self{};
  self.sin_family = AF_INET;
  self.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(sender, reinterpret_cast<sockaddr*>(&self), sizeof self), 0);
  sockaddr_in unseen = loopback;
  unseen.sin_addr.s_addr = htonl(INADDR_ANY);
  char byte = 'x';
  iovec data{&byte, 1};
  std::vector<mmsghdr> messages(40);
  for (size_t i = 0; i < messages.size(); ++i) {
    messages[i].msg_hdr.msg_name = i + 1 < messages.size() ? &loopback : &unseen;
    messages[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
    messages[i].msg_hdr.msg_iov = &data;
    messages[i].msg_hdr.msg_iovlen = 1;
  }
  sendmmsg(sender, messages.data(), unsigned(messages.size()), 0);
  close(sender);
  close(receiver);
}

// Run traced by the next test only: a ring of io_uring set up (where the system allows it), which
// could send without a system call of its own; nothing is sent.
TEST(EgressTraceTest, DISABLED_SetsUpARing)
{
  io_uring_params parameters{};
  long const ring = syscall(__NR_io_uring_setup, 1, &parameters);
  if (ring >= 0)
    close(int(ring));
}

// Each traced program's lines that count as leaving the machine: a listener on every address, a
// datagram strace does not print among many, a ring whose sends it cannot see.
TEST(EgressTraceTest, WhatLeavesOrCannotBeSeenIsCounted)
{
  prepareTracedRuns();
  struct Case
  {
    char const* test;
    char const* call;
  };
  for (Case const& c : {Case{"DISABLED_ListensOnEveryAddress", "bind("}, Case{"DISABLED_SendsFortyDatagramsInOneCall", "sendmmsg("},
                        Case{"DISABLED_SetsUpARing", "io_uring_setup("}}) {
    std::string const trace = TestFolder::make(c.test) + "/trace";
    int const status = runTraced({std::filesystem::read_symlink("/proc/self/exe").string(),
                                  "--gtest_also_run_disabled_tests", std::string("--gtest_filter=EgressTraceTest.") + c.test},
                                 trace);
    ASSERT_NE(status, kStraceMissing) << "strace is not installed (scripts/install-deps installs it)";
    ASSERT_EQ(status, 0) << c.test;
    std::vector<std::string> const leaving = linesLeavingTheMachine(trace);
    ASSERT_EQ(leaving.size(), 1u) << c.test;
    EXPECT_NE(leaving[0].find(c.call), std::string::npos) << leaving[0];
  }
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
    {R"(12 sendmmsg(3, [{msg_hdr={msg_name={sa_family=AF_INET, sin_port=htons(9), sin_addr=inet_addr("127.0.0.1")}, msg_namelen=16, msg_iov=[{iov_base="x", iov_len=1}], msg_iovlen=1, msg_controllen=0, msg_flags=0}, msg_len=1}], 1, 0) = 1)", false},
    {R"(12 sendmmsg(3, [{msg_hdr={msg_name={sa_family=AF_INET, sin_port=htons(9), sin_addr=inet_addr("127.0.0.1")}, msg_namelen=16, msg_iov=[{iov_base="x", iov_len=1}], msg_iovlen=1, msg_controllen=0, msg_flags=0}, msg_len=1}, ...], 2, MSG_DONTWAIT) = 2)", true},
    {R"(12 io_uring_setup(1, {flags=0, sq_thread_cpu=0, sq_thread_idle=0, sq_entries=1, cq_entries=2}) = 3)", true},
  };
  for (Case const& each : cases) {
    std::string const path = TestFolder::make("trace") + "/trace";
    TestFolder::writeFile(path, std::string(each.line) + "\n");
    EXPECT_EQ(linesLeavingTheMachine(path).size(), each.leaves ? 1u : 0u) << each.line;
  }
}

} // namespace
