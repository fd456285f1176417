#pragma once
// WorkflowTask: one task of a workflow project. Its name, description, creation and due dates,
// priority, revision, status and viewed status are fields; everything else it carries (assignee,
// transfer target, dependencies, actions, progress notes, parent task, sharing marks, local
// flags, estimates) is a named child or value of the object.
//
// A task normally lies in its project's "Tasks" collection under its identifier text
// (GetTaskID), so that the project is its grandparent. A task fetched by itself lies outside its
// project and carries a child "ProjectSummary" that stands in for it.
//
// Flags such as "Modified" and "NewIDrequired" are values present only while true.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "utility/XString.h"
#include "workflowdata/model/ProgressNote.h"

#include <cstdint>

class Assignee;
class GOODSinOut;
class PTime;
class TaskSummary;
class XString2XStringMap;
class XStringList;

class WorkflowTask : public SmartObject
{
  SMART_CLASS(WorkflowTask, SmartObject)

public:
  // The status byte: bits 0 to 2 the status proper, bit 3 the critical-error flag. The flagged
  // values 9, 12, 13 and 14 have no name and read as "Critical Error"; a task in one of them
  // imports, but its export stops with the object model's error for a value without a label.
  // 7 is not used.
  enum Status : uint8_t
  {
    kAssigned = 0,
    kAvailable = 1,
    kClosed = 2,
    kSuspended = 3,
    kWaitingOnDependency = 4,
    kWaitingOnFormSubmission = 5,
    kReactivated = 6,
    kCriticalError = 8,
    kCriticalErrorAndClosed = 10,
    kCriticalErrorAndSuspended = 11,
  };
  enum ViewedStatus : uint8_t
  {
    kNotViewed = 0,
    kOpened = 1,
    kViewed = 2,
  };
  // Classes of priority values: below 1.0 (or not a number), then each whole unit up to 4.0,
  // then 4.0 and above. Smaller is more urgent.
  enum Priority : uint8_t
  {
    kTop = 0,
    kHigh = 1,
    kNormal = 2,
    kLow = 3,
    kBottom = 4,
  };
  // How a due-date change of a task or project is carried to the other side.
  enum DateChange : uint8_t
  {
    kDoNotChange = 0,
    kSetToSameDate = 1,
    kAdjustBySameAmount = 2,
    kCancel = 3, // the member cancelled the question; treated as kDoNotChange
    kCancelDateChange = 3,
  };

  // Field names.
  static char const* const kTaskName;
  static char const* const kDescription;
  static char const* const kDueDate;
  static char const* const kPriority;
  static char const* const kStatus;
  static char const* const kViewedStatus;
  // Names of the task's children and values.
  static char const* const kAssignee;
  static char const* const kTransferAssignee;
  static char const* const kActions;
  static char const* const kNotes;
  static char const* const kDependencies;
  static char const* const kParent;
  static char const* const kProjectSummary;
  static char const* const kShared;
  static char const* const kSharedIndex;
  static char const* const kShowShared;
  static char const* const kModified;
  static char const* const kNewIDrequired;
  static char const* const kEstimatedTimeInHours;
  static char const* const kEstimatedDollarCost;
  static char const* const kStatusChanged;
  static char const* const kDueDaysAfter;
  static char const* const kReactivateTask;
  static char const* const kToDelete;
  static char const* const kRights;
  static char const* const kAssignedFullName;
  static char const* const kAssignerFullName;
  static char const* const kTransferFullName;
  static char const* const kSecondsUntil;
  static char const* const kNewDueDate;
  static char const* const kPriorityChanged;
  // The beginning of the name of a task added to an existing project.
  static char const* const kNewTask;
  static char const* const kCloseOnClaim;
  static char const* const kContacts;
  static char const* const kNotifications;
  static char const* const kPreviousAssignee;
  // Tokens.
  static char const* const kAssignedToToken;
  static char const* const kAssignedToContactIDToken;
  static char const* const kAssignedToFirstNameToken;
  static char const* const kAssignedToLastNameToken;
  static char const* const kAssignerToken;
  static char const* const kFormLinkToken;
  // The workflow centre's answer when another member changed the task, and the question whether
  // to overwrite that change.
  static char const* const kTaskModified;
  static char const* const kTaskModifiedDes;

  static uint8_t kIdLength;
  static double kPriorityDefault;
  // The scrambler key of the form-link token, and the setting through which it is read (the
  // workflow centre must read tokens with the same key).
  static constexpr uint8_t kGunkIndex = 73;
  static uint8_t MgunkIndex;

