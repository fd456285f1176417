#include "network/PMail.h"

#include "network/HTMLcontent.h"
#include "network/MIMEFilter.h"
#include "network/MailSocket.h"
#include "network/PSocket.h"
#include "network/ServerComm.h"
#include "utility/AsciiCase.h"
#include "utility/Buffer.h"
#include "utility/CLocale.h"
#include "utility/FileFP.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr int kConnectAttempts = 3;
constexpr uint32_t kBase64LineLength = 72;
// Our texts are UTF-8 bytes.
constexpr char const* kCharset = "UTF-8";
// 45 bytes make 60 base64 characters, which keeps an encoded word within RFC 2047's 75.
constexpr size_t kEncodedWordBytes = 45;
// The longest line that SMTP carries, its CR LF aside (RFC 5321).
constexpr size_t kMaxDataLine = 998;

XString textOf(std::string_view text)
{
  return XString(std::string(text).c_str());
}

// The command as messages show it: a login's credentials never appear.
XString shownCommand(char const* command)
{
  std::string_view const text(command);
  if (AsciiCase::startsWith(text, "AUTH ")) {
    size_t const mechanismEnd = text.find_first_of(" \r\n", 5);
    return textOf(text.substr(0, mechanismEnd)) << "\r\n";
  }
  return XString(command);
}

// A text with its control characters made visible, for messages.
XString visible(char const* text)
{
  XString shown(text);
  for (uint32_t i = 0; i < shown.getLength(); ++i)
    if (static_cast<unsigned char>(shown.getAt(i)) < 0x20 || shown.getAt(i) == 0x7F)
      shown.setAt(i, '?');
  return shown;
}

