#include "workflowdata/model/WorkflowProject.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartData.h"
#include "objects/model/SmartIterator.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/ProjectTaskWalk.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cstring>

SMART_REGISTER_CLASS(WorkflowProject)

char const* const WorkflowProject::kContacts = "Contacts";
char const* const WorkflowProject::kDescription = "Description";
char const* const WorkflowProject::kDueDate = "DueDate";
char const* const WorkflowProject::kEstimatedHoursDone = "EstimatedHoursDone";
char const* const WorkflowProject::kEstimatedHoursTotal = "EstimatedHoursTotal";
char const* const WorkflowProject::kProjectName = "ProjectName";
char const* const WorkflowProject::kRevision = "Revision";
char const* const WorkflowProject::kTemplate = "Template";
char const* const WorkflowProject::kActions = "Actions";
char const* const WorkflowProject::kAttachments = "Attachments";
char const* const WorkflowProject::kBudget = "Budget";
char const* const WorkflowProject::kDeleteUponCompletion = "DeleteUponCompletion";
char const* const WorkflowProject::kDigitalFile = "DigitalFile";
char const* const WorkflowProject::kDueDaysAfter = "DueDaysAfter";
char const* const WorkflowProject::kError = "Error";
char const* const WorkflowProject::kModified = "Modified";
char const* const WorkflowProject::kNotes = "Notes";
char const* const WorkflowProject::kNumRelatedFiles = "NumRelatedFiles";
char const* const WorkflowProject::kNumRelatedFolders = "NumRelatedFolders";
char const* const WorkflowProject::kPendingProjectName = "PendingProjectName";
char const* const WorkflowProject::kPerpetual = "Perpetual";
char const* const WorkflowProject::kProjectPrimary = "ProjectPrimary";
char const* const WorkflowProject::kProprietaryID = "ProprietaryID";
char const* const WorkflowProject::kRelatedFiles = "RelatedFiles";
char const* const WorkflowProject::kRelatedItems = "RelatedItems";
char const* const WorkflowProject::kSharedIndex = "SharedIndex";
char const* const WorkflowProject::kSubProjectOf = "SubProjectOf";
char const* const WorkflowProject::kSubProjects = "SubProjects";
char const* const WorkflowProject::kSuspended = "Suspended";
char const* const WorkflowProject::kTasks = "Tasks";
char const* const WorkflowProject::kContactID = "ContactID";
char const* const WorkflowProject::kContactName = "ContactName";
char const* const WorkflowProject::kFirstName = "FirstName";
char const* const WorkflowProject::kLastName = "LastName";
char const* const WorkflowProject::kManager = "Manager";
char const* const WorkflowProject::kOriginator = "Originator";
char const* const WorkflowProject::kPrimary = "Primary";
char const* const WorkflowProject::kAssignedToOriginator = "#Originator#";
char const* const WorkflowProject::kAssignedToSameAs = "#SameAs:";
char const* const WorkflowProject::kContactPrimary = "#Primary#";
char const* const WorkflowProject::kContactPrimaryFirstName = "#Primary:FirstName#";
char const* const WorkflowProject::kContactPrimaryLastName = "#Primary:LastName#";
char const* const WorkflowProject::kNewProject = "New Project";
char const* const WorkflowProject::kNewTemplate = "New Template";
char const* const WorkflowProject::kProjectModified = "This project has been modified by another user.";
char const* const WorkflowProject::kProjectModifiedDes =
    "This project, or a task in this project which you have updated, has been modified by another "
    "user.\nSaving your changes will overwrite the changes made by the other user.\nCancelling out "
    "of this dialog box and re-opening it will give you the latest changes made to the project."
    "\n\nDo you wish to overwrite the changes?";

namespace {

char const* const kDocumentationSize = "DocumentationSize";

} // namespace

using projecttaskwalk::forEachTask;

WorkflowProject::WorkflowProject() : SmartObject(self_class)
{
  dueDate = static_cast<uint32_t>(PTime::Now());
}

