/*
 * Gathers the whole form into public widget pointers and virtual slots, so the derived panel works
 * on the widgets directly and no accessors stand between. Data comes in when the panel's copyFrom
 * fills the widgets from a project, and most single fields go back out in copyTo. The budget and
 * the notes are handled by slots while the member works. The enabled state of the command buttons
 * also steers the context menus, so a button switched off here takes its menu entry with it.
 */
#pragma once
// The form of the project details editor: the pages "General", "Documents/Related Items", "Action
// Scheduler", "Budget Information" and "Progress/Notes", in that fixed order (other windows open
// the editor on a page by its index). The description editor goes into mNotesTextPanel and the
// project's documents into mDigitalFileFrame. Its slots do nothing; the project details panel
// overrides them.
#include <QStringList>
#include <QWidget>

// Forward declarations are enough for the pointers below; a source that calls into one of these
// widgets includes its header itself, as the budget page does for QPushButton and BudgetListView.
class ActionListView;
class BudgetListView;
class LegacyListViewItem;
class NoteListView;
class QCheckBox;
class QFrame;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QVBoxLayout;
class QtDateEdit;
class QtTimeEdit;
class TaskListView;

// Signals connected to these slots reach the derived panel's overrides, but only once this
// constructor has finished: until then a virtual call still lands in the empty version here.
class ProjectDetailsPanelBase : public QWidget
{
  Q_OBJECT

public:
  ProjectDetailsPanelBase(QWidget* parent = nullptr, char const* name = nullptr, Qt::WindowFlags flags = {});
  ~ProjectDetailsPanelBase() override;

  QTabWidget* Project_Details_Tab;
  // General.
  QWidget* tab;
  QLabel* Label_IDC_PROJECT_NAME_TEXT;
  // copyTo moves the focus here before it reads anything, so that an edit still open in another
  // widget is ended first.
  QLineEdit* mProjectName;
  QPushButton* ProjectDetailsInsertButton;
  QLabel* mDueDateText;
  QtDateEdit* mProjectDueDate;
  QtTimeEdit* mProjectDueTime;
  // Filled only in template mode, from the project's days-after value, with 0 when it has none; a
  // real project gets a due date and time instead.
  QLineEdit* mNumDaysFromStart;
  QLabel* mDaysAfterStartOfProjectText;
  // Stored as a value that is either true or absent: copyTo deletes the child when the box is
  // unchecked, and copyFrom reads a missing child as false.
  QCheckBox* mDeleteUponCompletion;
  QCheckBox* mProjectPerpetual;
  QFrame* mProjectLine2seperator;
  QLabel* mProjectPercentCompleteText;
  // Shows the percentage cut to a whole number, not rounded, so 66.9 appears as 66. copyTo does
  // not write it back.
  QLineEdit* mProjectPercentComplete;
  QLabel* Label_IDC_PROJECT_DESCRIPTION_TEXT;
  QSplitter* splitter3;
  QGroupBox* mNotesTextPanel;
  QGroupBox* mProjectTasksGroup;
  QPushButton* mProjectCutTask;
  QPushButton* mProjectCopyTask;
  QPushButton* mProjectCopySharedTask;
  QPushButton* mProjectPasteTask;
  QPushButton* mProjectNewTask;
  QPushButton* mProjectNewDependentTask;
  QPushButton* mProjectTaskStatus;
  QPushButton* mProjectTaskDetails;
  QPushButton* mProjectTaskDependencies;
  QPushButton* mProjectCancel;
  QPushButton* mTaskAssigned;
  QPushButton* mTaskAvailable;
  QPushButton* mTaskClosed;
  QPushButton* mTaskSuspended;
  QPushButton* mTaskWaitingOnDependency;
  QPushButton* mTaskWaitingOnFormSubmission;
  TaskListView* mProjectTaskList;
  // Documents/Related Items.
  QWidget* tab_2;
  QFrame* mDigitalFileFrame;
  // Action Scheduler.
  QWidget* tab_3;
  QPushButton* mActionCut;
  QPushButton* mActionCopy;
  QPushButton* mActionPaste;
  QFrame* Line4;
  QPushButton* ActionSchedulerNew;
  QPushButton* mActionSchedulerDetails;
  QPushButton* mActionDelete;
  ActionListView* mActionList;
  // Budget Information.
  QWidget* tabs;
  // enableBudgetWidgets sets this button and the two below, and the matching menu actions are then
  // set from them; changing a button elsewhere leaves the menu behind until enableBudgetMenu runs
  // again.
  QPushButton* mBudgetNewFolder;
  QPushButton* mBudgetNewExpense;
  QPushButton* mBudgetDelete;
  // copyTo has no step that writes this list back, since edits are dealt with as each one ends. It
  // only removes a new expense row that still carries its default name.
  BudgetListView* mBudgetList;
  // Progress/Notes.
  QWidget* tab_4;
  QPushButton* mProgressDetailsNewNote;
  QPushButton* mPrintNotes;
  QPushButton* mSaveAs;
  // Its checked state is the one record of whether the tasks' notes are included; it is read again
  // on each load and after a new note.
  QPushButton* mProjectTaskNotes;
  QSplitter* mProjectNotesSplitter;
  // Sorted by column 0 in descending order each time the notes are set, which is what puts the
  // newest on top.
  NoteListView* mProjectNotesList;
  QTextBrowser* mProjectDetailsNoteDisplay;