bool holdsControlCharacter(std::string_view text)
{
  return std::any_of(text.begin(), text.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
}

// Printable ASCII without the bytes that the place forbids.
bool isPlainHeaderText(std::string_view text, std::string_view forbidden)
{
  return std::all_of(text.begin(), text.end(), [&](char c) {
    return c >= 0x20 && c <= 0x7E && forbidden.find(c) == std::string_view::npos;
  });
}

// The text as it may stand in a header: itself when it is plain, otherwise RFC 2047 encoded
// words (UTF-8, base64) of whole characters joined by separator, so that no line break or quote
// of the text can end its line or its quoted value.
XString headerText(char const* text, std::string_view forbidden, char const* separator)
{
  std::string_view const whole(text ? text : "");
  if (isPlainHeaderText(whole, forbidden))
    return textOf(whole);
  XString words;
  size_t at = 0;
  while (at < whole.size()) {
    size_t end = std::min(whole.size(), at + kEncodedWordBytes);
    // A multi-byte character stays in one word.
    while (end < whole.size() && end > at + 1 && (static_cast<unsigned char>(whole[end]) & 0xC0) == 0x80)
      --end;
    Buffer piece;
    piece.copyFrom(whole.data() + at, static_cast<uint32_t>(end - at));
    XString encoded;
    piece.copyToBase64(encoded, 0);
    encoded.trimRight();
    if (!words.isEmpty())
      words << separator;
    words << "=?" << kCharset << "?B?" << encoded.getConst() << "?=";
    at = end;
  }
  return words;
}

// Whether the text may go as it is under "7bit": ASCII without zero bytes, and no line longer
// than SMTP carries.
bool isSevenBitText(std::string_view text)
{
  size_t lineLength = 0;
  for (char const c : text) {
    if (c == '\r' || c == '\n') {
      lineLength = 0;
      continue;
    }
    if (c == '\0' || static_cast<unsigned char>(c) >= 0x80 || ++lineLength > kMaxDataLine)
      return false;
  }
  return true;
}

// "Date: " value: RFC 5322 wants English names whatever the process's locale.
XString mailDate()
{
  time_t const now = static_cast<time_t>(PTime::Now());
  tm fields{};
  localtime_r(&now, &fields);
  char text[51];
  size_t const length = strftime_l(text, sizeof text, "%a, %d %b %Y %H:%M:%S %z", &fields, CLocale::Get());
  text[length] = '\0';
  return XString(text);
}

// The last line of a reply, its line end included.
std::string_view lastLine(std::string_view reply)
{
  size_t const start = reply.size() < 2 ? std::string_view::npos : reply.rfind('\n', reply.size() - 2);
  return start == std::string_view::npos ? reply : reply.substr(start + 1);
}

// The reply's last line begins with the expected text; a code alone on its line (no text after
// it, as RFC 5321 allows) counts as "code ".
bool replyMatches(std::string_view reply, std::string_view expected)
{
  std::string_view const line = lastLine(reply);
  if (line.substr(0, expected.size()) == expected)
    return true;
  return expected.size() == 4 && expected[3] == ' ' && line.size() >= 4 &&
         line.substr(0, 3) == expected.substr(0, 3) && (line[3] == '\r' || line[3] == '\n');
}

// An EHLO reply names the extension on a line of its own.
bool offersExtension(std::string_view reply, std::string_view keyword)
{
  size_t start = 0;
  while (start < reply.size()) {
    size_t const end = std::min(reply.find('\n', start), reply.size());
    std::string_view line = reply.substr(start, end - start);
    start = end + 1;
    if (line.size() < 4)
      continue;
    line.remove_prefix(4);
    line = line.substr(0, line.find_first_of(" \r"));
    if (AsciiCase::equal(line, keyword))
      return true;
  }
  return false;
}

XString commandLine(char const* verb, char const* argument)
{
  XString line(verb);
  line << " " << argument << "\r\n";
  return line;
}

XException unexpectedReply(char const* command, XString const& reply)
{
  return XException("Pmail ") << shownCommand(command).getConst() << " returned with " << reply.getConst() << ".";
}

XException brokenSocket()
{
  return XException("PMail request failed:  broken socket.");
}

std::string_view boundaryOf(std::string_view text)
{
  constexpr std::string_view kParameter = "boundary=\"";
  size_t const start = text.find(kParameter);
  if (start == std::string_view::npos)
    return {};
  size_t const valueStart = start + kParameter.size();
  size_t const end = text.find('"', valueStart);
  return end == std::string_view::npos ? std::string_view() : text.substr(valueStart, end - valueStart);
}

// The parts of a multipart text as GetBodyPart numbers them: the first occurrence of the
// boundary is the one in its own parameter; each later occurrence opens a part that runs from
// the line after it to the next occurrence.
class PartWalker
{
public:
  PartWalker(std::string_view text_, std::string_view boundary_) : text(text_), boundary(boundary_)
  {
    size_t const parameter = boundary.empty() ? std::string_view::npos : text.find(boundary);
    from = parameter == std::string_view::npos ? parameter : parameter + boundary.size();
  }

  // The next part (empty when it has no line or no end); false when no occurrence is left.
  bool next(std::string_view& part)
  {
    part = {};
    size_t const opening = from == std::string_view::npos ? from : text.find(boundary, from);
    if (opening == std::string_view::npos) {
      from = opening;
      return false;
    }
    from = opening + boundary.size();
    size_t const lineEnd = text.find('\n', from);
    size_t const closing = lineEnd == std::string_view::npos ? lineEnd : text.find(boundary, lineEnd + 1);
    if (closing != std::string_view::npos)
      part = text.substr(lineEnd + 1, closing - lineEnd - 1);
    return true;
  }

private:
  std::string_view text;
  std::string_view boundary;
  size_t from;
};

// The part itself, or its first sub-part when it is a multipart of its own.
std::string_view chosenPart(std::string_view part)
{
  std::string_view const nested = boundaryOf(part);
  if (nested.empty())
    return part;
  std::string_view first;
  PartWalker(part, nested).next(first);
  return first;
}

// A part split at its blank line: the length of the header text before it and where the body
// begins (npos when there is no blank line). A part without header lines begins with its blank
// line.
struct PartSplit
{
  explicit PartSplit(std::string_view part)
  {
    if (!part.empty() && part.front() == '\n') {
      headerLength = 0;
      bodyStart = 1;
      return;
    }
    headerLength = part.find("\n\n");
    bodyStart = headerLength == std::string_view::npos ? headerLength : headerLength + 2;
  }
  size_t headerLength;
  size_t bodyStart;
};

// The text between name and the first of enders after it; empty when either is missing.
XString headerValue(XString const& header, char const* name, char const* enders)
{
  std::string_view const text(header.getConst(), header.getLength());
  size_t start = text.find(name);
  if (start == std::string_view::npos)
    return XString();
  start += strlen(name);
  size_t const end = text.find_first_of(enders, start);
  return end == std::string_view::npos ? XString() : textOf(text.substr(start, end - start));
}

XString lowerHeaderOf(std::string_view part)
{
  XString header = PMail::GetBodyHeaderFromPart(std::string(part).c_str());
  header.toLower();
  return header;
}

// The lower-cased header of part 1 of a multipart text; false when there is no part 1.
bool lowerHeaderOfPartOne(char const* text, XString& header)
{
  XString const boundary = PMail::GetBoundary(text);
  XString const part = boundary.isEmpty() ? XString() : PMail::GetBodyPart(boundary, text, 1);
  if (part.isEmpty())
    return false;
  header = lowerHeaderOf(part.getConst());
  return true;
}

// A content type ends at its parameters or, when it has none, at the end of its line.
XString contentTypeOf(XString const& lowerHeader)
{
  XString type = headerValue(lowerHeader, "content-type:", ";\n");
  type.trimLeft();
  return type;
}

XString encodingOf(XString const& lowerHeader)
{
  XString encoding = headerValue(lowerHeader, "content-transfer-encoding:", "\n");
  encoding.trim();
  return encoding;
}

} // namespace

