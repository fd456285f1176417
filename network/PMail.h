#pragma once
#include "network/PMailAttachment.h"
#include "utility/XString.h"

#include <cstdint>

#include "utility/BufferName.h"
class PSocket;
class XStringList;
class socket_t;

// One mail message, sent over SMTP with or without login: the text of the string is the plain
// body, with an optional HTML body and MIME attachments; one SMTP session per recipient. The
// static functions take received MIME mail (with "\n" line ends) apart.
//
// Sessions are secured whenever they can be: over TLS from the first byte on the implicit-TLS
// port, otherwise with STARTTLS when the server offers it, the server's certificate verified as
// for the hosted service. The login is never sent over an unencrypted connection unless
// MallowPlainLogin says so. Addresses that could end an SMTP command or a header line early are
// refused, and the subject and the attachments' file names travel encoded (RFC 2047) whenever
// they are not plain printable ASCII. Each text part names its charset (UTF-8) and goes as it is
// when it is ASCII in lines that SMTP carries, otherwise quoted-printable.
class PMail : public XString
{
public:
  // Defaults of the objects made after they are set; empty at start.
  static XString MsmtpServer;
  static XString MsmtpPort;
  static XString MsmtpLogin;
  static XString MsmtpPassword;
  // The member's setting that allows a login over an unencrypted connection (off by default).
  static bool MallowPlainLogin;
  // The port on which the server speaks TLS from the first byte (SMTPS).
  static uint32_t MimplicitTLSport;
  // The longest wait, in seconds, for one whole reply of the server.
  static uint32_t MreplyTimeout;

  static char const* const k7bitEncodingType;
  static char const* const kBase64encodingType;
  static char const* const kQuotedPrintableEncodingType;
  static char const* const kDefaultBodyType;
  static XString const kDefaultBodyEncodingType;
  static char const* const kUnknownAttachmentName;
  static constexpr uint32_t kDefaultSMTPport = 25;
  // The longest reply line read, its line feed included.
  static constexpr uint32_t kMaxReplyLineLength = 256;
  // The most lines one reply may have.
  static constexpr uint32_t kMaxReplyLines = 100;
  static char const* const kMixedBoundary;
  static char const* const kAlternativeBoundary;

  // How one mail's sessions are secured. kUsual: TLS whenever the server offers it, a login only
  // over TLS unless MallowPlainLogin. kTLSrequired: nothing is sent over an unencrypted
  // connection.
  enum class Security
  {
    kUsual,
    kTLSrequired
  };

  // The server in use is server, else MsmtpServer, else "smtp1." and the local domain; the
  // login comes from MsmtpLogin and MsmtpPassword when they are set.
  explicit PMail(char const* server = nullptr, char const* port = nullptr);
  ~PMail() override;

  void setBody(char const* body);
  void setHtmlBody(char const* html);
  void setSender(char const* address);
  // Shown in the "From: " header in place of the sender.
  void setVirtualSender(char const* address);
  // One address, or several separated by ",".
  void setRecipient(char const* addresses);
  void setSubject(char const* text);
  // Login mode is on when both are non-empty.
  void setSMTPlogin(char const* login, char const* password);
  void setSecurity(Security level) { security = level; }

  XString getSender() const { return sender; }
  XString getVirtualSender() const { return virtualSender; }
  XString getRecipient() const { return recipient; }
  XString getSubject() const { return subject; }
  XString getHtmlBody() const { return htmlBody; }
  bool hasHtmlBody() const { return !htmlBody.isEmpty(); }
  PMailAttachments& getAttachments() { return attachments; }
  PMailAttachments const& getAttachments() const { return attachments; }

  // Content already in base64.
  void addAttachment64(char const* base64Content, char const* type, char const* fileName);
  // The bytes in base64, lines of 72 characters.
  void addBinaryAttachment(Buffer const& data, char const* type, char const* fileName);
  // The text's bytes in base64, lines of 72 characters.
  void addTextAttachment(char const* text, char const* type, char const* fileName);
  // The file is read when the mail is sent.
  void addAttachmentFromFile(char const* path, char const* type, char const* fileName);

  // One session per recipient, in order; the first failure stops the sending.
  void sendSmtp();
  // One SMTP session for one recipient. Throws XException when the message was not accepted.
  void sendSmtp(char const* recipient);
  // Deletes the attachments and empties the plain body, the subject and the recipient.
  void reset();

