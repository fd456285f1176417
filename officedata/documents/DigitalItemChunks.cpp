// The chunk codec of DigitalItem: the one road from a chunk's bytes to its stored text and back
// (the layout is described in DigitalItem.h).
#include "officedata/documents/DigitalItem.h"

#include "officedata/documents/MemberKey.h"
#include "platform/orlast/Enigma.h"
#include "platform/orlast/RC5.h"
#include "utility/XException.h"

#include <cstring>
#include <optional>

namespace {

constexpr size_t kCheckLength = sizeof DigitalItem::kCheckBlock - 1;
constexpr size_t kRC5Block = 8;
static_assert(kCheckLength == kRC5Block);
static_assert(ChunkAuthenticator::kCipherKeyBytes == MemberKey::kBytes);
// The tag and key check that follow the cipher text of a checked chunk.
constexpr size_t kCheckedTail = ChunkAuthenticator::kTagBytes + ChunkAuthenticator::kKeyCheckBytes;

XString chunkBase64(unsigned char const* bytes, uint32_t length)
{
  uint64_t const chars = 4 * ((uint64_t(length) + 2) / 3);
  if (chars + 1 > UINT32_MAX)
    throw XException("The document is too large to be stored.");
  XString text;
  text.setCapacity(uint32_t(chars + 1));
  text.get()[Buffer::EncodeBase64(bytes, length, text.get())] = 0;
  return text;
}

// Strict base64: the alphabet in groups of four, "=" only to pad the last group. False for any
// other text, and for one of more than limit bytes (told before anything is allocated).
bool fromChunkBase64(char const* text, uint64_t limit, Buffer& bytes)
{
  auto const* in = reinterpret_cast<unsigned char const*>(text);
  size_t const length = std::strlen(text);
  if (length % 4 != 0 || length / 4 * 3 > limit + 2)
    return false;
  bytes.setCapacity(uint32_t(length / 4 * 3));
  auto* out = reinterpret_cast<unsigned char*>(bytes.get());
  // The bulk at once; what stops it is the last group's padding or damage.
  size_t const whole = Buffer::DecodeBase64Groups(in, length, bytes.get());
  uint32_t written = uint32_t(whole / 4 * 3);
  for (size_t i = whole; i < length; i += 4) {
    int const a = Buffer::GetBase64value(in[i]);
    int const b = Buffer::GetBase64value(in[i + 1]);
    int const c = Buffer::GetBase64value(in[i + 2]);
    int const d = Buffer::GetBase64value(in[i + 3]);
    if (a < 0 || b < 0)
      return false;
    uint32_t const group = uint32_t(a) << 18 | uint32_t(b) << 12 | uint32_t(c < 0 ? 0 : c) << 6 |
                           uint32_t(d < 0 ? 0 : d);
    out[written++] = static_cast<unsigned char>(group >> 16);
    if (c < 0 || d < 0) {
      bool const last = i + 4 == length;
      bool const padded = in[i + 3] == '=' && (c >= 0 || in[i + 2] == '=');
      if (!last || !padded)
        return false;
      if (c >= 0)
        out[written++] = static_cast<unsigned char>(group >> 8);
      break;
    }
    out[written++] = static_cast<unsigned char>(group >> 8);
    out[written++] = static_cast<unsigned char>(group);
  }
  if (written > limit)
    return false;
  bytes.setCapacity(written);
  return true;
}

// The most bytes a stored chunk can hold: a whole chunk, and for an encrypted one its IV, check
// block and padding, and its tag and key check.
uint64_t storedLimit(uint8_t encryption)
{
  if (encryption == 0)
    return DigitalItem::kChunkSize;
  uint64_t const cipher = kRC5Block + ((DigitalItem::kChunkSize + kCheckLength) / kRC5Block + 1) * kRC5Block;
  return encryption == DigitalItem::kEncryptedChecked ? cipher + kCheckedTail : cipher;
}

// Inflates a compressed chunk; kDamagedError, before anything is allocated, when it declares more
// than a chunk.
void uncompressChunk(Buffer& bytes)
{
  if (bytes.getCapacity() >= 4) {
    auto const* header = reinterpret_cast<unsigned char const*>(bytes.getConst());
    uint32_t const declared = uint32_t(header[0]) << 24 | uint32_t(header[1]) << 16 | uint32_t(header[2]) << 8 | header[3];
    if (declared > DigitalItem::kChunkSize)
      throw XException(DigitalItem::kDamagedError);
  }
  bytes.uncompress();
}

// The length of the IV and cipher text of a checked chunk of length bytes; kDamagedError when it
// is too short to hold them and its tail.
uint32_t checkedCipherLength(uint32_t length)
{
  if (length < 2 * kRC5Block + kCheckedTail)
    throw XException(DigitalItem::kDamagedError);
  return length - uint32_t(kCheckedTail);
}

// Whether the key check of a checked chunk (its last bytes) is the current key's.
bool isKeyOfChunk(ChunkAuthenticator const& authenticator, unsigned char const* stored, uint32_t length)
{
  unsigned char check[ChunkAuthenticator::kKeyCheckBytes];
  authenticator.keyCheck(check);
  return std::memcmp(check, stored + length - sizeof check, sizeof check) == 0;
}

// plain becomes what follows the check block of cipher decrypted under key (16 bytes); false when
// the check block does not come back.
bool decryptWithCheckBlock(Buffer const& cipher, unsigned char const* key, Buffer& plain)
{
  if (!Enigma::DecryptUsingRC5(cipher, plain, key, MemberKey::kBytes) || plain.getCapacity() < kCheckLength ||
      std::memcmp(plain.getConst(), DigitalItem::kCheckBlock, kCheckLength) != 0)
    return false;
  Buffer content;
  content.copyFrom(plain.getConst() + kCheckLength, plain.getCapacity() - uint32_t(kCheckLength));
  plain.trade(content);
  return true;
}

// Whether the first block of cipher (its IV, then its blocks) decrypts to the check block under
// key, whatever follows it.
bool opensWithCheckBlock(Buffer const& cipher, unsigned char const* key)
{
  if (cipher.getCapacity() < 2 * kRC5Block)
    return false;
  auto const* bytes = reinterpret_cast<unsigned char const*>(cipher.getConst());
  unsigned char block[kRC5Block];
  std::memcpy(block, bytes + kRC5Block, kRC5Block);
  RC5(key, MemberKey::kBytes).decryptBlock(block);
  for (size_t i = 0; i < kRC5Block; ++i)
    block[i] ^= bytes[i];
  return std::memcmp(block, DigitalItem::kCheckBlock, kCheckLength) == 0;
}

// DigitalItem::DecodeChunk into stored, which holds a part of the work when it fails.
bool decodeChunkInto(char const* text, uint8_t encryption, bool compressed, ChunkAuthenticator::Place const& place,
                     Buffer& stored)
{
  if (encryption > DigitalItem::kEncryptedChecked)
    throw XException(DigitalItem::kDamagedError);
  if (!fromChunkBase64(text ? text : "", storedLimit(encryption), stored))
    throw XException(DigitalItem::kDamagedError);
  if (encryption == 0) {
    if (compressed)
      uncompressChunk(stored);
    return true;
  }

  MemberKey::Copy const key;
  if (!key.isSet())
    throw XException(DigitalItem::kNoKeyToViewError);
  bool const checked = encryption == DigitalItem::kEncryptedChecked;
  std::optional<ChunkAuthenticator> authenticator;
  if (checked) {
    uint32_t const length = stored.getCapacity();
    uint32_t const cipherLength = checkedCipherLength(length);
    auto const* raw = reinterpret_cast<unsigned char const*>(stored.getConst());
    authenticator.emplace(key.bytes(), MemberKey::kBytes);
    if (!isKeyOfChunk(*authenticator, raw, length))
      return false;
    if (!authenticator->verify(place, compressed, raw, cipherLength, raw + cipherLength))
      throw XException(DigitalItem::kDamagedError);
    stored.setCapacity(cipherLength);
  }
  Buffer plain;
  if (!decryptWithCheckBlock(stored, checked ? authenticator->cipherKey() : key.bytes(), plain)) {
    // Past its tag the chunk was made with this key.
    if (checked)
      throw XException(DigitalItem::kDamagedError);
    // A checked chunk cut down to the first layout opens under the checked layout's key.
    if (opensWithCheckBlock(stored, ChunkAuthenticator(key.bytes(), MemberKey::kBytes).cipherKey()))
      throw XException(DigitalItem::kDamagedError);
    return false;
  }
  stored.trade(plain);
  if (compressed) {
    try {
      uncompressChunk(stored);
    } catch (XException const& failure) {
      if (checked || std::strcmp(failure.what(), DigitalItem::kDamagedError) == 0)
        throw XException(DigitalItem::kDamagedError);
      return false;
    }
  }
  return true;
}

} // namespace