XString PMail::MsmtpServer;
XString PMail::MsmtpPort;
XString PMail::MsmtpLogin;
XString PMail::MsmtpPassword;
bool PMail::MallowPlainLogin = false;
uint32_t PMail::MimplicitTLSport = 465;
uint32_t PMail::MreplyTimeout = 300;

char const* const PMail::k7bitEncodingType = "7bit";
char const* const PMail::kBase64encodingType = "base64";
char const* const PMail::kQuotedPrintableEncodingType = "quoted-printable";
char const* const PMail::kDefaultBodyType = "text/plain";
XString const PMail::kDefaultBodyEncodingType(PMail::k7bitEncodingType);
char const* const PMail::kUnknownAttachmentName = "unknown";
char const* const PMail::kMixedBoundary = "----=_NextPart_000_01BCFA61.A3697360";
char const* const PMail::kAlternativeBoundary = "----=_NextPart_000_000C_01C1939F.39E6BA70";

PMail::PMail(char const* server, char const* port_) : port(port_), serverGiven(server)
{
  if (!serverGiven.isEmpty())
    smtpServer = serverGiven;
  else if (!MsmtpServer.isEmpty())
    smtpServer = MsmtpServer;
  else
    smtpServer << "smtp1." << ServerComm::GetLocalDomain();
  if (!MsmtpLogin.isEmpty() && !MsmtpPassword.isEmpty()) {
    smtpLogin = MsmtpLogin;
    smtpPassword = MsmtpPassword;
  }
}

PMail::~PMail() = default;

void PMail::setBody(char const* body)
{
  XString::operator=(body ? body : "");
}

void PMail::setHtmlBody(char const* html)
{
  htmlBody = html ? html : "";
}

void PMail::setSender(char const* address)
{
  sender = address ? address : "";
}

void PMail::setVirtualSender(char const* address)
{
  virtualSender = address ? address : "";
}

