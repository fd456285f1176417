#include "workflow/requests/TemplateLibraryMessages.h"
#include "workflow/requests/tests/WorkflowRequestTestSupport.h"

#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
class TemplateLibraryTest : public WorkflowRequestTest
{
protected:
  // A template of one task, as read from a file.
  xcptref<SmartObject> readTemplate()
  {
    SmartTransaction making(session);
    xcptref<WorkflowProject> const made(new WorkflowProject());
    modify(made)->setName("Wills");
    modify(made)->setProjectName("Estate plan");
    modify(made)->addChild("Draft", xcptref<SmartObject>(new WorkflowTask()));
    return xcptref<SmartObject>(made);
  }

  xcptref<SmartObject> clipboard() { return VedureraZeraruv::GetFromProjectClipboard(session, "jo"); }
};
} // namespace

TEST_F(TemplateLibraryTest, APasteCarriesItsMarksToTheCentre)
{
  struct Case
  {
    bool move, shared, willBeInVendor, isInVendor;
    std::string marks;
  };
  std::vector<Case> const cases = {
    {false, false, false, false, ""},
    {true, false, false, true, "&move=1&isInVendor=1"},
    {false, true, true, false, "&shared=1&willBeInVendor=1"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.marks);
    centre.service().clearRequests();
    RecordingWindow window;
    carryOut({make<InsertTemplateMessage>(&window, 1036, [&](InsertTemplateMessage& m) {
      m.setLocation("Tax\nWills");
      m.setOrigin("Estates\nPlan 7");
      m.setMove(c.move);
      m.setShared(c.shared);
      m.setWillBeInVendor(c.willBeInVendor);
      m.setIsInVendor(c.isInVendor);
    })});
    ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
    EXPECT_THAT(centreQueries(),
                ElementsAre("&function=insertTemplate&location=Tax%0AWills&origin=Estates%0APlan+7" + c.marks));
    EXPECT_EQ(window.received[0].type, 1036);
    EXPECT_THAT(window.received[0].values, IsEmpty());
  }
}

TEST_F(TemplateLibraryTest, OnePlaceIsRemovedWithItsMarksAndTheClipboardEmptiedOnlyAfterwards)
{
  {
    SmartTransaction copying(session);
    VedureraZeraruv::SaveToProjectClipboard(session, "jo", readTemplate());
  }
  auto const removing = [](RemoveTemplateMessage& m) {
    m.setLocation("Tormix\nTools");
    m.setFolder(true);
    m.setVendor(true);
    m.clearProjectClipboard();
  };
  RecordingWindow window;
  centre.refuse("removeTemplate", "Folder is not empty");
  carryOut({make<RemoveTemplateMessage>(&window, 1009, removing)});
  ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
  EXPECT_EQ(window.received[0].type, 1000);
  EXPECT_EQ(window.received[0].error, "Folder is not empty");
  EXPECT_TRUE(clipboard()) << "kept while the place is still there";

  centre.forget("removeTemplate");
  carryOut({make<RemoveTemplateMessage>(&window, 1009, removing)});
  ASSERT_TRUE(runEventsUntil([&] { return window.received.size() == 2; }));
  EXPECT_EQ(window.received[1].type, 1009);
  EXPECT_THAT(centre.queriesFor("removeTemplate"),
              ElementsAre("&function=removeTemplate&location=Tormix%0ATools&folder=1&vendorTemplate=1",
                          "&function=removeTemplate&location=Tormix%0ATools&folder=1&vendorTemplate=1"));
  EXPECT_FALSE(clipboard());
}

TEST_F(TemplateLibraryTest, EachPlaceOfSeveralIsRemovedByItsRootUntilOneFails)
{
  XStringList const places = listOf({"All Departments\nTax\nWills\n", "Tormix\nTools\nPlan 7"});
  auto const removingBoth = [&](RemoveTemplateMessage& m) {
    m.setLocations(places);
    // Not used for several places.
    m.setFolder(true);
    m.setLocation("Tax");
  };
  RecordingWindow window;
  carryOut({make<RemoveTemplateMessage>(&window, 1039, removingBoth)});
  ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
  EXPECT_THAT(centreQueries(), ElementsAre("&function=removeTemplate&location=Tax%0AWills%0A",
                                           "&function=removeTemplate&location=Tools%0APlan+7%0A&vendorTemplate=1"));
  EXPECT_EQ(window.received[0].type, 1039);

  centre.service().clearRequests();
  centre.refuse("removeTemplate", "No such template");
  carryOut({make<RemoveTemplateMessage>(&window, 1039, removingBoth)});
  ASSERT_TRUE(runEventsUntil([&] { return window.received.size() == 2; }));
  EXPECT_EQ(centreQueries().size(), 1u) << "the first failing place ends the request";
  EXPECT_EQ(window.received[1].type, 1000);
  EXPECT_EQ(window.received[1].error, "No such template");
}