WorkflowProject::WorkflowProject(class_descriptor& descriptor) : SmartObject(descriptor)
{
}

WorkflowProject::WorkflowProject(object_handle* handle, class_descriptor& descriptor, size_t n)
  : SmartObject(handle, descriptor, n)
{
}

bool WorkflowProject::write(char const*, GOODSinOut& out)
{
  // The due date is declared twice, at the third and the sixth place.
  return out.write(kContacts, contacts) && out.write(kDescription, description) &&
         out.write(kDueDate, dueDate) && out.write(kEstimatedHoursDone, estimatedHoursDone) &&
         out.write(kEstimatedHoursTotal, estimatedHoursTotal) && out.write(kDueDate, dueDate) &&
         out.write(kProjectName, projectName) && out.write(kRevision, revision) &&
         out.write(kTemplate, templateProject);
}

bool WorkflowProject::get(char const* path, SmartData& value) const
{
  if (!path || std::strcmp(path, kDocumentationSize) != 0)
    return SmartObject::get(path, value);
  value.set(uint64_t(getProjectName().getLength()) + getDescription().getLength());
  return true;
}

XString WorkflowProject::getProjectName() const
{
  XString text;
  projectName.copyTo(text);
  return text;
}

void WorkflowProject::setProjectName(char const* name)
{
  projectName.set(name);
}

XString WorkflowProject::getDescription() const
{
  XString text;
  description.copyTo(text);
  return text;
}

void WorkflowProject::setDescription(char const* text)
{
  description.set(text);
}

void WorkflowProject::incrementSharedIndex()
{
  setValue(kSharedIndex, getUint32(kSharedIndex, 0) + 1);
}

void WorkflowProject::unlinkIfShared()
{
  uint32_t const shared = getUint32(kSharedIndex, 0);
  if (shared == 1)
    deleteChild(kSharedIndex);
  else if (shared > 1)
    setValue(kSharedIndex, shared - 1);
}

void WorkflowProject::markAsModified(bool modified)
{
  if (modified)
    setValue(kModified, true);
  else
    deleteChild(kModified);
}

bool WorkflowProject::hasBeenModified() const
{
  return getBoolean(kModified, false);
}

void WorkflowProject::getSubProjectIDs(XStringList& ids) const
{
  ids.clear();
  ids.split(getXString(kSubProjects, ""), '\n');
}

void WorkflowProject::addSubProjectID(char const* id)
{
  XString const text = getXString(kSubProjects, "");
  if (text.isEmpty()) {
    setValue(kSubProjects, id ? id : "");
    return;
  }
  XStringList ids;
  ids.split(text, '\n');
  if (ids.contains(id ? id : ""))
    return;
  ids.addLast(id);
  XString joined;
  ids.cat(joined, '\n');
  setValue(kSubProjects, joined.getConst());
}

void WorkflowProject::removeSubProjectID(char const* id)
{
  XStringList ids;
  getSubProjectIDs(ids);
  ids.remove(id ? id : "");
  XString joined;
  ids.cat(joined, '\n');
  setValue(kSubProjects, joined.getConst());
}

xcptref<SmartObject> WorkflowProject::getCollectionNoFail(char const* name)
{
  return getChildWithNameNoFail(name, nullptr);
}

uint32_t WorkflowProject::countChildrenOf(char const* name) const
{
  xcptref<SmartObject> const collection = getChildWithName(name);
  return collection ? collection->getNumChildren() : 0;
}

xcptref<SmartObject> WorkflowProject::getTasksNoFail()
{
  return getCollectionNoFail(kTasks);
}

xcptref<SmartObject> WorkflowProject::getActionsNoFail()
{
  return getCollectionNoFail(kActions);
}

xcptref<SmartObject> WorkflowProject::getNotesNoFail()
{
  return getCollectionNoFail(kNotes);
}

xcptref<SmartObject> WorkflowProject::getBudgetNoFail()
{
  return getCollectionNoFail(kBudget);
}

