/*
 * Builds the time entry form row by row: the constructor makes the widgets, adds each row to one
 * outer vertical layout, sets the texts, sizes the window and last connects the signals. Four
 * local helpers make the repeated pieces and append them to a row, so the order of the calls is
 * the order on screen. The widgets get their texts only in languageChange(), which therefore needs
 * them to exist. The buttons and the type list are connected to virtual slots, so a subclass's
 * override receives the clicks; here OK and Cancel merely end the dialog, and the other slots are
 * empty.
 */
#include "workflow/inbox/TimeSpentDlgBase.h"

#include "workflow/inbox/TimeFormParts.h"

#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>

namespace {

// Takes up the spare width of the row: what was added before it stays at the left, what is added
// after it moves to the right. The layout owns the spacer from addItem() on, so the returned
// pointer must not be deleted.
QSpacerItem* rowSpacer(QHBoxLayout* row)
{
  auto* const spacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  row->addItem(spacer);
  return spacer;
}

// The dialog is the label's parent and owns it; the row only places it. The label stays blank
// until languageChange() gives it a text.
QLabel* timeSpentLabel(QWidget* dialog, QHBoxLayout* row, char const* name)
{
  auto* const label = new QLabel(dialog);
  label->setObjectName(QString::fromLatin1(name));
  row->addWidget(label);
  return label;
}

// Both radio buttons have the dialog as parent, and Qt by default lets only one of such siblings
// be checked. With that turned off, and as long as no button group takes over, checking one leaves
// the other as it is, and a click on a checked button unchecks it.
QRadioButton* timeSpentRadio(QWidget* dialog, QHBoxLayout* row, char const* name)
{
  auto* const radio = new QRadioButton(dialog);
  radio->setObjectName(QString::fromLatin1(name));
  // In no group: the dialog keeps the two apart in its click slots.
  radio->setAutoExclusive(false);
  row->addWidget(radio);
  return radio;
}

// Limits the length but not the kind of characters: no validator is set here, so a dialog that
// wants digits must add its own. The limit also applies to text set by code: setText("123") would
// show "12".
QLineEdit* twoDigitField(QWidget* dialog, QHBoxLayout* row, char const* name)
{
  auto* const field = new QLineEdit(dialog);
  field->setObjectName(QString::fromLatin1(name));
  // Keeps the field between 20 and 30 pixels wide, enough for two digits; its height comes from
  // the fixed vertical policy below.
  field->setMinimumSize(20, 0);
  field->setMaximumSize(30, 32767);
  field->setFrame(true);
  field->setMaxLength(2);
  field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  row->addWidget(field);
  return field;
}

QtTimeEdit* timeField(QWidget* dialog, QHBoxLayout* row, char const* name)
{
  auto* const field = new QtTimeEdit(dialog, name);
  row->addWidget(field);
  return field;
}

} // namespace

