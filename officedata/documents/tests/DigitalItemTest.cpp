// The document record: its values, the member's key, and the content layout as the chunks are
// stored and decoded, with what damaged content gives.
#include "objects/model/SmartValue.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/tests/DocumentTestSupport.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The stored text of a chunk, read as any caller of the layout would.
std::string storedText(xcptref<DigitalItem> const& item, uint32_t chunk)
{
  std::string path = DigitalItem::kData;
  if (item->getNumChunks() > 1 || !item->getChildWithName(DigitalItem::kData)->isDerivedFrom(SmartValue::GetType()))
    path += std::string("~") + DigitalItem::GetChunkName(chunk).getConst();
  return item->getXString(path.c_str(), "").getConst();
}

} // namespace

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
    EXPECT_EQ(item->getUint8(DigitalItem::kEncrypted, 9), c.encrypted ? 1 : 0);
    EXPECT_EQ(item->getUint8(DigitalItem::kCompressed, 9), c.compressed ? 1 : 0);
    EXPECT_EQ(item->getNumChunks(), 1u);
    EXPECT_TRUE(item->getChildWithName(DigitalItem::kData)->isOfType(SmartStringValue::GetType()));
    EXPECT_EQ(decodedContent(item), *c.content);
    EXPECT_EQ(item->getItemSize(), 0u);
  }

  // The stored text is base64 without line breaks; an encrypted one is new each time.
  DigitalItem::SetEncryptionKey(kMemberKey);
  std::string const once = storedText(itemOfChunks("same", true), 0);
  EXPECT_EQ(once.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  EXPECT_EQ(once.size(), 32u); // IV, check block, 4 bytes and their padding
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
      {"a compressed mark on bytes that are not", "c2FtZQ==", false, true,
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

  // An encrypted chunk 0 whose compressed bytes are damaged decrypts but does not uncompress.
  xcptref<DigitalItem> const item = itemOfChunks(text, true);
  ASSERT_TRUE(item->isCompressed());
  modify(item)->setValue(DigitalItem::kCompressed, uint8_t(0));
  Buffer stored;
  ASSERT_TRUE(item->getItem(stored, 0));
  EXPECT_EQ(textOf(stored), textOf(packed));
  std::string damaged = textOf(packed);
  damaged[damaged.size() / 2] ^= 0x55;
  modify(item)->setItem(bufferOf(damaged), true, 0);
  modify(item)->setValue(DigitalItem::kCompressed, uint8_t(1));
  Buffer content;
  EXPECT_FALSE(item->getItem(content, 0));
  EXPECT_EQ(content.getCapacity(), 0u);
}
