#pragma once
// ProjectDetailsPanel: the editor of one workflow project or template on the form's five pages.
// Its host copies a project in, lets the member edit and copies the edits back; the panel itself
// never saves the project. What the member may change follows the rights the host gives, reduced
// for content of another account. It tells its host (the controller) of changes by custom events.
#include "workflow/projects/ProjectDetailsPanelBase.h"

#ifndef Q_MOC_RUN
#include "workflow/inbox/TaskEditorOwner.h"
#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"
#include "utility/XStringList.h"
#include "workflowdata/model/WorkflowTask.h"
#endif

#include <optional>
#include <vector>
#include <initializer_list>
#include <utility>

class ProjectDigitalFileDlg;
class QAction;
class QGroupBox;
class QIntValidator;
class QMenu;
class QPushButton;
class QtAVevent;
class QtToolTip;
class RovivevuRichTextEditorPanel;
class SmartListViewItem;
class VedureraZeraruvInbox;
class WorkflowProject;

class ProjectDetailsPanel : public ProjectDetailsPanelBase, public TaskEditorOwner
{
  Q_OBJECT

public:
  enum ProjectDetailsTabs
  {
    kGeneralTab = 0,
    kDocumentsTab = 1,
    kActionsTab = 2,
    kBudgetTab = 3,
    kNotesTab = 4
  };

  static char const* const kCancelProject;
  static char const* const kCancelProjectMsg;

  // Posted to the parent widget: save and cancel the project.
  static constexpr int kCancelProjectEvent = 1005;
  // Events posted to the controller.
  static constexpr int kProjectUpdatedEvent = 1021;
  static constexpr int kNameEditedEvent = 1023;
  // The answer of the related-files request.
  static constexpr int kRelatedFilesEvent = 1027;
  static constexpr int kTaskNameEditedEvent = 1032;

  // The panel as a child of box, appended to the box's layout (one is made for a box without).
  static ProjectDetailsPanel* CreateProjectDetailsPanel(VedureraZeraruvInbox& inbox, QWidget* controller,
                                                        QGroupBox* box, bool templateMode, bool inDialog,
                                                        char const* name, bool existingProject, unsigned char rights,
                                                        bool fixedStructure);
  ProjectDetailsPanel(QWidget* controller, QWidget* parent, VedureraZeraruvInbox& inbox, bool templateMode,
                      bool inDialog, char const* name, bool existingProject, unsigned char rights,
                      bool fixedStructure);
  ~ProjectDetailsPanel() override;

  xcptref<WorkflowProject> getProject() const { return mProject; }
  void setProject(xcptref<WorkflowProject> project);
  void setNew(bool isNew) { mNew = isNew; }
  void setLocation(char const* location) { mLocation = location; }
  // Whether a template's related-files folder (Templates~...~Name) lies where mLocation (one branch
  // a line) puts the template: same first and last branches; true without a location.
  bool validateDigTemplateInfo(char const* path);
  // Asks the service once for the project's related-files folder; false when a template's name
  // is taken (the folder is then still needed).
  bool createDigitalFileForProject(bool fromScratch);
  // Shows the project's (or its template's) related-files folder on the documents page.
  void setDigitalFiles(xcptref<WorkflowProject> project, bool asTemplate);
  // Withdraws a folder request still in the outbox.
  void cancelRelatedFilesRequest();
  TaskListView* getProjectTaskList() const { return mTaskList; }

  void clearDetail();
  void enableAll(bool on);
  void disableAll() { enableAll(false); }
  void disableForSyncing(bool syncing);
  void enableWidgets() override;
  void enableProjectWidgets();
  void adjustRightsForProprietary();
  // Rights 7 and 8 enable or disable the field (true); any other makes it read-only unless editable.
  static bool SetWidgetInput(QLineEdit* edit, unsigned char rights, bool editable);

  bool verifyProjectHasName(bool showMessage);
  bool hasProjectNameOrDes();
  // The token dialog for the name; the chosen token goes in at the name's cursor.
  void insertTokens();
  void notifyControllerOfUpdate(bool flag);
  // Deletes the context menus and their commands, which are the panel's direct children; the
  // task list's accelerators stay.
  void deleteMenus();
  XString getReportBody();

