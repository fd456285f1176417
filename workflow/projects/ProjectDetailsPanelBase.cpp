/*
 * Builds a tabbed Qt panel for viewing and editing a project or project template: general data
 * with the task list, related documents, scheduled actions, budget and progress notes. Small
 * helpers create, name and place the widgets, and the build methods keep the results in members
 * that the later steps read. The constructor therefore has to build first, then fill in texts,
 * connect signals and set the tab order. Tab titles and column headings are assigned by index, so
 * the order in which pages and columns are created must match the order of their label lists. User
 * actions end in slot methods of the panel, whose bodies here are empty.
 */
#include "workflow/projects/ProjectDetailsPanelBase.h"

#include "controls/ProgramResourceDocument.h"
#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TimeFormParts.h"
#include "workflow/projects/BudgetListView.h"
#include "workflow/projects/TaskListConnections.h"
#include "workflow/templates/ActionListView.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>

namespace {

// Returns the pointer it was given with its concrete type, so a widget or layout can be created,
// named and stored in a member in one expression. The name goes through Latin-1, which suits the
// plain ASCII literals passed here.
template <class Widget>
Widget* projectNamed(Widget* widget, char const* name)
{
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Adds a label without text to the row; generalPageTexts supplies the wording later. The minimum
// width keeps the label's place in the row even while it is empty or its translation is short, and
// a wider text can still push it beyond that.
QLabel* projectLabel(QWidget* parent, QBoxLayout* row, char const* name, int minimumWidth,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
  auto* const label = projectNamed(new QLabel(parent), name);
  label->setMinimumWidth(minimumWidth);
  label->setAlignment(alignment);
  // The label is kept out of the focus order, so neither Tab nor a click can stop on it.
  label->setFocusPolicy(Qt::NoFocus);
  row->addWidget(label);
  return label;
}

// Adds an invisible gap to the row. With the default Expanding policy the width is only a
// preferred size and the gap soaks up free space; with Fixed it stays exactly that wide. The row's
// layout takes ownership of the item.
void projectSpacer(QBoxLayout* row, int width, QSizePolicy::Policy horizontal = QSizePolicy::Expanding)
{
  row->addItem(new QSpacerItem(width, 20, horizontal, QSizePolicy::Minimum));
}

// Creates one tab page and hands back two things: the page through the reference parameter, as
// parent for the widgets that go on it, and its layout as the return value. The caller's pointer
// is overwritten, so the page must not be used as a parent before this call.
QVBoxLayout* projectPage(QTabWidget* tabs, QWidget*& page, char const* name, char const* layoutName)
{
  page = projectNamed(new QWidget(tabs), name);
  auto* const layout = projectNamed(new QVBoxLayout(page), layoutName);
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);
  // The tab is appended with an empty title. Its index is simply the number of pages added before
  // it, and languageChange relies on that index to give it the right title.
  tabs->addTab(page, QString());
  return layout;
}

// A button of the task tool bar: no text, 26 × 26.
QPushButton* taskBarButton(QWidget* parent, QHBoxLayout* row, char const* name, char const* picture,
                           bool toggle = false)
{
  // The row is passed on to TimeFormButton, so the button is not added to it again here.
  auto* const button = TimeFormButton(parent, row, name, picture);
  button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  // Equal minimum and maximum sizes pin the button at 26 by 26, whatever size its icon or style
  // would ask for.
  button->setMinimumSize(26, 26);
  button->setMaximumSize(26, 26);
  // One flag decides both whether the button can stay down and whether it starts down. The order
  // matters: Qt ignores setChecked on a button that is not checkable yet, so swapping these two
  // lines would leave the toggles up. For plain buttons both calls get false and change nothing.
  button->setCheckable(toggle);
  button->setChecked(toggle);
  return button;
}

// Draws a sunken vertical separator and adds it to the row at the current position, so the place
// of the call among the other row calls decides where the line appears.
QFrame* verticalLine(QWidget* parent, QHBoxLayout* row, char const* name)
{
  auto* const line = projectNamed(new QFrame(parent), name);
  line->setFrameShape(QFrame::VLine);
  line->setFrameShadow(QFrame::Sunken);
  row->addWidget(line);
  return line;
}

// Overwrites the headings of columns that already exist, matching label 0 to column 0 and so on.
// It adds no columns, so it can be run again for another language, but the list must first have
// gone through setUpList with the same number of labels.
void setColumnTexts(LegacyListView* list, QStringList const& labels)
{
  for (int column = 0; column < labels.size(); ++column)
    list->setColumnText(column, labels[column]);
}

// Made with their column labels, so that each column starts as wide as its label.
void setUpList(LegacyListView* list, QStringList const& labels, LegacyListView::SelectionMode mode, bool tree)
{
  // Columns are appended in label order. Running this twice on one list would add a second set of
  // columns, which is why a change of language goes through setColumnTexts instead.
  for (QString const& label : labels)
    list->addColumn(label);
  list->setSelectionMode(mode);
  list->setAllColumnsShowFocus(true);
  list->setShowSortIndicator(true);
  // Root decoration draws the expand and collapse marks beside top-level rows. It is turned on for
  // the lists set up as trees, budget and notes, and off for tasks and actions.
  list->setRootIsDecorated(tree);
}

// Sets tool tip, shortcut and help text together. The key text is parsed by QKeySequence, so a
// translated key must still be a key combination it can read. An empty tool tip means that none is
// shown.
void setTexts(QPushButton* button, QString const& toolTip, QString const& key, QString const& whatsThis)
{
  // An empty key leaves the current shortcut alone instead of clearing it. Buttons such as "&New"
  // depend on this: their setText call has just created Alt+N from the ampersand, and setting an
  // empty sequence here would remove it again.
  button->setToolTip(toolTip);
  if (!key.isEmpty())
    button->setShortcut(QKeySequence(key));
  button->setWhatsThis(whatsThis);
}

} // namespace

