// The time records' forms and the "Record Time Spent" dialog: the time of a note shown in and
// stored from the fields, a new note named by the time of its making, a range that ends before
// it starts, the work timer, a time-sheet entry chosen from jo's tasks and projects with the
// location of their related items, and the note list that opens the dialog.
#include "workflow/inbox/tests/InboxWindowsTestSupport.h"

#include "workflow/inbox/DuviZoviDlgBase.h"
#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/TimeSpentDlg.h"
#include "workflow/inbox/TaskStatusDlg.h"

#include "controls/LegacyListView.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "network/tests/RecordingBrowser.h"
#include "objects/model/SmartRoot.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QtTest/QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

// The fields that the statics work on, as another window has them.
struct TimeFields
{
  // These widgets have no parent, so Qt doesn't make the two radio buttons exclude one another.
  // LoadTimeSpent therefore has to set both states itself, and the first test checks both.
  QRadioButton hoursRadio;
  QRadioButton rangeRadio;
  QLineEdit hours;
  QLineEdit minutes;
  QTimeEdit start;
  QTimeEdit end;

  void load(xcptref<ProgressNote> const& note)
  {
    TimeSpentDlg::LoadTimeSpent(note, &hoursRadio, &rangeRadio, &hours, &minutes, &start, &end);
  }
  // The time fields hold no date, so day supplies the one that a range's start is stored with. The
  // result tells whether the fields were accepted.
  bool store(xcptref<ProgressNote> const& note, PTime const& day, bool useHours)
  {
    return TimeSpentDlg::SetTimeSpent(note, day, useHours, &hours, &minutes, &start, &end);
  }
};

// Gives each test a task, a project and a day's sheet under the session's root, each with a
// container for notes, and a clock that stands still. Dialogs are built on one of the three
// containers, and the tests then look there for the notes that OK has made.
class TimeSpentDlgTest : public InboxWindowsTest
{
protected:
  void SetUp() override
  {
    InboxWindowsTest::SetUp();
    // The timer's start is static and outlives a dialog. With a time left in it by an earlier
    // test, a new note's dialog would open on the range instead of on hours and minutes.
    TaskStatusDlg::MstartTime.setToTime0();
    // The clock stands at 14:05:09 on 3 May 2005, which is where the name "20050503140509"
    // expected of new notes comes from.
    setClock(20050503140509ull);
    // Covers all the changes down to the end of SetUp, so the objects are in place before a test
    // opens a transaction of its own.
    SmartTransaction making(session);
    task = new WorkflowTask();
    modify(task)->setTaskName("Survey");
    modify(session.getRoot())->addChild("TimeSpentTask", xcptref<SmartObject>(task));
    taskNotes = modify(task)->getNotesNoFail();
    project = new WorkflowProject();
    modify(project)->setProjectName("Alpha");
    modify(session.getRoot())->addChild("TimeSpentProject", xcptref<SmartObject>(project));
    projectNotes = modify(project)->getNotesNoFail();
    sheet = new SmartObject();
    modify(session.getRoot())->addChild("20050503", sheet);
    sheetNotes = new SmartObject();
    modify(sheet)->addChild("Notes", sheetNotes);
  }

  // Undoes SetUp: the static timer and the clock override first, since both would reach into later
  // tests, then the objects. The objects are unlinked from the root before they are shattered, and
  // the inner block ends the transaction before the base class tears down.
  void TearDown() override
  {
    TaskStatusDlg::MstartTime.setToTime0();
    PTime::ClearClockOverride();
    {
      SmartTransaction breaking(session);
      for (char const* name : {"TimeSpentTask", "TimeSpentProject", "20050503"})
        modify(session.getRoot())->deleteChild(name);
      // The task and the project are converted so that the list has one element type; sheet
      // already is a reference to SmartObject.
      for (xcptref<SmartObject> const& made : {xcptref<SmartObject>(task), xcptref<SmartObject>(project), sheet})
        modify(made)->shatter();
      // Loose notes hang under no container, so this list is the fixture's way of finding them
      // again.
      for (xcptref<ProgressNote> const& made : loose)
        modify(made)->shatter();
    }
    InboxWindowsTest::TearDown();
  }

  // Takes local time written as the digits of year, month, day, hour, minute and second, and
  // converts it because the override is given in UTC. Expected values can thus be written in local
  // time.
  static void setClock(uint64_t local)
  {
    PTime at;
    at.setDateTime(local);
    PTime::SetClockOverride(at.getUTC());
  }

  static PTime localTime(uint64_t local)
  {
    PTime at;
    at.setDateTime(local);
    return at;
  }

