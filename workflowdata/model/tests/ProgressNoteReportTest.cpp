// Reports of progress notes: the project's and its tasks' notes merged by time, newest first on
// request, notes without comments left out on request, and nothing copied or moved.
#include "utility/PTime.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"
#include "workflowdata/model/tests/WorkflowTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ProgressNoteReportTest = WorkflowTest;

namespace {

// The comments of the entries, in the order the fragment lists them.
std::vector<std::string> commentsIn(XString const& fragment)
{
  std::vector<std::string> comments;
  std::string const text = fragment.getConst() ? fragment.getConst() : "";
  for (size_t at = text.find("<DD>"); at != std::string::npos; at = text.find("<DD>", at + 1))
    comments.push_back(text.substr(at + 4, text.find("</DD>", at) - at - 4));
  return comments;
}

size_t entriesIn(XString const& fragment)
{
  std::string const text = fragment.getConst() ? fragment.getConst() : "";
  size_t count = 0;
  for (size_t at = text.find("<DL>"); at != std::string::npos; at = text.find("<DL>", at + 1))
    ++count;
  return count;
}

} // namespace

TEST_F(ProgressNoteReportTest, ProjectAndTaskNotesAreMergedByTime)
{
  xcptref<WorkflowProject> const project(new WorkflowProject());
  EXPECT_EQ(project->getProjectProgressNotes(false, nullptr, false), "");
  xcptref<WorkflowTask> const task(new WorkflowTask());
  modify(project)->addTask(0u, task);

  int64_t second = kNow;
  auto note = [&](bool onProject, char const* comments) {
    PTime::SetClockOverride(second++);
    if (onProject)
      modify(project)->addNote(ProgressNote::kProjectCreated, PTime(), comments, 0.0, "bob");
    else
      modify(task)->addNote(ProgressNote::kTaskAssigned, PTime(), comments, 0.0, "bob");
  };
  note(true, "p1");
  note(false, "t1");
  note(true, nullptr);
  note(false, "t2");
  note(true, "p3");
  // The same second on the project and on the task.
  --second;
  note(false, "t3");

  XString const oldestFirst = project->getProjectProgressNotes(false, nullptr, false);
  EXPECT_EQ(entriesIn(oldestFirst), 6u);
  EXPECT_EQ(commentsIn(oldestFirst), (std::vector<std::string>{"p1", "t1", "t2", "p3", "t3"}));
  XString const newestFirst = project->getProjectProgressNotes(true, nullptr, true);
  EXPECT_EQ(entriesIn(newestFirst), 5u);
  EXPECT_EQ(commentsIn(newestFirst), (std::vector<std::string>{"t3", "p3", "t2", "t1", "p1"}));

  EXPECT_EQ(commentsIn(task->getTaskProgressNotes(true, nullptr, false)),
            (std::vector<std::string>{"t3", "t2", "t1"}));
  // The notes stay where they were.
  EXPECT_EQ(project->getNumNotes(false), 3u);
  EXPECT_EQ(task->getNumNotes(), 3u);
  EXPECT_EQ(project->getNotes(false)->getFirstAbstractChild(nullptr)->getParent(2), project);
}
