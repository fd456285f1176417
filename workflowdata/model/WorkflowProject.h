#pragma once
// WorkflowProject: one workflow project, or a project template. It keeps a few fields of its own
// and hangs everything else below itself: its tasks ("Tasks", each under its identifier text),
// its own actions ("Actions"), its progress notes ("Notes", named by the time of their adding)
// and its budget lines ("Budget"), and named values such as the modified flag, the sharing
// counter and the identifiers of its sub-projects. The collections are plain objects made on
// first need by the getters whose names end in "NoFail".
//
// The due date is declared twice (the stored layout and the export carry it twice); reading
// either copy sets the one field.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "utility/XString.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowTask.h"

#include <cstdint>

class DigitalFilePath;
class PTime;
class SmartPath;
class XString2XStringMap;
class XStringList;

class WorkflowProject : public SmartObject
{
  SMART_CLASS_MEMBERS(WorkflowProject, SmartObject)

public:
  // Field names.
  static char const* const kContacts;
  static char const* const kDescription;
  static char const* const kDueDate;
  static char const* const kEstimatedHoursDone;
  static char const* const kEstimatedHoursTotal;
  static char const* const kProjectName;
  static char const* const kRevision;
  static char const* const kTemplate;
  // Names of the project's children and values.
  static char const* const kActions;
  static char const* const kAttachments;
  static char const* const kBudget;
  static char const* const kDeleteUponCompletion;
  static char const* const kDigitalFile;
  static char const* const kDueDaysAfter;
  static char const* const kError;
  static char const* const kModified;
  static char const* const kNotes;
  static char const* const kNumRelatedFiles;
  static char const* const kNumRelatedFolders;
  static char const* const kPendingProjectName;
  static char const* const kPerpetual;
  static char const* const kProjectPrimary;
  static char const* const kProprietaryID;
  static char const* const kRelatedFiles;
  static char const* const kRelatedItems;
  static char const* const kSharedIndex;
  static char const* const kSubProjectOf;
  static char const* const kSubProjects;
  static char const* const kSuspended;
  static char const* const kTasks;
  // Kinds of related contacts and names of contact values.
  static char const* const kContactID;
  static char const* const kContactName;
  static char const* const kFirstName;
  static char const* const kLastName;
  static char const* const kManager;
  static char const* const kOriginator;
  static char const* const kPrimary;
  // Tokens.
  static char const* const kAssignedToOriginator;
  static char const* const kAssignedToSameAs;
  static char const* const kContactPrimary;
  static char const* const kContactPrimaryFirstName;
  static char const* const kContactPrimaryLastName;
  // Texts.
  static char const* const kNewProject;
  static char const* const kNewTemplate;
  static char const* const kProjectModified;
  static char const* const kProjectModifiedDes;

  // A new project, due now.
  WorkflowProject();
  explicit WorkflowProject(class_descriptor& descriptor);
  // The image of a stored project; the loader fills the fields.
  WorkflowProject(object_handle* handle, class_descriptor& descriptor, size_t n);

  // "DocumentationSize" (exactly) is the number of bytes of the name and the description;
  // every other path is the plain lookup.
  using SmartObject::get;
  bool get(char const* path, SmartData& value) const override;

  XString getProjectName() const;
  // Writes the text in place, so every record that shares it sees it; null drops the text.
  void setProjectName(char const* name);
  // Points other at the project's name; both are null when the project has none.
  void shareProjectName(SmartString& other) const { other = projectName; }
  // The project gives up its name string; the next setProjectName makes one of its own.
  void releaseProjectName() { projectName.clear(); }
  XString getDescription() const;
  void setDescription(char const* text);
  void shareDescription(SmartString& other) const { other = description; }
  void releaseDescription() { description.clear(); }
  double getEstimatedHoursDone() const { return estimatedHoursDone; }
  void setEstimatedHoursDone(double hours) { estimatedHoursDone = hours; }

  uint32_t getRevision() const { return revision; }
  void setRevision(uint32_t value) { revision = value; }
  // Wraps at 2^32.
  void incrementRevision() { ++revision; }
  void incrementSharedIndex();
  // At 1 the counter goes; above 1 it counts down; at 0 nothing happens.
  void unlinkIfShared();
  // True stores "Modified"; false deletes it.
  void markAsModified(bool modified);
  bool hasBeenModified() const;