  // Due dates.
  PTime getDueDate() const;
  void setDueDate(PTime time);
  void setDueDateChanged(bool changed);
  void calcDueDateForProject(xcptref<WorkflowProject> project);
  bool didDueDateChange(double& days, bool& hasDate);
  bool testDueDate(xcptref<WorkflowProject> project, PTime& due);
  void setDueDays(xcptref<WorkflowProject> project, WorkflowTask::DateChange how);

  bool mExistingProject;
  bool mFixedStructure;
  QWidget* mController;
  XString mRelatedFilesRequest;
  QIntValidator* mDaysValidator = nullptr;
  bool mDueDateChanged = false;
  bool mNeedsRelatedFiles = true;
  bool mFoldersLoaded = false;
  bool mFromScratch = false;
  bool mInsertTokenPending = false;
  bool mSettingName = false;
  VedureraZeraruvInbox& mInbox;
  unsigned char mInitialRights;
  XString mLocation;
  xcptref<WorkflowProject> mOriginalProject;
  bool mNew = false;
  XString mPendingProjectName;
  xcptref<WorkflowProject> mProject;
  ProjectDigitalFileDlg* mDocuments = nullptr;
  bool mDocumentsShown = false;
  RovivevuRichTextEditorPanel* mDescription = nullptr;
  unsigned char mRights;
  bool mClosing = false;
  QAction* mCopyTaskShortcut = nullptr;
  QAction* mCutTaskShortcut = nullptr;
  TaskListView* mTaskList = nullptr;
  QAction* mPasteTaskShortcut = nullptr;
  bool mTemplateMode;
  bool mTokenDialogOpen = false;
  // The task list's tool tip, made on first use.
  QtToolTip* mToolTip = nullptr;

  // ---- The task area ----
  // The branch of the member's options that holds the filter states.
  static char const* const kProjectDetails;
  // The task names by position, none where a child of the tasks is no task.
  using TaskNames = std::vector<std::optional<QString>>;

  void createTaskListActions();
  void loadTasks(xcptref<WorkflowProject> project);
  // The status numbers ("0" ... "5") of the filters that are on, in status order.
  void getTaskFilters(XStringList& out);
  void loadFilter(XStringList& out, QPushButton* button, WorkflowTask::Status status);
  void loadFilterState();
  void saveFilterState(char const* key, unsigned char on);
  void enableTaskWidgets();
  void enableTaskMenu();
  void setToolTip(LegacyListViewItem* item);
  void setToolTips();

  // New tasks and task windows.
  bool canCreateNewTask(long& due);
  xcptref<WorkflowTask> createNewTask(bool dependent);
  void addNewTaskToProject(xcptref<SmartObject> task) override;
  // True, after a warning, while a task details window opened here is still open.
  bool areAnyTaskDetailsShowing();
  void projectTaskDetailsChanged(long dueShift, PTime dueDate, long dueDays, bool refresh) override;

  // The member's task clipboard.
  void copySelectedTasks();
  void copyAsSharedSelectedTasks();
  bool isSelectedShareable();
  bool deleteSelectedTasks(bool toClipboard);
  void pasteTasks();
  bool areAnyTasksShared(xcptref<SmartObject> collection) const;

  // Dependencies and same-as assignments.
  xcptref<SmartObject> getAvailableDependenciesForTask(xcptref<WorkflowTask> task, XStringList* current);
  void updateTaskWithDependencies(xcptref<WorkflowTask> task, XStringList& names);
  void getIndexesFrom(xcptref<SmartObject> collection, XStringList& out);
  bool validateDependenciesAndAssignments(xcptref<SmartObject> collection, XStringList& positions);
  bool dependentsLeft(XStringList* affected, XStringList& positions);
  bool sameAsLeft(XStringList* affected, XStringList& positions);
  void removeFromTaskDependencies(XStringList& positions);
  void readjustTaskSameAsAssignments(XStringList& positions);
  // Same-as indexes as they will read once the marked tasks are gone.
  void updateSameAsAssignmentsForServer(xcptref<WorkflowProject> project);

  void setSelectedTasksPriorityTo(WorkflowTask::Priority priority);

