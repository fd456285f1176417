// Feeds arbitrary texts to the chunk decoding of a document (base64, decryption under a fixed
// key, uncompression): every text must decode or fail with an XException or false, never crash,
// stall or leak; and bytes that decoded must encode and decode back to themselves.
//
// Input: the first byte's bit 0 marks the chunk encrypted, bit 1 compressed; the rest is the
// chunk's stored text.
#include "officedata/documents/DigitalItem.h"
#include "utility/XException.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

Buffer decodedOnce;
Buffer decodedAgain;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  DigitalItem::SetEncryptionKey("0123456789abcdef0123456789ABCDEF");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  if (size == 0)
    return 0;
  bool const encrypted = (data[0] & 1) != 0;
  bool const compressed = (data[0] & 2) != 0;
  std::string const text(reinterpret_cast<char const*>(data + 1), size - 1);
  try {
    if (!DigitalItem::DecodeChunk(text.c_str(), encrypted, compressed, decodedOnce)) {
      if (decodedOnce.getCapacity() != 0)
        std::abort();
      return 0;
    }
  } catch (XException const&) {
    return 0;
  }
  bool packed = false;
  XString const again = DigitalItem::EncodeChunk(decodedOnce, encrypted, compressed, packed);
  if (!DigitalItem::DecodeChunk(again, encrypted, packed, decodedAgain) ||
      decodedAgain.getCapacity() != decodedOnce.getCapacity() ||
      std::memcmp(decodedAgain.getConst(), decodedOnce.getConst(), decodedOnce.getCapacity()) != 0)
    std::abort();
  return 0;
}
