// Objects in memory: a tree that nobody holds any longer is freed whole, whatever made it (values
// set by path, clones, imports, collections, collectors), while an object still held outlives
// the parts of its tree that go.
#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartCollector.h"
#include "objects/model/SmartConstructionHold.h"
#include "objects/model/SmartManager.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// A class whose constructor builds its own values and children.
class SelfBuiltRecord : public SmartObject
{
  SMART_CLASS(SelfBuiltRecord, SmartObject)

public:
  explicit SelfBuiltRecord(char const* note);
};

SelfBuiltRecord::SelfBuiltRecord(char const* note) : SelfBuiltRecord()
{
  SmartConstructionHold const hold(this);
  xcptref<SelfBuiltRecord>::WriteAccess const self(this);
  setValue("note", note);
  addChild("child", xcptref<SmartObject>(new SmartObject()));
}

bool SelfBuiltRecord::write(char const*, GOODSinOut&)
{
  return true;
}

SMART_REGISTER_CLASS(SelfBuiltRecord)

namespace {

// Weak references to every object of a tree, its child sets and their members: none keeps
// anything, so each tells whether its object is still there.
class Watched
{
public:
  explicit Watched(xcptref<SmartObject> const& top) { watch(top.getHandle()); }

  size_t size() const { return handles.size(); }
  size_t alive() const
  {
    size_t count = 0;
    for (weak_ref<object> const& handle : handles)
      count += handle.lock() ? 1 : 0;
    return count;
  }

private:
  // Every object that the top reaches through counted references: objects, child sets, their
  // pages and members.
  void watch(object_handle* handle)
  {
    if (!handle)
      return;
    for (weak_ref<object> const& seen : handles)
      if (seen.get_handle() == handle)
        return;
    handles.emplace_back(handle);
    read_guard<object> const reading(handle);
    char const* const image = reinterpret_cast<char const*>(reading.get());
    for (stored_field const& s : reading->cls->stored_fields()) {
      field_descriptor const& f = *s.field;
      if (f.type != fld_reference || f.weak)
        continue;
      size_t const items = f.n_items ? f.n_items : reading->cls->varying_count(reading->size);
      for (size_t i = 0; i < items; ++i)
        watch(*reinterpret_cast<object_handle* const*>(image + f.offset + i * f.size));
    }
  }

  std::vector<weak_ref<object>> handles;
};

} // namespace

TEST(TransientLifetimeTest, ADroppedTreeIsFreedWhateverMadeIt)
{
  XStringList const names("x", "y", "z");
  struct Case
  {
    char const* what;
    std::function<xcptref<SmartObject>()> make;
  } const cases[] = {
    {"values set by path",
     [] {
       xcptref<SmartObject> const top = made();
       for (int i = 0; i < 20; ++i)
         modify(top)->setValue(("a~b" + std::to_string(i) + "~c").c_str(), int32_t(i));
       return top;
     }},
    {"a deep clone", [] { return parentWith({"a", "b", "a"})->deepClone(true); }},
    {"a clone of a record with children",
     [] {
       xcptref<SmartObject> const record(new TestRecord());
       modify(record)->addChild("kid", xcptref<SmartObject>(new TestRecord()));
       return record->deepClone(false);
     }},
    {"an import",
     [] {
       XString text;
       parentWith({"p", "q"})->exportTo(text);
       SmartManager session;
       return session.importFrom(text, nullptr, nullptr);
     }},
    {"a collection", [&names] { return SmartObject::CreateCollectionFrom(names); }},
    {"a collector",
     [] {
       xcptref<SmartObject> const parent = parentWith({"n_1", "n_2", "m"});
       return xcptref<SmartObject>(SmartCollector::CollectChildrenWithBaseName(parent, "n").get_handle());
     }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    xcptref<SmartObject> made = c.make();
    ASSERT_FALSE(made.isNull());
    Watched const watched(made);
    EXPECT_GT(watched.size(), 2u);
    EXPECT_EQ(watched.alive(), watched.size());
    made = nullptr;
    EXPECT_EQ(watched.alive(), 0u);
  }
}

TEST(TransientLifetimeTest, ManyTreesMadeAndDroppedLeaveNothing)
{
  int const before = TestRecord::destroyed;
  for (int i = 0; i < 500; ++i) {
    xcptref<SmartObject> const record(new TestRecord());
    modify(record)->addChild("child", xcptref<SmartObject>(new TestRecord()));
    modify(record)->setValue("a~b", int32_t(i));
    xcptref<SmartObject> const copy = record->deepClone(true);
  }
  EXPECT_EQ(TestRecord::destroyed - before, 4 * 500);
}

// What a tree holds goes with it; what is held from outside stays, without its parent.
TEST(TransientLifetimeTest, AChildHeldAloneOutlivesItsTreeAndKeepsItsName)
{
  xcptref<SmartObject> top = parentWith({"kept", "other"});
  xcptref<SmartObject> const kept = top->getChildWithName("kept");
  modify(kept)->addChild("below", made());
  weak_ref<object> const topGone(top.getHandle());
  weak_ref<object> const otherGone(top->getChildWithName("other").getHandle());
  top = nullptr;

  EXPECT_FALSE(topGone.lock());
  EXPECT_FALSE(otherGone.lock());
  EXPECT_STREQ(nameOf(kept), "kept");
  EXPECT_FALSE(kept->hasParent());
  EXPECT_FALSE(kept->getChildWithName("below").isNull());
  EXPECT_EQ(kept->getChildWithName("below")->getParent(1), kept);
}

// A set member names its object and the object knows its name through the member: the two go
// together once nothing else holds either, set or no set.
TEST(TransientLifetimeTest, ANamedObjectAndItsMemberGoTogether)
{
  xcptref<SmartObject> named = made();
  modify(named)->setName("alone");
  weak_ref<object> const gone(named.getHandle());
  named = nullptr;
  EXPECT_FALSE(gone.lock());

  xcptref<SmartObject> const parent = parentWith({"child"});
  weak_ref<object> const child(parent->getChildWithName("child").getHandle());
  EXPECT_TRUE(modify(parent)->deleteChild(xcptref<SmartObject>(child.lock().get_handle())));
  EXPECT_FALSE(child.lock());
}

// The references that a constructor takes to its own object (for its child set, its values and
// its own access) would free it half-built; under a hold they leave it to its maker, whose
// reference is then the only one.
TEST(TransientLifetimeTest, AConstructorBuildsItsOwnChildrenUnderAHold)
{
  xcptref<SmartObject> record(new SelfBuiltRecord("hello"));
  EXPECT_EQ(record->getXString("note"), "hello");
  EXPECT_EQ(record->getChildWithName("child")->getParent(1), record);
  Watched const watched(record);
  EXPECT_GT(watched.size(), 3u);
  record = nullptr;
  EXPECT_EQ(watched.alive(), 0u);
}
