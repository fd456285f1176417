// The module entry of the task data library and its two messages: a task created in the
// background by the outbox worker, and the launch of a scheduled action.
#include "network/Log.h"
#include "session/Dispatch.h"
#include "tests/support/TestFolder.h"
#include "utility/PLibraries.h"
#include "utility/PLibrary.h"
#include "workflowdata/client/CreateTaskMessage.h"
#include "workflowdata/client/LaunchActionMessage.h"
#include "workflowdata/client/tests/CreateTaskFailures.h"
#include "workflowdata/client/tests/WorkflowCentreTestSupport.h"
#include "workflowdata/model/Action.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>

using testing::HasSubstr;
using testing::Not;

namespace {

class CreateTaskMessageTest : public WorkflowCentreTest
{
protected:
  void SetUp() override
  {
    WorkflowCentreTest::SetUp();
    CreateTaskFailures::Clear();
  }
  void TearDown() override
  {
    CreateTaskMessage::MhandleFailureMessageCB.nullify();
    WorkflowCentreTest::TearDown();
  }

  // A message for the task of the sample project, not yet queued.
  xcptref<CreateTaskMessage> message(CreateTaskMessage::AddToType type, unsigned long project)
  {
    xcptref<WorkflowTask> const task = taskOf(sampleProject());
    SmartTransaction making(session);
    xcptref<CreateTaskMessage> const made(new CreateTaskMessage(type, project));
    xcptref<SmartObject> const copy = task->deepClone(true);
    modify(made)->addChild(CreateTaskMessage::kTaskToCreate, copy);
    modify(made)->setSender("jo");
    modify(made)->setRecipient("jo");
    return made;
  }

  bool waitForEmptyOutbox()
  {
    return waitFor([this] { return queued().empty(); });
  }
};

} // namespace

TEST_F(CreateTaskMessageTest, StoresWhereTheTaskGoesAndWhetherItWasWithdrawn)
{
  xcptref<CreateTaskMessage> const made = message(CreateTaskMessage::kAddToSelectedProject, 1001);
  EXPECT_EQ(made->getAddToType(), CreateTaskMessage::kAddToSelectedProject);
  modify(made)->setCanceled(true);
  std::string const text = exported(xcptref<SmartObject>(made));
  size_t const addTo = text.find("\n AddToType 1");
  size_t const canceled = text.find("\n CanceledRequest 1");
  size_t const project = text.find("\n SelectedProjectID 1001");
  ASSERT_NE(addTo, std::string::npos);
  ASSERT_NE(canceled, std::string::npos);
  ASSERT_NE(project, std::string::npos);
  EXPECT_LT(addTo, canceled);
  EXPECT_LT(canceled, project);
}

TEST_F(CreateTaskMessageTest, TheOutboxWorkerCreatesTheTaskAndTheMessageGoes)
{
  startOutbox(true);
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message(CreateTaskMessage::kAddToSelectedProject, 1001)));
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message(CreateTaskMessage::kAddToNewProject, 0)));
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_EQ(centre.queriesFor("createTask"),
            (std::vector<std::string>{"&function=createTask&addToType=1&projectID=1001",
                                      "&function=createTask&addToType=0"}));
  std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor("createTask");
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_THAT(puts[0].imported, HasSubstr("TaskName Draft the will"));
  EXPECT_THAT(puts[0].body, HasSubstr("\n# iewedStatus 2"));
  EXPECT_TRUE(CreateTaskFailures::Recorded().empty());
}

TEST_F(CreateTaskMessageTest, AWithdrawnRequestSendsNothingAndKeepsItsTask)
{
  xcptref<CreateTaskMessage> const withdrawn = message(CreateTaskMessage::kAddToNewProject, 0);
  modify(withdrawn)->setCanceled(true);
  // Without an outbox: a withdrawn request asks nothing of it.
  modify(withdrawn)->performRequest();
  EXPECT_TRUE(withdrawn->getChildWithName(CreateTaskMessage::kTaskToCreate));

  startOutbox(true);
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(withdrawn));
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_EQ(centre.service().requestCount(), 0u);
}

