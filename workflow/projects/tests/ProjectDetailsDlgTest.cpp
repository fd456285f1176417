// The project details dialog: one window per project, loaded through the real outbox worker from
// the stand-in workflow centre, saved on OK with the overwrite question, cancelled after saving,
// and opened for the selected tasks with the rights they allow; its form on its own.
#include "workflow/inbox/TaskDialogOpeners.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/ProjectDetailsDlg.h"
#include "workflow/projects/ProjectDetailsDlgBase.h"
#include "workflow/projects/ProjectDigitalFileDlg.h"
#include "workflow/projects/tests/ProjectsTestSupport.h"

#include "controls/QtErrorEvent.h"
#include "controls/QtObjectFinder.h"
#include "documents/window/DigitalFileDlg.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalFileMessages.h"
#include "officedata/documents/Padlock.h"
#include "objectwidgets/SmartEvent.h"
#include "objectwidgets/SmartListViewItem.h"
#include "platform/modal/ModalQuestion.h"
#include "tests/support/WidgetTestSupport.h"
#include "tests/support/WorkflowCentreStandIn.h"
#include "utility/XException.h"
#include "workflowdata/client/RecentProjects.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/ProjectSummary.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProjectDetailsDlgTest : public ProjectsTest
{
protected:
  void SetUp() override
  {
    ProjectsTest::SetUp();
    // The answer is registered under the query name alone, so windows opened for 1001 and for 1002
    // both load this one "Audit" project. A test that needs a failing load replaces it with
    // refuse().
    centre.answerObjects("getProject", exportOf([this] { return xcptref<SmartObject>(audit()); }));
  }

  void TearDown() override
  {
    // The tests open the windows with a null parent, so no widget deletes them. They go before the
    // base tears down what they were loaded from, and a window left behind would otherwise be
    // found by name in the next test.
    deleteTopLevelWindows<ProjectDetailsDlg>();
    ProjectsTest::TearDown();
  }

  // "Audit" with the primary contact c1, and with a task that nobody is assigned to.
  xcptref<WorkflowProject> audit(bool unassignedTask = false)
  {
    xcptref<WorkflowProject> const made = project("Audit", "c1");
    if (unassignedTask) {
      SmartTransaction making(session);
      modify(made)->addTask("T0", xcptref<WorkflowTask>(new WorkflowTask()));
    }
    return made;
  }

  // The object name "ProjectDetails:" plus the project id is the key of a window. The dynamic_cast
  // gives null both when nothing was found and when the widget is of another class, so callers
  // have one value to test.
  static ProjectDetailsDlg* window(char const* id)
  {
    return dynamic_cast<ProjectDetailsDlg*>(
      QtObjectFinder::FindTopLevelWidget(QStringLiteral("ProjectDetails:") + QString::fromLatin1(id)));
  }

  static int windowsOf(char const* id)
  {
    // Counts instead of looking up, because window() gives back one widget and could not tell a
    // single window from two with the same name. Hidden top-level widgets are counted too.
    int count = 0;
    for (QWidget* each : QApplication::topLevelWidgets())
      count += each->objectName() == QStringLiteral("ProjectDetails:") + QString::fromLatin1(id) ? 1 : 0;
    return count;
  }

  // Opens the project's window and waits for the project.
  ProjectDetailsDlg* open(unsigned char rights = 0, char const* id = "1001")
  {
    // The opening hands back no window here, so the next line finds it by name. A rights value of
    // 0 stands for full rights, 2 for read only.
    ProjectDetailsDlg::OpenProjectDetails(nullptr, inbox(), id, rights, ProjectDetailsPanel::kGeneralTab);
    ProjectDetailsDlg* const dialog = window(id);
    // The window exists before its project does. Waiting for getProject() keeps the tests from
    // checking an empty form; a missing window and a load that does not arrive both end in null.
    if (!dialog || !runEventsUntil([&] { return bool(dialog->getProject()); }))
      return nullptr;
    return dialog;
  }

  // Takes a QPointer because that turns null by itself when the dialog is destroyed, where a plain
  // pointer would be left dangling and could not be asked.
  static bool gone(QPointer<ProjectDetailsDlg> const& dialog)
  {
    return runEventsUntil([&] {
      // Deferred deletions are held back by Qt until control returns to a suitable event loop
      // level, which a test body may never reach. Sending them explicitly lets a window that
      // called deleteLater() really go while the condition is polled.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return dialog.isNull();
    });
  }

  // Makes every later question answer itself with the button at the given index and notes it in
  // boxes. It stays in force until another answerer is set, so one call can cover several
  // questions.
  void answer(int index)
  {
    ModalQuestion::SetAnswerer([this, index](ModalQuestion const& question) {
      boxes.push_back(question.caption.toStdString() + " / " + question.text.toStdString());
      ModalQuestion::Answer given;
      given.index = index;
      return given;
    });
  }

  // The base class is constructed before this member, so the post office objects it takes its
  // configuration path and service from already exist.
  WorkflowCentreStandIn centre{postOfficeServer.configPath(), postOffice.service()};
  // The questions in the order they were asked, each as "caption / text". Tests clear it between
  // two phases when the earlier boxes would disturb an exact comparison.
  std::vector<std::string> boxes;
};