// The order of steps carries the logic. Building creates the objects that all later steps
// dereference. Connecting comes after building and labelling, so signals raised while the first
// tab is added or a filter button is switched on do not reach the slots of a half-built panel. The
// tab order comes last because it needs widgets from every page.
ProjectDetailsPanelBase::ProjectDetailsPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  // A null name falls back to the class name, so the panel always gets an object name from its
  // creator or from here.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ProjectDetailsPanelBase"));
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));

  ProjectDetailsPanelBaseLayout = projectNamed(new QVBoxLayout(this), "ProjectDetailsPanelBaseLayout");
  // Without an outer margin the tab widget reaches the panel's edges; the pages bring their own
  // margin of 11 from projectPage.
  ProjectDetailsPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  ProjectDetailsPanelBaseLayout->setSpacing(6);
  Project_Details_Tab = projectNamed(new QTabWidget(this), "Project_Details_Tab");
  Project_Details_Tab->setEnabled(true);
  // The tab widget takes focus on a click but not through the Tab key.
  Project_Details_Tab->setFocusPolicy(Qt::ClickFocus);
  Project_Details_Tab->setTabShape(QTabWidget::Rounded);
  ProjectDetailsPanelBaseLayout->addWidget(Project_Details_Tab);

  buildGeneralPage();
  buildOtherPages();

  languageChange();
  // The size is the larger of the preset and the layout's minimum, taken separately for width and
  // height. With a minimum of 800 by 400, for example, the panel becomes 800 by 501. This has to
  // follow languageChange, since the minimum depends on the label texts.
  resize(QSize(692, 501).expandedTo(minimumSizeHint()));
  connectGeneralPage();
  connectOtherPages();
  setFocusChain();
}

// Nothing is deleted by hand. The widgets and layouts hang below this panel in Qt's parent tree
// and go with it, so the member pointers are plain references and not owners.
ProjectDetailsPanelBase::~ProjectDetailsPanelBase() = default;

// Lays out the first page from top to bottom: the name row, the due date row, the description
// heading, then a splitter with the description box above the task group. Each row is filled while
// it stands alone and then added to the page layout, and the order of the addLayout calls decides
// the order on screen.
void ProjectDetailsPanelBase::buildGeneralPage()
{
  tabLayout = projectPage(Project_Details_Tab, tab, "tab", "tabLayout");

  Layout9 = TimeFormRow("Layout9");
  // The minimum of 65 is shared with the due date and description labels, so these headings
  // reserve the same width at the left of the page. A translation wider than that widens its own
  // row only.
  Label_IDC_PROJECT_NAME_TEXT = projectLabel(tab, Layout9, "Label_IDC_PROJECT_NAME_TEXT", 65);
  mProjectName = projectNamed(new QLineEdit(tab), "mProjectName");
  mProjectName->setFocusPolicy(Qt::StrongFocus);
  Layout9->addWidget(mProjectName);
  ProjectDetailsInsertButton = TimeFormButton(tab, Layout9, "ProjectDetailsInsertButton", "insertToken.png");
  // The cap of 28 by 23 suits a button that shows a picture and no text; generalPageTexts
  // deliberately sets its text to an empty string.
  ProjectDetailsInsertButton->setMaximumSize(28, 23);
  tabLayout->addLayout(Layout9);

  layout8 = TimeFormRow("layout8");
  mDueDateText = projectLabel(tab, layout8, "mDueDateText", 65);
  mProjectDueDate = new QtDateEdit(tab, "mProjectDueDate", FormToday());
  layout8->addWidget(mProjectDueDate);
  // Hours, minutes and seconds, with AM/PM where the locale's times have it.
  mProjectDueTime = new QtTimeEdit(tab, "mProjectDueTime");
  layout8->addWidget(mProjectDueTime);
  // A second way to state the due date, as a number of days counted from the project's start. The
  // label that follows completes the phrase, so the two must stay next to each other in the row.
  mNumDaysFromStart = projectNamed(new QLineEdit(tab), "mNumDaysFromStart");
  mNumDaysFromStart->setMaximumWidth(40);
  layout8->addWidget(mNumDaysFromStart);
  mDaysAfterStartOfProjectText = projectNamed(new QLabel(tab), "mDaysAfterStartOfProjectText");
  layout8->addWidget(mDaysAfterStartOfProjectText);
  mDeleteUponCompletion = projectNamed(new QCheckBox(tab), "mDeleteUponCompletion");
  layout8->addWidget(mDeleteUponCompletion);
  mProjectPerpetual = projectNamed(new QCheckBox(tab), "mProjectPerpetual");
  layout8->addWidget(mProjectPerpetual);
  mProjectLine2seperator = verticalLine(tab, layout8, "mProjectLine2seperator");
  // The expanding gap takes up the free width of the row, which pushes the percentage to the right
  // edge.
  projectSpacer(layout8, 16);
  // A minimum width of 0 lets this label shrink to its text, since it stands in the middle of a
  // row and has no column of fields to line up with.
  mProjectPercentCompleteText = projectLabel(tab, layout8, "mProjectPercentCompleteText", 0);
  mProjectPercentComplete = projectNamed(new QLineEdit(tab), "mProjectPercentComplete");
  // The percentage is for display: the field is disabled, read-only and out of the focus order, so
  // its value can come only from code.
  mProjectPercentComplete->setEnabled(false);
  mProjectPercentComplete->setReadOnly(true);
  mProjectPercentComplete->setFocusPolicy(Qt::NoFocus);
  mProjectPercentComplete->setMaximumWidth(30);
  layout8->addWidget(mProjectPercentComplete);
  tabLayout->addLayout(layout8);

  Layout302 = TimeFormRow("Layout302");
  Label_IDC_PROJECT_DESCRIPTION_TEXT =
    projectLabel(tab, Layout302, "Label_IDC_PROJECT_DESCRIPTION_TEXT", 65, Qt::AlignLeft | Qt::AlignBottom);
  projectSpacer(Layout302, 20);
  tabLayout->addLayout(Layout302);

  // Vertical orientation stacks the two panes, and the user can drag the handle between them to
  // trade description height for task list height.
  splitter3 = projectNamed(new QSplitter(Qt::Vertical, tab), "splitter3");
  // The box is created here without children. It receives its help text in generalPageTexts, but
  // no title.
  mNotesTextPanel = projectNamed(new QGroupBox(splitter3), "mNotesTextPanel");
  splitter3->addWidget(mNotesTextPanel);
  // This call must come after splitter3 exists, since the task group is created as its child, and
  // before the next line, which adds the finished group below the description box.
  buildTaskGroup();
  splitter3->addWidget(mProjectTasksGroup);
  tabLayout->addWidget(splitter3);
}

