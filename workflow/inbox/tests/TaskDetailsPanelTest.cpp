// The task editor and its window: loading and saving each value, the rights of the member and of a
// working copy, the due date and the question how the project's due date follows it, the checks
// before a save, the status list, the commit through "updateTask" (the overwrite question, a refused
// answer, a read-only task) or the outbox for a new task, and the "Task Details" window.
#include "workflow/inbox/tests/TaskDetailsTestSupport.h"

#include "workflow/inbox/DueDateChangedDlg.h"
#include "workflow/inbox/TaskAdvancedDlg.h"
#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflow/inbox/TaskDetailsPanel.h"
#include "workflow/inbox/TaskDialogOpeners.h"
#include "workflow/inbox/TaskEditorOwner.h"
#include "workflow/inbox/TaskListView.h"

#include "controls/QtDateEdit.h"
#include "controls/QtObjectFinder.h"
#include "controls/QtTextEditControl.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "messengerdata/Outbox.h"
#include "network/tests/RecordingBrowser.h"
#include "workflowdata/client/CreateTaskMessage.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/model/Assignee.h"
#include "workflowdata/model/ProgressNote.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using TaskDetailsPanelTest = TaskDetailsTest;

// ---- The due-date question ----

TEST_F(TaskDetailsPanelTest, TheDueDateQuestionOffersWhatTheChangeAllowsAndAnswersEachButton)
{
  // The first argument picks the project wording, the last says whether a due date remains. With a
  // date, the signed change is printed with two decimals, so 2.5 reads "2.50" and -1.0 reads
  // "-1.00". Without one, the number is left out and the text says "none".
  EXPECT_EQ(DueDateChangedDlg::MessageFor(false, 2.5, true).toStdString(),
            "The due date for this task has changed by 2.50 days.\n"
            "How do you want to adjust the due date for this task's project?");
  EXPECT_EQ(DueDateChangedDlg::MessageFor(false, 0.0, false).toStdString(),
            "The due date for this task has changed to \"none\"\n"
            "How do you want to adjust the due date for this task's project?");
  EXPECT_EQ(DueDateChangedDlg::MessageFor(true, -1.0, true).toStdString(),
            "The due date for this project has changed by -1.00 days.\n"
            "How do you want to adjust the due dates for this project's tasks?");
  EXPECT_EQ(DueDateChangedDlg::MessageFor(true, 0.0, false).toStdString(),
            "The due date for this project has changed to \"none\"\n"
            "How do you want to adjust the due dates for this project's tasks?");

  // Both variants as the member sees them.
  for (bool const hasDate : {true, false}) {
    // The first pass builds the task question with a date, the second the project question without
    // one, because the first argument is the negated flag.
    DueDateChangedDlg shown(DueDateChangedDlg::MessageFor(!hasDate, 2.5, hasDate).toUtf8().constData(), hasDate);
    shown.show();
    EXPECT_EQ(shown.windowTitle(), "Due Date Changed");
    EXPECT_TRUE(shown.mDoNotChange->isDefault());
    // Without a new date there is no difference to apply, so the choice to shift by the same
    // amount is hidden.
    EXPECT_EQ(shown.mAdjustBySameAmount->isVisible(), hasDate);
    EXPECT_GE(shown.width(), 450);
    saveScreenshot(shown, hasDate ? "DueDateChangedDlg-task" : "DueDateChangedDlg-project-none");
  }

  // The expected numbers are the values returned to the caller: 0 leaves the other dates alone, 1
  // sets the same date, 2 shifts by the same amount and 3 cancels.
  struct Case
  {
    char const* button;
    bool hasDate;
    int expected;
  };
  for (Case const& c : {Case{"mDoNotChange", true, 0}, Case{"mSetToSameDate", true, 1},
                        Case{"mAdjustBySameAmount", true, 2}, Case{"mCancel", true, 3},
                        Case{"mAdjustBySameAmount", false, 3}}) {
    // The prompt is modal and returns after it has been answered, so the answerer must be in place
    // before the call. Each case installs its own and thereby replaces the one before.
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      dialog.findChild<QPushButton*>(c.button)->click();
      // The hidden button answers nothing: the window is closed by its title bar.
      if (dialog.isVisible())
        dialog.close();
    });
    EXPECT_EQ(DueDateChangedDlg::PromptForDateHandling(false, 1.0, c.hasDate), c.expected) << c.button;
  }
  // Enter presses "Do Not Change"; the title bar's close button cancels.
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
  // The same answers are checked here against the named constants, this time with the project
  // variant of the question.
  EXPECT_EQ(DueDateChangedDlg::PromptForDateHandling(true, 1.0, true), WorkflowTask::kDoNotChange);
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) { dialog.close(); });
  EXPECT_EQ(DueDateChangedDlg::PromptForDateHandling(true, 1.0, true), WorkflowTask::kCancelDateChange);
}

// ---- Loading, saving and rights ----

