// The digital-file manager and a window's cache through a real dispatcher and outbox: the
// refresh messages go round through the stand-in post office, the data come from the stand-in
// store, and the handlers keep every failure away from the dispatcher.
#include "messengerdata/Outbox.h"
#include "messengerdata/tests/MessengerTestSupport.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalDirCache.h"
#include "officedata/documents/DigitalFileMessages.h"
#include "officedata/documents/DigitalFolderRights.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/Padlock.h"
#include "officedata/documents/PadlockKey.h"
#include "session/MemberProfile.h"
#include "session/tests/PostOfficeTestSupport.h"
#include "tests/support/ContactCentreStandIn.h"
#include "tests/support/DigitalFileStandIn.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

bool managerEventually(std::function<bool()> const& done)
{
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

std::atomic<int> padlockUpdates{0};

void countPadlockUpdate(void const*)
{
  ++padlockUpdates;
}

std::mutex abortedLock;
std::vector<std::string> abortedPaths;

void noteAbortedLock(void const* argument)
{
  xcptref<Message> const message = static_cast<Dispatch const*>(argument)->getMessage();
  std::lock_guard<std::mutex> const guard(abortedLock);
  abortedPaths.push_back(xcptref<LockAbortedMessage>(message)->getPath().getDigitalPath(true).getConst());
}

std::vector<std::string> namesOfChildren(xcptref<SmartObject> const& node)
{
  std::vector<std::string> names;
  if (node.isNull())
    return names;
  XStringList list;
  node->getChildNames(list);
  for (MeatIter it = list.getFirstHook(); !it.isNull();)
    names.emplace_back(list.getNext(it));
  return names;
}

// A cache whose pending trees the test takes, as the window does.
class SeenDirCache : public DigitalDirCache
{
public:
  xcptref<SmartObject> takeItems()
  {
    critical_section const guard(mLock);
    xcptref<SmartObject> taken = mPendingItems;
    mPendingItems = xcptref<SmartObject>();
    return taken;
  }
  xcptref<SmartObject> takeFolders()
  {
    critical_section const guard(mLock);
    xcptref<SmartObject> taken = mPendingFolders;
    mPendingFolders = xcptref<SmartObject>();
    return taken;
  }
  bool hasItems()
  {
    critical_section const guard(mLock);
    return !mPendingItems.isNull();
  }
  // As a window does: no walk may reach the cache once it is gone.
  ~SeenDirCache() override
  {
    if (DFileManager::IsInitialized())
      DFileManager::Get().removeCache(this);
  }
};

class DFileManagerTest : public PostOfficeTest
{
protected:
  void SetUp() override
  {
    PostOfficeTest::SetUp();
    padlockUpdates = 0;
    MakeMember(session, "jo");
    MemberProfile::SetMemberName(session, "jo", true);
    Outbox::InitializePrimary(session, "jo", "s3cret");
    DFileManager::MpadlockUpdateCBs.add(&countPadlockUpdate, nullptr);
    // The dispatcher asks on its session, which the post office serves.
    for (char const* function : DigitalFileStandIn::kDispatcherFunctions)
      postOffice.on(function, store.handler());
    putPadlocks();
    store.setCompiledPadlocks(compiledRights());
    store.setTemplateSummaries(summaries("letter.doc"), summaries("intake.htmlf"));
  }

  void TearDown() override
  {
    DFileManager::Destroy();
    Dispatcher::Destroy();
    Outbox::Destroy();
    DFileManager::MpadlockUpdateCBs.remove(&countPadlockUpdate);
    PostOfficeTest::TearDown();
  }

  static std::string exportOf(xcptref<SmartObject> const& root)
  {
    XString text;
    root->exportTo(text);
    modify(root)->shatter();
    return text.getConst();
  }

  // Padlocks 1 (a key for c1 and c2) and 2 (a key for c2), and a child of another class.
  void putPadlocks()
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const root(new SmartObject());
    for (uint32_t id : {1u, 2u}) {
      xcptref<Padlock> const padlock(new Padlock());
      modify(padlock)->setPadlockID(id);
      xcptref<PadlockKey> const key = modify(padlock)->newKey();
      if (id == 1)
        modify(key)->addEntry("c1", nullptr, nullptr);
      modify(key)->addEntry("c2", nullptr, nullptr);
      modify(root)->addChild(std::to_string(id).c_str(), xcptref<SmartObject>(padlock));
    }
    modify(root)->addChild("junk", xcptref<SmartObject>(new DigitalItem()));
    std::string const text = exportOf(root);
    store.answer("getPadlocks", [text](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(text); });
  }

  // The member administers padlock 1 and only sees padlock 2; a third entry lacks its rights.
  std::string compiledRights()
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const root(new SmartObject());
    for (uint32_t id : {1u, 2u, 3u}) {
      xcptref<SmartObject> const entry(new SmartObject());
      modify(entry)->setValue("dfrPadlockID", id);
      if (id != 3)
        modify(entry)->setValue("dfrRights", id == 1 ? 3u : 2u);
      modify(root)->addChild(("e" + std::to_string(id)).c_str(), entry);
    }
    return exportOf(root);
  }

  std::string summaries(char const* name)
  {
    SmartTransaction making(session);
    xcptref<SmartObject> const root(new SmartObject());
    xcptref<SmartObject> const file(new SmartObject());
    modify(root)->addChild("DigitalFile", file);
    modify(file)->addChild(name, xcptref<SmartObject>(new DigitalItem()));
    return exportOf(root);
  }

  std::string itemExport()
  {
    SmartTransaction making(session);
    return exportOf(xcptref<SmartObject>(new DigitalItem()));
  }

  void start()
  {
    startDispatcher();
    Outbox::Get().setInternetConnection(true);
    DFileManager::InitializePrimary(session, "jo", "s3cret");
    ASSERT_TRUE(managerEventually([] { return padlockUpdates.load() > 0; }));
    ASSERT_TRUE(managerEventually([] { return !DFileManager::Get().getFormSummaries().isNull(); }));
  }

  // Queues the message from and to jo in the outbox.
  void queue(Message* made)
  {
    SmartTransaction making(session);
    xcptref<Message> const message(made);
    modify(message)->setSender("jo");
    modify(message)->setRecipient("jo");
    Outbox::Get().saveMessageToOutbox(message);
  }

  // Waits until the outbox has mailed everything, then has the post office deliver a plain
  // message and waits for it: everything mailed before has been handled by then (the outbox's
  // own order within a second is not fixed, the post office's is).
  void sync()
  {
    ASSERT_TRUE(managerEventually([&] {
      SmartTransaction looking(session);
      return Outbox::Get().getOutboxRef()->getNumChildren() == 0;
    }));
    std::string const subject = "sync" + std::to_string(++syncs);
    postOffice.queue("jo", messageExport(subject.c_str()));
    ASSERT_TRUE(managerEventually([&] {
      for (std::string const& each : Deliveries::subjects())
        if (each == subject)
          return true;
      return false;
    }));
  }

  size_t asked(char const* function, char const* contact = nullptr)
  {
    size_t count = 0;
    for (ServiceStandIn::Request const& each : postOffice.service().requestsFor(function))
      if (!contact || each.param("contactID") == contact)
        ++count;
    return count;
  }

  DigitalFileStandIn store{postOffice.service()};
  ContactCentreStandIn centre{postOffice.service()};
  int syncs = 0;
};

