/*
 * Builds the assignment form as five rows in one vertical box: a labelled department picker, then
 * four rows that each pair a radio button with a picker or a select button. The helpers create a
 * widget, name it and append it to its row, so the order of the calls is the order on screen. The
 * constructor then sets the texts, fixes the size and connects the signals to virtual slots. A
 * derived class gives those slots their effect and fills the pickers.
 */
#include "workflow/inbox/TaskAssignmentPanelBase.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>

namespace {

// The form's layout takes ownership of the row, so the returned pointer is only for filling it.
// Zero margins let the first widgets of all rows line up at the same left edge.
QHBoxLayout* assignmentRow(QVBoxLayout* form, char const* name)
{
  auto* const row = new QHBoxLayout();
  row->setObjectName(QString::fromLatin1(name));
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  form->addLayout(row);
  return row;
}

QComboBox* assignmentCombo(QWidget* panel, QHBoxLayout* row, char const* name)
{
  auto* const combo = new QComboBox(panel);
  combo->setObjectName(QString::fromLatin1(name));
  // With typing ruled out, the current text is always one of the listed entries, or empty when
  // there are none. Code that looks up a member by that text depends on this.
  combo->setEditable(false);
  combo->setMinimumSize(150, 0);
  // The pickers are filled after the form is laid out; they grow to their longest entry.
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  row->addWidget(combo);
  return combo;
}

QRadioButton* assignmentRadio(QWidget* panel, QHBoxLayout* row, char const* name)
{
  auto* const radio = new QRadioButton(panel);
  radio->setObjectName(QString::fromLatin1(name));
  // The department label has the same minimum width, which helps the pickers of the different rows
  // start in one column.
  radio->setMinimumSize(100, 0);
  // Radio buttons outside a group exclude one another only through the panel's click slots.
  radio->setAutoExclusive(false);
  row->addWidget(radio);
  return radio;
}

QPushButton* selectButton(QWidget* panel, QHBoxLayout* row, char const* name)
{
  auto* const button = new QPushButton(panel);
  button->setObjectName(QString::fromLatin1(name));
  // The button's text is replaced by the name of the chosen contact, so the size limit keeps a
  // long name from stretching the row.
  button->setMaximumSize(200, 25);
  button->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("redCheck.png")));
  // In a dialog, push buttons are auto-default unless told otherwise. Without this line, pressing
  // Enter while the button has focus would open a contact picker instead of triggering the
  // dialog's default button.
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

// Placed last in a row, the spacer absorbs the spare width and keeps the widgets to the left. The
// width is only a preferred size, since the policy lets it grow.
QSpacerItem* rowEnd(QHBoxLayout* row, int width)
{
  auto* const spacer = new QSpacerItem(width, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  row->addItem(spacer);
  return spacer;
}

} // namespace

