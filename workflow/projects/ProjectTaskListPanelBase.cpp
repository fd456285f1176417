/*
 * Builds a main window around one task list, with sixteen actions and three tool bars, and leaves
 * the answers to user input to classes that override the slots. The constructor makes the widgets
 * first, then has languageChange fill in their texts, sets the size, and only then connects
 * signals to slots. The connections name virtual slots, so a signal ends in the override of the
 * most derived class. columnLabels feeds both the constructor and languageChange, which keeps the
 * number and order of the columns the same in both.
 */
#include "workflow/projects/ProjectTaskListPanelBase.h"

#include "workflow/projects/TaskListConnections.h"

#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>

namespace {

// Gives the panel a new action as its child, so Qt deletes it with the panel. A plain command
// leaves toggle and on at false; a filter passes true for toggle and its starting state for on.
// Text is still missing afterwards and comes from languageChange.
QAction* taskListAction(QObject* panel, char const* name, char const* picture, bool toggle = false, bool on = false)
{
  auto* const action = new QAction(panel);
  action->setObjectName(QString::fromLatin1(name));
  action->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  // An action has to be checkable before a checked state means anything, so this comes before
  // setChecked. Setting a filter on emits toggled, but no slot is connected at that point.
  action->setCheckable(toggle);
  action->setChecked(on);
  return action;
}

// Qt 3's action had a text and a menu text; this form gives both the same words.
void setTaskListActionTexts(QAction* action, QString const& text, QString const& whatsThis)
{
  // Icon text is what a tool bar button shows, while the action's text is what a menu shows.
  // Setting both keeps Qt from deriving the icon text from the other.
  action->setIconText(text);
  action->setText(text);
  action->setWhatsThis(whatsThis);
}

// Bars added to the same area line up in the order of the calls, so the order in the constructor
// is the order on screen. The panel owns the bar.
QToolBar* taskListToolBar(QMainWindow* panel)
{
  auto* const bar = new QToolBar(panel);
  panel->addToolBar(Qt::TopToolBarArea, bar);
  return bar;
}

} // namespace