  QVBoxLayout* ProjectDetailsPanelBaseLayout;
  QVBoxLayout* tabLayout;
  QHBoxLayout* Layout9;
  QHBoxLayout* layout8;
  QHBoxLayout* Layout302;
  QVBoxLayout* mProjectTasksGroupLayout;
  QHBoxLayout* Layout17;
  QVBoxLayout* tabLayout_2;
  QVBoxLayout* tabLayout_3;
  QHBoxLayout* Layout165;
  QVBoxLayout* tabsLayout;
  QHBoxLayout* Layout1184;
  QVBoxLayout* tabLayout_4;
  QHBoxLayout* layout52;

public slots:
  // The slots that take a bool get the new checked state of a button. The ContextMenu versions
  // further down take none, because a menu command only asks for a flip.
  virtual void TaskClosedToggled(bool on);
  virtual void TaskSuspendedToggled(bool on);
  virtual void TaskWaitingOnDependencyToggled(bool on);
  virtual void TaskWaitingOnFormSubmissionToggled(bool on);
  virtual void ProgressDetailsNewNoteClicked();
  virtual void ProjectNotesListSelectionChanged();
  virtual void ProjectTaskDetailsClicked();
  virtual void ProjectTaskListSelectionChanged();
  virtual void TaskAssignedToggled(bool on);
  virtual void TaskAvailableToggled(bool on);
  virtual void ActionSchedulerNewClicked();
  virtual void ProjectCutTaskClicked();
  virtual void ProjectCopyTaskClicked();
  virtual void ProjectPasteTaskClicked();
  virtual void ProjectNewTaskClicked();
  virtual void ProjectNewDependentTaskClicked();
  virtual void ProjectTaskStatusClicked();
  virtual void ProjectCopySharedTaskClicked();
  virtual void ProjectTaskDependenciesClicked();
  virtual void ActionSchedulerDetailsClicked();
  virtual void ActionListSelectionChanged();
  virtual void ActionCutClicked();
  virtual void setPriorityHigh();
  virtual void ActionPasteClicked();
  virtual void ActionDeleteClicked();
  virtual void ProjectTaskListItemRenamed(LegacyListViewItem* item, int column, QString const& text);
  virtual void ProjectTaskListOnItem(LegacyListViewItem* item);
  virtual void ProjectNameTextChanged(QString const& text);
  virtual void BudgetNewFolderClicked();
  virtual void BudgetNewExpenseClicked();
  virtual void BudgetDeleteClicked();
  virtual void BudgetListSelectionChanged();
  // Serves folders and expenses alike; the override tells them apart by the object behind the row.
  virtual void BudgetListItemRenamed(LegacyListViewItem* item, int column, QString const& text);
  virtual void ProjectDetailsInsertButtonClicked();
  virtual void ProjectTaskNotesToggled(bool on);
  // The override passes the position on to the popup and ignores the item and column, so the menu
  // depends on the selected row alone.
  virtual void ActionListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column);
  virtual void ProjectNotesListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column);
  virtual void BudgetListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column);
  // The override toggles mProjectTaskNotes and loads nothing itself; ProjectTaskNotesToggled does
  // the loading for the new state.
  virtual void ContextMenuProjectTaskNotesToggled();
  virtual void ProjectTaskListContextMenuRequested(LegacyListViewItem* item, QPoint const& position, int column);
  virtual void ContextMenuTaskAssignedToggled();
  virtual void ContextMenuTaskAvailableToggled();
  virtual void ContextMenuTaskClosedToggled();
  virtual void ContextMenuTaskSuspendedToggled();
  virtual void ContextMenuTaskWaitingOnDependencyToggled();
  virtual void ContextMenuTaskWaitingOnFormSubmissionToggled();
  virtual void ReactivateTask();
  virtual void ProjectDetailsTabCurrentChanged(QWidget* page);
  virtual void actionListDoubleClicked(LegacyListViewItem* item);
  // The item can be null and the column negative when the click hits no cell, so an override must
  // test both before using them.
  virtual void BudgetListMouseButtonClicked(int button, LegacyListViewItem* item, QPoint const& position, int column);
  virtual void ProjectDueDateValueChanged(QDate const& date);
  virtual void ProjectDueTimeValueChanged(QTime const& time);
  virtual void NumDaysFromStartTextChanged(QString const& text);
  virtual void projectCancelClicked();
  virtual void projectTaskListDoubleClicked(LegacyListViewItem* item);
  virtual void printNotesClicked();
  virtual void saveAsClicked();
  virtual void setPriorityTop();
  virtual void setPriorityNormal();
  virtual void setPriorityLow();
  virtual void setPriorityBottom();
  virtual void openLink(QString const& link);
  virtual void ActionCopyClicked();

protected slots:
  virtual void languageChange();

private:
  static QStringList taskColumns();
  static QStringList actionColumns();
  static QStringList budgetColumns();
  static QStringList noteColumns();
  void buildGeneralPage();
  void buildTaskGroup();
  void buildOtherPages();
  void setFocusChain();
  void connectGeneralPage();
  void connectOtherPages();
  void generalPageTexts();
  void otherPageTexts();
};
