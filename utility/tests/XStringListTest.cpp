#include "utility/XString.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::vector<std::string> textsOf(XStringList const& list)
{
  std::vector<std::string> texts;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    texts.push_back(list.getNext(it));
  return texts;
}

using Texts = std::vector<std::string>;
}

TEST(XStringList, TenTextConstructor)
{
  EXPECT_EQ(textsOf(XStringList(nullptr)), Texts{""});
  EXPECT_EQ(textsOf(XStringList("a", nullptr, "b")), (Texts{"a", "b"}));
  EXPECT_EQ(textsOf(XStringList("1", "2", "3", "4", "5", "6", "7", "8", "9", "10")).size(), 10u);
}

TEST(XStringList, AbsentItemsReadAsEmptyTexts)
{
  XStringList list("a", "b");
  ASSERT_NE(list.getAtIndex(10), nullptr);
  EXPECT_STREQ(list.getAtIndex(10), "");
  EXPECT_STREQ(list.getAtIndex(1), "b");
  MeatIter none;
  EXPECT_STREQ(list.getAt(none), "");
  EXPECT_STREQ(XStringList().getFirst(), "");
  EXPECT_STREQ(XStringList().getLast(), "");
}

TEST(XStringList, AddingInsertingAndOwningStrings)
{
  XStringList list;
  list.addLast("b");
  list.addFirst("a");
  list.addLast("cdef", 2);
  list.addFirst("zz", 1);
  list.takeAndAddLast(new XString("owned"));
  list.insertAt("mid", 2);
  EXPECT_EQ(textsOf(list), (Texts{"z", "a", "mid", "b", "cd", "owned"}));
  MeatIter it = list.find("b");
  list.insertBefore("before-b", it);
  list.insertAfter("after-b", it);
  list.setAt(it, "B");
  EXPECT_EQ(textsOf(list), (Texts{"z", "a", "mid", "before-b", "B", "after-b", "cd", "owned"}));
  list.removeFirst();
  list.removeLast();
  list.removeAt(1u);
  EXPECT_EQ(textsOf(list), (Texts{"a", "before-b", "B", "after-b", "cd"}));
  list.remove("B");
  list.remove("absent");
  EXPECT_EQ(textsOf(list), (Texts{"a", "before-b", "after-b", "cd"}));
  list.remove(XStringList("a", "cd"));
  EXPECT_EQ(textsOf(list), (Texts{"before-b", "after-b"}));
}

TEST(XStringList, CopiesAndListsAddedToLists)
{
  XStringList list("a", "b");
  XStringList copy(list);
  list.addLast(copy);
  list.addFirst(XStringList("x", "y"));
  EXPECT_EQ(textsOf(list), (Texts{"x", "y", "a", "b", "a", "b"}));
  list.addLast(list);
  EXPECT_EQ(list.getLength(), 12u);
  copy.addFirst(copy);
  EXPECT_EQ(textsOf(copy), (Texts{"a", "b", "a", "b"}));
  copy = XStringList("q");
  copy = copy;
  EXPECT_EQ(textsOf(copy), Texts{"q"});
}

TEST(XStringList, Finding)
{
  XStringList list("apple", "banana", "apricot", "banana");
  EXPECT_TRUE(list.contains("banana"));
  EXPECT_FALSE(list.contains("ban"));
  EXPECT_EQ(list.getIndex("banana"), 1);
  EXPECT_EQ(list.getIndex("cherry"), -1);
  EXPECT_TRUE(list.find("cherry").isNull());
  MeatIter prefix = list.find("apr", 3);
  EXPECT_EQ(list.getIndex(prefix), 2);
  MeatIter last = list.findLast("banana", -1);
  EXPECT_EQ(list.getIndex(last), 3);
  last = list.findLast("banana", 2);
  EXPECT_EQ(list.getIndex(last), 1);
  last = list.findLast("ap", 2, 1);
  EXPECT_EQ(list.getIndex(last), 0);
  EXPECT_TRUE(list.findLast("cherry", -1).isNull());
}

TEST(XStringList, GetNoFailAppendsOnce)
{
  XStringList list("a");
  char const* x = list.getNoFail("x");
  EXPECT_STREQ(x, "x");
  EXPECT_EQ(list.getNoFail("x"), x);
  EXPECT_EQ(list.getLength(), 2u);
}

