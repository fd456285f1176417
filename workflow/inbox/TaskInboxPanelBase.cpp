/*
 * Builds the inbox page as a bare form: a splitter with two placeholder boxes, the quick-task bar
 * under a thin collapse button, the actions and the tool bar. The constructor makes the widgets
 * without their texts, then runs makeActions, makeToolBar, languageChange and connectActions in
 * that order, since the later steps use what the earlier ones made. Labels, help, keys and combo
 * box rows come from languageChange. Clicks go to slots whose bodies here only print a warning, so
 * a derived panel supplies the behaviour by overriding them.
 */
#include "workflow/inbox/TaskInboxPanelBase.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace
{
// The panel, as parent, owns the action. `picture` may be empty for an action without an icon, but
// not null, because its first character is read. Text and key come later from languageChange.
QAction* inboxAction(QObject* panel, char const* name, char const* picture)
{
  auto* const action = new QAction(panel);
  action->setObjectName(QLatin1String(name));
  if (*picture)
    action->setIcon(QIcon(QtMIMEfactory::GetPixmap(QLatin1String(picture))));
  return action;
}

// Made without text, which languageChange sets. `parent` owns the label; the layout it is added to
// only places it.
QLabel* quickTaskLabel(QWidget* parent, char const* name)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

// Made without a parent: the row takes ownership in addLayout, so a new column has to be added
// there to be shown and freed.
QVBoxLayout* quickTaskColumn(char const* name)
{
  auto* const column = new QVBoxLayout();
  column->setObjectName(QLatin1String(name));
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  return column;
}

// The same help on every field of the quick-task bar.
char const* const kQuickTaskHelp =
  "<html>\nThe <b>Quick Task</b> feature allows you to add a new task to an existing project or to a new project "
  "while in your Inbox.  If you wish to add the task to an existing project, select a task in the upper panel - "
  "your quick task will be added to the project of the selected task.  To add a task enter the task name, due "
  "date, estimated hours, priority status, and associated project information in the respective fields then click "
  "the <b>Go</b> button.\n</html>";
} // namespace

