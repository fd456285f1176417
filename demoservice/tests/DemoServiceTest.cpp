#include "demoservice/DemoAnnouncements.h"
#include "demoservice/DemoDigitalFile.h"
#include "demoservice/DemoRequests.h"
#include "demoservice/DemoService.h"

#include "demoservice/DemoResourceCentre.h"
#include "demoservice/DemoStateFile.h"
#include "demoservice/tests/FreshStateFile.h"
#include "demoservice/tests/LargeDocument.h"
#include "tests/support/PlainConnection.h"
#include "messengerdata/PostOfficeBox.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "network/ServerComm.h"
#include "objects/model/SmartIterator.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/odb/tests/OdbServer.h"
#include "services/ExportText.h"
#include "session/Message.h"
#include "services/http/ConnectionsPerUser.h"
#include "services/http/ServiceServer.h"
#include "tests/support/TestFolder.h"
#include "utility/Buffer.h"
#include "utility/XStringList.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "workflowdata/model/StoredTime.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <grp.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace
{
// The client's own code talks to the service over plain HTTP, as "-s 127.0.0.1:<port> --nossl"
// makes the program do.
class DemoServiceTest : public testing::Test
{
protected:
  void SetUp() override
  {
    plainconnection::open(service.port());
    plainconnection::identify(DemoService::kDemoMember, DemoService::MdemoPassword);
  }

  void TearDown() override
  {
    plainconnection::close();
  }

  // The session identifier as the login (or the expert's client) asks for it.
  static std::string sessionFor(char const* name, char const* password, char const* expert = "none")
  {
    ServerComm comm(name, password, expert, "Tormix");
    comm.setSessionType(ServerComm::kFlashSession);
    return comm.retrieveAuthenticatedSessionID().getConst();
  }

  // The error text of a refused login; empty when the login was accepted.
  static std::string refusalFor(char const* name, char const* password)
  {
    try {
      sessionFor(name, password);
    } catch (XException const& e) {
      return e.what();
    }
    return std::string();
  }

  static std::string urlSafe(std::string const& text)
  {
    XString value(text.c_str());
    Stringer::MakeURLsafe(value);
    return value.getConst();
  }

  // The password change as the dialog sends it; the answer, or the error thrown.
  static std::string changePassword(std::string const& name, std::string const& oldPassword, std::string const& typed)
  {
    XString query("&function=changePassword");
    query << "&memberName=" << urlSafe(name).c_str() << "&oldPassword=" << urlSafe(oldPassword).c_str()
          << "&newPassword=" << urlSafe(typed).c_str();
    XString answer;
    try {
      ServerComm::RetrieveContent(plainconnection::address(query, "Profiler"),
                                  answer, true);
      ServerComm::VerifyIsOK(answer);
    } catch (XException const& e) {
      return std::string("error: ") + e.what();
    }
    return answer.getConst();
  }

  struct SignUp
  {
    std::string first, last, company, email, phone, password;
  };

  // The sign-up as the new-member dialog sends it; the answer's text, or its status and text.
  static std::string signUp(SignUp const& form)
  {
    XString address = ServerComm::GetRemoteURLprefix();
    address << "/cgistub?page=flashSession&function=createCustomerWorkflowAccountFor&vendor=Tormix"
            << "&expert=DadavediVurara&firstName=" << urlSafe(form.first).c_str()
            << "&lastName=" << urlSafe(form.last).c_str() << "&companyName=" << urlSafe(form.company).c_str()
            << "&attribType=Work&emailAddress=" << urlSafe(form.email).c_str()
            << "&phoneNumber=" << urlSafe(form.phone).c_str() << "&noInstall=TRUE&password="
            << urlSafe(form.password).c_str();
    XString answer;
    try {
      ServerComm::RetrieveContent(address, answer, true);
    } catch (HTTPexception const& e) {
      return std::string(e.getHTTPerrorCode()) + ": " + e.what();
    }
    return answer.getConst();
  }

  // A member account as the resource manager's Add a User makes it, on the member's session (by
  // default a new one); the answer's text, or the error's.
  static std::string portfolio(std::string const& name, std::string session = std::string())
  {
    if (session.empty())
      session = sessionFor(DemoService::kDemoMember, DemoService::MdemoPassword.c_str());
    XString address = ServerComm::GetRemoteURLprefix();
    address << "/cgistub?page=flashSession&function=newPortfolio&accountName=" << name.c_str()
            << "&password=pw&firstName=Zoe&lastName=Ng&fromVeskGuardian=TRUE&sessionID=" << session.c_str();
    XString answer;
    try {
      ServerComm::RetrieveContent(address, answer, true);
    } catch (HTTPexception const& error) {
      return error.what();
    }
    return std::string(answer.getConst());
  }

  // The workflow centre's answer to the query.
  static std::string ask(std::string const& query)
  {
    XString answer;
    ServerComm::RetrieveContent(plainconnection::address(query.c_str(), "DadavediVurara"),
                                answer, true);
    return std::string(answer.getConst());
  }

  // The workflow centre's answer to the object sent with the query (the object is removed).
  static std::string send(char const* query, xcptref<SmartObject> const& sent)
  {
    std::string const body = services::exportText(sent);
    modify(sent)->shatter();
    XString answer;
    ServerComm::PutContent(plainconnection::address(query, "DadavediVurara"),
                           body.c_str(), body.size(), answer, true);
    return answer.getConst();
  }

  static std::string page(std::string const& path) { return plainconnection::get(path); }

  // The announcements waiting for the member, taken off his queue, each as its class and the
  // values it names of "Group", "OldGroupName", "Calendar" and "Owner"
  // ("UpdateCalGroupMessage Group=Clients OldGroupName=Firm").
  std::vector<std::string> takeAnnouncements()
  {
    if (messages.empty()) {
      std::string const begun = page("/cgistub?page=beginSession&function=forceMessagesHere&expert=PostOffice");
      EXPECT_EQ(begun.rfind("200 OK SessionID=", 0), 0u) << begun;
      messages = begun.substr(sizeof "200 OK SessionID=" - 1);
    }
    std::vector<std::string> found;
    xcptref<SmartObject> const queue = services::importText(
      page("/dispatcher?page=session&function=retrieveMessages&expert=PostOffice&sessionID=" + messages));
    if (!queue)
      return found;
    XStringList names;
    queue->getChildNames(names);
    for (uint32_t i = 0; i < names.getLength(); ++i) {
      xcptref<SmartObject> const message = queue->getChildWithName(names.getAtIndex(i));
      std::string told = message->getType();
      for (char const* value : {"Group", "OldGroupName", "Calendar", "Owner"})
        if (!message->getXString(value, "").isEmpty())
          told += std::string(" ") + value + "=" + message->getXString(value, "").getConst();
      found.push_back(told);
    }
    modify(queue)->shatter();
    if (names.getLength() > 0)
      page("/cgistub?page=session&function=deleteMessages&sessionID=" + messages +
           "&lastRetrieved=" + names.getAtIndex(names.getLength() - 1));
    return found;
  }

  DemoService service{0, freshStateFile()};
  // The member's session at the post office, once takeAnnouncements began it.
  std::string messages;
};

TEST_F(DemoServiceTest, TheDemoMemberGetsASessionAndOthersAreRefused)
{
  std::string const first = sessionFor("demo", DemoService::MdemoPassword.c_str());
  std::string const second = sessionFor("demo", DemoService::MdemoPassword.c_str());
  // 128 bits that cannot be guessed.
  for (std::string const& session : {first, second}) {
    EXPECT_EQ(session.size(), 32u) << session;
    EXPECT_EQ(session.find_first_not_of("0123456789abcdef"), std::string::npos) << session;
  }
  EXPECT_NE(first, second);
  // The workflow centre's forms ask for a session of the member's own in the same way.
  std::string const forms = sessionFor("demo", DemoService::MdemoPassword.c_str(), "DadavediVurara");
  EXPECT_EQ(forms.size(), 32u) << forms;
  EXPECT_NE(forms, second);
  EXPECT_THROW(sessionFor("nobody", "demo", "DadavediVurara"), XException);

  for (auto [name, password] : {std::pair{"demo", "wrong & secret"}, {"nobody", "demo"}, {"", ""}}) {
    std::string const refusal = refusalFor(name, password);
    EXPECT_NE(refusal.find(ServerComm::kServerInvalidLogin), std::string::npos) << name << ": " << refusal;
    EXPECT_EQ(refusal.find("secret"), std::string::npos) << refusal;
  }
}

// Who may speak to the service: another local user, without a session it handed out or the
// member's name and password, reads no contact, deletes none and changes no password; nor does a
// page of another site, whose requests carry its own Host. A request whose handler throws is
// answered "500", and the service answers the next.
TEST_F(DemoServiceTest, RequestsWithoutTheMembersCredentialsOrWithAnotherHostAreRefused)
{
  std::string const member = plainconnection::identity();
  plainconnection::identity().clear();
  struct Attempt
  {
    char const* expert;
    std::string query;
    char const* refusal;
  };
  for (Attempt const& attempt :
       {Attempt{"ContactCentre", "&function=searchContacts&query=Archer", DemoService::kAuthenticationFailed},
        Attempt{"ContactCentre", "&function=deleteContact&id=1001", DemoService::kAuthenticationFailed},
        Attempt{"Profiler", "&function=changePassword&memberName=demo&oldPassword=guessed&newPassword=mine",
                ServerComm::kServerInvalidLogin},
        Attempt{"ContactCentre", "&function=getContact&id=1001&login=demo&password=guessed", ServerComm::kServerInvalidLogin},
        Attempt{"ContactCentre", "&function=getContact&id=1001&sessionID=4101", DemoService::kAuthenticationFailed}})
    EXPECT_NE(plainconnection::ask(attempt.expert, attempt.query).find(attempt.refusal), std::string::npos) << attempt.query;
  EXPECT_THROW(page("/dispatcher?page=session&sessionID=1&function=retrieveMessages&expert=PostOffice"), HTTPexception);

  // The member's own request, from another site's page.
  int const connection = plainconnection::connectTo(service.port());
  ASSERT_GE(connection, 0);
  std::string const request = "GET /serverComm?page=flashSession&vendor=Tormix&expert=ContactCentre&function=getContact&id=1001" +
                              member + " HTTP/1.1\r\nHost: pages.example:" + std::to_string(service.port()) +
                              "\r\nConnection: close\r\n\r\n";
  ASSERT_EQ(::send(connection, request.data(), request.size(), MSG_NOSIGNAL), ssize_t(request.size()));
  std::string answer;
  char buffer[4096];
  for (ssize_t got; (got = ::recv(connection, buffer, sizeof buffer, 0)) > 0;)
    answer.append(buffer, size_t(got));
  ::close(connection);
  EXPECT_EQ(answer.rfind("HTTP/1.1 403 Authentication failed\r\n", 0), 0u) << answer;
  EXPECT_EQ(answer.find("Archer"), std::string::npos) << answer;

  plainconnection::identity() = member;
  EXPECT_NE(plainconnection::ask("ContactCentre", "&function=getContact&id=1001").find("Archer"), std::string::npos);
  EXPECT_TRUE(service.hasMember("demo", DemoService::MdemoPassword));
  EXPECT_NE(plainconnection::putBody("ContactCentre", "&function=getContactSummariesFor", "").find("500"), std::string::npos);
  EXPECT_NE(plainconnection::ask("ContactCentre", "&function=searchContacts&query=Archer").find("Archer"), std::string::npos);
}

// Another local user's crowd of half-sent requests beyond his cap of connections (the service
// tells him from the member by the owner of the connecting socket, every peer being 127.0.0.1):
// the crowd's extra connections are closed at once, the rest held, and the member is answered
// meanwhile. The head's time-out is long here, so that only the cap closes them.
TEST_F(DemoServiceTest, AnotherUsersCrowdBeyondHisCapIsClosedWhileTheMemberIsAnswered)
{
  if (geteuid() != 0)
    GTEST_SKIP() << "only root's child can take another user's id to open a crowd of his; "
                    "ServiceServerPeers counts connections by users the test gives";
  constexpr int kExtra = 4;
  constexpr int kCrowd = ConnectionsPerUser::kOtherUsersCap + kExtra;
  // The crowd's process and its pipes, ended however the test ends.
  struct Crowd
  {
    std::chrono::milliseconds const headTimeOut = ServiceServer::MrequestHeadTimeout;
    pid_t pid = -1;
    int to[2] = {-1, -1};
    int from[2] = {-1, -1};
    ~Crowd()
    {
      for (int end : {to[0], to[1], from[0], from[1]})
        if (end >= 0)
          ::close(end);
      if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
      }
      ServiceServer::MrequestHeadTimeout = headTimeOut;
    }
  } crowd;
  ServiceServer::MrequestHeadTimeout = std::chrono::hours(1);
  ASSERT_EQ(pipe(crowd.to), 0);
  ASSERT_EQ(pipe(crowd.from), 0);
  unsigned short const port = service.port();
  crowd.pid = fork();
  ASSERT_GE(crowd.pid, 0);
  if (crowd.pid == 0) {
    // System calls alone from here: the parent has threads. The crowd is nobody's (65534).
    ::close(crowd.to[1]);
    ::close(crowd.from[0]);
    int const told = crowd.from[1];
    char failed = -1;
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) {
      (void)!write(told, &failed, 1);
      _exit(1);
    }
    pollfd connections[kCrowd];
    char const half[] = "GET /serverComm?page=session&function=getContact HTTP/1.1\r\nHost: 127.0.0.1";
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (pollfd& each : connections) {
      each = {::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0), POLLIN | POLLRDHUP, 0};
      if (each.fd < 0 || ::connect(each.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
          ::send(each.fd, half, sizeof half - 1, MSG_NOSIGNAL) != ssize_t(sizeof half - 1)) {
        (void)!write(told, &failed, 1);
        _exit(1);
      }
    }
    // Waits until as many as the extra ones have been closed (readable or hung up), or for a
    // bound that only a failure reaches.
    char closed = 0;
    while (closed < kExtra && poll(connections, kCrowd, 120000) > 0)
      for (pollfd& each : connections)
        if (each.revents) {
          ++closed;
          each.fd = -1;
        }
    (void)!write(told, &closed, 1);
    char go = 0;
    (void)!read(crowd.to[0], &go, 1);
    char open = 0;
    poll(connections, kCrowd, 0);
    for (pollfd const& each : connections)
      open = static_cast<char>(open + (each.fd >= 0 && !each.revents));
    (void)!write(told, &open, 1);
    _exit(0);
  }
  // The child's ends: a child that has gone is seen at once.
  for (int* end : {&crowd.to[0], &crowd.from[1]}) {
    ::close(*end);
    *end = -1;
  }
  char closed = -1;
  ASSERT_EQ(read(crowd.from[0], &closed, 1), 1);
  if (closed < 0)
    GTEST_SKIP() << "the crowd could not take another user's id or connect";
  EXPECT_EQ(int(closed), kExtra);
  EXPECT_NE(plainconnection::ask("ContactCentre", "&function=getContact&id=1001").find("Archer"), std::string::npos);
  EXPECT_FALSE(sessionFor(DemoService::kDemoMember, DemoService::MdemoPassword.c_str()).empty());
  char const go = 1;
  ASSERT_EQ(write(crowd.to[1], &go, 1), 1);
  char open = 0;
  EXPECT_EQ(read(crowd.from[0], &open, 1), 1);
  EXPECT_EQ(int(open), ConnectionsPerUser::kOtherUsersCap);
  int status = 0;
  EXPECT_EQ(waitpid(crowd.pid, &status, 0), crowd.pid);
  crowd.pid = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

