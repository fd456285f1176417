#include "objects/model/BundleExportFilter.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/tests/BranchTestSupport.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartBundle.h"
#include "objects/services/SmartBundleBlock.h"
#include "objects/services/tests/SmartBundleTestSupport.h"
#include "utility/TempFile.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

XString nameOf(xcptref<SmartObject> const& object)
{
  XString name;
  object->getName(name);
  return name;
}

std::vector<std::string> blockNames(xcptref<SmartObject> const& bundle)
{
  xcptref<SmartObject> const blocks = bundle->getChildWithName(SmartBundle::kBlocks);
  return blocks ? abstractNames(blocks) : std::vector<std::string>();
}

xcptref<SmartBundleBlock> blockNamed(xcptref<SmartObject> const& bundle, char const* name)
{
  return SmartBundleBlock::From(bundle->getChildWithName(SmartBundle::kBlocks)->getChildWithName(name));
}

std::string itemName(int i)
{
  char name[16];
  std::snprintf(name, sizeof name, "c%04d", i);
  return name;
}

// The names of the objects that the bundle's iterator yields, in its order.
std::vector<std::string> walked(xcptref<SmartObject> const& bundle)
{
  std::vector<std::string> names;
  for (SmartBundleIter it = xcptref<SmartBundle>(bundle)->first(); !it.isNull();)
    names.emplace_back(nameOf(it.next()).getConst());
  return names;
}

std::string exceptionText(auto call)
{
  try {
    call();
  } catch (XException const& e) {
    return e.what();
  }
  return "";
}

// Exports the objects whose number is even.
class EvenNumbers : public BundleExportFilter
{
public:
  bool shouldExport(xcptref<SmartObject> object) override { return object->getUint32("Number") % 2 == 0; }
};

class NothingAtAll : public BundleExportFilter
{
public:
  bool shouldExport(xcptref<SmartObject>) override { return false; }
};

} // namespace

TEST(SmartBundleBlockTest, TakesAndFreesSlotsLowestFirst)
{
  xcptref<SmartBundleBlock> const block(new SmartBundleBlock());
  EXPECT_EQ(block->getNumUnused(), 1000u);
  EXPECT_EQ(block->getBaseName(), "1000");
  EXPECT_EQ(block->getNextUsed(0), 1000u);
  EXPECT_TRUE(block->getAt(999).isNull());
  {
    xcptref<SmartBundleBlock>::WriteAccess taking(block);
    taking->initialize(BundleTestItem::GetType());
    for (uint16_t expected = 0; expected < 40; ++expected)
      EXPECT_EQ(taking->allocateNextUnused(), expected);
    EXPECT_TRUE(taking->markAsFree(taking->getAt(33)));
    EXPECT_TRUE(taking->markAsFree(taking->getAt(1)));
    EXPECT_FALSE(taking->markAsFree(xcptref<SmartObject>(new SmartObject())));
    EXPECT_FALSE(taking->markAsFree(xcptref<SmartObject>()));
  }
  EXPECT_TRUE(block->isFree(1));
  EXPECT_FALSE(block->isFree(2));
  EXPECT_TRUE(block->isFree(33));
  EXPECT_TRUE(block->isFree(1000));
  EXPECT_EQ(block->getNextUsed(0), 0u);
  EXPECT_EQ(block->getNextUsed(1), 2u);
  EXPECT_EQ(block->getNextUsed(33), 34u);
  EXPECT_EQ(block->getNextUsed(39), 39u);
  EXPECT_EQ(block->getNextUsed(40), 1000u);
  EXPECT_EQ(block->getNumUnused(), 962u);
  EXPECT_EQ(block->getBaseName(), "0962");
  EXPECT_EQ(modify(block)->allocateNextUnused(), 1u);
  EXPECT_EQ(modify(block)->allocateNextUnused(), 33u);
  EXPECT_EQ(modify(block)->allocateNextUnused(), 40u);
}

