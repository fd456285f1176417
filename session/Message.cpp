#include "session/Message.h"

#include "network/HTMLcontent.h"
#include "network/MIMEFilter.h"
#include "network/PMail.h"
#include "network/PMailAttachment.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartValue.h"
#include "utility/AsciiCase.h"
#include "utility/Stringer.h"

#include <cstring>
#include <exception>
#include <strings.h>

SMART_REGISTER_CLASS(Message)

// The values of a message and what they read as while unset:
//   "To", "From", "Subject"   strings                                  ""
//   "SendStatus"              the outbox's delivery state              "Waiting To Be Sent"
//   "MessageType"             unsigned 8-bit MessageType               1
//   "Old"                     boolean, the member has seen it          false
//   "DateTimeSent"            unsigned 32-bit UTC seconds              the time of the name
//   "AppendToURL"             text the outbox appends to its request   ""
//   Body_i, BodyType_i, BodyEncoding_i, FileName_i                     ""
//   "COLUMN_" + name          an extra display column
char const* const Message::kTo = "To";
char const* const Message::kFrom = "From";
char const* const Message::kSubject = "Subject";
char const* const Message::kSendStatus = "SendStatus";
char const* const Message::kMessageType = "MessageType";
char const* const Message::kOld = "Old";
char const* const Message::kDateTimeSent = "DateTimeSent";
char const* const Message::kAppendToURL = "AppendToURL";
char const* const Message::kBody = "Body";
char const* const Message::kBodyType = "BodyType";
char const* const Message::kBodyEncoding = "BodyEncoding";
char const* const Message::kFileName = "FileName";
char const* const Message::kLocation = "Location";
char const* const Message::kDateDeleted = "DateDeleted";
char const* const Message::kColumnPrefix = "COLUMN_";
char const* const Message::kWaitingToBeSent = "Waiting To Be Sent";
char const* const Message::kHTMLformatBodyFileName = "originalMessage.html";
char const* const Message::kHTMLbodyAttached =
    "<An HTML version of this message is attached as \"originalMessage.html\">\n\n";

CallBack Message::MdeliverInstantMessageFn;

namespace {

constexpr uint8_t kDefaultMessageType = Message::kStandardMessage;
constexpr uint32_t kWrapColumns = 80;
constexpr uint32_t kLabelWidth = 10;
char const* const kImageTag = "<img";

XString lowered(char const* text)
{
  XString copy(text ? text : "");
  copy.toLower();
  return copy;
}

char const* orEmpty(char const* text)
{
  return text ? text : "";
}

// The bytes that a body's transfer encoding stands for, up to the first zero byte.
XString decodedBody(XString const& body, char const* encoding)
{
  Buffer data;
  data.copyString(body.getConst());
  MIMEFilter::ConvertToBinary(data, encoding);
  char const* bytes = data.get();
  XString text;
  if (bytes)
    text.copyString(bytes, static_cast<uint32_t>(strnlen(bytes, data.getCapacity())));
  return text;
}

XString htmlSafe(char const* text)
{
  XString safe(text);
  Stringer::MakeHTMLsafe(safe);
  return safe;
}

XString label(char const* text)
{
  XString padded(text);
  padded.padTo(kLabelWidth, ' ', true);
  return padded;
}

bool beginsWith(XString const& text, char const* start)
{
  return std::strncmp(text.getConst(), start, std::strlen(start)) == 0;
}

} // namespace

bool Message::write(char const*, GOODSinOut&)
{
  return true;
}

// ---- Addressing, kind and state -----------------------------------------------------------

void Message::setSender(char const* sender)
{
  setValue(kFrom, orEmpty(sender));
}

XString Message::getSender() const
{
  return getXString(kFrom, "");
}

void Message::setRecipient(char const* recipient)
{
  setValue(kTo, orEmpty(recipient));
}

XString Message::getRecipient() const
{
  return getXString(kTo, "");
}

void Message::setSubject(char const* subject)
{
  setValue(kSubject, orEmpty(subject));
}

XString Message::getSubject() const
{
  return getXString(kSubject, "");
}

void Message::setMessageType(MessageType type)
{
  setValue(kMessageType, static_cast<uint8_t>(type));
}

Message::MessageType Message::getMessageType() const
{
  return static_cast<MessageType>(getUint8(kMessageType, kDefaultMessageType));
}