// The member's session at the post office, which his dispatcher works on, cannot be guessed and
// is good for the post office's session pages alone: another local user with it, with a small
// number or with a session of the past reads no contact and no message.
// A connection whose request's head has not come whole within the time-out is closed: one that
// sends nothing, one that sends part of a head.
TEST_F(DemoServiceTest, AConnectionWhoseRequestHeadDoesNotComeIsClosedAtTheTimeOut)
{
  std::chrono::milliseconds const setting = ServiceServer::MrequestHeadTimeout;
  ServiceServer::MrequestHeadTimeout = std::chrono::milliseconds(100);
  for (std::string const& sent : {std::string(), std::string("GET /serverComm?page=flashSession HTTP/1.1\r\nHost: 127.0.0.1")}) {
    int const connection = plainconnection::connectTo(service.port());
    ASSERT_GE(connection, 0);
    ASSERT_EQ(::send(connection, sent.data(), sent.size(), MSG_NOSIGNAL), ssize_t(sent.size()));
    // Bounds a failure alone: the service closes the connection long before.
    timeval const bound = {120, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
    char byte = 0;
    EXPECT_EQ(::recv(connection, &byte, 1, 0), 0) << "after \"" << sent << "\"";
    ::close(connection);
  }
  ServiceServer::MrequestHeadTimeout = setting;
}

TEST_F(DemoServiceTest, APostOfficeSessionCannotBeGuessedAndServesThePostOfficeAlone)
{
  std::string const begun = page("/cgistub?page=beginSession&function=forceMessagesHere&expert=PostOffice");
  ASSERT_EQ(begun.rfind("200 OK SessionID=", 0), 0u) << begun;
  std::string const session = begun.substr(sizeof "200 OK SessionID=" - 1);
  EXPECT_EQ(session.size(), 32u) << session;
  EXPECT_EQ(session.find_first_not_of("0123456789abcdef"), std::string::npos) << session;
  std::string const retrieve = "/dispatcher?page=session&function=retrieveMessages&expert=PostOffice&sessionID=";
  std::string const member = plainconnection::identity();
  plainconnection::identity().clear();
  // The answer's error, or "answered".
  auto const refusalOf = [](std::string const& pathAndQuery) {
    try {
      page(pathAndQuery);
    } catch (HTTPexception const& error) {
      return std::string(error.what());
    }
    return std::string("answered");
  };
  // What the member's dispatcher asks on it.
  EXPECT_EQ(page(retrieve + session).find("Session has already been closed"), std::string::npos);
  EXPECT_EQ(refusalOf("/dispatcher?page=session&function=getPadlocks&expert=PostOffice&sessionID=" + session), "answered");
  std::vector<std::string> attempts;
  for (char const* guess : {"1001", "1002", "1", "0"}) {
    attempts.push_back(retrieve + guess);
    attempts.push_back(std::string("/serverComm?page=session&vendor=Tormix&expert=ContactCentre&function=getContact"
                                   "&id=1001&sessionID=") + guess);
  }
  for (std::string const& centre : {std::string("ContactCentre&function=getContact&id=1001"),
                                    std::string("ContactCentre&function=deleteContact&id=1001"),
                                    std::string("DigitalFile&function=getPadlocks"),
                                    std::string("DigitalFile&function=getDigitalFileSubFolders")})
    attempts.push_back("/serverComm?page=session&vendor=Tormix&expert=" + centre + "&sessionID=" + session);
  attempts.push_back("/cgistub?page=session&function=newPortfolio&accountName=eve&password=pw&sessionID=" + session);
  for (std::string const& attempt : attempts)
    EXPECT_NE(refusalOf(attempt).find(DemoService::kAuthenticationFailed), std::string::npos) << attempt;
  EXPECT_FALSE(service.hasMember("eve", "pw"));

  plainconnection::identity() = member;
  EXPECT_NE(plainconnection::ask("ContactCentre", "&function=getContact&id=1001").find("Archer"), std::string::npos);
  // A new session at the post office is another one, and the one before is gone.
  std::string const next = page("/cgistub?page=beginSession&function=forceMessagesHere&expert=PostOffice");
  EXPECT_EQ(next.find(session), std::string::npos) << next;
  plainconnection::identity().clear();
  EXPECT_NE(refusalOf(retrieve + session).find(DemoService::kAuthenticationFailed), std::string::npos);
}

// A session lasts until the member's next log-in, and a new member account is made on the
// member's session alone: another local user without one adds nobody to the firm.
TEST_F(DemoServiceTest, ASessionLastsUntilTheNextLogInAndANewAccountNeedsOne)
{
  plainconnection::identity().clear();
  auto const contactOn = [](std::string const& session) {
    return plainconnection::ask("ContactCentre", "&function=getContact&id=1001&sessionID=" + session);
  };
  std::string const first = sessionFor(DemoService::kDemoMember, DemoService::MdemoPassword.c_str());
  EXPECT_NE(contactOn(first).find("Archer"), std::string::npos);
  std::string const second = sessionFor(DemoService::kDemoMember, DemoService::MdemoPassword.c_str());
  EXPECT_NE(contactOn(first).find(DemoService::kAuthenticationFailed), std::string::npos);
  EXPECT_NE(contactOn(second).find("Archer"), std::string::npos);

  for (std::string const& session : {std::string("none"), first})
    EXPECT_NE(portfolio("eve", session).find(DemoService::kAuthenticationFailed), std::string::npos) << session;
  XString address = ServerComm::GetRemoteURLprefix();
  address << "/cgistub?page=flashSession&function=newPortfolio&accountName=eve&password=pw"
          << "&firstName=%3Cimg%20src%3D%2Fdev%2Fzero%3E&fromVeskGuardian=TRUE";
  XString answer;
  EXPECT_THROW(ServerComm::RetrieveContent(address, answer, true), HTTPexception);
  EXPECT_FALSE(service.hasMember("eve", "pw"));
  EXPECT_EQ(portfolio("eve", second), "200 OK");
  EXPECT_TRUE(service.hasMember("eve", "pw"));
}

TEST_F(DemoServiceTest, APasswordChangeNeedsTheOldPasswordAndHoldsForTheRun)
{
  std::string const typed = "new pw&x=1";
  EXPECT_NE(changePassword("demo", "not it", typed).find("error: Invalid Login Information"), std::string::npos);
  EXPECT_NE(changePassword("stranger", DemoService::MdemoPassword, typed).find("error: "), std::string::npos);
  EXPECT_EQ(changePassword("demo", DemoService::MdemoPassword, typed), "200 OK");

  EXPECT_TRUE(service.hasMember("demo", typed));
  EXPECT_FALSE(refusalFor("demo", DemoService::MdemoPassword.c_str()).empty());
  EXPECT_EQ(refusalFor("demo", typed.c_str()), "");
}

TEST_F(DemoServiceTest, ARepeatOfAKeyedRequestGetsTheFirstAnswerAndIsNotCarriedOutAgain)
{
  std::string const typed = "changed once";
  for (int sending = 0; sending < 2; ++sending) {
    ServerComm::IdempotencyKey const key("20261217093015-00000000000000a1");
    EXPECT_EQ(changePassword("demo", DemoService::MdemoPassword, typed), "200 OK") << sending;
  }
  EXPECT_TRUE(service.hasMember("demo", typed));
  // Another key is other work: the old password no longer holds.
  ServerComm::IdempotencyKey const other("20261217093015-00000000000000a2");
  EXPECT_NE(changePassword("demo", DemoService::MdemoPassword, "again").find("error: Invalid Login Information"),
            std::string::npos);
}

// The demonstration opens no trial account: the sign-up is answered as a trial kit that is not
// available, whose text the program shows in its box, and makes no member.
TEST_F(DemoServiceTest, TheSignUpOpensNoTrialAccountAndSaysHowToLogIn)
{
  SignUp const jo{"Jo", "Smith-Ray", "Firm & Co", "jo@example.com", "555-555-1234", "pw one"};
  std::string const answer = signUp(jo);
  EXPECT_EQ(answer.rfind(std::string(PConnection::k302movedTemporarily) + ": ", 0), 0u) << answer;
  EXPECT_NE(answer.find("log in as the member \"demo\" with the password that the demonstration service printed"),
            std::string::npos)
    << answer;
  EXPECT_FALSE(service.hasMember("josmithray", "pw one"));
  EXPECT_NE(refusalFor("josmithray", "pw one"), "");
}

// A member made by the resource manager's Add a User belongs to the firm, but the centres serve the
// one member: his log-in is answered as the sign-up is, with the text the program shows in its box.
TEST_F(DemoServiceTest, AMemberTheResourceManagerMadeIsToldAtHisLogInWhomTheDemonstrationServes)
{
  ASSERT_EQ(portfolio("zoe"), "200 OK");
  for (char const* expert : {"none", "DadavediVurara"}) {
    try {
      sessionFor("zoe", "pw", expert);
      ADD_FAILURE() << "a session for zoe of " << expert;
    } catch (HTTPexception const& e) {
      EXPECT_STREQ(e.getHTTPerrorCode(), PConnection::k302movedTemporarily) << expert;
      EXPECT_NE(std::string(e.what()).find("serves the member \"demo\" alone"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("Log in as the member \"demo\"."), std::string::npos)
        << e.what();
    }
  }
  EXPECT_NE(refusalFor("zoe", "not pw").find(ServerComm::kServerInvalidLogin), std::string::npos);
  EXPECT_EQ(refusalFor("demo", "demo"), "");
}

TEST_F(DemoServiceTest, HelpPagesAndTheProxyCheckAnswerAndOtherPathsAreNotFound)
{
  std::string const help = page("/Vesk/help/Tarnwick/createPassword.html");
  EXPECT_NE(help.find("<h1>Vesk Office Help: Tarnwick</h1>"), std::string::npos) << help;
  EXPECT_NE(help.find("<code>createPassword.html</code>"), std::string::npos) << help;
  std::string const hostile = page("/Vesk/help/x/<script>a</script>");
  EXPECT_EQ(hostile.find("<script>"), std::string::npos) << hostile;
  EXPECT_NE(hostile.find("&lt;script&gt;"), std::string::npos) << hostile;

  EXPECT_TRUE(ServerComm::CanWeCommunicateWithServer());
  EXPECT_THROW(page("/Vesk/other/page.html"), HTTPexception);
  EXPECT_THROW(page("/serverComm?page=flashSession&expert=Nobody&function=x"), HTTPexception);
}

// Every address on the service that the program opens in the browser, built as the program builds
// it, is a short page that says what it is.
TEST_F(DemoServiceTest, EveryAddressTheProgramOpensInTheBrowserIsAShortPageOfItsOwn)
{
  std::string const session = sessionFor("demo", "demo");
  struct Address
  {
    std::string address;
    std::string title;
  };
  std::vector<Address> addresses;
  XString const prefix = ServerComm::GetRemoteURLprefix();
  // SkillSet::DisplayHelpTopic: the help of each skill set, with or without a topic.
  for (auto const& [skillSet, topic] : {std::pair{"RuzizorEdezivu", "digitalFile.html"}, std::pair{"Messenger", "chatSession.html"},
                                        std::pair{"VedureraZeraruv", "viewProjectDetails.html"}, std::pair{"ResourceManager", ""},
                                        std::pair{"PerformanceManager", ""}, std::pair{"Yelvane", "index.html"},
                                        std::pair{"Ebbrook", "VeskPreferences.htm"}, std::pair{"Tarnwick", "createPassword.html"}}) {
    addresses.push_back({std::string(prefix.getConst()) + "/Vesk/help/" + skillSet + "/" + topic,
                         std::string("Vesk Office Help: ") + skillSet});
  }
  // The messenger's post-office pages.
  for (auto const& [function, title] : {std::pair{"requestEditor", "Buddy Requests"}, std::pair{"accountOptions", "Member Profile"},
                                        std::pair{"contactEditor", "Messenger Contacts"}, std::pair{"emailManager", "E-mail Integration"},
                                        std::pair{"requestContactPermission", "Contact Permission"},
                                        std::pair{"sendMessage", "Send Message"}})
    addresses.push_back({PostOfficeBox::GetPostOfficeFunctionURL(function, ServerComm::GetServerPort(), "&to=ann", false,
                                                                 false, session.c_str())
                           .getConst(),
                         title});
  // "Get more storage" (ViralLinks::SubscriptionAddress), "&New Account..." and a contact's client site.
  XString storage("&function=showSubscriptionPage1&sessionID=");
  storage << session.c_str();
  addresses.push_back({ServerComm::BuildURL(storage.getConst(), "DadavediVurara", "Tormix", ServerComm::kSession).getConst(),
                       "Get More Storage"});
  addresses.push_back({std::string(prefix.getConst()) +
                         "/cgistub?page=beginSession&vendor=Tormix&expert=DadavediVurara&function=COM_GET_PAGE"
                         "&name=/vendors/Tormix/DadavediVurara/customerNewWorkflowAccount.htmlt",
                       "New Account"});
  std::string const site = plainconnection::ask("Pallow", "&function=getPrivateSiteURL&contactID=1001");
  addresses.push_back({site.substr(8, site.size() - 10), "Private Client Site"});

  for (Address const& each : addresses) {
    XString answer;
    ServerComm::RetrieveContent(each.address.c_str(), answer, false);
    std::string const text = answer.getConst();
    EXPECT_NE(text.find("<html>"), std::string::npos) << each.address << "\n" << text;
    EXPECT_NE(text.find(std::string("<h1>") + each.title), std::string::npos) << each.address << "\n" << text;
    EXPECT_NE(text.find("<p>"), std::string::npos) << each.address;
  }
}

// The program, started as scripts/run starts it.
class DemoServiceProgramTest : public DemoServiceTest
{
protected:
  struct Run
  {
    pid_t pid = -1;
    FILE* output = nullptr;
    std::string firstLine;
  };

  // fileSizeLimit: the largest file it may write (RLIMIT_FSIZE); descriptorLimit: the soft limit
  // of its descriptors (RLIMIT_NOFILE), as a login session sets it.
  static Run start(std::vector<std::string> arguments, rlim_t fileSizeLimit = RLIM_INFINITY,
                   rlim_t descriptorLimit = RLIM_INFINITY)
  {
    std::string const program =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/VeskDemoService";
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    for (std::string& argument : arguments)
      argv.push_back(argument.data());
    argv.push_back(nullptr);
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    Run run;
    rlimit limit = {};
    getrlimit(RLIMIT_FSIZE, &limit);
    rlimit const own = limit;
    limit.rlim_cur = std::min(fileSizeLimit, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
    rlimit descriptors = {};
    getrlimit(RLIMIT_NOFILE, &descriptors);
    rlimit const ownDescriptors = descriptors;
    descriptors.rlim_cur = std::min(descriptorLimit, descriptors.rlim_max);
    setrlimit(RLIMIT_NOFILE, &descriptors);
    EXPECT_EQ(posix_spawn(&run.pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    setrlimit(RLIMIT_FSIZE, &own);
    setrlimit(RLIMIT_NOFILE, &ownDescriptors);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    run.output = fdopen(pipeEnds[0], "r");
    char line[512] = "";
    if (fgets(line, sizeof line, run.output))
      run.firstLine = line;
    return run;
  }

  // The requests go to the program's port with the member's password it keeps for scripts/run.
  static void reach(Run const& run)
  {
    plainconnection::pointAt(static_cast<unsigned short>(std::atoi(run.firstLine.c_str())));
    plainconnection::identify(DemoService::kDemoMember, keptPassword());
  }

  static std::string keptPassword() { return TestFolder::readFile(DemoService::PasswordFile(DemoStateFile::DefaultPath())); }

  // Sends SIGTERM (to a program that has ended already, nothing), and what it printed after its
  // first line until it ended.
  static std::string stopAndRead(Run& run)
  {
    ServerComm::ShutdownKeepAliveConnection();
    kill(run.pid, SIGTERM);
    std::string said;
    char line[512];
    while (fgets(line, sizeof line, run.output))
      said += line;
    return said;
  }

  // The storage servers that the running program started, in the order the system lists them.
  static std::vector<pid_t> storageServersOf(pid_t program)
  {
    std::vector<pid_t> servers;
    std::error_code ignored;
    for (auto const& thread : std::filesystem::directory_iterator("/proc/" + std::to_string(program) + "/task", ignored)) {
      std::istringstream children(TestFolder::readFile(thread.path().string() + "/children"));
      for (pid_t child; children >> child;)
        if (TestFolder::readFile("/proc/" + std::to_string(child) + "/comm") == "Marlobase2\n")
          servers.push_back(child);
    }
    return servers;
  }

  // Returns once the child of the program has ended (a zombie until the program waits for it).
  static void untilEnded(pid_t child)
  {
    std::string const stat = "/proc/" + std::to_string(child) + "/stat";
    for (;;) {
      std::string const text = TestFolder::readFile(stat);
      size_t const name = text.rfind(')');
      if (name == std::string::npos || text.compare(name, 4, ") Z ") == 0)
        return;
      usleep(10000);
    }
  }

  // The exit code once it has ended (-1: killed by a signal).
  static int finish(Run& run)
  {
    int status = 0;
    EXPECT_EQ(waitpid(run.pid, &status, 0), run.pid);
    fclose(run.output);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(DemoServiceProgramTest, PrintsItsPortFirstAnswersAndEndsCleanlyOnEitherSignal)
{
  for (int signal : {SIGINT, SIGTERM}) {
    Run run = start({});
    int const port = std::atoi(run.firstLine.c_str());
    ASSERT_GT(port, 0) << run.firstLine;
    EXPECT_EQ(run.firstLine, std::to_string(port) + "\n");
    plainconnection::pointAt(static_cast<unsigned short>(port));
    EXPECT_FALSE(sessionFor("demo", keptPassword().c_str()).empty());
    ServerComm::ShutdownKeepAliveConnection();
    kill(run.pid, signal);
    EXPECT_EQ(finish(run), 0) << "signal " << signal;
  }

  int const asked = freeLoopbackPort();
  Run run = start({std::to_string(asked)});
  EXPECT_EQ(run.firstLine, std::to_string(asked) + "\n");
  kill(run.pid, SIGTERM);
  EXPECT_EQ(finish(run), 0);
}

// What the member made in one run of the program is there in the next; --afresh forgets it.
TEST_F(DemoServiceProgramTest, ARunKeepsWhatTheMemberMadeForTheNextAndAfreshForgetsIt)
{
  for (auto const& [arguments, answer] : {std::pair{std::vector<std::string>{}, "200 OK"},
                                          std::pair{std::vector<std::string>{}, "403 Entity Already Exists"},
                                          std::pair{std::vector<std::string>{"--afresh"}, "200 OK"}}) {
    Run run = start(arguments);
    reach(run);
    EXPECT_EQ(portfolio("jokept", sessionFor(DemoService::kDemoMember, keptPassword().c_str())), answer)
      << (arguments.empty() ? "" : arguments[0]);
    ServerComm::ShutdownKeepAliveConnection();
    kill(run.pid, SIGTERM);
    EXPECT_EQ(finish(run), 0);
  }
}

// A run killed midway (kill -9) leaves every change it kept, once: the next start carries out
// again the changes of the digital files and of the workflow centre after their last snapshots,
// and none before them. Each run adds "Kept.txt" with a unique name, which tells a change carried
// out twice, and a task of the step's name, which is there once.
TEST_F(DemoServiceProgramTest, ARunKilledMidwayLeavesEveryChangeItKeptOnce)
{
  std::string const folder = "Remote File Vorrelin~Kept";
  auto listing = [&folder] {
    return plainconnection::ask("DigitalFile", "&function=summarizeDigitalFoldersItems&contactID=DefaultContact&path=" +
                                                 plainconnection::urlSafe(folder));
  };
  struct Step
  {
    std::vector<std::string> arguments;
    int end;
    char const* made;
  };
  Step const steps[] = {{{"--afresh"}, SIGTERM, "Kept.txt"},
                        {{}, SIGKILL, "Kept (2).txt"},
                        {{}, SIGTERM, "Kept (3).txt"},
                        {{}, SIGTERM, "Kept (4).txt"}};
  std::vector<std::string> madeBefore;
  for (Step const& step : steps) {
    Run run = start(step.arguments);
    reach(run);
    std::string const before = listing();
    std::string const tasks = plainconnection::ask("DadavediVurara", "&function=getAssignedTaskSummaries&lastRevision=&step=0");
    for (std::string const& name : madeBefore) {
      EXPECT_NE(before.find(name), std::string::npos) << name << " before " << step.made;
      size_t const first = tasks.find("Task " + name);
      EXPECT_TRUE(first != std::string::npos && tasks.find("Task " + name, first + 1) == std::string::npos)
        << name << " before " << step.made;
    }
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName(("Task " + std::string(step.made)).c_str());
    modify(task)->assignToIndividual("demo", nullptr, nullptr);
    // In an estate's project: the list of the member's tasks names it once.
    EXPECT_EQ(plainconnection::put("DadavediVurara", "&function=createTask&addToType=1&projectID=1201",
                                   xcptref<SmartObject>(task)),
              "200 OK");
    xcptref<DigitalItem> const document(new DigitalItem());
    Buffer bytes;
    bytes.copyFrom("kept", 4);
    modify(document)->setItemSize(4);
    modify(document)->setItem(bytes, true, 0);
    EXPECT_EQ(plainconnection::put("DigitalFile",
                                   "&function=addDigitalItem&contactID=DefaultContact&unlock=1&createFolder=TRUE"
                                   "&makeUnique=TRUE&login=demo&path=" +
                                     plainconnection::urlSafe(folder + "~Kept.txt"),
                                   xcptref<SmartObject>(document)),
              "200 OK\n" + folder + "~" + step.made);
    // Answered, the change is kept: the service keeps a request before it answers.
    EXPECT_NE(listing().find(step.made), std::string::npos);
    madeBefore.emplace_back(step.made);
    ServerComm::ShutdownKeepAliveConnection();
    kill(run.pid, step.end);
    EXPECT_EQ(finish(run), step.end == SIGKILL ? -1 : 0) << step.made;
  }
}

// A stop and the next start after a large document was filed: each ends or starts, and the
// document is there whole.
TEST_F(DemoServiceProgramTest, AfterALargeDocumentTheServiceStopsAtSigtermAndStartsWithIt)
{
  Run run = start({"--afresh"});
  reach(run);
  ASSERT_EQ(largedocument::file(), "200 OK");
  for (int again = 0; again < 2; ++again) {
    ServerComm::ShutdownKeepAliveConnection();
    kill(run.pid, SIGTERM);
    ASSERT_EQ(finish(run), 0) << again;
    run = start({});
    ASSERT_GT(std::atoi(run.firstLine.c_str()), 0) << run.firstLine;
    reach(run);
    EXPECT_TRUE(largedocument::readsBack()) << again;
  }
  ServerComm::ShutdownKeepAliveConnection();
  kill(run.pid, SIGTERM);
  EXPECT_EQ(finish(run), 0);
}

// A change that the state file cannot take (its disk full; here beyond a file size limit) is
// answered "500". A chunk, kept before it is carried out, leaves the service up; a change carried
// out before it could be kept ends the service with one line that says so and exit code 1. The
// next start has every change that was answered as done, and none other.
TEST_F(DemoServiceProgramTest, AChangeTheStateFileCannotTakeIsAnsweredAnErrorAndNothingAnsweredIsLost)
{
  // Room for the storage servers' files, and for the state file and its log a part of the document.
  Run run = start({"--afresh"}, 12u << 20);
  reach(run);
  int filed = 0;
  constexpr int kChunks = 128;
  EXPECT_NE(largedocument::file(&filed, kChunks).find("500"), std::string::npos);
  EXPECT_GT(filed, 0);
  EXPECT_LT(filed, kChunks);
  auto bigFolder = [] {
    return plainconnection::ask("DigitalFile", "&function=summarizeDigitalFoldersItems&contactID=DefaultContact&path=" +
                                                 plainconnection::urlSafe("Remote File Vorrelin~Big"));
  };
  EXPECT_NE(bigFolder().find("big.bin"), std::string::npos);
  // Documents that hold their bytes, each kept with its request once it is carried out, until
  // one cannot be kept.
  auto document = [](int n) { return "Small " + std::to_string(n) + ".txt"; };
  int kept = 0;
  for (std::string answer; kept < 100; ++kept) {
    xcptref<DigitalItem> const small(new DigitalItem());
    std::string const text(200000, char('a' + kept));
    Buffer bytes;
    bytes.copyFrom(text.data(), uint32_t(text.size()));
    modify(small)->setItemSize(text.size());
    modify(small)->setItem(bytes, true, 0);
    try {
      answer = plainconnection::put("DigitalFile", "&function=addDigitalItem&contactID=DefaultContact&unlock=1&login=demo&path=" +
                                                     plainconnection::urlSafe("Remote File Vorrelin~Big~" + document(kept)),
                                    xcptref<SmartObject>(small));
    } catch (XException const&) {
      // The service ended on the change it could not keep before its answer went: not answered.
      break;
    }
    if (answer != "200 OK\nRemote File Vorrelin~Big~" + document(kept)) {
      EXPECT_NE(answer.find("500"), std::string::npos) << answer;
      break;
    }
  }
  EXPECT_LT(kept, 100);
  // Had it not ended by itself, this would end it with code 0 and the check below fail.
  std::string const said = stopAndRead(run);
  EXPECT_EQ(finish(run), 1);
  // After the start's lines, one line that says why, and nothing of an abort.
  size_t const told = said.find("VeskDemoService: a change could not be kept");
  ASSERT_NE(told, std::string::npos) << said;
  EXPECT_EQ(said.find('\n', told), said.size() - 1) << said;
  EXPECT_EQ(said.find("VeskDemoService:"), told) << said;

  run = start({});
  reach(run);
  EXPECT_TRUE(largedocument::readsBack(filed));
  std::string const listed = bigFolder();
  for (int n = 0; n < kept; ++n)
    EXPECT_NE(listed.find(document(n)), std::string::npos) << n;
  EXPECT_EQ(listed.find(document(kept)), std::string::npos);
  ServerComm::ShutdownKeepAliveConnection();
  kill(run.pid, SIGTERM);
  EXPECT_EQ(finish(run), 0);
}

// A storage server of the service's that ends while the service runs (here killed) is noticed at
// the next request or at the stop: the service ends with one line that names the server and exit
// code 1, never an abort, and keeps what it answered: the next start has the task made before,
// once, whichever part's server was lost.
TEST_F(DemoServiceProgramTest, AStorageServerLostWhileTheServiceRunsEndsItWithOneLineAndCodeOne)
{
  auto tasks = [] { return plainconnection::ask("DadavediVurara", "&function=getAssignedTaskSummaries&lastRevision=&step=0"); };
  struct Case
  {
    size_t server;
    bool thenRequest;
  };
  for (Case const each : {Case{0, true}, Case{1, false}, Case{2, true}, Case{0, false}}) {
    std::string const made = "Made before server " + std::to_string(each.server) + " ended";
    Run run = start({"--afresh"});
    reach(run);
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setTaskName(made.c_str());
    modify(task)->assignToIndividual("demo", nullptr, nullptr);
    ASSERT_EQ(plainconnection::put("DadavediVurara", "&function=createTask&addToType=1&projectID=1201",
                                   xcptref<SmartObject>(task)),
              "200 OK");
    std::vector<pid_t> const servers = storageServersOf(run.pid);
    ASSERT_EQ(servers.size(), 3u);
    pid_t const lost = servers[each.server];
    ASSERT_EQ(kill(lost, SIGKILL), 0);
    untilEnded(lost);
    if (each.thenRequest) {
      try {
        tasks();
      } catch (XException const&) {
        // The service ended on it before its answer went.
      }
    }
    std::string const said = stopAndRead(run);
    EXPECT_EQ(finish(run), 1) << said;
    size_t const told = said.find("VeskDemoService: ");
    ASSERT_NE(told, std::string::npos) << said;
    EXPECT_EQ(said.find('\n', told), said.size() - 1) << said;
    EXPECT_NE(said.find("storage server (process " + std::to_string(lost) + ")", told), std::string::npos) << said;
    for (char const* abort : {"terminate called", "Aborted", "Sanitizer"})
      EXPECT_EQ(said.find(abort), std::string::npos) << said;

    run = start({});
    reach(run);
    std::string const after = tasks();
    size_t const first = after.find(made);
    EXPECT_TRUE(first != std::string::npos && after.find(made, first + 1) == std::string::npos) << made << "\n" << after;
    EXPECT_EQ(stopAndRead(run).find("VeskDemoService: "), std::string::npos);
    EXPECT_EQ(finish(run), 0);
  }
}

// However the service ends, its storage servers' folders do not stay in the temporary folder.
TEST_F(DemoServiceProgramTest, NoStorageFolderStaysInTheTemporaryFolderWhenTheServiceEndsOrDies)
{
  std::string const temporary = TestFolder::make("temporary");
  struct KeptTemporaryFolder
  {
    char const* before = std::getenv("TMPDIR");
    std::string kept = before ? before : "";
    ~KeptTemporaryFolder() { before ? ::setenv("TMPDIR", kept.c_str(), 1) : ::unsetenv("TMPDIR"); }
  } const keptTemporaryFolder;
  ::setenv("TMPDIR", temporary.c_str(), 1);
  auto const left = [&] {
    std::vector<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(temporary))
      names.push_back(entry.path().filename().string());
    return names;
  };
  for (int const end : {SIGTERM, SIGKILL}) {
    Run run = start({"--afresh"});
    ASSERT_EQ(left().size(), 3u) << "signal " << end;
    kill(run.pid, end);
    EXPECT_EQ(finish(run), end == SIGKILL ? -1 : 0);
    // The folders of a killed service go once it has gone, a moment after its end.
    auto const limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!left().empty() && std::chrono::steady_clock::now() < limit)
      usleep(10000);
    EXPECT_EQ(left(), std::vector<std::string>{}) << "signal " << end;
  }
}

// A crowd of half-sent requests (any local user may open them: the service listens on 127.0.0.1)
// beyond the soft descriptor limit it was started with (a login session's is often 1,024; here a
// smaller one, and a crowd beyond it): the member is answered at once.
TEST_F(DemoServiceProgramTest, ACrowdOfHalfSentRequestsBeyondTheDescriptorLimitLeavesTheMemberAnswered)
{
  constexpr rlim_t kSoftLimit = 256;
  constexpr int kCrowd = 300;
  rlimit own = {};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &own), 0);
  if (own.rlim_max < kCrowd + 200)
    GTEST_SKIP() << "the hard descriptor limit " << own.rlim_max << " holds no crowd";
  rlimit raised = own;
  raised.rlim_cur = own.rlim_max;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &raised), 0);
  Run run = start({}, RLIM_INFINITY, kSoftLimit);
  unsigned short const port = static_cast<unsigned short>(std::atoi(run.firstLine.c_str()));
  ASSERT_GT(port, 0) << run.firstLine;
  std::vector<int> crowd;
  std::string const half = "GET /serverComm?page=session&function=getContact HTTP/1.1\r\nHost: 127.0.0.1";
  for (int n = 0; n < kCrowd; ++n) {
    int const connection = plainconnection::connectTo(port);
    ASSERT_GE(connection, 0) << n;
    ASSERT_EQ(::send(connection, half.data(), half.size(), MSG_NOSIGNAL), ssize_t(half.size())) << n;
    crowd.push_back(connection);
  }
  reach(run);
  EXPECT_FALSE(sessionFor(DemoService::kDemoMember, keptPassword().c_str()).empty());
  for (int connection : crowd)
    ::close(connection);
  stopAndRead(run);
  EXPECT_EQ(finish(run), 0);
  setrlimit(RLIMIT_NOFILE, &own);
}

// The member's password is made at random for a new state file, printed at that start alone and
// kept for scripts/run in a file of his alone; "demo" is no password of his.
TEST_F(DemoServiceProgramTest, TheMembersPasswordIsMadeForEachStateFilePrintedOnceAndKeptForHimAlone)
{
  std::string made;
  for (std::vector<std::string> const& arguments : {std::vector<std::string>{"--afresh"}, std::vector<std::string>{}}) {
    Run run = start(arguments);
    plainconnection::pointAt(static_cast<unsigned short>(std::atoi(run.firstLine.c_str())));
    std::string const kept = keptPassword();
    EXPECT_FALSE(sessionFor("demo", kept.c_str()).empty());
    EXPECT_FALSE(refusalFor("demo", "demo").empty());
    struct stat status = {};
    ASSERT_EQ(stat(DemoService::PasswordFile(DemoStateFile::DefaultPath()).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    std::string const said = stopAndRead(run);
    EXPECT_EQ(finish(run), 0);
    std::string const told = "The demonstration member \"demo\" has a new password: " + kept + "\n";
    if (made.empty()) {
      EXPECT_NE(said.find(told), std::string::npos) << said;
      EXPECT_EQ(kept.size(), 12u);
      made = kept;
    } else {
      EXPECT_EQ(kept, made);
      EXPECT_EQ(said.find("new password"), std::string::npos) << said;
    }
  }
}

// Two services on one state file would both answer and hand out the same identifiers, and the
// one that stopped first would lose its changes: a second one, also one asked to start afresh,
// refuses at once with one line naming the one that runs, which goes on as it was.
TEST_F(DemoServiceProgramTest, ASecondServiceOnTheSameStateFileRefusesAtOnceNamingTheOneThatRuns)
{
  Run first = start({"--afresh"});
  int const port = std::atoi(first.firstLine.c_str());
  ASSERT_GT(port, 0) << first.firstLine;
  std::string const password = keptPassword();
  std::string const told = "VeskDemoService: another demonstration service (process " + std::to_string(first.pid) +
                           ", port " + std::to_string(port) + ") keeps the state file " +
                           DemoStateFile::DefaultPath() + "; this one does not start\n";
  for (std::vector<std::string> const& arguments : {std::vector<std::string>{}, {"--afresh"}}) {
    Run second = start(arguments);
    EXPECT_EQ(second.firstLine, told);
    EXPECT_EQ(stopAndRead(second), "");
    EXPECT_EQ(finish(second), 1);
  }
  EXPECT_TRUE(std::filesystem::exists(DemoStateFile::DefaultPath()));
  EXPECT_EQ(keptPassword(), password);
  plainconnection::pointAt(static_cast<unsigned short>(port));
  EXPECT_FALSE(sessionFor("demo", password.c_str()).empty());
  stopAndRead(first);
  EXPECT_EQ(finish(first), 0);

  // Once it has ended, the next one starts on its state.
  Run next = start({});
  EXPECT_GT(std::atoi(next.firstLine.c_str()), 0) << next.firstLine;
  EXPECT_EQ(keptPassword(), password);
  stopAndRead(next);
  EXPECT_EQ(finish(next), 0);
}

TEST_F(DemoServiceProgramTest, ATakenPortOrABadArgumentIsToldAndEndsTheProgram)
{
  Run taken = start({std::to_string(service.port())});
  EXPECT_NE(taken.firstLine.find("cannot listen on 127.0.0.1:" + std::to_string(service.port())), std::string::npos)
    << taken.firstLine;
  EXPECT_EQ(finish(taken), 1);

  for (char const* bad : {"0", "65536", "12x", "-5", ""}) {
    Run run = start({bad});
    EXPECT_NE(run.firstLine.find("Usage: VeskDemoService [--afresh] [port]"), std::string::npos) << bad;
    EXPECT_EQ(finish(run), 2) << bad;
  }
  for (std::vector<std::string> const& many : {std::vector<std::string>{"1", "2"}, {"--afresh", "1", "2"}, {"2", "--afresh"}}) {
    Run run = start(many);
    EXPECT_EQ(finish(run), 2) << many.back();
  }
}
} // namespace

// The names of the object's children, in its order; none for a null object.
static std::vector<std::string> childNames(xcptref<SmartObject> const& parent)
{
  std::vector<std::string> found;
  if (!parent)
    return found;
  XStringList names;
  parent->getChildNames(names);
  for (MeatIter it = names.getFirstHook(); !it.isNull();)
    found.emplace_back(names.getNext(it));
  return found;
}

TEST_F(DemoServiceTest, TheContactCentreSearchesTheDemoContacts)
{
  auto search = [](char const* field, char const* text) {
    XString query("&function=searchContacts&query=");
    query << field << "&search=" << text;
    XString answer;
    ServerComm::RetrieveContent(plainconnection::address(query, "ContactCentre"),
                                answer, true);
    return childNames(services::importText(answer.getConst()));
  };
  EXPECT_EQ(search("Last%20Name", "*").size(), size_t(DemoService::kDemoContactCount));
  // A beginning finds the contacts whose field begins so, also where the field lies in the
  // contact's office record (the company, the city).
  struct Case
  {
    char const* field;
    char const* text;
    std::vector<std::string> found;
  };
  for (Case const& each : {Case{"Last%20Name", "Di*", {"1003"}}, Case{"Last%20Name", "Archer", {"1001"}},
                           Case{"Last%20Name", "Nobody", {}}, Case{"Company%20Name", "Archer", {"1001"}},
                           Case{"Company%20Name", "Springfield*", {"1006", "1007", "1008"}},
                           Case{"City", "Shelby", {"1002", "1008"}}})
    EXPECT_EQ(search(each.field, each.text), each.found) << each.field << " " << each.text;
}

TEST_F(DemoServiceTest, TheContactCentreKnowsTheMembersContactTheExecutivesAndTheClientSites)
{
  auto ask = [](char const* expert, std::string const& query) {
    XString answer;
    ServerComm::RetrieveContent(plainconnection::address(XString(query.c_str()), expert),
                                answer, true);
    return std::string(answer.getConst());
  };
  EXPECT_EQ(ask("ContactCentre", "&function=getContactID&ename=demo"), "200 OK~~DefaultContact~~");
  EXPECT_EQ(ask("ContactCentre", "&function=getContactID&ename=Carla%20Diaz"), "200 OK~~1003~~");
  // The page's search by executive: the member looks after two of the demo contacts.
  std::string const mine = ask("ContactCentre", "&function=searchContacts&query=Account%20Executive&search=Demo%20Member");
  EXPECT_EQ(childNames(services::importText(mine)), (std::vector<std::string>{"1001", "1003"}));
  // The client site is a page of the service itself, which the browser may open.
  std::string const site = ask("Pallow", "&function=getPrivateSiteURL&contactID=1002");
  std::string const address = "http://127.0.0.1:" + std::to_string(service.port()) + "/Vesk/clientsite?contactID=1002";
  EXPECT_EQ(site, "200 OK~~" + address + "~~");
  XString page;
  ServerComm::RetrieveContent(XString(address.c_str()), page, true);
  EXPECT_NE(std::string(page.getConst()).find("<h1>Private Client Site</h1>"), std::string::npos);
  EXPECT_NE(std::string(page.getConst()).find("contact 1002"), std::string::npos);

  // The credit-repair records: every contact has the three branches, two clients hold them filled.
  auto record = [&](char const* contact, char const* branch) {
    return ask("Vevoruv", std::string("&function=getCustomData&path=ContactCentre~Contacts~") + contact +
                              "~CustomData~" + branch);
  };
  EXPECT_NE(record("1001", "Applicant").find("First Springfield Bank"), std::string::npos);
  EXPECT_NE(record("1003", "CoApplicant").find("Luis"), std::string::npos);
  EXPECT_NE(record("1003", "Mirefold").find("Tavish"), std::string::npos);
  for (char const* branch : {"Applicant", "CoApplicant", "Mirefold"})
    EXPECT_EQ(record("1002", branch).find("Not Found"), std::string::npos) << branch;
  EXPECT_EQ(ask("Vevoruv", "&function=updateCustomData&path=ContactCentre~Contacts~1001~CustomData~Applicant"),
            "400 The custom data could not be read.");
}

// A new contact's window names its contact "0" until the contact is saved: asked for it, the
// contact centre says in words, with the status of a contact it does not know, that its file
// comes with the save; a contact just saved is answered as it was saved.
TEST_F(DemoServiceTest, AContactNotSavedYetIsToldToHaveItsFileOnceSaved)
{
  XString answer;
  try {
    ServerComm::RetrieveContent(plainconnection::address(XString("&function=getContact&id=0"), "ContactCentre"), answer, true);
    ADD_FAILURE() << "answered " << answer.getConst();
  } catch (HTTPexception const& error) {
    EXPECT_EQ(std::string(error.getHTTPerrorCode()), PConnection::k404notFound);
    EXPECT_EQ(std::string(error.what()), DemoDigitalFile::kUnsavedContactText);
  }

  xcptref<Contact> const added(new Contact());
  modify(added)->setLastName("Quill");
  std::string const body = services::exportText(xcptref<SmartObject>(added));
  modify(added)->shatter();
  std::string const saved = plainconnection::putBody("ContactCentre", "&function=addContact&newHome=1&newOffice=1", body);
  // "200 OK~~<member>~~<identifier>~~<identifier>~~"
  size_t const id = saved.find("~~", saved.find("~~") + 2) + 2;
  ASSERT_EQ(saved.rfind("200 OK~~", 0), 0u) << saved;
  std::string const read =
    plainconnection::ask("ContactCentre", "&function=getContact&id=" + saved.substr(id, saved.find("~~", id) - id));
  EXPECT_NE(read.find("LastName Quill"), std::string::npos) << saved << " " << read;
}

TEST_F(DemoServiceTest, TheMembersOwnCustomDataHoldsTwoExamsAndKeepsANewOne)
{
  std::string const exams = std::string("ContactCentre~Contacts~") + DemoResourceCentre::kMemberContactID +
                            "~CustomData~PAplugins~Education~Exams";
  auto get = [](std::string const& path) {
    XString answer;
    ServerComm::RetrieveContent(plainconnection::address(XString(("&function=getCustomData&path=" + path).c_str()), "Vevoruv"),
                                answer, true);
    return std::string(answer.getConst());
  };
  xcptref<SmartObject> const listed = services::importText(get(exams));
  ASSERT_TRUE(listed);
  EXPECT_EQ(childNames(listed), (std::vector<std::string>{"Algebra Basics", "World Geography"}));
  xcptref<SmartObject> const algebra = listed->getChildWithName("Algebra Basics");
  EXPECT_EQ(algebra->getChildWithName("QuestionPools")->getNumChildren(), 2u);
  EXPECT_EQ(std::string(algebra->getXString("QuestionPools~Pool~Questions~Question~CorrectAnswer").getConst()), "4");

  // A saved exam is there on the next listing; so is a contact's saved record.
  xcptref<SmartObject> const chemistry(new SmartObject());
  modify(chemistry)->setValue("Description", "Periodic table");
  std::string const body = services::exportText(chemistry);
  auto update = [&](std::string const& path) {
    XString answer;
    ServerComm::PutContent(plainconnection::address(XString(("&function=updateCustomData&revision=0&path=" + path).c_str()), "Vevoruv"),
                           body.c_str(), body.size(), answer, true);
    return std::string(answer.getConst());
  };
  EXPECT_EQ(update(exams + "~Chemistry"), "200 OK");
  EXPECT_EQ(childNames(services::importText(get(exams))),
            (std::vector<std::string>{"Algebra Basics", "Chemistry", "World Geography"}));
  for (char const* contact : {"1001", "1002"}) {
    std::string const applicant = std::string("ContactCentre~Contacts~") + contact + "~CustomData~Applicant";
    EXPECT_EQ(update(applicant), "200 OK");
    EXPECT_NE(get(applicant).find("Periodic table"), std::string::npos) << contact;
  }
}

// The education assistants' student pages pick these contacts by their identifiers.
TEST_F(DemoServiceTest, TheContactCentreKeepsThreeStudentsWithIdentifiersAndAddresses)
{
  struct Student
  {
    char const* id;
    char const* first;
    char const* last;
  } const students[] = {{"1006", "Maya", "Lindqvist"}, {"1007", "Tomas", "Okafor"}, {"1008", "Priya", "Raman"}};
  static_assert(std::size(students) == DemoService::kDemoStudentCount);
  for (Student const& student : students) {
    XString answer;
    ServerComm::RetrieveContent(plainconnection::address(XString("&function=getContact&id=") << student.id, "ContactCentre"),
                                answer, true);
    xcptref<SmartObject> const imported = services::importText(answer.getConst());
    ASSERT_TRUE(imported && imported->isDerivedFrom(Contact::GetType())) << student.id << ": " << answer.getConst();
    xcptref<Contact> const contact(imported);
    EXPECT_EQ(std::string(contact->getFirstName().getConst()), student.first);
    EXPECT_EQ(std::string(contact->getLastName().getConst()), student.last);
    std::string const email = contact->getXString(Contact::kWorkEmail, "").getConst();
    EXPECT_NE(email.find('@'), std::string::npos) << student.id;
    modify(imported)->shatter();

    XString found;
    ServerComm::RetrieveContent(plainconnection::address(XString("&function=searchContacts&query=Last%20Name&search=")
                                                       << student.last, "ContactCentre"),
                                found, true);
    EXPECT_EQ(childNames(services::importText(found.getConst())), std::vector<std::string>{student.id});

    // The scheduler's assignments look the student up by his full name.
    XString named;
    ServerComm::RetrieveContent(plainconnection::address(XString("&function=getContactID&ename=") << student.first << "%20"
                                                       << student.last, "ContactCentre"),
                                named, true);
    EXPECT_EQ(std::string(named.getConst()), std::string("200 OK~~") + student.id + "~~");
  }
}

TEST_F(DemoServiceTest, TheMembersOwnRecordHoldsOneSurveyAndKeepsWhatTheDesignerSaves)
{
  auto address = [](char const* function, std::string const& branch) {
    std::string const query = std::string("&function=") + function + "&path=ContactCentre~Contacts~" +
                              DemoResourceCentre::kMemberContactID + "~CustomData~" + branch;
    return plainconnection::address(XString(query.c_str()), "Vevoruv");
  };
  auto read = [&](std::string const& branch) {
    XString answer;
    ServerComm::RetrieveContent(address("getCustomData", branch), answer, true);
    return std::string(answer.getConst());
  };
  xcptref<SmartObject> const surveys = services::importText(read("PAplugins~Survey~Surveys"));
  ASSERT_TRUE(surveys);
  EXPECT_EQ(childNames(surveys), std::vector<std::string>{"Client Satisfaction"});
  xcptref<SmartObject> const survey = surveys->getChildWithName("Client Satisfaction");
  EXPECT_EQ(childNames(survey->getChildWithName("QuestionPools")), (std::vector<std::string>{"Pool", "Pool_0"}));
  xcptref<SmartObject> const question =
    survey->getChildWithName("QuestionPools")->getChildWithName("Pool")->getChildWithName("Questions")->getChildWithName("Question");
  EXPECT_STREQ(question->getXString("QuestionText", "").getConst(),
               "How satisfied are you with the way we handled your matter?");
  EXPECT_STREQ(question->getChildWithName("Answers")->getXString("Answer", "").getConst(), "Very satisfied");
  EXPECT_THROW(read("PAplugins~Survey~Nothing"), XException);

  // A survey saved by the designer is listed from then on; the first stays.
  xcptref<SmartObject> const saved(new SmartObject());
  modify(saved)->setValue("Description", "Staff survey");
  std::string const body = services::exportText(saved);
  modify(saved)->shatter();
  XString stored;
  ServerComm::PutContent(address("updateCustomData", "PAplugins~Survey~Surveys~Staff"), body.c_str(), body.size(),
                         stored, true);
  EXPECT_STREQ(stored.getConst(), "200 OK");
  EXPECT_EQ(childNames(services::importText(read("PAplugins~Survey~Surveys"))),
            (std::vector<std::string>{"Client Satisfaction", "Staff"}));
  EXPECT_NE(read("PAplugins~Survey~Surveys~Staff").find("Staff survey"), std::string::npos);
}

TEST_F(DemoServiceTest, TheDemoMembersOwnFileHoldsFoldersDocumentsASharedFolderAndTwoPadlocks)
{
  auto ask = [](char const* expert, std::string const& query) {
    XString answer;
    ServerComm::RetrieveContent(plainconnection::address(XString(query.c_str()), expert),
                                answer, true);
    return services::importText(answer.getConst());
  };
  auto names = [](xcptref<SmartObject> const& parent) {
    std::vector<std::string> found = childNames(parent);
    std::sort(found.begin(), found.end());
    return found;
  };
  std::string const file = "&contactID=DefaultContact";
  // The dispatcher asks the same on its post-office session.
  for (char const* expert : {"DigitalFile", "PostOffice"}) {
    xcptref<SmartObject> const folders =
      ask(expert, "&function=getDigitalFileSubFolders" + file + "&node=Remote%20File%20Vorrelin");
    ASSERT_TRUE(folders) << expert;
    xcptref<SmartObject> const top = folders->getChildWithName("Digital Files")->getChildWithName("Folders");
    EXPECT_EQ(names(top), (std::vector<std::string>{"Letters", "Reports", "Shared with Ann Archer"})) << expert;
    EXPECT_TRUE(top->getChildWithName("Shared with Ann Archer")->getChildWithName("SharedLinkPaths"));
    xcptref<SmartObject> const items =
      ask(expert, "&function=summarizeDigitalFoldersItems" + file + "&path=Remote%20File%20Vorrelin");
    ASSERT_TRUE(items) << expert;
    EXPECT_EQ(names(items->getChildWithName("DigitalFile")),
              (std::vector<std::string>{"Meeting notes.txt", "Price list.pdf"}));
    xcptref<SmartObject> const padlocks = ask(expert, "&function=getPadlocks");
    ASSERT_TRUE(padlocks) << expert;
    ASSERT_EQ(names(padlocks).size(), 2u);
    EXPECT_EQ(padlocks->getChildWithName("1")->getXString("mLabel", ""), "Staff only");
    EXPECT_EQ(padlocks->getChildWithName("2")->getXString("mLabel", ""), "Partners");
    for (xcptref<SmartObject> const& each : {folders, items, padlocks})
      modify(each)->shatter();
    // The member's rights and the template summaries that the document data refreshes: a few
    // document templates, no forms yet.
    for (char const* function : {"getCompiledPadlocks", "getDocSummaries", "getFormSummaries"}) {
      xcptref<SmartObject> const answered = ask(expert, std::string("&function=") + function);
      ASSERT_TRUE(answered) << expert << " " << function;
      if (std::string(function) != "getCompiledPadlocks") {
        std::vector<std::string> const listed = names(answered->getChildWithName("DigitalFile"));
        EXPECT_EQ(listed, function == std::string("getDocSummaries")
                            ? (std::vector<std::string>{"Memo.html", "Price list.csv", "Text Document.txt"})
                            : std::vector<std::string>{})
          << expert << " " << function;
      }
      modify(answered)->shatter();
    }
  }
  // Each template the summaries list lies in the templates folder, whole.
  xcptref<SmartObject> const memo =
    ask("DigitalFile", "&function=getDigitalItem" + file + "&path=Templates~NewDigitalItems~Memo.html");
  ASSERT_TRUE(memo);
  EXPECT_EQ(memo->getXString("MIMEtype", ""), "text/html");
  EXPECT_GT(memo->getUint64("Size", 0), 0u);
  modify(memo)->shatter();
  xcptref<SmartObject> const shared = ask("DigitalFile", "&function=summarizeDigitalFoldersItems" + file +
                                                           "&path=Remote%20File%20Vorrelin~Shared%20with%20Ann%20Archer");
  EXPECT_EQ(names(shared->getChildWithName("DigitalFile")), std::vector<std::string>{"Joint proposal.doc"});
  modify(shared)->shatter();

  // The page's window asks the contact centre for the member's own record.
  xcptref<SmartObject> const own = ask("ContactCentre", "&function=getContact&id=DefaultContact");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->getXString("Member", ""), "demo");
  modify(own)->shatter();
  xcptref<SmartObject> const other = ask("ContactCentre", "&function=getContact&id=1003");
  ASSERT_TRUE(other);
  modify(other)->shatter();

  // The resource cache that starts with the file's data fetches the firm on the same session.
  xcptref<SmartObject> const firm = ask("PostOffice", "&function=getResourceCache");
  ASSERT_TRUE(firm);
  EXPECT_EQ(names(firm), (std::vector<std::string>{"Contacts", "Office-wide Groups", "Your Departments"}));
  modify(firm)->shatter();
}

TEST_F(DemoServiceTest, TheOrganizersAreOfferedAndRefuseWhatTheyCannotOrganize)
{
  auto ask = [](std::string const& query) {
    XString answer;
    ServerComm::RetrieveContent(plainconnection::address(XString(query.c_str()), "Organizer"),
                                answer, true);
    return std::string(answer.getConst());
  };
  EXPECT_EQ(childNames(services::importText(ask("&function=getOrganizerNames"))),
            (std::vector<std::string>{"1040 Organizer", "Trust Organizer"}));
  EXPECT_NE(ask("&function=organizePDF&organizer=Tax%20Robot&path=DefaultContact%3AVAZerazavCache%7Edemo%7Ex")
              .find("The organizer Tax Robot is not offered to you."),
            std::string::npos);
  // No page files were uploaded to that folder.
  try {
    ask("&function=organizePDF&organizer=1040%20Organizer&path=DefaultContact%3AVAZerazavCache%7Edemo%7Ex%7E");
    ADD_FAILURE() << "a document without page files is refused";
  } catch (HTTPexception const& error) {
    EXPECT_NE(std::string(error.what()).find("The document has no page files."), std::string::npos) << error.what();
  }
}

TEST_F(DemoServiceTest, TheCalendarCentreHoldsTheMembersTwoCalendarsAnnsSharedOneAndMovesTheirEvents)
{
  auto ask = [](std::string const& query) {
    XString answer;
    ServerComm::RetrieveContent(plainconnection::address(XString(query.c_str()), "QuenbyCentre"),
                                answer, true);
    return std::string(answer.getConst());
  };
  std::string const cache = ask("&function=getCalendars");
  for (char const* name : {"Work", "Family", "Team", "My Calendars", "Shared Calendars"})
    EXPECT_NE(cache.find(name), std::string::npos) << name;
  // Each calendar's events come as a full bundle transfer: 30 in all, "Team" from ann.
  std::string const work = ask("&function=getEvents&calendar=Work&owner=demo&lastRevision=&step=0");
  std::string const team = ask("&function=getEvents&calendar=Team&owner=ann&lastRevision=&step=0");
  EXPECT_NE(work.find("Budget review"), std::string::npos);
  EXPECT_NE(team.find("Retrospective"), std::string::npos);
  EXPECT_EQ(team.find("Budget review"), std::string::npos);

  // A move is a new revision of the event; an event the centre does not hold changes nothing.
  EXPECT_EQ(ask("&function=changeEvent&taskID=7001&newDate=20301115").substr(0, 6), "200 OK");
  std::string const moved = ask("&function=getEvents&calendar=Work&owner=demo&lastRevision=&step=0");
  EXPECT_NE(moved, work);
  try {
    std::string const refused = ask("&function=changeEvent&taskID=99&newDate=20301115");
    EXPECT_EQ(refused.find("200 OK"), std::string::npos) << refused;
  } catch (HTTPexception const&) {
    // a refusal is an error to the client
  }
  EXPECT_EQ(ask("&function=getEvents&calendar=Work&owner=demo&lastRevision=&step=0"), moved);
}

// Each change of the calendars' groups is announced with the groups it changed, so that the
// calendar tree shows it: a calendar added to a group names that group, one removed from a group
// names the group it left, a move names both, a rename the new name with the old.
TEST_F(DemoServiceTest, EachChangeOfTheCalendarsGroupsIsAnnouncedWithTheGroupsItChanged)
{
  struct Case
  {
    char const* query;
    std::vector<std::string> told;
  };
  Case const cases[] = {
    {"&function=createCalendarGroup&newGroup=Clients", {"UpdateCalGroupMessage Group=Clients"}},
    {"&function=addCalendarToGroup&name=Team&newGroup=Clients&owner=ann", {"UpdateCalGroupMessage Group=Clients"}},
    {"&function=moveCalendarToGroup&name=Family&newGroup=Clients&oldGroup=My%20Calendars",
     {"UpdateCalGroupMessage Group=My Calendars", "UpdateCalGroupMessage Group=Clients"}},
    {"&function=renameCalendarGroup&newGroup=Firm&oldGroup=Clients", {"UpdateCalGroupMessage Group=Firm OldGroupName=Clients"}},
    {"&function=removeCalendarFromGroup&name=Team&oldGroup=Firm&owner=ann", {"UpdateCalGroupMessage Group=Firm"}},
    // Refused: nothing changed, nothing told.
    {"&function=removeCalendarFromGroup&name=Team&oldGroup=Firm&owner=ann", {}},
    {"&function=createCalendarGroup&newGroup=Firm", {}},
  };
  takeAnnouncements();
  for (Case const& each : cases) {
    std::string answer;
    try {
      answer = plainconnection::ask("QuenbyCentre", each.query);
    } catch (HTTPexception const& error) {
      answer = error.what();
    }
    EXPECT_EQ(answer == "200 OK", !each.told.empty()) << each.query << ": " << answer;
    EXPECT_EQ(takeAnnouncements(), each.told) << each.query;
  }
  std::string const groups = plainconnection::ask("QuenbyCentre", "&function=getCalendarGroup&name=Firm");
  EXPECT_NE(groups.find("Family"), std::string::npos) << groups;
  EXPECT_EQ(groups.find("Team"), std::string::npos) << groups;
}

// An event is loaded, changed and deleted through the workflow centre's functions, as the event
// details window and Delete Event ask it; a task that is no event stays the workflow centre's.
TEST_F(DemoServiceTest, TheCalendarCentresEventsAreLoadedChangedAndDeletedAsTasks)
{
  using plainconnection::ask;
  std::string const workEvents = "&function=getEvents&calendar=Work&owner=demo&lastRevision=&step=0";
  auto load = [](char const* taskID) {
    xcptref<SmartObject> const loaded =
      services::importText(ask("DadavediVurara", std::string("&function=getTask&taskID=") + taskID));
    return loaded && loaded->isDerivedFrom(WorkflowTask::GetType()) ? xcptref<WorkflowTask>(loaded)
                                                                     : xcptref<WorkflowTask>();
  };
  xcptref<WorkflowTask> const budget = load("000007001");
  ASSERT_TRUE(budget);
  EXPECT_EQ(std::string(budget->getTaskName().getConst()), "Budget review");
  EXPECT_DOUBLE_EQ(budget->getTimeInHours(), 1.5);
  EXPECT_EQ(budget->getDueDate().getHour(), 9u);
  uint32_t const day = budget->getDueDate().getDate();

  // Renamed and ending at 11:30 of its day.
  modify(budget)->setTaskName("Budget review II");
  PTime later;
  later.setDateTime(day, 113000);
  modify(budget)->setDueDate(later, WorkflowTask::kDoNotChange);
  EXPECT_EQ(plainconnection::put("DadavediVurara", "&function=updateTask&id=7001", xcptref<SmartObject>(budget)),
            "200 OK");
  xcptref<WorkflowTask> const changed = load("000007001");
  ASSERT_TRUE(changed);
  EXPECT_EQ(std::string(changed->getTaskName().getConst()), "Budget review II");
  EXPECT_EQ(changed->getDueDate().getDate(), day);
  EXPECT_EQ(changed->getDueDate().getHour(), 11u);
  EXPECT_EQ(changed->getDueDate().getMinute(), 30u);
  EXPECT_NE(ask("QuenbyCentre", workEvents).find("Budget review II"), std::string::npos);

  // Closed, the second event leaves its calendar and can be loaded no more.
  xcptref<SmartObject> const closing(new SmartObject());
  modify(closing)->addChild(WorkflowTask::GetTaskID(7002).getConst(), xcptref<SmartObject>(new SmartObject()));
  EXPECT_EQ(plainconnection::put("DadavediVurara",
                                 "&function=updateTaskStatus&status=" +
                                   plainconnection::urlSafe(WorkflowTask::GetStatusString(WorkflowTask::kClosed).getConst()),
                                 closing)
              .substr(0, 6),
            "200 OK");
  EXPECT_EQ(ask("QuenbyCentre", workEvents).find("Client call"), std::string::npos);
  EXPECT_FALSE(load("000007002"));
}

TEST_F(DemoServiceTest, TheInitiativesHoldTheDevelopersTemplatesAndFileTheirProjectsUnderTheParent)
{
  std::string const bug = ask("&function=getProjectTemplate&location=" +
                              urlSafe("Vesk Initiatives\nBUG-_ - Trelo: Bug fix") + "&pending=1");
  EXPECT_NE(bug.find("01) rename this project & complete 5 sections of project's description"), std::string::npos)
    << bug;
  // The templates dialog ends the location with a line feed.
  std::string const change = ask("&function=getProjectTemplate&location=" +
                                 urlSafe("Vesk Initiatives\nNEW-_ - Trelo: Product Change\n") + "&pending=1");
  EXPECT_NE(change.find("01) rename this project & provide summary"), std::string::npos) << change;
  EXPECT_EQ(ask("&function=getProjectTemplate&location=" + urlSafe("Estates\nNone")).rfind("400", 0), 0u);

  std::string const summaries = "&function=getProjectSummaries&department=Vesk+Initiatives&prjStatus=Active";
  EXPECT_NE(ask(summaries).find("Vesk product work"), std::string::npos);
  xcptref<WorkflowProject> const filed(new WorkflowProject());
  modify(filed)->setProjectName("BUG-_ - Trelo:  Crash on save");
  modify(filed)->setValue(WorkflowProject::kSubProjectOf, "119875");
  std::string const body = services::exportText(xcptref<SmartObject>(filed));
  modify(filed)->shatter();
  XString started;
  ServerComm::PutContent(plainconnection::address("&function=addProject&department=Vesk+Initiatives", "DadavediVurara"),
                         body.c_str(), body.size(), started, true);
  EXPECT_NE(std::string(started.getConst()).find("ProjectID: 119876"), std::string::npos) << started.getConst();
  EXPECT_NE(ask(summaries).find("Crash on save"), std::string::npos);
  EXPECT_NE(ask("&function=getProject&id=119876").find("Crash on save"), std::string::npos);
}

// The exam scheduler starts the teacher's results project in the member's own department, then a
// student's exam project under it with the student as primary and its form files marked as
// holding a script; both join the department's projects, the member's tasks the inbox.
TEST_F(DemoServiceTest, ProjectsStartedInTheMembersDepartmentJoinItsProjectsAndTheMembersTasksTheInbox)
{
  auto put = [](char const* query, xcptref<SmartObject> const& sent) {
    std::string const text = send(query, sent);
    size_t const at = text.find("ProjectID: ");
    return at == std::string::npos ? text : text.substr(at + 11, text.find_first_of(" \n", at + 11) - at - 11);
  };
  auto task = [](char const* name, char const* member) {
    xcptref<WorkflowTask> const made(new WorkflowTask());
    modify(made)->setTaskName(name);
    if (member)
      modify(made)->assignToIndividual(member, nullptr, nullptr);
    return made;
  };

  xcptref<WorkflowProject> const results(new WorkflowProject());
  modify(results)->setProjectName("Administer Algebra midterm");
  modify(results)->addTask(uint32_t(0), task("Double-click here to view exam results", "demo"));
  std::string const resultsID = put("&function=addProject&startInUsersDept=1&department=", xcptref<SmartObject>(results));
  ASSERT_FALSE(resultsID.empty());
  ASSERT_EQ(resultsID.find_first_not_of("0123456789"), std::string::npos) << resultsID;

  xcptref<WorkflowProject> const exam(new WorkflowProject());
  modify(exam)->setProjectName("Algebra midterm");
  modify(exam)->setValue(WorkflowProject::kSubProjectOf, resultsID.c_str());
  modify(exam)->addTask(uint32_t(0), task("Wait until the exam period begins", "demo"));
  modify(exam)->addTask(uint32_t(1), task("CLICK HERE to begin the exam", nullptr));
  modify(exam)->addTask(uint32_t(2), task("This task makes the server grade the exam.", "demo"));
  xcptref<DigitalItem> const form(new DigitalItem());
  Buffer bytes;
  bytes.copyFrom("<html>exam</html>", 17);
  modify(form)->setItemSize(17);
  modify(form)->setItem(bytes, false, 0);
  modify(form)->setValue(DigitalItem::kContainsScript, true);
  modify(modify(exam)->getChildWithNameNoFail(WorkflowProject::kRelatedItems, nullptr))
    ->addChild("Exam.htmlf", xcptref<SmartObject>(form));
  xcptref<SmartObject> const wrapped(new SmartObject());
  modify(wrapped)->addChild(WorkflowProject::GetType(), xcptref<SmartObject>(exam));
  modify(wrapped)->setValue(WorkflowProject::kPrimary, "1006");
  std::string const examID = put("&function=addProjects&startInUsersDept=1&department=", wrapped);
  ASSERT_NE(examID, resultsID);

  std::string const projects = ask("&function=getProjectSummaries&department=Estates&prjStatus=Active");
  EXPECT_NE(projects.find("Administer Algebra midterm"), std::string::npos) << projects;
  EXPECT_NE(projects.find("Lindqvist"), std::string::npos) << "the student's project names its primary";
  EXPECT_NE(projects.find("ParentProjectID " + resultsID), std::string::npos) << projects;
  std::string const inbox = ask("&function=getAssignedTaskSummaries");
  for (char const* mine : {"Double-click here to view exam results", "Wait until the exam period begins",
                           "This task makes the server grade the exam."})
    EXPECT_NE(inbox.find(mine), std::string::npos) << mine;
  EXPECT_EQ(inbox.find("CLICK HERE to begin the exam"), std::string::npos) << "the student's task is not the member's";
  EXPECT_NE(inbox.find("File the probate petition"), std::string::npos) << "the demo's own tasks stay";
  EXPECT_NE(inbox.find("Member"), std::string::npos) << "the member who started them is their sender: " << inbox;

  // The details dialog reads the project as it was sent, its form still marked as holding a script.
  xcptref<SmartObject> const detailed = services::importText(ask("&function=getProject&id=" + examID));
  ASSERT_TRUE(detailed && detailed->isDerivedFrom(WorkflowProject::GetType()));
  xcptref<SmartObject> const related = detailed->getChildWithName(WorkflowProject::kRelatedItems);
  ASSERT_TRUE(related && related->getChildWithName("Exam.htmlf"));
  EXPECT_TRUE(related->getChildWithName("Exam.htmlf")->getBoolean(DigitalItem::kContainsScript, false));
  EXPECT_EQ(std::string(detailed->getXString(WorkflowProject::kSubProjectOf, "").getConst()), resultsID);
  modify(detailed)->shatter();
}

TEST_F(DemoServiceTest, TheMembersOwnNewTaskStartsAProjectOrJoinsTheChosenOneAndHisInbox)
{
  auto task = [](char const* name) {
    xcptref<WorkflowTask> const made(new WorkflowTask());
    modify(made)->setTaskName(name);
    modify(made)->assignToIndividual("demo", nullptr, nullptr);
    return xcptref<SmartObject>(made);
  };
  EXPECT_NE(send("&function=createTask&addToType=0", task("Call the Harper executor")).find("200 OK"), std::string::npos);
  EXPECT_NE(send("&function=createTask&addToType=1&projectID=1202", task("Ask for the deed")).find("200 OK"),
            std::string::npos);
  EXPECT_EQ(send("&function=createTask&addToType=1&projectID=999", task("Nowhere")).rfind("400", 0), 0u);

  std::string const inbox = ask("&function=getAssignedTaskSummaries");
  for (char const* mine : {"TaskName Call the Harper executor", "TaskName Ask for the deed"})
    EXPECT_NE(inbox.find(mine), std::string::npos) << mine;
  EXPECT_EQ(inbox.find("Nowhere"), std::string::npos);
  std::string const projects = ask("&function=getProjectSummaries&department=Estates&prjStatus=Active");
  EXPECT_NE(projects.find("ProjectName Call the Harper executor"), std::string::npos) << projects;
  // The project's details name the member as the new task's sender, as the inbox does.
  xcptref<SmartObject> const joined = services::importText(ask("&function=getProject&id=1202"));
  ASSERT_TRUE(joined && joined->isDerivedFrom(WorkflowProject::GetType()));
  std::string sender = "(not among the project's tasks)";
  xcptref<SmartObject> const tasks = joined->getChildWithName(WorkflowProject::kTasks);
  for (SmartIterator it = tasks ? tasks->getIterToFirstAbstractChild() : SmartIterator(); !it.isNull();) {
    xcptref<SmartObject> const each = it.next(nullptr);
    if (xcptref<WorkflowTask>(each)->getTaskName() == "Ask for the deed")
      sender = each->getXString(WorkflowTask::kAssignerFullName, "").getConst();
  }
  EXPECT_EQ(sender, "Member, Demo");
  modify(joined)->shatter();
}

// A project as the Meeting Assistant starts it in the member's department, its one task for the
// contact he met: the projects' list and the project's details give one percentage, rolled up from
// its tasks, and the details name the member as the task's sender.
TEST_F(DemoServiceTest, AProjectStartedInTheDepartmentHasOnePercentageInTheListAndItsDetails)
{
  xcptref<WorkflowProject> const meeting(new WorkflowProject());
  modify(meeting)->setProjectName("Archer estate kick-off");
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(task)->setTaskName("Draft the estate inventory");
  modify(task)->assignToIndividual(nullptr, "1001", "Archer, Ann");
  modify(meeting)->addTask(uint32_t(0), task);
  std::string const answer = send("&function=addProject&startInUsersDept=1&department=", xcptref<SmartObject>(meeting));
  size_t const at = answer.find("ProjectID: ");
  ASSERT_NE(at, std::string::npos) << answer;
  std::string const id = answer.substr(at + 11, answer.find_first_of(" \n", at + 11) - at - 11);

  xcptref<SmartObject> const detailed = services::importText(ask("&function=getProject&id=" + id));
  ASSERT_TRUE(detailed && detailed->isDerivedFrom(WorkflowProject::GetType()));
  double const percent = xcptref<WorkflowProject>(detailed)->getPercentComplete();
  std::string sender = "(not among the project's tasks)";
  xcptref<SmartObject> const tasks = detailed->getChildWithName(WorkflowProject::kTasks);
  for (SmartIterator it = tasks ? tasks->getIterToFirstAbstractChild() : SmartIterator(); !it.isNull();)
    sender = it.next(nullptr)->getXString(WorkflowTask::kAssignerFullName, "").getConst();
  modify(detailed)->shatter();
  // Its one task is open and has no estimated hours: nothing is done yet.
  EXPECT_DOUBLE_EQ(percent, 0.0);
  EXPECT_EQ(sender, "Member, Demo");

  std::string const list = ask("&function=getProjectSummaries&department=Estates&prjStatus=Active");
  size_t const row = list.find("ProjectID " + id + "\n");
  size_t const listed = row == std::string::npos ? row : list.rfind("PercentComplete ", row);
  ASSERT_NE(listed, std::string::npos) << list;
  EXPECT_DOUBLE_EQ(std::stod(list.substr(listed + 16)), percent) << list.substr(listed, 40);
}

// The settings' address masks: open to every address at first, then the list the administrator sent.
TEST_F(DemoServiceTest, TheAccountsAddressMasksAreAnsweredAndReplacedByTheListSent)
{
  auto masks = [](std::string const& answer) {
    XStringList names;
    xcptref<SmartObject> const list = services::importText(answer);
    if (!list)
      return std::vector<std::string>{"(no list: " + answer + ")"};
    list->getChildNames(names);
    modify(list)->shatter();
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < names.getLength(); ++i)
      texts.emplace_back(names.getAtIndex(i));
    return texts;
  };
  EXPECT_EQ(masks(ask("&function=getAuthorizedIPs")), std::vector<std::string>{"0.0.0.0/0"});
  XStringList sent;
  sent.addLast("0.0.0.0/0");
  sent.addLast("10.1.0.0/16");
  EXPECT_EQ(send("&function=updateAuthorizedIPs", SmartObject::CreateCollectionFrom(sent)).rfind("200 OK", 0), 0u);
  EXPECT_EQ(masks(ask("&function=getAuthorizedIPs")), (std::vector<std::string>{"0.0.0.0/0", "10.1.0.0/16"}));
}

