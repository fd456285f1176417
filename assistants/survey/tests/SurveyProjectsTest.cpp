// The survey projects made from the exam scheduler's: the survey's files, the invitation on each
// participant's project, and everything the member entered left as it was.
#include "assistants/survey/wizards/SurveyProjects.h"

#include "skillsdk/tests/SkillSetTestSupport.h"

#include "objects/model/SmartIterator.h"
#include "officedata/contacts/tests/ContactTestSupport.h"
#include "utility/PTime.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace
{

// The texts the member's data may hold that the export of an exam project used to be searched for.
constexpr char const* kTrickyText = "an exam for a student\nWorkflowTask 000000001\nSmartObject Actions\nExamResults.csv";

// The file name goes in twice, as the browse file and as an entry of the browse file data, so a
// project holds it in two places for each action that opens a file.
xcptref<Action> openFileAction(char const* file, uint8_t start)
{
  xcptref<Action> const action(new Action());
  modify(action)->setActionType(Action::kOpenFile);
  modify(action)->setStartTime(start);
  modify(action)->setOpenSelection(true);
  modify(action)->setBrowseFile(file);
  // The name is both key and value of the entry, so moving an action to another file takes a
  // renamed entry as well as a new text.
  modify(modify(action)->getBrowseFileDataNoFail())->setValue(file, file);
  return action;
}

xcptref<Action> transferAction()
{
  xcptref<Action> const action(new Action());
  modify(action)->setActionType(Action::kTransferTask);
  modify(action)->setStartTime(Action::kOn);
  return action;
}

// Each task gets the tricky text as its description, so a conversion that searched the project's
// text for exam words would alter it and show up when exports are compared.
xcptref<WorkflowTask> addTask(xcptref<WorkflowProject> const& project, char const* name)
{
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->setTaskName(name);
  modify(task)->setDescription(kTrickyText);
  // The present count is the new task's index, so tasks are numbered from 0 in the order of the
  // calls: in participantProject the wait task is 0, the begin task 1 and the grade task 2.
  modify(project)->addTask(project->getNumTasks(), task);
  return task;
}

void addAction(xcptref<WorkflowTask> const& task, char const* name, xcptref<Action> const& action)
{
  modify(modify(task)->getActionsNoFail())->addChild(name, action);
}

// A participant's project as the exam scheduler makes it, opening form: the participant task, the
// begin task and the grade task.
xcptref<WorkflowProject> participantProject(char const* form)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  modify(project)->setProjectName("Student exam");
  modify(project)->setDescription(kTrickyText);
  xcptref<WorkflowTask> const wait = addTask(project, "Wait until the exam period begins");
  addAction(wait, "20261220", transferAction());
  // The suffix _0 gives the second action a name of its own beside the first one in the same task.
  addAction(wait, "20261220_0", transferAction());
  xcptref<WorkflowTask> const begin = addTask(project, "CLICK HERE to begin the exam");
  addAction(begin, "20261220", transferAction());
  addAction(begin, "20261220_0", openFileAction(form, Action::kTaskDblClicked));
  xcptref<WorkflowTask> const grade = addTask(project, "This task makes the server grade the exam.");
  // The form is opened by this task as well as by the begin task, so a conversion that stopped
  // after the first file found would leave the exam's form here.
  addAction(grade, "20261220", openFileAction(form, Action::kOn));
  return project;
}

// Takes the results file as a parameter, so that one builder makes both the exam project to be
// converted and the survey project expected from it.
xcptref<WorkflowProject> resultsProject(char const* results)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  modify(project)->setProjectName("Administer Student exam");
  modify(project)->setDescription(kTrickyText);
  xcptref<WorkflowTask> const task = addTask(project, "Double-click here to view exam results");
  addAction(task, "20261220", transferAction());
  addAction(task, "20261220_0", openFileAction(results, Action::kTaskDblClicked));
  // A task numbered 1, so that only the project's kind keeps the invitation out.
  addTask(project, "student");
  return project;
}

// Finds the task through the child name that WorkflowTask::GetTaskID makes of its number, counted
// from 0, so taskOf(project, 1) is the second task added.
xcptref<WorkflowTask> taskOf(xcptref<WorkflowProject> const& project, unsigned number)
{
  return xcptref<WorkflowTask>(project->getChildWithName(WorkflowProject::kTasks)
                                 ->getChildWithName(WorkflowTask::GetTaskID(number)));
}

