#include "officedata/documents/DigitalItem.h"

#include "objects/model/SmartString.h"
#include "objects/model/SmartValue.h"
#include "officedata/documents/MemberKey.h"
#include "officedata/documents/ReplacingFile.h"
#include "utility/FileFP.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

SMART_REGISTER_CLASS(DigitalItem)

namespace {

constexpr size_t kDataFileBlock = 65536;

char const* itemTextOrEmpty(char const* text)
{
  return text ? text : "";
}

[[noreturn]] void throwItemReadError(char const* file)
{
  throw XException() << "Error reading \"" << itemTextOrEmpty(file) << "\".";
}

// The text of a stored chunk; kDamagedError for a node that is no string value.
XString storedChunkText(xcptref<SmartObject> const& node)
{
  if (!node->isOfType(SmartStringValue::GetType()))
    throw XException(DigitalItem::kDamagedError);
  SmartString shared;
  xcptref<SmartStringValue>(node)->shareString(shared);
  XString text;
  shared.copyTo(text);
  return text;
}

// Every non-overlapping occurrence of from, left to right, replaced by to; a replacement is
// never scanned again. Works on bytes, so that zero bytes of a binary document stay.
void replaceInDocument(std::string& content, std::string_view from, std::string_view to)
{
  std::string result;
  size_t start = 0;
  for (size_t at = content.find(from); at != std::string::npos; at = content.find(from, start)) {
    result.append(content, start, at - start);
    result.append(to);
    start = at + from.size();
  }
  if (start == 0)
    return;
  result.append(content, start, std::string::npos);
  content.swap(result);
}

} // namespace

bool DigitalItem::write(char const*, GOODSinOut&)
{
  return true;
}

// ---- Values ---------------------------------------------------------------------------------

XString DigitalItem::getMIMEtype() const
{
  return getXString(kMIMEtype, "");
}

XString DigitalItem::getItemName() const
{
  XString name = hasChild(kItemName) ? getXString(kItemName, "") : XString();
  if (name.isEmpty())
    getName(name);
  return name;
}

uint64_t DigitalItem::getItemSize() const
{
  return getUint64(kSize, 0);
}

void DigitalItem::setItemSize(uint64_t size)
{
  setValue(kSize, size);
}

bool DigitalItem::isMaster() const
{
  return getUint64(kIsMaster, 0) != 0;
}

bool DigitalItem::isShared() const
{
  return hasChild(kSharedLinkPaths);
}

XString DigitalItem::getEditor() const
{
  xcptref<SmartObject> const editor = getChildWithName(kEditor);
  if (!editor || !editor->isDerivedFrom(SmartValue::GetType()))
    return XString();
  return getXString(kEditor, "");
}

void DigitalItem::setEditor(char const* member)
{
  setValue(kEditor, itemTextOrEmpty(member));
}

void DigitalItem::setFiler(char const* member)
{
  setValue(kFiler, itemTextOrEmpty(member));
}

void DigitalItem::setCreatedDate(uint32_t utc)
{
  setValue(kCreated, utc);
}

void DigitalItem::setModifiedDate(uint32_t utc)
{
  setValue(kModified, utc);
}

bool DigitalItem::isEncrypted() const
{
  return getUint64(kEncrypted, 0) != 0;
}

bool DigitalItem::isCompressed() const
{
  return getUint64(kCompressed, 0) != 0;
}

bool DigitalItem::IsDigitalItem(xcptref<SmartObject> object)
{
  if (!object)
    return false;
  if (object->isDerivedFrom(GetType()))
    return true;
  return object->isOfType(SmartObject::GetType()) && object->getUint64(kBinItemType, 0) == kBinTypeItem;
}

// ---- The member's key -------------------------------------------------------------------------

void DigitalItem::SetEncryptionKey(char const* key)
{
  MemberKey::Set(key);
}

XString DigitalItem::GetEncryptionKey()
{
  return MemberKey::GetText();
}

bool DigitalItem::HasEncryptionKey()
{
  return MemberKey::IsSet();
}

// ---- Chunks ----------------------------------------------------------------------------------

uint32_t DigitalItem::getNumChunks() const
{
  xcptref<SmartObject> const data = getChildWithName(kData);
  if (!data)
    return 0;
  if (data->isDerivedFrom(SmartValue::GetType()))
    return 1;
  return data->getNumChildren();
}

XString DigitalItem::GetChunkName(uint32_t index)
{
  char name[32];
  std::snprintf(name, sizeof name, "Chunk%08u", unsigned(index));
  return XString(name);
}

xcptref<SmartObject> DigitalItem::getChunkNode(uint32_t chunk) const
{
  xcptref<SmartObject> const data = getChildWithName(kData);
  if (!data)
    return nullptr;
  if (data->isDerivedFrom(SmartValue::GetType()))
    return chunk == 0 ? data : nullptr;
  return data->getChildWithName(GetChunkName(chunk));
}

void DigitalItem::storeChunk(uint32_t chunk, XString const& text)
{
  xcptref<SmartObject> data = getChildWithName(kData);
  bool const single = data && data->isDerivedFrom(SmartValue::GetType());
  if (chunk == 0 && (!data || single)) {
    setValue(kData, text.getConst());
    return;
  }
  if (!data || single) {
    xcptref<SmartObject> const container(new SmartObject());
    if (data)
      giveChild(kData, container, GetChunkName(0));
    addChild(kData, container);
    data = container;
  }
  modify(data)->setValue(GetChunkName(chunk), text.getConst());
}

