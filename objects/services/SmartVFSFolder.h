#pragma once
// SmartVFSFolder: a folder of the virtual file system (SmartVFS). It declares no field of its own;
// what it carries is kept as named values ("vfsType", "vfsIcon", "vfsSharePath", "vfsRefs") and
// two containers of named children: "vfsFolders" holds its subfolders, "vfsItems" its items
// (SmartVFSItem or a subclass), each linked under its name. A folder and an item of one folder
// may bear the same name, as they lie in different containers.
//
// A folder or item linked under several containers (shared) has one parent, the container of its
// own place, and counts its other links in "vfsRefs".
//
// Access: the caller holds read access to the folder for the const operations and write access
// for the others (getFolders and getItems make the missing container); the containers and the
// objects added are reached through their own short accesses.
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"

#include <cstdint>

class SmartVFSItem;

class SmartVFSFolder : public SmartObject
{
  SMART_CLASS(SmartVFSFolder, SmartObject)

public:
  static constexpr char const* kFolderType = "vfsType";
  static constexpr char const* kFolderIcon = "vfsIcon";
  static constexpr char const* kLinkPath = "vfsSharePath";
  static constexpr char const* kRefCount = "vfsRefs";
  static constexpr char const* kFolders = "vfsFolders";
  static constexpr char const* kItems = "vfsItems";
  // The icon of a folder that has none set.
  static constexpr char const* kNoIcon = "none";

  // Folder type flags, combined by OR. Only the first two are acted on by the file system; the
  // others are kept for the windows that read them.
  enum TypeFlags : uint32_t
  {
    kCannotDelete = 1,
    kNoSubfolders = 2,
    kNoExport = 4,
    kNoImport = 8,
    kTrashCan = 16
  };

  uint32_t getFolderType() const;
  void setFolderType(uint32_t type);
  XString getFolderIcon() const;
  void setFolderIcon(char const* icon);
  // For the copy of a shared folder in a folder tree: the path of the folder it stands for.
  XString getOriginalPath() const;
  void setOriginalPath(char const* path);
  uint32_t getRefcount() const;
  void setRefcount(uint32_t count);

  // The container of the subfolders (items), made and linked first when the folder has none; so
  // never null.
  xcptref<SmartObject> getFolders();
  xcptref<SmartObject> getItems();
  // The container, or null when the folder has none; changes nothing.
  xcptref<SmartObject> getFoldersReadOnly() const;
  xcptref<SmartObject> getItemsReadOnly() const;
  // A null container changes nothing; otherwise it takes the place of the present one.
  void setFolders(xcptref<SmartObject> folders);
  void setItems(xcptref<SmartObject> items);

  // The subfolder of that name; null when there is none.
  xcptref<SmartObject> getFolder(char const* name);
  // Iterators on the first subfolder (item), in the order of the names.
  SmartIterator getIterToFirstFolder();
  SmartIterator getIterToFirstItem();

  // Links the object under name; false, and nothing changes, when the container already holds
  // that name. With becomeParent the container becomes the object's parent even when it has one
  // elsewhere; otherwise only an object without a parent takes it. A name that is empty or holds
  // "~" throws SmartException 8 before anything changes.
  bool addFolder(char const* name, xcptref<SmartVFSFolder> folder, bool becomeParent);
  bool addItem(char const* name, xcptref<SmartVFSItem> item, bool becomeParent);
  // The same under the container's unique form of the name (name, else name_0, name_1, ...);
  // always true.
  bool addUniqueFolder(char const* name, xcptref<SmartVFSFolder> folder, bool becomeParent);
  bool addUniqueItem(char const* name, xcptref<SmartVFSItem> item, bool becomeParent);
  // A new, empty subfolder under name; false when there is one of that name already.
  bool createFolder(char const* name);

  // The same operations for any object that stands in a folder's place (the file system leaves a
  // missing parent folder as a plain object). The caller holds write access to folder.
  static xcptref<SmartObject> GetContainer(SmartObject& folder, char const* key);
  // Adds into a container (see addFolder); the container is reached through its own accesses.
  static bool AddTo(xcptref<SmartObject> const& container, char const* name,
                    xcptref<SmartObject> const& object, bool becomeParent);
  // Throws SmartException 8 for a name that is empty or holds the path separator.
  static void CheckName(char const* name);
};