// The forms that the form chooser lists: the top folder "Forms" with two, and its folder "Estates"
// with one, each folder's forms under "Forms" and its folders under "Folders".
TEST_F(DemoServiceTest, TheWorkflowCentreOffersTheFirmsFormsInTheirFolders)
{
  xcptref<SmartObject> const tree = services::importText(ask("&function=getForms"));
  ASSERT_TRUE(tree);
  auto const formsOf = [](xcptref<SmartObject> const& folder) {
    XStringList names;
    if (xcptref<SmartObject> const forms = folder ? folder->getChildWithName("Forms") : xcptref<SmartObject>())
      forms->getChildNames(names);
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < names.getLength(); ++i)
      texts.emplace_back(names.getAtIndex(i));
    std::sort(texts.begin(), texts.end());
    return texts;
  };
  auto const folderOf = [](xcptref<SmartObject> const& parent, char const* name) {
    xcptref<SmartObject> const folders = parent ? parent->getChildWithName("Folders") : xcptref<SmartObject>();
    return folders ? folders->getChildWithName(name) : xcptref<SmartObject>();
  };
  xcptref<SmartObject> const top = folderOf(tree, "Forms");
  EXPECT_EQ(formsOf(top), (std::vector<std::string>{"Change of address", "Client intake"}));
  EXPECT_EQ(formsOf(folderOf(top, "Estates")), std::vector<std::string>{"Asset inventory"});
  modify(tree)->shatter();
}

