/*
 * Builds real main windows through the fixture and checks what a member would see of them: texts,
 * menus, status bar, tray icon, place on the screen, tabs and error reports. A test usually
 * prepares the session or gives the skill sets their orders first, then calls makeWindow, then
 * loadSkillSets, because the window and the skill sets take up these settings while they are made.
 * Resetting the fixture's window destroys it, which lets a test read what it left in the session
 * or build a successor from it. The auto-correction map and the application's style outlive a
 * window, so the tests that change them put them back.
 */
#include "agent/tests/window/VeskofficeWindowTestSupport.h"

#include "agent/AboutDlg.h"
#include "agent/MainWindowPlace.h"

#include "controls/QtMetalStyle.h"
#include "controls/QtObjectFinder.h"
#include "controls/QtTextEditControl.h"
#include "skillsdk/AutoCorrectDlg.h"
#include "skillsdk/Positioner.h"
#include "windows/TrayIcon.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabWidget>

namespace
{
using Lines = std::vector<std::string>;

// Makes the base's GetOptionPath callable from the tests, so that they read and write the very
// keys the window uses instead of spelling out paths that could drift apart. It is used for its
// static call alone.
class PositionsOf : public Positioner
{
public:
  using Positioner::GetOptionPath;
};

// Flattens a menu into one list in display order, with "-" for a separator, so that a single
// comparison covers the items, their order and their grouping.
QStringList menuTexts(QMenu* menu)
{
  QStringList texts;
  for (QAction* const action : menu->actions())
    texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return texts;
}
} // namespace

TEST_F(VeskofficeWindowTest, TheFormBeforeAnySkillSetIsLoaded)
{
  TestWindow& shown = makeWindow();
  shown.show();
  saveScreenshot(shown, "empty");

  // The object name is more than a label: ancestor searches and the kept geometry both go by it,
  // as the next test shows. TestWindow reports the class name VeskofficeDlg because it has no
  // meta-object of its own.
  EXPECT_EQ(shown.objectName(), "VeskofficeDlgBase");
  EXPECT_STREQ(shown.metaObject()->className(), "VeskofficeDlg");
  EXPECT_STREQ(shown.metaObject()->superClass()->className(), "VeskofficeDlgBase");
  EXPECT_EQ(SkillSetManager::MagentDlg, &shown);
  EXPECT_EQ(shown.windowTitle(), "no skillsets loaded");
  // An assertion rather than an expectation, since the tab is read by index next. The empty window
  // still carries one tab as a placeholder.
  ASSERT_EQ(shown.mSkillSetTabs->count(), 1);
  EXPECT_EQ(shown.mSkillSetTabs->tabText(0), "no skillsets loaded");
  EXPECT_EQ(shown.mSkillSetTabs->tabPosition(), QTabWidget::South);
  // The member's first start: a share of the screen's free area, in its middle.
  QRect const area = MainWindowPlace::AvailableArea(&shown);
  // Multiplying before dividing keeps the precision: a share of 75 on a width of 1001 gives 75075,
  // then 751 after QSize's rounding, where dividing first would give 750.
  EXPECT_EQ(shown.size(), area.size() * MainWindowPlace::kFirstStartShare / 100);
  EXPECT_TRUE(area.contains(shown.frameGeometry()));
  // Its frame, known only once shown, moves the middle by a few pixels.
  EXPECT_LE((shown.frameGeometry().center() - area.center()).manhattanLength(), 8);

  QList<QAction*> const menus = shown.menuBar()->actions();
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(menus[0]->text(), "&File");
  EXPECT_EQ(menus[1]->text(), "&Edit");
  EXPECT_EQ(menus[2]->text(), "&Help");
  EXPECT_EQ(menuTexts(shown.fileMenu), QStringList({"-", "E&xit Vesk"}));
  EXPECT_EQ(menuTexts(shown.editMenu),
            QStringList({"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "-", "&Find...", "Find &Again",
                         "Document &Search...", "-", "Co&nnections...", "&Options...", "Auto-Correct", "Password..."}));
  EXPECT_EQ(menuTexts(shown.helpMenu), QStringList({"&Contents...", "-", "&Getting Started...", "&About..."}));
  // These four wait for a panel to enable them; paste has no such switch and starts enabled.
  EXPECT_FALSE(shown.editUndoAction->isEnabled());
  EXPECT_FALSE(shown.editRedoAction->isEnabled());
  EXPECT_FALSE(shown.editCutAction->isEnabled());
  EXPECT_FALSE(shown.editCopyAction->isEnabled());
  EXPECT_TRUE(shown.editPasteAction->isEnabled());
  EXPECT_EQ(shown.editFindAgainReverseAction->shortcut(), QKeySequence("Shift+F3"));
  EXPECT_EQ(shown.editIndexedFindAction->shortcut(), QKeySequence("Ctrl+Shift+?"));
  // The reverse search has no row in the Edit menu, and a shortcut works only for an action that
  // belongs to some widget, so the window itself must hold it.
  EXPECT_TRUE(shown.actions().contains(shown.editFindAgainReverseAction));

  // The status bar: the activity bar, then the padlock (the service is spoken to in the clear here).
  EXPECT_EQ(shown.activityBar()->maximum(), 100);
  // At rest the bar stands full, not empty.
  EXPECT_EQ(shown.activityBar()->value(), 100);
  EXPECT_FALSE(shown.activityBar()->isTextVisible());
  // The property names the picture, which the pixmap itself cannot tell; the pixmap check then
  // proves that the picture was really loaded.
  EXPECT_EQ(shown.padlock()->property("picture").toString(), "unlocked.png");
  EXPECT_FALSE(shown.padlock()->pixmap().isNull());

  ASSERT_NE(shown.trayIconOfWindow(), nullptr);
  EXPECT_TRUE(shown.trayIconOfWindow()->isInTray());
  EXPECT_EQ(shown.trayIconOfWindow()->systemIcon().toolTip(), "Vesk");
  EXPECT_FALSE(shown.trayIconOfWindow()->systemIcon().icon().isNull());
}

