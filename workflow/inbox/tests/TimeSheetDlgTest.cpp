// The time sheet: its form, today's sheet fetched and captioned, a change of day sending only a
// changed sheet before the next is fetched, the in-place entry road, New Entry dated now, the
// deletion that waits for the next send, Cancel, a send that fails, bad answers and the commands.
#include "workflow/inbox/tests/TimeRecordsTestSupport.h"

#include "workflow/inbox/TimeSheetDlg.h"
#include "workflow/inbox/TimeSheetDlgBase.h"
#include "workflow/inbox/TimeSpentDlg.h"
#include "workflow/projects/ProjectTaskSelectDlg.h"

#include "controls/QtDateEdit.h"
#include "network/tests/RecordingBrowser.h"
#include "session/MemberProfile.h"

#include <QAction>
#include <QComboBox>
#include <QPainter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

class TimeSheetDlgTest : public TimeRecordsTest
{
protected:
  // The caption of a day's sheet in jo's format.
  std::string captionFor(uint64_t day)
  {
    // The format is read from the member's profile, as the caption depends on it and a fixed text
    // would tie the tests to one setting.
    XString const format = MemberProfile::GetTimeFormatString(session, "jo");
    // A day is packed as year, month and day, so six more digits make it that day's midnight:
    // 20050503 * 1000000 = 20050503000000.
    return "Time Sheet For " + std::string(localTime(day * 1000000).toString(format, PTime::kDefaultMaxDateStringLen).getConst());
  }

  // Goes through the date field, so the dialog reacts as to a member's change: it sends what is
  // due, fetches the new day, or puts the old date back when that fails. Days are all in May 2005.
  static void showDay(TimeSheetDlg& dialog, int day) { dialog.mTimeSheetDate->setDate(QDate(2005, 5, day)); }

  static LegacyListViewItem* entryRow(TimeSheetDlg& dialog)
  {
    // Found by its reserved name, not its position, so it is right however many entries stand
    // above it.
    return dialog.mTimeSheetList->getItemWithSmartName(NoteListView::kTimeSheetEntry);
  }

  // The notes of the sheet on display: name, minutes and plain comments.
  static std::vector<std::string> notesOf(TimeSheetDlg& dialog)
  {
    std::vector<std::string> found;
    // Walks the sheet object and not the list, so the "New Entry" row isn't among the results.
    // next() advances the iterator, which is why the loop header has no step.
    for (SmartIterator it = dialog.sheet()->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const child = it.next(nullptr)) {
        xcptref<ProgressNote> const note(child);
        // The minutes come first, then a blank, which stays when there are no comments: two hours
        // without a text give "120 ".
        found.push_back(std::to_string(int(note->getTimeSpent())) + " " + plain(note->getComments()));
      }
    return found;
  }
};

