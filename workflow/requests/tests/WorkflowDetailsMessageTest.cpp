#include "workflow/requests/WorkflowDetailsMessage.h"
#include "workflow/requests/tests/WorkflowRequestTestSupport.h"

#include "workflowdata/model/WorkflowTask.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Keeps the "Description" of the objects it receives too.
class DetailsPane : public RecordingWindow
{
public:
  // Passes the event on to RecordingWindow after looking at it, so `received` still fills. An
  // object without a description adds an empty string, so `descriptions` gains one entry per
  // object received and stays empty when values or an error arrive.
  bool event(QEvent* event) override
  {
    if (auto* const smart = dynamic_cast<SmartEvent*>(event))
      if (xcptref<SmartObject> const object = smart->getObjectRef())
        descriptions.push_back(object->getXString(WorkflowTask::kDescription, "").getConst());
    return RecordingWindow::event(event);
  }

  std::vector<std::string> descriptions;
};

using Details = GetWorkflowDetailsMessage::Details;

class WorkflowDetailsTest : public WorkflowRequestTest
{
protected:
  void SetUp() override
  {
    WorkflowRequestTest::SetUp();
    // The exported task has a name but no description, which is why kind 0 below expects an object
    // whose description is "".
    centre.answerObjects("getTaskDetails", exportOf([] {
                           xcptref<WorkflowTask> const task(new WorkflowTask());
                           modify(task)->setName("000000501");
                           return xcptref<SmartObject>(task);
                         }));
    // One export serves both notes functions. It carries a child but no description, so a
    // description seen on the pane must have come from the separate description call.
    std::string const notes = exportOf([] {
      xcptref<SmartObject> const made(new SmartObject());
      modify(made)->setName("Notes");
      modify(made)->addChild("n1", xcptref<SmartObject>(new SmartObject()));
      return made;
    });
    centre.answerObjects("getProjectProgressNotes", notes);
    centre.answerObjects("getTaskProgressNotes", notes);
    centre.answerText("getProjectDescription", "Plan the estate");
    centre.answerText("getTaskDescription", "Draft the will");
  }

  // Builds a request for project 1001 and task 501 that reports to the pane. 1001 is also the
  // event type of a good answer, so the two uses can't be told apart by value here.
  xcptref<Message> asking(QObject* pane, Details details)
  {
    xcptref<GetWorkflowDetailsMessage> made;
    {
      // The transaction covers both the creation and the addressing, and ends with this block
      // before the message is handed to the caller.
      SmartTransaction making(session);
      made = xcptref<GetWorkflowDetailsMessage>(new GetWorkflowDetailsMessage(pane, 1001, details, 501, 1001));
      modify(made)->addressToSelf();
    }
    return xcptref<Message>(made);
  }
};
} // namespace

TEST_F(WorkflowDetailsTest, EachKindFetchesItsPartsAndAnswersWithThem)
{
  std::string const projectNotes = "&function=getProjectProgressNotes&projectID=1001&taskID=501";
  std::string const projectDescription = "&function=getProjectDescription&projectID=1001&taskID=501";
  std::string const taskNotes = "&function=getTaskProgressNotes&taskID=501";
  std::string const taskDescription = "&function=getTaskDescription&taskID=501";
  struct Case
  {
    // A plain int, so that the table can also hold 7 and 200, which are cast to Details and must
    // lead to no call.
    int details;
    // Compared in order: where a kind needs both parts, the notes are asked for before the
    // description.
    std::vector<std::string> queries;
    bool withObject;         // otherwise values
    std::string description; // the object's or the value
  };
  std::vector<Case> const cases = {
    {0, {"&function=getTaskDetails&taskID=501&includeDesc=yes"}, true, ""},
    {1, {projectNotes, projectDescription}, true, "Plan the estate"},
    {2, {projectDescription}, false, "Plan the estate"},
    {3, {projectNotes}, true, ""},
    {4, {taskNotes, taskDescription}, true, "Draft the will"},
    {5, {taskDescription}, false, "Draft the will"},
    {6, {taskNotes}, true, ""},
    {7, {}, false, ""},
    {200, {}, false, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.details);
    // Drops the queries of the previous case, since centreQueries() returns whatever the service
    // has recorded so far.
    centre.service().clearRequests();
    DetailsPane pane;
    carryOut({asking(&pane, Details(c.details))});
    // Delivers what is already posted, so that the check for an empty pane below would catch an
    // answer to kinds 7 and 200.
    deliverPosted();
    EXPECT_EQ(centreQueries(), c.queries);
    if (c.queries.empty()) {
      EXPECT_THAT(pane.received, IsEmpty());
      continue;
    }
    ASSERT_EQ(pane.received.size(), 1u);
    EXPECT_EQ(pane.received[0].type, 1001);
    EXPECT_EQ(pane.received[0].hasObject, c.withObject);
    if (c.withObject) {
      // For kind 3 this expects one empty string, meaning that an object came but had no
      // description; no object at all would leave the list empty.
      EXPECT_THAT(pane.descriptions, ElementsAre(c.description));
    } else {
      EXPECT_EQ(pane.received[0].values, (Values{{"Description", c.description}}));
    }
  }
}