bool Message::isStandardMessage() const
{
  MessageType const type = getMessageType();
  return type == kStandardMessage || type == kQuickSendMessage;
}

bool Message::isPartOfChatSession() const
{
  MessageType const type = getMessageType();
  return type == kChatLine || type == kChatStart || type == kChatClosed || type == kChatTakenOver;
}

void Message::setSendStatus(char const* status)
{
  setValue(kSendStatus, orEmpty(status));
}

XString Message::getSendStatus() const
{
  return getXString(kSendStatus, kWaitingToBeSent);
}

void Message::markAsOld()
{
  setValue(kOld, true);
}

bool Message::isOld() const
{
  return getBoolean(kOld, false);
}

void Message::setAppendToURL(char const* text)
{
  setValue(kAppendToURL, orEmpty(text));
}

void Message::setColumn(char const* name, char const* value)
{
  XString key(kColumnPrefix);
  key << orEmpty(name);
  setValue(key, orEmpty(value));
}

XString Message::getLocation() const
{
  XString key(kColumnPrefix);
  key << kLocation;
  return getChildWithName(key)->getXString(nullptr, "");
}

PTime Message::getDateTimeSent() const
{
  PTime sent;
  SmartData stored;
  if (get(kDateTimeSent, stored)) {
    sent.setUTC(stored.getUint32());
    return sent;
  }
  XString name;
  getName(name);
  try {
    if (SmartMember::HasElementIndex(name)) {
      XString base;
      SmartMember::FromElementName(name, &base, nullptr);
      name = base;
    }
    sent.initializeFromYYYYMMDDHHMMSS(name);
  } catch (std::exception const&) {
    sent.setToTime0();
  }
  return sent;
}

XString Message::getTimeString(char const* format) const
{
  return getDateTimeSent().toString(format ? format : PTime::kDateTimeFormat[1],
                                    PTime::kDefaultMaxDateStringLen);
}

bool Message::isInDateRange(PTime& from, PTime& to) const
{
  PTime const sent = getDateTimeSent();
  return from <= sent && sent < to;
}

// ---- Bodies -------------------------------------------------------------------------------

XString Message::elementText(char const* key, uint32_t index) const
{
  return getXString(SmartMember::GetElementName(key, index), "");
}

void Message::setBody(uint32_t index, char const* body, char const* type, char const* fileName,
                      char const* encoding)
{
  setValue(SmartMember::GetElementName(kBody, index), orEmpty(body));
  setValue(SmartMember::GetElementName(kBodyType, index), lowered(type).getConst());
  setValue(SmartMember::GetElementName(kBodyEncoding, index), lowered(encoding).getConst());
  if (fileName)
    setValue(SmartMember::GetElementName(kFileName, index), fileName);
}

XString Message::getBody(uint32_t index) const
{
  return elementText(kBody, index);
}

XString Message::getBodyType(uint32_t index) const
{
  return elementText(kBodyType, index);
}

XString Message::getBodyEncoding(uint32_t index) const
{
  return elementText(kBodyEncoding, index);
}

XString Message::getFileNameAt(uint32_t index) const
{
  return elementText(kFileName, index);
}

// The children are walked from "Body_" on in name order; other names with "_" (the display
// columns among them) are not element names of the bodies and are passed by.
uint32_t Message::getNumBodies() const
{
  XString prefix(kBody);
  prefix << "_";
  uint32_t count = 0;
  for (SmartIterator it = getIterToOrAfter(prefix); !it.isNull();) {
    XString name;
    it.copyName(name);
    it.next(nullptr);
    if (!name.startsWith(prefix))
      break;
    char const* index = name.getConst() + prefix.getLength();
    if (*index && std::strspn(index, "0123456789") == std::strlen(index))
      ++count;
  }
  return count;
}

bool Message::hasBody(uint32_t index) const
{
  return hasChild(SmartMember::GetElementName(kBody, index)) &&
         hasChild(SmartMember::GetElementName(kBodyType, index));
}

bool Message::isBodyOfType(uint32_t index, char const* type) const
{
  return getBodyType(index) == orEmpty(type);
}