TEST_F(TemplateLibraryTest, AnImportedTemplateIsSentAsItIsPlainOrScrambled)
{
  xcptref<SmartObject> const read = readTemplate();
  uint32_t const parts = read->getNumChildren();
  RecordingWindow window;
  carryOut({make<ImportTemplateMessage>(&window, 1035,
                                        [&](ImportTemplateMessage& m) {
                                          m.setTemplate(read);
                                          m.setDestination("Tax\nWills");
                                        }),
            make<ImportTemplateMessage>(&window, 1035, [&](ImportTemplateMessage& m) {
              m.setTemplate(read);
              m.setDestination("Tormix");
              m.setObfuscate(true);
              m.setVendor(true);
            })});
  ASSERT_TRUE(runEventsUntil([&] { return window.received.size() == 2; }));
  EXPECT_THAT(centre.queriesFor("importProjectTemplate"),
              ElementsAre("&function=importProjectTemplate&dest=Tax%0AWills",
                          "&function=importProjectTemplate&vendorTemplate=1&dest=Tormix"));
  std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor("importProjectTemplate");
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_FALSE(puts[0].scrambled);
  EXPECT_TRUE(puts[1].scrambled);
  for (WorkflowCentreStandIn::Put const& put : puts)
    EXPECT_THAT(put.imported, HasSubstr("WorkflowTask Draft"));
  EXPECT_EQ(window.received[0].type, 1035);
  EXPECT_EQ(read->getNumChildren(), parts) << "held as it is, not removed";
}

TEST_F(TemplateLibraryTest, AMissingOrMeanwhileRemovedTemplateIsRefused)
{
  xcptref<SmartObject> const read = readTemplate();
  RecordingWindow window;
  start(false);
  queue(make<ImportTemplateMessage>(&window, 1035));
  queue(make<ImportTemplateMessage>(&window, 1035, [&](ImportTemplateMessage& m) { m.setTemplate(read); }));
  {
    // The panel drops the template it read before the worker gets to it.
    SmartTransaction removing(session);
    modify(read)->shatter();
  }
  goOnline();
  ASSERT_TRUE(waitForEmptyOutbox());
  ASSERT_TRUE(runEventsUntil([&] { return window.received.size() == 2; }));
  for (Received const& got : window.received) {
    EXPECT_EQ(got.type, 1000);
    EXPECT_EQ(got.error, "Project Template cannot be imported");
  }
  EXPECT_THAT(centre.service().requests(), IsEmpty());
}

TEST_F(TemplateLibraryTest, ALoadedTemplateIsNamedAndAnsweredWithItsPlace)
{
  centre.answerObjects("getProjectTemplate", exportOf([] {
                         xcptref<WorkflowProject> const made(new WorkflowProject());
                         modify(made)->setProjectName("Estate plan");
                         return xcptref<SmartObject>(made);
                       }));
  struct Case
  {
    bool vendor, pending;
    std::string marks;
  };
  std::vector<Case> const cases = {
    {false, false, ""},
    {true, false, "&vendorTemplate=1"},
    {false, true, "&pending=1"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.marks);
    centre.service().clearRequests();
    RecordingWindow window;
    carryOut({make<LoadTemplateMessage>(&window, 1037, [&](LoadTemplateMessage& m) {
      m.setLocation("Tax\nWills");
      m.setTemplateName("Shown plan");
      m.setVendor(c.vendor);
      m.setPending(c.pending);
    })});
    ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
    EXPECT_THAT(centreQueries(), ElementsAre("&function=getProjectTemplate&location=Tax%0AWills" + c.marks +
                                             "&nameFormat=%23LastName%23%2C+%23FirstName%23"));
    EXPECT_EQ(window.received[0].type, 1037);
    EXPECT_TRUE(window.received[0].hasObject);
    EXPECT_EQ(window.received[0].objectName, "Shown plan");
    EXPECT_EQ(window.received[0].values, (Values{{"Location", "Tax\nWills"}}));
  }
}

TEST_F(TemplateLibraryTest, ALoadThatFailsAnswers1015UnlessCancelledByNameMeanwhile)
{
  struct Case
  {
    char const* name;
    std::string answer;
  };
  std::vector<Case> const cases = {
    {"refused", "No such template"},
    {"empty", ""},
    {"not an export", "200 OK"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    centre.answerText("getProjectTemplate", c.answer);
    RecordingWindow window;
    carryOut({make<LoadTemplateMessage>(&window, 1037)});
    ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
    EXPECT_EQ(window.received[0].type, 1015);
    EXPECT_FALSE(window.received[0].error.empty());
  }

  centre.service().on(WorkflowCentreStandIn::kExpert, "getProjectTemplate", held.handler("No such template"));
  RecordingWindow cancelling;
  XString const name = Outbox::Get().saveMessageToOutbox(make<LoadTemplateMessage>(&cancelling, 1037));
  ASSERT_TRUE(runEventsUntil([&] { return held.hasArrived(); }));
  Outbox::Get().cancelMessage(name);
  held.release();
  ASSERT_TRUE(waitForEmptyOutbox());
  deliverPosted();
  EXPECT_THAT(cancelling.received, IsEmpty());
}
