#include "objects/model/SmartCollection.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartObjects.h"
#include "objects/model/SmartTransaction.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"

#include <utility>

namespace {

// The page parameter of the child sets: wide pages keep a large set shallow.
constexpr uint8_t kPageSetting = 146;
// The members that one page level holds.
constexpr uint32_t kChildrenOnOneLevel = 2 * kPageSetting;

void touchLock(xcptref<SmartObject> const& lockObject)
{
  if (lockObject)
    modify(lockObject)->touch();
}

// Moves every child named name from source to target (names may be shared by several children).
// The target is locked first, in the order in which lookups reach the two: a move that cannot
// lock it fails before a child is out of the source, as what a failed transaction did is stored.
void moveChildrenNamed(char const* name, xcptref<SmartObject> const& source,
                       xcptref<SmartObject> const& target)
{
  xcptref<SmartObject>::WriteAccess adding(target);
  for (;;) {
    xcptref<SmartObject> const child = source->getChildWithName(name);
    if (child.isNull() || !modify(source)->deleteChild(name))
      return;
    adding->addChild(name, child);
  }
}

} // namespace

SmartCollection::SmartCollection(xcptref<SmartObject> old) : SmartCollection()
{
  this->old = std::move(old);
}

SmartCollection::~SmartCollection() = default;

bool SmartCollection::write(char const*, GOODSinOut& out)
{
  return out.write("Old", old);
}

xcptref<SmartObject> SmartCollection::getChildWithName(char const* name) const
{
  if (xcptref<SmartObject> const own = SmartObject::getChildWithName(name))
    return own;
  return old ? old->getChildWithName(name) : nullptr;
}

bool SmartCollection::deleteChild(char const* name)
{
  if (SmartObject::deleteChild(name))
    return true;
  return old ? modify(old)->deleteChild(name) : false;
}

uint32_t SmartCollection::getNumChildren() const
{
  return getNumAbstractChildren() + (old ? old->getNumChildren() : 0);
}

void SmartCollection::discardOld()
{
  old = nullptr;
}

uint32_t SmartCollection::getHeight() const
{
  return mChildren ? mChildren->get_height() : 0;
}

uint32_t SmartCollection::getOptimalHeight() const
{
  uint32_t const children = getNumChildren();
  if (children == 0)
    return 0;
  return children <= kChildrenOnOneLevel ? 1 : 2;
}

// Only abstract children move: the names of the source's members (a collection's "Value" and
// "Old") name no child that could be taken out of it.
void SmartCollection::Balance(SmartManager& manager, xcptref<SmartObject> parent, char const* name,
                              xcptref<SmartObject> lockObject)
{
  xcptref<SmartObject> const current = parent->getChildWithName(name);
  if (current.isNull())
    return;
  xcptref<SmartObject> source;
  xcptref<SmartObject> target;
  if (current->isDerivedFrom(GetType()) && current->hasChild("Old")) {
    target = current;
    source = current->getChildWithName("Old");
  } else {
    source = current;
    target = xcptref<SmartObject>(new SmartCollection(current));
    SmartTransaction replacing(manager);
    touchLock(lockObject);
    modify(parent)->deleteChild(name);
    modify(parent)->addChild(name, target);
  }

  XStringList childNames;
  source->iterateAbstractChildren(AddChildName, &childNames);
  XString2XStringMap distinct(127);
  distinct.mergeFromList(childNames, "1");
  XStringList toMove;
  distinct.getKeyList(toMove);
  for (MeatIter it = toMove.getFirstHook(); !it.isNull();) {
    char const* const childName = toMove.getNext(it);
    SmartTransaction moving(manager);
    touchLock(lockObject);
    moveChildrenNamed(childName, source, target);
  }

  SmartTransaction settling(manager);
  touchLock(lockObject);
  modify(xcptref<SmartCollection>(target))->discardOld();
}

SMART_CLASS_REGISTRATION(SmartCollection, false, kPageSetting)
