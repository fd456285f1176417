// The status dialog and its variants: names and captions, one dialog per set of tasks, the bulk
// requests queued on task summaries in their order with their notes, time and reminder, the
// changes made in place on a project's task objects, the work timer, refusals that keep the
// dialog open and tell nobody, and collections that hold no tasks or both kinds.
#include "workflow/inbox/tests/TaskStatusTestSupport.h"

#include "workflow/inbox/CloseTaskDlg.h"
#include "workflow/inbox/ForwardTaskDlg.h"
#include "workflow/inbox/RecordProgressDlg.h"
#include "workflow/inbox/ReplyTaskDlg.h"
#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflow/inbox/TaskDialogOpeners.h"
#include "workflow/inbox/TaskStatusDlg.h"
#include "workflow/inbox/TaskStatusPanel.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtDateEdit.h"
#include "controls/QtObjectFinder.h"
#include "controls/QtTextEditControl.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "messengerdata/SendObjectsMessage.h"
#include "network/tests/RecordingBrowser.h"
#include "workflowdata/model/Assignee.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <mutex>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// The request name under which the tests look up transfers, both in the ordered list of bulk
// requests and in the bodies and queries the centre received.
constexpr char kTransfers[] = "transferTasks";

// Guards `refused`, which the outbox's worker thread writes while the test thread polls it through
// refusal().
std::mutex refusalLock;
std::string refused;

// The outbox's failure report of a refused bulk request, on its worker thread.
void noteRefusal(void const* text)
{
  // The text is copied into `refused` while the lock is held, so nothing here refers to the
  // caller's string once the callback has returned.
  std::lock_guard<std::mutex> const guard(refusalLock);
  refused = static_cast<XString const*>(text)->getConst();
}

// Returns a copy made under the lock. A reference would let the test thread read the string while
// the worker thread assigns it.
std::string refusal()
{
  std::lock_guard<std::mutex> const guard(refusalLock);
  return refused;
}

// Adds the steps shared by the status dialog tests: open a dialog, fill in its panels, and see
// what it told the opener. Dialogs are found again by the name built from their tasks, so two
// collections with the same task ids lead to the same dialog. The helpers press the real widgets,
// so the panels' own connections are tested along the way.
class TaskStatusDlgTest : public TaskStatusTest
{
protected:
  // The open dialog of these tasks.
  static TaskStatusDlg* dialogOf(xcptref<SmartObject> const& tasks)
  {
    // The name is the key: it is built from the task ids, not from the collection object. The
    // result is null when nothing is open under that name or when the widget found is of another
    // type, so callers assert on it before use.
    return dynamic_cast<TaskStatusDlg*>(
      QtObjectFinder::FindTopLevelWidget(QString::fromUtf8(TaskStatusDlg::BuildDlgName(tasks).getConst())));
  }

  // The openers for summaries take the first task separately from the collection; this fetches it
  // from the same collection, so that the two agree.
  static xcptref<TaskSummary> firstOf(xcptref<SmartObject> const& tasks)
  {
    return xcptref<TaskSummary>(tasks->getFirstAbstractChild(nullptr));
  }

  // The status dialog on the summaries, opened as the inbox opens it.
  TaskStatusDlg* openOn(xcptref<SmartObject> const& tasks)
  {
    // "1001" is passed unchanged in every opening on summaries. What comes back is looked up by
    // name, so a refused opening shows as null unless a dialog for exactly these tasks was open
    // already.
    TaskStatusDlg::OpenTaskStatus(&opener, inbox(), tasks, false, "1001", true, firstOf(tasks));
    return dialogOf(tasks);
  }

  // The status dialog on a project's task objects, the project's tasks as copy target.
  TaskStatusDlg* openLocal(xcptref<WorkflowProject> const& of, xcptref<SmartObject> const& tasks, bool isTemplate = false)
  {
    // This overload edits task objects in memory. The tasks handed in are the ones the dialog
    // changes, and the project's kTasks child is where the changes are copied afterwards; the
    // tests therefore check both collections.
    TaskStatusDlg::OpenTaskStatus(&opener, inbox(), tasks, isTemplate, of, "Projects~Estate", "c1",
                                  of->getChildWithName(WorkflowProject::kTasks));
    return dialogOf(tasks);
  }

  // The events posted to the opener so far.
  std::vector<int> told()
  {
    // The dialog notifies by posted event, so pending events are delivered before the record is
    // read. The record is then emptied: each call reports only what arrived since the previous
    // call, and a call whose result is dropped serves to start afresh.
    QCoreApplication::sendPostedEvents(&opener);
    std::vector<int> got = opener.events;
    opener.events.clear();
    return got;
  }

  // Chooses a transfer to a single member, the first in the list. A failed ASSERT leaves only this
  // helper, not the test that called it; it also requires the helper to return void.
  static void chooseMember(TaskStatusDlg& dialog)
  {
    dialog.getTaskAssignmentPanel()->mIndivCheck->click();
    ASSERT_GT(dialog.getTaskAssignmentPanel()->mIndivSelect->count(), 0);
    dialog.getTaskAssignmentPanel()->mIndivSelect->setCurrentIndex(0);
  }

