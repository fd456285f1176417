#pragma once
#include <cstdint>

// A stamp with microsecond resolution for measuring elapsed time. Its clock is monotonic, so only
// differences between stamps mean anything. The positive flag records the sign of a difference
// taken with operator-.
class PMicroTime
{
public:
  // The current stamp, or zero when now is false.
  explicit PMicroTime(bool now = true);
  // A copy starts positive; assignment leaves the target's flag alone.
  PMicroTime(PMicroTime const& other);
  PMicroTime& operator=(PMicroTime const& other);
  virtual ~PMicroTime();

  void setToNow();
  void setToTime0();
  // Makes setToNow() read this many microseconds from the clock until ClearClockOverride (for tests:
  // the monotonic clock of a machine booted a moment ago is near zero).
  static void SetClockOverride(int64_t microseconds);
  static void ClearClockOverride();
  bool isSetToTime0() const { return seconds == 0 && microseconds == 0; }

  uint64_t getInMicros() const;
  int64_t getMicroSecondsUntil(PMicroTime const& other) const;
  // Truncated towards zero.
  int64_t getMilliSecondsUntil(PMicroTime const& other) const;
  // Makes this stamp the distance to other: negative distances clear the positive flag, which
  // this operator never sets again.
  PMicroTime& operator-(PMicroTime const& other);
  bool isPositive() const { return positive; }

  // By seconds, then microseconds; the flag is ignored.
  int compare(PMicroTime const& other) const;
  bool operator==(PMicroTime const& other) const { return compare(other) == 0; }
  bool operator!=(PMicroTime const& other) const { return compare(other) != 0; }
  bool operator<(PMicroTime const& other) const { return compare(other) < 0; }
  bool operator<=(PMicroTime const& other) const { return compare(other) <= 0; }
  bool operator>(PMicroTime const& other) const { return compare(other) > 0; }
  bool operator>=(PMicroTime const& other) const { return compare(other) >= 0; }

private:
  bool positive = true;
  int64_t seconds = 0;
  int32_t microseconds = 0;
};