bool Message::getBodyText(XString& out) const
{
  if (!hasChild(SmartMember::GetElementName(kBody, 0)) || !isBodyOfType(0, HTMLcontent::kTextPlain))
    return false;
  out = getBody(0);
  return true;
}

void Message::shareBodyText(SmartString& out) const
{
  if (!isBodyOfType(0, HTMLcontent::kTextPlain))
    return;
  xcptref<SmartObject> const body = getChildWithName(SmartMember::GetElementName(kBody, 0));
  if (body && body->isDerivedFrom(SmartStringValue::GetType()))
    xcptref<SmartStringValue>(body)->shareString(out);
}

bool Message::IsBodyTypeText(char const* type)
{
  return type && (std::strcmp(type, HTMLcontent::kTextPlain) == 0 || std::strcmp(type, HTMLcontent::kTextHTML) == 0);
}

bool Message::isStringInBody(char const* text) const
{
  return getBody(0).find(orEmpty(text), true) >= 0;
}

bool Message::isStringInSubject(char const* text) const
{
  return getSubject().find(orEmpty(text), true) >= 0;
}

// ---- Attachments --------------------------------------------------------------------------

uint32_t Message::getNumAttachments(bool includeHTMLcopy) const
{
  uint32_t count = 0;
  bool skipped = includeHTMLcopy;
  for (uint32_t i = 1;; ++i) {
    XString const name = getFileNameAt(i);
    if (name.isEmpty())
      return count;
    if (!skipped && name == kHTMLformatBodyFileName)
      skipped = true;
    else
      ++count;
  }
}

XStringList Message::attachmentValues(char const* key) const
{
  XStringList values;
  for (uint32_t i = 1;; ++i) {
    XString const value = elementText(key, i);
    if (value.isEmpty())
      return values;
    values.addLast(value);
  }
}

XStringList Message::getAttachmentList() const
{
  return attachmentValues(kBody);
}

XStringList Message::getAttachmentTypeList() const
{
  return attachmentValues(kBodyType);
}

XStringList Message::getAttachmentEncodingTypeList() const
{
  return attachmentValues(kBodyEncoding);
}

XStringList Message::getAttachmentFileNameList() const
{
  return attachmentValues(kFileName);
}

bool Message::getAttachments(PMailAttachments& out, bool skipHTMLcopy) const
{
  int32_t htmlCopy = hasAnHTMLbody();
  if (htmlCopy >= 0 && !beginsWith(getBody(0), kHTMLbodyAttached))
    htmlCopy = -1;
  out.deleteAll();
  for (uint32_t i = 1;; ++i) {
    XString const body = getBody(i);
    if (body.isEmpty())
      return true;
    if (skipHTMLcopy && int32_t(i) == htmlCopy)
      continue;
    auto* attachment = new PMailAttachment();
    attachment->initializeFrom(getFileNameAt(i), body, nullptr, getBodyType(i), getBodyEncoding(i));
    out.insert(attachment);
  }
}

void Message::setAttachments(PMailAttachments& list)
{
  uint32_t k = 1;
  MeatIter it = list.getFirstHook();
  while (PIOobject* item = list.getNext(it)) {
    auto const* attachment = static_cast<PMailAttachment const*>(item);
    setBody(k++, attachment->getContent(), attachment->getType(), attachment->getFileName(),
            attachment->getEncoding());
  }
}

void Message::copyAttachmentsTo(PMail& mail) const
{
  XStringList bodies = getAttachmentList();
  XStringList types = getAttachmentTypeList();
  XStringList names = getAttachmentFileNameList();
  int32_t const html = names.getIndex(kHTMLformatBodyFileName);
  if (html >= 0) {
    mail.setHtmlBody(bodies.getAtIndex(uint32_t(html)));
    for (XStringList* list : {&bodies, &types, &names})
      if (uint32_t(html) < list->getLength())
        list->removeAt(uint32_t(html));
  }
  for (uint32_t i = 0; i < bodies.getLength(); ++i)
    mail.addAttachment64(bodies.getAtIndex(i), types.getAtIndex(i), names.getAtIndex(i));
}

int32_t Message::hasAnHTMLbody() const
{
  for (uint32_t i = getNumAttachments(true); i >= 1; --i)
    if (getBodyType(i) == HTMLcontent::kTextHTML && getFileNameAt(i) == kHTMLformatBodyFileName)
      return int32_t(i);
  return -1;
}

