// The workflow's journeys: the group's task claimed in the Group Inbox comes to the member's Inbox,
// and is still his once the program and the service have started again; a new task for the member
// himself reaches his Inbox and its project, and is in both after a restart; a project's list row
// and its details agree, its task table names each task's sender and assignee as the Inbox does,
// and shows a task claimed and one made just now as the Inbox holds them; the settings show the
// account's addresses and keep one added; the name format chosen in the options shows at once; a
// progress note is kept and a completed task leaves the Inbox and is closed in its project; the
// note and time of a task closed show in its details, its project's, the Inbox's lower pane and the
// day's time sheet; a task changed in its details is listed and shown so, also after a restart; a
// task suspended in the Inbox is shown suspended, and one forwarded to a colleague is his, also after
// a restart; a firm's thousand tasks given before the first start are all in the Inbox, also after a
// restart.
#include "tests/journeys/support/Journey.h"

#include "controls/QtDateEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>

namespace
{
// The tasks of the group "Probate" to claim, and the member's own, as the workflow centre answers.
std::string const kGroupsTasks =
  "/serverComm?expert=DadavediVurara&function=getAvailableTaskSummaries&department=Estates&group=Probate";
std::string const kMembersTasks = "/serverComm?expert=DadavediVurara&function=getAssignedTaskSummaries";
std::string const kTheGroupsTask = "TaskName Value the Lowell property";
// The member's estate project, with its tasks.
std::string const kHarperEstate = "/serverComm?expert=DadavediVurara&function=getProject&id=1201";
} // namespace