TEST_F(ProjectDetailsDlgTest, OneWindowPerProjectShowsTheLoadedProjectOnEveryPage)
{
  ProjectDetailsDlg* const dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Project Details for \"Audit\"");
  EXPECT_TRUE(dialog->ProjectDetailsOk->isEnabled());
  EXPECT_EQ(dialog->mPanel->mProjectName->text(), "Audit");
  EXPECT_EQ(dialog->ProjectDetailsDlgBaseLayout->itemAt(0)->widget(), dialog->mPanel);
  EXPECT_FALSE(dialog->mRequest) << "the request is let go once answered";
  // Asks for the same project again with another tab. The window is still open, so it is reused:
  // the count of windows stays at 1, and the single getProject query below shows that nothing was
  // loaded a second time.
  ProjectDetailsDlg::OpenProjectDetails(nullptr, inbox(), "1001", 0, ProjectDetailsPanel::kBudgetTab);
  EXPECT_EQ(windowsOf("1001"), 1);
  EXPECT_EQ(centre.queriesFor("getProject").size(), 1u);
  // The opening is among the member's recent projects.
  xcptref<SmartObject> const recent = RecentProjects(session, "jo").getRecentProjectsList();
  ASSERT_TRUE(recent);
  // Project 1001 was opened twice by now, yet the list holds one child: a repeated opening does
  // not add a second entry.
  EXPECT_EQ(recent->getNumChildren(), 1u);

  // Names for the pictures, in tab order, since the loop uses one index for both: page 3 is the
  // budget page and is saved as "budget".
  char const* const pages[] = {"general", "documents", "actions", "budget", "notes"};
  for (int page = 0; page < 5; ++page) {
    dialog->mPanel->Project_Details_Tab->setCurrentIndex(page);
    EXPECT_EQ(dialog->mPanel->Project_Details_Tab->currentIndex(), page);
    // Lets the newly chosen page be laid out and painted before its picture is taken.
    QApplication::processEvents();
    saveScreenshot(*dialog, pages[page]);
  }
}

TEST_F(ProjectDetailsDlgTest, AWindowWhoseDocumentsWereShownHasThemCheckedAsItGoes)
{
  // The counterpart: this window never turns to its Documents page, so its deletion must ask the
  // centre nothing.
  ProjectDetailsDlg* const quiet = open(0, "1001");
  ASSERT_NE(quiet, nullptr);
  delete quiet;
  ProjectDetailsDlg* const browsed = open(0, "1002");
  ASSERT_NE(browsed, nullptr);
  // Turning to the page is what sets mDocumentsShown, the mark that makes the difference between
  // the two windows.
  browsed->mPanel->Project_Details_Tab->setCurrentIndex(ProjectDetailsPanel::kDocumentsTab);
  ASSERT_TRUE(browsed->mPanel->mDocumentsShown);
  delete browsed;
  ASSERT_TRUE(runEventsUntil([&] { return !centre.queriesFor("checkForDigFileChange").empty(); }));
  std::vector<std::string> const checks = centre.queriesFor("checkForDigFileChange");
  // One check for two deleted windows. If the first had asked as well there would be two entries,
  // and the id in the text proves that the one sent belongs to 1002.
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_NE(checks[0].find("1002"), std::string::npos) << checks[0];
}

