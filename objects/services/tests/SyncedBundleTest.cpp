#include "objects/model/BundleExportFilter.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/tests/BranchTestSupport.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/SmartValue.h"
#include "objects/services/SmartBundleBlock.h"
#include "objects/services/SyncedBundle.h"
#include "objects/services/SyncedBundleDeletion.h"
#include "objects/services/tests/SmartBundleTestSupport.h"
#include "utility/TempFile.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

using Synced = xcptref<SyncedBundle>;

std::vector<std::string> listed(XStringList const& list)
{
  std::vector<std::string> names;
  for (uint32_t i = 0; i < list.getLength(); ++i)
    names.emplace_back(list.getAtIndex(i));
  return names;
}

// Each child of the name index by name, with its number and its extra number.
std::map<std::string, std::pair<uint32_t, uint32_t>> contents(Synced const& bundle)
{
  std::map<std::string, std::pair<uint32_t, uint32_t>> found;
  XStringList names;
  bundle->getBundledChildNames(names);
  for (std::string const& name : listed(names)) {
    xcptref<SmartObject> const child = bundle->getBundledChildWithName(name.c_str());
    found[name] = {child->getUint32("Number"), child->getUint32("Extra")};
  }
  return found;
}

// Exports only the children with an even number (deletions always).
class EvenNumbers : public BundleExportFilter
{
public:
  bool shouldExport(xcptref<SmartObject> object) override
  {
    return object->isOfType(SyncedBundleDeletion::GetType()) || object->getUint32("Number") % 2 == 0;
  }
};

} // namespace

TEST(SyncedBundleRevisionTest, RevisionsAreEightBase94Digits)
{
  Synced const bundle(new NumberedBundle());
  EXPECT_EQ(SyncedBundle::GetRevisionZero(), "!!!!!!!!");
  EXPECT_EQ(bundle->getLastRevision(), "!!!!!!!!");
  EXPECT_EQ(bundle->getNextRevision(), "!!!!!!!\"");
  EXPECT_EQ(bundle->getMaxRevisions(), 100u);
  EXPECT_EQ(bundle->getNumRevisionsSince("!!!!!!!!"), 0u);
  EXPECT_FALSE(bundle->needsFullUpdate("!!!!!!!!"));
  // A shorter text counts as padded with spaces: "#" is the number 3, far below revision zero,
  // and the distance is not cut to its low 32 bits.
  EXPECT_EQ(bundle->getNumRevisionsSince("#"), UINT32_MAX);
  EXPECT_TRUE(bundle->needsFullUpdate("#"));
  EXPECT_TRUE(bundle->needsFullUpdate(""));
  EXPECT_TRUE(bundle->needsFullUpdate(nullptr));
  EXPECT_EQ(bundle->getNumRevisionsSince("}}}}}}}}"), 0u);
}

class SyncedBundleTest : public BundleSessionTest
{
protected:
  Synced stored(char const* path)
  {
    session.set(path, xcptref<SmartObject>(new NumberedBundle()));
    return SyncedBundle::From(session.getObject(path));
  }

  // Children numbered from to to - 1, each recorded as changed.
  void addItems(Synced const& bundle, uint32_t from, uint32_t to)
  {
    SmartTransaction adding(session);
    xcptref<SyncedBundle>::WriteAccess writing(bundle);
    for (uint32_t i = from; i < to; ++i) {
      xcptref<SmartObject> const child = writing->newChild(XString(i, false));
      modify(child)->setValue("Number", i);
      writing->recordRevision(child);
    }
  }

  // Changes the extra number of child i and records it.
  void renumber(Synced const& bundle, uint32_t i, uint32_t extra)
  {
    SmartTransaction changing(session);
    xcptref<SmartObject> const child = bundle->getBundledChildWithName(XString(i, false));
    modify(child)->setValue("Extra", extra);
    modify(bundle)->recordRevision(child);
  }

  xcptref<SmartObject> received(XString const& path, XString& name)
  {
    TempFile const file(path);
    return session.importFromFile(file.getPath(), &name, nullptr);
  }

