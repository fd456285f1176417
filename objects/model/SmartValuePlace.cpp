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
  // What the reads of the children a few ahead touch first is asked for early, each step once the
  // one before it has come: their handles, images, and their child sets' handles and images. A
  // large folder's objects lie apart in memory, and each read would wait for them in turn.
  constexpr size_t kHandlesAhead = 8;
  constexpr size_t kImagesAhead = 4;
  constexpr size_t kSetsAhead = 2;
  auto handleAt = [children](size_t i) {
    return i < children.size() ? children[i].child.getHandle() : nullptr;
  };
  auto imageAt = [&handleAt](size_t i) {
    object_handle* const handle = handleAt(i);
    return handle && handle->is_resident() ? handle->obj : nullptr;
  };
  auto setAt = [this, &imageAt](size_t i) -> object_handle* {
    object const* const image = imageAt(i);
    return image && image->cls == &mObjects ? static_cast<SmartObject const*>(image)->mChildren.getHandle()
                                            : nullptr;
  };
  for (size_t i = 0; i < kHandlesAhead; ++i)
    if (object_handle* const handle = handleAt(i))
      __builtin_prefetch(handle, 1);
  monitor_section const held(object_monitor::global_cs);
  for (size_t i = 0; i < children.size(); ++i) {
    if (object_handle* const handle = handleAt(i + kHandlesAhead))
      __builtin_prefetch(handle, 1);
    if (object const* const image = imageAt(i + kImagesAhead))
      __builtin_prefetch(image);
    if (object_handle* const set = setAt(i + kSetsAhead))
      __builtin_prefetch(set, 1);
    if (object_handle* const set = setAt(i + kSetsAhead / 2); set && set->is_resident())
      __builtin_prefetch(set->obj);
    SmartObject::NamedChild const& named = children[i];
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
