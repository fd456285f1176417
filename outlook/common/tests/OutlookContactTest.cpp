// Outlook's contact items as contact records, the e-mail addresses read through MAPI, and the walks
// of the folder tree, over a fixture store.
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "officedata/contacts/Contact.h"
#include "outlook/common/OutlookContact.h"
#include "platform/activex/AxObject.h"
#include "platform/odb/tests/OdbServer.h"
#include "platform/outlook/Mapi.h"
#include "platform/outlook/fixture/OutlookFixture.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

char const* const kStore = R"({
  "store": "Personal Folders",
  "folders": [
    {"name": "Contacts", "default": true, "entryId": "F-C",
     "items": [
       {"class": 40, "entryId": "E-ANN",
        "properties": {"FirstName": "Ann", "LastName": "Lee", "NickName": "Annie", "Birthday": "1975-03-09T00:00:00",
                       "BusinessAddressCity": "Boston", "HomeAddressState": "MA", "CompanyName": "Lee & Co",
                       "Email1Address": "shown@example.org", "Unmapped": "x"},
        "mapi": {"Email1Address": "ann@work.example", "Email2Address": "ann@home.example"}},
       {"class": 40, "entryId": "E-BOB", "properties": {"FirstName": "Bob", "Birthday": "4501-01-01T00:00:00"},
        "mapi": {"Email2Address": "bob@home.example"}},
       {"class": 69, "entryId": "E-LIST", "properties": {"DLName": "Friends"}}
     ],
     "folders": [
       {"name": "Clients", "items": [{"class": 40, "entryId": "E-CID", "properties": {"FirstName": "Cid"}}],
        "folders": [{"name": "Local", "items": [{"class": 40, "entryId": "E-DEE", "mapi": {"Email1Address": "dee@x"}},
                                                 {"class": 69, "entryId": "E-DL2"}]}]},
       {"name": "Suppliers", "items": []}
     ]},
    {"name": "Other", "items": [{"class": 40, "entryId": "E-OTHER"}]},
    {"name": "Odd~Name", "items": [{"class": 40, "entryId": "E-ODD"}]}
  ],
  "deleted": {"name": "Deleted Items"}
})";

class OutlookContactTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ensureWidgetApplication();
    session.connect(server.configPath().c_str(), false, nullptr);
    OutlookContact::Initialize();
  }

  // The first item of the folder whose EntryID is entryId, owned by the test.
  std::unique_ptr<AxObject> itemOf(QString const& folderPath, QString const& entryId)
  {
    std::unique_ptr<AxObject> const folder(fixture.folder(folderPath));
    QList<AxObject*> items;
    OutlookContact::GetItemList(folder.get(), items, -1);
    std::unique_ptr<AxObject> found;
    for (AxObject* item : items) {
      if (!found && item->property("EntryID").toString() == entryId)
        found.reset(item);
      else
        delete item;
    }
    return found;
  }

  static std::vector<std::string> entryIdsOf(QList<AxObject*>& list)
  {
    std::vector<std::string> ids;
    for (AxObject* object : list)
      ids.push_back(object->property("EntryID").toString().toStdString());
    qDeleteAll(list);
    list.clear();
    return ids;
  }

  OdbServer server;
  SmartManager session;
  OutlookFixture fixture{QByteArray(kStore)};
};

TEST_F(OutlookContactTest, TheTablesAreBuiltOnce)
{
  QStringList const fields = OutlookContact::MVeskcontactFieldList;
  OutlookContact::Initialize();
  EXPECT_EQ(OutlookContact::Moutlook2VeskcontactFieldMap.size(), 27);
  EXPECT_EQ(OutlookContact::MsecurityPropertyNameIDmap.size(), 2);
  EXPECT_EQ(OutlookContact::MVeskcontactFieldList, fields);
  EXPECT_TRUE(fields.contains("FirstName"));
  EXPECT_TRUE(fields.contains("Office~City"));
  EXPECT_TRUE(fields.contains("Home~State"));
  EXPECT_EQ(OutlookContact::Moutlook2VeskcontactFieldMap.value("NickName"), "Nickname");
  EXPECT_EQ(OutlookContact::MsecurityPropertyNameIDmap.value("Email2Address"), 0x8093);
}