  // A note linked nowhere: minutes spent, and a start time (0: none).
  xcptref<ProgressNote> looseNote(double minutes, uint64_t start = 0)
  {
    SmartTransaction making(session);
    xcptref<ProgressNote> const made(new ProgressNote());
    modify(made)->setTimeSpent(minutes);
    if (start)
      modify(made)->setStartTime(localTime(start));
    // Remembered for TearDown, as no container leads to this note.
    loose.push_back(made);
    return made;
  }

  // A note under notes, named name.
  xcptref<ProgressNote> storedNote(xcptref<SmartObject> const& notes, char const* name, double minutes,
                                   uint64_t date, ProgressNote::Type type = ProgressNote::kTaskType)
  {
    // Sets neither an action nor a start time. Tests rely on that: the action still reads kManual
    // until a dialog stores another, and the time is shown as hours and minutes, not as a range.
    SmartTransaction making(session);
    xcptref<ProgressNote> const made(new ProgressNote());
    modify(made)->setTimeSpent(minutes);
    modify(made)->setDate(localTime(date));
    modify(made)->setComments("Earlier words");
    modify(made)->setNoteType(type);
    modify(notes)->addChild(name, xcptref<SmartObject>(made));
    return made;
  }

  static std::vector<std::string> names(xcptref<SmartObject> const& notes) { return childNames(notes, nullptr); }

  // Puts the state of the time fields into one string, such as "0:00 range 13:00-14:05". Tests
  // that don't care about the range cut it to ten characters, the length of "1:30 hours".
  static std::string shown(TimeSpentDlg& dialog)
  {
    return dialog.mTimeSpentHours->text().toStdString() + ":" + dialog.mTimeSpentMinutes->text().toStdString() +
           (dialog.mTimeSpentRangeRadio->isChecked() ? " range " : " hours ") +
           dialog.mTimeSpentRangeStart->time().toString("hh:mm").toStdString() + "-" +
           dialog.mTimeSpentRangeEnd->time().toString("hh:mm").toStdString();
  }

  xcptref<WorkflowTask> task;
  xcptref<SmartObject> taskNotes;
  xcptref<WorkflowProject> project;
  xcptref<SmartObject> projectNotes;
  xcptref<SmartObject> sheet;
  xcptref<SmartObject> sheetNotes;
  // Notes made by looseNote, kept until TearDown shatters them.
  std::vector<xcptref<ProgressNote>> loose;
};

TEST_F(TimeSpentDlgTest, AStoredTimeIsShownAsHoursAndMinutesOrAsItsRange)
{
  struct Case
  {
    double minutes;
    uint64_t start;
    char const* hours;
    char const* mins;
    bool range;
    char const* from;
    char const* to;
  };
  // A start time selects the range display. 119.8 minutes from 09:00:12 show as 1:59 and end at
  // 10:59: the fraction of a minute and the seconds of the start are dropped before adding, where
  // exact sums would reach 11:00. 600 minutes from 23:30 run past midnight to 09:30. A negative
  // time shows as 0:00, and minutes are padded to two digits while hours are not.
  for (Case const& c : std::vector<Case>{{90, 0, "1", "30", false, "", ""},
                                         {5, 0, "0", "05", false, "", ""},
                                         {0, 0, "0", "00", false, "", ""},
                                         {119.8, 20050503090012ull, "1", "59", true, "09:00", "10:59"},
                                         {600, 20050503233000ull, "10", "00", true, "23:30", "09:30"},
                                         {-30, 0, "0", "00", false, "", ""}}) {
    SCOPED_TRACE(c.minutes);
    TimeFields fields;
    // A time that no case expects, so that a range field which was left alone can be told from one
    // that was written.
    fields.start.setTime(QTime(1, 2));
    fields.end.setTime(QTime(1, 2));
    fields.load(looseNote(c.minutes, c.start));
    EXPECT_EQ(fields.hours.text(), c.hours);
    EXPECT_EQ(fields.minutes.text(), c.mins);
    EXPECT_EQ(fields.rangeRadio.isChecked(), c.range);
    EXPECT_EQ(fields.hoursRadio.isChecked(), !c.range);
    if (c.range) {
      EXPECT_EQ(fields.start.time().toString("hh:mm"), c.from);
      // The note starts at 12 seconds past the minute, but the field gets the whole minute.
      EXPECT_EQ(fields.start.time().second(), 0);
      EXPECT_EQ(fields.end.time().toString("hh:mm"), c.to);
    } else {
      EXPECT_EQ(fields.start.time(), QTime(1, 2)) << "left alone";
    }
  }
  // A null note must leave the fields as they are: the 7 typed beforehand is still there after
  // loading.
  TimeFields untouched;
  untouched.hours.setText("7");
  untouched.load(xcptref<ProgressNote>());
  EXPECT_EQ(untouched.hours.text(), "7");
}

