// Padlocks and their keys: who a key is given to and the refusals of a holder it has already,
// the rights word bit by bit, when a padlock is valid, the rights of the digital file's contact,
// and the member's compiled rights looked up by padlock identifier.
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartException.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/Padlock.h"
#include "officedata/documents/PadlockKey.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Copies the names out in list order, so the comparisons below check the order as well as the
// content.
std::vector<std::string> namesIn(XStringList const& list)
{
  std::vector<std::string> names;
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    names.emplace_back(list.getNext(it));
  return names;
}

using KeyList = bool (PadlockKey::*)(XStringList&) const;

// Calls one of the key's list getters through a member pointer, on the read-only view of the key.
// Each getter fills the list and also returns whether it found a name; the check here ties the two
// together on every call, the empty key's included.
std::vector<std::string> listed(xcptref<PadlockKey> const& key, KeyList list)
{
  XStringList names;
  bool const any = ((*xcptref<PadlockKey>::ReadAccess(key)).*list)(names);
  EXPECT_EQ(any, names.getLength() > 0);
  return namesIn(names);
}

// The status and text addEntry refuses with; empty texts when it accepts.
std::pair<std::string, std::string> refusalOf(xcptref<PadlockKey> const& key, char const* contact,
                                              char const* group, char const* department)
{
  // Only an HTTPexception counts as a refusal; another exception passes through and fails the
  // calling test.
  try {
    modify(key)->addEntry(contact, group, department);
  } catch (HTTPexception const& refused) {
    return {refused.getHTTPerrorCode(), refused.what()};
  }
  return {};
}

} // namespace

TEST(PadlockKeyTest, AKeyIsGivenToEachKindOfHolderOnceAndRefusesAHolderItHasAlready)
{
  std::string const conflict = PConnection::k409conflict;
  struct Case
  {
    char const* contact;
    char const* group;
    char const* department;
    char const* refusal; // null: accepted
  };
  // One key takes all the rows in turn, so their order matters: a refusal depends on what earlier
  // rows stored. Tax in East is accepted in the fourth row and refused in the fifth. That the
  // fourth is accepted also shows that the second row, refused for its contact, stored nothing of
  // its group.
  xcptref<PadlockKey> const key(new PadlockKey());
  for (Case const& c : std::vector<Case>{
           {"C17", nullptr, nullptr, nullptr},
           {"C17", "Tax", "East", PadlockKey::kUserExists},    // a contact comes first
           {"C2", nullptr, nullptr, nullptr},
           {"", "Tax", "East", nullptr},                       // makes "East", not active
           {nullptr, "Tax", "East", PadlockKey::kDepartmentGroupExists},
           {nullptr, "Audit", "East", nullptr},
           {nullptr, "Tax", "West", nullptr},                  // the same group elsewhere
           {nullptr, "Tax", nullptr, nullptr},                 // a group alone is another list
           {nullptr, "Tax", "", PadlockKey::kGroupExists},
           {nullptr, nullptr, "North", nullptr},
           {nullptr, nullptr, "North", nullptr},               // a department again: no error
           {nullptr, nullptr, "West", nullptr},                // makes "West" active
           {nullptr, nullptr, nullptr, nullptr},               // no holder: nothing
           {"", "", "", nullptr},
       }) {
    // A dash stands for null, so that a null name and an empty one can be told apart in a failure.
    SCOPED_TRACE(std::string(c.contact ? c.contact : "-") + "/" + (c.group ? c.group : "-") + "/" +
                 (c.department ? c.department : "-"));
    auto const expected = c.refusal ? std::make_pair(conflict, std::string(c.refusal))
                                    : std::pair<std::string, std::string>();
    EXPECT_EQ(refusalOf(key, c.contact, c.group, c.department), expected);
  }
  EXPECT_EQ(listed(key, &PadlockKey::getUsers), (std::vector<std::string>{"C17", "C2"}));
  // Tax is listed once here: its entries under East and West belong to getDepartmentGroups.
  EXPECT_EQ(listed(key, &PadlockKey::getGroups), std::vector<std::string>{"Tax"});
  // "East" is listed only for its groups: the whole department does not hold the key.
  EXPECT_EQ(listed(key, &PadlockKey::getDepartments), (std::vector<std::string>{"North", "West"}));
  // The order is by name: Audit comes before Tax although Tax was given first.
  EXPECT_EQ(listed(key, &PadlockKey::getDepartmentGroups),
            (std::vector<std::string>{"East: Audit", "East: Tax", "West: Tax"}));
  // The default of 9 tells a stored 0 from a missing value: East must have the mark, and it must
  // be off.
  EXPECT_EQ(key->getUint8("Departments~East~mActive", 9), 0);

  // A name that cannot name a child changes nothing.
  EXPECT_THROW(modify(key)->addEntry(nullptr, "Tax~Audit", "South"), SmartException);
  EXPECT_THROW(modify(key)->addEntry(nullptr, nullptr, "So~uth"), SmartException);
  EXPECT_FALSE(key->hasChild("Departments~South"));

  xcptref<PadlockKey> const empty(new PadlockKey());
  for (KeyList list : {&PadlockKey::getUsers, &PadlockKey::getGroups, &PadlockKey::getDepartments,
                       &PadlockKey::getDepartmentGroups})
    EXPECT_TRUE(listed(empty, list).empty());
}

