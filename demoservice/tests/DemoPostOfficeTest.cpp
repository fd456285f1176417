// The demonstration service's post office over real HTTP on 127.0.0.1, with its private
// Marlobase2: the member's sign-in and queued messages, his buddies and request count, Ann's
// replies, the neutral pages and the database's folder.
#include "demoservice/DemoAccount.h"
#include "demoservice/DemoPostOffice.h"
#include "demoservice/DemoService.h"
#include "demoservice/tests/FreshStateFile.h"
#include "tests/support/PlainConnection.h"
#include "tests/support/ScannedPage.h"

#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyStatus.h"
#include "messengerdata/BuddyUpdate.h"
#include "officedata/documents/DigitalFileMessages.h"
#include "officedata/documents/DigitalItem.h"
#include "network/ServerComm.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/SmartValue.h"
#include "services/digitalfile/DigitalFileServer.h"
#include "platform/odb/tests/OdbServer.h"
#include "profiles/Entities.h"
#include "profiles/ProfilerRoot.h"
#include "session/Message.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/client/AccountInfo.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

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
    plainconnection::identify(DemoService::kDemoMember, DemoService::MdemoPassword);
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

  static std::string get(std::string const& pathAndQuery) { return plainconnection::get(pathAndQuery); }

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

  std::string exportOfMail(char const* to, char const* subject, Message::MessageType type = Message::kStandardMessage)
  {
    SmartTransaction making(client);
    xcptref<Message> const message(new Message());
    modify(message)->setMessageType(type);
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

  DemoService service{0, freshStateFile()};
  OdbServer clientServer;
  SmartManager client;
};

// Ann's two messages come once the member's messenger first asks for its buddy requests (the
// dispatcher hands a mail over only to a messenger that is there), and only the first time.
TEST_F(DemoPostOfficeTest, TheMemberSignsInToABuddyUpdateAndAnnsTwoMessagesComeWithHisMessenger)
{
  EXPECT_EQ(signIn("wrong"), "refused: Invalid Login Information");
  std::string const session = signIn("demo");
  ASSERT_EQ(session.find("refused"), std::string::npos) << session;
  EXPECT_EQ(get("/cgistub?page=session&function=waitForMessages&sessionID=" + session), "200 OK");
  EXPECT_EQ(queuedFor(session), std::vector<std::string>{"demo: buddies"});
  EXPECT_EQ(sessionFunction("/dispatcher", session, "checkRequests"), "1");
  EXPECT_EQ(sessionFunction("/dispatcher", session, "checkRequests"), "1");
  std::vector<std::string> const fromAnn{"demo: buddies", "ann: " + std::string(DemoPostOffice::kWelcomeSubject),
                                         "ann: Lunch on Friday?"};
  EXPECT_EQ(queuedFor(session), fromAnn);
  // A session taken over is closed for the old one.
  std::string const again = signIn("demo");
  EXPECT_EQ(sessionFunction("/dispatcher", session, "retrieveMessages"), "Session has already been closed");
  EXPECT_EQ(queuedFor(again), fromAnn);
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
  EXPECT_NE(sessionFunction("/postOffice", session, "accountOptions").find("<h1>Member Profile</h1>"), std::string::npos);
}

