#include "calendar/event/EventDetailsPanel.h"

#include "calendardata/WorkflowEvent.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/PTime.h"
#include "workflow/inbox/TimeFormParts.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <cstring>
#include <string>

char const* const EventDetailsPanel::kAllDay = "AllDay";
char const* const EventDetailsPanel::kLocation = "Location";

EventDetailsPanel::EventDetailsPanel(QWidget* parent, xcptref<WorkflowTask> event, bool isNew)
  : EventDetailsPanelBase(parent, nullptr, {}), mEvent(std::move(event)), mIsNew(isNew)
{
  initialize();
}

EventDetailsPanel::~EventDetailsPanel() = default;

void EventDetailsPanel::initialize()
{
  createRichTextPanel();
  mTimeChoice.add(mAllDayButton, true);
  mTimeChoice.add(mStartsAtButton, true);

  // Nothing on the service reads a reminder: they are the task's actions.
  QString const reminderHelp =
      tr("Reminders are not set here: they are set as the actions of the event's task, which the workflow centre "
         "carries out.");
  for (QWidget* const reminder : std::initializer_list<QWidget*>{checkBox1, mReminderSelect, textLabel2, mReminderVia}) {
    reminder->setEnabled(false);
    reminder->setWhatsThis(reminderHelp);
  }

  if (mIsNew) {
    mEventName->setText(tr("New Event"));
    mEventName->selectAll();
    mStartsAtButton->setChecked(true);
    mDurationHours->setText(QStringLiteral("1"));
    mDurationMinutes->setText(QStringLiteral("0"));
  } else {
    mEventName->setText(QString::fromUtf8(mEvent->getTaskName().getConst()));
    PTime start;
    unsigned long hours = 0;
    unsigned long minutes = 0;
    WorkflowEvent::GetTime(*xcptref<WorkflowTask>::ReadAccess(mEvent), start, hours, minutes);
    bool const allDay = mEvent->getXString(kAllDay, "") == "1";
    (allDay ? mAllDayButton : mStartsAtButton)->setChecked(true);
    mDurationHours->setText(QString::number(hours));
    mDurationMinutes->setText(QString::number(minutes));
    mEventDate->setDate(QtDateEdit::MakeDate(start.getYear(), start.getMonth(), int(start.getDayOfMonth())));
    mEventTime->setTime(QTime(int(start.getHour()), int(start.getMinute()), 0));
    mTaskName_2->setText(QString::fromUtf8(mEvent->getXString(kLocation, "").getConst()));
    mNotesEditor->setText(mEvent->getDescription().getConst());
  }
  mEventName->setFocus();
  enableWidgets();
}

void EventDetailsPanel::enableWidgets()
{
  bool const timed = !mAllDayButton->isChecked();
  for (QWidget* const field : std::initializer_list<QWidget*>{mEventDate, mEventTime, mDurationHours, mDurationMinutes})
    field->setEnabled(timed);
}

void EventDetailsPanel::createRichTextPanel()
{
  QHBoxLayout* const layout = FormPlaceholderLayout(mNotesTextPanel);
  mNotesEditor = new RovivevuRichTextEditorPanel(mNotesTextPanel);
  layout->addWidget(mNotesEditor);
  XString contactID;
  XString folderPath;
  XString projectName;
  getProjectDigitalFileInfo(contactID, folderPath, projectName);
  // A project whose name no folder can carry leaves inserting off.
  if (!folderPath.isEmpty())
    mNotesEditor->setProjectsRootPath(contactID.getConst(), folderPath.getConst());
}

void EventDetailsPanel::getProjectDigitalFileInfo(XString& contactID, XString& folderPath, XString& projectName)
{
  contactID = mEvent->getXString(WorkflowProject::kPrimary, "");
  XString folder;
  if (contactID.isEmpty()) {
    contactID = Contact::kDefaultContact;
    folder = std::to_string(mEvent->getProjectID()).c_str();
  } else {
    folder = mEvent->getProjectName();
  }
  folderPath = XString();
  if (!folder.isEmpty() && !std::strchr(folder.getConst(), SmartPath::GetSeparator()))
    folderPath = SmartPath(DigitalItem::kProjects, folder.getConst());
  projectName = mEvent->getProjectName();
}
