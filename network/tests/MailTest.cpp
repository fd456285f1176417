// Sending mail over SMTP to a stand-in server on 127.0.0.1: the dialogue, the MIME message as the
// server receives it, the secured sessions and the refusals, and servers that answer badly.
#include "network/MIMEFilter.h"
#include "network/PMail.h"
#include "network/SSLswitch.h"
#include "platform/odb/socket.h"
#include "tests/support/MailStandIn.h"
#include "tests/support/TestFolder.h"
#include "utility/Buffer.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

constexpr char const* kUser = "jo@example.com";
constexpr char const* kPassword = "open sesame";

std::string withLineFeeds(std::string text)
{
  // Erasing the "\r" leaves the index on its "\n", where the next search goes on. A "\r" without a
  // "\n" behind it is kept.
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
    text.erase(at, 1);
  return text;
}

// "\n" only after "\r": the message went out with CRLF line ends throughout.
bool hasOnlyCRLF(std::string const& text)
{
  // It looks from the side of the "\n", so a lone "\r" passes; a test that cares about those needs
  // a check of its own. The test for index 0 comes first, as there is no character before it.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    if (at == 0 || text[at - 1] != '\r')
      return false;
  return true;
}

// The length is taken from the capacity, which is the number of decoded bytes. Reading up to a
// terminator would cut binary content at its first zero byte.
std::string decodedBase64(std::string const& text)
{
  XString encoded(text.c_str());
  MIMEFilter::ConvertToBinary(encoded, "base64");
  return std::string(encoded.getConst(), encoded.getCapacity());
}

// What a reader makes of a message as the server received it, by a MIME parser of its own
// (Python's email package): the plain and HTML texts decoded by their charsets and transfer
// encodings, the names of the attachments, and the defects the parser found.
struct ReadMail
{
  std::string plain;
  std::string html;
  std::string attachments; // one name a line
  std::string defects;     // one a line
};

// Script and message go into one folder, Python runs there as a separate process, and each result
// comes back in a file of its own named after the message, since std::system hands back nothing
// but a status.
ReadMail readByAMailReader(std::string const& data)
{
  // The default policy is what makes the parser return a message with get_body and
  // iter_attachments; the parser's older standard policy does not. Opening the file in binary
  // keeps the bytes as received, and "backslashreplace" writes characters that UTF-8 cannot hold
  // as escapes instead of stopping the script.
  static char const script[] = R"(import email, email.policy, sys
path = sys.argv[1]
with open(path, 'rb') as source:
    message = email.message_from_binary_file(source, policy=email.policy.default)
def write(name, text):
    with open(path + '.' + name, 'w', encoding='utf-8', errors='backslashreplace') as out:
        out.write(text)
def content(kind):
    part = message.get_body(preferencelist=(kind,))
    return part.get_content() if part is not None else ''
write('plain', content('plain'))
write('html', content('html'))
write('attachments', ''.join(part.get_filename() + '\n' for part in message.iter_attachments()))
write('defects', ''.join(type(defect).__name__ + '\n' for part in message.walk() for defect in part.defects))
)";
  std::string const folder = TestFolder::make("read-mail");
  std::string const path = folder + "/message.eml";
  TestFolder::writeFile(folder + "/read.py", script);
  TestFolder::writeFile(path, data);
  // The quotes let the folder's path contain blanks; a single quote in it would end the argument
  // early.
  std::string const command = "python3 '" + folder + "/read.py' '" + path + "'";
  // EXPECT and not ASSERT, because ASSERT returns without a value and so works only in void
  // functions.
  EXPECT_EQ(std::system(command.c_str()), 0) << "python3 reads the mail (scripts/install-deps installs it)";
  // The order must match the fields of ReadMail, which are filled by position. All four are
  // strings, so a mix-up would compile.
  return {TestFolder::readFile(path + ".plain"), TestFolder::readFile(path + ".html"),
          TestFolder::readFile(path + ".attachments"), TestFolder::readFile(path + ".defects")};
}

// The text without the line feeds around it.
std::string withinLines(std::string text)
{
  // The message puts line ends of its own around a body, so "\nend\n\n" has to compare equal to
  // "end". For a text of line feeds alone the first erase empties it; the second then finds
  // nothing, npos + 1 wraps to 0, and erasing from 0 is valid on an empty string.
  text.erase(0, text.find_first_not_of('\n'));
  text.erase(text.find_last_not_of('\n') + 1);
  return text;
}

