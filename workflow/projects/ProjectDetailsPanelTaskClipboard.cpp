// The member's task clipboard in the project details panel, and the dependencies and same-as
// assignments that a cut or delete must keep consistent. The clipboard is a stored option of the
// member, shared by all of the member's project windows, and pasting never empties it.
#include "workflow/projects/ProjectDetailsPanel.h"

#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TaskSelectDlg.h"
#include "workflow/inbox/TaskSelectPanel.h"
#include "workflow/projects/ProjectWithoutMarkedTasks.h"

#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "platform/modal/ModalQuestion.h"
#include "workflowdata/client/NamedChildren.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/SameAsAssignee.h"
#include "workflowdata/model/WorkflowProject.h"

namespace
{
// The tasks among the children of a collection, under their names.
NamedChildren tasksIn(xcptref<SmartObject> const& collection)
{
  // Null children and children of other types are left out and the rest keep their order, so an
  // index into the result counts tasks and can be smaller than the child's index in the
  // collection.
  NamedChildren tasks;
  for (auto& child : NamedChildrenOf(collection))
    if (child.second && child.second->isDerivedFrom(WorkflowTask::GetType()))
      tasks.push_back(std::move(child));
  return tasks;
}

// Shatters a temporary collection. A null one is accepted, so callers can hand on what they got
// without testing it. It opens a transaction of its own, and the callers here reach it after their
// own transaction block has closed.
void discard(SmartManager& db, xcptref<SmartObject> const& collection)
{
  if (!collection)
    return;
  SmartTransaction discarding(db);
  modify(collection)->shatter();
}

// The project that holds the task, when it is one.
xcptref<WorkflowProject> projectOf(xcptref<WorkflowTask> const& task)
{
  // A missing parent and a parent of another type both come back as a null ref, which the callers
  // test before they go on.
  xcptref<SmartObject> const project = task->getProject();
  return project && project->isDerivedFrom(WorkflowProject::GetType()) ? xcptref<WorkflowProject>(project)
                                                                       : xcptref<WorkflowProject>();
}

// The names joined by line feeds and trimmed.
QString joinedNames(XStringList const& names)
{
  // An empty list gives an empty string. The trimming drops line feeds that blank names at either
  // end would leave, so that the message around the names keeps its spacing.
  QStringList lines;
  for (uint32_t i = 0; i < names.getLength(); ++i)
    lines << QString::fromUtf8(names.getAtIndex(i));
  return lines.join(QLatin1Char('\n')).trimmed();
}
} // namespace

// ---- Copy and paste ----

void ProjectDetailsPanel::ProjectCutTaskClicked()
{
  // A cut is a delete that first saves the selection to the clipboard. A refused confirmation has
  // changed nothing, so the result needs no handling here.
  deleteSelectedTasks(true);
}

void ProjectDetailsPanel::ProjectCopyTaskClicked()
{
  copySelectedTasks();
}

void ProjectDetailsPanel::ProjectCopySharedTaskClicked()
{
  copyAsSharedSelectedTasks();
}

void ProjectDetailsPanel::ProjectPasteTaskClicked()
{
  pasteTasks();
}

// Works on copies of the selected tasks, so that taking off the shared mark touches what goes to
// the clipboard and not the project's own tasks.
void ProjectDetailsPanel::copySelectedTasks()
{
  xcptref<SmartObject> const collection = selectionCollection(true);
  {
    SmartTransaction copying(mInbox.getDB());
    // A task that was itself pasted as shared may still carry this mark. Without the removal its
    // plain copy would count as shared in areAnyTasksShared and would lose its dependency command
    // in enableTaskWidgets.
    for (auto const& [name, task] : tasksIn(collection))
      modify(task)->deleteChild(WorkflowTask::kShowShared);
    VedureraZeraruv::SaveToTaskClipboard(mInbox.getDB(), mInbox.getMemberName().getConst(), collection);
  }
  discard(mInbox.getDB(), collection);
  // The paste button follows the number of children on the clipboard, so the widgets are brought
  // up to date once the save is done.
  enableTaskWidgets();
  notifyControllerOfUpdate(false);
}

