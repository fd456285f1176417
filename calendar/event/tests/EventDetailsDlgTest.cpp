// The event details window and its pages: the details page's defaults, the loaded values and the
// "all day" choice, the notes editor's folder, the participants and their answers, the frame of
// the discussions page, the page switching, the checks before a save, a new event queued to the
// outbox and created by the workflow centre, and an existing event sent as a task update that asks
// before overwriting another member's change.
#include "workflow/inbox/tests/TaskStatusTestSupport.h"

#include "calendar/event/DiscussionsPanel.h"
#include "calendar/event/EventDetailsDlg.h"
#include "calendar/event/EventDetailsPanel.h"
#include "calendar/event/ParticipantsPanel.h"
#include "calendardata/WorkflowEvent.h"
#include "controls/QtButtonGroup.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "workflowdata/client/CreateTaskMessage.h"
#include "workflowdata/client/tests/CreateTaskFailures.h"
#include "workflowdata/model/ProjectSummary.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

// Builds events as the workflow centre would send them, opens them in real windows and reads back
// what the panels show and what the centre receives. Tests get a task from loadedEvent or newTask,
// pass it to open, work the widgets, and then use closed and sent to see the outcome. Windows a
// test leaves open are deleted at its end.
class EventDetailsDlgTest : public TaskStatusTest
{
protected:
  void TearDown() override
  {
    // Guarded pointers, because deleting one window may take another with it; such a pointer turns
    // null and deleting null does nothing. The windows go before the base class clears up.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (qobject_cast<EventDetailsDlg*>(window))
        windows.emplace_back(window);
    for (QPointer<QWidget> const& window : windows)
      delete window.data();
    TaskStatusTest::TearDown();
  }

  // The defaults describe one complete event, so a test names only the fields it changes.
  // Designated initializers must follow the order of declaration, which matters when a field is
  // added or moved.
  struct Event
  {
    char const* name = "Board meeting";
    char const* notes = "Bring the <b>minutes</b>";
    double hours = 1.5;
    // This is the end of the event, not its start: with 1.5 hours and 17:00 here, the page shows a
    // start of 15:30.
    uint64_t due = 20050510170000ull; // local; 0 for none
    char const* participants = nullptr;
    std::vector<char const*> summaries = {}; // contact identifiers with a stored summary
    std::vector<std::pair<char const*, char const*>> values = {};
    uint32_t projectID = 1001;
    char const* projectName = "Estate";
  };

  // A task as the workflow centre sends it, named by its identifier.
  xcptref<WorkflowTask> loadedEvent(Event const& e, char const* id = "000000601")
  {
    SmartTransaction making(session);
    xcptref<WorkflowTask> const task(new WorkflowTask());
    // The identifier goes into the name, while the title the member sees is the task name set
    // next. Two calls with the same id give two objects that stand for the same event.
    modify(task)->setName(id);
    modify(task)->setTaskName(e.name);
    modify(task)->setDescription(e.notes);
    modify(task)->setTimeInHours(e.hours);
    modify(task)->assignToIndividual("jo", nullptr, nullptr);
    xcptref<SmartObject> const project(new ProjectSummary());
    modify(project)->setValue(ProjectSummary::kProjectID, e.projectID);
    modify(project)->setValue(ProjectSummary::kProjectName, e.projectName);
    modify(task)->addChild(WorkflowTask::kProjectSummary, project);
    // With 0 the due date is never set, which is how a test gets an event without one.
    if (e.due) {
      PTime due;
      due.setDateTime(e.due);
      modify(task)->setDueDate(due, WorkflowTask::kDoNotChange);
    }
    if (e.participants)
      modify(task)->setValue(WorkflowEvent::kParticipants, e.participants);
    if (!e.summaries.empty()) {
      // Each summary is a child named by its contact identifier. An entry in participants whose
      // identifier is not listed in summaries, such as "ghost:1", therefore has none to be found.
      xcptref<SmartObject> const own(new SmartObject());
      modify(task)->addChild(WorkflowEvent::kParticipantSummaries, own);
      for (char const* contact : e.summaries)
        modify(own)->addChild(contact, summary(contact));
    }
    // Applied last, so a test can add values that have no field of their own, such as the location
    // or the "all day" mark.
    for (auto const& [key, value] : e.values)
      modify(task)->setValue(key, value);
    made.push_back(xcptref<SmartObject>(task));
    return task;
  }

  // A contact's summary: first name "First <id>", last name "Last".
  static xcptref<SmartObject> summary(char const* contact)
  {
    // Opens no transaction of its own, so the caller must have one open, as loadedEvent and the
    // tests that call this do.
    xcptref<SmartObject> const made_(new ContactSummary());
    modify(made_)->setValue(ContactSummary::kContactID, contact);
    modify(made_)->setValue(ContactSummary::kFirstName, (std::string("First ") + contact).c_str());
    modify(made_)->setValue(ContactSummary::kLastName, "Last");
    return made_;
  }

