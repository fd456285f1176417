#pragma once
// What the document record's tests share: the member's key cleared around every test, contents
// of a given kind and size, and files in a folder of the test's own.
#include "objects/model/SmartValue.h"
#include "officedata/documents/DigitalItem.h"
#include "tests/support/TestFolder.h"
#include "utility/Buffer.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

// The keys the tests encrypt with.
inline constexpr char const* kMemberKey = "0123456789abcdef0123456789ABCDEF";
inline constexpr char const* kOtherKey = "fedcba9876543210fedcba9876543210";

class DocumentTest : public ::testing::Test
{
protected:
  void SetUp() override { DigitalItem::SetEncryptionKey(nullptr); }
  void TearDown() override { DigitalItem::SetEncryptionKey(nullptr); }
};

inline Buffer bufferOf(std::string const& bytes)
{
  Buffer b;
  b.copyFrom(bytes.data(), uint32_t(bytes.size()));
  return b;
}

inline std::string textOf(Buffer const& b)
{
  return std::string(b.getConst(), b.getCapacity());
}

// Lines of words, which compress well.
inline std::string sampleText(size_t size)
{
  static char const* const words[] = {"invoice", "contact", "audit", "ledger", "the", "of", "2024"};
  std::mt19937 random(7);
  std::string text;
  while (text.size() < size)
    text += std::string(words[random() % std::size(words)]) + (random() % 9 ? " " : "\n");
  text.resize(size);
  return text;
}

// Bytes that do not compress, zero bytes among them.
inline std::string randomBytes(size_t size, unsigned seed = 11)
{
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes)
    c = static_cast<char>(random());
  return bytes;
}

// An item holding content as chunk after chunk, as a fetch or an upload stores it.
inline xcptref<DigitalItem> itemOfChunks(std::string const& content, bool encrypt)
{
  xcptref<DigitalItem> const item(new DigitalItem());
  uint32_t chunk = 0;
  size_t at = 0;
  do {
    std::string const part = content.substr(at, DigitalItem::kChunkSize);
    modify(item)->setItem(bufferOf(part), encrypt, chunk++);
    at += DigitalItem::kChunkSize;
  } while (at < content.size());
  return item;
}

// The whole content as getItem decodes it, chunk by chunk; fails the test on a chunk that does
// not decode.
inline std::string decodedContent(xcptref<DigitalItem> const& item)
{
  std::string content;
  Buffer chunk;
  for (uint32_t i = 0; i < item->getNumChunks(); ++i) {
    EXPECT_TRUE(item->getItem(chunk, i)) << i;
    content += textOf(chunk);
  }
  return content;
}

// The stored text of a chunk, read as any caller of the layout would.
inline std::string storedText(xcptref<DigitalItem> const& item, uint32_t chunk)
{
  std::string path = DigitalItem::kData;
  if (item->getNumChunks() > 1 || !item->getChildWithName(DigitalItem::kData)->isDerivedFrom(SmartValue::GetType()))
    path += std::string("~") + DigitalItem::GetChunkName(chunk).getConst();
  return item->getXString(path.c_str(), "").getConst();
}

// The bytes that the stored text of a chunk holds (its base64 decoded).
inline std::string storedBytes(xcptref<DigitalItem> const& item, uint32_t chunk)
{
  Buffer text;
  text.copyString(storedText(item, chunk).c_str());
  Buffer bytes;
  bytes.copyFromBase64(text);
  return textOf(bytes);
}

// Stores text as the text of a chunk, as a store holding the document could.
inline void replaceStoredText(xcptref<DigitalItem> const& item, uint32_t chunk, std::string const& text)
{
  xcptref<SmartObject> const data = item->getChildWithName(DigitalItem::kData);
  if (data->isDerivedFrom(SmartValue::GetType()))
    modify(item)->setValue(DigitalItem::kData, text.c_str());
  else
    modify(data)->setValue(DigitalItem::GetChunkName(chunk), text.c_str());
}

// Stores bytes (in base64) as the text of a chunk.
inline void replaceStoredBytes(xcptref<DigitalItem> const& item, uint32_t chunk, std::string const& bytes)
{
  Buffer text;
  bufferOf(bytes).copyToBase64(text, UINT32_MAX);
  std::string base64 = textOf(text);
  base64.erase(base64.find_last_not_of(std::string("\n\0", 2)) + 1);
  replaceStoredText(item, chunk, base64);
}

// The text of the XException that fn throws, empty when it throws none.
template <typename Fn>
std::string failureOf(Fn fn)
{
  try {
    fn();
  } catch (XException const& failure) {
    return failure.what();
  }
  return {};
}
