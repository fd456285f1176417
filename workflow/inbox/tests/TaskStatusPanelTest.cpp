// The status panel: which widgets a choice enables, the events it posts to its target, the
// transfer choice without a resource cache, the note it builds, and the related-items request
// of a panel opened on a task summary.
#include "workflow/inbox/tests/TaskStatusTestSupport.h"

#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflow/inbox/TaskStatusPanel.h"

#include "controls/QtTimeEdit.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "workflowdata/client/ResourceCache.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

class TaskStatusPanelTest : public TaskStatusTest
{
protected:
  // A panel of the first form, without project or related files.
  std::unique_ptr<TaskStatusPanel> projectPanel()
  {
    // The unique_ptr owns the panel, so it goes at the end of the test body, while the opener and
    // the button it was given still exist as fixture members.
    return std::unique_ptr<TaskStatusPanel>(
      TaskStatusPanel::CreateTaskStatusPanel(&opener, nullptr, inbox(), xcptref<WorkflowProject>(), "", "", &ok));
  }

  // The project "1001" is the default projectID of the fixture's Summary, so panel and summary
  // agree. An empty summary reference may be passed too.
  std::unique_ptr<TaskStatusPanel> summaryPanel(xcptref<TaskSummary> const& summary)
  {
    return std::unique_ptr<TaskStatusPanel>(
      TaskStatusPanel::CreateTaskStatusPanel(&opener, nullptr, inbox(), "1001", true, summary, &ok));
  }

  // The collection names each child by its identifier in decimal, so the same conversion finds it
  // again: 501 lies under "501". The collection itself stays in made until TearDown.
  xcptref<TaskSummary> summary(uint32_t id)
  {
    return xcptref<TaskSummary>(summaries({{id, "Draft the will"}})->getChildWithName(std::to_string(id).c_str()));
  }

  // The events posted to the target so far.
  std::vector<int> posted()
  {
    // Delivers only what is queued for the opener, without running the event loop, so timers and
    // network answers can't slip in between two checks.
    QCoreApplication::sendPostedEvents(&opener);
    std::vector<int> got = opener.events;
    // Emptied after each reading, so a call returns just the events since the one before. Calling
    // it and ignoring the result drops what has gathered.
    opener.events.clear();
    return got;
  }

  // Stands in for a dialog's OK button: the panel holds its address and enables it when there is
  // something to apply.
  QPushButton ok;
};

} // namespace

TEST_F(TaskStatusPanelTest, NeitherChangeNorTransferMakesTheNoteReadOnly)
{
  auto const panel = projectPanel();
  // Rests on the resource cache being there when the panel is built; without one the panel starts
  // out transferring.
  EXPECT_TRUE(panel->mTaskStatusTransferNoTransferCheck->isChecked()) << "a resource cache: not transferring";
  EXPECT_TRUE(panel->mTaskStatusNoChange->isChecked());
  EXPECT_FALSE(panel->shouldChangeStatus());
  EXPECT_FALSE(panel->shouldTransferTask());
  EXPECT_EQ(panel->getSelectedStatus(), TaskStatusPanel::kNoChange);
  EXPECT_TRUE(panel->getRichTextEditorPanel()->getTextField()->isReadOnly());
  // The element type is spelled out because the list mixes check boxes, fields and a push button,
  // from which the compiler can't deduce a common pointer type.
  for (QWidget* off : std::initializer_list<QWidget*>{panel->mTaskStatusTimeSpentCheck, panel->mTaskStatusTimeSpentFieldHours,
                                           panel->mTaskStatusTimeRangeCheck, panel->mTaskStatusTimeRangeEnd, &ok})
    EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
  for (QRadioButton* choice : {panel->getTaskAssigmentPanel()->mGroupCheck, panel->getTaskAssigmentPanel()->mIndivCheck})
    EXPECT_FALSE(choice->isChecked());

  // A status opens the note and the hours; the range swaps them.
  panel->mTaskStatusClosed->click();
  // A status alone is enough for the note and OK; "Do Not Transfer" is still checked at this
  // point.
  EXPECT_FALSE(panel->getRichTextEditorPanel()->getTextField()->isReadOnly());
  EXPECT_TRUE(ok.isEnabled());
  EXPECT_TRUE(panel->mTaskStatusTimeSpentFieldHours->isEnabled());
  EXPECT_FALSE(panel->mTaskStatusTimeRangeStart->isEnabled());
  // Hours and range exclude each other: checking the range unchecks the time spent and disables
  // its fields, while the range's own fields open.
  panel->mTaskStatusTimeRangeCheck->click();
  EXPECT_FALSE(panel->mTaskStatusTimeSpentCheck->isChecked());
  EXPECT_FALSE(panel->mTaskStatusTimeSpentFieldMinutes->isEnabled());
  EXPECT_TRUE(panel->mTaskStatusTimeRangeEnd->isEnabled());

  // So does a transfer: a choice of the assignee panel turns "Do Not Transfer" off.
  panel->mTaskStatusNoChange->click();
  // Back to no status and no transfer, so OK goes off again. It follows the present choices and
  // doesn't stay on once enabled.
  EXPECT_FALSE(ok.isEnabled());
  // The radio button belongs to the nested assignee panel, so this also covers the way from that
  // panel back to the status panel.
  panel->getTaskAssigmentPanel()->mIndivCheck->click();
  EXPECT_FALSE(panel->mTaskStatusTransferNoTransferCheck->isChecked());
  EXPECT_TRUE(panel->shouldTransferTask());
  EXPECT_TRUE(ok.isEnabled());
  // The other direction: "Do Not Transfer" clears the assignee choice, and with "No Change" still
  // set nothing is left to apply.
  panel->mTaskStatusTransferNoTransferCheck->click();
  EXPECT_FALSE(panel->getTaskAssigmentPanel()->mIndivCheck->isChecked());
  EXPECT_FALSE(ok.isEnabled());
}

