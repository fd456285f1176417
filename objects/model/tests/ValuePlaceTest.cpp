/*
 * Compares SmartValuePlace, a reader bound to one class and one name, with the plain read by name.
 * shaped() builds an object, the place and get() each read it, and answer() turns a result into
 * one text, so that found-or-not and value are checked together. One place is used over many
 * differently built objects, so the order of those objects is part of the test. The later tests
 * cover names with other meanings, a read during a SmartChildLookup, and getEach() over a list,
 * with and without a child that cannot be read.
 */
#include "objects/model/SmartValuePlace.h"

#include "objects/model/SmartChildLookup.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/SmartValue.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "platform/odb/metaobject.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Shape = std::function<void(SmartObject&)>;

// What a read answers, in one text: found or not, and the value.
std::string answer(bool found, SmartData const& value)
{
  // The value is put in for a miss too, so "none 0" also checks that the caller's starting zero is
  // what it finds afterwards.
  return (found ? "found " : "none ") + std::string(value.getString());
}

std::string byName(xcptref<SmartObject> const& object, char const* name)
{
  SmartData value{uint32_t(0)};
  bool const found = object->get(name, value);
  return answer(found, value);
}

// The write access lives until the function returns, so shape gets an object already open for
// writing and must not keep the reference.
xcptref<SmartObject> shaped(xcptref<SmartObject> object, Shape const& shape)
{
  xcptref<SmartObject>::WriteAccess const write(object);
  write->setName("item");
  shape(*write);
  return object;
}

} // namespace

// One reader over objects whose sets differ from one to the next: each answers as a read by name.
TEST(ValuePlaceTest, AnswersAsAReadByNameWhereverTheMemberStands)
{
  struct Case
  {
    char const* name;
    // Puts a TestRecord before the place, which is bound to SmartObject's class.
    bool otherClass;
    // The members put in, in order; a value of no type stands for a node.
    std::vector<std::pair<char const*, SmartData>> members;
    char const* expected;
  };
  SmartData const node;
  // The order counts, because a position left over from the case before would mislead. Sent stands
  // third in "after other names", then alone, where a third member does not exist. After the case
  // with 9 and 10 it was second, so trusting that in the next case would give 17, not 16.
  Case const cases[] = {
    {"first of the set", false, {{"Sent", uint32_t(5)}, {"To", "x"}}, "found 5"},
    {"the same place again", false, {{"Sent", uint32_t(6)}, {"X", "x"}}, "found 6"},
    {"after other names", false, {{"A", "a"}, {"B", uint32_t(1)}, {"Sent", uint32_t(7)}}, "found 7"},
    {"first of the set where the last one had it later", false, {{"Sent", uint32_t(8)}}, "found 8"},
    {"two members of the name", false, {{"A", "a"}, {"Sent", uint32_t(9)}, {"Sent", uint32_t(10)}}, "found 9"},
    {"two members of the name, the first where the last one had it", false,
     {{"Sent", uint32_t(16)}, {"Sent", uint32_t(17)}}, "found 16"},
    {"a longer name at its place", false, {{"A", "a"}, {"SentAt", uint32_t(11)}}, "none 0"},
    {"a name before it at its place", false, {{"A", "a"}, {"Se", uint32_t(12)}, {"Sent", uint32_t(13)}}, "found 13"},
    {"a node of the name", false, {{"Sent", node}}, "none 0"},
    {"no value of the name", false, {{"To", "x"}}, "none 0"},
    {"no child set", false, {}, "none 0"},
    {"an object of another class", true, {{"Sent", uint32_t(14)}}, "found 14"},
    {"a text", false, {{"Sent", "15"}}, "found 15"},
  };
  SmartValuePlace place(SmartObject::self_class, "Sent");
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    xcptref<SmartObject> const object = shaped(c.otherClass ? xcptref<SmartObject>(new TestRecord()) : made(),
                                               [&](SmartObject& o) {
                                                 // addChild() lets two children of one name stand
                                                 // side by side, which the cases with a repeated Sent
                                                 // need.
                                                 for (auto const& [name, value] : c.members)
                                                   o.addChild(name, value.getType() == SmartData::None
                                                                      ? made()
                                                                      : SmartValue::CreateValue(value));
                                               });
    SmartData value{uint32_t(0)};
    bool const found = place.get(object, value);
    EXPECT_EQ(answer(found, value), c.expected);
    // The literal fixes the answer itself, and this second check ties it to get().
    EXPECT_EQ(answer(found, value), byName(object, "Sent"));
  }
}

