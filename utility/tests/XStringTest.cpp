#include "utility/XException.h"
#include "utility/XString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

TEST(XString, DefaultStringHasNoStorageAndGrowsByPages)
{
  XString s;
  EXPECT_EQ(s.getLength(), 0u);
  EXPECT_TRUE(s.isEmpty());
  EXPECT_STREQ(static_cast<char const*>(s), "");
  EXPECT_EQ(s.getCapacity(), 0u);
  s << "a";
  EXPECT_EQ(s.getCapacity(), 2u);
  EXPECT_EQ(s.setCapacity(2), 128u);
  // A string given storage while it had none reads as empty.
  XString fresh;
  fresh.setCapacity(10);
  EXPECT_TRUE(fresh.isEmpty());
  fresh.empty();
  EXPECT_EQ(fresh.get(), nullptr);
}

TEST(XString, NumericConstructors)
{
  EXPECT_STREQ(XString(uint32_t(1234567), true), "1,234,567");
  EXPECT_STREQ(XString(int32_t(-5), false), "-5");
  EXPECT_STREQ(XString(uint8_t(7), false), "7");
  EXPECT_STREQ(XString(uint16_t(65535), true), "65,535");
  EXPECT_STREQ(XString(uint64_t(18446744073709551615ull), false), "18446744073709551615");
  EXPECT_STREQ(XString(int64_t(-1234567890123), true), "-1,234,567,890,123");
  // Numeric strings have page size 1: the allocation is exact.
  XString n(uint32_t(42), false);
  EXPECT_EQ(n.setCapacity(3), 3u);
}

TEST(XString, AppendingChainsAndKeepsTheType)
{
  XString s;
  s << "n=" << int32_t(-3) << ',' << uint64_t(5) << ' ' << XString("x");
  s += "!";
  EXPECT_EQ(std::string(s), "n=-3,5 x!");
}

TEST(XString, AssignmentCopiesOnlyTheText)
{
  XString s("abc");
  s = s;
  EXPECT_STREQ(s, "abc");
  XString other;
  other = s;
  EXPECT_STREQ(other, "abc");
  other = static_cast<char const*>(s) + 1;
  EXPECT_STREQ(other, "bc");
  other = other.getConst() + 1;
  EXPECT_STREQ(other, "c");
  other = nullptr;
  EXPECT_TRUE(other.isEmpty());
  XString moved(std::move(s));
  EXPECT_STREQ(moved, "abc");
}

TEST(XString, ComparisonsAreByUnsignedBytes)
{
  XString const s("abc");
  EXPECT_EQ(s.compare("abd"), -1);
  EXPECT_EQ(s.compare("abc"), 0);
  EXPECT_EQ(s.compare("ab"), 1);
  EXPECT_EQ(s.compare("abcd"), -1);
  EXPECT_EQ(s.compare("ab\xe9"), -1);
  EXPECT_EQ(s.compare("ABC", true), 0);
  EXPECT_LT(s.compare("ABD", true), 0);
  EXPECT_GT(s.compare("AB", true), 0);
  EXPECT_TRUE(s == "abc");
  EXPECT_TRUE("abc" == s);
  EXPECT_TRUE(s != "abd");
  EXPECT_TRUE(s < "b");
  EXPECT_TRUE(s > "ab");
  EXPECT_TRUE(s <= "abc");
  EXPECT_TRUE(s >= "abc");
  EXPECT_TRUE(s == XString("abc"));
  XString const a("a"), b("b");
  XString const* pa = &a;
  XString const* pb = &b;
  EXPECT_LT(XString::CompareQsort(&pa, &pb), 0);
}

TEST(XString, PrefixSimilarityAndLeadingCharacters)
{
  XString const s("hello world");
  EXPECT_TRUE(s.startsWith(nullptr));
  EXPECT_TRUE(s.startsWith(""));
  EXPECT_TRUE(s.startsWith("hell"));
  EXPECT_FALSE(s.startsWith("world"));
  XString sub("lo wo");
  EXPECT_TRUE(s.similar(sub));
  EXPECT_TRUE(sub.similar(s));
  EXPECT_FALSE(s.similar(XString("xyz")));
  EXPECT_EQ(XString("000123").getNumLeading('0'), 3u);
  EXPECT_EQ(XString("000").getNumLeading('0'), 3u);
  EXPECT_EQ(XString("ab\nabcd\nx").getLongestLine(), 4u);
  EXPECT_EQ(s.getAt(0), 'h');
  EXPECT_EQ(s.getAt(99), char(0xFF));
}

