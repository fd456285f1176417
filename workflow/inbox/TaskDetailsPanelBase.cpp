/*
 * Builds the task editor's form as four tab pages, gives it its texts and wires its signals to
 * handlers that do nothing here. The small helpers at the top create, name and place one widget
 * each, and the constructor uses them to fill each page row by row. It then calls languageChange
 * for the texts, sizes the form and connects the signals last, so filling in the texts triggers no
 * handler. The behaviour comes from a derived class such as TaskDetailsPanel, which defines its
 * own handlers and works directly on the widgets and layouts kept as members.
 */
#include "workflow/inbox/TaskDetailsPanelBase.h"

#include "controls/ProgramResourceDocument.h"
#include "workflow/inbox/NoteListView.h"
#include "workflow/inbox/TimeFormParts.h"
#include "workflow/templates/ActionListView.h"

#include "controls/LegacyListView.h"
#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>

namespace {

// Returns the pointer with its own type, so an object can be created, named and assigned in one
// expression. It serves layouts as well as widgets, since both are QObjects.
template <class Widget>
Widget* detailsNamed(Widget* widget, char const* name)
{
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Creates the label without text; languageChange supplies it. A minimumWidth of 0 leaves the
// label's minimum size alone.
QLabel* detailsLabel(QWidget* parent, QBoxLayout* row, char const* name, int minimumWidth = 0)
{
  auto* const label = detailsNamed(new QLabel(parent), name);
  if (minimumWidth)
    label->setMinimumSize(minimumWidth, 0);
  row->addWidget(label);
  return label;
}

// The width is only the preferred one: the item grows sideways and pushes its neighbours apart.
// Its height of 20 counts towards the row even when the row's widgets are hidden, so hiding a
// whole row means shrinking its spacers too. The row takes ownership of the item.
void detailsSpacer(QBoxLayout* row, int width = 20)
{
  row->addItem(new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

// Keeps the toolbar buttons at one height of 25, and 70 wide at most unless the caller allows
// more. Calling setMaximumSize again on the returned button replaces both limits.
QPushButton* detailsButton(QWidget* parent, QHBoxLayout* row, char const* name, char const* picture,
                           int maximumWidth = 70)
{
  auto* const button = TimeFormButton(parent, row, name, picture);
  button->setMaximumSize(maximumWidth, 25);
  return button;
}

QLineEdit* detailsLineEdit(QWidget* parent, QBoxLayout* row, char const* name)
{
  auto* const field = detailsNamed(new QLineEdit(parent), name);
  field->setFrame(true);
  row->addWidget(field);
  return field;
}

// Passing the page to the layout's constructor installs the layout on it, so a page must go
// through here once only.
QVBoxLayout* detailsPageLayout(QWidget* page, char const* name)
{
  auto* const layout = detailsNamed(new QVBoxLayout(page), name);
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);
  return layout;
}

// Unlike a page layout, this one has no parent yet. The caller must add it to another layout,
// which then owns it and gives its widgets their place.
QVBoxLayout* detailsColumn(char const* name)
{
  auto* const column = detailsNamed(new QVBoxLayout(), name);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  return column;
}

QtTimeEdit* detailsTimeEdit(QWidget* parent, QBoxLayout* row, char const* name)
{
  // The time edit shows hours, minutes and seconds, with AM/PM where the locale's times do.
  auto* const field = new QtTimeEdit(parent, name);
  row->addWidget(field);
  return field;
}

// Sets the headings by index, so the columns must already exist and the labels must follow the
// order in which they were added. The constructor therefore adds the columns before it calls
// languageChange.
void detailsColumnTexts(LegacyListView* list, QStringList const& labels)
{
  for (int column = 0; column < labels.size(); ++column)
    list->setColumnText(column, labels[column]);
}

} // namespace

// The order of the steps matters: all widgets first, then the texts, then the size, then the
// connections. Each widget gets a Qt parent on creation, and within a row or page the order of the
// add calls is the order on screen.
TaskDetailsPanelBase::TaskDetailsPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  // A null name falls back to the class name, so the object is never left unnamed.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TaskDetailsPanelBase"));

  TaskDetailsPanelBaseLayout = detailsNamed(new QVBoxLayout(this), "TaskDetailsPanelBaseLayout");
  TaskDetailsPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  TaskDetailsPanelBaseLayout->setSpacing(6);
  mTaskAdvancedTab = detailsNamed(new QTabWidget(this), "mTaskAdvancedTab");
  // The tab widget takes the focus by mouse only, so the Tab key goes on to the fields.
  mTaskAdvancedTab->setFocusPolicy(Qt::ClickFocus);
  TaskDetailsPanelBaseLayout->addWidget(mTaskAdvancedTab);

  // General.
  tab = detailsNamed(new QWidget(mTaskAdvancedTab), "tab");
  tabLayout = detailsPageLayout(tab, "tabLayout");

  // The pattern for the rows below: make the row, fill it from left to right, then add it to the
  // page.
  mBasicInfoLayout = TimeFormRow("mBasicInfoLayout");
  mBasicInfoText = detailsLabel(tab, mBasicInfoLayout, "mBasicInfoText");
  // A palette is changed on a copy, and the label shows the new colour only once the copy is set
  // back.
  QPalette blue = mBasicInfoText->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  mBasicInfoText->setPalette(blue);
  detailsSpacer(mBasicInfoLayout);
  tabLayout->addLayout(mBasicInfoLayout);

  layout20 = TimeFormRow("layout20");
  TextLabel6 = detailsLabel(tab, layout20, "TextLabel6", 60);
  mTaskName = detailsLineEdit(tab, layout20, "mTaskName");
  // Applies to text set by code as well: a longer name is cut to its first 300 characters.
  mTaskName->setMaxLength(300);
  mQuickTaskAddTo = detailsLabel(tab, layout20, "mQuickTaskAddTo");
  // Gets its two entries in languageChange, since they are translated texts.
  mQuickTaskProject = detailsNamed(new QComboBox(tab), "mQuickTaskProject");
  mQuickTaskProject->setEditable(false);
  layout20->addWidget(mQuickTaskProject);
  tabLayout->addLayout(layout20);

  TextLabel7 = detailsNamed(new QLabel(tab), "TextLabel7");
  TextLabel7->setMinimumSize(60, 0);
  TextLabel7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  tabLayout->addWidget(TextLabel7);

  // Only an empty frame at this point; it gets no layout or content in this class.
  mNotesTextPanel = detailsNamed(new QGroupBox(tab), "mNotesTextPanel");
  tabLayout->addWidget(mNotesTextPanel);

  layout18 = TimeFormRow("layout18");
  mAssignGroup = detailsNamed(new QGroupBox(tab), "mAssignGroup");
  mAssignGroupLayout = FormGroupContents<QVBoxLayout>(mAssignGroup, 6, 11, "mAssignGroupLayout");
  // Layout15 and Layout51 are members because TaskDetailsPanel walks through their items and
  // shrinks the spacers when there is no project. A spacer added to either row is resized there
  // too.
  Layout15 = TimeFormRow("Layout15");
  // Its parent is mAssignGroup, while the assignee choices are placed inside mTaskTransferGroup.
  // Qt makes radio buttons exclusive only among those with the same parent, so the two sets have
  // to be kept in step by code.
  mTaskAssignmentSelectPrevTaskCheck =
    detailsNamed(new QRadioButton(mAssignGroup), "mTaskAssignmentSelectPrevTaskCheck");
  mTaskAssignmentSelectPrevTaskCheck->setFocusPolicy(Qt::StrongFocus);
  mTaskAssignmentSelectPrevTaskCheck->setChecked(false);
  Layout15->addWidget(mTaskAssignmentSelectPrevTaskCheck);
  detailsSpacer(Layout15);
  // Allowed 200 wide instead of 70 because it later shows the name of the chosen task.
  mTaskAssignmentSelectPrevTaskButton =
    detailsButton(mAssignGroup, Layout15, "mTaskAssignmentSelectPrevTaskButton", "redCheck.png", 200);
  mTaskAssignmentSelectPrevTaskButton->setFocusPolicy(Qt::StrongFocus);
  mAssignGroupLayout->addLayout(Layout15);
  Layout51 = TimeFormRow("Layout51");
  mAssignmentORtext = detailsLabel(mAssignGroup, Layout51, "mAssignmentORtext");
  QFont bold = mAssignmentORtext->font();
  bold.setPointSize(10);
  bold.setWeight(QFont::Bold);
  mAssignmentORtext->setFont(bold);
  detailsSpacer(Layout51);
  mAssignGroupLayout->addLayout(Layout51);
  // An empty holder into which TaskDetailsPanel puts its assignee panel, below the same-as choice
  // and the "OR" label.
  mTaskTransferGroup = detailsNamed(new QGroupBox(mAssignGroup), "mTaskTransferGroup");
  mAssignGroupLayout->addWidget(mTaskTransferGroup);
  layout18->addWidget(mAssignGroup);

  mOtherTaskSettingsGroup = detailsNamed(new QGroupBox(tab), "mOtherTaskSettingsGroup");
  mOtherTaskSettingsGroupLayout =
    FormGroupContents<QVBoxLayout>(mOtherTaskSettingsGroup, 6, 11, "mOtherTaskSettingsGroupLayout");
  // A short name for the parent of all the fields in the right-hand group.
  QWidget* const other = mOtherTaskSettingsGroup;
  Layout39 = TimeFormRow("Layout39");
  mEstimatedTimeInHoursText = detailsLabel(other, Layout39, "mEstimatedTimeInHoursText");
  detailsSpacer(Layout39);
  mEstimatedTimeInHours = detailsLineEdit(other, Layout39, "mEstimatedTimeInHours");
  // Only the width is limited in practice; the height limit is far above what the row gives the
  // field.
  mEstimatedTimeInHours->setMaximumSize(40, 32767);
  mOtherTaskSettingsGroupLayout->addLayout(Layout39);

  mStatusLayout = TimeFormRow("mStatusLayout");
  mTaskStatusText = detailsLabel(other, mStatusLayout, "mTaskStatusText");
  detailsSpacer(mStatusLayout);
  mTaskStatus = detailsNamed(new QComboBox(other), "mTaskStatus");
  mTaskStatus->setEditable(false);
  mStatusLayout->addWidget(mTaskStatus);
  mOtherTaskSettingsGroupLayout->addLayout(mStatusLayout);

  mPriorityLayout = TimeFormRow("mPriorityLayout");
  mTaskPriorityText = detailsLabel(other, mPriorityLayout, "mTaskPriorityText", 60);
  detailsSpacer(mPriorityLayout);
  mTaskPriority = detailsNamed(new QComboBox(other), "mTaskPriority");
  mTaskPriority->setEditable(false);
  mPriorityLayout->addWidget(mTaskPriority);
  mOtherTaskSettingsGroupLayout->addLayout(mPriorityLayout);

  mCreationDateLayout = TimeFormRow("mCreationDateLayout");
  mTaskCreationDateText = detailsLabel(other, mCreationDateLayout, "mTaskCreationDateText");
  detailsSpacer(mCreationDateLayout);
  // Starts with today's date and is disabled, so it only displays. Code can still set the date of
  // an existing task.
  mTaskCreationDate = new QtDateEdit(other, "mTaskCreationDate", FormToday());
  mTaskCreationDate->setEnabled(false);
  mCreationDateLayout->addWidget(mTaskCreationDate);
  mTaskCreationTime = detailsTimeEdit(other, mCreationDateLayout, "mTaskCreationTime");
  mTaskCreationTime->setEnabled(false);
  mOtherTaskSettingsGroupLayout->addLayout(mCreationDateLayout);

  // The due date block has two columns: layout16 on the left with the label, and layout21 on the
  // right with two rows, date and time above the days from the project's start.
  layout17 = TimeFormRow("layout17");
  layout16 = detailsColumn("layout16");
  mTaskDueDateText = detailsLabel(other, layout16, "mTaskDueDateText");
  mTaskDueDateText->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  layout17->addLayout(layout16);
  layout21 = detailsColumn("layout21");
  mTaskDueDateLayout = TimeFormRow("mTaskDueDateLayout");
  // This preferred width of 30 and the 40 in the next row set the two rows in by different
  // amounts, which only shows while the form is narrow, since both spacers grow.
  detailsSpacer(mTaskDueDateLayout, 30);
  mTaskDueDate = new QtDateEdit(other, "mTaskDueDate", FormToday());
  mTaskDueDateLayout->addWidget(mTaskDueDate);
  mTaskDueTime = detailsTimeEdit(other, mTaskDueDateLayout, "mTaskDueTime");
  layout21->addLayout(mTaskDueDateLayout);
  mNumDaysFromStartLayout = TimeFormRow("mNumDaysFromStartLayout");
  detailsSpacer(mNumDaysFromStartLayout, 40);
  mNumDaysFromStart = detailsLineEdit(other, mNumDaysFromStartLayout, "mNumDaysFromStart");
  mNumDaysFromStart->setMaximumSize(40, 32767);
  mDaysAfterStartOfProjectText = detailsLabel(other, mNumDaysFromStartLayout, "mDaysAfterStartOfProjectText");
  layout21->addLayout(mNumDaysFromStartLayout);
  layout17->addLayout(layout21);
  mOtherTaskSettingsGroupLayout->addLayout(layout17);
  // Added after the assignment group, so the settings stand to its right in the same row.
  layout18->addWidget(mOtherTaskSettingsGroup);
  tabLayout->addLayout(layout18);
  // The title is left empty here and for the other pages; languageChange finds each page again and
  // names it.
  mTaskAdvancedTab->addTab(tab, QString());

  // Documents/Related Items.
  tab_2 = detailsNamed(new QWidget(mTaskAdvancedTab), "tab_2");
  tabLayout_2 = detailsPageLayout(tab_2, "tabLayout_2");
  // A framed holder without content of its own; it takes up the whole second page.
  mDigitalFileFrame = detailsNamed(new QFrame(tab_2), "mDigitalFileFrame");
  mDigitalFileFrame->setFrameShape(QFrame::StyledPanel);
  mDigitalFileFrame->setFrameShadow(QFrame::Raised);
  tabLayout_2->addWidget(mDigitalFileFrame);
  mTaskAdvancedTab->addTab(tab_2, QString());

  // Action Scheduler.
  tab_3 = detailsNamed(new QWidget(mTaskAdvancedTab), "tab_3");
  tabLayout_3 = detailsPageLayout(tab_3, "tabLayout_3");
  Layout99 = TimeFormRow("Layout99");
  mActionCut = detailsButton(tab_3, Layout99, "mActionCut", "cut.png");
  mActionCopy = detailsButton(tab_3, Layout99, "mActionCopy", "copy.png");
  mActionPaste = detailsButton(tab_3, Layout99, "mActionPaste", "paste.png");
  detailsSpacer(Layout99);
  // A vertical line that sets the clipboard buttons apart from those that create, edit and delete
  // actions.
  Line4 = detailsNamed(new QFrame(tab_3), "Line4");
  Line4->setFrameShape(QFrame::VLine);
  Line4->setFrameShadow(QFrame::Sunken);
  Layout99->addWidget(Line4);
  ActionSchedulerNew = detailsButton(tab_3, Layout99, "ActionSchedulerNew", "newAction.png");
  ActionSchedulerNew->setMinimumSize(0, 28);
  // The maximum set after the minimum wins: the button stays 25 high.
  ActionSchedulerNew->setMaximumSize(70, 25);
  mActionSchedulerDetails = detailsButton(tab_3, Layout99, "mActionSchedulerDetails", "editAction.png");
  mActionDelete = detailsButton(tab_3, Layout99, "mActionDelete", "delete.png");
  detailsSpacer(Layout99);
  tabLayout_3->addLayout(Layout99);
  // Both headings are set here and again in languageChange. The calls here create the columns, the
  // later ones only replace their texts.
  mActionList = new ActionListView(tab_3, "mActionList");
  mActionList->addColumn(tr("When"));
  mActionList->addColumn(tr("Perform This Action"));
  mActionList->setSelectionMode(LegacyListView::Extended);
  mActionList->setAllColumnsShowFocus(true);
  mActionList->setShowSortIndicator(true);
  mActionList->setRootIsDecorated(false);
  tabLayout_3->addWidget(mActionList);
  mTaskAdvancedTab->addTab(tab_3, QString());

  // Progress/Notes.
  tab_4 = detailsNamed(new QWidget(mTaskAdvancedTab), "tab_4");
  tabLayout_4 = detailsPageLayout(tab_4, "tabLayout_4");
  layout50 = TimeFormRow("layout50");
  mNewNoteButton = detailsButton(tab_4, layout50, "mNewNoteButton", "newDuviZovi.png");
  mPrintButton = detailsButton(tab_4, layout50, "mPrintButton", "print.png");
  // The width is left practically open, unlike the 70 of its neighbours, while the height stays at
  // 25.
  mSaveAs = detailsButton(tab_4, layout50, "mSaveAs", "save.png", 32767);
  // The large preferred width keeps the three buttons together at the left edge.
  detailsSpacer(layout50, 520);
  tabLayout_4->addLayout(layout50);
  // Stacks the list above the display and lets the user move the border between them.
  mTaskNotesSplitter = detailsNamed(new QSplitter(Qt::Vertical, tab_4), "mTaskNotesSplitter");
  mTaskNotesList = new NoteListView(mTaskNotesSplitter, "mTaskNotesList");
  // The order must match the list of labels in languageChange, which names the columns by index.
  for (QString const& label : {tr("Date"), tr("Type"), tr("Comments"), tr("Time Spent (0.0 total)"), tr("Resource")})
    mTaskNotesList->addColumn(label);
  mTaskNotesList->setSelectionMode(LegacyListView::Multi);
  mTaskNotesList->setAllColumnsShowFocus(true);
  mTaskNotesList->setShowSortIndicator(true);
  mTaskNotesList->setRootIsDecorated(true);
  // The list already has the splitter as its parent; adding the list first and the display after
  // it fixes which one is on top.
  mTaskNotesSplitter->addWidget(mTaskNotesList);
  mTaskDetailsNoteDisplay = detailsNamed(new QTextBrowser(mTaskNotesSplitter), "mTaskDetailsNoteDisplay");
  ProgramResourceDocument::InstallIn(mTaskDetailsNoteDisplay);
  // The grey background marks the display as something to read, not to type in. As with the label
  // above, the changed copy has to be set back.
  QPalette grey = mTaskDetailsNoteDisplay->palette();
  grey.setColor(QPalette::Base, QColor(212, 208, 200));
  mTaskDetailsNoteDisplay->setPalette(grey);
  mTaskDetailsNoteDisplay->setReadOnly(true);
  // A link in a note is handed to openLink and never followed inside the browser.
  mTaskDetailsNoteDisplay->setOpenLinks(false);
  mTaskNotesSplitter->addWidget(mTaskDetailsNoteDisplay);
  tabLayout_4->addWidget(mTaskNotesSplitter);
  mTaskAdvancedTab->addTab(tab_4, QString());

  // Must come after the last widget is made, since it uses them all, and before the connections,
  // since clearing the task name or filling the project list would otherwise count as a change.
  languageChange();
  // The larger value wins in each direction: a minimum hint of 600 by 300 would give 600 by 386.
  // The hint depends on the texts, so they have to be set by now.
  resize(QSize(564, 386).expandedTo(minimumSizeHint()));

  using Panel = TaskDetailsPanelBase;
  // clicked reports the user's clicks but not a setChecked from code. Code that checks this button
  // itself must therefore also call the handler, as TaskDetailsPanel does when it shows a stored
  // assignee.
  connect(mTaskAssignmentSelectPrevTaskCheck, &QRadioButton::clicked, this,
          &Panel::taskAssignmentSelectPrevTaskCheckClicked);
  connect(mTaskAssignmentSelectPrevTaskButton, &QPushButton::clicked, this,
          &Panel::taskAssignmentSelectPrevTaskButtonClicked);
  // activated is sent only when the user picks an entry, so setting the status from code does not
  // reach the handler.
  connect(mTaskStatus, &QComboBox::activated, this, &Panel::taskStatusActivated);
  // textChanged is also sent when code sets the text, so the handler must be prepared to run while
  // a task is being loaded.
  connect(mNumDaysFromStart, &QLineEdit::textChanged, this, &Panel::numDaysFromStartTextChanged);
  connect(mActionCut, &QPushButton::clicked, this, &Panel::actionCutClicked);
  connect(mActionCopy, &QPushButton::clicked, this, &Panel::actionCopyClicked);
  connect(mActionPaste, &QPushButton::clicked, this, &Panel::actionPasteClicked);
  connect(ActionSchedulerNew, &QPushButton::clicked, this, &Panel::actionSchedulerNewClicked);
  connect(mActionSchedulerDetails, &QPushButton::clicked, this, &Panel::actionSchedulerDetailsClicked);
  connect(mActionDelete, &QPushButton::clicked, this, &Panel::actionDeleteClicked);
  connect(mActionList, &LegacyListView::contextMenuRequested, this, &Panel::actionListContextMenuRequested);
  // The signal name has several overloads, so the wanted one must be picked by its arguments; the
  // same goes for selectionChanged below.
  connect(mActionList, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &Panel::actionListDoubleClicked);
  connect(mActionList, qOverload<>(&LegacyListView::selectionChanged), this, &Panel::actionListSelectionChanged);
  connect(mNewNoteButton, &QPushButton::clicked, this, &Panel::newNoteButtonClicked);
  connect(mPrintButton, &QPushButton::clicked, this, &Panel::printButtonClicked);
  connect(mSaveAs, &QPushButton::clicked, this, &Panel::saveAsClicked);
  connect(mTaskNotesList, &LegacyListView::contextMenuRequested, this, &Panel::taskNotesListContextMenuRequested);
  connect(mTaskNotesList, qOverload<>(&LegacyListView::selectionChanged), this,
          &Panel::taskNotesListSelectionChanged);
  connect(mTaskName, &QLineEdit::textChanged, this, &Panel::taskNameTextChanged);
  // Qt reports an index, which the lambda turns into the page itself. Handlers can then compare
  // pages and do not depend on the order of the tabs. The page is null when no tab is left, as the
  // index is then -1.
  connect(mTaskAdvancedTab, &QTabWidget::currentChanged, this,
          [this](int index) { taskAdvancedTabCurrentChanged(mTaskAdvancedTab->widget(index)); });
  // Works together with setOpenLinks(false) above: the browser only reports the click, and the
  // handler gets the link as text.
  connect(mTaskDetailsNoteDisplay, &QTextBrowser::anchorClicked, this,
          [this](QUrl const& link) { openLink(link.toString()); });
  // Like textChanged, this is also sent when code sets a new time, not only when the user edits
  // it.
  connect(mTaskDueTime, &QTimeEdit::timeChanged, this, &Panel::taskDueTimeValueChanged);
  connect(mTaskDueDate, &QtDateEdit::valueChanged, this, &Panel::taskDueDateValueChanged);
}

// Nothing is deleted by hand, because the widgets and layouts belong to their Qt parents and go
// with them.
TaskDetailsPanelBase::~TaskDetailsPanelBase() = default;

// Sets all texts again in the current language. It also resets content: the task name and the note
// display are emptied, the project choice is rebuilt, and the same-as button shows "Select" again
// in place of a task's name. A call on a form in use must therefore be followed by loading those
// values again.
void TaskDetailsPanelBase::languageChange()
{
  setWindowTitle(tr("TaskDetailsPanelBase"));
  mTaskAdvancedTab->setWhatsThis(
    tr("If desired, enter any contact reminder or explanatory notes to be viewed in this screen. These notes remain "
       "in this field and are not delivered to the contact person.\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\nInput in this "
       "field is optional."));
  mBasicInfoText->setText(tr("Enter basic task information"));
  mBasicInfoText->setWhatsThis(tr("Enter the task information in the fields below."));
  TextLabel6->setText(tr("Name:"));
  TextLabel6->setWhatsThis(tr("Enter the task name in the next field."));
  // Starts the field empty; after construction this also sends textChanged if there was a name.
  mTaskName->setText(QString());
  mTaskName->setWhatsThis(
    tr("Enter the name of the task.  This name will act as a reference for the task and will be displayed on any "
       "list that includes tasks.  For example, the task name is displayed on the Project Details screen and the "
       "Inbox screen, to name a few."));
  mQuickTaskAddTo->setText(tr("Add To:"));
  // Without the clear, each further call would add the two entries again. After it the first
  // entry, "New Project", is the current one.
  mQuickTaskProject->clear();
  mQuickTaskProject->addItem(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("startProject.png"))), tr("New Project"));
  mQuickTaskProject->addItem(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("project.png"))), tr("Selected Project"));
  mQuickTaskProject->setWhatsThis(
    tr("<html>\nThe <b>Quick Task</b> feature allows you to add a new task to an existing project or to a new "
       "project while in your Inbox.  If you wish to add the task to an existing project, select a task in the upper "
       "panel - your quick task will be added to the project of the selected task.  To add a task enter the task "
       "name, due date, estimated hours, priority status, and associated project information in the respective "
       "fields then click the <b>Go</b> button.\n</html>"));
  TextLabel7->setText(tr("Description:"));
  TextLabel7->setWhatsThis(tr("Enter the task description in the next field."));
  mNotesTextPanel->setWhatsThis(
    tr("Enter a thorough description of the task.<br><br>Provide an explanation that allows the \"assigned to\" "
       "individual to understand the details of the task."));
  // Shared by the group and the "OR" label, which have no help of their own and point to the
  // single fields.
  QString const assignmentHelp =
    tr("Refer to the context-senstive help for the individual fields for information on task assignment.");
  mAssignGroup->setTitle(tr("Select which group or individual to assign task to"));
  mAssignGroup->setWhatsThis(assignmentHelp);
  mTaskAssignmentSelectPrevTaskCheck->setText(tr("Same as Previous Task"));
  mTaskAssignmentSelectPrevTaskCheck->setWhatsThis(
    tr("Click here to assign this task in the same manner (same settings) as a previous task that is associated "
       "with this project.<BR><BR>\n\n\n\n\n\n\n\n\nConsider using this assignment when a project consists of a "
       "sequence of tasks that are dependent upon the previous task being completed and the first task is assigned "
       "to a Group. For example, if Maria claims the first task from her Group Inbox, the subsequent and dependent "
       "tasks will automatically flow to her Inbox and maintain workflow continuity.<BR><BR>   Use the \"Select\" "
       "button to select the previous task."));
  mTaskAssignmentSelectPrevTaskButton->setText(tr("&Select"));
  // Has to follow setText, because setting a button's text replaces its shortcut with the one
  // marked by '&' or clears it.
  mTaskAssignmentSelectPrevTaskButton->setShortcut(QKeySequence(tr("Alt+S")));
  mTaskAssignmentSelectPrevTaskButton->setWhatsThis(
    tr("If  \"Same Assignment as Previous Task\" has been selected in the previoius field, select the previous task "
       "for the task assignment here."));
  mAssignmentORtext->setText(tr("OR"));
  mAssignmentORtext->setWhatsThis(assignmentHelp);
  // Filler text for a frame that holds nothing until the assignee panel is put in.
  mTaskTransferGroup->setTitle(tr("Replace this widget with task assignment panel"));
  mOtherTaskSettingsGroup->setTitle(tr("Other Task Settings"));
  mOtherTaskSettingsGroup->setWhatsThis(
    tr("Refer to the context-sensitive help for the individual fields for information on task settings."));
  mEstimatedTimeInHoursText->setText(tr("Estimated Hours for Completion:"));
  mEstimatedTimeInHoursText->setWhatsThis(
    tr("Enter the estimated hours required for the completion of this task in the next field."));
  mEstimatedTimeInHours->setWhatsThis(tr("Enter the estimated number of hours for the completion of this task."));
  mTaskStatusText->setText(tr("Status:"));
  mTaskStatusText->setWhatsThis(tr("The task status is displayed in the next field."));
  mTaskStatus->setWhatsThis(
    tr("This field is read only.  The status of the task is determined by the assigment selection in the task "
       "detail General tab,  and also whether the work on the task in completed, or if the task has been "
       "suspended."));
  mTaskPriorityText->setText(tr("Priority:"));
  mTaskPriorityText->setWhatsThis(tr("Select the priority of this task in the next field."));
  mTaskPriority->setWhatsThis(
    tr("Select  the priority level of  this task.  When viewing the details of an existing task, this field is "
       "read-only."));
  mTaskCreationDateText->setText(tr("Creation:"));
  mTaskCreationDateText->setWhatsThis(
    tr("The creation date fields are read-only and default to the current date of your computer system."));
  // One text for both the date and the time, so the two fields cannot come to say different
  // things.
  QString const creationHelp =
    tr("This field is read-only and defaults to the current date and time of your computer system.");
  mTaskCreationDate->setWhatsThis(creationHelp);
  mTaskCreationTime->setWhatsThis(creationHelp);
  mTaskDueDateText->setText(tr("Due:"));
  mTaskDueDateText->setWhatsThis(tr("Enter the due date and time in the next fields."));
  // Comes from the shared form helpers and serves the due date and the due time alike.
  QString const dueHelp = FormDueDateHelp();
  mTaskDueDate->setWhatsThis(dueHelp);
  mTaskDueTime->setWhatsThis(dueHelp);
  mNumDaysFromStart->setWhatsThis(
    tr("Enter the number of days after the start of the project that is the due date for this task.  If viewing the "
       "details of an existing task, this field is read-only."));
  mDaysAfterStartOfProjectText->setText(tr("days after start of project"));

  // Appended to the help of the paste, new and details buttons; cut, copy and delete go without
  // it.
  QString const projectLevelOnly =
    tr("This button will be disabled if you are viewing this dialog from the Inbox or Group Inbox. Actions can only "
       "be added/modified at the Project level (Project Details Dialog).");
  // Kept out of tr because it holds no words to translate. In help with HTML tags a run of line
  // breaks shows as a single space, so the visible gaps there come from the <BR> tags.
  QString const breaks = QStringLiteral("\n\n\n\n\n\n\n\n\n");
  mActionCut->setText(tr("Cut"));
  // These three texts mark no letter with '&', so setText leaves the buttons without a shortcut
  // and it must be set afterwards each time.
  mActionCut->setShortcut(QKeySequence(tr("Ctrl+X")));
  mActionCut->setWhatsThis(
    tr("Click here to <b>Cut</b> the selected item from the list below and place it on the clipboard."));
  mActionCopy->setText(tr("Copy"));
  mActionCopy->setShortcut(QKeySequence(tr("Ctrl+C")));
  mActionCopy->setWhatsThis(tr("Click here to <b>Copy</b> the selected item from the list below onto the clipboard."));
  mActionPaste->setText(tr("Paste"));
  mActionPaste->setShortcut(QKeySequence(tr("Ctrl+V")));
  mActionPaste->setWhatsThis(
    tr("Click here to <b>Paste</b> the selected item from the clipboard to the list below.") + breaks +
    QStringLiteral("<BR><BR>") + breaks + projectLevelOnly);
  // Shares Alt+N with the new-note button. The two are on different pages, and a button on a
  // hidden page does not react to its shortcut.
  ActionSchedulerNew->setText(tr("&New..."));
  ActionSchedulerNew->setWhatsThis(
    tr("Click here to <b>add a new Action</b> to this task. The new action will be included on the list below.") +
    QStringLiteral("<BR><BR>") + breaks + projectLevelOnly);
  mActionSchedulerDetails->setText(tr("&Details"));
  mActionSchedulerDetails->setWhatsThis(
    tr("Click here to <b>view the details of or edit an existing Action</b> for this task. <br><br>Click to select "
       "the specific action from the list below then click this toolbar icon.") +
    breaks + QStringLiteral("<BR><BR>") + breaks + projectLevelOnly);
  // The marked letter is the "l" because "&Details" beside it already uses Alt+D.
  mActionDelete->setText(tr("De&lete"));
  mActionDelete->setWhatsThis(
    tr("Click here to <b>delete an existing Action</b> for this task.<br><br>Click to select the specific action from "
       "the list below then click this toolbar icon."));
  // Index 0 is "When" and index 1 "Perform This Action", in the order the constructor added them.
  detailsColumnTexts(mActionList, {tr("When"), tr("Perform This Action")});
  mActionList->setWhatsThis(
    tr("This field displays the existing <b>Actions</b> for this task.  An icon specific to the type of action or a "
       "completed action will be displayed as a visual cue for each action on the list.<br><br>The list includes the "
       "action and the time frame for the action."));

  mNewNoteButton->setText(tr("&New"));
  mNewNoteButton->setWhatsThis(
    tr("Click here to access the Record Time Spent screen and to add a new note.  Type the note in the bottom portion "
       "of the Record Time Spent screen.  The new note is automatically added to the list below and will include the "
       "date and the name of the individual that entered the note."));
  mPrintButton->setText(tr("&Print"));
  mPrintButton->setWhatsThis(tr("Click here to print a copy of the selected progress note(s) for this task."));
  mSaveAs->setText(tr("&Save As..."));
  mSaveAs->setWhatsThis(tr("Click here to save a copy of the selected progress note(s) to a file."));
  // The fourth heading goes back to a total of 0.0, so a total shown there has to be written again
  // after this call.
  detailsColumnTexts(mTaskNotesList,
                     {tr("Date"), tr("Type"), tr("Comments"), tr("Time Spent (0.0 total)"), tr("Resource")});
  // This help has no HTML tags, so here the line breaks do show as empty lines between the two
  // parts.
  mTaskNotesList->setWhatsThis(
    tr("This field displays a list of the progress notes, comments, and a history of this project.") + breaks +
    QStringLiteral(" ") + breaks +
    tr("To view the entire text of one or more of the listings in this field, click to select the specific "
       "listing(s) and read the text in the field below."));
  mTaskDetailsNoteDisplay->setText(QString());
  mTaskDetailsNoteDisplay->setWhatsThis(
    tr("This field is a viewing area for the entire text of a progress note(s) that has been selected in the list "
       "above."));

  // Pages are found by pointer and not by a fixed number, so each title stays with its page if
  // tabs are moved. For a page taken out of the widget indexOf gives -1 and the title is ignored.
  mTaskAdvancedTab->setTabText(mTaskAdvancedTab->indexOf(tab), tr("General"));
  mTaskAdvancedTab->setTabText(mTaskAdvancedTab->indexOf(tab_2), tr("Documents/Related Items"));
  mTaskAdvancedTab->setTabText(mTaskAdvancedTab->indexOf(tab_3), tr("Action Scheduler"));
  mTaskAdvancedTab->setTabText(mTaskAdvancedTab->indexOf(tab_4), tr("Progress/Notes"));
}

