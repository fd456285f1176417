#pragma once
// TaskAdvancedDlg: the "Task Details" window around the task editor. It only commits through the
// editor, closes, and tells the window that opened it (event 1021). Its window carries the task's
// name, so that an open editor of a task is found again; every task details window shares one
// stored place and size.
#include "workflow/inbox/TaskAdvancedDlgBase.h"
#include "workflow/inbox/TaskListView.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#endif

class PTime;
class ProjectDigitalFileDlg;
class TaskDetailsPanel;
class VedureraZeraruvInbox;
class WorkflowProject;

class TaskAdvancedDlg : public TaskAdvancedDlgBase
{
  Q_OBJECT

public:
  static constexpr int kTaskSavedEvent = 1021;
  static char const* const kDlgName;

  TaskAdvancedDlg(QWidget* notifyTarget, VedureraZeraruvInbox& inbox, xcptref<SmartObject> task, bool isNewTask,
                  bool isWorkingCopy, xcptref<WorkflowProject> project, bool isSavedByCaller, bool isActiveProject,
                  bool isWaitingOnDependency, bool isTemplate, bool isPendingProject, unsigned char rights,
                  long defaultDue, ProjectDigitalFileDlg* projectDigitalFileDlg, bool actionsReadOnly,
                  char const* quickProjectID);
  ~TaskAdvancedDlg() override;

  TaskDetailsPanel* getTaskDetailsPanel() const { return mTaskPanel; }

  // The window of a task that a task list loaded (unshown); the arguments follow the constructor's.
  static QWidget* MakeForTaskList(TaskListView::TaskEditorArguments const& arguments);
  // The inbox's new task: a working copy due at `due`, added to the selected task's project or to a
  // new one; shown and made the active window.
  static void OpenNewTask(QWidget* owner, TaskListView::TaskEditorArguments const& arguments, PTime const& due,
                          bool selectedProject);

public slots:
  void TaskAdvancedOkClicked() override;
  void TaskAdvancedCancelClicked() override;
  void onHelpButtonClicked() override;

private:
  QObject* mNotifyTarget;
  TaskDetailsPanel* mTaskPanel;
};
