// The small records of a digital file: access-log entries, the member's custom order and the key
// record, each stored in a real Marlobase2 and made again by its class name from its export, and
// what they read from records that come from outside with values missing or of another kind.
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/tests/ContactTestSupport.h"
#include "officedata/documents/AccessLogEntry.h"
#include "officedata/documents/CustomSort.h"
#include "officedata/documents/EncryptionKey.h"
#include "officedata/documents/Padlock.h"
#include "officedata/documents/PadlockKey.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A second session reads back what the test's session stored.
class RecordDatabaseTest : public ContactDatabaseTest
{
protected:
  void SetUp() override
  {
    ContactDatabaseTest::SetUp();
    reader.connect(server.configPath().c_str(), false, nullptr);
  }

  // The object stored under path, as the second session reads it.
  xcptref<SmartObject> storedAndReadBack(char const* path, xcptref<SmartObject> const& record)
  {
    {
      SmartTransaction writing(session);
      session.set(path, record);
    }
    return reader.getObject(path);
  }

  SmartManager reader;
};

// The answers and account of the key record's tests, and the key they give: PBKDF2-HMAC-SHA256 of
// "Rex\nSpringfield\nMaple Street\nBlue\n1984\n" salted with "ACME-0042", 100000 iterations, 16
// bytes; its check value the CRC-32 of the key's text followed by "ACME-0042".
constexpr char const* kAnswers[5] = {"Rex", "Springfield", "Maple Street", "Blue", "1984"};
constexpr char const* kAccount = "ACME-0042";
constexpr char const* kDerivedKey = "5399c78556522f8693e3374741f6155e";
constexpr uint32_t kDerivedCRC = 2884991630u;

xcptref<EncryptionKey> keyRecord(char const* account, char const* const (&answers)[5])
{
  xcptref<EncryptionKey> const record(new EncryptionKey());
  xcptref<EncryptionKey>::WriteAccess const w(record);
  w->setWorkflowAccountID(account);
  w->createKey(answers[0], answers[1], answers[2], answers[3], answers[4]);
  return record;
}

xcptref<AccessLogEntry> logEntry(char const* original, char const* present)
{
  xcptref<AccessLogEntry> const entry(new AccessLogEntry());
  xcptref<AccessLogEntry>::WriteAccess const w(entry);
  w->setValue(AccessLogEntry::kAccessor, "asmith");
  w->setValue(AccessLogEntry::kAccessType, uint8_t(AccessLogEntry::kAccessRenamed));
  w->setValue(AccessLogEntry::kDate, uint32_t(4000000000u));
  if (original)
    w->setValue(AccessLogEntry::kOriginalLocation, original);
  if (present)
    w->setValue(AccessLogEntry::kPresentLocation, present);
  w->setValue(AccessLogEntry::kOriginalContactName, "Smith, Ann");
  return entry;
}

xcptref<Padlock> samplePadlock()
{
  xcptref<Padlock> const padlock(new Padlock());
  xcptref<Padlock>::WriteAccess const w(padlock);
  w->setPadlockID(65537);
  w->setLabel("Audit");
  w->setColor("#ff8000");
  w->setOwnerID("asmith");
  w->setReadOnly(true);
  xcptref<PadlockKey> const admin = w->newKey();
  modify(admin)->setLabel("Partners");
  modify(admin)->setRights(true, true, true, false, true, true, true);
  modify(admin)->addEntry("C17", nullptr, nullptr);
  modify(admin)->addEntry(nullptr, "Tax", "East");
  modify(w->newKey())->giveThisKeyToDigitalFilesContact(true);
  return padlock;
}

std::pair<std::string, std::string> location(xcptref<AccessLogEntry> const& entry, bool original)
{
  XString contact("stale");
  XString path("stale");
  if (original)
    entry->getOriginalLocation(contact, path);
  else
    entry->getPresentLocation(contact, path);
  return {contact.getConst(), path.getConst()};
}

std::vector<std::string> sortedItems(xcptref<CustomSort> const& sort)
{
  XStringList names;
  sort->getItems(names);
  std::vector<std::string> items;
  for (MeatIter it = names.getFirstHook(); !it.isNull();)
    items.emplace_back(names.getNext(it));
  return items;
}

// The value name of record replaced by a string value holding text.
template <typename Record>
void retyped(xcptref<Record> const& record, char const* name, char const* text)
{
  xcptref<SmartObject> const holder(record);
  modify(holder)->deleteChild(name);
  modify(holder)->setValue(name, text);
}

} // namespace

