#include "skillsdk/AnswerTarget.h"

#include "tests/support/WidgetTestSupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr QEvent::Type kAnswer = static_cast<QEvent::Type>(QEvent::User + 25);

// Counts how many answers were made and how many are gone, delivered or not.
struct AnswerCounter
{
  std::atomic<int> made{0};
  std::atomic<int> deleted{0};
};

class CountedAnswer : public QEvent
{
public:
  explicit CountedAnswer(AnswerCounter& counter) : QEvent(kAnswer), counter(counter) { ++counter.made; }
  ~CountedAnswer() override { ++counter.deleted; }

private:
  AnswerCounter& counter;
};

class Window : public QObject
{
public:
  int received = 0;

protected:
  bool event(QEvent* event) override
  {
    if (event->type() != kAnswer)
      return QObject::event(event);
    ++received;
    return true;
  }
};

// Posted events are delivered by the application's event loop.
class AnswerTargetTest : public ::testing::Test
{
protected:
  AnswerTargetTest() { ensureWidgetApplication(); }
};

TEST_F(AnswerTargetTest, PostsOnlyWhileTheWindowLives)
{
  AnswerCounter counter;
  auto window = std::make_unique<Window>();
  AnswerTarget const target(window.get());
  AnswerTarget const copy = target;

  EXPECT_TRUE(copy.post(new CountedAnswer(counter)));
  QCoreApplication::sendPostedEvents(window.get());
  EXPECT_EQ(1, window->received);

  // Posted but not yet handled when the window goes: dropped with it, not handed to freed memory.
  EXPECT_TRUE(target.post(new CountedAnswer(counter)));
  window.reset();
  EXPECT_FALSE(target.isAlive());
  EXPECT_FALSE(copy.post(new CountedAnswer(counter)));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(counter.made.load(), counter.deleted.load());
}

TEST_F(AnswerTargetTest, ANullWindowIsNeverTold)
{
  AnswerCounter counter;
  AnswerTarget const none(nullptr);
  AnswerTarget const empty;
  EXPECT_FALSE(none.isAlive());
  EXPECT_FALSE(none.post(new CountedAnswer(counter)));
  EXPECT_FALSE(empty.post(new CountedAnswer(counter)));
  EXPECT_EQ(2, counter.deleted.load());
}

TEST_F(AnswerTargetTest, ForgettingSilencesEveryCopyAndSparesOtherWindows)
{
  AnswerCounter counter;
  Window window;
  Window other;
  AnswerTarget target(&window);
  AnswerTarget const copy = target;

  EXPECT_FALSE(target.forgetIf(&other));
  EXPECT_FALSE(target.forgetIf(nullptr));
  EXPECT_TRUE(copy.holds(&window));
  EXPECT_TRUE(target.forgetIf(&window));
  EXPECT_FALSE(copy.holds(&window));
  EXPECT_FALSE(copy.post(new CountedAnswer(counter)));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(0, window.received);
  EXPECT_EQ(1, counter.deleted.load());
}

// A worker posts without pause while the GUI thread destroys the window: every answer is either
// delivered before the window goes or deleted, none reaches it afterwards (the sanitizer sees that).
TEST_F(AnswerTargetTest, AWorkerPostingWhileTheWindowIsDestroyedLosesNothingAndTouchesNoFreedWindow)
{
  AnswerCounter counter;
  auto window = std::make_unique<Window>();
  AnswerTarget const target(window.get());
  std::atomic<bool> started{false};
  std::atomic<int> posted{0};
  std::thread worker([&] {
    for (int i = 0; i < 2000; ++i) {
      if (target.post(new CountedAnswer(counter)))
        ++posted;
      started = true;
    }
  });
  while (!started)
    std::this_thread::yield();
  QCoreApplication::sendPostedEvents(window.get());
  window.reset();
  worker.join();
  QCoreApplication::sendPostedEvents();
  EXPECT_GE(posted.load(), 1);
  EXPECT_EQ(2000, counter.made.load());
  EXPECT_EQ(2000, counter.deleted.load());
}
} // namespace
