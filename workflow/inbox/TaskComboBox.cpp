/*
 * Lists projects and their tasks in a combo box and records what each entry stands for.
 * copyAssignedTo drives it: getProjectList reduces the assigned summaries to distinct projects,
 * then each project gets its own entry, followed by the entries of its tasks. The box and the map
 * are tied only by position, since the box's count before an entry is added is that entry's key in
 * the map. Both must therefore be filled together, through addProjectItem and addTaskItem.
 */
#include "workflow/inbox/TaskComboBox.h"

#include "workflow/inbox/IconHandler.h"
#include "workflow/inbox/TaskListView.h"

#include "controls/QtMIMEfactory.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/TaskSummary.h"

#include <QComboBox>

#include <cstdlib>
#include <string>

namespace {

// The map's value of an entry: the identifier, " - " and the word of the note type.
std::string entryValue(char const* id, ProgressNote::Type type)
{
  return std::string(id) + " - " + ProgressNote::GetNoteTypeText(type).getConst();
}

// A name as a child's name: children are ordered by their names, which cannot be empty or hold
// the path separator.
XString childNameOf(XString name)
{
  if (name.isEmpty())
    return XString(" ");
  // A project called "A~B" is kept as "A-B", and copyAssignedTo shows it that way because it reads
  // the child's name back. addTaskItem shows the task's own name, unchanged.
  name.replace("~", "-");
  return name;
}

} // namespace

TaskComboBox::TaskComboBox(QComboBox* box, VedureraZeraruvInbox& inbox)
  : mBox(box), mIDmap(new XString2XStringMap(127)), mInbox(&inbox)
{
}

TaskComboBox::~TaskComboBox()
{
  // The pointer handed out by getIDmap is dead after this; the box is left alone.
  delete mIDmap;
}

void TaskComboBox::copyAssignedTo(xcptref<ProgressNote> note)
{
  // An empty box starts the entry numbers, and with them the map's keys, at 0 again.
  mBox->clear();
  SmartTransaction listing(mInbox->getDB());
  xcptref<SmartObject> const projects = getProjectList(mInbox->getAssignedTaskSummaries());
  for (SmartIterator it = projects->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const project = it.next(nullptr);
    if (!project)
      continue;
    XString name;
    project->getName(name);
    XString const id = project->getXString("", "");
    addProjectItem(name.getConst(), id.getConst());
    unsigned long const projectID = std::strtoul(id.getConst(), nullptr, 10);
    // The type is compared as well as the number, so a note on task 7 does not select project 7.
    // The project's entry is the last one only until addTaskItems runs, so this must come first.
    if (note && note->getNoteType() == ProgressNote::kProjectType && note->getProject() == projectID)
      mBox->setCurrentIndex(mBox->count() - 1);
    addTaskItems(projectID, note);
  }
  // The object was built for this listing alone and is taken apart once its names have been read.
  modify(projects)->shatter();
}

xcptref<SmartObject> TaskComboBox::getProjectList(xcptref<SmartObject> summaries)
{
  XString2XStringMap names(127);
  if (summaries) {
    for (SmartIterator it = summaries->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const child = it.next(nullptr);
      if (!child || !child->isDerivedFrom(TaskSummary::GetType()))
        continue;
      xcptref<TaskSummary> const summary(child);
      // A task filed under no project names none.
      XString const project = summary->getProjectName();
      // Keyed by project ID, so five tasks of one project leave one entry here. A project without
      // a name is left out, and copyAssignedTo then never asks for its tasks.
      if (!project.isEmpty())
        names.setAt(std::to_string(summary->getProjectID()).c_str(), project.getConst());
    }
  }
  xcptref<SmartObject> const projects(new SmartObject());
  XStringList ids;
  names.getKeyList(ids);
  for (uint32_t i = 0; i < ids.getLength(); ++i)
    modify(projects)->setValue(childNameOf(names.lookup(ids.getAtIndex(i))).getConst(), ids.getAtIndex(i));
  return projects;
}

void TaskComboBox::addProjectItem(char const* name, char const* projectID)
{
  // The key is taken before the entry is added: with three entries in the box the new one gets
  // index 3 and the key "3".
  mIDmap->setAt(std::to_string(mBox->count()).c_str(), entryValue(projectID, ProgressNote::kProjectType).c_str());
  mBox->addItem(QtMIMEfactory::GetPixmap(QStringLiteral("project.png")), QString::fromUtf8(name));
}

void TaskComboBox::addTaskItems(unsigned long projectID, xcptref<ProgressNote> note)
{
  SmartTransaction listing(mInbox->getDB());
  // Copies under the tasks' names, so that they come out in the order of their names.
  xcptref<SmartObject> const byName(new SmartObject());
  xcptref<SmartObject> const summaries = mInbox->getAssignedTaskSummaries();
  if (summaries) {
    for (SmartIterator it = summaries->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const child = it.next(nullptr);
      if (!child || !child->isDerivedFrom(TaskSummary::GetType()))
        continue;
      XString const name = childNameOf(xcptref<TaskSummary>(child)->getTaskName());
      // The copy is what gets the new name and parent; the inbox's own summary stays as it is.
      modify(byName)->addChild(name.getConst(), child->deepClone(true));
    }
  }
  for (SmartIterator it = byName->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    // byName holds the assigned tasks of all projects, and those of this project are picked only
    // here. Every child is a TaskSummary, as the loop above let nothing else in.
    if (child && xcptref<TaskSummary>(child)->getProjectID() == projectID)
      addTaskItem(xcptref<TaskSummary>(child), note);
  }
  modify(byName)->shatter();
}

void TaskComboBox::addTaskItem(xcptref<TaskSummary> task, xcptref<ProgressNote> note)
{
  // Must be read before addItem, which raises the count; afterwards it would name the next entry.
  std::string const key = std::to_string(mBox->count());
  QPixmap const icon =
    IconHandler::GetIndentedIcon(TaskListView::GetStatusIcon(TaskListView::GetTaskStatus(xcptref<SmartObject>(task))));
  mBox->addItem(icon, QString::fromUtf8(task->getTaskName().getConst()));
  uint32_t const taskID = task->getUint32(TaskSummary::kTaskID, 0);
  mIDmap->setAt(key.c_str(), entryValue(std::to_string(taskID).c_str(), ProgressNote::kTaskType).c_str());
  // The new entry is the last one, hence count minus one. If no entry matches the note, this class
  // sets no current entry.
  if (note && note->getNoteType() == ProgressNote::kTaskType && note->getTask() == taskID)
    mBox->setCurrentIndex(mBox->count() - 1);
}
