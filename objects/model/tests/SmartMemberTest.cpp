/*
 * Tests the static helpers of SmartMember that carry plain C++ values to and from other forms:
 * element names such as "Body_2", the attributes of a request, "#token#" texts, and value objects
 * handed to a callback. Requests are built from a query text, and errorOf() and parseError() turn
 * an XException into its text, with "" for none. recordVisit() collects what the iterating helpers
 * present, so that a test can check it after the call. The tests work in memory, without a
 * database connection.
 */
#include "objects/model/SmartData.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "platform/odb/www.h"
#include "tests/support/ScopedLocale.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string parseError(char const* name, bool withIndex)
{
  XString base;
  uint32_t index = 0;
  try {
    SmartMember::FromElementName(name, &base, withIndex ? &index : nullptr);
  } catch (XException const& e) {
    return e.what();
  }
  return "";
}

} // namespace

TEST(SmartMemberTest, ElementNamesSplitAtTheLastUnderscore)
{
  EXPECT_STREQ(SmartMember::GetElementName("Body", 0), "Body_0");
  // The largest uint32_t must be written as an unsigned number, not as -1.
  EXPECT_STREQ(SmartMember::GetElementName("Body", 4294967295u), "Body_4294967295");

  struct Case
  {
    char const* name;
    char const* base;
    uint32_t index;
  };
  Case const cases[] = {{"Body_0", "Body", 0}, {"Body_12", "Body", 12}, {"a_b_3", "a_b", 3}};
  for (Case const& c : cases) {
    XString base;
    // A start value that no case expects, so an index left unset shows.
    uint32_t index = 99;
    SmartMember::FromElementName(c.name, &base, &index);
    EXPECT_STREQ(base, c.base);
    EXPECT_EQ(index, c.index);
  }
  XString base;
  // Without an index pointer the text after the underscore is not examined, so "first_name" splits
  // here but is refused below, where the index is wanted.
  SmartMember::FromElementName("first_name", &base, nullptr);
  EXPECT_STREQ(base, "first");

  // An underscore in first place would leave an empty base name, and it is reported as if there
  // were none.
  EXPECT_EQ(parseError("_5", true),
            "Could not parse the base name and index from \"_5\" because the separator ('_') is missing.");
  EXPECT_EQ(parseError("Body", false),
            "Could not parse the base name and index from \"Body\" because the separator ('_') is missing.");
  EXPECT_EQ(parseError("Body_", true),
            "Could not parse the base name and index from \"Body_\" because the index is not an integer.");
  EXPECT_EQ(parseError("first_name", true),
            "Could not parse the base name and index from \"first_name\" because the index is not an integer.");

  // Looks only for an underscore, wherever it stands: "_x" passes here although FromElementName
  // refuses a name that starts with its separator.
  EXPECT_TRUE(SmartMember::HasElementIndex("_x"));
  EXPECT_TRUE(SmartMember::HasElementIndex("x_"));
  EXPECT_FALSE(SmartMember::HasElementIndex("x"));
  EXPECT_FALSE(SmartMember::HasElementIndex(nullptr));
}

TEST(SmartMemberTest, ElementNamesCompareByBaseThenIndex)
{
  // The indexes compare as numbers, 2 < 10; as plain text "Body_10" would come first.
  EXPECT_EQ(SmartMember::CompareElementNames("Body_2", "Body_10"), -1);
  EXPECT_EQ(SmartMember::CompareElementNames("Body_10", "Body_2"), 1);
  EXPECT_EQ(SmartMember::CompareElementNames("Attachment_9", "Body_0"), -1);
  EXPECT_EQ(SmartMember::CompareElementNames("Body_3", "Body_3"), 0);
  // Case counts: "Z" has a lower character code than "a".
  EXPECT_EQ(SmartMember::CompareElementNames("Zeta", "alpha"), -1);
  EXPECT_EQ(SmartMember::CompareElementNames("Body", "Body_1"), -1); // not both element names
  // Both names contain an underscore, so both are parsed as element names, and the error about the
  // index "x" reaches the caller.
  EXPECT_THROW(SmartMember::CompareElementNames("Body_x", "Body_1"), XException);
}

namespace {

// A request whose attributes come from a query text, decoded as the HTTP server decodes them.
class Request : public WWWconnection
{
public:
  explicit Request(std::string const& query) { add_pairs_from(query); }
};

template <typename Call>
std::string errorOf(Call call)
{
  try {
    call();
  } catch (XException const& e) {
    return e.what();
  }
  return "";
}

struct Visit
{
  std::string name;
  std::string type;
  std::string value;
  // Keeps the presented object alive after the iterating call returns, so that its identity and
  // reference count can be checked.
  xcptref<SmartObject> child;
};

void recordVisit(char const* name, xcptref<SmartObject> child, void const* data)
{
  // The callback type passes its data as const. Casting that away is valid because the tests hand
  // in the address of a non-const vector.
  auto* visits = static_cast<std::vector<Visit>*>(const_cast<void*>(data));
  SmartData value;
  // A null path means the child's own value.
  child->get(nullptr, value);
  // The name, type and value are copied as text at the moment of the visit, so they stay right
  // even if the object is given another value later.
  visits->push_back({name, child->getType(), value.getString(), child});
}

} // namespace

