#include "utility/XStringKeyedMapItem.h"

#include <cstring>

namespace
{
// An exact remainder by a fixed divisor through one multiplication (Lemire's method); the
// string hash takes one per byte, and a division per byte would cost several times as much.
class FastRemainder
{
public:
  explicit FastRemainder(uint32_t divisor) : divisor(divisor), factor(UINT64_MAX / divisor + 1) {}
  uint32_t of(uint32_t n) const
  {
    uint64_t const low = factor * n;
    return uint32_t((static_cast<unsigned __int128>(low) * divisor) >> 64);
  }

private:
  uint32_t divisor;
  uint64_t factor;
};

char const* textOf(void* key)
{
  return key ? static_cast<char const*>(key) : "";
}
}

XStringKeyedMapItem::XStringKeyedMapItem(char const* text)
{
  // Keys are never appended to, so they take no more room than they need.
  key.setPageSize(1);
  key = text;
}

int XStringKeyedMapItem::compare(XMapItem& other)
{
  return std::strcmp(key.getConst(), textOf(other.getKey()));
}

int XStringKeyedMapItem::compareKey(void* other)
{
  return std::strcmp(key.getConst(), textOf(other));
}

uint32_t XStringKeyedMapItem::getHashIndex(void* text, uint32_t buckets)
{
  return GetHashIndex(text, buckets);
}

void* XStringKeyedMapItem::getKey()
{
  return key.get();
}

uint32_t XStringKeyedMapItem::GetHashIndex(void* text, uint32_t buckets)
{
  if (buckets <= 1)
    return 0;
  FastRemainder const remainder(buckets);
  uint32_t hash = 0;
  for (auto c = static_cast<signed char const*>(text); c && *c; ++c)
    hash = remainder.of(hash * 64 + static_cast<uint32_t>(int32_t(*c)));
  return hash;
}
