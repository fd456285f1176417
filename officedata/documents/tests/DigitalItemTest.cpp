// The document record: its values, the member's key, and the content layout as the chunks are
// stored and decoded, with what damaged content gives.
#include "objects/model/SmartValue.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/tests/DocumentTestSupport.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>


TEST_F(DocumentTest, TheRecordReadsItsValuesWithTheirDefaultsAndIsMadeByName)
{
  xcptref<DigitalItem> const item(new DigitalItem());
  EXPECT_EQ(item->getMIMEtype(), "");
  EXPECT_EQ(item->getItemSize(), 0u);
  EXPECT_FALSE(item->isMaster());
  EXPECT_FALSE(item->isShared());
  EXPECT_FALSE(item->isEncrypted());
  EXPECT_EQ(item->getNumChunks(), 0u);
  EXPECT_EQ(item->getEditor(), "");

  {
    xcptref<DigitalItem>::WriteAccess const w(item);
    w->setName("Plan.doc");
    EXPECT_EQ(w->getItemName(), "Plan.doc");
    w->setValue(DigitalItem::kItemName, "");
    EXPECT_EQ(w->getItemName(), "Plan.doc");
    w->setValue(DigitalItem::kItemName, "Budget.xls");
    w->setValue(DigitalItem::kMIMEtype, "application/vnd.ms-excel");
    w->setItemSize(uint64_t(5) << 32);
    w->setValue(DigitalItem::kIsMaster, uint32_t(256));
    w->setEditor("asmith");
    w->setFiler("bjones");
    w->setCreatedDate(4000000000u);
    w->setModifiedDate(7);
    w->addChild(DigitalItem::kSharedLinkPaths, xcptref<SmartObject>(new SmartObject()));
  }
  EXPECT_EQ(item->getItemName(), "Budget.xls");
  EXPECT_EQ(item->getMIMEtype(), "application/vnd.ms-excel");
  EXPECT_EQ(item->getItemSize(), uint64_t(5) << 32);
  EXPECT_TRUE(item->isMaster());
  EXPECT_TRUE(item->isShared());
  EXPECT_EQ(item->getEditor(), "asmith");
  EXPECT_EQ(item->getXString(DigitalItem::kFiler, ""), "bjones");
  EXPECT_EQ(item->getUint32(DigitalItem::kCreated, 0), 4000000000u);
  EXPECT_EQ(item->getUint32(DigitalItem::kModified, 0), 7u);

  // A properties answer holds the editor's contact summary, which is no editor name.
  modify(item)->replaceChild(DigitalItem::kEditor, xcptref<SmartObject>(new SmartObject()));
  EXPECT_EQ(item->getEditor(), "");

  xcptref<SmartObject> const made = SmartObject::CreateOfType("DigitalItem");
  ASSERT_TRUE(made);
  EXPECT_STREQ(made->getType(), "DigitalItem");
  EXPECT_TRUE(made->isDerivedFrom("SmartObject"));
}

TEST_F(DocumentTest, AnItemIsADigitalItemOrAPlainBinEntryOfItemType)
{
  xcptref<SmartObject> const entry(new SmartObject());
  EXPECT_FALSE(DigitalItem::IsDigitalItem(entry));
  modify(entry)->setValue(DigitalItem::kBinItemType, uint32_t(102));
  EXPECT_FALSE(DigitalItem::IsDigitalItem(entry));
  modify(entry)->setValue(DigitalItem::kBinItemType, uint32_t(DigitalItem::kBinTypeItem));
  EXPECT_TRUE(DigitalItem::IsDigitalItem(entry));
  EXPECT_TRUE(DigitalItem::IsDigitalItem(xcptref<SmartObject>(new DigitalItem())));
  EXPECT_FALSE(DigitalItem::IsDigitalItem(xcptref<SmartObject>()));
  // Only a plain object counts by its "mType".
  xcptref<SmartObject> const value(new SmartUint32Value());
  modify(value)->setValue(DigitalItem::kBinItemType, uint32_t(DigitalItem::kBinTypeItem));
  EXPECT_FALSE(DigitalItem::IsDigitalItem(value));
}