TEST_F(ProjectDetailsDlgTest, TheFormSizeStaysUnlessAPositionIsStored)
{
  // Stores a height of 700 and a width of 900 but no position. A size alone must not be applied.
  for (auto const& [option, value] : {std::pair{VedureraZeraruv::kHeight, 700u}, std::pair{VedureraZeraruv::kWidth, 900u}})
    VedureraZeraruv::SetOption(session, "jo", option, uint32_t(value), "ProjectDetails");
  ProjectDetailsDlg* const unplaced = open();
  ASSERT_NE(unplaced, nullptr);
  // 798 is the width the form is built with; a larger minimum size hint may widen it, hence the
  // lower bound and not an exact width.
  EXPECT_GE(unplaced->width(), 798);
  EXPECT_NE(unplaced->size(), QSize(900, 700));
  // Deleted instead of cancelled, because Cancel would store this window's own geometry over the
  // 900 by 700 that the second half depends on.
  delete unplaced;
  // The stored x position is what switches the stored geometry on: the same width and height that
  // were passed over above now give a window of 900 by 700.
  VedureraZeraruv::SetOption(session, "jo", VedureraZeraruv::kXPos, uint32_t(40), "ProjectDetails");
  ProjectDetailsDlg* const placed = open();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->geometry().size(), QSize(900, 700));
  // Cancel stores the window's geometry and closes it without saving.
  QPointer<ProjectDetailsDlg> const guard(placed);
  placed->ProjectDetailsCancel->click();
  ASSERT_TRUE(gone(guard));
  EXPECT_TRUE(centre.putsFor("updateProjectDetails").empty());
  EXPECT_EQ(VedureraZeraruv::GetUint32Option(session, "jo", VedureraZeraruv::kWidth, 0, "ProjectDetails"), 900u);
}

TEST_F(ProjectDetailsDlgTest, OkSavesWithThePrimaryContactItWasLoadedWithButNotForAReader)
{
  {
    // Rights of 2 make a reader. Its OK button works, but acts as a plain close.
    ProjectDetailsDlg* const reader = open(2);
    ASSERT_NE(reader, nullptr);
    QPointer<ProjectDetailsDlg> const guard(reader);
    reader->ProjectDetailsOk->click();
    // The window is hidden at once by the click, while the object itself lives until its deferred
    // deletion; gone() then waits for that.
    EXPECT_FALSE(reader->isVisible());
    ASSERT_TRUE(gone(guard));
    // Checked after the window has been destroyed, so a save that the click had started would have
    // shown up by now.
    EXPECT_TRUE(centre.putsFor("updateProjectDetails").empty()) << "a reader saves nothing";
  }
  ProjectDetailsDlg* const editor = open(0);
  ASSERT_NE(editor, nullptr);
  QPointer<ProjectDetailsDlg> const guard(editor);
  // Changes the name so that the put can be recognised as carrying the edited form and not the
  // project as it was loaded.
  editor->mPanel->mProjectName->setText(QStringLiteral("Audit 2026"));
  editor->ProjectDetailsOk->click();
  ASSERT_TRUE(gone(guard));
  std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor("updateProjectDetails");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_NE(puts[0].imported.find("Audit 2026"), std::string::npos);
  EXPECT_NE(puts[0].imported.find("c1"), std::string::npos) << "the primary contact goes back as loaded";
  // A first save goes out without the overwrite flag. The flag is added when the member has agreed
  // to the overwrite question, as the next test shows.
  EXPECT_EQ(puts[0].query.find("overwrite=1"), std::string::npos);
  // A plain OK saves and closes, but must not cancel the project.
  EXPECT_TRUE(centre.queriesFor("cancelProjects").empty());
}