// Creation order gives the page from top to bottom: splitter, collapse button, quick-task box. The
// object names let findChild and style sheets reach the widgets, so renaming one can break such a
// lookup.
TaskInboxPanelBase::TaskInboxPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
    : QMainWindow(parent, flags)
{
  // A main window is a window of its own; the form is a page inside its parent unless the flags ask
  // for a window.
  if (parent && !(flags & Qt::Window))
    setWindowFlags(flags);
  // The first call creates the status bar, where the status tips of the actions then appear.
  statusBar();
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TaskInboxPanelBase"));
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));
  // Qt 3's big pixmaps with text labels.
  int const big = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
  setIconSize(QSize(big, big));
  // The text under the icon is the action's icon text, which languageChange sets apart from the
  // menu text.
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // QMainWindow has a layout of its own for bars and docks, so the page's layout needs a central
  // widget to sit on.
  auto* const central = new QWidget(this);
  central->setObjectName(QStringLiteral("qt_central_widget"));
  setCentralWidget(central);

  TaskInboxPanelBaseLayout = new QVBoxLayout(central);
  TaskInboxPanelBaseLayout->setObjectName(QStringLiteral("TaskInboxPanelBaseLayout"));
  TaskInboxPanelBaseLayout->setContentsMargins(3, 3, 3, 3);
  // No gap between the parts, so a quick-task box of height 0 takes no room below the collapse
  // button.
  TaskInboxPanelBaseLayout->setSpacing(0);

  // Vertical puts the parts one above the other. A widget joins the splitter by being created with
  // it as parent, in the order of creation: the list's box on top, the details below.
  splitter3 = new QSplitter(Qt::Vertical, central);
  splitter3->setObjectName(QStringLiteral("splitter3"));
  // Both boxes stay empty here; the derived panel gives them a layout and a widget each.
  mTaskInboxListPlaceholder = new QGroupBox(splitter3);
  mTaskInboxListPlaceholder->setObjectName(QStringLiteral("mTaskInboxListPlaceholder"));
  mTaskDetailsPlaceholder = new QGroupBox(splitter3);
  mTaskDetailsPlaceholder->setObjectName(QStringLiteral("mTaskDetailsPlaceholder"));
  TaskInboxPanelBaseLayout->addWidget(splitter3);

  mQuickTaskCollapser = new QPushButton(central);
  mQuickTaskCollapser->setObjectName(QStringLiteral("mQuickTaskCollapser"));
  // Minimum and maximum height are both 6, which fixes the button as a thin strip, while its width
  // follows the page.
  mQuickTaskCollapser->setMinimumSize(0, 6);
  mQuickTaskCollapser->setMaximumSize(32767, 6);
  TaskInboxPanelBaseLayout->addWidget(mQuickTaskCollapser);

  // One box around the fields and the Go button, so that disabling it disables them all together.
  mQuickTaskBox = new QGroupBox(central);
  mQuickTaskBox->setObjectName(QStringLiteral("mQuickTaskBox"));
  // This limit is also the state of the bar: TaskInboxPanel takes a maximum height above 0 as
  // shown, and itself sets 0 or 50. The height here and the panel's constant have to agree, or the
  // bar would change size after its first toggle.
  mQuickTaskBox->setMaximumSize(32767, 50);
  mQuickTaskBoxLayout = new QVBoxLayout(mQuickTaskBox);
  mQuickTaskBoxLayout->setContentsMargins(2, 2, 2, 2);
  mQuickTaskBoxLayout->setSpacing(0);
  // Holds the columns side by side; it joins the box's layout further down, once it is complete.
  quickTaskRow = new QHBoxLayout();
  quickTaskRow->setSpacing(6);

  layout12 = quickTaskColumn("layout12");
  textLabel1 = quickTaskLabel(mQuickTaskBox, "textLabel1");
  layout12->addWidget(textLabel1);
  // Has no width limit, unlike the hours field, so the name can grow with the window.
  mQuickTaskName = new QLineEdit(mQuickTaskBox);
  mQuickTaskName->setObjectName(QStringLiteral("mQuickTaskName"));
  layout12->addWidget(mQuickTaskName);
  // From here the row owns the column.
  quickTaskRow->addLayout(layout12);

  layout11 = quickTaskColumn("layout11");
  textLabel2 = quickTaskLabel(mQuickTaskBox, "textLabel2");
  layout11->addWidget(textLabel2);
  // Date and time share one label, so they stand in a row inside their column.
  layout10 = new QHBoxLayout();
  layout10->setObjectName(QStringLiteral("layout10"));
  layout10->setContentsMargins(0, 0, 0, 0);
  layout10->setSpacing(6);
  // Starts on today's date; the panel replaces it with the end of today when it sets its defaults.
  mQuickTaskDueDate = new QtDateEdit(mQuickTaskBox, "mQuickTaskDueDate", QtDateEdit::GetFromYMD(PTime().getDate()));
  layout10->addWidget(mQuickTaskDueDate);
  mQuickTaskDueTime = new QtTimeEdit(mQuickTaskBox, "mQuickTaskDueTime");
  layout10->addWidget(mQuickTaskDueTime);
  layout11->addLayout(layout10);
  quickTaskRow->addLayout(layout11);

  layout14 = quickTaskColumn("layout14");
  textLabel3 = quickTaskLabel(mQuickTaskBox, "textLabel3");
  textLabel3->setMaximumSize(40, 32767);
  layout14->addWidget(textLabel3);
  // Takes any text: the panel checks the number only when the task is started, and tells the
  // member of a bad entry.
  mQuickTaskHours = new QLineEdit(mQuickTaskBox);
  mQuickTaskHours->setObjectName(QStringLiteral("mQuickTaskHours"));
  // The label above has the same limit of 40, which keeps the whole column narrow.
  mQuickTaskHours->setMaximumSize(40, 32767);
  layout14->addWidget(mQuickTaskHours);
  quickTaskRow->addLayout(layout14);

  layout7 = quickTaskColumn("layout7");
  textLabel6 = quickTaskLabel(mQuickTaskBox, "textLabel6");
  layout7->addWidget(textLabel6);
  // Not editable, so the choice is one of the rows and its number can be cast to a priority. The
  // rows are added in languageChange.
  mQuickTaskPriority = new QComboBox(mQuickTaskBox);
  mQuickTaskPriority->setObjectName(QStringLiteral("mQuickTaskPriority"));
  mQuickTaskPriority->setEditable(false);
  layout7->addWidget(mQuickTaskPriority);
  quickTaskRow->addLayout(layout7);

  layout8 = quickTaskColumn("layout8");
  textLabel5 = quickTaskLabel(mQuickTaskBox, "textLabel5");
  layout8->addWidget(textLabel5);
  mQuickTaskProject = new QComboBox(mQuickTaskBox);
  mQuickTaskProject->setObjectName(QStringLiteral("mQuickTaskProject"));
  mQuickTaskProject->setEditable(false);
  layout8->addWidget(mQuickTaskProject);
  quickTaskRow->addLayout(layout8);

  mQuickTaskGo = new QPushButton(mQuickTaskBox);
  mQuickTaskGo->setObjectName(QStringLiteral("mQuickTaskGo"));
  mQuickTaskGo->setMaximumSize(40, 32767);
  mQuickTaskGo->setIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("newTask.png"))));
  quickTaskRow->addWidget(mQuickTaskGo);
  mQuickTaskBoxLayout->addLayout(quickTaskRow);
  // Keeps the row at the top of the box instead of spreading it over spare height.
  mQuickTaskBoxLayout->setAlignment(quickTaskRow, Qt::AlignTop);
  // Last in the layout, below the collapse button, so that the button stays in reach while the box
  // is closed.
  TaskInboxPanelBaseLayout->addWidget(mQuickTaskBox);

  // The tool bar takes the actions as pointers, so they must exist before it is filled.
  makeActions();
  makeToolBar();

  // Uses the labels, combo boxes, actions and tool bar without null tests, so it cannot run any
  // earlier.
  languageChange();
  // Follows the texts because they enter into minimumSizeHint: the page opens at 653 by 472, or
  // larger in a direction where its contents need more.
  resize(QSize(653, 472).expandedTo(minimumSizeHint()));
  // Connected last, so that nothing set up above calls a slot while the derived panel is not yet
  // constructed.
  connectActions();
}