// Makes changed options within one expression, as a constructor's initializer list needs. The
// parameter is a plain function pointer, so the lambda passed in cannot capture anything.
MailStandIn::Options smtpWith(void (*change)(MailStandIn::Options&))
{
  MailStandIn::Options options;
  change(options);
  return options;
}

class MailTest : public testing::Test
{
protected:
  // The default argument lets the test framework build the fixture; a derived fixture passes other
  // options, which must be known here because the server is made before SetUp runs.
  explicit MailTest(MailStandIn::Options options = {}) : server(options) {}

  void SetUp() override
  {
    SSLswitch::MtrustedCertificates = server.caFile();
    PMail::MreplyTimeout = 10;
  }

  void TearDown() override
  {
    // Resets every setting that SetUp or a test of this fixture touches. A server name, login or
    // permission left behind would change how the next test's mails are sent.
    SSLswitch::MtrustedCertificates.clear();
    PMail::MsmtpServer.empty();
    PMail::MsmtpPort.empty();
    PMail::MsmtpLogin.empty();
    PMail::MsmtpPassword.empty();
    PMail::MallowPlainLogin = false;
    PMail::MimplicitTLSport = 465;
    PMail::MreplyTimeout = 300;
  }

  std::string port() const { return std::to_string(server.port()); }

  // A mail to the stand-in, from jo to ann, with a subject and a short body.
  void fill(PMail& mail)
  {
    mail.setSender(kUser);
    mail.setRecipient("ann@example.com");
    mail.setSubject("Quarterly figures");
    mail.setBody("Hello Ann,\nthe figures are attached.\n");
  }

  // The text of the error sending ends with; empty when it succeeds.
  static std::string failureOf(PMail& mail)
  {
    // Only XException becomes a text. Any other exception leaves the function, and the test
    // framework reports it as a failure.
    try {
      mail.sendSmtp();
    } catch (XException const& error) {
      return error.what();
    }
    return std::string();
  }

  MailStandIn::Session onlySession()
  {
    // The server works alongside the test: sendSmtp can return before the session is recorded to
    // its end, so the list is read after the wait. If there is no session an empty one is
    // returned, as front() on an empty vector is undefined.
    EXPECT_TRUE(server.waitForEndedSessions(1));
    std::vector<MailStandIn::Session> sessions = server.sessions();
    EXPECT_EQ(sessions.size(), 1u);
    return sessions.empty() ? MailStandIn::Session() : sessions.front();
  }

  MailStandIn server;
};

TEST_F(MailTest, MessageWithAttachmentsGoesOverStartTlsWithLogin)
{
  // The class-wide defaults apply to mails made after they are set.
  PMail::MsmtpServer = "localhost";
  PMail::MsmtpPort = port().c_str();
  PMail::MsmtpLogin = kUser;
  PMail::MsmtpPassword = kPassword;
  PMail mail;
  fill(mail);
  std::string bytes;
  // 7 and 256 have no common factor, so i * 7 runs through all 256 byte values within the first
  // 256 steps. Zero, CR, LF and the bytes above 127 are all among them.
  for (int i = 0; i < 1000; ++i)
    bytes += static_cast<char>(i * 7);
  Buffer binary;
  binary.copyFrom(bytes.data(), static_cast<uint32_t>(bytes.size()));
  mail.addBinaryAttachment(binary, "application/octet-stream", "figures.bin");
  std::string const path = TestFolder::make("mail") + "/notes.txt";
  // A line with a single dot would end the message if it went over the wire as it stands, so the
  // attached file contains one.
  TestFolder::writeFile(path, "line one\n.\nline three\n");
  mail.addAttachmentFromFile(path.c_str(), "text/plain", "notes.txt");

  mail.sendSmtp();

  MailStandIn::Session const session = onlySession();
  // The expected credentials come from the mail itself, so this comparison alone does not prove
  // them right. That the server decoded them to the proper user is checked by loggedInUser below.
  XString const credentials = mail.getEncodedSMTPloginInfo();
  // The full dialogue in its order. EHLO is repeated after STARTTLS because what the server
  // announced before encryption no longer counts, and the login follows only once the link is
  // encrypted.
  EXPECT_THAT(session.commands,
              ElementsAre("EHLO localhost", "STARTTLS", "EHLO localhost", std::string("AUTH PLAIN ") + credentials.getConst(),
                          "MAIL FROM: <jo@example.com>", "RCPT TO: <ann@example.com>", "DATA", "QUIT"));
  EXPECT_TRUE(session.secure);
  EXPECT_EQ(session.loggedInUser, kUser);
  EXPECT_TRUE(session.loginWasSecure);
  ASSERT_EQ(session.messages.size(), 1u);
  std::string const& data = session.messages[0].data;
  EXPECT_TRUE(hasOnlyCRLF(data));
  // The boundary itself starts with four dashes. Each delimiter line puts two more in front, which
  // makes the six in the closing line below, and that one also has two behind it.
  EXPECT_THAT(data, HasSubstr("\r\nTo: ann@example.com\r\nSubject: Quarterly figures\r\nMIME-Version: 1.0\r\n"
                              "Content-Type: multipart/mixed; boundary=\"----=_NextPart_000_01BCFA61.A3697360\"\r\n"));
  EXPECT_THAT(data, testing::EndsWith("\r\n\r\n------=_NextPart_000_01BCFA61.A3697360--\r\n"));

  // The receiving side takes the message apart and gets the very bytes back.
  std::string const received = withLineFeeds(data);
  // The body part names its charset; the boundary's "--" stays at its end.
  EXPECT_THAT(received, HasSubstr("A3697360\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 7bit\n\nHello"));
  // The first line feed after "attached." is the body's own; the other three are added when the
  // message is put together.
  EXPECT_EQ(PMail::GetBodyFromEmail(received.c_str()), "Hello Ann,\nthe figures are attached.\n\n\n\n--");
  XStringList contents, types, names, encodings;
  PMail::GetAttachmentsFromEmail(received.c_str(), contents, types, names, encodings);
  ASSERT_EQ(contents.getLength(), 2u);
  EXPECT_EQ(std::string(types.getAtIndex(0)), "application/octet-stream");
  EXPECT_EQ(std::string(names.getAtIndex(0)), "figures.bin");
  EXPECT_EQ(std::string(encodings.getAtIndex(1)), "base64");
  // The content still carries its line breaks and the dashes of the next delimiter, and decoding
  // must give the 1000 bytes back regardless.
  EXPECT_EQ(decodedBase64(contents.getAtIndex(0)), bytes);
  EXPECT_EQ(decodedBase64(contents.getAtIndex(1)), "line one\n.\nline three\n");
}

