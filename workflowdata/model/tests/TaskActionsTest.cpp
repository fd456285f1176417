// A task's actions and progress notes, its tokens, and the token and addresses of its web form.
#include "network/ServerComm.h"
#include "utility/Buffer.h"
#include "utility/PInOut.h"
#include "utility/XString2XStringMap.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TaskActionsTest : public WorkflowTest
{
protected:
  void SetUp() override
  {
    WorkflowTest::SetUp();
    modify(project)->setName("000000017");
    modify(project)->addTask(42u, task);
  }

  xcptref<Action> addAction(char const* name, uint8_t type, uint8_t start)
  {
    xcptref<Action> const action(new Action());
    modify(action)->setActionType(type);
    modify(action)->setStartTime(start);
    modify(modify(task)->getActionsNoFail())->addChild(name, action);
    return action;
  }

  // The plain text of a form-link token, read back as the workflow centre reads it.
  static std::string readToken(XString const& token, uint8_t key)
  {
    XString base64(token);
    base64.replace("-", "/");
    Buffer bytes;
    bytes.copyFromBase64(base64);
    std::string plain(bytes.getConst(), bytes.getCapacity());
    PInOut::Elucidate(plain.data(), key);
    return plain;
  }

  xcptref<WorkflowProject> const project{new WorkflowProject()};
  xcptref<WorkflowTask> const task{new WorkflowTask()};
};

} // namespace

TEST_F(TaskActionsTest, ATaskWithoutActionsAnswersNothingUntilItsCollectionIsMade)
{
  EXPECT_EQ(task->getNumActions(), 0u);
  EXPECT_FALSE(task->hasActions());
  EXPECT_FALSE(task->hasDblClickActions());
  EXPECT_FALSE(task->getActions());
  EXPECT_FALSE(task->getActionOfType(Action::kDelivery, -1));
  xcptref<SmartObject> const target(new SmartObject());
  task->getDblClickActions(target);
  EXPECT_EQ(target->getNumChildren(), 0u);

  xcptref<SmartObject> const actions = modify(task)->getActionsNoFail();
  EXPECT_EQ(task->getActions(), actions);
  EXPECT_TRUE(actions->isOfType("SmartObject"));
  EXPECT_FALSE(task->hasActions());
}

TEST_F(TaskActionsTest, ActionsAreFoundByTypeAndStartAndCopiedForDoubleClicks)
{
  xcptref<Action> const delivery = addAction("20070301", Action::kDelivery, Action::kImmediately);
  xcptref<Action> const onClick = addAction("20070302", Action::kDelivery, Action::kTaskDblClicked);
  xcptref<Action> const open = addAction("20070303", Action::kOpenFile, Action::kTaskDblClicked);
  modify(task->getActions())->addChild("20070304", xcptref<SmartObject>(new SmartObject()));

  EXPECT_EQ(task->getNumActions(), 4u);
  EXPECT_TRUE(task->hasActions());
  EXPECT_EQ(task->getActionOfType(Action::kDelivery, -1), delivery);
  EXPECT_EQ(task->getActionOfType(Action::kDelivery, Action::kTaskDblClicked), onClick);
  EXPECT_FALSE(task->getActionOfType(Action::kClose, -1));
  EXPECT_TRUE(task->hasDblClickActions());
  EXPECT_FALSE(task->hasActionsWithStartType(Action::kUponCompletion));

  xcptref<SmartObject> const copies(new SmartObject());
  task->getDblClickActions(copies);
  ASSERT_EQ(copies->getNumChildren(), 2u);
  xcptref<SmartObject> const copy = copies->getChildWithName("20070302");
  EXPECT_FALSE(copy == onClick);
  EXPECT_TRUE(copy->isDeepClone(onClick));
  EXPECT_TRUE(copies->getChildWithName("20070303")->isDeepClone(open));
  modify(xcptref<Action>(copy))->setSubjectText("Changed");
  EXPECT_FALSE(onClick->hasChild(Action::kSubjectText));
  task->getDblClickActions(nullptr);
}

TEST_F(TaskActionsTest, NotesAreNamedByTheTimeOfTheirAddingAndReadNewestLast)
{
  EXPECT_EQ(task->getNumNotes(), 0u);
  EXPECT_FALSE(task->getNotes());
  EXPECT_FALSE(task->wasLastNoteOfCategory(ProgressNote::kManual));
  EXPECT_FALSE(task->getMostRecentNoteWithComments());
  EXPECT_FALSE(task->hasProgressNoteComments());

  xcptref<ProgressNote> const first =
      modify(task)->addNote(ProgressNote::kTaskAssigned, PTime(), "Please start", 0.0, "bob");
  xcptref<ProgressNote> const second =
      modify(task)->addNote(ProgressNote::kManual, PTime(), "Started", 15.0, "alice");
  PTime::SetClockOverride(kNow + 60);
  xcptref<ProgressNote> const closed = modify(task)->addNote(ProgressNote::kTaskClosed, PTime(), "", 0.0, "alice");
  xcptref<SmartObject> const notes = task->getNotes();
  ASSERT_EQ(task->getNumNotes(), 3u);
  EXPECT_EQ(notes->getChildName(0), "20070307165700");
  EXPECT_EQ(notes->getChildName(1), "20070307165700_0");
  EXPECT_EQ(notes->getChildName(2), "20070307165800");
  EXPECT_EQ(notes->getChildWithName("20070307165700_0"), second);
  EXPECT_EQ(second->getNoteType(), ProgressNote::kTaskType);
  EXPECT_TRUE(task->wasLastNoteOfCategory(ProgressNote::kTaskClosed));
  EXPECT_EQ(task->getMostRecentNoteWithComments(), second);
  EXPECT_TRUE(task->hasProgressNoteComments());

  // A note made elsewhere is named when it is added.
  PTime::SetClockOverride(kNow + 120);
  modify(task)->addNote(xcptref<SmartObject>(new ProgressNote()));
  EXPECT_EQ(notes->getChildName(3), "20070307165900");
  modify(task)->setNotes("ignored");
  EXPECT_EQ(task->getNumNotes(), 4u);

  // The notes lent to another collection stay the task's own.
  xcptref<SmartObject> const all(new SmartObject());
  task->addNotesTo(all);
  EXPECT_EQ(all->getNumChildren(), 4u);
  EXPECT_EQ(all->getChildWithName("20070307165700"), first);
  EXPECT_EQ(first->getParent(1), notes);
  EXPECT_EQ(task->getNumNotes(), 4u);
}

