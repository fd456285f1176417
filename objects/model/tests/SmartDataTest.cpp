/*
 * Pins down the conversion rules of SmartData, a value that carries its own type. A datum gets its
 * type from the constructor or from set, and can then be read through any getter, which converts
 * without changing the type. Expected results are often given as text, so one table can cover many
 * types. Later tests cover the cached text form, ownership of text buffers, arithmetic in the type
 * of the left operand, and comparison between different types.
 */
#include "objects/model/SmartData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using T = SmartData::Type;

} // namespace

// A datum without a value reads as true and as 1, not as false and 0, so code that tests a datum
// for truth cannot use that to detect a missing value. The type has to be asked for.
TEST(SmartDataTest, NoneReadsAsTrueOneAndTheEmptyText)
{
  SmartData none;
  EXPECT_EQ(none.getType(), SmartData::None);
  EXPECT_TRUE(none.getBoolean());
  EXPECT_EQ(none.getUint32(), 1u);
  EXPECT_EQ(none.getSint8(), 1);
  EXPECT_DOUBLE_EQ(none.getDouble(), 1.0);
  EXPECT_STREQ(none.getString(), "");

  SmartData number(int32_t(5));
  // Drops the type along with the value; zeroValue, tested further down, keeps the type.
  number.empty();
  EXPECT_EQ(number.getType(), SmartData::None);
  EXPECT_STREQ(number.getString(), "");
}

TEST(SmartDataTest, TypeNamesAndTypeConstruction)
{
  // The position in this list is the numeric value of the type, so the order must follow the
  // enumeration.
  char const* const names[] = {"None",   "Boolean", "Double", "Float",  "Sint8",  "Sint16", "Sint32",
                               "Sint64", "String",  "Uint8",  "Uint16", "Uint32", "Uint64"};
  for (int t = 0; t < 13; ++t) {
    EXPECT_STREQ(SmartData::GetTypeAsString(T(t)), names[t]);
    EXPECT_EQ(SmartData::GetTypeEnum(names[t]), T(t));
    // Braces are needed: with parentheses the line would declare a function that takes a parameter
    // named t.
    SmartData made{T(t)};
    EXPECT_EQ(made.getType(), T(t)) << names[t];
    EXPECT_STREQ(made.getTypeAsString(), names[t]);
  }
  // Numbers just outside the enumeration give "None" instead of reading beyond the names. An
  // unknown name gives the type None as well, so that answer alone does not show whether the name
  // was valid.
  EXPECT_STREQ(SmartData::GetTypeAsString(T(13)), "None");
  EXPECT_STREQ(SmartData::GetTypeAsString(T(-1)), "None");
  EXPECT_EQ(SmartData::GetTypeEnum("uint8"), SmartData::None);
  EXPECT_EQ(SmartData::GetTypeEnum(nullptr), SmartData::None);

  // A datum made from the type String starts with the text "0", not with an empty text.
  EXPECT_STREQ(SmartData(SmartData::String).getString(), "0");
  EXPECT_FALSE(SmartData(SmartData::Boolean).getBoolean());
  EXPECT_STREQ(SmartData(SmartData::Sint32).getString(), "0");

  // Each value type gives its own datum type.
  EXPECT_EQ(SmartData(true).getType(), SmartData::Boolean);
  EXPECT_EQ(SmartData(1.5).getType(), SmartData::Double);
  EXPECT_EQ(SmartData(1.5f).getType(), SmartData::Float);
  EXPECT_EQ(SmartData(int8_t(1)).getType(), SmartData::Sint8);
  EXPECT_EQ(SmartData(int16_t(1)).getType(), SmartData::Sint16);
  EXPECT_EQ(SmartData(1).getType(), SmartData::Sint32);
  EXPECT_EQ(SmartData(int64_t(1)).getType(), SmartData::Sint64);
  // On platforms where int64_t is long, long long is a distinct type of the same width, so both
  // spellings are checked; the same goes for the unsigned pair below.
  EXPECT_EQ(SmartData(1LL).getType(), SmartData::Sint64);
  EXPECT_EQ(SmartData(uint8_t(1)).getType(), SmartData::Uint8);
  EXPECT_EQ(SmartData(uint16_t(1)).getType(), SmartData::Uint16);
  EXPECT_EQ(SmartData(1u).getType(), SmartData::Uint32);
  EXPECT_EQ(SmartData(uint64_t(1)).getType(), SmartData::Uint64);
  EXPECT_EQ(SmartData(1ULL).getType(), SmartData::Uint64);
  EXPECT_EQ(SmartData("x").getType(), SmartData::String);
}