// The workflow tab as the member goes to it.
class WorkflowJourney : public Journey
{
protected:
  // The Inbox's lower pane, asked with its key (Ctrl+2, "Show Project Description") for the project
  // of the member's task "Review the trust deed", shows the Lowell trust's description.
  void showTheProjectsDescription(QMainWindow& main, char const* picture)
  {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("Review the trust deed"), inboxes.currentWidget());
    clickRow(inbox, QStringLiteral("Review the trust deed"));
    auto& pane = named<QTextEdit>(QStringLiteral("TaskDetailsPane"), &main);
    click(pane);
    press(QKeySequence(QStringLiteral("Ctrl+2")), &main);
    waitFor([&] { return pane.toPlainText().contains(QStringLiteral("The family trust of Henry Lowell")); },
            "the project's description in the lower pane");
    step(picture);
  }

  // The workflow tab's pages, that page shown.
  QTabWidget& showWorkflow(QMainWindow& main, QString const& page)
  {
    chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("VedureraZeraruv"));
    QTabWidget& pages = tabsWith(page, &main);
    chooseTab(pages, page);
    return pages;
  }

  // Claims the group's task on the Group Inbox page; the member's Inbox, shown, lists it.
  QAbstractItemView& claim(QMainWindow& main, QTabWidget& pages, QString const& task)
  {
    chooseTab(pages, QStringLiteral("Group Inbox"));
    clickRow(listWith(task, &main), task);
    click(QStringLiteral("Claim"), &main);
    chooseTab(pages, QStringLiteral("Inbox"));
    return listWith(task, pages.currentWidget());
  }

  // A new task of that name for the member himself, made with New on the Inbox in the project of
  // the task selected there.
  void newTaskForTheMember(QMainWindow& main, QString const& name)
  {
    newTaskFor(main, name, QStringLiteral("Member, Demo"));
  }

  // The same for another member of the firm, as the list of members names him.
  void newTaskFor(QMainWindow& main, QString const& name, QString const& assignee)
  {
    click(QStringLiteral("New"), &main);
    QWidget& details = window(QStringLiteral("Task Details for"));
    step("new-task");
    type(named<QLineEdit>(QStringLiteral("mTaskName"), &details), name);
    click(named<QRadioButton>(QStringLiteral("mIndivCheck"), &details));
    chooseMember(details, assignee);
    step("for-the-member");
    click(QStringLiteral("OK"), &details);
    waitUntilClosed(details, "the task details");
  }

  // The member, as the list of members names him, chosen in the window's assignment.
  void chooseMember(QWidget& window, QString const& assignee)
  {
    auto& members = named<QComboBox>(QStringLiteral("mIndivSelect"), &window);
    click(members);
    QAbstractItemView& choices = listWith(assignee);
    clickRow(choices, assignee);
    press(QKeySequence(Qt::Key_Return), choices.window());
    waitFor([&] { return members.currentText() == assignee; }, "the member chosen");
  }

  // Closes the task of the Inbox with Close and the close window's OK; it leaves the Inbox. The
  // Inbox, filled again after a change, can take the row's selection or the click away on a busy
  // machine: the member, seeing no window, chooses the task and Close again.
  void closeTask(QMainWindow& main, QAbstractItemView& inbox, QString const& task,
                 std::function<void(QWidget& closing)> const& fill = {})
  {
    QString const closeTitle = QStringLiteral("Close task [ ") + task + QStringLiteral(" ]");
    auto const closeWindowShown = [&] {
      for (QWidget* const shown : QApplication::topLevelWidgets())
        if (shown->isVisible() && shown->windowTitle().contains(closeTitle))
          return true;
      return false;
    };
    for (int attempt = 0; attempt < 5 && !closeWindowShown(); ++attempt) {
      clickRow(inbox, task);
      click(QStringLiteral("Close"), &main);
      for (int waited = 0; waited < 300 && !closeWindowShown(); ++waited)
        QTest::qWait(50);
    }
    QWidget& closing = window(closeTitle);
    if (fill)
      fill(closing);
    step("closing");
    click(QStringLiteral("OK"), &closing);
    waitUntilClosed(closing, "the close window");
    waitFor([&] { return !hasRow(inbox, task); }, "the task gone from the Inbox");
    step("closed");
  }

  // The date typed into the date field as it reads (MMDDYYYY): a click on the month, Home, the
  // digits.
  void typeDate(QtDateEdit& date, QString const& digits)
  {
    auto* const field = date.findChild<QLineEdit*>();
    if (!field)
      stop("no field in the date");
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
    // The keys go to the date's window, made active first: a window just opened may not be active
    // yet when the keys come, which then went to the window behind it.
    press(QKeySequence(Qt::Key_Home), date.window());
    for (QChar digit : digits)
      press(QKeySequence(Qt::Key_0 + (digit.unicode() - u'0')), date.window());
  }

  // The task's details, opened with Details from the Inbox once it is chosen there.
  QWidget& openDetails(QMainWindow& main, QAbstractItemView& inbox, QString const& task)
  {
    clickRow(inbox, task);
    click(QStringLiteral("Details"), &main);
    QWidget& details = window(QStringLiteral("Task Details for"));
    auto& name = named<QLineEdit>(QStringLiteral("mTaskName"), &details);
    waitFor([&] { return name.text() == task; }, "the task's details");
    return details;
  }

  // The petition as the member changed it in its details: the Inbox lists it with its due date, and
  // its details, opened again, show its hours and due date.
  void expectTheChangedTask(QMainWindow& main)
  {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("File the amended petition"), inboxes.currentWidget());
    EXPECT_FALSE(hasRow(inbox, QStringLiteral("File the probate petition")));
    QModelIndex const listed = row(inbox, QStringLiteral("File the amended petition"));
    step("changed-task-in-the-inbox");
    EXPECT_TRUE(cellOf(inbox, listed, QStringLiteral("Due Date")).startsWith(QStringLiteral("01/15/31")))
      << cellOf(inbox, listed, QStringLiteral("Due Date")).toStdString();
    QWidget& details = openDetails(main, inbox, QStringLiteral("File the amended petition"));
    step("changed-task-details");
    EXPECT_EQ(named<QLineEdit>(QStringLiteral("mEstimatedTimeInHours"), &details).text().toStdString(), "3.50");
    EXPECT_EQ(named<QtDateEdit>(QStringLiteral("mTaskDueDate"), &details).date(), QDate(2031, 1, 15));
    click(QStringLiteral("Cancel"), &details);
    waitUntilClosed(details, "the task details");
  }

  // The Harper estate's details, from the Projects page, list the task.
  void expectInTheHarperEstate(QMainWindow& main, QString const& task)
  {
    chooseTab(tabsWith(QStringLiteral("Projects"), &main), QStringLiteral("Projects"));
    listWith(QStringLiteral("Harper estate"), &main);
    QWidget& project = openProject(main, QStringLiteral("Harper estate"));
    clickRow(listWith(task, &project), task);
    step("task-in-its-project");
    click(QStringLiteral("Cancel"), &project);
    waitUntilClosed(project, "the project's details");
  }

  // The closed task in the project's details, once the member asks for closed tasks, reads Closed;
  // the project's percentage there is the list's.
  void expectClosedInItsProject(QMainWindow& main, QString const& projectName, QString const& task,
                                QString const& percent)
  {
    chooseTab(tabsWith(QStringLiteral("Projects"), &main), QStringLiteral("Projects"));
    QAbstractItemView& projects = listWith(projectName, &main);
    // The row is filled again once the service has the close: the member sees it come.
    waitFor([&] {
      return cellOf(projects, row(projects, projectName), QStringLiteral("Percent Complete")).toDouble() ==
             percent.toDouble();
    }, "the project's percentage in the list");
    QWidget& project = openProject(main, projectName);
    auto& shownPercent = named<QLineEdit>(QStringLiteral("mProjectPercentComplete"), &project);
    waitFor([&] { return !shownPercent.text().isEmpty(); }, "the project's details");
    auto const listsTheTask = [&] {
      for (QAbstractItemView* const view : project.findChildren<QAbstractItemView*>())
        if (hasRow(*view, task))
          return true;
      return false;
    };
    if (!listsTheTask())
      click(QStringLiteral("Show Closed Tasks"), &project);
    QAbstractItemView& listed = listWith(task, &project);
    QModelIndex const closedTask = row(listed, task);
    step("closed-task-in-its-project");
    EXPECT_EQ(cellOf(listed, closedTask, QStringLiteral("Status")).toStdString(), "Closed");
    EXPECT_EQ(shownPercent.text().toStdString(), percent.toStdString());
    click(QStringLiteral("Cancel"), &project);
    waitUntilClosed(project, "the project's details");
  }

  // The task's row in the project's details shows it as the Inbox holds it: assigned to the member.
  static void expectAsInTheInbox(QAbstractItemView& tasks, QModelIndex const& inProject)
  {
    EXPECT_EQ(cellOf(tasks, inProject, QStringLiteral("Status")).toStdString(), "Assigned");
    EXPECT_EQ(cellOf(tasks, inProject, QStringLiteral("Responsibility")).toStdString(), "Member, Demo");
  }

  // "Review the trust deed" suspended: in the Inbox still, its details' status and its row in the
  // Lowell trust's details read Suspended.
  void expectTheDeedSuspended(QMainWindow& main)
  {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("Review the trust deed"), inboxes.currentWidget());
    QWidget& details = openDetails(main, inbox, QStringLiteral("Review the trust deed"));
    step("suspended-task-details");
    EXPECT_EQ(named<QComboBox>(QStringLiteral("mTaskStatus"), &details).currentText().toStdString(), "Suspended");
    click(QStringLiteral("Cancel"), &details);
    waitUntilClosed(details, "the task details");
    expectInItsProject(main, QStringLiteral("Lowell trust"), QStringLiteral("Review the trust deed"),
                       QStringLiteral("Status"), QStringLiteral("Suspended"));
  }

  // "Notify the beneficiaries" forwarded to bob: the Harper estate's details show it as his.
  void expectTheBeneficiariesBobs(QMainWindow& main)
  {
    expectInItsProject(main, QStringLiteral("Harper estate"), QStringLiteral("Notify the beneficiaries"),
                       QStringLiteral("Responsibility"), QStringLiteral("Baker, Bob"));
  }

  // The task's row in its project's details, from the Projects page, shows the text in the column.
  void expectInItsProject(QMainWindow& main, QString const& projectName, QString const& task, QString const& column,
                          QString const& text)
  {
    QWidget& project = openProject(main, projectName);
    QAbstractItemView& tasks = listWith(task, &project);
    step("task-in-its-project");
    EXPECT_EQ(cellOf(tasks, row(tasks, task), column).toStdString(), text.toStdString());
    click(QStringLiteral("Cancel"), &project);
    waitUntilClosed(project, "the project's details");
  }

  // The project's details, opened from its row on the Projects page.
  // Workflow › Settings: "Show the Quick Task area" chosen.
  void showTheQuickTaskArea(QMainWindow& main)
  {
    expectDialog(QStringLiteral("Vesk VedureraZeraruv Settings"), [&](QDialog& settings) {
      // The settings are all there once the account's addresses have come.
      QAbstractItemView& addresses = listWith(QStringLiteral("0.0.0.0/0"), &settings);
      waitFor([&] { return addresses.isEnabled(); }, "the settings ready to change");
      auto& showQuickTask = named<QCheckBox>(QStringLiteral("mShowQuickTaskPane"), &settings);
      // The box is as wide as the window and takes clicks on its mark and text alone: the member
      // clicks its mark.
      QTest::mouseClick(&showQuickTask, Qt::LeftButton, Qt::NoModifier, QPoint(8, showQuickTask.height() / 2));
      waitFor([&] { return showQuickTask.isChecked(); }, "the Quick Task area chosen");
      step("quick-task-area-chosen");
      click(QStringLiteral("OK"), &settings);
    });
    chooseMenu(main, {QStringLiteral("VedureraZeraruv"), QStringLiteral("Settings...")});
  }

  QWidget& openProject(QMainWindow& main, QString const& name)
  {
    chooseTab(tabsWith(QStringLiteral("Projects"), &main), QStringLiteral("Projects"));
    doubleClickRow(listWith(name, &main), name);
    return window(name);
  }

  // The title of the notes list's column of the time spent, which carries the total.
  static QString timeSpentTitle(QAbstractItemView& notes)
  {
    QAbstractItemModel const* const model = notes.model();
    for (int column = 0; column < model->columnCount(); ++column) {
      QString const title = model->headerData(column, Qt::Horizontal).toString();
      if (title.startsWith(QStringLiteral("Time Spent")))
        return title;
    }
    return QString();
  }

  // The note "Deed reviewed" of 2:30 hours on the closed "Review the trust deed", and ann's sample
  // note, where the member looks for them: the Inbox's lower pane (the project's progress notes of
  // another task of the Lowell trust), the trust's Progress/Notes with its tasks' notes, the closed
  // task's own details, the petition's details, and the time sheet of the day.
  void expectTheDeedsNoteOnEveryPage(QMainWindow& main)
  {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("Prepare the annual trust accounts"), inboxes.currentWidget());
    clickRow(inbox, QStringLiteral("Prepare the annual trust accounts"));
    auto& pane = named<QTextEdit>(QStringLiteral("TaskDetailsPane"), &main);
    click(pane);
    press(QKeySequence(QStringLiteral("Ctrl+3")));
    waitFor([&] { return pane.toPlainText().contains(QStringLiteral("Deed reviewed")); },
            "the note among the project's in the Inbox's lower pane");
    step("project-notes-in-the-inbox");

    // The petition's details list ann's note.
    clickRow(inbox, QStringLiteral("File the probate petition"));
    click(QStringLiteral("Details"), &main);
    QWidget& petition = window(QStringLiteral("Task Details for"));
    chooseTab(tabsWith(QStringLiteral("Progress/Notes"), &petition), QStringLiteral("Progress/Notes"));
    auto& petitionNotes = named<QAbstractItemView>(QStringLiteral("mTaskNotesList"), &petition);
    // The list shows the first 60 characters of a longer note.
    waitFor([&] { return hasRow(petitionNotes, QStringLiteral("Ann: the court wants the original will with the petition; it...")); },
            "ann's note in the petition's details");
    step("petition-notes");
    click(QStringLiteral("Cancel"), &petition);
    waitUntilClosed(petition, "the petition's details");

    QWidget& project = openProject(main, QStringLiteral("Lowell trust"));
    auto& percent = named<QLineEdit>(QStringLiteral("mProjectPercentComplete"), &project);
    waitFor([&] { return !percent.text().isEmpty(); }, "the project's details");
    auto const listsTheTask = [&] {
      for (QAbstractItemView* const view : project.findChildren<QAbstractItemView*>())
        if (hasRow(*view, QStringLiteral("Review the trust deed")))
          return true;
      return false;
    };
    if (!listsTheTask())
      click(QStringLiteral("Show Closed Tasks"), &project);
    QAbstractItemView& tasks = listWith(QStringLiteral("Review the trust deed"), &project);
    step("closed-task-in-its-project");
    doubleClickRow(tasks, QStringLiteral("Review the trust deed"));
    QWidget& task = window(QStringLiteral("Task Details for \"Review the trust deed\""));
    chooseTab(tabsWith(QStringLiteral("Progress/Notes"), &task), QStringLiteral("Progress/Notes"));
    auto& taskNotes = named<QAbstractItemView>(QStringLiteral("mTaskNotesList"), &task);
    waitFor([&] { return hasRow(taskNotes, QStringLiteral("Deed reviewed")); }, "the note in the task's details");
    step("task-notes");
    EXPECT_TRUE(timeSpentTitle(taskNotes).contains(QStringLiteral("2.50"))) << timeSpentTitle(taskNotes).toStdString();
    click(QStringLiteral("Cancel"), &task);
    waitUntilClosed(task, "the task's details");
    chooseTab(tabsWith(QStringLiteral("Progress/Notes"), &project), QStringLiteral("Progress/Notes"));
    auto& projectNotes = named<QAbstractItemView>(QStringLiteral("mProjectNotesList"), &project);
    EXPECT_TRUE(named<QAbstractButton>(QStringLiteral("mProjectTaskNotes"), &project).isChecked());
    waitFor([&] { return hasRow(projectNotes, QStringLiteral("Deed reviewed")); }, "the note among the project's");
    step("project-notes");
    EXPECT_TRUE(timeSpentTitle(projectNotes).contains(QStringLiteral("2.50"))) << timeSpentTitle(projectNotes).toStdString();

    click(QStringLiteral("Cancel"), &project);
    waitUntilClosed(project, "the project's details");

    expectDialog(QStringLiteral("Time Sheet"), [&](QDialog& sheet) {
      auto& entries = named<QAbstractItemView>(QStringLiteral("mTimeSheetList"), &sheet);
      waitFor([&] { return hasRow(entries, QStringLiteral("Deed reviewed")); }, "the entry in the time sheet");
      step("time-sheet");
      EXPECT_EQ(cellOf(entries, row(entries, QStringLiteral("Deed reviewed")), timeSpentTitle(entries)).toStdString(),
                "2.50");
      EXPECT_TRUE(timeSpentTitle(entries).contains(QStringLiteral("2.50"))) << timeSpentTitle(entries).toStdString();
      click(QStringLiteral("Cancel"), &sheet);
    });
    chooseMenu(main, {QStringLiteral("VedureraZeraruv"), QStringLiteral("View Time Sheet")});
  }
};