  // An empty task without identifier, name or due date, as a new event starts from; pass it to
  // open with isNew set to true.
  xcptref<WorkflowTask> newTask()
  {
    SmartTransaction making(session);
    xcptref<WorkflowTask> const task(new WorkflowTask());
    made.push_back(xcptref<SmartObject>(task));
    return task;
  }

  // Goes through the same static entry as the program, so an existing window may come back instead
  // of a new one. A null date or time leaves the start to the dialog. The check is an EXPECT
  // because an ASSERT cannot be used in a function that returns a value.
  EventDetailsDlg* open(xcptref<WorkflowTask> const& task, bool isNew, char const* calendar = "",
                        QDate* date = nullptr, QTime* time = nullptr)
  {
    auto* const dialog = dynamic_cast<EventDetailsDlg*>(EventDetailsDlg::OpenEventDetails(
        &opener, calendar, xcptref<SmartObject>(task), isNew, date, time, nullptr));
    EXPECT_NE(dialog, nullptr);
    return dialog;
  }

  // One string per row in list order, the name and the answer joined by " | ", so that a test can
  // compare both columns at once.
  static std::vector<std::string> rows(SmartListView* list)
  {
    std::vector<std::string> texts;
    for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
      texts.push_back(row->text(0).toStdString() + " | " + row->text(1).toStdString());
    return texts;
  }

  // Copies the entries into standard strings, which compare by content in the matchers where bare
  // character pointers would compare by address.
  static std::vector<std::string> entries(XStringList const& list)
  {
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < list.getLength(); ++i)
      texts.emplace_back(list.getAtIndex(i));
    return texts;
  }

  // A window that deletes itself on close does so through a deferred event, which is delivered
  // here. True therefore means the dialog is really destroyed; one that is merely hidden gives
  // false.
  static bool closed(QPointer<EventDetailsDlg> const& dialog)
  {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
  }

  // The export of the task the centre took for the function.
  std::string sent(char const* function, size_t i = 0)
  {
    // The index counts from 0, so i = 1 waits until the centre has taken two requests of this
    // function. Needed for requests that go out only once the event loop runs.
    EXPECT_TRUE(runEventsUntil([&] { return centre.putsFor(function).size() > i; })) << function;
    return importedFor(function, i);
  }
};

// ---- The details page ----

TEST_F(EventDetailsDlgTest, ANewEventOpensWithTheDefaultsAndAllDayGreysTheTimeButKeepsIt)
{
  EventDetailsDlg* const dialog = open(newTask(), true);
  EventDetailsPanel* const p = dialog->detailsPanel();
  // Looks the widgets up by object name, so renaming one in the form fails here even though its
  // member still works.
  for (char const* name : {"TextLabel6", "mEventName", "mOtherTaskSettingsGroup", "mTaskDueDateText", "mAllDayButton",
                           "mStartsAtButton", "mEventDate", "mEventTime", "mDurationHours", "mDurationMinutes",
                           "TextLabel6_2", "mTaskName_2", "checkBox1", "mReminderSelect", "mReminderVia",
                           "TextLabel7", "mNotesTextPanel"})
    EXPECT_NE(p->findChild<QWidget*>(name), nullptr) << name;
  EXPECT_EQ(p->mEventName->text(), "New Event");
  // The whole default name is selected, so the first key typed replaces it.
  EXPECT_EQ(p->mEventName->selectedText(), "New Event");
  EXPECT_TRUE(p->mStartsAtButton->isChecked());
  EXPECT_FALSE(p->mAllDayButton->isChecked());
  EXPECT_EQ(p->mDurationHours->text(), "1");
  EXPECT_EQ(p->mDurationMinutes->text(), "0");
  EXPECT_EQ(p->mEventDate->date(), QDate(2005, 5, 3)) << "the clock's today";
  EXPECT_EQ(p->mEventTime->time(), QTime(0, 0));
  EXPECT_TRUE(p->mTaskName_2->text().isEmpty());
  EXPECT_EQ(p->mReminderSelect->currentText(), "15 Minutes");
  EXPECT_EQ(p->mReminderVia->currentText(), "Preferred Email");
  // The reminder row is shown but disabled, and its help text has to say where reminders are set
  // instead.
  for (QWidget* reminder : std::initializer_list<QWidget*>{p->checkBox1, p->mReminderSelect, p->mReminderVia}) {
    EXPECT_FALSE(reminder->isEnabled());
    EXPECT_THAT(reminder->whatsThis().toStdString(), HasSubstr("actions of the event's task"));
  }
  saveScreenshot(*dialog, "details");

  p->mAllDayButton->click();
  // The date is disabled along with the time and the duration, but the values stay, as the checks
  // below and after switching back confirm.
  for (QWidget* field :
       std::initializer_list<QWidget*>{p->mEventDate, p->mEventTime, p->mDurationHours, p->mDurationMinutes})
    EXPECT_FALSE(field->isEnabled());
  EXPECT_FALSE(p->mStartsAtButton->isChecked()) << "one choice at a time";
  EXPECT_EQ(p->mDurationHours->text(), "1");
  EXPECT_EQ(p->mEventDate->date(), QDate(2005, 5, 3));
  saveScreenshot(*dialog, "all-day");
  p->mStartsAtButton->click();
  for (QWidget* field :
       std::initializer_list<QWidget*>{p->mEventDate, p->mEventTime, p->mDurationHours, p->mDurationMinutes})
    EXPECT_TRUE(field->isEnabled());
  EXPECT_EQ(p->mDurationMinutes->text(), "0");
}