void PMail::setRecipient(char const* addresses)
{
  recipient = addresses ? addresses : "";
}

void PMail::setSubject(char const* text)
{
  subject = text ? text : "";
}

void PMail::setSMTPlogin(char const* login, char const* password)
{
  smtpLogin = login ? login : "";
  smtpPassword = password ? password : "";
}

void PMail::addAttachment64(char const* base64Content, char const* type, char const* fileName)
{
  attachments.addAttachment(base64Content, type, fileName, kBase64encodingType);
}

void PMail::addBinaryAttachment(Buffer const& data, char const* type, char const* fileName)
{
  XString encoded;
  data.copyToBase64(encoded, kBase64LineLength);
  attachments.addAttachment(encoded, type, fileName, kBase64encodingType);
}

void PMail::addTextAttachment(char const* text, char const* type, char const* fileName)
{
  // The text's own bytes: a terminating zero byte would reach the receiver's file.
  Buffer bytes;
  if (text)
    bytes.copyFrom(text, static_cast<uint32_t>(strlen(text)));
  addBinaryAttachment(bytes, type, fileName);
}

void PMail::addAttachmentFromFile(char const* path, char const* type, char const* fileName)
{
  attachments.addAttachmentFromFile(path, type, fileName);
}

void PMail::sendSmtp()
{
  XStringList pieces;
  pieces.split(recipient, ',');
  XStringList recipients;
  MeatIter it = pieces.getFirstHook();
  while (!it.isNull()) {
    XString each(pieces.getNext(it));
    each.trim();
    if (each.isEmpty())
      continue;
    // Every address is checked before the first message leaves.
    checkSessionTexts(each);
    recipients.addLast(each);
  }
  it = recipients.getFirstHook();
  while (!it.isNull())
    sendSmtp(recipients.getNext(it));
}

void PMail::sendSmtp(char const* recipientText)
{
  XString to(recipientText);
  to.trim();
  checkSessionTexts(to);

  PSocket socket(connectToMailServer());
  auto& link = static_cast<MailSocket&>(*socket.get());
  mailRequest(socket, "", "220");
  XString const capabilities = greetServer(socket);
  if (!link.isSecure() && offersExtension(capabilities.getConst(), "STARTTLS")) {
    mailRequest(socket, "STARTTLS\r\n", "220 ");
    link.startTLS(smtpServer);
    mailRequest(socket, commandLine("EHLO", smtpServer), "250 ");
  }
  if (!link.isSecure() && security == Security::kTLSrequired)
    throw XException("Pmail refused: the server \"")
      << smtpServer << "\" offers no encrypted connection, and this mail is only sent over one.";
  if (isLoginMode()) {
    if (!link.isSecure() && !MallowPlainLogin)
      throw XException("Pmail AUTH refused: the server \"")
        << smtpServer << "\" offers no encrypted connection, and logging in over an unencrypted "
        << "connection is not allowed.";
    XString auth("AUTH PLAIN ");
    auth << getEncodedSMTPloginInfo() << "\r\n";
    mailRequest(socket, auth, "235 ");
  }

  XString command("MAIL FROM: <");
  command << sender << ">\r\n";
  mailRequest(socket, command, "250 ");
  command = "RCPT TO: <";
  command << to << ">\r\n";
  mailRequest(socket, command, "250 ");
  mailRequest(socket, "DATA\r\n", "354 ");

  dataAtLineStart = true;
  dataAfterCR = false;
  XString header("Date: ");
  header << mailDate() << "\r\nFrom: " << (virtualSender.isEmpty() ? sender : virtualSender) << "\r\nTo: " << to
         << "\r\nSubject: " << headerText(subject, "", "\r\n ") << "\r\n";
  writeData(socket, header);
  prepareBody(socket);
  if (!dataAtLineStart)
    writeData(socket, "\r\n");
  mailRequest(socket, ".\r\n", "250 ");
  mailRequest(socket, "QUIT\r\n", nullptr);
  socket.close();
}

