// Mail that the service hands back leaves through the member's SMTP server: over STARTTLS with
// the member's login, through the service's server by default, never for another sender, and a
// failure reaches the post office as a notice.
#include "messengerdata/SendThruAltSMTPmessage.h"
#include "messengerdata/tests/MessengerFrontTestSupport.h"
#include "network/PMail.h"
#include "network/SSLswitch.h"
#include "profiles/ProtectedPassword.h"
#include "tests/support/MailStandIn.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

MailStandIn::Options withoutTls()
{
  MailStandIn::Options options;
  options.offerTls = false;
  return options;
}

class MessengerSMTPTest : public MessengerFrontTest
{
protected:
  void SetUp() override
  {
    MessengerFrontTest::SetUp();
    SSLswitch::MtrustedCertificates = smtp.caFile();
    PMail::MreplyTimeout = 10;
    // Every notice reaches the post office.
    postOffice.on("putMessage", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
  }

  void TearDown() override
  {
    MessengerFrontTest::TearDown();
    SSLswitch::MtrustedCertificates.clear();
    PMail::MsmtpServer.empty();
    PMail::MsmtpPort.empty();
    PMail::MreplyTimeout = 300;
  }

  void setOutgoing(char const* key, char const* text)
  {
    SmartPath path;
    Messenger::GetOptionsPath("jo", path);
    path << Messenger::kOutgoingEmail << key;
    session.set(path, text);
  }
  void setOutgoing(char const* key, bool on)
  {
    SmartPath path;
    Messenger::GetOptionsPath("jo", path);
    path << Messenger::kOutgoingEmail << key;
    session.set(path, on);
  }
  void setOutgoing(char const* key, uint8_t value)
  {
    SmartPath path;
    Messenger::GetOptionsPath("jo", path);
    path << Messenger::kOutgoingEmail << key;
    session.set(path, value);
  }

  // The member's own server: smtp's, with the member's login.
  void useOwnServer(MailStandIn const& server)
  {
    setOutgoing(Messenger::kSendThroughVesk, false);
    setOutgoing(Messenger::kServerName, "localhost");
    setOutgoing(Messenger::kPort, std::to_string(server.port()).c_str());
    setOutgoing(Messenger::kSMTPlogin, "jo@example.com");
    setOutgoing(Messenger::kSMTPpassword, ProtectedPassword::Protect("open sesame").getConst());
  }

  // The export of a hand-back of a mail from sender to recipients.
  std::string handBack(char const* sender, char const* recipients, char const* subject)
  {
    SmartTransaction making(session);
    xcptref<Message> const enclosed(new Message());
    modify(enclosed)->setSender(sender);
    modify(enclosed)->setRecipient(recipients);
    modify(enclosed)->setSubject(subject);
    modify(enclosed)->setBody(0, "The papers are ready.", "text/plain", nullptr, "7bit");
    modify(enclosed)->setBody(1, "<p>The papers are ready.</p>", "text/html", Message::kHTMLformatBodyFileName, "7bit");
    xcptref<SendThruAltSMTPmessage> const request(new SendThruAltSMTPmessage());
    modify(request)->addChild(SendThruAltSMTPmessage::kMessage, enclosed);
    XString text;
    request->exportTo(text);
    modify(request)->shatter();
    return text.getConst();
  }

  // Hands the exports back through the post office and waits until the dispatcher took them.
  void handOver(std::vector<std::string> const& exports)
  {
    for (std::string const& each : exports)
      postOffice.queue("jo", each);
    if (!Dispatcher::IsInitialized())
      startDispatcher();
    ASSERT_TRUE(waitFor([&] {
      return postOffice.queued("jo").empty() && Dispatcher::Get().getMessagesToDispatch() &&
             Dispatcher::Get().getMessagesToDispatch()->getNumChildren() == 0;
    }));
  }

  MailStandIn smtp;
};

TEST_F(MessengerSMTPTest, AHandedBackMailLeavesOverStartTlsWithTheMembersLoginAndAForgedOneNever)
{
  startFront(true);
  useOwnServer(smtp);
  ProfilerRoot::SetSenderEmailAddress(session, "jo", "jo@example.com");
  handOver({handBack("Mallory <mallory@example.net>", "ann@example.com", "Forged"),
            handBack("Jo <JO@example.com>", "ann@example.com, bob@example.com", "Papers")});
  ASSERT_TRUE(waitFor([&] { return smtp.waitForEndedSessions(2); }));

  std::vector<MailStandIn::Session> const sessions = smtp.sessions();
  ASSERT_EQ(sessions.size(), 2u);
  std::vector<std::string> recipients;
  for (MailStandIn::Session const& each : sessions) {
    EXPECT_TRUE(each.secure);
    EXPECT_EQ(each.loggedInUser, "jo@example.com");
    EXPECT_TRUE(each.loginWasSecure);
    ASSERT_EQ(each.messages.size(), 1u);
    MailStandIn::Message const& sent = each.messages[0];
    EXPECT_EQ(sent.from, "JO@example.com");
    EXPECT_THAT(sent.data, HasSubstr("From: Jo <JO@example.com>"));
    recipients.push_back(sent.recipients.at(0));
    EXPECT_THAT(sent.data, HasSubstr("Subject: Papers"));
    // The notice comes before the text, and the HTML copy is the mail's HTML part.
    EXPECT_THAT(sent.data, HasSubstr("<An HTML version of this message is attached as \"originalMessage.html\">"));
    EXPECT_LT(sent.data.find("originalMessage.html\">"), sent.data.find("The papers are ready."));
    EXPECT_THAT(sent.data, HasSubstr("<p>The papers are ready.</p>"));
    EXPECT_THAT(sent.data, Not(HasSubstr("Forged")));
  }
  EXPECT_THAT(recipients, ElementsAre("ann@example.com", "bob@example.com"));
  // Nothing went wrong: no notice.
  EXPECT_TRUE(postOffice.service().requestsFor("putMessage").empty());
}

TEST_F(MessengerSMTPTest, ByDefaultTheServicesServerSendsItWithoutALogin)
{
  startFront(true);
  PMail::MsmtpServer = "localhost";
  PMail::MsmtpPort = std::to_string(smtp.port()).c_str();
  // Stored settings of the member's own server are not used while sending through the service.
  setOutgoing(Messenger::kServerName, "smtp.invalid");
  setOutgoing(Messenger::kSMTPlogin, "jo@example.com");
  setOutgoing(Messenger::kSMTPpassword, "open sesame");
  handOver({handBack("jo", "ann@example.com", "Through the service")});
  ASSERT_TRUE(waitFor([&] { return smtp.waitForEndedSessions(1); }));
  std::vector<MailStandIn::Session> const sessions = smtp.sessions();
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_TRUE(sessions[0].loggedInUser.empty());
  ASSERT_EQ(sessions[0].messages.size(), 1u);
  EXPECT_EQ(sessions[0].messages[0].recipients, std::vector<std::string>{"ann@example.com"});
}

TEST_F(MessengerSMTPTest, ALoginNeverGoesInTheClearWhateverChoiceTheSettingsStoredAndTheMemberHearsWhy)
{
  MailStandIn plain(withoutTls());
  startFront(true);
  useOwnServer(plain);
  // The settings window stores its hidden choice at every OK: "Never" (0) when none was made.
  struct Choice
  {
    char const* name;
    std::optional<uint8_t> stored;
    char const* subject;
  } const choices[] = {
    {"none stored", std::nullopt, "Papers"},
    {"Never", uint8_t(0), "Papers again"},
    {"When available", uint8_t(1), "Papers once more"},
    {"Always", uint8_t(2), "Papers at last"},
  };
  size_t notices = 0;
  for (Choice const& choice : choices) {
    SCOPED_TRACE(choice.name);
    if (choice.stored)
      setOutgoing(Messenger::kUseSecureConnection, *choice.stored);
    handOver({handBack("jo", "ann@example.com", choice.subject)});
    ++notices;
    ASSERT_TRUE(waitFor([&] { return postOffice.service().requestsFor("putMessage").size() == notices; }));
    ASSERT_TRUE(waitForEmptyOutbox());
    ServiceStandIn::Request const notice = postOffice.service().requestsFor("putMessage").back();
    EXPECT_EQ(notice.param("to"), "ann@example.com");
    xcptref<SmartObject> const uploaded = session.importFrom(XString(notice.body.c_str()), nullptr, nullptr);
    ASSERT_TRUE(uploaded && uploaded->isOfType(Message::GetType()));
    xcptref<Message> const copy(uploaded);
    EXPECT_EQ(copy->getMessageType(), Message::kStandardNotAccepted);
    EXPECT_EQ(std::string(copy->getSubject().getConst()), choice.subject);
    EXPECT_THAT(copy->getXString(Messenger::kSMTPerror, "").getConst(), HasSubstr("offers no encrypted connection"));
  }
  // The server offered AUTH without STARTTLS: it heard neither a login nor a mail.
  for (MailStandIn::Session const& each : plain.sessions()) {
    EXPECT_TRUE(each.loggedInUser.empty());
    EXPECT_TRUE(each.messages.empty());
    for (std::string const& command : each.commands)
      EXPECT_THAT(command, Not(testing::StartsWith("AUTH")));
  }

  // With STARTTLS the same settings send the mail, the login over TLS.
  useOwnServer(smtp);
  handOver({handBack("jo", "ann@example.com", "Papers over TLS")});
  ASSERT_TRUE(waitFor([&] { return smtp.waitForEndedSessions(1); }));
  ASSERT_EQ(smtp.sessions().size(), 1u);
  EXPECT_EQ(smtp.sessions()[0].loggedInUser, "jo@example.com");
  EXPECT_TRUE(smtp.sessions()[0].loginWasSecure);
  ASSERT_EQ(smtp.sessions()[0].messages.size(), 1u);
  EXPECT_EQ(postOffice.service().requestsFor("putMessage").size(), notices);
}

} // namespace