TEST_F(CreateTaskMessageTest, AFailureReachesTheCallbackOrTheLogButNeverThePassword)
{
  centre.refuse("createTask", "<p>Project 1001 is closed");
  std::string const log = TestFolder::make("log") + "/vesk.log";
  Log::SetLogFile(log.c_str());
  startOutbox(true);

  // Unbound: the failure is logged with the member.
  xcptref<CreateTaskMessage> const first = message(CreateTaskMessage::kAddToSelectedProject, 1001);
  xcptref<SmartObject> const firstTask = first->getChildWithName(CreateTaskMessage::kTaskToCreate);
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(first));
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(TestFolder::readFile(log), HasSubstr("Could not create the task of jo: Project 1001 is closed"));
  EXPECT_THAT(TestFolder::readFile(log), Not(HasSubstr("s3cret")));
  // The task tree went all the same.
  EXPECT_FALSE(firstTask->getChildWithName(WorkflowTask::kNotes));

  // Bound: the callback takes the text.
  CreateTaskMessage::MhandleFailureMessageCB.setCallBack(&CreateTaskFailures::Record, nullptr);
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message(CreateTaskMessage::kAddToSelectedProject, 1001)));
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(CreateTaskFailures::Recorded(), testing::ElementsAre("Project 1001 is closed"));
  EXPECT_EQ(centre.putsFor("createTask").size(), 2u);

  // A message without its task fails in the request, before anything is sent.
  xcptref<CreateTaskMessage> empty;
  {
    SmartTransaction making(session);
    empty = xcptref<CreateTaskMessage>(new CreateTaskMessage(CreateTaskMessage::kAddToNewProject, 0));
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(empty));
  ASSERT_TRUE(waitForEmptyOutbox());
  EXPECT_THAT(CreateTaskFailures::Recorded(), testing::ElementsAre("Project 1001 is closed", "NULL SmartRef read dereference"));
  EXPECT_EQ(centre.putsFor("createTask").size(), 2u);
}

namespace {

std::atomic<void const*> launched{nullptr};

void recordLaunch(void const* dispatch)
{
  launched = dispatch;
}

} // namespace

TEST_F(WorkflowCentreTest, ALaunchActionMessageHandsItsDispatchToTheBoundHandler)
{
  xcptref<LaunchActionMessage> message;
  {
    SmartTransaction making(session);
    message = xcptref<LaunchActionMessage>(new LaunchActionMessage());
  }
  EXPECT_FALSE(message->getAction());
  auto* const dispatch = reinterpret_cast<Dispatch*>(uintptr_t(0x1234));
  CallBack handler;
  message->getDispatcher(handler, dispatch);
  EXPECT_TRUE(handler.isNull());

  LaunchActionMessage::MlaunchActionCB.setCallBack(&recordLaunch, nullptr);
  message->getDispatcher(handler, dispatch);
  handler.execute();
  LaunchActionMessage::MlaunchActionCB.nullify();
  EXPECT_EQ(launched.load(), dispatch);

  xcptref<Action> const action(new Action());
  modify(message)->addChild(LaunchActionMessage::kAction, xcptref<SmartObject>(action));
  EXPECT_EQ(message->getAction(), action);
}

TEST(BrenlowLibraryTest, TheModuleLoadsAfterItsDependenciesAndNamesThem)
{
  std::ifstream file(BRENLOW_PATH, std::ios::binary);
  std::string const bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::string const marker = "PLibraryDependencies\n";
  size_t const at = bytes.find(marker);
  ASSERT_NE(at, std::string::npos);
  EXPECT_STREQ(bytes.c_str() + at + marker.size(), "Brosnet\nQuenmar\nVelmoor\nPendrith");
  EXPECT_EQ(bytes.find(marker, at + 1), std::string::npos);

  XString folder(BRENLOW_PATH);
  folder.truncateAt(uint32_t(folder.findLast("/")));
  PLibraries libraries("libBrenlow.so");
  libraries.supportDependencies(true);
  libraries.loadPLibraries(folder, BRENLOW_PATH);
  // Brenlow, Velmoor, Quenmar, Brosnet and Pendrith, each once, the last loaded first.
  EXPECT_EQ(libraries.getLength(), 5u);
  ASSERT_NE(libraries.getFirst(), nullptr);
  EXPECT_FALSE(libraries.getFirst()->callMemberFn(1));
  libraries.freeLibraries();
  EXPECT_EQ(libraries.getLength(), 0u);
}