// Each widget has the dialog, or a box inside it, as parent and is deleted with it. The member
// pointers have no default values, so none may be read before its assignment in this body.
TimeSpentDlgBase::TimeSpentDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  // A null name falls back to the class name, so the object name is set either way.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TimeSpentDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  TimeSpentDlgBaseLayout = new QVBoxLayout(this);
  TimeSpentDlgBaseLayout->setObjectName(QStringLiteral("TimeSpentDlgBaseLayout"));
  TimeSpentDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  TimeSpentDlgBaseLayout->setSpacing(6);

  Layout36 = TimeFormRow("Layout36");
  TextLabel1 = timeSpentLabel(this, Layout36, "TextLabel1");
  mTimeSpentDate = new QtDateEdit(this, "mTimeSpentDate", FormToday());
  Layout36->addWidget(mTimeSpentDate);
  mTimeSpentTime = timeField(this, Layout36, "mTimeSpentTime");
  // Set once while the form is built, to give the field the default that its help text promises;
  // it does not follow the clock afterwards.
  mTimeSpentTime->setHHMMSS(PTime().getTime());
  Spacer36 = rowSpacer(Layout36);
  mRecordTimeSpentOn = timeSpentLabel(this, Layout36, "mRecordTimeSpentOn");
  // A row within the row that holds just the type list; without margins and spacing it adds no gap
  // of its own.
  Layout16 = new QHBoxLayout();
  Layout16->setObjectName(QStringLiteral("Layout16"));
  Layout16->setContentsMargins(0, 0, 0, 0);
  Layout16->setSpacing(0);
  mTimeSpentType = new QComboBox(this);
  mTimeSpentType->setObjectName(QStringLiteral("mTimeSpentType"));
  // The type is for display only at first: a dialog that lets the member choose it must enable the
  // list itself.
  mTimeSpentType->setEditable(false);
  mTimeSpentType->setEnabled(false);
  // Filled after the form is laid out; it grows to its longest entry.
  mTimeSpentType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  Layout16->addWidget(mTimeSpentType);
  Layout36->addLayout(Layout16);
  TimeSpentDlgBaseLayout->addLayout(Layout36);

  Layout7 = TimeFormRow("Layout7");
  mTimeSpentHoursRadio = timeSpentRadio(this, Layout7, "mTimeSpentHoursRadio");
  // A length in hours and minutes is the initial choice. The slots are not connected yet, and
  // setChecked() emits no clicked signal in any case, so no slot runs for this.
  mTimeSpentHoursRadio->setChecked(true);
  mTimeSpentHours = twoDigitField(this, Layout7, "mTimeSpentHours");
  mTimeSpentSeperator = timeSpentLabel(this, Layout7, "mTimeSpentSeperator");
  mTimeSpentMinutes = twoDigitField(this, Layout7, "mTimeSpentMinutes");
  Spacer7 = rowSpacer(Layout7);
  TimeSpentDlgBaseLayout->addLayout(Layout7);

  Layout33 = TimeFormRow("Layout33");
  mTimeSpentRangeRadio = timeSpentRadio(this, Layout33, "mTimeSpentRangeRadio");
  // Neither end of the range gets a value here; the dialog that uses the form has to set both.
  mTimeSpentRangeStart = timeField(this, Layout33, "mTimeSpentRangeStart");
  mTimeRangeSeperator = timeSpentLabel(this, Layout33, "mTimeRangeSeperator");
  mTimeSpentRangeEnd = timeField(this, Layout33, "mTimeSpentRangeEnd");
  Spacer33 = rowSpacer(Layout33);
  TimeSpentDlgBaseLayout->addLayout(Layout33);

  GroupBox14 = new QGroupBox(this);
  GroupBox14->setObjectName(QStringLiteral("GroupBox14"));
  // Two layouts are nested: this one belongs to the group box and gives the margins, while the
  // inner one is kept as a member and holds the panel.
  auto* const groupLayout = new QVBoxLayout(GroupBox14);
  groupLayout->setContentsMargins(11, 11, 11, 11);
  groupLayout->setSpacing(6);
  GroupBox14Layout = new QVBoxLayout();
  GroupBox14Layout->setObjectName(QStringLiteral("GroupBox14Layout"));
  GroupBox14Layout->setAlignment(Qt::AlignTop);
  // Empty and without a layout of its own, so whoever puts an editor into it must also see to the
  // editor's size.
  mNotesTextPanel = new QGroupBox(GroupBox14);
  mNotesTextPanel->setObjectName(QStringLiteral("mNotesTextPanel"));
  GroupBox14Layout->addWidget(mNotesTextPanel);
  groupLayout->addLayout(GroupBox14Layout);
  // The note takes the height that the rows above leave.
  TimeSpentDlgBaseLayout->addWidget(GroupBox14, 1);

  Layout145 = TimeFormRow("Layout145");
  // Added before the buttons, so that they stand at the right edge.
  Spacer145 = rowSpacer(Layout145);
  TimeSpentOK = TimeFormButton(this, Layout145, "TimeSpentOK", "ok.png");
  TimeSpentCancel = TimeFormButton(this, Layout145, "TimeSpentCancel", "cancel.png");
  mHelpButton = TimeFormButton(this, Layout145, "mHelpButton", "help.png");
  TimeSpentDlgBaseLayout->addLayout(Layout145);

  // Must follow the last widget, since it uses nearly all of them, and precede the resize, since
  // the minimum size depends on the texts. Called from a constructor, it runs this class's version
  // even if a subclass overrides it.
  languageChange();
  // Each dimension is the larger of the two: with a minimum size hint of 420 by 300, the form
  // opens at 420 by 329.
  resize(QSize(386, 329).expandedTo(minimumSizeHint()));

  using Dialog = TimeSpentDlgBase;
  // These connections call the slots virtually, so an override runs without a connection of its
  // own; a second connection in a subclass would run it twice for each click.
  connect(mTimeSpentHoursRadio, &QRadioButton::clicked, this, &Dialog::TimeSpentHoursRadioClicked);
  connect(mTimeSpentRangeRadio, &QRadioButton::clicked, this, &Dialog::TimeSpentRangeRadioClicked);
  connect(TimeSpentCancel, &QPushButton::clicked, this, &Dialog::TimeSpentCancelClicked);
  connect(TimeSpentOK, &QPushButton::clicked, this, &Dialog::TimeSpentOkClicked);
  // Emitted only when the user picks an entry, so filling the list or changing its current entry
  // by code does not call the slot.
  connect(mTimeSpentType, &QComboBox::textActivated, this, &Dialog::TimeSpentTypeActivated);
  connect(mHelpButton, &QPushButton::clicked, this, &Dialog::onHelpButtonClicked);
}

TimeSpentDlgBase::~TimeSpentDlgBase() = default;