// Windows of existing events are matched by the task's identifier. The two tasks opened first are
// separate objects with the same identifier, so comparing objects would wrongly give two windows.
TEST_F(EventDetailsDlgTest, AnExistingEventHasOneWindowBroughtToTheFrontWhenOpenedAgain)
{
  // Each release of a double click asks for the event: each answer is a fresh copy of it.
  QPointer<EventDetailsDlg> const first = open(loadedEvent({}), false);
  // Must return the window that is already open, although the task passed in is a new object.
  QPointer<EventDetailsDlg> const again = open(loadedEvent({}), false);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(first->isVisible());
  QPointer<EventDetailsDlg> const other = open(loadedEvent({}, "000000602"), false);
  EXPECT_NE(other, first);
  // New events share no window, nor does a new one with a window of an existing one.
  QPointer<EventDetailsDlg> const made = open(newTask(), true);
  QPointer<EventDetailsDlg> const madeAgain = open(newTask(), true);
  EXPECT_NE(made, madeAgain);
  EXPECT_NE(made, first);
  // Closed, the event opens a window of its own again.
  first->close();
  // The first window is closed but not yet destroyed here, as its deletion is still pending.
  // Opening must not hand it out again.
  QPointer<EventDetailsDlg> const reopened = open(loadedEvent({}), false);
  EXPECT_NE(reopened.data(), nullptr);
  EXPECT_TRUE(reopened->isVisible());
  // Delivers the pending deletion. That the reopened window outlives it proves it is not the old
  // one.
  EXPECT_TRUE(closed(first));
  EXPECT_FALSE(reopened.isNull());
}

// The start is worked out backwards from the due time of 17:00. The cases cover a part of an hour,
// more than a few hours, a whole day and a negative duration.
TEST_F(EventDetailsDlgTest, AnExistingEventShowsItsStartDurationLocationAndNotes)
{
  struct Case
  {
    double hours;
    std::vector<std::pair<char const*, char const*>> values;
    char const* shownHours;
    char const* shownMinutes;
    QTime start;
    bool allDay;
    char const* location;
  };
  // 1.5 hours splits into 1 and 30 and starts at 15:30; 10 hours start at 07:00; 24 hours start at
  // 17:00 a day earlier. A duration of -3 counts as none, so the start stays at 17:00, and a mark
  // of "x" does not mean all day.
  for (Case const& c : std::vector<Case>{
           {1.5, {}, "1", "30", QTime(15, 30), false, ""},
           {10.0, {{EventDetailsPanel::kLocation, "Room 4 ☃"}}, "10", "0", QTime(7, 0), false, "Room 4 ☃"},
           {24.0, {{EventDetailsPanel::kAllDay, "1"}}, "24", "0", QTime(17, 0), true, ""},
           {-3.0, {{EventDetailsPanel::kAllDay, "x"}}, "0", "0", QTime(17, 0), false, ""},
       }) {
    SCOPED_TRACE(c.hours);
    EventDetailsDlg* const dialog = open(loadedEvent({.hours = c.hours, .values = c.values}), false);
    EventDetailsPanel* const p = dialog->detailsPanel();
    EXPECT_EQ(p->mEventName->text(), "Board meeting");
    EXPECT_EQ(p->mDurationHours->text(), c.shownHours);
    EXPECT_EQ(p->mDurationMinutes->text(), c.shownMinutes);
    EXPECT_EQ(p->mEventTime->time(), c.start);
    EXPECT_EQ(p->mAllDayButton->isChecked(), c.allDay);
    EXPECT_EQ(p->mStartsAtButton->isChecked(), !c.allDay);
    EXPECT_EQ(p->mEventDate->isEnabled(), !c.allDay);
    EXPECT_EQ(p->mTaskName_2->text().toStdString(), c.location);
    EXPECT_THAT(p->mNotesEditor->text().toStdString(), HasSubstr("minutes"));
    // The cases share one identifier, so a window left open would be returned for the next case,
    // still showing the old values.
    delete dialog;
  }
  // Without a due date the event starts now.
  EventDetailsDlg* const dialog = open(loadedEvent({.hours = 2, .due = 0}), false);
  EXPECT_EQ(dialog->detailsPanel()->mEventDate->date(), QDate(2005, 5, 3));
  EXPECT_EQ(dialog->detailsPanel()->mEventTime->time(), QTime(12, 5));
}

