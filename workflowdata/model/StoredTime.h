#pragma once
// Times of the project and task records are stored as unsigned 32-bit seconds since 1970 UTC:
// 0 means none, and the largest value is the invalid time (which our 64-bit PTime keeps as
// PTime::kInvalidTime).
#include "utility/PTime.h"

#include <cstdint>

namespace storedtime {

constexpr uint32_t kInvalid = 0xFFFFFFFFu;

inline PTime fromStored(uint32_t seconds)
{
  PTime time;
  time.setUTC(seconds == kInvalid ? PTime::kInvalidTime : int64_t(seconds));
  return time;
}

// The invalid time, and any time the stored form cannot hold, is stored as the invalid value.
inline uint32_t toStored(PTime const& time)
{
  int64_t const seconds = time.getUTC();
  return seconds < 0 || seconds >= int64_t(kInvalid) ? kInvalid : static_cast<uint32_t>(seconds);
}

} // namespace storedtime
