#pragma once
// ProgressNote: a progress note or time entry of a task or project. Notes lie in the "Notes"
// collection of a WorkflowTask or WorkflowProject under the fourteen-digit local date and time of
// their adding (yyyymmddhhmmss, given by the adder), so that a collection lists them oldest
// first. They travel to and from the hosted service as export text.
#include "objects/model/SmartString.h"
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

#include <cstdint>

class PTime;
class XStringList;

class ProgressNote : public SmartObject
{
  SMART_CLASS(ProgressNote, SmartObject)

public:
  // What a note records. The first name of each value is the label that the export writes; the
  // second names of 0, 10 and 19 are other names of the same values. Inside this class "Action"
  // is this enumeration; the scheduled action is ::Action.
  enum Action : uint8_t
  {
    kManual = 0,
    kTimeRecorded = 0,
    kDuviZoviEntry = 1,
    kTimeSheetEntry = 2,
    kTaskAssigned = 3,
    kTaskClaimed = 4,
    kTaskTransferred = 5,
    kTaskClosed = 6,
    kTaskSuspended = 7,
    kTaskWaitingOnDependency = 8,
    kTaskWaitingOnFormSubmission = 9,
    kTaskActionPerformed = 10,
    kActionPerformed = 10,
    kCriticalError = 11,
    kTaskCreated = 12,
    kProjectCreated = 13,
    kTaskReactivated = 14,
    kProjectReopened = 15,
    kProjectClosed = 16,
    kTaskDueDateChanged = 17,
    kProjectDueDateChanged = 18,
    kHadCriticalError = 19,
    kRecoveryFromCriticalError = 19,
    kProjectNameChanged = 20,
    kProjectCancelled = 21,
    kTaskDeleted = 22,
    kProjectParentageChanged = 23,
  };
  enum Type : uint8_t
  {
    kTaskType = 0,
    kProjectType = 1,
  };

  // Field names.
  static char const* const kAction;
  static char const* const kComments;
  static char const* const kDate;
  static char const* const kTimeSpent;
  static char const* const kType;
  // Names of the note's values.
  static char const* const kActionName;
  static char const* const kAddedBy;
  static char const* const kFrom;
  static char const* const kFullName;
  static char const* const kNeedsServerTimeStamp;
  static char const* const kNewDueDate;
  static char const* const kProject;
  static char const* const kProjectName;
  static char const* const kStartTime;
  static char const* const kTask;
  static char const* const kTaskName;
  static char const* const kTo;
  // Shown for a note whose author is not known.
  static char const* const kNotRecorded;

  // A note of the owner, not linked anywhere: a task note when the owner is exactly a
  // WorkflowTask, a project note otherwise (a null owner too). The zero date means now; null
  // comments leave the comments empty; the time spent is in minutes; a null addedBy stores no
  // "AddedBy".
  ProgressNote(xcptref<SmartObject> owner, Action action, PTime const& date, char const* comments,
               double timeSpent, char const* addedBy);

  void setAction(uint8_t action);
  void setNoteType(uint8_t type);
  // A null text makes the comments null.
  void setComments(char const* comments);
  void setDate(PTime const& date);
  void setTimeSpent(double minutes);
  void setAddedBy(char const* member);
  // True stores "NeedsServerTimeStamp" as true; false deletes it.
  void setServerTimeStampNeeded(bool needed);
  // The zero time deletes "StartTime".
  void setStartTime(PTime const& time);
  void setTask(uint32_t task);
  void setTaskName(char const* name);
  void setProject(uint32_t project);
  void setProjectName(char const* name);

  Action getAction() const { return static_cast<Action>(action); }
  Type getNoteType() const { return static_cast<Type>(type); }
  bool isForTask() const { return type == kTaskType; }
  XString getComments() const;
  // The zero time when no date is set.
  void getDate(PTime& date) const;
  // The zero time when there is no start time (the time was entered as hours and minutes).
  void getStartTime(PTime& time) const;
  double getTimeSpent() const { return timeSpent; }
  uint32_t getTask() const;
  uint32_t getProject() const;
  // "FullName" when not empty, else "AddedBy" when not empty, else "<Not Recorded>".
  XString getAddedBy() const;
  // The note's text as the lists show it: the action's text, the author with withAuthor, the
  // hours spent, and with the author the task or project the note belongs to. A null
  // timeFormat formats dates with the member's date format.
  XString getActionText(char const* timeFormat, bool withAuthor) const;

  // "Task" for 0, "Project" for 1, empty otherwise.
  static XString GetNoteTypeText(uint8_t type);
  // The notes of the container as a list of HTML definitions, oldest first or newest first;
  // children that are no notes are passed over. Empty for a null container.
  static XString BuildNotesHTML(xcptref<SmartObject> container, bool newestFirst,
                                char const* dateFormat);
  // Some note of the collection has the action kCriticalError.
  static bool HasCriticalError(xcptref<SmartObject> notes);
  // Every kCriticalError note becomes kHadCriticalError; names receives the names of the failed
  // actions (when given and not empty); a task note clears the critical-error flag of the
  // WorkflowTask that holds the collection.
  static void ResolveErrors(xcptref<SmartObject> notes, XStringList* names);
  // Deletes the child "FullName" of every note of the collection.
  static void StripFullNamesFromNotes(xcptref<SmartObject> notes);

private:
  uint8_t action = kManual;
  SmartString comments;
  uint32_t date = 0;
  double timeSpent = 0.0;
  uint8_t type = kTaskType;
};
