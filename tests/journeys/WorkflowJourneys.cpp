// The workflow's journeys: the group's task claimed in the Group Inbox comes to the member's Inbox.
#include "tests/journeys/support/Journey.h"

#include <QAbstractItemView>
#include <QMainWindow>
#include <QTabWidget>

TEST_F(Journey, TheClaimedGroupTaskIsInTheInbox)
{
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
  });
}
