// The start-group-project wizard over jo's office and the stand-in workflow centre: its steps and
// the cut-down details panel of step 2, Finish queuing one start with a participant task per
// contact, the wizard held open while the start is under way, the service's answer recorded among
// the recent projects or shown as an error, and the pending projects deleted only for a wizard that
// started none.
#include "guides/StartSimpleProjectDlg.h"
#include "guides/tests/projects/ProjectWizardsTestSupport.h"

#include "controls/QtDateEdit.h"
#include "workflow/requests/ProjectMaintenanceMessages.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflow/templates/TemplateDetailsPanel.h"
#include "workflowdata/client/RecentProjects.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QTabWidget>
#include <QTextEdit>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using wizardtest::screenshot;
using wizardtest::select;
using wizardtest::shownStep;

namespace
{
class StartSimpleProjectDlgTest : public ProjectWizardsTest
{
protected:
  void SetUp() override
  {
    ProjectWizardsTest::SetUp();
    contactsPanel = open(dialog);
    details = dialog->findChild<TemplateDetailsPanel*>();
    ASSERT_TRUE(contactsPanel && details);
  }

  void TearDown() override
  {
    dialog.reset();
    ProjectWizardsTest::TearDown();
  }

  int step() { return shownStep(*dialog, *dialog); }

  // Ann and Bob chosen, step 2 shown.
  void toStepTwo()
  {
    select(*contactsPanel, {"Smith", "Smithers"});
    dialog->mNextButton->click();
    ASSERT_EQ(step(), 2);
  }

  size_t queuedOfType(char const* type)
  {
    size_t count = 0;
    SmartTransaction reading(session);
    for (xcptref<SmartObject> const& message : queued())
      count += message->isOfType(type) ? 1 : 0;
    return count;
  }

  std::unique_ptr<StartSimpleProjectDlg> dialog;
  ContactsPanel* contactsPanel = nullptr;
  TemplateDetailsPanel* details = nullptr;
};
} // namespace

TEST_F(StartSimpleProjectDlgTest, TheStepsAndTheCutDownDetailsPanel)
{
  EXPECT_EQ(dialog->objectName(), "StartSimpleProjectDlg");
  EXPECT_EQ(dialog->windowTitle(), "Start a group project");
  EXPECT_EQ(step(), 1);
  EXPECT_FALSE(dialog->mNextButton->isEnabled());
  EXPECT_FALSE(details->isVisibleTo(dialog.get()));
  EXPECT_NE(contactsPanel->getContactListView()->selectionMode(), LegacyListView::Single);

  select(*contactsPanel, {"Smith", "Smithson"});
  dialog->mNextButton->click();
  EXPECT_THAT(takeBoxes(), ElementsAre("Contact(s) missing required information: To start a project, selected "
                                       "participants are required to have an\nemail address.\n\nYou can enter this "
                                       "information using RuzizorEdezivu."));
  EXPECT_EQ(step(), 1);
  screenshot(*dialog, "start-group-project-step1");

  toStepTwo();
  EXPECT_TRUE(details->isVisibleTo(dialog.get()));
  EXPECT_TRUE(dialog->mBackButton->isVisibleTo(dialog.get()));
  EXPECT_EQ(dialog->mNextButton->text(), "Finish");
  EXPECT_EQ(details->mProjectName->text(), "Simple Project");
  EXPECT_EQ(details->mProjectName->selectedText(), "Simple Project");
  EXPECT_EQ(details->mProjectDueDate->date(), QDate(2024, 6, 6));
  ASSERT_EQ(details->Project_Details_Tab->count(), 1);
  EXPECT_EQ(details->Project_Details_Tab->tabText(0), "Project Details");
  for (QWidget* hidden : {static_cast<QWidget*>(details->mProjectPerpetual),
                          static_cast<QWidget*>(details->mProjectTasksGroup),
                          static_cast<QWidget*>(details->mProjectPercentComplete),
                          static_cast<QWidget*>(details->mProjectPercentCompleteText),
                          static_cast<QWidget*>(details->mProjectLine2seperator),
                          static_cast<QWidget*>(details->ProjectDetailsInsertButton)})
    EXPECT_FALSE(hidden->isVisibleTo(details)) << hidden->objectName().toStdString();
  screenshot(*dialog, "start-group-project-step2");

  dialog->mStep1text->click();
  EXPECT_EQ(step(), 1);
  dialog->mStep2text->click();
  EXPECT_EQ(step(), 2);
  dialog->mBackButton->click();
  EXPECT_EQ(step(), 1);
}