TEST_F(OutlookContactTest, AContactItemBecomesARecordWithTheMappedFieldsAndItsPreferredAddress)
{
  std::unique_ptr<AxObject> const ann = itemOf("Contacts", "E-ANN");
  ASSERT_TRUE(ann);
  xcptref<Contact> const record = OutlookContact::GetVeskcontact(ann.get(), true, true);
  ASSERT_TRUE(record);
  XString name;
  record->getName(name);
  EXPECT_STREQ(name, "E-ANN");
  EXPECT_STREQ(record->getXString("FirstName"), "Ann");
  EXPECT_STREQ(record->getXString("Nickname"), "Annie");
  EXPECT_EQ(record->getUint32("BirthDate", 1), 19750309u);
  EXPECT_STREQ(record->getXString("Office~City", ""), "Boston");
  EXPECT_STREQ(record->getXString("Office~CompanyName", ""), "Lee & Co");
  EXPECT_STREQ(record->getXString("Home~State", ""), "MA");
  EXPECT_STREQ(record->getXString("WorkEmail"), "ann@work.example") << "read through MAPI, not the property";
  EXPECT_STREQ(record->getXString("HomeEmail"), "ann@home.example");
  EXPECT_EQ(record->getUint8("PreferredEmail", 0), 3u);
  EXPECT_EQ(record->getUint8("ContactMedium", 0), 4u);

  // Without secure reads the automation property is taken, and the name is not the EntryID.
  xcptref<Contact> const plain = OutlookContact::GetVeskcontact(ann.get(), false, false);
  EXPECT_STREQ(plain->getXString("WorkEmail"), "shown@example.org");
  plain->getName(name);
  EXPECT_STREQ(name, "");

  std::unique_ptr<AxObject> const bob = itemOf("Contacts", "E-BOB");
  xcptref<Contact> const second = OutlookContact::GetVeskcontact(bob.get(), true, true);
  EXPECT_EQ(second->getUint32("BirthDate", 1), 0u) << "Outlook's empty date";
  EXPECT_EQ(second->getUint8("PreferredEmail", 0), 1u);
  EXPECT_EQ(second->getUint8("ContactMedium", 0), 4u);

  std::unique_ptr<AxObject> const cid = itemOf("Contacts~Clients", "E-CID");
  xcptref<Contact> const none = OutlookContact::GetVeskcontact(cid.get(), true, true);
  xcptref<Contact> const fresh(new Contact());
  EXPECT_EQ(none->getUint8("PreferredEmail", 7), fresh->getUint8("PreferredEmail", 7));
  EXPECT_EQ(none->getUint8("ContactMedium", 7), fresh->getUint8("ContactMedium", 7));

  // A birthday that is no date at all is no date.
  fixture.addItem("Contacts", R"({"class": 40, "entryId": "E-ODDDATE", "properties": {"Birthday": "32/13/-5"}})");
  std::unique_ptr<AxObject> const oddDate = itemOf("Contacts", "E-ODDDATE");
  EXPECT_EQ(OutlookContact::GetVeskcontact(oddDate.get(), true, true)->getUint32("BirthDate", 1), 0u);

  std::unique_ptr<AxObject> const list = itemOf("Contacts", "E-LIST");
  EXPECT_FALSE(OutlookContact::GetVeskcontact(list.get(), true, true));
  EXPECT_FALSE(OutlookContact::GetVeskcontact(nullptr, true, true));
}

TEST_F(OutlookContactTest, EveryMapiFailureGivesTheEmptyTextAndReleasesWhatMapiHandedOut)
{
  struct Case
  {
    char const* mapi;
    char const* expected;
  } const cases[] = {
    {R"({"Email1Address": "a@b"})", "a@b"},
    {R"({"Email1Address": "a@b", "fail": "object"})", ""},
    {R"({"Email1Address": "a@b", "fail": "query"})", ""},
    {R"({"Email1Address": "a@b", "fail": "lookup"})", ""},
    {R"({"Email1Address": "a@b", "fail": "read"})", ""},
    {R"({"Email1Address": 42})", ""},
    {R"({})", ""},
  };
  int n = 0;
  for (Case const& c : cases) {
    QString const id = QStringLiteral("E-M%1").arg(n++);
    fixture.addItem("Contacts~Suppliers", QStringLiteral(R"({"class": 40, "entryId": "%1", "mapi": %2})")
                                   .arg(id, QString::fromLatin1(c.mapi))
                                   .toUtf8());
    std::unique_ptr<AxObject> const item = itemOf("Contacts~Suppliers", id);
    ASSERT_TRUE(item);
    EXPECT_EQ(OutlookContact::GetProperty(item.get(), "Email1Address").toStdString(), c.expected) << c.mapi;
    EXPECT_EQ(MapiLibrary::OutstandingBuffers(), 0) << c.mapi;
    EXPECT_EQ(fixture.outstandingMapiReferences(), 0) << c.mapi;
  }
}

