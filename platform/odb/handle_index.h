#pragma once
// The handles of a storage's objects by object index. Indexes are handed out in runs, so the
// slots lie in pages of consecutive indexes, made when the first index of a page is used: a
// lookup reads a page pointer and a slot, where a hash map takes a division and two or three
// lines far apart. Every operation is called with the object monitor held.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class object_handle;

class handle_index
{
public:
  // The handle at that index, or null.
  object_handle* find(uint32_t index) const
  {
    size_t const page = index >> page_bits;
    if (page >= pages.size() || !pages[page])
      return nullptr;
    return (*pages[page])[index & page_mask];
  }
  // Puts a handle at an index that has none / takes it from an index that has one.
  void insert(uint32_t index, object_handle* handle);
  void erase(uint32_t index);
  size_t size() const { return count; }

  // fn(index, handle) for every handle, in order of index.
  template<class Fn>
  void for_each(Fn fn) const
  {
    for (size_t page = 0; page < pages.size(); ++page) {
      if (!pages[page])
        continue;
      for (size_t slot = 0; slot < page_size; ++slot) {
        if (object_handle* handle = (*pages[page])[slot])
          fn(static_cast<uint32_t>((page << page_bits) | slot), handle);
      }
    }
  }

private:
  static constexpr unsigned page_bits = 10;
  static constexpr size_t page_size = size_t(1) << page_bits;
  static constexpr uint32_t page_mask = page_size - 1;
  using page_slots = std::array<object_handle*, page_size>;

  std::vector<std::unique_ptr<page_slots>> pages;
  size_t count = 0;
};
