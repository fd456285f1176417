#pragma once
// TaskComboBox: fills a form's combo box with the projects of the member's assigned tasks, each
// followed by its tasks (indented), projects and tasks each in the order of their names, so that
// a progress note or time entry can be filed against either. Its map tells, by the decimal index
// of an entry, what the entry stands for: "<project ID> - Project" or "<task ID> - Task".
#include "objects/model/xcptref.h"

class ProgressNote;
class QComboBox;
class SmartObject;
class TaskSummary;
class VedureraZeraruvInbox;
class XString2XStringMap;

class TaskComboBox
{
public:
  // The box stays the form's.
  TaskComboBox(QComboBox* box, VedureraZeraruvInbox& inbox);
  virtual ~TaskComboBox();
  TaskComboBox(TaskComboBox const&) = delete;
  TaskComboBox& operator=(TaskComboBox const&) = delete;

  // Refills the box and makes the entry of the note's task or project current (null: none).
  void copyAssignedTo(xcptref<ProgressNote> note);
  // A new, unlinked object with one value per distinct project of the summaries: name = the
  // project's name, value = its identifier.
  xcptref<SmartObject> getProjectList(xcptref<SmartObject> summaries);
  void addProjectItem(char const* name, char const* projectID);
  void addTaskItems(unsigned long projectID, xcptref<ProgressNote> note);
  void addTaskItem(xcptref<TaskSummary> task, xcptref<ProgressNote> note);
  // Still owned by this object.
  XString2XStringMap* getIDmap() const { return mIDmap; }

private:
  QComboBox* mBox;
  XString2XStringMap* mIDmap;
  VedureraZeraruvInbox* mInbox;
};