TaskAssignmentPanelBase::TaskAssignmentPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TaskAssignmentPanelBase"));
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  // Giving the panel as parent installs this as its layout. The rows must be added to it in top to
  // bottom order.
  TaskAssignmentPanelBaseLayout = new QVBoxLayout(this);
  TaskAssignmentPanelBaseLayout->setObjectName(QStringLiteral("TaskAssignmentPanelBaseLayout"));
  TaskAssignmentPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  TaskAssignmentPanelBaseLayout->setSpacing(0);

  Layout42_2 = assignmentRow(TaskAssignmentPanelBaseLayout, "Layout42_2");
  mUpdateTaskStatusDepartmentText = new QLabel(this);
  mUpdateTaskStatusDepartmentText->setObjectName(QStringLiteral("mUpdateTaskStatusDepartmentText"));
  mUpdateTaskStatusDepartmentText->setMinimumSize(100, 0);
  // Keeps the two-line label at the top of its row, next to the picker.
  mUpdateTaskStatusDepartmentText->setAlignment(Qt::AlignTop);
  Layout42_2->addWidget(mUpdateTaskStatusDepartmentText);
  mDeptSelect = assignmentCombo(this, Layout42_2, "mDeptSelect");
  Spacer1 = rowEnd(Layout42_2, 20);

  Layout43 = assignmentRow(TaskAssignmentPanelBaseLayout, "Layout43");
  mGroupCheck = assignmentRadio(this, Layout43, "mGroupCheck");
  // The button takes the focus by Tab but not by a mouse click; a click still checks it.
  mGroupCheck->setFocusPolicy(Qt::TabFocus);
  // One choice has to be on from the start, because nothing else here checks a button and
  // auto-exclusivity is off.
  mGroupCheck->setChecked(true);
  mGroupSelect = assignmentCombo(this, Layout43, "mGroupSelect");
  Spacer2 = rowEnd(Layout43, 20);

  Layout44 = assignmentRow(TaskAssignmentPanelBaseLayout, "Layout44");
  mIndivCheck = assignmentRadio(this, Layout44, "mIndivCheck");
  mIndivSelect = assignmentCombo(this, Layout44, "mIndivSelect");
  Spacer3 = rowEnd(Layout44, 20);

  layout49 = assignmentRow(TaskAssignmentPanelBaseLayout, "layout49");
  mOtherCheck = assignmentRadio(this, layout49, "mOtherCheck");
  mOtherButton = selectButton(this, layout49, "mOtherButton");
  Spacer4 = rowEnd(layout49, 40);

  layout50 = assignmentRow(TaskAssignmentPanelBaseLayout, "layout50");
  mAnyContactCheck = assignmentRadio(this, layout50, "mAnyContactCheck");
  mAnyContactButton = selectButton(this, layout50, "mAnyContactButton");
  Spacer5 = rowEnd(layout50, 40);

  // Sets the texts before the size is computed, as the minimum size depends on them. Being called
  // from the constructor, it runs this class's version even if a derived class overrides it.
  languageChange();
  resize(QSize(873, 498).expandedTo(minimumSizeHint()));

  using Panel = TaskAssignmentPanelBase;
  // textActivated and clicked are emitted for the user's actions, not when code calls
  // setCurrentIndex() or setChecked(). Code that changes the department or the choice must
  // therefore call the matching slot itself, as TaskAssignmentPanel does in loadAssignedInfo().
  connect(mDeptSelect, &QComboBox::textActivated, this, &Panel::deptSelectActivated);
  connect(mGroupCheck, &QRadioButton::clicked, this, &Panel::groupCheckClicked);
  connect(mIndivCheck, &QRadioButton::clicked, this, &Panel::indivCheckClicked);
  connect(mOtherCheck, &QRadioButton::clicked, this, &Panel::otherCheckClicked);
  connect(mOtherButton, &QPushButton::clicked, this, &Panel::otherButtonClicked);
  connect(mGroupSelect, &QComboBox::textActivated, this, &Panel::groupSelectActivated);
  connect(mIndivSelect, &QComboBox::textActivated, this, &Panel::indivSelectActivated);
  connect(mAnyContactCheck, &QRadioButton::clicked, this, &Panel::anyContactCheckClicked);
  connect(mAnyContactButton, &QPushButton::clicked, this, &Panel::anyContactButtonClicked);
}

// Nothing is deleted by hand: the widgets are children of the panel, and the layouts own the rows
// and spacers.
TaskAssignmentPanelBase::~TaskAssignmentPanelBase() = default;

