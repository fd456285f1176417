/*
 * Checks that windows and splitters come back with the geometry a member left them in. A placed
 * dialog is restored by the time its constructor returns, and its place can be read from the
 * session once it has been destroyed, so the tests use inner scopes to end one run before starting
 * the next. Values are stored under the member's profile path, which is why most tests call
 * rememberMember() first. Splitters are handled by explicit load and save calls instead.
 */
#include "skillsdk/Positioner.h"
#include "skillsdk/PositionerDlg.h"
#include "skillsdk/Vesksplitter.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "objects/model/SmartObject.h"
#include "profiles/ProfilerRoot.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
// The sign-up callback is a plain function and captures nothing, so the session reaches it through
// this pointer. It has to be set before anything asks for the member, and is cleared when that
// test ends.
SmartManager* signUpDatabase = nullptr;

// The sign-up of a new member, as the program's callback would do it.
void signUp(void const*)
{
  MemberProfile::SetMemberName(*signUpDatabase, "jo", true);
}

class PositionerTest : public SkillSetDatabaseTest
{
protected:
  void TearDown() override
  {
    // The known member is kept outside the fixture. Left in place, it would spoil the test that
    // needs to start with no member known.
    MemberProfileState::reset();
    SkillSetDatabaseTest::TearDown();
  }

  SmartPath entityPath(char const* branch, char const* name, char const* value)
  {
    // Builds the member's profile path, then branch, window and value, for example positions,
    // FindDlg, width.
    SmartPath path = ProfilerRoot::GetProfileEntityPath("jo");
    path << branch << name << value;
    return path;
  }

  // Seeds a place directly, which allows values that no window would leave behind, such as a width
  // of 0 or an x of 50000.
  void store(char const* window, int32_t x, int32_t y, int32_t width, int32_t height)
  {
    session.set(entityPath("positions", window, "x"), x);
    session.set(entityPath("positions", window, "y"), y);
    session.set(entityPath("positions", window, "width"), width);
    session.set(entityPath("positions", window, "height"), height);
  }

  // The parent owns the splitter, and the splitter owns its panes. The name matters because the
  // sizes are stored under it.
  static QSplitter* splitter(char const* name, int panes, QWidget& parent)
  {
    auto* const made = new QSplitter(Qt::Horizontal, &parent);
    made->setObjectName(name);
    for (int i = 0; i < panes; ++i) {
      auto* const pane = new QLabel(QStringLiteral("Pane %1").arg(i + 1));
      pane->setFrameShape(QFrame::Box);
      pane->setAlignment(Qt::AlignCenter);
      made->addWidget(pane);
    }
    // No layout manages the splitter here, so it gets its 600 pixels by hand; the panes share that
    // width.
    made->setGeometry(0, 0, 600, 200);
    return made;
  }
};

// A small dialog of the kind that keeps its place.
class PlacedFindDlg : public PositionerDlg
{
public:
  // "FindDlg" is the window name under which the tests find the stored place.
  PlacedFindDlg() : PositionerDlg(nullptr, "FindDlg", false)
  {
    setWindowTitle("Find");
    auto* const layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Find what:"));
    layout->addWidget(new QLineEdit);
    layout->addWidget(new QPushButton("&Find Next"));
    layout->addStretch();
  }
};
} // namespace

TEST_F(PositionerTest, ADialogReopensWhereAndAsLargeAsTheMemberLeftIt)
{
  rememberMember();
  QSize formSize;
  {
    PlacedFindDlg first;
    // Taken before anything is stored, this is the size the form has by itself; the unsized case
    // at the end must fall back to it.
    formSize = first.size();
    first.show();
    first.resize(420, 260);
    first.move(120, 80);
    saveScreenshot(first, "find-dialog");
  }
  EXPECT_EQ(session.getSint32(entityPath("positions", "FindDlg", "width"), 0), 420);
  EXPECT_EQ(session.getSint32(entityPath("positions", "FindDlg", "height"), 0), 260);

  // Not shown before the checks: size and position must already be in place after construction.
  PlacedFindDlg second;
  EXPECT_EQ(second.size(), QSize(420, 260));
  EXPECT_EQ(second.pos(), QPoint(120, 80));

  // A stored width or height of 0 restores nothing.
  store("FindDlg", 5, 5, 0, 300);
  // The stored height of 300 is not used on its own; with a width of 0 the form keeps its own size
  // in both directions.
  PlacedFindDlg unsized;
  EXPECT_EQ(unsized.size(), formSize);
}

