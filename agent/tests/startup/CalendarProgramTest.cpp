// The real program with the calendar skill set against the real demonstration service, each a
// process of its own: the calendar tab draws the demo member's events of this month.
#include "agent/tests/startup/StartupTestSupport.h"

#include "objectwidgets/LocalDatabaseConfig.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

STARTUP_CASE(CalendarProgramTest, TheCalendarTabDrawsTheDemoMembersEvents)
{
  startup::ProgramFolder folder(true);
  folder.addCalendar();
  unsigned short const port = LocalDatabaseConfig::FreeLoopbackPort();
  pid_t const service = startup::start({VESKDEMOSERVICE_PATH, std::to_string(port)});
  ASSERT_TRUE(service > 0 && startup::waitUntil([&] { return startup::listening(port); }));
  pid_t const running = folder.start({"-m", "demo", "-p", startup::demoPassword(), "--setDefaultLogin", "--nossl", "-s",
                                      "127.0.0.1:" + std::to_string(port), "journal:calendar"});
  ASSERT_GT(running, 0);
  std::string const drawn = folder.awaitJournal("calendar ");
  EXPECT_GE(std::atoi(drawn.substr(drawn.find(' ') + 1).c_str()), 1) << drawn;
  startup::keepScreenshot(folder.path() + "/calendar-tab.png", "calendar-tab");
  EXPECT_EQ(folder.run({"--shutdown"}), 0);
  EXPECT_EQ(startup::waitForExit(running), 0);
  EXPECT_TRUE(startup::waitUntil([&] { return folder.leftOver().empty(); })) << "a process of the program is left";
  kill(service, SIGTERM);
  EXPECT_EQ(startup::waitForExit(service), 0);
}
