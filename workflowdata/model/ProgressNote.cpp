#include "workflowdata/model/ProgressNote.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartConstructionHold.h"
#include "objects/model/SmartIterator.h"
#include "utility/PTime.h"
#include "utility/Stringer.h"
#include "utility/XStringList.h"
#include "workflowdata/model/WorkflowTask.h"

SMART_REGISTER_CLASS(ProgressNote)

char const* const ProgressNote::kAction = "Action";
char const* const ProgressNote::kComments = "Comments";
char const* const ProgressNote::kDate = "Date";
char const* const ProgressNote::kTimeSpent = "TimeSpent";
char const* const ProgressNote::kType = "Type";
char const* const ProgressNote::kActionName = "ActionName";
char const* const ProgressNote::kAddedBy = "AddedBy";
char const* const ProgressNote::kFrom = "From";
char const* const ProgressNote::kFullName = "FullName";
char const* const ProgressNote::kNeedsServerTimeStamp = "NeedsServerTimeStamp";
char const* const ProgressNote::kNewDueDate = "NewDueDate";
char const* const ProgressNote::kProject = "Project";
char const* const ProgressNote::kProjectName = "ProjectName";
char const* const ProgressNote::kStartTime = "StartTime";
char const* const ProgressNote::kTask = "Task";
char const* const ProgressNote::kTaskName = "TaskName";
char const* const ProgressNote::kTo = "To";
char const* const ProgressNote::kNotRecorded = "<Not Recorded>";

namespace {

// The labels of the actions, by value.
char const* const kActionLabels[] = {
    "kManual",          "kDuviZoviEntry",        "kTimeSheetEntry",   "kTaskAssigned",
    "kTaskClaimed",     "kTaskTransferred",      "kTaskClosed",       "kTaskSuspended",
    "kTaskWaitingOnDependency", "kTaskWaitingOnFormSubmission", "kTaskActionPerformed",
    "kCriticalError",   "kTaskCreated",          "kProjectCreated",   "kTaskReactivated",
    "kProjectReopened", "kProjectClosed",        "kTaskDueDateChanged", "kProjectDueDateChanged",
    "kHadCriticalError", "kProjectNameChanged",  "kProjectCancelled", "kTaskDeleted",
    "kProjectParentageChanged"};
constexpr uint32_t kNumActions = sizeof kActionLabels / sizeof kActionLabels[0];
static_assert(kNumActions == ProgressNote::kProjectParentageChanged + 1);

uint32_t toStoredTime(PTime const& time)
{
  return static_cast<uint32_t>(time.getUTC());
}

} // namespace

ProgressNote::ProgressNote(xcptref<SmartObject> owner, Action noteAction, PTime const& noteDate,
                           char const* noteComments, double minutes, char const* addedBy)
  : ProgressNote()
{
  bool const ofTask = owner && owner->isOfType(WorkflowTask::GetType());
  SmartConstructionHold const hold(this);
  xcptref<ProgressNote>::WriteAccess const self(this);
  type = ofTask ? kTaskType : kProjectType;
  action = noteAction;
  date = toStoredTime(noteDate.isTimeSetTo0() ? PTime() : noteDate);
  if (noteComments)
    comments.set(noteComments);
  timeSpent = minutes;
  if (addedBy)
    setValue(kAddedBy, addedBy);
}

bool ProgressNote::write(char const*, GOODSinOut& out)
{
  if (!(out.writeEnum(kAction, action) && out.write(kComments, comments) && out.write(kDate, date) &&
        out.write(kTimeSpent, timeSpent) && out.writeEnum(kType, type)))
    return false;
  for (uint32_t value = 0; value < kNumActions; ++value)
    out.addEnumValue(kAction, value, kActionLabels[value]);
  out.addEnumValue(kType, kTaskType, "kTaskType");
  out.addEnumValue(kType, kProjectType, "kProjectType");
  return true;
}

void ProgressNote::setAction(uint8_t value)
{
  action = value;
}