// Fills the lower pane of the splitter: a tool bar row above the task list. Splitting it from
// buildGeneralPage leaves a dependency between the two, as splitter3 has to be set before this
// runs.
void ProjectDetailsPanelBase::buildTaskGroup()
{
  mProjectTasksGroup = projectNamed(new QGroupBox(splitter3), "mProjectTasksGroup");
  mProjectTasksGroupLayout = FormGroupContents<QVBoxLayout>(mProjectTasksGroup, 6, 11, "mProjectTasksGroupLayout");
  QWidget* const group = mProjectTasksGroup;

  Layout17 = TimeFormRow("Layout17");
  // With no spacing the buttons touch and read as groups; the gaps between groups come solely from
  // the spacers below.
  Layout17->setSpacing(0);
  mProjectCutTask = taskBarButton(group, Layout17, "mProjectCutTask", "cut.png");
  mProjectCopyTask = taskBarButton(group, Layout17, "mProjectCopyTask", "copy.png");
  mProjectCopySharedTask = taskBarButton(group, Layout17, "mProjectCopySharedTask", "copyAsShared.png");
  mProjectPasteTask = taskBarButton(group, Layout17, "mProjectPasteTask", "paste.png");
  // This gap and the one after the cancel button both expand and share the free width. The
  // clipboard buttons therefore stay at the left, the filters at the right, and the task commands
  // float between them.
  projectSpacer(Layout17, 20);
  mProjectNewTask = taskBarButton(group, Layout17, "mProjectNewTask", "newTask.png");
  mProjectNewDependentTask = taskBarButton(group, Layout17, "mProjectNewDependentTask", "newSubTask.png");
  mProjectTaskStatus = taskBarButton(group, Layout17, "mProjectTaskStatus", "status.png");
  mProjectTaskDetails = taskBarButton(group, Layout17, "mProjectTaskDetails", "editTask.png");
  mProjectTaskDependencies = taskBarButton(group, Layout17, "mProjectTaskDependencies", "taskDependencies.png");
  // A fixed gap of 16 keeps the button that cancels the whole project apart from the commands for
  // single tasks, at any panel width.
  projectSpacer(Layout17, 16, QSizePolicy::Fixed);
  mProjectCancel = taskBarButton(group, Layout17, "mProjectCancel", "cancelProject.png");
  projectSpacer(Layout17, 20);
  // These six are toggles and start pressed, so every status filter begins switched on. Their
  // pressed state is the filter setting itself; no separate copy is kept here.
  mTaskAssigned = taskBarButton(group, Layout17, "mTaskAssigned", "assignedTask.png", true);
  mTaskAvailable = taskBarButton(group, Layout17, "mTaskAvailable", "availableTask.png", true);
  mTaskClosed = taskBarButton(group, Layout17, "mTaskClosed", "closedTask.png", true);
  mTaskSuspended = taskBarButton(group, Layout17, "mTaskSuspended", "suspendedTask.png", true);
  mTaskWaitingOnDependency = taskBarButton(group, Layout17, "mTaskWaitingOnDependency", "waitingTask.png", true);
  mTaskWaitingOnFormSubmission =
    taskBarButton(group, Layout17, "mTaskWaitingOnFormSubmission", "waitingTaskOnForm.png", true);
  // Lifts the height limit of 26 that taskBarButton has just set, while the width stays at 26. The
  // minimum height of 26 still holds, so the button can be taller than its neighbours but not
  // shorter.
  mTaskWaitingOnFormSubmission->setMaximumSize(26, QWIDGETSIZE_MAX);
  mProjectTasksGroupLayout->addLayout(Layout17);

  mProjectTaskList = new TaskListView(group, "mProjectTaskList");
  // Extended selection gives the usual Ctrl and Shift clicks for picking several tasks. The list
  // is flat, without expand marks.
  setUpList(mProjectTaskList, taskColumns(), LegacyListView::Extended, false);
  // Without this flag Qt delivers no drag or drop events to the list.
  mProjectTaskList->setAcceptDrops(true);
  // The list tells which row the pointer is on.
  mProjectTaskList->setMouseTracking(true);
  mProjectTasksGroupLayout->addWidget(mProjectTaskList);
}

