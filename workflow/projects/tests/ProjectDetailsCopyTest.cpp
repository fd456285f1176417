// Copying a project into the project details editor and the edits back out: every page shows the
// project, the snapshot is a deep clone of it, the due date follows the host's choice, and the
// edits come back, with a half-entered expense dropped and a cancelled due-date question stopping
// the copy.
#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/projects/BudgetListView.h"
#include "workflow/projects/ProjectDetailsPanel.h"
#include "workflow/projects/tests/ProjectsTestSupport.h"
#include "workflow/templates/ActionListView.h"

#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/support/WidgetTestSupport.h"
#include "tests/support/WorkflowCentreStandIn.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/BudgetInfo.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ProjectDetailsCopyTest : public ProjectsTest
{
protected:
  void TearDown() override
  {
    panel.reset();
    ProjectsTest::TearDown();
  }

  ProjectDetailsPanel& make(bool templateMode = false, bool existing = true)
  {
    panel.reset();
    panel = std::make_unique<ProjectDetailsPanel>(nullptr, nullptr, inbox(), templateMode, existing, nullptr,
                                                  existing, 0, false);
    return *panel;
  }

  // "Audit": perpetual, deleted upon completion, half done, due March 10th 2026 at 9, with two
  // tasks, a budget line, an action and a note.
  xcptref<WorkflowProject> full()
  {
    xcptref<WorkflowProject> const made = project("Audit");
    SmartTransaction making(session);
    modify(made)->setValue(WorkflowProject::kPerpetual, true);
    modify(made)->setValue(WorkflowProject::kDeleteUponCompletion, true);
    modify(made)->setDescription("<p>Yearly</p>");
    modify(made)->setValue(WorkflowProject::kDueDaysAfter, uint32_t(12));
    modify(made)->setValue(WorkflowProject::kEstimatedHoursTotal, 8.0);
    modify(made)->setEstimatedHoursDone(4.0);
    PTime due;
    due.buildDateTime(2026, 3, 10, 9, 0, 0);
    modify(made)->setDueDate(due.getDateTime(), WorkflowTask::kDoNotChange);
    for (char const* name : {"T0", "T1"})
      modify(made)->addTask(name, xcptref<WorkflowTask>(new WorkflowTask()));
    xcptref<BudgetInfo> const line(new BudgetInfo());
    modify(line)->setExpense("Taxi");
    modify(modify(made)->getBudgetNoFail())->addChild("20260101", line);
    xcptref<Action> const action(new Action());
    modify(action)->setActionType(Action::kClose);
    modify(modify(made)->getActionsNoFail())->addChild("20260101", action);
    PTime when;
    when.setDateTime(20260301090000ull);
    modify(modify(made)->getNotesNoFail())
      ->addChild("n1", xcptref<ProgressNote>(new ProgressNote(nullptr, ProgressNote::kManual, when, "Kick-off", 5, "jo")));
    return made;
  }

  std::unique_ptr<ProjectDetailsPanel> panel;
};

