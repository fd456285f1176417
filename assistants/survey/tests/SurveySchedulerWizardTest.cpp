// The survey scheduler walked offscreen over jo's office: the surveys listed from the survey branch
// of jo's custom data, Finish with two participants, and the projects the stand-in workflow centre
// was asked to start, read back as objects: the survey's files, the invitation on each
// participant's project unless secure, and the member's texts as entered.
#include "assistants/survey/tests/SurveyTestSupport.h"

#include "assistants/collaboration/pages/AddRemoveContactsPanel.h"
#include "assistants/survey/wizards/SurveyWizard.h"
#include "assistants/survey/wizards/SurveyProjects.h"
#include "assistants/survey/wizards/SurveySchedulerWizard.h"
#include "tests/support/WidgetTestSupport.h"
#include "workflowdata/model/Action.h"

#include <QComboBox>
#include <QLabel>

#include <gmock/gmock.h>

using ::testing::HasSubstr;
using ::testing::Not;

namespace
{

// Adds no behaviour: the using declarations only make inherited members public, so the tests walk
// the wizard as it is and can still read its tip texts and base path.
class OpenSurveyScheduler : public SurveySchedulerWizard
{
public:
  using SurveySchedulerWizard::SurveySchedulerWizard;
  using ExamSchedulerWizard::mTipCaption;
  using ExamSchedulerWizard::mTipCheckBoxText;
  using ExamSchedulerWizard::mTipText;
  using SurveySchedulerWizard::getBasePath;
};

class SurveySchedulerWizardTest : public SurveyWalkTest
{
protected:
  void TearDown() override
  {
    // The wizard goes before the base class destroys the resource cache and resets the plugins
    // path, so no window outlives the office it was opened over. If it is already gone, the
    // pointer is null and the delete does nothing.
    delete wizard.data();
    SurveyWalkTest::TearDown();
  }

  // The scheduler as the survey tab opens it.
  void open(bool secure)
  {
    wizard = new OpenSurveyScheduler(xcptref<SmartObject>());
    wizard->initialize();
    wizard->setSecure(secure);
    SurveyWizard::UpdateLabels(wizard);
    wizard->show();
    // The surveys arrive through the event loop, so events run until the stored one can be found;
    // findText gives -1 until then. A failed assertion here leaves only this helper, not the test
    // that called it.
    ASSERT_TRUE(runEventsUntil([&] { return wizard->mExamCombo->findText("Customer exam") >= 0; }))
      << wizard->mExamCombo->itemText(0).toStdString();
  }

  // Ann and Carl as the participants, then Finish; true once all three projects were sent.
  bool scheduleForAnnAndCarl()
  {
    // Picks up a failure inside open(), which returns to the test as if all were well. Without
    // this check the walk would go on with no survey in the list.
    if (::testing::Test::HasFatalFailure())
      return false;
    wizard->nextButton()->click();
    if (wizard->currentPage() != wizard->mPage2)
      return false;
    auto* const page = wizard->findChild<AddRemoveContactsPanel*>();
    if (!page)
      return false;
    // Hands the two contacts straight to the panel, as if they had been picked, so no selection
    // window has to be worked.
    page->existingResourceSelected(annAndCarl());
    wizard->finishButton()->click();
    // Three starts are due: one results project and one project for each of the two participants.
    // The result is false if they do not arrive in time.
    return runEventsUntil([&] { return starts().size() == 3; });
  }

  // Sorted by kind of request and not by arrival: everything sent as addProject comes first, then
  // everything sent as addProjects. The tests count on the results project being at index 0.
  std::vector<WorkflowCentreStandIn::Put> starts() const
  {
    std::vector<WorkflowCentreStandIn::Put> all = centre.putsFor("addProject");
    for (WorkflowCentreStandIn::Put const& each : centre.putsFor("addProjects"))
      all.push_back(each);
    return all;
  }

