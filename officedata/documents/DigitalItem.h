#pragma once
// DigitalItem: a document of a contact's digital file, as the digital-file store answers it and
// as the member files it. It declares no fields: everything it holds is a named value or child,
// so that what the store sends imports and exports unchanged.
//
// Content layout (fixed for good: every member's client of the firm reads what another wrote):
//
//   The document is a sequence of chunks of at most kChunkSize bytes, in order; every chunk but
//   the last holds exactly kChunkSize bytes, so "Size" says how many chunks there are
//   (ChunkCountOf) and how long each one is.
//   "Data"          one chunk: a SmartStringValue holding the chunk's text;
//                   more: a plain SmartObject whose children are those values, named
//                   GetChunkName(i) ("Chunk00000000", "Chunk00000001", ...).
//   "Size"          unsigned 64-bit: the document's length in bytes, kept by every writer.
//   "Encrypted"     unsigned 8-bit: 0 plain; 1 (kEncryptedUnchecked) every chunk encrypted, as
//                   items were first written; 2 (kEncryptedChecked) every chunk encrypted and
//                   followed by its tag, as every encrypted item is written now.
//   "Compressed"    unsigned 8-bit, 1 when chunk 0 is compressed (other chunks never are).
//   "ContentID"     the identity of the content: 32 hexadecimal digits of a random number, new
//                   with each content read from a file or first encrypted by setItem; the tags of
//                   its chunks name it.
//   "DataFile"      instead of "Data": the path of a local temporary file with the whole
//                   document (large files read from disk, uploaded chunk by chunk later). Only
//                   this process sets it, and only for a file it made for the item; answers of
//                   the store never carry it (DigitalFileAPI drops it).
//
//   The text of a chunk is base64 (RFC 4648 alphabet with "+" and "/", "=" padding, no line
//   breaks) of its stored bytes:
//     plain           the chunk's bytes; for chunk 0 with "Compressed" 1 the Buffer::compress
//                     layout of them (their length as 4 bytes big-endian, then a zlib stream).
//     "Encrypted" 1   Enigma::EncryptUsingRC5 (platform/orlast/Enigma.h: 8-byte IV, RC5-32/12
//                     in CBC mode, PKCS#7 padding) of the check block kCheckBlock ("VeskItem")
//                     followed by the bytes a plain item would store, under the 16 bytes that
//                     the member's 32 hexadecimal digits name (digit 2i is the high half of byte
//                     i).
//     "Encrypted" 2   the same under the chunk cipher key that HKDF-SHA256 derives from the
//                     member's key, followed by its 32-byte tag and the 8-byte key check: the tag
//                     is HMAC-SHA256 of the IV and cipher text, the chunk's index, the chunk
//                     count that "Size" gives, whether the chunk is compressed and the
//                     "ContentID", under a tag key that HKDF-SHA256 derives from the member's key
//                     under another label (ChunkAuthenticator.h has the labels, the exact input
//                     and the key check). The key check, then the tag, are checked before
//                     anything is decrypted: another key's check is a wrong key; a chunk altered,
//                     cut, swapped, taken from another document, or a document cut short, fails
//                     the tag and is damaged. Cut down to "Encrypted" 1 (its tails dropped), a
//                     chunk no longer decrypts under the member's key, and is damaged too.
//   A chunk whose check block does not come back decrypted is refused as a wrong key, so a wrong
//   key is always told, never handed out as the document. No stored chunk holds more than a
//   chunk's bytes (with its IV, check block, padding and tag), and no compressed chunk declares
//   or gives more than kChunkSize bytes: a larger one is damaged and refused before anything is
//   allocated for it.
//
// The member's key is held by the process (SetEncryptionKey), in memory only.
//
// The caller holds read access for the const operations and write access for the others.
#include "objects/model/SmartObject.h"
#include "officedata/documents/ChunkAuthenticator.h"
#include "utility/Buffer.h"
#include "utility/XString.h"

#include <cstdint>
#include <functional>