// A form's address, as a document's entry opens it: the value named by the contact, a page of the
// service's own that names the form and the contact, which anyone may open.
TEST_F(DemoServiceTest, AFormsAddressIsAPageOfTheServiceThatNamesTheFormAndTheContact)
{
  std::string const answer = ask("&function=getFormURL&formPath=" + urlSafe("Estates~Asset inventory") +
                                 "&contactID=1001&projectID=1201");
  xcptref<SmartObject> const tree = services::importText(answer);
  ASSERT_TRUE(tree) << answer;
  std::string const address = tree->getXString("1001", "").getConst();
  modify(tree)->shatter();
  std::string const prefix = "http://127.0.0.1:" + std::to_string(service.port()) + "/Vesk/form?";
  ASSERT_EQ(address.rfind(prefix, 0), 0u) << address;
  plainconnection::identity().clear();
  std::string const shown = page(address.substr(address.find("/Vesk/form")) + "&sessionID=1");
  EXPECT_NE(shown.find("Estates~Asset inventory"), std::string::npos) << shown;
  EXPECT_NE(shown.find("contact 1001"), std::string::npos) << shown;
}

// The tokens that a workflow text may hold, as the program's token lists read them: each with
// what it stands for, the link token among them.
TEST_F(DemoServiceTest, TheFirmsTokensAreAnsweredWithWhatTheyStandForTheLinkTokenAmongThem)
{
  std::string const answer = ask("&function=getTokenList&relatedContacts=");
  xcptref<SmartObject> const tokens = services::importText(answer);
  ASSERT_TRUE(tokens) << answer;
  XStringList names;
  tokens->getChildNames(names);
  std::map<std::string, std::string> found;
  for (uint32_t i = 0; i < names.getLength(); ++i)
    found[names.getAtIndex(i)] = tokens->getXString(names.getAtIndex(i), "").getConst();
  modify(tokens)->shatter();
  EXPECT_EQ(found["#Link:#"], "A link the reader of the message can follow.");
  EXPECT_EQ(found["#Manager#"], "The name of the manager responsible for seeing that this project is completed on time.");
}

