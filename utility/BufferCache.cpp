#include "utility/BufferCache.h"

#include <cstddef>
#include <new>

BufferCache::BufferCache(uint16_t depth, uint16_t slots)
{
  initCache(depth, slots);
}

BufferCache::~BufferCache()
{
  clear();
}

void BufferCache::initCache(uint16_t newDepth, uint16_t slots)
{
  clear();
  sizes = new uint32_t[slots]();
  blocks = new char*[size_t(slots) * newDepth]();
  counts = new uint32_t[slots]();
  depth = newDepth;
  slotCount = slots;
}

char* BufferCache::allocate(uint32_t n)
{
  if (sizes && counts && blocks)
  {
    for (uint16_t slot = 0; slot < slotCount; ++slot)
    {
      if (sizes[slot] != n || counts[slot] == 0)
        continue;
      char*& entry = blocks[size_t(slot) * depth + counts[slot] - 1];
      char* block = entry;
      entry = nullptr;
      if (--counts[slot] == 0)
        sizes[slot] = 0;
      return block;
    }
  }
  return static_cast<char*>(::operator new(n));
}

void BufferCache::free(char* p, uint32_t n)
{
  if (!p)
    return;
  // A size of 0 marks a free slot; a block of 0 bytes would hide in one, so it is not kept.
  if (n > 0 && sizes && counts && blocks)
  {
    for (uint16_t slot = 0; slot < slotCount; ++slot)
    {
      if (sizes[slot] != n && sizes[slot] != 0)
        continue;
      if (counts[slot] >= depth)
        break;
      sizes[slot] = n;
      blocks[size_t(slot) * depth + counts[slot]++] = p;
      return;
    }
  }
  ::operator delete(p);
}

void BufferCache::flush()
{
  if (!sizes || !counts || !blocks || slotCount == 0)
    return;
  for (uint16_t slot = 0; slot < slotCount; ++slot)
  {
    for (uint32_t i = 0; i < counts[slot]; ++i)
    {
      char*& entry = blocks[size_t(slot) * depth + i];
      ::operator delete(entry);
      entry = nullptr;
    }
    counts[slot] = 0;
    sizes[slot] = 0;
  }
}

void BufferCache::clear()
{
  flush();
  delete[] sizes;
  delete[] blocks;
  delete[] counts;
  sizes = nullptr;
  blocks = nullptr;
  counts = nullptr;
}
