// The time slips of a task or project: only time slips listed with the new-entry row last, the
// entry typed into the list (hours then comments, or a click that makes the slip at once), a
// refused time, Details, Delete without a question, the context menu, OK sending the task or the
// project, help, and the inbox's opener.
#include "workflow/inbox/tests/TimeRecordsTestSupport.h"

#include "workflow/inbox/DuviZoviDlg.h"
#include "workflow/inbox/TaskDialogOpeners.h"
#include "workflow/inbox/TimeSpentDlg.h"

#include "network/tests/RecordingBrowser.h"
#include "objects/model/SmartRoot.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// Puts one task and one project under the session's root before each test and unlinks them
// afterwards, so that tests do not see each other's slips.
class DuviZoviDlgTest : public TimeRecordsTest
{
protected:
  void SetUp() override
  {
    TimeRecordsTest::SetUp();
    SmartTransaction making(session);
    task = new WorkflowTask();
    modify(task)->setTaskName("Prepare deed");
    modify(session.getRoot())->addChild("000000502", xcptref<SmartObject>(task));
    project = new WorkflowProject();
    modify(project)->setProjectName("Alpha");
    modify(session.getRoot())->addChild("1001", xcptref<SmartObject>(project));
    // TearDown() unlinks exactly the names in this list, so a test that links another child under
    // the root can add its name here.
    for (char const* name : {"000000502", "1001"})
      linked.push_back(name);
    made.push_back(xcptref<SmartObject>(task));
    made.push_back(xcptref<SmartObject>(project));
  }

  void TearDown() override
  {
    {
      // The inner block ends this transaction before the base fixture's own clean-up begins.
      SmartTransaction breaking(session);
      for (char const* name : linked)
        modify(session.getRoot())->deleteChild(name);
    }
    TimeRecordsTest::TearDown();
  }

  // Each note is linked under the name given in the list, all in one transaction.
  void addNotes(xcptref<SmartObject> const& notes, std::vector<Note> const& list)
  {
    SmartTransaction making(session);
    for (Note const& n : list)
      modify(notes)->addChild(n.name, xcptref<SmartObject>(note(n)));
  }

  // Has a transaction of its own. As an argument of addNotes() it is evaluated first, so that
  // transaction has ended before addNotes() opens the next.
  xcptref<SmartObject> taskNotes()
  {
    SmartTransaction making(session);
    return modify(task)->getNotesNoFail();
  }

  // Minutes and plain comments of every time slip of the task.
  std::vector<std::string> slipsOf(xcptref<SmartObject> const& notes)
  {
    std::vector<std::string> found;
    // The loop has no step expression because next() moves the iterator on; a null child is
    // skipped.
    for (SmartIterator it = notes->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const child = it.next(nullptr)) {
        xcptref<ProgressNote> const slip(child);
        // Minutes and comments are joined by a blank that stays when the comments are empty, which
        // is why tests expect texts such as "90 " and "0 ".
        found.push_back(std::to_string(int(slip->getTimeSpent())) + " " + plain(slip->getComments()));
      }
    return found;
  }

  // Finds the row by its fixed name rather than its place, so it works however many slips stand
  // above it.
  static LegacyListViewItem* entryRow(DuviZoviDlg& dialog)
  {
    return dialog.DuviZoviListView->getItemWithSmartName(NoteListView::kDuviZoviTimeEntry);
  }

  xcptref<WorkflowTask> task;
  xcptref<WorkflowProject> project;
  std::vector<char const*> linked;
};

