#include "calendar/event/EventDetailsPanelBase.h"

#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "workflow/inbox/TimeFormParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

template <class Widget>
Widget* named(QWidget* parent, char const* name)
{
  auto* const made = new Widget(parent);
  made->setObjectName(QString::fromLatin1(name));
  return made;
}

void setBold(QWidget* widget, bool bold)
{
  QFont font = widget->font();
  font.setBold(bold);
  widget->setFont(font);
}

void setTextColour(QWidget* widget, QColor const& colour)
{
  // A disabled field keeps the style's grey.
  QPalette palette = widget->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
      palette.setColor(group, role, colour);
  widget->setPalette(palette);
}

QLineEdit* sunkenLine(QWidget* parent, char const* name)
{
  auto* const line = named<QLineEdit>(parent, name);
  line->setFrame(true);
  return line;
}

QSpacerItem* growingSpacer(int width, int height)
{
  return new QSpacerItem(width, height, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

QColor const kFieldText(27, 89, 137);

} // namespace

EventDetailsPanelBase::EventDetailsPanelBase(QWidget* parent, char const* name, Qt::WindowFlags fl)
  : QWidget(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("EventDetailsPanelBase"));

  auto* const panelLayout = new QVBoxLayout(this);
  panelLayout->setObjectName(QStringLiteral("EventDetailsPanelBaseLayout"));
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->setSpacing(0);

  QHBoxLayout* const layout309 = TimeFormRow("layout309");
  TextLabel6 = named<QLabel>(this, "TextLabel6");
  TextLabel6->setMinimumWidth(60);
  setBold(TextLabel6, true);
  layout309->addWidget(TextLabel6);
  mEventName = sunkenLine(this, "mEventName");
  mEventName->setMaxLength(300);
  layout309->addWidget(mEventName);
  panelLayout->addLayout(layout309);

  mOtherTaskSettingsGroup = named<QGroupBox>(this, "mOtherTaskSettingsGroup");
  mOtherTaskSettingsGroup->setAutoFillBackground(true);
  QPalette grey = mOtherTaskSettingsGroup->palette();
  grey.setColor(QPalette::Window, QColor(193, 193, 193));
  mOtherTaskSettingsGroup->setPalette(grey);
  setBold(mOtherTaskSettingsGroup, true);
  auto* const timeBox = FormGroupContents<QVBoxLayout>(mOtherTaskSettingsGroup, 6, 11, "mOtherTaskSettingsGroupLayout");

  QHBoxLayout* const layout30 = TimeFormRow("layout30");
  mTaskDueDateText = named<QLabel>(mOtherTaskSettingsGroup, "mTaskDueDateText");
  mTaskDueDateText->setAlignment(Qt::AlignTop);
  layout30->addWidget(mTaskDueDateText);
  auto* const layout29 = new QVBoxLayout();
  layout29->setObjectName(QStringLiteral("layout29"));
  layout29->setSpacing(6);

  QHBoxLayout* const layout26 = TimeFormRow("layout26");
  mAllDayButton = named<QRadioButton>(mOtherTaskSettingsGroup, "mAllDayButton");
  layout26->addWidget(mAllDayButton);
  layout26->addItem(growingSpacer(40, 20));
  layout29->addLayout(layout26);

  QHBoxLayout* const layout27 = TimeFormRow("layout27");
  mStartsAtButton = named<QRadioButton>(mOtherTaskSettingsGroup, "mStartsAtButton");
  layout27->addWidget(mStartsAtButton);
  mEventDate = new QtDateEdit(mOtherTaskSettingsGroup, "mEventDate", FormToday());
  setTextColour(mEventDate, kFieldText);
  setBold(mEventDate, false);
  layout27->addWidget(mEventDate);
  mEventTime = new QtTimeEdit(mOtherTaskSettingsGroup, "mEventTime");
  mEventTime->setDisplayFormat(QStringLiteral("h:mm AP"));
  setTextColour(mEventTime, kFieldText);
  setBold(mEventTime, false);
  layout27->addWidget(mEventTime);
  layout27->addItem(growingSpacer(40, 20));
  layout29->addLayout(layout27);

  QHBoxLayout* const layout28 = TimeFormRow("layout28");
  mEstimatedTimeInHoursText = named<QLabel>(mOtherTaskSettingsGroup, "mEstimatedTimeInHoursText");
  layout28->addWidget(mEstimatedTimeInHoursText);
  mDurationHours = sunkenLine(mOtherTaskSettingsGroup, "mDurationHours");
  mDurationHours->setMaximumWidth(40);
  setBold(mDurationHours, false);
  layout28->addWidget(mDurationHours);
  textLabel1 = named<QLabel>(mOtherTaskSettingsGroup, "textLabel1");
  layout28->addWidget(textLabel1);
  mDurationMinutes = sunkenLine(mOtherTaskSettingsGroup, "mDurationMinutes");
  mDurationMinutes->setMaximumWidth(40);
  setBold(mDurationMinutes, false);
  layout28->addWidget(mDurationMinutes);
  textLabel1_2 = named<QLabel>(mOtherTaskSettingsGroup, "textLabel1_2");
  layout28->addWidget(textLabel1_2);
  layout28->addItem(growingSpacer(40, 20));
  layout29->addLayout(layout28);

  layout30->addLayout(layout29);
  timeBox->addLayout(layout30);
  panelLayout->addWidget(mOtherTaskSettingsGroup);

  QHBoxLayout* const layout20_2 = TimeFormRow("layout20_2");
  TextLabel6_2 = named<QLabel>(this, "TextLabel6_2");
  TextLabel6_2->setMinimumWidth(60);
  setBold(TextLabel6_2, true);
  layout20_2->addWidget(TextLabel6_2);
  mTaskName_2 = sunkenLine(this, "mTaskName_2");
  mTaskName_2->setMaxLength(300);
  layout20_2->addWidget(mTaskName_2);
  panelLayout->addLayout(layout20_2);

  QHBoxLayout* const layout37 = TimeFormRow("layout37");
  checkBox1 = named<QCheckBox>(this, "checkBox1");
  setBold(checkBox1, true);
  layout37->addWidget(checkBox1);
  mReminderSelect = named<QComboBox>(this, "mReminderSelect");
  mReminderSelect->setEditable(false);
  setTextColour(mReminderSelect, kFieldText);
  layout37->addWidget(mReminderSelect);
  textLabel2 = named<QLabel>(this, "textLabel2");
  setBold(textLabel2, true);
  layout37->addWidget(textLabel2);
  mReminderVia = named<QComboBox>(this, "mReminderVia");
  mReminderVia->setEditable(false);
  layout37->addWidget(mReminderVia);
  layout37->addItem(growingSpacer(20, 20));
  panelLayout->addLayout(layout37);

  TextLabel7 = named<QLabel>(this, "TextLabel7");
  TextLabel7->setMinimumWidth(60);
  TextLabel7->setAlignment(Qt::AlignTop);
  setBold(TextLabel7, true);
  panelLayout->addWidget(TextLabel7);
  mNotesTextPanel = named<QGroupBox>(this, "mNotesTextPanel");
  panelLayout->addWidget(mNotesTextPanel, 1);

  languageChange();
  resize(QSize(411, 298).expandedTo(minimumSizeHint()));

  connect(mAllDayButton, &QRadioButton::clicked, this, &EventDetailsPanelBase::enableWidgets);
  connect(mStartsAtButton, &QRadioButton::clicked, this, &EventDetailsPanelBase::enableWidgets);
}