// A project without a primary contact uses "DefaultContact" and a folder named by the project's
// number, 1001. With a primary contact the folder carries the project's name.
TEST_F(EventDetailsDlgTest, TheNotesInsertFilesIntoTheProjectsFolderOfItsContact)
{
  struct Case
  {
    std::vector<std::pair<char const*, char const*>> values;
    char const* projectName;
    char const* contact;
    char const* folder;
  };
  for (Case const& c : std::vector<Case>{
           {{}, "Estate", "DefaultContact", "Projects~1001"},
           {{{WorkflowProject::kPrimary, "c42"}}, "Estate", "c42", "Projects~Estate"},
           {{{WorkflowProject::kPrimary, "c42"}}, "North~South", "c42", ""},
       }) {
    SCOPED_TRACE(c.projectName);
    EventDetailsDlg* const dialog = open(loadedEvent({.values = c.values, .projectName = c.projectName}), false);
    XString contact;
    XString folder;
    XString project;
    dialog->detailsPanel()->getProjectDigitalFileInfo(contact, folder, project);
    EXPECT_EQ(std::string(contact.getConst()), c.contact);
    EXPECT_EQ(std::string(folder.getConst()), c.folder);
    EXPECT_EQ(std::string(project.getConst()), c.projectName);
    auto* const insertFile = dialog->detailsPanel()->mNotesEditor->findChild<QAction*>("mInsertFile");
    ASSERT_NE(insertFile, nullptr);
    // The expected state follows from the case: inserting is on exactly when the expected folder
    // text is not empty.
    EXPECT_EQ(insertFile->isEnabled(), *c.folder != 0)
        << "a name no folder can carry leaves inserting off";
    delete dialog;
  }
}

// ---- The participants page ----

TEST_F(EventDetailsDlgTest, ParticipantsShowTheirAnswersAndEntriesWithoutASummaryAreKept)
{
  // Eleven lines, two of them blank: nine entries are kept. Six have a summary and so a row;
  // "ghost:1", "::" and "a~b:1" have none and stay in the entries only.
  EventDetailsDlg* const dialog =
      open(loadedEvent({.participants = "c1:1\nc2:2\nc3\nc4:0\nc5:7\nghost:1\n\n  \n::\na~b:1\nc6:x",
                        .summaries = {"c1", "c2", "c3", "c4", "c5", "c6"}}),
           false);
  ParticipantsPanel* const p = dialog->participantsPanel();
  xcptref<SmartObject> one;
  {
    SmartTransaction making(session);
    one = summary("c1");
    made.push_back(one);
  }
  // The expected name is taken from an equal summary, so the test does not depend on how a name is
  // formatted.
  std::string const formatted = xcptref<ContactSummary>(one)->getFormattedName().getConst();
  std::vector<std::string> const shown = rows(p->mParticipantsList);
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[0], formatted + " | Will be attending");
  EXPECT_THAT(shown[1], HasSubstr("| Will not be attending"));
  // No answer, 0, 7 and "x" all read as waiting, since only 1 and 2 are answers.
  for (size_t i : {2u, 3u, 4u, 5u})
    EXPECT_THAT(shown[i], HasSubstr("| Waiting for a response")) << i;
  EXPECT_THAT(entries(p->mParticipantIDs),
              ElementsAre("c1:1", "c2:2", "c3", "c4:0", "c5:7", "ghost:1", "::", "a~b:1", "c6:x"))
      << "blank lines name nobody; the rest stay as they were";

  dialog->mParticipantsButton->click();
  saveScreenshot(*dialog, "participants");

  // Already there, with or without an answer: nothing is added; a new contact is invited.
  xcptref<SmartObject> selection;
  {
    SmartTransaction making(session);
    // Of the four children only c9 may be added: c1 and c3 are present already, one with an answer
    // and one without, and "note" is no contact summary.
    selection = new SmartObject();
    for (char const* contact : {"c1", "c3", "c9"})
      modify(selection)->addChild(contact, summary(contact));
    modify(selection)->addChild("note", xcptref<SmartObject>(new SmartObject()));
    made.push_back(selection);
  }
  // Starts false and is set only by the answerer, so the check below also fails if the selector
  // never appeared.
  bool multiple = false;
  RuzizorEdezivu::InitializePrimary(session, "jo");
  // Stands in for the member: it emits the choice while the selector is still running, then
  // accepts the dialog so that the click on Add can return.
  ModalQuestion::SetDialogAnswerer([&](QDialog& shownDialog) {
    auto* const selector = dynamic_cast<ContactSelectorDlg*>(&shownDialog);
    ASSERT_NE(selector, nullptr);
    multiple = selector->findChild<LegacyListView*>()->selectionMode() != LegacyListView::Single;
    emit selector->contactSelected(selection);
    shownDialog.accept();
  });
  p->mAddParticipants->click();
  RuzizorEdezivu::Destroy();
  EXPECT_TRUE(multiple);
  // The row of an invited contact joins first and last name with a space.
  EXPECT_THAT(rows(p->mParticipantsList), testing::Contains("First c9 Last | About to invite"));
  EXPECT_EQ(rows(p->mParticipantsList).size(), 7u);
  EXPECT_EQ(entries(p->mParticipantIDs).back(), "c9");
  EXPECT_EQ(p->mParticipantIDs.getLength(), 10u);
  // An empty selection is ignored and leaves all ten entries in place.
  p->onParticipantsSelected(SmartRef());
  EXPECT_EQ(p->mParticipantIDs.getLength(), 10u);

  // Remove with nothing selected changes nothing; a selected row takes its whole entry.
  p->mParticipantsList->clearSelection();
  p->mRemoveParticipants->click();
  EXPECT_EQ(rows(p->mParticipantsList).size(), 7u);
  // Finds the row of c1 by its answer, the only one that attends, rather than by its position in
  // the list.
  LegacyListViewItem* attending = p->mParticipantsList->firstChild();
  while (attending && attending->text(1) != "Will be attending")
    attending = attending->nextSibling();
  ASSERT_NE(attending, nullptr);
  p->mParticipantsList->setSelected(attending, true);
  p->mRemoveParticipants->click();
  EXPECT_EQ(rows(p->mParticipantsList).size(), 6u);
  // The entry "c1:1" is gone as a whole, with its answer, while the entries without a row have
  // survived both adding and removing.
  EXPECT_THAT(entries(p->mParticipantIDs),
              ElementsAre("c2:2", "c3", "c4:0", "c5:7", "ghost:1", "::", "a~b:1", "c6:x", "c9"));

  // OK saves what the page holds.
  dialog->mEventDetailsOK->click();
  std::string const update = sent("updateTask");
  // The export writes the lines of a value apart with \x01.
  EXPECT_THAT(update, HasSubstr("Value c2:2\x01" "c3\x01" "c4:0\x01" "c5:7\x01" "ghost:1\x01::\x01" "a~b:1\x01" "c6:x\x01" "c9\n"));
}