TEST_F(DuviZoviDlgTest, OnlyTimeSlipsAreListedAndTheNewEntryRowComesLast)
{
  {
    DuviZoviDlg empty(xcptref<SmartObject>(task), inbox());
    EXPECT_EQ(empty.objectName(), "DuviZoviDlg");
    EXPECT_EQ(empty.windowTitle(), "Record time spent on task 'Prepare deed'");
    // Even without slips the list is not empty: the new-entry row is there, with dashes in its
    // other columns.
    EXPECT_THAT(rowTexts(*empty.DuviZoviListView), ElementsAre("New Entry|----------|----------|----------"));
    EXPECT_FALSE(empty.DeleteTimeSpent->isEnabled());
    EXPECT_FALSE(empty.DuviZoviDetails->isEnabled());
    empty.DuviZoviListView->setSelected(entryRow(empty), true);
    EXPECT_FALSE(empty.DeleteTimeSpent->isEnabled()) << "the new-entry row is no slip";
  }
  // Three notes that differ in their action; only the one with kDuviZoviEntry may show up in the
  // list.
  addNotes(taskNotes(), {{"20050502090000", ProgressNote::kDuviZoviEntry, 90, "Drafted", 20050502090000ull},
                         {"20050502100000", ProgressNote::kTimeRecorded, 30, "A plain note"},
                         {"20050502110000", ProgressNote::kTimeSheetEntry, 30, "A sheet entry"}});
  DuviZoviDlg dialog(xcptref<SmartObject>(task), inbox());
  std::vector<std::string> const rows = rowTexts(*dialog.DuviZoviListView);
  // One slip and the new-entry row.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_THAT(rows[0], HasSubstr("|1.50|jo|Drafted"));
  EXPECT_EQ(rows[1], "New Entry|----------|----------|----------");
  // The total counts the listed slip alone: 90 minutes are 1.50 hours, whereas all three notes
  // would give 150 minutes, or 2.50.
  EXPECT_EQ(dialog.DuviZoviListView->columnText(1), "Time Spent ( 1.50 Total Hours)");
  dialog.DuviZoviListView->setSelected(dialog.DuviZoviListView->firstChild(), true);
  EXPECT_TRUE(dialog.DeleteTimeSpent->isEnabled());
  EXPECT_TRUE(dialog.commands().detailsAction()->isEnabled());

  // The same dialog serves a project; its title tells which of the two it was given.
  DuviZoviDlg onProject(xcptref<SmartObject>(project), inbox());
  EXPECT_EQ(onProject.windowTitle(), "Record time spent on project 'Alpha'");
}

TEST_F(DuviZoviDlgTest, HoursTypedIntoTheNewEntryRowMakeASlipAndMoveOnToItsComments)
{
  DuviZoviDlg dialog(xcptref<SmartObject>(task), inbox());
  dialog.show();
  dialog.activateWindow();
  // Column 1 holds the hours, and 1.5 hours must be stored as 90 minutes.
  entryRow(dialog)->startRename(1);
  ASSERT_TRUE(typeIntoCell(*dialog.DuviZoviListView, "1.5"));
  xcptref<SmartObject> const notes = taskNotes();
  ASSERT_THAT(slipsOf(notes), ElementsAre("90 "));
  // The name is the time of making, 14:05:09 on 3 May 2005, so this lookup works only while the
  // test's clock stands at that second.
  xcptref<ProgressNote> const slip(notes->getChildWithName("20050503140509"));
  ASSERT_FALSE(slip.isNull()) << "named by the time of its making";
  EXPECT_EQ(slip->getAction(), ProgressNote::kDuviZoviEntry);
  EXPECT_EQ(slip->getNoteType(), ProgressNote::kTaskType);
  EXPECT_EQ(slip->getAddedBy(), "jo");
  EXPECT_EQ(rowTexts(*dialog.DuviZoviListView).back(), "New Entry|----------|----------|----------");
  // The editor for the comments opens from the event loop and not within the typing call, so
  // events must run until it appears.
  ASSERT_TRUE(runEventsUntil([&] { return renameEditor(*dialog.DuviZoviListView) != nullptr; }))
    << "the comments are asked for next";
  saveScreenshot(dialog, "comments-open");
  // The tags and the dash outside ASCII show that the text is neither read as markup nor damaged
  // on its way into the note.
  ASSERT_TRUE(typeIntoCell(*dialog.DuviZoviListView, QString::fromUtf8("Deed <b>drafted</b> – 1st copy")));
  EXPECT_THAT(slipsOf(notes), ElementsAre("90 Deed <b>drafted</b> – 1st copy")) << "kept as typed, not as markup";
  EXPECT_EQ(dialog.DuviZoviListView->selectedItem(), entryRow(dialog)) << "the row below is selected";
  EXPECT_THAT(sheetRequests(), IsEmpty());
  EXPECT_THAT(centre.putsFor("updateTask"), IsEmpty()) << "sent only on OK";
}

