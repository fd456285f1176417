#include "utility/LargeNumber.h"

#include "utility/AsciiChar.h"
#include "utility/Buffer.h"
#include "utility/XException.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr int32_t kInitialCapacity = 31;

// The highest bit index a number can reach: its array must stay addressable with int32_t.
constexpr int64_t kMaxTop = std::numeric_limits<int32_t>::max() - 1;

std::unique_ptr<uint8_t[]> zeroBits(int32_t capacity)
{
  return std::make_unique<uint8_t[]>(size_t(capacity) + 1);
}

} // namespace

LargeNumber::LargeNumber() : bits(zeroBits(kInitialCapacity)) {}

LargeNumber::LargeNumber(int32_t v) : LargeNumber()
{
  negative = v < 0;
  uint32_t magnitude = negative ? 0u - uint32_t(v) : uint32_t(v);
  for (int i = 0; i <= kInitialCapacity; ++i, magnitude >>= 1)
    bits[i] = uint8_t(magnitude & 1);
  top = kInitialCapacity;
  contract();
}

LargeNumber::LargeNumber(LargeNumber const& other)
    : bits(zeroBits(other.capacity)), negative(other.negative), top(other.top), capacity(other.capacity)
{
  std::memcpy(bits.get(), other.bits.get(), size_t(capacity) + 1);
}

LargeNumber::~LargeNumber() = default;

LargeNumber& LargeNumber::operator=(LargeNumber const& other)
{
  if (&other != this)
  {
    auto copy = zeroBits(other.capacity);
    std::memcpy(copy.get(), other.bits.get(), size_t(other.capacity) + 1);
    bits = std::move(copy);
    negative = other.negative;
    top = other.top;
    capacity = other.capacity;
  }
  return *this;
}

void LargeNumber::from(uint64_t v)
{
  *this = LargeNumber(int32_t(v >> 48));
  *this <<= 24;
  *this += LargeNumber(int32_t(v >> 24 & 0xFFFFFF));
  *this <<= 24;
  *this += LargeNumber(int32_t(v & 0xFFFFFF));
}

int32_t LargeNumber::to_long() const
{
  uint32_t value = 0;
  for (int i = top; i >= 0; --i)
    value = value << 1 | bits[i];
  return int32_t(negative ? 0u - value : value);
}

void LargeNumber::truncate(int n)
{
  if (n < 1)
  {
    *this = LargeNumber();
    return;
  }
  for (int i = n; i <= top; ++i)
    bits[i] = 0;
  top = std::min(top, n - 1);
  contract();
  settleSign();
}

void LargeNumber::complement()
{
  if (!zero())
    negative = !negative;
}

bool LargeNumber::operator==(LargeNumber const& other) const
{
  return top == other.top && negative == other.negative &&
         std::memcmp(bits.get(), other.bits.get(), size_t(top) + 1) == 0;
}

bool LargeNumber::operator<(LargeNumber const& other) const
{
  if (negative != other.negative)
    return negative;
  return negative ? greater(other) : smaller(other);
}

LargeNumber& LargeNumber::operator+=(LargeNumber const& other)
{
  if (&other == this)
    return *this += LargeNumber(other);
  if (negative == other.negative)
    plus(other);
  else if (smaller(other))
  {
    LargeNumber difference(other);
    difference.minus(*this);
    *this = difference;
  }
  else
    minus(other);
  settleSign();
  return *this;
}

LargeNumber& LargeNumber::operator-=(LargeNumber const& other)
{
  if (&other == this)
    return *this -= LargeNumber(other);
  if (negative != other.negative)
    plus(other);
  else if (smaller(other))
  {
    LargeNumber difference(other);
    difference.minus(*this);
    difference.negative = !negative;
    *this = difference;
  }
  else
    minus(other);
  settleSign();
  return *this;
}

LargeNumber& LargeNumber::operator*=(LargeNumber const& other)
{
  bool const thisIsSmaller = smaller(other);
  LargeNumber multiplier(thisIsSmaller ? *this : other);
  LargeNumber shifted(thisIsSmaller ? other : *this);
  LargeNumber product;
  for (int i = 0; i <= multiplier.top; ++i, shifted <<= 1)
    if (multiplier.bits[i])
      product.plus(shifted);
  product.negative = negative != other.negative;
  *this = product;
  settleSign();
  return *this;
}

LargeNumber& LargeNumber::operator/=(LargeNumber const& other)
{
  LargeNumber quotient;
  LargeNumber remainder;
  divide(other, quotient, remainder);
  quotient.negative = negative != other.negative;
  *this = quotient;
  settleSign();
  return *this;
}

LargeNumber& LargeNumber::operator%=(LargeNumber const& other)
{
  LargeNumber quotient;
  LargeNumber remainder;
  divide(other, quotient, remainder);
  remainder.negative = negative;
  *this = remainder;
  settleSign();
  return *this;
}

LargeNumber& LargeNumber::operator&=(LargeNumber const& other)
{
  for (int i = 0; i <= top; ++i)
    bits[i] &= other.bitAt(i);
  contract();
  settleSign();
  return *this;
}

LargeNumber& LargeNumber::operator|=(LargeNumber const& other)
{
  if (&other == this)
    return *this;
  expand(std::max(top, other.top));
  for (int i = 0; i <= other.top; ++i)
    bits[i] |= other.bits[i];
  contract();
  return *this;
}