TEST_F(TaskDetailsPanelTest, EveryValueIsShownAndStoredBackAsUtf8)
{
  // Name, description and hours are chosen to show lost precision or a wrong text encoding: the
  // snowman lies outside Latin-1, and 3.25 needs both decimals.
  xcptref<WorkflowTask> const task =
      loadedTask({.name = "Zoë's ☃ will", .description = "Read <b>café</b> notes", .hours = 3.25,
                  .priority = 1.5, .status = WorkflowTask::kSuspended});
  TaskDetailsPanel* const p = editor(task, {});
  EXPECT_EQ(p->mTaskName->text(), QString::fromUtf8("Zoë's ☃ will"));
  // The description is searched for a part and not compared as a whole, because the editor may
  // give back a formatted document around the words.
  EXPECT_THAT(p->getRichTextEditorPanel()->text().toStdString(), HasSubstr("café"));
  EXPECT_EQ(p->mEstimatedTimeInHours->text(), "3.25");
  EXPECT_EQ(p->mTaskPriority->currentText(), "High");
  EXPECT_EQ(p->mTaskStatus->currentText(), "Suspended");
  EXPECT_EQ(p->mTaskStatus->count(), 7);
  // The date and time come from the default of loadedTask, 10 May 2005 at 17:00, which the
  // due-date tests below also start from.
  EXPECT_EQ(p->mTaskDueDate->date(), QDate(2005, 5, 10));
  EXPECT_EQ(p->mTaskDueTime->time(), QTime(17, 0, 0));
  EXPECT_FALSE(p->mNumDaysFromStart->isVisible());
  EXPECT_TRUE(p->mQuickTaskProject->isHidden());
  EXPECT_EQ(p->parentWidget()->windowTitle(), QString::fromUtf8("Task Details for \"Zoë's ☃ will\""));
  // An existing task has four pages. Bringing each to the front also sets off the lookup of
  // related items that is checked after the loop.
  for (int page = 0; page < 4; ++page) {
    p->mTaskAdvancedTab->setCurrentIndex(page);
    p->parentWidget()->show();
    saveScreenshot(*p->parentWidget(), "TaskDetailsPanel-" + std::to_string(page));
  }
  p->mTaskAdvancedTab->setCurrentIndex(0);
  // The related-items page looked for the items of the task's project, which the stand-in lacks.
  EXPECT_THAT(asked, ElementsAre(HasSubstr("Digital File error")));
  // Emptied here so that the check at the end speaks for the save alone.
  asked.clear();

  p->mTaskName->setText(QString::fromUtf8("Señor ☃"));
  // Letters are no hours.
  p->mEstimatedTimeInHours->setText("abc");
  // The enumerator serves as the list index, so the entries of the list must stay in the order of
  // the priority constants.
  p->mTaskPriority->setCurrentIndex(WorkflowTask::kLow);
  ASSERT_TRUE(p->saveData(xcptref<SmartObject>(task)));
  EXPECT_EQ(std::string(task->getTaskName().getConst()), "Señor ☃");
  EXPECT_THAT(std::string(task->getDescription().getConst()), HasSubstr("café"));
  // Text that is no number is stored as zero hours and replaces the loaded 3.25; the save still
  // succeeds and asks nothing.
  EXPECT_EQ(task->getTimeInHours(), 0.0);
  // The fallback of -1 tells a stored priority from a missing one: if the save had written nothing
  // here, -1 would come back.
  EXPECT_EQ(task->getSint8(WorkflowTask::kPriorityChanged, -1), WorkflowTask::kLow);
  EXPECT_TRUE(task->hasBeenModified());
  EXPECT_THAT(asked, IsEmpty());
}

// An unedited description has to be stored from the loaded text and not from the editor's
// document, since a rich text document written out again differs from the HTML it was read from.
// The second sample is plain text with an angle bracket in it, which must not be lost as if it
// were a tag.
TEST_F(TaskDetailsPanelTest, AColleaguesHtmlDescriptionIsShownFormattedAndGoesBackAsItCameUnlessEdited)
{
  std::string const html = "<html><body><p><b>Bold</b> words</p><ul><li>one</li></ul></body></html>";
  for (std::string const& stored : {html, std::string("Line one\nLine <two>")}) {
    SCOPED_TRACE(stored);
    xcptref<WorkflowTask> const task = loadedTask({.description = stored.c_str(), .hours = 1.0});
    TaskDetailsPanel* const p = editor(task, {});
    QtTextEditControl* const field = p->getRichTextEditorPanel()->getTextField();
    EXPECT_EQ(field->toPlainText().contains(QStringLiteral("<html>")), false);
    // Another field is changed, so the save has something to write while the description stays
    // untouched.
    p->mEstimatedTimeInHours->setText("16.5");
    ASSERT_TRUE(p->saveData(xcptref<SmartObject>(task)));
    // Compared in full, so even a harmless rewrite of the markup or the line break fails here.
    EXPECT_EQ(std::string(task->getDescription().getConst()), stored);
    EXPECT_EQ(task->getTimeInHours(), 16.5);
  }
  xcptref<WorkflowTask> const task = loadedTask({.description = html.c_str()});
  TaskDetailsPanel* const p = editor(task, {});
  QtTextEditControl* const field = p->getRichTextEditorPanel()->getTextField();
  // The list item becomes a paragraph of its own, hence the line break; the bullet is not part of
  // the plain text.
  EXPECT_EQ(field->toPlainText().toStdString(), "Bold words\none");
  QTextCursor cursor(field->document());
  // charFormat() describes the character before the cursor, so the cursor first steps over the
  // "B".
  cursor.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
  // An edit sends the editor's document, formatting kept.
  cursor.movePosition(QTextCursor::End);
  // The cursor made above is separate from the field's own. Without handing it over, the typed
  // letters would go in at the field's old position.
  field->setTextCursor(cursor);
  QTest::keyClicks(field, "two");
  ASSERT_TRUE(p->saveData(xcptref<SmartObject>(task)));
  std::string const saved = task->getDescription().getConst();
  // Qt puts this word in the header of the HTML it writes, so finding it shows that the text came
  // from the editor's document and not from the loaded string.
  EXPECT_THAT(saved, HasSubstr("qrichtext"));
  EXPECT_THAT(saved, HasSubstr("font-weight"));
  // Read back as plain text, the typed "two" follows directly on the last list item, and nothing
  // else has changed.
  EXPECT_EQ(QtRichTextEditorPanel::GetPlainTextFrom(saved.c_str()).toStdString(), "Bold words\nonetwo");
}

// In the German locale the comma is the decimal sign and the full stop separates thousands. A
// field that followed the locale would show "1,50", and would refuse or misread a typed "12.75".
TEST_F(TaskDetailsPanelTest, HoursAreTypedWithAFullStopInAnyLocale)
{
  QLocale const saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  xcptref<WorkflowTask> const task = loadedTask({.hours = 1.5});
  TaskDetailsPanel* const p = editor(task, {});
  // Widgets take the default locale when they are made, so it can be put back as soon as the
  // editor exists. Doing it before the first ASSERT keeps a failure from leaving German set for
  // later tests.
  QLocale::setDefault(saved);
  EXPECT_EQ(p->mEstimatedTimeInHours->text(), "1.50");
  p->mEstimatedTimeInHours->clear();
  // Typed key by key, so that an input check on the field sees every character, which setText()
  // would bypass.
  QTest::keyClicks(p->mEstimatedTimeInHours, "12.75");
  EXPECT_EQ(p->mEstimatedTimeInHours->text(), "12.75");
  ASSERT_TRUE(p->saveData(xcptref<SmartObject>(task)));
  EXPECT_EQ(task->getTimeInHours(), 12.75);
}

