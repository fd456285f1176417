// Moving, copying and sharing folders and items, free names for copies, folder trees and item
// summaries.
#include "objects/services/SmartVFS.h"

#include "objects/model/SmartData.h"
#include "objects/model/SmartIterator.h"
#include "objects/services/SmartVFSClasses.h"
#include "objects/services/SmartVFSFolder.h"
#include "objects/services/SmartVFSItem.h"
#include "platform/odb/object_monitor.h"
#include "utility/FileFP.h"
#include "utility/Stringer.h"
#include "utility/XStringList.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {

enum Mode : int32_t
{
  kMove = 0,
  kCopy = 1,
  kShare = 2
};

// The number at the start of text as the C library's atoi reads it (blanks, a sign, digits), held
// at the limits of 64 bits instead of overflowing.
int64_t leadingNumber(char const* text)
{
  while (std::isspace(static_cast<unsigned char>(*text)))
    ++text;
  bool const negative = *text == '-';
  if (*text == '-' || *text == '+')
    ++text;
  uint64_t const limit = negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1
                                  : uint64_t(std::numeric_limits<int64_t>::max());
  uint64_t value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    uint64_t const digit = uint64_t(*text - '0');
    value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
  }
  if (!negative)
    return int64_t(value);
  return value == limit ? std::numeric_limits<int64_t>::min() : -int64_t(value);
}

// Whether object lies at or above folder along the parent links: a folder moved there would hang
// below itself and be reached from nowhere.
bool isAtOrAbove(xcptref<SmartObject> const& object, xcptref<SmartObject> folder)
{
  for (uint32_t steps = 0; !folder.isNull() && steps < 65536; ++steps) {
    if (folder == object)
      return true;
    folder = folder->getParent(1);
  }
  return false;
}

} // namespace

bool SmartVFS::moveItem(char const* from, char const* to)
{
  return moveItemInternal(from, to, kMove);
}

bool SmartVFS::copyItemTo(char const* from, char const* to)
{
  return moveItemInternal(from, to, kCopy);
}

bool SmartVFS::shareItem(char const* from, char const* to)
{
  return moveItemInternal(from, to, kShare);
}

bool SmartVFS::moveItemInternal(char const* from, char const* to, int32_t mode)
{
  if (mode != kMove && mode != kCopy && mode != kShare)
    return false;
  char const* source = from ? from : "";
  XString target(to ? to : "");
  if (std::strcmp(source, target) == 0) {
    if (mode != kCopy)
      return false;
    modifyItemName(target);
  }
  // Both paths are mapped before anything changes, so that a bad branch throws first.
  SmartPath const fromItem = getDBPathForItem(source);
  SmartPath const toItem = getDBPathForItem(target);

  // The object is looked for in its folder's containers, so the path is walked once.
  xcptref<SmartObject> const sourceFolder = parentFolderAt(fromItem);
  if (sourceFolder.isNull())
    return false;
  SmartPath name;
  fromItem.getLastBranch(name);
  xcptref<SmartObject> container = containerOf(sourceFolder, SmartVFSFolder::kItems);
  xcptref<SmartObject> object =
      container.isNull() ? nullptr : SmartVFSObjectAs<SmartVFSItem>(container->getChildWithName(name));
  bool const isFolder = object.isNull();
  if (isFolder) {
    container = containerOf(sourceFolder, SmartVFSFolder::kFolders);
    if (container.isNull())
      return false;
    object = container->getChildWithName(name);
  }
  if (object.isNull())
    return false;

  xcptref<SmartObject> parent = object->getParent(1);
  if (parent.isNull()) {
    container->becomeParentOf(name);
    parent = container;
  }
  bool const ownPlace = parent == container;
  if (mode == kMove && isFolder &&
      isAtOrAbove(object, parentFolderAt(getDBPathFor(target))))
    return false;

  // The share count goes up for every further link, before the object is added: a deep copy
  // carries the count of its original. It goes back when the adding fails. A move leaves it.
  bool const oneMoreLink = mode == kShare || (mode == kCopy && !ownPlace);
  SmartData oldCount;
  bool hadCount = false;
  if (oneMoreLink) {
    hadCount = object->get(SmartVFSItem::kRefCount, oldCount);
    uint32_t const count = object->getUint32(SmartVFSItem::kRefCount, uint32_t(0));
    modify(object)->setValue(SmartVFSItem::kRefCount, count + 1);
  }

  xcptref<SmartObject> added = object;
  bool becomeParent = mode == kMove && ownPlace;
  if (mode == kCopy && ownPlace) {
    added = object->deepClone(false);
    becomeParent = true;
  }
  bool const done = isFolder ? addFolderAt(target, added, false, becomeParent)
                             : addAt(toItem, SmartVFSFolder::kItems, added, becomeParent);
  if (!done) {
    if (oneMoreLink) {
      xcptref<SmartObject>::WriteAccess restoring(object);
      if (hadCount)
        restoring->setValue(SmartVFSItem::kRefCount, oldCount);
      else
        restoring->deleteChild(SmartVFSItem::kRefCount);
    }
    return false;
  }
  // The old link goes from the container it was found in, without walking its path again.
  if (mode == kMove)
    modify(container)->deleteChild(name);
  return true;
}

