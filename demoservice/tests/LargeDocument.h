#pragma once
// A document of several chunks filed in the member's own file as the program uploads one: its
// item, then each chunk's body, each different, encoded as the program encodes them.
#include "tests/support/PlainConnection.h"

#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/Buffer.h"

#include <cstdint>
#include <functional>
#include <string>

namespace largedocument
{
constexpr int kChunks = 16;
constexpr size_t kChunkSize = 250000;
inline std::string const kPath = "Remote File Vorrelin~Big~big.bin";

// Chunk n's bytes: kChunkSize of them, each chunk different.
inline Buffer bytesOf(int n)
{
  Buffer bytes;
  bytes.setCapacity(uint32_t(kChunkSize));
  uint32_t x = 2463534242u + uint32_t(n);
  for (uint32_t i = 0; i < kChunkSize; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    bytes.get()[i] = char(x);
  }
  return bytes;
}

// Chunk n's body as the program uploads it (DigitalFileAPI::updateChunk), or as the chunk's plain
// base64 text alone.
inline std::string chunkOf(int n, bool asTheProgramSendsIt = true)
{
  bool compressed = false;
  XString const text = DigitalItem::EncodeChunk(bytesOf(n), 0, false, {}, compressed);
  XString const body = asTheProgramSendsIt ? DigitalFileAPI::ChunkBody(text) : text;
  return std::string(body.getConst(), body.getLength());
}

// "200 OK" once the item and every chunk (of that many) are filed, else the first other answer;
// filed counts the chunks answered "200 OK".
inline std::string file(int* filed = nullptr, int chunks = kChunks,
                        std::function<std::string(int n)> const& bodyOf = [](int n) { return chunkOf(n); })
{
  xcptref<DigitalItem> const document(new DigitalItem());
  modify(document)->setItemSize(uint64_t(chunks) * kChunkSize);
  std::string const added = plainconnection::put(
    "DigitalFile",
    "&function=addDigitalItem&contactID=DefaultContact&unlock=1&createFolder=TRUE&login=demo&path=" +
      plainconnection::urlSafe(kPath),
    xcptref<SmartObject>(document));
  if (added != "200 OK\n" + kPath)
    return added;
  for (int n = 0; n < chunks; ++n) {
    std::string const answer = plainconnection::putBody(
      "DigitalFile",
      "&function=updateChunk&chunk=" + std::to_string(n) + "&path=" + plainconnection::urlSafe("DefaultContact:" + kPath),
      bodyOf(n));
    if (answer != "200 OK")
      return answer;
    if (filed)
      ++*filed;
  }
  return "200 OK";
}

// Whether every chunk (the first count) reads back as it was filed.
inline bool readsBack(int count = kChunks)
{
  for (int n = 0; n < count; ++n)
    if (plainconnection::ask("DigitalFile", "&function=getDigitalItemChunk&chunk=" + std::to_string(n) +
                                              "&path=" + plainconnection::urlSafe("DefaultContact:" + kPath)) != chunkOf(n))
      return false;
  return true;
}
} // namespace largedocument
