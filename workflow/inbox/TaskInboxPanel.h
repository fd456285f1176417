#pragma once
// The member's task inbox: the tasks assigned to or claimed by the member, the details of the
// selected one underneath, a one-line quick task that creates a task without a dialog, and the
// commands on the selected tasks. The workflow window keeps one panel for its lifetime and drives
// it: it updates the list when the member's tasks change, and hands it the find commands.
// Requests the panel queues answer it through the window's answer target, so none reaches a
// panel that is gone.
#include "workflow/inbox/TaskDialogOpeners.h"
#include "workflow/inbox/TaskInboxPanelBase.h"

#include "workflowdata/model/WorkflowTask.h"

#include <QDateTime>

class FindDlg;
class QMenu;
class TaskDetailsPane;
class XString2XStringMap;
class XStringList;

class TaskInboxPanel : public TaskInboxPanelBase
{
  Q_OBJECT

public:
  static constexpr int kLoadedTaskEvent = 1031;

  TaskInboxPanel(QWidget* parent, char const* name, Qt::WindowFlags flags = {});
  ~TaskInboxPanel() override;

  // The commands and the quick-task bar as the selection and the resource cache allow.
  void enableActions();
  void enableLists(bool enable, QColor const& color);
  TaskListView* getTaskList();
  // Searches the list while it is visible: with the dialog's settings, or again with the stored
  // ones when no dialog is given.
  void handleFind(FindDlg* dlg);
  // Refills the list from the member's assigned tasks.
  void updateList();
  // Brings the rows of these task identifiers up to date; until the list has held every summary
  // the inbox has, refills it instead.
  void updateListItems(XStringList& taskIDs);
  // The tool bar for the member's choice of big or small buttons.
  void updateToolbar();
  // The quick-task bar as the member's option "ShowQuickTaskArea" says.
  void showOrHideQuickTask();
  // Queues the status change of the selected tasks (suspended or reactivated) with its note.
  void updateTaskStatus(WorkflowTask::Status status);
  // The personal assistants became available.
  void wizardEnabled(void const*);

public slots:
  void closeTask() override;
  void collapseExpandQuickTask() override;
  void contextMenuRequested(LegacyListViewItem* iItem, QPoint const& iPoint, int iColumn) override;
  void editProject() override;
  void editRelatedItemsActionActivated() override;
  void editTask() override;
  void editTaskStatus() override;
  void editDuviZovis() override;
  bool event(QEvent* e) override;
  void forwardTask() override;
  void launchTask() override;
  void newTaskActionActivated() override;
  void openContact() override;
  void reactivateTask() override;
  void recordProgress() override;
  void replyTask() override;
  void startQuickTask() override;
  void startWizard() override;
  void startWork() override;
  void suspendTask() override;
  void taskCurrentChanged(LegacyListViewItem* iItem) override;
  void taskDoubleClicked(LegacyListViewItem* iItem) override;
  void taskSelectionChanged() override;
  void whatsThis() override;

protected:
  bool doesYourTaskHaveAction();
  // Every selected task's project identifier as a key; whether the first one's project is active
  // (false with no selection).
  bool getSelectedTaskProjectIDs(XString2XStringMap& projectIDs);
  void handleInitialSelection(unsigned long previousCount);
  void setQuickTaskToDefault(bool all);

private:
  // A selection counts when a row is selected and the first is not the syncing placeholder.
  bool selectionCounts();
  bool isQuickTaskShown() const;
  // The objects of the selected rows in a new transient collection.
  xcptref<SmartObject> selectedCollection();
  void openStatusDialog(TaskDialogOpeners::StatusDialog const& opener);
  // The project identifier of the first selected row's summary; 0 when none.
  unsigned long firstSelectedProjectID();
  // False, after telling the member why, for a name that no task may have.
  bool isValidQuickTaskName(QString const& name);
  // The quick task's due preset to the end of today, as the clock reads now.
  void presetQuickTaskDue();
  QDateTime shownQuickTaskDue() const;
  // The preset due again when the member has not changed it: the day may have moved on.
  void followTheClock();
  void showTimeSlips(QEvent* e);

  bool mIsFirstUpdate = true;
  // Whether the list was ever filled with every summary the inbox holds.
  bool mFilledWhole = false;
  unsigned long mLastTaskID = 0;
  TaskDetailsPane* mTaskDetailsPane = nullptr;
  QMenu* mContextMenu = nullptr;
  TaskListView* mYourTasksList = nullptr;
  bool mHasLastTaskID = false;
  // The quick task's due as last preset.
  QDateTime mQuickTaskPreset;
};
