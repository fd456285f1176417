#pragma once
// The suffix search of unique child names: names taken with suffixes from 0 or 1 upwards and
// without many holes are probed by doubling, a binary search and a short fix-up, so that a name
// made unique among n siblings asks about O(log n) of them, never all.
#include <cstdint>

// The first suffix (from 0) that taken(suffix) does not claim, in a run without many holes.
template <class Taken>
int64_t FirstFreeSuffix(Taken const& taken)
{
  int64_t low = 0;
  int64_t high = 1;
  if (taken(1)) {
    low = 1;
    for (;;) {
      high = 2 * low;
      if (!taken(high))
        break;
      low = high;
    }
  }
  do {
    int64_t const middle = (low + high) / 2;
    if (taken(middle))
      low = middle + 1;
    else
      high = middle - 1;
  } while (high >= low);
  while (taken(low))
    ++low;
  return low;
}