// Nothing is freed by hand: widgets, layouts and actions go with their Qt parents.
TaskInboxPanelBase::~TaskInboxPanelBase() = default;

// Makes only the object, its name and its icon. A new action also needs a row in the table of
// languageChange to get its text and key, and a connection in connectActions to do something.
void TaskInboxPanelBase::makeActions()
{
  mHelpButton = inboxAction(this, "mHelpButton", "help24.png");
  mWhatsThisAction = inboxAction(this, "mWhatsThisAction", "whatThis24.png");
  mCloseTaskAction = inboxAction(this, "mCloseTaskAction", "closedTask24.png");
  mReplyTaskAction = inboxAction(this, "mReplyTaskAction", "replyTask24.png");
  mForwardTaskAction = inboxAction(this, "mForwardTaskAction", "forwardTask24.png");
  mTaskStatusAction = inboxAction(this, "mTaskStatusAction", "status24.png");
  mEditProjectAction = inboxAction(this, "mEditProjectAction", "editProject24.png");
  mOpenContactAction = inboxAction(this, "mOpenContactAction", "editContact24.png");
  mLaunchTaskAction = inboxAction(this, "mLaunchTaskAction", "lightning24.png");
  mStartWizardAction = inboxAction(this, "mStartWizardAction", "wizard24.png");
  mStartWorkAction = inboxAction(this, "mStartWorkAction", "clock24.png");
  mDuviZoviAction = inboxAction(this, "mDuviZoviAction", "duviZovi24.png");
  mEditTaskAction = inboxAction(this, "mEditTaskAction", "editTask24.png");
  mSuspendTaskAction = inboxAction(this, "mSuspendTaskAction", "suspendedTask24.png");
  // The empty picture leaves this action without an icon.
  mReactivateTaskAction = inboxAction(this, "mReactivateTaskAction", "");
  mSelectProjectAction = inboxAction(this, "mSelectProjectAction", "project24.png");
  mRecordProgressAction = inboxAction(this, "mRecordProgressAction", "newDuviZovi24.png");
  mEditRelatedItemsAction = inboxAction(this, "mEditRelatedItemsAction", "open24.png");
  mNewTaskAction = inboxAction(this, "mNewTaskAction", "newTask24.png");
  // On no tool bar: their keys work through the window.
  addActions({mSuspendTaskAction, mReactivateTaskAction, mSelectProjectAction});
}