  // Brings copy up to master as the server session does: asked with the copy's last revision,
  // the master answers with changes, or with the first block of a full transfer, after which
  // the copy asks for the further steps. Returns the number of exchanges of a full transfer,
  // 0 for a set of changes.
  uint32_t synchronize(Synced const& copy, Synced const& master, XStringList* changed,
                       BundleExportFilter* filter = nullptr, char const* asked = nullptr)
  {
    SmartTransaction importing(session);
    XString const since = asked ? XString(asked) : copy->getLastRevision();
    XString name;
    xcptref<SmartObject> answer = received(master->exportRevisions(since, nullptr, filter), name);
    if (!answer->isOfType(SmartBundleBlock::GetType()) &&
        !master->needsFullUpdate(since)) {
      modify(copy)->importRevisions(session, answer, changed);
      return 0;
    }
    modify(copy)->clearForFullTransfer();
    uint32_t exchanges = 1;
    while (modify(copy)->importNextStep(session, answer, name) != 0) {
      answer = received(master->exportRevisions(since, XString(exchanges, false), filter), name);
      ++exchanges;
    }
    return exchanges;
  }
};

TEST_F(SyncedBundleTest, RecordingKeepsTheNewestEntryOfEachChildAndAtMostTheLimit)
{
  Synced const bundle = stored("master");
  addItems(bundle, 0, 1);
  xcptref<SmartObject> const first = bundle->getBundledChildWithName("0");
  renumber(bundle, 0, 10);
  renumber(bundle, 0, 20);
  xcptref<SmartObject> const revisions = bundle->getChildWithName(SyncedBundle::kRevisions);
  EXPECT_EQ(abstractNames(revisions), std::vector<std::string>{"!!!!!!!$"});
  EXPECT_TRUE(revisions->getChildWithName("!!!!!!!$") == first);
  EXPECT_EQ(bundle->getUint32(SyncedBundle::kChangeCount), 3u);
  EXPECT_EQ(bundle->getLastRevision(), "!!!!!!!$");
  EXPECT_EQ(bundle->getNumRevisionsSince("!!!!!!!!"), 3u);
  EXPECT_EQ(bundle->getNumRevisionsSince("!!!!!!!\""), 2u);

  // 101 distinct children: the oldest entry goes.
  addItems(bundle, 1, 101);
  EXPECT_EQ(revisions->getNumChildren(), 100u);
  EXPECT_EQ(abstractNames(revisions).front(), "!!!!!!!%") << "the entry of child 0 went";
  EXPECT_EQ(bundle->getUint32(SyncedBundle::kChangeCount), 103u);

  // A deletion takes the place of the child's entry.
  EXPECT_FALSE(modify(bundle)->deleteBundledChild("missing"));
  EXPECT_EQ(bundle->getUint32(SyncedBundle::kChangeCount), 103u);
  xcptref<SmartObject> const last = bundle->getBundledChildWithName("100");
  XString const lastRevision = bundle->getLastRevision();
  ASSERT_TRUE(revisions->getChildWithName(lastRevision) == last);
  EXPECT_TRUE(modify(bundle)->deleteBundledChild("100"));
  EXPECT_EQ(bundle->getUint32(SyncedBundle::kChangeCount), 104u);
  EXPECT_EQ(revisions->getNumChildren(), 100u);
  EXPECT_TRUE(revisions->getChildWithName(lastRevision).isNull());
  xcptref<SmartObject> const deletion = revisions->getChildWithName(bundle->getLastRevision());
  ASSERT_FALSE(deletion.isNull());
  EXPECT_TRUE(deletion->isOfType(SyncedBundleDeletion::GetType()));
  EXPECT_EQ(deletion->getXString(nullptr), "100");
  XString deletionName;
  deletion->getName(deletionName);
  EXPECT_EQ(deletionName, bundle->getLastRevision());
}