TEST_F(MailTest, WithoutLoginEachRecipientGetsASessionOfItsOwn)
{
  PMail mail("localhost", port().c_str());
  fill(mail);
  // The list is split at the comma and the blanks around each address are dropped, as the
  // recipients compared below show.
  mail.setRecipient(" ann@example.com ,  bob@example.org");
  // This text goes into the From header alone. The envelope's MAIL FROM keeps the address given to
  // setSender, which fill() set to kUser.
  mail.setVirtualSender("Jo Smith <jo@example.com>");

  mail.sendSmtp();

  ASSERT_TRUE(server.waitForEndedSessions(2));
  std::vector<MailStandIn::Session> const sessions = server.sessions();
  ASSERT_EQ(sessions.size(), 2u);
  char const* const recipients[] = {"ann@example.com", "bob@example.org"};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(recipients[i]);
    // No login was set, so none is tried, but the link is still encrypted because the server
    // offers it.
    EXPECT_THAT(sessions[i].commands, Not(testing::Contains(StartsWith("AUTH"))));
    EXPECT_TRUE(sessions[i].secure);
    ASSERT_EQ(sessions[i].messages.size(), 1u);
    EXPECT_THAT(sessions[i].messages[0].recipients, ElementsAre(recipients[i]));
    EXPECT_EQ(sessions[i].messages[0].from, kUser);
    // The To header names just the recipient of this session, so neither of the two sees the
    // other's address.
    EXPECT_THAT(sessions[i].messages[0].data,
                HasSubstr(std::string("\r\nFrom: Jo Smith <jo@example.com>\r\nTo: ") + recipients[i] + "\r\n"));
  }
}

TEST_F(MailTest, PlainBodyKeepsItsDotLinesAndGetsCRLFLineEnds)
{
  PMail mail("localhost", port().c_str());
  fill(mail);
  // Mixes the three kinds of line end, CR, LF and CRLF, each of which must arrive as one CRLF. The
  // sender doubles a dot at the start of a line and the server takes one off again, so "..third"
  // travels as "...third" and arrives unchanged.
  mail.setBody("first\r.\rsecond\n.\n..third\r\nend");

  mail.sendSmtp();

  MailStandIn::Session const session = onlySession();
  ASSERT_EQ(session.messages.size(), 1u);
  std::string const& data = session.messages[0].data;
  // The date changes with every run, so just the start and the fixed end of the message are
  // compared.
  EXPECT_THAT(data, StartsWith("Date: "));
  // After the blank line that ends the headers comes one more empty line, then the body, then
  // another empty line. That frame is part of what PMail sends and is why withinLines() exists.
  EXPECT_THAT(data, testing::EndsWith("\r\nSubject: Quarterly figures\r\n"
                                      "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=UTF-8\r\n"
                                      "Content-Transfer-Encoding: 7bit\r\n\r\n"
                                      "\r\nfirst\r\n.\r\nsecond\r\n.\r\n..third\r\nend\r\n\r\n"));
}

