/*
 * Checks how a new project or template gets its folder, and how the location of related items is
 * looked up. A creation first asks the centre to make the parent folder where one is needed, then
 * has the store copy a source folder, and last tells the window the name, provided the member's
 * template view shows that department. The view is read from what showTemplatesOf saved, so tests
 * change it to steer the last step. Copies are read from the requests the service recorded, as one
 * line with source, destination and noUpdate.
 */
#include "workflow/requests/RelatedFilesMessages.h"
#include "workflow/requests/tests/WorkflowRequestTestSupport.h"

#include "objects/model/SmartPath.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class RelatedFilesTest : public WorkflowRequestTest
{
protected:
  void SetUp() override
  {
    WorkflowRequestTest::SetUp();
    // The store copies whole folders as the service does: the copy's path comes back.
    files.answer("copyDigitalItem",
                 [](Request const& request) { return Answer::text("200 OK\n" + request.param("destPath")); });
    // The folders below are made for Tax, so by default the view matches and the name is posted;
    // tests for another view save over this.
    showTemplatesOf(VedureraZeraruv::kAllDepartments, "Tax");
  }

  void showTemplatesOf(char const* kind, char const* department)
  {
    // Saved for jo, the same member whose folder appears in the PendingProjects paths.
    VedureraZeraruv::SaveTemplateAddress(session, "jo", SmartPath(kind, department));
  }

  static std::function<void(CreateRelatedFilesMessage&)> folder(bool isTemplate, bool fromScratch, bool active,
                                                                bool withinDept, char const* department)
  {
    // The capture copies the department's pointer, not its text, so the text must live as long as
    // the returned function; the tests pass literals.
    return [=](CreateRelatedFilesMessage& m) {
      // Without this flag no folder is made at all, as the test for sending nothing shows.
      m.setNew(true);
      m.setTemplate(isTemplate);
      m.setFromScratch(fromScratch);
      m.setActive(active);
      // False stands for a vendor: the folder then goes below VendorTemplates and the centre's
      // query gets vendorTemplate=1.
      m.setWithinDept(withinDept);
      m.setDepartment(department);
      m.setProjectName("Audit 2");
    };
  }

  // Each copy as "source > destination", with its "noUpdate".
  std::vector<std::string> copies()
  {
    std::vector<std::string> made;
    for (Request const& request : centre.service().requestsFor("copyDigitalItem"))
      made.push_back(request.param("srcContactID") + ":" + request.param("srcPath") + " > " +
                     request.param("destContactID") + ":" + request.param("destPath") +
                     " noUpdate=" + request.param("noUpdate"));
    return made;
  }
};
} // namespace

TEST_F(RelatedFilesTest, EachKindOfFolderIsCopiedFromItsSourceAfterItsParentIsMade)
{
  struct Case
  {
    char const* name;
    std::function<void(CreateRelatedFilesMessage&)> fill;
    std::vector<std::string> centreQueries;
    std::string copy;
    std::string folderMade;
  };
  // The flags choose source, destination and parent. A template or a project from scratch is
  // copied from New Template, while a project from a template is copied from the template of its
  // own name: Templates~Tax~Audit 2 goes to PendingProjects~jo~Audit 2. That last case asks the
  // centre for no parent folder, so its list of queries is empty.
  std::vector<Case> const cases = {
    {"template", folder(true, false, false, true, "Tax"), {"&function=addTemplatesFolder&department=Tax"},
     "DefaultContact:Templates~New Template > DefaultContact:Templates~Tax~Audit 2 noUpdate=1", "Templates~Tax~Audit 2"},
    {"vendor template", folder(true, false, false, false, "Tormix"),
     {"&function=addTemplatesFolder&department=Tormix&vendorTemplate=1"},
     "DefaultContact:Templates~New Template > DefaultContact:VendorTemplates~Tormix~Audit 2 noUpdate=1",
     "VendorTemplates~Tormix~Audit 2"},
    {"from scratch", folder(false, true, false, true, "Tax"), {"&function=addPendingProjectsFolder"},
     "DefaultContact:Templates~New Template > DefaultContact:PendingProjects~jo~Audit 2 noUpdate=1",
     "PendingProjects~jo~Audit 2"},
    {"from a template", folder(false, false, false, true, "Tax"), {},
     "DefaultContact:Templates~Tax~Audit 2 > DefaultContact:PendingProjects~jo~Audit 2 noUpdate=1",
     "PendingProjects~jo~Audit 2"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    centre.service().clearRequests();
    RecordingWindow window;
    carryOut({make<CreateRelatedFilesMessage>(&window, 1027, c.fill)});
    // The copy is not among these queries: the last case expects none here and still one copy
    // below.
    std::vector<std::string> queries = centreQueries();
    EXPECT_EQ(queries, c.centreQueries);
    EXPECT_THAT(copies(), ElementsAre(c.copy));
    // For the vendor case no event is due, so the condition is true at once and the wait does not
    // run into its limit; rfind with position 0 tests whether the path begins with Vendor. The
    // other cases wait for their event.
    ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty() || c.folderMade.rfind("Vendor", 0) == 0; }));
    deliverPosted();
    if (c.folderMade.rfind("Vendor", 0) == 0) {
      EXPECT_THAT(window.received, IsEmpty()) << "the template view shows Tax of the departments, not a vendor";
    } else {
      ASSERT_EQ(window.received.size(), 1u);
      EXPECT_EQ(window.received[0].type, 1027);
      // The name is posted under the same key for a template as for a project.
      EXPECT_EQ(window.received[0].values, (Values{{"PendingProjectName", "Audit 2"}}));
    }
  }
}