TEST_F(TaskStatusPanelTest, ASecondClickOnAStatusAsksToApply)
{
  auto const panel = projectPanel();
  // Drops whatever building the panel has posted, so that the exact lists below hold only what the
  // clicks cause.
  posted();
  panel->mTaskStatusClosed->click();
  EXPECT_EQ(panel->getSelectedStatus(), WorkflowTask::kClosed);
  EXPECT_THAT(posted(), ElementsAre(TaskStatusPanel::kReminderEvent)) << "No Change went off";
  panel->mTaskStatusClosed->click();
  EXPECT_THAT(posted(), ElementsAre(TaskStatusPanel::kApplyEvent));
  panel->mTaskStatusSuspended->click();
  EXPECT_EQ(panel->getSelectedStatus(), WorkflowTask::kSuspended);
  EXPECT_THAT(posted(), IsEmpty()) << "another status only moves the choice";
  // Two clicks, one reading: the first moves the choice from Suspended and posts nothing, the
  // second lands on the checked button and posts the single apply event.
  panel->mTaskStatusReactivated->click();
  panel->mTaskStatusReactivated->click();
  EXPECT_EQ(panel->getSelectedStatus(), WorkflowTask::kReactivated);
  EXPECT_THAT(posted(), ElementsAre(TaskStatusPanel::kApplyEvent));
  // The first click moves the choice to "No Change", which posts the reminder event. The second,
  // unlike a second click on a status, adds no apply event.
  panel->mTaskStatusNoChange->click();
  panel->mTaskStatusNoChange->click();
  EXPECT_EQ(panel->getSelectedStatus(), TaskStatusPanel::kNoChange);
  EXPECT_THAT(posted(), ElementsAre(TaskStatusPanel::kReminderEvent)) << "a second No Change applies nothing";
  // Setting the index in code doesn't emit activated, which Qt keeps for a choice by the user, so
  // the signal is emitted by hand.
  panel->mReminderType->setCurrentIndex(2);
  emit panel->mReminderType->activated(2);
  EXPECT_THAT(posted(), ElementsAre(TaskStatusPanel::kReminderEvent));
}

TEST_F(TaskStatusPanelTest, WithoutResourcesDoNotTransferIsHiddenAndATransferIsMade)
{
  // Must come before the panel is built. Nothing is clicked afterwards, so all the checks are on
  // the panel's initial state.
  ResourceCache::DestroyPrimary();
  auto const panel = projectPanel();
  // The panel is never shown, so isVisible() would be false for every widget. isHidden() tells
  // whether this one was hidden explicitly.
  EXPECT_TRUE(panel->mTaskStatusTransferNoTransferCheck->isHidden());
  EXPECT_FALSE(panel->mTaskStatusTransferNoTransferCheck->isChecked());
  EXPECT_TRUE(panel->shouldTransferTask());
  EXPECT_TRUE(ok.isEnabled());
}

