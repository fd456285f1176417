// The personal assistants' journeys: the Meeting Assistant started on a contact with Ctrl+Shift+W
// starts with the contact as an attendee and makes its project, which the workflow lists under
// Projects, also after a restart; its Finish leaves the member's maximized window maximized and on
// the screen.
#include "tests/journeys/support/Journey.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QTabWidget>
#include <QTextEdit>

TEST_F(Journey, TheMeetingAssistantOnAContactMakesItsProject)
{
  runProgram([&](QMainWindow& main) {
    // The member maximizes the window, as with its title bar's button.
    main.showMaximized();
    waitFor([&] { return main.isMaximized(); }, "the window maximized");
    auto& pages = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main);
    chooseTab(pages, QStringLiteral("RuzizorEdezivu"));
    clickRow(named<QAbstractItemView>(QStringLiteral("mContactListView"), &main), QStringLiteral("Archer"));
    press(QKeySequence(QStringLiteral("Ctrl+Shift+W")), &main);
    QWidget& assistants = window(QStringLiteral("Personal Assistants"));
    clickRow(listWith(QStringLiteral("Meeting Assistant"), &assistants), QStringLiteral("Meeting Assistant"));
    step("meeting-assistant-chosen");
    click(QStringLiteral("Start"), &assistants);
    QWidget& meeting = window(QStringLiteral("Meeting Assistant"));
    step("opening");
    click(QStringLiteral("Next >"), &meeting);
    // The contact selected where the assistant was started is the meeting's first attendee.
    auto& attendees = named<QTextEdit>(QStringLiteral("mtextEditAttendees"), &meeting);
    EXPECT_EQ(attendees.toPlainText(), QStringLiteral("Archer, Ann"));
    type(named<QLineEdit>(QStringLiteral("mSummary"), &meeting), QStringLiteral("Archer estate kick-off"));
    step("described");
    for (int page = 3; page <= 5; ++page) {
      click(QStringLiteral("Next >"), &meeting);
      step("page-" + std::to_string(page));
    }
    expectDialog(QStringLiteral("Add task and assign participants"), [this](QDialog& task) {
      type(named<QLineEdit>(QStringLiteral("mTaskNameLineEdit"), &task), QStringLiteral("Draft the estate inventory"));
      expectDialog(QStringLiteral("Contact Selector Dialog"), [this](QDialog& selector) {
        // The beginning of her company's name finds her.
        EXPECT_EQ(named<QComboBox>(QStringLiteral("mQueryComboBox"), &selector).currentText(),
                  QStringLiteral("Company Name"));
        type(named<QLineEdit>(QStringLiteral("mSearchForLineEdit"), &selector), QStringLiteral("Archer"));
        click(QStringLiteral("Search"), &selector);
        clickRow(listWith(QStringLiteral("Archer"), &selector), QStringLiteral("Archer"));
        step("participant-chosen");
        click(QStringLiteral("OK"), &selector);
      });
      click(QStringLiteral("Select Participant(s)"), &task);
      step("task");
      click(QStringLiteral("OK"), &task);
    });
    click(QStringLiteral("Add Task"), &meeting);
    step("task-added");
    for (int page = 6; page <= 7; ++page) {
      click(QStringLiteral("Next >"), &meeting);
      step("page-" + std::to_string(page));
    }
    click(QStringLiteral("Finish"), &meeting);
    waitUntilClosed(meeting, "the Meeting Assistant");
    step("finished");
    EXPECT_TRUE(main.isMaximized()) << "the Finish took the window out of its maximized state";
    EXPECT_TRUE(main.screen()->availableGeometry().contains(main.frameGeometry()))
      << "the Finish made the window " << main.frameGeometry().width() << " wide";
    click(QStringLiteral("Close"), &assistants);
    waitUntilClosed(assistants, "the Personal Assistants");

    chooseTab(pages, QStringLiteral("VedureraZeraruv"));
    QTabWidget& workflow = tabsWith(QStringLiteral("Projects"), &main);
    chooseTab(workflow, QStringLiteral("Projects"));
    QAbstractItemView& projects = listWith(QStringLiteral("Archer estate kick-off"), workflow.currentWidget());
    clickRow(projects, QStringLiteral("Archer estate kick-off"));
    step("listed-under-projects");
    waitFor(
      [&] {
        return askService("/serverComm?expert=DadavediVurara&function=getProjectSummaries&department=Estates"
                          "&prjStatus=Active")
                 .find("Archer estate kick-off") != std::string::npos;
      },
      "the project among the department's at the service");
  });
  ASSERT_NO_FATAL_FAILURE(restartService());
  EXPECT_TRUE(runAfterARestart("TheMeetingsProjectIsListedAfterARestart"));
}

// The second half of the journey above, in a process of its own: the program started again.
TEST_F(Journey, DISABLED_TheMeetingsProjectIsListedAfterARestart)
{
  runProgram(
    [&](QMainWindow& main) {
      chooseTab(named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &main), QStringLiteral("VedureraZeraruv"));
      QTabWidget& workflow = tabsWith(QStringLiteral("Projects"), &main);
      chooseTab(workflow, QStringLiteral("Projects"));
      QAbstractItemView& projects = listWith(QStringLiteral("Archer estate kick-off"), workflow.currentWidget());
      QString const listed =
        cellOf(projects, row(projects, QStringLiteral("Archer estate kick-off")), QStringLiteral("Percent Complete"));
      step("listed-after-the-restart");
      // Its details give the list's percentage, and the member who ran the assistant as its task's sender.
      doubleClickRow(projects, QStringLiteral("Archer estate kick-off"));
      QWidget& project = window(QStringLiteral("Archer estate kick-off"));
      auto& percent = named<QLineEdit>(QStringLiteral("mProjectPercentComplete"), &project);
      waitFor([&] { return !percent.text().isEmpty(); }, "the project's details");
      QAbstractItemView& tasks = listWith(QStringLiteral("Draft the estate inventory"), &project);
      step("project-details-after-the-restart");
      EXPECT_EQ(listed.toDouble(), percent.text().toDouble()) << listed.toStdString() << " listed";
      // Its one task is open and has no hours: nothing is done yet.
      EXPECT_EQ(listed.toDouble(), 0.0) << listed.toStdString() << " listed";
      EXPECT_EQ(cellOf(tasks, row(tasks, QStringLiteral("Draft the estate inventory")), QStringLiteral("From")).toStdString(),
                "Member, Demo");
      click(QStringLiteral("Cancel"), &project);
      waitUntilClosed(project, "the project's details");
    },
    {"-m", kMember, "-p", password()});
}