TEST_F(TaskDetailsPanelTest, RightsRestrictTheFieldsOfATaskAndOfATemplateTask)
{
  // Code 0 leaves everything open. Codes 2, 5 and 6 leave the name and description readable but
  // locked, and differ in whether a note may be added. Codes 7 and 8 disable both texts and again
  // differ in the note button.
  struct Case
  {
    unsigned char rights;
    bool nameEnabled;
    bool nameReadOnly;
    bool descriptionEnabled;
    bool fieldsEnabled;
    bool newNote;
  };
  // Six codes for a task and for a template task give twelve editors, and the expected rights are
  // the same for both kinds.
  for (bool const isTemplate : {false, true}) {
    for (Case const& c : {Case{0, true, false, true, true, true}, Case{2, true, true, true, false, false},
                          Case{5, true, true, true, false, true}, Case{6, true, true, true, false, true},
                          Case{7, false, false, false, false, false}, Case{8, false, false, false, false, true}}) {
      TaskDetailsPanel* const p = editor(loadedTask({}), {.isTemplate = isTemplate, .rights = c.rights});
      std::string const what = "rights " + std::to_string(c.rights) + (isTemplate ? " template" : " task");
      EXPECT_EQ(p->mTaskName->isEnabled(), c.nameEnabled) << what;
      EXPECT_EQ(p->mTaskName->isReadOnly(), c.nameReadOnly) << what;
      auto* const description = p->getRichTextEditorPanel()->findChild<QtTextEditControl*>();
      ASSERT_NE(description, nullptr);
      // Read-only and selectable, or disabled altogether.
      EXPECT_EQ(description->isReadOnly() || !description->isEnabled(), c.rights != 0) << what;
      EXPECT_EQ(description->isEnabled(), c.descriptionEnabled) << what;
      // A template task has no calendar date. Its due field holds a number of days, so that is the
      // field whose state has to follow the rights.
      QWidget* const due = isTemplate ? static_cast<QWidget*>(p->mNumDaysFromStart) : p->mTaskDueDate;
      for (QWidget* field : std::initializer_list<QWidget*>{p->mEstimatedTimeInHours, p->mAssignGroup,
                                                             p->mTaskPriority, due})
        EXPECT_EQ(field->isEnabled(), c.fieldsEnabled) << what << " " << field->objectName().toStdString();
      EXPECT_EQ(p->mNewNoteButton->isEnabled(), c.newNote) << what;
      // isHidden() tells whether the field itself was hidden, even though its window has not been
      // shown. isVisible() would be false for both fields here.
      EXPECT_EQ(p->mNumDaysFromStart->isHidden(), !isTemplate) << what;
      EXPECT_EQ(p->mTaskDueDate->isHidden(), isTemplate) << what;
      // The editor sits inside a host window; deleting the host takes the panel with it, so p must
      // not be used after this.
      delete p->parentWidget();
    }
  }
}

// For a working copy the value stored with the task decides, and what the caller passes is
// overruled. A missing value means full access, but a value that is present and not understood
// falls to the restricted code 8, so a damaged entry does not open the task for editing.
TEST_F(TaskDetailsPanelTest, AWorkingCopyTakesTheServersRightsAndAnUnknownValueRestrictsLikeEight)
{
  struct Case
  {
    char const* stored;
    unsigned char expected;
  };
  // "3", "-1" and "120" are numbers without a meaning as rights, and "x" is no number; all four
  // end as 8.
  for (Case const& c : {Case{nullptr, 0}, Case{"0", 0}, Case{"5", 5}, Case{"3", 8}, Case{"-1", 8}, Case{"120", 8},
                        Case{"x", 8}}) {
    // The caller's full access gives way to the task's own value.
    TaskDetailsPanel* const p = editor(loadedTask({.rights = c.stored}), {.workingCopy = true, .rights = 0});
    EXPECT_EQ(p->getRights(), c.expected) << (c.stored ? c.stored : "none");
    // The name stays enabled for 5 although it is read-only there; the disabled state sets 8
    // apart.
    EXPECT_EQ(p->mTaskName->isEnabled(), c.expected != 8) << (c.stored ? c.stored : "none");
    delete p->parentWidget();
  }
}

// ---- Due dates ----

