// The real program with the contact manager skill set against the real demonstration service, each
// a process of its own: the tab lists the demo contacts; with the document manager's account links
// the contact manager's menu comes, and a second copy's operation opens a contact's window.
#include "agent/tests/startup/StartupTestSupport.h"

#include "objectwidgets/LocalDatabaseConfig.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

namespace
{
// The demonstration service in a process of its own, and the program against it.
class DemoRun
{
public:
  explicit DemoRun(startup::ProgramFolder const& folder) : folder(folder) {}

  // The service, then the program logged in as the demonstration member with the journal's orders;
  // false when either did not come up.
  bool start(std::vector<std::string> const& orders)
  {
    service = startup::start({VESKDEMOSERVICE_PATH, std::to_string(port)});
    if (service <= 0 || !startup::waitUntil([&] { return startup::listening(port); }))
      return false;
    std::vector<std::string> arguments{"-m", "demo", "-p", startup::demoPassword(), "--setDefaultLogin", "--nossl", "-s",
                                       "127.0.0.1:" + std::to_string(port)};
    arguments.insert(arguments.end(), orders.begin(), orders.end());
    running = folder.start(arguments);
    return running > 0;
  }

  // Ends the program through a second copy and then the service, each cleanly.
  void end()
  {
    EXPECT_EQ(folder.run({"--shutdown"}), 0);
    EXPECT_EQ(startup::waitForExit(running), 0);
    EXPECT_TRUE(startup::waitUntil([&] { return folder.leftOver().empty(); })) << "a process of the program is left";
    kill(service, SIGTERM);
    EXPECT_EQ(startup::waitForExit(service), 0);
  }

private:
  startup::ProgramFolder const& folder;
  unsigned short const port = LocalDatabaseConfig::FreeLoopbackPort();
  pid_t service = -1;
  pid_t running = -1;
};
} // namespace

STARTUP_CASE(ContactManagerProgramTest, TheProgramListsTheDemoContactsOfTheDemoService)
{
  startup::ProgramFolder folder(true);
  folder.addContactManager();
  DemoRun run(folder);
  ASSERT_TRUE(run.start({"journal:contacts"}));
  std::string const rows = folder.awaitJournal("contacts ");
  EXPECT_EQ(rows, "contacts Ann Archer|Ben Baker|Carla Diaz|Dan Evans|Eve Foster|Grace Harper|Henry Lowell|Maya Lindqvist|Priya Raman|Tomas Okafor|");
  startup::keepScreenshot(folder.path() + "/contacts-tab.png", "contacts-tab");
  run.end();
}

STARTUP_CASE(ContactManagerProgramTest, ASecondCopysOperationOpensTheContactsWindowAndTheMenuComesWithTheAccount)
{
  startup::ProgramFolder folder(true);
  folder.addContactManager();
  folder.addDocumentManager();
  DemoRun run(folder);
  ASSERT_TRUE(run.start({"journal:menu", "journal:contactWindow", "journal:contacts"}));
  EXPECT_NE(folder.awaitJournal("contacts "), "");
  // The page's tab is current: the menu bar takes its menu once the account links stored the
  // account, which the demonstration member administers.
  EXPECT_EQ(folder.awaitJournal("contact menu "),
            "contact menu &Create Vesk Key|C&opy Vesk Key|-|&Edit Default Digital File|-|Set &Account Executive|-|"
            "&Import Contacts|Enable Outlook Integration|Enable \"Now Checked Out\" Dialog|");
  startup::keepScreenshot(folder.path() + "/contact-menu.png", "contact-menu");
  startup::keepScreenshot(folder.path() + "/menu-bar.png", "contact-menu-bar");

  EXPECT_EQ(folder.run({"--operation", "openDigitalFile", "--contactID", "1001"}), 0);
  EXPECT_EQ(folder.awaitJournal("contact window "), "contact window Archer, Ann");
  startup::keepScreenshot(folder.path() + "/contact-window.png", "contact-window-from-operation");
  run.end();
}