TEST(SmartBundleBlockTest, AFullBlockAndTheLastSlots)
{
  xcptref<SmartBundleBlock> const block(new SmartBundleBlock());
  {
    xcptref<SmartBundleBlock>::WriteAccess taking(block);
    for (int i = 0; i < 999; ++i)
      taking->allocateNextUnused();
  }
  EXPECT_EQ(block->getNextUsed(999), 1000u) << "slot 999 is still free";
  EXPECT_EQ(block->getBaseName(), "0001");
  EXPECT_EQ(modify(block)->allocateNextUnused(), 999u);
  EXPECT_EQ(block->getNextUsed(999), 999u);
  EXPECT_EQ(block->getNumUnused(), 0u);
  EXPECT_EQ(block->getBaseName(), "0000");
  EXPECT_EQ(exceptionText([&] { modify(block)->allocateNextUnused(); }), "The bundle block has no free slot.");
  EXPECT_EQ(block->getNumUnused(), 0u);
}

TEST(SmartBundleBlockTest, NamesIndexesAndCounts)
{
  for (auto [unused, name] : std::vector<std::pair<uint16_t, char const*>>{
           {0, "0000"}, {7, "0007"}, {999, "0999"}, {1000, "1000"}})
    EXPECT_EQ(SmartBundleBlock::GetBaseNameFor(unused), name);
  uint32_t const words[3] = {0xFFFFFFFFu, 0x80000001u, 0};
  EXPECT_EQ(SmartBundleBlock::GetNumUnused(words, 3), 34u);
  EXPECT_EQ(SmartBundleBlock::GetNumUnused(words, 1), 32u);

  xcptref<SmartBundleBlock> const block(new SmartBundleBlock());
  EXPECT_EQ(exceptionText([&] { block->getAt(1000); }),
            "Invalid bundle block index 1000; must be in the range [0 .. 1000].");
  EXPECT_EQ(exceptionText([&] { block->getAt(65535); }),
            "Invalid bundle block index 65535; must be in the range [0 .. 1000].");
}

TEST(SmartBundleBlockTest, InitializeFillsEverySlotWithANewObject)
{
  xcptref<SmartBundleBlock> const block(new SmartBundleBlock());
  EXPECT_THROW(modify(block)->initialize("NoSuchClass"), SmartException);
  EXPECT_TRUE(block->getAt(0).isNull()) << "a class that cannot be made changes nothing";

  modify(block)->initialize(BundleTestItem::GetType());
  xcptref<SmartObject> const first = block->getAt(0);
  xcptref<SmartObject> const last = block->getAt(999);
  ASSERT_FALSE(first.isNull());
  ASSERT_FALSE(last.isNull());
  EXPECT_FALSE(first == last);
  EXPECT_TRUE(last->isOfType(BundleTestItem::GetType()));
  EXPECT_EQ(block->getNumUnused(), 1000u) << "made, not taken";
  xcptref<SmartObject> const taken = modify(block)->newChild();
  EXPECT_TRUE(taken == first);
  EXPECT_FALSE(block->isFree(0));
}

class SmartBundleTest : public BundleSessionTest
{
protected:
  xcptref<SmartObject> stored(char const* path, SmartObject* bundle)
  {
    session.set(path, xcptref<SmartObject>(bundle));
    return session.getObject(path);
  }

  void addItems(xcptref<SmartObject> const& bundle, int from, int to)
  {
    SmartTransaction adding(session);
    xcptref<SmartBundle>::WriteAccess writing(bundle);
    for (int i = from; i < to; ++i)
      xcptref<SmartObject>::WriteAccess(writing->newChild(itemName(i).c_str()))->setValue("Number", uint32_t(i));
  }
};

