#include "objects/services/SmartVFSFolder.h"

#include "objects/model/SmartPath.h"
#include "objects/services/SmartVFSItem.h"

#include <cstring>

SMART_REGISTER_CLASS(SmartVFSFolder)

bool SmartVFSFolder::write(char const*, GOODSinOut&)
{
  return true;
}

uint32_t SmartVFSFolder::getFolderType() const
{
  return getUint32(kFolderType, uint32_t(0));
}

void SmartVFSFolder::setFolderType(uint32_t type)
{
  setValue(kFolderType, type);
}

XString SmartVFSFolder::getFolderIcon() const
{
  return getXString(kFolderIcon, kNoIcon);
}

void SmartVFSFolder::setFolderIcon(char const* icon)
{
  setValue(kFolderIcon, icon ? icon : "");
}

XString SmartVFSFolder::getOriginalPath() const
{
  return getXString(kLinkPath, "");
}

void SmartVFSFolder::setOriginalPath(char const* path)
{
  setValue(kLinkPath, path ? path : "");
}

uint32_t SmartVFSFolder::getRefcount() const
{
  return getUint32(kRefCount, uint32_t(0));
}

void SmartVFSFolder::setRefcount(uint32_t count)
{
  setValue(kRefCount, count);
}

xcptref<SmartObject> SmartVFSFolder::getFolders()
{
  return GetContainer(*this, kFolders);
}

xcptref<SmartObject> SmartVFSFolder::getItems()
{
  return GetContainer(*this, kItems);
}

xcptref<SmartObject> SmartVFSFolder::getFoldersReadOnly() const
{
  return getChildWithName(kFolders);
}

xcptref<SmartObject> SmartVFSFolder::getItemsReadOnly() const
{
  return getChildWithName(kItems);
}

namespace {

// Whether the object's parent link is its link under name in container, as addChild makes it for
// an object without a parent; a look at the object costs less than a search of the container.
bool isParentLink(xcptref<SmartObject> const& object, xcptref<SmartObject> const& container,
                  char const* name)
{
  xcptref<SmartObject>::ReadAccess read(object);
  if (!(read->getParent(1) == container))
    return false;
  XString own;
  read->getName(own);
  return own == name;
}

void replaceContainer(SmartObject& folder, char const* key, xcptref<SmartObject> const& container)
{
  if (container.isNull())
    return;
  folder.deleteChild(key);
  folder.addChild(key, container);
}

} // namespace

void SmartVFSFolder::setFolders(xcptref<SmartObject> folders)
{
  replaceContainer(*this, kFolders, folders);
}

void SmartVFSFolder::setItems(xcptref<SmartObject> items)
{
  replaceContainer(*this, kItems, items);
}

xcptref<SmartObject> SmartVFSFolder::getFolder(char const* name)
{
  CheckName(name);
  return getFolders()->getChildWithName(name);
}

SmartIterator SmartVFSFolder::getIterToFirstFolder()
{
  return getFolders()->getIterToFirstAbstractChild();
}

SmartIterator SmartVFSFolder::getIterToFirstItem()
{
  return getItems()->getIterToFirstAbstractChild();
}

bool SmartVFSFolder::addFolder(char const* name, xcptref<SmartVFSFolder> folder, bool becomeParent)
{
  CheckName(name); // before the container is made
  return AddTo(getFolders(), name, folder, becomeParent);
}

bool SmartVFSFolder::addItem(char const* name, xcptref<SmartVFSItem> item, bool becomeParent)
{
  CheckName(name);
  return AddTo(getItems(), name, item, becomeParent);
}

namespace {

bool addUnique(xcptref<SmartObject> const& container, char const* name,
               xcptref<SmartObject> const& object, bool becomeParent)
{
  if (object.isNull())
    ThrowBadRef("NULL SmartRef read dereference");
  XString const unique = modify(container)->addUniqueChild(name, object);
  if (becomeParent)
    container->becomeParentOf(unique);
  return true;
}

} // namespace

bool SmartVFSFolder::addUniqueFolder(char const* name, xcptref<SmartVFSFolder> folder,
                                     bool becomeParent)
{
  CheckName(name);
  return addUnique(getFolders(), name, folder, becomeParent);
}

bool SmartVFSFolder::addUniqueItem(char const* name, xcptref<SmartVFSItem> item, bool becomeParent)
{
  CheckName(name);
  return addUnique(getItems(), name, item, becomeParent);
}

bool SmartVFSFolder::createFolder(char const* name)
{
  CheckName(name);
  return AddTo(getFolders(), name, xcptref<SmartObject>(new SmartVFSFolder()), false);
}

xcptref<SmartObject> SmartVFSFolder::GetContainer(SmartObject& folder, char const* key)
{
  xcptref<SmartObject> container = folder.getChildWithName(key);
  if (container.isNull()) {
    container = new SmartObject();
    folder.addChild(key, container);
  }
  return container;
}

bool SmartVFSFolder::AddTo(xcptref<SmartObject> const& container, char const* name,
                           xcptref<SmartObject> const& object, bool becomeParent)
{
  CheckName(name);
  if (object.isNull())
    ThrowBadRef("NULL SmartRef read dereference");
  if (container->hasChild(name))
    return false;
  modify(container)->addChild(name, object);
  if (becomeParent && !isParentLink(object, container, name))
    container->becomeParentOf(name);
  return true;
}

void SmartVFSFolder::CheckName(char const* name)
{
  // The path's own check, for its error and text, when the name is no branch.
  if (!name || !*name || std::strchr(name, SmartPath::GetSeparator()))
    SmartPath().addBranch(name);
}
