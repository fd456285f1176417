// The progress-note list on real stored notes: time and comment columns, totals, filters, the
// date sort, the "New Entry" row, the notes' HTML and the time-spent dialog wrappers.
#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/tests/InboxTestSupport.h"

#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTextEdit>

#include <gmock/gmock.h>

namespace
{
// Fixture with a five-column list and an empty folder of notes. Adding a note changes only the
// folder: the list shows it after CopyFromToList or one of the dialog wrappers has filled the rows
// again.
class NoteListViewTest : public InboxTest
{
protected:
  void SetUp() override
  {
    InboxTest::SetUp();
    for (char const* title : {"Date", "Type", "Comments", "Time Spent (0.0 total)", "Resource"})
      notesList.addColumn(title, 140);
    // With sorting off, rows keep the order in which the notes were added, which most expected
    // columns here rely on.
    notesList.setSorting(-1);
    notes = folder("notes", base);
  }

  void TearDown() override
  {
    // The factory is static and may hold a lambda that captures a test's locals by reference, so
    // it has to be gone before the next test runs.
    NoteListView::SetTimeSpentDialogFactory(nullptr);
    InboxTest::TearDown();
  }

  xcptref<ProgressNote> addNote(char const* name, ProgressNote::Action action, uint64_t date, char const* comments,
                                double minutes, xcptref<SmartObject> const& under = {})
  {
    SmartTransaction making(session);
    PTime when;
    when.setDateTime(date);
    xcptref<ProgressNote> const note(new ProgressNote(nullptr, action, when, comments, minutes, "jo"));
    // Without a parent of its own the note goes into the shared folder, where its name should
    // differ from those of the other notes.
    modify(under ? under : notes)->addChild(name, note);
    return note;
  }

  std::vector<std::string> column(int index)
  {
    std::vector<std::string> texts;
    for (LegacyListViewItem* row = notesList.firstChild(); row; row = row->itemBelow())
      texts.push_back(row->text(index).toStdString());
    return texts;
  }

  NoteListView notesList;
  xcptref<SmartObject> notes;
};
} // namespace

TEST_F(NoteListViewTest, NotesShowHoursPreviewsAndTheirTotal)
{
  addNote("a", ProgressNote::kTimeRecorded, 20260301090000ull, "<p>First line</p><p>second line</p>", 90.0);
  addNote("b", ProgressNote::kDuviZoviEntry, 20260302090000ull, "   ", 60.0);
  addNote("c", ProgressNote::kTaskClosed, 20260303090000ull, nullptr, 0.0);
  // -1 takes the notes of every action; an action's own value, as further down, keeps only the
  // notes of that action.
  NoteListView::CopyFromToList(notes, &notesList, inbox(), -1);
  notesList.resize(760, 160);
  notesList.show();
  QApplication::processEvents();
  saveScreenshot(notesList, "notes");

  // Stored minutes are shown as hours: 90 becomes 1.50 and 60 becomes 1.00, while a note without
  // time shows dashes instead of 0.00.
  EXPECT_EQ(column(3), (std::vector<std::string>{"1.50", "1.00", "-----"}));
  // The first note has a second paragraph, so its preview ends in dots. Blanks alone and a null
  // comment both count as no comment.
  EXPECT_EQ(column(2), (std::vector<std::string>{"First line...", "(no comments)", "(no comments)"}));
  EXPECT_EQ(column(4), (std::vector<std::string>{"jo", "jo", "jo"}));
  // The total replaces the column's title: 1.50 + 1.00 + 0 = 2.50.
  EXPECT_EQ(notesList.columnText(3), "Time Spent ( 2.50 Total Hours)");
  EXPECT_EQ(notesList.columnAlignment(3), int(Qt::AlignRight));
  LegacyListViewItem* const first = notesList.firstChild();
  EXPECT_TRUE(first->renameEnabled(2));
  EXPECT_TRUE(first->renameEnabled(3));
  EXPECT_FALSE(first->renameEnabled(4));
  ASSERT_NE(first->pixmap(0), nullptr);

  // Copying again replaces rows and total instead of adding to them: only note b has this action,
  // so its 1.00 is all that remains.
  NoteListView::CopyFromToList(notes, &notesList, inbox(), ProgressNote::kDuviZoviEntry);
  EXPECT_EQ(column(3), (std::vector<std::string>{"1.00"}));
  EXPECT_EQ(notesList.columnText(3), "Time Spent ( 1.00 Total Hours)");
  // A null folder clears the list and resets the total, so no rows of the previous folder stay
  // behind.
  NoteListView::CopyFromToList(nullptr, &notesList, inbox(), -1);
  EXPECT_EQ(notesList.getCount(), 0u);
  EXPECT_EQ(notesList.columnText(3), "Time Spent ( 0.00 Total Hours)");
}