// Builds the remaining four pages. The projectPage calls must stay in this sequence, after the
// General page, because they fix the tab indexes 1 to 4 that languageChange uses: documents,
// actions, budget, notes.
void ProjectDetailsPanelBase::buildOtherPages()
{
  tabLayout_2 = projectPage(Project_Details_Tab, tab_2, "tab_2", "tabLayout_2");
  // The documents page holds just this raised frame, which is created without contents and fills
  // the page.
  mDigitalFileFrame = projectNamed(new QFrame(tab_2), "mDigitalFileFrame");
  mDigitalFileFrame->setFrameShape(QFrame::StyledPanel);
  mDigitalFileFrame->setFrameShadow(QFrame::Raised);
  tabLayout_2->addWidget(mDigitalFileFrame);

  tabLayout_3 = projectPage(Project_Details_Tab, tab_3, "tab_3", "tabLayout_3");
  Layout165 = TimeFormRow("Layout165");
  mActionCut = TimeFormButton(tab_3, Layout165, "mActionCut", "cut.png");
  mActionCopy = TimeFormButton(tab_3, Layout165, "mActionCopy", "copy.png");
  mActionPaste = TimeFormButton(tab_3, Layout165, "mActionPaste", "paste.png");
  projectSpacer(Layout165, 20);
  Line4 = verticalLine(tab_3, Layout165, "Line4");
  ActionSchedulerNew = TimeFormButton(tab_3, Layout165, "ActionSchedulerNew", "newAction.png");
  mActionSchedulerDetails = TimeFormButton(tab_3, Layout165, "mActionSchedulerDetails", "editAction.png");
  mActionDelete = TimeFormButton(tab_3, Layout165, "mActionDelete", "delete.png");
  // Applies one size rule to the three action commands: at most 70 wide and 25 high. The loop
  // reads the members, so it must come after the three buttons have been created.
  for (QPushButton* button : {ActionSchedulerNew, mActionSchedulerDetails, mActionDelete}) {
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The maximum set after the minimum wins: the button stays 25 high.
    button->setMinimumHeight(26);
    button->setMaximumSize(70, 25);
  }
  // A new list has no selected action, so the two commands that act on a selection start disabled.
  // languageChange does not touch the enabled state, so a change of language leaves it as it is.
  mActionSchedulerDetails->setEnabled(false);
  mActionDelete->setEnabled(false);
  projectSpacer(Layout165, 20);
  tabLayout_3->addLayout(Layout165);
  mActionList = new ActionListView(tab_3, "mActionList");
  setUpList(mActionList, actionColumns(), LegacyListView::Extended, false);
  mActionList->setEnabled(true);
  tabLayout_3->addWidget(mActionList);

  // The budget page is stored in the member tabs, which is a single page and not the tab widget;
  // the widget that holds all pages is Project_Details_Tab.
  tabsLayout = projectPage(Project_Details_Tab, tabs, "tabs", "tabsLayout");
  Layout1184 = TimeFormRow("Layout1184");
  mBudgetNewFolder = TimeFormButton(tabs, Layout1184, "mBudgetNewFolder", "newFolder.png");
  mBudgetNewExpense = TimeFormButton(tabs, Layout1184, "mBudgetNewExpense", "newExpense.png");
  mBudgetDelete = TimeFormButton(tabs, Layout1184, "mBudgetDelete", "delete.png");
  for (QPushButton* button : {mBudgetNewFolder, mBudgetNewExpense, mBudgetDelete}) {
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Only the height is capped, at 25. The width stays free because these buttons carry texts
    // whose length changes with the language.
    button->setMaximumSize(QWIDGETSIZE_MAX, 25);
  }
  projectSpacer(Layout1184, 20);
  tabsLayout->addLayout(Layout1184);
  mBudgetList = new BudgetListView(tabs, "mBudgetList");
  // Single selection, so that a new expense or a deletion refers to one row, and a tree, since
  // expenses are placed under folders.
  setUpList(mBudgetList, budgetColumns(), LegacyListView::Single, true);
  tabsLayout->addWidget(mBudgetList);

  tabLayout_4 = projectPage(Project_Details_Tab, tab_4, "tab_4", "tabLayout_4");
  layout52 = TimeFormRow("layout52");
  mProgressDetailsNewNote = TimeFormButton(tab_4, layout52, "mProgressDetailsNewNote", "newDuviZovi.png");
  mPrintNotes = TimeFormButton(tab_4, layout52, "mPrintNotes", "print.png");
  mSaveAs = TimeFormButton(tab_4, layout52, "mSaveAs", "save.png");
  mSaveAs->setMaximumSize(QWIDGETSIZE_MAX, 25);
  // The wide expanding gap separates the commands at the left from the toggle at the far right of
  // the row.
  projectSpacer(layout52, 480);
  mProjectTaskNotes = TimeFormButton(tab_4, layout52, "mProjectTaskNotes", "assignedTask.png");
  // Checkable has to be set before checked, or the second call would have no effect. The button
  // starts pressed, which according to its help text means that notes of the tasks are listed
  // along with those of the project.
  mProjectTaskNotes->setCheckable(true);
  mProjectTaskNotes->setChecked(true);
  mProjectTaskNotes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  mProjectTaskNotes->setMaximumSize(28, 25);
  tabLayout_4->addLayout(layout52);
  // The list of notes goes above and the reading area below, in the order of the two addWidget
  // calls, and the handle lets the user divide the height between them.
  mProjectNotesSplitter = projectNamed(new QSplitter(Qt::Vertical, tab_4), "mProjectNotesSplitter");
  mProjectNotesList = new NoteListView(mProjectNotesSplitter, "mProjectNotesList");
  // Multi selection lets each click switch a row on or off without a modifier key, so several
  // notes can be chosen for reading, printing or saving.
  setUpList(mProjectNotesList, noteColumns(), LegacyListView::Multi, true);
  mProjectNotesSplitter->addWidget(mProjectNotesList);
  mProjectDetailsNoteDisplay = projectNamed(new QTextBrowser(mProjectNotesSplitter), "mProjectDetailsNoteDisplay");
  ProgramResourceDocument::InstallIn(mProjectDetailsNoteDisplay);
  // A copy of the palette is changed and set back. Only the Base role, the background of the text
  // area, becomes grey; text, selection and the other colours keep what the widget had.
  QPalette grey = mProjectDetailsNoteDisplay->palette();
  grey.setColor(QPalette::Base, QColor(212, 208, 200));
  mProjectDetailsNoteDisplay->setPalette(grey);
  mProjectDetailsNoteDisplay->setReadOnly(true);
  // A link in a note is handed to openLink and never followed inside the browser.
  mProjectDetailsNoteDisplay->setOpenLinks(false);
  mProjectNotesSplitter->addWidget(mProjectDetailsNoteDisplay);
  tabLayout_4->addWidget(mProjectNotesSplitter);
}

// Defines the order in which Tab moves through the widgets of all pages. It needs every listed
// widget to exist, so it runs after both build methods.
void ProjectDetailsPanelBase::setFocusChain()
{
  // The order follows the pages from left to right, and mostly the rows within them. One exception
  // is mSaveAs: it stands beside the print button on screen but comes last, after the note
  // display.
  QWidget* const chain[] = {Project_Details_Tab,
                            mProjectName,
                            ProjectDetailsInsertButton,
                            mProjectDueDate,
                            mProjectDueTime,
                            mNumDaysFromStart,
                            mProjectPerpetual,
                            mProjectCutTask,
                            mProjectCopyTask,
                            mProjectCopySharedTask,
                            mProjectPasteTask,
                            mProjectNewTask,
                            mProjectNewDependentTask,
                            mProjectTaskStatus,
                            mProjectTaskDetails,
                            mProjectTaskDependencies,
                            mProjectCancel,
                            mTaskAssigned,
                            mTaskAvailable,
                            mTaskClosed,
                            mTaskSuspended,
                            mTaskWaitingOnDependency,
                            mTaskWaitingOnFormSubmission,
                            mProjectTaskList,
                            mActionCut,
                            mActionCopy,
                            mActionPaste,
                            ActionSchedulerNew,
                            mActionSchedulerDetails,
                            mActionDelete,
                            mActionList,
                            mBudgetNewFolder,
                            mBudgetNewExpense,
                            mBudgetDelete,
                            mBudgetList,
                            mProgressDetailsNewNote,
                            mPrintNotes,
                            mProjectTaskNotes,
                            mProjectNotesList,
                            mProjectDetailsNoteDisplay,
                            mSaveAs};
  // Every other widget lies inside the tab widget and so follows it already; ordering a widget
  // behind its own ancestor would cut the pages out of the window's chain.
  for (std::size_t index = 2; index < std::size(chain); ++index)
    setTabOrder(chain[index - 1], chain[index]);
}

