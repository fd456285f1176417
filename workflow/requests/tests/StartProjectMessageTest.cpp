#include "workflow/requests/StartProjectMessage.h"
#include "workflow/requests/tests/WorkflowRequestTestSupport.h"

#include "officedata/documents/DigitalItem.h"
#include "workflowdata/model/WorkflowProject.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace
{
class StartProjectTest : public WorkflowRequestTest
{
protected:
  void SetUp() override
  {
    WorkflowRequestTest::SetUp();
    folder = TestFolder::make("related");
  }

  xcptref<SmartObject> project()
  {
    SmartTransaction making(session);
    xcptref<WorkflowProject> const made(new WorkflowProject());
    modify(made)->setProjectName("Estate plan");
    return xcptref<SmartObject>(made);
  }

  // A request for the window in Tax, filled further by fill.
  xcptref<Message> starting(QObject* window, std::function<void(StartProjectMessage&)> const& fill = {})
  {
    xcptref<SmartObject> const original = project();
    return make<StartProjectMessage>(window, 1025, [&](StartProjectMessage& m) {
      m.setProject(original);
      m.setDepartment("Tax");
      if (fill)
        fill(m);
    });
  }

  std::string file(char const* name, std::string const& content)
  {
    std::string const path = folder + "/" + name;
    TestFolder::writeFile(path, content);
    return path;
  }

  static XStringList pathsOf(std::vector<std::string> const& paths)
  {
    XStringList list;
    for (std::string const& path : paths)
      list.addLast(path.c_str());
    return list;
  }

  std::string folder;
};
} // namespace

TEST_F(StartProjectTest, TheProjectIsSentWithItsFilesAndTheWindowToldItsIdentifier)
{
  std::string const notes = file("notes.txt", "first notes");
  std::string const script = file("setup.js", "run()");
  ContinuingWindow window;
  xcptref<Message> const request = starting(&window);
  {
    SmartTransaction filling(session);
    XStringList const scripts = pathsOf({script});
    modify(xcptref<StartProjectMessage>(request))->addRelatedItems(pathsOf({notes, script}), &scripts);
  }
  carryOut({request});
  ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
  EXPECT_THAT(centreQueries(), ElementsAre("&function=addProject&department=Tax"));
  std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor("addProject");
  ASSERT_EQ(puts.size(), 1u);
  EXPECT_EQ(puts[0].error, "");
  EXPECT_THAT(puts[0].imported, HasSubstr("RelatedItems"));
  EXPECT_THAT(puts[0].imported, HasSubstr("DigitalItem notes.txt"));
  EXPECT_THAT(puts[0].imported, HasSubstr("DigitalItem setup.js"));
  EXPECT_THAT(puts[0].imported, HasSubstr("ContainsScript"));
  EXPECT_EQ(window.received[0].type, 1025);
  EXPECT_EQ(window.received[0].values, (Values{{"NumProjects", "1"}, {"ProjectID", "1001"}}));
}

TEST_F(StartProjectTest, OneProjectPerPrimaryContactIsAsked)
{
  ContinuingWindow window;
  carryOut({starting(&window, [](StartProjectMessage& m) {
    m.setPrimaries(listOf({"c1", "c2", "c3"}));
    m.setContactParameterType("client");
    m.startInUsersDept(true);
  })});
  ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
  std::vector<std::string> const queries = centreQueries();
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_THAT(queries[0], HasSubstr("&function=addProjects&contactParameterType=client"));
  EXPECT_EQ(window.received[0].values.at("NumProjects"), "3");
}

TEST_F(StartProjectTest, FailuresReachTheWindowWithTheContinueFlag)
{
  struct Case
  {
    char const* name;
    std::function<void()> arrange;
    std::function<void(StartProjectMessage&)> fill;
    std::string error;
  };
  std::vector<Case> const cases = {
    {"refused", [this] { centre.refuse("addProject", "Project limit reached"); }, {}, "Project limit reached"},
    {"no identifier", [this] { centre.answerText("addProject", "200 OK"); }, {},
     StartProjectMessage::kNoProjectIDError},
    {"no department", [] {}, [](StartProjectMessage& m) { m.setDepartment(""); },
     "Project must be created with a department."},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    ContinuingWindow window;
    carryOut({starting(&window, [&](StartProjectMessage& m) {
      m.setContinue(true);
      if (c.fill)
        c.fill(m);
    })});
    ASSERT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
    EXPECT_EQ(window.received[0].type, 1000);
    EXPECT_THAT(window.received[0].error, HasSubstr(c.error));
    EXPECT_THAT(window.continued, ElementsAre(true));
    centre.forget("addProject");
  }
}

TEST_F(StartProjectTest, WithoutProjectOrWindowNothingIsAnswered)
{
  ContinuingWindow window;
  carryOut({make<StartProjectMessage>(&window, 1025), starting(nullptr)});
  deliverPosted();
  EXPECT_EQ(centreQueries().size(), 1u) << "the project without a window is still started";
  EXPECT_THAT(window.received, IsEmpty());
}