TEST(SmartMemberTest, UnsignedAttributesAreCheckedAgainstTheirRange)
{
  Request request("small=200&big=256&word=12x&minus=-1&wide=18446744073709551615"
                  "&over=18446744073709551616&long=4294967295");
  uint8_t small = 7;
  SmartMember::InitializeFrom(&small, "small", request);
  EXPECT_EQ(small, 200);
  // An absent attribute leaves the variable as it was.
  SmartMember::InitializeFrom(&small, "absent", request);
  EXPECT_EQ(small, 200);
  // 256 is the first number past uint8_t. A number outside the range gets a message with the
  // limits, while text that is no number gets one without them.
  EXPECT_EQ(errorOf([&] { SmartMember::InitializeFrom(&small, "big", request); }),
            "Invalid URL attribute \"big\":  expected a positive integer in the range [0..255].");
  EXPECT_EQ(errorOf([&] { SmartMember::InitializeFrom(&small, "word", request); }),
            "Invalid URL attribute \"word\":  expected a positive integer.");
  // Neither refused reading has touched the variable.
  EXPECT_EQ(small, 200);

  // Neither a negative number nor one past 64 bits slips in as a wrapped or cut value.
  uint64_t wide = 0;
  // "wide" is the largest 64-bit number and must pass; "over" is one more and must be refused.
  SmartMember::InitializeFrom(&wide, "wide", request);
  EXPECT_EQ(wide, UINT64_MAX);
  EXPECT_THAT(errorOf([&] { SmartMember::InitializeFrom(&wide, "minus", request); }),
              testing::HasSubstr("in the range [0..18446744073709551615]"));
  EXPECT_THAT(errorOf([&] { SmartMember::InitializeFrom(&wide, "over", request); }),
              testing::HasSubstr("in the range"));
  uint32_t u32 = 0;
  SmartMember::InitializeFrom(&u32, "long", request);
  EXPECT_EQ(u32, UINT32_MAX);
  uint16_t u16 = 0;
  EXPECT_THAT(errorOf([&] { SmartMember::InitializeFrom(&u16, "long", request); }),
              testing::HasSubstr("[0..65535]."));
  // Both limits belong to the range: 200 passes with an upper limit of 200 and fails with a lower
  // limit of 201.
  EXPECT_EQ(SmartMember::GetUintFrom("small", request, 100, 200), 200u);
  EXPECT_EQ(errorOf([&] { SmartMember::GetUintFrom("small", request, 201, 300); }),
            "Invalid URL attribute \"small\":  expected a positive integer in the range [201..300].");
}

TEST(SmartMemberTest, RealTextAndArrayAttributes)
{
  // Decoding turns %2C into a comma, + into a space and %26 into an ampersand, so "rate" is
  // "1,000.5" and "name" is "a b&c". An encoded ampersand does not start a new attribute.
  Request request("rate=1%2C000.5&bad=1.2.3&v_1=2.5&v_2=x&s_0=-7&s_1=70000&s_2=1.5&name=a+b%26c");
  double rate = 0;
  SmartMember::InitializeFrom(&rate, "rate", request);
  EXPECT_DOUBLE_EQ(rate, 1000.5);
  EXPECT_EQ(errorOf([&] { SmartMember::InitializeFrom(&rate, "bad", request); }),
            "Invalid URL attribute \"bad\":  expected a real number.");

  // Only the present elements change; the bad one stops the reading after those before it.
  double values[3] = {9, 9, 9};
  EXPECT_EQ(errorOf([&] { SmartMember::InitializeFrom(values, 3, "v", request); }),
            "Invalid URL attribute \"v_2\":  expected a real number.");
  // The request has no "v_0", so this element keeps its 9.
  EXPECT_EQ(values[0], 9);
  EXPECT_EQ(values[1], 2.5);
  EXPECT_EQ(values[2], 9);
  double two[2] = {9, 9};
  // With a count of 2 the unreadable "v_2" is never looked at, and the same request is read
  // without an error.
  SmartMember::InitializeFrom(two, 2, "v", request);
  EXPECT_EQ(two[0], 9);
  EXPECT_EQ(two[1], 2.5);

  int16_t shorts[3] = {1, 1, 1};
  // The elements are stored one by one, so the first two are already set when "1.5" is refused.
  EXPECT_EQ(errorOf([&] { SmartMember::InitializeFrom(shorts, 3, "s", request); }),
            "Invalid URL attribute \"s_2\":  expected an integer.");
  EXPECT_EQ(shorts[0], -7);
  // Signed elements are narrowed to their type: 70000 - 65536 = 4464.
  EXPECT_EQ(shorts[1], int16_t(70000 & 0xFFFF));

  SmartString text;
  SmartMember::InitializeFrom(text, "absent", request);
  // With the attribute absent, a null text stays null.
  EXPECT_TRUE(text.isNull());
  SmartMember::InitializeFrom(text, "name", request);
  EXPECT_EQ(text.compare("a b&c", true), 0);
}