TEST(PadlockKeyTest, TheRightsWordHoldsEachRightInItsOwnBit)
{
  using Getter = bool (PadlockKey::*)() const;
  // Bit 3, the fourth right, has no getter: nothing tests it.
  Getter const getters[7] = {&PadlockKey::getAdminRights, &PadlockKey::getVisibleRights,
                             &PadlockKey::getReadRights, nullptr, &PadlockKey::getDeleteRights,
                             &PadlockKey::getAddRights, &PadlockKey::getEditRights};
  // Both tables are indexed by bit number, in the argument order of setRights, so a new right
  // needs the same place in each.
  bool (DigitalFolderRights::*const folder[7])() const = {
      &DigitalFolderRights::getAdminRights, &DigitalFolderRights::getVisibleRights,
      &DigitalFolderRights::getReadRights, nullptr, &DigitalFolderRights::getDeleteRights,
      &DigitalFolderRights::getAddRights, &DigitalFolderRights::getEditRights};
  xcptref<PadlockKey> const key(new PadlockKey());
  EXPECT_EQ(key->getRights(), 0u);
  for (int bit = 0; bit < 7; ++bit) {
    SCOPED_TRACE(bit);
    bool given[7] = {};
    given[bit] = true;
    // Exactly one argument is true. With bit 4, for example, the word must be 16, and only the two
    // getDeleteRights answer true.
    EXPECT_TRUE(modify(key)->setRights(given[0], given[1], given[2], given[3], given[4], given[5], given[6]));
    EXPECT_EQ(key->getRights(), 1u << bit);
    // The key's word goes unchanged into a DigitalFolderRights, which must read it with the same
    // bits as the key. The padlock identifier 3 plays no part in the checks.
    DigitalFolderRights const rights(3, key->getRights());
    for (int other = 0; other < 7; ++other) {
      // The null entry is skipped here, but the outer loop still sets bit 3: the word must then be
      // 8 and every getter false.
      if (getters[other]) {
        EXPECT_EQ(((*xcptref<PadlockKey>::ReadAccess(key)).*getters[other])(), other == bit) << other;
        EXPECT_EQ((rights.*folder[other])(), other == bit) << other;
      }
    }
  }
  modify(key)->setRights(true, true, true, true, true, true, true);
  EXPECT_EQ(key->getRights(), 0x7Fu);

  // The marks for everyone and for the digital file's contact come and go.
  EXPECT_FALSE(key->isThisKeyForEveryone() || key->isThisKeyForDigitalFilesContact());
  modify(key)->giveThisKeyToEveryone(true);
  modify(key)->giveThisKeyToDigitalFilesContact(true);
  EXPECT_EQ(key->getUint8(PadlockKey::kEveryone, 0), 1);
  EXPECT_TRUE(key->isThisKeyForEveryone() && key->isThisKeyForDigitalFilesContact());
  modify(key)->giveThisKeyToEveryone(false);
  EXPECT_FALSE(key->isThisKeyForEveryone());
  EXPECT_TRUE(key->isThisKeyForDigitalFilesContact());
  modify(key)->giveThisKeyToDigitalFilesContact(false);
  // Taking back a mark that is already gone must change nothing.
  modify(key)->giveThisKeyToDigitalFilesContact(false);
  EXPECT_FALSE(key->isThisKeyForDigitalFilesContact());

  modify(key)->setLabel(XString("Partners"));
  EXPECT_EQ(key->getLabel(), "Partners");
}