TEST_F(RecordDatabaseTest, EveryRecordStoredInTheDatabaseExportsAndImportsBackEqualByItsClassName)
{
  xcptref<CustomSort> const sort(new CustomSort());
  for (char const* name : {"b.doc", "A.doc", "Call: 3 May"})
    modify(sort)->addItem(name);
  xcptref<PadlockKey> const key(new PadlockKey());
  modify(key)->setRights(false, true, true, false, false, false, false);
  modify(key)->addEntry(nullptr, "Sales", nullptr);
  modify(key)->addEntry(nullptr, nullptr, "West");
  modify(key)->giveThisKeyToEveryone(true);

  std::vector<std::pair<char const*, xcptref<SmartObject>>> const records = {
      {AccessLogEntry::GetType(), xcptref<SmartObject>(logEntry("C1:Projects~a.doc", "C2:b.doc"))},
      {CustomSort::GetType(), xcptref<SmartObject>(sort)},
      {EncryptionKey::GetType(), xcptref<SmartObject>(keyRecord(kAccount, kAnswers))},
      {PadlockKey::GetType(), xcptref<SmartObject>(key)},
      {Padlock::GetType(), xcptref<SmartObject>(samplePadlock())},
  };
  for (auto const& [type, record] : records) {
    SCOPED_TRACE(type);
    std::string const path = std::string("Records~") + type;
    xcptref<SmartObject> const stored = storedAndReadBack(path.c_str(), record);
    ASSERT_TRUE(stored && stored->isOfType(type));
    EXPECT_TRUE(stored->isDeepClone(record));
    std::string const text = exported(stored);
    xcptref<SmartObject> const back = imported(text);
    ASSERT_TRUE(back && back->isOfType(type));
    EXPECT_TRUE(back->isDeepClone(stored));
    EXPECT_EQ(exported(back), text);
  }

  // What the padlock keeps survives the trip in its fields, keys and marks.
  xcptref<SmartObject> const stored = reader.getObject("Records~Padlock");
  xcptref<Padlock> const padlock(imported(exported(stored)));
  EXPECT_EQ(padlock->getPadlockID(), 65537u);
  EXPECT_EQ(padlock->getLabel(), "Audit");
  EXPECT_EQ(padlock->getColor(), "#ff8000");
  EXPECT_EQ(padlock->getOwnerID(), "asmith");
  EXPECT_TRUE(padlock->isReadOnly());
  EXPECT_TRUE(padlock->validate());
  EXPECT_EQ(padlock->getRightsForDigitalFilesContact(), 0u);
}

TEST(AccessLogEntryTest, AnEntryReadsItsValuesAndSplitsEachLocationAtItsFirstColon)
{
  xcptref<AccessLogEntry> const entry = logEntry("C1:Contact Notes~Call: 3 May", "Projects~a.doc");
  EXPECT_EQ(entry->getAccessor(), "asmith");
  EXPECT_EQ(entry->getAccessType(), AccessLogEntry::kAccessRenamed);
  PTime date;
  entry->getDate(date);
  EXPECT_EQ(date.getUTC(), 4000000000);
  EXPECT_EQ(entry->getXString(AccessLogEntry::kOriginalContactName, ""), "Smith, Ann");
  EXPECT_EQ(location(entry, true), std::make_pair(std::string("C1"), std::string("Contact Notes~Call: 3 May")));
  EXPECT_EQ(location(entry, false), std::make_pair(std::string(), std::string("Projects~a.doc")));

  struct Case
  {
    char const* stored;
    char const* contact;
    char const* path;
  };
  for (Case const& c : std::vector<Case>{{"C1:", "C1", ""}, {":a.doc", "", "a.doc"}, {"", "", ""}, {nullptr, "", ""}}) {
    SCOPED_TRACE(c.stored ? c.stored : "absent");
    xcptref<AccessLogEntry> const other = logEntry(c.stored, nullptr);
    EXPECT_EQ(location(other, true), std::make_pair(std::string(c.contact), std::string(c.path)));
  }

  // The numbers of the access types are the store's; a number this client does not know yet is
  // kept as it came.
  EXPECT_EQ(AccessLogEntry::kAccessUpdateAborted, 9);
  EXPECT_EQ(AccessLogEntry::kAccessViewed, 4);
  modify(entry)->setValue(AccessLogEntry::kAccessType, uint8_t(200));
  EXPECT_EQ(uint8_t(entry->getAccessType()), 200);
}