// The preview is the first line cut at 60 characters, with dots whenever something is left out, be
// it by the cut or because more lines follow.
TEST_F(NoteListViewTest, CommentPreviewsKeepSixtyCharactersOfTheFirstLine)
{
  std::string const sixty(60, 'x');
  struct Case
  {
    std::string stored;
    std::string preview;
  };
  // 61 characters lose the last one and gain dots, while exactly 60 stay whole. In the last case
  // the accented letter takes two bytes but counts as one character: the word and its blank are 5
  // characters, and 55 more make 60. Counting bytes would keep one letter too few.
  std::vector<Case> const cases = {
    {"<p>one</p><p>two</p>", "one..."},
    {sixty + "y", sixty + "..."},
    {sixty, sixty},
    {"<p>" + std::string(70, 'z') + "</p><p>two</p>", std::string(60, 'z') + "..."},
    {"      ", "(no comments)"},
    {"", "(no comments)"},
    {"caf\xC3\xA9 " + std::string(58, 'e'), "caf\xC3\xA9 " + std::string(55, 'e') + "..."},
  };
  int n = 0;
  for (Case const& c : cases) {
    xcptref<ProgressNote> const note =
      addNote(std::to_string(n++).c_str(), ProgressNote::kTimeRecorded, 20260301090000ull, c.stored.c_str(), 0.0);
    EXPECT_EQ(notesList.getCommentText(note, "Comments").getConst(), c.preview) << c.stored;
  }
}

// The notes are added as December, February, September, which is not their date order, so the
// expected order can only come from sorting. It has to go by the time itself: as plain text, a
// date written 12/01 would come before one written 2/15.
TEST_F(NoteListViewTest, TheDateColumnSortsChronologicallyInEveryTimeFormat)
{
  addNote("a", ProgressNote::kTimeRecorded, 20261201090000ull, "December", 0.0);
  addNote("b", ProgressNote::kTimeRecorded, 20260215180000ull, "February", 0.0);
  addNote("c", ProgressNote::kTimeRecorded, 20260930070000ull, "September", 0.0);
  for (uint8_t format = 0; format < 4; ++format) {
    // The format is set before the list is filled again, so the rows of each round are made under
    // it.
    MemberProfile::SetTimeFormat(session, "jo", format);
    NoteListView::CopyFromToList(notes, &notesList, inbox(), -1);
    EXPECT_EQ(column(2), (std::vector<std::string>{"December", "February", "September"}));
    notesList.setSorting(0, true);
    notesList.sort();
    EXPECT_EQ(column(2), (std::vector<std::string>{"February", "September", "December"})) << int(format);
    // Sorting goes off again so that the next round starts from the order of adding, which its
    // first check expects.
    notesList.setSorting(-1);
  }
}