  // Due dates. The date crosses the interface in the packed local form yyyymmddhhmmss; a change
  // reaches the tasks as the member chose (Closed tasks keep their dates, but their day counts
  // follow) and never comes back from them.
  //
  // The zero time when the project has none; PTime's invalid time for a stored invalid one.
  PTime getDueDate() const;
  // The project's and every task's due date: now plus their "DueDaysAfter" days.
  void calcDueDate();
  void setDueDate(unsigned long long dateTime, WorkflowTask::DateChange change);
  // Counts of tasks moved by the same amount stop at 0.
  void setDueDays(unsigned long days, WorkflowTask::DateChange change);
  // A due-date note naming the project's date, to be stamped by the server; with alsoTasks, one
  // on each task as well.
  void recordDueDateChange(char const* changedBy, bool alsoTasks);

  // The identifiers of the sub-projects, kept as one text of lines.
  void addSubProjectID(char const* id);
  void removeSubProjectID(char const* id);
  void getSubProjectIDs(XStringList& ids) const;

  // The collections, made when missing; never null.
  xcptref<SmartObject> getTasksNoFail();
  xcptref<SmartObject> getActionsNoFail();
  xcptref<SmartObject> getNotesNoFail();
  xcptref<SmartObject> getBudgetNoFail();
  // The collections or null.
  xcptref<SmartObject> getActions() const;
  xcptref<SmartObject> getBudget() const;
  // allNotes false: the "Notes" collection or null. True: a new collection, linked nowhere, that
  // refers to the project's own notes and then to every task's notes.
  xcptref<SmartObject> getNotes(bool allNotes) const;

  // Adds the task to "Tasks" under the identifier text of the number.
  void addTask(uint32_t number, xcptref<WorkflowTask> task);
  // Under the name as given.
  void addTask(char const* name, xcptref<WorkflowTask> task);
  // Under the name, or a unique variant of it when the name is taken.
  void addUniqueTask(char const* name, xcptref<WorkflowTask> task);
  void addAction(char const* name, xcptref<Action> action);
  // A note of the project (time spent in minutes; a zero date means now) named by the present
  // local date and time, made unique within the second.
  xcptref<ProgressNote> addNote(ProgressNote::Action action, PTime const& date, char const* comments,
                                double timeSpent, char const* addedBy);
  // The notes of the project and of every task as one HTML fragment (ProgressNote's entries),
  // merged by their names (their times), oldest first unless newestFirst; with commentsOnly,
  // notes without comments are left out. Null dateFormat: the default format.
  XString getProjectProgressNotes(bool newestFirst, char const* dateFormat, bool commentsOnly) const;
  // Links the notes of every task into target, in identifier order.
  void addTaskNotesTo(xcptref<SmartObject> target) const;

  uint32_t getNumTasks() const;
  uint32_t getNumBudgetItems() const;
  // With withTasks, the actions (notes) of every task count too.
  uint32_t getNumActions(bool withTasks) const;
  uint32_t getNumNotes(bool withTasks) const;

  // Whether this locally edited copy may overwrite the server's copy: false when it is marked
  // modified and the revisions differ, or when one of its tasks may not overwrite the copy's
  // task of the same identifier.
  bool canUpdateWithoutConflict(xcptref<SmartObject> serverCopy) const;

  // Task numbering and lookup. A position is the index of a task in identifier order, counted
  // over all tasks (includeMarked) or over the tasks not marked "ToDelete". Lookups that find
  // nothing give null, -1 or no entry.
  //
  // Gives the tasks the identifiers from first on, in their order, clearing their new-identifier
  // flags; returns the number after the last one given.
  uint32_t setTaskIDs(uint32_t first);
  void getTaskIDs(XStringList& ids) const;
  xcptref<WorkflowTask> getTaskAtPosition(uint32_t position, bool includeMarked) const;
  // -1 for an empty identifier or one that no (counted) task has.
  int32_t getTaskPosition(char const* id, bool includeMarked) const;
  xcptref<SmartObject> getTaskWithName(char const* id) const;
  // The first task whose display name is name exactly.
  xcptref<SmartObject> getWithTaskName(char const* name) const;
  // The first task in the status kAssigned assigned to an individual, and to that member when
  // one is given.
  xcptref<SmartObject> getFirstAssignedTask(char const* member) const;
  // The first task that has such an action (start < 0: of any start time).
  xcptref<SmartObject> getTaskWithActionOfType(Action::ActionType type, int start) const;
  // Identifiers to display names, and positions (counting all tasks) to identifiers; entries
  // that name no task are dropped.
  void replaceObjectNamesWithTaskNames(XStringList& list) const;
  void replaceTaskPositionsWithObjectNames(XStringList& list) const;
  bool hasMarkedTasks() const;
  // Marks the tasks named as the objects of the selection are.
  void markTasksForDelete(xcptref<SmartObject> selection);
  // Unlinks every marked task.
  void deleteMarkedTasks() const;
  // The same; with onlyNew, only the marked tasks that still need an identifier.
  void removeMarkedTasks(bool onlyNew);
  // Unlink the tasks or actions named as the objects of the selection are.
  void deleteTasks(xcptref<SmartObject> selection);
  void deleteActions(xcptref<SmartObject> selection);
  void deleteFromCollection(char const* name, xcptref<SmartObject> selection);
  // Removes the values that only a template carries from the project and its tasks.
  void removeTemplateChildren();