TEST_F(TimeSheetDlgTest, TheBareFormShowsTodayAndRunsOnlyDetailsAndCancel)
{
  // The base form stands alone here, without an inbox, a sheet or any request to the centre.
  TimeSheetDlgBase form;
  EXPECT_EQ(form.objectName(), "TimeSheetDlgBase");
  EXPECT_EQ(TimeSheetDlgBase(nullptr, "named").objectName(), "named");
  EXPECT_EQ(form.windowTitle(), "Time Sheet");
  // Today is the tests' fixed clock, not the date of the machine.
  EXPECT_EQ(form.mTimeSheetDate->date(), QDate(2005, 5, 3));
  EXPECT_EQ(form.mTimeSheetList->childCount(), 0);
  std::vector<std::string> columns;
  for (int column = 0; column < form.mTimeSheetList->columns(); ++column)
    columns.push_back(form.mTimeSheetList->columnText(column).toStdString());
  EXPECT_THAT(columns, ElementsAre("Comments", "Time Spent", "Project/Task"));
  EXPECT_EQ(form.TextLabel1->text(), "Date:");
  EXPECT_THAT(form.mNewTimeSpent->whatsThis().toStdString(), HasSubstr("\"end of the day\" time input"));
  // The form has its designed size unless the fonts and style in use need more room, hence the
  // comparison with the larger of the two.
  EXPECT_EQ(form.size(), QSize(509, 480).expandedTo(form.minimumSizeHint()));
  form.show();
  saveScreenshot(form, "TimeSheetDlgBase");

  std::vector<std::string> opened;
  // Rejecting the dialog ends its modal run, so that the click below returns.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    opened.push_back(dialog.objectName().toStdString() + " " + dialog.windowTitle().toStdString() +
                     (dialog.isModal() ? " modal" : ""));
    dialog.reject();
  });
  form.TimeSheetDetails->click();
  EXPECT_THAT(opened, ElementsAre("TimeSpentDlgBase Record Time Spent modal"));
  // After the four clicks the count of opened dialogs is still 1 and the form is still up, so none
  // of these buttons opens or closes anything.
  for (QPushButton* idle : {form.mNewTimeSpent, form.mTimeSheetDelete, form.TimeSheetOK, form.TimeSheetHelp})
    idle->click();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(form.isVisible()) << "New, Delete, OK and Help do nothing";
  form.TimeSheetCancel->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(TimeSheetDlgTest, OpeningFetchesTodaysSheetAndCaptionsItWithTheDay)
{
  // Minutes on the centre, hours in the list: 90 shows as 1.50 and 30 as 0.50, which add up to the
  // 2.00 in the column's heading. The second note names no project and gets dashes.
  putSheet("20050503", {{"20050503090000", ProgressNote::kTimeSheetEntry, 90, "Drafted the deed", 20050503090000ull,
                         "Alpha"},
                        {"20050503100000", ProgressNote::kDuviZoviEntry, 30, "Called the bank"}});
  TimeSheetDlg dialog(inbox());
  EXPECT_EQ(dialog.objectName(), "TimeSheetDlg");
  // The test has run no events of its own, so the fetch was over before the constructor returned.
  EXPECT_THAT(sheetRequests(), ElementsAre("get 20050503"));
  EXPECT_EQ(dialog.windowTitle().toStdString(), captionFor(20050503));
  EXPECT_THAT(rowTexts(*dialog.mTimeSheetList),
              ElementsAre("Drafted the deed|1.50|Alpha", "Called the bank|0.50|----------",
                          "New Entry|----------|----------"));
  EXPECT_EQ(dialog.mTimeSheetList->columnText(1), "Time Spent ( 2.00 Total Hours)");
  // Details and Delete need a selected entry, and nothing is selected after opening; New needs
  // none.
  EXPECT_FALSE(dialog.TimeSheetDetails->isEnabled());
  EXPECT_FALSE(dialog.mTimeSheetDelete->isEnabled());
  EXPECT_TRUE(dialog.commands().newAction()->isEnabled());
  // Selecting the "New Entry" row must not enable Delete, since no note stands behind it. The
  // first real row does enable it.
  dialog.mTimeSheetList->setSelected(entryRow(dialog), true);
  EXPECT_FALSE(dialog.mTimeSheetDelete->isEnabled()) << "the new-entry row is no entry";
  dialog.mTimeSheetList->setSelected(dialog.mTimeSheetList->firstChild(), true);
  EXPECT_TRUE(dialog.mTimeSheetDelete->isEnabled());
  EXPECT_TRUE(dialog.commands().detailsAction()->isEnabled());
}