  // The identifier padded with zeros to nine digits.
  static XString GetTaskID(uint32_t id);
  // The display text of a status byte: the table's text for 0 to 6 and 10, "Critical Error" for
  // every other value.
  static XString GetStatusString(Status status);
  // The status 0 to 6 whose display text equals text exactly; XException "Unrecognized status
  // "text"." for any other text.
  static Status GetFromStatusString(char const* text);
  // "Top" to "Bottom" for 0 to 4, empty for any other value.
  static char const* GetPriorityString(uint8_t priority);
  static XString GetPriorityXString(uint8_t priority);
  static Priority GetPriorityEnum(double value);
  // Declares the labels of the field "ViewedStatus" (the task summaries share them).
  static void WriteViewedStatusEnum(GOODSinOut& out);
  // Callbacks of a walk over a collection of tasks: add the task's estimated hours (only of a
  // task whose status byte is exactly kClosed, for the completed hours) to the double that
  // total points at.
  static void SumEstimatedHours(char const* name, xcptref<SmartObject> task, void const* total);
  static void SumCompletedHours(char const* name, xcptref<SmartObject> task, void const* total);

  double getPriority() const { return priority; }
  void setPriority(double value) { priority = value; }
  // The middle of the class: its value plus 0.5.
  void setPriority(Priority priorityClass);
  Priority getPriorityEnum() const { return GetPriorityEnum(priority); }

  // The status proper, without the critical-error flag.
  uint8_t getStatus() const { return status & 7; }
  // Takes status into the low bits and keeps the flag.
  void setStatus(uint8_t newStatus);
  bool hasStatus(Status wanted) const { return getStatus() == wanted; }
  bool isClosed() const { return hasStatus(kClosed); }
  bool isSuspended() const { return hasStatus(kSuspended); }
  bool isSuspendedWithoutErrors() const { return isSuspended() && !hasCriticalError(); }
  bool hasCriticalError() const { return (status & kCriticalError) != 0; }
  // Sets or clears the critical-error flag; the status stays.
  void setCriticalError(bool flag);

  ViewedStatus getViewedStatus() const { return static_cast<ViewedStatus>(viewedStatus); }
  void setViewedStatus(ViewedStatus viewed) { viewedStatus = viewed; }

  uint32_t getRevision() const { return revision; }
  void setRevision(uint32_t value) { revision = value; }
  // Wraps at 2^32.
  void incrementRevision() { ++revision; }

  // Empty when the task has no text.
  XString getTaskName() const;
  XString getDescription() const;
  // Writes the text in place, so every record that shares it sees it; null drops the text.
  void setTaskName(char const* name);
  void setDescription(char const* text);
  // Points other at this task's text.
  void shareTaskName(SmartString& other) const { other = taskName; }
  void shareDescription(SmartString& other) const { other = description; }
  // The task gives up its text; the other holders keep it.
  void releaseTaskName() { taskName.clear(); }
  void releaseDescription() { description.clear(); }

  bool hasBeenModified() const;
  void markAsModified(bool modified);
  bool isNewIDrequired() const;
  void setNewIDrequired(bool required);
  double getTimeInHours() const;
  double getDollarCost() const;
  // 0.0 deletes the value.
  void setTimeInHours(double hours);
  void setDollarCost(double cost);

  // "ProjectName" is read from the grandparent (the project), true even without one; every
  // other path is the plain lookup.
  using SmartObject::get;
  bool get(char const* path, SmartData& value) const override;
  // The task as the workflow centre receives it: an assignee that resolves to an individual is
  // written as a plain individual assignee without contact details.
  void exportTo(XString& text) const;

  // Whether this copy may overwrite other: true for a null other or an equal revision; with
  // different revisions, false unless tolerateUnmodified and this copy is not marked modified.
  bool canUpdateWithoutConflict(xcptref<SmartObject> other, bool tolerateUnmodified) const;

  // Dates. A stored 0 means none; the getters then give now and answer false. A stored invalid
  // time reads as PTime's invalid time.
  bool getCreationDate(PTime& time) const;
  PTime getCreationDate() const;
  void setCreationDate(PTime const& time);
  bool getDueDate(PTime& time) const;
  PTime getDueDate() const;
  // Sets the due date (in whole seconds, exactly the time given) and carries the change to the
  // project: kAdjustBySameAmount moves a dated project by the task's shift, which is returned
  // (0 when the task had no valid date); kSetToSameDate gives the project the same date. Without
  // a project only the task changes. The project is never asked to pass the change back.
  long setDueDate(PTime const& time, DateChange change);
  // The same for the day count "DueDaysAfter"; kAdjustBySameAmount returns the difference in
  // days given to the project.
  long setDueDays(unsigned long days, DateChange change);
  // Move a project's due date (unless it has none or an invalid one) by seconds, or its day
  // count by days, not below 0; objects other than projects are left alone.
  static void applyDeltaToProjectDueDate(xcptref<SmartObject> project, long seconds);
  static void applyDeltaToProjectDueDays(xcptref<SmartObject> project, long days);
  // A due-date note naming the task's date (now, when it has none), to be stamped by the server;
  // with alsoProject, the project records the change too (without coming back to its tasks).
  void recordDueDateChange(char const* changedBy, bool alsoProject);