TEST_F(PositionerTest, AMaximizedWindowReopensMaximizedOverTheSizeItGoesBackTo)
{
  rememberMember();
  {
    PlacedFindDlg first;
    first.show();
    // The normal geometry is set before maximizing, so the stored width must be 330 and not that
    // of the screen.
    first.setGeometry(60, 70, 330, 210);
    first.showMaximized();
  }
  EXPECT_EQ(session.getSint32(entityPath("positions", "FindDlg", "maximized"), 0), 1);
  EXPECT_EQ(session.getSint32(entityPath("positions", "FindDlg", "width"), 0), 330);
  EXPECT_EQ(session.getSint32(entityPath("positions", "FindDlg", "height"), 0), 210);

  {
    PlacedFindDlg second;
    EXPECT_TRUE(second.isMaximized());
    second.show();
    saveScreenshot(second, "find-dialog-maximized");
    // Leaving the maximized state before destruction must clear the stored flag, while 330 by 210
    // stays the size.
    second.showNormal();
    EXPECT_EQ(second.size(), QSize(330, 210));
  }
  // The fallback is 1 here, so a missing flag would fail the check just as one left at 1 would.
  EXPECT_EQ(session.getSint32(entityPath("positions", "FindDlg", "maximized"), 1), 0);
  PlacedFindDlg third;
  EXPECT_FALSE(third.isMaximized());
  EXPECT_EQ(third.size(), QSize(330, 210));
}

TEST_F(PositionerTest, AWindowWhosePlaceIsOnNoScreenOpensOnThePrimaryScreenAtItsSize)
{
  rememberMember();
  store("FindDlg", 50000, -40000, 300, 200);
  PlacedFindDlg lost;
  EXPECT_EQ(lost.size(), QSize(300, 200));
  // Overlap is all that is asked, since the exact spot on the primary screen is left open. The
  // stored size is still used although the position is not.
  EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().intersects(lost.geometry()));
}

TEST_F(PositionerTest, RestoringNeedsAKnownMemberAndSavingAsksForOne)
{
  signUpDatabase = &session;
  MemberProfile::McreateNewMemberCB.setCallBack(&signUp, nullptr);
  QWidget window;
  window.setObjectName("ChatWnd");
  window.resize(333, 222);
  // 500 by 400 differs from the window's 333 by 222, so a restore that took effect without a known
  // member would show.
  store("ChatWnd", 10, 10, 500, 400);
  Positioner::Restore(&window);
  EXPECT_EQ(window.size(), QSize(333, 222)) << "restoring never asks for the member";

  // Saving runs the callback, which makes "jo" the member, and then replaces the stored width of
  // 500 with 333.
  Positioner::Save(&window);
  EXPECT_EQ(MemberProfile::GetMemberName(session, false), "jo");
  EXPECT_EQ(session.getSint32(entityPath("positions", "ChatWnd", "width"), 0), 333);

  // A window without a name has no place of its own.
  QWidget nameless;
  // There is nothing to compare afterwards; both calls just have to return without trouble.
  Positioner::Save(&nameless);
  Positioner::Restore(&nameless);
  signUpDatabase = nullptr;
}

