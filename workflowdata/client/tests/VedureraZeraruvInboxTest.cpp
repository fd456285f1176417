// The workflow inbox: its bindings and their release, the project-bundle requests, the task lists
// filled from the stand-in workflow centre, and the available-bundle request of the outbox worker.
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "utility/XStringList.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/LaunchActionMessage.h"
#include "workflowdata/client/UpdateAvailableBundleMessage.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/client/tests/BundleCentreTestSupport.h"

#include <gmock/gmock.h>

#include <atomic>
#include <thread>

using ::testing::ElementsAre;

namespace {

// Records each run of a callback and the names it was given.
class InboxListener : public XObject
{
public:
  void changed(void const* names)
  {
    ++runs;
    last.clear();
    if (names) {
      auto const* list = static_cast<XStringList const*>(names);
      for (uint32_t i = 0; i < list->getLength(); ++i)
        last.push_back(list->getAtIndex(i));
    }
    hadNames = names != nullptr;
  }
  int runs = 0;
  bool hadNames = false;
  std::vector<std::string> last;
};

CallBack::Method const kInboxChanged = static_cast<CallBack::Method>(&InboxListener::changed);

// A dispatcher whose requests reach the stand-in centre through the member's workflow session.
class CentreDispatcher : public Dispatcher
{
public:
  CentreDispatcher(SmartManager& db, VeskserverComm& centre) : Dispatcher(db, "jo", "s3cret"), centre(centre) {}
  void callServerFunction(char const* query, XString& answer) override { centre.callServerFunction(query, answer); }

private:
  VeskserverComm& centre;
};

class VedureraZeraruvInboxTest : public BundleCentreTest
{
protected:
  void SetUp() override
  {
    BundleCentreTest::SetUp();
    VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
  }
  void TearDown() override
  {
    VedureraZeraruvInbox::Destroy();
    BundleCentreTest::TearDown();
  }
  VedureraZeraruvInbox& inbox() { return VedureraZeraruvInbox::Get(); }

  static constexpr char const* kSalesActive = "getProjectSummaries|Sales||Active";

  // Delivers the request for the bundle "Sales"/"Active" as the dispatcher's thread does.
  void deliverSalesActive()
  {
    session.attach();
    xcptref<Message> message;
    {
      SmartTransaction making(session);
      xcptref<UpdateProjectBundleMessage> const update(new UpdateProjectBundleMessage());
      modify(update)->setValue(UpdateProjectBundleMessage::kDepartment, "Sales");
      modify(update)->setValue(UpdateProjectBundleMessage::kPrjStatus, ProjectBundle::kActive);
      message = xcptref<Message>(update);
    }
    CentreDispatcher dispatcher(session, api);
    Dispatch const dispatch("UpdateProjectBundleMessage", message, dispatcher, session);
    inbox().updateProjectBundle(&dispatch);
  }

  // The centre holds the next "getProjectSummaries" until release is set; held says it came.
  void holdProjectSummaries()
  {
    centre.service().on(WorkflowCentreStandIn::kExpert, "getProjectSummaries", [this](Request const& request) {
      if (!held.exchange(true))
        waitFor([this] { return release.load(); });
      return answer(request);
    });
  }

  // The identifiers in the inbox's project tree, depth first, a child in brackets after its parent.
  std::string projectTree()
  {
    std::function<std::string(xcptref<SmartObject> const&)> const shape = [&](xcptref<SmartObject> const& node) {
      std::string text;
      for (std::string const& name : childNames(node, nullptr)) {
        std::string const below = shape(node->getChildWithName(name.c_str()));
        text += (text.empty() ? "" : " ") + name + (below.empty() ? "" : "[" + below + "]");
      }
      return text;
    };
    xcptref<SmartObject> const tree = inbox().getProjectTreeSummaries();
    return tree.isNull() ? std::string() : shape(tree);
  }

  std::atomic<bool> held{false};
  std::atomic<bool> release{false};