  // Task dependencies and eligibility. Lists of positions are decimal texts; the out lists are
  // appended to, never cleared.
  //
  // Whether a task not marked for deletion depends on the position; names, when given, receives
  // the object names of all of them.
  bool anyTasksDependentOn(uint32_t position, XStringList* names) const;
  // Makes task depend on prerequisite when both are tasks of this project.
  void makeTaskDependentOnTask(xcptref<WorkflowTask> task, xcptref<WorkflowTask> prerequisite) const;
  // Replaces the dependencies of the task named taskName by the positions (not counting marked
  // tasks) of the tasks named in names. XException "No Task Name specified" for a null name,
  // "Cannot set dependencies to " and the name when no task has it.
  void setTaskDependenciesTo(char const* taskName, XStringList& names);
  // Renumbers every task's dependencies after the tasks at the positions (ascending) went.
  void removeIndexesFromTaskDependencies(XStringList& positions);
  // The task itself and every task that depends on it, directly or through others.
  void getIneligibleDependents(char const* taskName, XStringList& out) const;
  void getEligibleDependents(char const* taskName, XStringList& out) const;
  bool hasEligibleDependents(char const* taskName) const;
  // The task itself and every task assigned the same as it, directly or through others; visited
  // (the task names passed) may be null.
  void getIneligibleTargetTasks(char const* taskName, XStringList& out, XStringList* visited,
                                bool includeMarked) const;
  void getEligibleTargetTasks(char const* taskName, XStringList& out) const;
  // Every position (all tasks counted) not in ineligible.
  void getEligibleTasks(XStringList& out, XStringList& ineligible) const;

  // Same-as assignments when tasks go. Positions count the tasks marked for deletion; the
  // removal list holds the positions (decimal texts) of the tasks going, already marked.
  //
  // Whether a task not marked for deletion is assigned the same as the task at position; names,
  // when given, receives the object names of all of them.
  bool anyTasksAssignedSameAs(unsigned long position, XStringList* names) const;
  // A follower of a removed leader takes the assignment of the first leader up its chain that
  // stays (re-pointed at that leader's position among the tasks that stay) or the first real
  // assignment; true when it received one. Cycles, missing leaders and leaders without an
  // assignee leave it as it was.
  bool readjustAssignmentForSameAsTask(xcptref<WorkflowTask> task, XStringList& removed);
  // The same for every task; a readjusted task is marked modified.
  void readjustAssignmentsForSameAsTasks(XStringList& removed);
  // The assignees of every task; nothing without "Tasks".
  void getAssignees(XString2XStringMap& members) const;

