// The main window's place on the screen: at the first start a share of the screen with every tab
// in sight; maximized by the member, it stays maximized and within the screen while a message
// arrives and the calendar changes its view, and comes back from the task bar maximized when a
// second copy hands its line over, and opens maximized at the next start; a help page that no browser can show is reported in a box
// naming it; the journey's own desktop takes every page and address that goes out.
#include "tests/journeys/support/DesktopOpener.h"
#include "tests/journeys/support/Journey.h"
#include "tests/journeys/support/ScreenPicture.h"

#include "network/HTMLcontent.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QPoint>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>

#include <sys/stat.h>

namespace
{
// Whether a visible text view inside holds the text.
bool showsText(QWidget const& inside, char const* text)
{
  for (QTextEdit const* view : inside.findChildren<QTextEdit*>())
    if (view->isVisible() && view->toPlainText().contains(QString::fromUtf8(text)))
      return true;
  return false;
}

// Whether the member sees the whole window, title and frame, on its screen.
bool withinTheScreen(QMainWindow const& window)
{
  return window.screen()->availableGeometry().contains(window.frameGeometry());
}
} // namespace

class WindowJourney : public Journey
{
protected:
  // The member maximizes the window, as with its title bar's button.
  void maximize(QMainWindow& window)
  {
    window.showMaximized();
    waitFor([&] { return window.isMaximized() && withinTheScreen(window); }, "the window maximized");
    step("maximized");
  }

  bool reportedThePage() const
  {
    for (std::string const& shown : dialogsShown())
      if (shown.find("Page not opened") != std::string::npos)
        return true;
    return false;
  }

  void expectStillMaximizedWithin(QMainWindow const& window, std::string const& after)
  {
    EXPECT_TRUE(window.isMaximized()) << "the window lost its maximized state after " << after;
    EXPECT_TRUE(withinTheScreen(window)) << "the window left the screen after " << after << ": "
                                         << window.frameGeometry().width() << " wide";
  }
};

TEST_F(WindowJourney, AMaximizedWindowStaysMaximizedWithinTheScreenWhileMessagesArriveAndViewsChange)
{
  runProgram([&](QMainWindow& window) {
    // The first start: four fifths of the screen, all of it on the screen, every tab in sight.
    EXPECT_TRUE(withinTheScreen(window));
    EXPECT_EQ(window.frameGeometry().width(), window.screen()->availableGeometry().width() * 4 / 5);
    auto& pages = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &window);
    EXPECT_GE(pages.width(), pages.tabBar()->sizeHint().width()) << "the tab bar does not fit";
    maximize(window);
    chooseTab(pages, QStringLiteral("Messenger"));
    QWidget* const messenger = pages.currentWidget();
    auto& to = named<QComboBox>(QStringLiteral("mQuickToEditableCombo"), &window);
    type(*to.lineEdit(), QStringLiteral("ann"));
    type(named<QLineEdit>(QStringLiteral("mQuickMessageEdit"), &window), QStringLiteral("Lunch on Monday?"));
    step("quick-message");
    // The button beside the message sends it as a mail while the bar is in its QuickSend mode.
    ASSERT_EQ(named<QAbstractButton>(QStringLiteral("mChatOrSendButton"), &window).text(), QStringLiteral("QuickSend"));
    click(named(QStringLiteral("mQuickSendButton"), &window));
    // Ann's answer brings the messenger's page to the front and opens in its Read tab.
    waitFor([&] { return pages.currentWidget() == messenger && showsText(*messenger, "I'll get back to you soon"); },
            "ann's answer on the messenger's page");
    step("answer-arrived");
    expectStillMaximizedWithin(window, "a message arrived");

    chooseTab(pages, QStringLiteral("ZorbelDazizuzo"));
    for (char const* view : {"mDailyButton", "mWeeklyButton", "mMonthlyButton"}) {
      click(named(QString::fromLatin1(view), pages.currentWidget()));
      step(view);
      expectStillMaximizedWithin(window, std::string("the calendar's ") + view);
    }
  });
}

TEST_F(WindowJourney, AHandOverBringsTheMinimizedMaximizedWindowBackMaximized)
{
  runProgram([&](QMainWindow& window) {
    maximize(window);
    auto& pages = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &window);
    chooseTab(pages, QStringLiteral("ZorbelDazizuzo"));
    // The member puts the window away in the task bar, as with its title bar's button.
    window.showMinimized();
    waitFor([&] { return window.isMinimized(); }, "the window minimized");
    ChildProcess second;
    ASSERT_TRUE(second.start({VESKOFFICE_PATH, "-s", serviceAddress(), "--nossl", "--skillset", "Messenger",
                              "--bringToFront"},
                             {"QT_QPA_PLATFORM=offscreen"}));
    EXPECT_EQ(second.waitForExit(kWaitLimit), 0) << "the second copy did not end cleanly";
    waitFor([&] { return pages.tabText(pages.currentIndex()) == QStringLiteral("Messenger"); },
            "the messenger's tab brought forward by the hand-over");
    step("handed-over");
    EXPECT_FALSE(window.isMinimized()) << "the hand-over left the window in the task bar";
    expectStillMaximizedWithin(window, "a second copy's hand-over");
  });
}