// The request editor that the messenger opens in the browser offers Lee's request with its two
// answers; once answered, no request is left and the member's messenger is told of the change.
TEST_F(DemoPostOfficeTest, TheBuddyRequestIsAnsweredFromItsPageAndTheMessengerIsTold)
{
  std::string const session = signIn("demo");
  std::string const editor = sessionFunction("/postOffice", session, "requestEditor");
  EXPECT_NE(editor.find("<h1>Buddy Requests</h1>"), std::string::npos);
  EXPECT_NE(editor.find("Lee Lund (lee) asks to add you"), std::string::npos) << editor;
  std::string const accept = "/postOffice?page=session&sessionID=" + session +
                             "&function=answerBuddyRequest&expert=PostOffice&from=lee&accept=1";
  ASSERT_NE(editor.find("\"" + accept + "\">Accept</a>"), std::string::npos) << editor;
  EXPECT_NE(editor.find("accept=0\">Refuse</a>"), std::string::npos) << editor;
  EXPECT_NE(get(accept).find("You accepted the request of Lee Lund."), std::string::npos);
  EXPECT_NE(get(accept).find("answered already"), std::string::npos);
  EXPECT_EQ(sessionFunction("/serverComm", session, "checkRequests"), "0");
  EXPECT_NE(sessionFunction("/postOffice", session, "requestEditor").find("No buddy request waits"), std::string::npos);
  // The first buddy update is the one of the sign-in; Ann's messages came with the first look at
  // the requests.
  EXPECT_EQ(queuedFor(session), (std::vector<std::string>{"demo: buddies", "demo: buddies", "demo: requests",
                                                          "ann: " + std::string(DemoPostOffice::kWelcomeSubject),
                                                          "ann: Lunch on Friday?"}));
  std::string const update = sessionFunction("/serverComm", session, "retrieveBuddyUpdate&asOfDate=0");
  SmartTransaction importing(client);
  xcptref<SmartObject> const received = client.importFrom(XString(update.c_str()), nullptr, nullptr);
  ASSERT_FALSE(received.isNull()) << update;
  BuddyUpdate(client).update("demo", received);
  EXPECT_FALSE(Buddy::GetBuddy(client, "demo", "lee").isNull());
}

// A change the member's program announces to itself (a refresh of a digital file's list) comes
// back through his queue, as every refresh does, so that an open folder follows it.
TEST_F(DemoPostOfficeTest, TheMembersOwnAnnouncementOfAChangeComesBackThroughHisQueue)
{
  std::string const session = signIn("demo");
  std::vector<std::string> queued = queuedFor(session);
  std::string announcement;
  {
    SmartTransaction making(client);
    xcptref<UpdateDigitalFileMessage> const message(new UpdateDigitalFileMessage());
    modify(message)->setSender("demo");
    modify(message)->setRecipient("demo");
    modify(message)->setSubject("files");
    modify(message)->setContactID("DefaultContact");
    modify(message)->setItemListChanged(true);
    XString text;
    message->exportTo(text);
    modify(message)->shatter();
    announcement = text.getConst();
  }
  EXPECT_EQ(put("demo", announcement), "200 OK");
  queued.push_back("demo: files");
  EXPECT_EQ(queuedFor(session), queued);
}

// The store announces each change of the member's file on his session, as mail to himself, so
// that his open views follow it; a listing changes nothing and announces nothing.
TEST_F(DemoPostOfficeTest, AChangeOfTheMembersFileIsAnnouncedOnHisSession)
{
  std::string const session = signIn("demo");
  std::vector<std::string> queued = queuedFor(session);
  plainconnection::ask("DigitalFile", "&function=summarizeDigitalFoldersItems&contactID=DefaultContact&path=" +
                                        plainconnection::urlSafe("Remote File Vorrelin~"));
  EXPECT_EQ(queuedFor(session), queued);
  EXPECT_EQ(plainconnection::ask("DigitalFile", "&function=createDigitalFileFolder&login=demo&contactID=DefaultContact&path=" +
                                                  plainconnection::urlSafe("Remote File Vorrelin~Client Files~")),
            "200 OK");
  queued.push_back("demo: Digital file changed");
  EXPECT_EQ(queuedFor(session), queued);

  // A scanned page filed into the new folder, its contact named with the document's path.
  std::string const page = "DigitalFilePrints~demo~Page0001.png";
  EXPECT_EQ(plainconnection::putBody("DigitalFile", "&function=addDigitalItem&login=demo&createFolder=TRUE&contactID=DefaultContact"
                                                    "&path=" + plainconnection::urlSafe(page),
                                     DigitalFileServer::ItemExport(scannedpage::png(scannedpage::picture()))),
            "200 OK\n" + page);
  queued.push_back("demo: Digital file changed");
  EXPECT_EQ(queuedFor(session), queued);
  std::string const filed = plainconnection::put(
    "DigitalFile", "&function=appendPNGsToPDF&login=demo&targetPDF=" + plainconnection::urlSafe("DefaultContact:Remote File Vorrelin~Client Files~"),
    SmartValue::CreateValue(SmartData(("DefaultContact:" + page).c_str())));
  EXPECT_EQ(filed.rfind("200 OK\nRemote File Vorrelin~Client Files~", 0), 0u) << filed;
  queued.push_back("demo: Digital file changed");
  EXPECT_EQ(queuedFor(session), queued);
}

