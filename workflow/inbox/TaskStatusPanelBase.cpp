/*
 * Builds a form of three stacked boxes, for the status, the transfer, and the notes with time and
 * reminder, and reports what the user does through virtual slots that are empty here. Small
 * helpers create, name and place the repeated widgets. The constructor fills the texts through
 * languageChange and only afterwards connects signals and sets the tab order, so the initial
 * checks trigger no slot. Two inner boxes stay empty as placeholders for a subclass to fill, and
 * the subclass also decides which fields a choice disables.
 */
#include "workflow/inbox/TaskStatusPanelBase.h"

#include "workflow/inbox/TimeFormParts.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpacerItem>

namespace {

// Returns the widget with its own type, so that it can be created, named and stored in one
// expression.
template <class Widget>
Widget* statusNamed(Widget* widget, char const* name)
{
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The group is both the button's parent and its button group; the row only places it. With sized,
// a minimum width of 80 keeps short captions evenly spaced.
QRadioButton* statusRadioButton(QtButtonGroup* group, QHBoxLayout* row, char const* name, bool sized)
{
  auto* const button = statusNamed(new QRadioButton(group), name);
  if (sized)
    button->setMinimumSize(80, 0);
  group->insert(button);
  row->addWidget(button);
  return button;
}

QLineEdit* statusTimeSpentField(QWidget* parent, QHBoxLayout* row, char const* name)
{
  auto* const field = statusNamed(new QLineEdit(parent), name);
  field->setMinimumSize(30, 0);
  // 30 wide and, as the time fields beside it, one line high (a maximum height would let the
  // row stretch it).
  field->setMaximumWidth(30);
  field->setFrame(true);
  field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  row->addWidget(field);
  return field;
}

QtTimeEdit* statusTimeField(QWidget* parent, QBoxLayout* row, char const* name)
{
  auto* const field = new QtTimeEdit(parent, name);
  row->addWidget(field);
  return field;
}

QSpacerItem* statusRowSpacer(QHBoxLayout* row, int width)
{
  // The width is only the preferred one: the spacer expands and so holds the widgets before it at
  // the left. The row owns it.
  auto* const spacer = new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  row->addItem(spacer);
  return spacer;
}

// What the long what's-this texts of the time fields begin with.
QString timeFieldsIntro()
{
  // A free function has no tr of its own; going through the class keeps the text in the same
  // translation context as the others.
  return TaskStatusPanelBase::tr(
    "This field is applicable only if you have changed the status of the task or are transferring the task. To "
    "simply enter a time spent entry or to add a progress note, do so from the Progress/Notes tab of this task's "
    "details.\n\n");
}

} // namespace

TaskStatusPanelBase::TaskStatusPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TaskStatusPanelBase"));

  TaskStatusPanelBaseLayout = new QVBoxLayout(this);
  TaskStatusPanelBaseLayout->setObjectName(QStringLiteral("TaskStatusPanelBaseLayout"));
  TaskStatusPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  TaskStatusPanelBaseLayout->setSpacing(6);

  mChangeStatusGroup = statusNamed(new QtButtonGroup(this), "mChangeStatusGroup");
  mChangeStatusGroup->setFlat(false);
  mChangeStatusGroupLayout = FormGroupContents<QHBoxLayout>(mChangeStatusGroup, 3, 5, "mChangeStatusGroupLayout");
  mTaskStatusNoChange = statusRadioButton(mChangeStatusGroup, mChangeStatusGroupLayout, "mTaskStatusNoChange", true);
  mTaskStatusNoChange->setChecked(true);
  mTaskStatusClosed = statusRadioButton(mChangeStatusGroup, mChangeStatusGroupLayout, "mTaskStatusClosed", true);
  mTaskStatusSuspended = statusRadioButton(mChangeStatusGroup, mChangeStatusGroupLayout, "mTaskStatusSuspended", true);
  mTaskStatusReactivated =
    statusRadioButton(mChangeStatusGroup, mChangeStatusGroupLayout, "mTaskStatusReactivated", false);
  TaskStatusPanelBaseLayout->addWidget(mChangeStatusGroup);

