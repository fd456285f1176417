#include "messengerdata/Veskmail.h"

#include "messengerdata/Messages.h"
#include "messengerdata/Messenger.h"
#include "network/PMailAttachment.h"
#include "network/PSocket.h"
#include "network/ServerComm.h"
#include "platform/odb/socket.h"
#include "utility/FileFP.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

#include <cstdlib>
#include <memory>

namespace {

constexpr uint32_t kBase64LineLength = 72;

bool isURLsafeByte(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.' || c == '/' || c == '+';
}

bool isHexDigitByte(char c)
{
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// One name or value in URL-safe form from p on; p is left after it. False for an empty name or a
// "%" without two hexadecimal digits.
bool skipURLsafeText(char const*& p, bool mayBeEmpty)
{
  char const* const start = p;
  while (*p) {
    if (isURLsafeByte(*p))
      ++p;
    else if (*p == '%' && isHexDigitByte(p[1]) && isHexDigitByte(p[2]))
      p += 3;
    else
      break;
  }
  return mayBeEmpty || p != start;
}

// "&name=value" pairs, names and values in the form Stringer::MakeURLsafe writes.
bool isURLattributeText(char const* text)
{
  char const* p = text;
  while (*p) {
    if (*p++ != '&' || !skipURLsafeText(p, false) || *p++ != '=' || !skipURLsafeText(p, true))
      return false;
  }
  return true;
}

XString urlSafe(char const* text)
{
  XString safe(text);
  Stringer::MakeURLsafe(safe);
  return safe;
}

} // namespace

Veskmail::Veskmail(char const* attributes) : PMail(nullptr, nullptr), appendToURL(attributes)
{
  if (!isURLattributeText(appendToURL))
    throw XException("Error: Veskmail. The extra address attributes of the mail were refused: "
                     "they must be \"&name=value\" pairs in URL-safe form.");
}

Veskmail::~Veskmail() = default;

void Veskmail::authenticate(bool on)
{
  authenticateFlag = on;
}

void Veskmail::setSender(char const* sender, char const* memberPassword)
{
  PMail::setSender(sender);
  password = memberPassword;
}

void Veskmail::setMessageType(Message::MessageType type)
{
  messageType = type;
}

XString Veskmail::getURL() const
{
  XString url;
  if (ServerComm::IsUsingProxy())
    url << "http://" << ServerComm::GetServerPort();
  url << "/postOffice?page=flashSession&function=putMessage&fromClient=1&to="
      << urlSafe(getRecipient()).getConst() << "&login=" << urlSafe(getSender()).getConst()
      << "&vendor=" << Messenger::kVendor << "&expert=" << Messages::kSystem;
  if (authenticateFlag)
    url << "&password=" << urlSafe(password).getConst();
  if (!appendToURL.isEmpty())
    url << appendToURL.getConst();
  return url;
}

XString Veskmail::send() const
{
  return send(createMessage());
}

XString Veskmail::send(xcptref<Message> message) const
{
  XString const url = getURL();
  XString const recipient = getRecipient();
  XString const sender = getSender();
  if (sender.isEmpty() || recipient.isEmpty() || (authenticateFlag && password.isEmpty()))
    throw XException("Error: Veskmail::send(MessageRef). Invalid arguments used ")
        << "in email. to: " << recipient.getConst() << ", from: " << sender.getConst() << ", "
        << "authenticate flag: " << (authenticateFlag ? "TRUE" : "FALSE");

  XString text;
  message->exportTo(text);
  PSocket socket;
  ServerComm::ConnectToServerOrProxy(socket, "send message");
  XString const keyLine = ServerComm::IdempotencyKey::NextHeaderLine();
  size_t length = 0;
  std::unique_ptr<char, decltype(&std::free)> answer(nullptr, &std::free);
  std::unique_ptr<char, decltype(&std::free)> header(nullptr, &std::free);
  {
    ServerComm::ExchangeUnderWay const exchanging(socket.get());
    char* received = nullptr;
    answer.reset(socket->putToURL(ServerComm::GetServerPort(), url, text.getConst(), text.getLength(), length, 0,
                                  &received, keyLine.isEmpty() ? nullptr : keyLine.getConst()));
    header.reset(received);
  }
  if (!answer)
    throw XException("Failed to send message while talking to server.");
  ServerComm::AnswerCame(header.get(), answer.get());
  XString result;
  result.copyString(answer.get(), static_cast<uint32_t>(length));
  return result;
}

xcptref<Message> Veskmail::createMessage() const
{
  return createMessage(*this, kDefaultBodyType, kDefaultBodyEncodingType);
}

xcptref<Message> Veskmail::createMessage(char const* body, char const* bodyType,
                                         char const* bodyEncoding) const
{
  xcptref<Message> const message(new Message());
  {
    xcptref<Message>::WriteAccess const mail(message);
    if (!appendToURL.isEmpty())
      mail->setAppendToURL(appendToURL);
    mail->setMessageType(messageType);
    mail->setRecipient(getRecipient());
    mail->setSender(getSender());
    mail->setSubject(getSubject());
    mail->setBody(0, body, bodyType, nullptr, bodyEncoding);
  }
  uint32_t index = 1;
  PMailAttachments const& attachments = getAttachments();
  MeatIter it = attachments.getFirstHook();
  while (PIOobject* item = attachments.getNext(it)) {
    auto const* attachment = static_cast<PMailAttachment const*>(item);
    if (*attachment->getContent())
      setTextBody(message, index, attachment->getContent(), attachment->getType(),
                  attachment->getFileName(), attachment->getEncoding());
    else
      addBodyFromFile(message, index, attachment->getFilePath(), attachment->getType(),
                      attachment->getFileName());
    ++index;
  }
  if (hasHtmlBody())
    modify(message)->setBody(index, getHtmlBody(), "text/html", Message::kHTMLformatBodyFileName,
                             k7bitEncodingType);
  return message;
}

void Veskmail::setTextBody(xcptref<Message> message, uint32_t index, char const* text,
                           char const* type, char const* fileName, char const* encoding) const
{
  modify(message)->setBody(index, text, type, fileName, encoding);
}

void Veskmail::setBody64(xcptref<Message> message, uint32_t index, char const* base64,
                         char const* type, char const* fileName) const
{
  setTextBody(message, index, base64, type, fileName, kBase64encodingType);
}

void Veskmail::setBinaryBody(xcptref<Message> message, uint32_t index, Buffer const& data,
                             char const* type, char const* fileName) const
{
  Buffer base64;
  data.copyToBase64(base64, kBase64LineLength);
  setBody64(message, index, base64.getConst(), type, fileName);
}

void Veskmail::addBodyFromFile(xcptref<Message> message, uint32_t index, char const* path,
                               char const* type, char const* fileName) const
{
  // The name first: a path that ends in a separator names a folder, which cannot be read.
  XString name(fileName);
  if (name.isEmpty())
    name = FileFP::FindFilename(path);
  if (name.isEmpty())
    throw XException("Could not extract the filename from the path \"") << path << "\".";
  bool const text = !FileFP::IsBinary(type);
  Buffer content;
  FileFP::ReadFromFile(path, content, text);
  if (text)
    setTextBody(message, index, content.getConst(), type, name, k7bitEncodingType);
  else
    setBinaryBody(message, index, content, type, name);
}