TEST_F(SmartBundleTest, FirstChildrenNameTheirBlockByItsFreeSlots)
{
  xcptref<SmartObject> const bundle = stored("bundle", new SmartBundle(BundleTestItem::GetType()));
  EXPECT_TRUE(blockNames(bundle).empty());
  xcptref<SmartObject> const a = xcptref<SmartBundle>::WriteAccess(bundle)->newChild("a");
  EXPECT_EQ(blockNames(bundle), std::vector<std::string>{"0999"});
  EXPECT_TRUE(a->isOfType(BundleTestItem::GetType()));
  EXPECT_TRUE(blockNamed(bundle, "0999")->getAt(0) == a);
  EXPECT_EQ(xcptref<SmartBundle>(bundle)->getNumBundledChildren(), 1u);

  xcptref<SmartObject> const b = xcptref<SmartBundle>::WriteAccess(bundle)->newChild("b");
  EXPECT_EQ(blockNames(bundle), std::vector<std::string>{"0998"});
  EXPECT_TRUE(blockNamed(bundle, "0998")->getAt(1) == b);
  EXPECT_TRUE(xcptref<SmartBundle>(bundle)->getBundledChildWithName("a") == a);
  EXPECT_TRUE(xcptref<SmartBundle>(bundle)->getBundledChildWithName("z").isNull());
  XStringList names;
  xcptref<SmartBundle>(bundle)->getBundledChildNames(names);
  ASSERT_EQ(names.getLength(), 2u);
  EXPECT_STREQ(names.getAtIndex(0), "a");
  EXPECT_STREQ(names.getAtIndex(1), "b");
  EXPECT_EQ(nameOf(a), "a");

  // A name that cannot be linked takes no slot.
  EXPECT_THROW(xcptref<SmartBundle>::WriteAccess(bundle)->newChild(""), SmartException);
  EXPECT_EQ(blockNames(bundle), std::vector<std::string>{"0998"});
}

TEST_F(SmartBundleTest, AFullBlockIsPassedOverUntilAChildOfItIsDeleted)
{
  xcptref<SmartObject> const bundle = stored("bundle", new SmartBundle(BundleTestItem::GetType()));
  addItems(bundle, 0, 1001);
  EXPECT_EQ(blockNames(bundle), (std::vector<std::string>{"0000", "0999"}));
  EXPECT_EQ(xcptref<SmartBundle>(bundle)->getNumBundledChildren(), 1001u);

  // Walked from a session whose cache holds none of it: the full block in slot order, then
  // the new one.
  {
    SmartManager cold;
    cold.connect(server.configPath().c_str(), false, nullptr);
    std::vector<std::string> expected;
    for (int i = 0; i <= 1000; ++i)
      expected.push_back(itemName(i));
    EXPECT_EQ(walked(cold.getObject("bundle")), expected);
  }

  xcptref<SmartObject> const freed = xcptref<SmartBundle>(bundle)->getBundledChildWithName("c0500");
  ASSERT_FALSE(freed.isNull());
  EXPECT_FALSE(xcptref<SmartBundle>::WriteAccess(bundle)->deleteBundledChild("missing"));
  EXPECT_EQ(blockNames(bundle), (std::vector<std::string>{"0000", "0999"}));
  EXPECT_TRUE(xcptref<SmartBundle>::WriteAccess(bundle)->deleteBundledChild("c0500"));
  EXPECT_EQ(blockNames(bundle), (std::vector<std::string>{"0001", "0999"}));
  EXPECT_TRUE(xcptref<SmartBundle>(bundle)->getBundledChildWithName("c0500").isNull());
  EXPECT_EQ(xcptref<SmartBundle>(bundle)->getNumBundledChildren(), 1000u);
  EXPECT_EQ(freed->getUint32("Number"), 500u) << "the object itself stays as it was";

  // The freed slot's object is handed out again, initialised.
  int const initializedBefore = BundleTestItem::initialized;
  xcptref<SmartObject> const again = xcptref<SmartBundle>::WriteAccess(bundle)->newChild("again");
  EXPECT_TRUE(again == freed);
  EXPECT_EQ(BundleTestItem::initialized, initializedBefore + 1);
  EXPECT_EQ(again->getUint32("Number"), 0u);
  EXPECT_EQ(nameOf(again), "again");
  EXPECT_EQ(blockNames(bundle), (std::vector<std::string>{"0000", "0999"}));
  EXPECT_TRUE(blockNamed(bundle, "0000")->getAt(500) == again);

  // A renamed child keeps its slot.
  xcptref<SmartObject> const second = xcptref<SmartBundle>(bundle)->getBundledChildWithName("c0001");
  EXPECT_TRUE(xcptref<SmartBundle>::WriteAccess(bundle)->renameBundledChild("c0001", "renamed"));
  EXPECT_FALSE(xcptref<SmartBundle>::WriteAccess(bundle)->renameBundledChild("c0001", "other"));
  EXPECT_TRUE(xcptref<SmartBundle>(bundle)->getBundledChildWithName("renamed") == second);
  EXPECT_TRUE(xcptref<SmartBundle>(bundle)->getBundledChildWithName("c0001").isNull());
  EXPECT_EQ(nameOf(second), "renamed");
  EXPECT_TRUE(blockNamed(bundle, "0000")->getAt(1) == second);
  EXPECT_EQ(blockNames(bundle), (std::vector<std::string>{"0000", "0999"}));
  // A new name that cannot be linked leaves the child under its old one.
  EXPECT_THROW(xcptref<SmartBundle>::WriteAccess(bundle)->renameBundledChild("renamed", "a~b"), SmartException);
  EXPECT_TRUE(xcptref<SmartBundle>(bundle)->getBundledChildWithName("renamed") == second);
}