  // The projects the centre was asked to start, read back; the results project first.
  std::vector<xcptref<WorkflowProject>> sentProjects()
  {
    // A start that cannot be read as a project is reported and left out, so the list may be
    // shorter than starts(). Tests therefore assert its size before they use an index.
    std::vector<xcptref<WorkflowProject>> projects;
    for (WorkflowCentreStandIn::Put const& put : starts()) {
      EXPECT_EQ(put.error, "");
      xcptref<SmartObject> read = session.importFrom(XString(put.imported.c_str()), nullptr, nullptr);
      // A participant's project comes with its primary, beside it.
      if (read && !read->isDerivedFrom(WorkflowProject::GetType()))
        read = read->getChildOfType(WorkflowProject::GetType());
      EXPECT_TRUE(read && read->isDerivedFrom(WorkflowProject::GetType())) << put.imported;
      if (read && read->isDerivedFrom(WorkflowProject::GetType()))
        projects.emplace_back(read);
    }
    return projects;
  }

  // Keeps the order of the task's list, so front() is the first action. A task without actions
  // gives an empty vector.
  static std::vector<std::string> actionNamesOf(xcptref<WorkflowTask> const& task)
  {
    std::vector<std::string> names;
    if (xcptref<SmartObject> const actions = task->getActions())
      for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();) {
        XString name;
        // This call both hands out the name and moves the iterator on, which is why the loop has
        // no step of its own.
        it.next(&name);
        names.emplace_back(name.getConst());
      }
    return names;
  }

  // The order is that of the project's list, so tasks[1] is the begin task in a participant's
  // project.
  static std::vector<xcptref<WorkflowTask>> tasksOf(xcptref<WorkflowProject> const& project)
  {
    std::vector<xcptref<WorkflowTask>> tasks;
    if (xcptref<SmartObject> const list = project->getChildWithName(WorkflowProject::kTasks))
      for (SmartIterator it = list->getIterToFirstAbstractChild(); !it.isNull();)
        tasks.emplace_back(it.next(nullptr));
    return tasks;
  }

  // Every file an open-file action of the project opens.
  static std::vector<std::string> openedFilesOf(xcptref<WorkflowProject> const& project)
  {
    std::vector<std::string> files;
    for (xcptref<WorkflowTask> const& task : tasksOf(project))
      if (xcptref<SmartObject> const actions = task->getActions())
        for (SmartIterator it = actions->getIterToFirstAbstractChild(); !it.isNull();) {
          // The iterator has already moved on when the type is checked, so skipping an action of
          // another type cannot repeat it.
          xcptref<Action> const action(it.next(nullptr));
          if (action->getActionType() != Action::kOpenFile)
            continue;
          XString file;
          action->getBrowseFile(file);
          files.emplace_back(file.getConst());
        }
    return files;
  }

  // Becomes null by itself when the window is destroyed elsewhere, so TearDown cannot delete it a
  // second time.
  QPointer<OpenSurveyScheduler> wizard;
};

TEST_F(SurveySchedulerWizardTest, TheWindowAndItsTipSpeakOfSurveysAndListTheSurveyBranch)
{
  open(false);
  EXPECT_EQ(wizard->windowTitle().toStdString().find("Exam"), std::string::npos) << wizard->windowTitle().toStdString();
  EXPECT_STREQ(wizard->getBasePath().getConst(), "PAplugins~Survey~Surveys");
  EXPECT_STREQ(wizard->mTipCaption.getConst(), "Survey Scheduled");
  EXPECT_STREQ(wizard->mTipCheckBoxText.getConst(), "Always show this tip when a survey is scheduled");
  EXPECT_THAT(wizard->mTipText.getConst(), HasSubstr("each participant's survey"));
  // Leaving off the first letter lets one search cover both "Exam" and "exam".
  EXPECT_THAT(wizard->mTipText.getConst(), Not(HasSubstr("xam")));
  // The member's own name for the survey must stay as entered, although the window's labels around
  // it are put into survey words.
  EXPECT_EQ(wizard->mExamCombo->itemText(0), "Customer exam");
  for (QLabel const* label : wizard->findChildren<QLabel*>())
    EXPECT_EQ(label->text().indexOf("Exam"), -1) << label->text().toStdString();
  saveScreenshot(*wizard, "SurveyScheduler-page1");
  wizard->nextButton()->click();
  saveScreenshot(*wizard, "SurveyScheduler-page2");
}