  static void chooseReminder(TaskStatusDlg& dialog, int type)
  {
    // The reminder constant is used directly as the index of the item, so the constants and the
    // order of the combo box items have to stay in step.
    dialog.getTaskStatusPanel()->mReminderType->setCurrentIndex(type);
    // QComboBox sends activated() only for a choice made by the user. Setting the index in code
    // does not send it, so it is emitted by hand for the slots that listen to it.
    emit dialog.getTaskStatusPanel()->mReminderType->activated(type);
    QCoreApplication::sendPostedEvents(&dialog);
  }

  // Enters the time as hours and minutes, which the notes carry as minutes: "0" and "45" are
  // recorded as 45, "2" and "0" as 2 * 60 = 120. Selecting this choice also deselects the time
  // range, so it clears the conflict left by reverseRange().
  static void spend(TaskStatusDlg& dialog, char const* hours, char const* minutes)
  {
    TaskStatusPanel* const panel = dialog.getTaskStatusPanel();
    panel->mTaskStatusTimeSpentCheck->click();
    panel->mTaskStatusTimeSpentFieldHours->setText(hours);
    panel->mTaskStatusTimeSpentFieldMinutes->setText(minutes);
  }

  // Sets a range from 15:00 to 14:00. An end before the start is what makes OK answer with "Time
  // Conflict", so the tests use this as their refused input.
  static void reverseRange(TaskStatusDlg& dialog)
  {
    TaskStatusPanel* const panel = dialog.getTaskStatusPanel();
    panel->mTaskStatusTimeRangeCheck->click();
    panel->mTaskStatusTimeRangeStart->setTime(QTime(15, 0));
    panel->mTaskStatusTimeRangeEnd->setTime(QTime(14, 0));
  }

  // Deferred deletes done: whether the dialog is gone.
  static bool gone(QPointer<TaskStatusDlg> const& dialog)
  {
    // Deferred deletes have to be asked for by type here, because no event loop is running that
    // would carry them out. The null receiver means those of all objects. Once the dialog is
    // destroyed its QPointer reads null, which is why the tests hold a QPointer where a dialog may
    // close.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
  }

  // Shown, laid out as the event loop lays it out, and saved.
  static void look(TaskStatusDlg& dialog, char const* name)
  {
    dialog.show();
    // Delivers the pending layout requests, so that the picture shows the final arrangement of the
    // widgets.
    QCoreApplication::sendPostedEvents();
    saveScreenshot(dialog, name);
  }

  // The cast gives a signed count, which compares with plain integer literals without a signedness
  // warning.
  static int notesOf(xcptref<WorkflowTask> const& task) { return int(task->getNumNotes()); }
};

} // namespace

TEST_F(TaskStatusDlgTest, TheDialogIsNamedByItsTasksAndCaptionedByTheirNumber)
{
  xcptref<SmartObject> const one = summaries({{501, "Draft the will"}});
  xcptref<SmartObject> const three = summaries({{502, "File the deed"}, {503, "Call the bank"}, {504, "Sign"}});
  // The ids are joined with hyphens in the order of the tasks. Other tests rely on this exact form
  // when they list the open dialogs.
  EXPECT_STREQ(TaskStatusDlg::BuildDlgName(three).getConst(), "TaskStatusDlg:502-503-504");
  EXPECT_STREQ(TaskStatusDlg::BuildDlgName(one).getConst(), "TaskStatusDlg:501");
  TaskStatusDlg* const single = openOn(one);
  ASSERT_NE(single, nullptr);
  EXPECT_TRUE(single->isVisible());
  EXPECT_FALSE(single->isModal());
  EXPECT_TRUE(single->testAttribute(Qt::WA_DeleteOnClose));
  EXPECT_EQ(single->parentWidget(), nullptr) << "a window of its own";
  // The meta-object names the nearest class that has Q_OBJECT, so TaskStatusDlg adds none of its
  // own. That is also why dialogOf() finds its type with dynamic_cast: qobject_cast needs the
  // macro.
  EXPECT_STREQ(single->metaObject()->className(), "TaskStatusDlgBase");
  EXPECT_EQ(single->windowTitle(), "Update Task Status of 'Draft the will' in 'Estate'");
  EXPECT_TRUE(single->mStatusPanelGroup->title().isEmpty());
  TaskStatusDlg* const many = openOn(three);
  ASSERT_NE(many, nullptr);
  // With one task the caption gives its name and project; with several it gives only their number.
  EXPECT_EQ(many->windowTitle(), "Update Task Status of 3 tasks");

  // Captions of the variants, opened through the inbox's table of openers.
  xcptref<SmartObject> const fromSmith = summaries({{601, "Draft the will", "Estate", "Smith"}});
  xcptref<SmartObject> const alone = summaries({{602, "Draft the will"}});
  struct Case
  {
    TaskDialogOpeners::StatusDialog open;
    xcptref<SmartObject> tasks;
    char const* caption;
  };
  // Each variant gets task ids that no other set uses. The dialogs stay open through the loop, so
  // a repeated id would bring up an earlier dialog or be refused as an overlap, and the caption
  // checked would not be the one of this variant.
  xcptref<SmartObject> const sets[] = {summaries({{611, "Draft the will", "Estate", "Smith"}}),
                                       summaries({{612, "A"}, {613, "B"}, {614, "C"}}),
                                       summaries({{615, "Draft the will"}}), summaries({{616, "Draft the will"}}),
                                       summaries({{617, "Draft the will"}})};
  TaskDialogOpeners const& openers = TaskDialogOpeners::Get();
  // The reply caption names the assigner, so its set is the one built with an assigner. The second
  // case opens the same variant on three tasks to reach the plural form.
  for (Case const& c : {Case{openers.replyTask, sets[0], "Reply to task [ Draft the will ] from Smith"},
                        Case{openers.replyTask, sets[1], "Reply to 3 tasks ..."},
                        Case{openers.forwardTask, sets[2], "Forward task [ Draft the will ]"},
                        Case{openers.closeTask, sets[3], "Close task [ Draft the will ]"},
                        Case{openers.recordProgress, sets[4], "Record Progress made on task [ Draft the will ]"}}) {
    SCOPED_TRACE(c.caption);
    ASSERT_TRUE(c.open);
    // All the variants share one signature, so the inbox can call whichever opener the table holds
    // without knowing the dialog's class.
    c.open(&opener, inbox(), c.tasks, false, "1001", true, c.tasks->getFirstAbstractChild(nullptr));
    ASSERT_NE(dialogOf(c.tasks), nullptr);
    EXPECT_EQ(dialogOf(c.tasks)->windowTitle(), c.caption);
  }
  ASSERT_TRUE(openers.taskStatus);
}