TEST_F(StartProjectTest, AWindowDestroyedOrCancelledWhileItsProjectStartsHearsNothing)
{
  centre.service().on(WorkflowCentreStandIn::kExpert, "addProject", held.handler("200 OK FirstTaskID: 000000501 ProjectID: 1001"));
  auto* const closing = new ContinuingWindow;
  ContinuingWindow cancelling;
  ContinuingWindow kept;
  ContinuingWindow other;
  // All are queued before the worker takes the first: its turn keeps the outbox until answered.
  start(false);
  queue(starting(closing));
  XString const cancelledName = Outbox::Get().saveMessageToOutbox(starting(&cancelling));
  xcptref<Message> const keptRequest = queue(starting(&kept));
  {
    SmartTransaction cancelling(session);
    modify(xcptref<QtRequestMessage>(keptRequest))->cancelRequestsFor(&other);
  }
  goOnline();
  ASSERT_TRUE(runEventsUntil([&] { return held.hasArrived(); }));
  delete closing;
  Outbox::Get().cancelMessage(cancelledName);
  held.release();
  ASSERT_TRUE(waitForEmptyOutbox());
  deliverPosted();
  EXPECT_EQ(centreQueries().size(), 2u) << "the cancelled request never ran";
  EXPECT_THAT(cancelling.received, IsEmpty());
  EXPECT_THAT(other.received, IsEmpty());
  ASSERT_EQ(kept.received.size(), 1u);
  EXPECT_EQ(kept.received[0].values.at("ProjectID"), "1001");
}

TEST_F(StartProjectTest, RelatedFilesAreReadOrRefusedOneByOne)
{
  std::string const empty = file("empty.txt", "");
  std::string const plain = file("data", "abc");
  std::string const tilde = file("a~b.txt", "x");
  std::string const missing = folder + "/gone.txt";
  std::string const subfolder = TestFolder::make("related-sub");
  xcptref<Message> const request = starting(nullptr);
  xcptref<StartProjectMessage> const start(request);
  {
    SmartTransaction filling(session);
    modify(start)->addRelatedItems(pathsOf({empty, plain, tilde, missing, subfolder}), nullptr);
  }
  xcptref<SmartObject> const items = start->getRelatedItems();
  ASSERT_TRUE(items);
  EXPECT_EQ(items->getNumChildren(), 2u);
  xcptref<SmartObject> const emptyItem = items->getChildWithName("empty.txt");
  ASSERT_TRUE(emptyItem);
  EXPECT_EQ(emptyItem->getUint64(DigitalItem::kSize), 0u);
  EXPECT_FALSE(emptyItem->getChildWithName("Data")) << "an empty file has no content";
  EXPECT_STREQ(emptyItem->getXString(DigitalItem::kMIMEtype).getConst(), "text/plain");
  xcptref<SmartObject> const plainItem = items->getChildWithName("data");
  ASSERT_TRUE(plainItem);
  EXPECT_EQ(plainItem->getUint64(DigitalItem::kSize), 3u);
  EXPECT_STREQ(plainItem->getXString(DigitalItem::kMIMEtype).getConst(), "application/unknown");
  EXPECT_FALSE(plainItem->getBoolean(DigitalItem::kContainsScript, false));

  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "Invalid File Name");
  EXPECT_EQ(asked[0].text, "Cannot add \"a~b.txt\" as the project's related item because ~ is not supported.");
  EXPECT_EQ(asked[1].caption, StartProjectMessage::kUnreadableFilesCaption);
  EXPECT_THAT(asked[1].text, HasSubstr(missing));
  EXPECT_THAT(asked[1].text, HasSubstr(subfolder));
}

TEST_F(StartProjectTest, TwoFilesOfOneNameAddNothingAndAllRefusedLeaveNoRelatedItems)
{
  std::string const first = file("report.doc", "1");
  std::string const second = TestFolder::make("other") + "/report.doc";
  TestFolder::writeFile(second, "2");
  xcptref<StartProjectMessage> const start(starting(nullptr));
  SmartTransaction filling(session);
  try {
    modify(start)->addRelatedItems(pathsOf({first, second}), nullptr);
    ADD_FAILURE() << "two files of one name were taken";
  } catch (XException const& error) {
    EXPECT_STREQ(error.what(), StartProjectMessage::kSameFileNameError);
  }
  EXPECT_FALSE(start->getRelatedItems());
  modify(start)->addRelatedItems(pathsOf({folder + "/gone.txt"}), nullptr);
  EXPECT_FALSE(start->getRelatedItems());
}

TEST_F(StartProjectTest, TheRequestKeepsItsOwnCopyAndItsValues)
{
  xcptref<SmartObject> const original = project();
  xcptref<Message> const request = make<StartProjectMessage>(nullptr, 1025, [&](StartProjectMessage& m) {
    m.setProject(original);
    m.startInUsersDept(true);
    m.startInUsersDept(false);
    m.setPrimaries(listOf({"c1", "c2"}));
  });
  xcptref<StartProjectMessage> const start(request);
  {
    SmartTransaction changing(session);
    modify(xcptref<WorkflowProject>(original))->setProjectName("Changed");
  }
  EXPECT_STREQ(xcptref<WorkflowProject>(start->getProject())->getProjectName().getConst(), "Estate plan");
  EXPECT_FALSE(start->getBoolean(StartProjectMessage::kStartInUsersDept, false));
  EXPECT_FALSE(start->getChildWithName(StartProjectMessage::kStartInUsersDept));
  EXPECT_STREQ(start->getXString(StartProjectMessage::kPrimaries).getConst(), "c1\nc2");
  EXPECT_EQ(start->getNumPrimaries(), 2u);
  EXPECT_FALSE(start->isOfType(QtRequestMessage::GetType()));
  EXPECT_TRUE(start->isDerivedFrom(QtRequestMessage::GetType()));
  EXPECT_TRUE(start->isDerivedFrom("RequestMessage"));
  EXPECT_TRUE(start->isDerivedFrom("Message"));
}