TEST_F(TaskDetailsPanelTest, TheDueDateIsAskedAboutOnlyWhenAnExistingTasksDateWasEdited)
{
  // Untouched: stored with the fields' date, no question.
  answerDueDate("mDoNotChange");
  {
    xcptref<WorkflowTask> const task = loadedTask({});
    TaskDetailsPanel* const p = editor(task, {});
    PTime due = p->getDueDate();
    ASSERT_TRUE(p->testDueDate(task, due));
    // The expected time is written as year, month, day, hour, minute and second in local time.
    // Both sides are compared in UTC, so the result does not depend on the time zone of the
    // machine.
    EXPECT_EQ(task->getDueDate().getUTC(), local(20050510170000ull).getUTC());
    EXPECT_THAT(questions, IsEmpty());
  }
  // A task without a due date keeps none.
  {
    // A due value of 0 makes a task without a due date.
    xcptref<WorkflowTask> const task = loadedTask({.due = 0});
    TaskDetailsPanel* const p = editor(task, {});
    EXPECT_FALSE(p->mTaskDueDate->date().isValid());
    PTime due = p->getDueDate();
    ASSERT_TRUE(p->testDueDate(task, due));
    PTime stored;
    // This overload reports by its return value whether a date is stored, which tells "none" from
    // a date that merely looks empty.
    EXPECT_FALSE(task->getDueDate(stored));
    EXPECT_THAT(questions, IsEmpty());
  }
  // A new task is never asked.
  {
    xcptref<WorkflowTask> const task = loadedTask({.due = 0});
    // For an ordinary task the proposed due date is passed as a UTC time; for a template task the
    // same argument is a number of days.
    TaskDetailsPanel* const p = editor(task, {.isNew = true, .defaultDue = long(local(20050601090000ull).getUTC())});
    EXPECT_EQ(p->mTaskDueDate->date(), QDate(2005, 6, 1));
    p->mTaskDueDate->setDate(QDate(2005, 6, 3));
    PTime due = p->getDueDate();
    ASSERT_TRUE(p->testDueDate(task, due));
    // Only the date was changed, so the 09:00 of the proposed time is kept.
    EXPECT_EQ(task->getDueDate().getUTC(), local(20050603090000ull).getUTC());
    EXPECT_THAT(questions, IsEmpty());
  }
  struct Case
  {
    QDate date;
    QTime time;
    char const* button;
    bool stored;
    char const* question;
  };
  // The difference is counted from 10 May 17:00. Until 12 May 05:00 it is 36 hours, so 1.50 days.
  // Three minutes round to 0.00 and are still asked about, so the decision must not rest on the
  // rounded number. The cleared date has no difference to show, and the last case is cancelled.
  for (Case const& c :
       {Case{QDate(2005, 5, 12), QTime(5, 0, 0), "mDoNotChange", true, "changed by 1.50 days."},
        Case{QDate(2005, 5, 10), QTime(17, 3, 0), "mSetToSameDate", true, "changed by 0.00 days."},
        Case{QDate(), QTime(0, 0, 0), "mDoNotChange", true, "changed to \"none\""},
        Case{QDate(2005, 5, 20), QTime(17, 0, 0), "mCancel", false, "changed by 10.00 days."}}) {
    // The questions pile up in the fixture, and the check below expects exactly one for this case.
    questions.clear();
    answerDueDate(c.button);
    xcptref<WorkflowTask> const task = loadedTask({});
    TaskDetailsPanel* const p = editor(task, {});
    // An invalid date in the table stands for a member who clears the field, which the control
    // offers as a call of its own.
    if (c.date.isValid())
      p->mTaskDueDate->setDate(c.date);
    else
      p->mTaskDueDate->setDateUnknown();
    p->mTaskDueTime->setTime(c.time);
    p->taskDueDateValueChanged(c.date);
    PTime due = p->getDueDate();
    // The result is false for the cancelled question alone, and the caller then has to give up the
    // save.
    EXPECT_EQ(p->testDueDate(task, due), c.stored) << c.question;
    ASSERT_EQ(questions.size(), 1u) << c.question;
    EXPECT_THAT(questions[0], HasSubstr(c.question));
    PTime stored;
    bool const dated = task->getDueDate(stored);
    if (!c.stored) {
      EXPECT_EQ(stored.getUTC(), local(20050510170000ull).getUTC()) << "a cancelled change stores nothing";
      // The note belongs to a change that was carried out, so cancelling must leave the task
      // without any.
      EXPECT_EQ(task->getNotes(), nullptr);
    } else if (c.date.isValid()) {
      EXPECT_EQ(stored.getUTC(), p->getDueDate().getUTC());
      // The change is recorded in the task's notes.
      ASSERT_NE(task->getNotes(), nullptr);
      EXPECT_EQ(task->getNotes()->getNumChildren(), 1u);
    } else {
      EXPECT_FALSE(dated) << "a cleared date stores none";
    }
    delete p->parentWidget();
  }
}

// The number of days is compared with the one the editor loaded, and the question is the same as
// for a calendar date. What is stored is the plain number of days.
TEST_F(TaskDetailsPanelTest, ATemplateTasksDueDaysAreCountedFromTheLoadedValue)
{
  questions.clear();
  answerDueDate("mDoNotChange");
  xcptref<WorkflowTask> const task = loadedTask({.due = 0});
  {
    SmartTransaction writing(session);
    // The stored 5 differs from the proposed 9 below, so the text of the field shows which of the
    // two was used.
    modify(task)->setValue(WorkflowProject::kDueDaysAfter, uint32_t(5));
  }
  TaskDetailsPanel* const p = editor(task, {.isTemplate = true, .defaultDue = 9});
  EXPECT_EQ(p->mNumDaysFromStart->text(), "5");
  p->mNumDaysFromStart->setText("7");
  double days = 0;
  bool valid = false;
  // Both results come back through the arguments: 7 typed less 5 loaded gives 2 days, and the flag
  // says that there still is a value.
  EXPECT_TRUE(p->didDueDateChange(days, valid));
  EXPECT_EQ(days, 2.0);
  EXPECT_TRUE(valid);
  PTime due = p->getDueDate();
  ASSERT_TRUE(p->testDueDate(task, due));
  EXPECT_THAT(questions, ElementsAre(HasSubstr("changed by 2.00 days.")));
  EXPECT_EQ(task->getSint32(WorkflowProject::kDueDaysAfter, 0), 7);
  EXPECT_EQ(task->getNotes(), nullptr) << "a template task records no due-date note";

  // Without a stored value, or with letters, the proposed days are shown.
  TaskDetailsPanel* const fresh = editor(loadedTask({.due = 0}), {.isTemplate = true, .defaultDue = 9});
  EXPECT_EQ(fresh->mNumDaysFromStart->text(), "9");
  xcptref<WorkflowTask> const lettered = loadedTask({.due = 0});
  {
    SmartTransaction writing(session);
    // Text under the key of a number: the editor must not take the 7 out of "x7", but falls back
    // to the proposed 9.
    modify(lettered)->setValue(WorkflowProject::kDueDaysAfter, "x7");
  }
  EXPECT_EQ(editor(lettered, {.isTemplate = true, .defaultDue = 9})->mNumDaysFromStart->text(), "9");
}

