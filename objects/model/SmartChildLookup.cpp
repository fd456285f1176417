#include "objects/model/SmartChildLookup.h"

#include "platform/odb/set.h"

#include <cstring>

namespace {

thread_local SmartChildLookup* tInnermost = nullptr;

} // namespace

SmartChildLookup::SmartChildLookup(xcptref<SmartObject>::ReadAccess const& object) : mOuter(tInnermost)
{
  if (xcptref<SmartObjects> const& children = object->mChildren) {
    xcptref<SmartObjects>::ReadAccess const reading(children);
    SmartObjects const& set = *reading;
    if (set.get_number_of_members() <= kMostMembers) {
      mEntries.reserve(set.get_number_of_members());
      set.iterate(
        [](ref<set_member> const& member, void const* argument) {
          auto* const lookup = static_cast<SmartChildLookup*>(const_cast<void*>(argument));
          read_guard<set_member> const reading(member.get_handle());
          size_t const length = reading->key_length();
          char const* const key = reading->key_bytes();
          // Members of one name follow each other: only the first of them is found by the name.
          if (!lookup->mEntries.empty()) {
            Entry const& last = lookup->mEntries.back();
            if (last.length == length && std::memcmp(lookup->mNames.data() + last.offset, key, length) == 0)
              return;
          }
          lookup->mEntries.push_back(Entry{static_cast<uint32_t>(lookup->mNames.size()),
                                           static_cast<uint32_t>(length),
                                           xcptref<SmartObject>(reading->obj.get_handle())});
          lookup->mNames.append(key, length);
        },
        this);
      mCovered = children.getHandle();
    }
  }
  tInnermost = this;
}

SmartChildLookup::~SmartChildLookup()
{
  tInnermost = mOuter;
}

bool SmartChildLookup::Find(object_handle const* set, char const* name, xcptref<SmartObject>& child)
{
  for (SmartChildLookup const* lookup = tInnermost; lookup; lookup = lookup->mOuter) {
    if (!set || lookup->mCovered != set)
      continue;
    size_t const length = std::strlen(name);
    for (Entry const& entry : lookup->mEntries) {
      if (entry.length == length && std::memcmp(lookup->mNames.data() + entry.offset, name, length) == 0) {
        child = entry.child;
        return true;
      }
    }
    child = nullptr;
    return true;
  }
  return false;
}

void SmartChildLookup::Forget(object_handle const* set)
{
  for (SmartChildLookup* lookup = tInnermost; lookup; lookup = lookup->mOuter)
    if (set && lookup->mCovered == set)
      lookup->mCovered = nullptr;
}
