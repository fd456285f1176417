#include "objects/model/StorageID2ipMap.h"
#include "tests/support/TestFolder.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Storages = std::map<uint32_t, std::string>;

std::string writeConfig(std::string const& content)
{
  static int files = 0;
  std::string const path = TestFolder::make("config") + "/db" + std::to_string(++files) + ".cfg";
  TestFolder::writeFile(path, content);
  return path;
}

Storages entriesOf(StorageID2ipMap const& map)
{
  Storages entries;
  for (XMapIter it = map.getStartPosition(); !it.isNull();) {
    uint32_t storage = 0;
    char const* address = nullptr;
    map.getNextAssoc(it, &storage, &address);
    entries[storage] = address;
  }
  return entries;
}

// The message of the XException that reading the file throws, or "" when it reads.
std::string readError(std::string const& path)
{
  try {
    StorageID2ipMap map(path.c_str());
  } catch (XException const& e) {
    return e.what();
  }
  return "";
}

} // namespace

TEST(StorageID2ipMapTest, ReadsTheListedStorages)
{
  struct Case {
    char const* content;
    Storages expected;
  } const cases[] = {
    {"2\n0:localhost:6100\n1: dbhost : 6101\n", {{0, "localhost:6100"}, {1, "dbhost : 6101"}}},
    {"2\r\n0:localhost:6100\r\n1: dbhost : 6101\r\n", {{0, "localhost:6100"}, {1, "dbhost : 6101"}}},
    {"2\n0:localhost:6100\n1: dbhost : 6101", {{0, "localhost:6100"}, {1, "dbhost : 6101"}}},
    // Only the announced lines are read; whatever follows them is not.
    {"1\n0:localhost:6100\n1:dbhost:6101\n", {{0, "localhost:6100"}}},
    {"1 storage\n7:h:1\nnot a storage line\n", {{7, "h:1"}}},
    // A later line with the same number replaces the earlier address.
    {"2\n3:first:1\n3:second:2\n", {{3, "second:2"}}},
    {"  +1\n  12abc:h:2\n", {{12, "h:2"}}},
    {"1\n4294967295:big:9\n", {{4294967295u, "big:9"}}},
    // A first line that is no number announces no storage.
    {"none\n0:localhost:6100\n", {}},
    {"0\n", {}},
    {"", {}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.content);
    StorageID2ipMap map(writeConfig(c.content).c_str());
    EXPECT_EQ(entriesOf(map), c.expected);
    EXPECT_EQ(map.getCount(), c.expected.size());
  }
}

TEST(StorageID2ipMapTest, RefusesFilesThatDoNotHoldTheirStorages)
{
  struct Case {
    char const* content;
    std::string error; // "{}" stands for the file's path
  } const cases[] = {
    {"3\n0:localhost:6100\n1: dbhost : 6101\n",
     "Error detected in database configuration file \"{}\": the first line of the file doesn't match the "
     "number of listed storages."},
    {"-1\n0:localhost:6100\n",
     "Error detected in database configuration file \"{}\": the first line of the file doesn't match the "
     "number of listed storages."},
    {"1\n0:localhost\n", "Invalid storage entry \"0:localhost\"."},
    {"1\n0:a:b:c\n", "Invalid storage entry \"0:a:b:c\"."},
    {"2\n0:localhost:6100\n\n1:h:2\n", "Invalid storage entry \"\"."},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.content);
    std::string const path = writeConfig(c.content);
    std::string expected = c.error;
    if (auto const at = expected.find("{}"); at != std::string::npos)
      expected.replace(at, 2, path);
    EXPECT_EQ(readError(path), expected);
  }
}

TEST(StorageID2ipMapTest, ReportsAFileThatCannotBeRead)
{
  std::string const path = TestFolder::make("config") + "/absent.cfg";
  std::string const error = readError(path);
  EXPECT_EQ(error.rfind("Unable to open the file", 0), 0u) << error;
  EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST(StorageID2ipMapTest, SetsAndLooksUpByStorageNumber)
{
  StorageID2ipMap map(7);
  EXPECT_EQ(map.lookup(1), nullptr);
  map.setAt(1, "a:1");
  map.setAt(8, "b:2");
  map.setAt(1, "c:3");
  EXPECT_STREQ(map.lookup(1), "c:3");
  EXPECT_STREQ(map.lookup(8), "b:2");
  EXPECT_EQ(map.lookup(15), nullptr);
  EXPECT_EQ(StorageID2ipMapItem::GetHashIndex(StorageID2ipMapItem::AsKey(15), 7), 1u);
  EXPECT_EQ(entriesOf(map), (Storages{{1, "c:3"}, {8, "b:2"}}));
}