TEST_F(WorkflowJourney, TheClaimedGroupTaskIsInTheInbox)
{
  ASSERT_NE(askService(kGroupsTasks).find(kTheGroupsTask), std::string::npos);
  ASSERT_EQ(askService(kMembersTasks).find(kTheGroupsTask), std::string::npos);
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Group Inbox"));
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

namespace
{
// The tasks that the firm gives the member before his program's first start, each as another
// member's program sends it: the export of one of his tasks under another name, in a new project
// of its name or added to the Harper estate, and the project the Inbox names.
struct TaskGivenBeforeTheFirstStart
{
  char const* name;
  char const* where;
  char const* project;
};
TaskGivenBeforeTheFirstStart const kTasksGivenBeforeTheFirstStart[] = {
  {"Review the Harper accounts", "&addToType=0", "Review the Harper accounts"},
  {"Call the Harper solicitor", "&addToType=1&projectID=1201", "Harper estate"},
};
} // namespace

TEST_F(WorkflowJourney, TheTasksGivenToTheMemberBeforeHisFirstStartAreInHisInboxWithTheOthers)
{
  for (TaskGivenBeforeTheFirstStart const& given : kTasksGivenBeforeTheFirstStart) {
    std::string const sent =
      withValue(askService("/serverComm?expert=DadavediVurara&function=getTask&taskID=601"), " TaskName ", given.name);
    ASSERT_EQ(askService(std::string("/serverComm?expert=DadavediVurara&function=createTask") + given.where, sent)
                .rfind("200 OK", 0),
              0u)
      << given.name;
  }
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("File the probate petition"), inboxes.currentWidget());
    step("inbox");
    for (TaskGivenBeforeTheFirstStart const& given : kTasksGivenBeforeTheFirstStart)
      EXPECT_EQ(cellOf(inbox, row(inbox, QString::fromUtf8(given.name)), QStringLiteral("Project")),
                QString::fromUtf8(given.project));
    for (char const* sample : {"Inventory the estate's assets", "Notify the beneficiaries", "Review the trust deed"})
      EXPECT_TRUE(hasRow(inbox, QString::fromUtf8(sample))) << sample;
  });
}

