// The workflow's journeys: the group's task claimed in the Group Inbox comes to the member's Inbox.
#include "tests/journeys/support/Journey.h"

#include <QAbstractItemView>
#include <QMainWindow>
#include <QTabWidget>

namespace
{
// The tasks of the group "Probate" to claim, and the member's own, as the workflow centre answers.
std::string const kGroupsTasks =
  "/serverComm?expert=DadavediVurara&function=getAvailableTaskSummaries&department=Estates&group=Probate";
std::string const kMembersTasks = "/serverComm?expert=DadavediVurara&function=getAssignedTaskSummaries";
std::string const kTheGroupsTask = "TaskName Value the Lowell property";
} // namespace

TEST_F(Journey, TheClaimedGroupTaskIsInTheInbox)
{
  ASSERT_NE(askService(kGroupsTasks).find(kTheGroupsTask), std::string::npos);
  ASSERT_EQ(askService(kMembersTasks).find(kTheGroupsTask), std::string::npos);
  runProgram([&](QMainWindow& main) {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("VedureraZeraruv"));
    QTabWidget& inboxes = tabsWith(QStringLiteral("Group Inbox"), &main);
    chooseTab(inboxes, QStringLiteral("Group Inbox"));
    QAbstractItemView& groupTasks = listWith(QStringLiteral("Value the Lowell property"), &main);
    clickRow(groupTasks, QStringLiteral("Value the Lowell property"));
    step("group-task-chosen");
    click(QStringLiteral("Claim"), &main);
    step("claimed");
    chooseTab(inboxes, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("Value the Lowell property"), inboxes.currentWidget());
    clickRow(inbox, QStringLiteral("Value the Lowell property"));
    step("in-the-inbox");
    waitFor(
      [&] {
        return askService(kMembersTasks).find(kTheGroupsTask) != std::string::npos &&
               askService(kGroupsTasks).find(kTheGroupsTask) == std::string::npos;
      },
      "the claimed task among the member's at the service");
  });
}