TEST_F(StartSimpleProjectDlgTest, FinishQueuesTheProjectWithAParticipantTaskPerContactAndWaitsForItsStart)
{
  toStepTwo();
  details->mProjectName->setText("Kick-off");
  holdOutbox();
  dialog->mNextButton->click();
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_FALSE(dialog->mNextButton->isEnabled());
  EXPECT_FALSE(dialog->mCancelButton->isEnabled());
  EXPECT_FALSE(details->isEnabled());
  // Under way, the wizard does not close.
  dialog->reject();
  dialog->close();
  EXPECT_TRUE(dialog->isVisible());

  std::vector<xcptref<SmartObject>> messages = queued();
  {
    SmartTransaction reading(session);
    std::vector<xcptref<StartProjectMessage>> starts;
    for (xcptref<SmartObject> const& message : messages)
      if (message->isOfType(StartProjectMessage::GetType()))
        starts.push_back(xcptref<StartProjectMessage>(message));
    ASSERT_EQ(starts.size(), 1u);
    xcptref<StartProjectMessage> const start = starts[0];
    EXPECT_STREQ(start->getSender().getConst(), "jo");
    EXPECT_STREQ(start->getDepartment().getConst(), "Tax");
    EXPECT_FALSE(start->shouldContinue());
    EXPECT_TRUE(start->getBoolean(StartProjectMessage::kStartInUsersDept, false));
    XStringList primaries;
    start->getPrimaries(primaries);
    ASSERT_EQ(primaries.getLength(), 1u);
    EXPECT_STREQ(primaries.getFirst(), "c1");
    xcptref<WorkflowProject> const project(start->getProject());
    XString name;
    std::vector<std::string> taskNames;
    for (SmartIterator it = project->getChildWithName(WorkflowProject::kTasks)->getIterToFirstAbstractChild();
         !it.isNull();) {
      xcptref<WorkflowTask> const task(it.next(nullptr));
      taskNames.push_back(task->getTaskName().getConst());
      EXPECT_EQ(task->getDueDate().getDate(), project->getDueDate().getDate());
      EXPECT_STREQ(task->getDescription().getConst(), "You have been designated as a participant of this project.");
    }
    EXPECT_THAT(taskNames, ElementsAre("Participant: Ann Smith", "Participant: Bob Smithers"));
    EXPECT_EQ(project->getDueDate().getDate(), 20240606u);
  }
  screenshot(*dialog, "start-group-project-waiting");

  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(runEventsUntil([&] { return dialog->result() == QDialog::Accepted && !dialog->isVisible(); }));
  {
    SmartTransaction reading(session);
    xcptref<SmartObject> const recent = RecentProjects(session, "jo").getRecentProjectsList();
    ASSERT_EQ(recent->getNumChildren(), 1u);
    xcptref<SmartObject> const entry = recent->getFirstAbstractChild(nullptr);
    EXPECT_STREQ(entry->getXString(RecentProjects::kProjectName, "").getConst(), "Kick-off");
    EXPECT_STREQ(entry->getXString(RecentProjects::kProjectID, "").getConst(), "1001");
  }
  // Started, the project is no pending one to delete.
  ASSERT_TRUE(runEventsUntil([] { return wizardtest::outboxEmpty(); }));
  holdOutbox();
  dialog.reset();
  EXPECT_EQ(queuedOfType(DeletePendingProjectsMessage::GetType()), 0u);
}

TEST_F(StartSimpleProjectDlgTest, AnErrorAnswerIsShownAndLeavesTheWizardEditable)
{
  centre.refuse("addProjects", "Project limit reached");
  toStepTwo();
  dialog->mNextButton->click();
  ASSERT_TRUE(runEventsUntil([&] { return !boxes.empty(); }));
  EXPECT_THAT(takeBoxes(), ElementsAre("Error: Project limit reached"));
  EXPECT_EQ(step(), 2);
  EXPECT_TRUE(dialog->mNextButton->isEnabled());
  EXPECT_TRUE(dialog->mBackButton->isEnabled());
  EXPECT_TRUE(dialog->mCancelButton->isEnabled());
  EXPECT_TRUE(details->isEnabled());
  EXPECT_TRUE(dialog->isVisible());
}

TEST_F(StartSimpleProjectDlgTest, ACancelledWizardDeletesThePendingProjectsOnce)
{
  for (int cancelOn : {1, 2}) {
    SCOPED_TRACE(cancelOn);
    if (cancelOn == 2)
      toStepTwo();
    holdOutbox();
    dialog->mCancelButton->click();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    dialog.reset();
    EXPECT_EQ(queuedOfType(DeletePendingProjectsMessage::GetType()), 1u);
    Outbox::Get().setInternetConnection(true);
    ASSERT_TRUE(runEventsUntil([] { return wizardtest::outboxEmpty(); }));
    EXPECT_EQ(centre.queriesFor("deletePendingProjects").size(), size_t(cancelOn));
    contactsPanel = open(dialog);
    details = dialog->findChild<TemplateDetailsPanel*>();
  }
}