TEST_F(PositionerTest, SplitterSizesAreKeptUnderTheSplittersName)
{
  rememberMember();
  QWidget panel;
  panel.resize(600, 200);
  QSplitter* const panes = splitter("mMessagesPanelSplitter", 3, panel);
  panel.show();
  QList<int> const own = panes->sizes();
  // With nothing stored, -1 as the default sizes leaves the splitter as it is.
  Vesksplitter::LoadSplitterSettings(panes, -1, -1);
  EXPECT_EQ(panes->sizes(), own);
  Vesksplitter::LoadSplitterSettings(panes, 200, 300);
  // sizes() leaves out the handles, so the third pane gets the sum of the panes' own widths less
  // 200 and 300, not 600 less 500.
  int const third = own[0] + own[1] + own[2] - 500;
  EXPECT_EQ(panes->sizes(), (QList<int>{200, 300, third}));
  saveScreenshot(panel, "three-panes");

  Vesksplitter::SaveSplitterSettings(panes);
  xcptref<SmartObject> const stored = session.getObject(Vesksplitter::GetSplitterSettingsPath(panes));
  ASSERT_FALSE(stored.isNull());
  EXPECT_EQ(stored->getUint32("Size1"), 200u);
  EXPECT_EQ(stored->getUint32("Size2"), 300u);

  QWidget again;
  again.resize(600, 200);
  QSplitter* const reopened = splitter("mMessagesPanelSplitter", 3, again);
  again.show();
  // The defaults of 50 must lose to the stored 200 and 300. The new splitter finds them because it
  // has the same name.
  Vesksplitter::LoadSplitterSettings(reopened, 50, 50);
  EXPECT_EQ(reopened->sizes(), (QList<int>{200, 300, third}));

  // One pane has nothing to share out.
  QSplitter* const single = splitter("mSingle", 1, again);
  Vesksplitter::SaveSplitterSettings(single);
  EXPECT_TRUE(session.getObject(Vesksplitter::GetSplitterSettingsPath(single)).isNull());
}

// A splitter on a tab that the member did not open in a run was never laid out: it keeps what was
// stored before (its own sizes when nothing was), and shows both panes when he opens the tab in a
// later run.
TEST_F(PositionerTest, ASplitterOnATabNotOpenedKeepsItsStoredSizes)
{
  rememberMember();
  // A run of the window: the sizes the splitter shows with, once the tab is open.
  auto run = [&](bool openTheTab, char const* picture) {
    QTabWidget tabs;
    tabs.resize(600, 200);
    tabs.addTab(new QLabel(QStringLiteral("Inbox")), QStringLiteral("Inbox"));
    auto* const page = new QWidget();
    tabs.addTab(page, QStringLiteral("Projects"));
    // Laid out by the page, as a form lays it out.
    auto* const panes = new QSplitter(Qt::Horizontal, page);
    panes->setObjectName(QStringLiteral("mProjectsSplitter"));
    panes->addWidget(new QLabel(QStringLiteral("Departments")));
    panes->addWidget(new QLabel(QStringLiteral("Projects")));
    (new QVBoxLayout(page))->addWidget(panes);
    // Loaded before the window is shown, when the page has not been laid out yet.
    Vesksplitter::LoadSplitterSettings(panes, -1, -1);
    tabs.show();
    if (openTheTab)
      tabs.setCurrentWidget(page);
    // Lets pending layout work finish, so that the sizes read next are those on screen.
    QApplication::processEvents();
    QList<int> const shown = panes->sizes();
    Vesksplitter::SaveSplitterSettings(panes);
    // The picture lays out the hidden tab too: it is taken once the sizes are saved.
    saveScreenshot(tabs, picture);
    return shown;
  };
  // Nothing is stored yet, so sizes saved from this splitter that was not laid out would surface
  // as collapsed panes in the next run.
  run(false, "first-run-tab-not-opened");
  QList<int> const opened = run(true, "tab-opened");
  ASSERT_EQ(opened.size(), 2);
  EXPECT_GT(opened[0], 0);
  EXPECT_GT(opened[1], 0);
  // Saves with the tab closed between two opened runs; had this overwritten the stored sizes, the
  // last run would differ from `opened`.
  run(false, "tab-not-opened");
  EXPECT_EQ(run(true, "tab-opened-again"), opened);
}
