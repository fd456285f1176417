#pragma once
// The persistent message of the system: every mail, chat line, queued request and incoming
// message is a Message or one of its subclasses, an item of the virtual file system that lives
// in folders (the outbox, the inbox, the sent folder, the folder of messages to dispatch).
//
// It declares no field: everything it holds is a named child value (table in the .cpp): its
// addressing, subject, status, kind and sending time, and a numbered list of bodies, each under
// element keys such as Body_0, BodyType_1, FileName_2. Body 0 is the text of the message; bodies
// 1, 2, ... without gaps are the attachments, the list ending at the first empty one. A mail
// whose HTML form travels as the attachment "originalMessage.html" begins its body 0 with
// kHTMLbodyAttached. A queued message is named after its sending time (YYYYMMDDhhmmss, maybe
// with "_" and a number), which stands for "DateTimeSent" while that is not set.
//
// The caller holds read access for the const operations and write access for the others.
#include "objects/services/SmartVFSItem.h"
#include "utility/CallBack.h"
#include "utility/PTime.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <cstdint>

class Dispatch;
class PMail;
class PMailAttachments;
class SmartString;

class Message : public SmartVFSItem
{
  SMART_CLASS(Message, SmartVFSItem)

public:
  enum MessageType : uint8_t
  {
    kStandardMessage = 1,      // mail composed in the messenger's mail window (the default)
    kQuickSendMessage = 2,     // mail sent from the messenger's quick-send box
    kChatLine = 3,
    kChatStart = 4,
    kChatClosed = 5,
    kChatTakenOver = 7,        // a chat start that an open chat window took over
    kWaitingAfterAnswer = 8,   // kind 1 or 2 mail left waiting after the server's answer
    kStandardNotAccepted = 9,  // kind 1 mail the server did not accept
    kQuickSendNotAccepted = 10 // kind 2 mail the server did not accept
  };

  static char const* const kTo;
  static char const* const kFrom;
  static char const* const kSubject;
  static char const* const kSendStatus;
  static char const* const kMessageType;
  static char const* const kOld;
  static char const* const kDateTimeSent;
  static char const* const kAppendToURL;
  static char const* const kBody;
  static char const* const kBodyType;
  static char const* const kBodyEncoding;
  static char const* const kFileName;
  static char const* const kLocation;
  static char const* const kDateDeleted;
  static char const* const kColumnPrefix;
  static char const* const kWaitingToBeSent;
  static char const* const kHTMLformatBodyFileName;
  static char const* const kHTMLbodyAttached;

  // The callback that plain incoming messages are dispatched to; the messenger sets it when it
  // starts. Empty until then.
  static CallBack MdeliverInstantMessageFn;

  // Addressing, kind and state; a value never set reads as its default.
  void setSender(char const* sender);
  XString getSender() const;
  void setRecipient(char const* recipient);
  XString getRecipient() const;
  void setSubject(char const* subject);
  XString getSubject() const;
  void setMessageType(MessageType type);
  MessageType getMessageType() const;
  bool isStandardMessage() const;
  bool isPartOfChatSession() const;
  void setSendStatus(char const* status);
  // kWaitingToBeSent while none is set.
  XString getSendStatus() const;
  void markAsOld();
  bool isOld() const;
  void setAppendToURL(char const* text);
  // The extra display column name ("COLUMN_" + name).
  void setColumn(char const* name, char const* value);
  // The column named Location; it must exist ("NULL SmartRef read dereference" otherwise).
  XString getLocation() const;

  // "DateTimeSent", else the time that the message's name gives (the part before "_"); the
  // unset time when the name gives none.
  PTime getDateTimeSent() const;
  // The sending time formatted with format (null: PTime::kDateTimeFormat[1]).
  XString getTimeString(char const* format) const;
  // from <= sent < to.
  bool isInDateRange(PTime& from, PTime& to) const;

  // Body index: its text, its type and encoding (stored in lower case) and, when fileName is
  // not null, its file name.
  void setBody(uint32_t index, char const* body, char const* type, char const* fileName,
               char const* encoding);
  XString getBody(uint32_t index) const;
  XString getBodyType(uint32_t index) const;
  XString getBodyEncoding(uint32_t index) const;
  XString getFileNameAt(uint32_t index) const;
  // The children named Body_n.
  uint32_t getNumBodies() const;
  // Body and BodyType of index both exist.
  bool hasBody(uint32_t index) const;
  bool isBodyOfType(uint32_t index, char const* type) const;
  // Body 0 into out when it exists and is "text/plain".
  bool getBodyText(XString& out) const;
  // The same, out sharing the stored string instead of a copy.
  void shareBodyText(SmartString& out) const;
  // "text/plain" and "text/html".
  static bool IsBodyTypeText(char const* type);
  // The text in body 0, in the subject, ignoring case.
  bool isStringInBody(char const* text) const;
  bool isStringInSubject(char const* text) const;

  // Attachments: bodies 1, 2, ... as long as they have a file name; without includeHTMLcopy
  // the first "originalMessage.html" is not counted.
  uint32_t getNumAttachments(bool includeHTMLcopy) const;
  // Bodies, types, encodings or file names of bodies 1, 2, ..., each list up to its own first
  // empty value.
  XStringList getAttachmentList() const;
  XStringList getAttachmentTypeList() const;
  XStringList getAttachmentEncodingTypeList() const;
  XStringList getAttachmentFileNameList() const;
  // out becomes the attachments, without the HTML copy when skipHTMLcopy and body 0 carries
  // the marker. Always true.
  bool getAttachments(PMailAttachments& out, bool skipHTMLcopy) const;
  // The k-th attachment of list becomes body k.
  void setAttachments(PMailAttachments& list);
  // The HTML copy becomes mail's HTML body, every other attachment one of its attachments.
  void copyAttachmentsTo(PMail& mail) const;
  // The index of the highest body that is the "text/html" "originalMessage.html"; -1 for none.
  int32_t hasAnHTMLbody() const;
  XString getHTMLbody() const;

  // The header block: To, From, Subject and the sending time in the member's time format, as
  // lines or (plain false) as an HTML table whose values are escaped.
  XString getSummary(bool plain) const;
  // The message viewer's text: the header block, then the HTML copy alone when body 0 carries
  // the marker, else every text and HTML body in turn (text bodies wrapped at 80 columns and,
  // outside plain, escaped and framed). Image tags are made inert.
  XString getAsHTML(bool border, bool plain) const;
  // A new, transient message with the addressing, body 0, kind, status and time of this one.
  xcptref<SmartObject> summarize() const override;
  // The name of folder's last child in name order; empty for a null or empty folder.
  static XString GetLastMessage(xcptref<SmartObject> folder);

  // out becomes the callback that an incoming message of this class is dispatched to, with
  // dispatch as its argument: MdeliverInstantMessageFn here.
  virtual void getDispatcher(CallBack& out, Dispatch* dispatch) const;

protected:
  // Every "<img" (any case) becomes "<!mg", so that the viewer loads no image.
  void RemoveImageTags(XString& text) const;

private:
  XString elementText(char const* key, uint32_t index) const;
  // The values key_1, key_2, ... up to the first empty one.
  XStringList attachmentValues(char const* key) const;
};