void PMail::reset()
{
  attachments.deleteAll();
  XString::empty();
  subject.empty();
  recipient.empty();
}

void PMail::send()
{
  throw XException("501 PMail::send is not implemented for windows.");
}

void PMail::Send(char const*, char const*, Buffer const&)
{
  throw XException("501 PMail::Send is not implemented for windows.");
}

socket_t* PMail::connectToMailServer()
{
  XString const portText = !port.isEmpty()         ? port
                           : !MsmtpPort.isEmpty()  ? MsmtpPort
                                                   : XString(kDefaultSMTPport, false);
  XString address(smtpServer);
  address << ":" << portText;
  socket_t* connected = nullptr;
  try {
    connected = PSocket::Connect(address, kConnectAttempts - 1, 0);
  } catch (XException const&) {
    throw XException("Could not connect to server \"") << address << "\" to complete send function.";
  }
  auto link = std::make_unique<MailSocket>(connected);
  if (portText == XString(MimplicitTLSport, false).getConst())
    link->startTLS(smtpServer);
  return link.release();
}

XString PMail::mailRequest(PSocket& socket, char const* command, char const* expectedReply)
{
  if (!command)
    command = "";
  if (!expectedReply) {
    // Nothing is asked of the server (QUIT after an accepted message): a lost connection
    // changes nothing.
    if (*command && socket.get())
      socket->write(command, strlen(command));
    return XString();
  }
  XString const reply = exchange(socket, command);
  if (!replyMatches(reply.getConst(), expectedReply))
    throw unexpectedReply(command, reply);
  return reply;
}

XString PMail::exchange(PSocket& socket, char const* command)
{
  if (!socket.get())
    throw brokenSocket();
  size_t const length = strlen(command);
  if (length > 0 && !socket->write(command, length))
    throw brokenSocket();
  replyDeadline = MailSocket::DeadlineIn(MreplyTimeout);
  XString reply;
  XString line;
  for (uint32_t lines = 1;; ++lines) {
    readLine(socket, line, command);
    reply << line.getConst();
    // "code-" continues a reply; any other line ends it, to be judged by its code.
    if (line.getLength() < 4 || line.getAt(3) != '-')
      return reply;
    if (lines == kMaxReplyLines)
      throw XException("PMail ") << shownCommand(command).getConst() << " failed:  the reply runs past "
                                 << kMaxReplyLines << " lines.";
  }
}

void PMail::readLine(PSocket& socket, XString& line, char const* command)
{
  line.empty();
  if (!socket.get())
    throw brokenSocket();
  uint32_t collected = 0;
  for (;;) {
    char byte = 0;
    long const got = MailSocket::ReadBefore(*socket.get(), &byte, 1, replyDeadline);
    if (got == 0)
      throw XException("PMail ") << shownCommand(command).getConst() << " failed:  no reply within "
                                 << MreplyTimeout << " seconds.";
    if (got < 0)
      throw brokenSocket();
    if (collected == kMaxReplyLineLength)
      throw XException("PMail ") << shownCommand(command).getConst()
                                 << " failed:  encountered a line that exceeds the RFC standard's maximum:\n\n"
                                 << line.getConst();
    line << byte;
    ++collected;
    if (byte == '\n')
      return;
  }
}

XString PMail::greetServer(PSocket& socket)
{
  XString const ehlo = commandLine("EHLO", smtpServer);
  XString const reply = exchange(socket, ehlo);
  if (replyMatches(reply.getConst(), "250 "))
    return reply;
  // A server without extensions refuses EHLO; without a login, HELO serves as well.
  if (!isLoginMode() && reply.startsWith("5")) {
    mailRequest(socket, commandLine("HELO", smtpServer), "250 ");
    return XString();
  }
  throw unexpectedReply(ehlo, reply);
}

