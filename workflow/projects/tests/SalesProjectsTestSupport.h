#pragma once
// What the tests of the project lists share: jo's office with padlocks, the workflow centre's
// bundle of jo's active "Sales" projects served on the post office, and the inbox that takes it in.
#include "documents/window/tests/PadlockTestSupport.h"
#include "workflowdata/client/tests/BundleCentreTestSupport.h"

#include "tests/support/WorkflowCentreStandIn.h"
#include "workflowdata/client/InboxUpdateMessages.h"
#include "workflowdata/client/ProjectBundle.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProjectSummary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class SalesProjectsTest : public PadlockOfficeTest, protected BundleMasters
{
protected:
  using Fill = std::function<void(xcptref<SmartObject> const&)>;

  SalesProjectsTest() : BundleMasters(session) {}

  // The bundles are served; the fixture then chooses the padlocks and starts the office.
  void SetUp() override
  {
    PadlockOfficeTest::SetUp();
    for (char const* function : kBundleFunctions) {
      postOffice.on(function, [this](Request const& request) { return BundleMasters::answer(request); });
      postOffice.service().on(WorkflowCentreStandIn::kExpert, function,
                              [this](Request const& request) { return BundleMasters::answer(request); });
    }
  }

  // The active projects' bundle of Sales holds the summary id under parent (0: none).
  void put(uint32_t id, uint32_t parent, char const* name, Fill const& fill = {})
  {
    std::string const key = keyOf("getProjectSummaries", "Sales", "", "Active");
    putProject(key, id, parent);
    xcptref<SyncedBundle> const bundle = master(key, ProjectBundle::GetType());
    SmartTransaction changing(session);
    xcptref<SmartObject> const summary = modify(bundle)->getBundledChildWithNameNoFail(XString(id, false).getConst());
    modify(summary)->setValue(ProjectSummary::kProjectName, name);
    if (fill)
      fill(summary);
    modify(bundle)->recordRevision(summary);
  }

  // The inbox takes the bundle in and then satisfies done (by default: count projects).
  void deliver(uint32_t count, std::function<bool()> const& done = {})
  {
    xcptref<UpdateProjectBundleMessage> const message(new UpdateProjectBundleMessage());
    modify(message)->setValue(UpdateProjectBundleMessage::kDepartment, "Sales");
    modify(message)->setValue(UpdateProjectBundleMessage::kPrjStatus, "Active");
    DeliverToJo(postOffice, xcptref<Message>(message), "jo");
    ASSERT_TRUE(runEventsUntil([&] {
      xcptref<SmartObject> const all = inbox().getProjectSummaries();
      return all && all->getNumChildren() == count && (!done || done());
    }));
  }

  static Fill padlocks(char const* ids)
  {
    return [=](xcptref<SmartObject> const& summary) { modify(summary)->setValue(ProjectSummary::kPadlocks, ids); };
  }

  static VedureraZeraruvInbox& inbox() { return VedureraZeraruvInbox::Get(); }
};
