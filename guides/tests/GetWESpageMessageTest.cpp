// The private-site page request through the real outbox worker against the stand-in service: the
// session opened with "beginSession", its identifier cut out of the answer and sent with the
// URL-safe page path in a "session" request, the page handed to the window, and every failing
// answer turned into an error event and no page, with no log line giving the password away.
#include "guides/GetWESpageMessage.h"

#include "skillsdk/tests/RequestMessageTestSupport.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace
{
class GetWESpageMessageTest : public RequestMessageTest
{
protected:
  // The session answer, then the page answer; the page request is recorded.
  void answer(std::string session, std::string page)
  {
    service.on("Pallow", "getPrivateSiteURL", [session](Request const&) { return Answer::text(session); });
    service.on("Pallow", "getPage", [page](Request const&) { return Answer::text(page); });
  }

  std::vector<Received> fetch(char const* path)
  {
    RecordingWindow window;
    carryOut({make<GetWESpageMessage>(&window, 1033, [path](GetWESpageMessage& m) { m.setPagePath(path); })});
    EXPECT_TRUE(runEventsUntil([&] { return !window.received.empty(); }));
    return window.received;
  }

  std::vector<Request> pageRequests() { return service.requestsFor("getPage"); }
};
} // namespace

TEST_F(GetWESpageMessageTest, TheSessionIsOpenedAndThePageOfItsPathFetchedInIt)
{
  answer("200 OK sessionID=A7~~", "200 OK <html>Welcome</html>");
  std::vector<Received> const got = fetch("docs/my file.html");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].type, 1033);
  EXPECT_EQ(got[0].values, (Values{{"page", "200 OK <html>Welcome</html>"}}));

  std::vector<Request> const sessions = service.requestsFor("getPrivateSiteURL");
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].param("page"), "beginSession");
  EXPECT_EQ(sessions[0].param("vendor"), "Tormix");
  EXPECT_EQ(sessions[0].param("expert"), "Pallow");
  EXPECT_EQ(functionPart(sessions[0]), "&function=getPrivateSiteURL&contactID=DefaultContact");
  EXPECT_EQ(sessions[0].param("login"), "jo");
  std::vector<Request> const pages = pageRequests();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].param("page"), "session");
  EXPECT_EQ(functionPart(pages[0]), "&function=getPage&name=docs/my+file.html&sessionID=A7");
}

TEST_F(GetWESpageMessageTest, PathsAndSessionAnswersAsTheyAreSent)
{
  struct Case
  {
    char const* path;
    char const* session;
    char const* sent;
  } const cases[] = {
    {"", "200 OK sessionID=S1", "&function=getPage&name=&sessionID=S1"},
    {"a b/c.d-e_f", "200 OK sessionID=S2  ", "&function=getPage&name=a+b/c.d-e_f&sessionID=S2"},
    {"q?&=#", "200 OK sessionID=S3~~", "&function=getPage&name=q%3F%26%3D%23&sessionID=S3"},
    // Without "sessionID=" the whole answer is the identifier, less its trailing blanks and '~' (the
    // request line carries its blank escaped).
    {"p", "200 OK~ ", "&function=getPage&name=p&sessionID=200%20OK"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.path);
    service.clearRequests();
    answer(c.session, "200 OK page");
    std::vector<Received> const got = fetch(c.path);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, 1033);
    std::vector<Request> const pages = pageRequests();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(functionPart(pages[0]), c.sent);
    Outbox::Destroy();
  }
}

TEST_F(GetWESpageMessageTest, AFailingAnswerBecomesAnErrorEventAndNoPage)
{
  struct Case
  {
    char const* name;
    std::string session;
    std::string page;
    std::string error;
    size_t pageRequests;
  } const cases[] = {
    {"session refused", "Access denied", "200 OK page", "Access denied", 0},
    {"page refused", "200 OK sessionID=S9", "No such page", "No such page", 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    service.clearRequests();
    answer(c.session, c.page);
    CapturedLog log;
    std::vector<Received> const got = fetch("index.html");
    // The queries carry the password; no log line does.
    EXPECT_THAT(log.text(), ::testing::Not(HasSubstr("s3cret")));
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, 1000);
    EXPECT_EQ(got[0].error, c.error);
    EXPECT_TRUE(got[0].values.empty());
    EXPECT_EQ(pageRequests().size(), c.pageRequests);
    Outbox::Destroy();
  }
}
