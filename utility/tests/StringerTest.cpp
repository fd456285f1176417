/*
 * Checks the text helpers of Stringer and the number helpers of XMath against fixed examples, many
 * of them in tables whose failing row is named by its input. Changes made in place run on a
 * writable copy, and error cases compare the full message of the exception. The edge cases are the
 * point: null and empty texts, buffers without a terminator, values out of range and NaN. One test
 * changes the locale of the whole process and puts it back before it ends.
 */
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XMath.h"
#include "utility/XString.h"
#include "utility/XString2XStringMap.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// The message of the XException that f throws; empty when it throws nothing.
template <typename F>
std::string messageOf(F f)
{
  try
  {
    f();
  }
  catch (XException const& e)
  {
    // The text is copied into a string here, as the pointer from what() need not outlive the
    // exception.
    return e.what();
  }
  // The messages compared below are not empty, so a call that throws nothing fails its check.
  return {};
}

// Runs an in-place operation on a copy of text and gives the result.
template <typename F>
std::string changed(char const* text, F f)
{
  // A literal must not be written to, so the operation gets a copy of its own.
  std::string copy(text);
  f(copy.data());
  // The string still has its old length after a cut, so it is read again up to the first
  // terminator: "abc,, " comes back as "abc", not as six characters.
  return copy.c_str();
}

} // namespace

TEST(Stringer, CopyKeepsRoomForTheTerminator)
{
  char dst[16];
  // Filling with x leaves no zero byte behind, so a terminator that was not written would show.
  std::memset(dst, 'x', sizeof dst);
  // The size includes the terminator: 5 leaves room for four characters, and the result is the
  // number copied.
  EXPECT_EQ(Stringer::Copy(dst, "0123456789", 5), 4);
  EXPECT_STREQ(dst, "0123");
  EXPECT_EQ(Stringer::Copy(dst, "ab", 16), 2);
  EXPECT_STREQ(dst, "ab");
  // n of 0 or below touches nothing.
  EXPECT_EQ(Stringer::Copy(dst, "zz", 0), 0);
  EXPECT_STREQ(dst, "ab");
}

TEST(Stringer, CountsAndFinds)
{
  // Matches do not overlap, so "aaaa" holds "aa" twice and not three times. An empty pattern or a
  // null text counts as 0.
  EXPECT_EQ(Stringer::Count("aaaa", "aa"), 2u);
  EXPECT_EQ(Stringer::Count("abcabc", "bc"), 2u);
  EXPECT_EQ(Stringer::Count("abc", ""), 0u);
  EXPECT_EQ(Stringer::Count(nullptr, "a"), 0u);
  EXPECT_EQ(Stringer::CountChars("a,b,,c", ','), 3);

  char const* text = "hello world";
  // The last argument limits where a match may start: it must lie below the limit. "world" starts
  // at 6, so a limit of 6 misses it and 7 finds it; -1 means no limit.
  EXPECT_EQ(Stringer::FindNonCaseSubstring(text, "WORLD", -1), text + 6);
  EXPECT_EQ(Stringer::FindNonCaseSubstring(text, "WORLD", 6), nullptr);
  EXPECT_EQ(Stringer::FindNonCaseSubstring(text, "WORLD", 7), text + 6);
  // An empty pattern is found at the start of a text, but not in an empty text.
  EXPECT_EQ(Stringer::FindNonCaseSubstring(text, "", -1), text);
  EXPECT_EQ(Stringer::FindNonCaseSubstring("", "", -1), nullptr);
  EXPECT_EQ(Stringer::FindNonCaseSubstring(text, "worlds", -1), nullptr);
  EXPECT_EQ(Stringer::FindNonCaseSubstring(text, "h", 0), nullptr);

  char words[] = "  ab\tcd";
  EXPECT_EQ(Stringer::FindNonWhite(words), words + 2);
  EXPECT_EQ(Stringer::FindWhite(words + 2), words + 4);
  char noWhite[] = "abc";
  // Without white space the result points at the terminator and is not null, so it can be read
  // directly.
  EXPECT_EQ(*Stringer::FindWhite(noWhite), 0);
}

