#include "objects/model/SmartValuePlace.h"

#include "objects/model/SmartChildLookup.h"
#include "objects/model/SmartClassDescriptor.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartObjects.h"
#include "objects/model/SmartPath.h"
#include "platform/odb/set.h"

#include <cstring>

namespace {

bool NamedBy(ref<set_member> const& member, char const* name)
{
  return read_guard<set_member>(member.get_handle())->compare(name) == 0;
}

ref<set_member> NextOf(ref<set_member> const& member)
{
  return read_guard<set_member>(member.get_handle())->next.lock();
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
    ref<set_member> previous;
    ref<set_member> member = members->first;
    for (uint32_t i = 0; member && i < mPlace; ++i) {
      previous = member;
      member = NextOf(member);
    }
    // The first member of the name: the one before it has another.
    if (member && NamedBy(member, mName) && !(previous && NamedBy(previous, mName)))
      return xcptref<SmartObject>(read_guard<set_member>(member.get_handle())->obj.get_handle());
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
  for (ref<set_member> member = members->first;
       member && read_guard<set_member>(member.get_handle())->compare(mName) < 0; member = NextOf(member))
    ++place;
  mPlace = place;
}