XString DigitalItem::EncodeChunk(Buffer const& bytes, uint8_t encryption, bool compress,
                                 ChunkAuthenticator::Place const& place, bool& compressed)
{
  compressed = false;
  // A larger chunk would never be read back.
  if (bytes.getCapacity() > kChunkSize)
    throw XException("A chunk of a document holds at most 250000 bytes.");
  Buffer packed;
  Buffer const* stored = &bytes;
  if (compress && bytes.getCapacity() > 0 && bytes.compressTo(packed) &&
      packed.getCapacity() < bytes.getCapacity()) {
    stored = &packed;
    compressed = true;
  }
  if (encryption == 0)
    return chunkBase64(reinterpret_cast<unsigned char const*>(stored->getConst()), stored->getCapacity());
  if (encryption != kEncryptedUnchecked && encryption != kEncryptedChecked)
    throw XException(kDamagedError);

  MemberKey::Copy const key;
  if (!key.isSet())
    throw XException(kNoKeyToChangeError);
  uint32_t const length = stored->getCapacity();
  if (uint64_t(length) + kCheckLength > UINT32_MAX)
    throw XException("The document is too large to be stored.");
  Buffer checked;
  checked.setCapacity(uint32_t(length + kCheckLength));
  std::memcpy(checked.get(), kCheckBlock, kCheckLength);
  if (length > 0)
    std::memcpy(checked.get() + kCheckLength, stored->getConst(), length);
  std::optional<ChunkAuthenticator> authenticator;
  if (encryption == kEncryptedChecked)
    authenticator.emplace(key.bytes(), MemberKey::kBytes);
  Buffer cipher;
  Enigma::EncryptUsingRC5(checked, cipher, authenticator ? authenticator->cipherKey() : key.bytes(), MemberKey::kBytes);
  if (authenticator) {
    uint32_t const cipherLength = cipher.getCapacity();
    if (uint64_t(cipherLength) + kCheckedTail > UINT32_MAX)
      throw XException("The document is too large to be stored.");
    Buffer tagged;
    tagged.setCapacity(uint32_t(cipherLength + kCheckedTail));
    std::memcpy(tagged.get(), cipher.getConst(), cipherLength);
    auto* out = reinterpret_cast<unsigned char*>(tagged.get());
    authenticator->sign(place, compressed, out, cipherLength, out + cipherLength);
    authenticator->keyCheck(out + cipherLength + ChunkAuthenticator::kTagBytes);
    cipher.trade(tagged);
  }
  return chunkBase64(reinterpret_cast<unsigned char const*>(cipher.getConst()), cipher.getCapacity());
}