void ProjectDetailsPanel::copyAsSharedSelectedTasks()
{
  xcptref<SmartObject> const collection = selectionCollection(true);
  {
    SmartTransaction copying(mInbox.getDB());
    for (auto const& [name, task] : tasksIn(collection)) {
      // The source starts as the panel's location and the task's object name is appended with
      // nothing put between them: a location "P/" and a name "12" give "P/12".
      XString source(mLocation);
      source << name;
      modify(xcptref<WorkflowTask>(task))->setAsShared(source.getConst());
      // This flag is what areAnyTasksShared and enableTaskWidgets look for. pasteTasks does not
      // take it off, whereas copySelectedTasks does.
      modify(task)->setValue(WorkflowTask::kShowShared, true);
    }
    VedureraZeraruv::SaveToTaskClipboard(mInbox.getDB(), mInbox.getMemberName().getConst(), collection);
  }
  discard(mInbox.getDB(), collection);
  enableTaskWidgets();
  notifyControllerOfUpdate(false);
}

// One unsuitable task rules out the whole selection: a task that waits on a dependency or on a
// form submission, or one assigned the same as another task. An empty selection passes, so
// enableTaskWidgets tests for a selection first.
bool ProjectDetailsPanel::isSelectedShareable()
{
  if (!mTemplateMode)
    return false;
  // The answer costs a temporary collection on each call, which is why the template mode is tested
  // before it is built.
  xcptref<SmartObject> const collection = selectionCollection(true);
  bool shareable = true;
  for (auto const& [name, child] : tasksIn(collection)) {
    xcptref<WorkflowTask> const task(child);
    uint8_t const status = task->getStatus();
    if (status == WorkflowTask::kWaitingOnDependency || status == WorkflowTask::kWaitingOnFormSubmission ||
        task->getAssignedTo(false).find(WorkflowProject::kAssignedToSameAs) >= 0) {
      shareable = false;
      // Leaves the loop rather than the method, so that the temporary collection is still
      // shattered below.
      break;
    }
  }
  discard(mInbox.getDB(), collection);
  return shareable;
}

// Validation comes first because it both asks the member and fills positions, which the two
// repairs below need. Returns false, with the project untouched, when the member declines. With
// nothing selected there is no question and positions stays empty.
bool ProjectDetailsPanel::deleteSelectedTasks(bool toClipboard)
{
  xcptref<SmartObject> const collection = selectionCollection(true);
  XStringList positions;
  if (!validateDependenciesAndAssignments(collection, positions)) {
    discard(mInbox.getDB(), collection);
    return false;
  }
  {
    // Saving, marking and both repairs share one transaction. The positions were read before any
    // task was marked, so the repairs work on the numbering the member saw when choosing.
    SmartTransaction removing(mInbox.getDB());
    if (toClipboard)
      VedureraZeraruv::SaveToTaskClipboard(mInbox.getDB(), mInbox.getMemberName().getConst(), collection);
    // Marked tasks are still children of the project. Code that counts positions has to allow for
    // them, as namesByPosition does by skipping them and updateSameAsAssignmentsForServer does by
    // counting them.
    modify(mProject)->markTasksForDelete(collection);
    readjustTaskSameAsAssignments(positions);
    removeFromTaskDependencies(positions);
  }
  discard(mInbox.getDB(), collection);
  // Reloading also runs enableTaskWidgets, which turns the paste button on after a cut.
  loadTasks(mProject);
  notifyControllerOfUpdate(toClipboard);
  return true;
}