// A task's sender and assignee as the project's details show them: the claimed task the member's,
// each name in the format asked for.
TEST_F(DemoServiceTest, TheProjectsTasksNameTheirPeopleInTheFormatAskedForAndTheClaimedTasksHolder)
{
  auto people = [](std::string const& answer, char const* name) {
    xcptref<SmartObject> const project = services::importText(answer);
    xcptref<SmartObject> const tasks = project ? project->getChildWithName(WorkflowProject::kTasks) : nullptr;
    std::string found = "(not among the project's tasks)";
    for (SmartIterator it = tasks ? tasks->getIterToFirstAbstractChild() : SmartIterator(); !it.isNull();) {
      xcptref<SmartObject> const each = it.next(nullptr);
      if (xcptref<WorkflowTask>(each)->getTaskName() == name)
        found = std::string(each->getXString(WorkflowTask::kAssignerFullName, "").getConst()) + " / " +
                each->getXString(WorkflowTask::kAssignedFullName, "").getConst() + " / " +
                WorkflowTask::GetStatusString(WorkflowTask::Status(xcptref<WorkflowTask>(each)->getStatus())).getConst();
    }
    if (project)
      modify(project)->shatter();
    return found;
  };
  EXPECT_EQ(people(ask("&function=getProject&id=1202"), "Value the Lowell property"), "Archer, Ann /  / Available");
  EXPECT_EQ(ask("&function=claimAvailableTask&taskID=606").rfind("200 OK", 0), 0u);
  EXPECT_EQ(people(ask("&function=getProject&id=1202"), "Value the Lowell property"),
            "Archer, Ann / Member, Demo / Assigned");
  EXPECT_EQ(people(ask("&function=getProject&id=1201&nameFormat=" + urlSafe("#FirstName# #LastName#")),
                   "File the probate petition"),
            "Ann Archer / Demo Member / Assigned");
}

