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
#include "workflowdata/model/ProgressNote.h"

#include <cstdint>

class Action;
class PTime;
class WorkflowTask;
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

private:
  xcptref<SmartObject> getCollectionNoFail(char const* name);
  uint32_t countChildrenOf(char const* name) const;
  // The sum over the tasks of the count that count gives for each.
  uint32_t sumOverTasks(uint32_t (WorkflowTask::*count)() const) const;

  xcptref<SmartObject> contacts;
  SmartString description;
  uint32_t dueDate = 0;
  double estimatedHoursDone = 0.0;
  double estimatedHoursTotal = 0.0;
  SmartString projectName;
  uint32_t revision = 0;
  xcptref<SmartObject> templateProject;
};