// Clones each task of the clipboard into the project, then strips what made sense only where it
// was copied from: dependencies, the same-as assignment and the mark for deletion. The clones
// leave the clipboard's tasks as they were, so the same tasks can be pasted again.
void ProjectDetailsPanel::pasteTasks()
{
  // The object asked for with true is shattered at the end. enableTaskWidgets asks with false and
  // leaves what it gets alone.
  xcptref<SmartObject> const clipboard =
    VedureraZeraruv::GetFromTaskClipboard(mInbox.getDB(), mInbox.getMemberName().getConst(), true);
  // Without a clipboard or a project the list is empty and the method falls through to the
  // discard, which accepts null.
  NamedChildren const tasks = clipboard && mProject ? tasksIn(clipboard) : NamedChildren();
  if (!tasks.empty()) {
    for (auto const& [name, child] : tasks) {
      xcptref<WorkflowTask> task;
      {
        // The clone gets a short transaction of its own, closed before addNewTaskToProject opens
        // the next one.
        SmartTransaction copying(mInbox.getDB());
        task = xcptref<WorkflowTask>(child->deepClone(true));
      }
      addNewTaskToProject(xcptref<SmartObject>(task));
      SmartTransaction pasting(mInbox.getDB());
      // Dependencies are stored as positions in a project's task list. Carried over, position 3
      // would point at whatever task happens to be fourth in this project.
      modify(task)->removeDependencies();
      // With its dependencies gone the task has nothing left to wait for. It becomes assigned when
      // an individual holds it and available otherwise, so a waiting task given to a group ends as
      // available. The null arguments ask for the yes or no alone.
      if (task->getStatus() == WorkflowTask::kWaitingOnDependency)
        modify(task)->setStatus(task->isAssignedToAnIndividual(nullptr, nullptr, nullptr) ? WorkflowTask::kAssigned
                                                                                         : WorkflowTask::kAvailable);
      // A same-as assignment names its task by index as well, so it cannot be carried over either.
      // The status above is settled before this changes the assignee.
      modify(task)->removeSameAsAssignment();
      // A copy that still had the mark would be skipped by namesByPosition as a task about to go.
      modify(task)->deleteChild(WorkflowTask::kToDelete);
      modify(task)->setValue(WorkflowTask::kAssignedFullName, "");
    }
    loadTasks(mProject);
    notifyControllerOfUpdate(false);
  }
  discard(mInbox.getDB(), clipboard);
}

// Either trace of sharing is enough: a shared index other than 0 or the flag set by
// copyAsSharedSelectedTasks. A value that is absent reads as 0 or false, and a null collection has
// no shared tasks.
bool ProjectDetailsPanel::areAnyTasksShared(xcptref<SmartObject> collection) const
{
  if (!collection)
    return false;
  for (auto const& [name, task] : NamedChildrenOf(collection))
    if (task && (task->getUint32(WorkflowTask::kSharedIndex, 0) != 0 ||
                 task->getBoolean(WorkflowTask::kShowShared, false)))
      return true;
  return false;
}

// ---- Dependencies ----

xcptref<SmartObject> ProjectDetailsPanel::getAvailableDependenciesForTask(xcptref<WorkflowTask> task,
                                                                          XStringList* current)
{
  // Dependency positions count the tasks without the marked ones, so they are looked up in this
  // working project and not in the stored one. It has to stay in scope until the eligible tasks
  // have been gathered.
  ProjectWithoutMarkedTasks const working(mInbox.getDB(), projectOf(task));
  xcptref<WorkflowProject> const project = working.get();
  if (!project)
    return xcptref<SmartObject>();
  // When the caller passes a list, the object names of the present prerequisites are appended to
  // it. A position that is no number or has no task is passed over.
  if (current) {
    XStringList positions;
    task->getDependencyList(positions);
    for (uint32_t i = 0; i < positions.getLength(); ++i) {
      bool readable = false;
      // Text such as " 3 " reads as 3, while an empty text, "x" and "-1" are unreadable.
      uint const position = QString::fromUtf8(positions.getAtIndex(i)).trimmed().toUInt(&readable);
      xcptref<WorkflowTask> const prerequisite =
        readable ? project->getTaskAtPosition(position, false) : xcptref<WorkflowTask>();
      if (prerequisite)
        current->addLast(SmartListView::NameOf(xcptref<SmartObject>(prerequisite)).getConst());
    }
  }
  // The caller owns the returned collection and shatters it, as ProjectTaskDependenciesClicked
  // does.
  return TaskSelectPanel::GetEligibleDependencies(xcptref<SmartObject>(task), project);
}