TEST_F(DocumentTest, ChunkNamesSortInChunkOrder)
{
  EXPECT_EQ(DigitalItem::GetChunkName(0), "Chunk00000000");
  EXPECT_EQ(DigitalItem::GetChunkName(12), "Chunk00000012");
  EXPECT_EQ(DigitalItem::GetChunkName(99999999), "Chunk99999999");
  EXPECT_LT(std::string(DigitalItem::GetChunkName(9).getConst()),
            std::string(DigitalItem::GetChunkName(10).getConst()));
}

TEST_F(DocumentTest, TheKeyIsPaddedOrCutToThirtyTwoDigitsAndClearedByNullOrEmpty)
{
  EXPECT_FALSE(DigitalItem::HasEncryptionKey());
  EXPECT_EQ(DigitalItem::GetEncryptionKey(), "");
  DigitalItem::SetEncryptionKey("abc");
  EXPECT_TRUE(DigitalItem::HasEncryptionKey());
  EXPECT_EQ(DigitalItem::GetEncryptionKey(), "abc00000000000000000000000000000");
  DigitalItem::SetEncryptionKey("0123456789abcdef0123456789abcdef-and-more");
  EXPECT_EQ(DigitalItem::GetEncryptionKey(), "0123456789abcdef0123456789abcdef");
  DigitalItem::SetEncryptionKey("");
  EXPECT_FALSE(DigitalItem::HasEncryptionKey());
  EXPECT_EQ(DigitalItem::GetEncryptionKey(), "");
  DigitalItem::SetEncryptionKey(kMemberKey);
  DigitalItem::SetEncryptionKey(nullptr);
  EXPECT_FALSE(DigitalItem::HasEncryptionKey());

  // A character that is no hexadecimal digit counts as 0, and digits in either case are equal.
  DigitalItem::SetEncryptionKey("zz");
  xcptref<DigitalItem> const item = itemOfChunks("under a key of zeros", true);
  DigitalItem::SetEncryptionKey("0");
  EXPECT_EQ(decodedContent(item), "under a key of zeros");
  DigitalItem::SetEncryptionKey("ABCDEF");
  xcptref<DigitalItem> const upper = itemOfChunks("upper case", true);
  DigitalItem::SetEncryptionKey("abcdef");
  EXPECT_EQ(decodedContent(upper), "upper case");
}

TEST_F(DocumentTest, ChunkZeroIsCompressedOnlyWhenThatHelpsAndEncryptedOnlyWithAKey)
{
  std::string const text = sampleText(5000);
  std::string const noise = randomBytes(5000);
  struct Case
  {
    std::string const* content;
    bool encrypt;
    bool key;
    bool encrypted;
    bool compressed;
  } const cases[] = {
      {&text, false, false, false, true},  {&text, true, false, false, true},
      {&text, true, true, true, true},     {&text, false, true, false, true},
      {&noise, false, false, false, false}, {&noise, true, true, true, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.content == &text ? "text" : "noise") << c.encrypt << c.key);
    DigitalItem::SetEncryptionKey(c.key ? kMemberKey : nullptr);
    xcptref<DigitalItem> const item = itemOfChunks(*c.content, c.encrypt);
    EXPECT_EQ(item->isEncrypted(), c.encrypted);
    EXPECT_EQ(item->getUint8(DigitalItem::kEncrypted, 9), c.encrypted ? DigitalItem::kEncryptedChecked : 0);
    EXPECT_EQ(item->getUint8(DigitalItem::kCompressed, 9), c.compressed ? 1 : 0);
    EXPECT_EQ(item->getNumChunks(), 1u);
    EXPECT_TRUE(item->getChildWithName(DigitalItem::kData)->isOfType(SmartStringValue::GetType()));
    EXPECT_EQ(decodedContent(item), *c.content);
    EXPECT_EQ(item->getItemSize(), c.content->size());
  }

  // The stored text is base64 without line breaks; an encrypted one is new each time.
  DigitalItem::SetEncryptionKey(kMemberKey);
  std::string const once = storedText(itemOfChunks("same", true), 0);
  EXPECT_EQ(once.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  EXPECT_EQ(once.size(), 88u); // IV, check block, 4 bytes and their padding, tag, key check
  EXPECT_NE(storedText(itemOfChunks("same", true), 0), once);
  EXPECT_EQ(storedText(itemOfChunks("same", false), 0), "c2FtZQ==");
}