void PMail::writeData(PSocket& socket, char const* text)
{
  // Every line end of the message becomes CRLF, the only one SMTP knows: a lone CR or LF left in the
  // data could let a line that the server reads as the end of the data go unstuffed.
  std::string stuffed;
  for (char const* c = text; *c; ++c) {
    bool const afterCR = dataAfterCR;
    dataAfterCR = *c == '\r';
    if (*c == '\r' || *c == '\n') {
      // The LF of a CRLF split between two pieces of data was sent with its CR.
      if (!(*c == '\n' && afterCR))
        stuffed += "\r\n";
      dataAtLineStart = true;
      continue;
    }
    if (dataAtLineStart && *c == '.')
      stuffed += '.';
    stuffed += *c;
    dataAtLineStart = false;
  }
  if (stuffed.empty())
    return;
  if (!socket.get() || !socket->write(stuffed.data(), stuffed.size()))
    throw brokenSocket();
}

void PMail::checkSessionTexts(char const* to) const
{
  auto const refuse = [](char const* what, char const* text) {
    return XException("Pmail refused the ") << what << " \"" << visible(text).getConst()
                                            << "\": it holds a line break or another character that is not "
                                            << "allowed there.";
  };
  // The envelope addresses stand inside "<...>" on a command line of their own.
  for (char const* address : {sender.getConst(), to})
    if (holdsControlCharacter(address) || strpbrk(address, "<>"))
      throw refuse("address", address);
  if (holdsControlCharacter(virtualSender.getConst()))
    throw refuse("address", virtualSender);
  if (holdsControlCharacter(smtpServer.getConst()) || strchr(smtpServer, ' '))
    throw refuse("server name", smtpServer);
}

PMail::WireText PMail::WireTextOf(XString text)
{
  if (isSevenBitText(std::string_view(text.getConst(), text.getLength())))
    return {k7bitEncodingType, text};
  return {kQuotedPrintableEncodingType, MIMEFilter::ConvertToQuotedPrintable(text)};
}

PMail::WireText PMail::plainBodyOnWire() const
{
  XString body("\r\n");
  body << getConst() << "\r\n\r\n";
  body.replace("\r\n", "\n").replace("\r", "\n").replace("\n", "\r\n");
  return WireTextOf(body);
}

PMail::WireText PMail::htmlBodyOnWire() const
{
  XString probe(htmlBody);
  bool const looksLikeHTML = HTMLcontent::LooksLikeHTML(probe);
  XString html(htmlBody);
  html << "\r\n\r\n";
  html.replace("\r\n", "\n").replace("\r", "\n").replace("\n", looksLikeHTML ? "\r\n" : "<BR>");
  html << "\r\n\r\n";
  return WireTextOf(html);
}

XString PMail::plainPartHeader() const
{
  XString header("Content-Type: text/plain; charset=");
  header << kCharset << "\r\nContent-Transfer-Encoding: " << plainBodyOnWire().encoding << "\r\n";
  return header;
}

void PMail::prepareBody(PSocket& socket)
{
  if (attachments.getLength() == 0) {
    if (hasHtmlBody()) {
      appendHtmlBody(socket);
      return;
    }
    XString header("MIME-Version: 1.0\r\n");
    header << plainPartHeader() << "\r\n";
    writeData(socket, header);
    sendSmtpBody(socket);
    return;
  }
  XString header("MIME-Version: 1.0\r\nContent-Type: multipart/mixed; boundary=\"");
  header << kMixedBoundary << "\"\r\nContent-Transfer-Encoding: 7bit\r\n\r\n"
         << "This is a multi-part message in MIME format.\r\n\r\n--" << kMixedBoundary << "\r\n";
  writeData(socket, header);
  if (hasHtmlBody()) {
    appendHtmlBody(socket);
  } else {
    // The part's own header names its charset; the body's first line break ends it.
    writeData(socket, plainPartHeader());
    sendSmtpBody(socket);
  }
  appendAttachments(socket);
  XString closing("\r\n\r\n--");
  closing << kMixedBoundary << "--\r\n";
  writeData(socket, closing);
}