// A request's real numbers are the protocol's: "." before the decimals whatever locale the program runs in.
TEST(SmartMemberTest, RealAttributesReadTheSameUnderEveryLocale)
{
  // Both values would reveal a reading bound to a locale with a decimal comma: "0.25" would give
  // 0, and "1000.5" would give 1000.
  Request request("rate=1%2C000.5&part=0.25");
  for (char const* name : {"de_DE.UTF-8", "tr_TR.UTF-8"}) {
    ScopedLocale const locale(name);
    if (!locale.isAvailable())
      GTEST_SKIP() << "this machine has no " << name << " locale";
    double rate = 0;
    double part = 0;
    SmartMember::InitializeFrom(&rate, "rate", request);
    SmartMember::InitializeFrom(&part, "part", request);
    EXPECT_DOUBLE_EQ(rate, 1000.5) << name;
    EXPECT_DOUBLE_EQ(part, 0.25) << name;
  }
}

TEST(SmartMemberTest, TokensAreReplacedByValues)
{
  XString text("#Total# and #Total#, #Flag#/#Other#, #Count#");
  // Every occurrence of the token is replaced, and the last argument asks for thousands
  // separators.
  SmartMember::Replace(text, "Total", uint32_t(1000000), true);
  // Without texts of its own, true is written as 1.
  SmartMember::Replace(text, "Flag", true, nullptr, nullptr);
  SmartMember::Replace(text, "Other", false, "yes", "no");
  // A token that does not occur leaves the text as it is.
  SmartMember::Replace(text, "Missing", uint8_t(3));
  SmartMember::Replace(text, "Count", uint64_t(1234567), false);
  EXPECT_STREQ(text, "1,000,000 and 1,000,000, 1/no, 1234567");

  XString money("#Price# #Small# #Note# #Empty# #Byte#");
  // Two decimals with separators: 1234.5 becomes "1,234.50".
  SmartMember::Replace(money, "Price", 1234.5, 2, true);
  SmartMember::Replace(money, "Small", uint16_t(65535), false);
  SmartMember::Replace(money, "Note", SmartString("noted"));
  // A null text replaces the token with nothing, which leaves the two spaces in a row in the
  // result.
  SmartMember::Replace(money, "Empty", SmartString());
  // Written as the number 255, not as the character with that code.
  SmartMember::Replace(money, "Byte", uint8_t(255));
  EXPECT_STREQ(money, "1,234.50 65535 noted  255");

  XString row("#v_0#;#v_1#;#v_2#");
  double const values[] = {1.5, 2.25};
  // Two elements with one decimal each. 2.25 is exactly halfway and is expected as "2.2", and
  // "#v_2#" stays because the count ends before it.
  SmartMember::ReplaceArray(row, "v", values, 2, 1, false);
  EXPECT_STREQ(row, "1.5;2.2;#v_2#");
}

TEST(SmartMemberTest, ArrayElementsAreSetByName)
{
  double values[2] = {0, 0};
  SmartMember::SetElement("v_1", 5.0, values, 2);
  EXPECT_EQ(values[1], 5.0);
  SmartMember::SetElement("v_x", 3.0, values, 2); // no number: index 0
  EXPECT_EQ(values[0], 3.0);
  // An array of 2 takes the indexes 0 and 1. "v_2" is just past the end, and "v_-1" is recognised
  // as negative instead of wrapping to a large index. A name without an underscore gets a message
  // of its own.
  EXPECT_EQ(errorOf([&] { SmartMember::SetElement("v_2", 5.0, values, 2); }),
            "Cannot set array element value: \"v_2\"'s index must be in the range [0 .. 1]");
  EXPECT_EQ(errorOf([&] { SmartMember::SetElement("v_-1", 5.0, values, 2); }),
            "Cannot set array element value: \"v_-1\"'s index must be in the range [0 .. 1]");
  EXPECT_EQ(errorOf([&] { SmartMember::SetElement("v", 5.0, values, 2); }),
            "Cannot set array element value:  \"v\" does not contain an array index.");

  XStringList paths("Notes~a", "NotesArchive~x");
  // A branch counts as modified when a listed path lies in it; with an empty list none does.
  EXPECT_TRUE(SmartMember::WillModifyBranch(paths, "Notes"));
  EXPECT_TRUE(SmartMember::WillModifyBranch(paths, "NotesArchive"));
  EXPECT_FALSE(SmartMember::WillModifyBranch(paths, "Other"));
  EXPECT_FALSE(SmartMember::WillModifyBranch(XStringList(), "Notes"));
}

