#include "utility/XStringKeyedMapItem.h"

#include <cstring>

namespace
{
// An exact remainder by a fixed divisor through two multiplications (Lemire's method); the
// string hash takes many, and a division each would cost several times as much.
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

char const* textOrEmpty(void* key)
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
  return std::strcmp(key.getConst(), textOrEmpty(other.getKey()));
}

int XStringKeyedMapItem::compareKey(void* other)
{
  return std::strcmp(key.getConst(), textOrEmpty(other));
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
  if (buckets <= 1 || !text)
    return 0;
  FastRemainder const remainder(buckets);
  // For bytes below 128, h * 64 + c stays within 32 bits, so a remainder taken after several
  // steps equals the one taken after each; as many steps are joined as keep the sum below 2^32.
  int const joined = buckets <= 16382 ? 3 : buckets <= 1048574 ? 2 : 1;
  uint32_t hash = 0;
  auto c = static_cast<signed char const*>(text);
  while (*c)
  {
    uint32_t sum = hash;
    int taken = 0;
    for (; taken < joined && c[taken] > 0; ++taken)
      sum = sum * 64 + uint32_t(c[taken]);
    if (taken == 0)
    {
      // A byte above 127 counts negative, and the 32-bit sum may wrap: one step alone.
      sum = hash * 64 + static_cast<uint32_t>(int32_t(*c));
      taken = 1;
    }
    hash = remainder.of(sum);
    c += taken;
  }
  return hash;
}
