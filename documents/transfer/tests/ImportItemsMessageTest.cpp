#include "documents/transfer/tests/TransferTestSupport.h"

#include "documents/transfer/UpdateItemsMessage.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace
{
class ImportItemsMessageTest : public TransferTest
{
};

std::vector<unsigned> percentsOf(ChainWindow const& window)
{
  std::vector<unsigned> percents;
  for (ChainEvent const& each : window.events)
    if (each.error.empty())
      percents.push_back(each.percent);
  return percents;
}
} // namespace

TEST_F(ImportItemsMessageTest, FilesTravelInOneAddOrInChunksOneStepPerRun)
{
  struct Case
  {
    size_t size;
    std::vector<std::string> functions;
    std::vector<unsigned> percents;  // of the successors, in order
  };
  std::vector<Case> const cases = {
    {250000, {"addDigitalItem"}, {0}},
    {250001, {"addDigitalItem", "updateChunk", "updateChunk", "unlockDigitalItem"}, {0, 99, 0}},
    {750000, {"addDigitalItem", "updateChunk", "updateChunk", "updateChunk", "unlockDigitalItem"}, {0, 33, 66, 0}},
  };
  start();
  for (Case const& c : cases) {
    SCOPED_TRACE(c.size);
    service.clearRequests();
    ChainWindow window(session);
    TransferWanted::Set(&window);
    std::string const name = "f" + std::to_string(c.size);
    std::string const content = bytesOf(c.size);
    xcptref<ImportItemsMessage> const request = importRequest(&window, {{writeFile(name, content), DigitalFilePath("c1", "Audit", "")}});
    ASSERT_TRUE(runChain(window, request));
    EXPECT_EQ(storeFunctions(), c.functions);
    EXPECT_EQ(percentsOf(window), c.percents);
    // The destination took the file's name; the store holds the whole content.
    ASSERT_FALSE(store.item("c1", "Audit~" + name).empty());
    if (c.size > DigitalItem::kChunkSize) {
      EXPECT_EQ(store.lockOwner("c1", "Audit~" + name), "");
    }
    ChainWindow fetching(session);
    ASSERT_TRUE(runChain(fetching, fetchRequest(&fetching, DigitalFilePath("c1", "Audit", name.c_str()))));
    ASSERT_TRUE(fetching.events.back().error.empty()) << fetching.events.back().error;
    EXPECT_EQ(contentOf(fetching.events.back().object), content);
  }
}

TEST_F(ImportItemsMessageTest, ABusyStoreCostsARetryAndTheFileArrivesWhole)
{
  std::string const content = bytesOf(600001);
  std::string const file = writeFile("busy.bin", content);
  start();
  // A store busy for good at every third request would never let an item through, as a busy
  // answer starts the item over.
  store.answerBusyEvery(3, 3);
  ChainWindow window(session);
  TransferWanted::Set(&window);
  ASSERT_TRUE(runChain(window, importRequest(&window, {{file, DigitalFilePath("c1", "Audit", "busy.bin")}})));
  EXPECT_TRUE(window.events.back().error.empty()) << window.events.back().error;
  EXPECT_TRUE(window.events.back().done);
  EXPECT_FALSE(xcptref<ImportItemsMessage>(window.events.back().object)->destinationExists())
    << "the item started over replaces what it stored before the busy answer";
  store.answerBusyEvery(0);
  EXPECT_TRUE(std::any_of(window.events.begin(), window.events.end(), [](ChainEvent const& e) {
    return !e.retry.empty();
  }));
  ChainWindow fetching(session);
  ASSERT_TRUE(runChain(fetching, fetchRequest(&fetching, DigitalFilePath("c1", "Audit", "busy.bin"))));
  EXPECT_EQ(contentOf(fetching.events.back().object), content);
}

TEST_F(ImportItemsMessageTest, AStoreBusyForeverEndsTheChainWithOneError)
{
  TransferRetry::MaxBusyAnswers = 2;
  std::string const file = writeFile("small.txt", "hello");
  start();
  store.answerBusyEvery(1);
  ChainWindow window(session);
  TransferWanted::Set(&window);
  ASSERT_TRUE(runChain(window, importRequest(&window, {{file, DigitalFilePath("c1", "Audit", "")}})));
  ASSERT_EQ(window.events.size(), 3u);
  EXPECT_EQ(window.events[2].error, TransferRetry::kBusyError);
  EXPECT_EQ(window.events[2].type, 1000);
}