bool DigitalItem::DecodeChunk(char const* text, uint8_t encryption, bool compressed,
                              ChunkAuthenticator::Place const& place, Buffer& bytes)
{
  // Decoded in the caller's room, which a document's chunks share one after the other; emptied
  // when the chunk does not decode.
  try {
    if (decodeChunkInto(text, encryption, compressed, place, bytes))
      return true;
  } catch (...) {
    bytes.setCapacity(0);
    throw;
  }
  bytes.setCapacity(0);
  return false;
}

XString DigitalItem::RetagChunk(char const* text, bool compressed, ChunkAuthenticator::Place const& from,
                                ChunkAuthenticator::Place const& to)
{
  Buffer stored;
  if (!fromChunkBase64(text ? text : "", storedLimit(kEncryptedChecked), stored))
    throw XException(kDamagedError);
  MemberKey::Copy const key;
  if (!key.isSet())
    throw XException(kNoKeyToChangeError);
  uint32_t const length = stored.getCapacity();
  uint32_t const cipherLength = checkedCipherLength(length);
  auto* raw = reinterpret_cast<unsigned char*>(stored.get());
  ChunkAuthenticator const authenticator(key.bytes(), MemberKey::kBytes);
  if (!isKeyOfChunk(authenticator, raw, length) || !authenticator.verify(from, compressed, raw, cipherLength, raw + cipherLength))
    throw XException(kDamagedError);
  authenticator.sign(to, compressed, raw, cipherLength, raw + cipherLength);
  return chunkBase64(raw, length);
}