TEST_F(VeskofficeWindowTest, WindowsFindTheMainWindowAndItKeepsItsGeometryByItsName)
{
  TestWindow& first = makeWindow();
  // Owned by the tab widget and so deleted with the window. The search climbs from the label
  // through its parents until the object name matches.
  auto* const inner = new QLabel(first.mSkillSetTabs);
  EXPECT_EQ(QtObjectFinder::FindAncestorWithName(inner, "VeskofficeDlgBase"), &first);
  first.setGeometry(40, 50, 700, 500);
  // The place must be in the session once the window is gone. The reference to it dangles from
  // here on, so each later window gets a name of its own.
  window.reset();
  // The default of 0 makes a missing key fail the comparison.
  EXPECT_EQ(session.getSint32(PositionsOf::GetOptionPath("jo", "width", "VeskofficeDlgBase"), 0), 700);

  TestWindow& second = makeWindow();
  EXPECT_EQ(second.size(), QSize(700, 500));
  EXPECT_EQ(second.pos(), QPoint(40, 50));
  // Maximizing must not overwrite the normal size: the third window comes back maximized, yet
  // returns to 700 by 500 when restored.
  second.showMaximized();
  window.reset();

  TestWindow& third = makeWindow();
  EXPECT_TRUE(third.isMaximized());
  third.showNormal();
  EXPECT_EQ(third.size(), QSize(700, 500));
}

TEST_F(VeskofficeWindowTest, NoPageMakesTheWindowLargerThanTheScreenOrUnMaximizesIt)
{
  QRect const area = MainWindowPlace::AvailableArea(nullptr);
  // A place kept from a larger screen comes back within this one.
  QRect const kept(area.right() - 100, 30, area.width() * 2, 300);
  // Stored before the window is built, which is when it reads them. With a free area 1000 wide
  // starting at 0, x is 999 - 100 = 899 and the width 2000, so the kept place would reach far past
  // the right edge.
  session.set(PositionsOf::GetOptionPath("jo", "x", "VeskofficeDlgBase"), int32_t(kept.x()));
  session.set(PositionsOf::GetOptionPath("jo", "y", "VeskofficeDlgBase"), int32_t(kept.y()));
  session.set(PositionsOf::GetOptionPath("jo", "width", "VeskofficeDlgBase"), int32_t(kept.width()));
  session.set(PositionsOf::GetOptionPath("jo", "height", "VeskofficeDlgBase"), int32_t(kept.height()));
  TestWindow& shown = loadedWindow();
  EXPECT_TRUE(area.contains(shown.frameGeometry())) << shown.frameGeometry().width();
  // The height already fitted, so only what was too large is cut down.
  EXPECT_EQ(shown.height(), 300);

  // A page that asks for twice the screen squeezes within it, maximized or not.
  auto* const wide = new QLabel(QStringLiteral("A page that asks for more room than the screen has"));
  wide->setMinimumSize(area.width() * 2, area.height() * 2);
  for (bool const maximized : {false, true}) {
    if (maximized)
      shown.showMaximized();
    // Adding the page gives it a parent, so the second turn finds it already in place and does not
    // add it again.
    if (wide->parentWidget() == nullptr)
      shown.mSkillSetTabs->addTab(wide, QStringLiteral("Wide"));
    shown.mSkillSetTabs->setCurrentWidget(wide);
    // Laying out a page can post further events, such as resizes, which the second round handles
    // before the frame is measured.
    QApplication::processEvents();
    QApplication::processEvents();
    saveScreenshot(shown, maximized ? "wide-page-maximized" : "wide-page");
    EXPECT_TRUE(area.contains(shown.frameGeometry())) << maximized;
    EXPECT_EQ(shown.isMaximized(), maximized);
  }
}

