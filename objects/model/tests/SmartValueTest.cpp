#include "objects/model/SmartData.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartString.h"
#include "objects/model/SmartValue.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/database.h"
#include "platform/odb/tests/OdbServer.h"
#include "tests/support/TestFolder.h"
#include "utility/PInOut.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The "Value" line of a value class, written and read.
struct ValueLine
{
  bool (*write)(SmartObject const& value, PInOut& out);
  bool (*read)(SmartObject& value, PInOut& in);
};

template <class Class>
ValueLine lineOf()
{
  return {[](SmartObject const& value, PInOut& out) {
            return static_cast<Class const&>(value).writeConcreteMembers(out);
          },
          [](SmartObject& value, PInOut& in) { return static_cast<Class&>(value).read(in); }};
}

// One datum of every type, the class that holds it and the text it reads back as.
struct TypedCase
{
  SmartData datum;
  char const* type;
  char const* text;
  ValueLine line;
};

std::vector<TypedCase> typedCases()
{
  return {
      {SmartData(false), "SmartBooleanValue", "False", lineOf<SmartBooleanValue>()},
      {SmartData(-2.5), "SmartDoubleValue", "-2.500000", lineOf<SmartDoubleValue>()},
      {SmartData(1.25f), "SmartFloatValue", "1.250000", lineOf<SmartFloatValue>()},
      {SmartData(int8_t(-128)), "SmartSint8Value", "-128", lineOf<SmartSint8Value>()},
      {SmartData(int16_t(-32768)), "SmartSint16Value", "-32768", lineOf<SmartSint16Value>()},
      {SmartData(int32_t(-70000)), "SmartSint32Value", "-70000", lineOf<SmartSint32Value>()},
      {SmartData(INT64_MIN), "SmartSint64Value", "-9223372036854775808", lineOf<SmartSint64Value>()},
      {SmartData("line one\nline two"), "SmartStringValue", "line one\nline two", lineOf<SmartStringValue>()},
      {SmartData(uint8_t(255)), "SmartUint8Value", "255", lineOf<SmartUint8Value>()},
      {SmartData(uint16_t(65535)), "SmartUint16Value", "65535", lineOf<SmartUint16Value>()},
      {SmartData(uint32_t(4000000000u)), "SmartUint32Value", "4000000000", lineOf<SmartUint32Value>()},
      {SmartData(UINT64_MAX), "SmartUint64Value", "18446744073709551615", lineOf<SmartUint64Value>()},
  };
}

SmartData valueOf(xcptref<SmartObject> const& object)
{
  SmartData value;
  EXPECT_TRUE(object->get(nullptr, value));
  return value;
}

} // namespace

TEST(SmartValueTest, EveryTypeIsStoredInItsOwnClassThroughTheServer)
{
  OdbServer server;
  {
    database db;
    ASSERT_NE(db.open(server.configPath().c_str()), 0);
    xcptref<SmartObject> const top = rootOf(db);
    pessimistic_scheme.begin_transaction();
    for (TypedCase const& c : typedCases())
      modify(top)->addChild(c.type, SmartValue::CreateValue(c.datum));
    pessimistic_scheme.end_transaction();
  }
  database db;
  ASSERT_NE(db.open(server.configPath().c_str()), 0);
  xcptref<SmartObject> const top = rootOf(db);
  for (TypedCase const& c : typedCases()) {
    xcptref<SmartObject> const value = top->getChildWithName(c.type);
    ASSERT_FALSE(value.isNull()) << c.type;
    EXPECT_STREQ(value->getType(), c.type);
    EXPECT_TRUE(value->isDerivedFrom("SmartValue"));
    SmartData const read = valueOf(value);
    EXPECT_EQ(read.getType(), c.datum.getType()) << c.type;
    EXPECT_STREQ(read.getString(), c.text) << c.type;
  }
}

TEST(SmartValueTest, NewValuesAndTheEmptyDatum)
{
  EXPECT_TRUE(valueOf(new SmartBooleanValue()).getBoolean());
  EXPECT_EQ(valueOf(new SmartUint32Value()).getUint32(), 0u);
  EXPECT_STREQ(valueOf(new SmartStringValue()).getString(), "");
  EXPECT_STREQ(SmartObject::CreateOfType("SmartDoubleValue")->getType(), "SmartDoubleValue");
  // The base cannot be made by name.
  EXPECT_TRUE(SmartObject::CreateOfType("SmartValue").isNull());

  xcptref<SmartObject> const none = SmartValue::CreateValue(SmartData());
  EXPECT_TRUE(none->isOfType("SmartObject"));
  SmartData value;
  EXPECT_FALSE(none->get(nullptr, value));
}

