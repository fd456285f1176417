#pragma once
// TaskStatusDlg: the "Update Status / Transfer" dialog, which changes the status of one or several
// tasks, transfers them, or both, with a progress note, the time spent and a reminder. On task
// summaries (the inbox, the resource manager) it queues bulk requests to the workflow centre, a
// transfer before a status change; on task objects (the project editor) it changes them in place,
// and after a change that was carried out copies them into the project's own tasks and tells the
// opener (event 1033). Non-modal and deleted when closed; one dialog per set of tasks, named
// "TaskStatusDlg:" and the tasks' identifiers joined by "-". All status dialogs share one stored
// geometry. MstartTime is the member's work timer.
#include "workflow/inbox/TaskDialogOpeners.h"
#include "workflow/inbox/TaskStatusDlgBase.h"

#ifndef Q_MOC_RUN
#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowTask.h"
#endif

#include <QTime>

#include <functional>

class Assignee;
class QRadioButton;
class QTimeEdit;
class QtTimeEdit;
class RovivevuRichTextEditorPanel;
class TaskAssignmentPanel;
class TaskStatusPanel;
class TaskSummary;
class VedureraZeraruvInbox;
class WorkflowProject;

// Declares no slots of its own: it answers to its form's meta-object.
class TaskStatusDlg : public TaskStatusDlgBase
{
public:
  static char const* const kDlgName;
  static char const* const kHelpTopic;
  static constexpr int kAppliedEvent = 1033;
  // The member's work timer: the start of the current work period, zero while stopped. Started by
  // the inbox's start-work command; the status and time-spent dialogs preselect the range from it
  // to now and restart it after each successful OK. On the GUI thread.
  static PTime MstartTime;
  // While the timer runs: the range button checked and the range from its start to now, its end
  // following the clock.
  static void HandleStartTimeSet(QRadioButton* rangeRadio, QTimeEdit* start, QtTimeEdit* end);
  // A time's local time of day, as the time fields show it.
  static QTime TimeOfDay(PTime const& time);

  // What a task collection holds: nothing, task summaries only, task objects only, or both.
  enum class Kinds
  {
    kNone,
    kSummaries,
    kTasks,
    kMixed
  };

  // Task objects of a project (which may be null, as may the texts and the copy target).
  TaskStatusDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks, bool isTemplate,
                xcptref<WorkflowProject> project, char const* relatedItemsPath, char const* relatedItemsOwner,
                xcptref<SmartObject> targetTasks);
  // Task summaries: projectID empty when they are of several projects.
  TaskStatusDlg(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks, bool isTemplate,
                char const* projectID, bool projectActive, xcptref<TaskSummary> summary);
  ~TaskStatusDlg() override;

  static void OpenTaskStatus(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                             bool isTemplate, xcptref<WorkflowProject> project, char const* relatedItemsPath,
                             char const* relatedItemsOwner, xcptref<SmartObject> targetTasks);
  static void OpenTaskStatus(QWidget* opener, VedureraZeraruvInbox& inbox, xcptref<SmartObject> tasks,
                             bool isTemplate, char const* projectID, bool projectActive,
                             xcptref<TaskSummary> summary);
  static XString BuildDlgName(xcptref<SmartObject> tasks);
  // True, after a warning, when another open status dialog holds one of the tasks; that dialog
  // is raised.
  static bool CheckForStatusDlgAlreadyUp(xcptref<SmartObject> tasks);
  static Kinds KindsOf(xcptref<SmartObject> tasks);
  // An opener of the second form, as the inbox's commands call it.
  using InboxOpen = void (*)(QWidget*, VedureraZeraruvInbox&, xcptref<SmartObject>, bool, char const*, bool,
                             xcptref<TaskSummary>);
  static TaskDialogOpeners::StatusDialog InboxOpener(InboxOpen open);
  // False, leaving the task alone, for a closed task to be suspended (invalid is set) and for
  // a reactivation of a task that is neither closed nor suspended.
  static bool ChangeTaskStatusLocal(xcptref<WorkflowTask> task, WorkflowTask::Status status, bool& invalid);
  // The task gets its own copy of note, with its own "From" and "To".
  static void TransferTaskLocal(xcptref<WorkflowTask> task, xcptref<Assignee> assignee, xcptref<ProgressNote> note,
                                bool isTemplate, char const* displayName);

  // Validation, transfer, status change; true when they were carried out (the dialog is then
  // accepted). Shows its own refusals and errors.
  bool changeStatus();
  bool transferTask(bool& transferred);
  bool changeTaskStatus(bool skipTimeSpent);
  void changeOnServer(WorkflowTask::Status status, xcptref<ProgressNote> note);
  void changeLocal(WorkflowTask::Status status, xcptref<ProgressNote> note);
  void transferLocal(xcptref<Assignee> assignee, xcptref<ProgressNote> note);
  // The chosen reminder, queued for the task summaries.
  void addActionToTasks(xcptref<ProgressNote> note);
  PTime getReminderDateTime() const;
  unsigned long getReminderDateTimeInUTC() const;
  void enableReminder();
  virtual bool shouldEnableReminderGroup();
  static void getCaptionInfo(xcptref<SmartObject> task, XString& taskName, XString& projectName);
  TaskStatusPanel* getTaskStatusPanel() const { return mStatusPanelWidget; }
  TaskAssignmentPanel* getTaskAssignmentPanel() const;
  RovivevuRichTextEditorPanel* getRichTextEditorPanel() const;
  [[noreturn]] static void throwMissingGroup();
  [[noreturn]] static void throwMissingMember();

  void TaskStatusOkClicked() override;
  void onHelpButtonClicked() override;
  bool event(QEvent* e) override;

protected:
  // Opens the dialog that make builds, unless one holds these tasks already (it is raised), or
  // there are no tasks, or summaries and task objects are mixed (a box says so).
  static void OpenOnce(xcptref<SmartObject> tasks, std::function<TaskStatusDlg*()> const& make);
  // The reminder of one task object; recipient is who it goes to (the assignee of a transfer).
  void addLocalReminder(xcptref<WorkflowTask> task, char const* recipient, xcptref<ProgressNote> note);
  // The task identifiers: the collection's child names.
  XStringList taskIdentifiers() const;
  xcptref<SmartObject> firstTask() const;
  // After a successful OK: the work timer restarts when it runs, and the dialog closes.
  void finish();

  QWidget* mParentWidget;
  VedureraZeraruvInbox& mInbox;
  xcptref<SmartObject> mTargetTasks;
  xcptref<SmartObject> mTaskCollection;
  TaskStatusPanel* mStatusPanelWidget = nullptr;
  bool mIsTemplate;

private:
  // What both constructors share before and after making the panel.
  void prepare();
  void initialize();
  // The reminder for a change made without a transfer, to the tasks' current assignees.
  void addReminderWithoutTransfer(xcptref<ProgressNote> note);
};
