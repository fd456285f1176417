#include "windows/TrayIcon.h"

#include "tests/support/TestFolder.h"
#include "utility/XException.h"
#include "windows/tests/GorstanTestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

// A tray icon whose frames a test can step one by one.
class SteppedTrayIcon : public TrayIcon
{
public:
  using TrayIcon::showNextFrame;

  QTimer const& timer() const { return *systemIcon().parent()->findChild<QTimer*>(); }
  QString toolTip() const { return systemIcon().toolTip(); }
  // The colour of the picture the tray shows now.
  QColor shownColour() const { return systemIcon().icon().pixmap(8, 8).toImage().pixelColor(4, 4); }
};

class TrayIconTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ensureApplication();
    folder = TestFolder::make("tray");
    for (auto [name, colour] : {std::pair{"red", Qt::red}, {"green", Qt::green}, {"blue", Qt::blue}}) {
      QImage image(8, 8, QImage::Format_RGB32);
      image.fill(colour);
      std::string path = folder + "/" + name + ".png";
      ASSERT_TRUE(image.save(QString::fromStdString(path)));
      icons[name] = path;
    }
  }

  char const* icon(char const* name) { return icons[name].c_str(); }

  std::string folder;
  std::map<std::string, std::string> icons;
};

} // namespace

TEST(TrayIconWithoutGui, ConstructorNeedsAnApplication)
{
  expectInNewProcess([] {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    try {
      TrayIcon icon;
      FAIL() << "no exception";
    } catch (XException const& error) {
      EXPECT_STREQ(error.what(), "TrayIcon could not create its manager window.");
    }
  });
}

TEST_F(TrayIconTest, AddingWithoutFramesThrowsAndStaysOut)
{
  TrayIcon first;
  TrayIcon second;
  try {
    first.addToTray();
    FAIL() << "no exception";
  } catch (XException const& error) {
    EXPECT_STREQ(error.what(), "Cannot add icon to system tray because no frames have been added to the icon.");
  }
  EXPECT_FALSE(first.isInTray());

  // Ids come from one counter, in the order icons are added.
  second.addNextFrame(icon("red"), 1000, "tip");
  first.addNextFrame(icon("red"), 1000, "tip");
  second.addToTray();
  first.addToTray();
  EXPECT_EQ(first.getIconId(), second.getIconId() + 1);
  first.removeFromTray();
  EXPECT_FALSE(first.isInTray());
  EXPECT_FALSE(first.systemIcon().isVisible());
}

TEST_F(TrayIconTest, OneFrameIsStatic)
{
  SteppedTrayIcon tray;
  tray.addNextFrame(icon("green"), 1000, "Vesk Agent");
  tray.addToTray();
  EXPECT_FALSE(tray.timer().isActive());
  tray.startAnimation();
  EXPECT_FALSE(tray.timer().isActive());
  EXPECT_EQ(tray.shownColour(), QColor(Qt::green));
  EXPECT_EQ(tray.toolTip(), "Vesk Agent");
}

TEST_F(TrayIconTest, FramesStepInALoopEachForItsOwnTime)
{
  SteppedTrayIcon tray;
  tray.addNextFrame(icon("red"), 1000, "first");
  tray.addNextFrame(icon("green"), 300, nullptr);
  tray.addFirstFrame(icon("blue"), 500, "front");
  tray.addToTray();
  EXPECT_EQ(tray.shownColour(), QColor(Qt::blue));
  EXPECT_EQ(tray.timer().interval(), 500);

  // After addToTray alone the first tick only finds the first frame; the second shows it.
  tray.showNextFrame();
  EXPECT_EQ(tray.shownColour(), QColor(Qt::blue));
  tray.showNextFrame();
  EXPECT_EQ(tray.shownColour(), QColor(Qt::blue));
  tray.showNextFrame();
  EXPECT_EQ(tray.shownColour(), QColor(Qt::red));
  EXPECT_EQ(tray.timer().interval(), 1000);
  EXPECT_EQ(tray.toolTip(), "first");
  tray.showNextFrame();
  EXPECT_EQ(tray.shownColour(), QColor(Qt::green));
  EXPECT_EQ(tray.timer().interval(), 300);
  EXPECT_EQ(tray.toolTip(), "first") << "a frame without a tool tip keeps the last one";
  tray.showNextFrame();
  EXPECT_EQ(tray.shownColour(), QColor(Qt::blue));

  tray.startAnimation();
  EXPECT_EQ(tray.shownColour(), QColor(Qt::blue));
  EXPECT_TRUE(tray.timer().isActive());
}

