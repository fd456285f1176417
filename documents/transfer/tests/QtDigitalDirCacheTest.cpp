// A window's directory cache through the real round trip: its change request goes out through the
// outbox and comes back through the post office and the dispatcher, whose task fetches from the
// store's stand-in and only posts events to the window.
#include "documents/transfer/tests/DispatchedOfficeTestSupport.h"

#include "controls/QtErrorEvent.h"
#include "documents/transfer/QtDigitalDirCache.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/documents/DigitalFileMessages.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>
#include <vector>

namespace {

int const kNewData = 1003;

// The events the cache posts, by type, with the error texts and titles.
class CacheWindow : public QObject
{
public:
  bool event(QEvent* event) override
  {
    if (event->type() < QEvent::User)
      return QObject::event(event);
    types.push_back(int(event->type()));
    if (auto* const error = dynamic_cast<QtErrorEvent*>(event))
      errors.push_back(error->getErrorTitle().toStdString() + ": " + error->getErrorMsg().toStdString());
    return true;
  }
  std::vector<int> types;
  std::vector<std::string> errors;
};

class QtDigitalDirCacheTest : public DispatchedOfficeTest
{
protected:
  // The item list the store answers: the documents, each with the member it is filed under (none
  // for ""), and the contact summaries of jo (c1), bob (c2), another of jo (c3) and cy (c4).
  std::string itemList(std::vector<std::pair<char const*, char const*>> const& documents)
  {
    return exportOf([&documents] {
      xcptref<SmartObject> const root(new SmartObject());
      xcptref<SmartObject> const file(new SmartObject());
      modify(root)->addChild("DigitalFile", file);
      for (auto [name, filer] : documents) {
        xcptref<DigitalItem> const item(new DigitalItem());
        if (*filer)
          modify(item)->setValue(DigitalItem::kFiler, filer);
        modify(file)->addChild(name, xcptref<SmartObject>(item));
      }
      xcptref<SmartObject> const contacts(new SmartObject());
      modify(root)->addChild("Contacts", contacts);
      for (auto [id, first, last, member] :
           {std::tuple{"c1", "Jo", "Smith", "jo"}, std::tuple{"c2", "Bob", "Lee", "bob"},
            std::tuple{"c3", "Joanna", "Other", "jo"}, std::tuple{"c4", "Cy", "Park", "cy"}}) {
        xcptref<SmartObject> const summary(new ContactSummary());
        modify(summary)->setValue(ContactSummary::kFirstName, first);
        modify(summary)->setValue(ContactSummary::kLastName, last);
        modify(summary)->setValue(ContactSummary::kVeskmemberName, member);
        modify(contacts)->addChild(id, summary);
      }
      return root;
    });
  }
  std::string itemList(char const* item) { return itemList({{item, ""}}); }

  void answerItems(std::string const& text, std::string const& status = "200 OK")
  {
    store.answer("summarizeDigitalFoldersItems",
                 [text, status](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(text, status); });
  }

  // A change of contact's file queued from and to jo, as another window's would be.
  void changeOf(char const* contact)
  {
    SmartTransaction making(session);
    xcptref<UpdateDigitalFileMessage> const message(new UpdateDigitalFileMessage());
    modify(message)->setContactID(contact);
    modify(message)->setSender("jo");
    modify(message)->setRecipient("jo");
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
  }

  std::vector<std::string> itemNames(WindowCache& cache)
  {
    std::vector<std::string> names;
    XStringList list;
    cache.getItemList()->getChildNames(list);
    for (MeatIter it = list.getFirstHook(); !it.isNull();)
      names.emplace_back(list.getNext(it));
    return names;
  }