TEST_F(WorkflowDetailsTest, TaskDetailsThatAreNoExportAreTheDescription)
{
  // Replaces the export registered in SetUp with plain text, which must then arrive as a value and
  // not as an object.
  centre.answerText("getTaskDetails", "Only a description");
  DetailsPane pane;
  carryOut({asking(&pane, GetWorkflowDetailsMessage::kTaskDetails)});
  ASSERT_TRUE(runEventsUntil([&] { return !pane.received.empty(); }));
  EXPECT_FALSE(pane.received[0].hasObject);
  EXPECT_EQ(pane.received[0].values, (Values{{"Description", "Only a description"}}));
}

// A failure is told as the failure of what was asked: the pane never shows the service's answer,
// a bare status among them, as if it were the details.
TEST_F(WorkflowDetailsTest, ARefusalOrAnHTTPErrorIsNeverShownAsADescription)
{
  struct Case
  {
    char const* name;
    char const* function;
    Answer answer;
    Details details;
    // Empty when the wording isn't pinned down; the test then asks just for some error text.
    std::string error;
  };
  std::vector<Case> const cases = {
    {"refused description", "getProjectDescription",
     Answer::text("403 You may not see this project"), GetWorkflowDetailsMessage::kProjectDescription,
     "The project's description could not be fetched: 403 You may not see this project"},
    {"refused with notes", "getTaskDescription", Answer::text("Invalid Login Information"),
     GetWorkflowDetailsMessage::kTaskNotesAndDescription,
     "The task's description and notes could not be fetched: Invalid Login Information"},
    {"refused details", "getTaskDetails", Answer::text("401 Not yours"), GetWorkflowDetailsMessage::kTaskDetails,
     "The task's details could not be fetched: 401 Not yours"},
    {"HTTP error", "getTaskDescription", Answer::text("Server fault", "500 Internal Server Error"),
     GetWorkflowDetailsMessage::kTaskDescription, "The task's description could not be fetched: Server fault"},
    {"not answered", "getProjectProgressNotes", Answer::text("404 Not Found", "404 Not Found"),
     GetWorkflowDetailsMessage::kProjectNotes, "The project's notes could not be fetched: 404 Not Found"},
    {"notes that are no export", "getTaskProgressNotes", Answer::text("200 OK"),
     GetWorkflowDetailsMessage::kTaskNotes, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler refers to an element of `cases`, which outlives the loop, so it stays valid when
    // later cases run with it still registered.
    centre.service().on(WorkflowCentreStandIn::kExpert, c.function, [&](Request const&) { return c.answer; });
    DetailsPane pane;
    carryOut({asking(&pane, c.details)});
    ASSERT_TRUE(runEventsUntil([&] { return !pane.received.empty(); }));
    EXPECT_EQ(pane.received[0].type, 1000);
    EXPECT_FALSE(pane.received[0].error.empty());
    if (!c.error.empty()) {
      EXPECT_EQ(pane.received[0].error, c.error);
    }
    // Matters most for "refused with notes": the notes call succeeds with SetUp's answer, yet the
    // refused description makes the whole request fail and the notes are not shown alone.
    EXPECT_THAT(pane.descriptions, IsEmpty());
  }
}

TEST_F(WorkflowDetailsTest, ARequestCancelledForItsPaneMakesNoCallAndAnotherPanesCancelLeavesIt)
{
  DetailsPane pane;
  DetailsPane other;
  // Keeps the requests waiting in the outbox until goOnline(), so both are cancelled before a call
  // could be made.
  start(false);
  xcptref<Message> const dropped = queue(asking(&pane, GetWorkflowDetailsMessage::kTaskDescription));
  xcptref<Message> const kept = queue(asking(&other, GetWorkflowDetailsMessage::kProjectDescription));
  {
    SmartTransaction cancelling(session);
    // Both requests get the same cancel for `pane`. The first belongs to it and is dropped; the
    // second belongs to `other` and must ignore it.
    modify(xcptref<QtRequestMessage>(dropped))->cancelRequestsFor(&pane);
    modify(xcptref<QtRequestMessage>(kept))->cancelRequestsFor(&pane);
  }
  EXPECT_TRUE(xcptref<GetWorkflowDetailsMessage>(dropped)->isCanceled());
  EXPECT_FALSE(xcptref<GetWorkflowDetailsMessage>(kept)->isCanceled());
  goOnline();
  ASSERT_TRUE(waitForEmptyOutbox());
  deliverPosted();
  // A single query proves that the dropped request made no call, since its own would have been
  // getTaskDescription.
  EXPECT_THAT(centreQueries(), ElementsAre("&function=getProjectDescription&projectID=1001&taskID=501"));
  EXPECT_THAT(pane.received, IsEmpty());
  ASSERT_EQ(other.received.size(), 1u);
  EXPECT_EQ(other.received[0].values.at("Description"), "Plan the estate");
}

TEST_F(WorkflowDetailsTest, WithoutAStoredPasswordItFailsWithoutAskingOrCalling)
{
  // Overwrites jo's stored password with an empty one, which the request must notice before it
  // calls the centre.
  MemberProfile::SetMemberPassword(session, "jo", "", false);
  DetailsPane pane;
  carryOut({asking(&pane, GetWorkflowDetailsMessage::kTaskDescription)});
  ASSERT_TRUE(runEventsUntil([&] { return !pane.received.empty(); }));
  EXPECT_EQ(pane.received[0].type, 1000);
  EXPECT_EQ(pane.received[0].error, GetWorkflowDetailsMessage::kNoIdentity);
  EXPECT_THAT(centreQueries(), IsEmpty());
}