TEST_F(DocumentTest, LaterChunksFollowTheMarkOfChunkZeroAndTurnAValueDataIntoAContainer)
{
  DigitalItem::SetEncryptionKey(kMemberKey);
  xcptref<DigitalItem> const item(new DigitalItem());
  std::string const first = sampleText(1000);
  std::string const second = sampleText(300);
  modify(item)->setItem(bufferOf(first), true, 0);
  ASSERT_EQ(item->getNumChunks(), 1u);
  // The argument of a later chunk is not consulted.
  modify(item)->setItem(bufferOf(second), false, 1);
  EXPECT_EQ(item->getNumChunks(), 2u);
  xcptref<SmartObject> const data = item->getChildWithName(DigitalItem::kData);
  EXPECT_TRUE(data->isOfType(SmartObject::GetType()));
  EXPECT_TRUE(data->hasChild("Chunk00000000"));
  EXPECT_TRUE(data->hasChild("Chunk00000001"));
  EXPECT_EQ(decodedContent(item), first + second);
  EXPECT_TRUE(item->isEncrypted());
  EXPECT_TRUE(item->isCompressed());

  // Only chunk 0 is ever compressed: a later chunk of text is stored as its bytes.
  DigitalItem::SetEncryptionKey(nullptr);
  xcptref<DigitalItem> const plain = itemOfChunks(sampleText(400000), false);
  EXPECT_EQ(plain->getNumChunks(), 2u);
  EXPECT_EQ(storedText(plain, 1).size(), (150000 + 2) / 3 * 4);
  Buffer missing;
  missing.copyString("left over");
  EXPECT_TRUE(plain->getItem(missing, 2));
  EXPECT_EQ(missing.getCapacity(), 0u);

  // Chunk 0 again into a container replaces its child, and later chunks stay.
  modify(plain)->setItem(bufferOf("new start"), false, 0);
  EXPECT_EQ(plain->getNumChunks(), 2u);
  Buffer chunk;
  ASSERT_TRUE(plain->getItem(chunk, 0));
  EXPECT_EQ(textOf(chunk), "new start");

  // A later chunk of an encrypted item needs the key; the item keeps what it had.
  EXPECT_EQ(failureOf([&] { modify(item)->setItem(bufferOf("more"), true, 2); }),
            DigitalItem::kNoKeyToChangeError);
  EXPECT_EQ(item->getNumChunks(), 2u);
}

TEST_F(DocumentTest, AnEncryptedItemIsRefusedWithoutAKeyAndAWrongKeyNeverPassesAsContent)
{
  DigitalItem::SetEncryptionKey(kMemberKey);
  xcptref<DigitalItem> const item = itemOfChunks(sampleText(600000), true);
  ASSERT_EQ(item->getNumChunks(), 3u);

  DigitalItem::SetEncryptionKey(nullptr);
  Buffer content;
  EXPECT_EQ(failureOf([&] { item->getItem(content, 1); }), DigitalItem::kNoKeyToViewError);

  // The padding alone lets a wrong key through now and then; the check block never does.
  for (int attempt = 0; attempt < 1500; ++attempt) {
    DigitalItem::SetEncryptionKey(kMemberKey);
    xcptref<DigitalItem> const small = itemOfChunks(std::to_string(attempt), true);
    DigitalItem::SetEncryptionKey(kOtherKey);
    content.copyString("left over");
    ASSERT_FALSE(small->getItem(content, 0)) << attempt;
    ASSERT_EQ(content.getCapacity(), 0u);
  }
  for (uint32_t chunk = 0; chunk < 3; ++chunk)
    EXPECT_FALSE(item->getItem(content, chunk)) << chunk;
}