  CacheWindow window;
};

TEST_F(QtDigitalDirCacheTest, NewDataIsAnnouncedAndAdoptedOnTheGUIThreadAndNamesItsContacts)
{
  startOffice(true);
  answerItems(itemList("a.doc"));
  WindowCache cache(&window, kNewData);
  cache.setContactID("c1");
  // Nothing shown yet: no trees and no summaries.
  EXPECT_TRUE(cache.getFolders().isNull());
  EXPECT_TRUE(cache.getItemList().isNull());
  EXPECT_EQ(cache.getContactName(DigitalFilePath("c1", "", "a.doc"), "#FirstName#"), "unknown");
  EXPECT_EQ(cache.getContactName("jo", "#FirstName#"), "jo");

  DFileManager::Get().addCache(&cache);
  ASSERT_TRUE(runEventsUntil([&] { return !window.types.empty(); }));
  EXPECT_EQ(window.types, std::vector<int>{kNewData});
  {
    SmartTransaction reading(session);
    cache.takeUpdate();
    EXPECT_EQ(itemNames(cache), std::vector<std::string>{"a.doc"});
    ASSERT_FALSE(cache.getFolders().isNull());
    XString name;
    cache.getFolders()->getName(name);
    EXPECT_EQ(name, DigitalItem::kDigitalFileRoot);

    EXPECT_EQ(cache.getContactName(DigitalFilePath("c2", "Audit", "a.doc"), "#LastName#, #FirstName#"), "Lee, Bob");
    EXPECT_EQ(cache.getContactName(DigitalFilePath("c7", "", "a.doc"), "#FirstName#"), "unknown");
    EXPECT_EQ(cache.getContactName("jo", "#FirstName# #LastName#"), "Jo Smith");
    EXPECT_EQ(cache.getContactName("ann", "#FirstName#"), "ann");
  }

  // A second update replaces what is shown; taking it again without new data changes nothing.
  answerItems(itemList("b.doc"));
  cache.invalidate(true, false);
  ASSERT_TRUE(runEventsUntil([&] { return window.types.size() == 2; }));
  {
    SmartTransaction reading(session);
    cache.takeUpdate();
    cache.takeUpdate();
    EXPECT_EQ(itemNames(cache), std::vector<std::string>{"b.doc"});
    EXPECT_TRUE(cache.listsCurrentPath());
  }

  // A list fetched before the path changed is not the new path's, until the new path's arrives.
  cache.setPath("~Audit");
  EXPECT_FALSE(cache.listsCurrentPath());
  cache.invalidate(true, false);
  ASSERT_TRUE(runEventsUntil([&] { return window.types.size() == 3; }));
  SmartTransaction reading(session);
  cache.takeUpdate();
  EXPECT_TRUE(cache.listsCurrentPath());
}

// The filers' names made with the index on the dispatcher's task are those a look-up makes from the
// summaries: in the format set when the listing was fetched, and in any other.
TEST_F(QtDigitalDirCacheTest, TheListingsFilersAreNamedAsTheirSummariesNameThemInEveryFormat)
{
  startOffice(true);
  answerItems(itemList({{"a.doc", "jo"}, {"b.doc", "bob"}, {"c.doc", "jo"}, {"d.doc", "ann"}, {"e.doc", ""}}));
  WindowCache cache(&window, kNewData);
  cache.setContactID("c1");
  cache.setNameFormat("#FirstName# #LastName#");
  DFileManager::Get().addCache(&cache);
  ASSERT_TRUE(runEventsUntil([&] { return window.types.size() == 1; }));
  auto const expectNames = [&cache](char const* format, std::vector<std::string> const& expected) {
    std::vector<std::string> names;
    for (char const* member : {"jo", "bob", "ann", "cy", ""})
      names.emplace_back(cache.getContactName(member, format).getConst());
    EXPECT_EQ(names, expected) << format;
  };
  {
    SmartTransaction reading(session);
    cache.takeUpdate();
    // The first summary of a member names them; one without a summary is named by themself.
    expectNames("#FirstName# #LastName#", {"Jo Smith", "Bob Lee", "ann", "Cy Park", ""});
    expectNames("#LastName#", {"Smith", "Lee", "ann", "Park", ""});
  }

  // The next listing is named in the format set since; the one before is still found.
  cache.setNameFormat("#LastName#, #FirstName#");
  answerItems(itemList({{"a.doc", "cy"}, {"b.doc", "bob"}}));
  cache.invalidate(true, false);
  ASSERT_TRUE(runEventsUntil([&] { return window.types.size() == 2; }));
  SmartTransaction reading(session);
  cache.takeUpdate();
  expectNames("#LastName#, #FirstName#", {"Smith, Jo", "Lee, Bob", "ann", "Park, Cy", ""});
  expectNames("#FirstName# #LastName#", {"Jo Smith", "Bob Lee", "ann", "Cy Park", ""});
}

TEST_F(QtDigitalDirCacheTest, OnlyItsOwnFilesChangesReachTheWindowWhileItIsRegistered)
{
  startOffice(true);
  answerItems(itemList("a.doc"));
  WindowCache cache(&window, kNewData);
  cache.setContactID("c1");
  DFileManager::Get().addCache(&cache);
  ASSERT_TRUE(runEventsUntil([&] { return window.types.size() == 1; }));
  size_t const fetches = postOffice.service().requestsFor("summarizeDigitalFoldersItems").size();

  changeOf("c2");
  ASSERT_TRUE(sync());
  QCoreApplication::processEvents();
  EXPECT_EQ(window.types.size(), 1u);
  EXPECT_EQ(postOffice.service().requestsFor("summarizeDigitalFoldersItems").size(), fetches);

  // Once the window has let its cache go, a change of its file posts nothing.
  DFileManager::Get().removeCache(&cache);
  changeOf("c1");
  ASSERT_TRUE(sync());
  QCoreApplication::processEvents();
  EXPECT_EQ(window.types.size(), 1u);
}

TEST_F(QtDigitalDirCacheTest, AFileGoneShowsEmptyAndOtherFailuresReachTheWindowAsErrors)
{
  startOffice(true);
  answerItems(itemList("a.doc"));
  WindowCache cache(&window, 1005);
  cache.setContactID("c1");
  DFileManager::Get().addCache(&cache);
  ASSERT_TRUE(runEventsUntil([&] { return window.types.size() == 1; }));
  {
    SmartTransaction reading(session);
    cache.takeUpdate();
  }

  answerItems("", "500 Internal Server Error");
  cache.invalidate(true, true);
  ASSERT_TRUE(runEventsUntil([&] { return window.types.size() == 2; }));
  EXPECT_EQ(window.types[1], 1000);
  ASSERT_EQ(window.errors.size(), 1u);
  EXPECT_EQ(window.errors[0].rfind("Digital File error: ", 0), 0u) << window.errors[0];
  {
    // The failed fetch left the shown data as they were.
    SmartTransaction reading(session);
    cache.takeUpdate();
    EXPECT_EQ(itemNames(cache), std::vector<std::string>{"a.doc"});
  }

  answerItems("", "410 Gone");
  cache.invalidate(true, true);
  ASSERT_TRUE(runEventsUntil([&] { return window.types.size() == 3; }));
  EXPECT_EQ(window.types[2], 1005);
  SmartTransaction reading(session);
  cache.takeUpdate();
  EXPECT_TRUE(itemNames(cache).empty());
  EXPECT_TRUE(cache.getFolders().isNull());
}

} // namespace