TEST_F(TaskStatusPanelTest, TheNoteCarriesTheTextTheMemberAndTheTimeUnlessTheRangeIsRefused)
{
  auto const panel = projectPanel();
  panel->mTaskStatusClosed->click();
  // The umlaut, sharp s, dash and euro sign must survive the way through the editor into the
  // stored comments. The outer blanks aren't part of what is compared.
  panel->getRichTextEditorPanel()->setText("  Größe geprüft — 5 €  ");
  panel->mTaskStatusTimeSpentFieldHours->setText("1");
  panel->mTaskStatusTimeSpentFieldMinutes->setText("30");
  xcptref<ProgressNote> const note = panel->makeNote(ProgressNote::kTaskClosed, false);
  ASSERT_TRUE(note);
  // The note has no parent that would take it along, so it is put in made for TearDown to shatter.
  made.push_back(xcptref<SmartObject>(note));
  EXPECT_EQ(note->getAction(), ProgressNote::kTaskClosed);
  EXPECT_EQ(note->getNoteType(), ProgressNote::kTaskType);
  // Time is kept in minutes: 1 hour and 30 minutes give 1 * 60 + 30 = 90.
  EXPECT_DOUBLE_EQ(note->getTimeSpent(), 90);
  EXPECT_STREQ(note->getXString(ProgressNote::kAddedBy, "").getConst(), "jo");
  EXPECT_FALSE(note->getParent(1)) << "linked nowhere";
  PTime date;
  note->getDate(date);
  // The date is a packed local number, year to second: the fixed clock's 2005-05-03 14:05:09 reads
  // 20050503140509.
  EXPECT_EQ(date.getDateTime(), 20050503140509ull);
  EXPECT_THAT(std::string(note->getComments().getConst()), HasSubstr("Größe geprüft — 5 €"));
  EXPECT_THAT(std::string(note->getComments().getConst()), HasSubstr("qrichtext")) << "the editor's rich text";

  // The range: later start than end is refused with the box, unless the time is skipped.
  panel->mTaskStatusTimeRangeCheck->click();
  // The range runs from 15:00 to 14:00 and so ends an hour before it starts. It counts only
  // because its check box was clicked first.
  panel->mTaskStatusTimeRangeStart->setTime(QTime(15, 0));
  panel->mTaskStatusTimeRangeEnd->setTime(QTime(14, 0));
  asked.clear();
  EXPECT_FALSE(panel->makeNote(ProgressNote::kTaskTransferred, false));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_THAT(asked[0], HasSubstr("Time Conflict"));
  // The same bad range is still set, but true as the second argument leaves the time out: a note
  // of 0 minutes is made and no second box comes up.
  xcptref<ProgressNote> const untimed = panel->makeNote(ProgressNote::kTaskTransferred, true);
  ASSERT_TRUE(untimed);
  made.push_back(xcptref<SmartObject>(untimed));
  EXPECT_DOUBLE_EQ(untimed->getTimeSpent(), 0);
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(TaskStatusPanelTest, ASummarysRelatedItemsAreAskedForBeforeFilesCanBeInserted)
{
  struct Case
  {
    char const* location;
    char const* name;
  };
  // The related items may come with an owner before a colon and a path parted by tildes, or as a
  // bare name. Either must open the file tool bar.
  for (Case const& c : {Case{"c7:Projects~Estate~Related Items", "with owner and path"},
                        Case{"Projects", "without a colon"}}) {
    SCOPED_TRACE(c.name);
    std::string const location = c.location;
    // Registered before the panel exists, since creating the panel sends the request. The location
    // is captured by value because the answer is made later, from the event loop.
    answerCentre("getRelatedItemsLocation", [this, location](ServiceStandIn::Request const&) {
      return ServiceStandIn::Answer::text(exportOf([&] {
        xcptref<SmartObject> const answer(new SmartObject());
        modify(answer)->setValue(WorkflowProject::kRelatedItems, location.c_str());
        return answer;
      }));
    });
    auto const panel = summaryPanel(summary(501));
    // No events have run since the panel was built, so the answer can't have arrived and the tool
    // bar must still be off.
    EXPECT_FALSE(panel->getRichTextEditorPanel()->getInsertFileToolBar()->isEnabled());
    ASSERT_TRUE(runEventsUntil([&] { return panel->getRichTextEditorPanel()->getInsertFileToolBar()->isEnabled(); }));
  }
  // Both rounds use task 501, and each panel asks anew; the second doesn't reuse the first one's
  // answer.
  EXPECT_THAT(centreFunctions("getRelatedItemsLocation"), ElementsAre("501", "501"));

  // Without a summary nothing is asked and nothing can be inserted.
  auto const none = summaryPanel(xcptref<TaskSummary>());
  EXPECT_FALSE(none->getRichTextEditorPanel()->getInsertFileToolBar()->isEnabled());
}

TEST_F(TaskStatusPanelTest, APanelThatGoesWithdrawsItsRelatedItemsRequest)
{
  // With the connection off, the request for 502 waits in the outbox, and the panel can be
  // destroyed before it is sent.
  Outbox::Get().setInternetConnection(false);
  summaryPanel(summary(502)).reset();
  Outbox::Get().setInternetConnection(true);
  // A later request goes through; the withdrawn one never reached the centre.
  auto const panel = summaryPanel(summary(503));
  // The request for 503 serves as the marker: its arrival shows that the outbox is sending again,
  // so a list without 502 means that one was taken back.
  ASSERT_TRUE(runEventsUntil([&] { return centreFunctions("getRelatedItemsLocation").size() == 1; }));
  EXPECT_THAT(centreFunctions("getRelatedItemsLocation"), ElementsAre("503"));
}