TEST_F(SmartBundleTest, OfBlocksWithEqualFreeCountsTheFirstNamedIsChosen)
{
  xcptref<SmartObject> const bundle = stored("bundle", new SmartBundle(BundleTestItem::GetType()));
  {
    xcptref<SmartBundle>::WriteAccess writing(bundle);
    writing->newChild("seed");
    writing->deleteBundledChild("seed");
  }
  xcptref<SmartObject> const blocks = bundle->getChildWithName(SmartBundle::kBlocks);
  std::vector<xcptref<SmartBundleBlock>> made;
  for (int b = 0; b < 2; ++b) {
    xcptref<SmartBundleBlock> const block(new SmartBundleBlock());
    xcptref<SmartBundleBlock>::WriteAccess filling(block);
    filling->initialize(BundleTestItem::GetType());
    for (int i = 0; i < 995; ++i)
      filling->allocateNextUnused();
    made.push_back(block);
  }
  EXPECT_EQ(modify(blocks)->addUniqueChild("0005", made[0]), "0005");
  EXPECT_EQ(modify(blocks)->addUniqueChild("0005", made[1]), "0005_0");

  xcptref<SmartObject> const child = xcptref<SmartBundle>::WriteAccess(bundle)->newChild("z");
  EXPECT_TRUE(made[0]->getAt(995) == child);
  EXPECT_EQ(blockNames(bundle), (std::vector<std::string>{"0004", "0005_0", "1000"}));
}

TEST_F(SmartBundleTest, TheNoFailLookupMakesChildrenThroughTheVirtualNewChild)
{
  xcptref<SmartObject> const bundle = stored("bundle", new CountingBundle());
  xcptref<SmartObject> const x = xcptref<SmartBundle>::WriteAccess(bundle)->getBundledChildWithNameNoFail("x");
  EXPECT_TRUE(xcptref<SmartBundle>::WriteAccess(bundle)->getBundledChildWithNameNoFail("x") == x);
  EXPECT_EQ(xcptref<CountingBundle>(bundle)->made, 1u);
  EXPECT_TRUE(x->isOfType(BundleTestItem::GetType()));
}

