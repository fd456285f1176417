/*
 * Checks how xcptref counts references, treats null, takes its locks and reports bad casts. The
 * tests read the count straight from the object handle and ask object_monitor::global_cs whether
 * the calling thread still holds it, so a leaked count or lock shows at once. TaskCacheSlot puts a
 * RecordingCache in the task's slot, through which write accesses are observed.
 */
#include "objects/model/SmartException.h"
#include "objects/model/tests/OrvickTestClasses.h"
#include "objects/model/tests/SmartObjectTestSupport.h"
#include "objects/model/xcptref.h"
#include "platform/odb/persistent_string.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes the reference by const reference, so that asking for the count does not raise it.
uint32_t countOf(xcptref<TestRecord> const& r)
{
  return r.getHandle()->count;
}

// A task cache that notes what it is told.
class RecordingCache : public SmartTaskCache
{
public:
  void add(object_handle* handle) override { written.push_back(handle); }
  std::vector<object_handle*> written;
};

// Installs a task cache for the calling task while it lives.
class TaskCacheSlot
{
public:
  // Null is allowed and means that the task has no cache. The slot does not own the cache, which
  // must outlive it.
  explicit TaskCacheSlot(cache_manager* cache) : previous(task_internals::tlsIndex)
  {
    task_internals::tlsIndex = cache;
  }
  ~TaskCacheSlot() { task_internals::tlsIndex = previous; }

private:
  cache_manager* previous;
};

} // namespace

TEST(XcptrefTest, CountsFollowCopiesAssignmentsAndDestruction)
{
  // The counter is shared by all tests, so only the difference from here on means anything.
  int const destroyedBefore = TestRecord::destroyed;
  xcptref<TestRecord> first(new TestRecord());
  // The plain handle adds no count and can still be asked after first has been moved from.
  object_handle* handle = first.getHandle();
  EXPECT_EQ(countOf(first), 1u);
  {
    xcptref<TestRecord> second(first);
    EXPECT_EQ(countOf(first), 2u);
    xcptref<SmartObject> widened = second; // another T, the same handle
    EXPECT_EQ(countOf(first), 3u);
    widened = first; // the handle it already holds
    EXPECT_EQ(countOf(first), 3u);
    second = nullptr;
    EXPECT_EQ(countOf(first), 2u);
    // A move hands the count over: widened and moved hold the object now, so it stays at 2.
    xcptref<TestRecord> moved(std::move(first));
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(handle->count, 2u);
    // That makes three holders. The end of the block drops widened and moved, which leaves 1.
    first = moved;
  }
  EXPECT_EQ(handle->count, 1u);
  EXPECT_EQ(TestRecord::destroyed, destroyedBefore);
  first = static_cast<TestRecord*>(nullptr); // the last reference goes: the object with it
  EXPECT_EQ(TestRecord::destroyed, destroyedBefore + 1);
}

TEST(XcptrefTest, NullReferencesCopyCompareAndDestroyQuietly)
{
  xcptref<TestRecord> none;
  xcptref<TestRecord> copy(none);
  xcptref<SmartObject> other = none;
  EXPECT_TRUE(copy == none);
  EXPECT_TRUE(other == nullptr);
  EXPECT_FALSE(static_cast<bool>(copy));

  xcptref<TestRecord> held(new TestRecord());
  object_handle* handle = held.getHandle();
  // Keeps the object alive, so that its handle may still be read after held lets go.
  xcptref<TestRecord> keeper(held);
  held = none;
  EXPECT_TRUE(held.isNull());
  EXPECT_EQ(handle->count, 1u);
  EXPECT_FALSE(held == keeper);
}

TEST(XcptrefTest, NullAccessThrowsErrorZeroAndHoldsNoLock)
{
  xcptref<TestRecord> none;
  // The throw comes from the arrow itself, before the member is touched.
  SmartException const read = caught([&] { (void)none->u32; });
  EXPECT_STREQ(read.what(), "NULL SmartRef read dereference");
  EXPECT_EQ(read.getErrorID(), 0u);
  EXPECT_FALSE(object_monitor::global_cs.is_held_by_caller());

  SmartException const write = caught([&] { modify(none)->u32 = 1; });
  EXPECT_STREQ(write.what(), "NULL SmartRef write dereference");
  EXPECT_EQ(write.getErrorID(), 0u);

  // An access made from a plain pointer has a message of its own.
  SmartException const own = caught([] { xcptref<TestRecord>::WriteAccess access(static_cast<TestRecord*>(nullptr)); });
  EXPECT_STREQ(own.what(), "NULL SmartObject pointer write dereference");
  EXPECT_FALSE(object_monitor::global_cs.is_held_by_caller());
}

