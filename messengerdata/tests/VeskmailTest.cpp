#include "messengerdata/Veskmail.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "network/PSocket.h"
#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "network/tests/ServiceFixture.h"
#include "tests/support/TestFolder.h"
#include "utility/Buffer.h"
#include "utility/XException.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing::HasSubstr;

namespace {

using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

constexpr char const* kUpload =
    "/postOffice?page=flashSession&function=putMessage&fromClient=1&to=bob+smith%2Ccal&login=ann"
    "&vendor=Tormix&expert=PostOffice";

class VeskmailTest : public ServiceFixture
{
protected:
  explicit VeskmailTest(ServiceStandIn::Options options = {}) : ServiceFixture(options) {}

  void SetUp() override
  {
    ServiceFixture::SetUp();
    service.onPath("/postOffice", [](Request const&) { return Answer::text("200 OK"); });
  }

  // A mail from ann to two recipients, with the extra attributes given.
  static void address(Veskmail& mail, char const* password = "p&w")
  {
    mail.setRecipient("bob smith,cal");
    mail.setSender("ann", password);
    mail.setSubject("Plans");
    mail.setBody("See you at ten.");
  }

  std::string fileOf(std::string const& name, std::string const& content)
  {
    std::string const path = folder + "/" + name;
    TestFolder::writeFile(path, content);
    return path;
  }

  std::string const folder = TestFolder::make("veskmail");
};

class SecureVeskmailTest : public VeskmailTest
{
protected:
  static ServiceStandIn::Options secure()
  {
    ServiceStandIn::Options options;
    options.tls = true;
    return options;
  }
  SecureVeskmailTest() : VeskmailTest(secure()) {}

  void SetUp() override
  {
    VeskmailTest::SetUp();
    SSLswitch::MtrustedCertificates = service.caFile();
    SSLswitch::SwitchOn();
    ServerComm::OverrideRemoteServerPort(service.hostAddress().c_str());
  }
};

} // namespace

TEST_F(VeskmailTest, TheUploadPutsTheMessagesExportToThePostOffice)
{
  Veskmail mail("");
  address(mail);
  xcptref<Message> const message = mail.createMessage();
  EXPECT_EQ(mail.send(message), "200 OK");
  ASSERT_EQ(service.requestCount(), 1u);
  Request const request = service.requests()[0];
  EXPECT_EQ(request.method, "PUT");
  EXPECT_EQ(request.target, std::string(kUpload) + "&password=p%26w");
  EXPECT_EQ(request.param("password"), "p&w");
  XString exported;
  message->exportTo(exported);
  EXPECT_EQ(request.body, exported.getConst());
  EXPECT_THAT(request.body, HasSubstr("See you at ten."));

  // Without authenticating the password may be empty, and the address has none.
  Veskmail open("&ref=7&note=back+soon%21");
  address(open, "");
  open.authenticate(false);
  EXPECT_EQ(open.send(), "200 OK");
  ASSERT_EQ(service.requestCount(), 2u);
  EXPECT_EQ(service.requests()[1].target, std::string(kUpload) + "&ref=7&note=back+soon%21");
}

TEST_F(VeskmailTest, ThroughAProxyTheAddressNamesTheService)
{
  ServerComm::SetProxy(service.address().c_str(), false);
  ServerComm::OverrideRemoteServerPort("service.invalid:80");
  Veskmail mail("&ref=7");
  address(mail);
  EXPECT_EQ(mail.send(), "200 OK");
  ASSERT_EQ(service.requestCount(), 1u);
  EXPECT_EQ(service.requests()[0].target,
            std::string("http://service.invalid:80") + kUpload + "&password=p%26w&ref=7");
  EXPECT_EQ(service.requests()[0].headerValue("Host"), "service.invalid:80");
}

