#include "utility/IPmask.h"

#include "utility/AsciiChar.h"
#include "utility/Stringer.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

#include <cstdint>
#include <cstdlib>

namespace
{
// atol of a system whose long has 32 bits: out-of-range numbers stop at the limits.
int32_t readLong(char const* text)
{
  long long const value = std::strtoll(text ? text : "", nullptr, 10);
  return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : int32_t(value);
}

// An integer by Stringer::IsInteger, holding a digit (a sign alone is no number), whose value
// taken as unsigned is at most limit.
bool isNumberUpTo(char const* text, uint64_t limit)
{
  if (!Stringer::IsInteger(text, 1))
    return false;
  bool hasDigit = false;
  for (char const* p = text; *p; ++p)
    hasDigit = hasDigit || AsciiChar::isDigit(*p);
  return hasDigit && std::strtoull(text, nullptr, 10) <= limit;
}
}

IPmask::IPmask(char const* text)
{
  XStringList parts;
  parts.split(text, '/');
  uint8_t const prefix = parts.getLength() == 2 ? uint8_t(readLong(parts.getLast())) : 32;
  mask = prefix == 0 ? 0 : prefix >= 32 ? UINT32_MAX : ~(UINT32_MAX >> prefix);
  address = ParseIPaddress(parts.getFirst());
}

IPmask::~IPmask() = default;

uint32_t IPmask::ParseIPaddress(char const* text)
{
  XStringList parts;
  parts.split(text, '.');
  uint32_t result = 0;
  MeatIter it = parts.getFirstHook();
  for (int i = 0; i < 4; ++i)
    result = (result << 8) | uint32_t(readLong(parts.getNext(it)));
  return result;
}

bool IPmask::matches(IPmask const& other) const
{
  return (other.address & mask) == (address & mask);
}

bool IPmask::matches(char const* other) const
{
  return matches(IPmask(other));
}

bool IPmask::AnyMatches(char const* address, XStringList const& masks)
{
  for (MeatIter it = masks.getFirstHook(); !it.isNull();)
    if (IPmask(masks.getNext(it)).matches(address))
      return true;
  return false;
}

bool IPmask::Validate(char const* text)
{
  XStringList parts;
  parts.split(text, '.');
  if (parts.getLength() != 4)
    return false;
  MeatIter it = parts.getFirstHook();
  for (int i = 0; i < 3; ++i)
    if (!isNumberUpTo(parts.getNext(it), 255))
      return false;
  XString const last(parts.getLast());
  int32_t const slash = last.find('/');
  if (slash < 0)
    return false;
  return isNumberUpTo(last.left(uint32_t(slash)), 255) && isNumberUpTo(last.mid(uint32_t(slash) + 1, UINT32_MAX), 32);
}
