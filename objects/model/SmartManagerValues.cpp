// The session's values by path: read from the root, stored below parents made on the way.
#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartRoot.h"

namespace
{
// Runs store; a SmartException from it comes out again with the same number and this text
// ahead of its own.
template <typename Store, typename Describe>
void storing(Store store, Describe describe)
{
  try {
    store();
  } catch (SmartException const& e) {
    SmartException annotated("", e.getErrorID());
    describe(annotated);
    annotated << ":  " << e.what();
    throw annotated;
  }
}
}

bool SmartManager::get(char const* path, SmartData& value, SmartData const& defaultValue) const
{
  return getRoot()->get(path, value, defaultValue);
}

void SmartManager::get(char const* path, SmartData& value) const
{
  getRoot()->get(path, value);
}

#define SMART_MANAGER_GETTERS(Name, Type)                                                           \
  Type SmartManager::Name(char const* path, Type defaultValue) const                                \
  {                                                                                                 \
    return getRoot()->Name(path, defaultValue);                                                     \
  }                                                                                                 \
  Type SmartManager::Name(char const* path) const                                                   \
  {                                                                                                 \
    verifyIsInitialized();                                                                          \
    return getRoot()->Name(path);                                                                   \
  }

SMART_MANAGER_GETTERS(getBoolean, bool)
SMART_MANAGER_GETTERS(getDouble, double)
SMART_MANAGER_GETTERS(getFloat, float)
SMART_MANAGER_GETTERS(getSint8, int8_t)
SMART_MANAGER_GETTERS(getSint16, int16_t)
SMART_MANAGER_GETTERS(getSint32, int32_t)
SMART_MANAGER_GETTERS(getSint64, int64_t)
SMART_MANAGER_GETTERS(getUint8, uint8_t)
SMART_MANAGER_GETTERS(getUint16, uint16_t)
SMART_MANAGER_GETTERS(getUint32, uint32_t)
SMART_MANAGER_GETTERS(getUint64, uint64_t)

XString SmartManager::getXString(char const* path, char const* defaultValue) const
{
  return getRoot()->getXString(path, defaultValue);
}

XString SmartManager::getXString(char const* path) const
{
  verifyIsInitialized();
  return getRoot()->getXString(path);
}

#define SMART_MANAGER_SETTER(Type)                                                                  \
  void SmartManager::set(char const* path, Type value)                                              \
  {                                                                                                 \
    set(path, SmartData(value));                                                                    \
  }

SMART_MANAGER_SETTER(bool)
SMART_MANAGER_SETTER(double)
SMART_MANAGER_SETTER(float)
SMART_MANAGER_SETTER(int8_t)
SMART_MANAGER_SETTER(int16_t)
SMART_MANAGER_SETTER(int32_t)
SMART_MANAGER_SETTER(int64_t)
SMART_MANAGER_SETTER(uint8_t)
SMART_MANAGER_SETTER(uint16_t)
SMART_MANAGER_SETTER(uint32_t)
SMART_MANAGER_SETTER(uint64_t)
SMART_MANAGER_SETTER(char const*)

void SmartManager::set(char const* path)
{
  set(path, SmartData());
}

void SmartManager::set(char const* path, SmartData const& value)
{
  storing(
    [&] {
      SmartPath leaf(path);
      xcptref<SmartObject> const parent = createParents(leaf);
      modify(parent)->setValue(leaf, value);
    },
    [&](SmartException& e) {
      e << "Database error while attempting to set \"" << path << "\" to the value \"" << value.getString() << "\"";
    });
}

void SmartManager::set(char const* path, xcptref<SmartObject> node)
{
  storing(
    [&] {
      SmartPath leaf(path);
      xcptref<SmartObject> const parent = createParents(leaf);
      modify(parent)->setNode(leaf, node);
    },
    [&](SmartException& e) {
      e << "Database error while attempting to set \"" << path << "\" to a node of type \"" << node->getType() << "\"";
    });
}

xcptref<SmartObject> SmartManager::createParents(SmartPath& path)
{
  verifyIsInitialized();
  xcptref<SmartObject> current = getRoot();
  while (path.getDepth() > 1) {
    SmartPath name;
    path.removeFirstBranch(&name);
    xcptref<SmartObject> child = SmartObject::LookUpChildToAdd(current, name);
    if (!child) {
      modify(current)->setNode(name, xcptref<SmartObject>(new SmartObject()));
      child = current->getChildWithName(name);
    }
    current = child;
  }
  return current;
}

xcptref<SmartObject> SmartManager::lookUpToAdd(char const* path)
{
  verifyIsInitialized();
  SmartPath rest(path);
  xcptref<SmartObject> current = getRoot();
  while (current && rest.getDepth() > 0) {
    SmartPath name;
    rest.removeFirstBranch(&name);
    current = SmartObject::LookUpChildToAdd(current, name);
  }
  return current;
}
