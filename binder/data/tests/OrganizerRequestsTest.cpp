// The organizer requests, carried out by jo's real outbox worker against the stand-in service:
// the exact queries, what the window receives, and the password kept to the query.
#include "binder/data/OrganizerRequests.h"

#include "objects/model/SmartIterator.h"
#include "officedata/documents/DigitalFilePath.h"
#include "skillsdk/tests/RequestMessageTestSupport.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// A flag left false drops its parameter from the query; an empty text is still sent.
struct Organize
{
  char const* organizer;
  char const* path;
  char const* wfcID;
  bool autoRotate = false;
  bool filterBlanks = false;
};

// Puts default answers in place before a test starts the worker. A test replaces one by
// registering another handler for the same function.
class OrganizerRequestsTest : public RequestMessageTest
{
protected:
  void SetUp() override
  {
    RequestMessageTest::SetUp();
    // This body counts as success. The body matters and not just the status: a plain sentence in
    // its place is reported to the window as an error.
    service.on("Organizer", "organizePDF", [](Request const&) { return Answer::text("<HTML>200 OK</HTML>"); });
    answerOrganizers(organizerList({"1040 Organizer", "Loans"}));
  }

  void TearDown() override
  {
    // The worker goes first, so that it no longer runs while the rest is taken down. The window is
    // a member and outlives this method, so its references to imported objects must be dropped
    // here, before the base class ends the session.
    Outbox::Destroy();
    window.objects.clear();
    RequestMessageTest::TearDown();
  }

  void answerOrganizers(std::string const& answer)
  {
    // The handler runs later, when a request arrives, so it keeps its own copy of the answer.
    service.on("Organizer", "getOrganizerNames", [answer](Request const&) { return Answer::text(answer); });
  }

  // The export of a root whose children are the organizers.
  std::string organizerList(std::vector<char const*> const& names)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const root(new SmartObject());
    for (char const* name : names)
      modify(root)->addChild(name, xcptref<SmartObject>(new SmartObject()));
    XString text;
    root->exportTo(text);
    // The root was built for its text alone and is discarded once exported.
    modify(root)->shatter();
    return text.getConst();
  }

  // Without a target the events go to the fixture's window. The 1002 given to the message is not
  // seen by the tests: success posts nothing and errors arrive as 1000.
  void queueOrganize(Organize const& what, QObject* target = nullptr)
  {
    SmartTransaction making(session);
    xcptref<OrganizePDFmsg> const message(new OrganizePDFmsg(target ? target : &window, 1002));
    DigitalFilePath pdf;
    pdf.setDigitalPath(what.path);
    {
      // The write access ends with this block, before the message is queued.
      xcptref<OrganizePDFmsg>::WriteAccess const filling(message);
      filling->addressToSelf();
      filling->organize(pdf, what.organizer, what.wfcID);
      filling->autoRotatePages(what.autoRotate);
      filling->filterBlankPages(what.filterBlanks);
    }
    queue(xcptref<Message>(message));
  }

  // Returns the queued message so that a test can cancel through it.
  xcptref<Message> queueList()
  {
    SmartTransaction making(session);
    xcptref<GetOrganizerListMessage> const message(new GetOrganizerListMessage(&window, 1003));
    modify(message)->addressToSelf();
    return queue(xcptref<Message>(message));
  }

  // Waits until the worker has carried out everything queued and its events have arrived.
  void drain()
  {
    ASSERT_TRUE(waitForEmptyOutbox());
    // An empty outbox is not enough: events posted by the worker reach the window only when this
    // thread processes them.
    QApplication::processEvents();
  }

  ObjectKeepingWindow window;
};