TEST_F(TaskStatusDlgTest, OneDialogHoldsASetOfTasksAndAnOverlapIsRefused)
{
  xcptref<SmartObject> const pair = summaries({{501, "Draft the will"}, {502, "File the deed"}});
  // The first dialog is a Forward on purpose: the next step asks for a Close on the same tasks,
  // which shows that the one-dialog rule covers all variants and not just dialogs of one class.
  ForwardTaskDlg::OpenForwardTaskDlg(&opener, inbox(), pair, false, "1001", true, firstOf(pair));
  ASSERT_THAT(openStatusDialogs(), ElementsAre("TaskStatusDlg:501-502"));
  TaskStatusDlg* const forward = dialogOf(pair);

  // The same tasks again, in another variant: the open dialog comes up.
  xcptref<SmartObject> const same = summaries({{501, "Draft the will"}, {502, "File the deed"}});
  asked.clear();
  // No box appears, and the name still finds the Forward dialog. The variant asked for second does
  // not replace the one already open.
  CloseTaskDlg::OpenCloseTaskDlg(&opener, inbox(), same, false, "1001", true, firstOf(same));
  EXPECT_EQ(dialogOf(same), forward);
  EXPECT_THAT(asked, IsEmpty());
  EXPECT_THAT(openStatusDialogs(), ElementsAre("TaskStatusDlg:501-502"));

  // An overlap is told and refused.
  xcptref<SmartObject> const overlap = summaries({{502, "File the deed"}, {503, "Call the bank"}});
  // Only 502 is shared with the open dialog, and that is enough to refuse the whole set: 503 does
  // not get a dialog either.
  openOn(overlap);
  EXPECT_THAT(asked, ElementsAre(HasSubstr("Task Status Already Pending: At least one of the the tasks")));
  EXPECT_THAT(openStatusDialogs(), ElementsAre("TaskStatusDlg:501-502"));

  // Other tasks get a dialog of their own.
  xcptref<SmartObject> const other = summaries({{5021, "Wider"}});
  // The digits 502 stand at the start of 5021, so a plain text search for an open id in the new
  // name would report an overlap. Ids have to be compared whole.
  openOn(other);
  EXPECT_THAT(openStatusDialogs(), ElementsAre("TaskStatusDlg:501-502", "TaskStatusDlg:5021"))
    << "5021 is not 502";
}