TEST_F(WindowJourney, AWindowMovedMaximizedAndLeftOpensMaximizedAtTheNextStart)
{
  runProgram([&](QMainWindow& window) {
    // The member drags the window somewhere else first, as by its title bar.
    QPoint const away = window.screen()->availableGeometry().topLeft() + QPoint(120, 80);
    window.move(away);
    waitFor([&] { return window.frameGeometry().topLeft() == away; }, "the window moved");
    step("moved");
    maximize(window);
  });
  EXPECT_TRUE(runAfterARestart("TheWindowOpensMaximizedAfterARestart"));
}

// The second half of the journey above, in a process of its own: the program started again.
TEST_F(WindowJourney, DISABLED_TheWindowOpensMaximizedAfterARestart)
{
  runProgram(
    [&](QMainWindow& window) {
      waitFor([&] { return window.isMaximized(); }, "the window opened maximized");
      step("opened-maximized");
      expectStillMaximizedWithin(window, "the next start");
    },
    {"-m", kMember, "-p", password()});
}

TEST_F(WindowJourney, OnTheDocumentAndContactTabsEachKeyTheMenusAndButtonsShowIsOneActionsAlone)
{
  runProgram([&](QMainWindow& window) {
    auto& pages = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &window);
    for (QString const& tab : {QStringLiteral("DodiridoDerarar"), QStringLiteral("RuzizorEdezivu")}) {
      chooseTab(pages, tab);
      step("keys-of-" + tab.toStdString());
      EXPECT_EQ(clashingShortcuts(window), std::vector<std::string>{}) << tab.toStdString();
    }
  });
}

TEST_F(WindowJourney, AHelpPageThatNoBrowserCanShowIsReportedInABoxNamingIt)
{
  // A desktop without a browser: its opener says so and ends with an error, as xdg-open does.
  std::string const opener = TestFolder::make("no-browser") + "/xdg-open";
  TestFolder::writeFile(opener, "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
  ::chmod(opener.c_str(), 0700);
  HTMLcontent::MbrowserOpener = opener.c_str();
  runProgram([&](QMainWindow& window) {
    auto& pages = named<QTabWidget>(QStringLiteral("mSkillSetTabs"), &window);
    chooseTab(pages, QStringLiteral("RuzizorEdezivu"));
    expectBox(QStringLiteral("Page not opened"), QStringLiteral("/Vesk/help/RuzizorEdezivu/"), QStringLiteral("OK"));
    chooseMenu(window, {QStringLiteral("Help"), QStringLiteral("RuzizorEdezivu Help...")});
    waitFor([&] { return reportedThePage(); }, "the box about the page");
    step("box-answered");
  });
  HTMLcontent::MbrowserOpener = "xdg-open";
  EXPECT_TRUE(reportedThePage());
}

// The pictures of the steps: what a person opens shows the pixels of the screen, alpha dropped.
TEST(JourneyPicture, APictureReadsBackWithThePixelsOfTheScreen)
{
  QImage screen(1600, 1000, QImage::Format_ARGB32);
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x)
      screen.setPixel(x, y, qRgba((x * 7) & 0xff, (y * 3) & 0xff, (x ^ y) & 0xff, (x + y) & 0xff));
  std::string const path = TestFolder::make("pictures") + "/screen.png";
  ASSERT_TRUE(ScreenPicture::Save(screen, QString::fromStdString(path)));
  QImage const read(QString::fromStdString(path), "PNG");
  ASSERT_EQ(read.size(), screen.size());
  EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32),
            screen.convertToFormat(QImage::Format_RGB888).convertToFormat(QImage::Format_RGB32));
  std::string const nowhere = TestFolder::make("pictures") + "/no/such/folder.png";
  EXPECT_FALSE(ScreenPicture::Save(screen, QString::fromStdString(nowhere)));
}

// A journey's desktop, also on a machine with a browser and viewers of its own: every way a page, a
// file or an address goes out comes to the journey's own browser or mail program.
TEST(JourneyDesktop, EveryWayOutForAPageOrAnAddressComesToTheJourneysOwnPrograms)
{
  JourneyDesktop::setUp();
  std::string const page = TestFolder::make("pages") + "/page.html";
  TestFolder::writeFile(page, "<html><body>A page</body></html>");
  std::string const pdf = TestFolder::make("files") + "/sheet.pdf";
  TestFolder::writeFile(pdf, "%PDF-1.4\n%%EOF\n");
  for (std::string const& opening : std::vector<std::string>{
         "xdg-open http://127.0.0.1:9/a", "xdg-open https://127.0.0.1:9/b", "xdg-open '" + page + "'",
        "x-www-browser http://127.0.0.1:9/c", "\"$BROWSER\" http://127.0.0.1:9/d", "xdg-open '" + pdf + "'",
        "xdg-open mailto:ann@example.com"}) {
    ChildProcess opener;
    ASSERT_TRUE(opener.start({"/bin/sh", "-c", opening}));
    EXPECT_EQ(opener.waitForExit(Journey::kWaitLimit), 0) << opening;
  }
  EXPECT_EQ(JourneyDesktop::openedInTheBrowser(),
            (std::vector<std::string>{"http://127.0.0.1:9/a", "https://127.0.0.1:9/b", page, "http://127.0.0.1:9/c",
                                      "http://127.0.0.1:9/d", pdf}));
  EXPECT_EQ(JourneyDesktop::openedInTheMailProgram(), std::vector<std::string>{"mailto:ann@example.com"});
}
