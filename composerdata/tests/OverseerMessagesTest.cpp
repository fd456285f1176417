#include "composerdata/OverseerMessages.h"
#include "composerdata/tests/OverseerTestSupport.h"
#include "session/tests/PostOfficeTestSupport.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

using testing::Contains;
using testing::EndsWith;

namespace {

// Waits (a minute at most, whatever the machine) until condition holds; whether it did.
bool arrives(std::function<bool()> const& condition)
{
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The export of a branch built in db, which is taken apart afterwards.
std::string exportOf(xcptref<SmartObject> const& branch)
{
  XString text;
  branch->exportTo(text);
  modify(branch)->shatter();
  return text.getConst();
}

} // namespace

// The overseer's messages travel for real: queued in the outbox, mailed to the stand-in post
// office, fetched and dispatched by the member's dispatcher, whose handlers ask the post office
// over the dispatcher's session; the test answers the Vevoruv functions itself.
class OverseerMessagesTest : public PostOfficeTest
{
protected:
  void SetUp() override
  {
    PostOfficeTest::SetUp();
    postOffice.addMember("jo smith", "s3cret");
    for (char const* member : {"jo", "jo smith"})
      MakeMember(session, member);
    MemberProfile::SetMemberName(session, "jo", true);
    answerMetaTree({"Sales", "Costs"});
  }

  void TearDown() override
  {
    stopAll();
    PostOfficeTest::TearDown();
  }

  // The member's outbox and dispatcher, online, and the overseer, which asks for the meta tree.
  void startAll(char const* member = "jo")
  {
    Outbox::InitializePrimary(session, member, "s3cret");
    Outbox::Get().setInternetConnection(true);
    startDispatcher(member, "s3cret");
    Overseer::InitializePrimary(session, member, "s3cret");
  }

  void stopAll()
  {
    Dispatcher::Destroy();
    Overseer::Destroy();
    Outbox::Destroy();
  }

  void answerMetaTree(std::vector<char const*> const& graphs)
  {
    std::string const answer = exportOf(metaTree(session, graphs));
    postOffice.on("getMetaTree", [answer](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(answer); });
  }

  // The Vevoruv requests of that function, checked to have come over a session of the dispatcher.
  std::vector<ServiceStandIn::Request> vevoruvRequests(char const* function)
  {
    std::vector<ServiceStandIn::Request> const found = postOffice.service().requestsFor(function);
    for (ServiceStandIn::Request const& request : found) {
      EXPECT_EQ(request.path, "/dispatcher");
      EXPECT_THAT(sessionsEstablished(), Contains(request.param("sessionID")));
      EXPECT_EQ(request.param("vendor"), "Tormix");
      EXPECT_EQ(request.param("expert"), "Vevoruv");
    }
    return found;
  }

  // Dispatches a plain message after those queued so far and waits until it is delivered, so
  // that every message before it has been dispatched.
  bool dispatchedSoFar(char const* marker)
  {
    postOffice.queue("jo", messageExport(marker));
    return arrives([marker] {
      std::vector<std::string> const subjects = Deliveries::subjects();
      return std::find(subjects.begin(), subjects.end(), marker) != subjects.end();
    });
  }

  // The export of a new message from jo to jo.
  std::string messageFromJo(Message* made)
  {
    SmartTransaction building(session);
    xcptref<Message> const message(made);
    modify(message)->setSender("jo");
    modify(message)->setRecipient("jo");
    return exportOf(message);
  }