TEST(Stringer, InPlaceChanges)
{
  struct Case
  {
    char const* name;
    std::string result;
    char const* expected;
  };
  // The results are worked out while the table is built, and the loop below only compares them.
  // ToLower leaves the byte above ASCII alone. Strip removes the character everywhere, the leading
  // and trailing forms only at their own end.
  Case const cases[] = {
      {"ToLower", changed("AbC\xC4", [](char* t) { Stringer::ToLower(t); }), "abc\xC4"},
      {"ToUpper", changed("aBc1", [](char* t) { Stringer::ToUpper(t); }), "ABC1"},
      {"TrimLeft", changed(" \t\nab ", Stringer::TrimLeft), "ab "},
      {"TrimLeft white only", changed(" \t ", Stringer::TrimLeft), ""},
      {"TrimRight", changed(" ab \r\n", Stringer::TrimRight), " ab"},
      {"TrimTrailing", changed("abc,, ", [](char* t) { Stringer::TrimTrailing(t, ','); }), "abc"},
      {"Strip", changed("a-b--c-", [](char* t) { Stringer::Strip('-', t); }), "abc"},
      {"StripLeading", changed("--a-b-", [](char* t) { Stringer::StripLeading('-', t); }), "a-b-"},
      {"StripTrailing", changed("-a-b--", [](char* t) { Stringer::StripTrailing('-', t); }), "-a-b"},
      {"RemoveCR", changed("a\r\nb\nc\r", Stringer::RemoveCR), "abc"},
      {"RemoveFF", changed("a\fb\f", Stringer::RemoveFF), "ab"},
      {"ReplaceChar", changed("a.b.c", [](char* t) { Stringer::ReplaceChar(t, '.', '/'); }), "a/b/c"},
  };
  for (Case const& c : cases)
    EXPECT_EQ(c.result, c.expected) << c.name;
  // Null texts are left alone.
  Stringer::TrimLeft(nullptr);
  // The cast picks the overload for plain text, as Strip also takes a Buffer.
  Stringer::Strip('a', static_cast<char*>(nullptr));
}

TEST(Stringer, StripOnABufferStaysWithinItsSize)
{
  Buffer none;
  Stringer::Strip('a', none);
  EXPECT_EQ(none.get(), nullptr);
  // Bytes without a terminator: the stripped text is terminated inside the buffer.
  Buffer raw;
  // Four bytes shrink to two characters, so the terminator fits at index 2 and the capacity stays
  // 4.
  raw.copyFrom("a-b-", 4);
  Stringer::Strip('-', raw);
  EXPECT_EQ(raw.getCapacity(), 4u);
  EXPECT_STREQ(raw.getConst(), "ab");
}

TEST(Stringer, ReplaceScansTheOriginalTextOnce)
{
  XString text("aaaa");
  EXPECT_EQ(Stringer::Replace(text, "aa", "b"), 2u);
  EXPECT_STREQ(text, "bb");
  // Two characters and the terminator: the buffer is sized to the new text.
  EXPECT_EQ(text.getCapacity(), 3u);

  // A replacement holding the pattern is not scanned again.
  XString grows("a.a");
  EXPECT_EQ(Stringer::Replace(grows, "a", "aa"), 2u);
  EXPECT_STREQ(grows, "aa.aa");

  XString untouched("abc");
  // Keeps the address to show that a text without a match is not moved to new memory. An empty
  // pattern matches nothing.
  char const* before = untouched.get();
  EXPECT_EQ(Stringer::Replace(untouched, "x", "y"), 0u);
  EXPECT_EQ(Stringer::Replace(untouched, "", "y"), 0u);
  EXPECT_EQ(untouched.get(), before);

  // A buffer filled to its size without a terminator is read within its size.
  Buffer raw;
  raw.copyFrom("aXa", 3);
  // The three bytes have no terminator, but the result of four characters gets one.
  EXPECT_EQ(Stringer::Replace(raw, "X", "yy"), 1u);
  EXPECT_STREQ(raw.getConst(), "ayya");

  XString removed("a, b, c");
  // A null replacement removes each match.
  EXPECT_EQ(Stringer::Replace(removed, ", ", nullptr), 2u);
  EXPECT_STREQ(removed, "abc");
}