TEST_F(TimeSheetDlgTest, AChangeOfDaySendsOnlyAChangedSheetAndGoingBackFetchesItAgain)
{
  // Nothing is put for the 3rd, so the dialog also has to open on a day for which the centre holds
  // no entries.
  putSheet("20050504", {{"20050504090000", ProgressNote::kTimeSheetEntry, 60, "Filed the return"},
                        {"20050504100000", ProgressNote::kTimeSheetEntry, 30, "Met the client"}});
  TimeSheetDlg dialog(inbox());
  showDay(dialog, 4);
  EXPECT_THAT(sheetRequests(), ElementsAre("get 20050503", "get 20050504")) << "nothing changed, nothing sent";
  EXPECT_EQ(dialog.windowTitle().toStdString(), captionFor(20050504));

  // Deleted without a question, and kept until the day changes.
  dialog.mTimeSheetList->setSelected(dialog.mTimeSheetList->firstChild(), true);
  dialog.mTimeSheetDelete->click();
  EXPECT_THAT(asked, IsEmpty());
  EXPECT_THAT(rowTexts(*dialog.mTimeSheetList), ElementsAre("Met the client|0.50|----------", "New Entry|----------|----------"));
  EXPECT_THAT(sheetRequests(), ElementsAre("get 20050503", "get 20050504"));
  // The row is gone from the list, but the centre still has both entries: a deletion changes only
  // the dialog's copy until the next send.
  EXPECT_THAT(commentsOf(centre.timeSheet("20050504")), ElementsAre("Filed the return", "Met the client"));

  showDay(dialog, 5);
  // The order matters: the changed sheet of the 4th goes out before the 5th is fetched. The 3rd,
  // seen but not changed, has no update.
  EXPECT_THAT(sheetRequests(), ElementsAre("get 20050503", "get 20050504", "update 20050504", "get 20050505"));
  EXPECT_THAT(commentsOf(centre.timeSheet("20050504")), ElementsAre("Met the client"));
  EXPECT_THAT(dialog.unsentSheets()->getIterToFirstAbstractChild().isNull(), true) << "sent sheets go";

  showDay(dialog, 4);
  EXPECT_EQ(sheetRequests().back(), "get 20050504") << "an earlier day is fetched again";
  EXPECT_THAT(rowTexts(*dialog.mTimeSheetList), ElementsAre("Met the client|0.50|----------", "New Entry|----------|----------"));
  dialog.TimeSheetOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The five are the four above and the second fetch of the 4th. That copy wasn't changed, so OK
  // adds nothing.
  EXPECT_EQ(sheetRequests().size(), 5u) << "OK sends no unchanged sheet";

  // Another member's edit of a day is not overwritten by an unchanged copy.
  putSheet("20050503", {{"20050503080000", ProgressNote::kTimeSheetEntry, 15, "Ann's entry"}});
  TimeSheetDlg again(inbox());
  showDay(again, 6);
  again.TimeSheetOK->click();
  EXPECT_THAT(commentsOf(centre.timeSheet("20050503")), ElementsAre("Ann's entry"));
}

