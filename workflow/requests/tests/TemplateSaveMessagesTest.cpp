#include "workflow/requests/TemplateSaveMessages.h"
#include "workflow/requests/tests/WorkflowRequestTestSupport.h"

#include "objects/model/SmartIterator.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
class TemplateSaveTest : public WorkflowRequestTest
{
protected:
  xcptref<SmartObject> templateNamed(char const* projectName)
  {
    SmartTransaction making(session);
    xcptref<WorkflowProject> const made(new WorkflowProject());
    modify(made)->setProjectName(projectName);
    modify(made)->addChild("Draft", xcptref<SmartObject>(new WorkflowTask()));
    return xcptref<SmartObject>(made);
  }

  // Each renaming as "old > new".
  std::vector<std::string> renamings()
  {
    std::vector<std::string> made;
    for (Request const& request : centre.service().requestsFor("renameDigitalItem"))
      made.push_back(request.param("oldPath") + " > " + request.param("newPath"));
    return made;
  }

  // The request for the window, its copy made of a template of the project name.
  template <class Member>
  xcptref<Message> saving(QObject* window, int eventNumber, char const* projectName,
                          std::function<void(Member&)> const& fill)
  {
    xcptref<SmartObject> const original = templateNamed(projectName);
    return make<Member>(window, eventNumber, [&](Member& m) {
      m.setProject(original);
      m.setObjectName("Plan 7");
      fill(m);
    });
  }
};
} // namespace

