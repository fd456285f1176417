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
  // The item list the store answers: the items and the contact summaries of jo (c1) and bob (c2).
  std::string itemList(char const* item)
  {
    return exportOf([item] {
      xcptref<SmartObject> const root(new SmartObject());
      xcptref<SmartObject> const file(new SmartObject());
      modify(root)->addChild("DigitalFile", file);
      modify(file)->addChild(item, xcptref<SmartObject>(new DigitalItem()));
      xcptref<SmartObject> const contacts(new SmartObject());
      modify(root)->addChild("Contacts", contacts);
      for (auto [id, first, last, member] : {std::tuple{"c1", "Jo", "Smith", "jo"}, std::tuple{"c2", "Bob", "Lee", "bob"}}) {
        xcptref<SmartObject> const summary(new ContactSummary());
        modify(summary)->setValue(ContactSummary::kFirstName, first);
        modify(summary)->setValue(ContactSummary::kLastName, last);
        modify(summary)->setValue(ContactSummary::kVeskmemberName, member);
        modify(contacts)->addChild(id, summary);
      }
      return root;
    });
  }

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