  // Not available on this platform: they throw.
  void send();
  static void Send(char const*, char const*, Buffer const&);

  // The steps of the dialogue.
  // A connected socket (the caller owns it); over TLS already on the implicit-TLS port.
  socket_t* connectToMailServer();
  // Writes the command (which carries its own "\r\n") and, unless expectedReply is null, reads
  // the whole reply and checks that its last line begins with expectedReply.
  XString mailRequest(PSocket& socket, char const* command, char const* expectedReply);
  void prepareBody(PSocket& socket);
  void appendHtmlBody(PSocket& socket);
  void appendAttachments(PSocket& socket);
  // The file of an attachment without content, in the attachment's encoding.
  XString getContentFromFile(PMailAttachment* attachment, bool asText);
  // SASL PLAIN: base64 of a zero byte, the login, a zero byte and the password, in one line.
  XString getEncodedSMTPloginInfo();

  // True when the text holds an "@" and a ".".
  static bool IsEmailAddress(char const* text);
  // Splits at "@": true with the outputs that are not null filled when there are exactly two
  // pieces; otherwise false and the outputs stay.
  static bool SplitAddress(char const* address, XString* user, XString* domain);

  // Taking received mail apart; absent pieces give empty texts.
  // The value of the boundary="..." parameter.
  static XString GetBoundary(char const* text);
  // The n-th part (from 1) between the boundaries.
  static XString GetBodyPart(char const* boundary, char const* text, uint32_t n);
  // The body (after the first blank line) of the part, or of its first sub-part when it is a
  // multipart of its own.
  static XString GetBodyFromPart(char const* part);
  // The header (before the first blank line) of that same part, with "\n" appended.
  static XString GetBodyHeaderFromPart(char const* part);
  // The whole text without a boundary, else the body of part 1; throws when part 1 is missing.
  static XString GetBodyFromEmail(char const* text);
  // The lower-case type and encoding of part 1 ("text/plain" and "7bit" without a multipart).
  static XString GetBodyTypeFromEmail(char const* text);
  static XString GetBodyEncodingTypeFromEmail(char const* text);
  // Parts 2, 3, ... until the first incomplete one: bodies, types, names and encodings (these
  // three in lower case) appended to the lists.
  static void GetAttachmentsFromEmail(char const* text, XStringList& contents, XStringList& types,
                                      XStringList& names, XStringList& encodings);

protected:
  // Reads one reply line, its line feed included, before the reply's deadline.
  void readLine(PSocket& socket, XString& line, char const* command);
  void sendSmtpBody(PSocket& socket);
  void sendSmtpHtmlBody(PSocket& socket);

private:
  // A text part's body as it goes out: its transfer encoding and its text in it.
  struct WireText
  {
    char const* encoding;
    XString text;
  };
  // "7bit" for text that can go as it is, otherwise quoted-printable: 8-bit text and lines longer
  // than SMTP carries reach any server, and any reader, whole.
  static WireText WireTextOf(XString text);
  // The plain body and the HTML body, their line ends made CR LF, as they go out.
  WireText plainBodyOnWire() const;
  WireText htmlBodyOnWire() const;
  // The plain text part's header lines: its type with the charset, and its encoding.
  XString plainPartHeader() const;
  bool isLoginMode() const { return !smtpLogin.isEmpty() && !smtpPassword.isEmpty(); }
  // Writes the command and reads the whole reply without judging it.
  XString exchange(PSocket& socket, char const* command);
  // EHLO (HELO for a server without extensions when no login is wanted): the reply.
  XString greetServer(PSocket& socket);
  // Message data: a line that begins with "." gets one more in front.
  void writeData(PSocket& socket, char const* text);
  // Refuses addresses and names that could break out of their command or header line.
  void checkSessionTexts(char const* recipient) const;

  XString port;
  XString serverGiven;
  PMailAttachments attachments;
  XString sender;
  XString htmlBody;
  XString smtpServer;
  XString smtpLogin;
  XString smtpPassword;
  XString subject;
  XString recipient;
  XString virtualSender;

  Security security = Security::kUsual;

  // The dialogue's own state.
  int64_t replyDeadline = 0;      // steady milliseconds
  bool dataAtLineStart = true;
  bool dataAfterCR = false;       // the last byte of data written was a CR, sent as CRLF
};