// ---- The discussions page and the page switching ----

TEST_F(EventDetailsDlgTest, TheButtonsShowOnePageAndKeepEachPagesInput)
{
  // Five buttons share three panels: Messages and Sharing have none and leave the frame empty.
  // Switching only hides a panel, so what was typed into it must still be there afterwards.
  EventDetailsDlg* const dialog = open(newTask(), true);
  auto* const group = dialog->findChild<QtButtonGroup*>("buttonGroup2");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->count(), 5);
  EXPECT_TRUE(group->group()->exclusive());
  EXPECT_EQ(dialog->windowTitle(), "Event Details");
  EXPECT_TRUE(dialog->mEventDetailsOK->isDefault());

  // One digit per page, in the order details, participants, discussions: "010" means that only the
  // participants show. Visibility is asked relative to the dialog, so it does not matter whether
  // the dialog itself is on screen.
  auto shownPages = [&] {
    std::string shown;
    for (QWidget* page : std::initializer_list<QWidget*>{dialog->detailsPanel(), dialog->participantsPanel(),
                                                         dialog->discussionsPanel()})
      shown += page->isVisibleTo(dialog) ? "1" : "0";
    return shown;
  };
  EXPECT_EQ(shownPages(), "100");
  dialog->detailsPanel()->mEventName->setText("Planning");
  dialog->detailsPanel()->mDurationHours->setText("3");

  dialog->mDiscussionsButton->click();
  EXPECT_EQ(shownPages(), "001");
  EXPECT_FALSE(dialog->mDetailsButton->isChecked());
  DiscussionsPanel* const d = dialog->discussionsPanel();
  EXPECT_EQ(d->mDiscussionsList->childCount(), 0);
  EXPECT_EQ(d->mDiscussionsList->columns(), 4);
  EXPECT_TRUE(d->mDiscussionsDisplay->toPlainText().isEmpty());
  EXPECT_TRUE(d->mNewTopicButton->isEnabled());
  EXPECT_FALSE(d->mRespondButton->isEnabled());
  saveScreenshot(*dialog, "discussions");
  // New Topic is enabled but adds no topic, and Respond stays disabled after the click.
  d->mNewTopicButton->click();
  EXPECT_EQ(d->mDiscussionsList->childCount(), 0);
  EXPECT_FALSE(d->mRespondButton->isEnabled());

  for (QPushButton* empty : {dialog->mMessagesButton, dialog->mSharingButton}) {
    empty->click();
    EXPECT_TRUE(empty->isChecked());
    EXPECT_EQ(shownPages(), "000") << "an empty frame";
  }
  saveScreenshot(*dialog, "sharing");
  dialog->mParticipantsButton->click();
  EXPECT_EQ(shownPages(), "010");
  dialog->mDetailsButton->click();
  // The second click lands on a button that is already checked; in an exclusive group that must
  // not uncheck it.
  dialog->mDetailsButton->click();
  EXPECT_TRUE(dialog->mDetailsButton->isChecked()) << "a second click keeps the page";
  EXPECT_EQ(shownPages(), "100");
  EXPECT_EQ(dialog->detailsPanel()->mEventName->text(), "Planning");
  EXPECT_EQ(dialog->detailsPanel()->mDurationHours->text(), "3");

  QPointer<EventDetailsDlg> const watched(dialog);
  dialog->mEventDetailsHelp->click();
  // Also delivers a pending deletion, so a Help button that closed the window would be caught
  // here.
  EXPECT_FALSE(closed(watched)) << "Help does nothing";
  EXPECT_THAT(asked, IsEmpty());
}

