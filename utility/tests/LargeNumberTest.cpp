#include "utility/LargeNumber.h"
#include "utility/XException.h"
#include "utility/XString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

namespace {

using Int128 = __int128;
using Uint128 = unsigned __int128;

LargeNumber make(Int128 v)
{
  Uint128 const magnitude = v < 0 ? Uint128(0) - Uint128(v) : Uint128(v);
  LargeNumber high;
  high.from(uint64_t(magnitude >> 64));
  high <<= 64;
  LargeNumber low;
  low.from(uint64_t(magnitude));
  high += low;
  if (v < 0)
    high.complement();
  return high;
}

// The number as an optional "-" and upper-case hexadecimal digits ("0" for zero).
std::string hexOf(LargeNumber n)
{
  std::string sign;
  if (n < LargeNumber(0))
  {
    sign = "-";
    n.complement();
  }
  XString text;
  n.printHex(text);
  return sign + (text.isEmpty() ? "0" : text.getConst());
}

std::string hexOf(Int128 v)
{
  Uint128 magnitude = v < 0 ? Uint128(0) - Uint128(v) : Uint128(v);
  std::string digits;
  do
  {
    digits.insert(digits.begin(), "0123456789ABCDEF"[unsigned(magnitude % 16)]);
    magnitude /= 16;
  } while (magnitude != 0);
  return (v < 0 ? "-" : "") + digits;
}

// Base-94 and base-95 texts as the serialisation format writes them: digit d is the character
// 32 + d, most significant first, nothing for 0, in front of what the buffer held.
void printInBase(LargeNumber n, Buffer& out, unsigned char base)
{
  std::string digits;
  while (n > LargeNumber(0))
  {
    digits.insert(digits.begin(), char(32 + (n % LargeNumber(base)).to_long()));
    n /= LargeNumber(base);
  }
  digits += out.getConst();
  out.copyString(digits.c_str());
}

LargeNumber scanFromBase(char const* text, unsigned char base)
{
  LargeNumber n;
  for (char const* c = text; *c; ++c)
  {
    n *= LargeNumber(base);
    n += LargeNumber(*c - 32);
  }
  return n;
}

std::string inBase(LargeNumber const& n, unsigned char base)
{
  XString text;
  printInBase(n, text, base);
  return text.getConst();
}

// Operands of up to `bitsWide` bits of magnitude, either sign, with some small ones among them.
Int128 randomOperand(std::mt19937_64& random, int bitsWide)
{
  Uint128 magnitude = (Uint128(random()) << 64 | random()) >> (128 - bitsWide);
  magnitude >>= random() % bitsWide;
  return random() % 2 ? -Int128(magnitude) : Int128(magnitude);
}

} // namespace

