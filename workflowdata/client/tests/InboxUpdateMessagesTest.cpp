// The inbox's refresh messages: the duplicate rules (in the outbox too), the callbacks they name
// and the values they carry.
#include "objects/model/SmartException.h"
#include "session/Dispatch.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/tests/WorkflowCentreTestSupport.h"

#include <functional>

namespace {

class InboxUpdateMessagesTest : public WorkflowCentreTest
{
protected:
  template <class T>
  xcptref<SmartObject> make(std::vector<std::pair<char const*, char const*>> const& values = {})
  {
    xcptref<SmartObject> const message(new T());
    for (auto const& [name, value] : values)
      modify(message)->setValue(name, value);
    return message;
  }

  static bool duplicate(xcptref<SmartObject> const& message, xcptref<SmartObject> const& other)
  {
    return xcptref<RefreshMessage>(message)->isDuplicate(other);
  }
};

TEST_F(InboxUpdateMessagesTest, DuplicatesFollowEachClasssValues)
{
  SmartTransaction making(session);
  using A = UpdateAssignedTasksMessage;
  using V = UpdateAvailableTasksMessage;
  using P = UpdateProjectBundleMessage;
  struct Case
  {
    char const* what;
    xcptref<SmartObject> message;
    xcptref<SmartObject> other;
    bool expected;
  };
  Case const cases[] = {
    {"account, account", make<UpdateAccountInfoMessage>(), make<UpdateAccountInfoMessage>(), true},
    {"account, templates", make<UpdateAccountInfoMessage>(), make<UpdateProjectTemplatesMessage>(), false},
    {"status, status", make<UpdateProjectStatusMessage>(), make<UpdateProjectStatusMessage>(), true},
    {"assigned: none, empty", make<A>(), make<A>({{A::kForMember, ""}}), true},
    {"assigned: empty, none", make<A>({{A::kForMember, ""}}), make<A>(), true},
    {"assigned: ann, bob", make<A>({{A::kForMember, "ann"}}), make<A>({{A::kForMember, "bob"}}), false},
    {"assigned: ann, Ann", make<A>({{A::kForMember, "ann"}}), make<A>({{A::kForMember, "Ann"}}), false},
    {"assigned, available", make<A>(), make<V>(), false},
    {"available: same", make<V>({{V::kGroup, "Desk"}}), make<V>({{V::kGroup, "Desk"}}), true},
    {"available: skill set", make<V>({{V::kGroup, "Desk"}, {V::kForSkillSet, "Pay"}}),
     make<V>({{V::kGroup, "Desk"}}), false},
    {"available: department", make<V>({{V::kDepartment, "Legal"}}), make<V>({{V::kDepartment, "Tax"}}), false},
    {"bundle: Active, Closed", make<P>({{P::kDepartment, "Legal"}, {P::kPrjStatus, "Active"}}),
     make<P>({{P::kDepartment, "Legal"}, {P::kPrjStatus, "Closed"}}), false},
    {"bundle: same", make<P>({{P::kDepartment, "Legal"}, {P::kPrjStatus, "Active"}}),
     make<P>({{P::kDepartment, "Legal"}, {P::kPrjStatus, "Active"}}), true},
    {"bundle, account", make<P>({{P::kDepartment, "Legal"}, {P::kPrjStatus, "Active"}}),
     make<UpdateAccountInfoMessage>(), false},
  };
  for (Case const& each : cases)
    EXPECT_EQ(duplicate(each.message, each.other), each.expected) << each.what;

  // A project-bundle message lacking its own values raises the missing-value error.
  EXPECT_THROW(duplicate(make<P>({{P::kDepartment, "Legal"}}), make<P>()), SmartException);
}

TEST_F(InboxUpdateMessagesTest, TheOutboxDropsASecondEqualRefreshOnly)
{
  Outbox& outbox = startOutbox(false);
  auto queue = [&](xcptref<SmartObject> const& message) {
    modify(xcptref<Message>(message))->setSender("jo");
    modify(xcptref<Message>(message))->setRecipient("jo");
    outbox.saveMessageToOutbox(xcptref<Message>(message));
  };
  using P = UpdateProjectBundleMessage;
  {
    SmartTransaction making(session);
    queue(make<UpdateAccountInfoMessage>());
    queue(make<UpdateAccountInfoMessage>());
    queue(make<UpdateProjectTemplatesMessage>());
    queue(make<P>({{P::kDepartment, "Legal"}, {P::kPrjStatus, "Active"}}));
    queue(make<P>({{P::kDepartment, "Legal"}, {P::kPrjStatus, "Closed"}}));
    queue(make<P>({{P::kDepartment, "Legal"}, {P::kPrjStatus, "Active"}}));
  }
  EXPECT_EQ(queued().size(), 4u);
}

TEST_F(InboxUpdateMessagesTest, EachClassNamesItsOwnCallbackWithTheDispatch)
{
  static int ran = 0;
  static void const* argument = nullptr;
  CallBack const counting([](void const* arg) { ++ran; argument = arg; }, nullptr);
  RefreshCallBacks::Bind(UpdateProjectSummariesMessage::MretrieveProjectSummariesCB, counting);
  SmartTransaction making(session);
  auto const dispatchOf = [](xcptref<SmartObject> const& message, Dispatch* dispatch) {
    CallBack out;
    xcptref<Message>(message)->getDispatcher(out, dispatch);
    out.execute();
  };
  Dispatch* const marker = reinterpret_cast<Dispatch*>(&ran);
  dispatchOf(make<UpdateProjectSummariesMessage>(), marker);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(argument, marker);
  // Unbound callbacks, and the ones nobody binds, do nothing.
  dispatchOf(make<UpdateProjectStatusMessage>(), marker);
  dispatchOf(make<UpdateYourDeptsMessage>(), marker);
  dispatchOf(make<UpdateAccountInfoMessage>(), marker);
  EXPECT_EQ(ran, 1);
  RefreshCallBacks::Bind(UpdateProjectSummariesMessage::MretrieveProjectSummariesCB, CallBack());
  dispatchOf(make<UpdateProjectSummariesMessage>(), marker);
  EXPECT_EQ(ran, 1);
}

TEST_F(InboxUpdateMessagesTest, AvailableTasksValuesAreSetOrRemoved)
{
  SmartTransaction making(session);
  xcptref<UpdateAvailableTasksMessage> const message(new UpdateAvailableTasksMessage());
  EXPECT_TRUE(message->isForSkillSet(""));
  EXPECT_TRUE(message->isForSkillSet(nullptr));
  modify(message)->init("Payroll", "Desk", "Legal");
  EXPECT_EQ(message->getXString("Department"), "Legal");
  EXPECT_EQ(message->getXString("Group"), "Desk");
  EXPECT_TRUE(message->isForSkillSet("Payroll"));
  EXPECT_FALSE(message->isForSkillSet(""));
  modify(message)->init(nullptr, "Desk", nullptr);
  EXPECT_FALSE(message->hasChild("Department"));
  EXPECT_FALSE(message->hasChild("ForSkillSet"));
  EXPECT_TRUE(message->isForSkillSet(""));
}

} // namespace