TEST_F(ProjectDetailsDlgTest, TheOverwriteQuestionDecidesAndCancellingComesOnlyAfterASave)
{
  // From here on the centre answers a save with a conflict, which is what makes the dialog ask
  // whether to overwrite.
  centre.conflict("updateProjectDetails");
  ProjectDetailsDlg* const dialog = open();
  ASSERT_NE(dialog, nullptr);
  QPointer<ProjectDetailsDlg> const guard(dialog);
  // No: nothing is overwritten, nothing cancelled, and the window stays with OK enabled.
  std::string question;
  // With no answerer set the question comes up as a real message box, which the dialog answerer
  // then receives. That allows checking its window title and text and taking its picture.
  ModalQuestion::SetAnswerer(nullptr);
  ModalQuestion::SetDialogAnswerer([&](QDialog& box) {
    question = box.windowTitle().toStdString() + " / " + static_cast<QMessageBox&>(box).text().toStdString();
    saveScreenshot(box, "overwriteQuestion");
    // The button is found by its label, with the ampersand that marks the mnemonic, so the click
    // goes the way a member's would.
    for (QPushButton* button : box.findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("&No"))
        button->click();
  });
  // Posts the panel's request to cancel the project instead of clicking through to it. The dialog
  // answers by saving first; the queue owns the event and deletes it after delivery.
  QCoreApplication::postEvent(dialog, new QEvent(QEvent::Type(ProjectDetailsPanel::kCancelProjectEvent)));
  ASSERT_TRUE(runEventsUntil([&] { return !question.empty(); }));
  // The question being filled in only shows that the box came up. Delivering what is still queued
  // lets the consequences of the answer arrive, so the checks below would notice a window that had
  // begun to close.
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(question, std::string(WorkflowProject::kProjectModified) + " / " + WorkflowProject::kProjectModifiedDes);
  EXPECT_FALSE(guard.isNull());
  EXPECT_TRUE(dialog->ProjectDetailsOk->isEnabled());
  // One put, the one that met the conflict. Answering No sends no second attempt.
  EXPECT_EQ(centre.putsFor("updateProjectDetails").size(), 1u);
  EXPECT_TRUE(centre.queriesFor("cancelProjects").empty());

  // Yes: overwritten, then the project is cancelled, and the window goes.
  ModalQuestion::SetDialogAnswerer({});
  // Index 0 is the Yes button. The dialog answerer was removed first, so this question is answered
  // without a box.
  answer(0);
  QCoreApplication::postEvent(dialog, new QEvent(QEvent::Type(ProjectDetailsPanel::kCancelProjectEvent)));
  ASSERT_TRUE(gone(guard));
  std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor("updateProjectDetails");
  // One put from the round answered with No, then two from this round: the plain save that
  // conflicts again and the repeat after Yes. The repeat is therefore puts[2], the one with
  // overwrite=1.
  ASSERT_EQ(puts.size(), 3u);
  EXPECT_NE(puts[2].query.find("overwrite=1"), std::string::npos);
  // The cancelling goes out through the centre's queue of operations.
  ASSERT_TRUE(runEventsUntil([&] { return !centre.putsFor("cancelProjects").empty(); }));
  std::vector<WorkflowCentreStandIn::Put> const cancelled = centre.putsFor("cancelProjects");
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_NE(cancelled[0].imported.find("1001"), std::string::npos) << cancelled[0].imported;
}