// The animation loops for as long as the program runs: each frame's picture is read once, not at
// every turn.
TEST_F(TrayIconTest, AFramesPictureIsLoadedOnceForEveryTurn)
{
  SteppedTrayIcon tray;
  tray.addNextFrame(icon("red"), 1000, nullptr);
  tray.addNextFrame(icon("green"), 300, nullptr);
  tray.addToTray();
  tray.startAnimation();
  qint64 const firstTurn = tray.systemIcon().icon().cacheKey();
  for (int turn = 0; turn < 3; ++turn) {
    tray.showNextFrame();
    tray.showNextFrame();
    EXPECT_EQ(tray.shownColour(), QColor(Qt::red));
    EXPECT_EQ(tray.systemIcon().icon().cacheKey(), firstTurn) << "turn " << turn;
  }
}

TEST_F(TrayIconTest, TimerAnimatesUnderTheOffscreenPlatform)
{
  SteppedTrayIcon tray;
  tray.addNextFrame(icon("red"), 5, "one");
  tray.addNextFrame(icon("green"), 5, "two");
  tray.addToTray();
  tray.startAnimation();
  EXPECT_EQ(tray.toolTip(), "one");
  EXPECT_TRUE(QTest::qWaitFor([&] { return tray.toolTip() == "two"; }, 30000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return tray.toolTip() == "one"; }, 30000));
  tray.clearFrames();
  EXPECT_FALSE(tray.timer().isActive());
}

TEST_F(TrayIconTest, ToolTipsAreCutTo63Characters)
{
  SteppedTrayIcon tray;
  std::string longTip(100, 'x');
  longTip[62] = 'y';
  tray.addNextFrame(icon("red"), 1000, longTip.c_str());
  tray.addToTray();
  EXPECT_EQ(tray.toolTip(), QString::fromStdString(longTip.substr(0, 63)));
  tray.setToolTip("set later");
  EXPECT_EQ(tray.toolTip().size(), 63) << "shown from the next change on";
  tray.addFirstFrame(icon("green"), 1000, nullptr);
  tray.startAnimation();
  EXPECT_EQ(tray.toolTip(), "set later");
}

TEST_F(TrayIconTest, RemovingFrames)
{
  SteppedTrayIcon tray;
  tray.addNextFrame(icon("red"), 1000, "red");
  tray.addNextFrame(icon("green"), 1000, "green");
  tray.addNextFrame(icon("blue"), 1000, "blue");
  tray.addToTray();
  tray.startAnimation(); // shows red; green is due next
  EXPECT_FALSE(tray.removeFrame("no such icon"));
  EXPECT_TRUE(tray.removeFrame(icon("green")));
  tray.showNextFrame();
  EXPECT_EQ(tray.toolTip(), "blue");
  EXPECT_TRUE(tray.removeFrame(icon("red")));
  EXPECT_TRUE(tray.removeFrame(icon("blue")));
  tray.showNextFrame(); // nothing left to show; no crash
  EXPECT_EQ(tray.toolTip(), "blue");
}

TEST_F(TrayIconTest, ClicksReachTheOwnerOrTheHandler)
{
  struct Owner : QObject
  {
    std::vector<std::pair<uint32_t, QSystemTrayIcon::ActivationReason>> clicks;
    bool event(QEvent* event) override
    {
      if (event->type() != TrayIconEvent::kType)
        return QObject::event(event);
      auto* click = static_cast<TrayIconEvent*>(event);
      clicks.emplace_back(click->iconId(), click->reason());
      return true;
    }
  } owner;
  TrayIcon tray(&owner);
  tray.addNextFrame(icon("red"), 1000, "tip");
  tray.addToTray();
  emit const_cast<QSystemTrayIcon&>(tray.systemIcon()).activated(QSystemTrayIcon::DoubleClick);
  QCoreApplication::sendPostedEvents(&owner);
  ASSERT_EQ(owner.clicks.size(), 1u);
  EXPECT_EQ(owner.clicks[0].first, tray.getIconId());
  EXPECT_EQ(owner.clicks[0].second, QSystemTrayIcon::DoubleClick);

  static int handled;
  handled = 0;
  TrayIcon withHandler([](TrayIcon&, QSystemTrayIcon::ActivationReason reason) {
    handled += reason == QSystemTrayIcon::Trigger;
  });
  emit const_cast<QSystemTrayIcon&>(withHandler.systemIcon()).activated(QSystemTrayIcon::Trigger);
  EXPECT_EQ(handled, 1);
}