TEST_F(MailTest, LoneCarriageReturnsInAnAttachmentCannotEndTheData)
{
  PMail mail("localhost", port().c_str());
  fill(mail);
  // The lone "\r" is the very last character of the body, so it has to become a full line end
  // without a following character to look at.
  mail.setBody("body\r");
  // Text handed over as it came: a server that takes a lone CR for a line end would read the "."
  // as the end of the data and the rest as commands of its own.
  mail.addAttachment64("abc\r.\r\nMAIL FROM: <eve@example.net>\r\n\r.\rRCPT TO: <eve@example.net>\n.", "text/plain",
                       "note.txt");

  mail.sendSmtp();

  MailStandIn::Session const session = onlySession();
  ASSERT_EQ(session.messages.size(), 1u);
  std::string const& data = session.messages[0].data;
  // The counterpart to hasOnlyCRLF(), which looks from the "\n". Together they show that the two
  // characters occur only as pairs. Reading at + 1 is valid even for a "\r" in last place, where
  // std::string yields a zero character and the check fails.
  for (size_t at = data.find('\r'); at != std::string::npos; at = data.find('\r', at + 1))
    ASSERT_EQ(data[at + 1], '\n') << "a CR without its LF at " << at;
  EXPECT_TRUE(hasOnlyCRLF(data));
  // Every "." that begins a line was doubled on the wire, so each arrived as content.
  EXPECT_THAT(data, HasSubstr("\r\n\r\nabc\r\n.\r\nMAIL FROM: <eve@example.net>\r\n\r\n.\r\nRCPT TO: "
                              "<eve@example.net>\r\n.\r\n"));
  EXPECT_THAT(data, HasSubstr("\r\nbody\r\n\r\n\r\n"));
  // A second MAIL FROM would mean that the server had taken the data as finished and read the rest
  // of the attachment as commands.
  EXPECT_EQ(std::count(session.commands.begin(), session.commands.end(), "MAIL FROM: <jo@example.com>"), 1);
  for (std::string const& command : session.commands)
    EXPECT_THAT(command, Not(HasSubstr("eve@example.net")));
}

TEST_F(MailTest, HtmlBodyMakesAnAlternativeMessage)
{
  PMail mail("localhost", port().c_str());
  fill(mail);
  // fill() has set a plain body too, so the message carries both versions and the reader picks
  // one.
  mail.setHtmlBody("<html><body><p>Hello Ann</p>\n</body></html>");

  mail.sendSmtp();

  MailStandIn::Session const session = onlySession();
  ASSERT_EQ(session.messages.size(), 1u);
  std::string const& data = session.messages[0].data;
  // The alternative parts have a boundary of their own, different from the one used around
  // attachments. With no attachment there is no outer multipart/mixed either, as the last check
  // shows.
  EXPECT_THAT(data, HasSubstr("Content-Type: multipart/alternative; boundary=\"----=_NextPart_000_000C_01C1939F.39E6BA70\""));
  EXPECT_THAT(data, HasSubstr("\r\n------=_NextPart_000_000C_01C1939F.39E6BA70\r\nContent-Type: text/html; "
                              "charset=\"UTF-8\"\r\nContent-Transfer-Encoding: 7bit\r\n\r\n"
                              "<html><body><p>Hello Ann</p>\r\n</body></html>\r\n\r\n\r\n\r\n"));
  EXPECT_THAT(data, testing::EndsWith("------=_NextPart_000_000C_01C1939F.39E6BA70--\r\n"));
  EXPECT_THAT(data, Not(HasSubstr("multipart/mixed")));
}

