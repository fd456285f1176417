// The time sheet's project and task chooser over jo's assigned tasks: its form, its place, and
// what each way of leaving it writes into the time entry.
#include "workflow/inbox/tests/InboxWindowsTestSupport.h"

#include "workflow/inbox/TaskComboBox.h"
#include "workflow/projects/ProjectTaskSelectDlg.h"

#include "utility/XString2XStringMap.h"
#include "workflowdata/model/ProgressNote.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

// Fixture with one assigned task in each of two projects and a time entry that starts on task 7,
// with no task name and no project set.
class ProjectTaskSelectDlgTest : public InboxWindowsTest
{
protected:
  void SetUp() override
  {
    InboxWindowsTest::SetUp();
    putAssigned(7, "Survey", 1001, "Beta");
    putAssigned(9, "Zoning", 1002, "Alpha");
    fetchAssigned();
    SmartTransaction making(session);
    note = xcptref<ProgressNote>(new ProgressNote());
    modify(note)->setNoteType(ProgressNote::kTaskType);
    modify(note)->setTask(7);
  }

  void TearDown() override
  {
    {
      // SetUp gives the note no parent, so the fixture breaks it up itself. The inner block ends
      // the transaction before the base class takes the session down.
      SmartTransaction breaking(session);
      modify(note)->shatter();
    }
    InboxWindowsTest::TearDown();
  }

  // Puts the whole entry into one string, beginning with the note type. A name that is not set
  // reads as empty and leaves two blanks, as in "1 task 7  project 1002 Alpha".
  std::string noteText() const
  {
    return std::to_string(note->getNoteType()) + " task " + std::to_string(note->getTask()) + " " +
           note->getXString(ProgressNote::kTaskName, "").getConst() + " project " +
           std::to_string(note->getProject()) + " " + note->getXString(ProgressNote::kProjectName, "").getConst();
  }

  xcptref<ProgressNote> note;
};

TEST_F(ProjectTaskSelectDlgTest, TheFormIsOneComboBoxWithoutMargin)
{
  ProjectTaskSelectDlgBase form;
  EXPECT_EQ(form.objectName(), QStringLiteral("ProjectTaskSelectDlgBase"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("ProjectTaskSelectDlgBase"));
  EXPECT_EQ(form.focusPolicy(), Qt::WheelFocus);
  EXPECT_FALSE(form.windowIcon().isNull());
  auto* const layout = form.findChild<QHBoxLayout*>(QStringLiteral("ProjectTaskSelectDlgBaseLayout"));
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
  EXPECT_EQ(layout->spacing(), 0);
  EXPECT_EQ(form.mTimeSpentType->objectName(), QStringLiteral("mTimeSpentType"));
  EXPECT_FALSE(form.mTimeSpentType->isEditable());
  EXPECT_EQ(form.mTimeSpentType->whatsThis(),
            QStringLiteral("Select the \"type\" of the associated assignment for this time sheet input.  For example, "
                           "time spent may be recorded for a task or project."));
  // Only lower bounds, since the room a layout needs varies with the platform's fonts.
  EXPECT_GE(form.width(), 189);
  EXPECT_GE(form.height(), 508);
  ProjectTaskSelectDlgBase named(nullptr, "Chooser", true);
  EXPECT_EQ(named.objectName(), QStringLiteral("Chooser"));
  EXPECT_TRUE(named.isModal());
}

TEST_F(ProjectTaskSelectDlgTest, EveryWayOutStoresTheEntryAndAccepts)
{
  Qt::WindowFlags const frameless = Qt::Dialog | Qt::CustomizeWindowHint | Qt::FramelessWindowHint;
  {
    ProjectTaskSelectDlg dialog(inbox(), note, QPoint(120, 240), frameless);
    EXPECT_EQ(dialog.pos(), QPoint(120, 240));
    EXPECT_EQ(dialog.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    EXPECT_FALSE(dialog.isModal());
    QComboBox* const box = dialog.mTimeSpentType;
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
      entries << box->itemText(i);
    // Projects come in name order, each followed by its task, although Survey in Beta was put
    // first.
    EXPECT_EQ(entries, (QStringList{"Alpha", "Zoning", "Beta", "Survey"}));
    // The note's task is current.
    EXPECT_EQ(box->currentText(), QStringLiteral("Survey"));
    dialog.show();
    saveScreenshot(dialog, "ProjectTaskSelectDlg");
    // Focus needs an active window, which the platform may not grant in a test run, so an inactive
    // dialog passes too.
    EXPECT_TRUE(dialog.mTimeSpentType->hasFocus() || !dialog.isActiveWindow());
  }
  struct Case
  {
    char const* what;
    int key; // 0: the entry is chosen in the list
    int entry;
    std::string stored;
  };
  // The cases share one note and depend on their order, since each starts from what the one before
  // stored. A project entry writes type 1 and the project but keeps the task: Escape on Beta still
  // shows Zoning. A task entry writes type 0 and the task but keeps the project: the last case
  // puts Zoning beside Beta, stored two cases earlier.
  Case const cases[] = {
    {"a project chosen", 0, 0, "1 task 7  project 1002 Alpha"},
    {"a task chosen", 0, 1, "0 task 9 Zoning project 1002 Alpha"},
    {"Escape", Qt::Key_Escape, 2, "1 task 9 Zoning project 1001 Beta"},
    {"Return", Qt::Key_Return, 3, "0 task 7 Survey project 1001 Beta"},
    {"Enter", Qt::Key_Enter, 1, "0 task 9 Zoning project 1001 Beta"},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.what);
    ProjectTaskSelectDlg dialog(inbox(), note, QPoint(0, 0), frameless);
    // setCurrentIndex does not emit activated, which Qt keeps for choices by the user, so the test
    // emits it for a choice in the list. The keys take whichever entry is current.
    dialog.mTimeSpentType->setCurrentIndex(each.entry);
    if (each.key == 0) {
      emit dialog.mTimeSpentType->activated(each.entry);
    } else {
      QKeyEvent press(QEvent::KeyPress, each.key, Qt::NoModifier);
      QCoreApplication::sendEvent(&dialog, &press);
    }
    // This holds for Escape as well, where a plain QDialog would reject.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(noteText(), each.stored);
  }
  // Other keys go on to the parent; an entry that stands for nothing accepts and stores nothing.
  ProjectTaskSelectDlg dialog(inbox(), note, QPoint(0, 0), frameless);
  QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QCoreApplication::sendEvent(&dialog, &other);
  EXPECT_FALSE(other.isAccepted());
  // Rejected is also the result that a new dialog starts with, so this shows that the key accepted
  // nothing.
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  // The map is keyed by the entry's index as text, so without "0" the first entry, Alpha, no
  // longer stands for a project.
  dialog.getTaskComboBox()->getIDmap()->removeKey("0");
  dialog.mTimeSpentType->setCurrentIndex(0);
  dialog.TimeSpentTypeActivated(0);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The same text as after the last case above, so accepting left the note as it was.
  EXPECT_EQ(noteText(), "0 task 9 Zoning project 1001 Beta");
}

} // namespace
