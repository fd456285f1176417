#include "objects/model/SmartCollector.h"

#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartObjects.h"
#include "objects/model/SmartValue.h"

#include <cstdint>

SMART_REGISTER_CLASS(SmartCollector)

namespace {

// A value comparator is no SmartObject, so it is called through a function and not through a
// SmartObject method.
int compareWithComparator(xcptref<SmartObject> child, void const* comparator)
{
  return static_cast<SmartValueComparator*>(const_cast<void*>(comparator))->compare(child, nullptr);
}

} // namespace

SmartCollector::SmartCollector(CompareFn function, void const* data)
  : SmartObject(self_class), mData(data), mFunction(function)
{
}

SmartCollector::SmartCollector(void* object, CompareMethod method, void const* data)
  : SmartObject(self_class), mData(data), mObject(object), mMethod(method)
{
}

SmartCollector::~SmartCollector() = default;

bool SmartCollector::write(char const*, GOODSinOut&)
{
  return true;
}

int SmartCollector::compare(xcptref<SmartObject> child, void const*)
{
  if (mFunction)
    return mFunction(child, mData);
  if (mObject && mMethod)
    return (static_cast<SmartObject*>(mObject)->*mMethod)(child, mData);
  throw SmartException("The collector has no comparison to select children with.", 0);
}

// A stored child without a parent would take the collector's member as its parent link: the
// child would be written, and the database would store the collector with it. Such a child is
// only linked.
void SmartCollector::add(char const* name, xcptref<SmartObject> child)
{
  if (child.isNull() || !child->get_database() || child->hasParent()) {
    addChild(name, child);
    return;
  }
  if (!mChildren)
    mChildren = new SmartObjects(this, getPageN());
  modify(mChildren)->B_tree::insert(name, ref<object>(child.getHandle()));
}

void SmartCollector::addIfEqual(char const* name, xcptref<SmartObject> child, void const*)
{
  if (compare(child, nullptr) == 0)
    add(name, child);
}

void SmartCollector::addIfGreater(char const* name, xcptref<SmartObject> child, void const*)
{
  if (compare(child, nullptr) > 0)
    add(name, child);
}

void SmartCollector::addIfGreaterOrEqual(char const* name, xcptref<SmartObject> child, void const*)
{
  if (compare(child, nullptr) >= 0)
    add(name, child);
}

void SmartCollector::addIfLess(char const* name, xcptref<SmartObject> child, void const*)
{
  if (compare(child, nullptr) < 0)
    add(name, child);
}

void SmartCollector::addIfLessOrEqual(char const* name, xcptref<SmartObject> child, void const*)
{
  if (compare(child, nullptr) <= 0)
    add(name, child);
}

void SmartCollector::addIfNotEqual(char const* name, xcptref<SmartObject> child, void const*)
{
  if (compare(child, nullptr) != 0)
    add(name, child);
}

void SmartCollector::collect(xcptref<SmartObject> parent, ChildMethod step)
{
  parent->iterateChildren(static_cast<SmartObject*>(this), step, nullptr);
}

void SmartCollector::collectChildrenIfEqual(xcptref<SmartObject> parent)
{
  collect(parent, static_cast<ChildMethod>(&SmartCollector::addIfEqual));
}

void SmartCollector::collectChildrenIfGreater(xcptref<SmartObject> parent)
{
  collect(parent, static_cast<ChildMethod>(&SmartCollector::addIfGreater));
}

void SmartCollector::collectChildrenIfGreaterOrEqual(xcptref<SmartObject> parent)
{
  collect(parent, static_cast<ChildMethod>(&SmartCollector::addIfGreaterOrEqual));
}

void SmartCollector::collectChildrenIfLess(xcptref<SmartObject> parent)
{
  collect(parent, static_cast<ChildMethod>(&SmartCollector::addIfLess));
}

void SmartCollector::collectChildrenIfLessOrEqual(xcptref<SmartObject> parent)
{
  collect(parent, static_cast<ChildMethod>(&SmartCollector::addIfLessOrEqual));
}

void SmartCollector::collectChildrenIfNotEqual(xcptref<SmartObject> parent)
{
  collect(parent, static_cast<ChildMethod>(&SmartCollector::addIfNotEqual));
}