TEST(SmartBundleClassTest, TheClassIsSetOnce)
{
  xcptref<SmartObject> const bundle = SmartObject::CreateOfType("SmartBundle");
  ASSERT_FALSE(bundle.isNull());
  EXPECT_EQ(bundle->getXString(SmartBundle::kClassName, "none"), "");
  // Without a class there is nothing to fill a block with.
  EXPECT_THROW(xcptref<SmartBundle>::WriteAccess(bundle)->newChild("a"), SmartException);
  EXPECT_EQ(xcptref<SmartBundle>(bundle)->getNumBundledChildren(), 0u);

  modify(xcptref<SmartBundle>(bundle))->initClassName(BundleTestItem::GetType());
  modify(xcptref<SmartBundle>(bundle))->initClassName("SmartObject");
  EXPECT_EQ(bundle->getXString(SmartBundle::kClassName), BundleTestItem::GetType());
  xcptref<SmartBundle> const named(new SmartBundle("SmartObject"));
  modify(named)->initClassName(BundleTestItem::GetType());
  EXPECT_EQ(named->getXString(SmartBundle::kClassName), "SmartObject");
}

TEST_F(SmartBundleTest, EmptyBundlesAndBlocksYieldNothing)
{
  xcptref<SmartObject> const bundle = stored("bundle", new SmartBundle(BundleTestItem::GetType()));
  SmartBundleIter none = xcptref<SmartBundle>(bundle)->first();
  EXPECT_TRUE(none.isNull());
  EXPECT_TRUE(none.next().isNull());
  EXPECT_TRUE(SmartBundleIter().isNull());
  {
    xcptref<SmartBundle>::WriteAccess writing(bundle);
    writing->newChild("only");
    writing->deleteBundledChild("only");
  }
  EXPECT_EQ(blockNames(bundle), std::vector<std::string>{"1000"});
  EXPECT_TRUE(xcptref<SmartBundle>(bundle)->first().isNull());
  EXPECT_TRUE(walked(bundle).empty());
}

TEST_F(SmartBundleTest, AnExportedBlockHoldsTheChildrenThatTheFilterChooses)
{
  xcptref<SmartObject> const bundle = stored("bundle", new SmartBundle(BundleTestItem::GetType()));
  addItems(bundle, 0, 5);
  xcptref<SmartBundleBlock> const block = blockNamed(bundle, "0995");
  ASSERT_FALSE(block.isNull());

  struct Case
  {
    BundleExportFilter* filter;
    std::vector<int> exported;
  };
  EvenNumbers even;
  NothingAtAll nothing;
  BundleExportFilter everything;
  for (Case const& c : {Case{nullptr, {0, 1, 2, 3, 4}}, Case{&everything, {0, 1, 2, 3, 4}},
                        Case{&even, {0, 2, 4}}, Case{&nothing, {}}}) {
    TempFile const file(block->exportToTempFile(c.filter));
    XString name;
    xcptref<SmartBundleBlock> const copy = SmartBundleBlock::From(session.importFromFile(file.getPath(), &name, nullptr));
    ASSERT_FALSE(copy.isNull());
    EXPECT_EQ(name, "0995");
    EXPECT_EQ(copy->getNumUnused(), 1000u - c.exported.size());
    for (uint16_t slot = 0; slot < 1000; ++slot) {
      bool const wanted = std::find(c.exported.begin(), c.exported.end(), slot) != c.exported.end();
      EXPECT_EQ(copy->isFree(slot), !wanted) << slot;
      xcptref<SmartObject> const object = copy->getAt(slot);
      ASSERT_EQ(object.isNull(), !wanted) << slot;
      if (wanted) {
        EXPECT_EQ(object->getUint32("Number"), slot);
      }
    }
  }
  // The block itself is as it was.
  EXPECT_EQ(block->getNumUnused(), 995u);
  EXPECT_EQ(block->getAt(3)->getUint32("Number"), 3u);
}