TEST(LargeNumber, ConstructionAndReading)
{
  LargeNumber const minusFive(-5);
  EXPECT_EQ(minusFive.length(), 3);
  EXPECT_TRUE(minusFive.bit(2));
  EXPECT_FALSE(minusFive.bit(1));
  EXPECT_TRUE(minusFive.bit(0));
  EXPECT_FALSE(minusFive.bit(3));
  EXPECT_FALSE(minusFive.bit(1000));
  EXPECT_EQ(minusFive.to_long(), -5);
  EXPECT_TRUE(minusFive < LargeNumber(0));
  EXPECT_TRUE(minusFive.odd());

  LargeNumber const zero;
  EXPECT_TRUE(zero.zero());
  EXPECT_TRUE(zero.even());
  EXPECT_EQ(zero.length(), 1);
  EXPECT_EQ(zero, LargeNumber(0));

  LargeNumber const lowest(std::numeric_limits<int32_t>::min());
  EXPECT_EQ(lowest.to_long(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(lowest.length(), 32);
  EXPECT_EQ(hexOf(lowest), "-80000000");

  LargeNumber const wide(70000);
  EXPECT_EQ(wide.to_int(), 70000);
  EXPECT_EQ(wide.to_short(), int16_t(70000));
  EXPECT_EQ(wide.to_char(), char(70000 & 0xFF));
  EXPECT_EQ(LargeNumber(-300).to_short(), -300);

  LargeNumber const copy(minusFive);
  EXPECT_EQ(copy, minusFive);
}

TEST(LargeNumber, FromSixtyFourBits)
{
  struct Case
  {
    uint64_t value;
    char const* hex;
  };
  Case const cases[] = {
      {0, "0"},
      {(uint64_t(1) << 40) + 5, "10000000005"},
      {std::numeric_limits<uint64_t>::max(), "FFFFFFFFFFFFFFFF"},
      {0x0123456789ABCDEFull, "123456789ABCDEF"},
      {0xFFFFFF000000ull, "FFFFFF000000"},
  };
  for (Case const& c : cases)
  {
    LargeNumber n(-9);
    n.from(c.value);
    EXPECT_EQ(hexOf(n), c.hex) << c.hex;
    EXPECT_EQ(uint32_t(n.to_long()), uint32_t(c.value)) << c.hex;
  }
}

TEST(LargeNumber, Comparisons)
{
  LargeNumber const minusFive(-5), minusThree(-3), zero(0), three(3);
  EXPECT_FALSE(minusThree < minusThree);
  EXPECT_TRUE(minusThree >= minusThree);
  EXPECT_TRUE(minusThree <= minusThree);
  EXPECT_TRUE(minusFive < minusThree);
  EXPECT_TRUE(minusThree > minusFive);
  EXPECT_TRUE(minusThree < zero);
  EXPECT_TRUE(zero < three);
  EXPECT_TRUE(minusFive != three);
  EXPECT_FALSE(LargeNumber(3) != three);
  EXPECT_TRUE(make(Int128(1) << 100) > make(Int128(1) << 99));
  EXPECT_TRUE(make(-(Int128(1) << 100)) < make(-(Int128(1) << 99)));
}

TEST(LargeNumber, ArithmeticEdgeCases)
{
  EXPECT_EQ((LargeNumber(12) & LargeNumber(1)).to_long(), 0);
  EXPECT_EQ((LargeNumber(12) | LargeNumber(1)).to_long(), 13);
  EXPECT_EQ((LargeNumber(12) ^ LargeNumber(4)).to_long(), 8);
  EXPECT_EQ((LargeNumber(7) / LargeNumber(-2)).to_long(), -3);
  EXPECT_EQ((LargeNumber(7) % LargeNumber(-2)).to_long(), 1);
  EXPECT_EQ((LargeNumber(-7) % LargeNumber(2)).to_long(), -1);
  // Zero results are never negative.
  EXPECT_EQ(LargeNumber(-6) % LargeNumber(3), LargeNumber(0));
  EXPECT_EQ(LargeNumber(-6) + LargeNumber(6), LargeNumber(0));
  EXPECT_EQ(LargeNumber(-6) * LargeNumber(0), LargeNumber(0));
  EXPECT_EQ(LargeNumber(-2) / LargeNumber(3), LargeNumber(0));
  EXPECT_EQ(LargeNumber(-12) & LargeNumber(1), LargeNumber(0));
  EXPECT_EQ(LargeNumber(-12) ^ LargeNumber(-12), LargeNumber(0));
  // Bitwise operations keep the left operand's sign.
  EXPECT_EQ((LargeNumber(-12) | LargeNumber(1)).to_long(), -13);
  EXPECT_EQ((LargeNumber(12) & LargeNumber(-4)).to_long(), 4);
}

TEST(LargeNumber, DivisionByZeroThrows)
{
  LargeNumber n(5);
  EXPECT_THROW(n /= LargeNumber(0), XException);
  EXPECT_THROW(n %= LargeNumber(), XException);
  EXPECT_EQ(n.to_long(), 5);
}

TEST(LargeNumber, SmallOperandsMatchMachineArithmetic)
{
  for (int a = -20; a <= 20; ++a)
    for (int b = -20; b <= 20; ++b)
    {
      LargeNumber const x(a), y(b);
      ASSERT_EQ((x + y).to_long(), a + b) << a << " + " << b;
      ASSERT_EQ((x - y).to_long(), a - b) << a << " - " << b;
      ASSERT_EQ((x * y).to_long(), a * b) << a << " * " << b;
      ASSERT_EQ(x < y, a < b) << a << " < " << b;
      ASSERT_EQ(x == y, a == b) << a << " == " << b;
      ASSERT_EQ(x >= y, a >= b) << a << " >= " << b;
      if (b != 0)
      {
        ASSERT_EQ((x / y).to_long(), a / b) << a << " / " << b;
        ASSERT_EQ((x % y).to_long(), a % b) << a << " % " << b;
      }
    }
}

TEST(LargeNumber, WideOperandsMatchOneHundredTwentyEightBitArithmetic)
{
  std::mt19937_64 random(20240611);
  for (int round = 0; round < 400; ++round)
  {
    Int128 const a = randomOperand(random, 120);
    Int128 const b = randomOperand(random, 120);
    Int128 const c = randomOperand(random, 62);
    Int128 const d = randomOperand(random, 62);
    LargeNumber const x = make(a), y = make(b);
    ASSERT_EQ(hexOf(x), hexOf(a));
    ASSERT_EQ(hexOf(x + y), hexOf(a + b)) << hexOf(a) << " + " << hexOf(b);
    ASSERT_EQ(hexOf(x - y), hexOf(a - b)) << hexOf(a) << " - " << hexOf(b);
    ASSERT_EQ(hexOf(make(c) * make(d)), hexOf(c * d)) << hexOf(c) << " * " << hexOf(d);
    ASSERT_EQ(x < y, a < b);
    if (b != 0)
    {
      ASSERT_EQ(hexOf(x / y), hexOf(a / b)) << hexOf(a) << " / " << hexOf(b);
      ASSERT_EQ(hexOf(x % y), hexOf(a % b)) << hexOf(a) << " % " << hexOf(b);
    }
    if (d != 0)
    {
      ASSERT_EQ(hexOf(x / make(d)), hexOf(a / d)) << hexOf(a) << " / " << hexOf(d);
      ASSERT_EQ(hexOf(x % make(d)), hexOf(a % d)) << hexOf(a) << " % " << hexOf(d);
    }
    Uint128 const magnitudeA = a < 0 ? Uint128(0) - Uint128(a) : Uint128(a);
    Uint128 const magnitudeB = b < 0 ? Uint128(0) - Uint128(b) : Uint128(b);
    auto const signedLike = [a](Uint128 m) { return a < 0 ? -Int128(m) : Int128(m); };
    ASSERT_EQ(hexOf(x & y), hexOf(signedLike(magnitudeA & magnitudeB)));
    ASSERT_EQ(hexOf(x | y), hexOf(signedLike(magnitudeA | magnitudeB)));
    ASSERT_EQ(hexOf(x ^ y), hexOf(signedLike(magnitudeA ^ magnitudeB)));
  }
}

TEST(LargeNumber, Shifts)
{
  EXPECT_EQ(hexOf(LargeNumber(3) << 100), hexOf(Int128(3) << 100));
  EXPECT_EQ(hexOf(LargeNumber(-3) << 4), "-30");
  EXPECT_EQ((LargeNumber(48) >> 4).to_long(), 3);
  EXPECT_EQ((LargeNumber(48) << -4).to_long(), 3);
  EXPECT_EQ((LargeNumber(3) >> -4).to_long(), 48);
  // Right shifts act on the magnitude, so they round towards zero.
  EXPECT_EQ((LargeNumber(-7) >> 1).to_long(), -3);
  EXPECT_EQ(LargeNumber(-1) >> 1, LargeNumber(0));
  EXPECT_EQ(LargeNumber(-5) >> 40, LargeNumber(0));
  EXPECT_EQ(LargeNumber(0) << 50, LargeNumber(0));
  EXPECT_EQ(make(Int128(1) << 120) >> 120, LargeNumber(1));
  EXPECT_EQ(LargeNumber(5) << 0, LargeNumber(5));
  EXPECT_EQ(LargeNumber(5) << std::numeric_limits<int>::min(), LargeNumber(0));
  EXPECT_THROW(LargeNumber(1) << std::numeric_limits<int>::max(), XMemoryException);
}

TEST(LargeNumber, IncrementDecrementAndTruncate)
{
  LargeNumber n(-1);
  EXPECT_EQ((n++).to_long(), -1);
  EXPECT_EQ(n, LargeNumber(0));
  EXPECT_EQ((++n).to_long(), 1);
  EXPECT_EQ((n--).to_long(), 1);
  EXPECT_EQ((--n).to_long(), -1);
  LargeNumber allOnes = make((Int128(1) << 64) - 1);
  ++allOnes;
  EXPECT_EQ(hexOf(allOnes), "10000000000000000");
  --allOnes;
  EXPECT_EQ(hexOf(allOnes), "FFFFFFFFFFFFFFFF");

  struct Case
  {
    int32_t value;
    int bits;
    int32_t expected;
  };
  Case const cases[] = {{13, 3, 5}, {-13, 3, -5}, {-8, 3, 0}, {13, 0, 0}, {-13, -2, 0}, {13, 40, 13}};
  for (Case const& c : cases)
  {
    LargeNumber t(c.value);
    t.truncate(c.bits);
    EXPECT_EQ(t, LargeNumber(c.expected)) << c.value << " to " << c.bits;
  }

  LargeNumber zero;
  zero.complement();
  EXPECT_EQ(zero, LargeNumber(0));
}

TEST(LargeNumber, OperandMayBeTheNumberItself)
{
  LargeNumber const start = make(Int128(0x123456789) << 70);
  Int128 const value = Int128(0x123456789) << 70;
  LargeNumber n = start;
  n += n;
  EXPECT_EQ(hexOf(n), hexOf(value * 2));
  n -= n;
  EXPECT_EQ(n, LargeNumber(0));
  n = LargeNumber(-12345);
  n *= n;
  EXPECT_EQ(n.to_long(), 12345 * 12345);
  n /= n;
  EXPECT_EQ(n.to_long(), 1);
  n = start;
  n %= n;
  EXPECT_EQ(n, LargeNumber(0));
  n = LargeNumber(-6);
  n |= n;
  EXPECT_EQ(n.to_long(), -6);
  n &= n;
  EXPECT_EQ(n.to_long(), -6);
  n ^= n;
  EXPECT_EQ(n, LargeNumber(0));
  n = start;
  n = n;
  EXPECT_EQ(n, start);
}

TEST(LargeNumber, Hexadecimal)
{
  XString text;
  LargeNumber(255).printHex(text);
  EXPECT_STREQ(text, "FF");
  XString untouched("keep");
  LargeNumber(0).printHex(untouched);
  LargeNumber(-255).printHex(untouched);
  EXPECT_STREQ(untouched, "keep");
  LargeNumber(0xABC).printHex(untouched);
  EXPECT_STREQ(untouched, "ABCkeep");

  struct Case
  {
    char const* text;
    char const* hex;
  };
  Case const cases[] = {
      {"ff", "FF"},
      {"DeadBeef", "DEADBEEF"},
      {"0001", "1"},
      {"", "0"},
      {"123456789abcdef0123456789ABCDEF", "123456789ABCDEF0123456789ABCDEF"},
      // Unvalidated characters count as their code minus 87: "g" is 16, carried into the next digit.
      {"1g", "20"},
  };
  for (Case const& c : cases)
  {
    LargeNumber n(77);
    n.scanHex(c.text);
    EXPECT_EQ(hexOf(n), c.hex) << c.text;
  }
  LargeNumber none(5);
  none.scanHex(nullptr);
  EXPECT_EQ(none, LargeNumber(0));
}

TEST(LargeNumber, BaseNinetyFourAndNinetyFiveTexts)
{
  struct Case
  {
    Int128 value;
    unsigned char base;
    std::string text;
  };
  Case const cases[] = {
      {0, 94, ""},
      {1, 94, "!"},
      {93, 94, "}"},
      {94, 94, "! "},
      {94 * 94 * 94 + 1, 94, "!  !"},
      {94, 95, "~"},
      {95, 95, "! "},
      {95 * 95 - 1, 95, "~~"},
      {(Int128(1) << 64) - 1, 16, "FFFFFFFFFFFFFFFF"},
  };
  for (Case const& c : cases)
  {
    LargeNumber const n = make(c.value);
    if (c.base == 16)
      EXPECT_EQ(hexOf(n), c.text);
    else
    {
      EXPECT_EQ(inBase(n, c.base), c.text) << hexOf(c.value) << " in base " << int(c.base);
      EXPECT_EQ(scanFromBase(c.text.c_str(), c.base), n) << c.text;
    }
  }

  // A 200-bit number survives all three bases, and digits go in front of the buffer's text.
  LargeNumber big;
  big.scanHex("F0E1D2C3B4A5968778695A4B3C2D1E0F00112233445566778899AABBCC");
  for (unsigned char base : {94, 95})
  {
    std::string const text = inBase(big, base);
    for (char c : text)
      EXPECT_TRUE(c >= 32 && c <= 32 + base - 1) << int(c);
    EXPECT_NE(text[0], ' ');
    EXPECT_EQ(scanFromBase(text.c_str(), base), big) << int(base);
    XString after("|tail");
    printInBase(big, after, base);
    EXPECT_EQ(std::string(after.getConst()), text + "|tail");
  }
  LargeNumber back;
  back.scanHex(hexOf(big).c_str());
  EXPECT_EQ(back, big);
}