void ProgressNote::setNoteType(uint8_t value)
{
  type = value;
}

void ProgressNote::setComments(char const* text)
{
  comments.set(text);
}

void ProgressNote::setDate(PTime const& time)
{
  date = toStoredTime(time);
}

void ProgressNote::setTimeSpent(double minutes)
{
  timeSpent = minutes;
}

void ProgressNote::setAddedBy(char const* member)
{
  setValue(kAddedBy, member ? member : "");
}

void ProgressNote::setServerTimeStampNeeded(bool needed)
{
  if (needed)
    setValue(kNeedsServerTimeStamp, true);
  else
    deleteChild(kNeedsServerTimeStamp);
}

void ProgressNote::setStartTime(PTime const& time)
{
  if (time.isTimeSetTo0())
    deleteChild(kStartTime);
  else
    setValue(kStartTime, toStoredTime(time));
}

void ProgressNote::setTask(uint32_t task)
{
  setValue(kTask, task);
}

void ProgressNote::setTaskName(char const* name)
{
  setValue(kTaskName, name ? name : "");
}

void ProgressNote::setProject(uint32_t project)
{
  setValue(kProject, project);
}

void ProgressNote::setProjectName(char const* name)
{
  setValue(kProjectName, name ? name : "");
}

XString ProgressNote::getComments() const
{
  XString text;
  comments.copyTo(text);
  return text;
}

void ProgressNote::getDate(PTime& time) const
{
  time.setUTC(date);
}

void ProgressNote::getStartTime(PTime& time) const
{
  time.setUTC(getUint32(kStartTime, 0));
}

uint32_t ProgressNote::getTask() const
{
  return getUint32(kTask, 0);
}

uint32_t ProgressNote::getProject() const
{
  return getUint32(kProject, 0);
}

XString ProgressNote::getAddedBy() const
{
  XString name = getXString(kFullName, "");
  if (name.isEmpty())
    name = getXString(kAddedBy, "");
  if (name.isEmpty())
    name = kNotRecorded;
  return name;
}

XString ProgressNote::getActionText(char const* timeFormat, bool withAuthor) const
{
  XString const word = GetNoteTypeText(type);
  XString text;
  auto wordAnd = [&](char const* rest) {
    text = word;
    text << rest;
  };
  auto withDueDate = [&](char const* base) {
    text = base;
    uint32_t const newDueDate = getUint32(kNewDueDate, 0);
    if (newDueDate != 0) {
      PTime due;
      due.setUTC(newDueDate);
      text << " to " << due.toString(timeFormat, PTime::kDefaultMaxDateStringLen).getConst();
    }
  };
  switch (action) {
  case kManual: wordAnd(" Time Recorded"); break;
  case kDuviZoviEntry: wordAnd(" Time Slip Entry"); break;
  case kTimeSheetEntry: wordAnd(" Time Sheet Entry"); break;
  case kTaskAssigned: text = "Task Assigned"; break;
  case kTaskClaimed: text = "Task Claimed"; break;
  case kTaskTransferred: text = "Task Transferred"; break;
  case kTaskClosed: text = "Task Closed"; break;
  case kTaskSuspended: text = "Task Suspended"; break;
  case kTaskWaitingOnDependency: text = "Task Waiting On Dependency"; break;
  case kTaskWaitingOnFormSubmission: text = "Task Waiting On Form Submission"; break;
  case kTaskActionPerformed: wordAnd(" Action Performed"); break;
  case kTaskCreated: text = "Task Created"; break;
  case kProjectCreated: text = "Project Created"; break;
  case kTaskReactivated: text = "Task Reactivated"; break;
  case kProjectReopened: text = "Project Re-opened"; break;
  case kProjectClosed: text = "Project Closed"; break;
  case kTaskDueDateChanged: withDueDate("Task Due Date Changed"); break;
  case kProjectDueDateChanged: withDueDate("Project Due Date Changed"); break;
  case kHadCriticalError: wordAnd(" Recovered From Critical Error"); break;
  case kProjectNameChanged: text = "Project Name Changed"; break;
  case kProjectCancelled: text = "Project Cancelled"; break;
  case kTaskDeleted: text = "Task Deleted"; break;
  case kProjectParentageChanged: text = "Project Parentage Changed"; break;
  default: wordAnd(" Critical Error"); break; // 11, and every value without a label
  }
  if (action == kTaskAssigned || action == kTaskTransferred || action == kProjectParentageChanged) {
    XString const from = getXString(kFrom, "");
    if (!from.isEmpty())
      text << " from " << from.getConst();
    XString const to = getXString(kTo, "");
    if (!to.isEmpty())
      text << " to " << to.getConst();
  }
  if (withAuthor)
    text << " by " << getAddedBy().getConst();
  if (timeSpent > 0) {
    XString hours;
    hours.fromFloat(timeSpent / 60.0, 2);
    text << " (" << hours.getConst() << " hours)";
  }
  if (withAuthor && !word.isEmpty()) {
    XString prefix(word);
    prefix << " ";
    Stringer::Replace(text, prefix, "");
    XString parent = getXString(kProjectName, "");
    if (parent.isEmpty())
      parent = getXString(kTaskName, "");
    if (!parent.isEmpty())
      prefix << "\"" << parent.getConst() << "\" ";
    prefix << text.getConst();
    text = prefix;
  }
  return text;
}