TEST_F(DFileManagerTest, WithoutAnInstanceGetThrowsAndDestroyDoesNothing)
{
  EXPECT_FALSE(DFileManager::IsInitialized());
  try {
    DFileManager::Get();
    FAIL() << "no exception";
  } catch (XException const& e) {
    EXPECT_STREQ(e.what(), "The digital-file manager has not been initialized.");
  }
  DFileManager::Destroy();
  EXPECT_FALSE(DFileManager::IsInitialized());
}

TEST_F(DFileManagerTest, AfterInitializationThePadlocksRightsAndSummariesArrive)
{
  start();
  EXPECT_EQ(padlockUpdates.load(), 1);
  EXPECT_EQ(asked("getPadlocks"), 1u);
  DFileManager& manager = DFileManager::Get();

  // Only the padlocks of the answer are kept.
  XStringList ids;
  manager.getPadlockIDs(ids);
  EXPECT_EQ(namesOfChildren(manager.getPadlocks()), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(ids.getLength(), 2u);

  // Each copy of the rights is the caller's own; the entry without rights is left out.
  CompiledPadlocksCollection* const rights = manager.getCompiledPadlocks();
  CompiledPadlocksCollection* const other = manager.getCompiledPadlocks();
  ASSERT_NE(rights, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(rights->getLength(), 2u);
  Padlock::GetPadlockRights("1", rights)->setRights(0);
  EXPECT_TRUE(Padlock::GetPadlockRights("1", other)->getAdminRights());
  delete rights;
  EXPECT_EQ(Padlock::GetPadlockRights("3", other), nullptr);
  delete other;

  // Padlock 2 is read-only: the member does not administer it. The keys' contacts, once each.
  SmartTransaction listing(session);
  xcptref<SmartObject> contacts;
  xcptref<SmartObject> const padlocks = manager.listAvailablePadlocks(contacts);
  EXPECT_EQ(namesOfChildren(contacts), (std::vector<std::string>{"c1", "c2"}));
  EXPECT_FALSE(xcptref<Padlock>(padlocks->getChildWithName("1"))->isReadOnly());
  EXPECT_TRUE(xcptref<Padlock>(padlocks->getChildWithName("2"))->isReadOnly());

  EXPECT_EQ(namesOfChildren(manager.getDocSummaries()), (std::vector<std::string>{"letter.doc"}));
  EXPECT_EQ(namesOfChildren(manager.getFormSummaries()), (std::vector<std::string>{"intake.htmlf"}));
}

TEST_F(DFileManagerTest, ANewCacheIsFilledAndFetchesAsItsWindowAsks)
{
  start();
  store.putItem("c1", "Audit~a.doc", itemExport());
  store.putItem("c1", "b.doc", itemExport());
  store.shareFolder("c1", "Shared~Inner");
  store.shareFolder("c1", "Shared");
  DFileManager& manager = DFileManager::Get();
  SeenDirCache cache;
  cache.setContactID("c1");
  cache.setPath("Digital File");
  {
    SmartTransaction making(session);
    xcptref<Contact> const contact(new Contact());
    modify(contact)->setName("c1");
    centre.putContact("c1", exportOf(xcptref<SmartObject>(contact)));
  }
  cache.retrieveContact(true);
  manager.addCache(&cache);
  ASSERT_TRUE(managerEventually([&] { return cache.hasItems(); }));
  EXPECT_FALSE(cache.getContact().isNull());
  EXPECT_EQ(namesOfChildren(cache.takeItems()->getChildWithName("DigitalFile")), (std::vector<std::string>{"b.doc"}));
  xcptref<SmartObject> const folders =
    cache.takeFolders()->getChildWithName((XString(DigitalItem::kDigitalFileRoot) << "~" << DigitalItem::kFolders).getConst());
  EXPECT_EQ(namesOfChildren(folders), (std::vector<std::string>{"Audit", "Shared"}));
  // A shared folder's own folders come when it is expanded.
  EXPECT_TRUE(folders->hasChild("Shared~SharedLinkPaths"));
  EXPECT_TRUE(namesOfChildren(folders->getChildWithName("Shared~Folders")).empty());

  EXPECT_TRUE(cache.expandFolder(DigitalFilePath::FromPath("c1", "Shared~")));
  EXPECT_FALSE(cache.expandFolder(DigitalFilePath::FromPath("c1", "Shared~")));
  cache.setPath("Digital File~Audit");
  cache.setCustomSort(true);
  cache.invalidate("jo", false, true);
  ASSERT_TRUE(managerEventually([&] { return cache.hasItems(); }));
  EXPECT_EQ(namesOfChildren(cache.takeItems()->getChildWithName("DigitalFile")), (std::vector<std::string>{"a.doc"}));
  xcptref<SmartObject> const expanded =
    cache.takeFolders()->getChildWithName((XString(DigitalItem::kDigitalFileRoot) << "~" << DigitalItem::kFolders).getConst());
  EXPECT_EQ(namesOfChildren(expanded->getChildWithName("Shared~Folders")), (std::vector<std::string>{"Inner"}));
  std::vector<ServiceStandIn::Request> const lists = postOffice.service().requestsFor("summarizeDigitalFoldersItems");
  ASSERT_EQ(lists.size(), 2u);
  EXPECT_EQ(lists[1].param("path"), "Audit");
  EXPECT_EQ(lists[1].param("customSort"), "1");
  EXPECT_EQ(postOffice.service().requestsFor("getDigitalFileSubFolders").back().param("expanded"), "Shared~");

  // An item change alone leaves the folders as they were fetched.
  cache.invalidate("jo", true, false);
  ASSERT_TRUE(managerEventually([&] { return cache.hasItems(); }));
  EXPECT_TRUE(cache.takeFolders().isNull());
  EXPECT_EQ(asked("getDigitalFileSubFolders"), 2u);
  // The contact was fetched once, with the first fetch.
  EXPECT_EQ(asked("getContact"), 1u);

  // A file that is gone shows empty.
  cache.clear();
  EXPECT_TRUE(cache.getContact().isNull());
  SmartTransaction looking(session);
  for (xcptref<SmartObject> const& pending : {cache.takeItems(), cache.takeFolders()}) {
    ASSERT_FALSE(pending.isNull());
    EXPECT_TRUE(namesOfChildren(pending).empty());
  }
}

TEST_F(DFileManagerTest, OnlyTheActiveCachesOfTheChangedFileFetch)
{
  start();
  DFileManager& manager = DFileManager::Get();
  SeenDirCache mine, removed, defaults;
  mine.setContactID("c1");
  removed.setContactID("c2");
  defaults.setContactID(Contact::kDefaultContact);
  manager.addCache(&mine);
  manager.addCache(&removed);
  sync();
  ASSERT_EQ(asked("summarizeDigitalFoldersItems", "c2"), 1u);
  CallBack nothing;
  EXPECT_TRUE(manager.callIfCacheIsActive(&removed, nothing));
  manager.removeCache(&removed);
  EXPECT_FALSE(manager.callIfCacheIsActive(&removed, nothing));
  EXPECT_FALSE(removed.isActive());

  removed.invalidate("jo", true, true);
  manager.addCache(&defaults);
  {
    // A change of a file no window shows, and one that names no contact.
    auto* other = new UpdateDigitalFileMessage();
    queue(other);
    SmartTransaction making(session);
    xcptref<UpdateDigitalFileMessage> const named(new UpdateDigitalFileMessage());
    modify(named)->setContactID("c9");
    modify(named)->setSender("jo");
    modify(named)->setRecipient("jo");
    Outbox::Get().saveMessageToOutbox(xcptref<Message>(named));
  }
  sync();
  EXPECT_EQ(asked("summarizeDigitalFoldersItems", "c2"), 1u);
  EXPECT_EQ(asked("summarizeDigitalFoldersItems", Contact::kDefaultContact), 0u);
  EXPECT_EQ(asked("summarizeDigitalFoldersItems", "c9"), 0u);
  EXPECT_EQ(asked("summarizeDigitalFoldersItems"), 2u);
}

TEST_F(DFileManagerTest, BadAnswersStoreNothingAndHoldUpNothing)
{
  start();
  DFileManager& manager = DFileManager::Get();
  SeenDirCache cache;
  cache.setContactID("c1");
  manager.addCache(&cache);
  ASSERT_TRUE(managerEventually([&] { return cache.hasItems(); }));
  cache.takeItems();
  cache.takeFolders();
  xcptref<SmartObject> const padlocks = manager.getPadlocks();

  // An answer that holds no objects, and one that breaks off.
  store.answer("summarizeDigitalFoldersItems",
               [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("Nothing to read here"); });
  store.answer("getCompiledPadlocks", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::RawBytes("HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\nSmartObject");
  });
  cache.invalidate("jo", true, true);
  queue(new UpdatePadlocksMessage());
  sync();
  EXPECT_FALSE(cache.hasItems());
  EXPECT_TRUE(cache.takeFolders().isNull());
  EXPECT_EQ(padlockUpdates.load(), 1);
  EXPECT_TRUE(manager.getPadlocks() == padlocks);
  CompiledPadlocksCollection* const rights = manager.getCompiledPadlocks();
  ASSERT_NE(rights, nullptr);
  EXPECT_EQ(rights->getLength(), 2u);
  delete rights;
}

TEST_F(DFileManagerTest, DestroyWaitsForARunningRefreshAndReadersNeverTripOverOne)
{
  start();
  DFileManager& manager = DFileManager::Get();
  xcptref<SmartObject> const held = manager.getPadlocks();
  // Readers on another thread while refreshes replace the padlocks and rights.
  std::atomic<bool> reading{true};
  std::thread reader([&] {
    while (reading) {
      xcptref<SmartObject> const padlocks = manager.getPadlocks();
      delete manager.getCompiledPadlocks();
    }
  });
  for (int round = 2; round <= 4; ++round) {
    queue(new UpdatePadlocksMessage());
    ASSERT_TRUE(managerEventually([&] { return padlockUpdates.load() == round; }));
  }
  reading = false;
  reader.join();
  // A window still holding padlocks of a replaced tree finds them whole.
  EXPECT_FALSE(manager.getPadlocks() == held);
  {
    SmartTransaction looking(session);
    EXPECT_EQ(namesOfChildren(held), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(xcptref<Padlock>(held->getChildWithName("1"))->getPadlockID(), 1u);
  }

  // A refresh held up in its request: Destroy returns only once it has finished.
  std::promise<void> entered, release;
  std::shared_future<void> released(release.get_future());
  store.answer("getCompiledPadlocks", [&entered, released, rights = compiledRights()](ServiceStandIn::Request const&) {
    entered.set_value();
    released.wait();
    return ServiceStandIn::Answer::text(rights);
  });
  queue(new UpdatePadlocksMessage());
  entered.get_future().wait();
  std::atomic<bool> destroyed{false};
  std::thread destroying([&] {
    DFileManager::Destroy();
    destroyed = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(destroyed.load());
  release.set_value();
  destroying.join();
  EXPECT_FALSE(DFileManager::IsInitialized());
  EXPECT_EQ(padlockUpdates.load(), 5);
}

TEST_F(DFileManagerTest, AnAbortedLockReachesItsHandlerAndChangesOfOneFileQueueOnce)
{
  RefreshCallBacks::Bind(LockAbortedMessage::MabortedLockHandlerCB, CallBack(&noteAbortedLock, nullptr));
  {
    SmartTransaction making(session);
    xcptref<LockAbortedMessage> const aborted(new LockAbortedMessage());
    modify(aborted)->setSender("store");
    modify(aborted)->setRecipient("jo");
    modify(aborted)->setPath(DigitalFilePath("c1", "Audit", "a.doc"));
    postOffice.queue("jo", exportOf(xcptref<SmartObject>(aborted)));
  }
  startDispatcher();
  EXPECT_TRUE(managerEventually([] {
    std::lock_guard<std::mutex> const guard(abortedLock);
    return !abortedPaths.empty();
  }));
  RefreshCallBacks::Bind(LockAbortedMessage::MabortedLockHandlerCB, CallBack());
  {
    std::lock_guard<std::mutex> const guard(abortedLock);
    EXPECT_EQ(abortedPaths, (std::vector<std::string>{"c1:Audit~a.doc"}));
  }

  // Offline, a second change of the same file is dropped; another file's is queued.
  SeenDirCache first, second, third;
  first.setContactID("c1");
  second.setContactID("c1");
  third.setContactID("c2");
  first.invalidate("jo", true, false);
  second.invalidate("jo", false, true);
  third.invalidate("jo", true, true);
  SmartTransaction reading(session);
  EXPECT_EQ(namesOfChildren(Outbox::Get().getOutboxRef()).size(), 2u);
}

} // namespace
