// The session's storages and statistics, children by path, branch copies and values from text.
#include "objects/model/SmartData.h"
#include "objects/model/SmartDatabase.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartRoot.h"
#include "objects/model/SmartString.h"
#include "platform/odb/storage.h"
#include "utility/AsciiChar.h"
#include "utility/CLocale.h"
#include "utility/Stringer.h"
#include "utility/XStringList.h"

#include <cstdlib>

namespace
{
int storageIndex(uint32_t storage)
{
  return int(storage % 65536);
}

// The text validated as a number and stripped of its thousands separators.
XString cleaned(char const* text, void (*verify)(char const*))
{
  XString copy(text);
  verify(copy);
  Stringer::Strip(',', copy);
  return copy;
}

long leadingLong(char const* text)
{
  return std::strtol(text, nullptr, 10);
}

// The parent path and the last branch of path.
void splitLast(char const* path, SmartPath& parent, SmartPath& leaf)
{
  parent = path;
  parent.removeLastBranch(&leaf);
}
}

uint32_t SmartManager::getLeastUsedStorage()
{
  verifyIsInitialized();
  return uint32_t(db().get_storage_with_minimal_size());
}

uint64_t SmartManager::getStorageUsage(uint32_t storage)
{
  verifyIsInitialized();
  obj_storage* const used = db().get_storage(storageIndex(storage));
  if (!used)
    throw SmartException("Storage ", 7) << storage << " does not exist.";
  return used->get_used_size();
}

void SmartManager::attachToStorage(xcptref<SmartObject> obj, uint32_t storage)
{
  verifyIsInitialized();
  xcptref<SmartObject>::ReadAccess reading(obj);
  // Choosing the storage of a new object changes none of its fields.
  const_cast<SmartObject*>(reading.get())->attach_to_storage(&db(), int(storage));
}

void SmartManager::attachToLeastUsedStorage(xcptref<SmartObject> obj)
{
  attachToStorage(obj, getLeastUsedStorage());
}

uint64_t SmartManager::getNumBytesFromDatabase()
{
  verifyIsInitialized();
  return db().get_num_bytes_from_db();
}

uint64_t SmartManager::getNumBytesToDatabase()
{
  verifyIsInitialized();
  return db().get_num_bytes_to_db();
}

uint64_t SmartManager::getNumBytesFromStorage(uint32_t storage)
{
  verifyIsInitialized();
  return db().get_num_bytes_from_db(int(storage));
}

uint64_t SmartManager::getNumBytesToStorage(uint32_t storage)
{
  verifyIsInitialized();
  return db().get_num_bytes_to_db(int(storage));
}

void SmartManager::clearNumBytesFromDatabase()
{
  verifyIsInitialized();
  db().clear_num_bytes_in_out();
}

void SmartManager::clearNumBytesFromStorage(uint32_t storage)
{
  verifyIsInitialized();
  db().clear_num_bytes_in_out(int(storage));
}

bool SmartManager::startGarbageCollection()
{
  verifyIsInitialized();
  return db().start_gc() != 0;
}

bool SmartManager::waitForGarbageCollection(uint32_t msec)
{
  verifyIsInitialized();
  return db().wait_for_gc(msec);
}

xcptref<SmartObject> SmartManager::getNoFail(char const* path, char const* type)
{
  if (xcptref<SmartObject> const found = getObject(path))
    return found;
  SmartPath parentPath;
  SmartPath leaf;
  splitLast(path, parentPath, leaf);
  xcptref<SmartObject> parent = getObject(parentPath);
  if (!parent) {
    set(parentPath);
    parent = getObject(parentPath);
  }
  xcptref<SmartObject> const made = SmartObject::CreateOfType(type);
  modify(parent)->addChild(leaf, made);
  return parent->getChildWithName(leaf);
}

uint32_t SmartManager::getNumChildren(char const* path)
{
  xcptref<SmartObject> const found = getObject(path);
  return found ? found->getNumChildren() : 0;
}

XString SmartManager::getChildName(char const* path, uint32_t i)
{
  xcptref<SmartObject> const found = getObject(path);
  if (!found)
    SmartException::ThrowNonExistentPath(path);
  return found->getChildName(i);
}

void SmartManager::getChildNames(char const* path, XStringList& names)
{
  xcptref<SmartObject> const found = getObject(path);
  if (!found)
    SmartException::ThrowNonExistentPath(path);
  found->getChildNames(names);
}

void SmartManager::addUnique(char const* path, xcptref<SmartObject> obj)
{
  SmartPath parentPath;
  SmartPath leaf;
  splitLast(path, parentPath, leaf);
  xcptref<SmartObject> parent = getObject(parentPath);
  if (!parent) {
    parent = xcptref<SmartObject>(new SmartObject());
    set(parentPath, parent);
  }
  modify(parent)->addUniqueChild(leaf, obj);
}

void SmartManager::copyAsStringTo(char const* path, XString& out) const
{
  getRoot()->copyAsStringTo(path, out);
}

void SmartManager::copyBranch(char const* from, char const* to)
{
  verifyIsInitialized();
  xcptref<SmartObject> const source = getObject(from);
  if (!source)
    SmartException::ThrowNonExistentPath(from);
  set(to, source->deepClone(true));
}

void SmartManager::set(char const* path, char const* text, int32_t type)
{
  if (!text)
    text = "";
  auto const integer = [text] { return cleaned(text, &SmartString::VerifyInteger); };
  auto const real = [text] { return CLocale::ToDouble(cleaned(text, &SmartString::VerifyFloat)); };
  switch (type) {
  case SmartData::Boolean: {
    char const first = AsciiChar::toLower(text[0]);
    set(path, first == 't' ? true : first == 'f' ? false : leadingLong(text) != 0);
    return;
  }
  case SmartData::Double:
    set(path, real());
    return;
  case SmartData::Float:
    set(path, float(real()));
    return;
  case SmartData::Sint8:
    set(path, int8_t(leadingLong(integer())));
    return;
  case SmartData::Sint16:
    set(path, int16_t(leadingLong(integer())));
    return;
  case SmartData::Sint32:
    set(path, int32_t(leadingLong(integer())));
    return;
  case SmartData::Sint64:
    set(path, Stringer::ToSint64(integer(), 2));
    return;
  case SmartData::String:
    set(path, text);
    return;
  case SmartData::Uint8:
    set(path, uint8_t(leadingLong(integer())));
    return;
  case SmartData::Uint16:
    set(path, uint16_t(leadingLong(integer())));
    return;
  case SmartData::Uint32:
    set(path, uint32_t(leadingLong(integer())));
    return;
  case SmartData::Uint64:
    set(path, Stringer::ToUint64(integer(), 2));
    return;
  default:
    set(path);
  }
}