TEST(XStringList, Splitting)
{
  struct Case
  {
    char const* text;
    Texts expected;
  };
  for (Case const& c : {Case{"a,,b", {"a", "", "b"}}, Case{"a,b,", {"a", "b"}}, Case{",a", {"", "a"}},
                        Case{"", {}}, Case{"abc", {"abc"}}, Case{",", {""}}})
  {
    XStringList list;
    list.split(c.text, ',');
    EXPECT_EQ(textsOf(list), c.expected) << c.text;
  }
}

TEST(XStringList, ParsingArguments)
{
  struct Case
  {
    char const* text;
    char sep;
    bool doubled;
    Texts expected;
  };
  for (Case const& c : {
         Case{"one,\"two, three\",four", ',', false, {"one", "two, three", "four"}},
         Case{"a,  b ,c,", ',', false, {"a", "b ", "c"}},
         Case{"\"say \"\"hi\"\"\",x", ',', true, {"say \"hi\"", "x"}},
         Case{"\"open, never closed", ',', false, {"open, never closed"}},
         Case{"a,\"", ',', false, {"a", ""}},
         Case{"\"\"", ',', false, {""}},
         Case{"a b  c", ' ', false, {"a", "b", "c"}},
       })
  {
    XStringList list;
    list.parseArguments(c.text, c.sep, c.doubled);
    EXPECT_EQ(textsOf(list), c.expected) << c.text;
  }
  XStringList none;
  none.parseArguments(nullptr, ',', false);
  EXPECT_TRUE(none.isEmpty());
}

TEST(XStringList, JoiningWithAndWithoutSeparator)
{
  XStringList const list("a", "b");
  XString out("x");
  list.cat(out, -1);
  EXPECT_STREQ(out, "xab");
  XString spaced;
  list.cat(spaced, ' ');
  EXPECT_STREQ(spaced, "a b ");
  EXPECT_EQ(spaced.getCapacity(), 5u);
  XString empty;
  XStringList().cat(empty, ',');
  EXPECT_STREQ(empty, "");
}

TEST(XStringList, WrappingAtWhiteSpace)
{
  struct Case
  {
    char const* text;
    uint32_t width;
    Texts expected;
  };
  for (Case const& c : {Case{"alpha beta gamma", 11, {"alpha beta", "gamma"}},
                        Case{"abcdefghij", 4, {"abcd", "efgh", "ij"}},
                        Case{"one\n\ntwo three", 20, {"one", "two three"}},
                        Case{"word  ", 3, {"wor", "d  "}},
                        Case{"ab cd", 2, {"ab", "cd"}},
                        Case{"", 5, {}},
                        // A cut never splits a character of several bytes.
                        Case{"a\xC3\xA9\xC3\xA9", 2, {"a", "\xC3\xA9", "\xC3\xA9"}},
                        Case{"\xE2\x82\xAC\xE2\x82\xAC", 2, {"\xE2\x82\xAC", "\xE2\x82\xAC"}}})
  {
    XStringList list;
    list.wrap(c.text, c.width);
    EXPECT_EQ(textsOf(list), c.expected) << c.text;
  }
}

TEST(XStringList, SortingDuplicatesAndCaseAndReversal)
{
  XStringList empty;
  empty.sort();
  EXPECT_TRUE(empty.isEmpty());
  XStringList list("pear", "Apple", "fig", "apple");
  list.sort();
  EXPECT_EQ(textsOf(list), (Texts{"Apple", "apple", "fig", "pear"}));
  list.sort([](XString const** a, XString const** b) { return -(*a)->compare(**b, false); });
  EXPECT_EQ(textsOf(list), (Texts{"pear", "fig", "apple", "Apple"}));
  list.toLower();
  list.removeDuplicates();
  // The order is the string map's: bucket by bucket.
  EXPECT_EQ(textsOf(list), (Texts{"pear", "fig", "apple"}));
  XStringList none;
  none.sort();
  EXPECT_EQ(none.getLength(), 0u);
  XStringList bab("b", "a", "b");
  bab.removeDuplicates();
  EXPECT_EQ(textsOf(bab), (Texts{"a", "b"}));
  list.reverseStrings();
  EXPECT_EQ(textsOf(list), (Texts{"raep", "gif", "elppa"}));
}
