#include "workflow/inbox/TimeSpentDlg.h"

#include "workflow/inbox/IconHandler.h"
#include "workflow/inbox/TaskComboBox.h"
#include "workflow/inbox/TaskListView.h"
#include "workflow/inbox/TimeFormParts.h"
#include "workflow/inbox/TaskStatusDlg.h"
#include "workflow/projects/VedureraZeraruvHelp.h"
#include "workflow/requests/RelatedFilesMessages.h"

#include "controls/QtAVevent.h"
#include "controls/QtButtonGroup.h"
#include "controls/QtDateEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"
#include "utility/XString2XStringMap.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolBar>

#include <cmath>
#include <cstdlib>
#include <string>

char const* const TimeSpentDlg::kHelpTopic = "recordTimeSpentScreen.html";

namespace {

// The day's date with the time edit's time of day.
PTime onDay(PTime const& day, QTime const& time)
{
  PTime when;
  when.buildDateTime(day.getYear(), day.getMonth(), day.getDayOfMonth(), uint32_t(time.hour()),
                     uint32_t(time.minute()), uint32_t(time.second()));
  return when;
}

// A field's whole number: empty counts 0; anything but digits is refused.
bool readWholeNumber(QLineEdit* field, long& value)
{
  QString const text = field->text().trimmed();
  value = 0;
  if (text.isEmpty())
    return true;
  bool ok = false;
  value = text.toLong(&ok, 10);
  return ok && value >= 0 && !text.startsWith(QLatin1Char('+'));
}

// The minutes of the hours and minutes fields; false, with a box, when one is no whole number.
bool readHoursAndMinutes(QLineEdit* hours, QLineEdit* minutes, double& total)
{
  long h = 0;
  long m = 0;
  if (!readWholeNumber(hours, h) || !readWholeNumber(minutes, m)) {
    ModalQuestion::Box(QMessageBox::Warning, hours->window(), QStringLiteral("Invalid Time"),
                       QStringLiteral("The hours and minutes of the time spent must be whole numbers."));
    return false;
  }
  total = double(h) * 60 + double(m);
  return true;
}

// The range on the day; false, with the "Time Conflict" box, when it ends before it starts.
bool readRange(PTime const& day, QTimeEdit* start, QTimeEdit* end, PTime& from, PTime& to)
{
  from = onDay(day, start->time());
  to = onDay(day, end->time());
  if (from > to) {
    ModalQuestion::Box(QMessageBox::Critical, start->window(), QStringLiteral("Time Conflict"),
                       QStringLiteral("You cannot have a start time that is later than your end time."));
    return false;
  }
  return true;
}

PTime zeroTime()
{
  PTime zero;
  zero.setToTime0();
  return zero;
}

} // namespace

TimeSpentDlg::TimeSpentDlg(xcptref<SmartObject> notes, VedureraZeraruvInbox& inbox, ProgressNote::Action action,
                           char const* caption)
  : mAction(action), mTypeListEditable(false), mCaption(caption), mEntryTime(zeroTime()), mInbox(inbox),
    mNotesContainer(notes)
{
  initialize();
}

TimeSpentDlg::TimeSpentDlg(xcptref<ProgressNote> note, VedureraZeraruvInbox& inbox, bool, ProgressNote::Action action,
                           char const* caption)
  : mAction(action), mTypeListEditable(false), mCaption(caption), mEntryTime(zeroTime()), mInbox(inbox), mNote(note)
{
  initialize();
}

TimeSpentDlg::TimeSpentDlg(xcptref<SmartObject> notes, VedureraZeraruvInbox& inbox, PTime const& day,
                           char const* caption)
  : mAction(ProgressNote::kTimeSheetEntry), mTypeListEditable(true), mCaption(caption), mEntryTime(day),
    mInbox(inbox), mNotesContainer(notes)
{
  initialize();
}