// The handlers from here on are empty so that the form works with any part of them left out.
// TaskDetailsPanel defines its own for this one and the next.
void TaskDetailsPanelBase::taskAssignmentSelectPrevTaskCheckClicked() {}
void TaskDetailsPanelBase::taskAssignmentSelectPrevTaskButtonClicked() {}
void TaskDetailsPanelBase::taskStatusActivated(int) {}
void TaskDetailsPanelBase::taskDueDateValueChanged(QDate const&) {}
void TaskDetailsPanelBase::taskDueTimeValueChanged(QTime const&) {}
// Receives the raw text, which may be empty or not a number, since the field has no validator.
void TaskDetailsPanelBase::numDaysFromStartTextChanged(QString const&) {}
void TaskDetailsPanelBase::actionCutClicked() {}
void TaskDetailsPanelBase::actionCopyClicked() {}
void TaskDetailsPanelBase::actionPasteClicked() {}
void TaskDetailsPanelBase::actionSchedulerNewClicked() {}
void TaskDetailsPanelBase::actionSchedulerDetailsClicked() {}
void TaskDetailsPanelBase::actionDeleteClicked() {}
void TaskDetailsPanelBase::actionListContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void TaskDetailsPanelBase::actionListDoubleClicked(LegacyListViewItem*) {}
void TaskDetailsPanelBase::actionListSelectionChanged() {}
void TaskDetailsPanelBase::newNoteButtonClicked() {}
void TaskDetailsPanelBase::printButtonClicked() {}
void TaskDetailsPanelBase::saveAsClicked() {}
void TaskDetailsPanelBase::taskNotesListContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void TaskDetailsPanelBase::taskNotesListSelectionChanged() {}
void TaskDetailsPanelBase::taskNameTextChanged(QString const&) {}
// Receives the page now in front, or null when there is none, so an override should test it before
// use.
void TaskDetailsPanelBase::taskAdvancedTabCurrentChanged(QWidget*) {}
// Without an override a click on a link in a note has no effect, because the browser itself does
// not follow it.
void TaskDetailsPanelBase::openLink(QString const&) {}