TEST(XString, Finding)
{
  XString const s("a b c");
  EXPECT_EQ(s.find('b'), 2);
  EXPECT_EQ(s.find("c"), 4);
  EXPECT_EQ(s.find("x"), -1);
  EXPECT_EQ(s.find(""), 0);
  EXPECT_EQ(s.findLast(" "), 3);
  EXPECT_EQ(s.findLast("x"), -1);
  XString const hello("hello world");
  EXPECT_EQ(hello.find("WORLD", true), 6);
  EXPECT_EQ(hello.find("WORLD", false), -1);
  EXPECT_EQ(XString().find("a", true), -1);
}

TEST(XString, SearchingForwardAndBackwardSkipsOverlaps)
{
  XString const aaa("aaa");
  EXPECT_EQ(aaa.search("a", 0, 2, true), 1);
  EXPECT_EQ(aaa.search("a", 0, 3, true), 2);
  EXPECT_EQ(aaa.search("a", 0, 4, true), -1);
  EXPECT_EQ(aaa.search("a", 0, 0, true), -1);
  EXPECT_EQ(aaa.search("a", 2, 1, true), 2);
  EXPECT_EQ(aaa.search("a", 4, 1, true), -1);
  EXPECT_EQ(XString("aaaa").search("aa", 0, 2, true), 2);
  EXPECT_EQ(aaa.searchBackwards("aa", 1), 1);
  EXPECT_EQ(aaa.search("aa", 99, 1, false), 1);
  EXPECT_EQ(XString("aaaa").searchBackwards("aa", 2), 0);
  EXPECT_EQ(XString("aaaa").searchBackwards("aa", 3), -1);
  EXPECT_EQ(XString().searchBackwards("a", 1), -1);
  EXPECT_EQ(aaa.searchBackwards("", 1), -1);
}

TEST(XString, ExtractingPastTheEndGivesEmptyStrings)
{
  XString const s("abcdef");
  EXPECT_STREQ(s.mid(2, UINT32_MAX), "cdef");
  EXPECT_STREQ(s.mid(2, 2), "cd");
  EXPECT_STREQ(s.mid(4, 100), "ef");
  EXPECT_STREQ(s.mid(6, 1), "");
  EXPECT_STREQ(s.left(0), "");
  EXPECT_STREQ(s.left(3), "abc");
  EXPECT_STREQ(XString("abc").right(10), "abc");
  EXPECT_STREQ(s.right(2), "ef");
  EXPECT_STREQ(s.right(0), "");
}

TEST(XString, StringBetweenMarkers)
{
  XString const s("x<yz>w");
  int32_t endPos = 0;
  EXPECT_STREQ(s.getStringBetween("<", ">", 0, &endPos), "yz");
  EXPECT_EQ(endPos, 4);
  EXPECT_STREQ(s.getStringBetween("<", "#", 0, &endPos), "");
  EXPECT_EQ(endPos, -1);
  EXPECT_STREQ(s.getStringBetween("#", ">", 0, &endPos), "");
  EXPECT_EQ(endPos, -1);
  EXPECT_STREQ(s.getStringBetween(nullptr, ">", 2, &endPos), "yz");
  EXPECT_STREQ(s.getStringBetween("<", nullptr, 0, &endPos), "yz>w");
  EXPECT_EQ(endPos, 6);
  EXPECT_STREQ(s.getStringBetween("<", ">", 3, &endPos), "");
  EXPECT_STREQ(s.getStringBetween("<", ">", 50), "");
  EXPECT_STREQ(XString("say \"hi\" now").inQuotes(), "hi");
}

TEST(XString, WordsAndLinesAtPositions)
{
  XString const words("one two  three");
  EXPECT_STREQ(words.getWordAt(5), "two");
  EXPECT_STREQ(words.getWordAt(4), "two");
  EXPECT_STREQ(words.getWordAt(3), "");
  EXPECT_STREQ(words.getWordAt(14), "");
  XString const lines("ab\ncde\nf");
  EXPECT_STREQ(lines.getLineStringAt(5, false), "cde");
  EXPECT_STREQ(lines.getLineStringAt(0, false), "");
  EXPECT_STREQ(lines.getLineStringAt(8, false), "f");
  EXPECT_STREQ(lines.getLineStringAt(9, false), "");
  EXPECT_STREQ(XString("\nabc").getLineStringAt(2, false), "abc");
  EXPECT_STREQ(XString("a\n  b c  \n").getLineStringAt(3, true), "b c");
}

