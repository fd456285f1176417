#include "utility/MeatRack.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
int items[6] = {0, 1, 2, 3, 4, 5};

std::vector<int> forward(MeatRack const& rack)
{
  std::vector<int> values;
  for (MeatIter it = rack.getFirstHook(); !it.isNull();)
    values.push_back(*static_cast<int*>(rack.getNext(it)));
  return values;
}

std::vector<int> backward(MeatRack const& rack)
{
  std::vector<int> values;
  for (MeatIter it = rack.getLastHook(); !it.isNull();)
    values.push_back(*static_cast<int*>(rack.getPrevious(it)));
  return values;
}
}

TEST(MeatRack, EmptyRackAnswersNullAndIgnoresRemovals)
{
  MeatRack rack;
  EXPECT_EQ(rack.getFirst(), nullptr);
  EXPECT_EQ(rack.getLast(), nullptr);
  EXPECT_TRUE(rack.getFirstHook().isNull());
  EXPECT_TRUE(rack.getIter(0).isNull());
  EXPECT_EQ(rack.getLength(), 0u);
  rack.remove(&items[0]);
  rack.removeAt(0u);
  MeatIter none;
  rack.removeAt(none);
  EXPECT_EQ(rack.getIndex(none), -1);
  EXPECT_EQ(rack.getNext(none), nullptr);
  EXPECT_EQ(rack.getLength(), 0u);
}

TEST(MeatRack, InsertingAtPositionsAndCursors)
{
  MeatRack rack;
  rack.addLast(&items[1]);
  rack.addLast(&items[2]);
  rack.insertAt(&items[5], 5);
  rack.insertAt(&items[0], 0);
  EXPECT_EQ(forward(rack), (std::vector<int>{0, 1, 2, 5}));
  MeatIter two = rack.find(&items[2]);
  rack.insertAfter(&items[3], two);
  rack.insertBefore(&items[4], two);
  EXPECT_EQ(forward(rack), (std::vector<int>{0, 1, 4, 2, 3, 5}));
  EXPECT_EQ(backward(rack), (std::vector<int>{5, 3, 2, 4, 1, 0}));
  EXPECT_EQ(rack.getIndex(two), 3);
  MeatIter none;
  rack.insertBefore(&items[0], none);
  rack.insertAfter(&items[0], none);
  EXPECT_EQ(rack.getLength(), 8u);
  EXPECT_EQ(rack.getFirst(), &items[0]);
  EXPECT_EQ(rack.getLast(), &items[0]);
  EXPECT_EQ(rack.getAt(rack.getIter(3)), &items[4]);
}

TEST(MeatRack, RemovingThroughTheCursorWhileWalkingVisitsEveryItemOnce)
{
  MeatRack rack;
  for (int& item : items)
    rack.addLast(&item);
  std::vector<int> visited;
  for (MeatIter it = rack.getFirstHook(); !it.isNull();)
  {
    int value = *static_cast<int*>(rack.getAt(it));
    visited.push_back(value);
    if (value % 2 == 0)
      rack.removeAt(it);
    else
      rack.getNext(it);
  }
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(forward(rack), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(backward(rack), (std::vector<int>{5, 3, 1}));
  rack.remove(&items[5]);
  rack.removeAt(0u);
  EXPECT_EQ(forward(rack), (std::vector<int>{3}));
  EXPECT_EQ(rack.getFirst(), rack.getLast());
}

TEST(MeatRack, ReverseTradeAndClear)
{
  MeatRack rack;
  for (int& item : items)
    rack.addLast(&item);
  rack.reverse();
  EXPECT_EQ(forward(rack), (std::vector<int>{5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(backward(rack), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  MeatRack other;
  other.addLast(&items[0]);
  rack.trade(other);
  EXPECT_EQ(forward(rack), (std::vector<int>{0}));
  EXPECT_EQ(other.getLength(), 6u);
  other.clear();
  EXPECT_EQ(other.getLength(), 0u);
  EXPECT_TRUE(other.getLastHook().isNull());
  // The items themselves are untouched.
  EXPECT_EQ(items[3], 3);
}

// Positions are answered from the position asked last: every change of the links must be seen.
TEST(MeatRack, PositionsStayRightAcrossEveryChangeBetweenTwoLooks)
{
  struct Change
  {
    char const* what;
    void (*apply)(MeatRack&);
  };
  static int extra[2] = {10, 11};
  Change const changes[] = {
    {"addFirst", [](MeatRack& r) { r.addFirst(&extra[0]); }},
    {"addLast", [](MeatRack& r) { r.addLast(&extra[0]); }},
    {"insertAt", [](MeatRack& r) { r.insertAt(&extra[0], 2); }},
    {"insertBefore", [](MeatRack& r) { r.insertBefore(&extra[0], r.getIter(3)); }},
    {"insertAfter", [](MeatRack& r) { r.insertAfter(&extra[0], r.getIter(1)); }},
    {"remove", [](MeatRack& r) { r.remove(&items[2]); }},
    {"removeAt", [](MeatRack& r) { r.removeAt(0u); }},
    {"removeAt cursor", [](MeatRack& r) { MeatIter it = r.getIter(3); r.removeAt(it); }},
    {"reverse", [](MeatRack& r) { r.reverse(); }},
    {"trade", [](MeatRack& r) { MeatRack other; other.addLast(&extra[1]); r.trade(other); other.trade(r); r.trade(other); }},
    {"clear", [](MeatRack& r) { r.clear(); r.addLast(&extra[1]); }},
  };
  for (Change const& change : changes)
  {
    MeatRack rack;
    for (int& item : items)
      rack.addLast(&item);
    // Ask at every position, both ways, so that the remembered one is somewhere in the middle.
    for (uint32_t i = 0; i < rack.getLength(); ++i)
      rack.getIter(i);
    rack.getIter(3);
    change.apply(rack);
    std::vector<int> byPosition;
    for (uint32_t i = 0; i < rack.getLength(); ++i)
      byPosition.push_back(*static_cast<int*>(rack.getAt(rack.getIter(i))));
    EXPECT_EQ(byPosition, forward(rack)) << change.what;
    std::vector<int> backwards;
    for (uint32_t i = rack.getLength(); i-- > 0;)
      backwards.push_back(*static_cast<int*>(rack.getAt(rack.getIter(i))));
    EXPECT_EQ(backwards, backward(rack)) << change.what;
    for (MeatIter it = rack.getFirstHook(); !it.isNull(); rack.getNext(it))
    {
      int32_t const index = rack.getIndex(it);
      EXPECT_EQ(rack.getAt(rack.getIter(uint32_t(index))), rack.getAt(it)) << change.what;
    }
    EXPECT_TRUE(rack.getIter(rack.getLength()).isNull()) << change.what;
  }
}