// ---- Checks and status ----

TEST_F(TaskDetailsPanelTest, TheChecksRefuseABlankNameATildeAndANewTaskWithoutAnAssignee)
{
  TaskDetailsPanel* const p = editor(loadedTask({}), {});
  struct Case
  {
    char const* name;
    char const* refusal;
  };
  // A name made of spaces counts as missing, and the tilde is refused wherever it stands in the
  // name.
  for (Case const& c : {Case{"   ", "No name for task: You must enter a  name for this task."},
                        Case{" a ~ b ", "Illegal character in task name: You cannot include the '~' character in "
                                        "your task name"}}) {
    asked.clear();
    // The check starts from another page on purpose: a refusal has to bring the first page
    // forward, where the member can correct the name.
    p->mTaskAdvancedTab->setCurrentIndex(2);
    p->mTaskName->setText(c.name);
    EXPECT_FALSE(p->validateEntries()) << c.name;
    EXPECT_THAT(asked, ElementsAre(c.refusal));
    EXPECT_EQ(p->mTaskAdvancedTab->currentIndex(), 0);
  }
  // The same editor passes once the name is right, so a refusal leaves nothing behind that would
  // block the next attempt.
  p->mTaskName->setText("Fine");
  asked.clear();
  EXPECT_TRUE(p->validateEntries());
  EXPECT_THAT(asked, IsEmpty());

  // A new task with the same-as choice but no earlier task picked.
  TaskDetailsPanel* const fresh = editor(loadedTask({}), {.isNew = true});
  // The choice to take the assignee of an earlier task is switched on without naming that task,
  // which leaves the new task with nobody to do it.
  fresh->taskAssignmentSelectPrevTaskCheckClicked();
  asked.clear();
  EXPECT_FALSE(fresh->validateEntries());
  EXPECT_THAT(asked, ElementsAre("Invalid Task Assignment: You have not assigned this task to a valid individual or "
                                 "group.  "));
}

// Some statuses follow from the course of the work and cannot be picked. The loaded status is the
// exception, so that a member who tried another one can go back.
TEST_F(TaskDetailsPanelTest, AStatusChosenByHandIsRefusedUnlessItWasTheLoadedOne)
{
  TaskDetailsPanel* const p = editor(loadedTask({.status = WorkflowTask::kAssigned}), {});
  ASSERT_TRUE(p->mTaskStatus->isEnabled());
  // Suspended may be chosen; Available may not, and the choice returns.
  p->mTaskStatus->setCurrentIndex(WorkflowTask::kSuspended);
  // Setting the index from code does not send the signal for a choice made by the user, so the
  // handler is called directly after it.
  p->taskStatusActivated(WorkflowTask::kSuspended);
  p->mTaskStatus->setCurrentIndex(WorkflowTask::kAvailable);
  p->taskStatusActivated(WorkflowTask::kAvailable);
  EXPECT_THAT(asked, ElementsAre("Invalid Status: You cannot manually change the status to \"Available\"."));
  // The list returns to the last accepted choice, Suspended, and not to the loaded Assigned.
  EXPECT_EQ(p->mTaskStatus->currentIndex(), WorkflowTask::kSuspended);
  // Back to the loaded "Assigned" is fine.
  asked.clear();
  p->mTaskStatus->setCurrentIndex(WorkflowTask::kAssigned);
  p->taskStatusActivated(WorkflowTask::kAssigned);
  EXPECT_THAT(asked, IsEmpty());
  EXPECT_EQ(p->mTaskStatus->currentIndex(), WorkflowTask::kAssigned);

  // A closed task cannot be suspended: the save is refused.
  asked.clear();
  TaskDetailsPanel* const closed = editor(loadedTask({.status = WorkflowTask::kClosed}), {});
  closed->mTaskStatus->setCurrentIndex(WorkflowTask::kSuspended);
  closed->taskStatusActivated(WorkflowTask::kSuspended);
  // The choice alone is no error yet in the list; the refusal makes saveData() return false, and a
  // single message is shown over both steps.
  EXPECT_FALSE(closed->saveData(closed->getTask()));
  EXPECT_THAT(asked, ElementsAre(HasSubstr("You cannot suspend a closed task.")));

  // A new task of an inactive project: no status change by hand; a dependent task waits.
  TaskDetailsPanel* const fresh = editor(loadedTask({}), {.isNew = true, .active = false, .waiting = true});
  // Two options meet here: the inactive project locks the list, and the waiting dependency decides
  // which status it shows.
  EXPECT_FALSE(fresh->mTaskStatus->isEnabled());
  EXPECT_EQ(fresh->mTaskStatus->currentText(), "Waiting On Dependency");
}

TEST_F(TaskDetailsPanelTest, ALinkInTheNotesOpensOnlyThroughTheSystemsLinkOpener)
{
  // Takes the place of the system's link opener while it lives, so it has to exist before the
  // first link is clicked.
  RecordingBrowser browser;
  TaskDetailsPanel* const p = editor(loadedTask({}), {});
  // Addresses other than item links and web pages are refused.
  for (char const* refused : {"file:///etc/passwd", "javascript:alert(1)", "mailto:x@example.org"})
    emit p->mTaskDetailsNoteDisplay->anchorClicked(QUrl(refused));
  emit p->mTaskDetailsNoteDisplay->anchorClicked(QUrl("https://example.org/brief?a=1"));
  // The whole record is compared, so this also proves that none of the three refused addresses got
  // through, and that the query of the web address was kept.
  EXPECT_EQ(browser.readAll(), "https://example.org/brief?a=1");
  EXPECT_TRUE(p->mTaskDetailsNoteDisplay->source().isEmpty()) << "the display never follows a link";
}

// ---- Committing ----