  // "StatusChanged": -1 when absent; setting -1 deletes it.
  signed char getStatusChanged() const;
  void setStatusChanged(signed char value);
  // The project's "Perpetual"; false without a project.
  bool isPerpetual() const;

  // Records a critical error as a note (naming the failed action, when given); with suspend,
  // the task is suspended with its flag set. The project's error mark is recomputed.
  void setCriticalError(char const* text, char const* recordedBy, char const* actionName, bool suspend);
  // Brings a closed, suspended or failed task back into work: waiting on its dependencies
  // (false, *waiting true) or open for its assignee (true). Its critical errors are resolved;
  // the names of their failed actions go into resolved. Any other task is left alone (false).
  // XException of areAllDependenciesClosed without a project.
  bool reactivate(XStringList* resolved, bool* waiting);

  // Dependencies: the positions of the tasks of the project that this task waits for, kept as
  // the text "Dependencies" in ascending order without repeats ("0,2,5"), absent when none. (A
  // caller may put a whole object there instead; only getNumDependencies counts its children.)
  // An entry that is no number reads as 0.
  XString getDependencyList() const;
  void getDependencyList(XStringList& positions) const;
  // Whether there is a child "Dependencies" of either form.
  bool hasDependencies() const;
  bool hasDependencyOn(uint32_t position) const;
  xcptref<SmartObject> getDependencies() const;
  uint32_t getNumDependencies() const;
  // Inserts the position in its place; one already there changes nothing.
  void addDependency(uint32_t position);
  void addDependencies(XStringList& positions);
  void setDependencies(XStringList& positions);
  // Puts the object in the place of the dependencies; false (nothing changes) for null.
  bool setDependencies(xcptref<SmartObject> dependencies);
  // Removes the position and marks the task modified. When the last one goes, a task waiting on
  // its dependencies is released: assigned when it is assigned to an individual, available
  // otherwise, through its project when it lies in one. An absent position changes nothing.
  void removeDependency(uint32_t position);
  // Deletes "Dependencies"; the status stays.
  void removeDependencies();
  void removeDependencies(XStringList& positions);
  // Lowers every position above the given one by one, marking the task modified when any moves.
  void decrementDependenciesOver(uint32_t position);
  // Whether every task this task depends on is closed (a position past the last task counts as
  // closed); while reactivating, a closed task that is itself to be reactivated does not count.
  // XException "Cannot locate project for this task." without a project, even without
  // dependencies; "Cannot locate tasks for project" with dependencies and no collection.
  bool areAllDependenciesClosed(bool reactivating) const;

  // The parent task's summary, the child "Parent". Null leaves the task as it is (false).
  bool setParent(xcptref<TaskSummary> parent);
  xcptref<TaskSummary> getParentTask() const;
  void removeParent();

  // The project: the child "ProjectSummary", else the grandparent, else null.
  xcptref<SmartObject> getProject() const;
  // A project's object name read as a number, a stand-in's "ProjectID"; 0 without a project.
  uint32_t getProjectID() const;
  // Empty without a project.
  XString getProjectName() const;
  // Appends the name of the project's department and tells whether the project lies in the
  // departments' branch; false (department unchanged) without a project, and nothing appended
  // for a stand-in, which lies in no department.
  bool getProjectDepartment(XString& department) const;
  // Whether the project's parent is the branch of active projects.
  bool isUnderActiveBranch() const;
  // Assigned to an individual, or to a group of a department.
  bool isWithinDept() const;

  // Sharing: "Shared" names the source of a shared copy (empty or null deletes it); the counter
  // "SharedIndex" counts up and down, and at its end takes "ShowShared" with it.
  void setAsShared(char const* source);
  XString getShared() const;
  bool isShared() const;
  void incrementSharedIndex();
  void unlinkIfShared();