TEST_F(ProjectDetailsCopyTest, EveryPageShowsTheProjectAndTheEditsComeBack)
{
  ProjectDetailsPanel& shown = make();
  // Notes asked for before there is a project come with it.
  shown.loadNotes();
  xcptref<WorkflowProject> const audit = full();
  shown.copyFrom(audit, false, 0, false);
  EXPECT_EQ(shown.mProjectName->text(), "Audit");
  EXPECT_TRUE(shown.mProjectPerpetual->isChecked());
  EXPECT_TRUE(shown.mDeleteUponCompletion->isChecked());
  EXPECT_NE(shown.mDescription->text().indexOf(QStringLiteral("Yearly")), -1);
  EXPECT_EQ(shown.mProjectPercentComplete->text(), "50");
  EXPECT_EQ(shown.mProjectDueDate->date(), QDate(2026, 3, 10));
  EXPECT_EQ(shown.mProjectDueTime->time(), QTime(9, 0));
  EXPECT_EQ(shown.mProjectTaskList->childCount(), 2);
  EXPECT_EQ(shown.mActionList->childCount(), 1);
  EXPECT_EQ(texts(shown.mBudgetList), (QStringList{"Expenses", "Taxi"}));
  EXPECT_EQ(shown.mProjectNotesList->childCount(), 1);
  EXPECT_FALSE(shown.mNotesPending);
  EXPECT_FALSE(shown.mNeedsRelatedFiles);
  EXPECT_FALSE(shown.mDueDateChanged);
  EXPECT_TRUE(shown.getProject() == audit);
  ASSERT_TRUE(shown.mOriginalProject);
  EXPECT_FALSE(shown.mOriginalProject == audit);
  EXPECT_EQ(std::string(shown.mOriginalProject->getProjectName().getConst()), "Audit");
  EXPECT_EQ(shown.mOriginalProject->getNumTasks(), 2u);
  EXPECT_EQ(shown.mOriginalProject->getDueDate().getDateTime(), audit->getDueDate().getDateTime());
  saveScreenshot(shown, "general");

  // The edits go back; an unchecked "Delete Upon Completion" goes as no value at all.
  shown.mProjectName->setText(QStringLiteral("Audit 2026 "));
  shown.mDeleteUponCompletion->setChecked(false);
  shown.mProjectPerpetual->setChecked(false);
  shown.mDescription->setText("<p>Every year</p>");
  shown.mPendingProjectName = "Audit-7";
  ASSERT_TRUE(shown.copyTo(audit, false, false));
  EXPECT_EQ(std::string(audit->getProjectName().getConst()), "Audit 2026 ");
  EXPECT_NE(std::string(audit->getDescription().getConst()).find("Every year"), std::string::npos);
  EXPECT_EQ(audit->getChildWithName(WorkflowProject::kDeleteUponCompletion), nullptr);
  EXPECT_FALSE(audit->getBoolean(WorkflowProject::kPerpetual, true));
  EXPECT_EQ(std::string(audit->getXString(WorkflowProject::kPendingProjectName, "").getConst()), "Audit-7");
  EXPECT_EQ(std::string(shown.mOriginalProject->getProjectName().getConst()), "Audit") << "the snapshot stays";

  // A second project replaces the snapshot and leaves the first whole.
  xcptref<WorkflowProject> const other = project("Other");
  shown.copyFrom(other, false, 0, false);
  EXPECT_EQ(std::string(shown.mOriginalProject->getProjectName().getConst()), "Other");
  EXPECT_EQ(std::string(audit->getProjectName().getConst()), "Audit 2026 ");
  EXPECT_EQ(audit->getNumTasks(), 2u);
  EXPECT_EQ(texts(shown.mBudgetList), QStringList{"Expenses"});
}

TEST_F(ProjectDetailsCopyTest, TheDueDateShownFollowsTheHostsChoice)
{
  xcptref<WorkflowProject> const audit = full();
  {
    // From scratch with no time of the host's: the project's own date.
    ProjectDetailsPanel& scratch = make(false, false);
    scratch.copyFrom(audit, true, 0, true);
    EXPECT_TRUE(scratch.mFromScratch);
    EXPECT_EQ(scratch.mProjectDueDate->date(), QDate(2026, 3, 10));
    // With one: that time, shown in local time.
    PTime host;
    host.buildDateTime(2026, 4, 2, 15, 30, 0);
    scratch.copyFrom(audit, true, static_cast<unsigned long>(host.getUTC()), true);
    EXPECT_EQ(scratch.mProjectDueDate->date(), QDate(2026, 4, 2));
    EXPECT_EQ(scratch.mProjectDueTime->time(), QTime(15, 30));
    // A panel marked new still wants its related-files folder.
    scratch.setNew(true);
    scratch.mNeedsRelatedFiles = true;
    scratch.copyFrom(audit, true, 0, true);
    EXPECT_TRUE(scratch.mNeedsRelatedFiles);
    scratch.setProject(xcptref<WorkflowProject>());
  }
  {
    // Started from its template: the date follows from today and the tasks' days.
    ProjectDetailsPanel& started = make(false, false);
    started.copyFrom(audit, false, 0, true);
    PTime expected;
    expected.setUTC(PTime().getUTC() + 12 * 86400);
    EXPECT_EQ(started.mProjectDueDate->date(),
              QDate(expected.getYear(), expected.getMonth(), int(expected.getDayOfMonth())));
    started.setProject(xcptref<WorkflowProject>());
  }
  // A template shows its days after the start.
  ProjectDetailsPanel& templ = make(true, false);
  templ.loadTemplateDetails(xcptref<SmartObject>(audit), "Sales\nLetters", true);
  EXPECT_EQ(templ.mNumDaysFromStart->text(), "12");
  EXPECT_EQ(std::string(templ.mLocation.getConst()), "Sales\nLetters");
}