TEST(PadlockTest, APadlockIsValidOnlyWithAnAdministratingKeyThatNamesAHolder)
{
  using Setup = std::function<void(PadlockKey&)>;
  // setRights takes the administrating right first, so this key has bit 0 alone; the reader has
  // the two rights after it.
  Setup const admin = [](PadlockKey& k) { k.setRights(true, false, false, false, false, false, false); };
  Setup const reader = [](PadlockKey& k) { k.setRights(false, true, true, false, false, false, false); };
  struct Case
  {
    char const* name;
    // One inner list for each key, with the steps that set it up in order. No inner list means a
    // padlock without keys, an empty one a key left as it was made.
    std::vector<std::vector<Setup>> keys;
    bool valid;
  };
  auto holder = [](char const* contact, char const* group, char const* department) {
    return Setup([=](PadlockKey& k) { k.addEntry(contact, group, department); });
  };
  // This mark and the next give the key away without naming anyone, so validate must not take them
  // for a holder.
  Setup const everyone = [](PadlockKey& k) { k.giveThisKeyToEveryone(true); };
  Setup const filesContact = [](PadlockKey& k) { k.giveThisKeyToDigitalFilesContact(true); };
  // Writes the stored mark directly. It has to come after the holder step, since addEntry with a
  // department alone makes that department active.
  Setup const deactivate = [](PadlockKey& k) { k.setValue("Departments~North~mActive", uint8_t(0)); };
  for (Case const& c : std::vector<Case>{
           {"no keys", {}, false},
           {"an empty key", {{}}, false},
           {"admin naming no one", {{admin}}, false},
           {"admin for everyone and the file's contact", {{admin, everyone, filesContact}}, false},
           {"a contact without admin", {{reader, holder("C1", nullptr, nullptr)}}, false},
           {"admin naming a contact", {{admin, holder("C1", nullptr, nullptr)}}, true},
           {"admin naming a group", {{admin, holder(nullptr, "Tax", nullptr)}}, true},
           {"admin naming a department", {{admin, holder(nullptr, nullptr, "North")}}, true},
           {"admin naming an inactive department", {{admin, holder(nullptr, nullptr, "North"), deactivate}}, false},
           {"admin naming a department's group", {{admin, holder(nullptr, "Tax", "East")}}, true},
           {"the right and the holder on two keys",
            {{admin, everyone}, {reader, holder("C1", nullptr, nullptr)}},
            false},
           {"one good key among others", {{reader}, {admin, holder("C1", nullptr, nullptr)}}, true},
       }) {
    SCOPED_TRACE(c.name);
    xcptref<Padlock> const padlock(new Padlock());
    // Each inner list gets a key of its own, because the right and the holder must meet on one key
    // to make the padlock valid.
    for (auto const& steps : c.keys) {
      xcptref<PadlockKey> const key = modify(padlock)->newKey();
      for (Setup const& step : steps)
        step(*modify(key));
    }
    EXPECT_EQ(padlock->validate(), c.valid);
  }

  // A child of the key collection that is no key counts for nothing.
  xcptref<Padlock> const odd(new Padlock());
  // The child sits in the collection under an ordinary name and only its type is wrong. Both
  // validate and the summing of rights must pass over it instead of reading it as a PadlockKey.
  modify(modify(odd)->getKeysNoFail())->addChild("Key", xcptref<SmartObject>(new SmartObject()));
  EXPECT_FALSE(odd->validate());
  EXPECT_EQ(odd->getRightsForDigitalFilesContact(), 0u);
}

TEST(PadlockTest, KeysAreMadeUnderUniqueNamesAndTheFilesContactGetsTheRightsOfItsKeys)
{
  xcptref<Padlock> const padlock(new Padlock());
  EXPECT_EQ(padlock->getPadlockID(), 0u);
  EXPECT_EQ(padlock->getUint8(Padlock::kActive, 0), 1);
  EXPECT_EQ(padlock->getLabel(), "");
  EXPECT_FALSE(padlock->isReadOnly());
  // The key collection does not exist until it is asked for, so reading the rights and deleting
  // all keys must both cope with its absence.
  EXPECT_FALSE(padlock->getChildWithName(Padlock::kKeys));
  EXPECT_EQ(padlock->getRightsForDigitalFilesContact(), 0u);
  modify(padlock)->deleteAllKeys();

  xcptref<SmartObject> const keys = modify(padlock)->getKeysNoFail();
  ASSERT_TRUE(keys);
  // A second call gives back the same collection; a new one would lose the keys held in the first.
  EXPECT_EQ(modify(padlock)->getKeysNoFail(), keys);
  xcptref<PadlockKey> const first = modify(padlock)->newKey();
  xcptref<PadlockKey> const second = modify(padlock)->newKey();
  xcptref<PadlockKey> const third = modify(padlock)->newKey();
  EXPECT_EQ(keys->getNumChildren(), 3u);
  // The first key takes the bare prefix as its name, so later keys need names that differ from it.
  EXPECT_EQ(keys->getChildWithName(Padlock::kKeyPrefix), xcptref<SmartObject>(first));
  XStringList names;
  keys->getChildNames(names);
  std::vector<std::string> const unique = namesIn(names);
  EXPECT_EQ(std::set<std::string>(unique.begin(), unique.end()).size(), 3u);

  modify(first)->setRights(false, true, true, false, false, false, false);
  modify(first)->giveThisKeyToDigitalFilesContact(true);
  // This key carries no contact mark, so its administrating bit must stay out of the result. The
  // first and third are joined bit by bit: 2 + 4 from one and 64 from the other give 70.
  modify(second)->setRights(true, false, false, false, false, false, false);
  modify(third)->setRights(false, false, false, false, false, false, true);
  modify(third)->giveThisKeyToDigitalFilesContact(true);
  EXPECT_EQ(padlock->getRightsForDigitalFilesContact(),
            DigitalFolderRights::kVisible | DigitalFolderRights::kRead | DigitalFolderRights::kEdit);

  modify(padlock)->setReadOnly(true);
  EXPECT_TRUE(padlock->isReadOnly());
  modify(padlock)->setReadOnly(false);
  EXPECT_FALSE(padlock->isReadOnly());

  modify(padlock)->deleteAllKeys();
  // The reference fetched before the deletion sees it too: the collection is emptied in place, not
  // swapped for a new one.
  EXPECT_EQ(keys->getNumChildren(), 0u);
  EXPECT_EQ(padlock->getRightsForDigitalFilesContact(), 0u);
  EXPECT_FALSE(padlock->validate());
}

