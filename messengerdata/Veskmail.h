#pragma once
// One mail handed to the post office of the hosted service instead of an SMTP server: send
// uploads a persistent Message in the export text with one HTTP PUT to the post office's
// "putMessage" function, the member's login (the sender) and password in the address. The
// outbox makes one for every queued mail; createMessage turns a mail composed with the PMail
// operations into such a Message.
//
// The upload goes over a connection of its own to the service or its proxy, made as every
// connection to the service is (over TLS unless it was switched off), with the thread's
// idempotency key when one lives (ServerComm::IdempotencyKey). The answer is the server's text,
// which the caller interprets.
#include "network/PMail.h"
#include "objects/model/xcptref.h"
#include "session/Message.h"
#include "utility/XString.h"

#include <cstdint>

#include "utility/BufferName.h"

class Veskmail : public PMail
{
public:
  // appendToURL: further address attributes of the upload, "&name=value" pairs in URL-safe
  // form (as Stringer::MakeURLsafe writes names and values), each led by "&"; empty for none.
  // Any other text is refused with XException: it can come from a received message and never
  // reaches the address.
  explicit Veskmail(char const* appendToURL);
  ~Veskmail() override;

  // Whether the upload carries the password (it does from the start).
  void authenticate(bool on);
  // The sender, which the post office takes as the login, and the member's password.
  void setSender(char const* sender, char const* password);
  // The kind of the messages createMessage builds (standard mail from the start).
  void setMessageType(Message::MessageType type);

  // A new message, linked nowhere: the mail's kind, recipient, sender and subject, body 0 with
  // the text body ("text/plain", "7bit"), the attachments as bodies 1, 2, ... (files read now:
  // "text/plain" and "text/html" as text, anything else in base64 lines of 72), and the HTML
  // body, when there is one, last as "originalMessage.html". The extra attributes are kept as
  // its "AppendToURL".
  xcptref<Message> createMessage() const;
  xcptref<Message> createMessage(char const* body, char const* bodyType,
                                 char const* bodyEncoding) const;
  // send(createMessage()).
  XString send() const;
  // Uploads the message and its branch and returns the server's answer. Throws XException for a
  // mail without sender or recipient, or without a password while authenticating, before
  // anything is sent, and "Failed to send message while talking to server." when no answer came.
  XString send(xcptref<Message> message) const;

  // Body index of the message: the text as it is, in base64 (the content is already encoded),
  // or the bytes in base64 lines of 72 characters.
  void setTextBody(xcptref<Message> message, uint32_t index, char const* text, char const* type,
                   char const* fileName, char const* encoding) const;
  void setBody64(xcptref<Message> message, uint32_t index, char const* base64, char const* type,
                 char const* fileName) const;
  void setBinaryBody(xcptref<Message> message, uint32_t index, Buffer const& data,
                     char const* type, char const* fileName) const;

protected:
  // The file as body index, named fileName or, when that is empty, by the path's file name;
  // throws XException when neither gives a name.
  void addBodyFromFile(xcptref<Message> message, uint32_t index, char const* path,
                       char const* type, char const* fileName) const;
  // The upload address: through a proxy "http://" and the service's address first, then
  // "/postOffice?page=flashSession&function=putMessage&fromClient=1&to=", the recipients,
  // "&login=", the sender, "&vendor=Tormix&expert=PostOffice", "&password=" and the password
  // while authenticating, and the extra attributes (recipients, sender and password URL-safe).
  XString getURL() const;

private:
  XString appendToURL;
  bool authenticateFlag = true;
  XString password;
  Message::MessageType messageType = Message::kStandardMessage;
};