// Wires the tab widget and the General page to the panel's slots. It should run once only: a
// second run would add a second set of connections, and each click would then call its slot twice.
void ProjectDetailsPanelBase::connectGeneralPage()
{
  using Panel = ProjectDetailsPanelBase;
  // Qt reports the new tab as an index, while the slot takes the page widget, so the lambda looks
  // the page up. For index -1, which means that no tab is current, the lookup gives a null
  // pointer.
  connect(Project_Details_Tab, &QTabWidget::currentChanged, this,
          [this](int index) { ProjectDetailsTabCurrentChanged(Project_Details_Tab->widget(index)); });
  // textChanged is raised for changes made by code as well as for typing. Filling the field with
  // setText therefore also calls the slot, and code that loads a project has to expect that.
  connect(mProjectName, &QLineEdit::textChanged, this, &Panel::ProjectNameTextChanged);
  connect(ProjectDetailsInsertButton, &QPushButton::clicked, this, &Panel::ProjectDetailsInsertButtonClicked);
  connect(mProjectDueDate, &QtDateEdit::valueChanged, this, &Panel::ProjectDueDateValueChanged);
  // The signal is named through QTimeEdit, the class from which the panel's own time field
  // inherits it.
  connect(mProjectDueTime, &QTimeEdit::timeChanged, this, &Panel::ProjectDueTimeValueChanged);
  connect(mNumDaysFromStart, &QLineEdit::textChanged, this, &Panel::NumDaysFromStartTextChanged);
  connect(mProjectCutTask, &QPushButton::clicked, this, &Panel::ProjectCutTaskClicked);
  connect(mProjectCopyTask, &QPushButton::clicked, this, &Panel::ProjectCopyTaskClicked);
  connect(mProjectCopySharedTask, &QPushButton::clicked, this, &Panel::ProjectCopySharedTaskClicked);
  connect(mProjectPasteTask, &QPushButton::clicked, this, &Panel::ProjectPasteTaskClicked);
  connect(mProjectNewTask, &QPushButton::clicked, this, &Panel::ProjectNewTaskClicked);
  connect(mProjectNewDependentTask, &QPushButton::clicked, this, &Panel::ProjectNewDependentTaskClicked);
  connect(mProjectTaskStatus, &QPushButton::clicked, this, &Panel::ProjectTaskStatusClicked);
  connect(mProjectTaskDetails, &QPushButton::clicked, this, &Panel::ProjectTaskDetailsClicked);
  connect(mProjectTaskDependencies, &QPushButton::clicked, this, &Panel::ProjectTaskDependenciesClicked);
  connect(mProjectCancel, &QPushButton::clicked, this, &Panel::projectCancelClicked);
  // The filters use toggled and not clicked, so the slot receives the new state and also runs when
  // code changes it with setChecked. Setting a button to the state it already has raises no
  // signal.
  connect(mTaskAssigned, &QPushButton::toggled, this, &Panel::TaskAssignedToggled);
  connect(mTaskAvailable, &QPushButton::toggled, this, &Panel::TaskAvailableToggled);
  connect(mTaskClosed, &QPushButton::toggled, this, &Panel::TaskClosedToggled);
  connect(mTaskSuspended, &QPushButton::toggled, this, &Panel::TaskSuspendedToggled);
  connect(mTaskWaitingOnDependency, &QPushButton::toggled, this, &Panel::TaskWaitingOnDependencyToggled);
  connect(mTaskWaitingOnFormSubmission, &QPushButton::toggled, this, &Panel::TaskWaitingOnFormSubmissionToggled);
  // The slots are passed by position: selection, rename, pointer over a row, context menu, double
  // click. The third and the fifth have the same signature, so the compiler would not notice if
  // they were exchanged.
  ConnectTaskList(mProjectTaskList, this, &Panel::ProjectTaskListSelectionChanged, &Panel::ProjectTaskListItemRenamed,
                  &Panel::ProjectTaskListOnItem, &Panel::ProjectTaskListContextMenuRequested,
                  &Panel::projectTaskListDoubleClicked);
}

// Does the same for the action, budget and notes pages. The documents page has no connections
// here, as its frame is a plain container.
void ProjectDetailsPanelBase::connectOtherPages()
{
  using Panel = ProjectDetailsPanelBase;
  connect(mActionCut, &QPushButton::clicked, this, &Panel::ActionCutClicked);
  connect(mActionCopy, &QPushButton::clicked, this, &Panel::ActionCopyClicked);
  connect(mActionPaste, &QPushButton::clicked, this, &Panel::ActionPasteClicked);
  connect(ActionSchedulerNew, &QPushButton::clicked, this, &Panel::ActionSchedulerNewClicked);
  connect(mActionSchedulerDetails, &QPushButton::clicked, this, &Panel::ActionSchedulerDetailsClicked);
  connect(mActionDelete, &QPushButton::clicked, this, &Panel::ActionDeleteClicked);
  // selectionChanged has several overloads, and the empty qOverload picks the one without
  // arguments. The slot is told that the selection changed but not which rows are in it, so it has
  // to ask the list.
  connect(mActionList, qOverload<>(&LegacyListView::selectionChanged), this, &Panel::ActionListSelectionChanged);
  connect(mActionList, &LegacyListView::contextMenuRequested, this, &Panel::ActionListContextMenuRequested);
  connect(mActionList, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &Panel::actionListDoubleClicked);
  connect(mBudgetNewFolder, &QPushButton::clicked, this, &Panel::BudgetNewFolderClicked);
  connect(mBudgetNewExpense, &QPushButton::clicked, this, &Panel::BudgetNewExpenseClicked);
  connect(mBudgetDelete, &QPushButton::clicked, this, &Panel::BudgetDeleteClicked);
  connect(mBudgetList, qOverload<>(&LegacyListView::selectionChanged), this, &Panel::BudgetListSelectionChanged);
  // Of the itemRenamed overloads, this one also delivers the text, and its argument list must
  // match the slot's.
  connect(mBudgetList, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), this,
          &Panel::BudgetListItemRenamed);
  connect(mBudgetList, &LegacyListView::contextMenuRequested, this, &Panel::BudgetListContextMenuRequested);
  connect(mBudgetList, &LegacyListView::mouseButtonClicked, this, &Panel::BudgetListMouseButtonClicked);
  connect(mProgressDetailsNewNote, &QPushButton::clicked, this, &Panel::ProgressDetailsNewNoteClicked);
  connect(mPrintNotes, &QPushButton::clicked, this, &Panel::printNotesClicked);
  connect(mSaveAs, &QPushButton::clicked, this, &Panel::saveAsClicked);
  // As with the task filters, a change of this button from code reaches the slot too.
  connect(mProjectTaskNotes, &QPushButton::toggled, this, &Panel::ProjectTaskNotesToggled);
  connect(mProjectNotesList, qOverload<>(&LegacyListView::selectionChanged), this,
          &Panel::ProjectNotesListSelectionChanged);
  connect(mProjectNotesList, &LegacyListView::contextMenuRequested, this,
          &Panel::ProjectNotesListContextMenuRequested);
  // anchorClicked is still raised although the browser's own navigation is switched off, and that
  // makes this connection the route for links in notes. The address is passed on as text, so
  // openLink does not deal with QUrl.
  connect(mProjectDetailsNoteDisplay, &QTextBrowser::anchorClicked, this,
          [this](QUrl const& link) { openLink(link.toString()); });
}