TEST_F(OrganizerRequestsTest, OrganizeRequestsSendTheirValuesURLsafeInOrderAndSuccessPostsNothing)
{
  struct Case
  {
    Organize what;
    std::string query;
  };
  // The expected texts fix the escaping: in the first path ":" becomes %3A, "~" becomes %7E and
  // the space "+", while the "/" in c1:a/b.pdf stays. The third case shows an empty wfcID sent as
  // "wfcID=" and autoRotate left out because it is false.
  Case const cases[] = {
    {{"1040 Organizer", "DefaultContact:VAZerazavCache~scan 1.pdf", "17"},
     "&function=organizePDF&organizer=1040+Organizer&path=DefaultContact%3AVAZerazavCache%7Escan+1.pdf&wfcID=17"},
    {{"Loans", "c1:a/b.pdf", "w-1", true, true},
     "&function=organizePDF&organizer=Loans&path=c1%3Aa/b.pdf&wfcID=w-1&autoRotate=1&filterBlanks=1"},
    {{"Loans", "c1:a.pdf", "", false, true}, "&function=organizePDF&organizer=Loans&path=c1%3Aa.pdf&wfcID=&filterBlanks=1"},
    {{"Loans", "c1:a.pdf", "9", true, false}, "&function=organizePDF&organizer=Loans&path=c1%3Aa.pdf&wfcID=9&autoRotate=1"},
  };
  start();
  for (Case const& each : cases)
    queueOrganize(each.what);
  drain();
  std::vector<Request> const sent = service.requestsFor("organizePDF");
  // Must stop the test on a mismatch, since the loop uses the same index for both lists. That
  // pairing also relies on requests being sent in the order they were queued.
  ASSERT_EQ(sent.size(), std::size(cases));
  for (size_t i = 0; i < sent.size(); ++i) {
    EXPECT_EQ(functionPart(sent[i]), cases[i].query);
    EXPECT_EQ(sent[i].path, "/serverComm");
    EXPECT_EQ(sent[i].param("page"), "flashSession");
    EXPECT_EQ(sent[i].param("vendor"), "Tormix");
    EXPECT_EQ(sent[i].param("expert"), "Organizer");
    EXPECT_EQ(sent[i].param("login"), "jo");
  }
  EXPECT_TRUE(window.received.empty());
}

TEST_F(OrganizerRequestsTest, NoValueCanAddAParameterToTheQuery)
{
  start();
  // Each value carries characters that have a meaning in a query. Unescaped, "A&wfcID=9" would end
  // the organizer at "A" and add a second wfcID.
  queueOrganize({"A&wfcID=9", "c1:x&path=y\nz+=.pdf", "1&autoRotate=1", false, false});
  drain();
  std::vector<Request> const sent = service.requestsFor("organizePDF");
  ASSERT_EQ(sent.size(), 1u);
  std::vector<std::string> names;
  for (auto const& [name, value] : sent[0].params)
    names.push_back(name);
  // Both flags are false, so an autoRotate in this list could only have come from the text of
  // wfcID.
  EXPECT_THAT(names, ElementsAre("page", "vendor", "expert", "function", "organizer", "path", "wfcID", "login",
                                 "password"));
  // Decoded by the service, the values are again exactly what was queued, line feed and plus sign
  // included.
  EXPECT_EQ(sent[0].param("organizer"), "A&wfcID=9");
  EXPECT_EQ(sent[0].param("path"), "c1:x&path=y\nz+=.pdf");
  EXPECT_EQ(sent[0].param("wfcID"), "1&autoRotate=1");
}

TEST_F(OrganizerRequestsTest, RefusedOrganizeRequestsReachTheWindowAsErrors)
{
  start();
  // Replaces the default answer while nothing is queued yet. One refusal comes as an ordinary page
  // and the other with an error status; both must end as errors.
  service.on("Organizer", "organizePDF", [](Request const& request) {
    if (request.param("organizer") == "Gone")
      return Answer::text("<html><body>Internal error</body></html>", "500 Internal Server Error");
    return Answer::text("<HTML>The organizer Unknown is not offered to you.</HTML>");
  });
  queueOrganize({"Unknown", "c1:a.pdf", "1"});
  queueOrganize({"Gone", "c1:a.pdf", "2"});
  drain();
  ASSERT_TRUE(runEventsUntil([this] { return window.received.size() == 2; }));
  EXPECT_EQ(window.received[0].type, 1000);
  EXPECT_THAT(window.received[0].error, HasSubstr("The organizer Unknown is not offered to you."));
  EXPECT_EQ(window.received[0].title, "");
  EXPECT_EQ(window.received[1].type, 1000);
  EXPECT_THAT(window.received[1].error, HasSubstr("Internal error"));
}