TEST(XString, ReplacingAndRemoving)
{
  XString s("aaaa");
  s.replace("aa", "b");
  EXPECT_STREQ(s, "bb");
  s = "a.b.c";
  s.replace(".", "--").strip("-");
  EXPECT_STREQ(s, "abc");
  s = "one two one";
  s.replaceFirst("one", "1");
  EXPECT_STREQ(s, "1 two one");
  s.replaceFirst("zzz", "1");
  EXPECT_STREQ(s, "1 two one");
  // Replacements are not scanned again.
  s = "ab";
  s.replace("a", "aa");
  EXPECT_STREQ(s, "aab");

  struct Case
  {
    uint32_t start, count;
    char const* expected;
  };
  for (Case const& c : {Case{1, 2, "adef"}, Case{0, 6, ""}, Case{4, 10, "abcd"}, Case{9, 1, "abcdef"},
                        Case{2, 0, "abcdef"}, Case{0, 5, "f"}})
  {
    XString r("abcdef");
    r.remove(c.start, c.count);
    EXPECT_STREQ(r, c.expected) << c.start << "," << c.count;
  }
}

TEST(XString, Padding)
{
  struct Case
  {
    char const* text;
    uint32_t width;
    char fill;
    bool atEnd;
    char const* expected;
  };
  for (Case const& c : {Case{"42", 5, '0', false, "00042"}, Case{"12345", 2, '0', false, "45"},
                        Case{"ab", 5, ' ', true, "ab   "}, Case{"abcd", 2, ' ', true, "ab"},
                        Case{"", 3, '*', false, "***"}, Case{"abc", 3, '*', true, "abc"}})
  {
    XString s(c.text);
    s.padTo(c.width, c.fill, c.atEnd);
    EXPECT_STREQ(s, c.expected) << c.text << " to " << c.width;
  }
}

TEST(XString, TrimmingAndCutting)
{
  XString s("  \t a b \n ");
  s.trim();
  EXPECT_STREQ(s, "a b");
  s = "  x";
  s.trimRight();
  EXPECT_STREQ(s, "  x");
  s.trimLeft();
  EXPECT_STREQ(s, "x");
  s = "abcdef";
  s.trimLeft(2);
  EXPECT_STREQ(s, "cdef");
  s.trimLeft(10);
  EXPECT_EQ(s.get(), nullptr);
  s = "abc,, ";
  s.trimTrailing(',');
  EXPECT_STREQ(s, "abc");
  s = "abcdef";
  s.truncateAt(3);
  EXPECT_STREQ(s, "abc");
  EXPECT_EQ(s.getCapacity(), 4u);
  s.truncateAt(10);
  EXPECT_STREQ(s, "abc");
  XString blank;
  blank.trim();
  EXPECT_TRUE(blank.isEmpty());
}

TEST(XString, TrimPastAndTrimTo)
{
  XString s("12.50");
  EXPECT_TRUE(s.trimPast(".", true));
  EXPECT_STREQ(s, "12");
  s = "12.50";
  EXPECT_TRUE(s.trimPast(".", false));
  EXPECT_STREQ(s, "12.");
  s = "12.50";
  EXPECT_TRUE(s.trimTo(".", true));
  EXPECT_STREQ(s, "50");
  s = "12.50";
  EXPECT_TRUE(s.trimTo(".", false));
  EXPECT_STREQ(s, ".50");
  s = "1250";
  EXPECT_FALSE(s.trimPast(".", true));
  EXPECT_FALSE(s.trimTo(".", true));
  EXPECT_STREQ(s, "1250");
}

TEST(XString, CharacterLevelChanges)
{
  struct Case
  {
    char const* text;
    void (*change)(XString&);
    char const* expected;
  };
  for (Case const& c : {
         Case{"\"", [](XString& s) { s.stripEnclosingQuotes(); }, "\""},
         Case{"\"quoted\"", [](XString& s) { s.stripEnclosingQuotes(); }, "quoted"},
         Case{"a-1_b \xe9!2", [](XString& s) { s.stripNonAlphaNumerics(); }, "a1b2"},
         Case{"  a\tb", [](XString& s) { s.simplifyWhiteSpace(); }, " a b"},
         Case{"abc", [](XString& s) { s.reverse(); }, "cba"},
         Case{"MiXed \xc9", [](XString& s) { s.toLower(); }, "mixed \xc9"},
         Case{"MiXed \xc9", [](XString& s) { s.toUpper(); }, "MIXED \xc9"},
         Case{"line", [](XString& s) { s.addLineBreak(); }, "line\r\n"},
       })
  {
    XString s(c.text);
    c.change(s);
    EXPECT_STREQ(s, c.expected) << c.text;
  }
}

