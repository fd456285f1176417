// Documents read from files and written back: through a real database and the export form, with
// the temporary data file of a large document, tokens, and every failure leaving the files as
// they were.
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/tests/DocumentTestSupport.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/FileFP.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

class DocumentFileTest : public DocumentTest
{
protected:
  void SetUp() override
  {
    DocumentTest::SetUp();
    folder = TestFolder::make("documents");
  }

  std::string path(char const* name) const { return folder + "/" + name; }

  // The names in the test's folder, hidden ones included, sorted.
  std::vector<std::string> filesInFolder() const
  {
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
      while (dirent const* entry = readdir(dir))
        if (std::string const name = entry->d_name; name != "." && name != "..")
          names.push_back(name);
      closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder;
};

xcptref<DigitalItem> itemReadFrom(std::string const& file, bool encrypt)
{
  xcptref<DigitalItem> const item(new DigitalItem());
  modify(item)->readDataFromFile(file.c_str(), encrypt);
  return item;
}

// Two sessions on a database of the test's own: one writes, the other reads.
class DocumentDatabaseTest : public DocumentFileTest
{
protected:
  void SetUp() override
  {
    DocumentFileTest::SetUp();
    writer.connect(server.configPath().c_str(), false, nullptr);
    reader.connect(server.configPath().c_str(), false, nullptr);
  }

  // The item stored under a new name, read back in the other session, exported and imported.
  xcptref<DigitalItem> throughDatabaseAndExport(xcptref<DigitalItem> const& item)
  {
    std::string const where = "Documents~Report" + std::to_string(++count);
    {
      SmartTransaction writing(writer);
      writer.set(where.c_str(), xcptref<SmartObject>(item));
    }
    xcptref<SmartObject> const stored = reader.getObject(where.c_str());
    EXPECT_TRUE(stored && stored->isOfType(DigitalItem::GetType()));
    XString text;
    stored->exportTo(text);
    xcptref<SmartObject> const back = reader.importFrom(text, nullptr, nullptr);
    EXPECT_TRUE(back && back->isOfType(DigitalItem::GetType()));
    return xcptref<DigitalItem>(back);
  }

  OdbServer server;
  SmartManager writer;
  SmartManager reader;
  int count = 0;
};

} // namespace

TEST_F(DocumentDatabaseTest, EverySizeRoundTripsThroughTheDatabaseAndTheExportForm)
{
  std::string const small = sampleText(1000);
  std::string const large = sampleText(300000) + randomBytes(300000);
  struct Content
  {
    char const* what;
    std::string bytes;
  } const contents[] = {
      {"empty", ""},
      {"small text", small},
      {"one whole chunk", randomBytes(250000)},
      {"a byte more", randomBytes(250001)},
      {"600000 bytes", large},
  };
  int stored = 0;
  for (Content const& c : contents) {
    for (bool const encrypt : {false, true}) {
      for (bool const key : {false, true}) {
        SCOPED_TRACE(testing::Message() << c.what << " encrypt " << encrypt << " key " << key);
        DigitalItem::SetEncryptionKey(key ? kMemberKey : nullptr);
        std::string const source = path("source");
        TestFolder::writeFile(source, c.bytes);
        xcptref<DigitalItem> const item = itemReadFrom(source, encrypt);
        bool const inTempFile = c.bytes.size() > DigitalItem::kChunkSize;
        EXPECT_EQ(item->isDataInTempFile(), inTempFile);
        EXPECT_EQ(item->hasChild(DigitalItem::kData), !inTempFile);
        EXPECT_EQ(item->getItemSize(), c.bytes.size());
        EXPECT_EQ(item->isEncrypted(), encrypt && key);
        EXPECT_EQ(item->isCompressed(), c.bytes == small);

        xcptref<DigitalItem> const back = throughDatabaseAndExport(item);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->isEncrypted(), encrypt && key);
        std::string const target = path("written");
        back->writeDataToFile(target.c_str(), nullptr);
        EXPECT_TRUE(TestFolder::readFile(target) == c.bytes);
        unlink(target.c_str());

        // The same document stored chunk by chunk, as a fetch stores it, writes the same bytes.
        if (!c.bytes.empty()) {
          xcptref<DigitalItem> const chunked = itemOfChunks(c.bytes, encrypt);
          EXPECT_EQ(chunked->getNumChunks(), (c.bytes.size() + DigitalItem::kChunkSize - 1) / DigitalItem::kChunkSize);
          EXPECT_TRUE(decodedContent(throughDatabaseAndExport(chunked)) == c.bytes);
        }

        // The temporary data file goes with the data.
        XString const dataFile = item->getXString(DigitalItem::kDataFile, "");
        EXPECT_EQ(!dataFile.isEmpty() && TestFolder::exists(dataFile.getConst()), inTempFile);
        modify(item)->releaseItemData();
        EXPECT_FALSE(item->isDataInTempFile());
        EXPECT_EQ(item->getNumChunks(), 0u);
        if (inTempFile) {
          EXPECT_FALSE(TestFolder::exists(dataFile.getConst()));
        }
        ++stored;
      }
    }
  }
  EXPECT_EQ(stored, 20);
}

