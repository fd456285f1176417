/*
 * Checks a map from 32-bit numbers to handle pointers: hits, misses, the count, the walk over its
 * entries and the refilling of erased places. Each test fills an index of its own with made-up
 * handles, addresses inside a local vector, so the tests share no state.
 */
#include "platform/odb/handle_index.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The index only keeps the pointers: any distinct addresses serve as handles.
object_handle* fakeHandle(std::vector<char>& storage, size_t i)
{
  return reinterpret_cast<object_handle*>(&storage[i]);
}

// Indexes on both sides of page edges, in the first pages and far out, with gaps between.
TEST(HandleIndexTest, FindsWhatWasPutAndNothingElse)
{
  // The edges lie at multiples of 1024: 65536 + 1023 = 66559 ends one page and 66560 begins the
  // next. Keep the list ascending, since the walk below is compared with it place by place.
  std::vector<uint32_t> const indexes = {65536, 65537, 66559, 66560, 67583, 1u << 24, (1u << 24) + 1023};
  std::vector<char> storage(indexes.size());
  handle_index index;
  for (size_t i = 0; i < indexes.size(); ++i)
    index.insert(indexes[i], fakeHandle(storage, i));
  EXPECT_EQ(index.size(), indexes.size());
  for (size_t i = 0; i < indexes.size(); ++i)
    EXPECT_EQ(index.find(indexes[i]), fakeHandle(storage, i)) << indexes[i];
  for (uint32_t absent : {0u, 65535u, 65538u, 66558u, 66561u, (1u << 24) - 1, (1u << 24) + 1024, 0xFFFFFFFFu})
    EXPECT_EQ(index.find(absent), nullptr) << absent;

  std::vector<std::pair<uint32_t, object_handle*>> seen;
  index.for_each([&](uint32_t at, object_handle* handle) { seen.emplace_back(at, handle); });
  ASSERT_EQ(seen.size(), indexes.size());
  for (size_t i = 0; i < indexes.size(); ++i)
    EXPECT_EQ(seen[i], std::make_pair(indexes[i], fakeHandle(storage, i)));
}

TEST(HandleIndexTest, ErasedIndexesAreEmptyAndCanBeFilledAgain)
{
  std::vector<char> storage(3);
  handle_index index;
  index.insert(70000, fakeHandle(storage, 0));
  index.insert(70001, fakeHandle(storage, 1));
  index.erase(70000);
  EXPECT_EQ(index.find(70000), nullptr);
  EXPECT_EQ(index.find(70001), fakeHandle(storage, 1));
  EXPECT_EQ(index.size(), 1u);
  // Another handle than the first time, so that a pointer left over from before the erase would
  // show.
  index.insert(70000, fakeHandle(storage, 2));
  EXPECT_EQ(index.find(70000), fakeHandle(storage, 2));
  index.erase(70000);
  index.erase(70001);
  EXPECT_EQ(index.size(), 0u);
  size_t visited = 0;
  index.for_each([&](uint32_t, object_handle*) { ++visited; });
  EXPECT_EQ(visited, 0u);
}

} // namespace
