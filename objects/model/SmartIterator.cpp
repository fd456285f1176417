#include "objects/model/SmartIterator.h"

#include "objects/model/SmartObject.h"
#include "utility/Buffer.h"
#include "utility/XString.h"

#include <cstdint>
#include <utility>

SmartIterator::SmartIterator() = default;

SmartIterator::SmartIterator(ref<set_member> member) : member(std::move(member))
{
}

SmartIterator::SmartIterator(SmartIterator const& other) = default;

SmartIterator& SmartIterator::operator=(SmartIterator const& other) = default;

SmartIterator::~SmartIterator() = default;

bool SmartIterator::operator==(SmartIterator const& other) const
{
  return member == other.member;
}

xcptref<SmartObject> SmartIterator::get(XString* name) const
{
  if (!member)
    return nullptr;
  read_guard<set_member> current(member.get_handle());
  if (name)
    CopyKey(member, *name);
  return xcptref<SmartObject>(current->obj.get_handle());
}

xcptref<SmartObject> SmartIterator::step(XString* name, bool forwards)
{
  if (!member)
    return nullptr;
  xcptref<SmartObject> child;
  ref<set_member> following;
  {
    read_guard<set_member> current(member.get_handle());
    child = xcptref<SmartObject>(current->obj.get_handle());
    if (name)
      CopyKey(member, *name);
    following = (forwards ? current->next : current->prev).lock();
  }
  member = following;
  return child;
}

xcptref<SmartObject> SmartIterator::next(XString* name)
{
  return step(name, true);
}

xcptref<SmartObject> SmartIterator::back(XString* name)
{
  return step(name, false);
}

void SmartIterator::copyName(XString& name) const
{
  if (member)
    CopyKey(member, name);
}

bool SmartIterator::isAtBottom() const
{
  return !member || member->next.is_nil();
}

bool SmartIterator::isAtTop() const
{
  return !member || member->prev.is_nil();
}

void SmartIterator::nullify()
{
  member = nullptr;
}

void SmartIterator::CopyKey(ref<set_member> const& member, Buffer& out)
{
  read_guard<set_member> key(member.get_handle());
  // A member's key is a name or a path text, far below 4 GiB.
  out.copyString(key->key_bytes(), static_cast<uint32_t>(key->key_length()));
}