// Text converted into each type: the table of set(text, type).
TEST(SmartDataTest, TextConvertsIntoEveryType)
{
  struct Case
  {
    char const* text;
    T type;
    char const* expected; // the text form of the result
  };
  // Whole numbers keep the low bits that fit: 300 - 256 = 44 for Uint8, and -129 + 256 = 127 for
  // Sint8. Digits are read up to the first other character, so "12abc" gives 12 and "abc" gives 0.
  // Boolean words such as "yes" and "Nil" count as 1 and 0 for the unsigned types.
  Case const cases[] = {
      {"yes", SmartData::Uint8, "1"},       {"", SmartData::Uint32, "0"},
      {"Nil", SmartData::Uint16, "0"},      {"T", SmartData::Uint64, "1"},
      {"300", SmartData::Uint8, "44"},      {"4294967295", SmartData::Uint32, "4294967295"},
      {"18446744073709551615", SmartData::Uint64, "18446744073709551615"},
      {"12abc", SmartData::Sint32, "12"},   {"abc", SmartData::Sint16, "0"},
      {"-129", SmartData::Sint8, "127"},    {"-9000000000", SmartData::Sint64, "-9000000000"},
      {"2.5", SmartData::Double, "2.500000"}, {"0.25", SmartData::Float, "0.250000"},
      {"TRUE", SmartData::Boolean, "True"}, {"n", SmartData::Boolean, "False"},
      {"text", SmartData::String, "text"},  {"x", SmartData::None, ""},
  };
  for (Case const& c : cases) {
    SmartData data;
    data.set(c.text, c.type);
    EXPECT_EQ(data.getType(), c.type) << c.text;
    EXPECT_STREQ(data.getString(), c.expected) << c.text << " as " << SmartData::GetTypeAsString(c.type);
  }
  SmartData byName;
  // The type may also be given by its name, as spelled in the table of the previous test.
  byName.set("7", "Uint16");
  EXPECT_EQ(byName.getType(), SmartData::Uint16);
  EXPECT_EQ(byName.getUint16(), 7);

  // A text that is no boolean word leaves a datum set as Boolean as it was.
  SmartData kept(int32_t(5));
  kept.set("maybe", SmartData::Boolean);
  EXPECT_EQ(kept.getType(), SmartData::Sint32);
  EXPECT_EQ(kept.getSint32(), 5);
  // The result tells whether the text was understood, not which value it had. Null is understood
  // and means false, which is why the datum no longer reads as the 5 it held before.
  EXPECT_FALSE(kept.convertFromStringToBooleanValue("maybe"));
  EXPECT_TRUE(kept.convertFromStringToBooleanValue(nullptr));
  EXPECT_FALSE(kept.getBoolean());
}

// Values read through every getter: the conversion table of the getters.
TEST(SmartDataTest, GettersConvertEveryType)
{
  SmartData const negative(int8_t(-1));
  // The sign is extended before the bits are taken as unsigned: -1 in 8 bits becomes 64 set bits,
  // and the lower 16 of them are 0xFFFF.
  EXPECT_EQ(negative.getUint64(), UINT64_MAX);
  EXPECT_EQ(negative.getUint16(), 0xFFFF);
  EXPECT_EQ(negative.getSint64(), -1);
  EXPECT_DOUBLE_EQ(negative.getDouble(), -1.0);

  SmartData const wide(uint8_t(200));
  // The same 8 bits read as signed: 200 - 256 = -56. A wider signed type has room for 200 itself.
  EXPECT_EQ(wide.getSint8(), -56);
  EXPECT_EQ(wide.getSint32(), 200);

  SmartData const low(uint32_t(0x12345678));
  // Narrowing keeps the lowest bits, so the last two hex digits remain for 8 bits and the last
  // four for 16.
  EXPECT_EQ(low.getUint8(), 0x78);
  EXPECT_EQ(low.getSint16(), 0x5678);

  SmartData const high(uint64_t(1) << 63);
  EXPECT_LT(high.getDouble(), 0.0); // Uint64 reads as a signed 64-bit number
  EXPECT_STREQ(high.getString(), "9223372036854775808");

  SmartData const real(-2.9);
  EXPECT_EQ(real.getSint32(), -2);
  // The real is first cut to the integer -2, whose low 8 bits give 256 - 2 = 254.
  EXPECT_EQ(real.getUint8(), 254);
  EXPECT_TRUE(real.getBoolean());
  EXPECT_FLOAT_EQ(real.getFloat(), -2.9f);
  SmartData const huge(1e300);
  EXPECT_EQ(huge.getSint64(), INT64_MIN); // no 64-bit integer: the "integer indefinite"
  EXPECT_EQ(SmartData(std::nan("")).getSint64(), INT64_MIN);

  // Reals are not compared with exact zero. A tiny value counts as false, with the limit between
  // 5e-8 and 1e-7, and the sign does not matter.
  EXPECT_FALSE(SmartData(5e-8).getBoolean());
  EXPECT_TRUE(SmartData(1e-7).getBoolean());
  EXPECT_TRUE(SmartData(-1e-7).getBoolean());
  EXPECT_FALSE(SmartData(0.0f).getBoolean());

  SmartData const text("42.5xyz");
  EXPECT_DOUBLE_EQ(text.getDouble(), 42.5);
  EXPECT_EQ(text.getSint32(), 42);
  EXPECT_EQ(text.getUint64(), 42u);
  EXPECT_TRUE(text.getBoolean());
  SmartData const nothing("");
  // An empty text is false, unlike a datum of type None, although both have the empty text as
  // their text form.
  EXPECT_FALSE(nothing.getBoolean());
  EXPECT_EQ(nothing.getSint64(), 0);
  EXPECT_DOUBLE_EQ(nothing.getDouble(), 0.0);
  EXPECT_EQ(SmartData("-5").getSint8(), -5);

  EXPECT_EQ(SmartData(true).getUint32(), 1u);
  EXPECT_DOUBLE_EQ(SmartData(false).getDouble(), 0.0);
  EXPECT_STREQ(SmartData(true).getString(), "True");
  EXPECT_STREQ(SmartData(false).getString(), "False");
  EXPECT_STREQ(SmartData(1e20).getString(), "100000000000000000000.000000");
  // Reals are written without an exponent: 301 digits before the point, the point and six decimals
  // make 308 characters, so the buffer for the text has to allow for such lengths.
  EXPECT_EQ(std::string(SmartData(1e300).getString()).size(), 308u);

  SmartData const conversions(uint32_t(7));
  EXPECT_EQ(static_cast<uint32_t>(conversions), 7u);
  EXPECT_EQ(static_cast<uint64_t>(conversions), 7u);
  EXPECT_DOUBLE_EQ(static_cast<double>(conversions), 7.0);
  EXPECT_STREQ(static_cast<char const*>(conversions), "7");
}