// Each step relies on the ones before it: the layout needs the central widget, the tool bars need
// their actions, and languageChange uses the list, the actions and the bars. A new widget that has
// a text must therefore be made before the languageChange call.
ProjectTaskListPanelBase::ProjectTaskListPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QMainWindow(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ProjectTaskListPanelBase"));
  // QMainWindow has a layout of its own, so the form's layout goes on a central widget instead of
  // on the window. setCentralWidget makes the window the owner of that widget.
  auto* const central = new QWidget(this);
  central->setObjectName(QStringLiteral("qt_central_widget"));
  setCentralWidget(central);
  ProjectTaskListPanelBaseLayout = new QVBoxLayout(central);
  ProjectTaskListPanelBaseLayout->setObjectName(QStringLiteral("ProjectTaskListPanelBaseLayout"));
  // Margins and spacing are fixed here, so they don't vary with the widget style.
  ProjectTaskListPanelBaseLayout->setContentsMargins(11, 11, 11, 11);
  ProjectTaskListPanelBaseLayout->setSpacing(6);

  mProjectTaskList = new LegacyListView(central, "mProjectTaskList");
  // Made with their labels, so that each column starts as wide as its label.
  for (QString const& label : columnLabels())
    mProjectTaskList->addColumn(label);
  mProjectTaskList->setAcceptDrops(true);
  // Several tasks can be selected at once, so code that acts on the selection has to expect more
  // than one row.
  mProjectTaskList->setSelectionMode(LegacyListView::Extended);
  mProjectTaskList->setAllColumnsShowFocus(true);
  mProjectTaskList->setShowSortIndicator(true);
  mProjectTaskList->setRootIsDecorated(false);
  // The list tells which row the pointer is on.
  mProjectTaskList->setMouseTracking(true);
  ProjectTaskListPanelBaseLayout->addWidget(mProjectTaskList);

  // These ten are plain commands that fire once per click. The object name repeats the member's
  // name, which lets findChild reach an action by it.
  mProjectCutTask = taskListAction(this, "mProjectCutTask", "cut.png");
  mProjectCopyTask = taskListAction(this, "mProjectCopyTask", "copy.png");
  mProjectCopySharedTask = taskListAction(this, "mProjectCopySharedTask", "copyAsShared.png");
  mProjectPasteTask = taskListAction(this, "mProjectPasteTask", "paste.png");
  mProjectNewTask = taskListAction(this, "mProjectNewTask", "newTask.png");
  mProjectNewDependentTask = taskListAction(this, "mProjectNewDependentTask", "newSubTask.png");
  mProjectTaskStatus = taskListAction(this, "mProjectTaskStatus", "status.png");
  mProjectTaskDetails = taskListAction(this, "mProjectTaskDetails", "editTask.png");
  mProjectTaskDependencies = taskListAction(this, "mProjectTaskDependencies", "taskDependencies.png");
  mProjectCancel = taskListAction(this, "mProjectCancel", "cancelProject.png");
  // The six filters are toggles. Suspended tasks start switched off and the other five filters
  // start on. These starting states reach no slot, because connectActions runs later; a subclass
  // has to read them from the actions.
  mTaskAssigned = taskListAction(this, "mTaskAssigned", "assignedTask.png", true, true);
  mTaskAvailable = taskListAction(this, "mTaskAvailable", "availableTask.png", true, true);
  mTaskClosed = taskListAction(this, "mTaskClosed", "closedTask.png", true, true);
  mTaskSuspended = taskListAction(this, "mTaskSuspended", "suspendedTask.png", true, false);
  mTaskWaitingOnDependency = taskListAction(this, "mTaskWaitingOnDependency", "waitingTask.png", true, true);
  mTaskWaitingOnFormSubmission =
    taskListAction(this, "mTaskWaitingOnFormSubmission", "waitingTaskOnForm.png", true, true);

  // A tool bar only refers to its actions and does not own them; they remain children of the
  // panel. The same action can therefore also be put into a menu.
  Toolbar = taskListToolBar(this);
  Toolbar->addActions({mProjectCutTask, mProjectCopyTask, mProjectCopySharedTask, mProjectPasteTask});
  Toolbar_2 = taskListToolBar(this);
  Toolbar_2->addActions({mProjectNewTask, mProjectNewDependentTask, mProjectTaskStatus, mProjectTaskDependencies});
  // The separator sets the command that cancels the whole project apart from those that work on
  // tasks.
  Toolbar_2->addSeparator();
  Toolbar_2->addAction(mProjectCancel);
  Toolbar_3 = taskListToolBar(this);
  Toolbar_3->addActions(
    {mTaskAssigned, mTaskAvailable, mTaskClosed, mTaskWaitingOnDependency, mTaskWaitingOnFormSubmission});

  // A virtual call inside a constructor stops at this class, so a subclass's override of
  // languageChange does not run here. A subclass with texts of its own must set them in its own
  // constructor.
  languageChange();
  // The size is at least 600 by 480 and grows in either direction if the contents need it: a
  // minimum hint of 720 by 300 gives 720 by 480. It follows languageChange because the texts
  // affect the hint.
  resize(QSize(600, 480).expandedTo(minimumSizeHint()));
  connectActions();
}

// Nothing is deleted by hand: the actions, bars and central widget are children of the window, and
// the list is a child of the central widget.
ProjectTaskListPanelBase::~ProjectTaskListPanelBase() = default;