namespace
{
// A firm's Inbox: a thousand tasks and more given to the member, each in a project of its own, with
// the sample's five.
constexpr int kFirmsTasks = 1005;
constexpr int kSampleTasks = 5;
QString firmsTask(int n)
{
  return QStringLiteral("Firm task %1").arg(10000 + n);
}
} // namespace

// A firm's tasks given to the member before his first start are all listed once he goes to his
// Inbox, and again after a restart.
TEST_F(WorkflowJourney, AFirmsThousandTasksGivenBeforeTheFirstStartAreAllInTheInbox)
{
  std::string const sample = askService("/serverComm?expert=DadavediVurara&function=getTask&taskID=601");
  for (int n = 0; n < kFirmsTasks; ++n)
    ASSERT_EQ(askService("/serverComm?expert=DadavediVurara&function=createTask&addToType=0",
                         withValue(sample, " TaskName ", firmsTask(n).toStdString()))
                .rfind("200 OK", 0),
              0u)
      << n;
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(firmsTask(kFirmsTasks - 1), inboxes.currentWidget());
    step("inbox");
    EXPECT_EQ(inbox.model()->rowCount(), kFirmsTasks + kSampleTasks);
    for (char const* sample : {"File the probate petition", "Review the trust deed"})
      EXPECT_TRUE(hasRow(inbox, QString::fromUtf8(sample))) << sample;
    EXPECT_TRUE(hasRow(inbox, firmsTask(0)));
  });
  EXPECT_TRUE(runAfterARestart("TheFirmsTasksAreAllInTheInboxAfterARestart"));
}

TEST_F(WorkflowJourney, DISABLED_TheFirmsTasksAreAllInTheInboxAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
      QAbstractItemView& inbox = listWith(firmsTask(kFirmsTasks - 1), inboxes.currentWidget());
      auto& pane = named<QTextEdit>(QStringLiteral("TaskDetailsPane"), &main);
      waitFor([&] { return pane.toPlainText().contains(QStringLiteral("Prepare the annual trust accounts")); },
              "the first task's description in the lower pane");
      step("inbox-after-the-restart");
      EXPECT_EQ(inbox.model()->rowCount(), kFirmsTasks + kSampleTasks);
    },
    {"-m", kMember, "-p", password()});
}

TEST_F(WorkflowJourney, ANewTaskForTheMemberHimselfIsInHisInbox)
{
  std::string const newTask = "TaskName Call the Harper executor";
  ASSERT_EQ(askService(kMembersTasks).find(newTask), std::string::npos);
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("File the probate petition"), inboxes.currentWidget());
    clickRow(inbox, QStringLiteral("File the probate petition"));
    newTaskForTheMember(main, QStringLiteral("Call the Harper executor"));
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
TEST_F(WorkflowJourney, DISABLED_TheNewTaskIsInTheInboxAndItsProjectAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
      QAbstractItemView& inbox = listWith(QStringLiteral("Call the Harper executor"), inboxes.currentWidget());
      QModelIndex const kept = row(inbox, QStringLiteral("Call the Harper executor"));
      step("in-the-inbox-after-the-restart");
      EXPECT_EQ(cellOf(inbox, kept, QStringLiteral("Project")), QStringLiteral("Harper estate"));

      QWidget& project = openProject(main, QStringLiteral("Harper estate"));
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

TEST_F(WorkflowJourney, AProjectsListRowAndItsDetailsAgreeAndItsTasksNameSenderAndAssignee)
{
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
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

namespace
{
// The Lowell trust's claimed task and the new one, in the project's details and in the Inbox.
QString const kLowellTasks[] = {QStringLiteral("Value the Lowell property"), QStringLiteral("Call the Lowell heirs")};
} // namespace

TEST_F(WorkflowJourney, TheProjectsDetailsShowTheClaimedTaskAndTheNewOneAsTheInboxDoes)
{
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Group Inbox"));
    QAbstractItemView& inbox = claim(main, inboxes, QStringLiteral("Value the Lowell property"));
    clickRow(inbox, QStringLiteral("Value the Lowell property"));
    step("claimed");
    newTaskForTheMember(main, QStringLiteral("Call the Lowell heirs"));
    clickRow(inbox, QStringLiteral("Call the Lowell heirs"));
    step("new-task-in-the-inbox");

    QWidget& project = openProject(main, QStringLiteral("Lowell trust"));
    QAbstractItemView& tasks = listWith(QStringLiteral("Value the Lowell property"), &project);
    step("project-details");
    for (QString const& task : kLowellTasks) {
      row(inbox, task);
      expectAsInTheInbox(tasks, row(tasks, task));
    }
    click(QStringLiteral("Cancel"), &project);
    waitUntilClosed(project, "the project's details");
  });

  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_TRUE(runAfterARestart("TheProjectsDetailsShowTheClaimAndTheNewTaskAfterARestart"));
}

TEST_F(WorkflowJourney, DISABLED_TheProjectsDetailsShowTheClaimAndTheNewTaskAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
      QAbstractItemView& inbox = listWith(QStringLiteral("Call the Lowell heirs"), inboxes.currentWidget());
      QWidget& project = openProject(main, QStringLiteral("Lowell trust"));
      QAbstractItemView& tasks = listWith(QStringLiteral("Value the Lowell property"), &project);
      step("project-details-after-the-restart");
      for (QString const& task : kLowellTasks) {
      row(inbox, task);
      expectAsInTheInbox(tasks, row(tasks, task));
    }
      click(QStringLiteral("Cancel"), &project);
      waitUntilClosed(project, "the project's details");
    },
    {"-m", kMember, "-p", password()});
}

