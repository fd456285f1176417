#include "calendar/event/EventDetailsDlg.h"

#include "calendar/event/DiscussionsPanel.h"
#include "calendar/event/EventDetailsPanel.h"
#include "calendar/event/ParticipantsPanel.h"
#include "calendardata/CalendarEvents.h"
#include "calendardata/WorkflowEvent.h"
#include "controls/OutsideText.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "workflow/inbox/TaskDetailsPanel.h"
#include "workflowdata/client/CreateTaskMessage.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cstdlib>

namespace {

// The number the text starts with (blanks, an optional sign, digits); 0 without digits. A number
// beyond the range of long long counts as its limit, which every check refuses.
long long leadingNumber(QString const& text)
{
  QByteArray const digits = text.toLatin1();
  errno = 0;
  return std::strtoll(digits.constData(), nullptr, 10);
}

} // namespace

QWidget* EventDetailsDlg::OpenEventDetails(QWidget* parent, char const* calendarName, xcptref<SmartObject> event,
                                           bool isNew, QDate* date, QTime* time, char const* projectID)
{
  XString eventID;
  if (!isNew && event)
    event->getName(eventID);
  // An event has one window: each release of a double click asks for it, and two windows of one
  // event would each save over the other's change.
  if (EventDetailsDlg* const open = FindOpen(eventID)) {
    open->show();
    open->raise();
    open->activateWindow();
    return open;
  }
  auto* const dialog = new EventDetailsDlg(parent, std::move(event), isNew, projectID);
  dialog->mEventID = eventID;
  dialog->setCalendarName(calendarName);
  if (time) {
    if (date)
      dialog->mDetailsPanel->mEventDate->setDate(*date);
    dialog->mDetailsPanel->mEventTime->setTime(*time);
  }
  dialog->show();
  return dialog;
}

EventDetailsDlg* EventDetailsDlg::FindOpen(XString const& eventID)
{
  if (eventID.isEmpty())
    return nullptr;
  for (QWidget* const window : QApplication::topLevelWidgets()) {
    auto* const open = qobject_cast<EventDetailsDlg*>(window);
    // A window closed waits for its deletion hidden.
    if (open && open->mEventID == eventID && !open->isHidden())
      return open;
  }
  return nullptr;
}

EventDetailsDlg::EventDetailsDlg(QWidget*, xcptref<SmartObject> event, bool isNew, char const* projectID)
  : EventDetailsDlgBase(nullptr, nullptr, false), mEvent(std::move(event)), mIsNew(isNew),
    mProjectID(projectID ? projectID : "")
{
  setAttribute(Qt::WA_DeleteOnClose);
  Positioner::Restore(this);
  initialize();
}

EventDetailsDlg::~EventDetailsDlg()
{
  Positioner::Save(this);
}

void EventDetailsDlg::setCalendarName(char const* calendarName)
{
  mCalendarName = calendarName ? calendarName : "";
  OutsideText::Show(mCalendarLabel, tr("Calendar: %1").arg(QString::fromUtf8(mCalendarName.getConst())));
  mCalendarLabel->setVisible(!mCalendarName.isEmpty());
}

void EventDetailsDlg::initialize()
{
  // The group is the pages' frame; its placeholder title is no caption.
  mEventDetailsGroup->setTitle(QString());
  auto* const pages = new QVBoxLayout(mEventDetailsGroup);
  pages->setContentsMargins(0, 0, 0, 0);
  xcptref<WorkflowTask> const event(mEvent);
  mDetailsPanel = new EventDetailsPanel(mEventDetailsGroup, event, mIsNew);
  pages->addWidget(mDetailsPanel);
  mDetailsPanel->show();
  mParticipantsPanel = new ParticipantsPanel(mEventDetailsGroup, event, nullptr, {});
  pages->addWidget(mParticipantsPanel);
  mParticipantsPanel->hide();
  mDiscussionsPanel = new DiscussionsPanel(mEventDetailsGroup, event, nullptr, {});
  pages->addWidget(mDiscussionsPanel);
  mDiscussionsPanel->hide();
  enableViews();
}

void EventDetailsDlg::enableViews()
{
  QWidget* shown = nullptr;
  if (mDetailsButton->isChecked())
    shown = mDetailsPanel;
  else if (mParticipantsButton->isChecked())
    shown = mParticipantsPanel;
  else if (mDiscussionsButton->isChecked())
    shown = mDiscussionsPanel;
  for (QWidget* const page : std::initializer_list<QWidget*>{mDetailsPanel, mParticipantsPanel, mDiscussionsPanel})
    page->setVisible(page == shown);
}

void EventDetailsDlg::eventDetailsOKclicked()
{
  if (!saveData())
    return;
  if (mIsNew) {
    queueNewEvent();
  } else if (!updateEvent()) {
    return;
  }
  accept();
}

