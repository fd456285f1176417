// The file system's layout, its paths, look-ups, and creating, adding, changing, exporting and
// deleting folders and items.
#include "objects/services/SmartVFS.h"

#include "objects/model/SmartException.h"
#include "objects/services/SmartVFSClasses.h"
#include "objects/services/SmartVFSFolder.h"
#include "objects/services/SmartVFSItem.h"
#include "utility/XStringList.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

// Throws the path's own SmartException 8 for the empty branch that follows built.
[[noreturn]] void throwEmptyBranch(std::string const& built)
{
  SmartPath(built.c_str()).addBranch("");
  throw SmartException("An empty branch name cannot be added to a path.", 8); // not reached
}

// Appends the database path of the folder path text[0, n): "vfsFolders" and the branch, for each
// branch.
void appendFolderPath(std::string& db, char const* text, size_t n)
{
  if (n == 0)
    return;
  size_t start = 0;
  for (;;) {
    char const* separator =
        static_cast<char const*>(std::memchr(text + start, SmartPath::GetSeparator(), n - start));
    size_t const end = separator ? size_t(separator - text) : n;
    if (end == start)
      throwEmptyBranch(db);
    if (!db.empty())
      db += SmartPath::GetSeparator();
    db += SmartVFSFolder::kFolders;
    db += SmartPath::GetSeparator();
    db.append(text + start, end - start);
    if (end == n)
      return;
    start = end + 1;
  }
}

} // namespace

SmartVFS::SmartVFS(SmartManager& session, xcptref<SmartObject> base, char const* name)
  : mBase(std::move(base)), mSession(session), mName(name ? name : "")
{
  validateVFS();
}

SmartVFS::~SmartVFS() = default;

void SmartVFS::validateVFS()
{
  getRecycleBin();
  getRootNode();
  getVFSRootNode();
}

xcptref<SmartObject> SmartVFS::getRecycleBin()
{
  xcptref<SmartObject> bin = mBase->getChildWithName(kRecycleBin);
  if (bin.isNull()) {
    bin = new SmartObject();
    xcptref<SmartObject>::WriteAccess base(mBase);
    base->setValue(kBinLastID, kBinFirstLastID);
    base->addChild(kRecycleBin, bin);
  }
  mRecycleBin = bin;
  return mRecycleBin;
}

xcptref<SmartVFSFolder> SmartVFS::getRootNode()
{
  xcptref<SmartObject> root = mBase->getChildWithName(kRootNode);
  if (root.isNull()) {
    root = new SmartVFSFolder();
    modify(mBase)->addChild(kRootNode, root);
  }
  mRootNode = root;
  return mRootNode;
}

xcptref<SmartVFSFolder> SmartVFS::getVFSRootNode()
{
  if (mVFSRootNode.isNull()) {
    xcptref<SmartVFSFolder> named;
    if (!mName.isEmpty())
      named = SmartVFSObjectAs<SmartVFSFolder>(mRootNode->getChildWithName(getDBPathFor(mName)));
    mVFSRootNode = named.isNull() ? mRootNode : named;
  }
  return mVFSRootNode;
}

SmartPath SmartVFS::getDBPathFor(char const* path)
{
  std::string db;
  appendFolderPath(db, path ? path : "", path ? std::strlen(path) : 0);
  return SmartPath(db.c_str());
}

SmartPath SmartVFS::getDBPathForItem(char const* path)
{
  char const* text = path ? path : "";
  char const* last = std::strrchr(text, SmartPath::GetSeparator());
  char const* name = last ? last + 1 : text;
  std::string db;
  if (last == text)
    throwEmptyBranch(db); // "~name": the folder part is an empty branch
  appendFolderPath(db, text, last ? size_t(last - text) : 0);
  if (!*name)
    throwEmptyBranch(db.empty() ? db : db + SmartPath::GetSeparator() + SmartVFSFolder::kItems);
  if (!db.empty())
    db += SmartPath::GetSeparator();
  db += SmartVFSFolder::kItems;
  db += SmartPath::GetSeparator();
  db += name;
  return SmartPath(db.c_str());
}

