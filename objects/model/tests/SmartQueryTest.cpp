#include "objects/model/SmartManager.h"
#include "objects/model/SmartQuery.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/metaobject.h"
#include "platform/odb/tests/OdbServer.h"
#include "utility/XString.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

xcptref<SmartQueryElement> element(char const* name, SmartQueryElement::OperatorType op, char const* value,
                                   SmartQueryElement::LogicType logic = SmartQueryElement::kAnd)
{
  xcptref<SmartQueryElement> made(new SmartQueryElement());
  xcptref<SmartQueryElement>::WriteAccess setting(made);
  setting->setElementName(name);
  setting->setOperator(op);
  setting->setLogic(logic);
  if (value)
    setting->setQueryValue(value);
  return made;
}

bool test(xcptref<SmartQueryElement> const& e, char const* candidate)
{
  XString text(candidate);
  return e->evaluate(text);
}

} // namespace

TEST(SmartQueryTest, ElementsCompareTextsWithTheirOperators)
{
  using E = SmartQueryElement;
  struct Case {
    E::OperatorType op;
    char const* value;
    char const* candidate;
    bool expected;
  } const cases[] = {
    {E::kContains, "abc", "XABCX", true}, {E::kContains, "abc", "xabcx", true}, {E::kContains, "abc", "ab", false},
    {E::kBeginsWith, "abc", "abcx", true}, {E::kBeginsWith, "abc", "xabc", false},
    {E::kGreaterOrEqual, "100", "99", true}, {E::kLess, "100", "099", true}, {E::kEqual, "abc", "ABC", true},
    {E::kEqual, "abc", "abc", false}, {E::kNotEqual, "a", "B", true}, {E::kGreater, "a", "B", true},
    {E::kLessOrEqual, "b", "B", true}, {E::OperatorType(8), "a", "A", false},
    {E::kEqual, "*", "", true}, {E::kEqual, "", "", false}, {E::kEqual, "a", "", false},
  };
  for (Case const& c : cases)
    EXPECT_EQ(test(element("x", c.op, c.value), c.candidate), c.expected) << c.op << " " << c.value << " " << c.candidate;
}

TEST(SmartQueryTest, QueriesJoinTheirElementsLeftToRightOnObjectsAndSessions)
{
  OdbServer server;
  SmartManager session;
  session.connect(server.configPath().c_str(), false, nullptr);
  {
    SmartTransaction writing(session);
    session.set("msg~Subject", "Quarterly Report");
    session.set("msg~Body", "numbers inside");
  }
  xcptref<SmartObject> const message = session.getObject("msg");
  using E = SmartQueryElement;
  auto const query = [](std::initializer_list<xcptref<E>> elements) {
    xcptref<SmartQuery> made(new SmartQuery());
    for (xcptref<E> const& e : elements)
      modify(made)->addElement(e);
    return made;
  };
  // (a or b) and c
  auto const joined = query({element("Subject", E::kContains, "memo", E::kOr),
                             element("Body", E::kContains, "NUMBERS"), element("Subject", E::kBeginsWith, "quart")});
  EXPECT_TRUE(joined->evaluate(message));
  {
    SmartTransaction storing(session);
    session.set("queries~joined", xcptref<SmartObject>(joined));
  }
  SmartManager reader;
  reader.connect(server.configPath().c_str(), false, nullptr);
  xcptref<SmartQuery> const stored = reader.getObject("queries~joined");
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->evaluate(reader.getObject("msg")));
  modify(modify(stored)->getElement(2))->setQueryValue("report");
  EXPECT_FALSE(stored->evaluate(reader.getObject("msg")));
  auto const missing = query({element("Absent", E::kEqual, "x")});
  EXPECT_FALSE(missing->evaluate(message));
  EXPECT_TRUE(query({element("Absent", E::kEqual, "*")})->evaluate(message));
  EXPECT_FALSE(query({element("", E::kEqual, "*")})->evaluate(message));
  EXPECT_FALSE(query({})->evaluate(message));
  EXPECT_TRUE(query({element("msg~Subject", E::kEqual, "quarterly report")})->evaluate(session));
  XString candidate("REPORT");
  EXPECT_TRUE(query({element("", E::kEqual, "report")})->evaluate(candidate));

  // A gap in the element names ends the evaluation; getElement goes by the count.
  xcptref<SmartQuery> const gap(new SmartQuery());
  modify(gap)->addChild("Elem_0", element("Subject", E::kContains, "report"));
  modify(gap)->addChild("Elem_2", element("Subject", E::kEqual, "nothing"));
  modify(gap)->setValue("Count", uint32_t(3));
  EXPECT_TRUE(gap->evaluate(message));
  EXPECT_TRUE(modify(gap)->getElement(2));
  EXPECT_FALSE(modify(gap)->getElement(3));

  auto const placeholders = query({element("Subject", E::kContains, "value"), element("Body", E::kContains, "abc"),
                                   element("Body", E::kContains, "value")});
  modify(placeholders)->setAllQueryValues("num");
  EXPECT_STREQ(modify(modify(placeholders)->getElement(0))->getQueryValue(), "num");
  EXPECT_STREQ(modify(modify(placeholders)->getElement(2))->getQueryValue(), "value");
}

// Evaluating reads the elements: two sessions evaluate one stored query at the same time, each in
// a transaction that keeps its locks, and neither waits for the other.
TEST(SmartQueryTest, EvaluatingOnlyReadsTheElements)
{
  OdbServer server;
  {
    SmartManager writer;
    writer.connect(server.configPath().c_str(), false, nullptr);
    SmartTransaction storing(writer);
    xcptref<SmartQuery> const made(new SmartQuery());
    modify(made)->addElement(element("", SmartQueryElement::kContains, "port"));
    writer.set("queries~q", xcptref<SmartObject>(made));
  }
  SmartManager first;
  first.connect(server.configPath().c_str(), false, nullptr);
  uint32_t const savedWait = pessimistic_metaobject::lock_timeout_ms.exchange(200);
  XString candidate("REPORT");
  {
    SmartTransaction holding(first);
    EXPECT_TRUE(xcptref<SmartQuery>(first.getObject("queries~q"))->evaluate(candidate));
    std::thread other([&] {
      SmartManager second;
      second.connect(server.configPath().c_str(), false, nullptr);
      SmartTransaction evaluating(second);
      XString mine("PORTS");
      try {
        EXPECT_TRUE(xcptref<SmartQuery>(second.getObject("queries~q"))->evaluate(mine));
      } catch (std::exception const& e) {
        ADD_FAILURE() << e.what();
      }
    });
    other.join();
  }
  pessimistic_metaobject::lock_timeout_ms = savedWait;
  first.detach();
}