TEST_F(TimeSheetDlgTest, AnEntryTypedIntoTheListTakesCommentsThenHoursThenItsTaskAndIsSentOnOK)
{
  // The assigned tasks have to be in the inbox before the chooser opens, since it is from them
  // that "Zoning" is found by its text below.
  putAssigned(7, "Survey", 1001, "Beta");
  putAssigned(9, "Zoning", 1002, "Alpha");
  fetchAssigned();
  // The chooser beside the row: once left without a choice, then Zoning is chosen.
  std::vector<std::string> choosers;
  // Filled in just before the hours are typed, because the row's place is known only once the row
  // exists.
  QPoint expectedAt;
  ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
    auto& chooser = dynamic_cast<ProjectTaskSelectDlg&>(shown);
    choosers.push_back(std::to_string(chooser.pos().x()) + "," + std::to_string(chooser.pos().y()) +
                       ((chooser.windowFlags() & Qt::FramelessWindowHint) ? " borderless" : ""));
    // Leaving the chooser without a choice must bring it up again, so the first showing is
    // rejected and the second one chooses. That gives two records of its position.
    if (choosers.size() == 1) {
      chooser.reject();
      return;
    }
    chooser.mTimeSpentType->setCurrentIndex(chooser.mTimeSpentType->findText("Zoning"));
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* const sheet = dynamic_cast<TimeSheetDlg*>(window); sheet && sheet->isVisible()) {
        // Grabbing the sheet doesn't take in the chooser, a window of its own, so it is painted on
        // top at the distance between the two windows' positions.
        QPixmap shot = sheet->grab();
        QPainter painter(&shot);
        painter.drawPixmap(chooser.pos() - sheet->pos(), chooser.grab());
        // The painter must let go of the pixmap before the label copies it.
        painter.end();
        QLabel composed;
        composed.setPixmap(shot);
        composed.resize(shot.size());
        saveScreenshot(composed, "chooser-open");
      }
    // Setting the index in code doesn't emit activated, so the slot is called directly to make the
    // choice take effect.
    chooser.TimeSpentTypeActivated(chooser.mTimeSpentType->currentIndex());
  });
  TimeSheetDlg dialog(inbox());
  showDay(dialog, 2);
  // The in-place editor has to be visible: typeIntoCell refuses one that isn't and returns false.
  dialog.show();
  dialog.activateWindow();
  dialog.TimeSheetListClicked(entryRow(dialog));
  ASSERT_TRUE(typeIntoCell(*dialog.mTimeSheetList, QString::fromUtf8("Called the bank – Zürich")));
  // The note exists as soon as the comments are entered, with 0 minutes until the hours follow.
  ASSERT_THAT(notesOf(dialog), ElementsAre("0 Called the bank – Zürich"));
  xcptref<ProgressNote> const made(dialog.sheet()->getIterToFirstAbstractChild().next(nullptr));
  PTime date;
  made->getDate(date);
  // The entry was made on the sheet of the 2nd while the clock says the 3rd. Its date takes the
  // sheet's day at 00:00:00, but its name, checked below, is the present moment, 20050503140509.
  EXPECT_EQ(date.getDateTime(), 20050502000000ull) << "at the sheet's midnight";
  EXPECT_EQ(made->getAction(), ProgressNote::kTimeSheetEntry);
  EXPECT_EQ(made->getAddedBy(), "jo");
  EXPECT_EQ(SmartListView::NameOf(made), "20050503140509");
  EXPECT_EQ(rowTexts(*dialog.mTimeSheetList).back(), "New Entry|----------|----------");

  // The hours cell is open next; what is no number of hours is refused and asked for again.
  for (char const* bad : {"abc", "1e9", "-1", "101"}) {
    SCOPED_TRACE(bad);
    asked.clear();
    ASSERT_TRUE(typeIntoCell(*dialog.mTimeSheetList, QString::fromLatin1(bad)));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_THAT(asked[0], HasSubstr("Invalid Entry: "));
    EXPECT_EQ(dialog.mTimeSheetList->firstChild()->text(1), "0.00") << "a number in place of the placeholder";
    EXPECT_NE(renameEditor(*dialog.mTimeSheetList), nullptr) << "and the cell open again";
    EXPECT_THAT(notesOf(dialog), ElementsAre("0 Called the bank – Zürich"));
  }
  EXPECT_THAT(asked[0], HasSubstr("from 0 to 100 hours"));
  // Waits for the cell to open again after the last refusal, as typing without an editor would
  // fail.
  ASSERT_TRUE(runEventsUntil([&] { return renameEditor(*dialog.mTimeSheetList) != nullptr; }));
  // Taken before the hours are typed, because Return opens the chooser, and typeIntoCell comes
  // back only after both showings are over.
  expectedAt = dialog.getProjectTaskSelectCoords(dialog.mTimeSheetList->firstChild());
  ASSERT_TRUE(typeIntoCell(*dialog.mTimeSheetList, "1.5"));
  // 1.5 hours are stored as 1.5 * 60 = 90 minutes.
  EXPECT_THAT(notesOf(dialog), ElementsAre("90 Called the bank – Zürich"));
  std::string const at = std::to_string(expectedAt.x()) + "," + std::to_string(expectedAt.y()) + " borderless";
  EXPECT_THAT(choosers, ElementsAre(at, at)) << "shown beside the row until a choice is made";
  // Works out the same point independently: the widths of the first two columns lead to the left
  // edge of the third, and the row's top gives the height.
  QRect const cell = dialog.mTimeSheetList->itemRect(dialog.mTimeSheetList->firstChild());
  EXPECT_EQ(expectedAt, dialog.mTimeSheetList->viewport()->mapToGlobal(
                          QPoint(dialog.mTimeSheetList->columnWidth(0) + dialog.mTimeSheetList->columnWidth(1), cell.top())))
    << "over the row's Project/Task cell";
  // 9 is the identifier of Zoning; the note is now linked to a task and no longer just text and
  // time.
  EXPECT_EQ(made->getTask(), 9u);
  EXPECT_EQ(made->getNoteType(), ProgressNote::kTaskType);
  EXPECT_EQ(rowTexts(*dialog.mTimeSheetList)[0], "Called the bank – Zürich|1.50|Zoning");
  EXPECT_EQ(dialog.mTimeSheetList->selectedItem(), entryRow(dialog)) << "the row below is selected";
  EXPECT_EQ(dialog.mTimeSheetList->columnText(1), "Time Spent ( 1.50 Total Hours)");
  EXPECT_THAT(sheetRequests(), ElementsAre("get 20050503", "get 20050502")) << "sent only on OK";

  dialog.TimeSheetOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_THAT(sheetRequests(), ElementsAre("get 20050503", "get 20050502", "update 20050502"));
  EXPECT_THAT(commentsOf(centre.timeSheet("20050502")), ElementsAre("Called the bank – Zürich"));
  std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor("updateTimeSheet");
  ASSERT_EQ(puts.size(), 1u);
  // The update names the sheet's day, the 2nd, although it is sent on the 3rd.
  EXPECT_THAT(puts[0].query, HasSubstr("&date=20050502&clientDate="));
  EXPECT_THAT(puts[0].error, IsEmpty());
}

