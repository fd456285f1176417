// The demonstration service's post office over real HTTP on 127.0.0.1, with its private
// Marlobase2: the member's sign-in and queued messages, his buddies and request count, Ann's
// replies, the neutral pages and the database's folder.
#include "demoservice/DemoPostOffice.h"
#include "demoservice/DemoService.h"
#include "demoservice/tests/PlainConnection.h"

#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyStatus.h"
#include "messengerdata/BuddyUpdate.h"
#include "network/ServerComm.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/tests/OdbServer.h"
#include "profiles/Entities.h"
#include "profiles/ProfilerRoot.h"
#include "session/Message.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
class DemoPostOfficeTest : public testing::Test
{
protected:
  void SetUp() override
  {
    plainconnection::open(service.port());
    SmartManager::Initialize();
    client.connect(clientServer.configPath().c_str(), false, nullptr);
    SmartTransaction making(client);
    xcptref<SmartObject> const directory = modify(xcptref<ProfilerRoot>(ProfilerRoot::Get(client)))->getEntitiesNoFail();
    modify(xcptref<Entities>(directory))->createMember("demo");
  }

  void TearDown() override
  {
    plainconnection::close();
  }

  static std::string get(std::string const& pathAndQuery)
  {
    XString address = ServerComm::GetRemoteURLprefix();
    address << pathAndQuery.c_str();
    XString answer;
    ServerComm::RetrieveContent(address, answer, false);
    return answer.getConst();
  }

  // The member's new session, as the dispatcher starts it.
  static std::string signIn(std::string const& password)
  {
    std::string const answer = get("/cgistub?page=beginSession&function=forceMessagesHere&login=demo&password=" + password);
    std::string const prefix = "200 OK SessionID=";
    return answer.rfind(prefix, 0) == 0 ? answer.substr(prefix.size()) : "refused: " + answer;
  }

  static std::string sessionFunction(std::string const& path, std::string const& session, std::string const& function)
  {
    return get(path + "?page=session&sessionID=" + session + "&function=" + function + "&expert=PostOffice&vendor=Tormix");
  }

  // The queued messages as "sender: subject", imported into the member's database.
  std::vector<std::string> queuedFor(std::string const& session)
  {
    std::string const exported = sessionFunction("/dispatcher", session, "retrieveMessages");
    SmartTransaction importing(client);
    xcptref<SmartObject> const queue = client.importFrom(XString(exported.c_str()), nullptr, nullptr);
    EXPECT_FALSE(queue.isNull()) << exported;
    std::vector<std::string> found;
    if (queue.isNull())
      return found;
    XStringList names;
    queue->getChildNames(names);
    for (uint32_t i = 0; i < names.getLength(); ++i) {
      xcptref<SmartObject> const child = queue->getChildWithName(names.getAtIndex(i));
      if (!child->isDerivedFrom(Message::GetType()))
        continue;
      xcptref<Message> const message(child);
      found.push_back(std::string(message->getSender().getConst()) + ": " + message->getSubject().getConst());
    }
    return found;
  }

  std::string exportOfMail(char const* to, char const* subject)
  {
    SmartTransaction making(client);
    xcptref<Message> const message(new Message());
    modify(message)->setSender("demo");
    modify(message)->setRecipient(to);
    modify(message)->setSubject(subject);
    modify(message)->setBody(0, subject, "text/plain", nullptr, "7bit");
    XString text;
    message->exportTo(text);
    modify(message)->shatter();
    return text.getConst();
  }

  static std::string put(std::string const& to, std::string const& exportText)
  {
    XString address = ServerComm::GetRemoteURLprefix();
    address << "/postOffice?page=flashSession&function=putMessage&login=demo&password=demo&to=" << to.c_str();
    XString answer;
    ServerComm::PutContent(address, exportText.data(), exportText.size(), answer, false);
    return answer.getConst();
  }

  DemoService service;
  OdbServer clientServer;
  SmartManager client;
};