TimeSpentDlg::TimeSpentDlg(xcptref<ProgressNote> note, VedureraZeraruvInbox& inbox, PTime const& day, bool,
                           char const* caption)
  : mAction(ProgressNote::kTimeSheetEntry), mTypeListEditable(false), mCaption(caption), mEntryTime(day),
    mInbox(inbox), mNote(note)
{
  initialize();
}

TimeSpentDlg::~TimeSpentDlg()
{
  // A location answer still on its way has nobody to reach.
  cancelPendingRequest();
  Positioner::Save(this);
  delete mTaskChooser;
}

void TimeSpentDlg::initialize()
{
  // Every time spent dialog shares one stored place and size.
  setObjectName(QStringLiteral("TimeSpentDlg"));
  Positioner::Restore(this);
  createRichTextEditorPanel();
  if (!mCaption.isEmpty())
    setWindowTitle(QString::fromUtf8(mCaption.getConst()));
  mTimeSpentHours->setValidator(&mHoursValidator);
  mTimeSpentMinutes->setValidator(&mMinutesValidator);
  if (!mNotesContainer && mNote)
    mNotesContainer = mNote->getParent(1);
  // An entry whose container says nothing keeps its own type.
  if (mNote)
    mNoteType = mNote->getNoteType();
  setNoteType();
  populateTypeList();
  if (mNote) {
    loadData();
  } else {
    mTimeSpentHours->setText(QStringLiteral("0"));
    mTimeSpentMinutes->setText(QStringLiteral("00"));
    if (mEntryTime.isTimeSetTo0()) {
      mTimeSpentTime->setTime(TaskStatusDlg::TimeOfDay(PTime()));
    } else {
      mTimeSpentDate->setDate(QDate(mEntryTime.getYear(), mEntryTime.getMonth(), int(mEntryTime.getDayOfMonth())));
      mTimeSpentTime->setTime(TaskStatusDlg::TimeOfDay(mEntryTime));
    }
    // The timer's range is offered for a new note only, so that OK never replaces a stored time.
    TaskStatusDlg::HandleStartTimeSet(mTimeSpentRangeRadio, mTimeSpentRangeStart, mTimeSpentRangeEnd);
    if (mTimeSpentRangeRadio->isChecked())
      mTimeSpentHoursRadio->setChecked(false);
  }
  enableWidgets();
  mRadioGroup = new QtButtonGroup(this);
  mRadioGroup->hide();
  mRadioGroup->insert(mTimeSpentHoursRadio);
  mRadioGroup->insert(mTimeSpentRangeRadio);
  mNoteEditor->setTabOrderForEditField(this, mTimeSpentRangeEnd, TimeSpentOK);
  mNoteEditor->setTabOrderForToolbarFields(this, mHelpButton, mTimeSpentDate);
}

void TimeSpentDlg::createRichTextEditorPanel()
{
  QHBoxLayout* const layout = FormPlaceholderLayout(mNotesTextPanel);
  mNoteEditor = new RovivevuRichTextEditorPanel(mNotesTextPanel);
  mNoteEditor->setMinimumHeight(kNoteEditorHeight);
  layout->addWidget(mNoteEditor);
  resize(size().expandedTo(minimumSizeHint()));
  XString contact;
  SmartPath path;
  getProjectDigitalFileInfo(contact, path);
  if (!contact.isEmpty() && !path.isEmpty())
    mNoteEditor->setProjectsRootPath(contact.getConst(), path.getConst());
}

void TimeSpentDlg::getProjectDigitalFileInfo(XString& contact, SmartPath& path)
{
  xcptref<SmartObject> item;
  if (mNotesContainer)
    item = mNotesContainer->getParent(1);
  else if (mNote)
    item = mNote->getParent(2);
  if (!item)
    return;
  XString folder;
  if (item->isDerivedFrom(WorkflowTask::GetType())) {
    xcptref<WorkflowTask> const task(item);
    if (contact.isEmpty()) {
      contact = Contact::kDefaultContact;
      folder = XString(task->getProjectID(), false);
    } else {
      folder = task->getProjectName();
    }
  } else if (item->isDerivedFrom(WorkflowProject::GetType())) {
    xcptref<WorkflowProject> const project(item);
    contact = project->getPrimary();
    if (contact.isEmpty() || contact == Contact::kDefaultContact) {
      contact = Contact::kDefaultContact;
      project->getName(folder);
    } else {
      folder = project->getProjectName();
    }
  } else {
    return;
  }
  path = SmartPath();
  path.addBranch(DigitalItem::kProjects);
  path.addBranch(folder.getConst());
}