bool SmartVFS::modifyItemName(XString& path)
{
  SmartPath containerPath = getDBPathForItem(path);
  SmartPath name;
  containerPath.removeLastBranch(&name);
  xcptref<SmartObject> const container = objectAt(containerPath);
  if (container.isNull())
    return false;
  XString base;
  XString ext;
  int64_t number = 0;
  XString nameText(name.getConst());
  getBaseExtName(nameText, base, ext, number);

  XStringList names;
  container->getChildNames(names);
  int64_t greatest = -1;
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    XString child(names.getAtIndex(i));
    int64_t childNumber = 0;
    if (checkItemName(child, base, ext, childNumber))
      greatest = std::max(greatest, childNumber);
  }

  XString freeName;
  char const* last = std::strrchr(path.getConst(), SmartPath::GetSeparator());
  if (last)
    freeName.copyString(path.getConst(), uint32_t(last - path.getConst() + 1));
  freeName << base.getConst();
  if (greatest >= 0) {
    int64_t const next = greatest < std::numeric_limits<int64_t>::max() ? greatest + 1 : greatest;
    freeName << "(" << next << ")";
  }
  freeName << ext.getConst();
  path = freeName;
  return true;
}

void SmartVFS::getBaseExtName(XString& name, XString& base, XString& ext, int64_t& number)
{
  char const* text = name.getConst();
  char const* extension = FileFP::FindExtension(text);
  bool const hasDot = extension > text && extension[-1] == '.';
  ext = ".";
  if (hasDot)
    ext << extension;
  base = name;
  FileFP::SetExtension(base, nullptr);

  XString inside(base);
  inside.trimTo("(", true);
  inside.trimPast(")", true);
  number = leadingNumber(inside.getConst());

  XString token("(");
  token << number << ")";
  Stringer::Replace(base, token, "");
}

bool SmartVFS::checkItemName(XString& name, XString& base, XString& ext, int64_t& number)
{
  XString itsBase;
  XString itsExt;
  getBaseExtName(name, itsBase, itsExt, number);
  return itsBase == base.getConst() && itsExt == ext.getConst();
}

xcptref<SmartVFSFolder> SmartVFS::buildFolderTreeFor()
{
  return BuildFolderTreeFor(getVFSRootNode());
}

xcptref<SmartVFSFolder> SmartVFS::BuildFolderTreeFor(xcptref<SmartVFSFolder> folder)
{
  std::vector<object_handle*> walked;
  return buildFolderTree(folder, walked);
}

// walked holds the folders above the one walked: a folder met again below itself (linked there
// without a share count) stands as a leaf, as a shared folder does, instead of being walked for
// ever.
xcptref<SmartVFSFolder> SmartVFS::buildFolderTree(xcptref<SmartObject> const& folder,
                                                  std::vector<object_handle*>& walked)
{
  xcptref<SmartVFSFolder> const top(new SmartVFSFolder());
  xcptref<SmartObject> const subfolders = containerOf(folder, SmartVFSFolder::kFolders);
  if (subfolders.isNull())
    return top;
  walked.push_back(folder.getHandle());
  for (SmartIterator it = subfolders->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const subfolder = it.next(&name);
    if (subfolder->getParent(1).isNull())
      subfolders->becomeParentOf(name);
    uint32_t const count = subfolder->getUint32(SmartVFSFolder::kRefCount, uint32_t(0));
    bool const leaf = count != 0 || std::find(walked.begin(), walked.end(),
                                              subfolder.getHandle()) != walked.end();
    xcptref<SmartVFSFolder> const copy =
        leaf ? xcptref<SmartVFSFolder>(new SmartVFSFolder()) : buildFolderTree(subfolder, walked);
    SmartPath shared;
    if (leaf)
      getPath(subfolder, shared);
    {
      xcptref<SmartVFSFolder>::WriteAccess made(copy);
      if (leaf)
        made->setOriginalPath(shared);
      made->setFolderType(subfolder->getUint32(SmartVFSFolder::kFolderType, uint32_t(0)));
      made->setFolderIcon(subfolder->getXString(SmartVFSFolder::kFolderIcon, SmartVFSFolder::kNoIcon));
      made->setRefcount(count);
    }
    SmartVFSFolder::AddTo(SmartVFSFolder::GetContainer(*modify(top), SmartVFSFolder::kFolders),
                          name, copy, true);
  }
  walked.pop_back();
  return top;
}

xcptref<SmartObject> SmartVFS::summarizeItemsIn(char const* folderPath)
{
  if (mRootNode.isNull())
    return nullptr;
  xcptref<SmartObject> const folder =
      folderPath && *folderPath ? objectAt(getDBPathFor(folderPath))
                                : xcptref<SmartObject>(getVFSRootNode());
  if (folder.isNull())
    return nullptr;
  xcptref<SmartObject> const summary(new SmartObject());
  xcptref<SmartObject> const items = containerOf(folder, SmartVFSFolder::kItems);
  if (items.isNull())
    return summary;
  // Taken once for the whole summary: every access on its way then finds it held.
  monitor_section locked(object_monitor::global_cs);
  // The items come in name order and go into the summary together, in one pass over its set.
  std::vector<SmartObject::NamedChild> summaries;
  for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartVFSItem> const item = SmartVFSObjectAs<SmartVFSItem>(it.next(&name));
    if (item.isNull())
      continue; // something else linked among the items
    xcptref<SmartObject> itemSummary;
    uint32_t count = 0;
    bool orphan = false;
    {
      xcptref<SmartVFSItem>::ReadAccess read(item);
      orphan = read->getParent(1).isNull();
      itemSummary = read->summarize();
      count = read->getRefcount();
    }
    if (orphan)
      items->becomeParentOf(name);
    {
      xcptref<SmartObject>::WriteAccess made(itemSummary);
      if (count != 0) {
        SmartPath shared;
        getPath(item, shared);
        made->setValue(SmartVFSItem::kOriginalPath, shared.getConst());
      }
      made->setValue(SmartVFSItem::kItemName, name.getConst());
    }
    summaries.push_back({std::move(name), itemSummary});
  }
  if (!summaries.empty())
    modify(summary)->addChildren(summaries);
  return summary;
}
