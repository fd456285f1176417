#include "platform/odb/heap_policy.h"

#include <malloc.h>
#include <mutex>

namespace {

// Freed memory at the top of the heap beyond this goes back to the system.
constexpr int kept_free_bytes = 256 << 20;
// The heap grows by this much beyond what an allocation needs.
constexpr int growth_bytes = 16 << 20;
// Blocks from this size up are mapped on their own (the largest that the heap allows to set).
constexpr int mapped_from_bytes = 32 << 20;

} // namespace

void keep_freed_memory()
{
  static std::once_flag done;
  std::call_once(done, [] {
    mallopt(M_TRIM_THRESHOLD, kept_free_bytes);
    mallopt(M_TOP_PAD, growth_bytes);
    mallopt(M_MMAP_THRESHOLD, mapped_from_bytes);
  });
}
