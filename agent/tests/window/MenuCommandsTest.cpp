/*
 * Triggers the main window's actions as a click would and follows each command to where it ends: a
 * dialog, an error box, a call to the skill sets, a page handed to the browser or a signal to the
 * panels. The fixture records dialogs, boxes and skill set calls, and the answers to expected
 * boxes are set before the action that raises them. Records that gather over several cases are
 * cleared at the start of each, so that a case sees its own results alone.
 */
#include "agent/tests/window/VeskofficeWindowTestSupport.h"

#include "network/Log.h"
#include "platform/odb/console.h"
#include "session/Finder.h"
#include "session/MemberProfile.h"
#include "tests/support/NamedPipe.h"

#include <cstdio>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTabWidget>

namespace
{
using Lines = std::vector<std::string>;

// Asks the member's find settings anew on each call, so it reports the direction that the latest
// find command stored.
bool forwardSearch(SmartManager& db)
{
  return MemberProfile::GetFindSettings(db, "jo")->shouldSearchForward();
}
} // namespace

TEST_F(VeskofficeWindowTest, TheEditMenuOpensItsDialogs)
{
  TestWindow& shown = loadedWindow();
  answerBoxes({});
  struct Case
  {
    QAction* action;
    char const* dialog;
  };
  for (Case const& each : {Case{shown.editFindAction, "FindDlg"}, Case{shown.editAutoCorrectAction, "AutoCorrectDlg"},
                           Case{shown.editConnectionsAction, "ProxyDlg"}, Case{shown.editOptionsAction, "OptionsDlg"},
                           Case{shown.helpAboutAction, "AboutDlg"}}) {
    // Cleared so that the comparison proves this action opened one dialog and no other.
    dialogs.clear();
    each.action->trigger();
    EXPECT_EQ(dialogs, Lines({each.dialog})) << each.dialog;
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(VeskofficeWindowTest, ADialogThatCannotBeMadeIsReportedAndTheWindowStays)
{
  TestWindow& shown = loadedWindow();
  // One answer for each of the two actions that fail.
  answerBoxes({"OK", "OK"});
  // Without the program's database neither the connections nor the options can be shown.
  ProgramDatabase::use(nullptr);
  shown.editConnectionsAction->trigger();
  shown.editOptionsAction->trigger();
  // Put back before the first assertion, which could leave the test early and keep the program
  // without its database.
  ProgramDatabase::use(&session);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_FALSE(boxes[0].text.empty());
  EXPECT_EQ(boxes[1].caption, "Error");
  EXPECT_TRUE(dialogs.empty());
  EXPECT_TRUE(shown.isVisible());
}

TEST_F(VeskofficeWindowTest, FindActionsAndHelpCommandsGoToTheSkillSets)
{
  TestWindow& shown = loadedWindow();
  std::string const current = shown.mSkillSetTabs->tabText(0).toStdString();
  std::string const other = shown.mSkillSetTabs->tabText(1).toStdString();

  shown.editFindAgainReverseAction->trigger();
  EXPECT_FALSE(forwardSearch(session));
  // Both directions send the same action 3; the direction travels in the find settings alone. This
  // read also uses up the other skill set's calls, which is why its list further down starts with
  // a single 3 from the forward search.
  EXPECT_EQ(callsOf(probeCalls(), current), Lines({"processAction 3"}));
  shown.editFindAgainAction->trigger();
  EXPECT_TRUE(forwardSearch(session));
  shown.editIndexedFindAction->trigger();
  shown.helpVeskServiceLnkAction->trigger();
  EXPECT_EQ(callsOf(probeCalls(), other), Lines({"processAction 3", "processAction 4", "processAction 5"}));
  // Getting started is for the current tab's skill set alone.
  shown.helpGettingStartedAction->trigger();
  // Kept in a variable because it is looked at twice, and a second read would find nothing.
  Lines const started = probeCalls();
  EXPECT_EQ(callsOf(started, current), Lines({"processAction 6"}));
  EXPECT_TRUE(callsOf(started, other).empty());

  // The opener runs as a process of its own; reading the pipe waits for what it writes. Its printf
  // adds no line end, so the address can be compared exactly.
  NamedPipe opened(root + "/opened");
  HTMLcontent::MbrowserOpener = fakeProgram("opener", "printf '%s' \"$1\" > '" + opened.path + "'\n").c_str();
  shown.helpContentsAction->trigger();
  EXPECT_EQ(opened.readAll(), "http://" + service.address() + "/Vesk/help/" + current + "/");
}

TEST_F(VeskofficeWindowTest, APageThatNoBrowserShowsIsReportedInOneBoxNamingItWithoutItsSession)
{
  TestWindow& shown = loadedWindow();
  std::string const current = shown.mSkillSetTabs->tabText(0).toStdString();
  std::string const log = root + "/opener.log";
  // As xdg-open where no browser can be started: a complaint on its error stream, status 3.
  HTMLcontent::MbrowserOpener =
    fakeProgram("opener", "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n").c_str();
  // Split just before the session's value, so that the real and the masked address share their
  // beginning. The thirteen characters of the value become eight asterisks, and what follows the
  // "&" stays readable.
  std::string const postOffice = "http://" + service.address() + "/postOffice?page=session&sessionID=";
  struct Case
  {
    std::function<void()> open;
    std::string named; // the address as the box and the log name it
  };
  Case const cases[] = {
    {[&] { shown.helpContentsAction->trigger(); }, "http://" + service.address() + "/Vesk/help/" + current + "/"},
    // As Messenger's Member Profile opens the post office's page of the member's session.
    {[&] { HTMLcontent::OpenPageInBrowser((postOffice + "S3cr3tSess10n&function=accountOptions").c_str()); },
     postOffice + "********&function=accountOptions"},
  };
  for (Case const& each : cases) {
    // Each case starts with a new log, or the second could pass on lines the first one wrote.
    std::remove(log.c_str());
    Log::SetLogFile(log.c_str());
    boxes.clear();
    answerBoxes({QStringLiteral("OK")});
    each.open();
    QElapsedTimer waited;
    waited.start();
    // The box comes only after the opener has ended, which the event loop has to notice. The wait
    // stops at the first box and gives up after a minute.
    while (boxes.empty() && waited.elapsed() < 60000)
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(boxes.size(), 1u) << each.named;
    EXPECT_EQ(boxes[0].caption, "Page not opened");
    // Which page failed and why stay; the session does not.
    EXPECT_NE(boxes[0].text.find(each.named), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find("ended with the error status 3"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].text.find("S3cr3tSess10n"), std::string::npos) << boxes[0].text;
    // What the opener said is in the program's log, where the member's helper can read it.
    std::string const written = TestFolder::readFile(log);
    EXPECT_NE(written.find("no method available for opening '" + each.named + "'"), std::string::npos) << written;
    EXPECT_EQ(written.find("S3cr3tSess10n"), std::string::npos) << written;
    console::use_log_file(nullptr, true);
  }
}

TEST_F(VeskofficeWindowTest, EditCommandsReachThePanelsThatListen)
{
  TestWindow& shown = loadedWindow();
  struct Case
  {
    QAction* action;
    // Null for paste, which has no switch; the loop then skips the checks of the disabled state.
    void (VeskofficeDlg::*enable)(bool);
    void (VeskofficeDlgBase::*signal)();
  };
  Case const cases[] = {
    {shown.editUndoAction, &VeskofficeDlg::enableEditUndo, &VeskofficeDlgBase::undoButtonActivated},
    {shown.editRedoAction, &VeskofficeDlg::enableEditRedo, &VeskofficeDlgBase::redoButtonActivated},
    {shown.editCutAction, &VeskofficeDlg::enableEditCut, &VeskofficeDlgBase::cutButtonActivated},
    {shown.editCopyAction, &VeskofficeDlg::enableEditCopy, &VeskofficeDlgBase::copyButtonActivated},
    {shown.editPasteAction, nullptr, &VeskofficeDlgBase::pasteButtonActivated},
  };
  for (Case const& each : cases) {
    // A new spy for each case counts from zero.
    QSignalSpy heard(&shown, each.signal);
    if (each.enable) {
      // Triggering a disabled action emits nothing, so after the second trigger the count is 1 and
      // not 2.
      each.action->trigger();
      EXPECT_EQ(heard.count(), 0) << each.action->objectName().toStdString();
      (shown.*each.enable)(true);
      EXPECT_TRUE(each.action->isEnabled());
    }
    each.action->trigger();
    EXPECT_EQ(heard.count(), 1) << each.action->objectName().toStdString();
    if (each.enable) {
      (shown.*each.enable)(false);
      EXPECT_FALSE(each.action->isEnabled());
    }
  }
}