TEST(DocumentRecordsTest, RecordsFromOutsideWithValuesMissingOrOfAnotherKindReadAsZeroOrEmpty)
{
  // Missing: an entry, a key and a padlock with no values at all.
  xcptref<SmartObject> const bareEntry = imported(exported(xcptref<SmartObject>(new AccessLogEntry())));
  ASSERT_TRUE(bareEntry && bareEntry->isOfType(AccessLogEntry::GetType()));
  xcptref<AccessLogEntry> const entry(bareEntry);
  EXPECT_EQ(entry->getAccessor(), "");
  EXPECT_EQ(entry->getAccessType(), AccessLogEntry::kAccessAdded);
  PTime date;
  date.setUTC(77);
  entry->getDate(date);
  EXPECT_EQ(date.getUTC(), 0);
  EXPECT_EQ(location(entry, false), std::make_pair(std::string(), std::string()));

  xcptref<PadlockKey> const bareKey(imported(exported(xcptref<SmartObject>(new PadlockKey()))));
  EXPECT_EQ(bareKey->getRights(), 0u);
  EXPECT_EQ(bareKey->getLabel(), "");
  XStringList none;
  EXPECT_FALSE(bareKey->getUsers(none) || bareKey->getGroups(none) || bareKey->getDepartments(none) ||
               bareKey->getDepartmentGroups(none));

  // Of another kind, through an export and an import: texts where numbers belong, a folder
  // where a text belongs.
  xcptref<AccessLogEntry> const entryMade = logEntry("C1:a.doc", nullptr);
  retyped(entryMade, AccessLogEntry::kAccessType, "renamed");
  retyped(entryMade, AccessLogEntry::kDate, "soon");
  modify(entryMade)->deleteChild(AccessLogEntry::kAccessor);
  modify(entryMade)->addChild(AccessLogEntry::kAccessor, xcptref<SmartObject>(new SmartObject()));
  xcptref<SmartObject> const oddEntry = imported(exported(xcptref<SmartObject>(entryMade)));
  ASSERT_TRUE(oddEntry && oddEntry->isOfType(AccessLogEntry::GetType()));
  xcptref<AccessLogEntry> const odd(oddEntry);
  EXPECT_EQ(odd->getAccessType(), AccessLogEntry::kAccessAdded);
  odd->getDate(date);
  EXPECT_EQ(date.getUTC(), 0);
  EXPECT_EQ(odd->getAccessor(), "");
  EXPECT_EQ(location(odd, true), std::make_pair(std::string("C1"), std::string("a.doc")));

  xcptref<Padlock> const padlockMade = samplePadlock();
  xcptref<SmartObject> const keyMade = modify(padlockMade)->getKeysNoFail()->getChildWithName(Padlock::kKeyPrefix);
  retyped(keyMade, PadlockKey::kRights, "all");
  retyped(keyMade->getChildWithName("Departments~East"), PadlockKey::kActive, "yes");
  retyped(padlockMade, Padlock::kReadOnly, "maybe");
  xcptref<SmartObject> const oddPadlock = imported(exported(xcptref<SmartObject>(padlockMade)));
  ASSERT_TRUE(oddPadlock && oddPadlock->isOfType(Padlock::GetType()));
  xcptref<Padlock> const padlock(oddPadlock);
  EXPECT_FALSE(padlock->isReadOnly());
  EXPECT_FALSE(padlock->validate());
  xcptref<PadlockKey> const key(modify(padlock)->getKeysNoFail()->getChildWithName(Padlock::kKeyPrefix));
  EXPECT_EQ(key->getRights(), 0u);
  EXPECT_FALSE(key->getAdminRights());
  XStringList departments;
  EXPECT_FALSE(key->getDepartments(departments));
  EXPECT_TRUE(key->getDepartmentGroups(departments));

  // Fields of another kind: a text where the identifier and the active mark belong.
  std::string fields = exported(xcptref<SmartObject>(samplePadlock()));
  for (auto const& [from, to] : {std::pair<std::string, std::string>{" mID 65537\n", " mID sixty\n"},
                                 {" mActive 1\n", " mActive yes\n"}}) {
    ASSERT_NE(fields.find(from), std::string::npos) << from;
    fields.replace(fields.find(from), from.size(), to);
  }
  xcptref<SmartObject> const damaged = imported(fields);
  ASSERT_TRUE(damaged && damaged->isOfType(Padlock::GetType()));
  EXPECT_EQ(xcptref<Padlock>(damaged)->getPadlockID(), 0u);
  EXPECT_EQ(damaged->getUint8(Padlock::kActive, 9), 0);
  EXPECT_EQ(xcptref<Padlock>(damaged)->getLabel(), "Audit");

  xcptref<EncryptionKey> const recordMade = keyRecord(kAccount, kAnswers);
  retyped(recordMade, EncryptionKey::kCRC, "none");
  xcptref<EncryptionKey> const record(imported(exported(xcptref<SmartObject>(recordMade))));
  EXPECT_FALSE(record->isValid(kAccount));
}

