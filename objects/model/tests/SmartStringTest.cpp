#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartString.h"
#include "utility/Buffer.h"
#include "utility/XString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string textOf(SmartString const& s)
{
  SmartData data;
  s.copyTo(data);
  return data.getString();
}

std::string verifyError(void (*verify)(char const*), char const* text)
{
  try {
    verify(text);
  } catch (SmartException const& e) {
    EXPECT_EQ(e.getErrorID(), 0u);
    return e.what();
  }
  return "";
}

// The String image that a string's copies reach.
object* imageOf(SmartString const& s)
{
  object* image = nullptr;
  // The string's only field is its String reference.
  object_handle* handle = *reinterpret_cast<object_handle* const*>(&s);
  if (handle)
    image = handle->obj;
  return image;
}

} // namespace

TEST(SmartStringTest, GrowingKeepsTheIdentitySoCopiesSeeTheNewText)
{
  SmartString text("short");
  SmartString const copy = text; // shares the String
  object* const first = imageOf(text);
  auto const room = static_cast<String*>(first)->capacity();

  text.set("tiny");
  EXPECT_EQ(imageOf(text), first); // fits: the same String
  EXPECT_EQ(textOf(copy), "tiny");

  std::string const longer(room + 10, 'x');
  text.set(longer.c_str());
  EXPECT_NE(imageOf(text), first);
  EXPECT_EQ(imageOf(copy), imageOf(text));
  EXPECT_GE(static_cast<String*>(imageOf(text))->capacity(), 2 * room);
  EXPECT_EQ(textOf(copy), longer);

  text.append("-end");
  EXPECT_EQ(textOf(copy), longer + "-end");
  std::string const much(500, 'y');
  text.append(much.c_str());
  EXPECT_EQ(textOf(copy), longer + "-end" + much);
  text.append("");
  text.append(nullptr);
  EXPECT_EQ(textOf(copy), longer + "-end" + much);

  // A copy made with copyFrom has a String of its own.
  SmartString own;
  own.copyFrom(copy);
  own.set("changed");
  EXPECT_EQ(textOf(copy), longer + "-end" + much);
  SmartString shared = copy;
  shared.copyFrom(copy);
  shared.set("apart");
  EXPECT_EQ(textOf(copy), longer + "-end" + much);
}

TEST(SmartStringTest, NullStringsAndCopies)
{
  SmartString none;
  EXPECT_TRUE(none.isNull());
  EXPECT_TRUE(SmartString(nullptr).isNull());
  SmartString text("abc");
  text.set(nullptr);
  EXPECT_TRUE(text.isNull());

  Buffer out;
  out.copyString("old");
  none.copyTo(out);
  EXPECT_EQ(out.getCapacity(), 0u);
  SmartString("abc").copyTo(out);
  EXPECT_EQ(out.getCapacity(), 4u);
  EXPECT_STREQ(out.getConst(), "abc");

  SmartData data(int32_t(3));
  none.copyTo(data);
  EXPECT_EQ(data.getType(), SmartData::String);
  EXPECT_STREQ(data.getString(), "");
  EXPECT_STREQ(SmartData(SmartString("from string")).getString(), "from string");

  SmartString appended;
  appended.append("first");
  EXPECT_EQ(textOf(appended), "first");
  appended.clear();
  EXPECT_TRUE(appended.isNull());
}

TEST(SmartStringTest, AppendingGoesAfterTheTextWithItsLeadOnlyForAText)
{
  struct Case
  {
    char const* label;
    SmartString string;
    char const* lead;
    bool appended;
    char const* result;
  };
  Case const cases[] = {
    {"a text", SmartString("abc"), "", true, "old abc"},
    {"a text with its lead", SmartString("abc"), "\n", true, "old \nabc"},
    {"the empty text", SmartString(""), "\n", false, "old "},
    {"a null string", SmartString(), "\n", false, "old "},
  };
  for (Case const& c : cases) {
    XString out("old ");
    EXPECT_EQ(c.string.appendTo(out, c.lead), c.appended) << c.label;
    EXPECT_STREQ(out.getConst(), c.result) << c.label;
  }
  XString empty;
  EXPECT_TRUE(SmartString("first").appendTo(empty));
  EXPECT_STREQ(empty.getConst(), "first");
}

TEST(SmartStringTest, Comparisons)
{
  SmartString const none;
  SmartString const empty("");
  SmartString const abc("abc");
  EXPECT_EQ(none.compare(static_cast<char const*>(nullptr), true), 0);
  EXPECT_EQ(none.compare("", true), 0);
  EXPECT_EQ(none.compare("a", true), -1);
  EXPECT_EQ(abc.compare("", true), 1);
  EXPECT_EQ(empty.compare("", true), 0);
  EXPECT_EQ(abc.compare("abd", true), -1);
  EXPECT_EQ(abc.compare("ABC", true), 1);
  EXPECT_EQ(abc.compare("ABC", false), 0);
  EXPECT_EQ(abc.compare("ABD", false), 'C' - 'D');
  EXPECT_EQ(abc.compare("ab", false), 'C');
  EXPECT_EQ(SmartString("\xFF").compare("a", false), 127); // kept within range, sign kept

  EXPECT_EQ(none.compare(none, true), 0);
  EXPECT_EQ(none.compare(empty, true), -1);
  EXPECT_EQ(empty.compare(none, true), 1);
  EXPECT_EQ(abc.compare(SmartString("abd"), true), -1);
  EXPECT_EQ(SmartString("abd").compare(abc, true), 1);
  EXPECT_EQ(abc.compare(SmartString("ABC"), false), 0);
}

TEST(SmartStringTest, NumberChecks)
{
  EXPECT_EQ(verifyError(&SmartString::VerifyInteger, "-12"), "");
  EXPECT_EQ(verifyError(&SmartString::VerifyInteger, "1,000"),
            "The specified value \"1,000\"does not appear to be an integer.  Integers only contain the "
            "characters [`0'..`9',`-',`,'].  Please correct the value and try again.");
  EXPECT_NE(verifyError(&SmartString::VerifyInteger, ""), "");
  EXPECT_EQ(verifyError(&SmartString::VerifyFloat, "-1,234.5"), "");
  EXPECT_EQ(verifyError(&SmartString::VerifyFloat, "1.2.3"),
            "The specified value \"1.2.3\"does not appear to be a real number.  Real numbers only contain "
            "the characters [`0'..`9',`-',`,',`.'].  Please correct the value and try again.");
}

TEST(SmartStringTest, StringListsCountAndWalkInKeyOrder)
{
  SmartStringList list;
  EXPECT_EQ(list.getCount(), 0u);
  list.iterateChildren([](SmartString, void const*) { ADD_FAILURE(); }, nullptr);
  list.insert("b", SmartString("second"));
  list.insert("a", SmartString("first"));
  list.insert("b", SmartString("third"));
  EXPECT_EQ(list.getCount(), 3u);
  std::vector<std::string> seen;
  list.iterateChildren([](SmartString s, void const* into) {
    static_cast<std::vector<std::string>*>(const_cast<void*>(into))->push_back(textOf(s));
  }, &seen);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "third"}));
}
