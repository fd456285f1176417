#include "objects/model/SmartManager.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "platform/odb/database.h"
#include "platform/odb/object_cache.h"
#include "platform/odb/tests/OdbServer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kMessages = 40;

// A session whose database's cache the test empties.
struct ReadingSession : SmartManager
{
  using SmartManager::db;
};

// A folder of plain objects with values, one of them without any and one of another class; read in a
// session of its own, whose cache holds nothing of it at first.
class LoadValuesOfTest : public testing::Test
{
protected:
  void SetUp() override
  {
    SmartManager::Initialize();
    SmartManager writer;
    writer.connect(server.configPath().c_str(), false, nullptr);
    SmartTransaction adding(writer);
    xcptref<SmartObject> const folder(new SmartObject());
    modify(writer.getRoot())->addChild("Folder", folder);
    for (int i = 0; i < kMessages; ++i) {
      xcptref<SmartObject> const message(i == 7 ? new TestRecord() : new SmartObject());
      xcptref<SmartObject>::WriteAccess const write(message);
      write->setValue("Sent", uint32_t(1700000000 + i));
      write->setValue("Subject", ("Subject " + std::to_string(i)).c_str());
      write->setValue("From", "member");
      if (i == 7)
        write->setValue("Note", "a note");
      modify(folder)->addChild(("m" + std::to_string(i)).c_str(), message);
    }
    modify(folder)->addChild("empty", xcptref<SmartObject>(new SmartObject()));
  }

  // The folder's children, in the reading session.
  std::vector<SmartObject::NamedChild> children()
  {
    std::vector<SmartObject::NamedChild> listed;
    reader.getObject("Folder")->iterateAbstractChildren(
      [](char const* name, xcptref<SmartObject> child, void const* into) {
        static_cast<std::vector<SmartObject::NamedChild>*>(const_cast<void*>(into))
          ->push_back(SmartObject::NamedChild{XString(name), std::move(child)});
      },
      &listed);
    return listed;
  }

  // What the server sent while every value of the children was read, and what they read.
  size_t bytesToRead(std::vector<SmartObject::NamedChild> const& listed, std::string* read = nullptr)
  {
    reader.db().clear_num_bytes_in_out();
    for (SmartObject::NamedChild const& named : listed) {
      if (!named.child)
        continue;
      std::string const texts = std::string(named.name) + ":" + named.child->getXString("Subject", "-").getConst() +
                                "," + named.child->getXString("From", "-").getConst() + "," +
                                std::to_string(named.child->getUint32("Sent", 0)) + "," +
                                named.child->getXString("Note", "-").getConst() + " ";
      if (read)
        *read += texts;
    }
    return reader.db().get_num_bytes_from_db();
  }

  // Every image that no transaction holds leaves the cache.
  void emptyCache()
  {
    reader.db().set_cache_limit(0);
    reader.db().set_cache_limit(object_cache::default_limit());
  }

  OdbServer server;
  ReadingSession reader;
};

// What the children read when all is stored as made, in the folder's order of names.
std::string storedTexts()
{
  std::map<std::string, std::string> named;
  for (int i = 0; i < kMessages; ++i)
    named["m" + std::to_string(i)] =
      "Subject " + std::to_string(i) + ",member," + std::to_string(1700000000 + i) + "," + (i == 7 ? "a note" : "-");
  named["empty"] = "-,-,0,-";
  std::string texts;
  for (auto const& [name, values] : named)
    texts += name + ":" + values + " ";
  return texts;
}

} // namespace

TEST_F(LoadValuesOfTest, BringsInTheValuesOfEveryChildOfAStretchPartlyResident)
{
  reader.connect(server.configPath().c_str(), false, nullptr);
  // None read before; the first half; every one.
  for (int readBefore : {0, kMessages / 2, kMessages + 1}) {
    SCOPED_TRACE(readBefore);
    emptyCache();
    SmartTransaction reading(reader);
    std::vector<SmartObject::NamedChild> const listed = children();
    ASSERT_EQ(listed.size(), size_t(kMessages + 1));
    std::vector<SmartObject::NamedChild> const before(listed.begin(), listed.begin() + readBefore);
    bytesToRead(before);
    SmartObject::LoadValuesOf(listed);
    // Nothing more is asked for: the object of another class and the one without values included.
    std::string read;
    EXPECT_EQ(bytesToRead(listed, &read), 0u);
    EXPECT_EQ(read, storedTexts());
  }
}

TEST_F(LoadValuesOfTest, AStretchWalkedBeforeIsWalkedAgainOnceImagesLeftTheCache)
{
  reader.connect(server.configPath().c_str(), false, nullptr);
  // Held throughout: the children keep their handles when their images go.
  std::vector<SmartObject::NamedChild> kept;
  {
    SmartTransaction reading(reader);
    kept = children();
    SmartObject::LoadValuesOf(kept);
    SmartObject::LoadValuesOf(kept);
    EXPECT_EQ(bytesToRead(kept), 0u);
  }
  // Without a walk, the values of a cache emptied since are read from the server.
  emptyCache();
  {
    SmartTransaction reading(reader);
    EXPECT_GT(bytesToRead(children()), 0u);
  }
  // The same children, walked again.
  emptyCache();
  {
    SmartTransaction reading(reader);
    std::vector<SmartObject::NamedChild> const listed = children();
    SmartObject::LoadValuesOf(listed);
    EXPECT_EQ(bytesToRead(listed), 0u);
  }
  // A stretch with a child missing: the others' values come in.
  emptyCache();
  SmartTransaction reading(reader);
  std::vector<SmartObject::NamedChild> withGap = children();
  withGap[3].child = nullptr;
  SmartObject::LoadValuesOf(withGap);
  EXPECT_EQ(bytesToRead(withGap), 0u);
}
