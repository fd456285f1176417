// The real program with the workflow skill set against the real demonstration service, each a
// process of its own: the workflow tab lists the demo member's tasks in the Inbox, the group's
// task to claim in the Group Inbox and the department's two projects on the Projects tab.
#include "agent/tests/startup/StartupTestSupport.h"

#include "objectwidgets/LocalDatabaseConfig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>

STARTUP_CASE(WorkflowProgramTest, TheWorkflowTabListsTheDemoMembersTasks)
{
  startup::ProgramFolder folder(true);
  folder.addWorkflow();
  unsigned short const port = LocalDatabaseConfig::FreeLoopbackPort();
  pid_t const service = startup::start({VESKDEMOSERVICE_PATH, std::to_string(port)});
  ASSERT_TRUE(service > 0 && startup::waitUntil([&] { return startup::listening(port); }));
  pid_t const running = folder.start({"-m", "demo", "-p", startup::demoPassword(), "--setDefaultLogin", "--nossl", "-s",
                                      "127.0.0.1:" + std::to_string(port), "journal:workflow"});
  ASSERT_GT(running, 0);
  std::string const listed = folder.awaitJournal("workflow ");
  for (char const* task : {"Inventory the estate's assets|", "File the probate petition|", "Notify the beneficiaries|",
                           "Review the trust deed|", "Prepare the annual trust accounts|"})
    EXPECT_NE(listed.find(task), std::string::npos) << task << " in " << listed;
  EXPECT_NE(listed.find(" group Value the Lowell property| "), std::string::npos) << listed;
  EXPECT_NE(listed.find("Estates|"), std::string::npos) << listed;
  // The journal reads the list as soon as it is filled, when its order may not have settled yet.
  std::string const projects = listed.substr(std::min(listed.find(" projects "), listed.size()));
  for (char const* project : {"Harper estate|", "Lowell trust|"})
    EXPECT_NE(projects.find(project), std::string::npos) << project << " in " << listed;
  for (char const* shot : {"workflow-inbox", "workflow-group-inbox", "workflow-projects"})
    startup::keepScreenshot(folder.path() + "/" + shot + ".png", shot);
  EXPECT_EQ(folder.run({"--shutdown"}), 0);
  EXPECT_EQ(startup::waitForExit(running), 0);
  EXPECT_TRUE(startup::waitUntil([&] { return folder.leftOver().empty(); })) << "a process of the program is left";
  kill(service, SIGTERM);
  EXPECT_EQ(startup::waitForExit(service), 0);
}