TEST_F(DocumentFileTest, TokensAreReplacedInTheWholeContentBinaryBytesIncluded)
{
  // Zero bytes first, then a token across the border of two chunks.
  std::string const head = std::string("\0\0", 2) + std::string(DigitalItem::kChunkSize - 5, 'x');
  std::string const tail = std::string("\n#Date#\0 #Name#\n", 16);
  std::string const content = head + "#Name#" + tail;
  XString2XStringMap tokens;
  tokens.setAt("#Name#", "Ann Smith");
  tokens.setAt("#Date#", "");
  std::string const expected = head + "Ann Smith" + std::string("\n\0 Ann Smith\n", 13);

  DigitalItem::SetEncryptionKey(kMemberKey);
  xcptref<DigitalItem> const item = itemOfChunks(content, true);
  ASSERT_EQ(item->getNumChunks(), 2u);
  std::string const target = path("filled");
  item->writeDataToFile(target.c_str(), &tokens);
  EXPECT_TRUE(TestFolder::readFile(target) == expected);
  EXPECT_EQ(TestFolder::readFile(target).find("#"), std::string::npos);

  // A large document in its temporary file is copied as it is.
  TestFolder::writeFile(path("large"), content);
  xcptref<DigitalItem> const large = itemReadFrom(path("large"), true);
  ASSERT_TRUE(large->isDataInTempFile());
  large->writeDataToFile(target.c_str(), &tokens);
  EXPECT_TRUE(TestFolder::readFile(target) == content);
  modify(large)->releaseItemData();
}

TEST_F(DocumentFileTest, NoFailureLeavesAPartOfAFileOrHarmsTheOldOne)
{
  std::string const target = path("target.txt");
  TestFolder::writeFile(target, "the old content");
  DigitalItem::SetEncryptionKey(kMemberKey);
  xcptref<DigitalItem> const item = itemOfChunks(sampleText(600000), true);
  std::vector<std::string> const before = filesInFolder();

  // A wrong key, no key, and a missing chunk all fail before the target is touched.
  DigitalItem::SetEncryptionKey(kOtherKey);
  EXPECT_EQ(failureOf([&] { item->writeDataToFile(target.c_str(), nullptr); }), DigitalItem::kWrongKeyError);
  DigitalItem::SetEncryptionKey(nullptr);
  EXPECT_EQ(failureOf([&] { item->writeDataToFile(target.c_str(), nullptr); }), DigitalItem::kNoKeyToViewError);
  DigitalItem::SetEncryptionKey(kMemberKey);
  modify(item->getChildWithName(DigitalItem::kData))->deleteChild("Chunk00000001");
  modify(item->getChildWithName(DigitalItem::kData))->setValue("Chunk00000005", "c2FtZQ==");
  EXPECT_EQ(failureOf([&] { item->writeDataToFile(target.c_str(), nullptr); }), DigitalItem::kDamagedError);
  std::string const fresh = path("fresh.txt");
  EXPECT_EQ(failureOf([&] { item->writeDataToFile(fresh.c_str(), nullptr); }), DigitalItem::kDamagedError);
  EXPECT_EQ(TestFolder::readFile(target), "the old content");
  EXPECT_EQ(filesInFolder(), before);

  // Targets that cannot be written.
  xcptref<DigitalItem> const good = itemOfChunks("new content", true);
  std::string const missingFolder = path("no such folder/file.txt");
  EXPECT_EQ(failureOf([&] { good->writeDataToFile(missingFolder.c_str(), nullptr); }),
            "Error opening \"" + missingFolder + "\" for writing.");
  EXPECT_EQ(failureOf([&] { good->writeDataToFile(folder.c_str(), nullptr); }),
            "Error opening \"" + folder + "\" for writing.");
  if (geteuid() != 0) {
    chmod(target.c_str(), 0444);
    EXPECT_EQ(failureOf([&] { good->writeDataToFile(target.c_str(), nullptr); }),
              "Error opening \"" + target + "\" for writing.");
  }
  chmod(target.c_str(), 0640);
  EXPECT_EQ(TestFolder::readFile(target), "the old content");
  EXPECT_EQ(filesInFolder(), before);

  // Written at last: the new content, with the old file's permissions.
  good->writeDataToFile(target.c_str(), nullptr);
  EXPECT_EQ(TestFolder::readFile(target), "new content");
  struct stat status;
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(filesInFolder(), before);
}

