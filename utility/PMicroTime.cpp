#include "utility/PMicroTime.h"

#include <atomic>
#include <ctime>

namespace
{
// The microseconds that setToNow() reads, or -1 to read the system's monotonic clock.
std::atomic<int64_t> clockOverride{-1};
} // namespace

PMicroTime::PMicroTime(bool now)
{
  if (now)
    setToNow();
}

PMicroTime::PMicroTime(PMicroTime const& other) : seconds(other.seconds), microseconds(other.microseconds) {}

PMicroTime& PMicroTime::operator=(PMicroTime const& other)
{
  seconds = other.seconds;
  microseconds = other.microseconds;
  return *this;
}

PMicroTime::~PMicroTime() = default;

void PMicroTime::setToNow()
{
  int64_t const overridden = clockOverride.load();
  if (overridden >= 0)
  {
    seconds = overridden / 1000000;
    microseconds = int32_t(overridden % 1000000);
    return;
  }
  // Monotonic: a change of the wall clock must not make an elapsed time negative.
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  seconds = int64_t(now.tv_sec);
  microseconds = int32_t(now.tv_nsec / 1000);
}

void PMicroTime::SetClockOverride(int64_t microseconds)
{
  clockOverride = microseconds < 0 ? 0 : microseconds;
}

void PMicroTime::ClearClockOverride()
{
  clockOverride = -1;
}

void PMicroTime::setToTime0()
{
  seconds = 0;
  microseconds = 0;
}

uint64_t PMicroTime::getInMicros() const
{
  return uint64_t(seconds) * 1000000 + uint64_t(microseconds);
}

int64_t PMicroTime::getMicroSecondsUntil(PMicroTime const& other) const
{
  return (other.seconds - seconds) * 1000000 - microseconds + other.microseconds;
}

int64_t PMicroTime::getMilliSecondsUntil(PMicroTime const& other) const
{
  return getMicroSecondsUntil(other) / 1000;
}

PMicroTime& PMicroTime::operator-(PMicroTime const& other)
{
  int64_t distance = getMicroSecondsUntil(other);
  if (distance < 0)
  {
    positive = false;
    distance = -distance;
  }
  seconds = distance / 1000000;
  microseconds = int32_t(distance % 1000000);
  return *this;
}

int PMicroTime::compare(PMicroTime const& other) const
{
  if (seconds != other.seconds)
    return seconds < other.seconds ? -1 : 1;
  if (microseconds != other.microseconds)
    return microseconds < other.microseconds ? -1 : 1;
  return 0;
}