TEST_F(TaskDetailsPanelTest, ACommitSendsTheTaskAndAsksBeforeOverwritingAnotherMembersChange)
{
  xcptref<WorkflowTask> const task = loadedTask({.name = "Will"});
  TaskDetailsPanel* const p = editor(task, {.workingCopy = true});
  // The new name holds a character outside Latin-1, so the check of the sent data below also
  // covers its encoding.
  p->mTaskName->setText(QString::fromUtf8("Will ☃"));
  ASSERT_TRUE(p->commitChanges());
  ASSERT_EQ(centre.putsFor("updateTask").size(), 1u);
  EXPECT_THAT(centre.putsFor("updateTask")[0].query, HasSubstr("&id=000000501"));
  EXPECT_THAT(centre.putsFor("updateTask")[0].imported, HasSubstr("Will ☃"));
  // After a successful send the editor lets go of the task, so callers must expect a null pointer
  // from getTask() from here on.
  EXPECT_EQ(p->getTask(), nullptr) << "the sent working copy is gone";

  // Another member changed it: No keeps the editor's task, Yes sends "&overwrite=1".
  centre.conflict("updateTask");
  // The number is the position of the pressed button: 1 is No, 0 is Yes. No comes first, and its
  // single attempt can be told from the two that Yes makes.
  for (int const answer : {1, 0}) {
    ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
      asked.push_back(question.caption.toStdString());
      return ModalQuestion::Answer{QMessageBox::NoButton, answer, {}};
    });
    asked.clear();
    xcptref<WorkflowTask> const again = loadedTask({}, "000000502");
    TaskDetailsPanel* const q = editor(again, {.workingCopy = true});
    // With No the commit reports failure, and the editor keeps the task and the member's changes.
    // With Yes it ends like an ordinary successful commit.
    EXPECT_EQ(q->commitChanges(), answer == 0);
    EXPECT_THAT(asked, ElementsAre("This task has been modified by another user."));
    EXPECT_EQ(q->getTask() != nullptr, answer == 1);
  }
  // The four sends are the plain commit, the attempt answered with No, the first attempt of the
  // last editor and its repeat after Yes. The overwrite mark may appear in the repeat, but not in
  // the attempt before it, or the question would come too late.
  std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor("updateTask");
  ASSERT_EQ(puts.size(), 4u);
  EXPECT_THAT(puts[3].query, HasSubstr("&overwrite=1"));
  EXPECT_EQ(puts[2].query.find("&overwrite=1"), std::string::npos);
}

// A refusal must not look like a save: the member sees the server's reason and still has the task
// to try again.
TEST_F(TaskDetailsPanelTest, ARefusedAnswerKeepsTheTaskAndOnlyTheMembersOwnReadOnlyTaskIsSent)
{
  centre.refuse("updateTask", "Task 000000501 is locked");
  xcptref<WorkflowTask> const task = loadedTask({});
  TaskDetailsPanel* const p = editor(task, {.workingCopy = true});
  EXPECT_FALSE(p->commitChanges());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_THAT(asked[0], HasSubstr("Task 000000501 is locked"));
  EXPECT_EQ(p->getTask(), task) << "nothing was reported as saved";
  centre.forget("updateTask");

  // Opened read-only: the member's own working copy is sent, a task of someone else's is not.
  for (bool const workingCopy : {true, false}) {
    TaskDetailsPanel* const q =
        editor(loadedTask({}, "000000503"), {.workingCopy = workingCopy, .savedByCaller = true});
    // Both commits succeed, although the second one sends nothing; the caller learns of no error
    // when there was nothing to send.
    EXPECT_TRUE(q->commitChanges());
  }
  std::vector<WorkflowCentreStandIn::Put> const puts = centre.putsFor("updateTask");
  // The refused send counts as the first one, so a second entry leaves room for just one of the
  // two read-only tasks.
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_THAT(puts[1].query, HasSubstr("&id=000000503"));
}

// A quick task from the inbox does not go through "updateTask" but is put in the outbox as
// "createTask". The choice of project is checked before anything is queued.
TEST_F(TaskDetailsPanelTest, ANewTaskFromTheInboxIsQueuedUnlessItsSelectedProjectIsMissing)
{
  xcptref<WorkflowTask> task;
  {
    SmartTransaction making(session);
    task = new WorkflowTask();
  }
  // The project "0" means that none is selected in the inbox, which matters as soon as the member
  // asks for the selected project.
  TaskDetailsPanel* const p = editor(task, {.isNew = true, .workingCopy = true, .projectID = "0"});
  // The quick task has a single page, where an existing task has four.
  EXPECT_EQ(p->mTaskAdvancedTab->count(), 1);
  EXPECT_FALSE(p->mQuickTaskProject->isHidden());
  p->mTaskName->setText("Call the bank");
  p->mQuickTaskProject->setCurrentIndex(CreateTaskMessage::kAddToSelectedProject);
  EXPECT_FALSE(p->commitChanges());
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_THAT(asked[0], HasSubstr("No Project Selected: You cannot add this new task to a selected project"));

  p->mQuickTaskProject->setCurrentIndex(CreateTaskMessage::kAddToNewProject);
  p->mTaskPriority->setCurrentIndex(WorkflowTask::kLow);
  ASSERT_TRUE(p->commitChanges());
  EXPECT_EQ(task->getPriorityEnum(), WorkflowTask::kLow) << "the chosen priority goes with the new task";
  // A successful commit means queued, not sent. The outbox works through the event loop, so the
  // request has to be waited for.
  ASSERT_TRUE(runEventsUntil([&] { return !postOffice.service().requestsFor("createTask").empty(); }));
  // This is the value for a new project, the second choice; the refused first attempt has left no
  // request before it.
  EXPECT_EQ(postOffice.service().requestsFor("createTask")[0].param("addToType"), "0");
  EXPECT_TRUE(centre.putsFor("updateTask").empty());
  EXPECT_EQ(remembered(), nullptr) << "a quick task leaves the next task's assignee alone";
}

