// Reports of progress notes: the notes of a project and its tasks, or of one task, gathered by
// reference into a transient container, which orders them by name (their times), and written as
// one HTML fragment.
#include "objects/model/SmartIterator.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

namespace {

// Links the notes of the owner's "Notes" (those with comments, with commentsOnly) into the
// container under their names, made unique there.
void gatherNotesOf(SmartObject const& owner, bool commentsOnly, xcptref<SmartObject> const& container)
{
  xcptref<SmartObject> const notes = owner.getChildWithName(WorkflowProject::kNotes);
  if (!notes)
    return;
  for (SmartIterator it = notes->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const note = it.next(&name);
    if (!note)
      continue;
    if (commentsOnly && (!note->isDerivedFrom(ProgressNote::GetType()) ||
                         xcptref<ProgressNote>(note)->getComments().isEmpty()))
      continue;
    modify(container)->addUniqueChild(name, note);
  }
}

// The fragment of the container's notes; the container lets them go again.
XString writeNotesReport(xcptref<SmartObject> const& container, bool newestFirst, char const* dateFormat)
{
  XString const text = ProgressNote::BuildNotesHTML(container, newestFirst, dateFormat);
  modify(container)->deleteChildren();
  return text;
}

} // namespace

XString WorkflowProject::getProjectProgressNotes(bool newestFirst, char const* dateFormat,
                                                 bool commentsOnly) const
{
  xcptref<SmartObject> const container(new SmartObject());
  gatherNotesOf(*this, commentsOnly, container);
  projecttaskwalk::forEachTask(getChildWithName(kTasks), [&](XString const&, xcptref<WorkflowTask> const& task) {
    gatherNotesOf(*xcptref<WorkflowTask>::ReadAccess(task), commentsOnly, container);
  });
  return writeNotesReport(container, newestFirst, dateFormat);
}

XString WorkflowTask::getTaskProgressNotes(bool newestFirst, char const* dateFormat, bool commentsOnly) const
{
  xcptref<SmartObject> const container(new SmartObject());
  gatherNotesOf(*this, commentsOnly, container);
  return writeNotesReport(container, newestFirst, dateFormat);
}
