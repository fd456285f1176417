// The task chooser over jo's assigned tasks: each project once, then its tasks, both in the order
// of their names; the map of what every entry stands for; and the note's task or project chosen.
#include "workflow/inbox/tests/InboxWindowsTestSupport.h"

#include "workflow/inbox/TaskComboBox.h"

#include "utility/XString2XStringMap.h"
#include "workflowdata/model/ProgressNote.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {

// The task names, project names and numbers are chosen so that order by name and order by number
// differ: Beta is 1001 and Alpha 1002, Survey is 7 and Answer letters 8.
class TaskComboBoxTest : public InboxWindowsTest
{
protected:
  void SetUp() override
  {
    InboxWindowsTest::SetUp();
    putAssigned(7, "Survey", 1001, "Beta");
    putAssigned(8, "Answer letters", 1001, "Beta", WorkflowTask::kClosed);
    putAssigned(9, "Zoning", 1002, "Alpha");
    putAssigned(10, "Check plans", 1002, "Alpha");
    // Comes after all the puts, so that the inbox has the four tasks before a test fills a
    // chooser.
    fetchAssigned();
  }

  xcptref<ProgressNote> noteOf(ProgressNote::Type type, uint32_t id)
  {
    SmartTransaction making(session);
    xcptref<ProgressNote> const made(new ProgressNote());
    modify(made)->setNoteType(type);
    // The type decides what the number means: 1001 is a task's number in one note and a project's
    // in another.
    if (type == ProgressNote::kTaskType)
      modify(made)->setTask(id);
    else
      modify(made)->setProject(id);
    notes.push_back(made);
    return made;
  }

  void TearDown() override
  {
    {
      // The notes are shattered in a transaction of their own, which ends before the base fixture
      // is torn down.
      SmartTransaction breaking(session);
      for (xcptref<ProgressNote> const& made : notes)
        modify(made)->shatter();
    }
    InboxWindowsTest::TearDown();
  }

  static std::vector<std::string> entries(QComboBox& box, XString2XStringMap& map)
  {
    std::vector<std::string> all;
    for (int i = 0; i < box.count(); ++i) {
      // The map's keys are the entries' positions written as decimal text, so "0" leads to "1002 -
      // Project". An entry without a key shows as "?" and fails the comparison.
      char const* const value = map.lookup(std::to_string(i).c_str());
      all.push_back(box.itemText(i).toStdString() + " = " + (value ? value : "?"));
    }
    return all;
  }

  std::vector<xcptref<ProgressNote>> notes;
};

TEST_F(TaskComboBoxTest, ProjectsComeOnceEachFollowedByTheirTasks)
{
  QComboBox box;
  TaskComboBox chooser(&box, inbox());
  chooser.copyAssignedTo(xcptref<ProgressNote>());
  EXPECT_EQ(entries(box, *chooser.getIDmap()),
            (std::vector<std::string>{"Alpha = 1002 - Project", "Check plans = 10 - Task", "Zoning = 9 - Task",
                                      "Beta = 1001 - Project", "Answer letters = 8 - Task", "Survey = 7 - Task"}));
  EXPECT_EQ(box.currentIndex(), 0);
  // Tasks stand out under their project: an icon twice as wide, indented.
  QSize const project = box.itemIcon(0).availableSizes().value(0);
  // value(0) gives an invalid size of -1 by -1 for an icon without sizes, and the width check
  // below then fails.
  QSize const task = box.itemIcon(1).availableSizes().value(0);
  EXPECT_EQ(task.width(), 2 * task.height());
  EXPECT_NE(project.width(), task.width());

  box.resize(240, box.sizeHint().height());
  box.show();
  box.showPopup();
  // The list opens as a window of its own, so its view must be visible before that window is
  // saved.
  ASSERT_TRUE(runEventsUntil([&] { return box.view()->isVisible(); }));
  saveScreenshot(*box.view()->window(), "TaskComboBox-open");
  box.hidePopup();
}

TEST_F(TaskComboBoxTest, TheNotesTaskOrProjectIsChosenAndTheMapIsRefilled)
{
  QComboBox box;
  TaskComboBox chooser(&box, inbox());
  chooser.copyAssignedTo(noteOf(ProgressNote::kTaskType, 7));
  EXPECT_EQ(box.currentText(), "Survey");
  chooser.copyAssignedTo(noteOf(ProgressNote::kProjectType, 1001));
  EXPECT_EQ(box.currentText(), "Beta");
  // A task number that is a project's number chooses no task, and the reverse.
  chooser.copyAssignedTo(noteOf(ProgressNote::kTaskType, 1001));
  // With no entry of that kind and number, the choice falls back to the first entry and does not
  // stay on Beta.
  EXPECT_EQ(box.currentIndex(), 0);

  // A refill with fewer entries overwrites the keys in use again and keeps the rest.
  putAssigned(9, "Zoning", 0, "");
  putAssigned(10, "Check plans", 0, "");
  fetchAssigned();
  chooser.copyAssignedTo(xcptref<ProgressNote>());
  // Tasks 9 and 10 now have no project and drop out, and Alpha goes with them, leaving three of
  // the six entries.
  EXPECT_EQ(entries(box, *chooser.getIDmap()),
            (std::vector<std::string>{"Beta = 1001 - Project", "Answer letters = 8 - Task", "Survey = 7 - Task"}));
  // The refill wrote only "0" to "2". A reader of the map must therefore keep to positions below
  // the box's count.
  EXPECT_STREQ(chooser.getIDmap()->lookup("5"), "7 - Task") << "an earlier entry's key is left";
}

TEST_F(TaskComboBoxTest, TheProjectListHoldsEachProjectOnce)
{
  QComboBox box;
  TaskComboBox chooser(&box, inbox());
  SmartTransaction listing(session);
  xcptref<SmartObject> const projects = chooser.getProjectList(inbox().getAssignedTaskSummaries());
  EXPECT_EQ(childNames(projects, nullptr), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(projects->getXString("Alpha", ""), "1002");
  // The list has no parent, so the caller has to shatter it.
  EXPECT_TRUE(projects->getParent(1).isNull());
  modify(projects)->shatter();
  // Null summaries give an empty object and not a null one, and that too is the caller's to
  // shatter.
  xcptref<SmartObject> const none = chooser.getProjectList(xcptref<SmartObject>());
  EXPECT_EQ(none->getNumChildren(), 0u);
  modify(none)->shatter();
}

} // namespace
