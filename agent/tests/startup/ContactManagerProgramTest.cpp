// The real program with the contact manager skill set against the real demonstration service, each
// a process of its own: the tab lists the demo contacts.
#include "agent/tests/startup/StartupTestSupport.h"

#include "objectwidgets/LocalDatabaseConfig.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <string>

namespace
{
// Whether something listens on the loopback port.
bool listening(unsigned short port)
{
  int const probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool const open = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  close(probe);
  return open;
}
} // namespace

STARTUP_CASE(ContactManagerProgramTest, TheProgramListsTheDemoContactsOfTheDemoService)
{
  startup::ProgramFolder folder(true);
  folder.addContactManager();
  unsigned short const port = LocalDatabaseConfig::FreeLoopbackPort();
  pid_t const service = startup::start({VESKDEMOSERVICE_PATH, std::to_string(port)});
  ASSERT_GT(service, 0);
  ASSERT_TRUE(startup::waitUntil([&] { return listening(port); })) << "the demonstration service did not come up";

  pid_t const running = folder.start({"-m", "demo", "-p", "demo", "--setDefaultLogin", "--nossl", "-s",
                                      "127.0.0.1:" + std::to_string(port), "journal:contacts"});
  ASSERT_GT(running, 0);
  std::string const rows = folder.awaitJournal("contacts ");
  EXPECT_EQ(rows, "contacts Ann Archer|Ben Baker|Carla Diaz|Dan Evans|Eve Foster|");
  startup::keepScreenshot(folder.path() + "/contacts-tab.png", "contacts-tab");

  EXPECT_EQ(folder.run({"--shutdown"}), 0);
  EXPECT_EQ(startup::waitForExit(running), 0);
  EXPECT_TRUE(startup::waitUntil([&] { return folder.leftOver().empty(); })) << "a process of the program is left";
  kill(service, SIGTERM);
  EXPECT_EQ(startup::waitForExit(service), 0);
}
