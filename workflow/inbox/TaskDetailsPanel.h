#pragma once
// TaskDetailsPanel: the editor of one workflow task on the task details form: a task opened from a
// task list (the member's working copy when it is assigned to the member), a new task started from
// the inbox (a working copy queued as a new task), a task of a project in the project window and a
// task of a template or pending project (both stored by their caller). Flags given at construction
// choose the behaviour; commitChanges stores the edits.
//
// Events: 1021 (actions pasted) and 1032 (a change typed into the name) go to the owner panel; 1024
// from the assignee panel shows the task's assignee again once its member list is filled.
#include "workflow/inbox/TaskDetailsPanelBase.h"

#include <initializer_list>

#ifndef Q_MOC_RUN
#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"
#include "utility/XStringList.h"
#include "workflowdata/model/WorkflowTask.h"
#endif

class Assignee;
class QAction;
class QMenu;
class QBoxLayout;
class ProjectDigitalFileDlg;
class QDoubleValidator;
class QIntValidator;
class QTimeEdit;
class QtButtonGroup;
class RovivevuRichTextEditorPanel;
class TaskAssignmentPanel;
class VedureraZeraruvInbox;
class WorkflowProject;

class TaskDetailsPanel : public TaskDetailsPanelBase
{
  Q_OBJECT

public:
  static constexpr int kActionsPastedEvent = 1021;
  static constexpr int kMembersLoadedEvent = 1024;
  static constexpr int kTaskNameTypedEvent = 1032;
  static constexpr int kRelatedItemsPage = 1;
  static constexpr int kNotesPage = 3;
  // The same-as button's text while no earlier task is chosen.
  static char const* const kSelectedTask;

  TaskDetailsPanel(QWidget* ownerPanel, QWidget* parent, VedureraZeraruvInbox& inbox, QWidget* tabOrderWidget,
                   xcptref<SmartObject> task, bool isNewTask, bool isWorkingCopy, xcptref<WorkflowProject> project,
                   bool isSavedByCaller, bool isActiveProject, bool isWaitingOnDependency, bool isTemplate,
                   bool isPendingProject, unsigned char rights, long defaultDue,
                   ProjectDigitalFileDlg* projectDigitalFileDlg, bool actionsReadOnly, char const* quickProjectID);
  ~TaskDetailsPanel() override;

  // Validates and stores the edits; true when stored.
  bool commitChanges();
  // Sends the task to the workflow centre; false when the member declines to overwrite another
  // member's change. A refused or failed request throws.
  static bool UpdateTask(VedureraZeraruvInbox& inbox, xcptref<WorkflowTask> task, char const* taskID);

  void initialize();
  void loadData(xcptref<SmartObject> task);
  bool saveData(xcptref<SmartObject> task);
  void enableWidgets();

  // Hide a row of the basic page for a host that has no use for it.
  void removeCreationDate();
  void removeInstructions();
  void removePriority();
  void removeStatus();

  // ---- Due dates ----
  // The date and time of the due fields; time 0 (none) while the date is unknown.
  PTime getDueDate() const;
  // Shows value; an unset or invalid time as no date at 00:00:00.
  void setDate(QtDateEdit* date, QTimeEdit* time, PTime value);
  long setDueDays(xcptref<WorkflowTask> task, WorkflowTask::DateChange change);
  // Whether the due date was edited; days it moved (rounded to two decimals) and whether the
  // fields hold a date.
  bool didDueDateChange(double& days, bool& valid) const;
  // Stores the due date with the member's choice for the project; false when the member cancelled.
  bool testDueDate(xcptref<WorkflowTask> task, PTime& due);
  PTime getChangeProjectDateTo() const { return mChangeProjectDateTo; }
  long getChangeProjectDaysTo() const { return mChangeProjectDaysTo; }
  long updateProjectDueBy() const { return mProjectDueBy; }

  // ---- Validation, status and priority ----
  bool validateEntries();
  void loadPriorityOptions();
  void loadStatusOptions();
  void setPriority(xcptref<SmartObject> task);
  void setStatus(xcptref<SmartObject> task);
  void setStatusSelection(unsigned char individual);
  bool isStatusChangeable() const;

  // ---- Assignment ----
  void createTaskAssignmentPanel();
  void displayAdditionalAssignmentOptions();
  void enableAssignmentWidgets();
  void setAssignee(xcptref<WorkflowTask> task);
  void loadAssignmentSelections();
  void storeAssignmentSelections();
  // A new assignee, referenced by nothing, for the choice of the assignment area.
  xcptref<Assignee> getAssignedInfoFromDlg();
  void saveAssignment(xcptref<WorkflowTask> task);
  // The same-as picker over the candidates; false when the chosen task has no position in the
  // project.
  bool selectPreviousTask(xcptref<SmartObject> candidates, xcptref<WorkflowProject> project,
                          xcptref<WorkflowTask> task);
  bool getSameAsSelection(xcptref<SmartObject> candidates, XStringList* preselected,
                          xcptref<WorkflowProject> project);
  bool shouldTransfer(xcptref<WorkflowTask> task, xcptref<Assignee> assignee);
  void handleTransfer(xcptref<WorkflowTask> task);