LargeNumber& LargeNumber::operator^=(LargeNumber const& other)
{
  if (&other == this)
    return *this ^= LargeNumber(other);
  expand(std::max(top, other.top));
  for (int i = 0; i <= other.top; ++i)
    bits[i] ^= other.bits[i];
  contract();
  settleSign();
  return *this;
}

LargeNumber& LargeNumber::operator<<=(int n)
{
  if (n < 0)
  {
    // Shifting right by 2^31 bits leaves nothing, as any shift beyond the top does.
    return *this >>= (n == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -n);
  }
  if (n == 0 || zero())
    return *this;
  if (int64_t(top) + n > kMaxTop)
    throw XMemoryException();
  int const oldTop = top;
  expand(top + n);
  for (int i = oldTop; i >= 0; --i)
    bits[i + n] = bits[i];
  std::memset(bits.get(), 0, size_t(n));
  contract();
  return *this;
}

LargeNumber& LargeNumber::operator>>=(int n)
{
  if (n < 0)
  {
    if (n == std::numeric_limits<int>::min())
      throw XMemoryException();
    return *this <<= -n;
  }
  if (n == 0)
    return *this;
  if (n > top)
  {
    std::memset(bits.get(), 0, size_t(top) + 1);
    top = 0;
    negative = false;
    return *this;
  }
  for (int i = n; i <= top; ++i)
    bits[i - n] = bits[i];
  std::memset(bits.get() + top - n + 1, 0, size_t(n));
  top -= n;
  contract();
  settleSign();
  return *this;
}

LargeNumber& LargeNumber::operator++()
{
  return *this += LargeNumber(1);
}

LargeNumber LargeNumber::operator++(int)
{
  LargeNumber const old(*this);
  ++*this;
  return old;
}

LargeNumber& LargeNumber::operator--()
{
  return *this -= LargeNumber(1);
}

LargeNumber LargeNumber::operator--(int)
{
  LargeNumber const old(*this);
  --*this;
  return old;
}

void LargeNumber::printHex(Buffer& out) const
{
  if (negative || zero())
    return;
  std::string text;
  for (int nibble = top / 4; nibble >= 0; --nibble)
  {
    int digit = 0;
    for (int i = 3; i >= 0; --i)
      digit = digit << 1 | bitAt(nibble * 4 + i);
    text += char(digit < 10 ? '0' + digit : 'A' + digit - 10);
  }
  text.append(out.getConst(), strnlen(out.getConst(), out.getCapacity()));
  out.copyString(text.c_str());
}

void LargeNumber::scanHex(char const* text)
{
  *this = LargeNumber();
  for (char const* c = text; c && *c; ++c)
  {
    *this <<= 4;
    int const code = static_cast<unsigned char>(AsciiChar::toLower(*c));
    *this += LargeNumber(AsciiChar::isDigit(*c) ? *c - '0' : code - 87);
  }
}

void LargeNumber::contract()
{
  while (top > 0 && bits[top] == 0)
    --top;
}

void LargeNumber::expand(int n)
{
  if (n < top)
    return;
  if (capacity < n)
  {
    auto grown = zeroBits(n);
    std::memcpy(grown.get(), bits.get(), size_t(capacity) + 1);
    bits = std::move(grown);
    capacity = n;
  }
  std::memset(bits.get() + top + 1, 0, size_t(capacity - top));
  top = n;
}

void LargeNumber::plus(LargeNumber const& b)
{
  if (&b == this)
    return plus(LargeNumber(b));
  expand(std::max(top, b.top) + 1);
  int carry = 0;
  for (int i = 0; i <= top; ++i)
  {
    if (i > b.top && carry == 0)
      break;
    int const sum = bits[i] + b.bitAt(i) + carry;
    bits[i] = uint8_t(sum & 1);
    carry = sum >> 1;
  }
  contract();
}

void LargeNumber::minus(LargeNumber const& b)
{
  int borrow = 0;
  for (int i = 0; i <= top; ++i)
  {
    if (i > b.top && borrow == 0)
      break;
    int difference = bits[i] - b.bitAt(i) - borrow;
    borrow = difference < 0;
    bits[i] = uint8_t(difference & 1);
  }
  contract();
}

bool LargeNumber::smaller(LargeNumber const& b) const
{
  if (top != b.top)
    return top < b.top;
  for (int i = top; i >= 0; --i)
    if (bits[i] != b.bits[i])
      return bits[i] < b.bits[i];
  return false;
}

bool LargeNumber::greater(LargeNumber const& b) const
{
  return b.smaller(*this);
}

void LargeNumber::divide(LargeNumber const& divisor, LargeNumber& quotient, LargeNumber& remainder) const
{
  if (divisor.zero())
    throw XException("Error: division of a large number by zero.");
  remainder = *this;
  remainder.negative = false;
  LargeNumber shiftedDivisor(divisor);
  shiftedDivisor.negative = false;
  int const shift = std::max(0, remainder.top - shiftedDivisor.top);
  shiftedDivisor <<= shift;
  LargeNumber quotientBit(1);
  quotientBit <<= shift;
  quotient = LargeNumber();
  while (!quotientBit.zero())
  {
    if (!shiftedDivisor.greater(remainder))
    {
      remainder.minus(shiftedDivisor);
      quotient.plus(quotientBit);
    }
    shiftedDivisor >>= 1;
    quotientBit >>= 1;
  }
}

void LargeNumber::settleSign()
{
  if (zero())
    negative = false;
}