xcptref<SmartObject> WorkflowProject::getActions() const
{
  return getChildWithName(kActions);
}

xcptref<SmartObject> WorkflowProject::getBudget() const
{
  return getChildWithName(kBudget);
}

xcptref<SmartObject> WorkflowProject::getNotes(bool allNotes) const
{
  xcptref<SmartObject> const own = getChildWithName(kNotes);
  if (!allNotes)
    return own;
  xcptref<SmartObject> const all(new SmartObject());
  if (own) {
    for (SmartIterator it = own->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const note = it.next(&name);
      modify(all)->addChild(name, note);
    }
  }
  addTaskNotesTo(all);
  return all;
}

void WorkflowProject::addTask(uint32_t number, xcptref<WorkflowTask> task)
{
  modify(getTasksNoFail())->addChild(WorkflowTask::GetTaskID(number), task);
}

void WorkflowProject::addTask(char const* name, xcptref<WorkflowTask> task)
{
  modify(getTasksNoFail())->addChild(name, task);
}

void WorkflowProject::addUniqueTask(char const* name, xcptref<WorkflowTask> task)
{
  modify(getTasksNoFail())->addUniqueChild(name, task);
}

void WorkflowProject::addAction(char const* name, xcptref<Action> action)
{
  modify(getActionsNoFail())->addUniqueChild(name, action);
}

xcptref<ProgressNote> WorkflowProject::addNote(ProgressNote::Action action, PTime const& date,
                                               char const* comments, double timeSpent,
                                               char const* addedBy)
{
  xcptref<SmartObject> const notes = getNotesNoFail();
  xcptref<ProgressNote> const note(
      new ProgressNote(xcptref<SmartObject>(this), action, date, comments, timeSpent, addedBy));
  XString const name(PTime().getDateTime(), false);
  modify(notes)->addUniqueChild(name, note);
  return note;
}

void WorkflowProject::addTaskNotesTo(xcptref<SmartObject> target) const
{
  forEachTask(getChildWithName(kTasks),
              [&](char const*, xcptref<WorkflowTask> const& task) { task->addNotesTo(target); });
}

uint32_t WorkflowProject::getNumTasks() const
{
  return countChildrenOf(kTasks);
}

uint32_t WorkflowProject::getNumBudgetItems() const
{
  return countChildrenOf(kBudget);
}

uint32_t WorkflowProject::sumOverTasks(uint32_t (WorkflowTask::*count)() const) const
{
  uint32_t sum = 0;
  forEachTask(getChildWithName(kTasks), [&](char const*, xcptref<WorkflowTask> const& task) {
    sum += (*typename xcptref<WorkflowTask>::ReadAccess(task).*count)();
  });
  return sum;
}

uint32_t WorkflowProject::getNumActions(bool withTasks) const
{
  return countChildrenOf(kActions) + (withTasks ? sumOverTasks(&WorkflowTask::getNumActions) : 0);
}

uint32_t WorkflowProject::getNumNotes(bool withTasks) const
{
  return countChildrenOf(kNotes) + (withTasks ? sumOverTasks(&WorkflowTask::getNumNotes) : 0);
}

bool WorkflowProject::canUpdateWithoutConflict(xcptref<SmartObject> serverCopy) const
{
  if (!serverCopy)
    return true;
  if (hasBeenModified() && serverCopy->getUint32(kRevision, 0) != revision)
    return false;
  xcptref<SmartObject> const tasks = getChildWithName(kTasks);
  xcptref<SmartObject> const copyTasks = serverCopy->getChildWithName(kTasks);
  if (!tasks || !copyTasks)
    return true;
  bool conflict = false;
  forEachTask(tasks, [&](char const* name, xcptref<WorkflowTask> const& task) {
    // A task that the member has not changed does not overwrite another member's change to it.
    if (!conflict && !task->canUpdateWithoutConflict(copyTasks->getChildWithName(name), true))
      conflict = true;
  });
  return !conflict;
}