TEST_F(DuviZoviDlgTest, ClickingTheNewEntryRowMakesASlipAtOnceAndAsksForItsHours)
{
  DuviZoviDlg dialog(xcptref<SmartObject>(task), inbox());
  dialog.show();
  dialog.activateWindow();
  // Unlike hours typed into the row, a click makes the slip before any time is known, so it starts
  // with 0 minutes.
  dialog.DuviZoviListViewClicked(entryRow(dialog));
  xcptref<SmartObject> const notes = taskNotes();
  ASSERT_THAT(slipsOf(notes), ElementsAre("0 "));
  ASSERT_TRUE(runEventsUntil([&] { return renameEditor(*dialog.DuviZoviListView) != nullptr; }));

  // One text that is no number, one number far above the range and one below it. Each refusal
  // opens the editor again, and the next pass types into that editor.
  for (char const* bad : {"abc", "1e9", "-1"}) {
    SCOPED_TRACE(bad);
    // Cleared in each pass, so that exactly one message per refused text can be expected.
    asked.clear();
    ASSERT_TRUE(typeIntoCell(*dialog.DuviZoviListView, QString::fromLatin1(bad)));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_THAT(asked[0], HasSubstr("Invalid Entry: "));
    EXPECT_EQ(dialog.DuviZoviListView->firstChild()->text(1), "0.00");
    EXPECT_NE(renameEditor(*dialog.DuviZoviListView), nullptr) << "open again";
    EXPECT_THAT(slipsOf(notes), ElementsAre("0 "));
  }
  // The list still holds the message of the last pass, the one for "-1".
  EXPECT_EQ(asked[0], "Invalid Entry: The time spent must be from 0 to 100 hours.");
  // After three refusals a valid entry still reaches the same slip: 2 hours become 120 minutes,
  // and the total in the column header follows.
  ASSERT_TRUE(typeIntoCell(*dialog.DuviZoviListView, "2"));
  EXPECT_THAT(slipsOf(notes), ElementsAre("120 "));
  EXPECT_EQ(dialog.DuviZoviListView->columnText(1), "Time Spent ( 2.00 Total Hours)");
}

TEST_F(DuviZoviDlgTest, ReturnActsAsAClickOnTheCurrentRowAndEscapeCloses)
{
  DuviZoviDlg dialog(xcptref<SmartObject>(task), inbox());
  dialog.show();
  dialog.activateWindow();
  dialog.DuviZoviListView->setCurrentItem(entryRow(dialog));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // Sent to the dialog itself and not to the list, so the dialog's own key handling is what gets
  // tested.
  QApplication::sendEvent(&dialog, &enter);
  EXPECT_THAT(slipsOf(taskNotes()), ElementsAre("0 ")) << "as a click on the new-entry row";
  ASSERT_TRUE(runEventsUntil([&] { return renameEditor(*dialog.DuviZoviListView) != nullptr; }));
  // The first Escape goes to the open cell editor; the second one, sent to the dialog, closes it.
  QTest::keyClick(renameEditor(*dialog.DuviZoviListView), Qt::Key_Escape);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&dialog, &escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_THAT(centre.putsFor("updateTask"), IsEmpty()) << "nothing sent";
}