// Sets the visible texts for the language in force at the time of the call. It can be run again
// after the translator changes: it replaces texts by index, adds no tabs or columns, and leaves
// what the user typed or toggled untouched. All pages must exist before the first call.
void ProjectDetailsPanelBase::languageChange()
{
  setWindowTitle(tr("Project Details"));
  QString const pages[] = {tr("General"), tr("Documents/Related Items"), tr("Action Scheduler"),
                           tr("Budget Information"), tr("Progress/Notes")};
  // Titles are matched to pages by position: index 0 is General and index 4 is Progress/Notes. A
  // page added or moved in the build methods needs the same change in this array, or the titles
  // shift onto the wrong pages.
  for (int page = 0; page < int(std::size(pages)); ++page)
    Project_Details_Tab->setTabText(page, pages[page]);
  generalPageTexts();
  otherPageTexts();
}

// Texts for the General page. The tool bar buttons show pictures and get no text, so their tool
// tips have to name the command and, for some of them, the key as well.
void ProjectDetailsPanelBase::generalPageTexts()
{
  Label_IDC_PROJECT_NAME_TEXT->setText(tr("Name:"));
  Label_IDC_PROJECT_NAME_TEXT->setWhatsThis(tr("Enter the name of the project or template in the next field."));
  mProjectName->setWhatsThis(
    tr("For a new project, enter the project's name here; for an existing project or template the name is shown "
       "here, and for a new template you enter the template's name.<br><br>The name is shown in every list of "
       "projects and templates.<br><br>A token inserted with the button beside this field is replaced by its value "
       "(for example the manager's name) when the project is created."));
  // The empty text is set on purpose, so that the button shows its picture alone.
  ProjectDetailsInsertButton->setText(QString());
  ProjectDetailsInsertButton->setToolTip(tr("Click here to insert tokens (keywords) in the name field."));
  ProjectDetailsInsertButton->setWhatsThis(
    tr("Click here to insert one of the predetermined tokens (keywords) into the project name. The name shows the "
       "token until the project is created."));
  mDueDateText->setText(tr("Due Date:"));
  mDueDateText->setWhatsThis(tr("Enter the due date and time in the  next fields."));
  // One text serves both the date and the time field, so it covers the keys for each of them.
  QString const dueHelp = tr(
    "The project's due date and time, which may not apply to templates.<br><br>The \"+\" and \"-\" keys and the Up "
    "and Down arrow keys change the date by one day, Page Up and Page Down by one month, Home and End by one "
    "year.<br><br>You can also pick the date from the calendar beside the field.<br><br>To change the time, select "
    "a part of it (for example the hours) and use the Up and Down arrow keys.");
  mProjectDueDate->setWhatsThis(dueHelp);
  mProjectDueTime->setWhatsThis(dueHelp);
  mNumDaysFromStart->setWhatsThis(
    tr("Enter the number of days after the start of the project that is the due date of the project."));
  mDaysAfterStartOfProjectText->setText(tr("days after start of project"));
  mDeleteUponCompletion->setText(tr("Delete Upon Completion"));
  mDeleteUponCompletion->setWhatsThis(
    tr("Check this box to delete the project once all its tasks are closed and all its sub-projects, if any, are "
       "completed."));
  mProjectPerpetual->setText(tr("Perpetual"));
  mProjectPerpetual->setWhatsThis(
    tr("A perpetual project is always active. It mostly serves to start actions on a repeating schedule, for "
       "example a delivery message every two weeks or a new project on the 15th of every month.<br><br>Its tasks "
       "appear on no member's Inbox or Group Inbox, only in the Project Details screen."));
  mProjectPercentCompleteText->setText(tr("% Complete:"));
  mProjectPercentComplete->setWhatsThis(
    tr("The percentage complete of an existing project, taken from the task and project time slips. It does not "
       "apply when starting a project or creating a template."));
  Label_IDC_PROJECT_DESCRIPTION_TEXT->setText(tr("Description:"));
  Label_IDC_PROJECT_DESCRIPTION_TEXT->setWhatsThis(
    tr("Enter the project or template description in the field below."));
  mNotesTextPanel->setWhatsThis(tr("Enter a thorough description of the project here.  The project description "
                                   "field is used for both projects and project templates."));
  mProjectTasksGroup->setTitle(tr("Project Tasks"));
  mProjectTasksGroup->setWhatsThis(
    tr("Refer to the context-sensitive help for the individual fields for information on Project Tasks."));

  // The key appears twice, once in the tool tip for the reader and once as the shortcut itself.
  // Both are translated separately and have to be kept in step.
  setTexts(mProjectCutTask, tr("Cut (Ctrl+X)"), tr("Ctrl+X"),
           tr("Click here to <b>Cut</b> the selected task from the list below onto the clipboard."));
  setTexts(mProjectCopyTask, tr("Copy (Ctrl+C)"), tr("Ctrl+C"),
           tr("Click here to <b>Copy</b> the selected task from the list below onto the clipboard."));
  setTexts(mProjectCopySharedTask, tr("Copy as Shared"), tr("Ctrl+Shift+C"),
           tr("Click here to <b>Copy as Shared</b> the selected task: the copies are partners, so that a change to "
              "one shows in the other.<br><br>This is offered only when designing a template, for tasks that are "
              "neither waiting on a dependency nor waiting on form submission."));
  setTexts(mProjectPasteTask, tr("Paste (Ctrl+V)"), tr("Ctrl+V"),
           tr("Click here to <b>Paste</b> the task on the clipboard into the list below."));
  setTexts(mProjectNewTask, tr("New Task"), tr("Ctrl+="),
           tr("Click here to add a <b>New Task</b> to this project or project template."));
  setTexts(mProjectNewDependentTask, tr("New Dependent Task"), tr("Ctrl+Shift+N"),
           tr("Click here to add a <b>New Dependent Task</b> that depends on the selected task.<br><br>Dependent "
              "tasks show the waiting-on-dependency icon; resting the pointer on a task name shows its "
              "dependencies."));
  setTexts(mProjectTaskStatus, tr("Status"), tr("Ctrl+S"),
           tr("Click here to change the <b>Status</b> of the selected task.<br><br>This is not enabled for "
              "templates or when starting a project."));
  setTexts(mProjectTaskDetails, tr("Details"), tr("Ctrl+D"),
           tr("Click here to view the <b>Details</b> of the selected task."));
  setTexts(mProjectTaskDependencies, tr("Dependencies"), tr("Ctrl+I"),
           tr("Click here to make an existing task a <b>Dependency</b> of another."));
  // No key is passed, so cancelling a project takes a deliberate use of the button.
  setTexts(mProjectCancel, tr("Cancel Project"), QString(),
           tr("Click here to <b>Cancel</b> this project: every task not yet closed is deleted and the project is "
              "closed.<br><br>Only members with \"Administrator\" padlock permission on the project may do "
              "this."));
  // Pairs each filter button with the two texts that differ between filters, so the long help
  // sentence is written once for all six.
  struct Filter
  {
    QPushButton* button;
    QString toolTip;
    QString status;
  };
  Filter const filters[] = {
    {mTaskAssigned, tr("Show Assigned Tasks"), tr("Assigned")},
    {mTaskAvailable, tr("Show Available Tasks"), tr("Available")},
    {mTaskClosed, tr("Show Closed Tasks"), tr("Closed")},
    {mTaskSuspended, tr("Show Suspended Tasks"), tr("Suspended")},
    {mTaskWaitingOnDependency, tr("Show 'Waiting on Dependency' tasks"), tr("Waiting on Dependency")},
    {mTaskWaitingOnFormSubmission, tr("Show 'Waiting for Form Submission' tasks"), tr("Waiting for Form Submission")},
  };
  // The sentence is translated first and the status name put in afterwards, so translators see one
  // text and can move %1 within it. For mTaskClosed the result reads "include or leave out the
  // <b>Closed</b> tasks".
  for (Filter const& filter : filters)
    setTexts(filter.button, filter.toolTip, QString(),
             tr("Click here to include or leave out the <b>%1</b> tasks in the list below. Several of these buttons "
                "may be on at once.")
               .arg(filter.status));
  // Replaces the headings that setUpList created in the previous language. Both calls take their
  // labels from taskColumns, which keeps number and order equal.
  setColumnTexts(mProjectTaskList, taskColumns());
  mProjectTaskList->setWhatsThis(
    tr("The tasks of the project or template with their name, due date, priority, status, the member or group "
       "responsible and the projected hours, with an icon for each status.<br><br>Resting the pointer on a task "
       "shows its dependencies; an overdue task has a red background behind its icon."));
}