class XString2XStringMap;

class DigitalItem : public SmartObject
{
  SMART_CLASS(DigitalItem, SmartObject)

public:
  // Values and children of an item (and of the store's answers about items).
  static constexpr char const* kItemName = "Name";
  static constexpr char const* kMIMEtype = "MIMEtype";
  static constexpr char const* kSize = "Size";                   // unsigned 64-bit, bytes
  static constexpr char const* kCreated = "Created";             // unsigned 32-bit, UTC seconds
  static constexpr char const* kModified = "Modified";           // unsigned 32-bit, UTC seconds
  static constexpr char const* kFiler = "Filer";
  static constexpr char const* kModifier = "Modifier";
  static constexpr char const* kEditor = "Editor";
  static constexpr char const* kReadLock = "ReadLock";
  static constexpr char const* kUndoData = "UndoData";
  static constexpr char const* kCustomData = "CustomData";
  static constexpr char const* kCustomDataRevision = "CustomDataRevision";
  static constexpr char const* kAuthor = "Author";
  static constexpr char const* kKeywords = "Keywords";
  static constexpr char const* kNotes = "Notes";
  static constexpr char const* kSubject = "Subject";
  static constexpr char const* kSummary = "Summary";
  static constexpr char const* kIsMaster = "IsMaster";
  static constexpr char const* kContainsScript = "ContainsScript";
  static constexpr char const* kReadOnly = "ReadOnly";
  static constexpr char const* kLinkPath = "lPath";
  static constexpr char const* kSharedLinkPaths = "SharedLinkPaths";
  static constexpr char const* kOriginalLocation = "OriginalLocation";
  static constexpr char const* kBinItemPath = "OriginalLocation";
  static constexpr char const* kBinItemID = "mID";
  static constexpr char const* kBinItemType = "mType";
  // "mType" of a recycle-bin entry that stands for an item.
  static constexpr uint32_t kBinTypeItem = 101;
  static constexpr char const* kProjectID = "ProjectID";
  static constexpr char const* kContactSummary = "ContactSummary";
  static constexpr char const* kNumChunks = "NumChunks";
  // Unsigned 8-bit, 1 on a listed item whose chunks the store does not all hold yet (an upload
  // under way or cut short): it is no whole document until it is 0 or absent.
  static constexpr char const* kIncomplete = "Incomplete";
  static constexpr char const* kData = "Data";
  static constexpr char const* kDataFile = "DataFile";
  static constexpr char const* kEncrypted = "Encrypted";
  static constexpr char const* kCompressed = "Compressed";
  static constexpr char const* kContentID = "ContentID";
  // The values of "Encrypted" besides 0.
  static constexpr uint8_t kEncryptedUnchecked = 1;
  static constexpr uint8_t kEncryptedChecked = 2;
  // Bytes per chunk.
  static constexpr uint64_t kChunkSize = 250000;
  static constexpr char const* kFormExt = "htmlf";
  static constexpr char const* kEstateTaxReturnExt = "etr";

  // Folder names of a digital file.
  static constexpr char const* kDigitalFileRoot = "Digital Files";
  static constexpr char const* kFolders = "Folders";
  static constexpr char const* kItems = "Items";
  static constexpr char const* kPadlocks = "Padlocks";
  static constexpr char const* kTrash = "Trash";
  static constexpr char const* kProjects = "Projects";
  static constexpr char const* kContacts = "Contacts";
  static constexpr char const* kForms = "Forms";
  static constexpr char const* kContactNotes = "Contact Notes";
  static constexpr char const* kEmail = "E-mail Messages";
  static constexpr char const* kPrivateClientSite = "Private Client Site";

  // The 8 bytes in front of every chunk before it is encrypted.
  static constexpr char kCheckBlock[9] = "VeskItem";