  mTransferToGroup = statusNamed(new QGroupBox(this), "mTransferToGroup");
  mTransferToGroupLayout = FormGroupContents<QVBoxLayout>(mTransferToGroup, 3, 5, "mTransferToGroupLayout");
  // Stays empty here; TaskStatusPanel puts its assignment panel into it.
  mTaskTransferGroup = statusNamed(new QGroupBox(mTransferToGroup), "mTaskTransferGroup");
  mTransferToGroupLayout->addWidget(mTaskTransferGroup);
  Layout45 = TimeFormRow("Layout45");
  // Left unchecked: TaskStatusPanel::initialize decides its first state once it knows whether
  // there are resources to transfer to.
  mTaskStatusTransferNoTransferCheck = statusNamed(new QRadioButton(mTransferToGroup), "mTaskStatusTransferNoTransferCheck");
  // In no button group: the status panel makes it exclusive with the assignee choices.
  mTaskStatusTransferNoTransferCheck->setAutoExclusive(false);
  Layout45->addWidget(mTaskStatusTransferNoTransferCheck);
  Spacer45 = statusRowSpacer(Layout45, 20);
  mTransferToGroupLayout->addLayout(Layout45);
  TaskStatusPanelBaseLayout->addWidget(mTransferToGroup);

  mNotesGroup = statusNamed(new QtButtonGroup(this), "mNotesGroup");
  mNotesGroup->setFlat(false);
  mNotesGroupLayout = FormGroupContents<QVBoxLayout>(mNotesGroup, 6, 11, "mNotesGroupLayout");
  // Two columns: layout11 on the left stacks the two time rows, and the reminder box stands on the
  // right. The text panel goes below both.
  layout12 = new QHBoxLayout();
  layout12->setObjectName(QStringLiteral("layout12"));
  layout12->setContentsMargins(0, 0, 0, 0);
  layout12->setSpacing(0);
  layout11 = new QVBoxLayout();
  layout11->setObjectName(QStringLiteral("layout11"));
  layout11->setContentsMargins(0, 0, 0, 0);
  layout11->setSpacing(6);

  layout9 = TimeFormRow("layout9");
  mTaskStatusTimeSpentCheck = statusNamed(new QRadioButton(mNotesGroup), "mTaskStatusTimeSpentCheck");
  mNotesGroup->insert(mTaskStatusTimeSpentCheck);
  // Hours and minutes are the entry that applies until the range is chosen.
  mTaskStatusTimeSpentCheck->setChecked(true);
  layout9->addWidget(mTaskStatusTimeSpentCheck);
  mTaskStatusTimeSpentFieldHours = statusTimeSpentField(mNotesGroup, layout9, "mTaskStatusTimeSpentFieldHours");
  mTaskStatusTimeSpentFieldMinutes = statusTimeSpentField(mNotesGroup, layout9, "mTaskStatusTimeSpentFieldMinutes");
  spacer9 = statusRowSpacer(layout9, 72);
  layout11->addLayout(layout9);

  layout10 = TimeFormRow("layout10");
  mTaskStatusTimeRangeCheck = statusNamed(new QRadioButton(mNotesGroup), "mTaskStatusTimeRangeCheck");
  mNotesGroup->insert(mTaskStatusTimeRangeCheck);
  layout10->addWidget(mTaskStatusTimeRangeCheck);
  mTaskStatusTimeRangeStart = statusTimeField(mNotesGroup, layout10, "mTaskStatusTimeRangeStart");
  TextLabel6_2 = statusNamed(new QLabel(mNotesGroup), "TextLabel6_2");
  layout10->addWidget(TextLabel6_2);
  mTaskStatusTimeRangeEnd = statusTimeField(mNotesGroup, layout10, "mTaskStatusTimeRangeEnd");
  spacer10 = statusRowSpacer(layout10, 37);
  layout11->addLayout(layout10);
  layout12->addLayout(layout11);

