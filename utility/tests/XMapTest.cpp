#include "utility/Uint64ToVoidMap.h"
#include "utility/XException.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "utility/XUint32Maps.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs entriesOf(XString2XStringMap const& map)
{
  Pairs entries;
  for (XMapIter it = map.getStartPosition(); !it.isNull();)
  {
    char const* key = nullptr;
    char const* value = nullptr;
    map.getNextAssoc(it, &key, &value);
    entries.emplace_back(key ? key : "", value ? value : "");
  }
  return entries;
}

std::vector<uint32_t> keysOf(XUint32ToXUint32Map const& map)
{
  std::vector<uint32_t> keys;
  for (XMapIter it = map.getStartPosition(); !it.isNull();)
  {
    uint32_t key = 0;
    map.getNextAssoc(it, &key, nullptr);
    keys.push_back(key);
  }
  return keys;
}

std::vector<std::string> keyList(XString2XStringMap const& map)
{
  XStringList list;
  map.getKeyList(list);
  std::vector<std::string> keys;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    keys.push_back(list.getNext(it));
  return keys;
}

// The string hash as defined: h = (h * 64 + signed byte) mod buckets in 32-bit arithmetic.
uint32_t definedHash(std::string const& key, uint32_t buckets)
{
  uint32_t h = 0;
  for (char c : key)
    h = (h * 64 + uint32_t(int32_t(static_cast<signed char>(c)))) % buckets;
  return h;
}
}

TEST(XString2XStringMap, EmptyMap)
{
  XString2XStringMap map;
  EXPECT_EQ(map.lookup("a"), nullptr);
  EXPECT_TRUE(map.getStartPosition().isNull());
  EXPECT_TRUE(map.getEndPosition().isNull());
  EXPECT_EQ(map.getCount(), 0u);
  map.removeKey("a");
  XMapIter none;
  char const* key = "untouched";
  map.getNextAssoc(none, &key, nullptr);
  EXPECT_STREQ(key, "untouched");
}

TEST(XString2XStringMap, SettingReplacingAndJoining)
{
  XString2XStringMap map;
  map.setAt("k", "");
  EXPECT_EQ(map.lookup("k"), nullptr);
  EXPECT_TRUE(map.hasKey("k"));
  map.setAt("k", "a");
  map.setAt("k", "b");
  EXPECT_STREQ(map.lookup("k"), "b");
  EXPECT_EQ(map.getCount(), 1u);
  map.setAt("k", "c", ",");
  EXPECT_STREQ(map.lookup("k"), "b,c");
  map.setAt("new", "x", ",");
  EXPECT_STREQ(map.lookup("new"), "x");
  map.setAt("empty", "", ",");
  map.setAt("empty", "y", ",");
  EXPECT_STREQ(map.lookup("empty"), "y");
  map.setAt("", "empty key");
  EXPECT_STREQ(map.lookup(""), "empty key");
  map.removeKey("k");
  EXPECT_FALSE(map.hasKey("k"));
  EXPECT_EQ(map.getCount(), 3u);
  map.removeAll();
  EXPECT_EQ(map.getCount(), 0u);
  EXPECT_EQ(map.lookup("new"), nullptr);
}

TEST(XString2XStringMap, OneBucketIteratesInByteOrderAndBackwardsInReverse)
{
  XString2XStringMap map(1);
  for (char const* key : {"a", "B", "c", "A"})
    map.setAt(key, key);
  EXPECT_EQ(keyList(map), (std::vector<std::string>{"A", "B", "a", "c"}));
  std::vector<std::string> backwards;
  for (XMapIter it = map.getEndPosition(); !it.isNull();)
  {
    char const* key = nullptr;
    map.getPrevAssoc(it, &key, nullptr);
    backwards.push_back(key);
  }
  EXPECT_EQ(backwards, (std::vector<std::string>{"c", "a", "B", "A"}));
}