void ProjectDetailsPanel::ProjectTaskDependenciesClicked()
{
  xcptref<SmartObject> const selected = mTaskList->getSelectedObjectRef();
  if (!selected || !selected->isDerivedFrom(WorkflowTask::GetType()))
    return;
  xcptref<WorkflowTask> const task(selected);
  XStringList current;
  xcptref<SmartObject> const available = getAvailableDependenciesForTask(task, &current);
  XString caption("Select Dependencies for ");
  caption << task->getTaskName();
  bool accepted = false;
  XStringList chosen;
  {
    // The dialog has a block of its own so that it is destroyed before the collection it lists is
    // shattered. The choice is copied out while the dialog still exists.
    TaskSelectDlg dialog(mInbox, available, caption.getConst(), &current, false, mRights, WorkflowTask::kDependencies,
                         mExistingProject);
    if (ModalQuestion::Run(&dialog) == QDialog::Accepted) {
      accepted = true;
      chosen = dialog.getSelected();
    }
  }
  discard(mInbox.getDB(), available);
  if (!accepted)
    return;
  // An accepted dialog with nothing chosen is a valid answer: it clears the dependencies and lets
  // the task leave its waiting status.
  updateTaskWithDependencies(task, chosen);
  notifyControllerOfUpdate(false);
}

void ProjectDetailsPanel::updateTaskWithDependencies(xcptref<WorkflowTask> task, XStringList& names)
{
  xcptref<WorkflowProject> const project = projectOf(task);
  if (!project)
    return;
  {
    SmartTransaction depending(mInbox.getDB());
    // The names are object names within the task's project. The status below is decided from the
    // dependency list that results and not from the names passed in.
    modify(project)->setTaskDependenciesTo(SmartListView::NameOf(xcptref<SmartObject>(task)).getConst(), names);
    // A closed task stays closed: choosing what it depends on does not reopen it.
    if (!task->isClosed()) {
      // An open task takes one of three statuses here, whatever it had before. With dependencies
      // it waits; without them it is assigned if an individual holds it, else available.
      if (!task->getDependencyList().isEmpty())
        modify(task)->setStatus(WorkflowTask::kWaitingOnDependency);
      else
        modify(task)->setStatus(task->isAssignedToAnIndividual(nullptr, nullptr, nullptr) ? WorkflowTask::kAssigned
                                                                                         : WorkflowTask::kAvailable);
    }
    // Closed tasks are marked too, since their dependency list may have changed even though their
    // status has not.
    modify(task)->markAsModified(true);
  }
  loadTasks(project);
}

// Positions are found by object name, which is how the copies in a selection collection are
// matched to the project's own tasks. They are appended as decimal text, and needs mProject to be
// set.
void ProjectDetailsPanel::getIndexesFrom(xcptref<SmartObject> collection, XStringList& out)
{
  for (auto const& [name, child] : NamedChildrenOf(collection))
    out.addLast(QByteArray::number(mProject->getTaskPosition(name.getConst(), false)).constData());
}

// Fills positions with those of the selected tasks and returns whether the removal may go ahead.
// The question is put to the member when tasks outside the selection depend on a selected one or
// take their assignee from it. An empty collection passes without a question.
bool ProjectDetailsPanel::validateDependenciesAndAssignments(xcptref<SmartObject> collection, XStringList& positions)
{
  if (!collection || collection->getNumChildren() == 0)
    return true;
  getIndexesFrom(collection, positions);
  XStringList dependent;
  XStringList sameAs;
  for (uint32_t i = 0; i < positions.getLength(); ++i) {
    bool readable = false;
    long const position = QString::fromUtf8(positions.getAtIndex(i)).toLong(&readable);
    // A position below 0 means that the name was not found in the project.
    if (!readable || position < 0)
      continue;
    // Tasks that are being removed themselves are no reason to ask. With positions 1 and 2
    // selected, task 2 depending on 1 and task 4 on 2, only task 4 is left in the list.
    if (mProject->anyTasksDependentOn(uint32_t(position), &dependent))
      dependentsLeft(&dependent, positions);
    if (mProject->anyTasksAssignedSameAs(uint32_t(position), &sameAs))
      sameAsLeft(&sameAs, positions);
  }
  for (XStringList* affected : {&dependent, &sameAs}) {
    if (affected->isEmpty())
      continue;
    // Duplicates go while the list still holds object names. Two tasks can share a task name, and
    // after the replacement one of them would be lost from the message.
    affected->removeDuplicates();
    mProject->replaceObjectNamesWithTaskNames(*affected);
  }
  if (dependent.isEmpty() && sameAs.isEmpty())
    return true;
  QString text = tr("Other tasks in the project will be affected by the removal of\nthe selected task(s)...\n\n");
  if (!dependent.isEmpty())
    text += tr("Task dependencies will be re-organized for:\n") + joinedNames(dependent) + QStringLiteral("\n\n");
  if (!sameAs.isEmpty())
    text += tr("Task 'Same As' assignments will be removed for:\n") + joinedNames(sameAs) + QStringLiteral("\n\n");
  text += tr("Would you like to proceed?");
  // Yes is button 0; with another result the removal does not take place.
  return ModalQuestion::Box(QMessageBox::Warning, this, tr("Cut Confirmation"), text, tr("&Yes"), tr("&No"),
                            QString(), 0, 1) == 0;
}

