// The folder sink: additions, changes and removals of contact items recorded as updates of the
// folders that are synchronised, and nothing for lists, unknown items or items gone for good.
#include "outlook/addin/tests/AddInTestSupport.h"

#include "outlook/addin/EventHandler.h"
#include "platform/activex/AxObject.h"

#include <memory>

namespace {

class EventHandlerTest : public AddInTest
{
protected:
  std::unique_ptr<AxObject> const contacts{fixture.folder("Contacts")};
  EventHandler sink{contacts.get()};
};

TEST_F(EventHandlerTest, AContactAddedIsRecordedAndAListIsNot)
{
  EXPECT_EQ(sink.knownItems().size(), 5) << "four contacts of Contacts and one of its subfolder";
  fixture.addItem("Contacts", R"({"class": 40, "entryId": "N1", "mapi": {"Email1Address": "new@example.org"}})");
  fixture.addItem("Contacts", R"({"class": 69, "entryId": "L2"})");
  fixture.addItem("Contacts~Clients", R"({"class": 40, "entryId": "N2", "mapi": {"Email2Address": "n2@example.org"}})");
  EXPECT_EQ(updatesOf("Contacts"), std::vector<std::string>{"A:new@example.org:"});
  EXPECT_EQ(updatesOf("Contacts~Clients"), std::vector<std::string>{"A:n2@example.org:"});
  EXPECT_TRUE(asked.empty());
}

TEST_F(EventHandlerTest, AChangeCarriesThePreviousAddressAndAChangedListNothing)
{
  fixture.changeItem("Contacts", "E1", R"({"class": 40, "mapi": {"Email1Address": "ann@new.example"}})");
  fixture.changeItem("Contacts", "L1", R"({"class": 69, "properties": {"DLName": "Team 2"}})");
  // The previous address is the one known before the change.
  fixture.changeItem("Contacts", "E1", R"({"class": 40, "mapi": {"Email1Address": "ann@third.example"}})");
  EXPECT_EQ(updatesOf("Contacts"), (std::vector<std::string>{"C:ann@new.example:ann@example.org",
                                                             "C:ann@third.example:ann@new.example"}));
  EXPECT_TRUE(asked.empty());
}

TEST_F(EventHandlerTest, AChangeInAFolderNotSynchronisedIsNotRecorded)
{
  std::unique_ptr<AxObject> const other(fixture.folder("Other"));
  EventHandler otherSink(other.get());
  fixture.changeItem("Other", "O1", R"({"class": 40, "mapi": {"Email1Address": "o2@example.org"}})");
  EXPECT_TRUE(updatesOf("Other").empty());
  EXPECT_EQ(otherSink.knownItems().value("O1"), "other@example.org") << "the map is not refreshed either";
}

TEST_F(EventHandlerTest, ContactsDeletedTogetherAreRecordedByTheFirstRemovalInEntryIdOrder)
{
  synchronise("Deleted Items\n");
  fixture.removeItems("Contacts", {"E2", "E1"}, true);
  EXPECT_EQ(updatesOf("Deleted Items"), (std::vector<std::string>{"D:ann@example.org:", "D:bob@home.example:"}));
  EXPECT_TRUE(updatesOf("Contacts").empty()) << "the items' folder is where Outlook finds them now";
  // Gone for good, an item cannot be found by its EntryID any more.
  fixture.removeItems("Contacts", {"E4"}, false);
  EXPECT_EQ(updatesOf("Deleted Items").size(), 2u);
  EXPECT_EQ(sink.knownItems().size(), 2);
}

TEST_F(EventHandlerTest, AFolderMadeWhileOutlookRunsIsWatched)
{
  fixture.addFolder("Contacts", "Later");
  fixture.addItem("Contacts~Later", R"({"class": 40, "entryId": "N3", "mapi": {"Email1Address": "later@example.org"}})");
  EXPECT_EQ(updatesOf("Contacts~Later"), std::vector<std::string>{"A:later@example.org:"});
}

TEST_F(EventHandlerTest, AFailureIsToldInABoxNamedAfterTheEventAndRecordsNothing)
{
  LocalSmartManager::Destroy();
  fixture.addItem("Contacts", R"({"class": 40, "entryId": "N1", "mapi": {"Email1Address": "new@example.org"}})");
  fixture.changeItem("Contacts", "E1", R"({"class": 40, "mapi": {"Email1Address": "ann@new.example"}})");
  std::string const text = "The operation failed because the client is not connected to the database server.";
  EXPECT_EQ(asked, (std::vector<std::string>{"on Item Added | " + text, "on Item Changed | " + text}));
}

} // namespace