// Gives the bar its first set of buttons. TaskInboxPanel::updateToolbar clears the bar and fills
// it again for the member's choice of size, so a change of buttons belongs in both places.
void TaskInboxPanelBase::makeToolBar()
{
  // Qt 3's setNewLine(false) has no counterpart: the bar joins the top dock as usual.
  Toolbar = new QToolBar(QString(), this);
  addToolBar(Qt::TopToolBarArea, Toolbar);
  Toolbar->addActions({mNewTaskAction, mReplyTaskAction, mForwardTaskAction, mRecordProgressAction, mCloseTaskAction});
  Toolbar->addSeparator();
  Toolbar->addActions({mLaunchTaskAction, mEditTaskAction, mDuviZoviAction, mTaskStatusAction, mEditProjectAction,
                       mEditRelatedItemsAction, mOpenContactAction});
  Toolbar->addSeparator();
  Toolbar->addActions({mStartWorkAction, mStartWizardAction});
  Toolbar->addSeparator();
  Toolbar->addActions({mWhatsThisAction, mHelpButton});
}

// The slots that the derived panel overrides are virtual, so a click lands in the override
// although the connection is made here. An action is triggered alike from tool bar, menu and key,
// and only while it is enabled, so the states set by enableActions guard all three ways.
void TaskInboxPanelBase::connectActions()
{
  using Form = TaskInboxPanelBase;
  connect(mCloseTaskAction, &QAction::triggered, this, &Form::closeTask);
  // The collapse and Go buttons are push buttons and report clicked instead of triggered; the
  // signal's bool is dropped, as the slot takes no argument.
  connect(mQuickTaskCollapser, &QPushButton::clicked, this, &Form::collapseExpandQuickTask);
  connect(mEditProjectAction, &QAction::triggered, this, &Form::editProject);
  connect(mEditTaskAction, &QAction::triggered, this, &Form::editTask);
  connect(mTaskStatusAction, &QAction::triggered, this, &Form::editTaskStatus);
  connect(mDuviZoviAction, &QAction::triggered, this, &Form::editDuviZovis);
  connect(mForwardTaskAction, &QAction::triggered, this, &Form::forwardTask);
  connect(mLaunchTaskAction, &QAction::triggered, this, &Form::launchTask);
  connect(mOpenContactAction, &QAction::triggered, this, &Form::openContact);
  connect(mReactivateTaskAction, &QAction::triggered, this, &Form::reactivateTask);
  connect(mReplyTaskAction, &QAction::triggered, this, &Form::replyTask);
  connect(mSelectProjectAction, &QAction::triggered, this, &Form::selectProject);
  connect(mQuickTaskGo, &QPushButton::clicked, this, &Form::startQuickTask);
  connect(mStartWizardAction, &QAction::triggered, this, &Form::startWizard);
  connect(mStartWorkAction, &QAction::triggered, this, &Form::startWork);
  connect(mSuspendTaskAction, &QAction::triggered, this, &Form::suspendTask);
  connect(mWhatsThisAction, &QAction::triggered, this, &Form::whatsThis);
  connect(mRecordProgressAction, &QAction::triggered, this, &Form::recordProgress);
  connect(mEditRelatedItemsAction, &QAction::triggered, this, &Form::editRelatedItemsActionActivated);
  connect(mNewTaskAction, &QAction::triggered, this, &Form::newTaskActionActivated);
}

