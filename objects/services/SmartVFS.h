#pragma once
// SmartVFS: a branch of the database seen as a file system of folders (SmartVFSFolder) and items
// (SmartVFSItem) addressed by paths, with a recycle bin.
//
// Under the base object given to the constructor lie the root node "vfsSystem" (the top folder),
// the recycle bin "vfsRecycleBin" and the bin's entry counter "vfsLastID". A file system with a
// name is rooted at the folder of that path inside the root node (the root node itself when there
// is no such folder); every path of the file system starts from its root node.
//
// Paths are branch names joined by "~". A folder path names folders (Inbox~Family); an item path
// is a folder path and the item's name (Inbox~Family~1042); the empty path stands for the root
// node where an operation says so. In the database a folder path A~B lies at
// vfsFolders~A~vfsFolders~B below the root node, and an item A~x at vfsFolders~A~vfsItems~x. A
// path with an empty branch (a leading, trailing or doubled "~"), and an empty item path, throw
// SmartException 8 before anything changes.
//
// Look-ups never make a folder's containers; adding does. A parent folder that createFolder had
// to make on the way is a plain object, and serves as a folder all the same.
//
// The file system has no lock of its own and caches references unguarded: one task at a time
// uses it. Every change joins the calling task's transaction, which its caller commits.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "utility/XString.h"

#include <cstdint>
#include <vector>

class SmartManager;
class SmartVFSFolder;
class SmartVFSItem;
class XStringList;

class SmartVFS
{
public:
  static constexpr char const* kRootNode = "vfsSystem";
  static constexpr char const* kRecycleBin = "vfsRecycleBin";
  static constexpr char const* kBinLastID = "vfsLastID";
  // The values of a recycle-bin entry.
  static constexpr char const* kBinItemPath = "vfsPath";
  static constexpr char const* kBinItemName = "vfsName";
  static constexpr char const* kBinItemID = "vfsBItemID";
  static constexpr char const* kBinItem = "vfsItem";
  static constexpr char const* kBinTime = "vfsTime";
  static constexpr char const* kBinItemType = "vfsType";
  static constexpr char const* kItemName = "vfsName";
  static constexpr uint32_t kBinTypeFolder = 100;
  static constexpr uint32_t kBinTypeItem = 101;
  // "vfsLastID" of a new or emptied bin: the first entry is 101.
  static constexpr uint32_t kBinFirstLastID = 100;

  static char const* GetType() { return "SmartVFS"; }

  // Keeps the base and a copy of the name, then makes what is missing of the layout (the bin
  // with "vfsLastID" 100, then the root node). A null base throws "NULL SmartRef read
  // dereference".
  SmartVFS(SmartManager& session, xcptref<SmartObject> base, char const* name);
  // Drops the references; nothing in the database changes.
  virtual ~SmartVFS();
  // The database session the file system works in.
  SmartManager& getSession() const { return mSession; }
  SmartVFS(SmartVFS const&) = delete;
  SmartVFS& operator=(SmartVFS const&) = delete;

  void validateVFS();
  // The bin under the base object, made (with "vfsLastID" 100 on the base) when it is missing.
  xcptref<SmartObject> getRecycleBin();
  // "vfsSystem" under the base object, looked up on every call and made when it is missing.
  xcptref<SmartVFSFolder> getRootNode();
  // The folder that the paths start from, fixed on first use: the folder named by the file
  // system's name when there is one, else the root node.
  xcptref<SmartVFSFolder> getVFSRootNode();

  // The folder (item) at the path; null when there is none, or when what lies there is no folder
  // (item). The empty path gives null.
  xcptref<SmartVFSFolder> getFolder(char const* path);
  xcptref<SmartVFSItem> getItem(char const* path);
  // Whether the folder at the rest of the path holds a subfolder (item) of the last branch's name;
  // false for the empty path.
  bool isFolderExist(char const* path);
  bool isItemExist(char const* path);
  // Empties names, then appends the names of the items of the folder at folderPath in name order;
  // nothing for a missing folder and for the empty path.
  void getItemNames(XStringList& names, char const* folderPath);
  // The same names joined with ",".
  XString getItemNames(char const* folderPath);
  // Appends the branches that lead to object: the name of the file system's root node, the
  // folder path and, for an item, its name (vfsSystem~Inbox~Family~1042). An object outside the
  // root node gets the names of its ancestors below the topmost; one without a parent, nothing.
  void getPath(xcptref<SmartObject> object, SmartPath& path);

  // A new folder at path, with the type when it is not 0 and the icon when it is not null; false
  // when something lies at the path already or the parent folder takes no subfolders (type 2).
  // Missing parent folders are made as plain objects.
  bool createFolder(char const* path, char const* icon, uint32_t type);
  // Link an existing object at path: false for the empty path, a missing parent folder, a name
  // that the container holds already, and (unless force) an item of that name at the path. With
  // becomeParent the target container becomes the object's parent.
  bool addFolder(char const* path, xcptref<SmartVFSFolder> folder, bool force, bool becomeParent);
  bool addItem(char const* path, xcptref<SmartVFSItem> item, bool force, bool becomeParent);
  // The item at path copies item's members into itself; false when there is none.
  bool changeItem(char const* path, xcptref<SmartVFSItem> item);
  // The item at path in the export text form into text; false, and text unchanged, when there is
  // none.
  bool exportItem(char const* path, XString& text);
  // Unlink the folder (with everything in it) or the item; false when none lies there or the
  // folder cannot be deleted (type 1). Nothing goes through the recycle bin.
  bool deleteFolder(char const* path);
  bool deleteItem(char const* path);
  // Unless an item lies at path: removes every child of the folder at path (its subfolders,
  // items and values, so that it reads type 0 and icon "none"). Always true.
  bool deleteItemsIn(char const* path);