TEST_F(OrganizerRequestsTest, TheOrganizerListArrivesAsTheImportedRootOrAsAnError)
{
  start();
  queueList();
  drain();
  // Changed only after the first request is done, so the first answer has two organizers and the
  // second none.
  answerOrganizers(organizerList({}));
  queueList();
  drain();
  ASSERT_TRUE(runEventsUntil([this] { return window.received.size() == 2; }));
  std::vector<Request> const sent = service.requestsFor("getOrganizerNames");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(functionPart(sent[0]), "&function=getOrganizerNames");
  EXPECT_EQ(sent[0].param("expert"), "Organizer");
  EXPECT_EQ(sent[0].param("vendor"), "Tormix");
  ASSERT_EQ(window.objects.size(), 2u);
  EXPECT_EQ(window.received[0].type, 1003);
  XStringList names;
  {
    SmartTransaction reading(session);
    window.objects[0]->getChildNames(names);
    // A root without children is a valid, empty list and arrives as an object, not as an error.
    EXPECT_EQ(window.objects[1]->getNumChildren(), 0u);
  }
  EXPECT_EQ(names.getLength(), 2u);
  EXPECT_STREQ(names.getFirst(), "1040 Organizer");
  EXPECT_EQ(window.received[1].type, 1003);
  EXPECT_TRUE(window.received[1].hasObject);

  struct Case
  {
    char const* what;
    ServiceStandIn::Handler answer;
    char const* error;
  };
  // Three ways to fail: no content gets a text of its own, while a body that is no export and the
  // body of an error status are themselves passed on as the error.
  Case const failures[] = {
    {"empty", [](Request const&) { return Answer::text(""); }, "Received no content from the server."},
    {"no export", [](Request const&) { return Answer::text("Organizers are resting."); }, "Organizers are resting."},
    {"not found", [](Request const&) { return Answer::text("No such function", "404 Not Found"); }, "No such function"},
  };
  for (Case const& each : failures) {
    // Emptied for each case, so that the first entry below belongs to this case.
    window.received.clear();
    service.on("Organizer", "getOrganizerNames", each.answer);
    queueList();
    drain();
    ASSERT_TRUE(runEventsUntil([this] { return !window.received.empty(); })) << each.what;
    EXPECT_EQ(window.received[0].type, 1000) << each.what;
    EXPECT_THAT(window.received[0].error, HasSubstr(each.error)) << each.what;
    EXPECT_FALSE(window.received[0].hasObject) << each.what;
  }
  // Still the two objects of the successful requests: no failure delivered one.
  EXPECT_EQ(window.objects.size(), 2u);
}

TEST_F(OrganizerRequestsTest, AWindowThatCancelledItsRequestsHearsNothing)
{
  // Starts offline, so the request is still waiting in the outbox when it is cancelled.
  start(false);
  xcptref<Message> const list = queueList();
  {
    SmartTransaction cancelling(session);
    modify(xcptref<QtRequestMessage>(list))->cancelRequestsFor(&window);
  }
  goOnline();
  drain();
  // Cancelling does not withdraw the request, which still reaches the service; it only keeps the
  // answer from the window.
  EXPECT_EQ(service.requestsFor("getOrganizerNames").size(), 1u);
  QApplication::processEvents();
  EXPECT_TRUE(window.received.empty());
}

TEST_F(OrganizerRequestsTest, ThePasswordTravelsInTheQueryOnlyAndNeverReachesTheLogOrTheWindow)
{
  // Set up before the worker starts, so that its whole run is captured.
  CapturedLog log;
  // An error page that echoes the request's address, password and all.
  service.on("Organizer", "organizePDF", [](Request const& request) {
    return Answer::text("<html><body>Cannot serve " + request.target + "</body></html>", "500 Internal Server Error");
  });
  service.on("Organizer", "getOrganizerNames",
             [](Request const& request) { return Answer::text("Refused: " + request.target, "403 Forbidden"); });
  start();
  queueOrganize({"Loans", "c1:a.pdf", "1"});
  queueList();
  drain();
  ASSERT_TRUE(runEventsUntil([this] { return window.received.size() == 2; }));
  // Shows that the password really was sent; without this, its absence from the log and the window
  // would prove nothing.
  for (Request const& each : service.requests())
    EXPECT_EQ(each.param("password"), "s3cret") << each.target;
  for (Received const& each : window.received) {
    EXPECT_EQ(each.type, 1000);
    // The echoed query did reach the window, so the password is missing because it was taken out,
    // not because the whole echo was dropped.
    EXPECT_THAT(each.error, HasSubstr("function="));
    EXPECT_THAT(each.error, Not(HasSubstr("s3cret")));
  }
  std::string const written = log.text();
  EXPECT_THAT(written, Not(HasSubstr("s3cret")));
  // The log is held to more than the window: not even the rest of the organize query may appear in
  // it.
  EXPECT_THAT(written, Not(HasSubstr("function=organizePDF")));
}

} // namespace