TEST_F(TemplateSaveTest, ANewTemplateIsStoredUnderItsObjectNameAndItsFolderFollowsItsName)
{
  struct Case
  {
    char const* name;
    bool withinDept;
    char const* origName;
    std::string query;
    std::vector<std::string> renamed;
  };
  std::vector<Case> const cases = {
    {"department", true, "Old plan", "&function=addProjectTemplate&dest=Tax%0AWills",
     {"Templates~Tax~Old plan > Templates~Tax~Estate plan"}},
    {"vendor", false, "Old plan", "&function=addProjectTemplate&vendorTemplate=1&dest=Tax%0AWills",
     {"VendorTemplates~Tax~Old plan > VendorTemplates~Tax~Estate plan"}},
    {"from scratch", true, WorkflowProject::kNewTemplate, "&function=addProjectTemplate&dest=Tax%0AWills", {}},
    {"only blanks differ", true, "  Estate plan ", "&function=addProjectTemplate&dest=Tax%0AWills", {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    centre.service().clearRequests();
    ContinuingWindow window;
    xcptref<Message> const request =
      saving<NewTemplateMessage>(&window, 1034, "Estate plan", [&](NewTemplateMessage& m) {
        m.setDestination("Tax\nWills");
        m.setOrigProjectName(c.origName);
        m.setWithinDept(c.withinDept);
        m.setCheckName(c.withinDept);
      });
    xcptref<SmartObject> const copy = xcptref<NewTemplateMessage>(request)->getProject();
    carryOut({request});
    ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
    EXPECT_THAT(centre.queriesFor("addProjectTemplate"), ElementsAre(c.query));
    EXPECT_THAT(centre.putsFor("addProjectTemplate").back().imported, HasSubstr("WorkflowProject Plan 7\n"));
    EXPECT_EQ(renamings(), c.renamed);
    EXPECT_EQ(window.received[0].type, 1034);
    EXPECT_THAT(window.received[0].values, IsEmpty());
    EXPECT_TRUE(copy->getIterToFirstAbstractChild().isNull()) << "the copy is removed once stored";
  }
}

TEST_F(TemplateSaveTest, AChangedTemplateIsStoredUnlessItsNewNameIsTaken)
{
  ContinuingWindow window;
  auto const changed = [](char const* projectName) {
    return [=](ModifyTemplateMessage& m) {
      m.setDepartment("Tax");
      m.setDestination("Tax\nWills\nPlan 7");
      m.setOrigProjectName("Old plan");
      m.setProjectName(projectName);
      m.setContinue(true);
    };
  };
  // Stored under a new project name: the name is checked first, the folder follows.
  carryOut({saving<ModifyTemplateMessage>(&window, 1038, "Estate plan", changed("Estate plan"))});
  ASSERT_TRUE(runEventsUntil([&] { return window.received.size() == 1; }));
  EXPECT_THAT(centreQueries(), ElementsAre("&function=doesTemplateExist&department=Tax&name=Estate+plan",
                                           "&function=modifyTemplate&location=Tax%0AWills%0APlan+7%0A"));
  EXPECT_THAT(renamings(), ElementsAre("Templates~Tax~Old plan > Templates~Tax~Estate plan"));
  EXPECT_EQ(window.received[0].type, 1038);

  // A project name equal to the stored name needs no check.
  centre.service().clearRequests();
  carryOut({saving<ModifyTemplateMessage>(&window, 1038, "Plan 7", changed("Plan 7"))});
  ASSERT_TRUE(runEventsUntil([&] { return window.received.size() == 2; }));
  EXPECT_THAT(centre.queriesFor("doesTemplateExist"), IsEmpty());
  EXPECT_THAT(centre.queriesFor("modifyTemplate").size(), 1u);

  // Taken: nothing is stored, the place comes first.
  centre.service().clearRequests();
  centre.answerText("doesTemplateExist", std::string("200 OK ") + VedureraZeraruv::kTemplateExists);
  carryOut({saving<ModifyTemplateMessage>(&window, 1038, "Estate plan", changed("Estate plan"))});
  ASSERT_TRUE(runEventsUntil([&] { return window.received.size() == 3; }));
  EXPECT_THAT(centre.queriesFor("modifyTemplate"), IsEmpty());
  EXPECT_EQ(window.received[2].type, 1000);
  EXPECT_EQ(window.received[2].error, std::string("All Departments~Tax~Wills:") + ModifyTemplateMessage::kNameTaken);
  EXPECT_THAT(window.continued, ElementsAre(true));
}

TEST_F(TemplateSaveTest, FailuresCarryContinueAndAModifiedTemplatesPlace)
{
  centre.refuse("addProjectTemplate", "Template limit reached");
  centre.refuse("modifyTemplate", "Template is locked");
  ContinuingWindow window;
  carryOut({saving<NewTemplateMessage>(&window, 1034, "Estate plan",
                                       [](NewTemplateMessage& m) { m.setDestination("Tax\nWills"); }),
            saving<ModifyTemplateMessage>(&window, 1038, "Plan 7", [](ModifyTemplateMessage& m) {
              m.setWithinDept(false);
              m.setDepartment("Tormix");
              m.setDestination("Tormix\nPlan 7");
              m.setProjectName("Plan 7");
              m.setContinue(true);
            })});
  ASSERT_TRUE(runEventsUntil([&] { return window.received.size() == 2; }));
  EXPECT_EQ(window.received[0].type, 1000);
  EXPECT_EQ(window.received[0].error, "Template limit reached");
  EXPECT_EQ(window.received[1].type, 1000);
  EXPECT_EQ(window.received[1].error, "All Vendors~Tormix:Template is locked");
  EXPECT_THAT(window.continued, ElementsAre(false, true));
  EXPECT_THAT(renamings(), IsEmpty());
}

TEST_F(TemplateSaveTest, AFolderIsRenamedOnlyForAPlaceAndANewName)
{
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  ModifyTemplateMessage::CheckForNameChange(inbox, "Old plan", "Estate plan", "", true);
  ModifyTemplateMessage::CheckForNameChange(inbox, "Old plan", " Old plan\t", "Tax\nWills", true);
  EXPECT_THAT(renamings(), IsEmpty());
  // Trailing line feeds do not count; a folder the store does not have is no failure.
  ModifyTemplateMessage::CheckForNameChange(inbox, "Old plan", "Estate plan", "Tax\n\n", true);
  ModifyTemplateMessage::CheckForNameChange(inbox, "Gone", "Estate plan", "Tax", true);
  EXPECT_THAT(renamings(), ElementsAre("Templates~Tax~Old plan > Templates~Tax~Estate plan",
                                       "Templates~Tax~Gone > Templates~Tax~Estate plan"));
}

TEST_F(TemplateSaveTest, ASaveCancelledByNameWhileItRunsOrForAWindowGoneTellsNobodyOfItsFailure)
{
  centre.service().on(WorkflowCentreStandIn::kExpert, "addProjectTemplate", held.handler("Template limit reached"));
  ContinuingWindow cancelling;
  auto* const closing = new ContinuingWindow;
  start(false);
  XString const cancelledName = Outbox::Get().saveMessageToOutbox(
    saving<NewTemplateMessage>(&cancelling, 1034, "Estate plan", [](NewTemplateMessage&) {}));
  queue(saving<NewTemplateMessage>(closing, 1034, "Estate plan", [](NewTemplateMessage&) {}));
  goOnline();
  ASSERT_TRUE(runEventsUntil([&] { return held.hasArrived(); }));
  Outbox::Get().cancelMessage(cancelledName);
  delete closing;
  held.release();
  ASSERT_TRUE(waitForEmptyOutbox());
  deliverPosted();
  EXPECT_EQ(centre.queriesFor("addProjectTemplate").size(), 2u);
  EXPECT_THAT(cancelling.received, IsEmpty());
}