xcptref<SmartObject> SmartVFS::objectAt(SmartPath const& dbPath)
{
  if (dbPath.isEmpty())
    return nullptr;
  if (mVFSRootNode.isNull())
    getVFSRootNode();
  // One branch at a time: the object model's own walk copies the rest of the path at each level.
  xcptref<SmartObject> object = mVFSRootNode;
  std::string branch;
  char const* text = dbPath.getConst();
  while (!object.isNull()) {
    char const* separator = std::strchr(text, SmartPath::GetSeparator());
    branch.assign(text, separator ? size_t(separator - text) : std::strlen(text));
    object = object->getChildWithName(branch.c_str());
    if (!separator)
      break;
    text = separator + 1;
  }
  return object;
}

xcptref<SmartObject> SmartVFS::parentFolderAt(SmartPath const& dbPath)
{
  if (dbPath.getDepth() <= 2)
    return getVFSRootNode();
  SmartPath parent(dbPath);
  parent.removeBranches(-2);
  return objectAt(parent);
}

xcptref<SmartObject> SmartVFS::containerOf(xcptref<SmartObject> const& folder, char const* key)
{
  return folder->getChildWithName(key);
}

xcptref<SmartObject> SmartVFS::containerMadeIn(xcptref<SmartObject> const& folder,
                                               char const* key)
{
  xcptref<SmartObject> container = containerOf(folder, key);
  if (container.isNull())
    container = SmartVFSFolder::GetContainer(*modify(folder), key);
  return container;
}

xcptref<SmartVFSFolder> SmartVFS::getFolder(char const* path)
{
  return SmartVFSObjectAs<SmartVFSFolder>(objectAt(getDBPathFor(path)));
}

xcptref<SmartVFSItem> SmartVFS::getItem(char const* path)
{
  return SmartVFSObjectAs<SmartVFSItem>(objectAt(getDBPathForItem(path)));
}

bool SmartVFS::isFolderExist(char const* path)
{
  if (!path || !*path)
    return false;
  return !objectAt(getDBPathFor(path)).isNull();
}

bool SmartVFS::isItemExist(char const* path)
{
  if (!path || !*path)
    return false;
  return !objectAt(getDBPathForItem(path)).isNull();
}

void SmartVFS::getItemNames(XStringList& names, char const* folderPath)
{
  names.clear();
  xcptref<SmartObject> const folder = objectAt(getDBPathFor(folderPath));
  if (folder.isNull())
    return;
  xcptref<SmartObject> const items = containerOf(folder, SmartVFSFolder::kItems);
  if (!items.isNull())
    items->getChildNames(names);
}

XString SmartVFS::getItemNames(char const* folderPath)
{
  XStringList names;
  getItemNames(names, folderPath);
  XString joined;
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    if (i > 0)
      joined << ",";
    joined << names.getAtIndex(i);
  }
  return joined;
}

// The containers are left out of the path by what they are, plain objects named as containers, so
// that a folder or item that the member calls "vfsItems" keeps its place in the path.
void SmartVFS::getPath(xcptref<SmartObject> object, SmartPath& path)
{
  std::vector<XString> names;
  xcptref<SmartObject> const root = getVFSRootNode();
  for (xcptref<SmartObject> current = std::move(object); !current.isNull();) {
    xcptref<SmartObject>::ReadAccess read(current);
    xcptref<SmartObject> parent = read->getParent(1);
    if (parent.isNull())
      break;
    XString name;
    read->getName(name);
    if (current == root) {
      names.push_back(name);
      break;
    }
    bool const container =
        (name == SmartVFSFolder::kFolders || name == SmartVFSFolder::kItems) &&
        !read->isDerivedFrom(SmartVFSFolder::GetType()) &&
        !read->isDerivedFrom(SmartVFSItem::GetType());
    if (!container)
      names.push_back(name);
    current = std::move(parent);
  }
  for (auto name = names.rbegin(); name != names.rend(); ++name)
    path.appendPath(SmartPath(*name));
}

