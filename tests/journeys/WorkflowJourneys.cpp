// The workflow's journeys: the group's task claimed in the Group Inbox comes to the member's Inbox;
// a new task for the member himself reaches his Inbox and its project, and is in both once the
// program and the service have started again; a project's list row and its details agree,
// and its task table names each task's sender and assignee as the Inbox does.
#include "tests/journeys/support/Journey.h"

#include "controls/QtDateEdit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>

namespace
{
// The tasks of the group "Probate" to claim, and the member's own, as the workflow centre answers.
std::string const kGroupsTasks =
  "/serverComm?expert=DadavediVurara&function=getAvailableTaskSummaries&department=Estates&group=Probate";
std::string const kMembersTasks = "/serverComm?expert=DadavediVurara&function=getAssignedTaskSummaries";
std::string const kTheGroupsTask = "TaskName Value the Lowell property";
// The member's estate project, with its tasks.
std::string const kHarperEstate = "/serverComm?expert=DadavediVurara&function=getProject&id=1201";

// The text of the row's cell under the column of that title.
QString cellOf(QAbstractItemView& view, QModelIndex const& row, QString const& columnTitle)
{
  QAbstractItemModel const* const model = view.model();
  for (int column = 0; column < model->columnCount(row.parent()); ++column)
    if (model->headerData(column, Qt::Horizontal).toString() == columnTitle)
      return model->index(row.row(), column, row.parent()).data().toString();
  ADD_FAILURE() << "no column \"" << columnTitle.toStdString() << "\" in " << view.objectName().toStdString();
  return QString();
}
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

TEST_F(Journey, ANewTaskForTheMemberHimselfIsInHisInbox)
{
  std::string const newTask = "TaskName Call the Harper executor";
  ASSERT_EQ(askService(kMembersTasks).find(newTask), std::string::npos);
  runProgram([&](QMainWindow& main) {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("VedureraZeraruv"));
    QTabWidget& inboxes = tabsWith(QStringLiteral("Inbox"), &main);
    chooseTab(inboxes, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("File the probate petition"), inboxes.currentWidget());
    clickRow(inbox, QStringLiteral("File the probate petition"));
    click(QStringLiteral("New"), &main);
    QWidget& details = window(QStringLiteral("Task Details for"));
    step("new-task");
    type(named<QLineEdit>(QStringLiteral("mTaskName"), &details), QStringLiteral("Call the Harper executor"));
    click(named<QRadioButton>(QStringLiteral("mIndivCheck"), &details));
    auto& members = named<QComboBox>(QStringLiteral("mIndivSelect"), &details);
    click(members);
    QAbstractItemView& choices = listWith(QStringLiteral("Member, Demo"));
    clickRow(choices, QStringLiteral("Member, Demo"));
    press(QKeySequence(Qt::Key_Return), choices.window());
    waitFor([&] { return members.currentText() == QStringLiteral("Member, Demo"); }, "the member chosen");
    step("for-the-member");
    click(QStringLiteral("OK"), &details);
    waitUntilClosed(details, "the task details");
    QModelIndex const added = row(inbox, QStringLiteral("Call the Harper executor"));
    clickRow(inbox, QStringLiteral("Call the Harper executor"));
    step("in-the-inbox");
    EXPECT_EQ(cellOf(inbox, added, QStringLiteral("Project")), QStringLiteral("Harper estate"));
    waitFor([&] { return askService(kMembersTasks).find(newTask) != std::string::npos; },
            "the new task among the member's at the service");
  });

  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_NE(askService(kMembersTasks).find(newTask), std::string::npos);
  EXPECT_NE(askService(kHarperEstate).find(newTask), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheNewTaskIsInTheInboxAndItsProjectAfterARestart"));
}

// The second half of the journey above, in a process of its own: the program started again.
TEST_F(Journey, DISABLED_TheNewTaskIsInTheInboxAndItsProjectAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("VedureraZeraruv"));
      QTabWidget& inboxes = tabsWith(QStringLiteral("Inbox"), &main);
      chooseTab(inboxes, QStringLiteral("Inbox"));
      QAbstractItemView& inbox = listWith(QStringLiteral("Call the Harper executor"), inboxes.currentWidget());
      QModelIndex const kept = row(inbox, QStringLiteral("Call the Harper executor"));
      step("in-the-inbox-after-the-restart");
      EXPECT_EQ(cellOf(inbox, kept, QStringLiteral("Project")), QStringLiteral("Harper estate"));

