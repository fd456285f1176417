// Feeds arbitrary texts to the chunk decoding of a document (base64, decryption under a fixed
// key, uncompression): every text must decode or fail with an XException or false, never crash,
// stall or leak; and bytes that decoded must encode and decode back to themselves.
//
// Input: the first byte's bits 0 and 1 are the chunk's "Encrypted" value (0 plain, 1 the first
// layout, 2 checked, 3 unknown), bit 2 marks it compressed; the rest is the chunk's stored text,
// chunk 0 of one of content kContentID.
#include "officedata/documents/DigitalItem.h"
#include "utility/XException.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

ChunkAuthenticator::Place const kPlace{"00112233445566778899aabbccddeeff", 0, 1};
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
  auto const encryption = uint8_t(data[0] & 3);
  bool const compressed = (data[0] & 4) != 0;
  std::string const text(reinterpret_cast<char const*>(data + 1), size - 1);
  try {
    if (!DigitalItem::DecodeChunk(text.c_str(), encryption, compressed, kPlace, decodedOnce)) {
      if (decodedOnce.getCapacity() != 0)
        std::abort();
      return 0;
    }
  } catch (XException const&) {
    return 0;
  }
  bool packed = false;
  XString const again = DigitalItem::EncodeChunk(decodedOnce, encryption, compressed, kPlace, packed);
  if (!DigitalItem::DecodeChunk(again, encryption, packed, kPlace, decodedAgain) ||
      decodedAgain.getCapacity() != decodedOnce.getCapacity() ||
      std::memcmp(decodedAgain.getConst(), decodedOnce.getConst(), decodedOnce.getCapacity()) != 0)
    std::abort();
  return 0;
}