TEST_F(DocumentTest, AChunkStoredByAnEarlierReleaseStillDecodes)
{
  // Encrypted with kMemberKey and compressed: 40 times the sentence below.
  xcptref<DigitalItem> const item(new DigitalItem());
  modify(item)->setValue(DigitalItem::kData,
                         "fiiOxJS/G5wl2WL5txRKyuSK5alkkiaFzYPK0YtS/9BkWrIq1/A8qWUbQc7+MKdU+my+/YYSVZVxMou+"
                         "XFrRVmD+uU6pm/XNq8kz/O8I+eMWWAjsPSVk4g==");
  modify(item)->setValue(DigitalItem::kEncrypted, uint8_t(1));
  modify(item)->setValue(DigitalItem::kCompressed, uint8_t(1));
  std::string expected;
  for (int i = 0; i < 40; ++i)
    expected += "Kept as text since the first release. ";
  DigitalItem::SetEncryptionKey(kMemberKey);
  EXPECT_EQ(decodedContent(item), expected);
  modify(item)->setItemSize(expected.size());
  std::string const file = TestFolder::make("earlier") + "/written";
  item->writeDataToFile(file.c_str(), nullptr);
  EXPECT_EQ(TestFolder::readFile(file), expected);

  // Under another key it is another key's chunk, never a damaged one.
  DigitalItem::SetEncryptionKey(kOtherKey);
  Buffer content;
  bool decoded = true;
  EXPECT_EQ(failureOf([&] { decoded = item->getItem(content, 0); }), "");
  EXPECT_FALSE(decoded);
}

TEST_F(DocumentTest, DamagedChunksGiveAClearFailureAndNeverAPartOfTheContent)
{
  std::string const text = sampleText(3000);
  Buffer packed = bufferOf(text);
  ASSERT_TRUE(packed.compress());

  struct Case
  {
    char const* what;
    char const* data;  // the text of "Data", null for a value of another kind
    bool encrypted;
    bool compressed;
    char const* failure; // null: getItem gives false
  } const cases[] = {
      {"no base64", "c2Fs*ZQ==", false, false, DigitalItem::kDamagedError},
      {"a padded group in the middle", "c2E=c2Fs", false, false, DigitalItem::kDamagedError},
      {"a ragged text", "c2FtZQ", false, false, DigitalItem::kDamagedError},
      {"padding without digits", "c===", false, false, DigitalItem::kDamagedError},
      {"another kind of value", nullptr, false, false, DigitalItem::kDamagedError},
      {"a compressed mark on bytes that are not", "AAAABXh5eg==", false, true,
       "Internal error: unable to uncompress buffer."},
      {"an encrypted mark on plain bytes", "c2FtZWMgc2FtZQ==", true, false, nullptr},
      {"an encrypted mark on a text too short", "c2FtZQ==", true, false, nullptr},
      {"no base64, encrypted", "%%%%", true, false, DigitalItem::kDamagedError},
  };
  DigitalItem::SetEncryptionKey(kMemberKey);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    xcptref<DigitalItem> const item(new DigitalItem());
    if (c.data)
      modify(item)->setValue(DigitalItem::kData, c.data);
    else
      modify(item)->setValue(DigitalItem::kData, uint32_t(5));
    modify(item)->setValue(DigitalItem::kEncrypted, uint8_t(c.encrypted));
    modify(item)->setValue(DigitalItem::kCompressed, uint8_t(c.compressed));
    Buffer content;
    content.copyString("left over");
    if (c.failure) {
      EXPECT_EQ(failureOf([&] { item->getItem(content, 0); }), c.failure);
    } else {
      bool decoded = true;
      EXPECT_EQ(failureOf([&] { decoded = item->getItem(content, 0); }), "");
      EXPECT_FALSE(decoded);
    }
    EXPECT_EQ(content.getCapacity(), 0u);
  }

  // A checked chunk names its compressed mark: changed, the chunk is damaged, never other bytes.
  xcptref<DigitalItem> const item = itemOfChunks(text, true);
  ASSERT_TRUE(item->isCompressed());
  modify(item)->setValue(DigitalItem::kCompressed, uint8_t(0));
  Buffer content;
  EXPECT_EQ(failureOf([&] { item->getItem(content, 0); }), DigitalItem::kDamagedError);
  EXPECT_EQ(content.getCapacity(), 0u);
}

