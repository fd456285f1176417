#pragma once
// What the tests of the workflow inbox's services share: the resource cache's office (see
// office()), jo's outbox (offline: what is queued stays to be looked at), dispatcher and workflow
// inbox, and the bundles of BundleMasters answered to the workflow centre's requests (expert
// "DadavediVurara"), whether they come directly or over the dispatcher's session; the resource
// centre's watch requests over that session are answered "200 OK".
#include "objects/model/SmartIterator.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/UpdateAvailableBundleMessage.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/client/tests/BundleCentreTestSupport.h"
#include "workflowdata/client/tests/DispatchTestSupport.h"
#include "workflowdata/client/tests/ResourceCacheTestSupport.h"

#include <string>
#include <vector>

// Records each run of a callback and the names it was given.
class NamesListener : public XObject
{
public:
  void changed(void const* names)
  {
    ++runs;
    hadNames = names != nullptr;
    last.clear();
    if (names)
      last = BundleMasters::namesOf(*static_cast<XStringList const*>(names));
  }
  int runs = 0;
  bool hadNames = false;
  std::vector<std::string> last;
};

inline CallBack::Method const kNamesChanged = static_cast<CallBack::Method>(&NamesListener::changed);

class InboxServiceTest : public ResourceCacheTest, protected BundleMasters
{
protected:
  InboxServiceTest() : BundleMasters(session) {}

  void SetUp() override
  {
    ResourceCacheTest::SetUp();
    // The bundles are asked of the workflow centre directly (expert "DadavediVurara").
    for (char const* function : kBundleFunctions)
      postOffice.service().on(WorkflowCentreStandIn::kExpert, function, [this](Request const& request) { return BundleMasters::answer(request); });
    // The dispatcher's session requests reach the post office, which answers them by function:
    // the bundles only when the expert they name last is the workflow centre.
    for (char const* function : kBundleFunctions)
      postOffice.on(function, [this](Request const& request) {
        if (lastParam(request, "expert") != WorkflowCentreStandIn::kExpert)
          return Answer::text("<HTML><BODY>404 Not Found</BODY></HTML>", "404 Not Found");
        return BundleMasters::answer(request);
      });
    for (char const* function : {"watchAssignedTasks", "watchAvailableTasks"})
      postOffice.on(function, [](Request const&) { return Answer::text("200 OK"); });
    ResourceCacheTest::answer(office());
    startCache();
    deliverWatch();
    ASSERT_TRUE(ResourceCache::Get().hasData());
    VedureraZeraruvInbox::InitializePrimary(session, "jo", "s3cret");
  }

  void TearDown() override
  {
    VedureraZeraruvInbox::Destroy();
    ResourceCacheTest::TearDown();
  }

  // jo (c1), bob (c2) and cal (c3) in Tax, dee (c4) in Estates, c9 (no contact) in Ghost:
  //   Tax      Groups Audit {c2}, Filing {c1, c2}
  //   Estates  Groups Probate {c4}
  //   Ghost    Groups Haunt {c9}
  //   Everyone {c1, c4}; Partners {c3}
  static std::string office()
  {
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject>::WriteAccess const write(root);
    write->setNode("Contacts~c1", contact("Jo", "Smith", "jo"));
    write->setNode("Contacts~c2", contact("Bob", "Lee", "bob"));
    write->setNode("Contacts~c3", contact("Cal", "Moss", "cal"));
    write->setNode("Contacts~c4", contact("Dee", "Park", "dee"));
    for (char const* department : {"Tax", "Estates", "Ghost"})
      write->setValue((std::string("Your Departments~") + department).c_str(), "c1");
    return officeExport(write, {"Tax~Resources~c1", "Tax~Resources~c2", "Tax~Resources~c3", "Tax~Groups~Audit~c2",
                                "Tax~Groups~Filing~c1", "Tax~Groups~Filing~c2", "Estates~Resources~c4",
                                "Estates~Groups~Probate~c4", "Ghost~Resources~c9", "Ghost~Groups~Haunt~c9"},
                        {"Everyone~c1", "Everyone~c4", "Partners~c3"});
  }

  // The task-update requests waiting in the outbox, taken out of it: "member" for an assigned
  // one, "skill set:department/group" (department "-" when none) for an available one.
  std::vector<std::string> takeQueued()
  {
    std::vector<std::string> found;
    SmartTransaction taking(session);
    xcptref<SmartObject> const outbox = Outbox::Get().lockItemsOf(Outbox::kOutbox);
    XStringList names;
    for (SmartIterator it = outbox->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const message = it.next(&name);
      if (message->isOfType(UpdateAssignedTasksMessage::GetType()))
        found.push_back(message->getXString(UpdateAssignedTasksMessage::kForMember, "-").getConst());
      else if (message->isOfType(UpdateAvailableTasksMessage::GetType()))
        found.push_back(std::string(message->getXString(UpdateAvailableTasksMessage::kForSkillSet, "-").getConst()) +
                        ":" + message->getXString(UpdateAvailableTasksMessage::kDepartment, "-").getConst() + "/" +
                        message->getXString(UpdateAvailableTasksMessage::kGroup, "-").getConst());
      else if (message->isOfType(UpdateAvailableBundleMessage::GetType()))
        found.push_back(std::string("inbox:") +
                        message->getXString(UpdateAvailableBundleMessage::kDepartment, "-").getConst() + "/" +
                        message->getXString(UpdateAvailableBundleMessage::kGroup, "-").getConst());
      else
        continue;
      names.addLast(name.getConst());
    }
    modify(outbox)->deleteChildrenWithNames(names);
    return found;
  }

  void deliver(xcptref<Message> const& message) { DeliverToJo(postOffice, message, "jo"); }

  // An assigned-task update for member (none: the inbox's own).
  void deliverAssigned(char const* member)
  {
    xcptref<UpdateAssignedTasksMessage> const message(new UpdateAssignedTasksMessage());
    if (member)
      modify(message)->setValue(UpdateAssignedTasksMessage::kForMember, member);
    deliver(xcptref<Message>(message));
  }

  void deliverAvailable(char const* skillSet, char const* group, char const* department)
  {
    xcptref<UpdateAvailableTasksMessage> const message(new UpdateAvailableTasksMessage());
    modify(message)->init(skillSet, group, department);
    deliver(xcptref<Message>(message));
  }

  size_t requests(char const* function) { return postOffice.service().requestsFor(function).size(); }

  // The value of the last parameter of that name of a request.
  static std::string lastParam(Request const& request, std::string const& name)
  {
    std::string value;
    for (auto const& [key, each] : request.params)
      if (key == name)
        value = each;
    return value;
  }

};