// A task the member gives his group joins the group's inbox, which his Group Inbox is told to
// fetch again; he claims it as he claims the sample's, and it moves into his inbox. A task
// claimed once cannot be claimed again.
TEST_F(DemoServiceTest, AGroupsNewTaskIsAnnouncedToItsInboxAndTheMemberClaimsIt)
{
  auto const groupsTold = [this] {
    std::vector<std::string> const told = takeAnnouncements();
    return std::count(told.begin(), told.end(), "UpdateAvailableTasksMessage");
  };
  groupsTold();
  xcptref<WorkflowTask> const made(new WorkflowTask());
  modify(made)->setTaskName("Appraise the Lowell paintings");
  modify(made)->assignToGroup("Probate", "Estates");
  EXPECT_EQ(send("&function=createTask&addToType=1&projectID=1202", xcptref<SmartObject>(made)).rfind("200 OK", 0), 0u);
  EXPECT_EQ(groupsTold(), 1);

  std::string const group = ask("&function=getAvailableTaskSummaries&department=Estates&group=Probate");
  size_t const named = group.find("TaskName Appraise the Lowell paintings");
  ASSERT_NE(named, std::string::npos) << group;
  size_t const idAt = group.rfind("TaskID ", named);
  ASSERT_NE(idAt, std::string::npos) << group;
  std::string const id = group.substr(idAt + 7, group.find('\n', idAt) - idAt - 7);
  EXPECT_EQ(ask("&function=claimAvailableTask&taskID=" + id), "200 OK");
  EXPECT_EQ(ask("&function=claimAvailableTask&taskID=" + id), "400 This task has already been claimed.");
  EXPECT_EQ(ask("&function=getAvailableTaskSummaries&department=Estates&group=Probate").find("Appraise the Lowell paintings"),
            std::string::npos);
  EXPECT_NE(ask("&function=getAssignedTaskSummaries").find("TaskName Appraise the Lowell paintings"), std::string::npos);
  xcptref<SmartObject> const claimed = services::importText(ask("&function=getTask&taskID=" + id));
  ASSERT_TRUE(claimed && claimed->isDerivedFrom(WorkflowTask::GetType()));
  EXPECT_TRUE(xcptref<WorkflowTask>(claimed)->isAssignedToIndividual("demo"));
  EXPECT_EQ(xcptref<WorkflowTask>(claimed)->getStatus(), WorkflowTask::kAssigned);
  modify(claimed)->shatter();
}