TEST_F(TaskActionsTest, TokensAreReplacedInTheNameAndDescriptionAndOnRequestInTheActions)
{
  modify(task)->setTaskName("Call #Primary#");
  modify(task)->setDescription("About #Primary#");
  xcptref<Action> const mail = addAction("20070301", Action::kDelivery, Action::kImmediately);
  modify(mail)->setSubjectText("Hello #Primary#");

  XString2XStringMap other;
  other.setAt("#Other#", "x", nullptr);
  EXPECT_FALSE(modify(task)->expandTokensInTask(other, true));

  XString2XStringMap tokens;
  tokens.setAt("#Primary#", "Carol", nullptr);
  EXPECT_TRUE(modify(task)->expandTokensInTask(tokens, false));
  EXPECT_EQ(task->getTaskName(), "Call Carol");
  EXPECT_EQ(task->getDescription(), "About Carol");
  EXPECT_EQ(mail->getSubjectText(), "Hello #Primary#");
  EXPECT_TRUE(modify(task)->expandTokensInTask(tokens, true));
  EXPECT_EQ(mail->getSubjectText(), "Hello Carol");
  EXPECT_FALSE(modify(task)->expandTokensInTask(tokens, true));

  XString2XStringMap list;
  task->getTokenList(list);
  EXPECT_STREQ(list.lookup("#FormLink#"), "The form link associated with this task");
}

TEST_F(TaskActionsTest, TheFormTokenNamesAssigneeTaskAndProjectScrambledOnOneLine)
{
  modify(task)->assignTo(xcptref<Assignee>(new GroupAssignee("Lawyers", "Legal")));
  XString const token = task->getGunk(project);
  std::string const plain = "Lawyers~000000042~000000017";
  EXPECT_EQ(readToken(token, WorkflowTask::kGunkIndex), plain);
  EXPECT_EQ(token.getLength(), 4 * ((plain.size() + 2) / 3));
  EXPECT_EQ(token.find("/"), -1);
  EXPECT_EQ(token.find("\n"), -1);
  char const* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+-=";
  EXPECT_EQ(std::string(token.getConst()).find_first_not_of(alphabet), std::string::npos);

  modify(task)->assignToNone();
  EXPECT_EQ(readToken(task->getGunk(project), WorkflowTask::kGunkIndex), "~000000042~000000017");
  EXPECT_EQ(task->getGunk(nullptr), "");

  // Base64's "/" is sent as "-": among the tokens of members of every printable name some have
  // one.
  bool replaced = false;
  for (char c = ' '; c <= '~'; ++c) {
    std::string const member(3, c);
    modify(task)->assignToIndividual(member.c_str(), nullptr, nullptr);
    XString const each = task->getGunk(project);
    replaced = replaced || each.find("-") >= 0;
    EXPECT_EQ(readToken(each, WorkflowTask::kGunkIndex), member + "~000000042~000000017");
  }
  EXPECT_TRUE(replaced);
  modify(task)->assignToNone();

  // The key is a setting that the workflow centre shares.
  WorkflowTask::MgunkIndex = 5;
  XString const otherKey = task->getGunk(project);
  WorkflowTask::MgunkIndex = WorkflowTask::kGunkIndex;
  EXPECT_NE(otherKey, task->getGunk(project));
  EXPECT_EQ(readToken(otherKey, 5), "~000000042~000000017");
}

TEST_F(TaskActionsTest, TheFormAddressesCarryTheTokenUnchanged)
{
  XString const server(ServerComm::GetLocalServerPort());
  ServerComm::SetLocalServerPort("www.vesk.example:80");
  XString const token = task->getGunk(project);
  EXPECT_EQ(task->getFormURL("ignored", project),
            XString("https://www.vesk.example/dadavediVurara?page=beginSession&vendor=Tormix&expert=DadavediVurara"
                    "&function=showForm&submissionID=") << token.getConst());
  EXPECT_EQ(task->getFormShortURL(project), XString("https://www.vesk.example/gof?") << token.getConst());
  EXPECT_EQ(task->getFormURL(nullptr, nullptr), "");
  EXPECT_EQ(task->getFormShortURL(nullptr), "");
  ServerComm::SetLocalServerPort(server);
}