TEST(XString2XStringMap, IterationRunsBucketByBucketBothWays)
{
  XString2XStringMap map;
  std::mt19937 random(1);
  std::vector<std::string> keys;
  for (int i = 0; i < 500; ++i)
  {
    keys.push_back("key" + std::to_string(random() % 100000));
    map.setAt(keys.back().c_str(), "v");
  }
  std::vector<std::string> forward = keyList(map);
  EXPECT_EQ(forward.size(), map.getCount());
  for (size_t i = 1; i < forward.size(); ++i)
  {
    auto previous = std::make_pair(definedHash(forward[i - 1], 127), forward[i - 1]);
    auto current = std::make_pair(definedHash(forward[i], 127), forward[i]);
    ASSERT_LT(previous, current);
  }
  std::vector<std::string> backward;
  for (XMapIter it = map.getEndPosition(); !it.isNull();)
  {
    char const* key = nullptr;
    map.getPrevAssoc(it, &key, nullptr);
    backward.push_back(key);
  }
  EXPECT_EQ(backward, std::vector<std::string>(forward.rbegin(), forward.rend()));
}

TEST(XString2XStringMap, HashMatchesItsDefinitionForEveryBucketCount)
{
  std::mt19937 random(2);
  // Around the sizes at which the hash joins fewer steps under one remainder.
  uint32_t const edges[] = {16381, 16382, 16383, 1048573, 1048574, 1048575, 67108864, UINT32_MAX};
  for (int round = 0; round < 6000; ++round)
  {
    std::string key(random() % 24, '\0');
    bool const ascii = round % 2 == 0;
    for (char& c : key)
      c = char(ascii ? 1 + random() % 127 : 1 + random() % 255);
    uint32_t const buckets = round % 3 == 0   ? 1 + random() % 1000
                             : round % 3 == 1 ? edges[random() % std::size(edges)]
                                              : uint32_t(random());
    if (buckets == 0)
      continue;
    ASSERT_EQ(XStringKeyedMapItem::GetHashIndex(key.data(), buckets), definedHash(key, buckets))
      << "buckets " << buckets;
  }
  EXPECT_EQ(XStringKeyedMapItem::GetHashIndex(const_cast<char*>(""), 127), 0u);
}

TEST(XString2XStringMap, RemovingTheKeyJustPassedKeepsIterationIntact)
{
  XString2XStringMap map(3);
  for (int i = 0; i < 30; ++i)
    map.setAt(std::to_string(i).c_str(), "v");
  int visited = 0;
  for (XMapIter it = map.getStartPosition(); !it.isNull();)
  {
    char const* key = nullptr;
    map.getNextAssoc(it, &key, nullptr);
    std::string const passed = key;
    map.removeKey(passed.c_str());
    ++visited;
  }
  EXPECT_EQ(visited, 30);
  EXPECT_EQ(map.getCount(), 0u);
}

TEST(XString2XStringMap, ListsTextsAndReverseLookup)
{
  XString2XStringMap map(1);
  map.setAt("b", "2");
  map.setAt("a", "1");
  map.setAt("c", "");
  XStringList values;
  values.addLast("stale");
  map.getValueList(values);
  EXPECT_EQ(values.getLength(), 3u);
  EXPECT_STREQ(values.getAtIndex(0), "1");
  EXPECT_STREQ(values.getAtIndex(2), "");
  XString query("?");
  map.getKeysAndValues(query, "=", "&");
  EXPECT_STREQ(query, "?a=1&b=2&c=");
  EXPECT_STREQ(map.findKeyFor("2"), "b");
  EXPECT_STREQ(map.findKeyFor(""), "c");
  EXPECT_EQ(map.findKeyFor("9"), nullptr);
  map.mergeFromList(XStringList("x", "a"), "m");
  EXPECT_EQ(entriesOf(map), (Pairs{{"a", "m"}, {"b", "2"}, {"c", ""}, {"x", "m"}}));
  testing::internal::CaptureStderr();
  map.dump();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "a: m\nb: 2\nc: \nx: m\n");
}