TEST_F(RecordDatabaseTest, TheCustomOrderComesBackInTheMembersOrder)
{
  xcptref<CustomSort> const empty(new CustomSort());
  EXPECT_TRUE(sortedItems(empty).empty());
  modify(empty)->addItem(nullptr);
  EXPECT_TRUE(sortedItems(empty).empty());

  std::vector<std::string> const order = {"zeta.doc", "Alpha.doc", "", "Call: 3 May", "alpha.doc"};
  xcptref<CustomSort> const sort(new CustomSort());
  for (std::string const& name : order)
    modify(sort)->addItem(name.c_str());
  EXPECT_EQ(sortedItems(sort), order);
  EXPECT_EQ(sort->getXString(CustomSort::kOrder, ""), "zeta.doc\nAlpha.doc\n\nCall: 3 May\nalpha.doc");

  xcptref<SmartObject> const stored = storedAndReadBack("Sorts~Audit", xcptref<SmartObject>(sort));
  ASSERT_TRUE(stored && stored->isOfType(CustomSort::GetType()));
  EXPECT_EQ(sortedItems(xcptref<CustomSort>(imported(exported(stored)))), order);
}

TEST_F(RecordDatabaseTest, TheSameAnswersForTheSameAccountGiveTheSameKeyAfterAnExportAndImport)
{
  xcptref<EncryptionKey> const fresh(new EncryptionKey());
  EXPECT_EQ(fresh->getXString(EncryptionKey::kKey, "absent"), "");
  EXPECT_EQ(fresh->getXString(EncryptionKey::kWorkflowAccountID, "absent"), "");
  EXPECT_EQ(fresh->getUint32(EncryptionKey::kCRC, 7), 0u);

  xcptref<EncryptionKey> const made = keyRecord(kAccount, kAnswers);
  EXPECT_EQ(made->getXString(EncryptionKey::kKey, ""), kDerivedKey);
  EXPECT_EQ(made->getUint32(EncryptionKey::kCRC, 0), kDerivedCRC);
  EXPECT_TRUE(made->isValid(kAccount));

  // The key file: the record exported, then imported back through the database.
  xcptref<SmartObject> const stored =
      storedAndReadBack("Keys~Member", imported(exported(xcptref<SmartObject>(made))));
  ASSERT_TRUE(stored && stored->isOfType(EncryptionKey::GetType()));
  xcptref<EncryptionKey> const fromFile(imported(exported(stored)));
  EXPECT_TRUE(fromFile->isValid(kAccount));
  EXPECT_EQ(fromFile->getXString(EncryptionKey::kKey, ""), kDerivedKey);

  // Another account, or an altered key or check value, is no valid record.
  EXPECT_FALSE(fromFile->isValid("ACME-0043"));
  EXPECT_FALSE(fromFile->isValid(nullptr));
  for (auto const& [name, alter] : std::vector<std::pair<char const*, void (*)(EncryptionKey&)>>{
           {"Key", [](EncryptionKey& r) { r.setValue(EncryptionKey::kKey, "5399c78556522f8693e3374741f6155f"); }},
           {"CRC", [](EncryptionKey& r) { r.setValue(EncryptionKey::kCRC, kDerivedCRC ^ 1u); }},
           {"account", [](EncryptionKey& r) { r.setWorkflowAccountID("ACME-0043"); }},
       }) {
    SCOPED_TRACE(name);
    xcptref<EncryptionKey> const altered(imported(exported(stored)));
    alter(*modify(altered));
    EXPECT_FALSE(altered->isValid(kAccount));
    EXPECT_FALSE(altered->isValid("ACME-0043"));
  }

  // Every answer counts, where one ends counts, and so does the account; a null answer is empty.
  char const* const moved[5] = {"Re", "xSpringfield", "Maple Street", "Blue", "1984"};
  char const* const withNull[5] = {"Rex", "Springfield", "Maple Street", "Blue", nullptr};
  char const* const withEmpty[5] = {"Rex", "Springfield", "Maple Street", "Blue", ""};
  XString const key = made->getXString(EncryptionKey::kKey, "");
  EXPECT_NE(keyRecord(kAccount, moved)->getXString(EncryptionKey::kKey, ""), key);
  EXPECT_NE(keyRecord("ACME-0043", kAnswers)->getXString(EncryptionKey::kKey, ""), key);
  EXPECT_EQ(keyRecord(kAccount, withNull)->getXString(EncryptionKey::kKey, ""),
            keyRecord(kAccount, withEmpty)->getXString(EncryptionKey::kKey, ""));
}