TEST_F(TimeSheetDlgTest, ANewEntryIsDatedNowAndDetailsKeepTheEntrysDay)
{
  std::vector<std::string> shown;
  // Serves both New and Details. It records date and time before touching the fields, so shown
  // holds what the dialog was opened with, and then enters 2 hours.
  ModalQuestion::SetDialogAnswerer([&](QDialog& opened) {
    auto& entry = dynamic_cast<TimeSpentDlg&>(opened);
    shown.push_back(entry.mTimeSpentDate->date().toString(Qt::ISODate).toStdString() + " " +
                    entry.mTimeSpentTime->time().toString().toStdString());
    entry.mTimeSpentHours->setText("2");
    entry.mTimeSpentMinutes->setText("0");
    entry.TimeSpentOK->click();
  });
  TimeSheetDlg dialog(inbox());
  // The sheet is moved away from the clock's day, so that the entry's date tells whether it came
  // from the sheet or from the clock.
  showDay(dialog, 1);
  dialog.mNewTimeSpent->click();
  EXPECT_THAT(shown, ElementsAre("2005-05-03 14:05:09")) << "also on a sheet of another day";
  // 2 hours and 0 minutes make 120; the blank at the end is followed by empty comments.
  ASSERT_THAT(notesOf(dialog), ElementsAre("120 "));
  EXPECT_EQ(rowTexts(*dialog.mTimeSheetList).back(), "New Entry|----------|----------");

  dialog.mTimeSheetList->setSelected(dialog.mTimeSheetList->firstChild(), true);
  // The clock moves on to 16:00, so that the entry's own 14:05:09 can be told from the present
  // time when Details opens.
  setClock(20050503160000ull);
  dialog.TimeSheetDetails->click();
  EXPECT_EQ(shown.back(), "2005-05-03 14:05:09") << "the entry's own date and time";
  EXPECT_TRUE(dialog.isChanged());
  dialog.TimeSheetOK->click();
  // The entry is dated the 3rd but belongs to the sheet it was made on, so the update is for the
  // 1st.
  EXPECT_THAT(sheetRequests(), ElementsAre("get 20050503", "get 20050501", "update 20050501"));
}