TEST(SmartDataTest, TextFormIsCachedUntilTheValueChanges)
{
  SmartData number(int32_t(5));
  // This first read is needed to fill the cache. If add did not discard the cached text, the next
  // read would still give "5".
  EXPECT_STREQ(number.getString(), "5");
  number.add(SmartData(int32_t(2)));
  EXPECT_STREQ(number.getString(), "7");

  SmartData fancy(uint32_t(1234567));
  fancy.setFancyIntegers(true);
  EXPECT_STREQ(fancy.getString(), "1,234,567");
  // The grouping of digits belongs to the datum and survives a new value of another type.
  fancy.set(int64_t(-1000));
  EXPECT_STREQ(fancy.getString(), "-1,000");

  SmartData copied;
  // Type and value are copied but the grouping setting is not, so the copy builds its own plain
  // text.
  copied = fancy;
  EXPECT_EQ(copied.getType(), SmartData::Sint64);
  EXPECT_STREQ(copied.getString(), "-1000"); // the text of a number is not copied
  SmartData text("abc");
  SmartData const copy(text);
  // The copy must own its text; sharing the buffer would make this change visible through it.
  text.set("other");
  EXPECT_STREQ(copy.getString(), "abc");

  SmartData part;
  part.copyString("abcdef", 3);
  EXPECT_STREQ(part.getString(), "abc");
  // A length of 0 gives an empty text that still has type String, and -1 takes the text up to its
  // terminator. Null counts as an empty text.
  part.copyString("abc", 0);
  EXPECT_STREQ(part.getString(), "");
  EXPECT_EQ(part.getType(), SmartData::String);
  part.copyString(nullptr, -1);
  EXPECT_STREQ(part.getString(), "");
  part.copyString("abcdef", -1);
  // The source points into the buffer about to be replaced, so the new text must be copied before
  // the old one is released. From "abcdef", offset 2 and length 3 give "cde".
  part.copyString(part.getString() + 2, 3); // a part of its own text
  EXPECT_STREQ(part.getString(), "cde");

  SmartData owned;
  // The buffer comes from ::operator new and is handed over by take: the test does not free it
  // afterwards. Four bytes hold three letters and the terminator.
  char* text2 = static_cast<char*>(::operator new(4));
  std::memcpy(text2, "own", 4);
  owned.take(text2);
  EXPECT_STREQ(owned.getString(), "own");
  EXPECT_TRUE(owned == "own");
  EXPECT_TRUE(owned != "Own");
}

