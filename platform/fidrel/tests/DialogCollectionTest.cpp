// The window collection on real top-level widgets offscreen: list order, closing all, and the
// cascade and tiles over the screen's available area.
#include "platform/fidrel/DialogCollection.h"
#include "tests/support/WidgetTestSupport.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// A window that may refuse to close, and that may leave the collection while it closes.
class Window : public QWidget
{
public:
  explicit Window(DialogCollection* leaving = nullptr) : leaving(leaving) { resize(200, 150); }
  bool refuse = false;

protected:
  void closeEvent(QCloseEvent* event) override
  {
    if (refuse) {
      event->ignore();
      return;
    }
    if (leaving)
      leaving->removeWnd(this);
    event->accept();
  }

private:
  DialogCollection* leaving;
};

class DialogCollectionTest : public testing::Test
{
protected:
  void SetUp() override { ensureWidgetApplication(); }

  std::vector<QWidget*> listed() const
  {
    std::vector<QWidget*> windows;
    collection.forEachWnd([&](QWidget* window) {
      windows.push_back(window);
      return false;
    });
    return windows;
  }

  Window* add(DialogCollection* leaving = nullptr)
  {
    windows.push_back(std::make_unique<Window>(leaving));
    collection.addLast(windows.back().get());
    return windows.back().get();
  }

  static QRect area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

  DialogCollection collection{nullptr};
  std::vector<std::unique_ptr<Window>> windows;
};
} // namespace

TEST_F(DialogCollectionTest, WindowsAreWalkedInTheOrderTheyCameAndLeaveByPointer)
{
  Window* const a = add();
  Window* const b = add();
  Window* const c = add();
  EXPECT_EQ(listed(), (std::vector<QWidget*>{a, b, c}));
  EXPECT_EQ(collection.forEachWnd([&](QWidget* window) { return window == b; }), b);
  EXPECT_EQ(collection.forEachWnd([](QWidget*) { return false; }), nullptr);
  collection.removeWnd(b);
  collection.removeWnd(b);
  int unlisted = 0;
  collection.removeWnd(&unlisted);
  EXPECT_EQ(listed(), (std::vector<QWidget*>{a, c}));
  EXPECT_EQ(collection.getLength(), 2u);
}

TEST_F(DialogCollectionTest, RemoveAllClosesEveryWindowAndKeepsOnlyTheOnesThatRefuse)
{
  Window* const leavesByItself = add(&collection);
  Window* const refuses = add();
  Window* const plain = add();
  for (auto const& window : windows)
    window->show();
  refuses->refuse = true;
  collection.removeAllWnd();
  EXPECT_FALSE(leavesByItself->isVisible());
  EXPECT_FALSE(plain->isVisible());
  EXPECT_TRUE(refuses->isVisible());
  EXPECT_EQ(listed(), (std::vector<QWidget*>{refuses}));
}

TEST_F(DialogCollectionTest, TilesShareTheAvailableAreaAndTheCascadeStepsDownAndRight)
{
  for (int i = 0; i < 3; ++i)
    add();
  QRect const free = area();
  ASSERT_TRUE(free.isValid());

  // Tiles follow each other along the area's height (horizontal) or width, each spanning the other way.
  for (bool const horizontal : {true, false}) {
    collection.tileWindows(horizontal);
    QRect covered;
    for (auto const& window : windows) {
      QRect const tile = window->frameGeometry();
      EXPECT_EQ(horizontal ? tile.left() : tile.top(), horizontal ? free.left() : free.top());
      EXPECT_EQ(horizontal ? tile.width() : tile.height(), horizontal ? free.width() : free.height());
      if (!covered.isNull()) {
        EXPECT_EQ(horizontal ? tile.top() : tile.left(), horizontal ? covered.bottom() + 1 : covered.right() + 1);
      }
      covered = covered.isNull() ? tile : covered.united(tile);
    }
    EXPECT_EQ(covered, free);
  }
  saveScreenshot(*windows.front(), "tiledVertically");

  for (auto const& window : windows)
    window->resize(200, 150);
  QSize const framed = windows[0]->frameGeometry().size();
  collection.cascadeWindows();
  for (int i = 0; i < 3; ++i) {
    int const step = DialogCollection::kCascadeStep * i;
    EXPECT_EQ(windows[i]->frameGeometry(), QRect(free.topLeft() + QPoint(step, step), framed));
  }
  // A window that would leave the area starts again at its corner; one larger than the area shrinks.
  windows[2]->resize(free.width() * 2, free.height() - DialogCollection::kCascadeStep - framed.height() + 150);
  collection.cascadeWindows();
  EXPECT_EQ(windows[2]->frameGeometry().topLeft(), free.topLeft());
  EXPECT_EQ(windows[2]->frameGeometry().width(), free.width());
  saveScreenshot(*windows.front(), "cascaded");

  // Nothing listed: nothing to arrange.
  DialogCollection empty(nullptr);
  empty.tileWindows(true);
  empty.cascadeWindows();
}

TEST_F(DialogCollectionTest, AReaderOnAnotherThreadSeesAWholeListWhileTheGuiThreadChangesIt)
{
  std::atomic<bool> done{false};
  std::atomic<int> walks{0};
  std::thread reader([&] {
    while (!done) {
      collection.forEachWnd([](QWidget* window) { return window == nullptr; });
      ++walks;
    }
  });
  for (int round = 0; round < 200; ++round) {
    Window* const window = add();
    collection.removeWnd(window);
  }
  while (walks == 0)
    std::this_thread::yield();
  done = true;
  reader.join();
  EXPECT_EQ(collection.getLength(), 0u);
}