TEST(Stringer, ReplaceTokensInMapOrder)
{
  XString2XStringMap tokens;
  tokens.setAt("A", "B");
  tokens.setAt("B", "C");
  // A null value removes its token, which is why both expected texts below end in a dash.
  tokens.setAt("E", nullptr);
  // Which of A and B comes first depends on the hashing: the later one sees the earlier result.
  XMapIter it = tokens.getStartPosition();
  char const* first = nullptr;
  // Asks the map which key it gives first. If that is A, the text goes from A-B-E to B-B-E and
  // then to C-C-E; if it is B, it goes to A-C-E and then to B-C-E.
  tokens.getNextAssoc(it, &first, nullptr);
  XString text("A-B-E");
  EXPECT_TRUE(Stringer::Replace(text, tokens));
  EXPECT_STREQ(text, std::string(first) == "A" ? "C-C-" : "B-C-");

  XString none("xyz");
  // The result tells whether anything was replaced.
  EXPECT_FALSE(Stringer::Replace(none, tokens));
  EXPECT_STREQ(none, "xyz");
}

TEST(Stringer, HtmlAndUrlEscaping)
{
  XString html("a<b & \"c\">");
  // The & that starts an entity must not be escaped again, or &lt; would end up as &amp;lt;.
  Stringer::MakeHTMLsafe(html);
  EXPECT_STREQ(html, "a&lt;b &amp; &quot;c&quot;&gt;");

  XString url("a b/c?d=e+f_g.h-\xC3\xA9~");
  Stringer::MakeURLsafe(url);
  // A blank becomes + and a real + becomes %2B, so the way back can tell them apart and gives the
  // first text again. Each byte of a character outside ASCII is escaped by itself, while the slash
  // stays.
  EXPECT_STREQ(url, "a+b/c%3Fd%3De%2Bf_g.h-%C3%A9%7E");
  Stringer::UnmakeURLsafe(url);
  EXPECT_STREQ(url, "a b/c?d=e+f_g.h-\xC3\xA9~");

  // Blanks alone change no length.
  XString blanks("a b c");
  Stringer::MakeURLsafe(blanks);
  EXPECT_STREQ(blanks, "a+b+c");

  XString empty;
  Stringer::MakeURLsafe(empty);
  EXPECT_STREQ(empty, "");
}

TEST(Stringer, UnmakeURLsafeKeepsBrokenEscapes)
{
  // A percent sign without two hex digits after it stays as it is, also at the end of the text,
  // where there is nothing more to read. Digits in either case are accepted.
  struct Case
  {
    char const* in;
    char const* out;
  };
  Case const cases[] = {
      {"100%", "100%"}, {"%4", "%4"}, {"%zz1", "%zz1"}, {"%41%42+", "AB "}, {"%7e%7E", "~~"}, {"a%", "a%"},
  };
  for (Case const& c : cases)
  {
    XString text(c.in);
    Stringer::UnmakeURLsafe(text);
    EXPECT_STREQ(text, c.out) << c.in;
  }
}

TEST(Stringer, HexDigits)
{
  EXPECT_EQ(Stringer::FromHex('0'), 0);
  EXPECT_EQ(Stringer::FromHex('9'), 9);
  EXPECT_EQ(Stringer::FromHex('a'), 10);
  EXPECT_EQ(Stringer::FromHex('F'), 15);
  // The number is filled up with zeros to 16 digits, so with the terminator 17 characters are
  // needed.
  char out[17];
  Stringer::PrintHex(out, 255);
  EXPECT_STREQ(out, "00000000000000ff");
  Stringer::PrintHex(out, 0x0123456789abcdefull);
  EXPECT_STREQ(out, "0123456789abcdef");
}

