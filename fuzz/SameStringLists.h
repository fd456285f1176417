#pragma once
// For the targets that check lists read twice or written and read back.
#include "utility/XStringList.h"

#include <cstdint>
#include <cstring>

inline bool SameStringLists(XStringList const& a, XStringList const& b)
{
  if (a.getLength() != b.getLength())
    return false;
  for (uint32_t i = 0; i < a.getLength(); ++i)
    if (std::strcmp(a.getAtIndex(i), b.getAtIndex(i)) != 0)
      return false;
  return true;
}