TEST_F(DemoPostOfficeTest, TheMemberSignsInToAnnsTwoMessagesAndABuddyUpdateAndAHeldWaitAnswersAtOnce)
{
  EXPECT_EQ(signIn("wrong"), "refused: Invalid Login Information");
  std::string const session = signIn("demo");
  ASSERT_EQ(session.find("refused"), std::string::npos) << session;
  EXPECT_EQ(get("/cgistub?page=session&function=waitForMessages&sessionID=" + session), "200 OK");
  EXPECT_EQ(queuedFor(session), (std::vector<std::string>{"ann: " + std::string(DemoPostOffice::kWelcomeSubject),
                                                          "ann: Lunch on Friday?", "demo: buddies"}));
  // A session taken over is closed for the old one.
  std::string const again = signIn("demo");
  EXPECT_EQ(sessionFunction("/dispatcher", session, "retrieveMessages"), "Session has already been closed");
  EXPECT_EQ(queuedFor(again).size(), 3u);
}

TEST_F(DemoPostOfficeTest, AnnIsAvailableAndBenAwayAndOneBuddyRequestWaits)
{
  std::string const session = signIn("demo");
  std::string const update = sessionFunction("/serverComm", session, "retrieveBuddyUpdate&asOfDate=0");
  xcptref<SmartObject> received;
  {
    SmartTransaction importing(client);
    received = client.importFrom(XString(update.c_str()), nullptr, nullptr);
    ASSERT_FALSE(received.isNull()) << update;
    BuddyUpdate(client).update("demo", received);
  }
  struct Expected
  {
    char const* name;
    BuddyStatus::Status status;
    char const* shown;
  };
  for (Expected const& each : {Expected{"ann", BuddyStatus::kOnline, "Available"},
                               Expected{"ben", BuddyStatus::kNotConnected, "Away"}}) {
    xcptref<SmartObject> const entry = Buddy::GetBuddy(client, "demo", each.name);
    ASSERT_FALSE(entry.isNull()) << each.name;
    xcptref<Buddy>::ReadAccess const buddy{xcptref<Buddy>(entry)};
    EXPECT_EQ(buddy->getStatus(), each.status) << each.name;
    EXPECT_EQ(std::string(buddy->getStatusString().getConst()), each.shown);
  }
  EXPECT_EQ(sessionFunction("/serverComm", session, "checkRequests"), "1");
  EXPECT_NE(sessionFunction("/postOffice", session, "requestEditor").find("<h1>Buddy Requests</h1>"), std::string::npos);
  EXPECT_NE(sessionFunction("/postOffice", session, "accountOptions").find("<h1>Member Profile</h1>"), std::string::npos);
}

TEST_F(DemoPostOfficeTest, AnnRepliesToEveryMailSentToHerAndNobodyElseDoes)
{
  std::string const session = signIn("demo");
  std::vector<std::string> queued = queuedFor(session);
  EXPECT_EQ(put("ann", exportOfMail("ann", "Hello Ann")), "200 OK");
  EXPECT_EQ(put("ben", exportOfMail("ben", "Hello Ben")), "200 OK");
  EXPECT_EQ(put("ben, ann", exportOfMail("ben,ann", "Re: Both of you")), "200 OK");
  EXPECT_EQ(put("ann", "not a message"), "400 Bad Request: the content is no message's export");
  EXPECT_EQ(put("zed", exportOfMail("zed", "Nobody")), "404 Unknown recipient: zed");
  queued.push_back("ann: Re: Hello Ann");
  queued.push_back("ann: Re: Both of you");
  EXPECT_EQ(queuedFor(session), queued);
}

TEST_F(DemoPostOfficeTest, APasswordChangedAtTheServiceHoldsAtThePostOffice)
{
  XString query("&function=changePassword&memberName=demo&oldPassword=demo&newPassword=n3w");
  XString answer;
  ServerComm::RetrieveContent(ServerComm::BuildURL(query, "Profiler", "Tormix", ServerComm::kFlashSession), answer, false);
  ASSERT_STREQ(answer.getConst(), "200 OK");
  EXPECT_EQ(signIn("demo"), "refused: Invalid Login Information");
  EXPECT_EQ(signIn("n3w").find("refused"), std::string::npos);
}

TEST(DemoPostOfficeFolderTest, TheDatabaseLiesInAPrivateFolderThatGoesWithTheService)
{
  std::string folder;
  {
    DemoService service;
    folder = service.postOfficeFolder();
    struct stat status = {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::exists(folder + "/Marlobase2.cfg"));
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}
} // namespace