// The details dialog asks for the whole project of a summary.
TEST_F(DemoServiceTest, TheWorkflowCentreAnswersAProjectsDetailsWithItsTasks)
{
  struct Case
  {
    char const* id;
    char const* name;
    size_t tasks; // the member's, the group's and the colleagues'
    char const* task;
  } const cases[] = {
    {"1201", "Harper estate", 6, "File the probate petition"},
    {"1202", "Lowell trust", 6, "Value the Lowell property"},
    {"119875", "Vesk product work", 0, nullptr},
  };
  for (Case const& each : cases) {
    std::string const answer = ask(std::string("&function=getProject&id=") + each.id);
    xcptref<SmartObject> const imported = services::importText(answer);
    ASSERT_TRUE(imported && imported->isDerivedFrom(WorkflowProject::GetType())) << each.id << ": " << answer;
    xcptref<WorkflowProject> const project(imported);
    EXPECT_EQ(std::string(project->getProjectName().getConst()), each.name);
    EXPECT_FALSE(project->getDescription().isEmpty()) << each.id;
    EXPECT_NE(project->getDueDate().getDateTime(), 0u) << each.id;
    // The list's summary says what the details say.
    std::string const summaries = ask(std::string("&function=getProjectSummaries&department=") +
                                      (each.tasks ? "Estates" : "Vesk+Initiatives") + "&prjStatus=Active");
    EXPECT_NE(summaries.find("DueDate " + std::to_string(storedtime::toStored(project->getDueDate()))), std::string::npos)
      << each.id << ": " << summaries;
    std::vector<std::string> names;
    xcptref<SmartObject> const tasks = project->getChildWithName(WorkflowProject::kTasks);
    for (SmartIterator it = tasks ? tasks->getIterToFirstAbstractChild() : SmartIterator(); !it.isNull();)
      names.push_back(xcptref<WorkflowTask>(it.next(nullptr))->getTaskName().getConst());
    EXPECT_EQ(names.size(), each.tasks) << each.id;
    if (each.task) {
      EXPECT_NE(std::find(names.begin(), names.end(), each.task), names.end()) << each.id;
    }
    modify(imported)->shatter();
  }
  EXPECT_EQ(ask("&function=getProject&id=999").rfind("400", 0), 0u);
}

