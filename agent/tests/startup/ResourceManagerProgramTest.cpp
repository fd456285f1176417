// The real program with the resource manager skill set against the real demonstration service,
// each a process of its own: the tab shows the demo member's department with its groups and
// members, and the office-wide group.
#include "agent/tests/startup/StartupTestSupport.h"

#include "objectwidgets/LocalDatabaseConfig.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

STARTUP_CASE(ResourceManagerProgramTest, TheResourceManagerTabShowsTheDemoDepartment)
{
  startup::ProgramFolder folder(true);
  folder.addResourceManager();
  unsigned short const port = LocalDatabaseConfig::FreeLoopbackPort();
  pid_t const service = startup::start({VESKDEMOSERVICE_PATH, std::to_string(port)});
  ASSERT_TRUE(service > 0 && startup::waitUntil([&] { return startup::listening(port); }));
  pid_t const running = folder.start({"-m", "demo", "-p", startup::demoPassword(), "--setDefaultLogin", "--nossl", "-s",
                                      "127.0.0.1:" + std::to_string(port), "journal:resources"});
  ASSERT_GT(running, 0);
  std::string const listed = folder.awaitJournal("resources ");
  for (char const* row : {"Your Departments|", "Estates|", "Office Wide Groups|"})
    EXPECT_NE(listed.find(row), std::string::npos) << row << " in " << listed;
  startup::keepScreenshot(folder.path() + "/resource-manager.png", "resource-manager");
  EXPECT_EQ(folder.run({"--shutdown"}), 0);
  EXPECT_EQ(startup::waitForExit(running), 0);
  EXPECT_TRUE(startup::waitUntil([&] { return folder.leftOver().empty(); })) << "a process of the program is left";
  kill(service, SIGTERM);
  EXPECT_EQ(startup::waitForExit(service), 0);
}