TEST(SmartValueTest, AValueConvertsWhatItIsGivenToItsOwnType)
{
  xcptref<SmartObject> const small = SmartValue::CreateValue(SmartData(uint8_t(1)));
  SmartData own;
  EXPECT_TRUE(small->get("", own));
  EXPECT_EQ(own.getType(), SmartData::Uint8);
  modify(small)->setValue(nullptr, SmartData("300"));
  EXPECT_EQ(small->getUint8(""), 44); // 300 cut to 8 bits
  xcptref<SmartObject>::WriteAccess written(small);
  auto* value = static_cast<SmartValue*>(written.get());
  value->add(SmartData(uint8_t(250)));
  EXPECT_EQ(valueOf(small).getUint8(), 38); // wraps in its own width
  value->subtract(SmartData(int32_t(40)));
  EXPECT_EQ(valueOf(small).getUint8(), 254);

  // copyFrom takes another value's value in the own type; an object without one changes nothing.
  value->copyFrom(SmartValue::CreateValue(SmartData(7.9)));
  EXPECT_EQ(valueOf(small).getUint8(), 7);
  value->copyFrom(made());
  EXPECT_EQ(valueOf(small).getUint8(), 7);
}

TEST(SmartValueTest, CountersAreAddedToByName)
{
  xcptref<SmartObject> const parent(new SmartObject());
  EXPECT_EQ(SmartValue::AddToChild(parent, "hits", SmartData(int32_t(3))).getSint32(), 3);
  EXPECT_EQ(SmartValue::AddToChild(parent, "hits", SmartData(int32_t(3))).getSint32(), 6);
  EXPECT_EQ(parent->getSint32("hits"), 6);
  EXPECT_STREQ(parent->getChildWithName("hits")->getType(), "SmartSint32Value");

  // An ordinary object of that name is no counter: the value is set by name in its place,
  // and it hands its children to the new value.
  xcptref<SmartObject> const plain(new SmartObject());
  modify(plain)->addChild("kid", new SmartObject());
  modify(parent)->addChild("plain", plain);
  EXPECT_EQ(SmartValue::AddToChild(parent, "plain", SmartData(2.5)).getDouble(), 2.5);
  xcptref<SmartObject> const counter = parent->getChildWithName("plain");
  EXPECT_STREQ(counter->getType(), "SmartDoubleValue");
  EXPECT_TRUE(counter->hasChild("kid"));
}

TEST(SmartValueTest, ClearingABranchZeroesEveryValueInIt)
{
  xcptref<SmartObject> const root(new SmartObject());
  modify(root)->setValue("text", "words");
  modify(root)->setValue("deep~flag", true);
  modify(root)->setValue("deep~deeper~amount", 12.5);
  modify(root)->setValue("count", uint64_t(9));
  modify(root->getChildWithName("count"))->setValue("below", int16_t(-4));
  SmartValue::ClearValuesIn(root);
  EXPECT_STREQ(root->getXString("text"), "");
  EXPECT_FALSE(root->getBoolean("deep~flag"));
  EXPECT_EQ(root->getDouble("deep~deeper~amount"), 0.0);
  EXPECT_EQ(root->getUint64("count"), 0u);
  EXPECT_EQ(root->getSint16("count~below"), 0);
}

TEST(SmartValueTest, ComparatorReadsTheValueAtItsPath)
{
  xcptref<SmartObject> const object(new SmartObject());
  modify(object)->setValue("size", uint32_t(5));
  SmartData three(uint32_t(3));
  SmartData empty("");
  SmartData text("a");
  EXPECT_EQ(SmartValueComparator("size", &three).compare(object, nullptr), 1);
  // A missing value, a missing object and a null reference compare as the empty datum.
  EXPECT_EQ(SmartValueComparator("missing", &empty).compare(object, nullptr), 0);
  EXPECT_EQ(SmartValueComparator("missing", &text).compare(object, nullptr), -1);
  EXPECT_EQ(SmartValueComparator("size", &text).compare(xcptref<SmartObject>(), nullptr), -1);
  EXPECT_EQ(SmartValueComparator().compare(object, nullptr), 0);
}

TEST(SmartValueTest, ValueLinesRoundTripThroughAnExportFile)
{
  std::string const path = TestFolder::make("values") + "/values.txt";
  std::vector<TypedCase> const cases = typedCases();
  {
    PInOut out;
    ASSERT_TRUE(out.openForWrite(path.c_str(), 1, false));
    for (TypedCase const& c : cases) {
      xcptref<SmartObject> const value = SmartValue::CreateValue(c.datum);
      EXPECT_TRUE(c.line.write(*value.operator->(), out)) << c.type;
      out.write("Next");
    }
    out.close();
  }
  PInOut in;
  ASSERT_TRUE(in.openForRead(path.c_str()));
  for (TypedCase const& c : cases) {
    xcptref<SmartObject> const value = SmartObject::CreateOfType(c.type);
    ASSERT_TRUE(in.isCmd("Value"));
    // The read takes the value's lines and stops at the first other one.
    EXPECT_TRUE(c.line.read(*modify(value), in));
    EXPECT_TRUE(in.isCmd("Next")) << c.type;
    in.readLine();
    EXPECT_STREQ(valueOf(value).getString(), c.text) << c.type;
  }
}

TEST(SmartValueTest, AStringValueSharesItsStringOnRequest)
{
  xcptref<SmartObject> const value = SmartValue::CreateValue(SmartData("first"));
  SmartString shared;
  {
    xcptref<SmartObject>::ReadAccess read(value);
    static_cast<SmartStringValue const*>(read.get())->shareString(shared);
  }
  EXPECT_EQ(shared.compare("first", true), 0);
  shared.set("a much longer text than the first one was");
  EXPECT_STREQ(valueOf(value).getString(), "a much longer text than the first one was");
}