TEST(XString, FilenamesAndEnvironment)
{
  struct Case
  {
    char const* folder;
    char const* expected;
  };
  for (Case const& c : {Case{"", "name"}, Case{"/folder/", "/folder/name"}, Case{"/folder", "/folder/name"},
                        Case{"C:\\folder\\", "C:\\folder\\name"}})
  {
    XString path(c.folder);
    path.addFilename("name");
    EXPECT_STREQ(path, c.expected) << c.folder;
  }

  setenv("VESK_XSTRING_TEST", "value", 1);
  XString value;
  value.getEnv("VESK_XSTRING_TEST");
  EXPECT_STREQ(value, "value");
  unsetenv("VESK_XSTRING_TEST");
  value.getEnv("VESK_XSTRING_TEST");
  EXPECT_TRUE(value.isEmpty());
}

TEST(XString, FloatingPointText)
{
  XString fancy;
  fancy.setFancy(true);
  fancy.fromFloat(1234.5, 2);
  EXPECT_STREQ(fancy, "1,234.50");
  XString plain;
  plain.fromFloat(1234.5, 2);
  EXPECT_STREQ(plain, "1234.50");
  XString integerPart, fractionPart;
  plain.fromFloat(-3.14159, 3, integerPart, fractionPart);
  EXPECT_STREQ(plain, "-3.142");
  EXPECT_STREQ(integerPart, "-3");
  EXPECT_STREQ(fractionPart, "142");
  plain.fromFloat(3.7, 0);
  EXPECT_STREQ(plain, "4");
  plain.fromFloatToDollar(0.5);
  EXPECT_STREQ(plain, "0.50");
  EXPECT_DOUBLE_EQ(XString("1,234.5").toFloat(), 1234.5);
  EXPECT_DOUBLE_EQ(XString(" -2.5e1x").toFloat(), -25.0);
  EXPECT_DOUBLE_EQ(XString("abc").toFloat(), 0.0);
}

TEST(XString, FloatTextIgnoresTheProcessLocale)
{
  // A German locale writes and reads "1,5"; the strings must not follow it.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
    GTEST_SKIP() << "no German locale installed";
  XString s;
  s.fromFloat(1.5, 1);
  double const read = XString("2.25").toFloat();
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_STREQ(s, "1.5");
  EXPECT_DOUBLE_EQ(read, 2.25);
}

TEST(XString, Hexadecimal)
{
  EXPECT_EQ(XString("1aF").fromHex(), 431u);
  EXPECT_EQ(XString("").fromHex(), 0u);
  EXPECT_EQ(XString("ffffffffffffffff").fromHex(), UINT64_MAX);
  EXPECT_EQ(XString("10000000000000001").fromHex(), 1u);
  try
  {
    XString("0x1F").fromHex();
    ADD_FAILURE() << "no exception";
  }
  catch (XException const& e)
  {
    EXPECT_STREQ(e.what(), "\"0x1F\" is not a positive integer in hexadecimal notation.");
  }
  XString s;
  s.toHex(uint32_t(255));
  EXPECT_STREQ(s, "000000ff");
  s.toHex(uint64_t(255));
  EXPECT_STREQ(s, "00000000000000ff");
  s.toHex(uint64_t(0x0123456789abcdefull));
  EXPECT_STREQ(s, "0123456789abcdef");
}

TEST(XString, ContrivedWordsAlternateOnsetsAndVowels)
{
  auto isVowel = [](char c) { return std::string("aeiou").find(c) != std::string::npos; };
  for (int round = 0; round < 200; ++round)
  {
    XString const one = XString::ContriveWord(1);
    ASSERT_GE(one.getLength(), 1u);
    ASSERT_LE(one.getLength(), 5u);
    XString const four = XString::ContriveWord(4);
    // Four pieces: onset, vowel group, onset, vowel group.
    ASSERT_GE(four.getLength(), 4u);
    ASSERT_LE(four.getLength(), 14u);
    EXPECT_FALSE(isVowel(four.getAt(0))) << four.getConst();
    EXPECT_TRUE(isVowel(four.getAt(four.getLength() - 1))) << four.getConst();
    XString const any = XString::ContriveWord(0);
    ASSERT_GE(any.getLength(), 2u);
    ASSERT_LE(any.getLength(), 8u * 5u);
    for (char c : std::string(any))
      ASSERT_TRUE(c >= 'a' && c <= 'z') << any.getConst();
  }
}