TEST_F(WorkflowJourney, TheSettingsShowTheAccountsAddressesAndKeepAnAddedOne)
{
  std::string const kAddresses = "/serverComm?expert=DadavediVurara&function=getAuthorizedIPs";
  runProgram([&](QMainWindow& main) {
    showWorkflow(main, QStringLiteral("Inbox"));
    expectDialog(QStringLiteral("Vesk VedureraZeraruv Settings"), [&](QDialog& settings) {
      QAbstractItemView& addresses = listWith(QStringLiteral("0.0.0.0/0"), &settings);
      waitFor([&] { return addresses.isEnabled(); }, "the address list ready to change");
      step("settings");
      click(QStringLiteral("Add"), &settings);
      QWidget* const editor = QApplication::focusWidget();
      if (!editor)
        stop("no editor for the new address");
      type(*editor, QStringLiteral("10.1.0.0/16"));
      // The click on OK ends the edit, and the address is kept.
      click(QStringLiteral("OK"), &settings);
      step("address-added");
    });
    chooseMenu(main, {QStringLiteral("VedureraZeraruv"), QStringLiteral("Settings...")});
    waitFor([&] { return askService(kAddresses).find("10.1.0.0/16") != std::string::npos; },
            "the added address at the service");
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  std::string const kept = askService(kAddresses);
  EXPECT_NE(kept.find("0.0.0.0/0"), std::string::npos) << kept;
  EXPECT_NE(kept.find("10.1.0.0/16"), std::string::npos) << kept;
}

TEST_F(WorkflowJourney, TheNameFormatChosenInTheOptionsShowsAtOnceInTheInboxAndTheOpenProjectsDetails)
{
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("File the probate petition"), inboxes.currentWidget());
    EXPECT_EQ(cellOf(inbox, row(inbox, QStringLiteral("File the probate petition")), QStringLiteral("From")),
              QStringLiteral("Archer, Ann"));
    QWidget& project = openProject(main, QStringLiteral("Harper estate"));
    QAbstractItemView& tasks = listWith(QStringLiteral("File the probate petition"), &project);
    EXPECT_EQ(cellOf(tasks, row(tasks, QStringLiteral("File the probate petition")), QStringLiteral("From")),
              QStringLiteral("Archer, Ann"));
    step("project-details-open");

    expectDialog(QStringLiteral("Options"), [&](QDialog& options) {
      auto& formats = named<QComboBox>(QStringLiteral("mNameFormatComboBox"), &options);
      click(formats);
      QAbstractItemView& choices = listWith(QStringLiteral("John Smith          [First Last]"));
      clickRow(choices, QStringLiteral("John Smith          [First Last]"));
      press(QKeySequence(Qt::Key_Return), choices.window());
      waitFor([&] { return formats.currentText().startsWith(QStringLiteral("John Smith ")); }, "the format chosen");
      step("format-chosen");
      click(QStringLiteral("OK"), &options);
    });
    chooseMenu(main, {QStringLiteral("Edit"), QStringLiteral("Options...")});

    // The task list is filled again with the names.
    waitFor([&] { return hasRow(tasks, QStringLiteral("Ann Archer")); },
            "the sender in the new format in the open project's details");
    QModelIndex const task = row(tasks, QStringLiteral("File the probate petition"));
    EXPECT_EQ(cellOf(tasks, task, QStringLiteral("From")), QStringLiteral("Ann Archer"));
    EXPECT_EQ(cellOf(tasks, task, QStringLiteral("Responsibility")), QStringLiteral("Demo Member"));
    step("project-details-follow");
    click(QStringLiteral("Cancel"), &project);
    waitUntilClosed(project, "the project's details");
    chooseTab(tabsWith(QStringLiteral("Inbox"), &main), QStringLiteral("Inbox"));
    waitFor([&] { return hasRow(inbox, QStringLiteral("Ann Archer")); }, "the sender in the new format in the Inbox");
    EXPECT_EQ(cellOf(inbox, row(inbox, QStringLiteral("File the probate petition")), QStringLiteral("From")),
              QStringLiteral("Ann Archer"));
    step("inbox-follows");
  });
}

namespace
{
std::string const kNotifyTheBeneficiaries = "TaskName Notify the beneficiaries";
std::string const kItsNotes = "/serverComm?expert=DadavediVurara&function=getTaskProgressNotes&taskID=603";
} // namespace

TEST_F(WorkflowJourney, ATasksProgressNoteIsKeptAndTheCompletedTaskLeavesTheInbox)
{
  ASSERT_NE(askService(kMembersTasks).find(kNotifyTheBeneficiaries), std::string::npos);
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("Notify the beneficiaries"), inboxes.currentWidget());
    clickRow(inbox, QStringLiteral("Notify the beneficiaries"));
    click(QStringLiteral("Progress"), &main);
    QWidget& progress = window(QStringLiteral("Record Progress made on task [ Notify the beneficiaries ]"));
    auto* const note = progress.findChild<QTextEdit*>();
    if (!note)
      stop("no field for the note");
    type(*note, QStringLiteral("Letters to the three heirs posted"));
    step("progress-note");
    click(QStringLiteral("OK"), &progress);
    waitUntilClosed(progress, "the progress window");
    waitFor([&] { return askService(kItsNotes).find("Letters to the three heirs posted") != std::string::npos; },
            "the note at the service");

    closeTask(main, inbox, QStringLiteral("Notify the beneficiaries"));
    waitFor([&] { return askService(kMembersTasks).find(kNotifyTheBeneficiaries) == std::string::npos; },
            "the task gone from the member's at the service");
  });

  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_EQ(askService(kMembersTasks).find(kNotifyTheBeneficiaries), std::string::npos);
  EXPECT_NE(askService(kItsNotes).find("Letters to the three heirs posted"), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheCompletedTaskIsClosedInItsProjectAfterARestart"));
}

TEST_F(WorkflowJourney, DISABLED_TheCompletedTaskIsClosedInItsProjectAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
      QAbstractItemView& inbox = listWith(QStringLiteral("File the probate petition"), inboxes.currentWidget());
      EXPECT_FALSE(hasRow(inbox, QStringLiteral("Notify the beneficiaries")));
      QWidget& project = openProject(main, QStringLiteral("Harper estate"));
      QAbstractItemView& tasks = listWith(QStringLiteral("File the probate petition"), &project);
      step("project-after-the-restart");
      // Closed tasks are shown once the member asks for them.
      if (!hasRow(tasks, QStringLiteral("Notify the beneficiaries")))
        click(QStringLiteral("Show Closed Tasks"), &project);
      QModelIndex const closedTask = row(tasks, QStringLiteral("Notify the beneficiaries"));
      step("closed-task-shown");
      EXPECT_EQ(cellOf(tasks, closedTask, QStringLiteral("Status")), QStringLiteral("Closed"));
      click(QStringLiteral("Cancel"), &project);
      waitUntilClosed(project, "the project's details");
    },
    {"-m", kMember, "-p", password()});
}