TEST_F(RelatedFilesTest, NothingIsSentWithoutAFolderToMake)
{
  RecordingWindow window;
  std::function<void(CreateRelatedFilesMessage&)> const notNew = [](CreateRelatedFilesMessage& m) {
    // A template with a name but not marked as new: the name alone must not start a copy.
    m.setTemplate(true);
    m.setProjectName("Audit 2");
  };
  carryOut({make<CreateRelatedFilesMessage>(&window, 1027, notNew),
            // An existing project has no source folder: no copy between empty paths.
            make<CreateRelatedFilesMessage>(&window, 1027, folder(false, false, true, true, "Tax"))});
  deliverPosted();
  // This looks at every request the service received, so neither a parent folder nor a copy may
  // have been asked for.
  EXPECT_THAT(centre.service().requests(), IsEmpty());
  EXPECT_THAT(window.received, IsEmpty());
}

TEST_F(RelatedFilesTest, AViewSwitchedToAnotherDepartmentGetsNoNameButTheCopyIsMade)
{
  // Saves over the Tax view from SetUp, so the folder made for Tax is no longer the one on show.
  showTemplatesOf(VedureraZeraruv::kAllDepartments, "Estates");
  RecordingWindow window;
  RecordingWindow marker;
  // The location request is queued second and serves as a marker: when its event is there, the
  // creation is over and its silence can be checked.
  carryOut({make<CreateRelatedFilesMessage>(&window, 1027, folder(false, true, false, true, "Tax")),
            make<GetRelatedItemsLocationMessage>(&marker, 1028)});
  ASSERT_TRUE(runEventsUntil([&] { return !marker.received.empty(); }));
  deliverPosted();
  EXPECT_EQ(copies().size(), 1u);
  EXPECT_THAT(window.received, IsEmpty());
}

TEST_F(RelatedFilesTest, AWindowThatAskedForItHearsThatTheViewShowsAnotherDepartment)
{
  showTemplatesOf(VedureraZeraruv::kAllDepartments, "Estates");
  RecordingWindow window;
  std::function<void(CreateRelatedFilesMessage&)> const reporting = [](CreateRelatedFilesMessage& m) {
    // Takes all settings from folder and adds only the report, so the sole difference to a silent
    // creation is that flag.
    folder(false, false, false, true, "Tax")(m);
    m.reportOtherView(true);
  };
  carryOut({make<CreateRelatedFilesMessage>(&window, 1027, reporting)});
  ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
  EXPECT_EQ(copies().size(), 1u);
  // The error number is used although the copy was made: the event tells the window that the view
  // shows something else, not that the folder is missing.
  EXPECT_EQ(window.received[0].type, 1000);
  EXPECT_EQ(window.received[0].error, CreateRelatedFilesMessage::kOtherViewError);
}

TEST_F(RelatedFilesTest, AFailureToMakeTheParentFolderStopsBeforeTheCopyAndIsReported)
{
  // The parent is asked for first, and its refusal has to end the request; a copy after it would
  // go to a folder that was not made.
  centre.refuse("addTemplatesFolder", "No such department");
  RecordingWindow window;
  carryOut({make<CreateRelatedFilesMessage>(&window, 1027, folder(true, false, false, true, "Tax"))});
  ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
  EXPECT_THAT(copies(), IsEmpty());
  EXPECT_EQ(window.received[0].type, 1000);
  EXPECT_EQ(window.received[0].error, "No such department");
}

TEST_F(RelatedFilesTest, TheLocationOfRelatedItemsNamesItsLastFolderAsTheItem)
{
  struct Case
  {
    ProgressNote::Type type;
    char const* id;
    char const* answered;
    char const* query;
    char const* location;
  };
  // The type goes into the query as a number, 0 for a task and 1 for a project, and the identifier
  // as text, so the zeros in front of 000000501 must survive.
  std::vector<Case> const cases = {
    {ProgressNote::kTaskType, "000000501", "c7:Projects~1001~Related Items",
     "&function=getRelatedItemsLocation&type=0&id=000000501", "c7:Projects~1001~Related Items"},
    {ProgressNote::kProjectType, "1001", "C42:Projects~P7~Files", "&function=getRelatedItemsLocation&type=1&id=1001",
     "C42:Projects~P7~Files"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.id);
    centre.service().clearRequests();
    XString answer;
    {
      SmartTransaction making(session);
      xcptref<SmartObject> const object(new SmartObject());
      modify(object)->setName("Answer");
      modify(object)->setValue("RelatedItems", c.answered);
      object->exportTo(answer);
    }
    centre.answerObjects("getRelatedItemsLocation", answer.getConst());
    RecordingWindow window;
    carryOut({make<GetRelatedItemsLocationMessage>(&window, 1028, [&](GetRelatedItemsLocationMessage& m) {
      m.setID(c.id);
      m.setWorkflowType(c.type);
    })});
    ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
    EXPECT_THAT(centre.queries(), ElementsAre(c.query));
    EXPECT_EQ(window.received[0].type, 1028);
    // The whole answer is compared, with the contact and the colon in front of the path, so a
    // changed letter case such as c42 would fail.
    EXPECT_EQ(window.received[0].values, (Values{{"Location", c.location}}));
  }
  // Takes the place of the last answer. The message below is sent as built, without an identifier,
  // since the refusal does not depend on one.
  centre.refuse("getRelatedItemsLocation", "No such task");
  RecordingWindow window;
  carryOut({make<GetRelatedItemsLocationMessage>(&window, 1028)});
  ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
  EXPECT_EQ(window.received[0].type, 1000);
  EXPECT_EQ(window.received[0].error, "No such task");
}
