#pragma once
#include <cstdint>

// A pool of freed byte blocks kept by size: `slots` sizes, each with up to `depth` blocks
// (operator new blocks, owned by the cache while it holds them).
class BufferCache
{
public:
  explicit BufferCache(uint16_t depth = 25, uint16_t slots = 10);
  virtual ~BufferCache();
  // A copy would share the slot arrays.
  BufferCache(BufferCache const&) = delete;
  BufferCache& operator=(BufferCache const&) = delete;

  // Empties the cache and makes it anew with that depth and number of slots.
  void initCache(uint16_t depth, uint16_t slots);
  // The block last stored with size n, or a new block of n bytes.
  char* allocate(uint32_t n);
  // Keeps p (of n bytes) for a later allocate, or deletes it when no slot can take it.
  void free(char* p, uint32_t n);
  // Deletes every block held.
  void flush();

protected:
  void clear();

private:
  uint32_t* sizes = nullptr;
  uint16_t slotCount = 0;
  char** blocks = nullptr;
  uint16_t depth = 0;
  uint32_t* counts = nullptr;
};
