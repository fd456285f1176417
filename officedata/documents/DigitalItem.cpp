#include "officedata/documents/DigitalItem.h"

#include "objects/model/SmartString.h"
#include "objects/model/SmartValue.h"
#include "officedata/documents/MemberKey.h"
#include "officedata/documents/ReplacingFile.h"
#include "utility/FileFP.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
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

// A new content identifier: 32 hexadecimal digits of a random number.
XString newContentID()
{
  unsigned char random[16];
  if (RAND_bytes(random, sizeof random) != 1)
    throw XException("No random numbers are available for a document.");
  char digits[2 * sizeof random + 1];
  for (size_t i = 0; i < sizeof random; ++i)
    std::snprintf(digits + 2 * i, 3, "%02x", unsigned(random[i]));
  return XString(digits);
}

// The temporary data files this process made, by path, with the content each was made for: only
// such a file is ever read for an item, uploaded or deleted.
class MadeDataFiles
{
public:
  static void Add(XString const& path, XString const& contentID)
  {
    std::lock_guard<std::mutex> const guard(lock());
    files()[path.getConst()] = contentID.getConst();
  }
  static bool IsFor(XString const& path, XString const& contentID)
  {
    std::lock_guard<std::mutex> const guard(lock());
    auto const found = files().find(path.getConst());
    return !contentID.isEmpty() && found != files().end() && found->second == contentID.getConst();
  }
  static void Remove(XString const& path)
  {
    std::lock_guard<std::mutex> const guard(lock());
    files().erase(path.getConst());
  }

private:
  static std::mutex& lock()
  {
    static std::mutex made;
    return made;
  }
  static std::map<std::string, std::string>& files()
  {
    static std::map<std::string, std::string> made;
    return made;
  }
};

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