namespace
{
// Keeps in affected, in order, the names that are not among the removed positions' tasks.
bool keepOthers(xcptref<WorkflowProject> const& project, XStringList* affected, XStringList const& positions)
{
  // The replacement works in place, so it is done on a copy: the caller still needs the positions
  // as numbers for later tasks and for the repairs.
  XStringList removed(positions);
  project->replaceTaskPositionsWithObjectNames(removed);
  XStringList kept;
  for (uint32_t i = 0; i < affected->getLength(); ++i)
    if (!removed.contains(affected->getAtIndex(i)))
      kept.addLast(affected->getAtIndex(i));
  *affected = kept;
  return !kept.isEmpty();
}
} // namespace

// The list must still hold object names, because keepOthers compares it with object names. This
// and sameAsLeft therefore run before the names are replaced for display.
bool ProjectDetailsPanel::dependentsLeft(XStringList* affected, XStringList& positions)
{
  return keepOthers(mProject, affected, positions);
}

bool ProjectDetailsPanel::sameAsLeft(XStringList* affected, XStringList& positions)
{
  return keepOthers(mProject, affected, positions);
}

// Opens no transaction; deleteSelectedTasks calls this and readjustTaskSameAsAssignments inside
// its own.
void ProjectDetailsPanel::removeFromTaskDependencies(XStringList& positions)
{
  modify(mProject)->removeIndexesFromTaskDependencies(positions);
}

void ProjectDetailsPanel::readjustTaskSameAsAssignments(XStringList& positions)
{
  modify(mProject)->readjustAssignmentsForSameAsTasks(positions);
}

// Lowers the index of each same-as assignment by the number of marked tasks in front of the task
// it names, so that it still fits once those are gone. With tasks 1 and 3 marked, index 5 becomes
// 3 and index 2 becomes 1.
void ProjectDetailsPanel::updateSameAsAssignmentsForServer(xcptref<WorkflowProject> project)
{
  xcptref<SmartObject> const tasks = project ? project->getChildWithName(WorkflowProject::kTasks) : nullptr;
  if (!tasks)
    return;
  NamedChildren const all = tasksIn(tasks);
  QList<uint32_t> marked;
  // The number counts the marked tasks too, since the indexes still refer to the full list. It
  // also leaves marked in ascending order, which the loop below relies on.
  for (size_t number = 0; number < all.size(); ++number)
    if (all[number].second->getBoolean(WorkflowTask::kToDelete, false))
      marked.append(uint32_t(number));
  if (marked.isEmpty())
    return;
  SmartTransaction renumbering(mInbox.getDB());
  for (auto const& [name, child] : all) {
    xcptref<SmartObject> const assignee = child->getChildWithName(WorkflowTask::kAssignee);
    if (!assignee || !assignee->isDerivedFrom(SameAsAssignee::GetType()))
      continue;
    // Read once before the loop. Comparing with the lowered index instead would stop too early:
    // index 4 with 2 and 3 marked would end as 3 and not 2.
    uint32_t const index = xcptref<SameAsAssignee>(assignee)->getTaskIndex();
    for (uint32_t const number : marked) {
      // The numbers ascend, so the first one that is not below the index ends the search. The
      // named task's own number does not lower it.
      if (number >= index)
        break;
      modify(xcptref<WorkflowTask>(child))->markAsModified(true);
      modify(xcptref<SameAsAssignee>(assignee))->decrementTaskIndex();
    }
  }
}