void EventDetailsDlg::eventDetailsCancelClicked()
{
  reject();
}

bool EventDetailsDlg::saveData()
{
  return saveDetails() && saveParticipants();
}

void EventDetailsDlg::Refuse(QString const& caption, QString const& text, QWidget* focus)
{
  ModalQuestion::Box(QMessageBox::Warning, nullptr, caption, text, tr("OK"));
  if (focus)
    focus->setFocus();
}

bool EventDetailsDlg::saveDetails()
{
  EventDetailsPanel& details = *mDetailsPanel;
  QString const name = details.mEventName->text().trimmed();
  if (name.isEmpty()) {
    Refuse(tr("No name for event"), tr("You must enter a name for this event."), details.mEventName);
    return false;
  }
  QDate const date = details.mEventDate->date();
  if (!QtDateEdit::IsValidDate(date)) {
    Refuse(tr("No date for event"), tr("You must enter a valid date for this event."), details.mEventDate);
    return false;
  }
  long long hours = leadingNumber(details.mDurationHours->text());
  long long minutes = leadingNumber(details.mDurationMinutes->text());
  if (hours < 0 || minutes < 0) {
    Refuse(tr("Invalid duration"), tr("The duration cannot be negative."), details.mDurationHours);
    return false;
  }
  // Minutes of a whole hour or more are carried into the hours.
  if (minutes >= 60 && hours <= (long long)kMaxDurationHours) {
    hours += minutes / 60;
    minutes %= 60;
  }
  if (hours > (long long)kMaxDurationHours || (hours == (long long)kMaxDurationHours && minutes > 0)) {
    Refuse(tr("Invalid duration"), tr("The duration cannot be longer than %1 hours.").arg(kMaxDurationHours),
           details.mDurationHours);
    return false;
  }

  // An all-day event runs from midnight for a whole day.
  bool const allDay = details.mAllDayButton->isChecked();
  QTime const at = allDay ? QTime(0, 0) : details.mEventTime->time();
  if (allDay) {
    hours = 24;
    minutes = 0;
  }
  PTime start;
  start.buildDateTime(uint32_t(date.year()), uint32_t(date.month()), uint32_t(date.day()), uint32_t(at.hour()),
                      uint32_t(at.minute()), 0);

  xcptref<WorkflowTask> const event(mEvent);
  SmartTransaction saving(VedureraZeraruvInbox::Get().getDB());
  WorkflowEvent::SetTime(*modify(event), start, (unsigned long)hours, (unsigned long)minutes);
  modify(event)->setTaskName(name.toUtf8().constData());
  modify(event)->setDescription(details.mNotesEditor->text().toUtf8().constData());
  modify(event)->setValue(EventDetailsPanel::kAllDay, uint32_t(allDay ? 1 : 0));
  modify(event)->setValue(EventDetailsPanel::kLocation, details.mTaskName_2->text().toUtf8().constData());
  if (mIsNew && !mCalendarName.isEmpty())
    modify(event)->assignToGroup(CalendarEvents::GetGroupName(mCalendarName.getConst()).getConst(), nullptr);
  return true;
}

bool EventDetailsDlg::saveParticipants()
{
  SmartTransaction saving(VedureraZeraruvInbox::Get().getDB());
  WorkflowEvent::SetParticipants(*modify(xcptref<WorkflowTask>(mEvent)), mParticipantsPanel->mParticipantIDs);
  return true;
}

void EventDetailsDlg::queueNewEvent()
{
  long long const project = leadingNumber(QString::fromUtf8(mProjectID.getConst()));
  VedureraZeraruvInbox& inbox = VedureraZeraruvInbox::Get();
  // The request holds only its own copy of the event: it lives on after this window.
  xcptref<CreateTaskMessage> request;
  {
    SmartTransaction making(inbox.getDB());
    XString const member = inbox.getMemberName();
    request = new CreateTaskMessage(CreateTaskMessage::kAddToNewProject,
                                    project > 0 && project <= 0xffffffffLL ? (unsigned long)project : 0);
    modify(request)->setSender(member.getConst());
    modify(request)->setRecipient(member.getConst());
    modify(request)->addChild(CreateTaskMessage::kTaskToCreate, mEvent->deepClone(true));
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

bool EventDetailsDlg::updateEvent()
{
  XString taskID;
  mEvent->getName(taskID);
  try {
    if (!TaskDetailsPanel::UpdateTask(VedureraZeraruvInbox::Get(), xcptref<WorkflowTask>(mEvent), taskID.getConst()))
      return false;
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Operation failed"), QString::fromUtf8(failure.what()));
    return false;
  }
  SmartTransaction removing(VedureraZeraruvInbox::Get().getDB());
  modify(mEvent)->shatter();
  mEvent = nullptr;
  return true;
}