TEST_F(VeskmailTest, AMailWithoutItsAddressingIsRefusedBeforeAnythingIsSent)
{
  struct Case
  {
    char const* to;
    char const* from;
    char const* password;
    bool authenticate;
    char const* error;
  };
  for (Case const& c :
       {Case{"", "ann", "pw", true,
             "Error: Veskmail::send(MessageRef). Invalid arguments used in email. to: , from: ann, "
             "authenticate flag: TRUE"},
        Case{"bob", "", "pw", false,
             "Error: Veskmail::send(MessageRef). Invalid arguments used in email. to: bob, from: , "
             "authenticate flag: FALSE"},
        Case{"bob", "ann", "", true,
             "Error: Veskmail::send(MessageRef). Invalid arguments used in email. to: bob, from: ann, "
             "authenticate flag: TRUE"}}) {
    Veskmail mail("");
    mail.setRecipient(c.to);
    mail.setSender(c.from, c.password);
    mail.authenticate(c.authenticate);
    EXPECT_EQ(XFailure([&] { mail.send(); }), c.error);
  }
  EXPECT_EQ(service.requestCount(), 0u);
}

TEST_F(VeskmailTest, AnUploadWithoutAnswerFails)
{
  service.onPath("/postOffice", [](Request const&) { return ServiceStandIn::NoAnswer(); });
  Veskmail mail("");
  address(mail);
  EXPECT_EQ(XFailure([&] { mail.send(); }), "Failed to send message while talking to server.");

  std::string gone;
  {
    ServiceStandIn closed;
    gone = closed.address();
  }
  ServerComm::OverrideRemoteServerPort(gone.c_str());
  EXPECT_THAT(XFailure([&] { mail.send(); }), HasSubstr(PSocket::kNoCnxnToServer));
}

TEST_F(VeskmailTest, OnlyURLSafeNameValuePairsAreAppendedToTheAddress)
{
  for (char const* accepted : {"", "&a=", "&a=b", "&ref=7&note=back+soon%21&path=a/b.c_d-e"}) {
    Veskmail mail(accepted);
    address(mail);
    mail.send();
    EXPECT_EQ(service.requests().back().target, std::string(kUpload) + "&password=p%26w" + accepted);
    EXPECT_EQ(mail.createMessage()->getXString(Message::kAppendToURL, "(none)"),
              *accepted ? accepted : "(none)");
  }
  size_t const sent = service.requestCount();
  for (char const* refused : {"ref=7", "&", "&a", "&=x", "&a=b&c", "&a=b c", "&a=%2", "&a=%G1",
                              "&a=b#x", "&a=b?c=d", "&a=b\r\nX-Injected: 1", "&a==b",
                              "&password=x&login=eve;"}) {
    EXPECT_EQ(XFailure([&] { Veskmail mail(refused); }),
              "Error: Veskmail. The extra address attributes of the mail were refused: they must be "
              "\"&name=value\" pairs in URL-safe form.")
        << refused;
  }
  EXPECT_EQ(service.requestCount(), sent);
}