  mReminderGroup = statusNamed(new QGroupBox(mNotesGroup), "mReminderGroup");
  mReminderGroupLayout = FormGroupContents<QVBoxLayout>(mReminderGroup, 6, 11, "mReminderGroupLayout");
  mReminderType = statusNamed(new QComboBox(mReminderGroup), "mReminderType");
  mReminderType->setEditable(false);
  mReminderGroupLayout->addWidget(mReminderType);
  layout8 = TimeFormRow("layout8");
  mReminderDate = new QtDateEdit(mReminderGroup, "mReminderDate", FormToday());
  layout8->addWidget(mReminderDate);
  mReminderDateTime = statusTimeField(mReminderGroup, layout8, "mReminderDateTime");
  mReminderGroupLayout->addLayout(layout8);
  layout12->addWidget(mReminderGroup);
  mNotesGroupLayout->addLayout(layout12);

  mNotesTextPanel = statusNamed(new QGroupBox(mNotesGroup), "mNotesTextPanel");
  // Both this stretch and that of mNotesGroup below are needed for the note to get the extra
  // height: the outer one gives it to the notes box, the inner one passes it to the text panel.
  mNotesGroupLayout->addWidget(mNotesTextPanel, 1);
  TaskStatusPanelBaseLayout->addWidget(mNotesGroup, 1);

  // Every widget must exist by now, since the texts are set on them directly. Inside the
  // constructor this class's version runs, even when a subclass overrides it.
  languageChange();
  // Grows each dimension to the minimum hint where needed: a hint of 700 by 300 gives 700 by 373.
  resize(QSize(630, 373).expandedTo(minimumSizeHint()));

  using Panel = TaskStatusPanelBase;
  // Turns the toggled signal's bool into the state number the slot takes. By the time a user
  // clicks, the virtual call reaches the subclass's version.
  auto const reportState = [this](bool on) { enableReminder(on ? kButtonOn : kButtonOff); };
  // Watching "No Change" is enough to learn whether a status is chosen at all. A move from
  // "Closed" to "Suspended" does not toggle it and so reports nothing.
  connect(mTaskStatusNoChange, &QRadioButton::toggled, this, reportState);
  // clicked, unlike toggled, also comes for a click on a button that is checked already, which
  // TaskStatusPanel needs to notice the second click. It does not come for setChecked, so the
  // slots can check buttons without calling themselves.
  connect(mTaskStatusNoChange, &QRadioButton::clicked, this, &Panel::taskStatusNoChangeClicked);
  connect(mTaskStatusSuspended, &QRadioButton::clicked, this, &Panel::taskStatusSuspendedClicked);
  connect(mTaskStatusClosed, &QRadioButton::clicked, this, &Panel::taskStatusClosedClicked);
  connect(mTaskStatusReactivated, &QRadioButton::clicked, this, &Panel::taskStatusReactivatedClicked);
  // toggled also comes for changes made in code. Slots run in the order of connection: the
  // subclass adjusts its widgets first, then the next connection reports the reminder.
  connect(mTaskStatusTransferNoTransferCheck, &QRadioButton::toggled, this,
          [this](bool on) { taskStatusTransferNoTransferCheckStateChanged(on ? kButtonOn : kButtonOff); });
  connect(mTaskStatusTransferNoTransferCheck, &QRadioButton::toggled, this, reportState);
  connect(mTaskStatusTransferNoTransferCheck, &QRadioButton::clicked, this,
          &Panel::taskStatusTransferNoTransferCheckClicked);
  connect(mTaskStatusTimeSpentCheck, &QRadioButton::clicked, this, &Panel::taskStatusTimeSpentCheckClicked);
  connect(mTaskStatusTimeRangeCheck, &QRadioButton::clicked, this, &Panel::taskStatusTimeRangeCheckClicked);
  // activated comes only for a choice by the user, so refilling the list in languageChange reports
  // nothing. The slot receives the entry's index here, not a button state.
  connect(mReminderType, &QComboBox::activated, this, &Panel::enableReminder);