TEST_F(ImportItemsMessageTest, AnUploadOneChunkShortIsListedIncompleteAndCannotBeFetched)
{
  std::string const content = bytesOf(750001);
  start();
  ChainWindow window(session);
  TransferWanted::Set(&window);
  // Chunks 0 to 2 of four stored, and then the chain ends.
  window.onSuccessor = [](xcptref<ImportItemsMessage> const& successor) {
    return successor->getUint32(ImportItemsMessage::kChunk, 0) < 3;
  };
  ASSERT_TRUE(runChain(window, importRequest(&window, {{writeFile("short.bin", content), DigitalFilePath("c1", "Audit", "")}})));
  ASSERT_EQ(store.chunks("c1", "Audit~short.bin").size(), 3u);
  ChainWindow whole(session);
  TransferWanted::Set(&whole);
  ASSERT_TRUE(runChain(whole, importRequest(&whole, {{writeFile("whole.bin", content), DigitalFilePath("c1", "Audit", "")}})));

  auto const incomplete = [&](char const* name) {
    SmartTransaction reading(session);
    DigitalFileAPI api(session, "jo", "s3cret");
    xcptref<SmartObject> const listed = api.summarizeDigitalFoldersItems("c1", "Audit~", false);
    xcptref<SmartObject> const item = listed->getChildWithName((std::string("DigitalFile~") + name).c_str());
    EXPECT_TRUE(item) << name;
    uint8_t const flag = item ? item->getUint8(DigitalItem::kIncomplete, 0) : 0;
    modify(listed)->shatter();
    return flag != 0;
  };
  EXPECT_TRUE(incomplete("short.bin"));
  EXPECT_FALSE(incomplete("whole.bin"));

  ChainWindow fetching(session);
  ASSERT_TRUE(runChain(fetching, fetchRequest(&fetching, DigitalFilePath("c1", "Audit", "short.bin"))));
  ASSERT_EQ(fetching.events.size(), 1u) << "refused before a chunk is fetched";
  EXPECT_EQ(fetching.events[0].error,
            "\"short.bin\" is not whole at the service yet: its import has not finished. It can be opened once all of "
            "it is stored.");
}

TEST_F(ImportItemsMessageTest, ATakenNameWaitsForTheMembersAnswerEachTime)
{
  std::string const first = writeFile("a.txt", "new a");
  std::string const second = writeFile("b.txt", "new b");
  store.putItem("c1", "Audit~a.txt", "");
  store.putItem("c1", "Audit~b.txt", "");
  start();
  ChainWindow window(session);
  TransferWanted::Set(&window);
  int conflicts = 0;
  window.onSuccessor = [&](xcptref<ImportItemsMessage> const& successor) {
    if (successor->destinationExists()) {
      ++conflicts;
      modify(successor)->replaceDestination();
    }
    return !successor->isDone();
  };
  ASSERT_TRUE(runChain(window, importRequest(&window, {{first, DigitalFilePath("c1", "Audit", "a.txt")},
                                                       {second, DigitalFilePath("c1", "Audit", "b.txt")}})));
  EXPECT_EQ(conflicts, 2) << "replacing one item is no answer for the next";
  EXPECT_TRUE(window.events.back().error.empty());
  EXPECT_THAT(store.item("c1", "Audit~a.txt"), testing::Not(testing::IsEmpty()));
}

TEST_F(ImportItemsMessageTest, AutoRenameTakesTheStoredName)
{
  std::string const file = writeFile("a.txt", "another a");
  store.putItem("c1", "Audit~a.txt", "");
  start();
  ChainWindow window(session);
  TransferWanted::Set(&window);
  std::string stored;
  window.onSuccessor = [&](xcptref<ImportItemsMessage> const& successor) {
    return !successor->isDone();
  };
  xcptref<ImportItemsMessage> const request = importRequest(&window, {{file, DigitalFilePath("c1", "Audit", "a.txt")}});
  {
    SmartTransaction setting(session);
    modify(request)->setAutoRenameMode();
  }
  ASSERT_TRUE(runChain(window, request));
  EXPECT_TRUE(window.events.back().error.empty());
  EXPECT_EQ(window.events.size(), 1u) << "no conflict is reported";
  EXPECT_FALSE(store.item("c1", "Audit~a (2).txt").empty());
}

