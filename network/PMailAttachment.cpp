#include "network/PMailAttachment.h"

#include "network/PMail.h"

namespace {

constexpr char const* kContentEntry = "AttachmentContent";
constexpr char const* kFileNameEntry = "AttachmentFileName";
constexpr char const* kFilePathEntry = "AttachmentFilePath";
constexpr char const* kTypeEntry = "AttachmentType";

} // namespace

PMailAttachment::PMailAttachment() = default;

PMailAttachment::PMailAttachment(PMailAttachment const& other)
  : PIOobject(), content(other.content), encoding(other.encoding), fileName(other.fileName),
    filePath(other.filePath), type(other.type)
{
}

PMailAttachment& PMailAttachment::operator=(PMailAttachment const& other)
{
  content = other.content;
  encoding = other.encoding;
  fileName = other.fileName;
  filePath = other.filePath;
  type = other.type;
  return *this;
}

PMailAttachment::~PMailAttachment() = default;

bool PMailAttachment::hasFileName(char const* name) const
{
  return fileName == (name ? name : "");
}

bool PMailAttachment::hasType(char const* mimeType) const
{
  return type == (mimeType ? mimeType : "");
}

void PMailAttachment::initializeFrom(char const* fileName_, char const* content_, char const* filePath_,
                                     char const* type_, char const* encoding_)
{
  fileName = fileName_ ? fileName_ : "";
  content = content_ ? content_ : "";
  filePath = filePath_ ? filePath_ : "";
  type = type_ ? type_ : "";
  encoding = encoding_ ? encoding_ : "";
}

void PMailAttachment::takeContent(Buffer& encoded)
{
  content.trade(encoded);
}

PInOut::Status PMailAttachment::read(PInOut& pio)
{
  PInOut::Status status = pio.readLine();
  while (status == PInOut::kOK) {
    if (pio.isCmd(kContentEntry))
      status = pio.read(content);
    else if (pio.isCmd(kFileNameEntry))
      status = pio.read(fileName);
    else if (pio.isCmd(kFilePathEntry))
      status = pio.read(filePath);
    else if (pio.isCmd(kTypeEntry))
      status = pio.read(type);
    else
      break;
  }
  return status;
}

bool PMailAttachment::write(char const* name, PInOut& pio)
{
  if (!pio.write(name))
    return false;
  pio.indentIn();
  bool const written = pio.write(kContentEntry, content) && pio.write(kFileNameEntry, fileName) &&
                       pio.write(kFilePathEntry, filePath) && pio.write(kTypeEntry, type);
  pio.indentOut();
  return written;
}

PMailAttachments::PMailAttachments()
{
  setItemCommand("PMailAttachment");
}

PMailAttachments::~PMailAttachments()
{
  deleteAll();
}

PMailAttachment* PMailAttachments::addAttachment(char const* content, char const* type, char const* fileName,
                                                 char const* encoding)
{
  auto* attachment = new PMailAttachment;
  attachment->initializeFrom(fileName, content, nullptr, type, encoding);
  insert(attachment);
  return attachment;
}

PMailAttachment* PMailAttachments::addAttachmentFromFile(char const* path, char const* type, char const* fileName)
{
  auto* attachment = new PMailAttachment;
  attachment->initializeFrom(fileName, nullptr, path, type, PMail::kBase64encodingType);
  insert(attachment);
  return attachment;
}

PMailAttachment* PMailAttachments::findAttachment(char const* fileName, char const* type)
{
  MeatIter it = getFirstHook();
  while (!it.isNull()) {
    auto* attachment = dynamic_cast<PMailAttachment*>(getNext(it));
    if (attachment && attachment->hasFileName(fileName) && attachment->hasType(type))
      return attachment;
  }
  return nullptr;
}

PIOobject* PMailAttachments::createObject()
{
  return new PMailAttachment;
}