void TimeSpentDlg::setNoteType()
{
  if (!mNotesContainer)
    return;
  xcptref<SmartObject> const owner = mNotesContainer->getParent(1);
  if (!owner)
    return;
  if (owner->isOfType(WorkflowTask::GetType()))
    mNoteType = ProgressNote::kTaskType;
  else if (owner->isDerivedFrom(WorkflowProject::GetType()))
    mNoteType = ProgressNote::kProjectType;
}

void TimeSpentDlg::populateTypeList()
{
  if (mTypeListEditable) {
    mRecordTimeSpentOn->setText(tr("On:"));
    loadTaskList();
    return;
  }
  if (mAction != ProgressNote::kTimeSheetEntry || !mNote)
    return;
  if (mNote->getNoteType() == ProgressNote::kTaskType)
    mTimeSpentType->addItem(IconHandler::GetIndentedIcon(TaskListView::GetStatusIcon(WorkflowTask::Status(0))),
                            QString::fromUtf8(mNote->getXString(ProgressNote::kTaskName, "").getConst()));
  else
    mTimeSpentType->addItem(QtMIMEfactory::GetPixmap(QStringLiteral("project.png")),
                            QString::fromUtf8(mNote->getXString(ProgressNote::kProjectName, "").getConst()));
  mTimeSpentType->setCurrentIndex(0);
}

void TimeSpentDlg::loadTaskList()
{
  mTaskChooser = new TaskComboBox(mTimeSpentType, mInbox);
  mTaskChooser->copyAssignedTo(mNote);
  updateInsertStatus();
}

void TimeSpentDlg::loadData()
{
  PTime date;
  mNote->getDate(date);
  if (!date.isTimeSetTo0()) {
    mTimeSpentDate->setDate(QDate(date.getYear(), date.getMonth(), int(date.getDayOfMonth())));
    mTimeSpentTime->setTime(TaskStatusDlg::TimeOfDay(date));
  }
  mNoteEditor->setText(mNote->getComments().getConst());
  LoadTimeSpent(mNote, mTimeSpentHoursRadio, mTimeSpentRangeRadio, mTimeSpentHours, mTimeSpentMinutes,
                mTimeSpentRangeStart, mTimeSpentRangeEnd);
}

void TimeSpentDlg::enableWidgets()
{
  mTimeSpentHours->setEnabled(mTimeSpentHoursRadio->isChecked());
  mTimeSpentMinutes->setEnabled(mTimeSpentHoursRadio->isChecked());
  mTimeSpentRangeStart->setEnabled(mTimeSpentRangeRadio->isChecked());
  mTimeSpentRangeEnd->setEnabled(mTimeSpentRangeRadio->isChecked());
  mTimeSpentType->setEnabled(mTypeListEditable);
  mTimeSpentDate->setEnabled(mEntryTime.isTimeSetTo0());
  mTimeSpentTime->setEnabled(mEntryTime.isTimeSetTo0());
}

void TimeSpentDlg::TimeSpentHoursRadioClicked()
{
  mTimeSpentHoursRadio->setChecked(true);
  mTimeSpentRangeRadio->setChecked(false);
  enableWidgets();
}

void TimeSpentDlg::TimeSpentRangeRadioClicked()
{
  mTimeSpentRangeRadio->setChecked(true);
  mTimeSpentHoursRadio->setChecked(false);
  enableWidgets();
}

void TimeSpentDlg::TimeSpentTypeActivated(QString const&)
{
  enableWidgets();
  updateInsertStatus();
}