TEST_F(WorkflowJourney, AClaimedTaskIsStillClaimedAfterARestartOfTheServiceAndTheProgram)
{
  runProgram([&](QMainWindow& main) {
    claim(main, showWorkflow(main, QStringLiteral("Group Inbox")), QStringLiteral("Value the Lowell property"));
    step("claimed");
    waitFor([&] { return askService(kMembersTasks).find(kTheGroupsTask) != std::string::npos; },
            "the claim at the service");
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_NE(askService(kMembersTasks).find(kTheGroupsTask), std::string::npos);
  EXPECT_EQ(askService(kGroupsTasks).find(kTheGroupsTask), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheClaimedTaskIsInTheInboxAndNotInTheGroupInboxAfterARestart"));
}

TEST_F(WorkflowJourney, DISABLED_TheClaimedTaskIsInTheInboxAndNotInTheGroupInboxAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
      QAbstractItemView& inbox = listWith(QStringLiteral("Value the Lowell property"), inboxes.currentWidget());
      clickRow(inbox, QStringLiteral("Value the Lowell property"));
      step("in-the-inbox-after-the-restart");
      chooseTab(inboxes, QStringLiteral("Group Inbox"));
      auto& groupTasks = named<QAbstractItemView>(QStringLiteral("AvailableTasksListView"), inboxes.currentWidget());
      waitFor([&] { return !hasRow(groupTasks, QStringLiteral("syncing with server...")); }, "the group's tasks");
      step("group-inbox-after-the-restart");
      EXPECT_FALSE(hasRow(groupTasks, QStringLiteral("Value the Lowell property")));
    },
    {"-m", kMember, "-p", password()});
}

// A task the member gives his group "Probate", made in the Inbox for the project of the chosen
// task, is in the Group Inbox at once; he claims it there as he claims the sample's, and it is in
// his Inbox, and so after a restart of the service and of the program.
TEST_F(WorkflowJourney, ATaskGivenToTheGroupIsInTheGroupInboxAtOnceAndIsClaimed)
{
  std::string const given = "TaskName Appraise the Lowell paintings";
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    clickRow(listWith(QStringLiteral("Review the trust deed"), inboxes.currentWidget()), QStringLiteral("Review the trust deed"));
    click(QStringLiteral("New"), &main);
    QWidget& details = window(QStringLiteral("Task Details for"));
    type(named<QLineEdit>(QStringLiteral("mTaskName"), &details), QStringLiteral("Appraise the Lowell paintings"));
    click(named<QRadioButton>(QStringLiteral("mGroupCheck"), &details));
    auto& groups = named<QComboBox>(QStringLiteral("mGroupSelect"), &details);
    click(groups);
    QAbstractItemView& choices = listWith(QStringLiteral("Probate"));
    clickRow(choices, QStringLiteral("Probate"));
    press(QKeySequence(Qt::Key_Return), choices.window());
    waitFor([&] { return groups.currentText() == QStringLiteral("Probate"); }, "the group chosen");
    step("for-the-group");
    click(QStringLiteral("OK"), &details);
    waitUntilClosed(details, "the task details");
    waitFor([&] { return askService(kGroupsTasks).find(given) != std::string::npos; }, "the group's new task at the service");
    QAbstractItemView& claimed = claim(main, inboxes, QStringLiteral("Appraise the Lowell paintings"));
    clickRow(claimed, QStringLiteral("Appraise the Lowell paintings"));
    step("claimed-into-the-inbox");
    waitFor(
      [&] {
        return askService(kMembersTasks).find(given) != std::string::npos &&
               askService(kGroupsTasks).find(given) == std::string::npos;
      },
      "the claimed task among the member's at the service");
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_NE(askService(kMembersTasks).find(given), std::string::npos);
  EXPECT_EQ(askService(kGroupsTasks).find(given), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheGroupsClaimedTaskIsInTheInboxAfterARestart"));
}

TEST_F(WorkflowJourney, DISABLED_TheGroupsClaimedTaskIsInTheInboxAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
      clickRow(listWith(QStringLiteral("Appraise the Lowell paintings"), inboxes.currentWidget()),
               QStringLiteral("Appraise the Lowell paintings"));
      step("in-the-inbox-after-the-restart");
      chooseTab(inboxes, QStringLiteral("Group Inbox"));
      auto& groupTasks = named<QAbstractItemView>(QStringLiteral("AvailableTasksListView"), inboxes.currentWidget());
      waitFor([&] { return !hasRow(groupTasks, QStringLiteral("syncing with server...")); }, "the group's tasks");
      EXPECT_FALSE(hasRow(groupTasks, QStringLiteral("Appraise the Lowell paintings")));
    },
    {"-m", kMember, "-p", password()});
}

// Suspend Project(s), which the demonstration does not keep, is refused: the member is told in a
// box and in the status bar that the change was not made, in the service's words, and the project
// stays active at the service.
TEST_F(WorkflowJourney, ASuspensionTheServiceRefusesIsShownAsNotMade)
{
  std::string const activeProjects = "/serverComm?expert=DadavediVurara&function=getProjectSummaries&department=Estates&prjStatus=Active";
  runProgram([&](QMainWindow& main) {
    QTabWidget& pages = showWorkflow(main, QStringLiteral("Projects"));
    QAbstractItemView& projects = listWith(QStringLiteral("Harper estate"), pages.currentWidget());
    clickRow(projects, QStringLiteral("Harper estate"));
    step("project-chosen");
    expectBox(QStringLiteral("Suspend Confirmation"), QStringLiteral("suspend the selected project"), QStringLiteral("Yes"));
    expectBox(QStringLiteral("Change Not Made"), QStringLiteral("The demonstration service does not keep suspended projects."),
              QStringLiteral("OK"));
    chooseFromRowMenu(projects, QStringLiteral("Harper estate"), QStringLiteral("Suspend Project(s)"));
    auto const told = [&] {
      for (std::string const& shown : dialogsShown())
        if (shown.find("Change Not Made") != std::string::npos)
          return true;
      return false;
    };
    waitFor(told, "the refusal told in a box");
    step("refusal-told");
    EXPECT_TRUE(main.statusBar()->currentMessage().contains(QStringLiteral("did not make the change")))
      << main.statusBar()->currentMessage().toStdString();
  });
  EXPECT_NE(askService(activeProjects).find("ProjectName Harper estate"), std::string::npos);
}

// A task for a colleague, made in the Inbox for the project of the chosen task, is in that project's
// details, at the service in the project and in the colleague's inbox, and so after a restart of
// the service and of the program; it is not in the member's own Inbox.
TEST_F(WorkflowJourney, ATaskForAColleagueIsInItsProjectAndHisInboxAndAfterARestart)
{
  std::string const colleaguesTask = "TaskName Inspect the Kerr flat";
  std::string const bobsTasks = "/serverComm?expert=DadavediVurara&function=getAssignedTaskSummaries&assignee=bob&lastRevision=&step=0";
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("File the probate petition"), inboxes.currentWidget());
    clickRow(inbox, QStringLiteral("File the probate petition"));
    newTaskFor(main, QStringLiteral("Inspect the Kerr flat"), QStringLiteral("Baker, Bob"));
    waitFor(
      [&] {
        return askService(kHarperEstate).find(colleaguesTask) != std::string::npos &&
               askService(bobsTasks).find(colleaguesTask) != std::string::npos;
      },
      "the colleague's task in the project and in his inbox at the service");
    EXPECT_FALSE(hasRow(inbox, QStringLiteral("Inspect the Kerr flat")));
    expectInTheHarperEstate(main, QStringLiteral("Inspect the Kerr flat"));
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_NE(askService(kHarperEstate).find(colleaguesTask), std::string::npos);
  EXPECT_NE(askService(bobsTasks).find(colleaguesTask), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheColleaguesTaskIsInItsProjectAfterARestart"));
}