TEST_F(ImportItemsMessageTest, AnImportNoLongerWantedEndsAndLeavesNoTemporaryFile)
{
  // How the window lets go of the import after its first step, and what it hears last.
  struct Case
  {
    char const* name;
    bool windowLeft;  // else it cleared its flag
    char const* lastError;
  };
  std::string const file = writeFile("large.bin", bytesOf(600000));
  start();
  for (Case const c : {Case{"flag cleared", false, ImportItemsMessage::kCanceledError}, Case{"window left", true, ""}}) {
    SCOPED_TRACE(c.name);
    service.clearRequests();
    ChainWindow window(session);
    TransferWanted::Set(&window);
    XString dataFile;
    window.onSuccessor = [&](xcptref<ImportItemsMessage> const& successor) {
      dataFile = successor->getChildWithName(ImportItemsMessage::kItem)->getXString(DigitalItem::kDataFile, "");
      if (c.windowLeft)
        modify(successor)->cancelRequestsFor(&window);  // queued still, with nobody to tell
      else
        TransferWanted::Clear(&window);
      return true;
    };
    queue(xcptref<Message>(importRequest(&window, {{file, DigitalFilePath("c1", "Audit", "")}})));
    ASSERT_TRUE(runEventsUntil([&] { return !window.events.empty(); }));
    ASSERT_TRUE(waitForEmptyOutbox());
    QApplication::processEvents();
    ASSERT_EQ(window.events.size(), c.windowLeft ? 1u : 2u);
    EXPECT_EQ(window.events.back().error, c.lastError);
    ASSERT_FALSE(dataFile.isEmpty());
    EXPECT_FALSE(TestFolder::exists(dataFile.getConst()));
    EXPECT_EQ(storeFunctions(), (std::vector<std::string>{"addDigitalItem"})) << "no chunk once let go";
  }
}

TEST_F(ImportItemsMessageTest, UpdatesReplaceAndUnlock)
{
  struct Case
  {
    size_t size;
    int unlocks;
  };
  store.putItem("c1", "Audit~u.bin", "");
  start();
  for (Case const c : {Case{100, 1}, Case{250001, 2}}) {
    SCOPED_TRACE(c.size);
    service.clearRequests();
    ChainWindow window(session);
    TransferWanted::Set(&window);
    xcptref<ImportItemsMessage> request;
    {
      SmartTransaction making(session);
      request = xcptref<ImportItemsMessage>(new UpdateItemsMessage(&window, 1003));
      modify(request)->add(writeFile("u.bin", bytesOf(c.size)).c_str(), DigitalFilePath("c1", "Audit", "u.bin"));
    }
    EXPECT_EQ(request->getMode(), ImportItemsMessage::kAutoReplace);
    ASSERT_TRUE(runChain(window, request));
    EXPECT_TRUE(window.events.back().error.empty()) << window.events.back().error;
    std::vector<std::string> const functions = storeFunctions();
    EXPECT_EQ(std::count(functions.begin(), functions.end(), "unlockDigitalItem"), c.unlocks);
    EXPECT_EQ(service.requests().front().param("overwrite"), "TRUE");
  }
}

TEST_F(ImportItemsMessageTest, EntriesKeepTheirPathsAndNeverCollide)
{
  SmartTransaction making(session);
  xcptref<ImportItemsMessage> const request(new ImportItemsMessage(nullptr, 1003));
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->getNumItems(), 0u);
  EXPECT_EQ(request->getFirstItemsFilePath(nullptr), XString());
  modify(request)->add("/tmp/a-b.txt", DigitalFilePath("c1", "Audit", "one"));
  modify(request)->add("/tmp/a~b.txt", DigitalFilePath("c1", "Audit", "two"));
  modify(request)->add("/tmp/a~b.txt", DigitalFilePath("c1", "Audit", "three"));
  EXPECT_EQ(request->getNumItems(), 2u) << "the same file twice is one entry; a~b and a-b are two";
  std::set<std::string> paths;
  std::map<std::string, std::string> destinations;
  while (!request->isDone()) {
    DigitalFilePath destination;
    std::string const path = request->getFirstItemsFilePath(&destination).getConst();
    paths.insert(path);
    destinations[path] = destination.getItemName().getConst();
    modify(request)->skipFirstItem();
  }
  EXPECT_EQ(paths, (std::set<std::string>{"/tmp/a-b.txt", "/tmp/a~b.txt"}));
  EXPECT_EQ(destinations["/tmp/a~b.txt"], "three");
}

TEST_F(ImportItemsMessageTest, ProgressStaysWithinAHundredForFilesOverFourGigabytes)
{
  struct Case
  {
    uint64_t size;
    uint32_t chunk;
    unsigned percent;
  };
  SmartTransaction making(session);
  for (Case const c : {Case{0, 3, 0}, Case{250001, 1, 99}, Case{5000000000ull, 10000, 50},
                       Case{5000000000ull, 20000, 100}, Case{5000000000ull, 4294967295u, 100}}) {
    SCOPED_TRACE(c.size);
    xcptref<ImportItemsMessage> const request(new ImportItemsMessage(nullptr, 1003));
    EXPECT_EQ(request->getCurrentItemPercentDone(), 0);
    xcptref<DigitalItem> const item(new DigitalItem());
    modify(item)->setItemSize(c.size);
    modify(request)->addChild(ImportItemsMessage::kItem, item);
    modify(request)->setValue(ImportItemsMessage::kChunk, c.chunk);
    EXPECT_EQ(request->getCurrentItemPercentDone(), c.percent);
  }
}