TEST_F(SyncedBundleTest, TheAnswersOfTheMaster)
{
  // A missing bundle answers revision zero.
  XString name;
  xcptref<SmartObject> answer = received(SyncedBundle::ExportRevisions(nullptr, "!!!!!!!!", nullptr, nullptr), name);
  EXPECT_EQ(answer->getXString(nullptr), "!!!!!!!!");
  EXPECT_EQ(answer->getNumChildren(), 0u);

  // Without blocks, a copy far behind gets the last revision.
  Synced const master = stored("master");
  answer = received(master->exportRevisions("#", nullptr, nullptr), name);
  EXPECT_TRUE(answer->isOfType(SmartStringValue::GetType()));
  EXPECT_EQ(answer->getXString(nullptr), "!!!!!!!!");

  addItems(master, 0, 1001);
  EXPECT_EQ(abstractNames(master->getChildWithName(SmartBundle::kBlocks)),
            (std::vector<std::string>{"0000", "0999"}));
  // Steps 0 and 1 are the blocks in name order, step 2 and later the last revision.
  struct Step
  {
    char const* step;
    char const* block;
  };
  for (Step const& s : {Step{nullptr, "0000"}, Step{"", "0000"}, Step{"0", "0000"}, Step{"1", "0999"},
                        Step{"2", nullptr}, Step{"7", nullptr}, Step{"99999999999999999999", nullptr}}) {
    answer = received(master->exportRevisions("#", s.step, nullptr), name);
    if (s.block) {
      EXPECT_TRUE(answer->isOfType(SmartBundleBlock::GetType())) << s.step;
      EXPECT_EQ(name, s.block);
    } else {
      EXPECT_EQ(answer->getXString(nullptr), master->getLastRevision()) << s.step;
    }
  }

  // A copy less than 100 revisions behind gets what changed since, newest first; step 0 asks
  // for the same.
  XString const since = master->getLastRevision();
  renumber(master, 5, 51);
  renumber(master, 7, 71);
  renumber(master, 6, 61);
  modify(master)->deleteBundledChild("8");
  for (char const* step : {static_cast<char const*>(nullptr), "0"}) {
    answer = received(master->exportRevisions(since, step, nullptr), name);
    EXPECT_EQ(answer->getXString(nullptr), master->getLastRevision());
    // The deletion stands under its revision, which sorts before the children's names.
    EXPECT_EQ(abstractNames(answer),
              (std::vector<std::string>{master->getLastRevision().getConst(), "5", "6", "7"}));
    EXPECT_EQ(answer->getChildWithName("7")->getUint32("Extra"), 71u);
  }
  EvenNumbers even;
  answer = received(master->exportRevisions(since, nullptr, &even), name);
  EXPECT_EQ(abstractNames(answer), (std::vector<std::string>{master->getLastRevision().getConst(), "6"}));
  // The master's objects are linked, not moved.
  EXPECT_EQ(master->getBundledChildWithName("7")->getUint32("Extra"), 71u);
  EXPECT_EQ(master->getNumBundledChildren(), 1000u);
}

TEST_F(SyncedBundleTest, ACopyFollowsItsMasterByFullTransferAndByChanges)
{
  Synced const master = stored("master");
  Synced const copy = stored("copy");
  addItems(master, 0, 1001);

  // A new copy is at revision zero, far behind: the full transfer, two blocks and the end.
  EXPECT_EQ(synchronize(copy, master, nullptr), 3u);
  EXPECT_EQ(contents(copy), contents(master));
  EXPECT_EQ(copy->getLastRevision(), master->getLastRevision());
  EXPECT_EQ(abstractNames(copy->getChildWithName(SyncedBundle::kRevisions)),
            std::vector<std::string>{master->getLastRevision().getConst()});
  EXPECT_EQ(abstractNames(copy->getChildWithName(SmartBundle::kBlocks)), (std::vector<std::string>{"0000", "0999"}));
  xcptref<SmartObject> const five = copy->getBundledChildWithName("5");

  // Changes: renumbered children are copied into the copy's objects, a new one is adopted and
  // a deleted one goes.
  renumber(master, 5, 55);
  renumber(master, 900, 9000);
  addItems(master, 1001, 1002);
  modify(master)->deleteBundledChild("3");
  XStringList changed;
  EXPECT_EQ(synchronize(copy, master, &changed), 0u);
  EXPECT_EQ(listed(changed), (std::vector<std::string>{"3", "1001", "5", "900"}));
  EXPECT_EQ(contents(copy), contents(master));
  EXPECT_TRUE(copy->getBundledChildWithName("5") == five) << "the copy's object keeps its identity";
  EXPECT_EQ(copy->getLastRevision(), master->getLastRevision());
  EXPECT_EQ(copy->getChildWithName(SyncedBundle::kRevisions)->getNumChildren(), 1u);
  XString parent;
  copy->getBundledChildWithName("1001")->getParent(1)->getName(parent);
  EXPECT_EQ(parent, SmartBundle::kBundledChildren) << "an adopted child belongs to the name index";

  // Nothing new: an empty set of changes.
  changed.clear();
  EXPECT_EQ(synchronize(copy, master, &changed), 0u);
  EXPECT_TRUE(changed.isEmpty());
  EXPECT_EQ(contents(copy), contents(master));
}