TEST_F(DocumentTest, ANewEncryptedItemRefusesEveryChangeOfItsStoredText)
{
  DigitalItem::SetEncryptionKey(kMemberKey);
  std::string const mixed = sampleText(300000) + randomBytes(300000);
  std::string const whole = randomBytes(3 * DigitalItem::kChunkSize, 3);
  xcptref<DigitalItem> const probe = itemOfChunks(mixed, true);
  EXPECT_EQ(probe->getUint8(DigitalItem::kEncrypted, 0), 2);
  EXPECT_EQ(probe->getItemSize(), mixed.size());
  EXPECT_EQ(decodedContent(probe), mixed);
  xcptref<DigitalItem> const other = itemOfChunks(whole, true);

  auto flip = [](uint32_t chunk, size_t fromEnd, unsigned char bit) {
    return [=](xcptref<DigitalItem> const& item) {
      std::string bytes = storedBytes(item, chunk);
      bytes[bytes.size() - fromEnd] ^= char(bit);
      replaceStoredBytes(item, chunk, bytes);
    };
  };
  struct Case
  {
    char const* what;
    std::string const* content;
    std::function<void(xcptref<DigitalItem> const&)> change;
    int chunk; // the chunk getItem refuses; -1: only the whole document is refused
    char const* failure = DigitalItem::kDamagedError;
  };
  std::vector<Case> cases = {
      {"a bit of the IV", &mixed, [&](auto const& item) {
         std::string bytes = storedBytes(item, 1);
         bytes[0] ^= 1;
         replaceStoredBytes(item, 1, bytes);
       }, 1},
      {"a bit in the middle", &mixed, flip(1, 125000, 0x10), 1},
      {"a bit of the last byte of the tag", &mixed, flip(2, 9, 0x80), 2},
      {"a bit of the first byte of the tag", &mixed, flip(2, 40, 0x01), 2},
      {"a bit of the last block", &mixed, flip(2, 41, 0x01), 2},
      {"a bit of the key check, which makes it another key's", &mixed, flip(2, 1, 0x01), 2,
       DigitalItem::kWrongKeyError},
      {"a block cut before the last 40 bytes", &mixed, [](auto const& item) {
         std::string bytes = storedBytes(item, 2);
         bytes.erase(bytes.size() - 48, 8);
         replaceStoredBytes(item, 2, bytes);
       }, 2},
      {"the compressed mark cleared", &mixed, [](auto const& item) {
         modify(item)->setValue(DigitalItem::kCompressed, uint8_t(0));
       }, 0},
      {"two whole chunks swapped", &whole, [](auto const& item) {
         std::string const one = storedText(item, 1);
         replaceStoredText(item, 1, storedText(item, 2));
         replaceStoredText(item, 2, one);
       }, 1},
      {"a chunk of another document", &whole, [&](auto const& item) {
         xcptref<DigitalItem> const stranger = itemOfChunks(whole, true);
         replaceStoredText(item, 1, storedText(stranger, 1));
       }, 1},
      {"the last chunk dropped and the size cut to match", &whole, [](auto const& item) {
         modify(item->getChildWithName(DigitalItem::kData))->deleteChild(DigitalItem::GetChunkName(2));
         modify(item)->setItemSize(2 * DigitalItem::kChunkSize);
       }, 0},
  };
  // Every tag and key check cut and the item marked as first written, with or without a change
  // that the tags refuse: the chunks no longer decrypt under the member's key alone.
  auto downgrade = [](std::function<void(xcptref<DigitalItem> const&)> const& change) {
    return [=](xcptref<DigitalItem> const& item) {
      for (uint32_t chunk = 0; chunk < item->getNumChunks(); ++chunk) {
        std::string const bytes = storedBytes(item, chunk);
        replaceStoredBytes(item, chunk, bytes.substr(0, bytes.size() - 40));
      }
      modify(item)->setValue(DigitalItem::kEncrypted, DigitalItem::kEncryptedUnchecked);
      change(item);
    };
  };
  std::vector<Case> const downgrades = {
      {"cut down to the first layout", &mixed, downgrade([](auto const&) {}), 1},
      {"cut down to the first layout, chunk 0 as well", &mixed, downgrade([](auto const&) {}), 0},
      {"cut down, and a bit of the last block", &mixed, downgrade(flip(1, 1, 0x01)), 1},
      {"cut down, and a bit in the middle", &mixed, downgrade(flip(1, 125000, 0x10)), 1},
      {"cut down, and two whole chunks swapped", &whole, downgrade([](auto const& item) {
         std::string const one = storedText(item, 1);
         replaceStoredText(item, 1, storedText(item, 2));
         replaceStoredText(item, 2, one);
       }), 2},
  };
  cases.insert(cases.end(), downgrades.begin(), downgrades.end());
  std::string const folder = TestFolder::make("checked");
  std::string const target = folder + "/target";
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    xcptref<DigitalItem> const item = itemOfChunks(*c.content, true);
    c.change(item);
    TestFolder::writeFile(target, "the old content");
    EXPECT_EQ(failureOf([&] { item->writeDataToFile(target.c_str(), nullptr); }), c.failure);
    EXPECT_EQ(TestFolder::readFile(target), "the old content");
    Buffer content;
    if (c.chunk >= 0) {
      bool decoded = true;
      std::string const failure = failureOf([&] { decoded = item->getItem(content, uint32_t(c.chunk)); });
      if (c.failure == DigitalItem::kWrongKeyError) {
        EXPECT_FALSE(decoded);
        EXPECT_EQ(failure, "");
      } else {
        EXPECT_EQ(failure, c.failure);
      }
      EXPECT_EQ(content.getCapacity(), 0u);
    }
  }

  // The check block alone let a cut block through about once in 256; the tag never does. (The
  // last 40 bytes are the tag and the key check.)
  for (int attempt = 0; attempt < 600; ++attempt) {
    xcptref<DigitalItem> const small = itemOfChunks(randomBytes(100, unsigned(attempt)), true);
    std::string bytes = storedBytes(small, 0);
    bytes.erase(bytes.size() - 48, 8);
    replaceStoredBytes(small, 0, bytes);
    Buffer content;
    ASSERT_EQ(failureOf([&] { small->getItem(content, 0); }), DigitalItem::kDamagedError) << attempt;
  }

  // A chunk that makes the document longer makes the tags of the others again, and never over a
  // damaged one; nor is a chunk larger than a chunk stored.
  xcptref<DigitalItem> const growing = itemOfChunks(whole.substr(0, 2 * DigitalItem::kChunkSize), true);
  std::string bytes = storedBytes(growing, 0);
  bytes[20] ^= 1;
  replaceStoredBytes(growing, 0, bytes);
  EXPECT_EQ(failureOf([&] { modify(growing)->setItem(bufferOf("more"), true, 2); }), DigitalItem::kDamagedError);
  EXPECT_EQ(growing->getNumChunks(), 2u);
  EXPECT_EQ(growing->getItemSize(), 2 * DigitalItem::kChunkSize);
  EXPECT_EQ(failureOf([&] { modify(growing)->setItem(bufferOf(whole.substr(0, DigitalItem::kChunkSize + 1)), true, 1); }),
            "A chunk of a document holds at most 250000 bytes.");
}