TEST_F(OutlookContactTest, DatesBecomePackedNumbersWithinTheRangeTheSystemTakes)
{
  struct Case
  {
    QDate date;
    long packed;
  } const cases[] = {
    {QDate(), 0},
    {QDate(1975, 3, 9), 19750309},
    {QDate(4501, 1, 1), 0},
    {QDate(1799, 12, 31), 0},
    {QDate(1800, 1, 1), 18000101},
    {QDate(2099, 12, 31), 20991231},
    {QDate(2024, 2, 29), 20240229},
    {QDate(2023, 2, 30), 0},
  };
  for (Case const& c : cases)
    EXPECT_EQ(OutlookContact::QDate2YYYYMMDD(c.date), c.packed) << c.date.toString().toStdString();
}

TEST_F(OutlookContactTest, FolderPathsLeaveOutTheStoresRootFolderAndTheObjectsOwnName)
{
  std::unique_ptr<AxObject> const root(fixture.folder(""));
  QList<AxObject*> folders;
  OutlookContact::GetFolderList(root.get(), folders);
  std::unique_ptr<AxObject> const dee = itemOf("Contacts~Clients~Local", "E-DEE");
  EXPECT_STREQ(OutlookContact::GetFolderPath(dee.get()), "Contacts~Clients~Local");
  std::unique_ptr<AxObject> const ann = itemOf("Contacts", "E-ANN");
  EXPECT_STREQ(OutlookContact::GetFolderPath(ann.get()), "Contacts");
  std::unique_ptr<AxObject> const clients(fixture.folder("Contacts~Clients"));
  EXPECT_STREQ(OutlookContact::GetFolderPath(clients.get()), "Contacts");
  std::unique_ptr<AxObject> const contacts(fixture.folder("Contacts"));
  EXPECT_STREQ(OutlookContact::GetFolderPath(contacts.get()), "");
  fixture.addItem("", R"({"class": 40, "entryId": "E-ROOT"})");
  std::unique_ptr<AxObject> const atRoot = itemOf("", "E-ROOT");
  ASSERT_TRUE(atRoot);
  EXPECT_STREQ(OutlookContact::GetFolderPath(atRoot.get()), "");

  std::unique_ptr<AxObject> const odd = itemOf("Odd~Name", "E-ODD");
  EXPECT_FALSE(odd) << "the fixture's own path cannot name it either";
  QList<AxObject*> all;
  OutlookContact::GetItemList(root.get(), all, 40);
  AxObject* oddItem = nullptr;
  for (AxObject* item : all)
    if (item->property("EntryID").toString() == "E-ODD")
      oddItem = item;
  ASSERT_NE(oddItem, nullptr);
  try {
    OutlookContact::GetFolderPath(oddItem);
    ADD_FAILURE() << "no SmartException";
  } catch (SmartException const& e) {
    EXPECT_EQ(e.getErrorID(), 8u);
  }
  qDeleteAll(all);
  qDeleteAll(folders);
}

TEST_F(OutlookContactTest, WalksCoverTheWholeSubtreeDepthFirst)
{
  std::unique_ptr<AxObject> const contacts(fixture.folder("Contacts"));
  QList<AxObject*> list;
  OutlookContact::GetItemList(contacts.get(), list, 40);
  EXPECT_EQ(entryIdsOf(list), (std::vector<std::string>{"E-ANN", "E-BOB", "E-CID", "E-DEE"}));
  OutlookContact::GetItemList(contacts.get(), list, -1);
  EXPECT_EQ(entryIdsOf(list).size(), 6u);
  OutlookContact::GetItemsList(contacts.get(), list);
  EXPECT_EQ(list.size(), 4) << "Contacts, Clients, Local and Suppliers";
  EXPECT_EQ(list.front()->property("Count"), QVariant(3));
  qDeleteAll(list);
  list.clear();
  OutlookContact::GetFolderList(contacts.get(), list);
  std::vector<std::string> names;
  for (AxObject* folder : list)
    names.push_back(folder->property("Name").toString().toStdString());
  EXPECT_EQ(names, (std::vector<std::string>{"Clients", "Suppliers", "Local"}));
  qDeleteAll(list);
  list.clear();
  OutlookContact::GetFoldersList(contacts.get(), list);
  EXPECT_EQ(list.size(), 4);
  qDeleteAll(list);
  list.clear();
  OutlookContact::GetItemList(nullptr, list, 40);
  EXPECT_TRUE(list.isEmpty());
}