void DigitalItem::setMarks(bool encrypted, bool compressed)
{
  setValue(kEncrypted, uint8_t(encrypted ? 1 : 0));
  setValue(kCompressed, uint8_t(compressed ? 1 : 0));
}

void DigitalItem::setItem(Buffer const& content, bool encrypt, uint32_t chunk)
{
  bool compressed = false;
  if (chunk == 0) {
    bool const encrypted = encrypt && HasEncryptionKey();
    XString const text = EncodeChunk(content, encrypted, true, compressed);
    storeChunk(0, text);
    setMarks(encrypted, compressed);
    return;
  }
  storeChunk(chunk, EncodeChunk(content, isEncrypted(), false, compressed));
}

bool DigitalItem::getItem(Buffer& content, uint32_t chunk) const
{
  content.setCapacity(0);
  bool const encrypted = isEncrypted();
  if (encrypted && !HasEncryptionKey())
    throw XException(kNoKeyToViewError);
  xcptref<SmartObject> const node = getChunkNode(chunk);
  if (!node)
    return true;
  return DecodeChunk(storedChunkText(node), encrypted, chunk == 0 && isCompressed(), content);
}

void DigitalItem::decodeChunkForWriting(uint32_t chunk, Buffer& bytes) const
{
  xcptref<SmartObject> const node = getChunkNode(chunk);
  if (!node)
    throw XException(kDamagedError);
  if (!DecodeChunk(storedChunkText(node), isEncrypted(), chunk == 0 && isCompressed(), bytes))
    throw XException(kWrongKeyError);
}

// ---- Files -----------------------------------------------------------------------------------

void DigitalItem::readDataFromFile(char const* file, bool encrypt)
{
  FileFP source;
  if (!file || !source.open(file, "rb", false))
    throwItemReadError(file);
  int64_t const length = source.getLength();
  if (length < 0)
    throwItemReadError(file);

  if (uint64_t(length) <= kChunkSize) {
    Buffer content;
    if (!source.readInto(content, false))
      throwItemReadError(file);
    source.close();
    // Encoded before the old data go, so that a failure leaves the item as it was.
    bool const encrypted = encrypt && HasEncryptionKey();
    bool compressed = false;
    XString const text = EncodeChunk(content, encrypted, true, compressed);
    releaseItemData();
    storeChunk(0, text);
    setMarks(encrypted, compressed);
    setItemSize(content.getCapacity());
    return;
  }

  XString copy;
  try {
    copy = source.copyIntoTempFile(0);
  } catch (XException const&) {
    throwItemReadError(file);
  }
  int64_t const copied = FileFP::GetFileLength(copy);
  if (copied < 0) {
    FileFP::DeleteDiskFile(copy);
    throwItemReadError(file);
  }
  releaseItemData();
  setValue(kDataFile, copy.getConst());
  setMarks(encrypt && HasEncryptionKey(), false);
  setItemSize(uint64_t(copied));
}

bool DigitalItem::isDataInTempFile() const
{
  return hasChild(kDataFile);
}

XString DigitalItem::getOwnDataFile() const
{
  XString const path = getXString(kDataFile, "");
  XString folder;
  try {
    folder = FileFP::GetTempDirName();
  } catch (XException const&) {
    return XString();
  }
  std::string_view const text(path.getConst());
  std::string_view const own(folder.getConst());
  if (own.empty() || text.size() <= own.size() || text.substr(0, own.size()) != own)
    return XString();
  std::string_view const name = text.substr(own.size());
  if (name == "." || name == ".." || name.find_first_of("/\\") != std::string_view::npos)
    return XString();
  return path;
}

void DigitalItem::releaseItemData()
{
  XString const file = getOwnDataFile();
  if (!file.isEmpty())
    FileFP::DeleteDiskFile(file);
  while (deleteChild(kData)) {
  }
  while (deleteChild(kDataFile)) {
  }
}

void DigitalItem::writeDataToFile(char const* file, XString2XStringMap* tokens) const
{
  if (isDataInTempFile()) {
    XString const dataFile = getOwnDataFile();
    if (dataFile.isEmpty())
      throw XException(kDamagedError);
    FileFP source;
    if (!source.open(dataFile, "rb", false))
      throwItemReadError(dataFile);
    ReplacingFile target(file);
    std::vector<char> block(kDataFileBlock);
    for (;;) {
      size_t const got = std::fread(block.data(), 1, block.size(), source.get());
      target.write(block.data(), got);
      if (got < block.size())
        break;
    }
    if (std::ferror(source.get()))
      throwItemReadError(dataFile);
    target.commit();
    return;
  }

  if (isEncrypted() && !HasEncryptionKey())
    throw XException(kNoKeyToViewError);
  uint32_t const chunks = getNumChunks();
  Buffer bytes;
  if (tokens) {
    // Tokens are replaced in the whole document, so that one may span two chunks.
    std::string content;
    for (uint32_t chunk = 0; chunk < chunks; ++chunk) {
      decodeChunkForWriting(chunk, bytes);
      content.append(bytes.getConst(), bytes.getCapacity());
    }
    XMapIter it = tokens->getStartPosition();
    while (!it.isNull()) {
      char const* key = nullptr;
      char const* value = nullptr;
      tokens->getNextAssoc(it, &key, &value);
      if (key && *key)
        replaceInDocument(content, key, itemTextOrEmpty(value));
    }
    ReplacingFile target(file);
    target.write(content.data(), content.size());
    target.commit();
    return;
  }

  ReplacingFile target(file);
  for (uint32_t chunk = 0; chunk < chunks; ++chunk) {
    decodeChunkForWriting(chunk, bytes);
    target.write(bytes.getConst(), bytes.getCapacity());
  }
  target.commit();
}