TEST(SmartMemberTest, ValuesArePresentedAsTemporaryValueObjects)
{
  std::vector<Visit> visits;
  // The C++ type of the last argument decides which value class is made, hence the explicit types
  // here and the class names expected below.
  SmartMember::IterateValueRef(recordVisit, &visits, "s8", int8_t(-8));
  SmartMember::IterateValueRef(recordVisit, &visits, "u8", uint8_t(8));
  SmartMember::IterateValueRef(recordVisit, &visits, "s16", int16_t(-16));
  SmartMember::IterateValueRef(recordVisit, &visits, "u16", uint16_t(16));
  SmartMember::IterateValueRef(recordVisit, &visits, "s32", int32_t(-32));
  SmartMember::IterateValueRef(recordVisit, &visits, "u32", uint32_t(32));
  SmartMember::IterateValueRef(recordVisit, &visits, "s64", int64_t(-64));
  SmartMember::IterateValueRef(recordVisit, &visits, "u64", uint64_t(64));
  SmartMember::IterateValueRef(recordVisit, &visits, "d", 0.5);
  SmartMember::IterateValueRef(recordVisit, &visits, "text", SmartString("words"));
  std::vector<std::vector<std::string>> const expected = {
      {"s8", "SmartSint8Value", "-8"},    {"u8", "SmartUint8Value", "8"},
      {"s16", "SmartSint16Value", "-16"}, {"u16", "SmartUint16Value", "16"},
      {"s32", "SmartSint32Value", "-32"}, {"u32", "SmartUint32Value", "32"},
      {"s64", "SmartSint64Value", "-64"}, {"u64", "SmartUint64Value", "64"},
      {"d", "SmartDoubleValue", "0.500000"}, {"text", "SmartStringValue", "words"}};
  // An ASSERT, because the loop uses the same index for both lists and would read past the end if
  // there were more visits than expected rows.
  ASSERT_EQ(visits.size(), expected.size());
  for (size_t i = 0; i < visits.size(); ++i) {
    EXPECT_EQ(visits[i].name, expected[i][0]);
    EXPECT_EQ(visits[i].type, expected[i][1]);
    EXPECT_EQ(visits[i].value, expected[i][2]);
    // Linked nowhere and holding no name any more: the kept reference is the only one.
    EXPECT_FALSE(visits[i].child->hasParent());
    EXPECT_EQ(visits[i].child.getHandle()->count, 1u) << visits[i].name;
  }

  // A real child goes as it is, under its own name.
  xcptref<SmartObject> child(new SmartObject());
  modify(child)->setName("real");
  visits.clear();
  SmartMember::IterateValueRef(recordVisit, &visits, child);
  ASSERT_EQ(visits.size(), 1u);
  EXPECT_EQ(visits[0].name, "real");
  // The same object, not a temporary copy of it.
  EXPECT_TRUE(visits[0].child == child);
}

TEST(SmartMemberTest, OneTemporaryValueServesEveryArrayElement)
{
  std::vector<Visit> visits;
  // With a count of 0 the null array is accepted and nothing is presented.
  SmartMember::IterateArray(recordVisit, &visits, "Rate", nullptr, 0);
  EXPECT_TRUE(visits.empty());
  double const rates[] = {1.5, -2, 4};
  SmartMember::IterateArray(recordVisit, &visits, "Rate", rates, 3);
  ASSERT_EQ(visits.size(), 3u);
  EXPECT_EQ(visits[0].name, "Rate_0");
  EXPECT_EQ(visits[2].name, "Rate_2");
  // The text was taken during the second visit, so it still shows -2 although the shared object
  // has moved on to 4.
  EXPECT_EQ(visits[1].value, "-2.000000");
  EXPECT_TRUE(visits[0].child == visits[2].child);
  // The kept reference sees the last element's value.
  EXPECT_DOUBLE_EQ(visits[0].child->getDouble(nullptr), 4.0);
  visits.clear();
}

TEST(SmartMemberTest, SeveralValuesAreSetByPathInOneCall)
{
  xcptref<SmartObject> object(new SmartObject());
  // Paths and values pair up by position. The third path has no value and is left alone, so "c" is
  // never made, while "a~x" gets its parent on the way.
  SmartMember::SetValues(object, XStringList("a~x", "b", "c"), XStringList("1", "two"));
  EXPECT_STREQ(object->getXString("a~x"), "1");
  EXPECT_STREQ(object->getXString("b"), "two");
  EXPECT_FALSE(object->hasChild("c"));
}
