// The chunk codec of DigitalItem: the one road from a chunk's bytes to its stored text and back
// (the layout is described in DigitalItem.h).
#include "officedata/documents/DigitalItem.h"

#include "officedata/documents/MemberKey.h"
#include "platform/orlast/Enigma.h"
#include "utility/XException.h"

#include <cstring>

namespace {

constexpr size_t kCheckLength = sizeof DigitalItem::kCheckBlock - 1;
static_assert(kCheckLength == 8);

constexpr char kChunkBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of each character of the alphabet; -1 for every other byte.
struct ChunkBase64Values
{
  signed char values[256];
  constexpr ChunkBase64Values() : values()
  {
    for (int c = 0; c < 256; ++c)
      values[c] = -1;
    for (int i = 0; i < 64; ++i)
      values[static_cast<unsigned char>(kChunkBase64Alphabet[i])] = static_cast<signed char>(i);
  }
};
constexpr ChunkBase64Values kChunkBase64Values;

XString chunkBase64(unsigned char const* bytes, uint32_t length)
{
  uint64_t const chars = 4 * ((uint64_t(length) + 2) / 3);
  if (chars + 1 > UINT32_MAX)
    throw XException("The document is too large to be stored.");
  XString text;
  text.setCapacity(uint32_t(chars + 1));
  char* out = text.get();
  uint32_t i = 0;
  for (; i + 3 <= length; i += 3) {
    uint32_t const group = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
    *out++ = kChunkBase64Alphabet[group >> 18];
    *out++ = kChunkBase64Alphabet[(group >> 12) & 63];
    *out++ = kChunkBase64Alphabet[(group >> 6) & 63];
    *out++ = kChunkBase64Alphabet[group & 63];
  }
  if (i < length) {
    bool const two = length - i == 2;
    uint32_t const group = uint32_t(bytes[i]) << 16 | (two ? uint32_t(bytes[i + 1]) << 8 : 0);
    *out++ = kChunkBase64Alphabet[group >> 18];
    *out++ = kChunkBase64Alphabet[(group >> 12) & 63];
    *out++ = two ? kChunkBase64Alphabet[(group >> 6) & 63] : '=';
    *out++ = '=';
  }
  *out = 0;
  return text;
}

// Strict base64: the alphabet in groups of four, "=" only to pad the last group. False for any
// other text.
bool fromChunkBase64(char const* text, Buffer& bytes)
{
  auto const* in = reinterpret_cast<unsigned char const*>(text);
  size_t const length = std::strlen(text);
  if (length % 4 != 0 || length / 4 * 3 > UINT32_MAX)
    return false;
  bytes.setCapacity(uint32_t(length / 4 * 3));
  auto* out = reinterpret_cast<unsigned char*>(bytes.get());
  uint32_t written = 0;
  signed char const* values = kChunkBase64Values.values;
  for (size_t i = 0; i < length; i += 4) {
    int const a = values[in[i]];
    int const b = values[in[i + 1]];
    int const c = values[in[i + 2]];
    int const d = values[in[i + 3]];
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
  bytes.setCapacity(written);
  return true;
}

} // namespace

XString DigitalItem::EncodeChunk(Buffer const& bytes, bool encrypt, bool compress, bool& compressed)
{
  compressed = false;
  Buffer packed;
  Buffer const* stored = &bytes;
  if (compress && bytes.getCapacity() > 0 && bytes.compressTo(packed) &&
      packed.getCapacity() < bytes.getCapacity()) {
    stored = &packed;
    compressed = true;
  }
  if (!encrypt)
    return chunkBase64(reinterpret_cast<unsigned char const*>(stored->getConst()), stored->getCapacity());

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
  Buffer cipher;
  Enigma::EncryptUsingRC5(checked, cipher, key.bytes(), MemberKey::kBytes);
  return chunkBase64(reinterpret_cast<unsigned char const*>(cipher.getConst()), cipher.getCapacity());
}

bool DigitalItem::DecodeChunk(char const* text, bool encrypted, bool compressed, Buffer& bytes)
{
  bytes.setCapacity(0);
  Buffer stored;
  if (!fromChunkBase64(text ? text : "", stored))
    throw XException(kDamagedError);
  if (!encrypted) {
    if (compressed)
      stored.uncompress();
    bytes.trade(stored);
    return true;
  }

  MemberKey::Copy const key;
  if (!key.isSet())
    throw XException(kNoKeyToViewError);
  Buffer plain;
  if (!Enigma::DecryptUsingRC5(stored, plain, key.bytes(), MemberKey::kBytes) ||
      plain.getCapacity() < kCheckLength || std::memcmp(plain.getConst(), kCheckBlock, kCheckLength) != 0)
    return false;
  stored.copyFrom(plain.getConst() + kCheckLength, plain.getCapacity() - uint32_t(kCheckLength));
  if (compressed) {
    try {
      stored.uncompress();
    } catch (XException const&) {
      return false;
    }
  }
  bytes.trade(stored);
  return true;
}