      chooseTab(tabsWith(QStringLiteral("Projects"), &main), QStringLiteral("Projects"));
      doubleClickRow(listWith(QStringLiteral("Harper estate"), &main), QStringLiteral("Harper estate"));
      QWidget& project = window(QStringLiteral("Harper estate"));
      QAbstractItemView& tasks = listWith(QStringLiteral("Call the Harper executor"), &project);
      QModelIndex const task = row(tasks, QStringLiteral("Call the Harper executor"));
      step("in-its-project-after-the-restart");
      // Sent by the member himself, as the Inbox says.
      EXPECT_EQ(cellOf(tasks, task, QStringLiteral("From")).toStdString(), cellOf(inbox, kept, QStringLiteral("From")).toStdString());
      EXPECT_EQ(cellOf(tasks, task, QStringLiteral("From")).toStdString(), "Member, Demo");
      EXPECT_EQ(cellOf(tasks, task, QStringLiteral("Responsibility")), QStringLiteral("Member, Demo"));
      click(QStringLiteral("Cancel"), &project);
      waitUntilClosed(project, "the project's details");
    },
    {"-m", kMember, "-p", password()});
}

TEST_F(Journey, AProjectsListRowAndItsDetailsAgreeAndItsTasksNameSenderAndAssignee)
{
  runProgram([&](QMainWindow& main) {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("VedureraZeraruv"));
    QTabWidget& inboxes = tabsWith(QStringLiteral("Inbox"), &main);
    chooseTab(inboxes, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("File the probate petition"), inboxes.currentWidget());
    QModelIndex const inInbox = row(inbox, QStringLiteral("File the probate petition"));
    QString const sender = cellOf(inbox, inInbox, QStringLiteral("From"));
    EXPECT_EQ(sender, QStringLiteral("Archer, Ann"));
    // The task's details: when it was made, and the status bar's note gone once they are shown.
    clickRow(inbox, QStringLiteral("File the probate petition"));
    click(QStringLiteral("Details"), &main);
    QWidget& details = window(QStringLiteral("Task Details for"));
    auto& created = named<QtDateEdit>(QStringLiteral("mTaskCreationDate"), &details);
    waitFor([&] { return created.date().isValid(); }, "the task's creation date");
    step("task-details");
    waitFor([&] { return !main.statusBar()->currentMessage().startsWith(QStringLiteral("Loading Task")); },
            "the note \"Loading Task...\" gone");
    click(QStringLiteral("Cancel"), &details);
    waitUntilClosed(details, "the task's details");

    chooseTab(tabsWith(QStringLiteral("Projects"), &main), QStringLiteral("Projects"));
    QAbstractItemView& projects = listWith(QStringLiteral("Harper estate"), &main);
    QModelIndex const harper = row(projects, QStringLiteral("Harper estate"));
    QString const listedPercent = cellOf(projects, harper, QStringLiteral("Percent Complete"));
    QString const listedDue = cellOf(projects, harper, QStringLiteral("Due Date"));
    step("projects");
    doubleClickRow(projects, QStringLiteral("Harper estate"));
    QWidget& project = window(QStringLiteral("Harper estate"));
    auto& percent = named<QLineEdit>(QStringLiteral("mProjectPercentComplete"), &project);
    waitFor([&] { return !percent.text().isEmpty(); }, "the project's details");
    QAbstractItemView& tasks = listWith(QStringLiteral("File the probate petition"), &project);
    step("project-details");
    EXPECT_EQ(listedPercent.toDouble(), percent.text().toDouble()) << listedPercent.toStdString();
    // The list writes "MM/dd/yy hh:mm AP".
    EXPECT_EQ(QDate::fromString(listedDue.left(8), QStringLiteral("MM/dd/yy")).addYears(100),
              named<QtDateEdit>(QStringLiteral("mProjectDueDate"), &project).date())
      << listedDue.toStdString();
    QModelIndex const task = row(tasks, QStringLiteral("File the probate petition"));
    EXPECT_EQ(cellOf(tasks, task, QStringLiteral("From")), sender);
    EXPECT_EQ(cellOf(tasks, task, QStringLiteral("Responsibility")), QStringLiteral("Member, Demo"));
    click(QStringLiteral("Cancel"), &project);
    waitUntilClosed(project, "the project's details");
  });
}