TEST_F(TaskStatusDlgTest, ATransferAndACloseAreQueuedTransferFirstWithTheirNotesAndTheReminder)
{
  // The timer has to start before the clock is moved on: it takes the fixture's time, 14:05:09, as
  // its start, and the next line makes "now" 15:00:00. In the opposite order the range would be
  // empty.
  TaskStatusDlg::MstartTime.setToNow();
  setClock(20050503150000ull);
  xcptref<SmartObject> const pair = summaries({{501, "Draft the will"}, {502, "File the deed"}});
  QPointer<TaskStatusDlg> const dialog = openOn(pair);
  ASSERT_TRUE(dialog);
  TaskStatusPanel* const panel = dialog->getTaskStatusPanel();
  // The running timer fills the range: from its start to now, the end following the clock.
  EXPECT_TRUE(panel->mTaskStatusTimeRangeCheck->isChecked());
  EXPECT_FALSE(panel->mTaskStatusTimeSpentCheck->isChecked());
  EXPECT_EQ(panel->mTaskStatusTimeRangeStart->time(), QTime(14, 5, 9));
  EXPECT_EQ(panel->mTaskStatusTimeRangeEnd->time(), QTime(15, 0));
  EXPECT_TRUE(panel->mTaskStatusTimeRangeEnd->followsClock());

  // A transfer, a status change, a reminder and a text are all chosen in one dialog, so that a
  // single OK has to produce three requests and share the note and the time among them.
  chooseMember(*dialog);
  panel->mTaskStatusClosed->click();
  chooseReminder(*dialog, DadavediVuraraAPI::kNotifyRecipient);
  EXPECT_TRUE(panel->mReminderDate->isEnabled());
  dialog->getRichTextEditorPanel()->setText("Passed on to Dee");
  look(*dialog, "status-transfer-and-close");
  // The clock moves on before OK to tell two times apart. The timer restarts at the moment of OK,
  // 15:15, while the time recorded still ends at the 15:00 shown in the field.
  setClock(20050503151500ull);
  // Empties the opener's record, so that the check after OK sees only what OK caused.
  told();
  dialog->TaskStatusOK->click();

  EXPECT_TRUE(gone(dialog)) << "accepted and closed";
  EXPECT_THAT(told(), ElementsAre(TaskStatusDlg::kAppliedEvent));
  EXPECT_EQ(TaskStatusDlg::MstartTime.getDateTime(), 20050503151500ull) << "restarted at OK";
  // The order matters here: the transfer goes first, the reminder next and the close last.
  EXPECT_THAT(bulkTaken(3), ElementsAre(kTransfers, "addActionToTasks", "closeTasks"));
  std::string const transfer = importedFor(kTransfers);
  EXPECT_THAT(transfer, HasSubstr("Action 5 ("));
  // 14:05:09 to 15:00:00 is 54 minutes and 51 seconds, and 51 / 60 = 0.85, hence 54.85. Had the
  // range run on to OK at 15:15 it would be 69.85.
  EXPECT_THAT(transfer, HasSubstr("TimeSpent 54.85")) << "14:05:09 to 15:00:00";
  EXPECT_THAT(transfer, HasSubstr("Passed on to Dee"));
  EXPECT_THAT(transfer, HasSubstr("dee"));
  std::string const close = importedFor("closeTasks");
  EXPECT_THAT(close, HasSubstr("Action 6 ("));
  // The work is counted once. Both requests carry a note, and if both carried the time the task
  // would show 109.7 minutes instead of 54.85.
  EXPECT_THAT(close, HasSubstr("TimeSpent 0.000000")) << "the transfer's note has the time";
  EXPECT_THAT(close, Not(HasSubstr("StartTime")));
  EXPECT_THAT(close, HasSubstr("501"));
  EXPECT_THAT(close, HasSubstr("502"));
  std::vector<WorkflowCentreStandIn::Put> const reminders = centre.putsFor("addActionToTasks");
  // A single request adds the reminder to both tasks, and it carries the text of the notes panel
  // as well.
  ASSERT_EQ(reminders.size(), 1u);
  EXPECT_THAT(reminders[0].query, HasSubstr("action=1"));
  EXPECT_THAT(reminders[0].imported, HasSubstr("Passed on to Dee"));
}

TEST_F(TaskStatusDlgTest, NeitherChangeNorTransferIsRefusedAndTellsNobody)
{
  xcptref<SmartObject> const one = summaries({{501, "Draft the will"}});
  QPointer<TaskStatusDlg> const dialog = openOn(one);
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->TaskStatusOK->isEnabled());
  EXPECT_FALSE(dialog->getTaskStatusPanel()->mReminderType->isEnabled());
  told();
  asked.clear();
  // The slot is called directly because OK is disabled, and click() on a disabled button does
  // nothing. This reaches the check inside the slot, which has to hold even when the button's
  // state does not prevent the call.
  dialog->TaskStatusOkClicked();
  EXPECT_THAT(asked, ElementsAre(HasSubstr("No change or transfer selected: You have not chosen")));
  EXPECT_FALSE(gone(dialog));
  EXPECT_THAT(told(), IsEmpty()) << "nothing was applied";

  // A reversed range keeps it open too, with nothing queued.
  dialog->getTaskStatusPanel()->mTaskStatusSuspended->click();
  QCoreApplication::sendPostedEvents(dialog);
  EXPECT_TRUE(dialog->getTaskStatusPanel()->mReminderType->isEnabled());
  reverseRange(*dialog);
  asked.clear();
  dialog->TaskStatusOK->click();
  EXPECT_THAT(asked, ElementsAre(HasSubstr("Time Conflict")));
  EXPECT_FALSE(gone(dialog));
  EXPECT_THAT(told(), IsEmpty());

  // A second click on the status applies it.
  dialog->getTaskStatusPanel()->mTaskStatusTimeSpentCheck->click();
  dialog->getTaskStatusPanel()->mTaskStatusSuspended->click();
  QCoreApplication::sendPostedEvents(dialog);
  EXPECT_TRUE(gone(dialog));
  EXPECT_THAT(bulkTaken(1), ElementsAre("updateTaskStatus"));
  EXPECT_THAT(centre.putsFor("updateTaskStatus")[0].query, HasSubstr("status=Suspended"));
}

TEST_F(TaskStatusDlgTest, AMissingTransferTargetIsShownAndNothingQueued)
{
  xcptref<SmartObject> const one = summaries({{501, "Draft the will"}});
  QPointer<TaskStatusDlg> const dialog = openOn(one);
  ASSERT_TRUE(dialog);
  dialog->getTaskAssignmentPanel()->mGroupCheck->click();
  // The group choice stays selected but its list is now empty, so there is a transfer without a
  // target. OK has to notice this itself, since the selected choice alone looks complete.
  dialog->getTaskAssignmentPanel()->mGroupSelect->clear();
  asked.clear();
  dialog->TaskStatusOK->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(gone(dialog));
  EXPECT_THAT(told(), IsEmpty());
  // The list holds whatever the centre received, so an empty one shows that neither a transfer nor
  // any other request went out.
  EXPECT_THAT(centre.puts(), IsEmpty());
}

