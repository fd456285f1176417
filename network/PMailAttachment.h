#pragma once
#include "utility/PIOobject.h"
#include "utility/XString.h"

// One attachment of a mail: its encoded content (or a file to read it from when sending), the
// value of its "Content-Transfer-Encoding", its file name and MIME type. It travels inside
// stored messages in the PInOut text form; the encoding is not stored.
class PMailAttachment : public PIOobject
{
public:
  PMailAttachment();
  PMailAttachment(PMailAttachment const& other);
  PMailAttachment& operator=(PMailAttachment const& other);
  ~PMailAttachment() override;

  char const* getContent() const { return content; }
  char const* getEncoding() const { return encoding; }
  char const* getFileName() const { return fileName; }
  char const* getFilePath() const { return filePath; }
  char const* getType() const { return type; }
  // Exact comparisons.
  bool hasFileName(char const* name) const;
  bool hasType(char const* mimeType) const;

  // A null argument leaves that field empty.
  void initializeFrom(char const* fileName, char const* content, char const* filePath, char const* type,
                      char const* encoding);
  // The content taken over from encoded (a terminated text), which gets this attachment's
  // former content in exchange: a large attachment's text is not copied.
  void takeContent(Buffer& encoded);

  // Called with the attachment's name line current; reads its entries in any order and leaves
  // the first other line current.
  PInOut::Status read(PInOut& pio) override;
  // The name line, then the content, file name, file path and type one level deeper; false at
  // the first failed write.
  bool write(char const* name, PInOut& pio) override;

private:
  XString content;
  XString encoding;
  XString fileName;
  XString filePath;
  XString type;
};

// The attachments of a mail, in order. It owns them.
class PMailAttachments : public PIOobjects
{
public:
  PMailAttachments();
  ~PMailAttachments() override;

  PMailAttachment* addAttachment(char const* content, char const* type, char const* fileName,
                                 char const* encoding);
  // No content: the file at path is read when the mail is sent. Encoding "base64".
  PMailAttachment* addAttachmentFromFile(char const* path, char const* type, char const* fileName);
  // The first attachment with exactly that file name and type; null when there is none.
  PMailAttachment* findAttachment(char const* fileName, char const* type);

  PIOobject* createObject() override;
};
