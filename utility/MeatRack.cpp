/*
 * Links, walks and unlinks the hooks of a doubly linked list. The rack keeps its ends and count,
 * while a dying hook joins its own neighbours; removeHook brings the two halves together. Lookups
 * by position share one remembered hook and index, which const readers claim through a flag and
 * which changes of the links drop first.
 */
#include "utility/MeatRack.h"

#include <utility>

MeatHook::~MeatHook()
{
  if (previous)
    previous->next = next;
  if (next)
    next->previous = previous;
}

MeatRack::~MeatRack()
{
  clear();
}

void MeatRack::addFirst(void* item)
{
  forgetPosition();
  auto hook = new MeatHook(item);
  hook->next = first;
  if (first)
    first->previous = hook;
  else
    last = hook;
  first = hook;
  ++count;
}

void MeatRack::addLast(void* item)
{
  forgetPosition();
  auto hook = new MeatHook(item);
  hook->previous = last;
  if (last)
    last->next = hook;
  else
    first = hook;
  last = hook;
  ++count;
}

void MeatRack::insertBefore(void* item, MeatIter const& it)
{
  // Past this test the cursor's hook has a predecessor, so the relinking below needs no null
  // checks.
  if (!it.hook || it.hook == first)
  {
    addFirst(item);
    return;
  }
  forgetPosition();
  auto hook = new MeatHook(item);
  hook->next = it.hook;
  hook->previous = it.hook->previous;
  it.hook->previous->next = hook;
  it.hook->previous = hook;
  ++count;
}

void MeatRack::insertAfter(void* item, MeatIter const& it)
{
  if (!it.hook || it.hook == last)
  {
    addLast(item);
    return;
  }
  forgetPosition();
  auto hook = new MeatHook(item);
  hook->previous = it.hook;
  hook->next = it.hook->next;
  it.hook->next->previous = hook;
  it.hook->next = hook;
  ++count;
}

void MeatRack::insertAt(void* item, uint32_t i)
{
  if (i >= count)
    addLast(item);
  else
    insertBefore(item, getIter(i));
}

MeatIter MeatRack::getIter(uint32_t i) const
{
  if (i >= count)
    return MeatIter();
  bool const mine = takePosition();
  // Start at the front, the back or the position asked last, whichever is nearest.
  MeatHook* hook = first;
  uint32_t at = 0;
  // With 10 items and i = 7 the back is 2 steps away and the front 7, so the walk starts at 9; a
  // remembered index of 6 then wins with 1 step.
  if (count - 1 - i < i)
  {
    hook = last;
    at = count - 1;
  }
  if (mine && remembered)
  {
    uint32_t const fromRemembered = rememberedIndex > i ? rememberedIndex - i : i - rememberedIndex;
    if (fromRemembered < (at > i ? at - i : i - at))
    {
      hook = remembered;
      at = rememberedIndex;
    }
  }
  for (; at < i; ++at)
    hook = hook->next;
  for (; at > i; --at)
    hook = hook->previous;
  if (mine)
  {
    remembered = hook;
    rememberedIndex = i;
    leavePosition();
  }
  return MeatIter(hook);
}

int32_t MeatRack::getIndex(MeatIter& it) const
{
  return it.hook ? findHook(it.hook) : -1;
}

MeatIter MeatRack::find(void* item) const
{
  for (MeatHook* hook = first; hook; hook = hook->next)
    if (hook->item == item)
      return MeatIter(hook);
  return MeatIter();
}

int32_t MeatRack::findHook(MeatHook* hook) const
{
  // A walk by cursor asks for the position it stands at, or the one after it.
  if (takePosition())
  {
    int32_t known = -1;
    if (remembered == hook)
      known = int32_t(rememberedIndex);
    else if (remembered && remembered->next == hook)
      known = int32_t(rememberedIndex + 1);
    if (known >= 0)
    {
      remembered = hook;
      rememberedIndex = uint32_t(known);
    }
    leavePosition();
    if (known >= 0)
      return known;
  }
  // Counts from the front without touching the remembered position. A hook of another rack is
  // never met and gives -1.
  int32_t index = 0;
  for (MeatHook* walk = first; walk; walk = walk->next, ++index)
    if (walk == hook)
      return index;
  return -1;
}

void MeatRack::remove(void* item)
{
  // Only the first hook holding the pointer goes; a duplicate further on stays.
  MeatIter it = find(item);
  if (it.hook)
    removeHook(it.hook);
}

void MeatRack::removeAt(uint32_t i)
{
  MeatIter it = getIter(i);
  if (it.hook)
    removeHook(it.hook);
}

void MeatRack::removeAt(MeatIter& it)
{
  MeatHook* hook = it.hook;
  if (!hook)
    return;
  // The cursor advances before the deletion, since the next pointer goes with the hook.
  it.hook = hook->next;
  removeHook(hook);
}

void MeatRack::removeHook(MeatHook* hook)
{
  forgetPosition();
  // A sole hook is both first and last, so both tests apply and leave both ends null.
  if (hook == first)
    first = hook->next;
  if (hook == last)
    last = hook->previous;
  // The hook's destructor relinks its neighbours.
  delete hook;
  --count;
}

void MeatRack::clear()
{
  while (first)
    removeHook(first);
}

void MeatRack::reverse()
{
  forgetPosition();
  // After the swap previous holds the old next, so this steps towards the old back.
  for (MeatHook* hook = first; hook; hook = hook->previous)
    std::swap(hook->next, hook->previous);
  std::swap(first, last);
}

void MeatRack::trade(MeatRack& other)
{
  // A remembered hook moves to the other rack with its links, so neither rack may keep its
  // position.
  forgetPosition();
  other.forgetPosition();
  std::swap(first, other.first);
  std::swap(last, other.last);
  std::swap(count, other.count);
}