TEST(XString2XStringMap, ComparingMaps)
{
  XString2XStringMap a, b;
  a.setAt("k", "v");
  EXPECT_EQ(a.compare(b), 1);
  EXPECT_EQ(b.compare(a), -1);
  b.setAt("k", "v");
  EXPECT_TRUE(a == b);
  b.setAt("k", "w");
  EXPECT_TRUE(a != b);
  b.removeKey("k");
  b.setAt("other", "v");
  EXPECT_EQ(a.compare(b), 1);
  XString2XStringMap emptyValue, missingKey;
  emptyValue.setAt("k", "");
  missingKey.setAt("j", "");
  EXPECT_TRUE(emptyValue == missingKey);
}

TEST(XString2XStringMap, SetOperations)
{
  XString2XStringMap a, b;
  a.setAt("kept", "a");
  a.setAt("null", "");
  b.setAt("kept", "b");
  b.setAt("null", "b");
  b.setAt("new", "b");
  a |= b;
  EXPECT_STREQ(a.lookup("kept"), "a");
  EXPECT_STREQ(a.lookup("null"), "b");
  EXPECT_STREQ(a.lookup("new"), "b");

  XString2XStringMap filter;
  filter.setAt("kept", "yes");
  filter.setAt("new", "");
  a &= filter;
  EXPECT_EQ(keyList(a), std::vector<std::string>{"kept"});

  XString2XStringMap target;
  b.copyTo(target);
  EXPECT_EQ(target.getCount(), 3u);
  a.subtractFrom(target);
  EXPECT_FALSE(target.hasKey("kept"));
  EXPECT_EQ(target.getCount(), 2u);
  a.subtractFrom(a);
  EXPECT_EQ(a.getCount(), 0u);

  a.trade(target);
  EXPECT_EQ(a.getCount(), 2u);
  EXPECT_EQ(target.getCount(), 0u);
  a.initHashTable(7);
  EXPECT_EQ(a.getCount(), 0u);
  a.setAt("again", "1");
  EXPECT_STREQ(a.lookup("again"), "1");
}

TEST(XString2XStringMap, CopyIsAnEmptyMapWithTheSameBuckets)
{
  XString2XStringMap map(1);
  map.setAt("b", "");
  map.setAt("a", "");
  XString2XStringMap copy(map);
  EXPECT_EQ(copy.getCount(), 0u);
  copy.setAt("b", "");
  copy.setAt("a", "");
  EXPECT_EQ(keyList(copy), (std::vector<std::string>{"a", "b"}));
}

TEST(XString2XStringMap, MapWithoutBucketsFindsNothingAndRefusesEntries)
{
  XString2XStringMap map(0);
  EXPECT_EQ(map.lookup("a"), nullptr);
  EXPECT_FALSE(map.hasKey("a"));
  map.removeKey("a");
  EXPECT_TRUE(map.getStartPosition().isNull());
  EXPECT_TRUE(map.getEndPosition().isNull());
  EXPECT_THROW(map.setAt("a", "b"), XException);
}

TEST(XString2XStringMap, WordIndexOfText)
{
  XString2XStringMap index;
  std::string const longWord(35, 'x');
  index.getIndexWordsFrom(("The cat and THE dog is here, Here! " + longWord + " " + std::string(34, 'y') +
                           " THOSE don't")
                            .c_str());
  XStringList keys;
  index.getKeyList(keys);
  keys.sort();
  std::vector<std::string> words;
  for (MeatIter it = keys.getFirstHook(); !it.isNull();)
    words.push_back(keys.getNext(it));
  EXPECT_EQ(words, (std::vector<std::string>{"cat", "dog", "don", "here", std::string(34, 'y')}));
  EXPECT_EQ(index.lookup("cat"), nullptr);
  EXPECT_TRUE(index.hasKey("cat"));
}

TEST(XString2XStringMap, WordIndexOfBufferKeepsHyphensAndApostrophes)
{
  XString2XStringMap index;
  Buffer text;
  std::string const bytes = std::string("don't well-known\0abc", 20);
  text.copyFrom(bytes.data(), uint32_t(bytes.size()));
  index.getIndexWordsFrom(text);
  EXPECT_TRUE(index.hasKey("don't"));
  EXPECT_TRUE(index.hasKey("well-known"));
  EXPECT_TRUE(index.hasKey("abc"));
  EXPECT_FALSE(index.hasKey("don"));
  EXPECT_EQ(index.getCount(), 3u);
}

