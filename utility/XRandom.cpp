/*
 * Draws each number afresh from getrandom and narrows it to the range the caller expects; no seed
 * or other state is kept between calls.
 */
#include "utility/XRandom.h"

#include "utility/XException.h"

#include <sys/random.h>

#include <cerrno>

namespace
{
uint32_t randomBits()
{
  for (;;)
  {
    uint32_t value = 0;
    ssize_t const got = getrandom(&value, sizeof value, 0);
    if (got == ssize_t(sizeof value))
      return value;
    // An interrupted or short read falls through and draws a whole new value.
    if (got < 0 && errno != EINTR)
      throw XException("The system's random source is not available.");
  }
}

constexpr char kPasswordAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr uint32_t kPasswordLength = 9;
// One less than the array's size, since the terminator is no character to draw: 36.
constexpr uint32_t kAlphabetSize = sizeof kPasswordAlphabet - 1;
}

int16_t randSint16()
{
  return int16_t(randomBits() & 0x7FFF);
}

int32_t randSint32()
{
  return int32_t(randomBits() & 0x7FFFFFFF);
}

uint16_t randUint16()
{
  return uint16_t(randSint16());
}

uint32_t randUint32()
{
  return uint32_t(randSint32());
}

XString randPasswordFromTime()
{
  XString password;
  // Values at or above the last whole multiple of the alphabet are drawn again, so no character
  // is favoured.
  uint32_t const limit = UINT32_MAX - UINT32_MAX % kAlphabetSize;
  // limit is 4294967292, a multiple of 36, so the four values from there up are thrown away and
  // the length stays as it was.
  while (password.getLength() < kPasswordLength)
  {
    uint32_t const value = randomBits();
    if (value < limit)
      password << kPasswordAlphabet[value % kAlphabetSize];
  }
  return password;
}

XString randPasswordFromTime(uint64_t)
{
  return randPasswordFromTime();
}

XString randPasswordFromTime(PTime const&)
{
  return randPasswordFromTime();
}
