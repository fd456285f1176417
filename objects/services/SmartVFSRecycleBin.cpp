// The recycle bin: putting folders and items into it, deleting, emptying, restoring and listing
// its entries.
#include "objects/services/SmartVFS.h"

#include "objects/model/SmartIterator.h"
#include "objects/services/SmartVFSClasses.h"
#include "objects/services/SmartVFSFolder.h"
#include "objects/services/SmartVFSItem.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Now in UTC seconds as an entry keeps it (unsigned 32-bit).
uint32_t entryTimeNow()
{
  int64_t const now = PTime::Now();
  if (now < 0)
    return 0;
  return now > int64_t(std::numeric_limits<uint32_t>::max()) ? std::numeric_limits<uint32_t>::max()
                                                              : uint32_t(now);
}

// The entry of that name; null when there is none, and for a name that is no single branch.
xcptref<SmartObject> entryNamed(xcptref<SmartObject> const& bin, char const* name)
{
  if (!name || !*name || std::strchr(name, SmartPath::GetSeparator()))
    return nullptr;
  return bin->getChildWithName(name);
}

} // namespace

bool SmartVFS::moveItemToBin(char const* path, bool keep, XString& folder, XString& name,
                             XString& entry)
{
  return moveToBin(path, keep, false, folder, name, entry);
}

bool SmartVFS::moveFolderToBin(char const* path, bool keep, XString& folder, XString& name,
                               XString& entry)
{
  return moveToBin(path, keep, true, folder, name, entry);
}

bool SmartVFS::moveToBin(char const* path, bool keep, bool isFolder, XString& folder, XString& name,
                         XString& entry)
{
  SmartPath const db = isFolder ? getDBPathFor(path) : getDBPathForItem(path);
  xcptref<SmartObject> const object =
      isFolder ? objectAt(db) : xcptref<SmartObject>(SmartVFSObjectAs<SmartVFSItem>(objectAt(db)));
  if (object.isNull())
    return false;
  xcptref<SmartObject> const bin = getRecycleBin();
  uint32_t const number = mBase->getUint32(kBinLastID, kBinFirstLastID) + 1;
  XString entryName;
  entryName << number;
  SmartPath folderPath(path);
  SmartPath objectName;
  folderPath.removeLastBranch(&objectName);

  xcptref<SmartObject> const made(new SmartObject());
  {
    xcptref<SmartObject>::WriteAccess filling(made);
    filling->setValue(kBinItemPath, folderPath.getConst());
    filling->setValue(kBinItemName, objectName.getConst());
    if (!isFolder)
      filling->setValue(kBinItemID, number);
    filling->addChild(kBinItem, keep ? object->deepClone(true) : object);
    filling->setValue(kBinTime, entryTimeNow());
    filling->setValue(kBinItemType, isFolder ? kBinTypeFolder : kBinTypeItem);
  }
  modify(mBase)->setValue(kBinLastID, number);
  modify(bin)->addChild(entryName, made);
  if (!keep)
    getVFSRootNode()->deleteBranch(db);

  folder = folderPath;
  name = objectName;
  entry = entryName;
  return true;
}

// Only the link of the entry goes: an object whose own place lies elsewhere (a shared link was
// deleted) keeps its parent there, so that its path stays right.
bool SmartVFS::delFromRecycleBin(char const* entry)
{
  xcptref<SmartObject> const bin = getRecycleBin();
  xcptref<SmartObject> const made = entryNamed(bin, entry);
  if (made.isNull())
    return true;
  if (made->getUint32(kBinItemType, uint32_t(0)) == 0)
    return false;
  xcptref<SmartObject> const object = made->getChildWithName(kBinItem);
  if (object.isNull())
    return false;
  {
    xcptref<SmartObject>::WriteAccess lowering(object);
    uint32_t const count = lowering->getUint32(SmartVFSItem::kRefCount, uint32_t(0));
    if (count > 0)
      lowering->setValue(SmartVFSItem::kRefCount, count - 1);
    if (lowering->getParent(1) == made)
      lowering->makeOrphan();
  }
  modify(bin)->deleteChild(entry);
  return true;
}

