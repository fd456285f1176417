#pragma once
// TaskSummary: the short, fixed-size form of one task that every task list shows. The workflow
// centre sends summaries inside task bundles; CreateSummaryFor builds one from a local task.
//
// The texts are fixed fields: the names of people 20 bytes, the project and task names 80 bytes,
// each holding at most one character less than its width. A setter cuts a longer text to that;
// a display getter marks a text that fills its field with "..." (it was cut when stored). The
// values by path, and getFormattedName, read the fields as stored.
//
// The status byte is the task's own: bits 0 to 2 the status, bit 3 the critical-error flag.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

#include <cstdint>
#include <string>

class PTime;

class TaskSummary : public SmartObject
{
  SMART_CLASS_MEMBERS(TaskSummary, SmartObject)

public:
  // Field names.
  static char const* const kAssignedTo;
  static char const* const kAssignedToFirstName;
  static char const* const kAssignedToLastName;
  static char const* const kAssignedToNickName;
  static char const* const kAssigner;
  static char const* const kAssignerFirstName;
  static char const* const kAssignerLastName;
  static char const* const kAssignerNickName;
  static char const* const kDblClickAction;
  static char const* const kDueDate;
  static char const* const kEstimatedTimeInHours;
  static char const* const kPrimary;
  static char const* const kPrimaryFirstName;
  static char const* const kPrimaryLastName;
  static char const* const kPrimaryNickName;
  static char const* const kPriority;
  static char const* const kProjectActive;
  static char const* const kProjectID;
  static char const* const kProjectName;
  static char const* const kProjectRights;
  static char const* const kStatus;
  static char const* const kTaskID;
  static char const* const kTaskName;
  static char const* const kViewedStatus;
  // Not a field: the name under which the resource centre's requests carry a group.
  static char const* const kGroup;

  // A new summary: empty texts, the tasks' default priority, under an active branch, status 0.
  TaskSummary();
  explicit TaskSummary(class_descriptor& descriptor);
  // The image of a stored summary; the loader fills the fields.
  TaskSummary(object_handle* handle, class_descriptor& descriptor, size_t n);

  // A new summary, linked nowhere, filled from task.
  static xcptref<SmartObject> CreateSummaryFor(xcptref<SmartObject> task, char const* taskID);
  // Fills summary from task (a WorkflowTask; anything else leaves the summary as it is). taskID
  // is the task's identifier text, or null for the task's own object name. The name parts of
  // the assignee and the assigner, "Primary" and "PrimaryNickName" are left as they are.
  static void CreateSummaryFor(xcptref<SmartObject> task, xcptref<SmartObject> summary,
                               char const* taskID);

  // Display getters: the field, with "..." when it fills the field.
  XString getAssignedTo() const;
  XString getAssignedToFirstName() const;
  XString getAssignedToLastName() const;
  XString getAssignedToNickName() const;
  XString getAssigner() const;
  XString getAssignerFirstName() const;
  XString getAssignerLastName() const;
  XString getAssignerNickName() const;
  XString getPrimary() const;
  XString getPrimaryFirstName() const;
  XString getPrimaryLastName() const;
  XString getPrimaryNickName() const;
  XString getProjectName() const;
  XString getTaskName() const;

  // Setters: the text cut to fit its field; null is the empty text.
  void setAssignedTo(char const* text);
  void setAssignedToFirstName(char const* text);
  void setAssignedToLastName(char const* text);
  void setAssignedToNickName(char const* text);
  void setAssigner(char const* text);
  void setAssignerFirstName(char const* text);
  void setAssignerLastName(char const* text);
  void setAssignerNickName(char const* text);
  void setPrimary(char const* text);
  void setPrimaryFirstName(char const* text);
  void setPrimaryLastName(char const* text);
  void setPrimaryNickName(char const* text);
  void setProjectName(char const* text);
  void setTaskName(char const* text);

  uint32_t getID() const { return taskID; }
  uint32_t getProjectID() const { return projectID; }
  void setProjectID(uint32_t id) { projectID = id; }

  uint32_t getDueDateInUTC() const { return dueDate; }
  PTime getDueDate() const;
  // The due date through PTime::toString; a null format is PTime's default format.
  XString getDueDateFormatted(char const* format) const;
  void setDueDate(PTime const& time);
  // A local yyyymmddhhmmss.
  void setDueDate(uint64_t dateTime);

  float getEstimatedTimeInHours() const { return estimatedTimeInHours; }
  double getPriority() const { return priority; }
  void setPriority(double value) { priority = value; }
  uint8_t getPriorityEnum() const;
  XString getPriorityString() const;

  // The status without the flag.
  uint8_t getStatus() const { return status & 7; }
  // The text of the whole byte: "Critical Error", "Closed With Critical Error" with the flag.
  XString getStatusString() const;
  bool hasCriticalError() const { return (status & 8) != 0; }
  // Sets or clears bit 3 only.
  void setCriticalError(bool flag);
  bool hasDblClickAction() const { return dblClickAction; }
  // The stored "ViewedStatus" (WorkflowTask's ViewedStatus values).
  uint8_t getViewedStatus() const { return viewedStatus; }

  // Whether the task has a primary contact: "Primary" is set, and the names are not both those
  // of the placeholder of a missing contact.
  bool hasPrimary() const;
  // The name of the person prefix names ("AssignedTo", "Assigner" or "Primary") in format, whose
  // tokens "#LastInitial#", "#VeskmemberName#", "#NickName#", "#FirstName#" and "#LastName#"
  // are replaced. Without that person's member name: "none" for the primary contact, "--" for
  // the others; an empty prefix gives the empty text.
  XString getFormattedName(char const* prefix, char const* format) const;
  // Appends the stored name fields of the person prefix names to key: summaries whose keys agree
  // give that person the same formatted name in every format.
  void appendNameKey(char const* prefix, std::string& key) const;

  // "ProjectName" and "TaskName" (exactly) are the display texts; every other path is the plain
  // lookup.
  using SmartObject::get;
  bool get(char const* path, SmartData& value) const override;
  // Back to the values of a new summary.
  void initialize() override;

private:
  struct Person;
  // The fields of the person prefix names; null for any other prefix.
  Person personOf(char const* prefix) const;

  static constexpr uint32_t kNameWidth = 20;
  static constexpr uint32_t kTitleWidth = 80;

  char assignedTo[kNameWidth] = {};
  char assignedToFirstName[kNameWidth] = {};
  char assignedToLastName[kNameWidth] = {};
  char assignedToNickName[kNameWidth] = {};
  char assigner[kNameWidth] = {};
  char assignerFirstName[kNameWidth] = {};
  char assignerLastName[kNameWidth] = {};
  char assignerNickName[kNameWidth] = {};
  bool dblClickAction = false;
  uint32_t dueDate = 0;
  float estimatedTimeInHours = 0.0f;
  char primary[kNameWidth] = {};
  char primaryFirstName[kNameWidth] = {};
  char primaryLastName[kNameWidth] = {};
  char primaryNickName[kNameWidth] = {};
  double priority = 0.0;
  bool projectActive = true;
  uint32_t projectID = 0;
  char projectName[kTitleWidth] = {};
  int8_t projectRights = 0;
  uint8_t status = 0;
  uint32_t taskID = 0;
  char taskName[kTitleWidth] = {};
  uint8_t viewedStatus = 0;
};