TEST_F(MailTest, ReadersGetTheTextAsWrittenWithOrWithoutAttachmentsAndHtmlAndWithLongLines)
{
  // Characters of two and of three bytes in UTF-8, so that a wrong charset or a byte lost in
  // transfer shows in the decoded text.
  std::string const accents = "Accents: \xc3\xa9 \xc5\x81 \xe6\x97\xa5\xe6\x9c\xac";
  std::string longLine;
  // Grows past 2000 characters, more than twice what one line may carry. Each piece also brings an
  // "=", the escape character of quoted-printable, and the whole ends with a blank, which has to
  // survive at the end of a line.
  while (longLine.size() < 2000)
    longLine += "figures " + std::to_string(longLine.size()) + " = ";
  std::string const longHtml = "<html><body><p>" + longLine + "</p></body></html>";
  struct Case
  {
    char const* name;
    std::string body;
    std::string html;
    bool attachment;
  } const cases[] = {
    {"accents", accents + "\nsecond line", "", false},
    {"accents with an attachment", accents + "\nsecond line", "", true},
    {"accents with HTML", accents, "<html><body><p>" + accents + "</p></body></html>", false},
    {"accents with HTML and an attachment", accents, "<html><body><p>" + accents + "</p></body></html>", true},
    {"a long line", "before\n" + longLine + "\nafter", "", false},
    {"a long line with an attachment", longLine, "", true},
    {"a long HTML line with an attachment", accents, longHtml, true},
    {"plain text of dots and blanks", "line with a blank at its end \n.\n=3D stays", "", true},
  };
  // All mails are sent first, one after another, so session i belongs to case i. That holds only
  // while each mail makes exactly one session, which one recipient and no failure ensure; the
  // count is asserted before any index is used.
  for (Case const& each : cases) {
    PMail mail("localhost", port().c_str());
    fill(mail);
    mail.setBody(each.body.c_str());
    if (!each.html.empty())
      mail.setHtmlBody(each.html.c_str());
    if (each.attachment)
      mail.addTextAttachment("attached", "text/plain", "notes.txt");
    EXPECT_EQ(failureOf(mail), "") << each.name;
  }

  ASSERT_TRUE(server.waitForEndedSessions(static_cast<int>(std::size(cases))));
  std::vector<MailStandIn::Session> const sessions = server.sessions();
  ASSERT_EQ(sessions.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    Case const& each = cases[i];
    SCOPED_TRACE(each.name);
    ASSERT_EQ(sessions[i].messages.size(), 1u);
    std::string const& data = sessions[i].messages[0].data;
    // Every line within what SMTP carries; nothing 8-bit on the wire.
    size_t start = 0;
    // The length leaves out the CRLF: 998 characters plus these two make the 1000 that SMTP allows
    // for a line.
    for (size_t end = data.find("\r\n"); end != std::string::npos; start = end + 2, end = data.find("\r\n", start))
      EXPECT_LE(end - start, 998u);
    // Without the cast a byte such as 0xC3 could be a negative char, which is below 0x80 and would
    // pass.
    EXPECT_TRUE(std::all_of(data.begin(), data.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    ReadMail const read = readByAMailReader(data);
    EXPECT_EQ(withinLines(read.plain), each.body);
    EXPECT_EQ(withinLines(read.html), each.html);
    EXPECT_EQ(read.attachments, each.attachment ? "notes.txt\n" : "");
    // The parser reports damage here, such as a missing closing boundary, that would still let it
    // produce the right texts.
    EXPECT_EQ(read.defects, "");
  }
}

TEST_F(MailTest, AddressesThatCouldInjectCommandsAreRefused)
{
  struct Case
  {
    char const* sender;
    char const* recipient;
    char const* virtualSender;
  };
  // One bad character in each place an address is used: a line break in the recipient, in the
  // sender and in the From text, and a ">" that would close the address early. In the last row the
  // first recipient is good, so the whole list has to be checked before the first connection is
  // opened.
  Case const cases[] = {
    {kUser, "ann@example.com>\r\nRCPT TO: <eve@example.net", ""},
    {"jo@example.com\nRSET", "ann@example.com", ""},
    {kUser, "ann@example.com", "Jo\r\nBcc: eve@example.net"},
    {kUser, "ann@example.com, eve@example.net>", ""},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.recipient);
    PMail mail("localhost", port().c_str());
    fill(mail);
    mail.setSender(each.sender);
    mail.setRecipient(each.recipient);
    mail.setVirtualSender(each.virtualSender);
    // Only the start is compared because the message goes on to quote the refused address.
    EXPECT_THAT(failureOf(mail), StartsWith("Pmail refused the address \""));
  }
  // Nothing reached the server, not even for the good first address of a list.
  EXPECT_TRUE(server.sessions().empty());
}

TEST_F(MailTest, SubjectAndFileNamesTravelEncoded)
{
  PMail mail("localhost", port().c_str());
  fill(mail);
  // The subject needs encoding twice over, for the "ü" and for the line break that would otherwise
  // begin a header of its own. The break is not removed: decoding must give it back.
  std::string const subject = "Zahlen f\xc3\xbcr 2024\r\nBcc: eve@example.net";
  mail.setSubject(subject.c_str());
  mail.addAttachment64("aGVsbG8=", "text/plain", "a\"\r\nContent-Type: text/html\r\n\r\n<script>.txt");

  mail.sendSmtp();

  MailStandIn::Session const session = onlySession();
  ASSERT_EQ(session.messages.size(), 1u);
  std::string const& data = session.messages[0].data;
  EXPECT_THAT(data, Not(HasSubstr("\r\nBcc:")));
  EXPECT_THAT(data, Not(HasSubstr("\r\nContent-Type: text/html\r\n")));
  // 11 is the length of "\r\nSubject: ", so the text begins right after the blank. It runs to the
  // next header line, past any folding inside the subject.
  size_t const start = data.find("\r\nSubject: ") + 11;
  std::string const header = data.substr(start, data.find("\r\nMIME-Version") - start);
  // Words of whole characters, folded onto continuation lines.
  std::string decoded;
  // "=?UTF-8?B?" has 10 characters and is followed by base64 up to "?=". The words are decoded one
  // at a time and joined; the line breaks and blanks between them are folding and do not belong to
  // the subject.
  for (size_t at = header.find("=?UTF-8?B?"); at != std::string::npos; at = header.find("=?UTF-8?B?", at)) {
    size_t const end = header.find("?=", at + 10);
    decoded += decodedBase64(header.substr(at + 10, end - at - 10));
    at = end;
  }
  EXPECT_EQ(decoded, subject);
  // The quote and line breaks in the file name would end the parameter and then the header, so the
  // name is sent as an encoded word too.
  EXPECT_THAT(data, HasSubstr("Content-Type: text/plain; name=\"=?UTF-8?B?"));
}

TEST_F(MailTest, AttachmentsFromTheStoredFormGoOutInBase64)
{
  PMail mail("localhost", port().c_str());
  fill(mail);
  // The stored form keeps no encoding.
  mail.getAttachments().addAttachment("aGVsbG8=\n", "text/plain", "hello.txt", nullptr);

  mail.sendSmtp();

  MailStandIn::Session const session = onlySession();
  ASSERT_EQ(session.messages.size(), 1u);
  // The attachment was added with a null encoding, as one read back from a file would have none.
  // Its content is base64 all the same, so the header has to say so for the receiver to decode it.
  EXPECT_THAT(session.messages[0].data, HasSubstr("Content-Type: text/plain; name=\"hello.txt\"\r\n"
                                                  "Content-Transfer-Encoding: base64\r\n"));
}

TEST_F(MailTest, AForeignEntryInTheAttachmentsStopsTheMessage)
{
  PMail mail("localhost", port().c_str());
  fill(mail);
  // The list accepts any PIOobject, so the type of an entry is checked only when the message is
  // built from it.
  mail.getAttachments().insert(new PIOobject);

  EXPECT_EQ(failureOf(mail), "Attempted to append an invalid attachment");
  // The connection was already made when the error arose: there is one session, but no message was
  // accepted in it, not even an incomplete one.
  EXPECT_TRUE(onlySession().messages.empty());
}

TEST_F(MailTest, HeloServesServersWithoutExtensionsWhenNoLoginIsWanted)
{
  // A second server next to the fixture's, which stays unused here. It turns EHLO down, so the
  // client falls back to HELO; neither encryption nor login can be negotiated then, and the mail
  // goes out in the clear.
  MailStandIn old(smtpWith([](MailStandIn::Options& options) { options.extensions = false; }));
  PMail mail("localhost", std::to_string(old.port()).c_str());
  fill(mail);

  mail.sendSmtp();

  ASSERT_TRUE(old.waitForEndedSessions(1));
  MailStandIn::Session const session = old.sessions().at(0);
  EXPECT_THAT(session.commands, ElementsAre("EHLO localhost", "HELO localhost", "MAIL FROM: <jo@example.com>",
                                            "RCPT TO: <ann@example.com>", "DATA", "QUIT"));
  EXPECT_EQ(session.messages.size(), 1u);
}

// The same fixture with a server that does not offer STARTTLS, so whatever is sent stays
// unencrypted.
class PlainMailTest : public MailTest
{
protected:
  PlainMailTest() : MailTest(smtpWith([](MailStandIn::Options& options) { options.offerTls = false; })) {}
};

TEST_F(PlainMailTest, LoginOverAnUnencryptedLinkOnlyWhenTheSettingAllowsIt)
{
  PMail mail("localhost", port().c_str());
  fill(mail);
  mail.setSMTPlogin(kUser, kPassword);

  EXPECT_EQ(failureOf(mail), "Pmail AUTH refused: the server \"localhost\" offers no encrypted connection, and "
                             "logging in over an unencrypted connection is not allowed.");
  MailStandIn::Session const refused = onlySession();
  // The refusal follows the answer to EHLO, in which the server shows what it offers. No AUTH was
  // sent, so the password did not reach the wire.
  EXPECT_THAT(refused.commands, ElementsAre("EHLO localhost"));

  // The same mail object is sent again and now succeeds, so this setting is read at sending time,
  // unlike the server and login defaults, which a mail takes over when it is made.
  PMail::MallowPlainLogin = true;
  EXPECT_EQ(failureOf(mail), "");
  // The refused attempt counts as a session as well, so the allowed one is the second, at index 1.
  ASSERT_TRUE(server.waitForEndedSessions(2));
  MailStandIn::Session const allowed = server.sessions().at(1);
  EXPECT_EQ(allowed.loggedInUser, kUser);
  EXPECT_FALSE(allowed.loginWasSecure);
  EXPECT_EQ(allowed.messages.size(), 1u);
}

TEST_F(PlainMailTest, ALoginWithoutPasswordIsNoLogin)
{
  PMail mail("localhost", port().c_str());
  fill(mail);
  // Login over a plain link is not allowed here, so sendSmtp would throw if the user name alone
  // counted as a login. That it returns is half of the test.
  mail.setSMTPlogin(kUser, "");

  mail.sendSmtp();

  EXPECT_THAT(onlySession().commands, Not(testing::Contains(StartsWith("AUTH"))));
}

TEST_F(MailTest, AServerThatCannotProveItsIdentityGetsNothing)
{
  SSLswitch::MtrustedCertificates.clear(); // the system's authorities do not know the test one
  PMail mail("localhost", port().c_str());
  fill(mail);
  mail.setSMTPlogin(kUser, kPassword);

  // The reason that follows comes from the certificate check and may be worded differently, so
  // just the beginning is compared.
  EXPECT_THAT(failureOf(mail), StartsWith("Could not open a secure connection with \"localhost\": the server's "
                                          "certificate was refused"));
  MailStandIn::Session const session = onlySession();
  // The certificate is checked during the TLS handshake, which comes before the login and the
  // message, so STARTTLS is the last command the server sees.
  EXPECT_THAT(session.commands, ElementsAre("EHLO localhost", "STARTTLS"));
  EXPECT_TRUE(session.loggedInUser.empty());
}

TEST_F(MailTest, ImplicitTlsFromTheFirstByte)
{
  MailStandIn secure(smtpWith([](MailStandIn::Options& options) { options.implicitTls = true; }));
  // Replaces the fixture's authority with that of this second server, whose certificate is the one
  // to be checked.
  SSLswitch::MtrustedCertificates = secure.caFile();
  // PMail goes by the port number to decide whether encryption starts at once or after STARTTLS,
  // so the setting has to name the port this server really listens on.
  PMail::MimplicitTLSport = secure.port();
  PMail mail("localhost", std::to_string(secure.port()).c_str());
  fill(mail);
  mail.setSMTPlogin(kUser, kPassword);

  mail.sendSmtp();

  ASSERT_TRUE(secure.waitForEndedSessions(1));
  MailStandIn::Session const session = secure.sessions().at(0);
  EXPECT_THAT(session.commands, Not(testing::Contains("STARTTLS")));
  EXPECT_TRUE(session.loginWasSecure);
  EXPECT_EQ(session.messages.size(), 1u);
}

TEST(MailConnectionTest, NoServerListening)
{
  std::string port;
  {
    // Started only to learn a port number. It is gone at the end of the block, so a connection to
    // that port is refused.
    MailStandIn gone;
    port = std::to_string(gone.port());
  }
  // The delay is static and shared by all sockets. At 0 the failing connection costs the test no
  // waiting; the old value is put back at the end, on the path with the exception as well as
  // without it.
  unsigned const delay = socket_t::connect_delay_unit_ms;
  socket_t::connect_delay_unit_ms = 0;

  PMail mail("127.0.0.1", port.c_str());
  mail.setSender(kUser);
  try {
    mail.sendSmtp("ann@example.com");
    ADD_FAILURE() << "sent without a server";
  } catch (XException const& error) {
    EXPECT_EQ(std::string(error.what()), "Could not connect to server \"127.0.0.1:" + port + "\" to complete send function.");
  }
  socket_t::connect_delay_unit_ms = delay;
}

// Servers that answer badly: every one ends the session with a clear error.
class BrokenServerTest : public testing::Test
{
protected:
  // failureWith() leaves plain login allowed when a login was asked for, and the time-out test
  // shortens the limit, so both are put back here.
  void TearDown() override
  {
    PMail::MreplyTimeout = 300;
    PMail::MallowPlainLogin = false;
  }

  // Runs one mail against a server that plays back fixed replies: the first entry is the greeting,
  // each further one answers the next command. After the last the server closes the connection, or
  // keeps it open and silent if hold is set. The result is the error's text, or "sent" when there
  // was no error.
  static std::string failureWith(std::vector<std::string> script, bool hold = false, bool login = false)
  {
    MailStandIn::Options options;
    options.script = std::move(script);
    options.holdAfterScript = hold;
    MailStandIn server(options);
    PMail mail("localhost", std::to_string(server.port()).c_str());
    mail.setSender(kUser);
    mail.setRecipient("ann@example.com");
    if (login) {
      mail.setSMTPlogin(kUser, kPassword);
      // The scripted replies offer no encryption, so without this the client would refuse the
      // login itself and the scripted answer to AUTH would not be reached.
      PMail::MallowPlainLogin = true;
    }
    try {
      mail.sendSmtp();
    } catch (XException const& error) {
      return error.what();
    }
    return "sent";
  }
};

TEST_F(BrokenServerTest, TruncatedOddOrForeignAnswers)
{
  struct Case
  {
    std::vector<std::string> script;
    std::string failure;
  };
  // 150 lines are more than the 100 a reply may have. Each "250-" announces another line, so
  // without a limit the client would go on reading as long as the server sends.
  std::string const endless = [] {
    std::string lines;
    for (int i = 0; i < 150; ++i)
      lines += "250-x\r\n";
    return lines;
  }();
  // A "-" after the code promises a further line, so a connection closed at that point is a broken
  // reply even when its lines are complete. The messages quote the command that was answered, line
  // end included; for the greeting there is no command yet, which leaves the two blanks after
  // "Pmail". Of the 300 character line, the first 256 are quoted.
  Case const cases[] = {
    {{"22"}, "PMail request failed:  broken socket."},
    {{"220-first line of a greeting\r\n"}, "PMail request failed:  broken socket."},
    {{"220 hi\r\n", "250-a\r\n250-b\r\n"}, "PMail request failed:  broken socket."},
    {{"HTTP/1.1 400 Bad Request\r\n\r\n"}, "Pmail  returned with HTTP/1.1 400 Bad Request\r\n."},
    {{"220 hi\r\n", "250-ok\r\ngarbage\r\n"}, "Pmail EHLO localhost\r\n returned with 250-ok\r\ngarbage\r\n."},
    {{std::string(300, '2') + "\r\n"},
     "PMail  failed:  encountered a line that exceeds the RFC standard's maximum:\n\n" + std::string(256, '2')},
    {{"220 hi\r\n", endless}, "PMail EHLO localhost\r\n failed:  the reply runs past 100 lines."},
    // A code alone on its line is a whole reply.
    {{"220\r\n", "250\r\n", "550 5.7.1 sender refused\r\n"},
     "Pmail MAIL FROM: <jo@example.com>\r\n returned with 550 5.7.1 sender refused\r\n."},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.failure);
    EXPECT_EQ(failureWith(each.script), each.failure);
  }
}

TEST_F(BrokenServerTest, ASilentServerEndsTheSessionAtTheTimeOut)
{
  PMail::MreplyTimeout = 1;
  // The server holds the connection open after its greeting. If it closed it, the client would
  // report a broken socket at once and the time limit would not be tested.
  EXPECT_EQ(failureWith({"220 hi\r\n"}, true), "PMail EHLO localhost\r\n failed:  no reply within 1 seconds.");
}

TEST_F(BrokenServerTest, ARefusedLoginNeverShowsTheCredentials)
{
  // The three replies answer the connection, EHLO and AUTH. Other errors quote the whole command,
  // but here the text stops after "AUTH PLAIN", because the base64 that follows it on the wire can
  // be turned back into user name and password by anyone who reads the error.
  std::string const failure = failureWith({"220 hi\r\n", "250 ok\r\n", "535 5.7.8 bad credentials\r\n"}, false, true);
  EXPECT_EQ(failure, "Pmail AUTH PLAIN\r\n returned with 535 5.7.8 bad credentials\r\n.");
}

} // namespace
