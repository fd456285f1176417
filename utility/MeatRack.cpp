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
  if (!it.hook || it.hook == first)
  {
    addFirst(item);
    return;
  }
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
  MeatHook* hook = first;
  while (i-- > 0)
    hook = hook->next;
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
  int32_t index = 0;
  for (MeatHook* walk = first; walk; walk = walk->next, ++index)
    if (walk == hook)
      return index;
  return -1;
}

void MeatRack::remove(void* item)
{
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
  it.hook = hook->next;
  removeHook(hook);
}

void MeatRack::removeHook(MeatHook* hook)
{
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
  for (MeatHook* hook = first; hook; hook = hook->previous)
    std::swap(hook->next, hook->previous);
  std::swap(first, last);
}

void MeatRack::trade(MeatRack& other)
{
  std::swap(first, other.first);
  std::swap(last, other.last);
  std::swap(count, other.count);
}