TEST_F(ProjectDetailsDlgTest, AFailedSaveLeavesTheWindowUsableAndBadLoadsAreSaid)
{
  ProjectDetailsDlg* const dialog = open();
  ASSERT_NE(dialog, nullptr);
  centre.refuse("updateProjectDetails", "The centre is closed");
  // Called directly instead of through a click, so the exception reaches the test without passing
  // through Qt's signal delivery, which is not made to carry exceptions.
  EXPECT_THROW(dialog->ProjectDetailsOkClicked(), XException);
  // OK must come back after the failure, or the member could neither try again nor keep the edits.
  EXPECT_TRUE(dialog->ProjectDetailsOk->isEnabled());
  EXPECT_FALSE(dialog->mCancelAfterSave);

  // A load that fails, and an answer that is no project, each give a box and keep the window.
  answer(0);
  centre.refuse("getProject", "No such project");
  // Uses the static call and not open(), which waits for a project and would return null here,
  // although the window itself does exist.
  ProjectDetailsDlg::OpenProjectDetails(nullptr, inbox(), "7", 0, ProjectDetailsPanel::kGeneralTab);
  ProjectDetailsDlg* const missing = window("7");
  ASSERT_NE(missing, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return !boxes.empty(); }));
  EXPECT_EQ(boxes[0], "Unable to load project details / No such project");
  // Without a project there is nothing to save, so OK stays disabled in a window that is kept open
  // after a failed load.
  EXPECT_FALSE(missing->ProjectDetailsOk->isEnabled());
  ProjectDetailsDlg::OpenProjectDetails(nullptr, inbox(), "8", 0, ProjectDetailsPanel::kGeneralTab);
  ProjectDetailsDlg* const odd = window("8");
  ASSERT_NE(odd, nullptr);
  // The centre is still refusing getProject, so this window's own request would bring a second
  // refusal. It is withdrawn to leave the event made below as the one answer.
  odd->cancelRequests();
  // Puts the dialog back in the state of expecting its project, so that it takes the event as the
  // awaited answer.
  odd->mWaitingForProject = true;
  // Lives on the stack because it is passed straight to event(). A posted event would have to be
  // on the heap, since the queue deletes it.
  SmartEvent notAProject(ProjectDetailsDlg::kProjectLoadedEvent);
  {
    SmartTransaction making(session);
    notAProject.setObjectRef(xcptref<SmartObject>(new SmartObject()));
  }
  odd->event(&notAProject);
  // Two in total: the refused load of 7 and the odd answer for 8. The withdrawn request adds none.
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1], "Unable to load project details / The workflow centre did not answer with a project.");
  EXPECT_FALSE(odd->getProject());
}

TEST_F(ProjectDetailsDlgTest, TasksOpenTheirProjectsWithTheRightsTheyAllow)
{
  TaskListView list(nullptr, "tasks");
  for (char const* column : {"Task Name", "Project Name"})
    list.addColumn(QString::fromLatin1(column));
  // Extended selection lets the three rows added later be selected together, so one call has to
  // deal with them all.
  list.setSelectionMode(LegacyListView::Extended);
  answer(0);
  // The list is still empty, so there is no selection, and the call must say so instead of opening
  // anything.
  ProjectDetailsDlg::GotoProjectForTask(&list, ProjectDetailsPanel::kDocumentsTab);
  EXPECT_EQ(boxes, std::vector<std::string>{"No Task is Selected / You must first select a task."});

  struct Row
  {
    uint32_t project;
    uint8_t rights;
    char const* name;
  };
  // Three cases in one selection: 255 for rights that are not known, 1 for a project that may not
  // be opened, and 6 for one that may be edited. The refused one stands in the middle, so 1004
  // opening shows that a refusal does not end the run.
  for (Row const& row : {Row{1002, 255, "Unknown"}, Row{1003, 1, "Closed Off"}, Row{1004, 6, "Edited"}}) {
    SmartTransaction making(session);
    xcptref<TaskSummary> const summary(new TaskSummary());
    modify(summary)->setProjectID(row.project);
    modify(summary)->setProjectName(row.name);
    modify(summary)->setValue(TaskSummary::kProjectRights, row.rights);
    SmartListViewItem* const item = static_cast<SmartListView&>(list).addToList(xcptref<SmartObject>(summary));
    list.setSelected(item, true);
  }
  // Drops the box about the missing selection, so that the comparison below covers the second call
  // alone.
  boxes.clear();
  ProjectDetailsDlg::GotoProjectForTask(&list, ProjectDetailsPanel::kDocumentsTab);
  EXPECT_EQ(boxes, std::vector<std::string>{"Cannot open project / You do not have padlock permission rights to "
                                            "open the project named \"Closed Off\""});
  EXPECT_EQ(windowsOf("1003"), 0);
  ASSERT_NE(window("1002"), nullptr);
  ASSERT_NE(window("1004"), nullptr);
  // Unknown rights without the project's summary: read only, never full rights.
  EXPECT_EQ(window("1002")->mRights, 2);
  // Known rights are handed on unchanged, unlike the 255 above, which became 2.
  EXPECT_EQ(window("1004")->mRights, 6);
  EXPECT_EQ(window("1004")->mPanel->Project_Details_Tab->currentIndex(), int(ProjectDetailsPanel::kDocumentsTab));
}