// A new project is due now: the clock stands still, so that two projects built apart are equal.
class SurveyProjectsTest : public MemberStateTest
{
protected:
  void SetUp() override
  {
    MemberStateTest::SetUp();
    PTime::SetClockOverride(QDateTime(QDate(2026, 12, 20), QTime(9, 30)).toSecsSinceEpoch());
  }
  void TearDown() override
  {
    // The clock override belongs to PTime and not to the fixture, so without this call it would
    // stay in force for the tests that run after this one.
    PTime::ClearClockOverride();
    MemberStateTest::TearDown();
  }
};

// The expected project comes from the same builder with the survey's form, plus the invitation
// added by hand. Comparing whole exports then catches a change anywhere else, the member's
// descriptions included.
TEST_F(SurveyProjectsTest, AParticipantsProjectGainsTheInvitationFirstAndTheSurveysFilesOnly)
{
  xcptref<WorkflowProject> const project = participantProject("Exam.htmlf");
  // The result tells whether the invitation was put in, not whether files were replaced: the
  // secure project below gets its survey files and still yields false.
  EXPECT_TRUE(SurveyProjects::Prepare(project, false));

  xcptref<WorkflowProject> const expected = participantProject("Survey.htmlf");
  // Added last here, yet expected as the first child further down: its name 20050601 compares
  // lower than the 20261220 of the actions already there.
  addAction(taskOf(expected, 1), "20050601", SurveyProjects::NewInvitation());
  // The mark is set by hand so that this task's export can match that of the task Prepare changed.
  modify(taskOf(expected, 1))->markAsModified(true);
  EXPECT_EQ(exported(project), exported(expected));

  XString first;
  xcptref<SmartObject> const action = taskOf(project, 1)->getActions()->getFirstAbstractChild(&first);
  EXPECT_STREQ(first.getConst(), "20050601");
  EXPECT_EQ(xcptref<Action>(action)->getActionType(), Action::kDelivery);
  // The wait task keeps its two actions and the grade task its one, while the begin task goes from
  // two to three with the invitation.
  EXPECT_EQ(taskOf(project, 0)->getNumActions(), 2u);
  EXPECT_EQ(taskOf(project, 1)->getNumActions(), 3u);
  EXPECT_EQ(taskOf(project, 2)->getNumActions(), 1u);
}

// Two reasons for leaving the invitation out are covered, the secure flag and the project's kind.
// In both cases the files must still be the survey's.
TEST_F(SurveyProjectsTest, SecureProjectsAndTheResultsProjectGetNoInvitation)
{
  xcptref<WorkflowProject> const secure = participantProject("Exam.htmlf");
  EXPECT_FALSE(SurveyProjects::Prepare(secure, true));
  EXPECT_EQ(exported(secure), exported(participantProject("Survey.htmlf")));

  // Both exam results files end up as the one aggregated survey page, so the two rounds share the
  // same expected project.
  for (char const* file : {"ExamResults.csv", "ExamAggregatedResults.html"}) {
    xcptref<WorkflowProject> const results = resultsProject(file);
    // A project of its own is passed here and then dropped, so that results still names the exam's
    // file when Prepare gets it on the next line.
    EXPECT_TRUE(SurveyProjects::UseSurveyFiles(resultsProject(file))) << file;
    EXPECT_FALSE(SurveyProjects::Prepare(results, false)) << file;
    EXPECT_EQ(exported(results), exported(resultsProject("SurveyAggregatedResults.html"))) << file;
  }
}

TEST_F(SurveyProjectsTest, AProjectWithoutItsSecondTaskIsSentWithoutTheInvitation)
{
  xcptref<WorkflowProject> const empty(new WorkflowProject());
  modify(empty)->setProjectName("exam");
  // Prepare works on the project in place, so the export to compare with has to be taken before
  // the call. It also holds the name "exam", which must come out unchanged.
  std::string const before = exported(empty);
  EXPECT_FALSE(SurveyProjects::Prepare(empty, false));
  EXPECT_EQ(exported(empty), before);

  xcptref<WorkflowProject> const one(new WorkflowProject());
  addAction(addTask(one, "only"), "20261220", openFileAction("Exam.htmlf", Action::kTaskDblClicked));
  // One task is too few, as the invitation goes to task 1 and this project has only task 0. The
  // file is replaced all the same, which the last check of this test shows.
  EXPECT_FALSE(SurveyProjects::Prepare(one, false));
  EXPECT_EQ(taskOf(one, 0)->getNumActions(), 1u);
  XString file;
  xcptref<Action>(taskOf(one, 0)->getActions()->getFirstAbstractChild(nullptr))->getBrowseFile(file);
  EXPECT_STREQ(file.getConst(), "Survey.htmlf");
}

