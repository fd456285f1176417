// The task editor's assignment area: the same-as choice of an earlier task of the project through
// the "Select" dialog, the status that follows the choice, the assignee stored (a token without a
// full name), the choice remembered for the next new task, and when a changed assignee is a
// transfer.
#include "workflow/inbox/tests/TaskDetailsTestSupport.h"

#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflow/inbox/TaskCheckList.h"
#include "workflow/inbox/TaskSelectDlg.h"
#include "workflow/inbox/TaskSelectPanel.h"

#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/SameAsAssignee.h"

#include <QComboBox>
#include <QRadioButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

class TaskDetailsAssignmentTest : public TaskDetailsTest
{
protected:
  xcptref<WorkflowProject> estate() { return named(project({{501, "Draft the will"}, {502, "Sign the will"}, {503, "File the will"}})); }

  // The editor finds a project's related items by its name.
  xcptref<WorkflowProject> named(xcptref<WorkflowProject> const& of)
  {
    SmartTransaction naming(session);
    modify(of)->setName("1001");
    return of;
  }

  // The editor of the project's task named, as the project window holds it.
  TaskDetailsPanel* projectEditor(xcptref<WorkflowProject> const& of, char const* name)
  {
    xcptref<WorkflowTask> const task(of->getChildWithName(WorkflowProject::kTasks)->getChildWithName(name));
    return editor(task, {.savedByCaller = true, .project = of});
  }

  // Answers the "Select" dialog: picks the row of the task named (none: OK as it is), or cancels.
  std::vector<std::string> rowsShown;
  void answerSelect(char const* pick, bool accept = true)
  {
    ModalQuestion::SetDialogAnswerer([this, pick, accept](QDialog& dialog) {
      auto* const select = dynamic_cast<TaskSelectDlg*>(&dialog);
      ASSERT_NE(select, nullptr);
      rowsShown.clear();
      TaskCheckList* const list = select->getPanel()->mTaskSelectList;
      for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling()) {
        auto* const item = dynamic_cast<SmartCheckListItem*>(row);
        XString name;
        item->getObjectRef()->getName(name);
        rowsShown.push_back(std::string(name.getConst()) + (item->isOn() ? "*" : ""));
        if (pick && name == pick)
          select->getPanel()->taskSelectListClicked(item);
      }
      saveScreenshot(dialog, "TaskSelectDlg-from-task-editor");
      (accept ? select->TaskSelectOK : select->TaskSelectCancel)->click();
    });
  }

  static int positionOf(xcptref<Assignee> const& assignee)
  {
    EXPECT_TRUE(assignee->isDerivedFrom(SameAsAssignee::GetType()));
    return int(xcptref<SameAsAssignee>(assignee)->getTaskIndex());
  }
};

TEST_F(TaskDetailsAssignmentTest, TheSameAsPickerOffersTheEligibleTasksAndKeepsTheChoice)
{
  xcptref<WorkflowProject> const of = estate();
  TaskDetailsPanel* const p = projectEditor(of, "503");
  EXPECT_EQ(p->mTaskAssignmentSelectPrevTaskButton->text(), "<selected task>");

  answerSelect("502");
  p->mTaskAssignmentSelectPrevTaskButton->setEnabled(true);
  p->mTaskAssignmentSelectPrevTaskButton->click();
  EXPECT_THAT(rowsShown, UnorderedElementsAre("501", "502")) << "the task itself is no candidate";
  EXPECT_EQ(p->mTaskAssignmentSelectPrevTaskButton->text(), "Sign the will");
  p->taskAssignmentSelectPrevTaskCheckClicked();
  EXPECT_EQ(positionOf(p->getAssignedInfoFromDlg()), 1);

  // The next picking starts from the choice; a cancel changes nothing.
  answerSelect("501", false);
  p->mTaskAssignmentSelectPrevTaskButton->click();
  EXPECT_THAT(rowsShown, UnorderedElementsAre("501", "502*"));
  EXPECT_EQ(p->mTaskAssignmentSelectPrevTaskButton->text(), "Sign the will");
  EXPECT_EQ(positionOf(p->getAssignedInfoFromDlg()), 1);
  EXPECT_THAT(asked, IsEmpty());

  answerSelect("501");
  p->mTaskAssignmentSelectPrevTaskButton->click();
  EXPECT_EQ(p->mTaskAssignmentSelectPrevTaskButton->text(), "Draft the will");
  EXPECT_EQ(positionOf(p->getAssignedInfoFromDlg()), 0);
  saveScreenshot(*p, "TaskDetailsPanel-same-as");
}