  QAction* mTaskCutAction = nullptr;
  QAction* mTaskCopyAction = nullptr;
  QAction* mTaskCopySharedAction = nullptr;
  QAction* mTaskPasteAction = nullptr;
  QAction* mTaskNewAction = nullptr;
  QAction* mTaskNewDependentAction = nullptr;
  QAction* mTaskStatusAction = nullptr;
  QAction* mTaskDetailsAction = nullptr;
  QAction* mTaskDependenciesAction = nullptr;
  QAction* mPriorityTopAction = nullptr;
  QAction* mPriorityHighAction = nullptr;
  QAction* mPriorityNormalAction = nullptr;
  QAction* mPriorityLowAction = nullptr;
  QAction* mPriorityBottomAction = nullptr;
  QAction* mShowAssignedAction = nullptr;
  QAction* mShowAvailableAction = nullptr;
  QAction* mShowClosedAction = nullptr;
  QAction* mShowSuspendedAction = nullptr;
  QAction* mShowWaitingOnDependencyAction = nullptr;
  QAction* mShowWaitingOnFormAction = nullptr;
  QAction* mReactivateTaskAction = nullptr;
  QMenu* mTaskListMenu = nullptr;
  QMenu* mPriorityMenu = nullptr;
  XString mHoursBeforeEdit;
  bool mTasksActive = true;
  // Whether the notes page must be reloaded before it is shown again.
  bool mNotesStale = true;
  // The object names of the task details windows opened here; a closed one is no longer found.
  XStringList mTaskDetailsWindows;

public slots:
  void TaskAssignedToggled(bool on) override;
  void TaskAvailableToggled(bool on) override;
  void TaskClosedToggled(bool on) override;
  void TaskSuspendedToggled(bool on) override;
  void TaskWaitingOnDependencyToggled(bool on) override;
  void TaskWaitingOnFormSubmissionToggled(bool on) override;
  void ContextMenuTaskAssignedToggled() override;
  void ContextMenuTaskAvailableToggled() override;
  void ContextMenuTaskClosedToggled() override;
  void ContextMenuTaskSuspendedToggled() override;
  void ContextMenuTaskWaitingOnDependencyToggled() override;
  void ContextMenuTaskWaitingOnFormSubmissionToggled() override;
  void ProjectTaskListSelectionChanged() override;
  void projectTaskListDoubleClicked(LegacyListViewItem* item) override;
  void ProjectTaskListOnItem(LegacyListViewItem* item) override;
  void ProjectTaskListItemRenamed(LegacyListViewItem* item, int column, QString const& text) override;
  void ProjectTaskListContextMenuRequested(LegacyListViewItem* item, QPoint const& point, int column) override;
  void ProjectCutTaskClicked() override;
  void ProjectCopyTaskClicked() override;
  void ProjectCopySharedTaskClicked() override;
  void ProjectPasteTaskClicked() override;
  void ProjectNewTaskClicked() override;
  void ProjectNewDependentTaskClicked() override;
  void ProjectTaskDetailsClicked() override;
  void ProjectTaskDependenciesClicked() override;
  void ProjectTaskStatusClicked() override;
  void ReactivateTask() override;
  void setPriorityTop() override;
  void setPriorityHigh() override;
  void setPriorityNormal() override;
  void setPriorityLow() override;
  void setPriorityBottom() override;

private:
  void filterToggled(char const* key, QPushButton* button);
  // The selected rows' tasks, from the top of the list down.
  QList<xcptref<WorkflowTask>> selectedTasks() const;
  xcptref<SmartObject> selectionCollection(bool copies) const;
  void setToolTip(LegacyListViewItem* item, TaskNames const& names);
  void storeHours(LegacyListViewItem* item, int column, QString const& text);
  void continueHoursEditing(int key);
  // ---- End of the task area ----

public slots:
  void ProjectNameTextChanged(QString const& text) override;
  void ProjectDetailsInsertButtonClicked() override;
  void ProjectDetailsTabCurrentChanged(QWidget* page) override;
  void ProjectDueDateValueChanged(QDate const& date) override;
  void ProjectDueTimeValueChanged(QTime const& time) override;
  void NumDaysFromStartTextChanged(QString const& text) override;
  void openLink(QString const& link) override;
  void projectCancelClicked() override;
  void saveAsClicked() override;
  bool event(QEvent* e) override;
  void onFoldersLoaded();
  // The "&New Task" command; a template's panel sends it to its window instead.
  virtual void ProjectNewTaskActivated();

private:
  void initialize();
  void createRichTextEditorPanel();
  QAction* taskListShortcut(char const* key, void (ProjectDetailsPanel::*slot)());
  void setNameText(QString const& text);
  void setBaseColour(QWidget* widget, bool white);
  void reloadTasks();
  void relatedFilesCreated(QtAVevent const& answer);

public:
  // ---- Budget, actions and notes pages; copying a project in and out ----
  // Shows the project; dueTime (UTC seconds) 0 takes the project's own due date.
  void copyFrom(xcptref<WorkflowProject> project, bool fromScratch, unsigned long dueTime, bool skipRelatedFiles);
  // Writes the edits into the project; false when the member cancelled the due-date question or
  // the related files could not be made (the due date may then already be written).
  bool copyTo(xcptref<WorkflowProject> project, bool checkDueDate, bool createRelatedFiles);
  void loadTemplateDetails(xcptref<SmartObject> templ, char const* location, bool skipRelatedFiles);