TEST_F(TaskStatusDlgTest, ProjectTasksAreChangedInPlaceAndCopiedBackOnlyWhenTheChangeWasMade)
{
  // A task given without a status starts as assigned, so 601 is the only closed one. The dialog
  // works on copies made by copiesOf(), and `own` is the project's collection, which must not
  // change until the copy back.
  xcptref<WorkflowProject> const estate = project({{601, "Closed one", WorkflowTask::kClosed}, {602, "Open one"},
                                                   {603, "Open too"}});
  xcptref<SmartObject> const own = estate->getChildWithName(WorkflowProject::kTasks);

  // A refused time changes nothing and tells nobody.
  xcptref<SmartObject> const both = copiesOf(estate, {"601", "602"});
  QPointer<TaskStatusDlg> dialog = openLocal(estate, both);
  ASSERT_TRUE(dialog);
  // The status is valid but the time is not. The time has to be checked before the first task is
  // touched, or 602 would be left half changed when the dialog stays open.
  dialog->getTaskStatusPanel()->mTaskStatusSuspended->click();
  reverseRange(*dialog);
  dialog->TaskStatusOK->click();
  EXPECT_FALSE(gone(dialog));
  EXPECT_THAT(told(), IsEmpty());
  EXPECT_EQ(taskOf(own, "602")->getStatus(), WorkflowTask::kAssigned);

  // Suspending a closed and an open task: the open one only, one warning, then the copy back.
  dialog->getTaskStatusPanel()->mTaskStatusTimeSpentCheck->click();
  dialog->getTaskStatusPanel()->mTaskStatusTimeSpentFieldMinutes->setText("20");
  chooseReminder(*dialog, DadavediVuraraAPI::kTransferBackToMe);
  asked.clear();
  dialog->TaskStatusOK->click();
  // The closed task is skipped with a warning and the rest still go through: the dialog closes and
  // the opener is told, although only one of the two tasks changed.
  EXPECT_THAT(asked, ElementsAre("Cannot Suspended Closed Tasks: You cannot suspend a closed task. To make this "
                                 "change, you must first reactivate the task, then suspend it."));
  EXPECT_TRUE(gone(dialog));
  EXPECT_THAT(told(), ElementsAre(TaskStatusDlg::kAppliedEvent));
  EXPECT_EQ(taskOf(both, "601")->getStatus(), WorkflowTask::kClosed);
  // The skipped task must not be marked as modified. It gets no note either, and so the project's
  // own 601 stays as it was.
  EXPECT_FALSE(taskOf(both, "601")->hasBeenModified());
  EXPECT_EQ(taskOf(own, "602")->getStatus(), WorkflowTask::kSuspended) << "copied into the project";
  EXPECT_TRUE(taskOf(own, "602")->hasBeenModified());
  EXPECT_EQ(notesOf(taskOf(own, "602")), 1);
  EXPECT_EQ(notesOf(taskOf(own, "601")), 0);
  EXPECT_EQ(taskOf(own, "602")->getNumActions(), 1u) << "the reminder of a status change alone";
  EXPECT_EQ(taskOf(own, "602")->getStatusChanged(), WorkflowTask::kSuspended);
  // Changes to task objects stay in memory. Unlike the same choice made on summaries, they send no
  // request to the centre.
  EXPECT_THAT(centre.puts(), IsEmpty()) << "the editor saves them";

  // Reactivating a task that is neither closed nor suspended leaves it alone, without a word.
  xcptref<SmartObject> const open = copiesOf(estate, {"603"});
  dialog = openLocal(estate, open);
  ASSERT_TRUE(dialog);
  dialog->getTaskStatusPanel()->mTaskStatusReactivated->click();
  asked.clear();
  dialog->TaskStatusOK->click();
  EXPECT_THAT(asked, IsEmpty());
  EXPECT_FALSE(taskOf(open, "603")->hasBeenModified());
  // An applied change leaves its status here, as kSuspended did for 602 above; -1 shows that none
  // was recorded.
  EXPECT_EQ(taskOf(open, "603")->getStatusChanged(), -1);
  EXPECT_EQ(notesOf(taskOf(open, "603")), 0);
}

