#include "utility/SpeedProfile.h"

SpeedProfile::~SpeedProfile() = default;

void SpeedProfile::update(uint64_t duration)
{
  aggregateTime += duration;
  ++invocations;
  if (duration < minimum)
    minimum = duration;
  if (duration > maximum)
    maximum = duration;
}