// The inbox's Project and Documents commands reach the project window through the openers' table.
TEST_F(ProjectDetailsDlgTest, TheInboxsProjectCommandsOpenTheProjectOfTheSelectedTask)
{
  // Asserted before use, because the call below goes through this entry and has nothing to reach
  // if it was not filled in.
  ASSERT_TRUE(TaskDialogOpeners::Get().projectForTask);
  TaskListView list(nullptr, "tasks");
  for (char const* column : {"Task Name", "Project Name"})
    list.addColumn(QString::fromLatin1(column));
  // No question is expected. The answerer is set so that an unexpected one lands in boxes and
  // fails the last check instead of waiting for a member.
  answer(0);
  {
    SmartTransaction making(session);
    xcptref<TaskSummary> const summary(new TaskSummary());
    modify(summary)->setProjectID(1004);
    modify(summary)->setProjectName("Edited");
    modify(summary)->setValue(TaskSummary::kProjectRights, uint8_t(6));
    list.setSelected(static_cast<SmartListView&>(list).addToList(xcptref<SmartObject>(summary)), true);
  }
  // The second argument is the tab to show: 1 is the Documents page.
  TaskDialogOpeners::Get().projectForTask(&list, 1);
  ASSERT_NE(window("1004"), nullptr);
  EXPECT_EQ(window("1004")->mPanel->Project_Details_Tab->currentIndex(), int(ProjectDetailsPanel::kDocumentsTab));
  EXPECT_EQ(boxes, std::vector<std::string>{});
}

TEST_F(ProjectDetailsDlgTest, ASummaryWithoutPadlocksGivesFullRightsOnlyWhereEditingIsAllowed)
{
  // Declared outside the block so that it outlives the transaction it is created in; the rights
  // are read after that has ended.
  xcptref<ProjectSummary> summary;
  {
    SmartTransaction making(session);
    summary = xcptref<ProjectSummary>(new ProjectSummary());
  }
  // The switch is static and so shared by every test in the process. The old value is kept and put
  // back at the end, and the checks between use EXPECT, which goes on after a failure and so still
  // reaches that line.
  bool const allowed = DigitalFileDlg::ProjectInfo::MallowProjectEditing;
  DigitalFileDlg::ProjectInfo::MallowProjectEditing = false;
  // The same summary gives 2, read only, with the switch off and 0, full rights, with it on.
  // Without padlocks the switch alone decides.
  EXPECT_EQ(ProjectDetailsDlg::GetRightsForProject(summary), 2);
  DigitalFileDlg::ProjectInfo::MallowProjectEditing = true;
  EXPECT_EQ(ProjectDetailsDlg::GetRightsForProject(summary), 0);
  EXPECT_FALSE(ProjectDetailsDlg::GetPadlockCollectionFromSummary(summary));
  DigitalFileDlg::ProjectInfo::MallowProjectEditing = allowed;
}