// ---- Saving ----

TEST_F(EventDetailsDlgTest, TheChecksRefuseABlankNameANegativeDurationAndAMissingDate)
{
  struct Case
  {
    char const* name;
    char const* hours;
    char const* minutes;
    bool noDate;
    char const* refusal;
  };
  // Each case breaks one rule. " -5" has a leading space and must still be read as negative; the
  // long row of nines must be reported as too long instead of wrapping round; 9999 hours and 1
  // minute is just over the limit.
  for (Case const& c : std::vector<Case>{
           {"   ", "1", "0", false, "No name for event: You must enter a name for this event."},
           {"Lunch", "-1", "0", false, "Invalid duration: The duration cannot be negative."},
           {"Lunch", "2", " -5", false, "Invalid duration: The duration cannot be negative."},
           {"Lunch", "99999999999999999999999", "0", false,
            "Invalid duration: The duration cannot be longer than 9999 hours."},
           {"Lunch", "9999", "1", false, "Invalid duration: The duration cannot be longer than 9999 hours."},
           {"Lunch", "1", "0", true, "No date for event: You must enter a valid date for this event."},
       }) {
    SCOPED_TRACE(c.refusal);
    // The messages add up over the cases, and the check below expects exactly the one of this
    // case.
    asked.clear();
    EventDetailsDlg* const dialog = open(newTask(), true, "Team");
    EventDetailsPanel* const p = dialog->detailsPanel();
    p->mEventName->setText(c.name);
    p->mDurationHours->setText(c.hours);
    p->mDurationMinutes->setText(c.minutes);
    if (c.noDate)
      p->mEventDate->setDateUnknown();
    QPointer<EventDetailsDlg> const watched(dialog);
    dialog->mEventDetailsOK->click();
    EXPECT_THAT(asked, ElementsAre(c.refusal));
    EXPECT_FALSE(closed(watched));
    EXPECT_EQ(p->mEventName->text(), c.name) << "the input stays";
    delete dialog;
  }
  runEventsUntil([] { return true; });
  // Checked once after the loop, so it covers all the cases together.
  EXPECT_THAT(postOffice.service().requestsFor("createTask"), IsEmpty()) << "nothing was saved";
}

TEST_F(EventDetailsDlgTest, ANewEventIsQueuedTheWindowClosesAtOnceAndTheCentreCreatesIt)
{
  // The day and time are passed by address and must show in the form in place of the defaults,
  // today and midnight.
  QDate day(2005, 6, 1);
  QTime at(9, 15);
  EventDetailsDlg* const dialog = open(newTask(), true, "Team", &day, &at);
  EventDetailsPanel* const p = dialog->detailsPanel();
  EXPECT_EQ(p->mEventDate->date(), day);
  EXPECT_EQ(p->mEventTime->time(), at);
  // The spaces around the name must be gone from the request, while the character outside ASCII
  // must come through intact.
  p->mEventName->setText(QString::fromUtf8("  Kick-off ☃  "));
  p->mDurationHours->setText("1");
  // More than 59 minutes is accepted: 1 hour and 90 minutes are saved as 2.5 hours.
  p->mDurationMinutes->setText("90");
  p->mTaskName_2->setText("Hall B");
  p->mNotesEditor->setText("Agenda");
  QPointer<EventDetailsDlg> const watched(dialog);
  dialog->mEventDetailsOK->click();
  // Checked before the event loop is run for the request, which shows that closing does not depend
  // on the centre's answer.
  EXPECT_TRUE(closed(watched)) << "closed at once, never waiting for the server";

  // The request lives on after the window and the outbox has the centre create the task.
  std::string const created = sent("createTask");
  EXPECT_THAT(created, HasSubstr("Kick-off ☃"));
  EXPECT_THAT(created, Not(HasSubstr("  Kick-off")));
  // The calendar's name, given when the window was opened, reaches the centre as the group
  // "Events: Team".
  EXPECT_THAT(created, HasSubstr("Events: Team"));
  EXPECT_THAT(created, HasSubstr("Hall B"));
  EXPECT_THAT(created, HasSubstr("Agenda"));
  EXPECT_THAT(created, HasSubstr("2.5")) << "90 minutes carried into the hours";
  ASSERT_FALSE(postOffice.service().requestsFor("createTask").empty());
  EXPECT_EQ(postOffice.service().requestsFor("createTask")[0].param("addToType"), "0");
  EXPECT_THAT(centre.putsFor("updateTask"), IsEmpty());
}