TEST_F(VeskofficeWindowTest, SkillSetsGetTheirTabsAndTabChangesReachThem)
{
  TestWindow& shown = makeWindow();
  ASSERT_TRUE(shown.loadSkillSets());
  shown.show();
  saveScreenshot(shown, "loaded");

  EXPECT_EQ(SkillSet::Mmanager, manager.get());
  ASSERT_EQ(shown.mSkillSetTabs->count(), 2);
  QString const first = shown.mSkillSetTabs->tabText(0);
  QString const second = shown.mSkillSetTabs->tabText(1);
  EXPECT_EQ(QStringList({first, second}).size(), 2);
  // The order of the tabs is not fixed, so everything below takes the names from the tabs
  // themselves.
  EXPECT_TRUE((first == "Messenger" && second == "Calendar") || (first == "Calendar" && second == "Messenger"));
  EXPECT_EQ(shown.mSkillSetTabs->currentIndex(), 0);
  EXPECT_EQ(shown.helpContentsAction->text(), first + " &Help...");
  EXPECT_TRUE(shown.windowTitle().startsWith(first + " (powered by Vesk Office) [jo]"));

  Lines const loading = callsOf(probeCalls(), "Messenger");
  // The first selection after start tells no skill set of a tab change; branding comes last.
  EXPECT_EQ(std::count_if(loading.begin(), loading.end(), [](std::string const& call) {
              // A search from the end that may start only at position 0 is a prefix test, needed
              // because a tab's name follows the number.
              return call.rfind("handleEvent 16", 0) == 0 || call.rfind("handleEvent 17", 0) == 0;
            }),
            0);
  EXPECT_NE(std::find(loading.begin(), loading.end(), "handleEvent 3"), loading.end());
  EXPECT_NE(std::find(loading.begin(), loading.end(), "processAction 7"), loading.end());

  shown.mSkillSetTabs->setCurrentIndex(1);
  std::string const left = first.toStdString();
  std::string const entered = second.toStdString();
  // Reading the probe calls above used up those of loading, so just this change is left. Messenger
  // hears both halves, whether it is the tab left or the one entered: first 16 with the old name,
  // then 17 with the new one.
  EXPECT_EQ(callsOf(probeCalls(), "Messenger"), Lines({"handleEvent 16 " + left, "handleEvent 17 " + entered}));
  EXPECT_EQ(shown.helpContentsAction->text(), second + " &Help...");
  EXPECT_TRUE(shown.windowTitle().startsWith(second + " (powered by Vesk Office)"));
  saveScreenshot(shown, "second-tab");
}

TEST_F(VeskofficeWindowTest, TheWindowAndItsMenusUnderTheRichLook)
{
  // The name is kept and not the pointer, because setStyle deletes the style it replaces.
  QString const savedStyle = QApplication::style()->name();
  QApplication::setStyle(new QtMetalStyle);
  TestWindow& shown = makeWindow();
  ASSERT_TRUE(shown.loadSkillSets());
  shown.show();
  QApplication::processEvents();
  saveScreenshot(shown, "main-window");

  // Without a tab's name the help item has no blank before its text.
  shown.tabSelected(QString());
  EXPECT_EQ(shown.helpContentsAction->text(), "&Help...");
  for (auto [menu, name] : {std::pair{shown.fileMenu, "file-menu"}, {shown.editMenu, "edit-menu"},
                            {shown.helpMenu, "help-menu"}}) {
    // Unlike exec, popup returns at once, so the test can go on while the menu is open.
    menu->popup(shown.mapToGlobal(QPoint(0, shown.menuBar()->height())));
    QApplication::processEvents();
    saveScreenshot(*menu, name);
    // No row is highlighted while neither the mouse nor the keyboard is on one: every enabled row's
    // right end shows the menu's background.
    QImage const shot = menu->grab().toImage();
    QColor const background(QtMetalStyle::kMetalStyleBackground);
    for (QAction* const action : menu->actions()) {
      // A row's geometry is used directly as image coordinates, which fits a device pixel ratio of
      // 1. A row ending at x 199 is sampled at x 193, halfway down.
      QRect const row = menu->actionGeometry(action);
      if (!action->isSeparator()) {
        EXPECT_EQ(shot.pixelColor(row.right() - 6, row.center().y()).rgb(), background.rgb())
          << name << ": " << action->text().toStdString();
      }
    }
    menu->hide();
  }
  // The window goes before the style does, so that it is not restyled on its way out.
  window.reset();
  QApplication::setStyle(QStyleFactory::create(savedStyle));
}