  // Moving, copying and sharing: to is the object's full new path (folder path and name). An
  // item at from wins over a folder of the same name. False when nothing lies at from, when the
  // target folder is missing or holds the name already, for a move or share onto the same path,
  // and for a move of a folder into itself; nothing changes then. A copy onto its own path takes
  // a free name: memo.txt becomes memo(1).txt, or memo(2).txt when that is taken.
  bool moveItem(char const* from, char const* to);
  bool copyItemTo(char const* from, char const* to);
  bool shareItem(char const* from, char const* to);
  // A new folder, linked nowhere, holding a copy of every folder below the file system's root node
  // (or below folder): type, icon and share count, no items. A shared folder is a leaf whose
  // "vfsSharePath" is its path.
  xcptref<SmartVFSFolder> buildFolderTreeFor();
  xcptref<SmartVFSFolder> BuildFolderTreeFor(xcptref<SmartVFSFolder> folder);
  // A new plain object, linked nowhere, holding each item's summary under its name, with
  // "vfsName" and, for a shared item, "vfsPath"; null for a missing folder.
  xcptref<SmartObject> summarizeItemsIn(char const* folderPath);

  // The recycle bin. An entry is linked in the bin under its number (101, 102, ...) and holds
  // "vfsPath" (the folder path), "vfsName", "vfsTime" (UTC seconds), "vfsType" (100 a folder, 101
  // an item), for an item "vfsBItemID", and the object as "vfsItem". With keep the object stays
  // and a deep copy goes into the bin. On success folder, name and entry receive the folder path,
  // the name and the entry's name.
  bool moveItemToBin(char const* path, bool keep, XString& folder, XString& name, XString& entry);
  bool moveFolderToBin(char const* path, bool keep, XString& folder, XString& name,
                       XString& entry);
  // Deletes an entry for good, lowering its object's share count; true when there is no such
  // entry, false for an entry without a type or an object.
  bool delFromRecycleBin(char const* entry);
  // Deletes every entry (of this file system's name) at least days days old, and resets
  // "vfsLastID" to 100 when the bin is then empty.
  bool emptyRecycleBin(uint32_t days);
  // Puts the entry's object back at its path, making its folder again when it is missing; false,
  // and the entry stays, when something lies at the path or the object cannot be added.
  bool restoreFromBin(char const* entry);
  // A new plain object, linked nowhere, with one object per entry under its "vfsName": its number
  // as "vfsBItemID", its "vfsPath", "vfsName" and "vfsType". The argument is not used.
  xcptref<SmartObject> BuildRecycleBinTree(char const* unused);

protected:
  // The database path below the file system's root node of a folder path (each branch after
  // "vfsFolders") and of an item path (the folder part's, "vfsItems", the name).
  SmartPath getDBPathFor(char const* path);
  SmartPath getDBPathForItem(char const* path);

  // mode 0 moves, 1 copies, 2 shares; any other mode gives false.
  bool moveItemInternal(char const* from, char const* to, int32_t mode);
  // Turns an item path into the path of a free name in the same folder; false, and path
  // unchanged, when the folder's item container is missing.
  bool modifyItemName(XString& path);
  // Splits a name into base, extension part ("." and what follows the last ".", or "." alone)
  // and number (what stands in the base's parentheses, or its leading digits), removing the
  // number in parentheses from the base: memo(2).txt gives memo, .txt and 2.
  static void getBaseExtName(XString& name, XString& base, XString& ext, int64_t& number);
  // Splits name so and gives its number; whether its base and extension part are base and ext.
  static bool checkItemName(XString& name, XString& base, XString& ext, int64_t& number);

private:
  // The object at a database path below the file system's root node; null for the empty path.
  xcptref<SmartObject> objectAt(SmartPath const& dbPath);
  // The folder holding what lies at dbPath (a folder's or item's database path): the file system's
  // root node for a path of two branches, else the object two branches up; null when missing.
  xcptref<SmartObject> parentFolderAt(SmartPath const& dbPath);
  // The folder's container, or null when it has none; looking makes nothing.
  static xcptref<SmartObject> containerOf(xcptref<SmartObject> const& folder, char const* key);
  // The folder's container, made when it is missing.
  static xcptref<SmartObject> containerMadeIn(xcptref<SmartObject> const& folder, char const* key);
  // Adds object at dbPath into the container key of the folder above it.
  bool addAt(SmartPath const& dbPath, char const* key, xcptref<SmartObject> const& object,
             bool becomeParent);
  bool addFolderAt(char const* path, xcptref<SmartObject> const& folder, bool force,
                   bool becomeParent);
  xcptref<SmartVFSFolder> buildFolderTree(xcptref<SmartObject> const& folder,
                                          std::vector<object_handle*>& walked);
  bool moveToBin(char const* path, bool keep, bool isFolder, XString& folder, XString& name,
                 XString& entry);
  // Whether the entry belongs to this file system (all do when it has no name).
  bool isOwnEntry(xcptref<SmartObject> const& entry) const;

  xcptref<SmartObject> mBase;
  xcptref<SmartVFSFolder> mRootNode;
  xcptref<SmartVFSFolder> mVFSRootNode;
  SmartManager& mSession;
  xcptref<SmartObject> mRecycleBin;
  XString mName;
};