TEST_F(TimeSheetDlgTest, CancelSendsNothing)
{
  putSheet("20050503", {{"20050503090000", ProgressNote::kTimeSheetEntry, 60, "Filed the return"}});
  TimeSheetDlg dialog(inbox());
  dialog.show();
  dialog.mTimeSheetList->setSelected(dialog.mTimeSheetList->firstChild(), true);
  // Makes the sheet a changed one, so that Cancel has something to discard. An unchanged sheet
  // wouldn't be sent by OK either.
  dialog.mTimeSheetDelete->click();
  dialog.TimeSheetCancel->click();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_THAT(sheetRequests(), ElementsAre("get 20050503"));
  EXPECT_THAT(commentsOf(centre.timeSheet("20050503")), ElementsAre("Filed the return"));
}

TEST_F(TimeSheetDlgTest, ASheetThatCannotBeSentIsKeptAndNamedAndGoesWithTheNextSend)
{
  putSheet("20050503", {{"20050503090000", ProgressNote::kTimeSheetEntry, 60, "Filed the return"},
                        {"20050503100000", ProgressNote::kTimeSheetEntry, 30, "Met the client"}});
  TimeSheetDlg dialog(inbox());
  dialog.show();
  dialog.mTimeSheetList->setSelected(dialog.mTimeSheetList->firstChild(), true);
  dialog.mTimeSheetDelete->click();
  // Set after the dialog has fetched its sheet and before the day changes, since that change is
  // what sends the deletion.
  centre.refuse("updateTimeSheet", "The time sheet server is busy.");
  showDay(dialog, 4);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_THAT(asked[0], HasSubstr("Time Sheet Not Sent: "));
  // The box gives the day of the sheet along with the centre's own text, so the member knows which
  // one is still waiting.
  EXPECT_THAT(asked[0], HasSubstr("20050503: The time sheet server is busy."));
  EXPECT_FALSE(dialog.unsentSheets()->getChildWithName("20050503").isNull()) << "kept with its changes";

  // Its day shows the kept sheet, not the server's.
  showDay(dialog, 3);
  // The centre refused the update and still holds both entries. Only the kept copy lacks "Filed
  // the return", so these rows can't have been fetched.
  EXPECT_THAT(rowTexts(*dialog.mTimeSheetList), ElementsAre("Met the client|0.50|----------", "New Entry|----------|----------"));
  dialog.TimeSheetOK->click();
  // OK tries to send again, is refused again, and leaves the dialog open with the changes in it.
  EXPECT_NE(dialog.result(), QDialog::Accepted) << "OK stays while a sheet is unsent";
  EXPECT_TRUE(dialog.isVisible());

  // Lifts the refusal; the same OK now gets through, with no further edit needed.
  centre.forget("updateTimeSheet");
  dialog.TimeSheetOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_THAT(commentsOf(centre.timeSheet("20050503")), ElementsAre("Met the client"));
}