TEST_F(DocumentFileTest, ReadingReplacesTheDataOnlyOnceTheNewFileIsRead)
{
  std::string const large = path("large.bin");
  TestFolder::writeFile(large, randomBytes(600000, 3));
  xcptref<DigitalItem> const item = itemReadFrom(large, false);
  XString const firstCopy = item->getXString(DigitalItem::kDataFile, "");
  ASSERT_TRUE(TestFolder::exists(firstCopy.getConst()));

  // A file that cannot be read changes nothing.
  std::string const missing = path("missing.doc");
  EXPECT_EQ(failureOf([&] { modify(item)->readDataFromFile(missing.c_str(), false); }),
            "Error reading \"" + missing + "\".");
  EXPECT_EQ(failureOf([&] { modify(item)->readDataFromFile(folder.c_str(), false); }),
            "Error reading \"" + folder + "\".");
  EXPECT_EQ(item->getXString(DigitalItem::kDataFile, ""), firstCopy);
  EXPECT_TRUE(TestFolder::exists(firstCopy.getConst()));
  EXPECT_EQ(item->getItemSize(), 600000u);

  // Reading again releases the old data and its temporary file.
  TestFolder::writeFile(path("small.txt"), "small");
  modify(item)->readDataFromFile(path("small.txt").c_str(), true);
  EXPECT_FALSE(TestFolder::exists(firstCopy.getConst()));
  EXPECT_FALSE(item->isDataInTempFile());
  EXPECT_EQ(item->getItemSize(), 5u);
  EXPECT_EQ(decodedContent(item), "small");
  modify(item)->readDataFromFile(large.c_str(), false);
  EXPECT_FALSE(item->hasChild(DigitalItem::kData));
  modify(item)->releaseItemData();
}

TEST_F(DocumentFileTest, ADataFileFromOutsideTheTemporaryFolderIsNeitherReadNorDeleted)
{
  std::string const precious = path("precious.txt");
  TestFolder::writeFile(precious, "keep me");
  // An imported item may name any path; an absurd size changes nothing either.
  for (std::string const& named : {precious, std::string(FileFP::GetTempDirName().getConst()) + "../x"}) {
    xcptref<DigitalItem> const item(new DigitalItem());
    modify(item)->setValue(DigitalItem::kDataFile, named.c_str());
    modify(item)->setItemSize(UINT64_MAX);
    EXPECT_EQ(failureOf([&] { item->writeDataToFile(path("copy").c_str(), nullptr); }),
              DigitalItem::kDamagedError);
    modify(item)->releaseItemData();
    EXPECT_FALSE(item->isDataInTempFile());
  }
  EXPECT_EQ(TestFolder::readFile(precious), "keep me");
  EXPECT_FALSE(TestFolder::exists(path("copy")));

  // An item with no data and no size writes an empty file.
  xcptref<DigitalItem> const empty(new DigitalItem());
  empty->writeDataToFile(path("empty").c_str(), nullptr);
  EXPECT_TRUE(TestFolder::exists(path("empty")));
  EXPECT_EQ(TestFolder::readFile(path("empty")), "");
}

TEST_F(DocumentFileTest, ADocumentWhoseChunksDisagreeWithItsSizeIsRefusedAndTheOldFileKept)
{
  std::string const content = randomBytes(600000, 5);
  std::string const target = path("target.txt");
  TestFolder::writeFile(target, "the old content");
  std::vector<std::string> const before = filesInFolder();
  auto data = [](xcptref<DigitalItem> const& item) { return modify(item->getChildWithName(DigitalItem::kData)); };
  struct Case
  {
    char const* what;
    std::function<void(xcptref<DigitalItem> const&)> change;
  } const cases[] = {
      {"the last chunk missing", [&](auto const& item) { data(item)->deleteChild(DigitalItem::GetChunkName(2)); }},
      {"the last two chunks swapped", [](auto const& item) {
         std::string const middle = storedText(item, 1);
         replaceStoredText(item, 1, storedText(item, 2));
         replaceStoredText(item, 2, middle);
       }},
      {"a byte more in the size", [](auto const& item) { modify(item)->setItemSize(600001); }},
      {"a byte less in the size", [](auto const& item) { modify(item)->setItemSize(599999); }},
      {"a chunk more than the size", [](auto const& item) { modify(item)->setItemSize(500000); }},
      {"a size without data", [](auto const& item) { modify(item)->deleteChild(DigitalItem::kData); }},
  };
  for (bool const encrypt : {false, true}) {
    DigitalItem::SetEncryptionKey(encrypt ? kMemberKey : nullptr);
    // Every writer keeps the size: chunk after chunk, and a last chunk stored again.
    xcptref<DigitalItem> const item = itemOfChunks(content, encrypt);
    EXPECT_EQ(item->getItemSize(), content.size());
    modify(item)->setItem(bufferOf("end"), encrypt, 2);
    EXPECT_EQ(item->getItemSize(), 2 * DigitalItem::kChunkSize + 3);
    EXPECT_EQ(decodedContent(item), content.substr(0, 2 * DigitalItem::kChunkSize) + "end");

    for (Case const& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (encrypt ? ", encrypted" : ""));
      xcptref<DigitalItem> const damaged = itemOfChunks(content, encrypt);
      c.change(damaged);
      EXPECT_EQ(failureOf([&] { damaged->writeDataToFile(target.c_str(), nullptr); }), DigitalItem::kDamagedError);
      XString2XStringMap tokens;
      tokens.setAt("#Name#", "Ann");
      EXPECT_EQ(failureOf([&] { damaged->writeDataToFile(target.c_str(), &tokens); }), DigitalItem::kDamagedError);
      EXPECT_EQ(TestFolder::readFile(target), "the old content");
      EXPECT_EQ(filesInFolder(), before);
    }
  }
}
