#include "workflow/requests/TaskMessages.h"
#include "workflow/requests/tests/WorkflowRequestTestSupport.h"

#include "workflowdata/model/WorkflowTask.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class TaskMessagesTest : public WorkflowRequestTest
{
protected:
  std::string taskWithRights(int8_t rights)
  {
    return exportOf([rights] {
      xcptref<WorkflowTask> const task(new WorkflowTask());
      modify(task)->setName("Task");
      modify(task)->setValue(WorkflowTask::kRights, rights);
      return xcptref<SmartObject>(task);
    });
  }

  std::string objectNamed(char const* name)
  {
    return exportOf([name] {
      xcptref<SmartObject> const made(new SmartObject());
      modify(made)->setName(name);
      modify(made)->setValue("First", "Ann");
      return made;
    });
  }

  static constexpr char const* kNameFormatPair = "&nameFormat=%23LastName%23%2C+%23FirstName%23";
};
} // namespace

TEST_F(TaskMessagesTest, ATaskIsAnsweredNamedByItsNumberWithItsFlagsAlwaysSent)
{
  centre.answerObjects("getTask", taskWithRights(2));
  struct Case
  {
    bool assigned, readOnly;
    Values values;
  };
  std::vector<Case> const cases = {
    {true, false, {{"Assigned", "1"}, {"ProjectID", "1001"}, {"ReadOnly", ""}, {"Rights", "2"}}},
    {false, false, {{"Assigned", ""}, {"ProjectID", "1001"}, {"ReadOnly", ""}, {"Rights", "2"}}},
    {false, true, {{"Assigned", ""}, {"ProjectID", "1001"}, {"ReadOnly", "1"}, {"Rights", "2"}}},
  };
  for (Case const& c : cases) {
    centre.service().clearRequests();
    RecordingWindow window;
    carryOut({make<LoadTaskMessage>(&window, 1031, [&](LoadTaskMessage& m) {
      m.setID(501);
      m.setProjectID("1001");
      m.setAssigned(c.assigned);
      m.setReadOnly(c.readOnly);
    })});
    ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
    EXPECT_THAT(centreQueries(), ElementsAre(std::string("&function=getTask&taskID=000000501") + kNameFormatPair));
    EXPECT_EQ(window.received[0].type, 1031);
    EXPECT_EQ(window.received[0].objectName, "501");
    EXPECT_EQ(window.received[0].values, c.values);
  }
}

TEST_F(TaskMessagesTest, ATaskThatCannotBeHadIsAnErrorWithItsOwnText)
{
  struct Case
  {
    char const* name;
    std::string answer;
    std::string error;
  };
  std::vector<Case> const cases = {
    {"no rights", taskWithRights(LoadTaskMessage::kCannotView), LoadTaskMessage::kNoRights},
    {"refused", "Task 501 was deleted", "Task 501 was deleted"},
    {"empty", "", "Received no content from the server."},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    centre.answerText("getTask", c.answer);
    RecordingWindow window;
    carryOut({make<LoadTaskMessage>(&window, 1031, [](LoadTaskMessage& m) { m.setID(501); })});
    ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
    EXPECT_EQ(window.received[0].type, 1000);
    EXPECT_EQ(window.received[0].error, c.error);
  }
}

TEST_F(TaskMessagesTest, LaunchingActionsAnswersOnlyAFailure)
{
  RecordingWindow window;
  carryOut({make<LaunchActionsMessage>(&window, 1000, [](LaunchActionsMessage& m) { m.setID(501); })});
  deliverPosted();
  EXPECT_THAT(centreQueries(), ElementsAre("&function=launchDblClickActions&taskID=501"));
  EXPECT_THAT(window.received, IsEmpty());

  centre.refuse("launchDblClickActions", "No actions to run");
  carryOut({make<LaunchActionsMessage>(&window, 1000, [](LaunchActionsMessage& m) { m.setID(501); })});
  ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
  EXPECT_EQ(window.received[0].error, "No actions to run");
}

TEST_F(TaskMessagesTest, ResourcesAndThePrimaryContactAreAnsweredAsObjects)
{
  centre.answerObjects("getResourcesForProject", objectNamed("Resources"));
  centre.answerObjects("getProjectsPrimaryContact", objectNamed("c42"));
  RecordingWindow resources;
  RecordingWindow primary;
  carryOut({make<GetResourcesForProjectMessage>(&resources, 1010,
                                                [](GetResourcesForProjectMessage& m) { m.setProjectID("1001"); })});
  auto const askPrimary = [&] {
    xcptref<OpenProjectsPrimaryMessage> request;
    {
      SmartTransaction making(session);
      request = xcptref<OpenProjectsPrimaryMessage>(new OpenProjectsPrimaryMessage(1001, &primary, 1018));
      modify(request)->addressToSelf();
    }
    carryOut({xcptref<Message>(request)});
  };
  askPrimary();
  ASSERT_TRUE(runEventsUntil([&] { return !resources.received.empty() && !primary.received.empty(); }));
  EXPECT_THAT(centreQueries(),
              ElementsAre(std::string(kNameFormatPair) + "&function=getResourcesForProject&id=1001",
                          "&function=getProjectsPrimaryContact&id=1001"));
  EXPECT_EQ(resources.received[0].type, 1010);
  EXPECT_TRUE(resources.received[0].hasObject);
  EXPECT_EQ(primary.received[0].type, 1018);
  EXPECT_EQ(primary.received[0].objectName, "c42");

  for (char const* function : {"getResourcesForProject", "getProjectsPrimaryContact"})
    centre.answerText(function, "Project 1001 is closed");
  carryOut({make<GetResourcesForProjectMessage>(&resources, 1010)});
  ASSERT_TRUE(runEventsUntil([&] { return resources.received.size() == 2; }));
  EXPECT_EQ(resources.received[1].type, 1000);
  EXPECT_EQ(resources.received[1].error, "Project 1001 is closed");
  // The inbox's list hears of several requests' failures: this one says in words what failed.
  askPrimary();
  ASSERT_TRUE(runEventsUntil([&] { return primary.received.size() == 2; }));
  EXPECT_EQ(primary.received[1].type, 1000);
  EXPECT_EQ(primary.received[1].title, "Primary Contact Not Fetched");
  EXPECT_EQ(primary.received[1].error, "The project's primary contact could not be fetched: Project 1001 is closed");
}