TEST(SmartDataTest, ArithmeticByType)
{
  SmartData byte(uint8_t(250));
  byte.add(SmartData(int32_t(10)));
  EXPECT_EQ(byte.getType(), SmartData::Uint8);
  // The left operand decides the type: 250 + 10 = 260, less 256, is 4. Taking 5 away then goes
  // below zero and wraps to 255.
  EXPECT_EQ(byte.getUint8(), 4); // wraps at 8 bits
  byte.subtract(SmartData(int32_t(5)));
  EXPECT_EQ(byte.getUint8(), 255);

  SmartData big(INT64_MAX);
  big.add(SmartData(int32_t(1)));
  EXPECT_EQ(big.getSint64(), INT64_MIN);
  SmartData carry(uint64_t(0xFFFFFFFF));
  carry.add(SmartData(uint32_t(1)));
  // The sum needs a 33rd bit, so this fails if the two 32-bit halves are handled without a carry
  // between them.
  EXPECT_EQ(carry.getUint64(), 0x100000000ull);

  SmartData real(1.5);
  // A text operand is converted to a number first, because the left side is a real.
  real.add(SmartData("2.25"));
  EXPECT_DOUBLE_EQ(real.getDouble(), 3.75);
  real.subtract(SmartData(int32_t(1)));
  EXPECT_DOUBLE_EQ(real.getDouble(), 2.75);

  // For booleans, adding true sets the flag and subtracting true clears it, while subtracting
  // false changes nothing.
  SmartData flag(false);
  flag.add(SmartData(true));
  EXPECT_TRUE(flag.getBoolean());
  flag.subtract(SmartData(false));
  EXPECT_TRUE(flag.getBoolean());
  flag.subtract(SmartData(true));
  EXPECT_FALSE(flag.getBoolean());

  SmartData text("abcab");
  // Subtracting from a text removes both occurrences of "ab", not just the first. Adding appends
  // the text form of the other datum, so the number 12 becomes two characters.
  text.subtract(SmartData("ab"));
  EXPECT_STREQ(text.getString(), "c");
  text.add(SmartData(int32_t(12)));
  EXPECT_STREQ(text.getString(), "c12");

  SmartData none;
  // A datum without a type does not take one over from the operand; it stays None.
  none.add(SmartData(int32_t(3)));
  EXPECT_EQ(none.getType(), SmartData::None);

  SmartData zeroes[] = {SmartData("x"), SmartData(true), SmartData(3.5), SmartData(int16_t(-4)),
                        SmartData(uint64_t(9)), SmartData()};
  for (SmartData& z : zeroes) {
    T const before = z.getType();
    z.zeroValue();
    EXPECT_EQ(z.getType(), before);
  }
  EXPECT_STREQ(zeroes[0].getString(), "");
  EXPECT_FALSE(zeroes[1].getBoolean());
  EXPECT_DOUBLE_EQ(zeroes[2].getDouble(), 0.0);
  EXPECT_EQ(zeroes[3].getSint16(), 0);
  EXPECT_EQ(zeroes[4].getUint64(), 0u);
}

// The order of compare: its rules in turn.
TEST(SmartDataTest, CompareAcrossTypes)
{
  struct Case
  {
    SmartData a;
    SmartData b;
    int expected;
  };
  // Integers are compared by value across signedness, so -1 is below an unsigned 1. A boolean on
  // one side turns the other into a boolean, which makes true equal to "x". With a text on one
  // side the text forms are compared: "10" sorts before "9", and 2.0 as "2.000000" sorts after
  // "10". Bytes count as unsigned, which puts 0xC0 after "a".
  Case const cases[] = {
      {SmartData(int32_t(-1)), SmartData(uint32_t(1)), -1},
      {SmartData(uint32_t(1)), SmartData(int32_t(-1)), 1},
      {SmartData(uint64_t(UINT64_MAX)), SmartData(uint8_t(1)), 1},
      {SmartData(int8_t(-3)), SmartData(int64_t(-3)), 0},
      {SmartData(2.5), SmartData(int32_t(2)), 1},
      {SmartData(uint16_t(2)), SmartData(2.5f), -1},
      {SmartData(true), SmartData(false), 1},
      {SmartData(false), SmartData(int32_t(0)), 0},
      {SmartData(true), SmartData("x"), 0},
      {SmartData(), SmartData(""), 0},
      {SmartData("b"), SmartData("a"), 1},
      {SmartData("\xC0"), SmartData("a"), 1},
      {SmartData("10"), SmartData(int32_t(9)), -1}, // text against number: the texts
      {SmartData(2.0), SmartData("10"), 1},
  };
  // The result is compared with exactly -1, 0 or 1, so compare may not return just any number with
  // the right sign.
  for (Case const& c : cases)
    EXPECT_EQ(c.a.compare(c.b), c.expected) << c.a.getTypeAsString() << " " << c.a.getString() << " vs "
                                            << c.b.getTypeAsString() << " " << c.b.getString();
}