  // Status of the project, derived from its tasks, its known sub-projects, its notes and the
  // flags "Error", "Suspended" and "Perpetual" (present only while true).
  bool areAllTasksClosed() const;
  // One level down, through the nearest server system's "Projects"; sub-project identifiers
  // that name no project are ignored.
  bool areAllSubProjectsClosed() const;
  bool isClosed() const;
  bool hasCriticalError() const;
  bool isSuspended() const;
  bool isPerpetual() const;
  // One of ProjectBundle's status texts: closed, in error, suspended, perpetual, else active.
  XString getStatus() const;
  void setErrorStatus(bool on);
  // "Error" while a critical-error note is unresolved or a task not closed has its mark;
  // without "Tasks" the flag stays.
  void updateErrorStatus();
  // A project-level critical error: a note (naming the action, when given), then "Error".
  void setCriticalError(char const* comments, char const* addedBy, char const* actionName);
  // Sets or clears a task's critical-error mark, then recomputes "Error"; null does nothing.
  void setTaskCriticalError(xcptref<SmartObject> task, bool on);
  // The estimated hours of all tasks and of the closed ones, as the percentage reads them.
  void updateCompletionStatus();
  // The closed hours' share of all hours as last rolled up (100 past them); without hours, the
  // closed tasks' share of the tasks (100 for a project without tasks).
  double getPercentComplete() const;
  double getEstimatedHoursTotal() const { return estimatedHoursTotal; }
  void setEstimatedHoursTotal(double hours) { estimatedHoursTotal = hours; }
  // Gives every task assigned the same as a leader the leader's status, unless it waits on a
  // dependency or a form; skip changes nothing.
  void updateTaskAssignedTypes(bool skip);
  // False when a task is assigned the same as itself, directly or through others.
  bool validateLeaderTasks() const;
  // False when a task has no assignee, or (not marked for deletion) an empty assigned-to text
  // and no contact assignee.
  bool doAllTasksHaveAssignments() const;
  // A priority value of the class above every task of that class, within the class.
  double getAvailablePriority(uint8_t priorityClass) const;
  void setTaskPriorities(uint8_t priorityClass);

  // "Suspended" is present while a task is suspended without a critical error.
  void setSuspended(bool suspended);
  void updateSuspendStatus();
  // Sets the task's status (its flag stays), then recomputes "Suspended"; null does nothing.
  void setTaskStatus(xcptref<SmartObject> task, uint8_t status);

  // The department: the object three levels above the project (the parent of the parent of its
  // parent), or null; its name, or empty; and whether it lies directly under an object of that
  // name.
  xcptref<SmartObject> getDepartment() const;
  XString getDepartmentName() const;
  bool isWithin(char const* name) const;
  // The department's "Manager", or empty.
  XString getManagerFromDepartment() const;

  // The project's documents. "RelatedFiles" is the root of a contact's digital file linked into
  // the project; the project folder lies in its "Projects" folder, named by the project's object
  // name under the default contact and by the project name under any other contact. The paths
  // are taken from the project itself.
  SmartPath getDigitalProjectPath() const;
  // The contacts folder of the project folder (ends with its "Folders"), or with a relation
  // ("Primary", ...) or a contact identifier, the "Items" of that sub-folder.
  SmartPath getContactsFolderPath(char const* relation) const;
  SmartPath getPrimaryItemsPath() const;
  // The digital-file path of the project folder: in the primary contact's file, or the default
  // contact's (by object name) when there is no primary contact.
  DigitalFilePath getRelatedItemsPath() const;
  // Whether the related files are the digital file of that contact.
  bool isUnderContact(char const* contactID) const;
  bool isUnderDefaultContact() const;
  // The folders and documents below the project folder; objects only linked in from elsewhere
  // are neither counted nor entered.
  void getNumRelatedFoldersAndFiles(unsigned long& folders, unsigned long& files) const;
  void countFoldersAndFiles(xcptref<SmartObject> walkedFrom, xcptref<SmartObject> object,
                            unsigned long& folders, unsigned long& files) const;
  // A new plain object, linked nowhere, holding each padlock that guards the project folder
  // once, from the nearest level that names it (project folder, projects folder, related
  // files). Links to padlocks that no longer have a parent are removed as they are met, so the
  // caller needs write access.
  xcptref<SmartObject> getProjectPadlocks();
  // The related contacts: the relations of the contacts folder, and the contact identifiers of
  // one relation (cleared first).
  void getRelatedContacts(XStringList& relations) const;
  void getRelatedContactIDs(XStringList& ids, char const* relation) const;
  // The first identifier of the relation "Primary", or empty.
  XString getPrimaryContactID() const;