TEST_F(DuviZoviDlgTest, DetailsOpenTheSlipAndDeleteAsksNothing)
{
  xcptref<SmartObject> const notes = taskNotes();
  addNotes(notes, {{"20050502090000", ProgressNote::kDuviZoviEntry, 90, "Drafted"},
                   {"20050502100000", ProgressNote::kDuviZoviEntry, 30, "Filed"}});
  std::vector<std::string> opened;
  // Answers each dialog that opens, for Details and for New alike: it notes the hours shown, sets
  // them to 3 and presses OK. The cast to a reference throws if some other dialog appears.
  ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
    auto& entry = dynamic_cast<TimeSpentDlg&>(shown);
    opened.push_back(entry.objectName().toStdString() + " " + entry.mTimeSpentHours->text().toStdString());
    entry.mTimeSpentHours->setText("3");
    entry.TimeSpentOK->click();
  });
  DuviZoviDlg dialog(xcptref<SmartObject>(task), inbox());
  dialog.DuviZoviListView->setSelected(dialog.DuviZoviListView->firstChild(), true);
  dialog.DuviZoviDetails->click();
  // The slip of 90 minutes shows as 1 hour and 30 minutes, so the hours field reads 1.
  EXPECT_THAT(opened, ElementsAre("TimeSpentDlg 1"));
  // Only the hours were changed, so the 30 minutes stay: 3 times 60 plus 30 makes 210. The second
  // slip is untouched.
  EXPECT_THAT(slipsOf(notes), ElementsAre("210 Drafted", "30 Filed"));
  EXPECT_EQ(rowTexts(*dialog.DuviZoviListView).back(), "New Entry|----------|----------|----------");

  // The same answerer confirms the new entry, which brings the slips from two to three.
  dialog.NewTimeSpent->click();
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_EQ(slipsOf(notes).size(), 3u);

  dialog.DuviZoviListView->setSelected(dialog.DuviZoviListView->firstChild(), true);
  dialog.DeleteTimeSpent->click();
  EXPECT_THAT(asked, IsEmpty());
  EXPECT_EQ(slipsOf(notes).size(), 2u);
  // Two slips are left, and the new-entry row makes the third row.
  EXPECT_EQ(rowTexts(*dialog.DuviZoviListView).size(), 3u);
  EXPECT_FALSE(dialog.DeleteTimeSpent->isEnabled()) << "nothing selected any more";
  dialog.DuviZoviListView->setSelected(entryRow(dialog), true);
  // Triggers the command directly instead of the button, to show that it leaves the slips alone on
  // this row too.
  dialog.commands().deleteAction()->trigger();
  EXPECT_EQ(slipsOf(notes).size(), 2u) << "the new-entry row is no slip to delete";

  dialog.show();
  // The null item stands for a click on the empty part of the list; the menu must open there as
  // well.
  dialog.DuviZoviListViewContextMenuRequested(nullptr, dialog.mapToGlobal(QPoint(30, 60)), 0);
  auto* const menu = dialog.findChild<QMenu*>("DuviZoviPopup");
  ASSERT_NE(menu, nullptr);
  std::vector<std::string> texts;
  for (QAction* action : menu->actions())
    texts.push_back(action->text().toStdString());
  EXPECT_THAT(texts, ElementsAre("&New Entry", "View &Details", "De&lete Entry"));
  // The menu is still open at this point and is closed before the dialog goes out of scope.
  menu->close();
}

TEST_F(DuviZoviDlgTest, ACommentsCellLeftAsItWasKeepsTheWholeComments)
{
  xcptref<SmartObject> const notes = taskNotes();
  // The comments have two lines, so that storing the cell's text in their place would show as a
  // difference.
  addNotes(notes, {{"20050502090000", ProgressNote::kDuviZoviEntry, 90, "Drafted the deed\nand sent it to Ann"}});
  DuviZoviDlg dialog(xcptref<SmartObject>(task), inbox());
  dialog.show();
  dialog.activateWindow();
  LegacyListViewItem* const row = dialog.DuviZoviListView->firstChild();
  QString const preview = row->text(3);
  EXPECT_THAT(preview.toStdString(), HasSubstr("Drafted the deed"));
  row->startRename(3);
  // Typing the very text the cell already shows counts as no change; otherwise the preview would
  // replace the full comments.
  ASSERT_TRUE(typeIntoCell(*dialog.DuviZoviListView, preview));
  EXPECT_EQ(xcptref<ProgressNote>(notes->getChildWithName("20050502090000"))->getComments(),
            "Drafted the deed\nand sent it to Ann");
  // The row is fetched anew, so the test does not rely on the earlier item outliving the edit. A
  // text that differs from the preview does replace the whole comments, second line included.
  dialog.DuviZoviListView->firstChild()->startRename(3);
  ASSERT_TRUE(typeIntoCell(*dialog.DuviZoviListView, "Drafted"));
  EXPECT_THAT(slipsOf(notes), ElementsAre("90 Drafted"));
}