TEST_F(VeskmailTest, ABuiltMessageHoldsTheMailWithItsAttachmentsAndTheHtmlCopyLast)
{
  Veskmail mail("&ref=7");
  address(mail);
  mail.setMessageType(Message::kQuickSendMessage);
  mail.getAttachments().addAttachment("aGVsbG8=", "application/octet-stream", "hello.bin", "base64");
  std::string const notes = fileOf("notes.txt", "line one\nline two\n");
  mail.addAttachmentFromFile(notes.c_str(), "text/plain", "");
  mail.setHtmlBody("<p>See you at <b>ten</b>.</p>");

  xcptref<Message> const message = mail.createMessage();
  EXPECT_FALSE(message->hasParent());
  EXPECT_EQ(message->getMessageType(), Message::kQuickSendMessage);
  EXPECT_EQ(message->getRecipient(), "bob smith,cal");
  EXPECT_EQ(message->getSender(), "ann");
  EXPECT_EQ(message->getSubject(), "Plans");
  EXPECT_EQ(message->getXString(Message::kAppendToURL, ""), "&ref=7");
  EXPECT_EQ(message->getNumBodies(), 4u);
  struct Body
  {
    char const* text;
    char const* type;
    char const* name;
    char const* encoding;
  };
  std::vector<Body> const bodies = {
      {"See you at ten.", "text/plain", "", "7bit"},
      {"aGVsbG8=", "application/octet-stream", "hello.bin", "base64"},
      {"line one\nline two\n", "text/plain", "notes.txt", "7bit"},
      {"<p>See you at <b>ten</b>.</p>", "text/html", "originalMessage.html", "7bit"}};
  for (uint32_t i = 0; i < bodies.size(); ++i) {
    EXPECT_EQ(message->getBody(i), bodies[i].text) << i;
    EXPECT_EQ(message->getBodyType(i), bodies[i].type) << i;
    EXPECT_EQ(message->getFileNameAt(i), bodies[i].name) << i;
    EXPECT_EQ(message->getBodyEncoding(i), bodies[i].encoding) << i;
  }
  EXPECT_EQ(message->hasAnHTMLbody(), 3);

  // The HTML copy needs no attachment before it, and a mail without one has none.
  Veskmail plain("");
  address(plain);
  xcptref<Message> const bare = plain.createMessage("Hi", "text/plain", "7bit");
  EXPECT_EQ(bare->getNumBodies(), 1u);
  EXPECT_EQ(bare->getMessageType(), Message::kStandardMessage);
  EXPECT_FALSE(bare->hasChild(Message::kAppendToURL));
}

TEST_F(VeskmailTest, AFileOfAnotherTypeTravelsInBase64LinesOf72)
{
  std::string bytes;
  for (int i = 0; i < 200; ++i)
    bytes.push_back(static_cast<char>(i * 7));
  std::string const picture = fileOf("picture.png", bytes);
  Veskmail mail("");
  address(mail);
  mail.addAttachmentFromFile(picture.c_str(), "image/png", "");
  mail.addAttachmentFromFile(picture.c_str(), "image/png", "renamed.png");
  xcptref<Message> const message = mail.createMessage();

  XString const base64 = message->getBody(1);
  EXPECT_EQ(message->getBodyEncoding(1), "base64");
  EXPECT_EQ(message->getFileNameAt(1), "picture.png");
  EXPECT_EQ(message->getFileNameAt(2), "renamed.png");
  std::vector<std::string> lines;
  std::string const text = base64.getConst();
  for (size_t at = 0; at < text.size();) {
    size_t const end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  ASSERT_EQ(lines.size(), 4u) << text; // 200 bytes are 268 characters
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    EXPECT_EQ(lines[i].size(), 72u);
  EXPECT_EQ(lines.back().size(), 268u - 3 * 72);
  Buffer decoded;
  decoded.copyFromBase64(base64);
  EXPECT_EQ(std::string(decoded.getConst(), decoded.getCapacity()), bytes);

  // A path that ends in a separator names no file.
  Veskmail folderMail("");
  folderMail.addAttachmentFromFile((folder + "/").c_str(), "image/png", "");
  EXPECT_EQ(XFailure([&] { folderMail.createMessage(); }),
            "Could not extract the filename from the path \"" + folder + "/\".");
  Veskmail missing("");
  missing.addAttachmentFromFile((folder + "/none.png").c_str(), "image/png", "");
  EXPECT_EQ(XFailure([&] { missing.createMessage(); }),
            "Unable to open the file \"" + folder + "/none.png\" for reading.");
}

TEST_F(SecureVeskmailTest, TheUploadGoesOverTLS)
{
  Veskmail mail("");
  address(mail);
  EXPECT_EQ(mail.send(), "200 OK");
  ASSERT_EQ(service.requestCount(), 1u);
  EXPECT_TRUE(service.requests()[0].secure);
  EXPECT_EQ(service.requests()[0].param("password"), "p&w");

  // A server whose certificate is not trusted never sees the mail.
  SSLswitch::MtrustedCertificates.clear();
  EXPECT_THAT(XFailure([&] { mail.send(); }), testing::Not(testing::IsEmpty()));
  EXPECT_EQ(service.requestCount(), 1u);
}
