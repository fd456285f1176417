// The worker thread: the method runs off the calling thread with its argument, the event reaches
// the receiver only after the method returned, the semaphore is released, and a thread never
// started frees its event; a self-deleting thread goes by itself.
#include "platform/fidrel/QtThread.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/XObject.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSemaphore>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <chrono>
#include <thread>

namespace {

constexpr QEvent::Type kDone = QEvent::Type(1000);

class Work : public XObject
{
public:
  void run(void const* argument)
  {
    ranOn = std::this_thread::get_id();
    seen = *static_cast<int const*>(argument);
    finished = true;
  }

  std::thread::id ranOn;
  int seen = 0;
  std::atomic<bool> finished{false};
};

class Receiver : public QObject
{
public:
  explicit Receiver(Work const& work) : work(work) {}

  bool event(QEvent* event) override
  {
    if (event->type() != kDone)
      return QObject::event(event);
    ++received;
    workDoneFirst = work.finished;
    return true;
  }

  Work const& work;
  int received = 0;
  bool workDoneFirst = false;
};

// Work that fails as a refused commit does.
class FailingWork : public XObject
{
public:
  void run(void const*) { throw std::runtime_error("Storage 0 refused the request: database or disk is full"); }
};

// An event that tells when it goes.
class CountedEvent : public QEvent
{
public:
  explicit CountedEvent(int& alive) : QEvent(kDone), alive(alive) { ++alive; }
  ~CountedEvent() override { --alive; }
  int& alive;
};

bool eventually(std::function<bool()> const& done)
{
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

} // namespace

class QtThreadTest : public ::testing::Test
{
protected:
  QtThreadTest() { ensureWidgetApplication(); }
};

TEST_F(QtThreadTest, RunsTheMethodOnItsOwnThreadThenPostsTheEventAndReleasesTheSemaphore)
{
  Work work;
  Receiver receiver(work);
  QSemaphore semaphore;
  int const argument = 42;
  QtThread* thread = QtThread::Start(&work, &Work::run, &argument, &receiver,
                                     new QEvent(kDone), &semaphore, true, false);
  ASSERT_TRUE(semaphore.tryAcquire(1, 60000));
  thread->wait();
  EXPECT_FALSE(thread->running());
  EXPECT_NE(work.ranOn, std::this_thread::get_id());
  EXPECT_EQ(work.seen, 42);
  EXPECT_EQ(receiver.received, 0) << "the event waits in the receiver's queue";
  QCoreApplication::processEvents();
  EXPECT_EQ(receiver.received, 1);
  EXPECT_TRUE(receiver.workDoneFirst);
  QtThread::Destroy(thread);
  EXPECT_EQ(thread, nullptr);
  QtThread::Destroy(thread);
}

TEST_F(QtThreadTest, AThreadNeverStartedFreesItsEventAndASelfDeletingOneGoesByItself)
{
  Work work;
  Receiver receiver(work);
  int const argument = 7;
  int alive = 0;
  QtThread* idle = QtThread::Start(&work, &Work::run, &argument, &receiver,
                                   new CountedEvent(alive), nullptr, false, false);
  EXPECT_FALSE(idle->running());
  QtThread::Destroy(idle);
  EXPECT_EQ(alive, 0);
  EXPECT_FALSE(work.finished);

  QPointer<QtThread> const selfDeleting(QtThread::Start(
    &work, &Work::run, &argument, &receiver, new CountedEvent(alive), nullptr, true, true));
  ASSERT_TRUE(eventually([&] { return selfDeleting.isNull() && receiver.received == 1; }));
  EXPECT_EQ(work.seen, 7);
  EXPECT_EQ(alive, 0);
}

// A failure that leaves the work would end the program; the work ends alone, and the receiver and
// the semaphore still learn of its end.
TEST_F(QtThreadTest, AFailingWorkEndsItsThreadAloneAndItsEndIsStillTold)
{
  FailingWork work;
  Work seen;
  Receiver receiver(seen);
  QSemaphore semaphore;
  QtThread* thread =
    QtThread::Start(&work, &FailingWork::run, nullptr, &receiver, new QEvent(kDone), &semaphore, true, false);
  ASSERT_TRUE(semaphore.tryAcquire(1, 60000));
  QtThread::Destroy(thread);
  QCoreApplication::processEvents();
  EXPECT_EQ(receiver.received, 1);
}