  // Contact tokens: "#relation#" and "#relation:ContactID#" stand for the relation's contact
  // identifiers joined by ",", "#relation:FirstName#" and "#relation:LastName#" for names the
  // caller gives.
  //
  // "#" relation [":" field] "#"; the colon only with a field.
  static XString GetContactToken(char const* relation, char const* field);
  // "The <label> of the "<relation>" Related Contact.".
  static XString GetContactTokenDescription(char const* label, char const* relation);
  // With describe, the token's description (in the singular for the one-contact relations)
  // replaces the entry; without, value is added to the entry's comma-separated list.
  static void SetContactTokenValue(XString2XStringMap& map, bool describe, char const* relation,
                                   char const* field, char const* label, char const* value);
  // Replaces the relation's identifier tokens in text; yields the joined identifiers, empty when
  // text holds none of the tokens.
  XString expandRelatedContactTokensIn(char const* relation, XString& text) const;
  // The identifier tokens, then the name tokens of the relation; true when a name token was
  // replaced.
  bool expandContact(XString& text, char const* relation, char const* firstName,
                     char const* lastName) const;
  // The identifier tokens of every relation; true when one of them gave identifiers.
  bool expandTokensIn(XString& text) const;
  // Replaces the map's tokens in the name and description (both stored back trimmed), and with
  // the flags in the tasks and the actions; true when anything was replaced.
  bool expandTokensInProject(XString2XStringMap const& map, bool includeTasks, bool includeActions);
  // The primary-contact text ("ProjectPrimary").
  XString getPrimary() const;
  void setPrimary(char const* text);
  // Moves the primary-contact text of older projects out of the "Contacts" object, which then
  // leaves the project tree.
  void convertPrimary();
  // The "FullName" of the project's creation note, or empty.
  XString getOriginatorFullName() const;

  // The paths (branches joined by "~", from "Folders") of every form document below the
  // "Folders~Forms" of object; the list is cleared first.
  static void GetFormPaths(xcptref<SmartObject> object, XStringList& paths);
  static void AddFormPath(xcptref<SmartObject> object, SmartPath& path, XStringList& paths);
  // The names of every project below object, nested ones too; the list is cleared first.
  static void GetAllProjectNamesFrom(xcptref<SmartObject> object, XStringList& names);
  static void AddProjectNamesToList(xcptref<SmartObject> object, XStringList& names);

  // The names of the primary contact: the values of the contact whose digital file holds the
  // project's related files; empty without one.
  XString getPrimaryFirstName() const;
  XString getPrimaryLastName() const;
  XString getPrimaryMemberName() const;
  XString getPrimaryNickName() const;

protected:
  // Per-task callbacks of a walk over "Tasks": move a dated, unclosed task by the signed 32-bit
  // seconds that data points at, or give an unclosed task the packed date-time it points at.
  void applyDeltaToDueDate(char const* name, xcptref<SmartObject> task, void const* deltaSeconds);
  void setDueDateFor(char const* name, xcptref<SmartObject> task, void const* dateTime);
  // A per-task callback of iterateChildren on this project: a task whose assigned-to text holds
  // "#Originator#" (else "#Primary#") is assigned to the identifiers of that relation.
  void updateAssignment(char const* name, xcptref<SmartObject> task, void const* arg);
  // Assigns the task to the group of a mapping text "department~group" ("All Office-Wide
  // Groups" for an office-wide group).
  void changeTaskMapping(xcptref<WorkflowTask> task, char const* mapping) const;
  // Rewrites the template and the primary contact's group of a start-project action through the
  // maps (template name to department, "department~group" to its new text).
  void changeActionMapping(xcptref<Action> action, XString2XStringMap& templates,
                           XString2XStringMap& groups) const;

private:
  xcptref<SmartObject> getCollectionNoFail(char const* name);
  uint32_t countChildrenOf(char const* name) const;
  // The sum over the tasks of the count that count gives for each.
  uint32_t sumOverTasks(uint32_t (WorkflowTask::*count)() const) const;
  // The names of the marked tasks (only those that need an identifier, with onlyNew), unlinked.
  void unlinkMarkedTasks(bool onlyNew) const;
  // The name of the project folder: the object name under the default contact, else the
  // project name; empty for a new project.
  XString getProjectFolderName() const;
  // The value of the primary contact's record; empty without one.
  XString getPrimaryValue(char const* name) const;
  // The contact identifiers of the relation joined by ",".
  XString getJoinedContactIDs(char const* relation) const;

  xcptref<SmartObject> contacts;
  SmartString description;
  uint32_t dueDate = 0;
  double estimatedHoursDone = 0.0;
  double estimatedHoursTotal = 0.0;
  SmartString projectName;
  uint32_t revision = 0;
  xcptref<SmartObject> templateProject;
};