  // The texts of the failures of the content operations.
  static constexpr char const* kNoKeyToViewError =
      "This digital item is encrypted and cannot be viewed without the appropriate key.";
  static constexpr char const* kNoKeyToChangeError =
      "This digital item is encrypted and cannot be changed without the appropriate key.";
  static constexpr char const* kWrongKeyError =
      "This digital item cannot be decrypted with the current key.";
  static constexpr char const* kDamagedError = "The content of this digital item is damaged.";

  // "MIMEtype", empty when absent.
  XString getMIMEtype() const;
  // "Name"; the object's own name when that is absent or empty.
  XString getItemName() const;
  // "Size", 0 when absent.
  uint64_t getItemSize() const;
  void setItemSize(uint64_t size);
  // "IsMaster" is not 0.
  bool isMaster() const;
  // The item has the child "SharedLinkPaths".
  bool isShared() const;
  // "Editor" as a string value; empty when absent or when "Editor" is no value (a properties
  // answer holds the editor's contact summary there).
  XString getEditor() const;
  void setEditor(char const* member);
  void setFiler(char const* member);
  void setCreatedDate(uint32_t utc);
  void setModifiedDate(uint32_t utc);
  // "Encrypted" is not 0.
  bool isEncrypted() const;
  // "Encrypted": 0, kEncryptedUnchecked or kEncryptedChecked (another value is damaged).
  uint8_t getEncryption() const;
  // "Compressed" is not 0.
  bool isCompressed() const;

  // 0 without "Data"; 1 when "Data" is a value; otherwise the number of children of "Data".
  uint32_t getNumChunks() const;
  // "Chunk" and the index in eight decimal digits, so that name order is chunk order.
  static XString GetChunkName(uint32_t index);
  // The number of chunks of a document of size bytes (1 for an empty one).
  static uint32_t ChunkCountOf(uint64_t size);
  // The place of chunk `chunk` as its tag names it: "ContentID", the index, ChunkCountOf("Size").
  ChunkAuthenticator::Place getChunkPlace(uint32_t chunk) const;

  // Stores chunk `chunk` of the content. Chunk 0 marks the item kEncryptedChecked exactly when
  // encrypt is true and a key is set (with a new "ContentID" when it was not so marked), and is
  // compressed when that makes it smaller ("Compressed"); a later chunk is encrypted as the item
  // is marked, and never compressed. "Size" follows: a chunk stored at or after the last one that
  // "Size" counts ends the document. When that changes the chunk count, the tags of the other
  // chunks are made again (kDamagedError, and nothing changed, when one of them does not match);
  // a writer that knows the document's size sets it first, so that every tag is made once. Throws
  // kNoKeyToChangeError for a later chunk of an encrypted item while no key is set. A value
  // "Data" becomes a container when a chunk other than 0 is stored.
  void setItem(Buffer const& content, bool encrypt, uint32_t chunk);
  // content becomes the decoded chunk (empty when that chunk is not stored). Throws
  // kNoKeyToViewError for an encrypted item while no key is set, kDamagedError for a chunk that
  // is no text of this layout, whose tag does not match, that was cut down from kEncryptedChecked
  // to kEncryptedUnchecked, or that is larger than a chunk, and
  // Buffer's uncompress error for a plain chunk 0 that does not uncompress. False, with content
  // empty, when the chunk does not decrypt with the current key (or chunk 0 of an item marked
  // kEncryptedUnchecked then does not uncompress).
  bool getItem(Buffer& content, uint32_t chunk) const;

  // Replaces the item's data with the file's: a file of at most kChunkSize bytes is stored with
  // setItem(content, encrypt, 0); a longer one is copied into a new temporary file named by
  // "DataFile", marked "Encrypted" when encrypt and a key is set, not compressed. "Size" becomes
  // the file's length. The old data and their temporary file are released only once the file
  // has been read; a file that cannot be read throws XException "Error reading \"<file>\"." and
  // leaves the item as it was.
  void readDataFromFile(char const* file, bool encrypt);
  // The item has the child "DataFile".
  bool isDataInTempFile() const;
  // Deletes the temporary file named by "DataFile" (errors ignored) and the children "Data",
  // "DataFile" and "ContentID". Only a file that this process made for the item is deleted.
  void releaseItemData();
  // Writes the document to file: the temporary data file's bytes, or the decoded chunks in
  // order, with every key of tokens (when given) replaced by its value in the whole content. The
  // bytes go to a new file beside `file` that replaces it only when complete: on every failure
  // `file` is as it was. Throws kNoKeyToViewError, kWrongKeyError, kDamagedError (see
  // forEachDecodedChunk; a temporary data file that this process did not make for the item),
  // "Error opening \"<file>\" for writing." or "Error while writing \"<file>\".".
  void writeDataToFile(char const* file, XString2XStringMap* tokens) const;