  // One list holds the whole order: its 14 entries give 13 neighbouring pairs, and a new field
  // needs only its place in the list. TaskStatusPanel changes parts of this order later, when its
  // assignment panel is in.
  QWidget* const order[] = {mTaskStatusNoChange,
                            mTaskStatusClosed,
                            mTaskStatusSuspended,
                            mTaskStatusReactivated,
                            mTaskStatusTransferNoTransferCheck,
                            mTaskStatusTimeSpentCheck,
                            mTaskStatusTimeSpentFieldHours,
                            mTaskStatusTimeSpentFieldMinutes,
                            mTaskStatusTimeRangeCheck,
                            mTaskStatusTimeRangeStart,
                            mTaskStatusTimeRangeEnd,
                            mReminderType,
                            mReminderDate,
                            mReminderDateTime};
  for (size_t i = 1; i < std::size(order); ++i)
    setTabOrder(order[i - 1], order[i]);
}

TaskStatusPanelBase::~TaskStatusPanelBase() = default;

// Sets the captions and also the start values of the time fields and the reminder list. A call
// after the user has made entries puts these back to 0, 00 and "No change".
void TaskStatusPanelBase::languageChange()
{
  setWindowTitle(tr("Task Status Panel"));
  mChangeStatusGroup->setTitle(tr("Change Status"));
  mTaskStatusNoChange->setText(tr("No Change"));
  mTaskStatusNoChange->setWhatsThis(
    tr("Click here to leave the status of this task unchanged.\n\nThis screen can also be used to transfer a task. A "
       "progress note can be added to a task that is being transferred or has a change to status."));
  mTaskStatusClosed->setText(tr("Closed"));
  // The two clicks of a double-click arrive as two clicked signals; TaskStatusPanel::chooseStatus
  // takes the second as the order to apply.
  mTaskStatusClosed->setWhatsThis(tr("Click here to change the status of this task to <b>Closed</b>.<br><br>"
                                     "Double-click to close the dialog."));
  mTaskStatusSuspended->setText(tr("Suspended"));
  mTaskStatusSuspended->setWhatsThis(tr("Click here to change the status of this task to <b>Suspended</b>.<br><br>"
                                        "Double-click to close the dialog."));
  mTaskStatusReactivated->setText(tr("Reactivated"));
  mTaskStatusReactivated->setWhatsThis(
    tr("Click here to <b>reactivate</b> this task. This option is helpful when you want to move a task from a Closed "
       "or Suspended state, back to an activated state.<br><br>Double-click to close the dialog."));
  mTransferToGroup->setTitle(tr("Transfer Task To"));
  mTransferToGroup->setWhatsThis(
    tr("Refer to the context-sensitive help for the individual fields for information on task transfer."));
  mTaskTransferGroup->setTitle(tr("Replace this widget with the TaskAssignmentPanel"));
  mTaskStatusTransferNoTransferCheck->setText(tr("Do Not Transfer"));
  mTaskStatusTransferNoTransferCheck->setWhatsThis(
    tr("Click here to designate that this task is not to be transferred."));
  mNotesGroup->setTitle(tr("Notes"));
  // One translated opening serves the help of all six time widgets below, so a change to it shows
  // in each.
  QString const intro = timeFieldsIntro();
  mTaskStatusTimeSpentCheck->setText(tr("Time Spent on Task (hours:minutes):"));
  mTaskStatusTimeSpentCheck->setWhatsThis(
    intro + tr("Otherwise, click here to enter the actual length of time (hours:minutes) spent on this task. \n\nIf "
               "preferred, the length of time spent on a task can be entered in the \"start and stop\" time format "
               "below."));
  QString const fieldsText =
    intro + tr("Otherwise, enter the actual length of time (hours:minutes) spent on this task. \n\nIf preferred, the "
               "length of time spent on a task can be entered in the \"start and end\" time format below.");
  mTaskStatusTimeSpentFieldHours->setText(tr("0"));
  mTaskStatusTimeSpentFieldHours->setWhatsThis(fieldsText);
  mTaskStatusTimeSpentFieldMinutes->setText(tr("00"));
  mTaskStatusTimeSpentFieldMinutes->setWhatsThis(fieldsText);
  mTaskStatusTimeRangeCheck->setText(tr("Worked on Task from:"));
  mTaskStatusTimeRangeCheck->setWhatsThis(
    intro + tr("Otherwise, click here to enter the length of time spent on this task in the \"start and end\" time "
               "format. \n\nIf preferred, the length of time spent on a task can be entered in the actual time "
               "(hours:minutes) format in the field above."));
  mTaskStatusTimeRangeStart->setWhatsThis(
    intro + tr("Otherwise, enter the start time for when work began on this task then enter the end time in the next "
               "fields.  \n\nIf preferred, the length of time spent on a task can be entered in the actual time "
               "(hours:minutes) format in the field above."));
  TextLabel6_2->setText(tr("to:"));
  mTaskStatusTimeRangeEnd->setWhatsThis(
    intro + tr("Otherwise, enter the end time for when work ended on this task. The start time is entered in the "
               "previous field.\n\nIf preferred, the length of time spent on a task can be entered in the actual "
               "time (hours:minutes) format in the field above."));
  mReminderGroup->setTitle(tr("Add a reminder"));
  // Without clear, a second call would list each entry twice. The first entry becomes the current
  // one. The order fixes the indexes: 0 no change, 1 email to the recipient, 2 email to the
  // sender, 3 transfer back; code that reads the index depends on it.
  mReminderType->clear();
  mReminderType->addItem(tr("No change"));
  mReminderType->addItem(tr("Notify recipient via email"));
  mReminderType->addItem(tr("Notify sender via email"));
  mReminderType->addItem(tr("Transfer back to me"));
  mNotesTextPanel->setWhatsThis(
    tr("This field is applicable only if you have changed the status of the task and/or are transferring the task.  "
       "Enter any notes applicable to the status change or transfer of this task. Notes entered here become part of "
       "the running history of progress note for this task.<br><br>Otherwise, if you simply want to enter a time "
       "spent entry or to add a progress note, do the one of the following:\n<ol>\n<li> From the Inbox, select the "
       "task and click on the \"Time Slip\" button.</li>\n<li> From the Project Details dialog, select the task, "
       "click on the details button, and click on the Progress/Notes tab.</li>\n</ol>"));
}

// Empty so that the form can be used without a subclass, where a click changes no more than the
// buttons themselves; TaskStatusPanel overrides all nine. The argument of enableReminder is a
// button state or a list index, depending on the sender, so an override cannot tell from it what
// changed.
void TaskStatusPanelBase::enableReminder(int) {}
void TaskStatusPanelBase::taskStatusNoChangeClicked() {}
void TaskStatusPanelBase::taskStatusSuspendedClicked() {}
void TaskStatusPanelBase::taskStatusClosedClicked() {}
void TaskStatusPanelBase::taskStatusReactivatedClicked() {}
void TaskStatusPanelBase::taskStatusTransferNoTransferCheckStateChanged(int) {}
void TaskStatusPanelBase::taskStatusTransferNoTransferCheckClicked() {}
void TaskStatusPanelBase::taskStatusTimeSpentCheckClicked() {}
void TaskStatusPanelBase::taskStatusTimeRangeCheckClicked() {}