void PMail::sendSmtpBody(PSocket& socket)
{
  writeData(socket, plainBodyOnWire().text);
}

void PMail::appendHtmlBody(PSocket& socket)
{
  XString header("MIME-Version: 1.0\r\nContent-Type: multipart/alternative; boundary=\"");
  header << kAlternativeBoundary << "\"\r\nContent-Transfer-Encoding: 7bit\r\n\r\n"
         << "This is a multi-part alternative type message in MIME format.\r\n\r\n--" << kAlternativeBoundary
         << "\r\n" << plainPartHeader() << "\r\n";
  writeData(socket, header);
  sendSmtpBody(socket);
  XString htmlHeader("\r\n--");
  htmlHeader << kAlternativeBoundary << "\r\nContent-Type: text/html; charset=\"" << kCharset
             << "\"\r\nContent-Transfer-Encoding: " << htmlBodyOnWire().encoding << "\r\n\r\n";
  writeData(socket, htmlHeader);
  sendSmtpHtmlBody(socket);
  XString closing("\r\n\r\n--");
  closing << kAlternativeBoundary << "--\r\n";
  writeData(socket, closing);
}

void PMail::sendSmtpHtmlBody(PSocket& socket)
{
  writeData(socket, htmlBodyOnWire().text);
}

void PMail::appendAttachments(PSocket& socket)
{
  MeatIter it = attachments.getFirstHook();
  while (!it.isNull()) {
    auto* const attachment = dynamic_cast<PMailAttachment*>(attachments.getNext(it));
    // The type and encoding stand on header lines of their own.
    if (!attachment || holdsControlCharacter(attachment->getType()) ||
        holdsControlCharacter(attachment->getEncoding()))
      throw XException("Attempted to append an invalid attachment");
    XString opening("\r\n--");
    opening << kMixedBoundary << "\r\n";
    writeData(socket, opening);

    XString content(attachment->getContent());
    if (content.isEmpty())
      content = getContentFromFile(attachment, attachment->hasType("text/plain") || attachment->hasType("text/html"));
    content.replace("\r\n", "\n").replace("\r", "\n").replace("\n", "\r\n");
    // The stored form of an attachment does not keep its encoding; every kind made here is base64.
    char const* const encoding = *attachment->getEncoding() ? attachment->getEncoding() : kBase64encodingType;
    XString const quotedName = headerText(attachment->getFileName(), "\"\\", " ");
    XString header("Content-Type: ");
    header << attachment->getType() << "; name=\"" << quotedName << "\"\r\nContent-Transfer-Encoding: " << encoding
           << "\r\nContent-Description: " << headerText(attachment->getFileName(), "", "\r\n ")
           << "\r\nContent-Disposition: attachment; filename=\"" << quotedName << "\"\r\n\r\n";
    writeData(socket, header);
    writeData(socket, content);
  }
}

XString PMail::getContentFromFile(PMailAttachment* attachment, bool asText)
{
  if (!attachment || !*attachment->getFilePath())
    throw XException("Attachment does not have content and cannot be sent.");
  bool const inBase64 = !*attachment->getEncoding() || AsciiCase::equal(attachment->getEncoding(), kBase64encodingType);
  Buffer bytes;
  bool const terminated = asText || !inBase64;
  FileFP::ReadFromFile(attachment->getFilePath(), bytes, terminated);
  if (!inBase64)
    return XString(bytes.getConst());
  // Every byte of the file, its added terminator aside.
  bytes.setCapacity(bytes.getCapacity() - (terminated ? 1 : 0));
  XString encoded;
  bytes.copyToBase64(encoded, kBase64LineLength);
  return encoded;
}