  // False for null; true for an object derived from DigitalItem, and for a plain SmartObject (a
  // recycle-bin entry) whose "mType" is kBinTypeItem.
  static bool IsDigitalItem(xcptref<SmartObject> object);

  // The tax-return files, told by the extension (the text after the last "." of the file's name,
  // folders ignored): an estate-tax return's is kEstateTaxReturnExt, in any case; a fiduciary
  // return's has three characters, two digits naming a year from 92 to 99 or 00 to 20 and then
  // "P" or "p".
  static bool IsEstateTaxReturnFile(char const* path);
  static bool IsFiduciaryReturnFile(char const* path);
  // Whether name is a state file that goes with the tax-return file mainFile (names of equal
  // length): beside an estate-tax return, the same base name, ignoring case, with one of the
  // extensions "et1 flo ill mic nys txi"; beside a fiduciary return, the same name but for the
  // last character (ignoring case), which is not "P" or "p". False when either is null.
  static bool IsAssociatedStateFile(char const* name, char const* mainFile);

  // The text of one stored chunk: bytes compressed when compress is true and that makes them
  // smaller (compressed tells whether they were), then encrypted with the current key as
  // "Encrypted" encryption asks, for the chunk at place (kNoKeyToChangeError while no key is
  // set), in base64. Throws XException for more than kChunkSize bytes.
  static XString EncodeChunk(Buffer const& bytes, uint8_t encryption, bool compress,
                             ChunkAuthenticator::Place const& place, bool& compressed);
  // The bytes of a stored chunk text at place, as getItem decodes them (the same failures).
  static bool DecodeChunk(char const* text, uint8_t encryption, bool compressed,
                          ChunkAuthenticator::Place const& place, Buffer& bytes);

  // The member's key: a text of hexadecimal digits, padded on the right with "0" or cut to 32
  // digits; null or empty clears it (the old key is overwritten). A character that is no
  // hexadecimal digit counts as 0 in the key's bytes. Held for the process, in memory only.
  static void SetEncryptionKey(char const* key);
  // The current key text; empty when none is set.
  static XString GetEncryptionKey();
  static bool HasEncryptionKey();

private:
  // Uploads the chunks of the temporary data file.
  friend class DigitalFileAPI;

  // The stored value of chunk `chunk`; null when it is not stored.
  xcptref<SmartObject> getChunkNode(uint32_t chunk) const;
  // Stores the text of chunk `chunk` as the layout says.
  void storeChunk(uint32_t chunk, XString const& text);
  void setMarks(uint8_t encryption, bool compressed);
  // Decodes the whole document chunk after chunk, handing each to take. Throws
  // kNoKeyToViewError, kWrongKeyError for a chunk that does not decrypt, and kDamagedError when a
  // chunk is missing or not of this layout, or when the chunks are not as many or as long as
  // "Size" asks.
  void forEachDecodedChunk(std::function<void(Buffer const&)> const& take) const;
  // The text of chunk `chunk` of this layout-2 item retagged from place `from` to `to`;
  // kDamagedError when its tag does not match `from`.
  static XString RetagChunk(char const* text, bool compressed, ChunkAuthenticator::Place const& from,
                            ChunkAuthenticator::Place const& to);
  // The "DataFile" path when this process made that file for this item's content; empty
  // otherwise.
  XString getOwnDataFile() const;
};