TEST_F(ProjectDetailsDlgTest, APadlockWithoutTheMembersRightsGivesNoRight)
{
  // Padlocks 1 and 2; jo may add and edit under padlock 1 and holds no rights entry for padlock 2.
  std::string const padlocks = exportOf([] {
    xcptref<SmartObject> const root(new SmartObject());
    for (uint32_t id : {1u, 2u}) {
      xcptref<Padlock> const padlock(new Padlock());
      modify(padlock)->setPadlockID(id);
      // Each padlock is a child named after its id, "1" and "2", the same ids that the summaries
      // below list.
      modify(root)->addChild(std::to_string(id).c_str(), xcptref<SmartObject>(padlock));
    }
    return root;
  });
  store.answer("getPadlocks",
               [padlocks](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(padlocks); });
  // The member's own rights come separately from the padlocks. There is one entry, for padlock 1;
  // padlock 2 exists but is not mentioned here.
  store.setCompiledPadlocks(exportOf([] {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject> const entry(new SmartObject());
    modify(entry)->setValue("dfrPadlockID", 1u);
    // The rights constants are bit numbers, so each is shifted into its place before the two are
    // joined.
    modify(entry)->setValue("dfrRights", (1u << Padlock::RightAdd) | (1u << Padlock::RightEdit));
    modify(root)->addChild("e1", entry);
    return root;
  }));
  {
    SmartTransaction making(session);
    // Sent by jo to jo through the outbox, this message makes the padlocks be fetched anew, now
    // from the answers registered above.
    xcptref<Message> const refresh(new UpdatePadlocksMessage());
    modify(refresh)->setSender("jo");
    modify(refresh)->setRecipient("jo");
    Outbox::Get().saveMessageToOutbox(refresh);
  }
  // The fetch runs in the background. Until both padlocks are held, the rights would be worked out
  // from an older collection. The assertion stands before the switch is changed, so giving up here
  // leaves that untouched.
  ASSERT_TRUE(runEventsUntil([] {
    xcptref<SmartObject> const held = DFileManager::Get().getPadlocks();
    return held && held->getNumChildren() == 2;
  }));
  bool const allowed = DigitalFileDlg::ProjectInfo::MallowProjectEditing;
  // Editing is allowed in general, so a result of 2 below can come only from the padlocks and not
  // from the switch.
  DigitalFileDlg::ProjectInfo::MallowProjectEditing = true;
  // Takes the ids as the comma-separated text a summary stores and makes a new summary for each
  // call, so no case sees the padlocks of the one before.
  auto rightsFor = [&](char const* ids) {
    xcptref<ProjectSummary> summary;
    {
      SmartTransaction making(session);
      summary = xcptref<ProjectSummary>(new ProjectSummary());
      modify(summary)->setValue(ProjectSummary::kPadlocks, ids);
    }
    return int(ProjectDetailsDlg::GetRightsForProject(summary));
  };
  EXPECT_EQ(rightsFor("1"), 6);
  EXPECT_EQ(rightsFor("2"), 2) << "no rights entry, no right";
  // Padlock 1 alone gave 6, but padlock 2 grants nothing, and the weaker of the two decides: the
  // result falls to 2.
  EXPECT_EQ(rightsFor("1,2"), 2) << "every padlock must grant it";
  DigitalFileDlg::ProjectInfo::MallowProjectEditing = allowed;
}

TEST(ProjectDetailsDlgBaseTest, TheFormHoldsItsButtonsAtTheRightWithOkAsDefault)
{
  // This test has no fixture to prepare the application object, which Qt requires before the first
  // widget is built.
  ensureWidgetApplication();
  ProjectDetailsDlgBase form;
  EXPECT_EQ(form.objectName(), "ProjectDetailsDlgBase");
  EXPECT_EQ(form.windowTitle(), "Project Details");
  // Depending on font and style the buttons may need more room than 798 by 546, so the expected
  // size grows with the minimum size hint.
  EXPECT_EQ(form.size(), QSize(798, 546).expandedTo(form.minimumSizeHint()));
  EXPECT_TRUE(form.ProjectDetailsOk->isDefault());
  // Stands in for the panel, which the full dialog puts at the same place 0 of this layout. The
  // form is its parent and deletes it.
  auto* const filler = new QWidget(&form);
  form.ProjectDetailsDlgBaseLayout->insertWidget(0, filler);
  form.show();
  form.resize(1100, 546);
  QApplication::processEvents();
  // QRect::right() is the last column inside the rectangle, x + width - 1. In a form 1100 wide it
  // is 1088, which leaves columns 1089 to 1099, a margin of 11.
  EXPECT_EQ(form.mHelpButton->geometry().right(), form.width() - 12);
  EXPECT_LE(form.ProjectDetailsOk->width(), 70);
  // The extra width must go to the content and not to the buttons: 1100 less the margins leaves
  // the filler well above 1000, while OK stays within 70.
  EXPECT_GT(filler->width(), 1000);
  saveScreenshot(form, "form");
  // Return presses the default button, which does nothing here; Cancel rejects.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // Sent and not posted, so it has been handled when the call returns, and the event can live on
  // the stack.
  QApplication::sendEvent(&form, &enter);
  EXPECT_TRUE(form.isVisible());
  form.mHelpButton->click();
  EXPECT_TRUE(form.isVisible());
  form.ProjectDetailsCancel->click();
  EXPECT_FALSE(form.isVisible());
  // The result tells a rejection from a window that was merely hidden.
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

} // namespace