// Can run again when the language changes: it overwrites the texts and rebuilds the rows of the
// combo boxes. The icons of the actions come from makeActions and are not touched.
void TaskInboxPanelBase::languageChange()
{
  setWindowTitle(tr("Task Inbox"));
  mQuickTaskCollapser->setText(QString());
  mQuickTaskBox->setTitle(QString());
  textLabel1->setText(tr("Task:"));
  textLabel2->setText(tr("Due:"));
  textLabel3->setText(tr("Hours:"));
  textLabel6->setText(tr("Priority"));
  textLabel5->setText(tr("Add To:"));
  mQuickTaskGo->setText(tr("GO!"));
  QString const quickTaskHelp = tr(kQuickTaskHelp);
  // The fields are of different classes, so the type of the list is spelled out; the braces alone
  // could not settle on QWidget*.
  for (QWidget* field : std::initializer_list<QWidget*>{mQuickTaskName, mQuickTaskDueDate, mQuickTaskDueTime,
                                                        mQuickTaskHours, mQuickTaskPriority, mQuickTaskProject})
    field->setWhatsThis(quickTaskHelp);
  mQuickTaskGo->setWhatsThis(
    tr("<html>\nClick here to use the information you have entered in the <b>Quick Task</b> fields to create a new "
       "task.  Based upon your input, the task will be added to a new project or the selected project.\n</html>"));

  // Cleared first, so that a second call leaves five rows and not ten. The choice then falls back
  // to the first row.
  mQuickTaskPriority->clear();
  // The order has to match WorkflowTask::Priority, because the panel casts the row number to it;
  // "Normal" is row 2. The English word names the icon, so "Top" loads priorityTop.png, and only
  // the shown text is translated.
  for (char const* level : {"Top", "High", "Normal", "Low", "Bottom"})
    mQuickTaskPriority->addItem(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("priority%1.png").arg(level))),
                                tr(level));
  // Row 0 is the new project and row 1 the selected one, an order on which the panel's cast to
  // CreateTaskMessage::AddToType relies.
  mQuickTaskProject->clear();
  mQuickTaskProject->addItem(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("startProject.png"))), tr("New Project"));
  mQuickTaskProject->addItem(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("project.png"))), tr("Selected Project"));

  // Keeps texts, key and help of an action side by side, for one loop to apply. The strings are
  // literals that live as long as the program, so bare pointers are enough.
  struct Texts
  {
    QAction* action;
    // The short text under the tool button; it also serves as the tip when `tip` is null.
    char const* text;
    // The text in menus, where an ampersand marks the letter that picks the entry.
    char const* menuText;
    // May spell out the key, as the tip of "Help" does with F1; such a tip has to change together
    // with `key`.
    char const* tip;
    // Null for an action without a key. The loop passes it through tr, so a translation can choose
    // another key.
    char const* key;
    // Null where there is no help; the loop then sets an empty text.
    char const* whatsThis;
  } const texts[] = {
    {mHelpButton, "Help", "&Help", "On-line Help (F1)", "F1", "Click here to view On-line Help for this tab"},
    {mWhatsThisAction, "What's This?", "Context-Sensitive Help", "Context-Sensitive Help (Ctrl+?)", "Ctrl+?",
     "Click here to view to put the cursor in \"What's This\" help mode. You will be given specific help on the next "
     "input item you click on."},
    {mCloseTaskAction, "Close", "&Close Task(s)", "Close Task(s) (Ctrl+W)", "Ctrl+W",
     "Click here to close the selected tasks.  While closing the task you can add time, a progress note, and a "
     "reminder."},
    {mReplyTaskAction, "Reply", "&Reply to Task(s)", "Reply to Task(s) (Ctrl+R)", "Ctrl+R",
     "Click here to send the selected tasks to the most recent assigner of the task.  As part of the reply you can "
     "add time, a progress note, and a reminder."},
    {mForwardTaskAction, "Forward", "&Forward Task(s)", "Forward Task(s) (Ctrl+T)", "Ctrl+T",
     "Click here to send the selected tasks to a group or to another individual.   As part of the forward you can "
     "add time, a progress note, and a reminder."},
    {mTaskStatusAction, "Status", "&Edit Task's Status", "Edit Task's Status (Ctrl+E)", "Ctrl+E",
     "Click here to update the <b>Status</b> of the selected task."},
    {mEditProjectAction, "Project", "Open this Task's &Project", "Open this Task's Project (Ctrl+P)", "Ctrl+P",
     "Click here to view the project details for the first selected task."},
    {mOpenContactAction, "Contact", "Open Primary &Contact", "Open Primary Contact (Ctrl+O)", "Ctrl+O",
     "Click here to view the contact information and digital file for the first selected task's primary contact."},
    {mLaunchTaskAction, "Launch", "&Launch Task(s)", "Launch Task(s)", nullptr,
     "Click here to launch the double-click action associated with the selected task. If the currently selected "
     "task does not have a double-click action, this button is disabled."},
    {mStartWizardAction, "Assistant", "Start &Wizard", "Start Personal Assistant (Ctrl+Shift+W)", "Ctrl+Shift+W",
     "Click here to access the menu list of Personal Assistants."},
    {mStartWorkAction, "Start Work", "Start Work", nullptr, nullptr,
     "Click here to have Vesk remember what time you started working on the selected task.  When you're ready to "
     "record progress notes, close the task, or change its status, Vesk will automatically fill in the start & end "
     "time for you.        Click to select a task on the list below, then click this button."},
    {mDuviZoviAction, "Duvizovi", "Record T&ime Spent", "Record Time Spent", nullptr,
     "Click here to enter <b>Time Slip</b> information that is related to a task. This feature tracks time that is "
     "devoted to an individual task.  Click to select  a task on the list below, then click this button."},
    {mEditTaskAction, "Details", "View &Details", "View Details (Ctrl+D)", "Ctrl+D",
     "Click here to view the <b>Details</b> of the selected task."},
    {mSuspendTaskAction, "Suspend", "&Suspend Task(s)", "Suspend Task(s)", nullptr, nullptr},
    {mReactivateTaskAction, "Reactivate", "&Reactivate Task(s)", "Reactivate Task(s)", nullptr, nullptr},
    {mSelectProjectAction, "Goto Project", "&Select this Task's Project", "Select this Task's Project", "Ctrl+G",
     nullptr},
    {mRecordProgressAction, "Progress", "Record Progress", "Record Progress (Ctrl+N)", "Ctrl+N",
     "Click here to add progress notes to the selected task(s)."},
    {mEditRelatedItemsAction, "Documents", "Open this Task's Doc&uments", "Open this Task's Documents", nullptr,
     "Click here to view the documents for the selected tasks"},
    {mNewTaskAction, "New", "&New Task", "New Task (Ctrl++)", "Ctrl+=", "Click here to create a new task."},
  };
  // Qt 3's action had a text for tool buttons and a menu text; the menu text is the action's text
  // here, and the plain text its icon text. A tip that is not set shows the text, as Qt 3 did.
  for (Texts const& each : texts) {
    each.action->setText(tr(each.menuText));
    // Set explicitly, because Qt would otherwise derive the icon text from the longer menu text.
    each.action->setIconText(tr(each.text));
    // The start-work action has no tip, for example, and so shows "Start Work".
    each.action->setToolTip(each.tip ? tr(each.tip) : tr(each.text));
    // Without a key an empty sequence is set, which also removes one left from an earlier call.
    each.action->setShortcut(each.key ? QKeySequence(tr(each.key)) : QKeySequence());
    each.action->setWhatsThis(each.whatsThis ? tr(each.whatsThis) : QString());
  }
  // Set apart from the loop, because the table has no field for status tips.
  mEditRelatedItemsAction->setStatusTip(tr("Open this Task's Documents"));
  Toolbar->setWindowTitle(tr("Toolbar"));
}