bool SmartVFS::createFolder(char const* path, char const* icon, uint32_t type)
{
  SmartPath const db = getDBPathFor(path);
  if (db.isEmpty())
    return false; // the root node
  if (db.getDepth() > 2) {
    xcptref<SmartObject> const parent = parentFolderAt(db);
    if (!parent.isNull() &&
        (parent->getUint32(SmartVFSFolder::kFolderType, uint32_t(0)) & SmartVFSFolder::kNoSubfolders))
      return false;
  }
  if (!objectAt(db).isNull())
    return false;
  xcptref<SmartVFSFolder> const folder(new SmartVFSFolder());
  {
    xcptref<SmartVFSFolder>::WriteAccess made(folder);
    if (type != 0)
      made->setFolderType(type);
    if (icon)
      made->setFolderIcon(icon);
  }
  modify(getVFSRootNode())->setNode(db, folder);
  return true;
}

bool SmartVFS::addAt(SmartPath const& dbPath, char const* key, xcptref<SmartObject> const& object,
                     bool becomeParent)
{
  if (object.isNull())
    ThrowBadRef("NULL SmartRef read dereference");
  xcptref<SmartObject> const parent = parentFolderAt(dbPath);
  if (parent.isNull())
    return false;
  SmartPath name;
  dbPath.getLastBranch(name);
  return SmartVFSFolder::AddTo(containerMadeIn(parent, key), name, object, becomeParent);
}

bool SmartVFS::addFolder(char const* path, xcptref<SmartVFSFolder> folder, bool force,
                         bool becomeParent)
{
  return addFolderAt(path, folder, force, becomeParent);
}

bool SmartVFS::addFolderAt(char const* path, xcptref<SmartObject> const& folder, bool force,
                           bool becomeParent)
{
  if (!path || !*path)
    return false;
  SmartPath const db = getDBPathFor(path);
  if (!force && !objectAt(getDBPathForItem(path)).isNull())
    return false; // an item of that name lies at the path
  return addAt(db, SmartVFSFolder::kFolders, folder, becomeParent);
}

// An item of that name at the path is what both the existence test and the container refuse, so
// force changes nothing here.
bool SmartVFS::addItem(char const* path, xcptref<SmartVFSItem> item, bool, bool becomeParent)
{
  if (!path || !*path)
    return false;
  return addAt(getDBPathForItem(path), SmartVFSFolder::kItems, item, becomeParent);
}

bool SmartVFS::changeItem(char const* path, xcptref<SmartVFSItem> item)
{
  xcptref<SmartVFSItem> const existing = getItem(path);
  if (existing.isNull())
    return false;
  modify(existing)->copyFrom(item);
  return true;
}

bool SmartVFS::exportItem(char const* path, XString& text)
{
  xcptref<SmartVFSItem> const existing = getItem(path);
  if (existing.isNull())
    return false;
  existing->exportTo(text);
  return true;
}

bool SmartVFS::deleteFolder(char const* path)
{
  SmartPath const db = getDBPathFor(path);
  xcptref<SmartObject> const folder = objectAt(db);
  if (folder.isNull() ||
      (folder->getUint32(SmartVFSFolder::kFolderType, uint32_t(0)) & SmartVFSFolder::kCannotDelete))
    return false;
  return getVFSRootNode()->deleteBranch(db);
}

bool SmartVFS::deleteItem(char const* path)
{
  SmartPath const db = getDBPathForItem(path);
  if (objectAt(db).isNull())
    return false;
  return getVFSRootNode()->deleteBranch(db);
}

bool SmartVFS::deleteItemsIn(char const* path)
{
  if (!objectAt(getDBPathForItem(path)).isNull())
    return true;
  xcptref<SmartObject> const folder = objectAt(getDBPathFor(path));
  if (!folder.isNull())
    modify(folder)->deleteChildren();
  return true;
}