TEST_F(TimeSpentDlgTest, TheFieldsTimeIsStoredInMinutes)
{
  PTime const day = localTime(20050503000000ull);
  struct Case
  {
    char const* name;
    bool useHours;
    char const* hours;
    char const* minutes;
    QTime from;
    QTime to;
    bool stored;
    double spent;
    uint64_t start; // the note's start time afterwards, local
    char const* refusal;
  };
  // Every note starts out with 45 minutes and a start at 08:00, so a refusal shows as both values
  // unchanged. Blank fields count as zero and blanks around a number are ignored: " 01 " with no
  // minutes gives 60. "1" and "-5" are refused although their sum would be a positive 55. A range
  // is measured to the second, so 30 seconds are 0.5 minutes, and it also replaces the start time,
  // which hours and minutes leave alone.
  std::vector<Case> const cases = {
    {"hours and minutes", true, "2", "5", {}, {}, true, 125, 20050503080000ull, nullptr},
    {"padded and blank", true, " 01 ", "", {}, {}, true, 60, 20050503080000ull, nullptr},
    {"empty", true, "", "", {}, {}, true, 0, 20050503080000ull, nullptr},
    {"letters", true, "2a", "5", {}, {}, false, 45, 20050503080000ull,
     "Invalid Time: The hours and minutes of the time spent must be whole numbers."},
    {"negative", true, "1", "-5", {}, {}, false, 45, 20050503080000ull,
     "Invalid Time: The hours and minutes of the time spent must be whole numbers."},
    {"half a minute", false, "", "", QTime(9, 0, 0), QTime(9, 0, 30), true, 0.5, 20050503090000ull, nullptr},
    {"an hour", false, "", "", QTime(9, 15), QTime(10, 15), true, 60, 20050503091500ull, nullptr},
    {"reversed", false, "", "", QTime(10, 0), QTime(9, 0), false, 45, 20050503080000ull,
     "Time Conflict: You cannot have a start time that is later than your end time."},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The messages gather in the fixture, so those of the case before must go first.
    asked.clear();
    xcptref<ProgressNote> const note = looseNote(45, 20050503080000ull);
    TimeFields fields;
    fields.hours.setText(c.hours);
    fields.minutes.setText(c.minutes);
    fields.start.setTime(c.from);
    fields.end.setTime(c.to);
    bool stored = false;
    {
      // SetTimeSpent works inside a transaction opened by its caller. The block ends it before the
      // checks read the note.
      SmartTransaction storing(session);
      stored = fields.store(note, day, c.useHours);
    }
    EXPECT_EQ(stored, c.stored);
    EXPECT_DOUBLE_EQ(note->getTimeSpent(), c.spent);
    PTime start;
    note->getStartTime(start);
    EXPECT_EQ(start.getDateTime(), c.start);
    if (c.refusal)
      EXPECT_THAT(asked, ElementsAre(c.refusal));
    else
      EXPECT_TRUE(asked.empty());
  }
}

TEST_F(TimeSpentDlgTest, TheFieldsTakeOnlyTwoDigitsInRange)
{
  TimeSpentDlg dialog(taskNotes, inbox(), ProgressNote::kDuviZoviEntry, nullptr);
  // Shown first so that the fields can take the focus and the typed keys.
  dialog.show();
  struct Case
  {
    QLineEdit* field;
    char const* typed;
    char const* kept;
  };
  // A refused character is skipped and typing goes on: "1x2" leaves 12. A third digit finds no
  // room, so "345" leaves 34. The order matters, because the last text kept in each field is what
  // OK stores below.
  for (Case const& c : std::vector<Case>{{dialog.mTimeSpentHours, "-7", "7"},
                                         {dialog.mTimeSpentHours, "1x2", "12"},
                                         {dialog.mTimeSpentHours, "345", "34"},
                                         {dialog.mTimeSpentMinutes, "-", ""},
                                         // Out of range but two digits: counted as minutes.
                                         {dialog.mTimeSpentMinutes, "75", "75"},
                                         {dialog.mTimeSpentMinutes, "59", "59"}}) {
    SCOPED_TRACE(c.typed);
    c.field->clear();
    c.field->setFocus();
    // Real key events are sent because setText would bypass a validator on the field.
    QTest::keyClicks(c.field, QString::fromLatin1(c.typed));
    EXPECT_EQ(c.field->text(), c.kept);
  }
  // The fields now hold 34 and 59, so the note gets 34 * 60 + 59 = 2099 minutes. Hours are not
  // capped at a day's 24.
  dialog.TimeSpentOK->click();
  EXPECT_DOUBLE_EQ(xcptref<ProgressNote>(taskNotes->getChildWithName("20050503140509"))->getTimeSpent(),
                   34 * 60 + 59);
}

