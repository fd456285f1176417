// A request refused on a password that the member changed in this program is asked again once on
// the newest one; nothing else is asked twice.
#include "network/PasswordChange.h"
#include "network/ServerComm.h"
#include "network/tests/ServiceFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

namespace {

char const kExpert[] = "ContactCentre";

// The service of the member: it knows one password, which the test changes.
class PasswordChangeTest : public ServiceFixture
{
protected:
  void SetUp() override
  {
    ServiceFixture::SetUp();
    service.on(kExpert, "", [this](Request const& request) {
      return Answer::text(request.param("password") == known ? "200 OK~~" + request.body + "~~"
                                                             : std::string("Invalid Login Information"));
    });
  }

  std::vector<std::string> passwordsSent() const
  {
    std::vector<std::string> sent;
    for (Request const& request : service.requests())
      sent.push_back(request.param("password"));
    return sent;
  }

  // Each test's own member: the changes are the process's.
  std::string const member = testing::UnitTest::GetInstance()->current_test_info()->name();
  std::string known = "new";
  XString answer;
};

TEST_F(PasswordChangeTest, ARequestOnThePasswordBeingChangedIsAskedAgainOnTheNewOneWhichTheSessionKeeps)
{
  ServerComm session(member.c_str(), "old", kExpert, "Tormix");
  PasswordChange change(member.c_str(), "old", "new");
  session.callServerPutFunction("&function=changeContact", "body", 4, answer);
  EXPECT_STREQ(answer, "200 OK~~body~~");
  EXPECT_EQ(passwordsSent(), (std::vector<std::string>{"old", "new"}));
  EXPECT_EQ(service.requests()[1].body, "body");
  EXPECT_STREQ(session.getMemberPassword(), "new");
  session.callServerFunction("&function=getContact", answer);
  EXPECT_EQ(passwordsSent().back(), "new");
  EXPECT_EQ(service.requests().size(), 3u);
}

TEST_F(PasswordChangeTest, OnlyARefusalOnAPasswordChangedHereIsAskedAgain)
{
  struct Case
  {
    char const* what;
    char const* password;
    std::string knownByTheService;
    std::string body;
    std::vector<std::string> sent;
  };
  for (Case const& asked : {
         Case{"a password never changed", "other", "new", "", {"other"}},
         Case{"the changed password itself", "old", "old", "", {"old"}},
         Case{"an answer that holds the words", "old", "old", "Invalid Login Information", {"old"}},
         Case{"a refusal of the newest one too", "old", "newer", "", {"old", "new"}},
       }) {
    service.clearRequests();
    known = asked.knownByTheService;
    ServerComm session(member.c_str(), asked.password, kExpert, "Tormix");
    PasswordChange change(member.c_str(), "old", "new");
    session.callServerPutFunction("&function=changeContact", asked.body.data(), asked.body.size(), answer);
    EXPECT_EQ(passwordsSent(), asked.sent) << asked.what;
    EXPECT_STREQ(session.getMemberPassword(), asked.password) << asked.what;
  }
}

TEST_F(PasswordChangeTest, AChangeTheServiceDidNotTakeIsForgottenAndATakenOneKnownForTheRun)
{
  known = "old";
  {
    PasswordChange refused(member.c_str(), "old", "new");
  }
  XString newest;
  EXPECT_FALSE(PasswordChange::Newer(member.c_str(), "old", newest));

  // Two changes taken and one back: every earlier password leads to the newest.
  for (auto [from, to] : {std::pair{"old", "new"}, std::pair{"new", "newer"}, std::pair{"newer", "new"}})
    PasswordChange(member.c_str(), from, to).taken();
  ASSERT_TRUE(PasswordChange::Newer(member.c_str(), "old", newest));
  EXPECT_STREQ(newest, "new");
  ASSERT_TRUE(PasswordChange::Newer(member.c_str(), "newer", newest));
  EXPECT_STREQ(newest, "new");
  EXPECT_FALSE(PasswordChange::Newer(member.c_str(), "new", newest));
  EXPECT_FALSE(PasswordChange::Newer("another member", "old", newest));

  // A change back that the service refuses leaves the one before it.
  {
    PasswordChange back(member.c_str(), "new", "old");
  }
  ASSERT_TRUE(PasswordChange::Newer(member.c_str(), "newer", newest));
  EXPECT_STREQ(newest, "new");
}

} // namespace