// A project window that records what the editor tells it.
class ProjectWindow : public QWidget, public TaskEditorOwner
{
public:
  void addNewTaskToProject(xcptref<SmartObject> task) override { added.push_back(task); }
  void enableWidgets() override { ++enabled; }
  void projectTaskDetailsChanged(long dueBy, PTime dateTo, long daysTo, bool existingTask) override
  {
    // The time is kept as its UTC number, which can be compared without the date class.
    told.push_back({dueBy, dateTo.getUTC(), daysTo, existingTask});
  }
  struct Told
  {
    long dueBy;
    int64_t dateTo;
    long daysTo;
    bool existingTask;
  };
  std::vector<xcptref<SmartObject>> added;
  int enabled = 0;
  std::vector<Told> told;
};

// A project's window owns its tasks, so the editor changes the objects in place, reports to the
// owner and sends nothing itself. The answer about the due date is applied to the project here as
// well.
TEST_F(TaskDetailsPanelTest, AProjectsTaskIsLeftToTheProjectWindowWithTheDueDateChoice)
{
  xcptref<WorkflowProject> const estate = project({{501, "Draft the will"}});
  xcptref<WorkflowTask> const task = taskOf(estate->getChildWithName(WorkflowProject::kTasks), "501");
  {
    // Project and task get their starting dates, ten days apart, before the editor reads them.
    SmartTransaction dating(session);
    modify(estate)->setName("1001");
    modify(estate)->setDueDate(20050520170000ull, WorkflowTask::kDoNotChange);
    modify(task)->setDueDate(local(20050510170000ull), WorkflowTask::kDoNotChange);
  }
  ProjectWindow owner;
  answerDueDate("mAdjustBySameAmount");
  TaskDetailsPanel* const p = editor(task, {.savedByCaller = true, .project = estate}, &owner, "ProjectDetailsDlg");
  EXPECT_FALSE(p->mTaskAssignmentSelectPrevTaskCheck->isHidden()) << "a project's task may follow another's";
  p->mTaskDueDate->setDate(QDate(2005, 5, 12));
  ASSERT_TRUE(p->commitChanges());
  ASSERT_EQ(owner.told.size(), 1u);
  // The owner is told the shift in seconds: from 10 to 12 May is two days, or 172800.
  EXPECT_EQ(owner.told[0].dueBy, 2 * 24 * 3600);
  EXPECT_TRUE(owner.told[0].existingTask);
  EXPECT_THAT(owner.added, IsEmpty());
  // The answer was to adjust by the same amount, so the project moves by the same two days, from
  // 20 to 22 May.
  EXPECT_EQ(estate->getDueDate().getUTC(), local(20050522170000ull).getUTC());
  EXPECT_TRUE(centre.putsFor("updateTask").empty()) << "the project window stores it";
  // Unlike a sent working copy, the task stays in the editor, because the project still holds it.
  EXPECT_EQ(p->getTask(), task);

  // A new task of the project is added to it.
  xcptref<WorkflowTask> const fresh = loadedTask({.due = 0});
  TaskDetailsPanel* const q = editor(fresh, {.isNew = true, .savedByCaller = true, .project = estate}, &owner);
  q->mTaskName->setText("Sign");
  // If the commit fails, the last message shown to the member is printed as the reason.
  ASSERT_TRUE(q->commitChanges()) << (asked.empty() ? "" : asked.back());
  // Only the new task was handed over; the existing one from the first commit is already part of
  // the project.
  EXPECT_THAT(owner.added, ElementsAre(xcptref<SmartObject>(fresh)));
  EXPECT_EQ(owner.enabled, 1);
  ASSERT_EQ(owner.told.size(), 2u);
  EXPECT_FALSE(owner.told[1].existingTask);
  // A project's new task leaves its assignee as the proposal for the next one, which a quick task
  // from the inbox does not.
  ASSERT_NE(remembered(), nullptr) << "the next new task starts with this one's assignee";
  EXPECT_TRUE(remembered()->isDerivedFrom(Assignee::GetType()));
}

// ---- The window ----

TEST_F(TaskDetailsPanelTest, TheWindowClosesOnlyAfterASuccessfulCommitAndTellsItsOpener)
{
  xcptref<WorkflowTask> const task = loadedTask({}, "000000504");
  // The window deletes itself after the commit. QPointer turns null at that moment, so the test
  // can wait for it without touching a deleted object.
  QPointer<TaskAdvancedDlg> const window = new TaskAdvancedDlg(&opener, inbox(), xcptref<SmartObject>(task), false,
                                                              true, {}, false, true, false, false, false, 0, 0,
                                                              nullptr, false, "1001");
  // The object name is the task's number without its leading zeros. It is the key by which an open
  // window of the same task is found again.
  EXPECT_EQ(window->objectName(), "504");
  window->show();
  saveScreenshot(*window, "TaskAdvancedDlg");
  EXPECT_EQ(QtObjectFinder::FindTopLevelWidget("504"), window.data());

  {
    RecordingBrowser browser;
    window->mHelpButton->click();
    EXPECT_THAT(browser.readAll(), HasSubstr("/taskDetailsScreen.html"));
  }

  TaskDetailsPanel* const p = window->getTaskDetailsPanel();
  // An empty name fails the checks, so OK has to leave the window open with the member's input.
  p->mTaskName->setText("");
  window->TaskAdvancedOk->click();
  EXPECT_TRUE(window->isVisible());
  // Events for the opener may still be waiting in the queue; they are delivered first, or their
  // absence would prove nothing.
  QCoreApplication::sendPostedEvents();
  EXPECT_THAT(opener.events, IsEmpty());

  p->mTaskName->setText("Draft");
  window->TaskAdvancedOk->click();
  ASSERT_TRUE(runEventsUntil([&] { return window.isNull(); }));
  EXPECT_THAT(opener.events, ElementsAre(TaskAdvancedDlg::kTaskSavedEvent));
  // One send for two clicks on OK: the refused attempt did not reach the server.
  EXPECT_EQ(centre.putsFor("updateTask").size(), 1u);
}

