// The timer host at a firm's size: what an export queued leaves memory once its commit has filed
// it, however long the outbox takes to deliver it, and answers nobody; a launch on the GUI thread
// waits for nothing that the outbox holds; and the service's answers that come after the
// plug-in is gone, or while it lives, reach nothing freed.
#include "plugins/clientsync/tests/FrayneTestSupport.h"

#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "platform/odb/object_cache.h"
#include "skillsdk/OperationRequestMessage.h"

#include <atomic>
#include <chrono>
#include <thread>

class TimerHostTest : public FrayneTest
{
protected:
  // The messages waiting in the outbox.
  static uint32_t waitingMessages()
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    XStringList names;
    Outbox::Get().getOutboxRef()->getChildNames(names);
    return names.getLength();
  }
  // How many of them were made to answer a window.
  static uint32_t answeringAWindow()
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    xcptref<SmartObject> const outbox = Outbox::Get().getOutboxRef();
    XStringList names;
    outbox->getChildNames(names);
    uint32_t answering = 0;
    for (MeatIter it = names.getFirstHook(); !it.isNull();)
      if (xcptref<OperationRequestMessage>(outbox->getChildWithName(names.getNext(it)))->answersWindow())
        ++answering;
    return answering;
  }
};

TEST_F(TimerHostTest, TheQueuedRequestsLeaveMemoryOnceTheirCommitHasFiledThem)
{
  // A third are individuals, sent as two requests: 80 requests.
  practice->addClients(1, 60);
  Outbox::Get().setInternetConnection(false);
  uint64_t const departedBefore = object_cache::departures();
  exportWithoutDelivery();
  ASSERT_EQ(waitingMessages(), 80u);
  // Each request is some thirty images with its operation, contact and values: none of them
  // stays once the commit has filed it, the outbox keeping it on disk.
  EXPECT_GE(object_cache::departures() - departedBefore, 10 * 80u);
  EXPECT_EQ(answeringAWindow(), 0u);

  // Still carried out in full once the service is reached.
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  EXPECT_EQ(sentImports().size(), 80u);
}

TEST_F(TimerHostTest, ALaunchWaitsForNothingThatTheOutboxHolds)
{
  practice->addClients(1, 30);
  Outbox::Get().setInternetConnection(false);
  exportWithoutDelivery();
  ASSERT_EQ(waitingMessages(), 40u);
  practice->set("C1", "Name2", "Moved");

  // Another task holds the outbox's folder as a long commit of the outbox's worker does.
  std::atomic<bool> held{false};
  std::atomic<bool> release{false};
  std::atomic<bool> letGo{false};
  std::thread holder([&] {
    SkillSetManager::GetDB().attach();
    {
      SmartTransaction holding(SkillSetManager::GetDB());
      Outbox::Get().lockItemsOf(Outbox::kOutbox);
      held = true;
      // Bounded, so that a launch that waits for it fails the test rather than hanging it.
      for (int wait = 0; wait < 3000 && !release; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    letGo = true;
    SkillSetManager::GetDB().detach();
  });
  bool const wasHeld = eventually([&held] { return held.load(); });
  if (wasHeld) {
    try {
      plugin->getTimerHost()->launchImport();
    } catch (std::exception const& failure) {
      ADD_FAILURE() << "the launch met the outbox's lock: " << failure.what();
    }
    EXPECT_FALSE(letGo) << "the launch waited for the outbox";
    EXPECT_TRUE(plugin->isSyncInProgress());
  }
  release = true;
  holder.join();
  ASSERT_TRUE(wasHeld);

  // The run goes on once the folder is free and queues the changed client.
  ASSERT_TRUE(eventually([this] { return !plugin->isSyncInProgress(); }));
  EXPECT_EQ(waitingMessages(), 41u);
}

TEST_F(TimerHostTest, AnswersBeforeAndAfterTheHostIsGoneReachNothingFreed)
{
  practice->addClients(1, 60);
  exportNow();
  EXPECT_EQ(sentImports().size(), 80u);

  // The next run's requests wait while the host goes; their answers come after it.
  Outbox::Get().setInternetConnection(false);
  practice->execute("update CLIENT set Name2 = 'Moved'");
  exportWithoutDelivery();
  ASSERT_EQ(waitingMessages(), 80u);
  plugin.reset();
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(eventually([] { return outboxIsEmpty(); }));
  QApplication::processEvents();
  EXPECT_EQ(sentImports().size(), 160u);
}