TEST_F(EventDetailsDlgTest, ANewEventWithoutACalendarHasNoGroupAndUnreadableDurationsCountAsNone)
{
  // The test keeps the task, because the dialog writes into this same object and its values are
  // read from it after the save.
  xcptref<WorkflowTask> const task = newTask();
  EventDetailsDlg* const dialog = open(task, true);
  // Neither "abc" nor an empty field is refused; each counts as 0, unlike a negative number.
  dialog->detailsPanel()->mDurationHours->setText("abc");
  dialog->detailsPanel()->mDurationMinutes->setText("");
  dialog->mEventDetailsOK->click();
  std::string const created = sent("createTask");
  EXPECT_THAT(created, HasSubstr("New Event"));
  EXPECT_THAT(created, Not(HasSubstr("Events: ")));
  EXPECT_EQ(task->getTimeInHours(), 0.0);
  XString group;
  XString department;
  EXPECT_FALSE(task->getAssignedGroup(group, department)) << "no group assignee";
  PTime due;
  // The due time is the start plus the duration: midnight of 3 May plus nothing is midnight of 3
  // May.
  task->getDueDate(due);
  EXPECT_EQ(due.getHour(), 0u);
  EXPECT_EQ(due.getDayOfMonth(), 3u) << "today at midnight, lasting nothing";
}

TEST_F(EventDetailsDlgTest, AllDayAndTheLocationAreSavedAndReadBack)
{
  // An existing event that ends on 10 May at 17:00 is turned into an all-day one. A calendar is
  // passed as well, to show that it has no effect on an event that is not new.
  xcptref<WorkflowTask> const task = loadedEvent({});
  EventDetailsDlg* const dialog = open(task, false, "Team");
  EventDetailsPanel* const p = dialog->detailsPanel();
  p->mAllDayButton->click();
  p->mTaskName_2->setText("Lake house");
  dialog->mEventDetailsOK->click();
  std::string const update = sent("updateTask");
  EXPECT_THAT(centre.putsFor("updateTask")[0].query, HasSubstr("&id=000000601"));
  EXPECT_THAT(update, HasSubstr("Lake house"));
  EXPECT_THAT(update, Not(HasSubstr("Events: Team"))) << "an existing event never gets a group";

  // What the centre took, opened again: all day from midnight for 24 hours, at the lake.
  xcptref<WorkflowTask> const again = loadedEvent(
      {.hours = 24, .due = 20050511000000ull, .values = {{EventDetailsPanel::kAllDay, "1"},
                                                         {EventDetailsPanel::kLocation, "Lake house"}}},
      "000000602");
  EXPECT_THAT(update, HasSubstr("AllDay"));
  EventDetailsDlg* const reopened = open(again, false);
  EventDetailsPanel* const q = reopened->detailsPanel();
  EXPECT_TRUE(q->mAllDayButton->isChecked());
  EXPECT_FALSE(q->mEventTime->isEnabled());
  EXPECT_EQ(q->mEventDate->date(), QDate(2005, 5, 10));
  EXPECT_EQ(q->mTaskName_2->text(), "Lake house");
  saveScreenshot(*reopened, "all-day-reopened");
  // Back from all day to a timed event: the fields can be used again and the event is saved a
  // second time.
  q->mStartsAtButton->click();
  q->mEventTime->setTime(QTime(14, 0));
  q->mDurationHours->setText("2");
  reopened->mEventDetailsOK->click();
  // Index 1 waits for the second update; index 0 would be satisfied by the first one.
  sent("updateTask", 1);
  EXPECT_EQ(centre.putsFor("updateTask").size(), 2u);
}

TEST_F(EventDetailsDlgTest, AnExistingEventIsUpdatedAndAskedBeforeOverwritingAnotherMembersChange)
{
  xcptref<WorkflowTask> const task = loadedEvent({});
  EventDetailsDlg* const dialog = open(task, false);
  dialog->detailsPanel()->mEventName->setText("Board meeting (moved)");
  QPointer<EventDetailsDlg> watched(dialog);
  dialog->mEventDetailsOK->click();
  EXPECT_TRUE(closed(watched));
  // Read without waiting: unlike a creation, an update has already reached the centre when the
  // click on OK returns.
  EXPECT_THAT(importedFor("updateTask"), HasSubstr("Board meeting (moved)"));
  EXPECT_THAT(postOffice.service().requestsFor("createTask"), IsEmpty());

  // Declined: the window stays with the edits; Cancel then closes it without sending again.
  centre.conflict("updateTask");
  // Replaces the fixture's answerer and records captions only. Button 1 declines the overwrite;
  // button 0, used further down, accepts it.
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    asked.push_back(question.caption.toStdString());
    return ModalQuestion::Answer{QMessageBox::NoButton, 1, {}};
  });
  EventDetailsDlg* const second = open(loadedEvent({}, "000000602"), false);
  second->detailsPanel()->mEventName->setText("Mine");
  watched = second;
  second->mEventDetailsOK->click();
  EXPECT_THAT(asked, ElementsAre("This task has been modified by another user."));
  EXPECT_FALSE(closed(watched));
  EXPECT_EQ(second->detailsPanel()->mEventName->text(), "Mine");
  second->mEventDetailsCancel->click();
  EXPECT_TRUE(closed(watched));
  std::vector<WorkflowCentreStandIn::Put> puts = centre.putsFor("updateTask");
  // One update from the first window and one from the declined attempt, so Cancel has sent
  // nothing.
  ASSERT_EQ(puts.size(), 2u);
  EXPECT_EQ(puts[1].query.find("&overwrite=1"), std::string::npos);

  // Accepted: sent again with overwrite and closed.
  ModalQuestion::SetAnswerer([&](ModalQuestion const&) { return ModalQuestion::Answer{QMessageBox::NoButton, 0, {}}; });
  EventDetailsDlg* const third = open(loadedEvent({}, "000000603"), false);
  watched = third;
  third->mEventDetailsOK->click();
  EXPECT_TRUE(closed(watched));
  puts = centre.putsFor("updateTask");
  // The conflict still holds, so the third window sends twice: a plain update at index 2 and, once
  // accepted, the one with overwrite at index 3.
  ASSERT_EQ(puts.size(), 4u);
  EXPECT_THAT(puts[3].query, HasSubstr("&overwrite=1"));
}