TEST_F(OutlookContactTest, LinePathsNameFoldersBelowTheDefaultContactsFolder)
{
  std::unique_ptr<AxObject> const nameSpace(fixture.nameSpace());
  struct Case
  {
    char const* linePath;
    std::vector<std::string> ids;
  } const cases[] = {
    {"Contacts", {"E-ANN", "E-BOB", "E-CID", "E-DEE"}},
    {"Contacts\nClients\n", {"E-CID", "E-DEE"}},
    {"Contacts\nClients\nLocal", {"E-DEE"}},
    {"Contacts\nMissing\nLocal", {}},
    {"Other", {}},
    {"", {}},
  };
  QList<AxObject*> list;
  for (Case const& c : cases) {
    OutlookContact::GetItemList(nameSpace.get(), XString(c.linePath), list, 40);
    EXPECT_EQ(entryIdsOf(list), c.ids) << c.linePath;
  }
  XStringList paths;
  paths.addLast("Contacts\nClients\nLocal");
  paths.addLast("Contacts\nClients");
  OutlookContact::GetItemList(nameSpace.get(), paths, list, 40);
  EXPECT_EQ(entryIdsOf(list), (std::vector<std::string>{"E-DEE", "E-CID", "E-DEE"}));
}

TEST_F(OutlookContactTest, EntryIdsMapToTheFirstElseTheSecondAddress)
{
  fixture.addItem("Contacts~Clients", R"({"class": 40, "mapi": {"Email1Address": "no-id@x"}})");
  std::unique_ptr<AxObject> const contacts(fixture.folder("Contacts"));
  QMap<QString, QString> emails{{"stale", "x"}};
  OutlookContact::GetItemIDemails(contacts.get(), emails, 40);
  QMap<QString, QString> const expected{{"E-ANN", "ann@work.example"}, {"E-BOB", "bob@home.example"},
                                        {"E-CID", ""},
                                        {"E-DEE", "dee@x"},
                                        {"", "no-id@x"}};
  EXPECT_EQ(emails, expected);
  EXPECT_EQ(fixture.outstandingMapiReferences(), 0);
}

TEST_F(OutlookContactTest, AnItemAddedToAFolderIsAnnouncedByItsItemsCollection)
{
  std::unique_ptr<AxObject> const clients(fixture.folder("Contacts~Clients"));
  AxObject* const items = clients->querySubObject("Items");
  ASSERT_NE(items, nullptr);
  std::vector<QString> heard;
  QObject::connect(items, &AxObject::signal, [&](QString const& signature, QVariantList&) { heard.push_back(signature); });
  fixture.addItem("Contacts~Clients", R"({"class": 40, "entryId": "E-NEW"})");
  EXPECT_EQ(heard, (std::vector<QString>{"ItemAdd(IDispatch*)"}));
  EXPECT_EQ(items->property("Count"), QVariant(2));
}

TEST_F(OutlookContactTest, AStoreOfTenThousandItemsIsWalkedWhole)
{
  QByteArray items;
  for (int i = 0; i < 10000; ++i)
    items += QStringLiteral(R"(%1{"class": %2, "entryId": "E%3", "mapi": {"Email2Address": "p%3@x"}})")
               .arg(i ? "," : "")
               .arg(i % 10 ? 40 : 69)
               .arg(i)
               .toUtf8();
  OutlookFixture big(R"({"folders": [{"name": "Contacts", "default": true, "items": [)" + items + "]}]}");
  std::unique_ptr<AxObject> const contacts(big.folder("Contacts"));
  QMap<QString, QString> emails;
  OutlookContact::GetItemIDemails(contacts.get(), emails, 40);
  EXPECT_EQ(emails.size(), 9000);
  EXPECT_EQ(emails.value("E9999"), "p9999@x");
  EXPECT_THROW(OutlookFixture("[1, 2]"), std::runtime_error);
}

} // namespace