  // "PrjStatus" of the project-bundle requests waiting in the outbox, with their "Department".
  std::vector<std::string> queuedBundles()
  {
    std::vector<std::string> bundles;
    for (xcptref<SmartObject> const& message : queued())
      if (message->isOfType(UpdateProjectBundleMessage::GetType()))
        bundles.push_back(std::string(message->getXString(UpdateProjectBundleMessage::kDepartment).getConst()) +
                          "/" + message->getXString(UpdateProjectBundleMessage::kPrjStatus).getConst());
    return bundles;
  }
};

TEST_F(VedureraZeraruvInboxTest, TheInboxBindsItsHandlersOnceAndDestroyReleasesOnlyItsOwn)
{
  VedureraZeraruvInbox& first = inbox();
  VedureraZeraruvInbox::InitializePrimary(session, "bob", "x");
  EXPECT_EQ(&inbox(), &first);
  EXPECT_EQ(inbox().getMemberName(), "jo");
  for (CallBack* bound :
       {&LaunchActionMessage::MlaunchActionCB, &UpdateAccountInfoMessage::MretrieveAccountInfoCB,
        &UpdateAssignedTasksMessage::MretrieveAssignedTasksCB, &UpdateAvailableTasksMessage::MretrieveAvailableTasksCB,
        &UpdateProjectBundleMessage::MupdateProjectBundleCB, &UpdateProjectSummariesMessage::MretrieveProjectSummariesCB,
        &UpdateProjectTemplatesMessage::MretrieveProjectTemplatesCB})
    EXPECT_EQ(bound->getObject(), static_cast<XObject*>(&first));
  EXPECT_TRUE(UpdateProjectStatusMessage::MupdateProjectStatusCB.isNull());

  // Another owner takes the available tasks over; Destroy leaves that binding alone.
  InboxListener other;
  RefreshCallBacks::Bind(UpdateAvailableTasksMessage::MretrieveAvailableTasksCB, CallBack(&other, kInboxChanged, nullptr));
  VedureraZeraruvInbox::Destroy();
  EXPECT_FALSE(VedureraZeraruvInbox::IsInitialized());
  EXPECT_THROW(VedureraZeraruvInbox::Get(), XException);
  EXPECT_TRUE(UpdateAccountInfoMessage::MretrieveAccountInfoCB.isNull());
  EXPECT_TRUE(LaunchActionMessage::MlaunchActionCB.isNull());
  EXPECT_EQ(UpdateAvailableTasksMessage::MretrieveAvailableTasksCB.getObject(), static_cast<XObject*>(&other));
  RefreshCallBacks::Bind(UpdateAvailableTasksMessage::MretrieveAvailableTasksCB, CallBack());

  // A message arriving now finds no handler.
  xcptref<UpdateAccountInfoMessage> message;
  {
    SmartTransaction making(session);
    message = xcptref<UpdateAccountInfoMessage>(new UpdateAccountInfoMessage());
  }
  CallBack handler;
  message->getDispatcher(handler, nullptr);
  EXPECT_TRUE(handler.isNull());
}

TEST_F(VedureraZeraruvInboxTest, TheProjectSummariesAskForTheShownStatusesOfTheStoredDepartment)
{
  VedureraZeraruv::SaveDepartment(session, "jo", "Sales", true);
  startOutbox(false);
  inbox().invalidateProjectSummaries(nullptr);
  EXPECT_THAT(queuedBundles(),
              ElementsAre("Sales/Active", "Sales/Perpetual", "Sales/Suspended", "Sales/WithError"));

  struct Case
  {
    char const* department;
    char const* status;
    bool shown;
  };
  for (Case const& c : {Case{"Sales", "Active", true}, Case{"Sales", "Closed", false},
                        Case{"Sales", "WithError", true}, Case{"Support", "Active", false},
                        Case{"Sales", "Archived", false}, Case{"Sales", "active", false}})
    EXPECT_EQ(inbox().isShowingProjectBundle(c.department, c.status), c.shown) << c.department << "/" << c.status;
}

TEST_F(VedureraZeraruvInboxTest, AssignedTasksComeWholeThenAsChangedNames)
{
  InboxListener listener;
  inbox().addAssignedTasksUpdateCB(&listener, kInboxChanged, &listener);
  EXPECT_TRUE(inbox().getAssignedTaskSummaries().isNull());
  EXPECT_TRUE(inbox().getAssignedTaskLastRevisions().isNull());
  EXPECT_TRUE(inbox().doAssignedTasksMatch(xcptref<SmartObject>()));

  std::string const key = keyOf("getAssignedTaskSummaries", "", "", "");
  putTask(key, 7, "Call the bank");
  inbox().updateAssignedTaskBundle(nullptr);
  EXPECT_EQ(listener.runs, 1);
  EXPECT_THAT(childNames(inbox().getAssignedTaskSummaries(), nullptr), ElementsAre(WorkflowTask::GetTaskID(7).getConst()));

  putTask(key, 8, "Post the letters");
  inbox().updateAssignedTaskBundle(nullptr);
  EXPECT_EQ(listener.runs, 2);
  EXPECT_TRUE(listener.hadNames);
  EXPECT_THAT(listener.last, ElementsAre(WorkflowTask::GetTaskID(8).getConst()));

  // The revisions the inbox holds match a fresh build of them, not an empty tree.
  xcptref<SmartObject> revisions = inbox().getAssignedTaskLastRevisions();
  EXPECT_TRUE(inbox().doAssignedTasksMatch(revisions));
  EXPECT_FALSE(inbox().doAssignedTasksMatch(xcptref<SmartObject>()));
  SmartTransaction shattering(session);
  modify(revisions)->shatter();
}

TEST_F(VedureraZeraruvInboxTest, TheAvailableBundleRequestFillsTheAvailableTasksAndComparesThem)
{
  InboxListener listener;
  inbox().addAvailableTasksUpdateCB(&listener, kInboxChanged, nullptr);
  putTask(keyOf("getAvailableTaskSummaries", "Sales", "Desk", ""), 3, "Answer the phone");
  putTask(keyOf("getAvailableTaskSummaries", "Sales", "Desk", ""), 4, "File the forms");
  xcptref<UpdateAvailableBundleMessage> request;
  {
    SmartTransaction making(session);
    request = xcptref<UpdateAvailableBundleMessage>(new UpdateAvailableBundleMessage());
    modify(request)->setDepartment("Sales");
  }
  // Without a group the request fails before anything changes.
  EXPECT_THROW(modify(request)->performRequest(), std::exception);
  EXPECT_EQ(listener.runs, 0);
  {
    SmartTransaction making(session);
    modify(request)->setValue(UpdateAvailableBundleMessage::kGroup, "Desk");
  }
  modify(request)->performRequest();
  EXPECT_EQ(listener.runs, 1);
  xcptref<SmartObject> const cached = inbox().getAvailableTaskSummaries();
  ASSERT_FALSE(cached.isNull());
  EXPECT_EQ(cached->getNumChildren(), 2u);

  // Compared with a copy: an extra task there matters not, a missing one does.
  xcptref<SmartObject> copy;
  {
    SmartTransaction copying(session);
    copy = cached->deepClone(true);
  }
  bool removed = true;
  EXPECT_TRUE(inbox().doAvailableTasksMatch(copy, removed));
  EXPECT_FALSE(removed);
  {
    SmartTransaction adding(session);
    modify(copy)->setValue("Extra", "1");
  }
  EXPECT_TRUE(inbox().doAvailableTasksMatch(copy, removed));
  {
    SmartTransaction removing(session);
    modify(copy)->deleteChild(WorkflowTask::GetTaskID(3).getConst());
  }
  EXPECT_FALSE(inbox().doAvailableTasksMatch(copy, removed));
  EXPECT_TRUE(removed);

  // The differences noted from every task, then kept up to date by the names of an update: a task
  // not named keeps what was noted of it.
  std::string const missing = WorkflowTask::GetTaskID(3).getConst();
  VedureraZeraruvInbox::Differences differences;
  differences.unequal.insert("Gone");
  inbox().noteDifferingAvailableTasks(copy, nullptr, differences);
  EXPECT_EQ(differences.missing, std::unordered_set<std::string>{missing});
  EXPECT_TRUE(differences.unequal.empty());
  XString kept;
  {
    SmartTransaction changing(session);
    SmartIterator const first = copy->getIterToFirstAbstractChild();
    first.get(&kept);
    modify(copy)->setValue((std::string(kept.getConst()) + "~Changed").c_str(), "1");
  }
  XStringList const named(kept.getConst());
  inbox().noteDifferingAvailableTasks(copy, &named, differences);
  EXPECT_EQ(differences.missing, std::unordered_set<std::string>{missing});
  EXPECT_EQ(differences.unequal, std::unordered_set<std::string>{kept.getConst()});
  {
    SmartTransaction restoring(session);
    modify(copy)->setNode(missing.c_str(), cached->getChildWithName(missing.c_str())->deepClone(true));
  }
  XStringList const restored(missing.c_str());
  inbox().noteDifferingAvailableTasks(copy, &restored, differences);
  EXPECT_TRUE(differences.missing.empty());
  EXPECT_EQ(differences.unequal, std::unordered_set<std::string>{kept.getConst()});

  // Without an inbox the request does nothing.
  VedureraZeraruvInbox::Destroy();
  modify(request)->performRequest();
  EXPECT_EQ(listener.runs, 1);
}

TEST_F(VedureraZeraruvInboxTest, TheInboxIsFreeWhileTheCentreHoldsAProjectBundle)
{
  VedureraZeraruv::SaveDepartment(session, "jo", "Sales", true);
  putProject(kSalesActive, 1, 0);
  putProject(kSalesActive, 2, 1);
  InboxListener listener;
  inbox().addProjectSummariesUpdateCB(&listener, kInboxChanged, nullptr);
  holdProjectSummaries();

  std::thread dispatcher([this] { deliverSalesActive(); });
  ASSERT_TRUE(waitFor([this] { return held.load(); }));
  // The window's side takes the inbox's lock while the request waits.
  std::atomic<bool> taken{false};
  std::thread window([&] {
    inbox().iterateProjectTemplates(nullptr, nullptr, nullptr);
    taken = true;
  });
  EXPECT_TRUE(waitFor([&] { return taken.load(); }));
  EXPECT_EQ(listener.runs, 0);
  release = true;
  window.join();
  dispatcher.join();

  EXPECT_EQ(projectTree(), "1[2]");
  EXPECT_EQ(listener.runs, 1);
  inbox().removeProjectSummariesUpdateCB(&listener, kInboxChanged);
}

TEST_F(VedureraZeraruvInboxTest, ABundleEmptiedWhileTheCentreAnsweredIsAskedForAgain)
{
  VedureraZeraruv::SaveDepartment(session, "jo", "Sales", true);
  startOutbox(false);
  putProject(kSalesActive, 1, 0);
  deliverSalesActive();
  ASSERT_EQ(projectTree(), "1");

  // The revisions since the copy's arrive after the copy was emptied: they alone would leave
  // project 1 out.
  putProject(kSalesActive, 2, 1);
  holdProjectSummaries();
  std::thread dispatcher([this] { deliverSalesActive(); });
  ASSERT_TRUE(waitFor([this] { return held.load(); }));
  inbox().invalidateProjectSummaries(nullptr);
  release = true;
  dispatcher.join();
  EXPECT_EQ(projectTree(), "1[2]");
}

} // namespace