TEST_F(TimeSpentDlgTest, TheBareFormsShowTodayAndRunTheirButtons)
{
  TimeSpentDlgBase entry;
  EXPECT_EQ(entry.objectName(), "TimeSpentDlgBase");
  EXPECT_EQ(TimeSpentDlgBase(nullptr, "named").objectName(), "named");
  EXPECT_EQ(entry.windowTitle(), "Record Time Spent");
  // Today and now come from the overridden clock, which SetUp has set.
  EXPECT_EQ(entry.mTimeSpentDate->date(), QDate(2005, 5, 3));
  EXPECT_EQ(entry.mTimeSpentTime->time(), QTime(14, 5, 9));
  EXPECT_TRUE(entry.mTimeSpentHoursRadio->isChecked());
  EXPECT_FALSE(entry.mTimeSpentRangeRadio->isChecked());
  EXPECT_EQ(entry.mTimeSpentHoursRadio->text(), "Time Spent (hours:minutes):");
  for (QLineEdit* field : {entry.mTimeSpentHours, entry.mTimeSpentMinutes}) {
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(field->maxLength(), 2);
  }
  EXPECT_FALSE(entry.mTimeSpentType->isEnabled());
  EXPECT_EQ(entry.mTimeSpentType->count(), 0);
  // The designed size is a lower bound: where the fonts or the style need more room, the minimum
  // size hint wins. The exact size can therefore differ between machines without failing here.
  EXPECT_EQ(entry.size(), QSize(386, 329).expandedTo(entry.minimumSizeHint()));
  entry.show();
  saveScreenshot(entry, "TimeSpentDlgBase");
  entry.TimeSpentOK->click();
  EXPECT_EQ(entry.result(), QDialog::Accepted);

  DuviZoviDlgBase slips;
  EXPECT_EQ(slips.objectName(), "DuviZoviDlgBase");
  EXPECT_EQ(slips.windowTitle(), "Time Slip - (Time spent on this task)");
  EXPECT_EQ(slips.size(), QSize(642, 491).expandedTo(slips.minimumSizeHint()));
  std::vector<std::string> columns;
  for (int column = 0; column < slips.DuviZoviListView->columns(); ++column)
    columns.push_back(slips.DuviZoviListView->columnText(column).toStdString());
  EXPECT_THAT(columns, ElementsAre("Date", "Time Spent", "Resource", "Comments"));
  // The comparison is exact, so the blank at the end of the tool tip counts.
  EXPECT_EQ(slips.DuviZoviDetails->toolTip(), "Details ");
  slips.show();
  saveScreenshot(slips, "DuviZoviDlgBase");

  std::vector<std::string> opened;
  // Stands in for the user whenever a modal dialog opens. It has to close the dialog, or the click
  // that opened it would not return.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    opened.push_back(dialog.objectName().toStdString() + " " + dialog.windowTitle().toStdString() +
                     (dialog.isModal() ? " modal" : ""));
    dialog.reject();
  });
  slips.NewTimeSpent->click();
  EXPECT_THAT(opened, ElementsAre("TimeSpentDlgBase Record Time Spent modal"));
  // These three buttons must open nothing, so the count of opened dialogs stays at the one from
  // New.
  for (QPushButton* idle : {slips.DuviZoviDetails, slips.DeleteTimeSpent, slips.TimeSpentHelp})
    idle->click();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(slips.isVisible()) << "Details, Delete and Help do nothing";
  slips.DuviZoviOK->click();
  EXPECT_EQ(slips.result(), QDialog::Accepted);
  // OK has closed the dialog, so it is opened again before Cancel gets its turn.
  slips.open();
  slips.DuviZoviCancel->click();
  EXPECT_EQ(slips.result(), QDialog::Rejected);
}