TEST_F(EventDetailsDlgTest, ARefusedUpdateIsShownAndKeepsTheWindowOpen)
{
  // A refusal differs from a conflict: the member gets the centre's own text in an error message
  // and no choice to overwrite.
  centre.refuse("updateTask", "Task 000000601 is locked");
  EventDetailsDlg* const dialog = open(loadedEvent({}), false);
  QPointer<EventDetailsDlg> const watched(dialog);
  dialog->mEventDetailsOK->click();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_THAT(asked[0], HasSubstr("Operation failed"));
  EXPECT_THAT(asked[0], HasSubstr("Task 000000601 is locked"));
  EXPECT_FALSE(closed(watched));
  // Lifts the refusal, so the same window can save with a second click on OK.
  centre.forget("updateTask");
  dialog->mEventDetailsOK->click();
  EXPECT_TRUE(closed(watched)) << "OK can be pressed again";
}

} // namespace

namespace {

// The window is gone when the refusal arrives, so the failure has to reach a callback that does
// not belong to it.
TEST_F(EventDetailsDlgTest, AFailedCreationGoesToTheRequestsCallbackLongAfterTheWindow)
{
  centre.refuse("createTask", "The calendar is closed");
  // The recorder and the callback are static and outlive a test, so old records are cleared first
  // and the callback is taken out again below, before the checks.
  CreateTaskFailures::Clear();
  CreateTaskMessage::MhandleFailureMessageCB.setCallBack(&CreateTaskFailures::Record, nullptr);
  QPointer<EventDetailsDlg> const watched(open(newTask(), true, "Team"));
  watched->mEventDetailsOK->click();
  EXPECT_TRUE(closed(watched));
  // The failure only comes in once the event loop runs, after the window has been destroyed.
  EXPECT_TRUE(runEventsUntil([] { return !CreateTaskFailures::Recorded().empty(); }));
  CreateTaskMessage::MhandleFailureMessageCB.nullify();
  EXPECT_THAT(CreateTaskFailures::Recorded(), ElementsAre("The calendar is closed"));
  EXPECT_THAT(asked, IsEmpty()) << "nothing is shown by a window that is gone";
}

TEST_F(EventDetailsDlgTest, AnEventWithoutAProjectOpensAndSavesWhatTheMemberSees)
{
  // Built by hand because loadedEvent always adds a project. It also has no due date, and its
  // participants are blank lines around a single "::".
  xcptref<WorkflowTask> task;
  {
    SmartTransaction making(session);
    task = new WorkflowTask();
    modify(task)->setName("000000604");
    modify(task)->setTaskName("Orphan");
    modify(task)->setValue(WorkflowEvent::kParticipants, "\n\n::\n");
    made.push_back(xcptref<SmartObject>(task));
  }
  EventDetailsDlg* const dialog = open(task, false);
  XString contact;
  XString folder;
  XString project;
  dialog->detailsPanel()->getProjectDigitalFileInfo(contact, folder, project);
  // Without a project the number reads as 0 and the name is empty, yet a folder is still formed.
  EXPECT_EQ(std::string(folder.getConst()), "Projects~0");
  EXPECT_TRUE(project.isEmpty());
  EXPECT_EQ(dialog->participantsPanel()->mParticipantsList->childCount(), 0);
  dialog->mEventDetailsOK->click();
  std::string const update = sent("updateTask");
  EXPECT_THAT(update, HasSubstr("TaskName Orphan"));
  // The blank lines are dropped, but "::" is kept and sent back although it has no row.
  EXPECT_THAT(update, HasSubstr("Value ::\n"));
}

TEST_F(EventDetailsDlgTest, TheWindowReopensWhereTheLastWasLeft)
{
  EventDetailsDlg* const last = open(newTask(), true);
  EXPECT_EQ(last->objectName(), "EventDetailsDlgBase");
  EXPECT_FALSE(last->isModal());
  EXPECT_TRUE(last->testAttribute(Qt::WA_DeleteOnClose));
  // Set to a place and size that both differ from what a fresh window would be likely to have, so
  // that a match below means they were remembered.
  last->move(140, 70);
  last->resize(620, 500);
  // Deleted without being closed first, so the place must be stored on this path too, not only
  // when a member closes the window.
  delete last;
  EventDetailsDlg* const next = open(newTask(), true);
  EXPECT_EQ(next->size(), QSize(620, 500));
  EXPECT_EQ(next->pos(), QPoint(140, 70));
}

} // namespace