TEST_F(TaskDetailsAssignmentTest, NoCandidatesOrAChoiceOutsideTheProjectIsABoxAndChangesNothing)
{
  xcptref<WorkflowProject> const alone = named(project({{501, "Draft the will"}}));
  TaskDetailsPanel* const p = projectEditor(alone, "501");
  ModalQuestion::SetDialogAnswerer([](QDialog&) { ADD_FAILURE() << "no dialog without candidates"; });
  p->taskAssignmentSelectPrevTaskButtonClicked();
  EXPECT_THAT(asked, ElementsAre("No prior tasks to select: There are no prior tasks from which to select."));

  // A candidate the project does not hold (the project changed while the dialog was open).
  xcptref<WorkflowProject> const other = estate();
  xcptref<SmartObject> const foreign = copiesOf(other, {"503"});
  {
    SmartTransaction renaming(session);
    xcptref<SmartObject> const copy = foreign->getChildWithName("503");
    modify(foreign)->giveChild("503", foreign, "999");
  }
  answerSelect("999");
  EXPECT_FALSE(p->getSameAsSelection(foreign, nullptr, alone));
  EXPECT_EQ(p->mTaskAssignmentSelectPrevTaskButton->text(), "<selected task>");
  EXPECT_FALSE(p->getAssignedInfoFromDlg()->isDerivedFrom(SameAsAssignee::GetType()));

  // Accepted without a choice.
  answerSelect(nullptr);
  EXPECT_TRUE(p->getSameAsSelection(foreign, nullptr, alone));
  EXPECT_EQ(p->mTaskAssignmentSelectPrevTaskButton->text(), "<selected task>");
}

TEST_F(TaskDetailsAssignmentTest, WithoutAProjectTheSameAsChoiceIsHiddenAndTheStatusFollowsTheChoice)
{
  TaskDetailsPanel* const loose = editor(loadedTask({}), {});
  EXPECT_TRUE(loose->mTaskAssignmentSelectPrevTaskCheck->isHidden());
  EXPECT_TRUE(loose->mAssignmentORtext->isHidden());

  // A new task's status cannot be chosen by hand: the save takes it from the choice, available for a
  // group and assigned for anyone else.
  xcptref<WorkflowProject> const of = estate();
  xcptref<WorkflowTask> const fresh = loadedTask({.status = WorkflowTask::kAvailable});
  TaskDetailsPanel* const p = editor(fresh, {.isNew = true, .savedByCaller = true, .project = of});
  TaskAssignmentPanel* const a = p->getTaskAssignmentPanel();
  struct Case
  {
    QRadioButton* choice;
    int status;
  };
  for (Case const& c : {Case{a->mGroupCheck, WorkflowTask::kAvailable}, Case{a->mIndivCheck, WorkflowTask::kAssigned},
                        Case{a->mGroupCheck, WorkflowTask::kAvailable}, Case{a->mOtherCheck, WorkflowTask::kAssigned},
                        Case{a->mGroupCheck, WorkflowTask::kAvailable},
                        Case{a->mAnyContactCheck, WorkflowTask::kAssigned},
                        Case{a->mGroupCheck, WorkflowTask::kAvailable},
                        Case{p->mTaskAssignmentSelectPrevTaskCheck, WorkflowTask::kAssigned}}) {
    c.choice->click();
    p->enableAssignmentWidgets();
    EXPECT_EQ(p->mTaskStatus->currentIndex(), c.status) << c.choice->objectName().toStdString();
  }
  EXPECT_TRUE(p->mTaskAssignmentSelectPrevTaskButton->isEnabled());
  EXPECT_FALSE(a->mGroupCheck->isChecked());
}

TEST_F(TaskDetailsAssignmentTest, ATokenAssigneeStoresNoFullNameAndAMemberStoresTheListsName)
{
  xcptref<WorkflowProject> const of = estate();
  xcptref<WorkflowTask> const task(of->getChildWithName(WorkflowProject::kTasks)->getChildWithName("501"));
  TaskDetailsPanel* const p = editor(task, {.savedByCaller = true, .project = of});
  TaskAssignmentPanel* const a = p->getTaskAssignmentPanel();
  {
    SmartTransaction clearing(session);
    modify(task)->setValue(WorkflowTask::kAssignedFullName, "before");
  }
  a->mOtherCheck->click();
  a->mOtherButton->setText("(AssignedTo)");
  p->saveAssignment(task);
  EXPECT_EQ(std::string(task->getAssignedTo(false).getConst()), "#AssignedTo#");
  EXPECT_EQ(std::string(task->getXString(WorkflowTask::kAssignedFullName, "").getConst()), "before");

  a->mIndivCheck->click();
  ASSERT_GT(a->mIndivSelect->count(), 0);
  a->mIndivSelect->setCurrentIndex(0);
  p->saveAssignment(task);
  EXPECT_EQ(task->getXString(WorkflowTask::kAssignedFullName, "").getConst(),
            a->mIndivSelect->currentText().toStdString());
}