void TaskAssignmentPanelBase::languageChange()
{
  setWindowTitle(tr("Task Assignment Panel"));
  mUpdateTaskStatusDepartmentText->setText(tr("Department/\nOffice-Wide Group"));
  mUpdateTaskStatusDepartmentText->setWhatsThis(
    tr("Select the department or office-wide group for the assign\nment of this task."));
  mDeptSelect->setWhatsThis(
    tr("Select the department or office-wide group for the assignment or transfer of this task.\n\nAssignment of a "
       "task here places the task on the VedureraZeraruv \"Group Inbox\" list.\n\nNot all tasks need to be assigned "
       "to an individual at the time the task is created.  The situation may dictate that some tasks will reside on "
       "the \"Group Inbox\" list.  This makes the task available to a certain group and any individual within that "
       "group may claim the task."));
  mGroupCheck->setText(tr("Group"));
  mGroupCheck->setWhatsThis(
    tr("Click here to assign this task to a Group.  Make the group assignment in the next field.\n\nAssignment of a "
       "task here places the task on the VedureraZeraruv \"Group Inbox\" list."));
  mGroupSelect->setWhatsThis(
    tr("Select the group for the assignment or transfer of this task.\n\nAssignment of a task places the task on the "
       "VedureraZeraruv \"Group Inbox\" list.\n\nNot all tasks need to be assigned to an individual at the time the "
       "task is created.  The situation may dictate that some tasks will reside on the \"Group Inbox\" list.  This "
       "makes the task available to a certain group and any individual within that group may claim the task."));
  mIndivCheck->setText(tr("Individual"));
  mIndivCheck->setWhatsThis(
    tr("Click here to assign this task to an individual. Make the individual assignment in the next field.\n\n"
       "Assignment of a task to an individual places the task on the VedureraZeraruv \"Inbox\" list for that "
       "individual.\n\nNot all tasks need to be assigned to an individual at the time the task is created.  The "
       "situation may dictate that some tasks will reside on the \"Group Inbox\" list.  This makes the task "
       "available to a certain group and any individual within that group may claim the task."));
  mIndivSelect->setWhatsThis(
    tr("If applicable, select the individual  for the assignment of this task.\n\nAssignment of a task to an "
       "individual places the task on the VedureraZeraruv  \"Inbox\" lists.\n\nNot all tasks need to be assigned to "
       "an individual at the time the task is created.  The situation may dictate that some tasks will reside on the "
       "\"Group Inbox\" list.  This makes the task available to a certain group and any individual within that group "
       "my claim the task."));
  mOtherCheck->setText(tr("Related Contact"));
  mOtherCheck->setWhatsThis(
    tr("Click here to assign this task to  a \"Contacts\" folder of the Related Files list.  Click the \"Select\" "
       "button to the right to make your choice."));
  // Only a starting caption. TaskAssignmentPanel::initialize() replaces it, and from then on the
  // text of this button holds the chosen contact, so setting the caption again later would wipe
  // out that choice.
  mOtherButton->setText(tr("Select"));
  mOtherButton->setWhatsThis(
    tr("Click here to access a list of \"Contact\" folders that are included on the \"Related Files\" screen.  "
       "Select the related contact folder from that list."));
  mAnyContactCheck->setText(tr("Any Contact"));
  mAnyContactCheck->setWhatsThis(
    tr("Click here to assign this task to  a Contact.  Click the \"Select\" button to the right to make your "
       "choice."));
  // Here too the caption gives way to the chosen contact's name. verifyAssignment() tests this
  // text, but the assignee itself is built from the stored contact ID and name.
  mAnyContactButton->setText(tr("Select"));
  mAnyContactButton->setWhatsThis(
    tr("Click here to access a list of Contacts.  Select the Contact from that list."));
}

// The form's slots do nothing.
void TaskAssignmentPanelBase::deptSelectActivated(QString const&) {}
void TaskAssignmentPanelBase::groupCheckClicked() {}
void TaskAssignmentPanelBase::indivCheckClicked() {}
void TaskAssignmentPanelBase::otherCheckClicked() {}
void TaskAssignmentPanelBase::otherButtonClicked() {}
// TaskAssignmentPanel leaves this slot and the next one as they are: it reads both pickers at the
// moment the assignee is asked for, so a change of entry needs no handling.
void TaskAssignmentPanelBase::groupSelectActivated(QString const&) {}
void TaskAssignmentPanelBase::indivSelectActivated(QString const&) {}
void TaskAssignmentPanelBase::anyContactCheckClicked() {}
void TaskAssignmentPanelBase::anyContactButtonClicked() {}
