#include "platform/odb/handle_index.h"

void handle_index::insert(uint32_t index, object_handle* handle)
{
  size_t const page = index >> page_bits;
  if (page >= pages.size())
    pages.resize(page + 1);
  if (!pages[page])
    pages[page] = std::make_unique<page_slots>();
  (*pages[page])[index & page_mask] = handle;
  ++count;
}

void handle_index::erase(uint32_t index)
{
  size_t const page = index >> page_bits;
  (*pages[page])[index & page_mask] = nullptr;
  --count;
}