// The account information answers the storage the member's documents use against the account's
// allowance; an import that moves the figure is announced to him so that his meter follows, and so
// is a deletion for good (the recycle bin still holds what it was given).
TEST_F(DemoPostOfficeTest, TheStorageInUseFollowsTheMembersDocumentsAndItsChangeIsAnnounced)
{
  std::string const session = signIn("demo");
  std::vector<std::string> queued = queuedFor(session);
  auto percentUsed = [this] {
    std::string const answer = plainconnection::ask("PostOffice", "&function=getAccountInfo");
    SmartTransaction reading(client);
    xcptref<SmartObject> const info = client.importFrom(XString(answer.c_str()), nullptr, nullptr);
    EXPECT_TRUE(info && info->isDerivedFrom(AccountInfo::GetType())) << answer;
    int const percent = info && info->isDerivedFrom(AccountInfo::GetType())
                          ? xcptref<AccountInfo>(info)->getPercentSystemUsage() : -1;
    if (info)
      modify(info)->shatter();
    return percent;
  };
  int const before = percentUsed();
  EXPECT_LT(before, 1);

  // An import's first request files the document's summary with its size; its chunks follow.
  constexpr uint64_t kImported = 300'000'000;
  std::string summary;
  {
    SmartTransaction making(client);
    xcptref<DigitalItem> const item(new DigitalItem());
    modify(item)->setItemSize(kImported);
    XString text;
    item->exportTo(text);
    modify(item)->shatter();
    summary = text.getConst();
  }
  std::string const path = "Remote File Vorrelin~Letters~Archive.zip";
  EXPECT_EQ(plainconnection::putBody("DigitalFile", "&function=addDigitalItem&login=demo&contactID=DefaultContact&path=" +
                                                  plainconnection::urlSafe(path),
                                 summary),
            "200 OK\n" + path);
  int const imported = before + int(kImported * 100 / DemoAccount::kQuotaBytes);
  EXPECT_EQ(percentUsed(), imported);
  queued.insert(queued.end(), {"demo: Digital file changed", "demo: Account changed"});
  EXPECT_EQ(queuedFor(session), queued);

  std::string const binned = plainconnection::ask(
    "DigitalFile", "&function=moveToRecycleBin&login=demo&contactID=DefaultContact&path=" + plainconnection::urlSafe(path));
  ASSERT_EQ(binned.rfind("200 OK", 0), 0u) << binned;
  EXPECT_EQ(percentUsed(), imported);
  queued.push_back("demo: Digital file changed");
  EXPECT_EQ(queuedFor(session), queued);

  // "200 OK~~<path>~~<contact>~~<bin id>~~"
  size_t const idStart = binned.rfind("~~", binned.size() - 3) + 2;
  std::string const binID = binned.substr(idStart, binned.size() - 2 - idStart);
  EXPECT_EQ(plainconnection::ask("DigitalFile", "&function=delFromRecycleBin&login=demo&contactID=DefaultContact&itemID=" + binID),
            "200 OK");
  EXPECT_EQ(percentUsed(), before);
  queued.insert(queued.end(), {"demo: Digital file changed", "demo: Account changed"});
  EXPECT_EQ(queuedFor(session), queued);
}

// Ann takes a chat the member starts: her line comes back for each one of his, none for the close.
TEST_F(DemoPostOfficeTest, AnnAnswersEveryLineOfAChatWithHer)
{
  std::string const session = signIn("demo");
  std::vector<std::string> queued = queuedFor(session);
  struct Line
  {
    Message::MessageType type;
    char const* sent;
    std::vector<std::string> answered;
  };
  Line const lines[] = {
    {Message::kChatStart, "***** CHAT REQUEST RECEIVED ******<P>", {"ann: Hello, Ann here. What can I do for you?"}},
    {Message::kChatLine, "Are you free at noon?",
     {"ann: You wrote: \"Are you free at noon?\". I'll look into it right away."}},
    {Message::kChatClosed, "", {}},
  };
  for (Line const& line : lines) {
    EXPECT_EQ(put("ann", exportOfMail("ann", line.sent, line.type)), "200 OK");
    queued.insert(queued.end(), line.answered.begin(), line.answered.end());
    EXPECT_EQ(queuedFor(session), queued) << line.sent;
  }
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
  ServerComm::RetrieveContent(plainconnection::address(query, "Profiler"), answer, false);
  ASSERT_STREQ(answer.getConst(), "200 OK");
  EXPECT_EQ(signIn("demo"), "refused: Invalid Login Information");
  EXPECT_EQ(signIn("n3w").find("refused"), std::string::npos);
}