TEST_F(TaskStatusDlgTest, EachTransferredTaskGetsItsOwnNoteAndNewTasksTakeTheirStatus)
{
  // 701 and 702 exist already, while 703 is marked as new by the last value. The same transfer
  // treats them differently: an existing task gets a pending transfer and a note, a new one simply
  // takes the status that its assignment implies.
  xcptref<WorkflowProject> const estate =
    project({{701, "Existing"}, {702, "Existing too"}, {703, "New", WorkflowTask::kAvailable, true}});
  xcptref<SmartObject> const tasks = copiesOf(estate, {"701", "702", "703"});
  QPointer<TaskStatusDlg> const dialog = openLocal(estate, tasks);
  ASSERT_TRUE(dialog);
  chooseMember(*dialog);
  chooseReminder(*dialog, DadavediVuraraAPI::kTransferBackToMe);
  // The text begins with a letter outside ASCII, so the comparison below also shows that the notes
  // keep their UTF-8 bytes on the way from the editor into each task.
  dialog->getRichTextEditorPanel()->setText("Über to Dee");
  dialog->TaskStatusOK->click();
  ASSERT_TRUE(gone(dialog));

  std::vector<xcptref<ProgressNote>> notes;
  for (char const* name : {"701", "702"}) {
    SCOPED_TRACE(name);
    xcptref<WorkflowTask> const task = taskOf(tasks, name);
    EXPECT_TRUE(task->hasBeenModified());
    // For an existing task the new holder is kept as a transfer assignee, together with the name
    // to show, and a note records who passed it on and to whom.
    ASSERT_TRUE(task->getTransferAssignee());
    EXPECT_FALSE(task->getXString(WorkflowTask::kTransferFullName, "").isEmpty());
    ASSERT_EQ(notesOf(task), 1);
    xcptref<ProgressNote> const note(task->getNotes()->getFirstAbstractChild(nullptr));
    EXPECT_EQ(note->getAction(), ProgressNote::kTaskTransferred);
    EXPECT_STREQ(note->getXString(ProgressNote::kFrom, "").getConst(), "jo");
    EXPECT_FALSE(note->getXString(ProgressNote::kTo, "").isEmpty());
    EXPECT_THAT(std::string(note->getComments().getConst()), HasSubstr("Über to Dee"));
    EXPECT_EQ(task->getNumActions(), 1u) << "the reminder to transfer it back";
    notes.push_back(note);
  }
  // Compares the note objects, not their text. A note can be the child of one task only, so
  // sharing one object between 701 and 702 would break the ownership; each task needs a note
  // created for it.
  EXPECT_NE(notes[0], notes[1]) << "a note has one parent";

  xcptref<WorkflowTask> const fresh = taskOf(tasks, "703");
  // 703 began as available and becomes assigned, because a single member now has it. It has no
  // note, as opposed to 701 and 702 under the same transfer.
  EXPECT_EQ(fresh->getStatus(), WorkflowTask::kAssigned) << "given to one member";
  EXPECT_EQ(notesOf(fresh), 0);

  // Given to a group, a new task becomes available; a template's tasks get no notes.
  xcptref<WorkflowProject> const plan = project({{801, "Existing", WorkflowTask::kAssigned}, {802, "New", 0, true}});
  xcptref<SmartObject> const planned = copiesOf(plan, {"801", "802"});
  // The template flag is the difference from the first half: 801 is an existing task like 701, yet
  // it ends with no note.
  QPointer<TaskStatusDlg> const templated = openLocal(plan, planned, true);
  ASSERT_TRUE(templated);
  templated->getTaskAssignmentPanel()->mGroupCheck->click();
  ASSERT_GT(templated->getTaskAssignmentPanel()->mGroupSelect->count(), 0);
  templated->getTaskStatusPanel()->mTaskStatusClosed->click();
  templated->TaskStatusOK->click();
  ASSERT_TRUE(gone(templated));
  // The transfer decides the status of the new task and the close does not override it: 802 reads
  // as available while its recorded status change is kClosed.
  EXPECT_EQ(taskOf(planned, "802")->getStatus(), WorkflowTask::kAvailable);
  EXPECT_EQ(notesOf(taskOf(planned, "801")), 0);
  EXPECT_EQ(taskOf(planned, "801")->getStatusChanged(), WorkflowTask::kClosed);
  EXPECT_EQ(taskOf(planned, "802")->getStatusChanged(), WorkflowTask::kClosed) << "a new task records a close";
}