  size_t failedDispatches()
  {
    SmartPath path;
    Dispatcher::Get().getFailedToDispatchPath(path);
    xcptref<SmartObject> const folder = session.getObject(path);
    return folder ? folder->getNumChildren() : 0;
  }
};

TEST_F(OverseerMessagesTest, TheMetaTreeIsAskedForTheDispatchersMemberWithTheNameMadeURLsafe)
{
  struct Case
  {
    char const* member;
    char const* query;
  } const cases[] = {
    {"jo", "&function=getMetaTree&owner=jo&member=jo&department=Tormix&group=Developers"},
    {"jo smith", "&function=getMetaTree&owner=jo+smith&member=jo+smith&department=Tormix&group=Developers"},
  };
  for (Case const& c : cases) {
    postOffice.service().clearRequests();
    OverseerListener listener;
    startAll(c.member);
    ASSERT_TRUE(arrives([] { return bool(Overseer::Get().getCurrentGraph()); })) << c.member;
    std::vector<ServiceStandIn::Request> const requests = vevoruvRequests("getMetaTree");
    ASSERT_EQ(requests.size(), 1u) << c.member;
    EXPECT_THAT(requests[0].query, EndsWith(c.query));
    EXPECT_EQ(nameOf(Overseer::Get().getCurrentGraph()), "Costs");
    xcptref<MetaGraph> const tree = Overseer::Get().getTree();
    EXPECT_EQ(std::string(tree->getTitle("").getConst()), "Performance");
    stopAll();
  }
}

TEST_F(OverseerMessagesTest, EachReportTreeReachesTheOverseerUnderItsExactTypeOnly)
{
  postOffice.on("getReports", [this](ServiceStandIn::Request const& request) {
    SmartTransaction building(session);
    xcptref<SmartObject> const tree(new SmartObject());
    modify(tree)->addChild(request.param("type").c_str(), xcptref<SmartObject>(new SmartObject()));
    return ServiceStandIn::Answer::text(exportOf(tree));
  });
  startAll();
  Overseer& overseer = Overseer::Get();
  OverseerListener contact;
  OverseerListener binder;
  overseer.addContactReportsUpdatedCB(&contact, contact.method(), nullptr);
  overseer.addBinderReportsUpdatedCB(&binder, binder.method(), nullptr);

  overseer.getReportsFromServer("contactreports");
  overseer.getReportsFromServer(Overseer::kContactReportType);
  overseer.getReportsFromServer(Overseer::kBinderReportType);
  ASSERT_TRUE(arrives([&] { return binder.count == 1; }));
  EXPECT_EQ(contact.count, 1);
  EXPECT_TRUE(overseer.getContactReports()->getChildWithName("ContactReports"));
  EXPECT_TRUE(overseer.getBinderReports()->getChildWithName("BinderReports"));
  EXPECT_FALSE(overseer.getPerformanceReports());
  EXPECT_FALSE(overseer.getProjectReports());

  std::vector<ServiceStandIn::Request> const requests = vevoruvRequests("getReports");
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_THAT(requests[0].query, EndsWith("&function=getReports&type=contactreports"));
  EXPECT_THAT(requests[1].query, EndsWith("&function=getReports&type=ContactReports"));
  EXPECT_THAT(requests[2].query, EndsWith("&function=getReports&type=BinderReports"));
}

TEST_F(OverseerMessagesTest, CustomDataAreAskedByTheirURLsafePathAndFailedFetchesChangeNothing)
{
  // The meta tree answer is no template: it is refused.
  postOffice.on("getMetaTree", [this](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text(exportOf(reportTree(session)));
  });
  postOffice.on("getCustomData", [this](ServiceStandIn::Request const& request) {
    std::string const answer = exportOf(reportTree(session, "cash"));
    // An answer without objects imports nothing; one that ends before its last line fails.
    if (request.param("path") == "nothing")
      return ServiceStandIn::Answer::text("200 OK");
    if (request.param("path") == "broken")
      return ServiceStandIn::Answer::text(answer.substr(0, answer.rfind(" }")));
    return ServiceStandIn::Answer::text(answer);
  });
  startAll();
  Overseer& overseer = Overseer::Get();
  OverseerListener listener;
  overseer.addRetrievedDataCB(&listener, listener.method(), nullptr);

  overseer.getDataFromServer("Reports~Q1 sales & more");
  ASSERT_TRUE(arrives([&] { return listener.count == 1; }));
  std::vector<ServiceStandIn::Request> requests = vevoruvRequests("getCustomData");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_THAT(requests[0].query, EndsWith("&function=getCustomData&path=Reports%7EQ1+sales+%26+more"));

  overseer.getDataFromServer("nothing");
  overseer.getDataFromServer("broken");
  // Each failed dispatch is tried again until the message is moved aside.
  ASSERT_TRUE(arrives([&] { return failedDispatches() == 2; }));
  EXPECT_EQ(vevoruvRequests("getCustomData").size(), 2u + Dispatcher::MmaxDispatchAttempts);
  EXPECT_EQ(vevoruvRequests("getMetaTree").size(), size_t(Dispatcher::MmaxDispatchAttempts));
  EXPECT_EQ(listener.count, 1);
  EXPECT_TRUE(overseer.getData()->getChildWithName("cash"));
  EXPECT_FALSE(overseer.getTree());
  EXPECT_FALSE(overseer.getCurrentGraph());
}

TEST_F(OverseerMessagesTest, WithoutAnOverseerNoHandlerSendsAnythingAndTheEmptyMetaTreeMessageNeverDoes)
{
  startDispatcher();
  for (std::string const& message :
       {messageFromJo(new RetrieveReportTreeMessage(Overseer::kContactReportType)),
        messageFromJo(new RetrieveCustomDataMessage()), messageFromJo(new UpdatePerformanceMetaTreeMessage("jo", "s3cret")),
        messageFromJo(new UpdateMetaTreeMessage("jo", "s3cret"))})
    postOffice.queue("jo", message);
  ASSERT_TRUE(dispatchedSoFar("after the overseer's messages"));
  for (char const* function : {"getReports", "getCustomData", "getMetaTree"})
    EXPECT_EQ(postOffice.service().requestsFor(function).size(), 0u) << function;
  EXPECT_EQ(failedDispatches(), 0u);

  // With an overseer, the empty message still does nothing.
  Dispatcher::Destroy();
  startAll();
  ASSERT_TRUE(arrives([] { return bool(Overseer::Get().getCurrentGraph()); }));
  postOffice.queue("jo", messageFromJo(new UpdateMetaTreeMessage("jo", "s3cret")));
  ASSERT_TRUE(dispatchedSoFar("after the empty message"));
  EXPECT_EQ(postOffice.service().requestsFor("getMetaTree").size(), 1u);
  EXPECT_EQ(nameOf(Overseer::Get().getCurrentGraph()), "Costs");
}