TEST(XString2XStringMap, WordIndexGivesUpOnMoreWordsThanALanguageHas)
{
  std::string text;
  for (int i = 0; i < 20005; ++i)
    text += "w" + std::to_string(100000 + i) + " ";
  XString2XStringMap index;
  index.getIndexWordsFrom(text.c_str());
  EXPECT_EQ(index.getCount(), 0u);
}

TEST(XString2XStringMap, ShouldIndexSkipsShortLongAndStopWords)
{
  EXPECT_FALSE(XString2XStringMap::ShouldIndex("ab", 2));
  EXPECT_TRUE(XString2XStringMap::ShouldIndex("abc", 3));
  EXPECT_FALSE(XString2XStringMap::ShouldIndex("ThEsE", 5));
  EXPECT_FALSE(XString2XStringMap::ShouldIndex("then", 3));
  EXPECT_TRUE(XString2XStringMap::ShouldIndex("then", 4) == false);
  EXPECT_TRUE(XString2XStringMap::ShouldIndex("thin", 4));
  EXPECT_FALSE(XString2XStringMap::ShouldIndex("thenceforth", 4));
  EXPECT_TRUE(XString2XStringMap::IsWordLetter('7'));
  EXPECT_FALSE(XString2XStringMap::IsWordLetter('-'));
}

TEST(XUint32Maps, KeysShareBucketsByRemainder)
{
  XUint32ToXUint32Map map;
  map.setAt(128, 3);
  map.setAt(1, 2);
  map.setAt(127, 1);
  EXPECT_EQ(keysOf(map), (std::vector<uint32_t>{127, 1, 128}));
  EXPECT_EQ(map.lookup(128), 3u);
  EXPECT_EQ(map.lookup(5), 0u);
  map.setAt(128, 4);
  EXPECT_EQ(map.lookup(128), 4u);
  EXPECT_EQ(map.getCount(), 3u);
  XMapIter it = map.getStartPosition();
  uint32_t key = 0, value = 0;
  map.getAt(it, &key, &value);
  EXPECT_EQ(key, 127u);
  EXPECT_EQ(value, 1u);
}

TEST(XUint32Maps, NumberToString)
{
  XUint32ToXStringMap map;
  map.setAt(7, "seven");
  map.setAt(8, "");
  EXPECT_STREQ(map.lookup(7), "seven");
  EXPECT_EQ(map.lookup(8), nullptr);
  EXPECT_EQ(map.lookup(9), nullptr);
  XMapIter it = map.getEndPosition();
  uint32_t key = 0;
  char const* value = nullptr;
  map.getPrevAssoc(it, &key, &value);
  EXPECT_EQ(key, 8u);
  map.getPrevAssoc(it, &key, &value);
  EXPECT_EQ(key, 7u);
  EXPECT_STREQ(value, "seven");
  EXPECT_TRUE(it.isNull());
  XUint32ToXStringMap copy(map);
  EXPECT_EQ(copy.getCount(), 0u);
}

TEST(Uint64ToVoidMap, KeysBeyond32Bits)
{
  Uint64ToVoidMap map;
  int a = 0, b = 0;
  uint64_t const big = (uint64_t(1) << 40) + 5;
  map.setAt(big, &a);
  map.setAt(5, &b);
  EXPECT_EQ(map.lookup(big), &a);
  EXPECT_EQ(map.lookup(5), &b);
  EXPECT_EQ(map.lookup(6), nullptr);
  EXPECT_EQ(Uint64ToVoidMapItem::GetHashIndex(const_cast<uint64_t*>(&big), 127), uint32_t(big % 127));
  std::vector<uint64_t> keys;
  for (XMapIter it = map.getStartPosition(); !it.isNull();)
  {
    uint64_t key = 0;
    map.getNextAssoc(it, &key, nullptr);
    keys.push_back(key);
  }
  EXPECT_EQ(keys.size(), 2u);
  map.removeKey(big);
  EXPECT_EQ(map.lookup(big), nullptr);
  EXPECT_EQ(map.getCount(), 1u);
}