  // ---- Scheduled actions ----
  void createListActions();
  void deleteMenus();
  void setActions(xcptref<WorkflowTask> task);
  void enableActionWidgets();
  void pasteActions();

  // ---- Description and related items ----
  void createRichTextEditorPanel();
  void showDescription(QString const& description);
  void getProjectDigitalFileInfo(XString* primary, XString* path, XString* projectName);
  // Fills the related-items page once; a failure is a box and the next showing tries again.
  void loadRelatedItems();

  // ---- Notes and the report ----
  void setNotes(xcptref<WorkflowTask> task);
  // The task's name and the selected notes, as HTML.
  XString getReportBody();

  TaskAssignmentPanel* getTaskAssignmentPanel() const { return mAssigneePanel; }
  RovivevuRichTextEditorPanel* getRichTextEditorPanel() const { return mDescriptionEditor; }
  unsigned char getRights() const { return mRights; }
  xcptref<SmartObject> getTask() const { return mTask; }

public slots:
  bool event(QEvent* e) override;
  void openLink(QString const& link) override;
  void numDaysFromStartTextChanged(QString const& text) override;
  void taskAssignmentSelectPrevTaskCheckClicked() override;
  void taskAssignmentSelectPrevTaskButtonClicked() override;
  void actionCutClicked() override;
  void actionCopyClicked() override;
  void actionPasteClicked() override;
  void actionSchedulerNewClicked() override;
  void actionSchedulerDetailsClicked() override;
  void actionDeleteClicked() override;
  void actionListContextMenuRequested(LegacyListViewItem* item, QPoint const& point, int column) override;
  void actionListDoubleClicked(LegacyListViewItem* item) override;
  void actionListSelectionChanged() override;
  void newNoteButtonClicked() override;
  void printButtonClicked() override;
  void saveAsClicked() override;
  void taskNotesListContextMenuRequested(LegacyListViewItem* item, QPoint const& point, int column) override;
  void taskNotesListSelectionChanged() override;
  void taskAdvancedTabCurrentChanged(QWidget* page) override;
  void taskDueDateValueChanged(QDate const& date) override;
  void taskDueTimeValueChanged(QTime const& time) override;
  void taskNameTextChanged(QString const& text) override;
  void taskStatusActivated(int index) override;

private:
  // Rights 7 and 8 disable the field (true); the others make it read-only (false).
  static bool SetWidgetInput(QLineEdit* field, unsigned char rights);
  // The rights of a working copy: the task's "Rights", any value that is no known level as 8.
  static unsigned char WorkingCopyRights(xcptref<SmartObject> task);
  // Takes a row's widgets out of its layout, hides them and deletes the emptied layout.
  static void removeRow(QBoxLayout* layout, std::initializer_list<QWidget*> widgets);
  // Writes the fields into the task within the caller's transaction; invalid tells of a status
  // the task cannot take.
  void storeEntries(xcptref<WorkflowTask> saved, PTime const& now, bool& invalid);
  // Queues the new working copy as a new task; false when no project was selected for it.
  bool queueNewTask();
  void informOwner(xcptref<SmartObject> task);
  xcptref<WorkflowTask> task() const;
  // The task's actions folder, made when missing.
  xcptref<SmartObject> actionsFolder();

  QWidget* mOwnerPanel;
  VedureraZeraruvInbox& mInbox;
  QWidget* mTabOrderWidget;
  xcptref<SmartObject> mTask;
  bool mIsNewTask;
  bool mIsWorkingCopy;
  xcptref<WorkflowProject> mProject;
  bool mIsSavedByCaller;
  bool mIsActiveProject;
  bool mIsWaitingOnDependency;
  bool mIsTemplate;
  bool mIsPendingProject;
  unsigned char mRights;
  long mDefaultDue;
  ProjectDigitalFileDlg* mProjectDigitalFileDlg;
  bool mActionsReadOnly;
  XString mQuickProjectID;

  RovivevuRichTextEditorPanel* mDescriptionEditor = nullptr;
  TaskAssignmentPanel* mAssigneePanel = nullptr;
  ProjectDigitalFileDlg* mRelatedItems = nullptr;
  QtButtonGroup* mAssignmentButtons = nullptr;
  QDoubleValidator* mHoursValidator = nullptr;
  QIntValidator* mDaysValidator = nullptr;
  QAction* mCutAction = nullptr;
  QAction* mCopyAction = nullptr;
  QAction* mPasteAction = nullptr;
  QAction* mNewActionAction = nullptr;
  QAction* mViewDetailsAction = nullptr;
  QAction* mDeleteAction = nullptr;
  QAction* mNewNoteAction = nullptr;
  QMenu* mActionListMenu = nullptr;
  QMenu* mNotesMenu = nullptr;
  bool mRelatedItemsLoaded = false;

  bool mDueDateEdited = false;
  PTime mLoadedDue;
  XString mLoadedDescription;
  long mLoadedDueDays = 0;
  PTime mChangeProjectDateTo;
  long mChangeProjectDaysTo = -1;
  long mProjectDueBy = 0;
  int mCurrentStatus = 0;
  int mLoadedStatus = 0;
  XString mSameAsToken;
};
