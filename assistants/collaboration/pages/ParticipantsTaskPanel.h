#pragma once
// The participants task page of the collaboration assistants: the project's tasks, each with the
// people who are to do it, added, edited and removed through the task participants dialog. Every
// row is bound to a deep copy of the dialog's task item; on Finish the page turns each row into one
// workflow task per participant, in the order the rows are shown.
#include "assistants/collaboration/pages/ParticipantsTaskPanelBase.h"

#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"
#include "utility/XStringList.h"

class LegacyListViewItem;
class ParticipantsTaskListView;
class SmartObject;
class WorkflowProject;

using SmartRef = xcptref<SmartObject>;

class ParticipantsTaskPanel : public ParticipantsTaskPanelBase
{
  Q_OBJECT

public:
  // The parts of a task item.
  static char const* const kTaskName;
  static char const* const kTask;
  static char const* const kParticipants;

  ParticipantsTaskPanel(xcptref<WorkflowProject> project, XString assistantKind, QWidget* parent = nullptr,
                        char const* name = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~ParticipantsTaskPanel() override;

  // What the next task dialogs are given.
  void setFileList(XStringList files);
  void setIsDocumentIncluded(bool included);
  void setProjectName(XString name);
  void setProjectDueDate(PTime due);
  // Now, for the page and as the project's own due date (the tasks keep theirs).
  void setProjectDateTime();
  void setTaskItem(xcptref<SmartObject> item);
  // A row for a deep copy of each child, after the rows already there; null adds nothing.
  void setTaskList(xcptref<SmartObject> list);

  bool isTaskListEmpty() const;
  // Whether every row's task item has participants (true for no rows).
  bool checkForParticipants() const;
  // Edit and Remove need a current row.
  void setPushButtonStatus();
  // Appends, per participant of every row: the task's name to the originators when the participant
  // is the member, else "<first name>- <task name>" to the internal resources or to the others, by
  // the contact's type on the contact centre.
  void setSummaryLists(XStringList& originatorList, XStringList& resourceInternalList,
                       XStringList& nonResourceInternalList);
  // Appends to the project a copy of each row's task per participant, assigned to that participant.
  void addTasksToProject();

  ParticipantsTaskListView* taskListView() const { return mTaskListView; }

public slots:
  void onAddTaskButtonClicked() override;
  void onEditTaskButtonClicked() override;
  void onRemoveTaskButtonClicked() override;
  void onTaskDoubleClicked(LegacyListViewItem* row);
  // A row for a deep copy of the item, made current.
  void updateTaskList(const SmartRef& item);

private:
  // Runs the task dialog on the item (null: a new task); whether it was saved.
  bool runTaskDialog(xcptref<SmartObject> item, bool isNew);
  // Deep copies of the rows' items, from the top.
  std::vector<xcptref<SmartObject>> rowItems() const;

  XStringList mFileList;
  bool mIsDocumentIncluded = false;
  xcptref<WorkflowProject> mProject;
  PTime mProjectDueDate;
  XString mProjectName;
  XString mAssistantKind;
  xcptref<SmartObject> mTaskItem;
  ParticipantsTaskListView* mTaskListView;
};
