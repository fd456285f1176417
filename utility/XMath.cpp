#include "utility/XMath.h"

#include <cmath>
#include <limits>

unsigned char XMath::Percentage(uint64_t part, uint64_t total)
{
  uint64_t const p = Truncate(part, 0, total);
  if (p == total)
    return 100;
  // 128-bit products, so that totals above 2^50 do not overflow p * 10000.
  auto const wide = static_cast<unsigned __int128>(p);
  auto const percent = static_cast<unsigned>(wide * 100 / total);
  auto const hundredths = static_cast<unsigned>(wide * 10000 / total % 100);
  return static_cast<unsigned char>(hundredths < 50 ? percent : percent + 1);
}

int XMath::Round(double v)
{
  double const rounded = std::nearbyint(v);
  if (!(rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

double XMath::DistToRange(double x, double low, double high)
{
  if (x > high)
    return x - high;
  if (x < low)
    return low - x;
  return 0;
}