// Neither task has had an action added, so Prepare cannot count on a list of actions being there
// to insert into. The wait task must not gain one by being looked at.
TEST_F(SurveyProjectsTest, ATaskWithoutActionsGetsTheInvitationAsItsOnlyOne)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  addTask(project, "wait");
  addTask(project, "begin");
  EXPECT_TRUE(SurveyProjects::Prepare(project, false));
  EXPECT_EQ(taskOf(project, 1)->getNumActions(), 1u);
  EXPECT_TRUE(taskOf(project, 1)->getActions()->hasChild("20050601"));
  EXPECT_FALSE(taskOf(project, 0)->hasActions());
}

TEST_F(SurveyProjectsTest, TheInvitationMailsTheLetterWithTheFormFromTheOriginator)
{
  xcptref<Action> const invitation = SurveyProjects::NewInvitation();
  EXPECT_EQ(invitation->getActionType(), Action::kDelivery);
  EXPECT_EQ(invitation->getStartTime(), Action::kImmediately);
  // A null text means that only the presence and type of the value are checked in the loop. The
  // two message texts are left so, because they are examined piece by piece further down.
  struct Value
  {
    char const* name;
    char const* type;
    char const* text;
  };
  for (Value const& v : std::initializer_list<Value>{
         {Action::kContact, "SmartStringValue", "#Primary#"},
         {Action::kDeliveryContact, "SmartUint32Value", "0"},
         {Action::kDeliveryContactSender, "SmartUint32Value", "0"},
         {Action::kDeliveryNameSender, "SmartStringValue", ""},
         {Action::kDeliveryNames, "SmartStringValue", ""},
         {Action::kPrimaryNames, "SmartStringValue", ""},
         {Action::kSenderContact, "SmartStringValue", "#Originator#"},
         {Action::kSubjectText, "SmartStringValue", "Customer Satisfaction Survey"},
         {Action::kTaskStatusOption, "SmartUint32Value", "0"},
         {Action::kMessageText, "SmartStringValue", nullptr},
         {Action::kPlainMessageText, "SmartStringValue", nullptr},
       }) {
    xcptref<SmartObject> const child = invitation->getChildWithName(v.name);
    // The assertion ends the test when the child is missing, since the next line calls a method on
    // it.
    ASSERT_TRUE(child) << v.name;
    EXPECT_STREQ(child->getType(), v.type) << v.name;
    if (v.text) {
      EXPECT_STREQ(invitation->getXString(v.name, "?").getConst(), v.text) << v.name;
    }
  }
  // With the eleven values of the table this child makes twelve. Adding the type and the start
  // gives the 14 children counted below, so an extra value in the invitation fails the test.
  xcptref<SmartObject> const attachments = invitation->getChildWithName(Action::kDeliveryAttachments);
  ASSERT_TRUE(attachments);
  EXPECT_STREQ(attachments->getType(), "SmartObject");
  EXPECT_EQ(attachments->getNumChildren(), 1u);
  EXPECT_STREQ(attachments->getXString("Survey.htmlf", "").getConst(), "Survey.htmlf");
  // The twelve values and the two members, type and start.
  EXPECT_EQ(invitation->getNumChildren(), 14u);

  std::string const plain = invitation->getPlainMessageText().getConst();
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // that the text begins with these words.
  EXPECT_EQ(plain.rfind("Dear #Primary:FirstName# #Primary:LastName#,\n\nWe appreciate your business", 0), 0u);
  EXPECT_NE(plain.find("to complete the survey:\n#FormLink#\nYour responses"), std::string::npos);
  EXPECT_NE(plain.find("participation.\n\nSincerely,\n#Originator:FirstName# #Originator:LastName#"),
            std::string::npos);
  // The text ends with the closing sign of the last placeholder, so no line break follows the
  // originator's name.
  EXPECT_EQ(plain.back(), '#');
  std::string const rich = invitation->getMessageText().getConst();
  // Each line of the plain text is a paragraph of its own here, and the blank line after the
  // salutation becomes an empty one.
  EXPECT_EQ(rich.rfind("<html><head><meta name=\"qrichtext\" content=\"1\" /></head>"
                       "<body style=\"font-size:10pt;font-family:Arial\">\n"
                       "<p>Dear #Primary:FirstName# #Primary:LastName#,</p>\n<p></p>\n<p>We appreciate",
                       0),
            0u)
      << rich;
  EXPECT_NE(rich.find("<p>#FormLink#</p>\n"), std::string::npos);
  EXPECT_NE(rich.find("<p>Sincerely,</p>\n<p>#Originator:FirstName# #Originator:LastName#</p>\n</body></html>\n"),
            std::string::npos);
  // The closing tags and their line break are 15 characters long, so their last occurrence must
  // begin 15 characters before the end, with nothing after it.
  EXPECT_EQ(rich.size() - rich.rfind("</body></html>\n"), std::string("</body></html>\n").size());
}

} // namespace