TEST_F(TimeSpentDlgTest, ANewNoteIsNamedByTheTimeOfItsMaking)
{
  // The timer starts at 14:05:09 and the clock then moves to 15:00, so the first dialog opens with
  // a running timer.
  TaskStatusDlg::MstartTime.setToNow();
  setClock(20050503150000ull);
  // Both rounds press OK at the same clock time and therefore ask for the same note name, which
  // makes the container find a second one.
  for (int round = 0; round < 2; ++round) {
    TimeSpentDlg dialog(taskNotes, inbox(), ProgressNote::kDuviZoviEntry, "Time Slip Entry");
    EXPECT_EQ(dialog.objectName(), "TimeSpentDlg");
    EXPECT_EQ(dialog.metaObject()->className(), std::string("TimeSpentDlg"));
    EXPECT_EQ(dialog.windowTitle(), "Time Slip Entry");
    EXPECT_EQ(dialog.mTimeSpentType->count(), 0);
    // Files inserted into the note go to the related items of the task's project.
    EXPECT_TRUE(dialog.noteEditor()->getInsertFileToolBar()->isEnabled());
    // With the timer running the dialog opens on the range; this switches it to hours and minutes,
    // which still stand at zero.
    dialog.TimeSpentHoursRadioClicked();
    EXPECT_EQ(shown(dialog).substr(0, 10), "0:00 hours");
    dialog.mTimeSpentHours->setText("2");
    dialog.mTimeSpentMinutes->setText("5");
    // The euro sign and the long dash don't exist in Latin-1, so a conversion through that
    // encoding would show up in the stored comments.
    dialog.noteEditor()->setText("Café in Zürich, 5 € — done");
    if (round == 0) {
      dialog.show();
      saveScreenshot(dialog, "TimeSpentDlg-task-note");
    }
    // The clock is set to another time between opening and OK. The note's name follows the time of
    // OK, 14:05:09, while its date follows the fields filled at opening, 15:00, so the checks
    // below can tell the two apart.
    setClock(20050503140509ull);
    dialog.TimeSpentOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  std::vector<std::string> const made = names(taskNotes);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0], "20050503140509");
  EXPECT_NE(made[1], made[0]) << "the container made the second name unique";
  xcptref<ProgressNote> const note(taskNotes->getChildWithName("20050503140509"));
  EXPECT_EQ(note->getAction(), ProgressNote::kDuviZoviEntry);
  EXPECT_DOUBLE_EQ(note->getTimeSpent(), 125);
  // Nobody passed the type to the dialog: it follows from the container, which belongs to a task.
  // The project's container below yields kProjectType in the same way.
  EXPECT_EQ(note->getNoteType(), ProgressNote::kTaskType);
  EXPECT_EQ(note->getXString(ProgressNote::kAddedBy, ""), "jo");
  EXPECT_TRUE(note->getBoolean(ProgressNote::kNeedsServerTimeStamp, false));
  PTime date;
  note->getDate(date);
  EXPECT_EQ(date.getDateTime(), 20050503150000ull) << "the date and time fields as they were opened";
  // The comments are the editor's rich text in UTF-8.
  QString const comments = QString::fromUtf8(note->getComments().getConst());
  EXPECT_TRUE(comments.contains("Café in Zürich, 5 € — done")) << comments.toStdString();
  EXPECT_EQ(QtRichTextEditorPanel::GetPlainTextFrom(note->getComments().getConst()).trimmed(),
            "Café in Zürich, 5 € — done");
  EXPECT_EQ(TaskStatusDlg::MstartTime.getDateTime(), 20050503140509ull) << "the timer restarts";

  TimeSpentDlg projectDialog(projectNotes, inbox(), ProgressNote::kManual, nullptr);
  // Without a title argument the form's own title stays.
  EXPECT_EQ(projectDialog.windowTitle(), "Record Time Spent");
  projectDialog.TimeSpentOK->click();
  EXPECT_EQ(xcptref<ProgressNote>(projectNotes->getChildWithName("20050503140509"))->getNoteType(),
            ProgressNote::kProjectType);
}

TEST_F(TimeSpentDlgTest, AReversedRangeKeepsTheDialogOpenAndTheNoteAsItWas)
{
  // Has 45 minutes and no start time, so whatever the refused OK might store would differ from it.
  xcptref<ProgressNote> const note = storedNote(taskNotes, "20050502100000", 45, 20050502100000ull);
  TimeSpentDlg dialog(note, inbox(), true, ProgressNote::kDuviZoviEntry, nullptr);
  dialog.open();
  dialog.TimeSpentRangeRadioClicked();
  EXPECT_FALSE(dialog.mTimeSpentHours->isEnabled());
  EXPECT_TRUE(dialog.mTimeSpentRangeStart->isEnabled());
  dialog.mTimeSpentRangeStart->setTime(QTime(10, 0));
  dialog.mTimeSpentRangeEnd->setTime(QTime(9, 0));
  dialog.noteEditor()->setText("Changed words");
  // The refusal has to cover everything the dialog would save: not just the time but also the
  // changed comments and the action stay out of the note.
  dialog.TimeSpentOK->click();
  EXPECT_THAT(asked, ElementsAre("Time Conflict: You cannot have a start time that is later than your end time."));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(note->getTimeSpent(), 45);
  EXPECT_EQ(note->getComments(), "Earlier words");
  EXPECT_EQ(note->getAction(), ProgressNote::kManual);

  // Nor does a date that is no date.
  asked.clear();
  // The range, 10:00 to 11:30, is valid now, which leaves the missing date as the one reason to
  // refuse.
  dialog.mTimeSpentRangeEnd->setTime(QTime(11, 30));
  dialog.mTimeSpentDate->setDate(QDate());
  dialog.TimeSpentOK->click();
  EXPECT_THAT(asked, ElementsAre("Invalid Date: Please enter the date of the time spent."));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_DOUBLE_EQ(note->getTimeSpent(), 45);

  dialog.mTimeSpentDate->setDate(QDate(2005, 5, 2));
  dialog.TimeSpentOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // 10:00 to 11:30 makes 90 minutes, so the range of the third attempt is stored.
  EXPECT_DOUBLE_EQ(note->getTimeSpent(), 90);
  PTime start;
  note->getStartTime(start);
  EXPECT_EQ(start.getDateTime(), 20050502100000ull) << "the range lies on the note's day";
  EXPECT_EQ(names(taskNotes), (std::vector<std::string>{"20050502100000"})) << "an edited note stays where it is";
}