TEST(PadlockTest, TheRightsOfAPadlockAreFoundByAll32BitsOfItsIdentifier)
{
  // The identifiers are chosen to collide when cut to 16 bits: 1, 65537 and 131073 would all
  // become 1, and 65536 would become 0. Only a comparison of all 32 bits tells 65537 from 1 and
  // finds nothing for 131073.
  CompiledPadlocksCollection rights;
  rights.add(1, DigitalFolderRights::kRead);
  rights.add(65537, DigitalFolderRights::kAdministrative);
  rights.add(4294967295u, DigitalFolderRights::kEdit);
  rights.add(65537, DigitalFolderRights::kDelete);
  // Text that does not read as an identifier counts as 0, so this is the entry that the malformed
  // rows below find.
  rights.add(0, DigitalFolderRights::kVisible);

  struct Case
  {
    char const* id;
    // Signed and 64 bits wide, since -1 in an unsigned 32-bit field would equal the valid
    // identifier 4294967295.
    int64_t padlock; // -1: no entry
    uint32_t word;
  };
  for (Case const& c : std::vector<Case>{
           {"1", 1, DigitalFolderRights::kRead},
           {"65537", 65537, DigitalFolderRights::kAdministrative}, // the first of two
           {"4294967295", 4294967295, DigitalFolderRights::kEdit},
           {"65536", -1, 0},
           {"131073", -1, 0},
           {"2", -1, 0},
           {"4294967297", 0, DigitalFolderRights::kVisible}, // out of range reads as 0
           {"12abc", 0, DigitalFolderRights::kVisible},
           {"-1", 0, DigitalFolderRights::kVisible},
           {"", 0, DigitalFolderRights::kVisible},
           {nullptr, 0, DigitalFolderRights::kVisible},
       }) {
    SCOPED_TRACE(c.id ? c.id : "null");
    DigitalFolderRights const* const found = Padlock::GetPadlockRights(c.id, &rights);
    if (c.padlock < 0) {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getPadlockID(), uint32_t(c.padlock));
    EXPECT_EQ(found->getRights(), c.word);
  }
  EXPECT_EQ(Padlock::GetPadlockRights("1", nullptr), nullptr);
  CompiledPadlocksCollection none;
  // Identifier 0 gets no special answer: without an entry for it the result is null.
  EXPECT_EQ(Padlock::GetPadlockRights("0", &none), nullptr);

  // A copy has entries of its own: changing or deleting it leaves the original as it was.
  CompiledPadlocksCollection* const copied = rights.copy();
  ASSERT_EQ(copied->getLength(), rights.getLength());
  DigitalFolderRights* const copiedEntry = Padlock::GetPadlockRights("65537", copied);
  EXPECT_NE(copiedEntry, Padlock::GetPadlockRights("65537", &rights));
  copiedEntry->setRights(0);
  EXPECT_EQ(Padlock::GetPadlockRights("65537", &rights)->getRights(), DigitalFolderRights::kAdministrative);
  // The caller owns the copy. Deleting it as a MeatRack relies on that base having a virtual
  // destructor.
  MeatRack* const asList = copied;
  delete asList;
  EXPECT_EQ(Padlock::GetPadlockRights("1", &rights)->getRights(), DigitalFolderRights::kRead);
}