TEST_F(DuviZoviDlgTest, OKSendsTheTaskOrTheProjectWithItsSlips)
{
  addNotes(taskNotes(), {{"20050502090000", ProgressNote::kDuviZoviEntry, 90, "Drafted"}});
  {
    DuviZoviDlg dialog(xcptref<SmartObject>(task), inbox());
    dialog.show();
    dialog.DuviZoviOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  std::vector<WorkflowCentreStandIn::Put> const tasks = centre.putsFor("updateTask");
  ASSERT_EQ(tasks.size(), 1u);
  // The request names the task by its id, and the data sent with it includes the slip's comments.
  EXPECT_THAT(tasks[0].query, HasSubstr("&id=000000502"));
  EXPECT_THAT(tasks[0].imported, HasSubstr("Drafted"));

  // A project changed meanwhile is overwritten only when the member agrees.
  centre.conflict("updateProjectDetails");
  // Records the caption of each question and declines, so that the first OK ends without
  // overwriting.
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back(question.caption.toStdString());
    return ModalQuestion::Answer{QMessageBox::No, 1, {}};
  });
  DuviZoviDlg onProject(xcptref<SmartObject>(project), inbox());
  onProject.show();
  onProject.DuviZoviOK->click();
  EXPECT_THAT(asked, ElementsAre(WorkflowProject::kProjectModified));
  EXPECT_TRUE(onProject.isVisible()) << "declined: the dialog stays";
  // Agrees from here on and no longer records the questions.
  ModalQuestion::SetAnswerer([](ModalQuestion const&) { return ModalQuestion::Answer{QMessageBox::Yes, 0, {}}; });
  onProject.DuviZoviOK->click();
  EXPECT_EQ(onProject.result(), QDialog::Accepted);
  std::vector<std::string> queries = centre.queriesFor("updateProjectDetails");
  // The declined OK sent one request. The second OK sent one that met the conflict again and,
  // after the Yes, another with the overwrite flag, which is the last of the three.
  ASSERT_EQ(queries.size(), 3u);
  EXPECT_THAT(queries[2], HasSubstr("&id=1001"));
  EXPECT_THAT(queries[2], HasSubstr("&overwrite=1"));
}

TEST_F(DuviZoviDlgTest, HelpAndTheInboxOpenerBelongToTheTimeSlips)
{
  // Receives the help page's address in place of a real browser; only the end of the address is
  // compared, so the place of the help files does not matter.
  RecordingBrowser browser;
  {
    DuviZoviDlg dialog(xcptref<SmartObject>(task), inbox());
    dialog.TimeSpentHelp->click();
  }
  EXPECT_THAT(browser.readAll(), ::testing::EndsWith("/VedureraZeraruv/duviZovi.html"));

  std::vector<std::string> opened;
  // Rejects the dialog as soon as it is shown, so that the opener returns; the text noted before
  // that tells which dialog it was and for which task.
  ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
    opened.push_back(shown.objectName().toStdString() + " " + shown.windowTitle().toStdString());
    shown.reject();
  });
  // The opener is a callable that can be empty, so it is checked before the call.
  ASSERT_TRUE(bool(TaskDialogOpeners::Get().timeSlips));
  TaskDialogOpeners::Get().timeSlips(xcptref<SmartObject>(task), inbox());
  EXPECT_THAT(opened, ElementsAre("DuviZoviDlg Record time spent on task 'Prepare deed'"));
}

} // namespace