TEST_F(TimeSpentDlgTest, TheRunningTimerIsOfferedForNewNotesOnly)
{
  xcptref<ProgressNote> const note = storedNote(taskNotes, "20050502100000", 90, 20050502100000ull);
  // The timer is started at 13:00 and the clock then goes back to 14:05:09, as if work had been
  // going on for about an hour.
  setClock(20050503130000ull);
  TaskStatusDlg::MstartTime.setToNow();
  setClock(20050503140509ull);
  {
    TimeSpentDlg fresh(taskNotes, inbox(), ProgressNote::kDuviZoviEntry, nullptr);
    // The range runs from the timer's start to now, while the hours and minutes stay at zero: the
    // elapsed time is not copied into them.
    EXPECT_EQ(shown(fresh), "0:00 range 13:00-14:05");
    EXPECT_FALSE(fresh.mTimeSpentHoursRadio->isChecked());
    EXPECT_FALSE(fresh.mTimeSpentHours->isEnabled());
    fresh.show();
    saveScreenshot(fresh, "TimeSpentDlg-work-timer");
    // The radio buttons now exclude one another.
    fresh.mTimeSpentHoursRadio->click();
    EXPECT_FALSE(fresh.mTimeSpentRangeRadio->isChecked());
    EXPECT_TRUE(fresh.mTimeSpentHours->isEnabled());
  }
  // An existing note shows its own time, so that OK keeps it.
  TimeSpentDlg dialog(note, inbox(), true, ProgressNote::kDuviZoviEntry, nullptr);
  EXPECT_EQ(shown(dialog).substr(0, 10), "1:30 hours");
  EXPECT_EQ(dialog.mTimeSpentDate->date(), QDate(2005, 5, 2));
  EXPECT_EQ(dialog.mTimeSpentTime->time(), QTime(10, 0));
  EXPECT_TRUE(dialog.noteEditor()->text().contains("Earlier words"));
  // Moves the clock on so that the restart by OK is visible: the timer must read 15:00 and no
  // longer 13:00.
  setClock(20050503150000ull);
  dialog.TimeSpentOK->click();
  EXPECT_DOUBLE_EQ(note->getTimeSpent(), 90);
  EXPECT_EQ(TaskStatusDlg::MstartTime.getDateTime(), 20050503150000ull) << "restarted by the OK";
}