EventDetailsPanelBase::~EventDetailsPanelBase() = default;

void EventDetailsPanelBase::languageChange()
{
  setWindowTitle(tr("EventDetailsPanelBase"));
  TextLabel6->setText(tr("Event Name:"));
  TextLabel6->setWhatsThis(tr("Enter the task name in the next field."));
  QString const nameHelp =
      tr("Enter the name of the task.  This name will act as a reference for the task and will be displayed on any "
         "list that includes tasks.  For example, the task name is displayed on the Project Details screen and the "
         "Inbox screen, to name a few.");
  mEventName->setWhatsThis(nameHelp);
  mOtherTaskSettingsGroup->setTitle(tr("Time Of Event"));
  mOtherTaskSettingsGroup->setWhatsThis(
      tr("Refer to the context-sensitive help for the individual fields for information on task settings."));
  mTaskDueDateText->setText(tr("Start Time:"));
  mTaskDueDateText->setWhatsThis(tr("Enter the due date and time in the next fields."));
  mAllDayButton->setText(tr("This is an \"all day\" event"));
  mStartsAtButton->setText(tr("Starts At:"));
  QString const dateHelp = FormDueDateHelp();
  mEventDate->setWhatsThis(dateHelp);
  mEventTime->setWhatsThis(dateHelp);
  mEstimatedTimeInHoursText->setText(tr("Duration:"));
  mEstimatedTimeInHoursText->setWhatsThis(
      tr("Enter the estimated hours required for the completion of this task in the next field."));
  QString const hoursHelp = tr("Enter the estimated number of hours for the completion of this task.");
  mDurationHours->setWhatsThis(hoursHelp);
  textLabel1->setText(tr("hours"));
  mDurationMinutes->setWhatsThis(hoursHelp);
  textLabel1_2->setText(tr("minutes"));
  TextLabel6_2->setText(tr("Location:"));
  TextLabel6_2->setWhatsThis(tr("Enter the task name in the next field."));
  mTaskName_2->setWhatsThis(nameHelp);
  checkBox1->setText(tr("Reminder"));
  mReminderSelect->clear();
  mReminderSelect->addItems({tr("15 Minutes"), tr("30 Minutes"), tr("1 Hour"), tr("1 Day")});
  textLabel2->setText(tr("before event, via"));
  mReminderVia->clear();
  mReminderVia->addItems({tr("Preferred Email"), tr("Home Email"), tr("Work Email"), tr("Text Message Email")});
  TextLabel7->setText(tr("Notes:"));
  TextLabel7->setWhatsThis(tr("Enter the task description in the next field."));
  mNotesTextPanel->setWhatsThis(
      tr("Enter a thorough description of the task.<br><br>Provide an explanation that allows the \"assigned to\" "
         "individual to understand the details of the task."));
}

void EventDetailsPanelBase::enableWidgets() {}