TEST(XcptrefTest, AccessesReachTheObjectAndWritesReportToTheTaskCache)
{
  xcptref<TestRecord> record(new TestRecord());
  object_handle* handle = record.getHandle();

  // Without a cache the write still takes its access.
  {
    TaskCacheSlot slot(nullptr);
    modify(record)->u32 = 7;
  }
  EXPECT_EQ(record->u32, 7u);
  EXPECT_EQ(handle->count, 1u); // the accesses gave their counts back

  RecordingCache cache;
  {
    TaskCacheSlot slot(&cache);
    EXPECT_EQ(record->u32, 7u);
    EXPECT_TRUE(cache.written.empty()); // reads are not reported
    modify(record)->s32 = -2;
    // Starting from the object's own pointer, the access still reports the object's handle. The
    // cache therefore gets the same handle twice, once for each write access.
    xcptref<TestRecord>::WriteAccess own(static_cast<TestRecord*>(handle->obj));
    own->u16 = 3;
  }
  ASSERT_EQ(cache.written.size(), 2u);
  EXPECT_EQ(cache.written[0], handle);
  EXPECT_EQ(cache.written[1], handle);
  EXPECT_EQ(record->s32, -2);

  // The guard operations one by one, as the inline steps.
  xcptref<TestRecord>::Guard guard;
  // Used by hand, beginRead() has to be paired with endRead(), which gives back what the guard
  // took.
  record.beginRead(guard);
  EXPECT_EQ(xcptref<TestRecord>::accessedObject(guard)->u16, 3);
  EXPECT_GE(handle->count, 2u); // the guard's own count (and the lock's)
  xcptref<TestRecord>::endRead(guard);
  EXPECT_EQ(handle->count, 1u);

  // A reference made from a handle with the lock left held for the caller.
  xcptref<SmartObject> locked = xcptref<SmartObject>::constructFromHandleLocked(handle);
  EXPECT_TRUE(object_monitor::global_cs.is_held_by_caller());
  EXPECT_EQ(handle->count, 2u);
  locked.releaseAndUnlock();
  EXPECT_FALSE(object_monitor::global_cs.is_held_by_caller());
  EXPECT_TRUE(locked.isNull());
  EXPECT_EQ(handle->count, 1u);
}

TEST(XcptrefTest, TypecastErrorNamesClassPathAndTarget)
{
  // A String has a handle but is no SmartObject, so a fixed text stands where the path would be.
  ref<String> text = String::create("t");
  SmartException const foreign =
      caught([&] { ThrowBadXcptRefTypecast(text.get_handle(), TestRecord::self_class); });
  EXPECT_STREQ(foreign.what(),
               "Bad SmartRef typecast: casting a \"String\" at \"<not a SmartObject>\" to a \"TestRecord\".");
  EXPECT_EQ(foreign.getErrorID(), 12u);

  xcptref<TestRecord> named(new TestRecord());
  modify(named)->setName("Invoice");
  SmartException const smart =
      caught([&] { ThrowBadXcptRefTypecast(named.getHandle(), TestSubRecord::self_class); });
  // With no parent, the path is just the object's name.
  EXPECT_STREQ(smart.what(),
               "Bad SmartRef typecast: casting a \"TestRecord\" at \"Invoice\" to a \"TestSubRecord\".");
  EXPECT_EQ(smart.getErrorID(), 12u);

  // An object that was never named has no path, and still gets the typecast error.
  xcptref<TestRecord> unnamed(new TestRecord());
  SmartException const anonymous =
      caught([&] { ThrowBadXcptRefTypecast(unnamed.getHandle(), TestSubRecord::self_class); });
  EXPECT_STREQ(anonymous.what(), "Bad SmartRef typecast: casting a \"TestRecord\" at \"\" to a \"TestSubRecord\".");

  // The text is passed on unchanged, with error number 0 where the typecast errors carry 12.
  SmartException const bad = caught([] { ThrowBadRef("gone"); });
  EXPECT_STREQ(bad.what(), "gone");
  EXPECT_EQ(bad.getErrorID(), 0u);
}