void TimeSpentDlg::getCurrentTypeInfo(ProgressNote::Type& type, XString& id, XString& name)
{
  if (!mTaskChooser)
    return;
  char const* const value = mTaskChooser->getIDmap()->lookup(std::to_string(mTimeSpentType->currentIndex()).c_str());
  if (!value)
    return;
  QString const entry = QString::fromUtf8(value);
  id = XString(entry.section(QLatin1Char('-'), 0, 0).trimmed().toUtf8().constData());
  name = XString(mTimeSpentType->currentText().toUtf8().constData());
  type = entry.contains(QLatin1String("Task")) ? ProgressNote::kTaskType : ProgressNote::kProjectType;
}

void TimeSpentDlg::cancelPendingRequest()
{
  if (!mPendingRequest.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mPendingRequest);
  mPendingRequest = XString();
}

void TimeSpentDlg::updateInsertStatus()
{
  if (!mTaskChooser)
    return;
  mNoteEditor->getInsertFileToolBar()->setEnabled(false);
  if (mTimeSpentType->currentIndex() < 0)
    return;
  ProgressNote::Type type = ProgressNote::kTaskType;
  XString id;
  XString name;
  getCurrentTypeInfo(type, id, name);
  cancelPendingRequest();
  if (id.isEmpty())
    return;
  XString const member = mInbox.getMemberName();
  xcptref<GetRelatedItemsLocationMessage> request;
  {
    SmartTransaction making(mInbox.getDB());
    request = new GetRelatedItemsLocationMessage(this, kRelatedItemsLocationEvent);
    modify(request)->setRecipient(member);
    modify(request)->setSender(member);
    modify(request)->setWorkflowType(type);
    modify(request)->setID(id.getConst());
  }
  mPendingRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

bool TimeSpentDlg::event(QEvent* e)
{
  if (int(e->type()) == kRelatedItemsLocationEvent) {
    mPendingRequest = XString();
    if (auto* const answer = dynamic_cast<QtAVevent*>(e)) {
      QString const location = answer->getValueFor(GetRelatedItemsLocationMessage::kLocation);
      qsizetype const colon = location.indexOf(QLatin1Char(':'));
      QString const contact = colon < 0 ? QString() : location.left(colon);
      QString const path = colon < 0 ? QString() : location.mid(colon + 1);
      if (mNoteEditor && !contact.isEmpty() && !path.isEmpty()) {
        mNoteEditor->setProjectsRootPath(contact.toUtf8().constData(), path.toUtf8().constData());
        mNoteEditor->getInsertFileToolBar()->setEnabled(true);
      }
    }
  } else if (int(e->type()) == kErrorEvent) {
    // The insert-file bar stays off.
    mPendingRequest = XString();
  }
  return TimeSpentDlgBase::event(e);
}

void TimeSpentDlg::onHelpButtonClicked()
{
  SkillSet::DisplayHelpTopic(VedureraZeraruvHelp::kSkillSetVendor, VedureraZeraruvHelp::kSkillSetName, kHelpTopic);
}

void TimeSpentDlg::LoadTimeSpent(xcptref<ProgressNote> note, QRadioButton* hoursRadio, QRadioButton* rangeRadio,
                                 QLineEdit* hours, QLineEdit* minutes, QTimeEdit* start, QTimeEdit* end)
{
  if (!note)
    return;
  double spent = note->getTimeSpent();
  // A stored time that is no count of minutes shows as none.
  if (!(spent >= 0) || !std::isfinite(spent))
    spent = 0;
  PTime from;
  note->getStartTime(from);
  if (from.isTimeSetTo0()) {
    hoursRadio->setChecked(true);
    rangeRadio->setChecked(false);
  } else {
    rangeRadio->setChecked(true);
    hoursRadio->setChecked(false);
    start->setTime(QTime(int(from.getHour()), int(from.getMinute()), 0));
    PTime to;
    to.setUTC(from.getUTC() + int64_t(spent) * 60);
    end->setTime(QTime(int(to.getHour()), int(to.getMinute()), 0));
  }
  double const wholeHours = std::floor(spent / 60);
  hours->setText(QString::number(qint64(wholeHours)));
  minutes->setText(QStringLiteral("%1").arg(qint64(spent - 60 * wholeHours), 2, 10, QLatin1Char('0')));
}

bool TimeSpentDlg::SetTimeSpent(xcptref<ProgressNote> note, PTime const& day, bool useHours, QLineEdit* hours,
                                QLineEdit* minutes, QTimeEdit* start, QTimeEdit* end)
{
  double spent = 0;
  if (useHours) {
    if (!readHoursAndMinutes(hours, minutes, spent))
      return false;
  } else {
    PTime from;
    PTime to;
    if (!readRange(day, start, end, from, to))
      return false;
    modify(note)->setStartTime(from);
    spent = double(from.getSecondsUntil(to)) / 60;
  }
  modify(note)->setTimeSpent(spent);
  return true;
}

bool TimeSpentDlg::setTimeSpent(xcptref<ProgressNote> note, PTime const& day)
{
  return SetTimeSpent(note, day, mTimeSpentHoursRadio->isChecked(), mTimeSpentHours, mTimeSpentMinutes,
                      mTimeSpentRangeStart, mTimeSpentRangeEnd);
}

void TimeSpentDlg::storeTaskItem(xcptref<ProgressNote> note)
{
  ProgressNote::Type type = ProgressNote::kTaskType;
  XString id;
  XString name;
  getCurrentTypeInfo(type, id, name);
  if (id.isEmpty())
    return;
  uint32_t const number = uint32_t(std::strtoul(id.getConst(), nullptr, 10));
  if (type == ProgressNote::kProjectType) {
    modify(note)->setProject(number);
    modify(note)->setProjectName(name.getConst());
  } else {
    modify(note)->setTask(number);
    modify(note)->setTaskName(name.getConst());
  }
  modify(note)->setNoteType(type);
}

bool TimeSpentDlg::readEntryTime(PTime& when)
{
  QDate const date = mTimeSpentDate->date();
  if (!date.isValid()) {
    ModalQuestion::Box(QMessageBox::Warning, this, QStringLiteral("Invalid Date"),
                       QStringLiteral("Please enter the date of the time spent."));
    return false;
  }
  QTime const time = mTimeSpentTime->time();
  when.buildDateTime(uint32_t(date.year()), uint32_t(date.month()), uint32_t(date.day()), uint32_t(time.hour()),
                     uint32_t(time.minute()), uint32_t(time.second()));
  return true;
}

void TimeSpentDlg::TimeSpentOkClicked()
{
  // Everything is checked before anything is written.
  PTime when;
  if (!readEntryTime(when))
    return;
  bool const useHours = mTimeSpentHoursRadio->isChecked();
  double checkedMinutes = 0;
  PTime from;
  PTime to;
  if (useHours ? !readHoursAndMinutes(mTimeSpentHours, mTimeSpentMinutes, checkedMinutes)
               : !readRange(when, mTimeSpentRangeStart, mTimeSpentRangeEnd, from, to))
    return;

  {
    SmartTransaction storing(mInbox.getDB());
    xcptref<ProgressNote> const note = mNote ? mNote : xcptref<ProgressNote>(new ProgressNote());
    {
      xcptref<ProgressNote>::WriteAccess const write(note);
      write->setAction(mAction);
      write->setComments(mNoteEditor->text().toUtf8().constData());
      write->setNoteType(mNoteType);
      write->setAddedBy(mInbox.getMemberName().getConst());
      write->setServerTimeStampNeeded(true);
    }
    if (mTaskChooser)
      storeTaskItem(note);
    modify(note)->setDate(when);
    setTimeSpent(note, when);
    if (!mNote && mNotesContainer) {
      PTime const now;
      modify(mNotesContainer)->addUniqueChild(std::to_string(now.getDateTime()).c_str(), xcptref<SmartObject>(note));
    }
  }
  if (!TaskStatusDlg::MstartTime.isTimeSetTo0())
    TaskStatusDlg::MstartTime.setToNow();
  accept();
}