XString PMail::getEncodedSMTPloginInfo()
{
  unsigned char const zero = 0;
  Buffer plain;
  plain.append(&zero, 1);
  plain.append(reinterpret_cast<unsigned char const*>(smtpLogin.getConst()), smtpLogin.getLength());
  plain.append(&zero, 1);
  plain.append(reinterpret_cast<unsigned char const*>(smtpPassword.getConst()), smtpPassword.getLength());
  XString encoded;
  plain.copyToBase64(encoded, 0);
  encoded.trimRight();
  return encoded;
}

bool PMail::IsEmailAddress(char const* text)
{
  return text && strchr(text, '@') && strchr(text, '.');
}

bool PMail::SplitAddress(char const* address, XString* user, XString* domain)
{
  XStringList pieces;
  pieces.split(address ? address : "", '@');
  if (pieces.getLength() != 2)
    return false;
  if (user)
    *user = pieces.getAtIndex(0);
  if (domain)
    *domain = pieces.getAtIndex(1);
  return true;
}

XString PMail::GetBoundary(char const* text)
{
  return textOf(boundaryOf(text ? text : ""));
}

XString PMail::GetBodyPart(char const* boundary, char const* text, uint32_t n)
{
  if (!boundary || !text || n == 0)
    return XString();
  PartWalker walker(text, boundary);
  std::string_view part;
  for (uint32_t i = 0; i < n; ++i)
    if (!walker.next(part))
      return XString();
  return textOf(part);
}

XString PMail::GetBodyFromPart(char const* part)
{
  std::string_view const chosen = chosenPart(part ? part : "");
  size_t const bodyStart = PartSplit(chosen).bodyStart;
  return bodyStart == std::string_view::npos ? XString() : textOf(chosen.substr(bodyStart));
}

XString PMail::GetBodyHeaderFromPart(char const* part)
{
  // A part cut off before its blank line is all header.
  std::string_view const chosen = chosenPart(part ? part : "");
  return textOf(chosen.substr(0, PartSplit(chosen).headerLength)) << "\n";
}

XString PMail::GetBodyFromEmail(char const* text)
{
  XString const boundary = GetBoundary(text);
  if (boundary.isEmpty())
    return XString(text);
  XString const part = GetBodyPart(boundary, text, 1);
  if (part.isEmpty())
    throw XException("GetBodyFromEmail failed to return a bodySection from GetBodyPart");
  return GetBodyFromPart(part);
}

XString PMail::GetBodyTypeFromEmail(char const* text)
{
  XString header;
  return lowerHeaderOfPartOne(text, header) ? contentTypeOf(header) : XString(kDefaultBodyType);
}

XString PMail::GetBodyEncodingTypeFromEmail(char const* text)
{
  XString header;
  return lowerHeaderOfPartOne(text, header) ? encodingOf(header) : XString(k7bitEncodingType);
}

void PMail::GetAttachmentsFromEmail(char const* text, XStringList& contents, XStringList& types, XStringList& names,
                                    XStringList& encodings)
{
  XString const boundary = GetBoundary(text);
  if (boundary.isEmpty())
    return;
  // One walk over the text: asking for each part by number would search it from the start.
  PartWalker walker(text, boundary.getConst());
  std::string_view part;
  walker.next(part);
  while (walker.next(part) && !part.empty()) {
    XString const partText = textOf(part);
    XString const body = GetBodyFromPart(partText);
    XString const header = lowerHeaderOf(part);
    XString const type = contentTypeOf(header);
    XString const encoding = encodingOf(header);
    if (body.isEmpty() || type.isEmpty() || encoding.isEmpty())
      return;
    XString name = headerValue(header, "name=", "\n");
    name.strip("\"");
    name.trimLeft();
    contents.addLast(body);
    types.addLast(type);
    names.addLast(name.isEmpty() ? kUnknownAttachmentName : name.getConst());
    encodings.addLast(encoding);
  }
}