TEST_F(TaskStatusDlgTest, TheVariantsQueueTheirOwnRequests)
{
  TaskStatusDlg::MstartTime.setToNow();
  setClock(20050503150000ull);

  // Forward: the transfer only, to the member chosen for it.
  xcptref<SmartObject> const forwarded = summaries({{501, "Draft the will"}});
  ForwardTaskDlg::OpenForwardTaskDlg(&opener, inbox(), forwarded, false, "1001", true, firstOf(forwarded));
  QPointer<TaskStatusDlg> dialog = dialogOf(forwarded);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->getTaskStatusPanel()->mChangeStatusGroup->isHidden());
  // Forward opens with a member already chosen, so OK is enabled at once. The plain status dialog
  // starts with OK disabled until something is selected.
  EXPECT_TRUE(dialog->getTaskAssignmentPanel()->mIndivCheck->isChecked());
  EXPECT_FALSE(dialog->getTaskStatusPanel()->mTaskStatusTransferNoTransferCheck->isChecked());
  EXPECT_TRUE(dialog->TaskStatusOK->isEnabled());
  look(*dialog, "forward");
  dialog->TaskStatusOK->click();
  EXPECT_TRUE(gone(dialog));
  EXPECT_THAT(bulkTaken(1), ElementsAre(kTransfers));
  EXPECT_THAT(told(), ElementsAre(TaskStatusDlg::kAppliedEvent));

  // Reply: back to the assigner, with the reminder; the opener is not told.
  xcptref<SmartObject> const replied = summaries({{502, "File the deed", "Estate", "Smith"}});
  ReplyTaskDlg::OpenReplyTaskDlg(&opener, inbox(), replied, false, "1001", true, firstOf(replied));
  dialog = dialogOf(replied);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->getTaskStatusPanel()->mTransferToGroup->isHidden());
  // In a reply the reminder is available without any status change, whereas the plain status
  // dialog keeps it disabled until one is chosen.
  EXPECT_TRUE(dialog->getTaskStatusPanel()->mReminderType->isEnabled());
  chooseReminder(*dialog, DadavediVuraraAPI::kNotifySender);
  spend(*dialog, "0", "45");
  dialog->getRichTextEditorPanel()->setText("Done as asked");
  look(*dialog, "reply");
  dialog->TaskStatusOK->click();
  EXPECT_TRUE(gone(dialog));
  // The list of requests runs from the start of the test, so it begins with the Forward's
  // transfer. The reply adds two: the reply itself and then its reminder.
  EXPECT_THAT(bulkTaken(3), ElementsAre(kTransfers, "replyToTasks", "addActionToTasks"));
  EXPECT_THAT(importedFor("replyToTasks"), HasSubstr("Action 5 ("));
  EXPECT_THAT(importedFor("replyToTasks"), HasSubstr("TimeSpent 45"));
  EXPECT_THAT(centre.putsFor("addActionToTasks")[0].query, HasSubstr("action=2"));
  EXPECT_THAT(told(), IsEmpty());

  // Close: one close, no transfer, and the reminder chosen with it.
  xcptref<SmartObject> const closed = summaries({{503, "Call the bank"}, {504, "Sign"}});
  CloseTaskDlg::OpenCloseTaskDlg(&opener, inbox(), closed, false, "1001", true, firstOf(closed));
  dialog = dialogOf(closed);
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->getTaskStatusPanel()->getRichTextEditorPanel()->getTextField()->isReadOnly());
  // Closed is selected from the start, so OK can be pressed without touching a status button.
  EXPECT_EQ(dialog->getTaskStatusPanel()->getSelectedStatus(), WorkflowTask::kClosed);
  chooseReminder(*dialog, DadavediVuraraAPI::kNotifyRecipient);
  look(*dialog, "close");
  dialog->TaskStatusOK->click();
  EXPECT_TRUE(gone(dialog));
  // Two more requests than after the reply. The reminder precedes the close, the same order as
  // when a transfer and a close are made together.
  EXPECT_THAT(bulkTaken(5),
              ElementsAre(kTransfers, "replyToTasks", "addActionToTasks", "addActionToTasks", "closeTasks"));
  EXPECT_THAT(importedFor("closeTasks"), HasSubstr("Action 6 ("));
  EXPECT_THAT(told(), ElementsAre(TaskStatusDlg::kAppliedEvent));

  // Record progress: a refused range queues nothing; then the note of progress.
  xcptref<SmartObject> const progressed = summaries({{505, "Survey"}});
  RecordProgressDlg::OpenRecordProgressDlg(&opener, inbox(), progressed, false, "1001", true, firstOf(progressed));
  dialog = dialogOf(progressed);
  ASSERT_TRUE(dialog);
  look(*dialog, "record-progress");
  // The refusal is tried first on this dialog and the valid time second, which shows that a
  // refused OK leaves it usable.
  reverseRange(*dialog);
  asked.clear();
  dialog->TaskStatusOK->click();
  EXPECT_THAT(asked, ElementsAre(HasSubstr("Time Conflict")));
  EXPECT_FALSE(gone(dialog));
  spend(*dialog, "2", "0");
  // Moves the clock to 16:00 so that the restart of the timer can be told from its earlier values:
  // recording progress restarts it at OK too.
  setClock(20050503160000ull);
  dialog->TaskStatusOK->click();
  EXPECT_TRUE(gone(dialog));
  // Only the last request matters here. It is the sixth because the refused attempt before it
  // added none.
  EXPECT_EQ(bulkTaken(6).back(), "addProgressNote");
  EXPECT_THAT(importedFor("addProgressNote"), HasSubstr("Action 1 ("));
  EXPECT_THAT(importedFor("addProgressNote"), HasSubstr("TimeSpent 120"));
  // Recording progress does not notify the opener, and neither does a reply; Forward and Close do.
  EXPECT_THAT(told(), IsEmpty());
  EXPECT_EQ(TaskStatusDlg::MstartTime.getDateTime(), 20050503160000ull);
}

TEST_F(TaskStatusDlgTest, CollectionsWithoutTasksOrWithBothKindsOpenNothing)
{
  xcptref<SmartObject> const empty = summaries({});
  xcptref<SmartObject> const mixed = summaries({{901, "Summary"}});
  xcptref<WorkflowProject> const estate = project({{902, "Object"}});
  {
    // The task object is added inside a transaction, in a block of its own, so that the
    // transaction object is gone before the openers look at the collection.
    SmartTransaction mixing(session);
    modify(mixed)->addChild("902", estate->getChildWithName(WorkflowProject::kTasks)->getChildWithName("902"));
  }
  for (xcptref<SmartObject> const& tasks : {empty, mixed}) {
    asked.clear();
    // There is no first summary to pass for an empty collection, so a null reference is given for
    // both. The collection itself has to decide the refusal.
    TaskStatusDlg::OpenTaskStatus(&opener, inbox(), tasks, false, "1001", true, xcptref<TaskSummary>());
    CloseTaskDlg::OpenCloseTaskDlg(&opener, inbox(), tasks, false, "1001", true, xcptref<TaskSummary>());
    // Each opener shows one box and opens nothing. The plain dialog and the Close variant are both
    // tried, so the check must not depend on which opener is used.
    EXPECT_EQ(asked.size(), 2u);
    // A failed EXPECT does not end the test, so the element is read only if there is one.
    if (!asked.empty()) {
      EXPECT_THAT(asked[0], HasSubstr("Update Task Status: "));
    }
  }
  EXPECT_THAT(openStatusDialogs(), IsEmpty());

  // A task object that joins the summaries of an open dialog: a box names the failure, nothing
  // is queued and nobody is told.
  xcptref<SmartObject> const joined = summaries({{903, "Summary"}});
  QPointer<TaskStatusDlg> const dialog = openOn(joined);
  ASSERT_TRUE(dialog);
  {
    SmartTransaction mixing(session);
    // The dialog was opened on summaries alone and passed the check at opening. The collection is
    // shared with the test and changes underneath it, so OK has to look at the kinds again before
    // it starts to change anything.
    modify(joined)->addChild("904", xcptref<SmartObject>(new WorkflowTask()));
  }
  dialog->getTaskStatusPanel()->mTaskStatusClosed->click();
  asked.clear();
  dialog->TaskStatusOK->click();
  EXPECT_THAT(asked, ElementsAre("Failed while changing task status: The tasks to change are task summaries and "
                                 "tasks together; nothing was changed."));
  EXPECT_FALSE(gone(dialog));
  EXPECT_THAT(told(), IsEmpty());
  // Delivers what is still waiting in the event queue, so that the empty list below does not
  // merely mean that a request had not been sent yet.
  QCoreApplication::sendPostedEvents();
  EXPECT_THAT(centre.puts(), IsEmpty());
}