TEST_F(WorkflowJourney, DISABLED_TheColleaguesTaskIsInItsProjectAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      showWorkflow(main, QStringLiteral("Inbox"));
      expectInTheHarperEstate(main, QStringLiteral("Inspect the Kerr flat"));
    },
    {"-m", kMember, "-p", password()});
}

// The lower pane shows the chosen task's project description, as the service keeps it, and so
// after a restart of the service and of the program.
TEST_F(WorkflowJourney, TheLowerPaneShowsTheProjectsDescriptionAndAfterARestart)
{
  runProgram([&](QMainWindow& main) { showTheProjectsDescription(main, "project-description"); });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_TRUE(runAfterARestart("TheLowerPaneShowsTheProjectsDescriptionAfterARestart"));
}

TEST_F(WorkflowJourney, DISABLED_TheLowerPaneShowsTheProjectsDescriptionAfterARestart)
{
  runProgram([&](QMainWindow& main) { showTheProjectsDescription(main, "project-description-after-a-restart"); },
             {"-m", kMember, "-p", password()});
}

namespace
{
std::string const kTheQuickTask = "TaskName Ring the Harper bank";
} // namespace

// The member's own path: the quick task he makes in a project of its own, closed, reads Closed in
// that project's details, which are complete, as the list says; so again after a restart.
TEST_F(WorkflowJourney, ADateTypedIntoTheQuickTasksDueFillsItsMonthDayAndYear)
{
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    listWith(QStringLiteral("File the probate petition"), inboxes.currentWidget());
    showTheQuickTaskArea(main);
    auto& due = named<QtDateEdit>(QStringLiteral("mQuickTaskDueDate"), &main);
    auto* field = due.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    QString const preset = field->text();
    typeDate(due, QStringLiteral("01152027"));
    step("due-typed");
    EXPECT_EQ(field->text().toStdString(), "01/15/2027") << "from " << preset.toStdString();
    EXPECT_EQ(due.date().toString(Qt::ISODate).toStdString(), "2027-01-15");
  });
}

TEST_F(WorkflowJourney, AQuickTaskTheMemberClosesIsClosedInItsProjectWhichIsComplete)
{
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("File the probate petition"), inboxes.currentWidget());
    showTheQuickTaskArea(main);
    auto& name = named<QLineEdit>(QStringLiteral("mQuickTaskName"), &main);
    type(name, QStringLiteral("Ring the Harper bank"));
    type(named<QLineEdit>(QStringLiteral("mQuickTaskHours"), &main), QStringLiteral("2"));
    auto& addTo = named<QComboBox>(QStringLiteral("mQuickTaskProject"), &main);
    click(addTo);
    QAbstractItemView& choices = listWith(QStringLiteral("New Project"));
    clickRow(choices, QStringLiteral("New Project"));
    press(QKeySequence(Qt::Key_Return), choices.window());
    waitFor([&] { return addTo.currentText() == QStringLiteral("New Project"); }, "a new project chosen");
    step("quick-task");
    click(QStringLiteral("GO!"), &main);
    row(inbox, QStringLiteral("Ring the Harper bank"));
    step("quick-task-in-the-inbox");
    closeTask(main, inbox, QStringLiteral("Ring the Harper bank"));
    waitFor([&] { return askService(kMembersTasks).find(kTheQuickTask) == std::string::npos; },
            "the task gone from the member's at the service");
    expectClosedInItsProject(main, QStringLiteral("Ring the Harper bank"), QStringLiteral("Ring the Harper bank"),
                             QStringLiteral("100"));
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_TRUE(runAfterARestart("TheClosedQuickTaskIsClosedInItsProjectAfterARestart"));
}

TEST_F(WorkflowJourney, DISABLED_TheClosedQuickTaskIsClosedInItsProjectAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
      QAbstractItemView& inbox = listWith(QStringLiteral("File the probate petition"), inboxes.currentWidget());
      EXPECT_FALSE(hasRow(inbox, QStringLiteral("Ring the Harper bank")));
      expectClosedInItsProject(main, QStringLiteral("Ring the Harper bank"), QStringLiteral("Ring the Harper bank"),
                               QStringLiteral("100"));
    },
    {"-m", kMember, "-p", password()});
}

// The project chosen on the Projects page stays chosen through a claim on the Group Inbox, and its
// Details open it on the member's return.
TEST_F(WorkflowJourney, AfterAClaimTheChosenProjectsDetailsOpenIt)
{
  runProgram([&](QMainWindow& main) {
    QTabWidget& pages = showWorkflow(main, QStringLiteral("Projects"));
    QAbstractItemView& projects = listWith(QStringLiteral("Lowell trust"), pages.currentWidget());
    clickRow(projects, QStringLiteral("Lowell trust"));
    auto* const details = main.findChild<QAction*>(QStringLiteral("mProjectDetailsButton"));
    if (!details)
      stop("no Details command");
    waitFor([&] { return details->isEnabled(); }, "Details for the chosen project");
    step("project-chosen");
    claim(main, pages, QStringLiteral("Value the Lowell property"));
    step("claimed");
    chooseTab(pages, QStringLiteral("Projects"));
    step("projects-after-the-claim");
    ASSERT_TRUE(projects.selectionModel()->isSelected(row(projects, QStringLiteral("Lowell trust"))));
    EXPECT_TRUE(details->isEnabled()) << "Details disabled with the project drawn chosen";
    click(QStringLiteral("Details"), &main);
    QWidget& project = window(QStringLiteral("Lowell trust"));
    step("project-details");
    click(QStringLiteral("Cancel"), &project);
    waitUntilClosed(project, "the project's details");
  });
}

namespace
{
std::string const kTheDeedsNotes = "/serverComm?expert=DadavediVurara&function=getTaskProgressNotes&taskID=604";
} // namespace