// Names the class or get() answers otherwise are read by name, as are the lookups under way.
TEST(ValuePlaceTest, NamesThatAreNotSetMembersAreReadByName)
{
  xcptref<SmartObject> const record = shaped(xcptref<SmartObject>(new TestRecord()), [](SmartObject& o) {
    // This is above the largest int32_t, so a detour through a signed type would show.
    o.setValue("U32", uint32_t(4000000000u));
    o.setValue("Lines_1", "second line");
    o.setValue("B~Inner", "inner");
  });
  for (char const* name : {"U32", "Lines_1", "Name", "B~Inner", ""}) {
    SCOPED_TRACE(name);
    SmartValuePlace place(TestRecord::self_class, name);
    SmartData value{uint32_t(0)};
    bool const found = place.get(record, value);
    EXPECT_EQ(answer(found, value), byName(record, name));
  }
  xcptref<SmartObject> const item = shaped(made(), [](SmartObject& o) { o.setValue("Sent", uint32_t(3)); });
  SmartValuePlace place(SmartObject::self_class, "Sent");
  xcptref<SmartObject>::ReadAccess const reading(item);
  // The lookup is built from the read access, so both are alive while the place reads the same
  // object.
  SmartChildLookup const lookup(reading);
  SmartData value{uint32_t(0)};
  // answer() takes value by reference, so it sees what get() stored whichever argument is
  // evaluated first.
  EXPECT_EQ(answer(place.get(item, value), value), "found 3");
}

// Each child's value in turn, as get() reads it, and `absent` for a null child or one without it.
TEST(ValuePlaceTest, EachChildsValueInTurn)
{
  auto child = [](Shape const& shape) { return SmartObject::NamedChild{"item", shaped(made(), shape)}; };
  std::vector<SmartObject::NamedChild> const children = {
    child([](SmartObject& o) { o.setValue("Sent", uint32_t(5)); }),
    SmartObject::NamedChild{"none", nullptr},
    child([](SmartObject& o) { o.setValue("To", "x"); }),
    child([](SmartObject& o) {
      o.setValue("A", "a");
      o.setValue("Sent", uint32_t(7));
    }),
    child([](SmartObject& o) { o.setValue("Sent", uint32_t(9)); }),
  };
  SmartValuePlace place(SmartObject::self_class, "Sent");
  std::vector<SmartData> values;
  SmartTransaction reading;
  // The default 1 is no child's Sent, so each 1 in the result marks a null child or one without
  // the name.
  EXPECT_EQ(place.getEach(children, SmartData{uint32_t(1)}, values), nullptr);
  std::vector<uint32_t> read;
  for (SmartData const& value : values)
    read.push_back(value.getUint32());
  EXPECT_EQ(read, (std::vector<uint32_t>{5, 1, 1, 7, 9}));
}

// A child that cannot be read (another task holds its write lock past the wait's limit) ends the
// reads: the values before it are kept and its failure is given back.
TEST(ValuePlaceTest, EachChildUntilOneCannotBeRead)
{
  auto child = [](uint32_t sent) {
    return SmartObject::NamedChild{"item", shaped(made(), [sent](SmartObject& o) { o.setValue("Sent", sent); })};
  };
  std::vector<SmartObject::NamedChild> const children = {child(1), child(2), child(3)};
  std::promise<void> written;
  std::promise<void> read;
  std::shared_future<void> const done = read.get_future().share();
  // The writer keeps its transaction, and with it the lock on the second child, until the reader
  // signals that it has finished.
  std::thread writer([&] {
    SmartTransaction writing;
    modify(children[1].child)->setValue("To", "x");
    written.set_value();
    done.wait();
  });
  written.get_future().wait();
  // The limit is shared by all tasks, so the former value is put back after the read.
  uint32_t const savedWait = pessimistic_metaobject::lock_timeout_ms.exchange(100);
  SmartValuePlace place(SmartObject::self_class, "Sent");
  std::vector<SmartData> values;
  std::exception_ptr failure;
  {
    SmartTransaction reading;
    failure = place.getEach(children, SmartData{uint32_t(0)}, values);
  }
  pessimistic_metaobject::lock_timeout_ms = savedWait;
  // The writer must be released and joined before the ASSERT below, which may leave the function:
  // destroying a joinable std::thread ends the process.
  read.set_value();
  writer.join();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].getUint32(), 1u);
  EXPECT_THROW(std::rethrow_exception(failure), std::exception);
}
