#pragma once
#include <cstdint>

// Timing statistics of one named operation, in whatever unit the caller measures durations.
class SpeedProfile
{
public:
  SpeedProfile() = default;
  SpeedProfile(SpeedProfile const&) = default;
  SpeedProfile& operator=(SpeedProfile const&) = default;
  virtual ~SpeedProfile();

  void update(uint64_t duration);
  uint64_t getAggregateTime() const { return aggregateTime; }
  uint64_t getMaximum() const { return maximum; }
  // All ones until the first update.
  uint64_t getMinimum() const { return minimum; }
  uint32_t getInvocations() const { return invocations; }

private:
  uint64_t aggregateTime = 0;
  uint64_t maximum = 0;
  uint64_t minimum = UINT64_MAX;
  uint32_t invocations = 0;
};