TEST_F(NoteListViewTest, IconsFollowTheActionAndTheProjectOrTask)
{
  struct Case
  {
    unsigned action;
    char const* image;
  };
  // 200 gets the same image as 11, 19 and 24, so even a number far above the others yields an icon
  // name rather than null.
  for (Case const& c : std::vector<Case>{{0, "form.png"}, {1, "duviZovi.png"}, {2, "duviZovi.png"},
                                         {11, "noteTaskWithError.png"}, {19, "noteTaskWithError.png"},
                                         {23, "subProject.png"}, {24, "noteTaskWithError.png"},
                                         {200, "noteTaskWithError.png"}})
    EXPECT_STREQ(NoteListView::NoteIconName(c.action), c.image) << c.action;

  NoteListView sheet;
  for (char const* title : {"Comments", "Time Spent", "Project/Task"})
    sheet.addColumn(title, 120);
  sheet.setSorting(-1);
  xcptref<ProgressNote> const forProject = addNote("a", ProgressNote::kTimeSheetEntry, 20260301090000ull, "p", 30);
  xcptref<ProgressNote> const forTask = addNote("b", ProgressNote::kTimeSheetEntry, 20260301100000ull, "t", 30);
  addNote("c", ProgressNote::kTimeSheetEntry, 20260301110000ull, "none", 30);
  {
    SmartTransaction changing(session);
    modify(forProject)->setProjectName("Estate");
    modify(forProject)->setTaskName("Draft");
    modify(forTask)->setTaskName("Draft");
  }
  NoteListView::CopyFromToList(notes, &sheet, inbox(), -1);
  std::vector<std::string> names;
  std::vector<QImage> icons;
  for (LegacyListViewItem* row = sheet.firstChild(); row; row = row->itemBelow()) {
    names.push_back(row->text(2).toStdString());
    icons.push_back(imageOf(row->pixmap(2)));
  }
  // The first note has both a project and a task name and shows the project, so the project takes
  // precedence. The second has only a task name, and the third has neither, which gives dashes and
  // no icon.
  EXPECT_EQ(names, (std::vector<std::string>{"Estate", "Draft", "----------"}));
  EXPECT_EQ(icons[0], QtMIMEfactory::GetPixmap("project.png").toImage());
  EXPECT_EQ(icons[1], QtMIMEfactory::GetPixmap("assignedTask.png").toImage());
  EXPECT_TRUE(icons[2].isNull());
}

TEST_F(NoteListViewTest, TheNewEntryRowOfATimeSlipList)
{
  NoteListView slips;
  for (char const* title : {"Date", "Time Spent", "Resource", "Comments"})
    slips.addColumn(title, 100);
  slips.setSorting(-1);
  addNote("a", ProgressNote::kDuviZoviEntry, 20260301090000ull, "worked", 30);
  NoteListView::CopyFromToList(notes, &slips, inbox(), -1);
  NoteListView::AddNewNoteItem(&slips);
  // The second call adds nothing: the stored note and a single entry row make the 2 rows counted
  // below.
  NoteListView::AddNewNoteItem(&slips);
  ASSERT_EQ(slips.getCount(), 2u);
  LegacyListViewItem* const entry = slips.lastItem();
  EXPECT_EQ(rowTexts(slips)[1], "New Entry|----------|----------|----------");
  // Only the time (column 1) and the comments (column 3) can be typed into; date and resource stay
  // fixed.
  EXPECT_FALSE(entry->renameEnabled(0));
  EXPECT_TRUE(entry->renameEnabled(1));
  EXPECT_FALSE(entry->renameEnabled(2));
  EXPECT_TRUE(entry->renameEnabled(3));
  // The entry row has an object behind it just as the others do, but its name is DuviZoviEntry,
  // where the stored note's is "a".
  xcptref<SmartObject> const note = SmartListView::ObjectOf(entry);
  ASSERT_TRUE(note);
  XString name;
  note->getName(name);
  EXPECT_STREQ(name, "DuviZoviEntry");
}

// Two kinds of text meet in the HTML. The name of who added the note is plain text, so its angle
// brackets must come out as entities. The comments are markup and stay markup, but a link keeps
// its address only for some schemes: https and Vesk stay here, javascript and file go, and the
// words of the link remain readable.
TEST_F(NoteListViewTest, NoteHTMLEscapesPlainTextAndKeepsOnlySafeLinks)
{
  xcptref<ProgressNote> const note = addNote(
    "a", ProgressNote::kTimeRecorded, 20260301090000ull,
    "<p>See <a href=\"https://example.com/x\">the page</a>, <a href=\"Vesk://item/1\">the file</a> and "
    "<a href=\"javascript:alert(1)\">this</a> or <a href=\"file:///etc/passwd\">that</a></p>",
    0.0);
  {
    SmartTransaction changing(session);
    modify(note)->setAddedBy("<b>eve</b>");
  }
  XString html;
  NoteListView::AddToDisplayStr(note, html, inbox(), false);
  std::string const text = html.getConst();
  EXPECT_THAT(text, ::testing::StartsWith("<DL><DT><B>"));
  EXPECT_THAT(text, ::testing::HasSubstr("&lt;b&gt;eve&lt;/b&gt;</B></DT><DD>"));
  EXPECT_THAT(text, ::testing::HasSubstr("href=\"https://example.com/x\""));
  EXPECT_THAT(text, ::testing::HasSubstr("href=\"Vesk://item/1\""));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("javascript")));
  EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("file:")));
  EXPECT_THAT(text, ::testing::HasSubstr("this"));
  EXPECT_THAT(text, ::testing::EndsWith("</DD></DL><BR>"));

  NoteListView::CopyFromToList(notes, &notesList, inbox(), -1);
  QTextEdit pane;
  // With no row selected the pane shows a prompt; once a row is selected, the same call shows that
  // note's comments.
  NoteListView::SelectNotes(&notesList, &pane, inbox());
  EXPECT_EQ(pane.toPlainText(), "(Select Note(s) from above to view note details)");
  notesList.setSelected(notesList.firstChild(), true);
  NoteListView::SelectNotes(&notesList, &pane, inbox());
  EXPECT_THAT(pane.toPlainText().toStdString(), ::testing::HasSubstr("See the page"));
}