TEST(Stringer, AttributeValueTokens)
{
  Buffer whole;
  Buffer value;
  // Parsing starts at the first character and ends at the closing #; the text behind it is
  // ignored.
  Stringer::ParseAttributeValueToken("#Name:Jo# and more", whole, value);
  EXPECT_STREQ(whole.getConst(), "#Name:Jo#");
  EXPECT_STREQ(value.getConst(), "Jo");
  Stringer::ParseAttributeValueToken("#Empty:#", whole, value);
  EXPECT_STREQ(whole.getConst(), "#Empty:#");
  EXPECT_STREQ(value.getConst(), "");

  // In turn these lack the opening #, the colon, the closing #, any text at all, and everything
  // after the first #.
  for (char const* bad : {"Name:Jo#", "#NameJo#", "#Name:Jo", "", "#"})
    EXPECT_EQ(messageOf([&] { Stringer::ParseAttributeValueToken(bad, whole, value); }),
              "Cannot parse invalid token near \"" + std::string(bad) + "\".")
        << bad;
  // The message quotes at most 40 characters, so a long text is cut.
  std::string const longToken(60, 'x');
  EXPECT_EQ(messageOf([&] { Stringer::ParseAttributeValueToken(longToken.c_str(), whole, value); }),
            "Cannot parse invalid token near \"" + std::string(40, 'x') + "\".");
}

TEST(Stringer, Classification)
{
  struct Case
  {
    char const* text;
    bool integer;
    bool hex;
    bool floating;
  };
  // The checks look at which characters occur more than at a full number: a lone sign passes as an
  // integer, and an empty text as a float. Commas are allowed before the decimal point but not
  // after it. Hex digits take neither a sign nor a 0x prefix.
  Case const cases[] = {
      {"-12", true, false, true},      {"+7", true, false, true},         {"1.5", false, false, true},
      {"", false, false, true},        {"-", true, false, true},          {"12a", false, true, false},
      {"1 2", false, false, false},    {"1-2", false, false, false},      {"1,234.5", false, false, true},
      {"1.2.3", false, false, false},  {"1.2,3", false, false, false},    {"-5", true, false, true},
      {"deadBEEF", false, true, false}, {"0x1", false, false, false},      {"\xB9", false, false, false},
  };
  for (Case const& c : cases)
  {
    EXPECT_EQ(Stringer::IsInteger(c.text, 1), c.integer) << c.text;
    EXPECT_EQ(Stringer::IsInteger(c.text, 2), c.integer) << c.text;
    // Level 0 checks nothing, so any text passes.
    EXPECT_TRUE(Stringer::IsInteger(c.text, 0)) << c.text;
    EXPECT_EQ(Stringer::IsHexInteger(c.text), c.hex) << c.text;
    EXPECT_EQ(Stringer::IsFloat(c.text), c.floating) << c.text;
  }
}