TEST_F(TimeSheetDlgTest, BadAnswersGetABoxWithTheirTextAndChangeNothing)
{
  struct Case
  {
    char const* answer;
    char const* told;
  };
  // An empty answer is told in a fixed sentence, whereas a text that is no sheet is passed on word
  // for word.
  for (Case const& c : std::vector<Case>{{"", "Received no content from the server."},
                                         {"Time sheets are closed for maintenance.", "Time sheets are closed for maintenance."}}) {
    SCOPED_TRACE(c.told);
    centre.answerText("getTimeSheet", c.answer);
    asked.clear();
    TimeSheetDlg::OpenTimeSheet(inbox());
    EXPECT_THAT(asked, ElementsAre(std::string("Time Sheet: ") + c.told)) << "no dialog opened";

    // The bad answer is lifted while the second dialog opens, as it needs a good sheet to fall
    // back on, and is set again before the day changes.
    centre.forget("getTimeSheet");
    putSheet("20050503", {{"20050503090000", ProgressNote::kTimeSheetEntry, 60, "Filed the return"}});
    TimeSheetDlg dialog(inbox());
    centre.answerText("getTimeSheet", c.answer);
    asked.clear();
    showDay(dialog, 9);
    EXPECT_THAT(asked, ElementsAre(std::string("Time Sheet: ") + c.told));
    // The date field was set to the 9th and must go back to the 3rd, so that field, caption and
    // rows speak of the same day.
    EXPECT_EQ(dialog.mTimeSheetDate->date(), QDate(2005, 5, 3)) << "the day shown stays";
    EXPECT_EQ(dialog.windowTitle().toStdString(), captionFor(20050503));
    EXPECT_THAT(rowTexts(*dialog.mTimeSheetList), ElementsAre("Filed the return|1.00|----------", "New Entry|----------|----------"));
    // Leaves the centre answering normally for the sheet put next and the dialog opened after the
    // loop.
    centre.forget("getTimeSheet");
  }

  // A sheet that comes named otherwise is kept and sent as its day's.
  centre.putTimeSheet("20050510", exportOf([] {
                        xcptref<SmartObject> const sheet(new SmartObject());
                        modify(sheet)->setName("Sheet");
                        // The entry gets its name here from addChild; note() makes no use of the
                        // name field, so it can stay empty.
                        modify(sheet)->addChild("20050510090000", xcptref<SmartObject>(note({"", ProgressNote::kTimeSheetEntry, 60, "Audit"})));
                        return sheet;
                      }));
  TimeSheetDlg dialog(inbox());
  showDay(dialog, 10);
  // The dialog names the sheet by the day it asked for, not by the "Sheet" it came with.
  EXPECT_EQ(SmartListView::NameOf(dialog.sheet()), "20050510");
  // Deleting the entry makes the sheet a changed one, without which OK would send nothing and the
  // name used for the update couldn't be seen.
  dialog.mTimeSheetList->setSelected(dialog.mTimeSheetList->firstChild(), true);
  dialog.mTimeSheetDelete->click();
  dialog.TimeSheetOK->click();
  EXPECT_EQ(sheetRequests().back(), "update 20050510");
}

TEST_F(TimeSheetDlgTest, TheContextMenuHoldsTheThreeCommandsAndHelpOpensTheTimeSheetPage)
{
  TimeSheetDlg dialog(inbox());
  dialog.show();
  // Calls the handler directly, with no row under the pointer. Nothing is selected, so Details and
  // Delete are off in the menu.
  dialog.TimeSheetListContextMenuRequested(nullptr, dialog.mapToGlobal(QPoint(40, 80)), 0);
  auto* const menu = dialog.findChild<QMenu*>("TimeSheetPopup");
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> texts;
  for (QAction* action : menu->actions())
    texts.push_back(action->text().toStdString() + (action->isEnabled() ? "" : " (off)") + " " +
                    action->shortcut().toString().toStdString());
  // Each text is the label with its mnemonic, "(off)" when disabled, and the shortcut, in the
  // order of the menu.
  EXPECT_THAT(texts, ElementsAre("&New Entry Ctrl+N", "View &Details (off) Ctrl+D", "De&lete Entry (off) Del"));
  menu->close();

  // Has to exist before Help is clicked, since it records the page that is opened. Only the end of
  // the address is compared, which leaves open where the help pages lie.
  RecordingBrowser browser;
  dialog.TimeSheetHelp->click();
  EXPECT_THAT(browser.readAll(), ::testing::EndsWith("/VedureraZeraruv/timesheet.html"));
}

} // namespace