TEST_F(VeskofficeWindowTest, TheExitItemAndTheAboutBoxNameTheSkillSetInFrontAsTheTitleDoes)
{
  // Whichever skill set branded the program, as the last one does here.
  orders({"brand:Calendar"});
  TestWindow& shown = makeWindow();
  ASSERT_TRUE(shown.loadSkillSets());
  // Tab 0 is already in front after loading, so the first turn checks what loading left behind;
  // the last one checks the return to a tab seen before.
  for (int tab : {0, 1, 0}) {
    shown.mSkillSetTabs->setCurrentIndex(tab);
    QString const front = shown.mSkillSetTabs->tabText(tab);
    SCOPED_TRACE(front.toStdString());
    EXPECT_TRUE(shown.windowTitle().startsWith(front + " (powered by Vesk Office)"));
    EXPECT_EQ(shown.exitAction->text(), "E&xit " + front + " (powered by Vesk Office)");
    // Made anew on each turn and given no parent, so the name in its title has to come from the
    // program's current state.
    AboutDlg about(nullptr, nullptr, true, AboutDlg::kWindowFlags);
    EXPECT_EQ(about.windowTitle(), "About " + front + " (powered by Vesk Office)");
  }
}

// Reported in a box and on standard error, which a start that nobody sees still shows.
TEST_F(VeskofficeWindowTest, ASkillSetThatFailsToAddItsTabIsReportedAndLoadingFails)
{
  orders({"throw:Calendar"});
  TestWindow& shown = makeWindow();
  // Has to start before loading, as only what is written between here and GetCapturedStderr is
  // caught.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(shown.loadSkillSets());
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              testing::HasSubstr("Veskoffice: Failed to load skillset: Vesk Agent is unable to start for the following "
                                 "reason: \n\n  Calendar failed\n"));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Failed to load skillset");
  EXPECT_EQ(asked[0].text,
            "Vesk Agent is unable to start for the following reason: \n\n  Calendar failed\n\nVesk Agent will exit now.");
}

TEST_F(VeskofficeWindowTest, TheMembersAutoCorrectionsAreLoadedWhenSwitchedOn)
{
  // The map is static and may hold entries from an earlier test.
  QtTextEditControl::MautoCorrectMap.clear();
  AutoCorrectDlg::Save({{"teh", "the"}}, false);
  // With false the pair is saved but switched off, so the window must leave the map empty.
  makeWindow();
  EXPECT_TRUE(QtTextEditControl::MautoCorrectMap.isEmpty());
  window.reset();

  AutoCorrectDlg::Save({{"teh", "the"}}, true);
  makeWindow();
  EXPECT_EQ(QtTextEditControl::MautoCorrectMap.value("teh"), "the");
  QtTextEditControl::MautoCorrectMap.clear();
}

TEST_F(VeskofficeWindowTest, OnADesktopWithoutANotificationAreaClosingTheWindowEndsTheProgram)
{
  // Where there is a notification area, closing need not end the program, so the checks below
  // would not apply.
  if (QSystemTrayIcon::isSystemTrayAvailable())
    GTEST_SKIP() << "this desktop has a notification area";
  // The fixture's member owns the manager, so it outlives the local window that points to it.
  manager = std::make_unique<SkillSetManager>();
  VeskofficeDlg plain(nullptr, manager.get());
  plain.show();
  EXPECT_TRUE(plain.close());
  EXPECT_FALSE(plain.isVisible());
  // A window merely hidden would pass the two checks above as well; this one tells that the
  // program is ending.
  EXPECT_TRUE(plain.isExiting());
}
