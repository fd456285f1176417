#include "objects/model/SmartValuePlace.h"

#include "objects/model/SmartChildLookup.h"
#include "objects/model/SmartClassDescriptor.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartObjects.h"
#include "objects/model/SmartPath.h"
#include "platform/odb/object_monitor.h"
#include "platform/odb/set.h"

#include <cstring>

namespace {

// Members are read by their handles under the set's read access: the set's pages hold them.
bool NamedBy(object_handle* member, char const* name)
{
  return read_guard<set_member>(member)->compare(name) == 0;
}

object_handle* NextOf(object_handle* member)
{
  return read_guard<set_member>(member)->next.get_handle();
}

} // namespace

SmartValuePlace::SmartValuePlace(SmartClassDescriptor const& objects, char const* name)
  : mObjects(objects), mName(name),
    mInSet(*name && !std::strchr(name, SmartPath::GetSeparator()) && std::strcmp(name, "Name") != 0 &&
           !objects.fieldAnswering(name))
{
}

bool SmartValuePlace::get(xcptref<SmartObject> const& object, SmartData& value)
{
  xcptref<SmartObject>::ReadAccess const reading(object);
  SmartObject const& read = *reading;
  if (!mInSet || read.cls != &mObjects)
    return read.get(mName, value);
  xcptref<SmartObject> const child = childOf(read);
  return child && child->get("", value);
}

std::exception_ptr SmartValuePlace::getEach(std::span<SmartObject::NamedChild const> children,
                                            SmartData const& absent, std::vector<SmartData>& values)
{
  monitor_section const held(object_monitor::global_cs);
  for (SmartObject::NamedChild const& named : children) {
    SmartData& value = values.emplace_back(absent);
    try {
      if (named.child && !get(named.child, value))
        value = absent;
    } catch (...) {
      values.pop_back();
      return std::current_exception();
    }
  }
  return nullptr;
}

xcptref<SmartObject> SmartValuePlace::childOf(SmartObject const& object)
{
  xcptref<SmartObjects> const& set = object.mChildren;
  if (!set)
    return nullptr;
  xcptref<SmartObject> found;
  if (SmartChildLookup::Find(set.getHandle(), mName, found))
    return found;
  {
    xcptref<SmartObjects>::ReadAccess const members(set);
    object_handle* previous = nullptr;
    object_handle* member = members->first.get_handle();
    for (uint32_t i = 0; member && i < mPlace; ++i) {
      previous = member;
      member = NextOf(member);
    }
    // The first member of the name: the one before it has another.
    if (member && NamedBy(member, mName) && !(previous && NamedBy(previous, mName)))
      return xcptref<SmartObject>(read_guard<set_member>(member)->obj.get_handle());
  }
  found = object.firstChildNamed(mName);
  if (found)
    findPlace(object);
  return found;
}

void SmartValuePlace::findPlace(SmartObject const& object)
{
  xcptref<SmartObjects>::ReadAccess const members(object.mChildren);
  uint32_t place = 0;
  for (object_handle* member = members->first.get_handle();
       member && read_guard<set_member>(member)->compare(mName) < 0; member = NextOf(member))
    ++place;
  mPlace = place;
}