TEST_F(SurveySchedulerWizardTest, EachParticipantsProjectCarriesOneInvitationFirstOnItsBeginTask)
{
  open(false);
  ASSERT_TRUE(scheduleForAnnAndCarl());
  // Opened before sentProjects() imports through the session, and kept until the end of the test
  // while the objects read are in use.
  SmartTransaction reading(session);
  std::vector<xcptref<WorkflowProject>> const projects = sentProjects();
  ASSERT_EQ(projects.size(), 3u);

  xcptref<WorkflowProject> const results = projects[0];
  EXPECT_STREQ(results->getProjectName().getConst(), "Administer Customer exam");
  // A file is listed once for each action that opens it, so equality with a single entry also
  // means that the project has just one open-file action.
  EXPECT_EQ(openedFilesOf(results), std::vector<std::string>{"SurveyAggregatedResults.html"});
  for (xcptref<WorkflowTask> const& task : tasksOf(results))
    for (std::string const& name : actionNamesOf(task))
      EXPECT_NE(name, SurveyProjects::kInvitationName);

  // Starts at 1 to pass over the results project, which was checked above and carries no
  // invitation.
  for (std::size_t p = 1; p < projects.size(); ++p) {
    xcptref<WorkflowProject> const project = projects[p];
    EXPECT_STREQ(project->getProjectName().getConst(), "Customer exam");
    std::vector<xcptref<WorkflowTask>> const tasks = tasksOf(project);
    ASSERT_GE(tasks.size(), 2u);
    // Counted over all tasks of the project, so a second invitation on another task fails the test
    // even when the begin task is right.
    int invitations = 0;
    for (xcptref<WorkflowTask> const& task : tasks)
      for (std::string const& name : actionNamesOf(task))
        invitations += name == SurveyProjects::kInvitationName ? 1 : 0;
    EXPECT_EQ(invitations, 1);
    std::vector<std::string> const begin = actionNamesOf(tasks[1]);
    ASSERT_FALSE(begin.empty());
    EXPECT_EQ(begin.front(), SurveyProjects::kInvitationName);
    xcptref<Action> const invitation(tasks[1]->getActions()->getChildWithName(SurveyProjects::kInvitationName));
    EXPECT_EQ(invitation->getActionType(), Action::kDelivery);
    EXPECT_STREQ(invitation->getSubjectText().getConst(), "Customer Satisfaction Survey");
    EXPECT_THAT(invitation->getPlainMessageText().getConst(), HasSubstr("survey:\n#FormLink#\n"));
    for (std::string const& file : openedFilesOf(project))
      EXPECT_EQ(file, "Survey.htmlf");
  }
  // The sent text holds more than the project, so the digital items are looked for in it directly.
  // The indexes match those of projects, with the results first.
  std::vector<WorkflowCentreStandIn::Put> const puts = starts();
  EXPECT_THAT(puts[0].imported, HasSubstr("DigitalItem SurveyResults.csv"));
  EXPECT_THAT(puts[0].imported, HasSubstr("DigitalItem SurveyAggregatedResults.html"));
  EXPECT_THAT(puts[1].imported, HasSubstr("DigitalItem Survey.htmlf"));
  // The whole text can be searched for the exam's file names because the member's own texts hold
  // exam words but neither of these names.
  for (WorkflowCentreStandIn::Put const& put : puts) {
    EXPECT_THAT(put.imported, Not(HasSubstr("Exam.htmlf")));
    EXPECT_THAT(put.imported, Not(HasSubstr("ExamResults.csv")));
  }
}

// All three projects are searched for the invitation, the results project included, while the
// survey's files are still expected in the results project.
TEST_F(SurveySchedulerWizardTest, SecureSurveysSendNoInvitationAndKeepTheMembersTexts)
{
  open(true);
  ASSERT_TRUE(scheduleForAnnAndCarl());
  SmartTransaction reading(session);
  std::vector<xcptref<WorkflowProject>> const projects = sentProjects();
  ASSERT_EQ(projects.size(), 3u);
  for (xcptref<WorkflowProject> const& project : projects) {
    for (xcptref<WorkflowTask> const& task : tasksOf(project))
      for (std::string const& name : actionNamesOf(task))
        EXPECT_NE(name, SurveyProjects::kInvitationName);
    // A substring is enough for both kinds of project: the results project puts "Administer "
    // before the name and the participants' projects use it alone.
    EXPECT_THAT(project->getProjectName().getConst(), HasSubstr("Customer exam"));
  }
  EXPECT_EQ(openedFilesOf(projects[0]), std::vector<std::string>{"SurveyAggregatedResults.html"});
}

} // namespace