XString Message::getHTMLbody() const
{
  int32_t const index = hasAnHTMLbody();
  return index < 0 ? XString() : getBody(uint32_t(index));
}

// ---- Views --------------------------------------------------------------------------------

XString Message::getSummary(bool plain) const
{
  char const* const labels[] = {"To:", "From:", "Subject:", "Date:"};
  XString const values[] = {getRecipient(), getSender(), getSubject(),
                            getDateTimeSent().toString(nullptr, PTime::kDefaultMaxDateStringLen)};
  XString text;
  if (!plain)
    text << "<TABLE>\n<TR><TD WIDTH=80><b>";
  for (size_t i = 0; i < 4; ++i) {
    bool const last = i == 3;
    text << label(labels[i]).getConst();
    if (plain) {
      text << values[i].getConst() << (last ? "\n\n\n" : "\n");
      continue;
    }
    text << "</b></TD><TD>" << htmlSafe(values[i]).getConst() << (last ? "\n\n\n" : "\n");
    text << (last ? "</TD></TR>\n</TABLE>\n" : "</TD></TR>\n<TR><TD WIDTH=80><b>");
  }
  return text;
}

XString Message::getAsHTML(bool border, bool plain) const
{
  char const* const borderValue = border ? "1" : "0";
  XString text = getSummary(plain);
  int32_t const htmlCopy = hasAnHTMLbody();
  if (htmlCopy >= 0 && beginsWith(getBody(0), kHTMLbodyAttached)) {
    uint32_t const h = uint32_t(htmlCopy);
    text << decodedBody(getBody(h), getBodyEncoding(h)).getConst();
    RemoveImageTags(text);
    return text;
  }
  uint32_t const bodies = getNumBodies();
  for (uint32_t i = 0; i < bodies; ++i) {
    XString const body = decodedBody(getBody(i), getBodyEncoding(i));
    XString const type = getBodyType(i);
    if (type == HTMLcontent::kTextPlain) {
      if (!plain)
        text << "<HR><TABLE BORDER=" << borderValue << "><TR><TD><PRE>\n";
      XStringList lines;
      lines.wrap(body, kWrapColumns);
      XString wrapped;
      lines.cat(wrapped, '\n');
      text << (plain ? wrapped : htmlSafe(wrapped)).getConst() << "\n";
      if (!plain)
        text << "</PRE></TD></TR></TABLE>\n";
    } else if (type == HTMLcontent::kTextHTML) {
      if (!plain)
        text << "<HR><TABLE BORDER=" << borderValue << "><TR><TD>\n";
      text << body.getConst() << "\n";
      if (!plain)
        text << "</TD></TR></TABLE>\n";
    } else {
      continue;
    }
    RemoveImageTags(text);
  }
  return text;
}

void Message::RemoveImageTags(XString& text) const
{
  std::string_view const all(text.getConst(), text.getLength());
  for (size_t at = AsciiCase::find(all, kImageTag); at != std::string_view::npos; at = AsciiCase::find(all, kImageTag, at + 1))
    text.setAt(uint32_t(at + 1), '!');
}

xcptref<SmartObject> Message::summarize() const
{
  xcptref<Message> const made(new Message());
  xcptref<Message>::WriteAccess summary(made);
  summary->setRecipient(getRecipient());
  summary->setSender(getSender());
  summary->setSubject(getSubject());
  summary->setBody(0, getBody(0), getBodyType(0), nullptr, getBodyEncoding(0));
  summary->setMessageType(getMessageType());
  summary->setSendStatus(getSendStatus());
  XString const fileNameKey = SmartMember::GetElementName(kFileName, 0);
  if (hasChild(fileNameKey))
    summary->setValue(fileNameKey, getXString(fileNameKey, "").getConst());
  SmartData sent;
  if (get(kDateTimeSent, sent))
    summary->setValue(kDateTimeSent, sent.getUint32());
  return made;
}

XString Message::GetLastMessage(xcptref<SmartObject> folder)
{
  XString name;
  if (folder)
    folder->getLastAbstractChild(&name);
  return name;
}

void Message::getDispatcher(CallBack& out, Dispatch* dispatch) const
{
  out = MdeliverInstantMessageFn;
  out.setArgument(dispatch);
}