TEST_F(TaskDetailsAssignmentTest, ARememberedSameAsChoiceIsTakenOnlyWithAProjectThatHasItsLeader)
{
  auto remember = [this](uint32_t position) {
    SmartTransaction storing(session);
    VedureraZeraruv::SetOption(session, "jo", "AssigneeSelection",
                               xcptref<SmartObject>(new SameAsAssignee(position)), nullptr);
  };
  xcptref<WorkflowProject> const of = estate();
  struct Case
  {
    uint32_t position;
    bool withProject;
    bool sameAs;
    char const* button;
  };
  for (Case const& c : {Case{1, true, true, "Sign the will"}, Case{1, false, false, "<selected task>"},
                        Case{7, true, false, "<selected task>"}}) {
    remember(c.position);
    xcptref<WorkflowTask> const fresh = loadedTask({.name = ""});
    Flags flags{.isNew = true, .savedByCaller = true};
    if (c.withProject)
      flags.project = of;
    TaskDetailsPanel* const p = editor(fresh, flags);
    EXPECT_EQ(p->mTaskAssignmentSelectPrevTaskCheck->isChecked(), c.sameAs) << c.position << c.withProject;
    EXPECT_EQ(p->mTaskAssignmentSelectPrevTaskButton->text().toStdString(), c.button);
  }
}

TEST_F(TaskDetailsAssignmentTest, OnlyADifferentAssigneeIsATransferAndItLeavesANote)
{
  using Make = std::function<void(xcptref<WorkflowTask>)>;
  struct Case
  {
    char const* what;
    Make held;
    std::function<Assignee*()> chosen;
    bool transfer;
  };
  std::vector<Case> const cases{
      {"nobody before", [](xcptref<WorkflowTask> t) { modify(t)->deleteChild(WorkflowTask::kAssignee); },
       [] { return new IndividualAssignee("jo"); }, true},
      {"the same member", [](xcptref<WorkflowTask> t) { modify(t)->assignToIndividual("jo", nullptr, nullptr); },
       [] { return new IndividualAssignee("jo"); }, false},
      {"another member", [](xcptref<WorkflowTask> t) { modify(t)->assignToIndividual("jo", nullptr, nullptr); },
       [] { return new IndividualAssignee("dee"); }, true},
      {"the same group", [](xcptref<WorkflowTask> t) { modify(t)->assignToGroup("Wills", "Estates"); },
       [] { return new GroupAssignee("Wills", "Estates"); }, false},
      {"another group", [](xcptref<WorkflowTask> t) { modify(t)->assignToGroup("Wills", "Estates"); },
       [] { return new GroupAssignee("Trusts", "Estates"); }, true},
      {"the same contact, someone else there", [](xcptref<WorkflowTask> t) { modify(t)->assignToContact("c1", "Smith"); },
       [] { return new AnyContactAssignee("c1", "Smith, Ann"); }, false},
      {"another contact", [](xcptref<WorkflowTask> t) { modify(t)->assignToContact("c1", "Smith"); },
       [] { return new AnyContactAssignee("c2", "Jones"); }, true},
  };
  xcptref<WorkflowTask> const task = loadedTask({});
  TaskDetailsPanel* const p = editor(task, {});
  for (Case const& c : cases) {
    SmartTransaction comparing(session);
    c.held(task);
    xcptref<Assignee> const chosen(c.chosen());
    EXPECT_EQ(p->shouldTransfer(task, chosen), c.transfer) << c.what;
    modify(chosen)->shatter();
  }

  // A transfer is carried out with a note of action 5 for the new assignee.
  {
    SmartTransaction resetting(session);
    modify(task)->assignToIndividual("dee", nullptr, nullptr);
  }
  TaskAssignmentPanel* const a = p->getTaskAssignmentPanel();
  a->mOtherCheck->click();
  a->mOtherButton->setText("(Assigner)");
  p->handleTransfer(task);
  ASSERT_TRUE(task->getTransferAssignee());
  EXPECT_EQ(std::string(task->getTransferAssignee()->getAssignee().getConst()), "#Assigner#");
  xcptref<SmartObject> const notes = task->getNotes();
  ASSERT_TRUE(notes);
  ASSERT_EQ(notes->getNumChildren(), 1u);
  xcptref<ProgressNote> const note(notes->getChildWithName(notes->getChildName(0).getConst()));
  EXPECT_EQ(note->getAction(), ProgressNote::kTaskTransferred);
  EXPECT_EQ(std::string(note->getXString(ProgressNote::kTo, "").getConst()), "#Assigner#");

  // The same assignee again is no second transfer.
  {
    SmartTransaction moving(session);
    modify(task)->assignTo(xcptref<Assignee>(new IndividualAssignee("#Assigner#")));
  }
  p->handleTransfer(task);
  EXPECT_EQ(task->getNotes()->getNumChildren(), 1u);
}

} // namespace