// Meant to run once per panel. A second call would connect everything again, and each click would
// then run its slot twice.
void ProjectTaskListPanelBase::connectActions()
{
  using Panel = ProjectTaskListPanelBase;
  // triggered carries a checked flag that the command slots do not take; Qt drops the surplus
  // argument.
  connect(mProjectCutTask, &QAction::triggered, this, &Panel::projectCutTaskActivated);
  connect(mProjectCopyTask, &QAction::triggered, this, &Panel::projectCopyTaskActivated);
  connect(mProjectCopySharedTask, &QAction::triggered, this, &Panel::projectCopySharedTaskActivated);
  connect(mProjectPasteTask, &QAction::triggered, this, &Panel::projectPasteTaskActivated);
  connect(mProjectNewTask, &QAction::triggered, this, &Panel::projectNewTaskActivated);
  connect(mProjectNewDependentTask, &QAction::triggered, this, &Panel::projectNewDependentTaskActivated);
  connect(mProjectTaskStatus, &QAction::triggered, this, &Panel::projectTaskStatusActivated);
  connect(mProjectTaskDetails, &QAction::triggered, this, &Panel::projectTaskDetailsActivated);
  connect(mProjectTaskDependencies, &QAction::triggered, this, &Panel::projectTaskDependenciesActivated);
  connect(mProjectCancel, &QAction::triggered, this, &Panel::projectCancelActivated);
  // The filters use toggled instead of triggered, so their slots also run when code changes a
  // state with setChecked. Code that restores saved filters has to block the signals if it does
  // not want that.
  connect(mTaskAssigned, &QAction::toggled, this, &Panel::taskAssignedToggled);
  connect(mTaskAvailable, &QAction::toggled, this, &Panel::taskAvailableToggled);
  connect(mTaskClosed, &QAction::toggled, this, &Panel::taskClosedToggled);
  connect(mTaskSuspended, &QAction::toggled, this, &Panel::taskSuspendedToggled);
  connect(mTaskWaitingOnDependency, &QAction::toggled, this, &Panel::taskWaitingOnDependencyToggled);
  connect(mTaskWaitingOnFormSubmission, &QAction::toggled, this, &Panel::taskWaitingOnFormSubmissionToggled);
  // The slots are told apart by position. The one for the row under the pointer and the one for a
  // double click have the same signature, so swapping them would still compile and only show up at
  // run time.
  ConnectTaskList(mProjectTaskList, this, &Panel::projectTaskListSelectionChanged, &Panel::projectTaskListItemRenamed,
                  &Panel::projectTaskListOnItem, &Panel::projectTaskListContextMenuRequested,
                  &Panel::projectTaskListDoubleClicked);
}

// Replaces every text in place and adds nothing, so it can run again after a change of language
// without doubling columns or actions.
void ProjectTaskListPanelBase::languageChange()
{
  setWindowTitle(tr("ProjectTaskListPanelBase"));
  QStringList const columns = columnLabels();
  // Goes by index, so it relies on the constructor having added one column per label in this
  // order: index 0 is the task name, index 1 the due date, and so on up to index 5 for the hours.
  for (int column = 0; column < columns.size(); ++column)
    mProjectTaskList->setColumnText(column, columns[column]);
  // What's This help is shown as rich text, so the tags are part of the translatable string and a
  // translation has to keep them balanced.
  mProjectTaskList->setWhatsThis(
    tr("This list shows the tasks of the project or project template: each task's name, due date, priority and "
       "status, the individual or group responsible for it and its projected hours. An icon beside each task shows "
       "its status.<br><br>To see a task's dependencies, select the task and click the <b>Dependencies</b> toolbar "
       "icon."));
  setTaskListActionTexts(mProjectCutTask, tr("Cut"),
                         tr("Click here to <b>Cut</b> a task from the list below and place it on the clipboard.<br><br>"
                            "Click to select the specific task, then click on this toolbar icon."));
  setTaskListActionTexts(mProjectCopyTask, tr("Copy"),
                         tr("Click here to <b>Copy</b> a task from the list below and place it on the clipboard.<br><br>"
                            "Click to select the specific task from the list below, then click on this toolbar icon."));
  setTaskListActionTexts(
    mProjectCopySharedTask, tr("Copy As Shared"),
    tr("Click here to <b>Copy As Shared</b> a task from the list below and place it on the clipboard as a shared "
       "partner task.<br><br>This is only available in the template designer."));
  setTaskListActionTexts(mProjectPasteTask, tr("Paste"),
                         tr("Click here to <b>Paste </b> a task from the clipboard to the project's tasks list below."));
  setTaskListActionTexts(mProjectNewTask, tr("New Task"),
                         tr("Click here to add a <b>New Task</b> to this project or project template. The new task "
                            "will be included on the list below."));
  setTaskListActionTexts(mProjectNewDependentTask, tr("New Dependent Task"),
                         tr("Click here to add a <b>New Dependent Task</b> under the selected task. The new task "
                            "depends on its parent task.<br><br>Click to select the parent task, then click on this "
                            "toolbar icon."));
  setTaskListActionTexts(mProjectTaskStatus, tr("Status"),
                         tr("Click here to change the <b>Status</b> of the selected task.<br><br>This is not enabled "
                            "for templates or when starting a project."));
  setTaskListActionTexts(mProjectTaskDetails, tr("Details"),
                         tr("Click here to view the <b>Details</b> of the selected task."));
  setTaskListActionTexts(mProjectTaskDependencies, tr("Dependencies"),
                         tr("Click here to make one task a <b>Dependency</b> of another.<br><br>Click to select the "
                            "specific task, then click on this toolbar icon."));
  setTaskListActionTexts(mProjectCancel, tr("Cancel Project"),
                         tr("Click here to <b>Cancel</b> this project.<br><br>This is only available with "
                            "\"Administrator\" padlock rights."));
  setTaskListActionTexts(mTaskAssigned, tr("Show Assigned"),
                         tr("Click here to include <b>Assigned</b> tasks in the list below."));
  setTaskListActionTexts(mTaskAvailable, tr("Show Available"),
                         tr("Click here to include <b>Available</b> tasks in the list below."));
  setTaskListActionTexts(mTaskClosed, tr("Show Closed"),
                         tr("Click here to include <b>Closed</b> tasks in the list below."));
  setTaskListActionTexts(mTaskSuspended, tr("ShowSuspended"),
                         tr("Click here to include <b>Suspended</b> tasks in the list below."));
  setTaskListActionTexts(mTaskWaitingOnDependency, tr("ShowWaitingOnDependency"),
                         tr("Click here to include tasks <b>Waiting On a Dependency</b> in the list below."));
  setTaskListActionTexts(mTaskWaitingOnFormSubmission, tr("Show Waiting On Form Submission"),
                         tr("Click here to include tasks <b>Waiting On Form Submission</b> in the list below."));
  // The titles name the bars in the menu with which a main window lets the user show or hide them.
  Toolbar->setWindowTitle(tr("Toolbar"));
  Toolbar_2->setWindowTitle(tr("Toolbar_2"));
  Toolbar_3->setWindowTitle(tr("Toolbar_3"));
}