uint8_t DigitalItem::getEncryption() const
{
  uint64_t const mark = getUint64(kEncrypted, 0);
  return mark > 0xff ? 0xff : uint8_t(mark);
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

uint32_t DigitalItem::ChunkCountOf(uint64_t size)
{
  uint64_t const count = size == 0 ? 1 : (size - 1) / kChunkSize + 1;
  return uint32_t(std::min<uint64_t>(count, UINT32_MAX));
}

ChunkAuthenticator::Place DigitalItem::getChunkPlace(uint32_t chunk) const
{
  return {getXString(kContentID, "").getConst(), chunk, ChunkCountOf(getItemSize())};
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

void DigitalItem::setMarks(uint8_t encryption, bool compressed)
{
  setValue(kEncrypted, encryption);
  setValue(kCompressed, uint8_t(compressed ? 1 : 0));
}

void DigitalItem::setItem(Buffer const& content, bool encrypt, uint32_t chunk)
{
  uint8_t const before = getEncryption();
  uint8_t const encryption = chunk == 0 ? (encrypt && HasEncryptionKey() ? kEncryptedChecked : 0) : before;
  XString contentID = getXString(kContentID, "");
  if (encryption == kEncryptedChecked && before != kEncryptedChecked)
    contentID = newContentID();
  uint32_t const stored = getNumChunks();
  uint64_t const oldSize = getItemSize();
  // A chunk at or after the last one that "Size" counts ends the document.
  uint64_t const size =
    chunk + 1 >= ChunkCountOf(oldSize) ? uint64_t(chunk) * kChunkSize + content.getCapacity() : oldSize;

  ChunkAuthenticator::Place const place{contentID.getConst(), chunk, ChunkCountOf(size)};
  bool compressed = false;
  XString const text = EncodeChunk(content, encryption, chunk == 0, place, compressed);

  // The other chunks of a checked item name the chunk count in their tags.
  std::vector<std::pair<uint32_t, XString>> retagged;
  if (encryption == kEncryptedChecked && before == kEncryptedChecked && ChunkCountOf(oldSize) != place.count) {
    for (uint32_t other = 0; other < stored; ++other) {
      xcptref<SmartObject> const node = other == chunk ? nullptr : getChunkNode(other);
      if (!node)
        continue;
      ChunkAuthenticator::Place const from{contentID.getConst(), other, ChunkCountOf(oldSize)};
      ChunkAuthenticator::Place const to{contentID.getConst(), other, place.count};
      retagged.emplace_back(other, RetagChunk(storedChunkText(node), other == 0 && isCompressed(), from, to));
    }
  }

  storeChunk(chunk, text);
  for (auto const& [other, otherText] : retagged)
    storeChunk(other, otherText);
  if (chunk == 0)
    setMarks(encryption, compressed);
  if (encryption == kEncryptedChecked)
    setValue(kContentID, contentID.getConst());
  setItemSize(size);
}

bool DigitalItem::getItem(Buffer& content, uint32_t chunk) const
{
  // Decoded in the room that content has, so that a document read chunk after chunk reuses it;
  // emptied whenever no chunk comes out.
  try {
    uint8_t const encryption = getEncryption();
    if (encryption != 0 && !HasEncryptionKey())
      throw XException(kNoKeyToViewError);
    xcptref<SmartObject> const node = getChunkNode(chunk);
    if (node)
      return DecodeChunk(storedChunkText(node), encryption, chunk == 0 && isCompressed(), getChunkPlace(chunk), content);
  } catch (...) {
    content.setCapacity(0);
    throw;
  }
  content.setCapacity(0);
  return true;
}

void DigitalItem::forEachDecodedChunk(std::function<void(Buffer const&)> const& take) const
{
  uint8_t const encryption = getEncryption();
  if (encryption != 0 && !HasEncryptionKey())
    throw XException(kNoKeyToViewError);
  uint64_t const size = getItemSize();
  uint32_t const chunks = getNumChunks();
  // An empty document may be stored as no chunk or as one empty chunk.
  if (chunks != ChunkCountOf(size) && !(size == 0 && chunks == 0))
    throw XException(kDamagedError);
  Buffer bytes;
  for (uint32_t chunk = 0; chunk < chunks; ++chunk) {
    xcptref<SmartObject> const node = getChunkNode(chunk);
    if (!node)
      throw XException(kDamagedError);
    if (!DecodeChunk(storedChunkText(node), encryption, chunk == 0 && isCompressed(), getChunkPlace(chunk), bytes))
      throw XException(kWrongKeyError);
    if (bytes.getCapacity() != std::min<uint64_t>(kChunkSize, size - uint64_t(chunk) * kChunkSize))
      throw XException(kDamagedError);
    take(bytes);
  }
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
    uint8_t const encryption = encrypt && HasEncryptionKey() ? kEncryptedChecked : 0;
    XString const contentID = newContentID();
    bool compressed = false;
    XString const text = EncodeChunk(content, encryption, true, {contentID.getConst(), 0, 1}, compressed);
    releaseItemData();
    storeChunk(0, text);
    setMarks(encryption, compressed);
    setValue(kContentID, contentID.getConst());
    setItemSize(content.getCapacity());
    return;
  }

  XString const contentID = newContentID();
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
  MadeDataFiles::Add(copy, contentID);
  setValue(kDataFile, copy.getConst());
  setValue(kContentID, contentID.getConst());
  setMarks(encrypt && HasEncryptionKey() ? kEncryptedChecked : 0, false);
  setItemSize(uint64_t(copied));
}

bool DigitalItem::isDataInTempFile() const
{
  return hasChild(kDataFile);
}

XString DigitalItem::getOwnDataFile() const
{
  XString const path = getXString(kDataFile, "");
  return MadeDataFiles::IsFor(path, getXString(kContentID, "")) ? path : XString();
}

void DigitalItem::releaseItemData()
{
  XString const file = getOwnDataFile();
  if (!file.isEmpty()) {
    FileFP::DeleteDiskFile(file);
    MadeDataFiles::Remove(file);
  }
  while (deleteChild(kData)) {
  }
  while (deleteChild(kDataFile)) {
  }
  while (deleteChild(kContentID)) {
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

  if (tokens) {
    // Tokens are replaced in the whole document, so that one may span two chunks.
    std::string content;
    forEachDecodedChunk([&](Buffer const& bytes) { content.append(bytes.getConst(), bytes.getCapacity()); });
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
  forEachDecodedChunk([&](Buffer const& bytes) { target.write(bytes.getConst(), bytes.getCapacity()); });
  target.commit();
}