TEST_F(ProjectDetailsCopyTest, AHalfEnteredExpenseIsDroppedAndACancelledDateQuestionStopsTheCopy)
{
  xcptref<WorkflowProject> const audit = full();
  ProjectDetailsPanel& shown = make();
  shown.copyFrom(audit, false, 0, false);
  shown.mBudgetList->setSelected(shown.mBudgetList->firstChild(), true);
  // Not while adding: a stored line that reads "New Expense" stays.
  shown.budgetNewExpenseUnder(SmartListView::AsSmartRow(shown.mBudgetList->firstChild()));
  shown.mAddingExpense = false;
  ASSERT_TRUE(shown.copyTo(audit, false, false));
  xcptref<SmartObject> const budget = audit->getBudget();
  EXPECT_EQ(budget->getNumChildrenOfType(BudgetInfo::GetType()), 2u);
  // While adding, the selected unnamed line goes, from the list and the budget.
  shown.mBudgetList->setSelected(shown.mBudgetList->firstChild(), true);
  shown.budgetNewExpenseUnder(SmartListView::AsSmartRow(shown.mBudgetList->firstChild()));
  EXPECT_EQ(budget->getNumChildrenOfType(BudgetInfo::GetType()), 3u);
  ASSERT_TRUE(shown.copyTo(audit, false, false));
  EXPECT_EQ(budget->getNumChildrenOfType(BudgetInfo::GetType()), 2u);

  // A changed due date asks; cancelling leaves the project's name as it was.
  ModalQuestion::SetDialogAnswerer(
    [](QDialog& dialog) { dialog.findChild<QPushButton*>(QStringLiteral("mCancel"))->click(); });
  shown.mProjectDueDate->setFocus();
  shown.mProjectDueDate->setDate(QDate(2026, 3, 20));
  ASSERT_TRUE(shown.mDueDateChanged);
  shown.mProjectName->setText(QStringLiteral("Renamed"));
  EXPECT_FALSE(shown.copyTo(audit, true, false));
  EXPECT_EQ(std::string(audit->getProjectName().getConst()), "Audit");
}

TEST_F(ProjectDetailsCopyTest, TheRelatedFilesComeWithTheProjectAndARefusedFolderStopsTheCopy)
{
  fileAudit();
  ProjectDetailsPanel& shown = make();
  xcptref<WorkflowProject> const audit = project("Audit", "c1");
  ASSERT_TRUE(loaded(shown.mDocuments, [&] { shown.copyFrom(audit, false, 0, false); }));
  EXPECT_NE(rowNamed(shown.mDocuments->getFileListView(), QStringLiteral("Plan.doc")), nullptr);

  // A new template whose name is taken gets no folder, and keeps its old name.
  VedureraZeraruv::SaveTemplateAddress(session, "jo", SmartPath(VedureraZeraruv::kAllDepartments, "Tax"));
  postOffice.service().on(WorkflowCentreStandIn::kExpert, "doesTemplateExist", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("200 OK\nTemplateExists");
  });
  std::vector<std::string> boxes;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    boxes.push_back(question.caption.toStdString());
    return ModalQuestion::Answer();
  });
  ProjectDetailsPanel& templ = make(true, false);
  templ.setNew(true);
  xcptref<WorkflowProject> const fresh = project("New Template");
  templ.copyFrom(fresh, false, 0, true);
  EXPECT_TRUE(templ.mNeedsRelatedFiles);
  templ.mProjectName->setText(QStringLiteral("Audit 2"));
  EXPECT_FALSE(templ.copyTo(fresh, false, true));
  EXPECT_EQ(boxes, std::vector<std::string>{"Project Already Exists"});
  EXPECT_EQ(std::string(fresh->getProjectName().getConst()), "New Template");
}

} // namespace