TEST_F(TaskStatusDlgTest, ATemplatesRequestsCarryTheTemplateFlag)
{
  xcptref<SmartObject> const planned = summaries({{501, "Draft the will"}});
  // Opened directly and not through openOn(), which passes false for the template flag.
  TaskStatusDlg::OpenTaskStatus(&opener, inbox(), planned, true, "1001", true, firstOf(planned));
  QPointer<TaskStatusDlg> const dialog = dialogOf(planned);
  ASSERT_TRUE(dialog);
  chooseMember(*dialog);
  dialog->getTaskStatusPanel()->mTaskStatusReactivated->click();
  dialog->TaskStatusOK->click();
  EXPECT_TRUE(gone(dialog));
  EXPECT_THAT(bulkTaken(2), ElementsAre(kTransfers, "updateTaskStatus"));
  // One OK makes two requests, and each has to carry the flag by itself. Testing only the first
  // would miss a status change sent as if for ordinary tasks.
  EXPECT_THAT(centre.putsFor(kTransfers)[0].query, HasSubstr("template=1"));
  EXPECT_THAT(centre.putsFor("updateTaskStatus")[0].query, HasSubstr("status=Reactivated"));
  EXPECT_THAT(centre.putsFor("updateTaskStatus")[0].query, HasSubstr("template=1"));
}

TEST_F(TaskStatusDlgTest, HelpAndGeometryAreSharedByEveryStatusDialog)
{
  // Has to exist before Help is clicked, since it records the page that the click opens.
  RecordingBrowser browser;
  xcptref<SmartObject> const first = summaries({{501, "Draft the will"}});
  QPointer<TaskStatusDlg> dialog = openOn(first);
  ASSERT_TRUE(dialog);
  // With the work timer stopped nothing is filled in.
  EXPECT_TRUE(dialog->getTaskStatusPanel()->mTaskStatusTimeSpentCheck->isChecked());
  EXPECT_FALSE(dialog->getTaskStatusPanel()->mTaskStatusTimeRangeEnd->followsClock());
  dialog->mHelpButton->click();
  EXPECT_THAT(browser.readAll(), ::testing::EndsWith("/VedureraZeraruv/updateTaskStatusScreen.html"));
  dialog->resize(720, 640);
  // The size is kept even when the dialog is cancelled. The dialog opened next is another variant
  // on another task, so the size belongs to all status dialogs and not to a class or a set of
  // tasks.
  dialog->TaskStatusCancel->click();
  ASSERT_TRUE(gone(dialog));
  xcptref<SmartObject> const second = summaries({{502, "File the deed"}});
  ReplyTaskDlg::OpenReplyTaskDlg(&opener, inbox(), second, false, "1001", true, firstOf(second));
  ASSERT_NE(dialogOf(second), nullptr);
  EXPECT_EQ(dialogOf(second)->size(), QSize(720, 640));
}

TEST_F(TaskStatusDlgTest, ARefusedCloseReachesTheOutboxsFailureReport)
{
  // The dialog has closed by the time the centre answers: the outbox reports the refusal to
  // whoever listens for failed bulk requests.
  SendObjectsMessage::MretrieveObjectsFailedCB.setCallBack(&noteRefusal, nullptr);
  // Has to be arranged before OK, as the request goes out from there.
  centre.refuse("closeTasks", "Task 000000501 is locked by another member");
  xcptref<SmartObject> const one = summaries({{501, "Draft the will"}});
  CloseTaskDlg::OpenCloseTaskDlg(&opener, inbox(), one, false, "1001", true, firstOf(one));
  QPointer<TaskStatusDlg> const dialog = dialogOf(one);
  ASSERT_TRUE(dialog);
  dialog->TaskStatusOK->click();
  EXPECT_TRUE(gone(dialog));
  EXPECT_THAT(bulkTaken(1), ElementsAre("closeTasks"));
  // The refusal arrives on the outbox's thread at some later time, so events are run until the
  // text is there. Reading it straight after OK could find it still empty.
  EXPECT_TRUE(runEventsUntil([] { return !refusal().empty(); }));
  // The callback is static and would outlast this test; it is taken away once the report has
  // arrived, so that failures in later tests do not call noteRefusal().
  SendObjectsMessage::MretrieveObjectsFailedCB.nullify();
  EXPECT_THAT(refusal(), HasSubstr("locked by another member"));
  // Nothing is changed locally in advance, so a refused close leaves no wrong status behind in the
  // inbox.
  EXPECT_EQ(firstOf(one)->getStatus(), WorkflowTask::kAssigned) << "the summary is the centre's to change";
}