  // Assignment. A null assignee deletes the child "Assignee".
  void assignTo(xcptref<Assignee> assignee);
  // An IndividualAssignee of the member, with "ContactID" and "ContactName" when not empty.
  void assignToIndividual(char const* member, char const* contactID, char const* contactName);
  // A group of the department, or an office-wide group for a null or empty department.
  void assignToGroup(char const* group, char const* department);
  void assignToContact(char const* contactID, char const* contactName);
  void assignToNone();
  // Deletes the assignee when its text without the project holds "#SameAs:".
  void removeSameAsAssignment();
  // Deletes a same-as assignee of that position and marks the task modified.
  void removeSameAsAssignment(uint32_t position);
  // The assignee's text, resolved through the task's project when asked; empty without one.
  XString getAssignedTo(bool throughProject) const;
  // Empties both texts; then the group of a group assignee (or of the one a same-as assignee
  // leads to) and true; false for any other or none.
  bool getAssignedGroup(XString& group, XString& department) const;
  // Whether the assignee is (or resolves to) a group; visited holds the positions passed along a
  // same-as chain and may be null.
  bool isAssignedToAgroup(XString2XStringMap* visited) const;
  // Whether the assignee is (or resolves to) an individual; for a contact assignee, or one
  // chosen through a contact, the contact's identifier and name go into the texts given.
  bool isAssignedToAnIndividual(XString* contactID, XString* contactName,
                                XString2XStringMap* visited) const;
  // Assigned to an individual whose text through the project is member exactly (null: empty).
  bool isAssignedToIndividual(char const* member) const;
  // The text without the project holds "#SameAs:" and the number after the first ":" is the
  // position.
  bool isSetToSameAs(uint32_t position) const;
  // Adds to the map (as keys with empty values) the authors of the task's notes, critical-error
  // notes left out, and the assignee's text through the project unless it is a token. A task
  // without notes adds nothing. Keys already there stay.
  void getAssignees(XString2XStringMap& members) const;
  // The author of the newest note of an assignment or a transfer; empty without one.
  XString getAssigner() const;
  // The assignee of a pending transfer; null deletes it.
  void setTransfer(xcptref<Assignee> assignee);
  // A new copy, linked nowhere, of the transfer's assignee; null when there is none.
  xcptref<Assignee> getTransferAssignee() const;
  // The project's primary contact's names (a stand-in's own values); empty without a project.
  XString getPrimaryFirstName() const;
  XString getPrimaryLastName() const;
  // The identifier of the project's primary contact; empty without a project, and for a
  // stand-in, which does not carry it.
  XString getPrimaryContactID() const;

  // Actions.
  xcptref<SmartObject> getActions() const;
  xcptref<SmartObject> getActionsNoFail();
  uint32_t getNumActions() const;
  bool hasActions() const;
  // The first action of that type, and of that start time unless start is negative.
  xcptref<SmartObject> getActionOfType(uint8_t type, int start) const;
  bool hasActionsWithStartType(uint8_t start) const;
  // Links a deep copy of each action of that start time into target, under its name.
  void getActionsWithStartType(xcptref<SmartObject> target, uint8_t start) const;
  bool hasDblClickActions() const;
  void getDblClickActions(xcptref<SmartObject> target) const;

  // Progress notes, named by the local date and time of their adding.
  xcptref<SmartObject> getNotes() const;
  xcptref<SmartObject> getNotesNoFail();
  uint32_t getNumNotes() const;
  // The task's notes as one HTML fragment, as the project's report writes them.
  XString getTaskProgressNotes(bool newestFirst, char const* dateFormat, bool commentsOnly) const;
  void addNote(xcptref<SmartObject> note);
  // A note of this task (time spent in minutes; a zero date means now), added and returned.
  xcptref<ProgressNote> addNote(ProgressNote::Action action, PTime const& date, char const* comments,
                                double timeSpent, char const* addedBy);
  // Links every note into target as well, under its own name.
  void addNotesTo(xcptref<SmartObject> target) const;
  xcptref<ProgressNote> getMostRecentNoteWithComments() const;
  bool hasProgressNoteComments() const;
  bool wasLastNoteOfCategory(ProgressNote::Action action) const;
  // Has no effect.
  void setNotes(char const* notes);

  // Replaces the map's tokens in the name and description (and in the actions when asked);
  // true when anything changed.
  bool expandTokensInTask(XString2XStringMap const& tokens, bool withActions);
  void getTokenList(XString2XStringMap& tokens) const;
  // The form-link token: the assigned-to text, the task's and the project's object names joined
  // with "~", scrambled, in Base64 on one line with "/" made "-". It locates the task's form for
  // the workflow centre; it is no proof of who submits the form. Empty for a null project.
  XString getGunk(xcptref<SmartObject> project) const;
  // The full and the short address of the task's form; empty for a null project.
  XString getFormURL(char const* unused, xcptref<SmartObject> project) const;
  XString getFormShortURL(xcptref<SmartObject> project) const;

private:
  // The child of that name when it is an assignee.
  xcptref<Assignee> getAssigneeObject(char const* name) const;
  // Stores the positions, or deletes "Dependencies" when there are none.
  void storeDependencies(XStringList const& positions);
  // The child of that name, made when missing.
  xcptref<SmartObject> getCollectionNoFail(char const* name);
  uint32_t countChildrenOf(char const* name) const;
  void setFlag(char const* name, bool on);

  uint32_t creationDate = 0;
  SmartString description;
  uint32_t dueDate = 0;
  double priority = kPriorityDefault;
  uint32_t revision = 0;
  uint8_t status = kAvailable;
  SmartString taskName;
  uint8_t viewedStatus = kNotViewed;
};