TEST_F(DocumentTest, AChunkLargerThanAChunkMayBeIsRefusedBeforeItIsInflated)
{
  Buffer zeros;
  zeros.setCapacity(1000000);
  std::memset(zeros.get(), 0, zeros.getCapacity());
  Buffer packed;
  ASSERT_TRUE(zeros.compressTo(packed));
  std::string const inflating = textOf(packed);
  std::string bomb = inflating;
  // Two thousand million bytes declared.
  bomb[0] = char(0x77);
  bomb[1] = char(0x35);
  bomb[2] = char(0x94);
  bomb[3] = char(0x00);
  struct Case
  {
    char const* what;
    std::string bytes;
    bool compressed;
  } const cases[] = {
      {"inflating to four chunks", inflating, true},
      {"declaring two thousand million bytes", bomb, true},
      {"a byte more than a chunk", randomBytes(DigitalItem::kChunkSize + 1), false},
      {"2.6 MB", randomBytes(2600000), false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    xcptref<DigitalItem> const item = itemOfChunks("x", false);
    replaceStoredBytes(item, 0, c.bytes);
    modify(item)->setValue(DigitalItem::kCompressed, uint8_t(c.compressed));
    Buffer content;
    EXPECT_EQ(failureOf([&] { item->getItem(content, 0); }), DigitalItem::kDamagedError);
    EXPECT_EQ(content.getCapacity(), 0u);
  }

  // A whole chunk, compressed or not, is no bomb.
  std::string const chunk = sampleText(DigitalItem::kChunkSize);
  xcptref<DigitalItem> const full = itemOfChunks(chunk, false);
  ASSERT_TRUE(full->isCompressed());
  EXPECT_EQ(decodedContent(full), chunk);
}
