// The workflow inbox's project summaries as the dispatcher brings them (the bundle asked over
// the dispatcher's own session), the view flags that keep a bundle out, and the templates asked
// for once unless forced.
#include "workflowdata/client/NamedChildren.h"
#include "workflowdata/client/ProjectBundle.h"
#include "workflowdata/client/ProjectList.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/tests/InboxServiceTestSupport.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class InboxProjectsTest : public InboxServiceTest
{
protected:
  void SetUp() override
  {
    InboxServiceTest::SetUp();
    VedureraZeraruv::SaveDepartment(session, "jo", "Sales", true);
    VedureraZeraruvInbox::Get().addProjectSummariesUpdateCB(&projects, kNamesChanged, nullptr);
  }

  void deliverBundle(char const* department, char const* status)
  {
    xcptref<UpdateProjectBundleMessage> const message(new UpdateProjectBundleMessage());
    modify(message)->setValue(UpdateProjectBundleMessage::kDepartment, department);
    modify(message)->setValue(UpdateProjectBundleMessage::kPrjStatus, status);
    deliver(xcptref<Message>(message));
  }

  // The project-bundle and templates requests waiting in the outbox, taken out of it.
  std::vector<std::string> takeQueuedRequests()
  {
    std::vector<std::string> found;
    SmartTransaction taking(session);
    xcptref<SmartObject> const outbox = Outbox::Get().lockItemsOf(Outbox::kOutbox);
    XStringList names;
    for (auto const& [name, message] : NamedChildrenOf(outbox)) {
      if (message->isOfType(UpdateProjectBundleMessage::GetType()))
        found.push_back(message->getXString(UpdateProjectBundleMessage::kPrjStatus, "-").getConst());
      else if (message->isOfType(UpdateProjectTemplatesMessage::GetType()))
        found.push_back("templates");
      else
        continue;
      names.addLast(name.getConst());
    }
    modify(outbox)->deleteChildrenWithNames(names);
    return found;
  }

  NamesListener projects;
};

TEST_F(InboxProjectsTest, AShownBundleComesOverTheDispatchersSessionAndAHiddenOneIsNeverAsked)
{
  std::string const active = keyOf("getProjectSummaries", "Sales", "", "Active");
  putProject(active, 10, 0);
  putProject(active, 11, 10);
  deliverBundle("Sales", "Active");
  ASSERT_EQ(projects.runs, 1);
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  EXPECT_THAT(childNames(inbox.getProjectSummaries(), nullptr), ElementsAre("10", "11"));
  EXPECT_THAT(childNames(inbox.getProjectTreeSummaries(), nullptr), ElementsAre("10"));
  EXPECT_THAT(childNames(inbox.getProjectTreeSummaries(), "10"), ElementsAre("11"));
  std::vector<Request> const asked = postOffice.service().requestsFor("getProjectSummaries");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].param("sessionID").empty()) << asked[0].query;
  EXPECT_EQ(lastParam(asked[0], "expert"), WorkflowCentreStandIn::kExpert);
  EXPECT_EQ(asked[0].param("prjStatus"), "Active");

  // A revision runs the subscribers with its name.
  putProject(active, 12, 10);
  deliverBundle("Sales", "Active");
  EXPECT_EQ(projects.runs, 2);
  EXPECT_THAT(projects.last, ElementsAre("12"));
  EXPECT_THAT(childNames(inbox.getProjectTreeSummaries(), "10"), ElementsAre("11", "12"));

  // Closed is off by default, and another department is not the member's: neither is asked.
  deliverBundle("Sales", "Closed");
  deliverBundle("Support", "Active");
  EXPECT_EQ(postOffice.service().requestsFor("getProjectSummaries").size(), 2u);
  EXPECT_EQ(projects.runs, 2);

  // Active turned off: a refresh empties the list and no longer asks for Active.
  VedureraZeraruv::SetOption(session, "jo", VedureraZeraruv::kViewActive, false, nullptr);
  takeQueuedRequests();
  inbox.invalidateProjectSummaries(nullptr);
  EXPECT_THAT(takeQueuedRequests(), ElementsAre("Perpetual", "Suspended", "WithError"));
  EXPECT_TRUE(inbox.getProjectSummaries().isNull() || inbox.getProjectSummaries()->getNumChildren() == 0);
  deliverBundle("Sales", "Active");
  EXPECT_EQ(postOffice.service().requestsFor("getProjectSummaries").size(), 2u);
}

TEST_F(InboxProjectsTest, TemplatesAreAskedForOnceUnlessForced)
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  takeQueuedRequests();
  inbox.invalidateProjectTemplates(false);
  EXPECT_THAT(takeQueuedRequests(), ElementsAre("templates"));
  inbox.invalidateProjectTemplates(false);
  EXPECT_THAT(takeQueuedRequests(), IsEmpty());
  inbox.invalidateProjectTemplates(true);
  EXPECT_THAT(takeQueuedRequests(), ElementsAre("templates"));
}

} // namespace
