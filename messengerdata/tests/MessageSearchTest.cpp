// The message search: depth-first through the message folders, "Search Results" never searched,
// on the caller's thread or on a task of its own that a cancelling owner leaves to clean up.
#include "messengerdata/MessengerSearchData.h"
#include "messengerdata/tests/MessengerFrontTestSupport.h"
#include "objects/model/SmartQuery.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

Heard finishedSearches;

void noteFinished(void const* data)
{
  auto const* search = static_cast<MessengerSearchData const*>(data);
  finishedSearches.note(std::to_string(search->numFound));
}

class MessageSearchTest : public MessengerFrontTest
{
protected:
  void SetUp() override
  {
    MessengerFrontTest::SetUp();
    finishedSearches.things.clear();
    start(false);
    vfs = &Outbox::Get().getVFS();
    SmartTransaction filing(session);
    for (char const* folder : {"Clients", "Clients~Smith", "Clients~Smith~Estate", "Clients~Smith~Estate~Probate"})
      vfs->createFolder(folder, nullptr, 0);
    file("Clients", "m1", "Will draft");
    file("Clients~Smith", "m2", "Invoice");
    file("Clients~Smith~Estate~Probate", "m3", "Will signed");
    file("Inbox", "m4", "Lunch");
    // An earlier result that matches as well.
    file(Messenger::kSearchResults, "m0", "Old will");
  }

  void file(char const* folder, char const* name, char const* subject)
  {
    xcptref<Message> const message(new Message());
    modify(message)->setSubject(subject);
    XString path(folder);
    path << "~" << name;
    ASSERT_TRUE(vfs->addItem(path, message, false, true));
  }

  // Subjects that contain the text.
  xcptref<SmartQuery> subjectContains(char const* text)
  {
    SmartTransaction making(session);
    xcptref<SmartQueryElement> const element(new SmartQueryElement());
    modify(element)->setElementName(Message::kSubject);
    modify(element)->setOperator(SmartQueryElement::kContains);
    modify(element)->setQueryValue(text);
    xcptref<SmartQuery> const query(new SmartQuery());
    modify(query)->addElement(element);
    return query;
  }

  std::vector<std::string> searchResults()
  {
    XStringList names;
    xcptref<SmartObject> const items = vfs->getFolder(Messenger::kSearchResults)->getItemsReadOnly();
    if (items)
      items->getChildNames(names);
    return namesOf(names);
  }

  // New search data for the query, with the finished callback.
  MessengerSearchData* searchData(xcptref<SmartQuery> const& query, char const* folderPath)
  {
    auto* data = new MessengerSearchData();
    data->vfs = vfs;
    data->query = query;
    data->folderPath = folderPath;
    data->finishedCB.setCallBack(&noteFinished, data);
    return data;
  }

  SmartVFS* vfs = nullptr;
};

TEST_F(MessageSearchTest, TheWalkFindsMessagesFoldersDownAndNeverLooksInSearchResults)
{
  xcptref<SmartQuery> const will = subjectContains("WILL");
  EXPECT_EQ(Messenger::SearchMessages(*vfs, will, nullptr, false), 2u);
  EXPECT_THAT(searchResults(), ElementsAre("m0", "m1", "m3"));
  // Replacing: the earlier results go first.
  EXPECT_EQ(Messenger::SearchMessages(*vfs, will, "Clients~Smith", true), 1u);
  EXPECT_THAT(searchResults(), ElementsAre("m3"));
  EXPECT_EQ(Messenger::SearchMessages(*vfs, will, Messenger::kSearchResults, false), 0u);
  EXPECT_EQ(Messenger::SearchMessages(*vfs, will, Messenger::kTrashCan, false), 0u);
  // The matches stay where they are.
  EXPECT_FALSE(vfs->getItem("Clients~Smith~Estate~Probate~m3").isNull());
  EXPECT_EQ(XFailure([&] { Messenger::SearchMessages(*vfs, will, "No such folder", false); }),
            "NULL SmartRef read dereference");
}

TEST_F(MessageSearchTest, ASearchOnItsTaskReportsItsMatchesAndACancelledOneCleansUpAfterItself)
{
  MessengerSearchData* data = searchData(subjectContains("WILL"), nullptr);
  Messenger::SearchMessagesThread(&data, true);
  ASSERT_TRUE(waitFor([] { return finishedSearches.count() == 1; }));
  {
    critical_section ended(data->lock);
  }
  EXPECT_THAT(finishedSearches.all(), ElementsAre("2"));
  XStringList found;
  data->results->getChildNames(found);
  EXPECT_THAT(namesOf(found), ElementsAre("m1", "m3"));
  // Emptied at the start; filling it is the owner's.
  EXPECT_TRUE(searchResults().empty());
  modify(data->query)->shatter();
  delete data;

  // Cancelled before the task ends, the owner's variable gone at once: no report, the query
  // removed and the data freed by the task (a leak or a write to the variable would show).
  xcptref<SmartQuery> const query = subjectContains("WILL");
  {
    auto owner = std::make_unique<MessengerSearchData*>(searchData(query, nullptr));
    MessengerSearchData* const cancelled = *owner;
    critical_section locked(cancelled->lock);
    Messenger::SearchMessagesThread(owner.get(), false);
    cancelled->cancelled = true;
    owner.reset();
  }
  ASSERT_TRUE(waitFor([&] { return query->getNumChildren() == 0; }));
  EXPECT_EQ(finishedSearches.count(), 1u);

  // Nothing to search with: no task.
  Messenger::SearchMessagesThread(nullptr, true);
  MessengerSearchData* none = nullptr;
  Messenger::SearchMessagesThread(&none, true);
}

TEST_F(MessageSearchTest, ASearchWhoseWalkFailsStillEndsWithWhatItFound)
{
  MessengerSearchData* data = searchData(subjectContains("WILL"), "No such folder");
  Messenger::SearchMessagesThread(&data, false);
  ASSERT_TRUE(waitFor([] { return finishedSearches.count() == 1; }));
  {
    critical_section ended(data->lock);
  }
  EXPECT_THAT(finishedSearches.all(), ElementsAre("0"));
  modify(data->query)->shatter();
  delete data;
}

} // namespace

// The end comes while a search walks many messages: once it returns the search has ended (its
// report is in) and its task touches the session no more; a search started afterwards runs whole.
TEST_F(MessageSearchTest, TheEndStopsARunningSearchAndWaitsForItsTask)
{
  {
    SmartTransaction filing(session);
    for (int i = 0; i < 500; ++i)
      file("Inbox", ("w" + std::to_string(i)).c_str(), "Will copy");
  }
  MessengerSearchData* data = searchData(subjectContains("WILL"), nullptr);
  Messenger::SearchMessagesThread(&data, true);
  Messenger::EndSearches();
  EXPECT_EQ(finishedSearches.count(), 1u) << "the end did not wait for the search";
  EXPECT_LE(data->numFound, 502u);
  modify(data->query)->shatter();
  delete data;

  data = searchData(subjectContains("WILL"), nullptr);
  Messenger::SearchMessagesThread(&data, true);
  ASSERT_TRUE(waitFor([] { return finishedSearches.count() == 2; }));
  {
    critical_section ended(data->lock);
  }
  EXPECT_EQ(finishedSearches.all().back(), "502");
  modify(data->query)->shatter();
  delete data;
}