// The form's slots only say that the page gives them no behaviour.
void TaskInboxPanelBase::startQuickTask()
{
  qWarning("TaskInboxPanelBase::startQuickTask(): Not implemented yet");
}

// Reached from the thin button above the quick-task box. The panel's override toggles the height
// of the box and stores the choice.
void TaskInboxPanelBase::collapseExpandQuickTask()
{
  qWarning("TaskInboxPanelBase::collapseExpandQuickTask(): Not implemented yet");
}

// An override replaces this body completely and has no reason to call it, since it would only add
// the warning.
void TaskInboxPanelBase::closeTask()
{
  qWarning("TaskInboxPanelBase::closeTask(): Not implemented yet");
}

void TaskInboxPanelBase::replyTask()
{
  qWarning("TaskInboxPanelBase::replyTask(): Not implemented yet");
}

void TaskInboxPanelBase::forwardTask()
{
  qWarning("TaskInboxPanelBase::forwardTask(): Not implemented yet");
}

void TaskInboxPanelBase::startWizard()
{
  qWarning("TaskInboxPanelBase::startWizard(): Not implemented yet");
}

void TaskInboxPanelBase::startWork()
{
  qWarning("TaskInboxPanelBase::startWork(): Not implemented yet");
}

void TaskInboxPanelBase::editTaskStatus()
{
  qWarning("TaskInboxPanelBase::editTaskStatus(): Not implemented yet");
}