TEST_F(SyncedBundleTest, ACopyThatFellBehindIsTransferredAfresh)
{
  Synced const master = stored("master");
  Synced const copy = stored("copy");
  addItems(master, 0, 1001);
  EXPECT_EQ(synchronize(copy, master, nullptr), 3u);

  // More than the kept revisions pass, children go and others take their slots: the copy's
  // blocks, names and children are not the master's any more.
  {
    SmartTransaction changing(session);
    for (uint32_t i = 0; i < 120; ++i)
      renumber(master, i, 5000 + i);
    for (uint32_t i = 200; i < 210; ++i)
      EXPECT_TRUE(modify(master)->deleteBundledChild(XString(i, false)));
  }
  addItems(master, 1001, 1021);
  ASSERT_TRUE(master->needsFullUpdate(copy->getLastRevision()));
  EXPECT_EQ(synchronize(copy, master, nullptr), 3u);
  EXPECT_EQ(contents(copy), contents(master));
  EXPECT_EQ(copy->getNumBundledChildren(), 1011u);
  EXPECT_TRUE(copy->getBundledChildWithName("205").isNull());
  EXPECT_EQ(abstractNames(copy->getChildWithName(SmartBundle::kBlocks)), (std::vector<std::string>{"0000", "0989"}));
  EXPECT_EQ(copy->getLastRevision(), master->getLastRevision());
}

TEST_F(SyncedBundleTest, AFilteredTransferAndABadAnswer)
{
  Synced const master = stored("master");
  Synced const copy = stored("copy");
  addItems(master, 0, 10);
  // A filtered transfer, full (asked as from far behind) and by changes.
  EvenNumbers even;
  EXPECT_EQ(synchronize(copy, master, nullptr, &even, "#"), 2u);
  std::map<std::string, std::pair<uint32_t, uint32_t>> expected;
  for (uint32_t i = 0; i < 10; i += 2)
    expected[XString(i, false).getConst()] = {i, 0};
  EXPECT_EQ(contents(copy), expected);
  renumber(master, 3, 33);
  renumber(master, 4, 44);
  EXPECT_EQ(synchronize(copy, master, nullptr, &even), 0u);
  expected["4"] = {4, 44};
  EXPECT_EQ(contents(copy), expected);

  // An answer whose revision is none changes nothing.
  XString const before = copy->getLastRevision();
  for (char const* bad : {"", "#", "!!!!!!!!!", "!!!!!!!~"}) {
    xcptref<SmartObject> const answer = SmartValue::CreateValue(SmartData(bad));
    modify(answer)->addChild("4", xcptref<SmartObject>(new BundleTestItem()));
    EXPECT_THROW(modify(copy)->importRevisions(session, answer, nullptr), XException) << bad;
    EXPECT_THROW(modify(copy)->importNextStep(session, answer, "x"), XException) << bad;
  }
  EXPECT_EQ(copy->getLastRevision(), before);
  EXPECT_EQ(contents(copy), expected);

  // A plain synchronised bundle does not name imported children: its full transfer fails.
  session.set("plain", xcptref<SmartObject>(new SyncedBundle(BundleTestItem::GetType())));
  Synced const plain = SyncedBundle::From(session.getObject("plain"));
  EXPECT_THROW(synchronize(plain, master, nullptr, nullptr, "#"), SmartException);
}