TEST_F(NoteListViewTest, NoteHTMLReadsNoFileThatTheNotesBackgroundsName)
{
  UntouchedFiles untouched;
  std::string const comments = untouched.backgroundsPage(TestFolder::make("named"));
  xcptref<ProgressNote> const note =
    addNote("a", ProgressNote::kTimeRecorded, 20260301090000ull, comments.c_str(), 0.0);
  XString html;
  NoteListView::AddToDisplayStr(note, html, inbox(), false);
  // The cell's text has to come through, since an empty result would also open no files and pass
  // the next check.
  EXPECT_THAT(html.getConst(), ::testing::HasSubstr("cell"));
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST_F(NoteListViewTest, NewNotesGoThroughTheTimeSpentDialog)
{
  // No factory is set yet, so there is no dialog to run and NewNote reports that nothing was
  // added.
  EXPECT_FALSE(NoteListView::NewNote(notes, &notesList, inbox(), ProgressNote::kTimeRecorded, -1, true, nullptr, false));

  std::vector<NoteListView::TimeSpentRequest> requests;
  // Takes the place of the real dialog: it records each request and returns a bare dialog whose
  // fields carry the object names that the checks below look up.
  NoteListView::SetTimeSpentDialogFactory([&](NoteListView::TimeSpentRequest const& request) {
    requests.push_back(request);
    auto* const dialog = new QDialog();
    for (char const* name : {"mTimeSpentDate", "mTimeSpentHours", "mTimeSpentMinutes"})
      (new QLineEdit(dialog))->setObjectName(name);
    return dialog;
  });
  // Both flags start as the opposite of what is expected, so the checks fail if the answerer never
  // runs.
  bool hoursHidden = false, dateEnabled = true;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    // isHidden tells whether the field itself was hidden; isVisible would also be false for any
    // child of a dialog that is not on screen.
    hoursHidden = dialog.findChild<QWidget*>("mTimeSpentHours")->isHidden();
    dateEnabled = dialog.findChild<QWidget*>("mTimeSpentDate")->isEnabled();
    // What the dialog would store.
    addNote("new", ProgressNote::kTimeRecorded, 20260310110000ull, "typed", 15.0);
    dialog.accept();
  });
  EXPECT_TRUE(NoteListView::NewNote(notes, &notesList, inbox(), ProgressNote::kTimeRecorded, -1, true, "Draft", true));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_STREQ(requests[0].caption, "Draft");
  EXPECT_FALSE(requests[0].existingNote);
  EXPECT_TRUE(hoursHidden);
  EXPECT_FALSE(dateEnabled);
  // The list was empty before the call, so this one row shows that NewNote filled it again after
  // the dialog was accepted.
  EXPECT_EQ(notesList.getCount(), 1u);

  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) { dialog.reject(); });
  // This is the note that the answerer stored during the accepted dialog above.
  xcptref<ProgressNote> const existing(notes->getChildWithName("new"));
  // Rejecting gives false, yet the request was still made: the last one recorded carries the note
  // to view, where NewNote's had existingNote false.
  EXPECT_FALSE(NoteListView::ViewNote(notes, existing, &notesList, inbox(), ProgressNote::kTimeRecorded));
  EXPECT_TRUE(requests.back().existingNote);
  EXPECT_TRUE(requests.back().note == existing);
}
