#pragma once
// The file system's tests: a session on a real Marlobase2 with a plain base object "Mail" under
// the root, and a second session that reads what was committed.
#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "objects/services/SmartVFSItem.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The file system with its protected operations open to the tests.
class OpenVFS : public SmartVFS
{
public:
  using SmartVFS::SmartVFS;
  using SmartVFS::checkItemName;
  using SmartVFS::getBaseExtName;
  using SmartVFS::getDBPathFor;
  using SmartVFS::getDBPathForItem;
  using SmartVFS::modifyItemName;
  using SmartVFS::moveItemInternal;
};

inline xcptref<SmartVFSItem> newItem()
{
  return xcptref<SmartVFSItem>(new SmartVFSItem());
}

inline xcptref<SmartVFSFolder> newFolder()
{
  return xcptref<SmartVFSFolder>(new SmartVFSFolder());
}

// The names of the abstract children of object, in name order.
inline std::vector<std::string> childNames(xcptref<SmartObject> const& object)
{
  std::vector<std::string> names;
  if (object.isNull())
    return names;
  for (SmartIterator it = object->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    names.emplace_back(name.getConst());
  }
  return names;
}

inline std::string pathOf(SmartVFS& vfs, xcptref<SmartObject> const& object)
{
  SmartPath path;
  vfs.getPath(object, path);
  return path.getConst();
}

// "Now" fixed for the length of a scope.
class ClockAt
{
public:
  explicit ClockAt(int64_t seconds) { PTime::SetClockOverride(seconds); }
  ~ClockAt() { PTime::ClearClockOverride(); }
  ClockAt(ClockAt const&) = delete;
  ClockAt& operator=(ClockAt const&) = delete;
};

class SmartVFSTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    session.connect(server.configPath().c_str(), false, nullptr);
    SmartTransaction making(session);
    modify(session.getRoot())->addChild("Mail", xcptref<SmartObject>(new SmartObject()));
    base = session.getObject("Mail");
  }

  // A file system over the base, made (with the layout) in a transaction of its own.
  std::unique_ptr<OpenVFS> open(char const* name = "")
  {
    SmartTransaction making(session);
    return std::make_unique<OpenVFS>(session, base, name);
  }

  // vfs: a file system holding each folder and each item named, made in one committed
  // transaction.
  void make(std::vector<char const*> const& folders, std::vector<char const*> const& items)
  {
    vfs = open();
    SmartTransaction t(session);
    for (char const* folder : folders)
      ASSERT_TRUE(vfs->createFolder(folder, nullptr, 0)) << folder;
    for (char const* item : items)
      ASSERT_TRUE(vfs->addItem(item, newItem(), false, true)) << item;
  }

  // A second session on the same database, for what was committed.
  SmartManager& reader()
  {
    if (!other) {
      other = std::make_unique<SmartManager>();
      other->connect(server.configPath().c_str(), false, nullptr);
    }
    return *other;
  }

  OdbServer server;
  SmartManager session;
  xcptref<SmartObject> base;
  std::unique_ptr<SmartManager> other;
  std::unique_ptr<OpenVFS> vfs;
};