XString ProgressNote::GetNoteTypeText(uint8_t type)
{
  switch (type) {
  case kTaskType: return XString(kTask);
  case kProjectType: return XString(kProject);
  default: return XString();
  }
}

XString ProgressNote::BuildNotesHTML(xcptref<SmartObject> container, bool newestFirst,
                                     char const* dateFormat)
{
  XString html;
  if (!container)
    return html;
  SmartIterator it = newestFirst ? container->getIterToLastAbstractChild()
                                 : container->getIterToFirstAbstractChild();
  while (!it.isNull()) {
    xcptref<SmartObject> const child = newestFirst ? it.back(nullptr) : it.next(nullptr);
    if (!child || !child->isDerivedFrom(GetType()))
      continue;
    xcptref<ProgressNote> const note(child);
    PTime when;
    note->getDate(when);
    html << "<DL><DT>" << when.toString(dateFormat, PTime::kDefaultMaxDateStringLen).getConst()
         << " - " << note->getActionText(dateFormat, true).getConst() << "</DT>";
    XString const noteComments = note->getComments();
    if (!noteComments.isEmpty())
      html << "<DD>" << noteComments.getConst() << "</DD>";
    html << "</DL><BR>";
  }
  return html;
}

bool ProgressNote::HasCriticalError(xcptref<SmartObject> notes)
{
  if (!notes)
    return false;
  for (SmartIterator it = notes->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (child && child->isDerivedFrom(GetType()) &&
        xcptref<ProgressNote>(child)->getAction() == kCriticalError)
      return true;
  }
  return false;
}

void ProgressNote::ResolveErrors(xcptref<SmartObject> notes, XStringList* names)
{
  if (!notes)
    return;
  for (SmartIterator it = notes->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (!child || !child->isDerivedFrom(GetType()))
      continue;
    xcptref<ProgressNote> const note(child);
    if (note->getAction() != kCriticalError)
      continue;
    XString const failed = note->getXString(kActionName, "");
    if (names && !failed.isEmpty())
      names->addLast(failed);
    modify(note)->setAction(kHadCriticalError);
    if (note->isForTask()) {
      xcptref<SmartObject> const holder = notes->getParent(1);
      if (holder && holder->isOfType(WorkflowTask::GetType()))
        modify(xcptref<WorkflowTask>(holder))->setCriticalError(false);
    }
  }
}

void ProgressNote::StripFullNamesFromNotes(xcptref<SmartObject> notes)
{
  if (!notes)
    return;
  for (SmartIterator it = notes->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const child = it.next(nullptr);
    if (child)
      modify(child)->deleteChild(kFullName);
  }
}