ref<SmartCollector> SmartCollector::CollectByName(
    xcptref<SmartObject> parent, char const* name,
    void (SmartCollector::*collecting)(xcptref<SmartObject>))
{
  ref<SmartCollector> const collector(new SmartCollector(CompareNames, nullptr));
  write_guard<SmartCollector> const filling(collector.get_handle());
  filling->mName = name;
  filling->mData = filling->mName.getConst();
  (filling.get()->*collecting)(parent);
  return collector;
}

ref<SmartCollector> SmartCollector::CollectChildrenIfEqual(xcptref<SmartObject> parent, char const* name)
{
  return CollectByName(parent, name, &SmartCollector::collectChildrenIfEqual);
}

ref<SmartCollector> SmartCollector::CollectChildrenIfGreater(xcptref<SmartObject> parent,
                                                             char const* name)
{
  return CollectByName(parent, name, &SmartCollector::collectChildrenIfGreater);
}

ref<SmartCollector> SmartCollector::CollectChildrenIfGreaterOrEqual(xcptref<SmartObject> parent,
                                                                    char const* name)
{
  return CollectByName(parent, name, &SmartCollector::collectChildrenIfGreaterOrEqual);
}

ref<SmartCollector> SmartCollector::CollectChildrenIfLess(xcptref<SmartObject> parent, char const* name)
{
  return CollectByName(parent, name, &SmartCollector::collectChildrenIfLess);
}

ref<SmartCollector> SmartCollector::CollectChildrenIfLessOrEqual(xcptref<SmartObject> parent,
                                                                 char const* name)
{
  return CollectByName(parent, name, &SmartCollector::collectChildrenIfLessOrEqual);
}

ref<SmartCollector> SmartCollector::CollectChildrenIfNotEqual(xcptref<SmartObject> parent,
                                                              char const* name)
{
  return CollectByName(parent, name, &SmartCollector::collectChildrenIfNotEqual);
}

int SmartCollector::CompareNames(xcptref<SmartObject> child, void const* name)
{
  XString childName;
  child->getName(childName);
  return SmartMember::CompareElementNames(childName, static_cast<char const*>(name));
}

ref<SmartCollector> SmartCollector::CollectChildrenWithBaseName(xcptref<SmartObject> parent,
                                                                char const* base)
{
  ref<SmartCollector> const atOrAfterFirst =
      CollectChildrenIfGreaterOrEqual(parent, SmartMember::GetElementName(base, 0));
  return CollectChildrenIfLessOrEqual(xcptref<SmartObject>(atOrAfterFirst.get_handle()),
                                      SmartMember::GetElementName(base, UINT32_MAX));
}

// The comparator lives only for this call; the collector forgets it afterwards, so that a
// later collection fails with an error instead of calling into a comparator that is gone.
ref<SmartCollector> SmartCollector::CollectChildrenWithValue(xcptref<SmartObject> parent,
                                                             char const* path, SmartData* value)
{
  SmartValueComparator comparator(path, value);
  ref<SmartCollector> const collector(new SmartCollector(compareWithComparator, &comparator));
  write_guard<SmartCollector> const filling(collector.get_handle());
  filling->collectChildrenIfEqual(parent);
  filling->mFunction = nullptr;
  filling->mData = nullptr;
  return collector;
}

ref<SmartCollector> SmartCollector::CollectChildrenWithValue(xcptref<SmartObject> parent,
                                                             char const* path, char const* text)
{
  SmartData value(text);
  return CollectChildrenWithValue(parent, path, &value);
}

// The child itself goes when target holds it: with several children of one name, the first
// of them need not be the one collected.
void SmartCollector::RemoveFrom(SmartObject& target, char const* name, xcptref<SmartObject> const& child)
{
  for (SmartIterator it = target.getIterTo(name); !it.isNull(); it.next(nullptr)) {
    if (it.getMember()->compare(name) != 0)
      break;
    if (it.getMember()->obj.get_handle() == child.getHandle()) {
      target.deleteLinkToChild(it);
      return;
    }
  }
  target.deleteChild(name);
}

void SmartCollector::deleteFrom(SmartObject& target) const
{
  for (SmartIterator it = getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    try {
      RemoveFrom(target, name, child);
    } catch (SmartException const&) {
      // A child that is already gone.
    }
  }
}

void SmartCollector::deleteFrom(xcptref<SmartObject> target) const
{
  if (target.isNull())
    ThrowBadRef("NULL SmartRef write dereference");
  for (SmartIterator it = getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    try {
      xcptref<SmartObject>::WriteAccess const deleting(target);
      RemoveFrom(*deleting, name, child);
    } catch (SmartException const&) {
      // A child that is already gone.
    }
  }
}