// The window takes its size from the last one that was closed, even for another task, and a second
// pick of the same task must not open a second window.
TEST_F(TaskDetailsPanelTest, ADoubleClickedTaskOpensOneWindowWhereTheLastWasLeft)
{
  // The last task details window was left here.
  TaskListView::TaskEditorArguments arguments;
  arguments.inbox = &inbox();
  arguments.task = xcptref<SmartObject>(loadedTask({}, "000000777"));
  QWidget* const last = TaskAdvancedDlg::MakeForTaskList(arguments);
  last->move(120, 90);
  // A size unlike the default would be, so that the new window can be seen to have taken it over;
  // the old one is deleted before the next is opened.
  last->resize(700, 560);
  delete last;

  xcptref<SmartObject> const listed = summaries({{.id = 505, .name = "Draft"}});
  // The list holds just a summary. Picking the row fetches the full task with "getTask", and this
  // is the answer it will get.
  centre.answerObjects("getTask", exportOf([] {
    xcptref<WorkflowTask> const task(new WorkflowTask());
    modify(task)->setName("000000505");
    modify(task)->setTaskName("Draft");
    return xcptref<SmartObject>(task);
  }));
  TaskListView list;
  list.addColumn("Task Name", 120);
  list.setSelectionMode(LegacyListView::Extended);
  TaskListView::PopulateList(listed, &list, inbox(), false, 0, nullptr);
  // PickTask works on the selected row, so the selection must be made before it is called.
  list.setSelected(list.getItemWithID("505"), true);
  auto openEditors = [] {
    std::vector<QWidget*> open;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (qobject_cast<TaskAdvancedDlg*>(window) && window->isVisible())
        open.push_back(window);
    return open;
  };
  for (int click = 0; click < 2; ++click) {
    ASSERT_TRUE(TaskListView::PickTask(&list, inbox(), true, false, true, false, true));
    // The number of queries must reach 1 and then 2, so the second pick does ask the server again
    // although the window is already open.
    ASSERT_TRUE(runEventsUntil([&] { return centre.queriesFor("getTask").size() == size_t(click + 1); }));
    ASSERT_TRUE(runEventsUntil([&] { return !openEditors().empty(); }));
    // Lets a wrongly opened second window appear before the windows are counted.
    QCoreApplication::sendPostedEvents();
  }
  std::vector<QWidget*> const open = openEditors();
  ASSERT_EQ(open.size(), 1u);
  EXPECT_EQ(open[0]->objectName(), "505");
  EXPECT_EQ(open[0]->size(), QSize(700, 560));
  auto* const window = qobject_cast<TaskAdvancedDlg*>(open[0]);
  EXPECT_EQ(window->getTaskDetailsPanel()->mTaskName->text(), "Draft");
  EXPECT_EQ(window->windowTitle(), "Task Details for \"Draft\"");
}

// The member starts from the inbox with a project selected, so the editor proposes that project
// and the current time, and the project's number travels with the queued task.
TEST_F(TaskDetailsPanelTest, TheInboxsNewTaskOpensDueNowOnTheChosenProject)
{
  TaskListView::TaskEditorArguments arguments;
  arguments.inbox = &inbox();
  {
    SmartTransaction making(session);
    arguments.task = xcptref<SmartObject>(new WorkflowTask());
  }
  arguments.isNew = true;
  arguments.projectID = "1001";
  // The opener is registered as a function that can be empty; calling it unchecked would end the
  // test with an exception instead of a clear failure.
  ASSERT_TRUE(TaskDialogOpeners::Get().newTask);
  TaskDialogOpeners::Get().newTask(&opener, arguments, local(20050503140509ull), true);
  TaskAdvancedDlg* window = nullptr;
  // The opener does not hand back the window, so it is looked up among the visible top-level
  // windows.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* const found = qobject_cast<TaskAdvancedDlg*>(top); found && found->isVisible())
      window = found;
  ASSERT_NE(window, nullptr);
  TaskDetailsPanel* const p = window->getTaskDetailsPanel();
  EXPECT_EQ(window->windowTitle(), "Task Details for \"New Task\"");
  EXPECT_EQ(p->mTaskDueDate->date(), QDate(2005, 5, 3));
  // The seconds are kept as well, so the due time is exactly the moment passed in.
  EXPECT_EQ(p->mTaskDueTime->time(), QTime(14, 5, 9));
  EXPECT_EQ(p->mQuickTaskProject->currentIndex(), int(CreateTaskMessage::kAddToSelectedProject));
  EXPECT_EQ(p->mTaskAdvancedTab->count(), 1);
  saveScreenshot(*window, "TaskAdvancedDlg-new-task");

  p->mTaskName->setText("Call the bank");
  window->TaskAdvancedOk->click();
  ASSERT_TRUE(runEventsUntil([&] { return !postOffice.service().requestsFor("createTask").empty(); }));
  EXPECT_EQ(postOffice.service().requestsFor("createTask")[0].param("projectID"), "1001");
}

// The owner hears of a name the member types, not of one set by code, so filling the field on
// loading does not count as an edit. Inside the project window the caption belongs to the project,
// so the editor leaves it alone.
TEST_F(TaskDetailsPanelTest, ANameTypedInTellsTheOwnerAndTheProjectWindowKeepsItsCaption)
{
  EventRecorder owner;
  TaskDetailsPanel* const p = editor(loadedTask({}), {}, &owner, "ProjectDetailsPanel");
  EXPECT_EQ(p->parentWidget()->windowTitle(), "");
  // setText() reports a changed text but not an edited one, and this difference keeps the owner
  // from being told.
  p->mTaskName->setText("Filled by code");
  QCoreApplication::sendPostedEvents();
  EXPECT_THAT(owner.events, IsEmpty());
  p->parentWidget()->show();
  p->parentWidget()->activateWindow();
  p->mTaskName->setFocus();
  // Keys go to the field that has the focus, and the window system may grant it with a delay, so
  // the test waits before typing.
  ASSERT_TRUE(runEventsUntil([&] { return p->mTaskName->hasFocus(); }));
  QTest::keyClick(p->mTaskName, Qt::Key_A);
  QCoreApplication::sendPostedEvents();
  EXPECT_THAT(owner.events, ElementsAre(TaskDetailsPanel::kTaskNameTypedEvent));
}

} // namespace