// Sets texts only and leaves the entered values alone, so it can run again once the form is built.
// It also resets the window title, so a dialog with a caption of its own must set that afterwards.
void TimeSpentDlgBase::languageChange()
{
  setWindowTitle(tr("Record Time Spent"));
  TextLabel1->setText(tr("Date:"));
  TextLabel1->setWhatsThis(tr("Enter the date in the next field."));
  mTimeSpentDate->setWhatsThis(
    tr("Enter the date that corresponds to the length of time input for this task, project, or assignment.  This "
       "field defaults to the current date.<br><br>If preferred, the length of time spent on a task, project, or "
       "assignment can be entered in the \"start and end\" time format below."));
  mTimeSpentTime->setWhatsThis(
    tr("Enter the time, associated with the date to the left. This time corresponds to the length of time input for "
       "this task, project, or assignment.  This field defaults to the current time."));
  mRecordTimeSpentOn->setText(tr("Type:"));
  mRecordTimeSpentOn->setWhatsThis(tr("The type (project or task) is displayed in the next field."));
  mTimeSpentType->setWhatsThis(
    tr("This field displays the \"type\" of the associated assignment for this time slip input.   For example, time "
       "spent may be recorded for a task, a project, or perhaps administrative duties.<br><br>This field is read only "
       "when recording time for an existing task.  This field is user input when recording end of the day times from "
       "the Workflow Manager pull-down menu selection."));
  mTimeSpentHoursRadio->setText(tr("Time Spent (hours:minutes):"));
  mTimeSpentHoursRadio->setWhatsThis(
    tr("Click here to enter the actual length of time (hours:minutes) spent on this task, project, or "
       "assignment.<br><br>If preferred, the length of time spent on a task or project or assignment can be entered "
       "in the \"start and stop\" time format below."));
  mTimeSpentHours->setWhatsThis(
    tr("Enter the actual length of time (hours:minutes) spent on this task, project, or assignment.<br><br>If "
       "preferred, the length of time spent on a task/project/assignment can be entered in the \"start and end\" time "
       "format below."));
  mTimeSpentSeperator->setText(tr(":"));
  mTimeSpentMinutes->setWhatsThis(
    tr("Enter the actual length of time (hours:minutes) spent on this task, project , or assignment.<br><br>If "
       "preferred, the length of time spent on a task/project/assignment can be entered in the \"start and end\" time "
       "format below."));
  mTimeSpentRangeRadio->setText(tr("Worked on from:"));
  mTimeSpentRangeRadio->setWhatsThis(
    tr("Click here to enter the length of time spent on this task, project, or assignment in the \"start and end\" "
       "time format.<br><br>If preferred, the length of time spent on a task or project or assignment can be entered "
       "in the actual time (hours:minutes) format in the field above."));
  mTimeSpentRangeStart->setWhatsThis(
    tr("Enter the start time for when work began on this task, project, or assignment then enter the end time in the "
       "next fields.<br><br>If preferred, the length of time spent on a task/project/assignment can be entered in the "
       "actual time (hours:minutes) format in the field above.<br><br>The following shortcut keystrokes are "
       "available for use in populating a date field. Use of the \"+\" or \"-\" keys and the Up or Down arrow keys "
       "increase or decrease the displayed date by one day. The use of the Page Up or Page Down keys increases or "
       "decreases the displayed date by one month.  The use of the Home or End keys increases or decreases the "
       "displayed date by one year.<br><br>You can also populate a date field by clicking on the data input calendar "
       "that is positioned to the right of the date field."));
  mTimeRangeSeperator->setText(tr("to:"));
  mTimeSpentRangeEnd->setWhatsThis(
    tr("Enter the end time for when work ended on this task, project, or assignment. The start time is entered in the "
       "previous field.<br><br>If preferred, the length of time spent on a task/project/assignment can be entered in "
       "the actual time (hours:minutes) format in the field above.<br><br>You can edit the time by either typing the "
       "new time or by highlighting a specific portion of the time and using the Up or Down arrow keys. For example, "
       "to increase the hours display, highlight the hours portion of the time display and use the Up arrow key."));
  // Shared by the outer box and the panel inside it, so that both give the same help.
  QString const notes =
    tr("Enter a progress note that is associated with the current project, task, or item.  Input in this field "
       "becomes part of the chronological listing of the progress notes and history of a project or task.");
  GroupBox14->setTitle(tr("Notes"));
  GroupBox14->setWhatsThis(notes);
  mNotesTextPanel->setWhatsThis(notes);
  // The ampersand makes the next letter the shortcut, here Alt+O on most platforms; the letters of
  // the three buttons must stay different.
  TimeSpentOK->setText(tr("&OK"));
  TimeSpentOK->setWhatsThis(tr("Click here to close this screen and apply any changes."));
  TimeSpentCancel->setText(tr("&Cancel"));
  TimeSpentCancel->setWhatsThis(tr("Click here to close this screen and discard any changes."));
  mHelpButton->setText(tr("&Help"));
}

// Empty here: enabling fields and keeping the two choices apart is left to the overrides.
void TimeSpentDlgBase::TimeSpentHoursRadioClicked() {}
void TimeSpentDlgBase::TimeSpentRangeRadioClicked() {}

// Stores nothing and asks nothing; TimeSpentDlg does not override it, so its Cancel ends here too.
void TimeSpentDlgBase::TimeSpentCancelClicked()
{
  reject();
}

// Accepts without reading any field. An override that checks the entry has to call accept()
// itself, and only once the entry is good.
void TimeSpentDlgBase::TimeSpentOkClicked()
{
  accept();
}

void TimeSpentDlgBase::TimeSpentTypeActivated(QString const&) {}
void TimeSpentDlgBase::onHelpButtonClicked() {}