TEST_F(DemoServiceTest, TheRelatedFilesOfTheInitiativesTemplatesAreCopiedIntoAPendingProject)
{
  XString query("&function=copyDigitalItem&srcContactID=DefaultContact&srcPath=");
  query << urlSafe("Templates~Vesk Initiatives~BUG-_ - Trelo: Bug fix").c_str()
        << "&destContactID=DefaultContact&destPath=" << urlSafe("PendingProjects~demo~BUG-_ - Trelo: Bug fix").c_str()
        << "&noUpdate=1";
  auto const copy = [&] {
    XString answer;
    ServerComm::RetrieveContent(plainconnection::address(query, "DigitalFile"),
                                answer, true);
    return std::string(answer.getConst());
  };
  // A second request of the same template keeps what the first one copied.
  for (int time = 0; time < 2; ++time) {
    std::string const answer = copy();
    EXPECT_NE(answer.find("200 OK"), std::string::npos) << answer;
  }
}

TEST_F(DemoServiceTest, TheResourceCentreKeepsTheFirmAndTakesNewMemberAccounts)
{
  // A status request's answer, or the HTTP status it was refused with.
  auto centre = [](std::string const& query) {
    XString answer;
    try {
      ServerComm::RetrieveContent(plainconnection::address(XString(query.c_str()), "ResourceCentre"),
                                  answer, true);
    } catch (HTTPexception const& e) {
      return std::string(e.getHTTPerrorCode() ? e.getHTTPerrorCode() : "refused");
    }
    return std::string(answer.getConst());
  };
  auto unclaimed = [&] {
    return childNames(services::importText(centre("&function=getAvailableResources")));
  };
  EXPECT_EQ(unclaimed(), std::vector<std::string>{"2005"});

  EXPECT_EQ(portfolio("zoe"), "200 OK");
  EXPECT_TRUE(service.hasMember("zoe", "pw"));
  for (char const* taken : {"zoe", "ann", "demo"})
    EXPECT_EQ(portfolio(taken), "403 Entity Already Exists") << taken;
  for (char const* invalid : {"Zoe", "zo e", ""})
    EXPECT_EQ(portfolio(invalid), "400 Invalid Member Name") << invalid;
  EXPECT_EQ(unclaimed(), (std::vector<std::string>{"2005", "2006"}));
  EXPECT_EQ(centre("&function=newResource&department=Estates&resource=zoe"), "200 OK");
  EXPECT_EQ(unclaimed(), std::vector<std::string>{"2005"});

  struct Step
  {
    char const* query;
    char const* answer;
  } const steps[] = {
    {"&function=newGroup&group=Lettings&department=Estates", "409 Conflict"},
    {"&function=newGroup&group=Valuations&department=Estates", "200 OK"},
    {"&function=newDepartment&department=Estates", "409 Conflict"},
    {"&function=deleteGroup&group=Nowhere", "404 Not Found"},
    {"&function=deleteResource&resource=bob", "409 Conflict"},
    {"&function=transferAllMemberTasksTo&member=bob", "200 OK"},
    {"&function=deleteResource&resource=bob", "200 OK"},
    {"&function=shareResourceInGroup&toGroup=Front+Desk&resource=lee&officeWideGroup=1", "200 OK"},
    {"&function=changeManager&department=Estates&manager=ghost", "404 Not Found"},
    {"&function=moveGroupToOfficeWide&fromDepartment=Estates&group=Surveys", "200 OK"},
  };
  for (Step const& step : steps)
    EXPECT_EQ(centre(step.query).substr(0, std::string(step.answer).size()), step.answer) << step.query;

  xcptref<SmartObject> const firm = services::importText([] {
    XString answer;
    ServerComm::RetrieveContent(plainconnection::address(XString("&function=getResourceCache"), "PostOffice"),
                                answer, true);
    return std::string(answer.getConst());
  }());
  ASSERT_TRUE(firm);
  xcptref<SmartObject> const estates = firm->getChildWithName("Your Departments")->getChildWithName("Estates");
  EXPECT_EQ(childNames(estates->getChildWithName("Groups")), (std::vector<std::string>{"Lettings", "Probate", "Valuations"}));
  std::vector<std::string> members = childNames(estates->getChildWithName("Resources"));
  EXPECT_EQ(members, (std::vector<std::string>{"2001", "2002", "2004", "2006"}));
  EXPECT_EQ(childNames(firm->getChildWithName("Office-wide Groups")), (std::vector<std::string>{"Front Desk", "Surveys"}));
  modify(firm)->shatter();
}

// Beside the table of requests, the table of what each change announces: every change the request
// table keeps (for good, for the run, or declined) names its announcements there or says why it
// makes none, in the same order, and each announcement is a message the program can take.
TEST_F(DemoServiceTest, EveryChangeOfTheRequestTableNamesWhatItAnnounces)
{
  std::vector<std::string> changes;
  for (DemoRequests::Entry const& entry : DemoRequests::All())
    if (entry.treatment == DemoRequests::Treatment::Kept || entry.treatment == DemoRequests::Treatment::ThisRun ||
        entry.treatment == DemoRequests::Treatment::Declined)
      changes.emplace_back(entry.function);
  std::vector<std::string> named;
  for (DemoAnnouncements::Entry const& entry : DemoAnnouncements::All()) {
    named.emplace_back(entry.function);
    EXPECT_NE(std::string(entry.note), "") << entry.function << ": whom they reach, or why none";
    for (std::string const& message : DemoAnnouncements::MessagesOf(entry)) {
      xcptref<SmartObject> const made = SmartObject::CreateOfType(message.c_str());
      EXPECT_TRUE(made && made->isDerivedFrom(Message::GetType())) << entry.function << ": " << message;
      if (made)
        modify(made)->shatter();
    }
  }
  EXPECT_EQ(named, changes);
}

// The demonstration sends what the table names: each change below is told to the member with
// messages the table names for it, and with some exactly when it names some.
TEST_F(DemoServiceTest, EachChangeSendsTheAnnouncementsItsTableNames)
{
  struct Case
  {
    char const* expert;
    char const* query;
  };
  Case const cases[] = {
    {"QuenbyCentre", "&function=createCalendarGroup&newGroup=Clients"},
    {"QuenbyCentre", "&function=createCalendar&name=Trips"},
    {"QuenbyCentre", "&function=changeEvent&taskID=7001&newDate=20301115"},
    {"DadavediVurara", "&function=claimAvailableTask&taskID=606"},
    {"ResourceCentre", "&function=newGroup&group=Valuations&department=Estates"},
    {"DigitalFile", "&function=createDigitalFileFolder&contactID=DefaultContact&path=Remote+File+Vorrelin~Tabled~"},
    {"Profiler", "&function=changePassword&memberName=demo&oldPassword=wrong&newPassword=x"},
  };
  takeAnnouncements();
  for (Case const& each : cases) {
    std::string const query = each.query;
    std::string const function = query.substr(10, query.find('&', 1) - 10);
    DemoAnnouncements::Entry const* const entry = DemoAnnouncements::Find(function);
    ASSERT_NE(entry, nullptr) << function;
    try {
      plainconnection::ask(each.expert, query);
    } catch (HTTPexception const&) {
      // a refusal, which announces nothing
    }
    std::vector<std::string> const named = DemoAnnouncements::MessagesOf(*entry);
    std::vector<std::string> told;
    for (std::string const& announcement : takeAnnouncements()) {
      told.push_back(announcement.substr(0, announcement.find(' ')));
      EXPECT_TRUE(std::count(named.begin(), named.end(), told.back()) > 0) << function << " told " << told.back();
    }
    EXPECT_EQ(told.empty(), named.empty()) << function;
  }
}