// A number of days that reaches back before the start of UTC time gives the limit 0, so that
// only entries without a time go.
bool SmartVFS::emptyRecycleBin(uint32_t days)
{
  int64_t const now = entryTimeNow();
  int64_t const span = int64_t(days) * kSecondsPerDay;
  int64_t const limit = span < now ? now - span : 0;
  xcptref<SmartObject> const bin = getRecycleBin();
  XStringList doomed;
  for (SmartIterator it = bin->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const entry = it.next(&name);
    if (isOwnEntry(entry) && int64_t(entry->getUint32(kBinTime, uint32_t(0))) <= limit)
      doomed.addLast(name);
  }
  for (uint32_t i = 0; i < doomed.getLength(); ++i)
    delFromRecycleBin(doomed.getAtIndex(i));
  if (bin->getFirstAbstractChild(nullptr).isNull())
    modify(mBase)->setValue(kBinLastID, kBinFirstLastID);
  return true;
}

bool SmartVFS::restoreFromBin(char const* entry)
{
  xcptref<SmartObject> const bin = getRecycleBin();
  xcptref<SmartObject> const made = entryNamed(bin, entry);
  if (made.isNull())
    return false;
  XString const folderPath = made->getXString(kBinItemPath, "");
  XString path(folderPath);
  if (!folderPath.isEmpty())
    path << "~";
  path << made->getXString(kBinItemName, "").getConst();
  uint32_t const type = made->getUint32(kBinItemType, uint32_t(0));
  if (type == 0)
    return false;
  bool const isItem = type == kBinTypeItem;
  SmartPath const db = isItem ? getDBPathForItem(path) : getDBPathFor(path);
  if (!objectAt(db).isNull())
    return false; // a restore never replaces an object
  xcptref<SmartObject> const object = made->getChildWithName(kBinItem);
  if (object.isNull())
    return false;
  if (!folderPath.isEmpty() && objectAt(getDBPathFor(folderPath)).isNull())
    createFolder(folderPath, nullptr, 0);
  bool const added = isItem ? addAt(db, SmartVFSFolder::kItems, object, true)
                            : addFolderAt(path, object, false, true);
  if (!added)
    return false;
  modify(bin)->deleteChild(entry);
  return true;
}

xcptref<SmartObject> SmartVFS::BuildRecycleBinTree(char const*)
{
  xcptref<SmartObject> const list(new SmartObject());
  xcptref<SmartObject> const bin = getRecycleBin();
  xcptref<SmartObject>::WriteAccess adding(list);
  for (SmartIterator it = bin->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const entry = it.next(&name);
    if (name == kBinLastID || !isOwnEntry(entry))
      continue;
    xcptref<SmartObject> const listed(new SmartObject());
    XString const entryName = entry->getXString(kBinItemName, "");
    {
      xcptref<SmartObject>::WriteAccess filling(listed);
      unsigned long const number = std::strtoul(name.getConst(), nullptr, 10);
      filling->setValue(kBinItemID, number > std::numeric_limits<uint32_t>::max()
                                        ? std::numeric_limits<uint32_t>::max()
                                        : uint32_t(number));
      filling->setValue(kBinItemPath, entry->getXString(kBinItemPath, "").getConst());
      filling->setValue(kItemName, entryName.getConst());
      filling->setValue(kBinItemType, entry->getUint32(kBinItemType, uint32_t(0)));
    }
    adding->addChild(entryName, listed);
  }
  return list;
}

bool SmartVFS::isOwnEntry(xcptref<SmartObject> const& entry) const
{
  if (mName.isEmpty())
    return true;
  XString const path = entry->getXString(kBinItemPath, "");
  return std::strncmp(path.getConst(), mName.getConst(), mName.getLength()) == 0;
}