// Texts for the action, budget and notes pages. On buttons with a caption, setText has to come
// before setTexts: Qt resets a button's shortcut whenever its text changes, so the reverse order
// would wipe out the key just set.
void ProjectDetailsPanelBase::otherPageTexts()
{
  mActionCut->setText(tr("Cut"));
  // The tool tip is empty, as the caption already names the command. Ctrl+X is also the key of the
  // task cut button on the General page; the two do not compete, because Qt lets only visible
  // widgets answer a shortcut and one tab page is shown at a time.
  setTexts(mActionCut, QString(), tr("Ctrl+X"),
           tr("Click here to <b>Cut</b> the selected item from the list below onto the clipboard. Select the item "
              "first."));
  mActionCopy->setText(tr("Copy"));
  setTexts(mActionCopy, QString(), tr("Ctrl+C"),
           tr("Click here to <b>Copy</b> the selected item from the list below onto the clipboard."));
  mActionPaste->setText(tr("Paste"));
  setTexts(mActionPaste, QString(), tr("Ctrl+V"),
           tr("Click here to <b>Paste</b> the selected item from the clipboard to the list below."));
  // The ampersand makes Alt+N the shortcut, and the empty key passed below keeps it. The notes
  // page uses the same letter, which works for the same reason: the two buttons are never visible
  // together.
  ActionSchedulerNew->setText(tr("&New"));
  setTexts(ActionSchedulerNew, tr("New Action"), QString(),
           tr("Click here to <b>add a new Action</b> to this project or project template. The new action will be "
              "included on the list below."));
  mActionSchedulerDetails->setText(tr("&Details"));
  setTexts(mActionSchedulerDetails, tr("Action Details"), QString(),
           tr("Click here to view or edit an existing action of this project or template. Select the action "
              "first."));
  mActionDelete->setText(tr("De&lete"));
  setTexts(mActionDelete, tr("Delete Action"), QString(),
           tr("Click here to delete an existing action of this project or template. Select the action first."));
  setColumnTexts(mActionList, actionColumns());
  mActionList->setWhatsThis(
    tr("The actions of the project or template, each with an icon for its type (or for a completed action), the "
       "action and its time frame."));

  // The budget buttons need no setTexts call, since their keys come from the captions: F, E and L.
  // Letters must differ within a page but may recur on another, as L does for the action page's
  // delete button.
  mBudgetNewFolder->setText(tr("New &Folder"));
  mBudgetNewFolder->setWhatsThis(tr("Click here to add a new budget folder to this project or project template. "
                                    "The new folder will be included on the list below."));
  mBudgetNewExpense->setText(tr("New &Expense"));
  mBudgetNewExpense->setWhatsThis(tr("Click here to add a budget item under the selected folder."));
  mBudgetDelete->setText(tr("De&lete"));
  mBudgetDelete->setWhatsThis(tr("Click here to delete the selected budget item, subtotal or folder."));
  setColumnTexts(mBudgetList, budgetColumns());
  mBudgetList->setWhatsThis(tr("The estimated cost, the actual cost and their variance for the items of the project "
                               "or template, with subtotals and totals."));

  mProgressDetailsNewNote->setText(tr("&New"));
  mProgressDetailsNewNote->setWhatsThis(
    tr("Click here to open the Record Time Spent screen and write a new note. The note then joins the list below "
       "with its date and the name of the member who entered it."));
  mPrintNotes->setText(tr("&Print"));
  mPrintNotes->setWhatsThis(tr("Click here to print a copy of the selected progress note(s) for this project."));
  mSaveAs->setText(tr("&Save As..."));
  mSaveAs->setWhatsThis(tr("Click here to save a copy of the selected progress note(s) to a file."));
  mProjectTaskNotes->setText(QString());
  mProjectTaskNotes->setToolTip(tr("Show Project's Task's Notes"));
  // Spells out what the pressed and released states stand for, and so fixes the meaning of the
  // bool that ProjectTaskNotesToggled receives.
  mProjectTaskNotes->setWhatsThis(tr("When this button is pressed, the list shows the notes of the project and of "
                                     "its tasks; when it is released, only the notes of the project."));
  setColumnTexts(mProjectNotesList, noteColumns());
  mProjectNotesList->setWhatsThis(tr("The progress notes, comments and history of the project. Select listings to "
                                     "see their whole text below."));
  mProjectDetailsNoteDisplay->setWhatsThis(tr("This field is a viewing area for the entire text of a progress "
                                              "note(s) that has been selected in the list above."));
}

// Single source for the task headings, used when the columns are created and again on each change
// of language. The texts are looked up at every call, so they follow the current translator.
// Positions are column numbers, from 0 for "From" to 6 for "Hours"; inserting a label shifts all
// those after it.
QStringList ProjectDetailsPanelBase::taskColumns()
{
  return {tr("From"), tr("Task Name"), tr("Due Date"), tr("Priority"), tr("Status"), tr("Responsibility"), tr("Hours")};
}