TEST_F(TimeSpentDlgTest, ATimeSheetEntryIsFiledAgainstTheChosenTaskOrProject)
{
  // Two tasks with a project each give four entries. Judging by the entries chosen and the ids
  // asked for below, they begin with Alpha (1002), Zoning (9) and Beta (1001), so a project comes
  // before its task and Alpha before Beta.
  putAssigned(7, "Survey", 1001, "Beta");
  putAssigned(9, "Zoning", 1002, "Alpha");
  fetchAssigned();
  // Builds the location from the id in the request, so each entry gets a folder of its own.
  answerCentre("getRelatedItemsLocation", [this](ServiceStandIn::Request const& request) {
    return Answer::text(exportOf([&] {
      xcptref<SmartObject> const answer(new SmartObject());
      std::string const location = "c7:Projects~" + request.param("id") + "~Related Items";
      modify(answer)->setValue(WorkflowProject::kRelatedItems, location.c_str());
      return answer;
    }));
  });
  PTime const day = localTime(20050502090000ull);
  struct Case
  {
    int entry;
    char const* name;
    ProgressNote::Type type;
  };
  for (Case const& c : std::vector<Case>{{1, "Zoning", ProgressNote::kTaskType},
                                         {2, "Beta", ProgressNote::kProjectType}}) {
    SCOPED_TRACE(c.name);
    TimeSpentDlg dialog(sheetNotes, inbox(), day, nullptr);
    EXPECT_EQ(dialog.mRecordTimeSpentOn->text(), "On:");
    EXPECT_TRUE(dialog.mTimeSpentType->isEnabled());
    // The day was given by the time sheet, so neither date nor time can be edited here.
    EXPECT_FALSE(dialog.mTimeSpentDate->isEnabled());
    EXPECT_FALSE(dialog.mTimeSpentTime->isEnabled());
    EXPECT_EQ(dialog.mTimeSpentDate->date(), QDate(2005, 5, 2));
    EXPECT_EQ(dialog.mTimeSpentTime->time(), QTime(9, 0));
    EXPECT_EQ(dialog.mTimeSpentType->count(), 4);
    // The related items of the entry shown first are asked for; files can be inserted once
    // their folder is known.
    ASSERT_TRUE(runEventsUntil([&] { return dialog.noteEditor()->getInsertFileToolBar()->isEnabled(); }));
    dialog.mTimeSpentType->setCurrentIndex(c.entry);
    // setCurrentIndex doesn't emit textActivated, which Qt keeps for a choice made by the user, so
    // the test emits it itself.
    emit dialog.mTimeSpentType->textActivated(dialog.mTimeSpentType->currentText());
    // The folder known so far belongs to the entry shown before. Were insertion still possible, a
    // file could end up among the wrong related items.
    EXPECT_FALSE(dialog.noteEditor()->getInsertFileToolBar()->isEnabled()) << "until the new answer";
    ASSERT_TRUE(runEventsUntil([&] { return dialog.noteEditor()->getInsertFileToolBar()->isEnabled(); }));
    EXPECT_EQ(dialog.mTimeSpentType->currentText(), c.name);
    if (c.type == ProgressNote::kTaskType) {
      dialog.show();
      saveScreenshot(dialog, "TimeSpentDlg-time-sheet");
    }
    dialog.mTimeSpentMinutes->setText("30");
    dialog.TimeSpentOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  // Two requests per dialog: 1002 for the entry shown at opening, then the chosen one, which is 9
  // for the task Zoning and 1001 for the project Beta.
  EXPECT_THAT(centreFunctions("getRelatedItemsLocation"), ElementsAre("1002", "9", "1002", "1001"));

  std::vector<std::string> const made = names(sheetNotes);
  ASSERT_EQ(made.size(), 2u);
  xcptref<ProgressNote> const onTask(sheetNotes->getChildWithName(made[0].c_str()));
  // A task's entry records the task's id and name, a project's entry the project's, and the note
  // type says which of them applies.
  EXPECT_EQ(onTask->getTask(), 9u);
  EXPECT_EQ(onTask->getXString(ProgressNote::kTaskName, ""), "Zoning");
  EXPECT_EQ(onTask->getNoteType(), ProgressNote::kTaskType);
  EXPECT_EQ(onTask->getAction(), ProgressNote::kTimeSheetEntry);
  PTime date;
  onTask->getDate(date);
  // The date is the day handed to the dialog, not the clock's 3 May.
  EXPECT_EQ(date.getDateTime(), 20050502090000ull);
  xcptref<ProgressNote> const onProject(sheetNotes->getChildWithName(made[1].c_str()));
  EXPECT_EQ(onProject->getProject(), 1001u);
  EXPECT_EQ(onProject->getXString(ProgressNote::kProjectName, ""), "Beta");
  EXPECT_EQ(onProject->getNoteType(), ProgressNote::kProjectType);

  // Editing an entry shows its own task as the only entry, which cannot be changed.
  TimeSpentDlg again(onProject, inbox(), day, true, nullptr);
  EXPECT_EQ(again.mTimeSpentType->count(), 1);
  EXPECT_EQ(again.mTimeSpentType->currentText(), "Beta");
  EXPECT_FALSE(again.mTimeSpentType->isEnabled());
  again.show();
  saveScreenshot(again, "TimeSpentDlg-edited-time-sheet-entry");
  again.TimeSpentOK->click();
  EXPECT_EQ(onProject->getNoteType(), ProgressNote::kProjectType) << "the entry keeps its own type";
  EXPECT_DOUBLE_EQ(onProject->getTimeSpent(), 30);
}

TEST_F(TimeSpentDlgTest, WithoutTasksTheEntryNamesNothingAndAsksNothing)
{
  TimeSpentDlg dialog(sheetNotes, inbox(), localTime(20050502090000ull), nullptr);
  // Nothing was assigned or fetched in this test, so there is no entry to choose and no id to ask
  // a location for. OK still stores a note, with task and project 0.
  EXPECT_EQ(dialog.mTimeSpentType->count(), 0);
  dialog.TimeSpentOK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The name comes from the clock at OK, although the entry itself is for 2 May.
  xcptref<ProgressNote> const note(sheetNotes->getChildWithName("20050503140509"));
  ASSERT_FALSE(note.isNull());
  EXPECT_EQ(note->getTask(), 0u);
  EXPECT_EQ(note->getProject(), 0u);
  EXPECT_DOUBLE_EQ(note->getTimeSpent(), 0);
  EXPECT_TRUE(centreFunctions("getRelatedItemsLocation").empty());
}

TEST_F(TimeSpentDlgTest, AClosedDialogWithdrawsItsLocationRequest)
{
  putAssigned(9, "Zoning", 1002, "Alpha");
  fetchAssigned();
  // The answer is plain text instead of an exported object, so it carries no folder.
  answerCentre("getRelatedItemsLocation",
               [](ServiceStandIn::Request const&) { return Answer::text("No such project"); });
  // Offline, the request stays queued in the outbox, which leaves time to destroy the dialog
  // before anything is sent.
  Outbox::Get().setInternetConnection(false);
  // The dialog queues its request when it is made and is destroyed at once, which must take the
  // request back.
  std::make_unique<TimeSpentDlg>(sheetNotes, inbox(), localTime(20050502090000ull), nullptr).reset();
  Outbox::Get().setInternetConnection(true);
  TimeSpentDlg dialog(sheetNotes, inbox(), localTime(20050502090000ull), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return centreFunctions("getRelatedItemsLocation").size() == 1; }));
  // The outbox carries out one request after the other: once a second one has arrived, the
  // first one's answer has been posted.
  TimeSpentDlg barrier(sheetNotes, inbox(), localTime(20050502090000ull), nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return centreFunctions("getRelatedItemsLocation").size() == 2; }));
  // Delivers the posted answer to the first dialog. Without this the tool bar might be off merely
  // because the answer had not been handled yet.
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(dialog.noteEditor()->getInsertFileToolBar()->isEnabled()) << "an error answer leaves it off";
  // Three dialogs were made but two requests arrived.
  EXPECT_EQ(centreFunctions("getRelatedItemsLocation").size(), 2u) << "the closed dialog's request was withdrawn";
}