// The demonstration keeps the hosted service's minute between blanks: a wait held for a while
// with nothing queued gets none, where a stand-in's interval would have sent dozens.
TEST_F(DemoPostOfficeTest, AHeldWaitGetsNoBlankWithinAMinute)
{
  std::string const session = signIn("demo");
  ASSERT_EQ(session.find("refused"), std::string::npos) << session;
  EXPECT_EQ(get("/cgistub?page=session&function=waitForMessages&sessionID=" + session), "200 OK");
  queuedFor(session);
  sessionFunction("/cgistub", session, "deleteMessages&lastRetrieved=99999999999999_999999");

  int const connection = plainconnection::connectTo(service.port());
  ASSERT_GE(connection, 0);
  std::string const request = "GET /cgistub?page=session&function=waitForMessages&sessionID=" + session +
                              plainconnection::identity() + " HTTP/1.1\r\nHost: 127.0.0.1:" +
                              std::to_string(service.port()) + "\r\n\r\n";
  ASSERT_EQ(::send(connection, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
  std::string received;
  pollfd readable{connection, POLLIN, 0};
  for (int slice = 0; slice < 10 && received.empty(); ++slice)
    if (poll(&readable, 1, 50) > 0) {
      char buffer[256];
      ssize_t const got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got <= 0)
        break;
      received.append(buffer, size_t(got));
    }
  ::close(connection);
  EXPECT_EQ(received, "") << "the wait was answered or sent a blank";
}

TEST(DemoPostOfficeFolderTest, TheDatabaseLiesInAPrivateFolderThatGoesWithTheService)
{
  std::string folder;
  {
    DemoService service(0, freshStateFile());
    folder = service.postOfficeFolder();
    struct stat status = {};
    ASSERT_EQ(stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(std::filesystem::exists(folder + "/Marlobase2.cfg"));
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}
} // namespace

// The member's status, sent as his messenger sends it, is on his own board and on ann's, and his
// messenger is sent the update; a sender the service does not know, or no status, changes nothing.
TEST_F(DemoPostOfficeTest, TheMembersStatusReachesHisOwnBoardAndAnnsAndHisMessengerIsTold)
{
  std::string const session = signIn("demo");
  std::string const update = "/serverComm?page=flashSession&function=updateBuddyStatus&expert=PostOffice&login=demo";
  EXPECT_EQ(get(update + "&password=wrong&Status=2"), "Invalid Login Information");
  EXPECT_NE(get(update + "&password=demo&Status=9").find("400"), std::string::npos);
  EXPECT_NE(get(update + "&password=demo").find("400"), std::string::npos);
  EXPECT_EQ(get(update + "&password=demo&Status=4&Description=Back%20at%20one"), "200 OK");
  EXPECT_EQ(queuedFor(session), (std::vector<std::string>{"demo: buddies", "demo: buddies"}));

  SmartTransaction importing(client);
  modify(xcptref<Entities>(modify(xcptref<ProfilerRoot>(ProfilerRoot::Get(client)))->getEntitiesNoFail()))
    ->createMember("ann");
  struct Board
  {
    char const* member;
    std::string answer;
  };
  // Ann's board is hers: only the member may ask the service.
  for (Board const& board : {Board{"demo", sessionFunction("/serverComm", session, "retrieveBuddyUpdate&asOfDate=0")}}) {
    xcptref<SmartObject> const received = client.importFrom(XString(board.answer.c_str()), nullptr, nullptr);
    ASSERT_FALSE(received.isNull()) << board.answer;
    BuddyUpdate(client).update(board.member, received);
    xcptref<SmartObject> const entry = Buddy::GetBuddy(client, board.member, "demo");
    ASSERT_FALSE(entry.isNull()) << board.member;
    xcptref<Buddy>::ReadAccess const row{xcptref<Buddy>(entry)};
    EXPECT_EQ(row->getStatus(), BuddyStatus::kAtLunch) << board.member;
    EXPECT_EQ(std::string(row->getDescription().getConst()), "Back at one") << board.member;
  }
}