  void setBudgetInfo(xcptref<WorkflowProject> project);
  void createBudgetListActions();
  void enableBudgetWidgets();
  void enableBudgetMenu();
  void budgetNewExpenseUnder(SmartListViewItem* folderRow);

  void setActions(xcptref<WorkflowProject> project);
  void createActionListActions();
  void enableActionWidgets();
  void enableActionMenu();
  void copySelectedActions();
  void cutSelectedActions();
  void deleteSelectedActions();
  void pasteActions();

  void loadNotes();
  void setNotes(xcptref<WorkflowProject> project, bool withTasks);
  void createNoteListActions();
  void enableNoteWidgets();

  QAction* mBudgetNewFolderAction = nullptr;
  QAction* mBudgetNewExpenseAction = nullptr;
  QAction* mBudgetDeleteAction = nullptr;
  QMenu* mBudgetListMenu = nullptr;
  bool mAddingExpense = false;
  bool mBudgetActive = true;
  XString mPrevEstimatedCost;
  XString mPrevActualCost;
  QAction* mActionCutAction = nullptr;
  QAction* mActionCopyAction = nullptr;
  QAction* mActionPasteAction = nullptr;
  QAction* mActionNewAction = nullptr;
  QAction* mActionDetailsAction = nullptr;
  QAction* mActionDeleteAction = nullptr;
  QMenu* mActionListMenu = nullptr;
  bool mActionsActive = true;
  QAction* mNewNoteAction = nullptr;
  QAction* mToggleTaskNotesAction = nullptr;
  QMenu* mNotesListMenu = nullptr;
  bool mNotesActive = true;
  bool mNotesPending = false;

public slots:
  void BudgetNewFolderClicked() override;
  void BudgetNewExpenseClicked() override;
  void BudgetDeleteClicked() override;
  void BudgetListSelectionChanged() override;
  void BudgetListItemRenamed(LegacyListViewItem* item, int column, QString const& text) override;
  void BudgetListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column) override;
  void BudgetListMouseButtonClicked(int button, LegacyListViewItem* item, QPoint const& position,
                                    int column) override;
  void ActionCutClicked() override;
  void ActionCopyClicked() override;
  void ActionPasteClicked() override;
  void ActionSchedulerNewClicked() override;
  void ActionSchedulerDetailsClicked() override;
  void ActionDeleteClicked() override;
  void ActionListSelectionChanged() override;
  void ActionListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column) override;
  void actionListDoubleClicked(LegacyListViewItem* item) override;
  void ProgressDetailsNewNoteClicked() override;
  void printNotesClicked() override;
  void ProjectTaskNotesToggled(bool on) override;
  void ProjectNotesListSelectionChanged() override;
  void ProjectNotesListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column) override;
  void ContextMenuProjectTaskNotesToggled() override;

private:
  // A command of a page's list, its key working only where the widget is.
  QAction* listCommand(QWidget* where, char const* text, char const* icon, char const* menuText, char const* key,
                       char const* name, void (ProjectDetailsPanel::*slot)());
  // Pops the page's context menu up, made on first use with the commands (null: a separator).
  void popUpListMenu(QMenu*& menu, char const* name, std::initializer_list<QAction*> commands, QPoint const& position);
  // Each command is enabled exactly when its button is.
  static void FollowButtons(std::initializer_list<std::pair<QAction*, QPushButton*>> commands);
  xcptref<SmartObject> budgetForChange();
  xcptref<SmartObject> actionsForChange();
  // The folder of the project's digital file for the action editor, and the contact holding it.
  XString actionFolder(XString& contact);
  XString captionWithName(char const* start) const;
  // The budget list answers edits and clicks only for a member who may change the budget.
  bool budgetEditable() const { return mRights == 0; }
  // ---- end of the budget, actions and notes pages ----
};