TEST_F(TimeSpentDlgTest, HelpAndGeometryAreTheDialogsOwn)
{
  RecordingBrowser browser;
  {
    TimeSpentDlg dialog(taskNotes, inbox(), ProgressNote::kManual, nullptr);
    dialog.mHelpButton->click();
    dialog.resize(520, 460);
  }
  EXPECT_THAT(browser.readAll(), ::testing::EndsWith("/VedureraZeraruv/recordTimeSpentScreen.html"));
  // Opened on the project's notes instead of the task's, and still 520 by 460: the size is
  // remembered for the dialog, not for the container.
  TimeSpentDlg again(projectNotes, inbox(), ProgressNote::kManual, nullptr);
  EXPECT_EQ(again.size(), QSize(520, 460));
}

TEST_F(TimeSpentDlgTest, TheNoteListOpensTheDialogAndShowsTheNewNote)
{
  NoteListView list;
  for (char const* title : {"Date", "Comments", "Time Spent (0.0 total)"})
    list.addColumn(title, 140);
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    // The cast to a reference throws if some other dialog is opened, so a wrong dialog can't pass
    // unnoticed.
    auto& entry = dynamic_cast<TimeSpentDlg&>(dialog);
    EXPECT_TRUE(entry.mTimeSpentHours->isHidden()) << "a note without time";
    entry.noteEditor()->setText("Called the client");
    entry.TimeSpentOK->click();
  });
  // The answerer fills in and accepts the dialog during this call, so the list and the container
  // can be checked as soon as it returns.
  EXPECT_TRUE(NoteListView::NewNote(taskNotes, &list, inbox(), ProgressNote::kManual, -1, true, nullptr, true));
  EXPECT_EQ(list.getCount(), 1u);
  EXPECT_EQ(names(taskNotes), (std::vector<std::string>{"20050503140509"}));

  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) {
    auto& entry = dynamic_cast<TimeSpentDlg&>(dialog);
    EXPECT_EQ(entry.noteEditor()->text().contains("Called the client"), true);
    // Viewing the note stores a time after all: one hour becomes 60 minutes in the same note
    // object.
    entry.mTimeSpentHours->setText("1");
    entry.TimeSpentOK->click();
  });
  xcptref<ProgressNote> const note(taskNotes->getChildWithName("20050503140509"));
  EXPECT_TRUE(NoteListView::ViewNote(taskNotes, note, &list, inbox(), ProgressNote::kManual));
  EXPECT_DOUBLE_EQ(note->getTimeSpent(), 60);
}

} // namespace