void TaskInboxPanelBase::launchTask()
{
  qWarning("TaskInboxPanelBase::launchTask(): Not implemented yet");
}

void TaskInboxPanelBase::editTask()
{
  qWarning("TaskInboxPanelBase::editTask(): Not implemented yet");
}

void TaskInboxPanelBase::editProject()
{
  qWarning("TaskInboxPanelBase::editProject(): Not implemented yet");
}

void TaskInboxPanelBase::openContact()
{
  qWarning("TaskInboxPanelBase::openContact(): Not implemented yet");
}

void TaskInboxPanelBase::editDuviZovis()
{
  qWarning("TaskInboxPanelBase::editDuviZovis(): Not implemented yet");
}

void TaskInboxPanelBase::selectProject()
{
  qWarning("TaskInboxPanelBase::selectProject(): Not implemented yet");
}

void TaskInboxPanelBase::reactivateTask()
{
  qWarning("TaskInboxPanelBase::reactivateTask(): Not implemented yet");
}

void TaskInboxPanelBase::suspendTask()
{
  qWarning("TaskInboxPanelBase::suspendTask(): Not implemented yet");
}

// This slot, taskSelectionChanged, contextMenuRequested and taskCurrentChanged have no connection
// in connectActions, because the form makes no list. The derived panel creates the list and
// connects them itself.
void TaskInboxPanelBase::taskDoubleClicked(LegacyListViewItem*)
{
  qWarning("TaskInboxPanelBase::taskDoubleClicked(QListViewItem*): Not implemented yet");
}

void TaskInboxPanelBase::taskSelectionChanged()
{
  qWarning("TaskInboxPanelBase::taskSelectionChanged(): Not implemented yet");
}

// The override opens its menu at the given point, which has to be a screen position, as
// QMenu::popup expects.
void TaskInboxPanelBase::contextMenuRequested(LegacyListViewItem*, QPoint const&, int)
{
  qWarning("TaskInboxPanelBase::contextMenuRequested(QListViewItem*,const QPoint&,int): Not implemented yet");
}

// The override only switches Qt into its What's This mode; the help then shown is the text that
// languageChange gave to the clicked field or action.
void TaskInboxPanelBase::whatsThis()
{
  qWarning("TaskInboxPanelBase::whatsThis(): Not implemented yet");
}

void TaskInboxPanelBase::recordProgress()
{
  qWarning("TaskInboxPanelBase::recordProgress(): Not implemented yet");
}

// The override opens the same project window as editProject, on tab 1 instead of 0.
void TaskInboxPanelBase::editRelatedItemsActionActivated()
{
  qWarning("TaskInboxPanelBase::editRelatedItemsActionActivated(): Not implemented yet");
}

void TaskInboxPanelBase::newTaskActionActivated()
{
  qWarning("TaskInboxPanelBase::newTaskActionActivated(): Not implemented yet");
}

// Receives the new current row, or null when there is none; the panel's override acts only on
// null.
void TaskInboxPanelBase::taskCurrentChanged(LegacyListViewItem*)
{
  qWarning("TaskInboxPanelBase::taskCurrentChanged(QListViewItem*): Not implemented yet");
}