// The position in this list is the column number that the list view uses, so inserting or moving a
// label shifts the columns for code that addresses them by number. The labels are translated at
// each call, which gives languageChange the current language.
QStringList ProjectTaskListPanelBase::columnLabels()
{
  return {tr("Task Name"), tr("Due Date"), tr("Priority"), tr("Status"), tr("Responsibility"), tr("Hours")};
}

// The form's slots do nothing.
void ProjectTaskListPanelBase::projectCutTaskActivated() {}
// The bodies are empty instead of pure virtual, so a class that overrides none of them can still
// be created.
void ProjectTaskListPanelBase::projectCopyTaskActivated() {}
void ProjectTaskListPanelBase::projectCopySharedTaskActivated() {}
void ProjectTaskListPanelBase::projectPasteTaskActivated() {}
void ProjectTaskListPanelBase::projectNewTaskActivated() {}
void ProjectTaskListPanelBase::projectNewDependentTaskActivated() {}
void ProjectTaskListPanelBase::projectTaskStatusActivated() {}
void ProjectTaskListPanelBase::projectTaskDetailsActivated() {}
void ProjectTaskListPanelBase::projectTaskDependenciesActivated() {}
void ProjectTaskListPanelBase::projectCancelActivated() {}
// The argument is the filter's new state: true when its tasks are now to be shown.
void ProjectTaskListPanelBase::taskAssignedToggled(bool) {}
void ProjectTaskListPanelBase::taskAvailableToggled(bool) {}
void ProjectTaskListPanelBase::taskClosedToggled(bool) {}
void ProjectTaskListPanelBase::taskSuspendedToggled(bool) {}
void ProjectTaskListPanelBase::taskWaitingOnDependencyToggled(bool) {}
void ProjectTaskListPanelBase::taskWaitingOnFormSubmissionToggled(bool) {}
void ProjectTaskListPanelBase::projectTaskListItemRenamed(LegacyListViewItem*, int, QString const&) {}
void ProjectTaskListPanelBase::projectTaskListOnItem(LegacyListViewItem*) {}
void ProjectTaskListPanelBase::projectTaskListContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void ProjectTaskListPanelBase::projectTaskListDoubleClicked(LegacyListViewItem*) {}
// Gets no row: an override has to ask the list what is selected now, which may be nothing or
// several rows.
void ProjectTaskListPanelBase::projectTaskListSelectionChanged() {}