QStringList ProjectDetailsPanelBase::actionColumns()
{
  return {tr("When"), tr("Perform This Action")};
}

// Column 0 holds the expense name, and the three amounts follow in columns 1 to 3.
QStringList ProjectDetailsPanelBase::budgetColumns()
{
  return {tr("Expense"), tr("Estimated Cost"), tr("Actual Cost"), tr("Variance")};
}

// The heading of column 3 contains a fixed total of 0.0. Since languageChange writes this text
// again, any other total shown in the heading has to be set anew after each call.
QStringList ProjectDetailsPanelBase::noteColumns()
{
  return {tr("Date"), tr("Type"), tr("Comments"), tr("Time Spent (0.0 total)"), tr("Resource"), tr("Task")};
}

// The form's slots do nothing.
void ProjectDetailsPanelBase::TaskClosedToggled(bool) {}
// For the toggle slots the bool is the button's new state: true when it has just been pressed in,
// false when released.
void ProjectDetailsPanelBase::TaskSuspendedToggled(bool) {}
void ProjectDetailsPanelBase::TaskWaitingOnDependencyToggled(bool) {}
void ProjectDetailsPanelBase::TaskWaitingOnFormSubmissionToggled(bool) {}
void ProjectDetailsPanelBase::ProgressDetailsNewNoteClicked() {}
void ProjectDetailsPanelBase::ProjectNotesListSelectionChanged() {}
void ProjectDetailsPanelBase::ProjectTaskDetailsClicked() {}
void ProjectDetailsPanelBase::ProjectTaskListSelectionChanged() {}
void ProjectDetailsPanelBase::TaskAssignedToggled(bool) {}
void ProjectDetailsPanelBase::TaskAvailableToggled(bool) {}
void ProjectDetailsPanelBase::ActionSchedulerNewClicked() {}
void ProjectDetailsPanelBase::ProjectCutTaskClicked() {}
void ProjectDetailsPanelBase::ProjectCopyTaskClicked() {}
void ProjectDetailsPanelBase::ProjectPasteTaskClicked() {}
void ProjectDetailsPanelBase::ProjectNewTaskClicked() {}
void ProjectDetailsPanelBase::ProjectNewDependentTaskClicked() {}
void ProjectDetailsPanelBase::ProjectTaskStatusClicked() {}
void ProjectDetailsPanelBase::ProjectCopySharedTaskClicked() {}
void ProjectDetailsPanelBase::ProjectTaskDependenciesClicked() {}
void ProjectDetailsPanelBase::ActionSchedulerDetailsClicked() {}
void ProjectDetailsPanelBase::ActionListSelectionChanged() {}
void ProjectDetailsPanelBase::ActionCutClicked() {}
void ProjectDetailsPanelBase::setPriorityHigh() {}
void ProjectDetailsPanelBase::ActionPasteClicked() {}
void ProjectDetailsPanelBase::ActionDeleteClicked() {}
// The parameters mirror those of the list's rename signal. They are unnamed because the body does
// not use them.
void ProjectDetailsPanelBase::ProjectTaskListItemRenamed(LegacyListViewItem*, int, QString const&) {}
void ProjectDetailsPanelBase::ProjectTaskListOnItem(LegacyListViewItem*) {}
void ProjectDetailsPanelBase::ProjectNameTextChanged(QString const&) {}
void ProjectDetailsPanelBase::BudgetNewFolderClicked() {}
void ProjectDetailsPanelBase::BudgetNewExpenseClicked() {}
void ProjectDetailsPanelBase::BudgetDeleteClicked() {}
// Takes no arguments, to match the overload selected in connectOtherPages.
void ProjectDetailsPanelBase::BudgetListSelectionChanged() {}
void ProjectDetailsPanelBase::BudgetListItemRenamed(LegacyListViewItem*, int, QString const&) {}
void ProjectDetailsPanelBase::ProjectDetailsInsertButtonClicked() {}
void ProjectDetailsPanelBase::ProjectTaskNotesToggled(bool) {}
void ProjectDetailsPanelBase::ActionListContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void ProjectDetailsPanelBase::ProjectNotesListContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void ProjectDetailsPanelBase::BudgetListContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void ProjectDetailsPanelBase::ContextMenuProjectTaskNotesToggled() {}
void ProjectDetailsPanelBase::ProjectTaskListContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void ProjectDetailsPanelBase::ContextMenuTaskAssignedToggled() {}
void ProjectDetailsPanelBase::ContextMenuTaskAvailableToggled() {}
void ProjectDetailsPanelBase::ContextMenuTaskClosedToggled() {}
void ProjectDetailsPanelBase::ContextMenuTaskSuspendedToggled() {}
void ProjectDetailsPanelBase::ContextMenuTaskWaitingOnDependencyToggled() {}
void ProjectDetailsPanelBase::ContextMenuTaskWaitingOnFormSubmissionToggled() {}
void ProjectDetailsPanelBase::ReactivateTask() {}
// Receives the page widget and not its index, so a page can be recognised by comparing with
// members such as tab_3 or tabs, independent of its position. The pointer may be null when no tab
// is current.
void ProjectDetailsPanelBase::ProjectDetailsTabCurrentChanged(QWidget*) {}
void ProjectDetailsPanelBase::actionListDoubleClicked(LegacyListViewItem*) {}
void ProjectDetailsPanelBase::BudgetListMouseButtonClicked(int, LegacyListViewItem*, QPoint const&, int) {}
// Runs for each value change the date field reports, as the time slot below does for the time
// field; the two parts of the due date arrive separately.
void ProjectDetailsPanelBase::ProjectDueDateValueChanged(QDate const&) {}
void ProjectDetailsPanelBase::ProjectDueTimeValueChanged(QTime const&) {}
void ProjectDetailsPanelBase::NumDaysFromStartTextChanged(QString const&) {}
void ProjectDetailsPanelBase::projectCancelClicked() {}
void ProjectDetailsPanelBase::projectTaskListDoubleClicked(LegacyListViewItem*) {}
void ProjectDetailsPanelBase::printNotesClicked() {}
void ProjectDetailsPanelBase::saveAsClicked() {}
void ProjectDetailsPanelBase::setPriorityTop() {}
void ProjectDetailsPanelBase::setPriorityNormal() {}
void ProjectDetailsPanelBase::setPriorityLow() {}
void ProjectDetailsPanelBase::setPriorityBottom() {}
// Called from the lambda in connectOtherPages with the address of the link clicked in the note
// display. Since the browser does not follow links itself, whatever should happen on a click has
// to be done in this method.
void ProjectDetailsPanelBase::openLink(QString const&) {}
void ProjectDetailsPanelBase::ActionCopyClicked() {}
