#include "officedata/documents/DigitalFolder.h"

#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"

SMART_REGISTER_CLASS(DigitalFolder)

namespace {

// The child of parent named exactly name (a "~" in it is no path); null when there is none.
xcptref<SmartObject> folderChildNamed(xcptref<SmartObject> const& parent, char const* name)
{
  if (!parent)
    return xcptref<SmartObject>();
  SmartIterator const it = parent->getIterTo(name);
  return it.isNull() ? xcptref<SmartObject>() : it.get(nullptr);
}

} // namespace

bool DigitalFolder::write(char const*, GOODSinOut&)
{
  return true;
}

uint32_t DigitalFolder::getFolderType() const
{
  return getUint32(kType, 0);
}

bool DigitalFolder::isPredefinedFolder() const
{
  return getFolderType() != 0;
}

bool DigitalFolder::hasMasters() const
{
  return getUint32(kNumMasters, 0) != 0;
}

bool DigitalFolder::isShared() const
{
  return hasChild(DigitalItem::kSharedLinkPaths);
}

uint64_t DigitalFolder::getFolderSize() const
{
  return getUint64(kSize, 0);
}

xcptref<SmartObject> DigitalFolder::getSubFolder(DigitalFilePath const& relative) const
{
  // Step by step rather than as one "~" path: a folder's name is one step, whatever it holds.
  // An item name is the last folder shifted into it (as the callers build folder paths), so it
  // is looked for among the folders too, never among the documents.
  xcptref<SmartObject> reached(const_cast<DigitalFolder*>(this));
  SmartPath rest = relative.getFolderPath();
  while (reached && rest.getDepth() > 0) {
    SmartPath name;
    rest.removeFirstBranch(&name);
    reached = folderChildNamed(reached->getChildWithName(DigitalItem::kFolders), name.getConst());
  }
  if (reached && relative.hasItemName())
    reached = folderChildNamed(reached->getChildWithName(DigitalItem::kFolders), relative.getItemName());
  return reached;
}

xcptref<SmartObject> DigitalFolder::getItems() const
{
  return getChildWithName(kItems);
}

SmartIterator DigitalFolder::getIterToFirstFolder() const
{
  xcptref<SmartObject> const folders = getChildWithName(DigitalItem::kFolders);
  return folders ? folders->getIterToFirstAbstractChild() : SmartIterator();
}
