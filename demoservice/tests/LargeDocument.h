#pragma once
// A document of several chunks filed in the member's own file as the program uploads one: its
// item, then each chunk's body, each body different.
#include "tests/support/PlainConnection.h"

#include "officedata/documents/DigitalItem.h"

#include <cstdint>
#include <string>

namespace largedocument
{
constexpr int kChunks = 16;
constexpr size_t kChunkSize = 250000;
inline std::string const kPath = "Remote File Vorrelin~Big~big.bin";

// Each chunk's body is of these characters, as the program's chunks are.
constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

inline std::string chunkOf(int n)
{
  std::string body(kChunkSize, ' ');
  uint32_t x = 2463534242u + uint32_t(n);
  for (char& c : body) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    c = kDigits[x % (sizeof kDigits - 1)];
  }
  return body;
}

// "200 OK" once the item and every chunk (of that many) are filed, else the first other answer;
// filed counts the chunks answered "200 OK".
inline std::string file(int* filed = nullptr, int chunks = kChunks)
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
      chunkOf(n));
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
