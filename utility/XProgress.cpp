/*
 * Keeps progress as an amount done and a total, from which the percentage is worked out on
 * request, and sets up the reporter's callback.
 */
#include "utility/XProgress.h"

XProgressInfo::XProgressInfo(uint8_t percent, int32_t index) : done(percent), processIndex(index) {}

XProgressInfo::~XProgressInfo() = default;

uint8_t XProgressInfo::getPercentDone() const
{
  if (total == 0)
    return 100;
  // Multiplied in 64 bits, since done * 100 passes 32 bits from 42949673 on. The division rounds
  // down: 2 of 3 gives 66, and 100 appears only when done reaches the total.
  uint64_t const percent = uint64_t(done) * 100 / total;
  // More done than the total is all done, not a percentage wrapped round in a byte.
  return percent > 100 ? 100 : uint8_t(percent);
}

void XProgressInfo::setPercentDone(uint8_t percent)
{
  done = percent;
  total = 100;
}

void XProgressInfo::setRatio(uint32_t doneSoFar, uint32_t all)
{
  done = doneSoFar;
  total = all;
}

void XProgressInfo::getRatio(uint32_t& doneSoFar, uint32_t& all) const
{
  doneSoFar = done;
  all = total;
}

XProgressReporter::XProgressReporter() = default;

XProgressReporter::XProgressReporter(CallBack::Function function, void const* argument)
    : callback(function, argument)
{
}

XProgressReporter::XProgressReporter(void* object, CallBack::Method method, void const* argument)
    : callback(object, method, argument)
{
}

XProgressReporter::~XProgressReporter() = default;