TEST(Stringer, SixtyFourBitConversion)
{
  // The magnitude of this value is one more than the largest int64_t, so it cannot be read as a
  // positive number and then negated.
  EXPECT_EQ(Stringer::ToSint64("-9223372036854775808", 1), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(Stringer::ToSint64("+42", 2), 42);
  EXPECT_EQ(Stringer::ToUint64("18446744073709551615", 1), std::numeric_limits<uint64_t>::max());
  // Values out of range give the nearest limit rather than anything undefined.
  EXPECT_EQ(Stringer::ToSint64("99999999999999999999", 1), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Stringer::ToUint64("99999999999999999999", 1), std::numeric_limits<uint64_t>::max());
  // Unchecked: the leading number, 0 for none.
  EXPECT_EQ(Stringer::ToSint64("12a", 0), 12);
  EXPECT_EQ(Stringer::ToSint64("abc", 0), 0);
  EXPECT_EQ(Stringer::ToUint64(nullptr, 0), 0u);

  EXPECT_EQ(messageOf([] { Stringer::ToSint64("12a", 1); }), "Error: expected an integer instead of \"12a\".");
  EXPECT_EQ(messageOf([] { Stringer::ToUint64("", 2); }), "Error: expected an integer instead of \"\".");
  // Without a second argument the text is checked too, so a leading blank is refused.
  EXPECT_EQ(messageOf([] { Stringer::ToUint64(" 5"); }), "Error: expected an integer instead of \" 5\".");
}

TEST(Stringer, ClassesIgnoreTheProcessLocale)
{
  char const* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the text it returned.
  std::string const saved = previous ? previous : "C";
  // A failed setlocale changes nothing, so skipping here needs no restore.
  if (!std::setlocale(LC_ALL, "C.UTF-8"))
    GTEST_SKIP() << "no C.UTF-8 locale";
  EXPECT_FALSE(Stringer::IsInteger("\xD9\xA3", 1));
  // ToUpper gives back the pointer it was passed; the temporary string lives until the end of the
  // statement, so the comparison can still read it.
  EXPECT_STREQ(Stringer::ToUpper(std::string("\xC3\xA9x").data()), "\xC3\xA9X");
  // The checks above use EXPECT, which carries on after a failure, so this line is still reached.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(Stringer, SharedMessages)
{
  EXPECT_STREQ(Stringer::kDefaultError,
               "An unknown error has occurred which prevents successful completion of this operation.");
  EXPECT_STREQ(Stringer::kOperationCanceled, "The user canceled the operation.");
}

TEST(XMath, MinimumMaximumAndClamping)
{
  EXPECT_EQ(XMath::Max(int8_t(-3), int8_t(2)), 2);
  EXPECT_EQ(XMath::Min(uint16_t(3), uint16_t(2)), 2);
  EXPECT_EQ(XMath::Max(int64_t(-1), int64_t(-2)), -1);
  // Read as signed, the value with the top bit set would be negative and come out as the smaller
  // one.
  EXPECT_EQ(XMath::Min(uint64_t(1) << 63, uint64_t(5)), 5u);
  double const nan = std::nan("");
  // Unordered values: Max gives b, Min gives a.
  EXPECT_EQ(XMath::Max(nan, 1.0), 1.0);
  EXPECT_TRUE(std::isnan(XMath::Max(1.0, nan)));
  EXPECT_TRUE(std::isnan(XMath::Min(nan, 1.0)));
  EXPECT_EQ(XMath::Min(1.0f, std::nanf("")), 1.0f);
  EXPECT_EQ(XMath::Truncate(int64_t(-5), -2, 2), -2);
  EXPECT_EQ(XMath::Truncate(uint64_t(9), 1, 4), 4u);
  EXPECT_EQ(XMath::Truncate(int64_t(1), -2, 2), 1);
}

TEST(XMath, PercentageRoundsHalfUp)
{
  struct Case
  {
    uint64_t part;
    uint64_t total;
    unsigned expected;
  };
  // 199 of 200 is 99.5 and gives 100; 1 of 201 is just under a half and gives 0. A total of 0
  // gives 100, even for 0 of 0. In the last row part times 100 does not fit in 64 bits.
  Case const cases[] = {
      {1, 3, 33},   {2, 3, 67},  {5, 0, 100}, {7, 5, 100}, {0, 5, 0},         {1, 200, 1},
      {199, 200, 100}, {1, 201, 0}, {0, 0, 100},
      {std::numeric_limits<uint64_t>::max() / 2, std::numeric_limits<uint64_t>::max(), 50},
  };
  for (Case const& c : cases)
    EXPECT_EQ(XMath::Percentage(c.part, c.total), c.expected) << c.part << "/" << c.total;
}

TEST(XMath, RoundingAndAngles)
{
  // Halves go to the even neighbour, so 0.5 gives 0 and 2.5 gives 2, unlike the half-up rule of
  // Percentage.
  EXPECT_EQ(XMath::Round(0.5), 0);
  EXPECT_EQ(XMath::Round(1.5), 2);
  EXPECT_EQ(XMath::Round(2.5), 2);
  EXPECT_EQ(XMath::Round(3.5), 4);
  EXPECT_EQ(XMath::Round(-2.5), -2);
  EXPECT_EQ(XMath::Round(-2.6), -3);
  // NaN and values that do not fit in an int both give the smallest int.
  EXPECT_EQ(XMath::Round(std::nan("")), std::numeric_limits<int>::min());
  EXPECT_EQ(XMath::Round(1e12), std::numeric_limits<int>::min());
  // The distance to the nearer end of the range: 12 lies 2 above 10, -3 lies 3 below 0, and a
  // value inside gives 0.
  EXPECT_EQ(XMath::DistToRange(12, 0, 10), 2);
  EXPECT_EQ(XMath::DistToRange(-3, 0, 10), 3);
  EXPECT_EQ(XMath::DistToRange(5, 0, 10), 0);
  EXPECT_DOUBLE_EQ(XMath::Deg2Rad(180), XMath::kPI);
  EXPECT_DOUBLE_EQ(XMath::Rad2Deg(XMath::kPI / 2), 90);
}