// The member closes a task with the time he spent and a note: the note and its time are on every
// page that shows them, and so again after a restart of the service and the program.
TEST_F(WorkflowJourney, AClosedTasksNoteAndTimeShowInItsDetailsItsProjectTheInboxAndTheTimeSheet)
{
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("Review the trust deed"), inboxes.currentWidget());
    closeTask(main, inbox, QStringLiteral("Review the trust deed"), [&](QWidget& closing) {
      click(named<QRadioButton>(QStringLiteral("mTaskStatusTimeSpentCheck"), &closing));
      type(named<QLineEdit>(QStringLiteral("mTaskStatusTimeSpentFieldHours"), &closing), QStringLiteral("2"));
      type(named<QLineEdit>(QStringLiteral("mTaskStatusTimeSpentFieldMinutes"), &closing), QStringLiteral("30"));
      auto* const note = closing.findChild<QTextEdit*>();
      if (!note)
        stop("no field for the note");
      type(*note, QStringLiteral("Deed reviewed"));
    });
    waitFor([&] { return askService(kTheDeedsNotes).find("Deed reviewed") != std::string::npos; },
            "the note at the service");
    expectTheDeedsNoteOnEveryPage(main);
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_TRUE(runAfterARestart("TheClosedTasksNoteAndTimeShowOnEveryPageAfterARestart"));
}

TEST_F(WorkflowJourney, DISABLED_TheClosedTasksNoteAndTimeShowOnEveryPageAfterARestart)
{
  runProgram([&](QMainWindow& main) { expectTheDeedsNoteOnEveryPage(main); }, {"-m", kMember, "-p", password()});
}

namespace
{
std::string const kThePetition = "/serverComm?expert=DadavediVurara&function=getTask&taskID=602";
} // namespace

// The member changes a task in its details, opened from the Inbox: its name, hours and due date,
// the project's date left as it is. The Inbox lists it so, its details show it again and the
// service holds it; so again after a restart of the service and the program.
TEST_F(WorkflowJourney, ATaskChangedInItsDetailsIsListedAndShownSoAndAfterARestart)
{
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("File the probate petition"), inboxes.currentWidget());
    QWidget& details = openDetails(main, inbox, QStringLiteral("File the probate petition"));
    type(named<QLineEdit>(QStringLiteral("mTaskName"), &details), QStringLiteral("File the amended petition"));
    type(named<QLineEdit>(QStringLiteral("mEstimatedTimeInHours"), &details), QStringLiteral("3.5"));
    auto& due = named<QtDateEdit>(QStringLiteral("mTaskDueDate"), &details);
    typeDate(due, QStringLiteral("01152031"));
    waitFor([&] { return due.date() == QDate(2031, 1, 15); }, "the new due date");
    step("task-changed");
    expectDialog(QStringLiteral("Due Date Changed"), [&](QDialog& asked) {
      step("due-date-changed");
      click(QStringLiteral("Do Not Change"), &asked);
    });
    click(QStringLiteral("OK"), &details);
    waitUntilClosed(details, "the task details");
    waitFor([&] { return askService(kThePetition).find("TaskName File the amended petition") != std::string::npos; },
            "the changed task at the service");
    expectTheChangedTask(main);
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_NE(askService(kThePetition).find("TaskName File the amended petition"), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheChangedTaskIsListedAndShownSoAfterARestart"));
}

TEST_F(WorkflowJourney, DISABLED_TheChangedTaskIsListedAndShownSoAfterARestart)
{
  runProgram([&](QMainWindow& main) { expectTheChangedTask(main); }, {"-m", kMember, "-p", password()});
}

namespace
{
std::string const kTheDeed = "/serverComm?expert=DadavediVurara&function=getTask&taskID=604";
} // namespace

// Suspended from the Inbox's row menu, the task stays in the Inbox; its details and its project's
// show it suspended, as the service holds it; so again after a restart of the service and the
// program.
TEST_F(WorkflowJourney, ATaskSuspendedInTheInboxIsShownSuspendedAndAfterARestart)
{
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("Review the trust deed"), inboxes.currentWidget());
    chooseFromRowMenu(inbox, QStringLiteral("Review the trust deed"), QStringLiteral("Suspend Task(s)"));
    waitFor([&] { return askService(kTheDeed).find("\n Status 3 (kSuspended)") != std::string::npos; },
            "the suspended task at the service");
    expectTheDeedSuspended(main);
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_NE(askService(kTheDeed).find("\n Status 3 (kSuspended)"), std::string::npos) << askService(kTheDeed);
  EXPECT_TRUE(runAfterARestart("TheSuspendedTaskIsShownSuspendedAfterARestart"));
}

TEST_F(WorkflowJourney, DISABLED_TheSuspendedTaskIsShownSuspendedAfterARestart)
{
  runProgram([&](QMainWindow& main) { expectTheDeedSuspended(main); }, {"-m", kMember, "-p", password()});
}

// Forwarded from the Inbox to a colleague, with a note, the task leaves the member's Inbox; the
// project's details show it as the colleague's, the service has it in his inbox with the note; so
// again after a restart of the service and the program.
TEST_F(WorkflowJourney, ATaskForwardedToAColleagueIsHisInItsProjectAndAfterARestart)
{
  std::string const bobsTasks =
    "/serverComm?expert=DadavediVurara&function=getAssignedTaskSummaries&assignee=bob&lastRevision=&step=0";
  runProgram([&](QMainWindow& main) {
    QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
    QAbstractItemView& inbox = listWith(QStringLiteral("Notify the beneficiaries"), inboxes.currentWidget());
    clickRow(inbox, QStringLiteral("Notify the beneficiaries"));
    click(QStringLiteral("Forward"), &main);
    QWidget& forward = window(QStringLiteral("Forward task [ Notify the beneficiaries ]"));
    chooseMember(forward, QStringLiteral("Baker, Bob"));
    auto* const note = forward.findChild<QTextEdit*>();
    if (!note)
      stop("no field for the note");
    type(*note, QStringLiteral("Bob knows the family"));
    step("forwarding");
    click(QStringLiteral("OK"), &forward);
    waitUntilClosed(forward, "the forward window");
    waitFor([&] { return askService(bobsTasks).find(kNotifyTheBeneficiaries) != std::string::npos; },
            "the task in the colleague's inbox at the service");
    waitFor([&] { return !hasRow(inbox, QStringLiteral("Notify the beneficiaries")); }, "the task gone from the Inbox");
    step("forwarded");
    expectTheBeneficiariesBobs(main);
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_NE(askService(bobsTasks).find(kNotifyTheBeneficiaries), std::string::npos);
  EXPECT_EQ(askService(kMembersTasks).find(kNotifyTheBeneficiaries), std::string::npos);
  EXPECT_NE(askService(kItsNotes).find("Bob knows the family"), std::string::npos);
  EXPECT_TRUE(runAfterARestart("TheForwardedTaskIsTheColleaguesAfterARestart"));
}

TEST_F(WorkflowJourney, DISABLED_TheForwardedTaskIsTheColleaguesAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      QTabWidget& inboxes = showWorkflow(main, QStringLiteral("Inbox"));
      QAbstractItemView& inbox = listWith(QStringLiteral("File the probate petition"), inboxes.currentWidget());
      EXPECT_FALSE(hasRow(inbox, QStringLiteral("Notify the beneficiaries")));
      expectTheBeneficiariesBobs(main);
    },
    {"-m", kMember, "-p", password()});
}
