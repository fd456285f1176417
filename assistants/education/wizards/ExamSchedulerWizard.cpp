// The scheduler's pages, its Finish and the answers of its requests.
#include "assistants/education/wizards/ExamSchedulerWizard.h"

#include "assistants/collaboration/pages/AddRemoveContactsPanel.h"
#include "assistants/collaboration/pages/ParticipantSelection.h"
#include "assistants/collaboration/pages/SharedPageParts.h"
#include "assistants/collaboration/wizards/EmailWizard.h"
#include "assistants/education/exams/Exam.h"
#include "assistants/education/exams/ExamFormer.h"
#include "assistants/education/exams/ExamListRequest.h"
#include "controls/QtDateEdit.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtTimeEdit.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "skillsdk/VesktipDlg.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <exception>

namespace
{

// Gives the free functions and the methods here one translation context, so the texts are looked
// up under the same name wherever they are used.
QString schedulerText(char const* text)
{
  return QCoreApplication::translate("ExamSchedulerWizard", text);
}

// The date and time of two fields; false, and time unchanged, when the date is not valid.
bool readDateTime(QtDateEdit const* date, QtTimeEdit const* time, PTime& into)
{
  QDate const day = date->date();
  if (!QtDateEdit::IsValidDate(day))
    return false;
  // The time comes as one decimal number with two digits for each part. 143005 gives 143005 /
  // 10000 = 14 hours, 143005 / 100 % 100 = 30 minutes and 143005 % 100 = 5 seconds.
  uint32_t const hhmmss = time->getHHMMSS();
  into.buildDateTime(uint32_t(day.year()), uint32_t(day.month()), uint32_t(day.day()), hhmmss / 10000,
                     hhmmss / 100 % 100, hhmmss % 100);
  return true;
}

} // namespace

// Sets only the texts of the closing tip and the way the window is deleted. The project, the
// participants' task and the contacts panel are made in initialize, which must run before the
// pages are used: next and accept use the panel without checking it.
ExamSchedulerWizard::ExamSchedulerWizard(xcptref<SmartObject>, QWidget* parent, char const* name, bool modal,
                                         Qt::WindowFlags flags)
  : ExamSchedulerWizardBase(parent, name, modal, flags)
  , mTipCheckBoxText("Always show this tip when an exam is scheduled")
  , mTipCaption("Exam Scheduled")
  , mTipText("<html><head><meta name=\"qrichtext\" content=\"1\" /></head><body style=\"font-size:10pt;font-family:"
             "Arial\"><p><span style=\"font-size:15pt;font-weight:600\">Exam Scheduled</span></p><p><span style=\""
             "font-weight:600\">What's Next:</span></p><ol><li><span style=\"font-weight:600\">Exam Status<br /></span>"
             "Click on the Projects tab at the top of VedureraZeraruv to view the status of each student's exam.  To "
             "look at an exam, double-click on the student and click on the Documents/Related Items tab.  Click on "
             "the exam name to view the student's exam and answers.<br /></li><li><span style=\"font-weight:600\">"
             "Exam Complete Notification<br /></span>When the exam period ends, you will receive a task in your "
             "VedureraZeraruv Inbox.  Double-click on the task to view the students' scores.</li></ol></body></html>")
{
  // No answer may reach a scheduler that is gone: it goes when it closes, and withdraws first.
  setAttribute(Qt::WA_DeleteOnClose);
}

ExamSchedulerWizard::~ExamSchedulerWizard()
{
  withdrawRequests();
  SmartTransaction dismantling(SkillSetManager::GetDB());
  // Either may be null: the student project is made in initialize, the results project only once a
  // Finish has got as far as building it. Requests are withdrawn before the projects are taken
  // apart.
  for (xcptref<WorkflowProject> const& project : {mResultsProject, mStudentProject})
    if (project)
      modify(project)->shatter();
}

// Builds what the pages work on and asks for the exam list. The list arrives later as an event, so
// the combo box is empty at first and accept refuses to go on until a listed exam is chosen.
void ExamSchedulerWizard::initialize()
{
  {
    SmartTransaction making(SkillSetManager::GetDB());
    mStudentProject = xcptref<WorkflowProject>(new WorkflowProject());
    mParticipantsTask = xcptref<WorkflowTask>(new WorkflowTask());
  }
  auto* const layout = new QHBoxLayout(mContactsPlaceholder);
  layout->setContentsMargins(0, 0, 0, 0);
  // mParticipantsTaskItem is not made yet at this point. The panel gets the real one from next,
  // through setTaskItem, when the first page is left for the first time.
  mContactsPanel = new AddRemoveContactsPanel(mStudentProject, mParticipantsTaskItem, "Exam Scheduler",
                                              mContactsPlaceholder);
  layout->addWidget(mContactsPanel);

  mSpecificDateTimeRadioButton->setChecked(true);
  // Checking a radio button from code does not emit clicked(), so the date fields are brought into
  // line with it by hand.
  enableDateFields(true);
  for (QtTimeEdit* const time : {mSpecificStartTime, mStartAfterTime, mStartBeforeTime})
    showHoursMinutesAmPm(time);

  mMemberName = MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
  startExamListLoad();

  useAssistantButtons();
  setFinishEnabled(mPage2, true);
}

SmartPath ExamSchedulerWizard::getBasePath()
{
  return Exam::kBase;
}

// Hook for subclasses, called with the results project and with each student's copy just before it
// goes into its request. The plain scheduler changes nothing.
void ExamSchedulerWizard::massageProject(xcptref<WorkflowProject>*)
{
}

// Lets a subclass supply its own generator. The caller owns the returned object; renewFormer keeps
// it in mFormer.
ExamFormer* ExamSchedulerWizard::newFormer(xcptref<SmartObject> exam, char const* data, PTime& reference,
                                           PTime const& due)
{
  return new ExamFormer(exam, data, reference, due);
}

void ExamSchedulerWizard::startExamListLoad()
{
  // The name is kept so that withdrawRequests can cancel the loading if the window closes before
  // the answer; takeExamList forgets it once the answer is there.
  mExamListName = ExamListRequest::Start(this, kExamListEvent, getBasePath());
}

void ExamSchedulerWizard::listExams()
{
  // Cleared before the check, so a failed load leaves an empty box and no names that findExam
  // could not resolve. The entries are the stored names of the exams, which is why the chosen text
  // can serve directly as the key.
  mExamCombo->clear();
  if (!mExamList)
    return;
  SmartTransaction reading(SkillSetManager::GetDB());
  for (SmartIterator it = mExamList->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    mExamCombo->addItem(QString::fromUtf8(name.getConst()));
  }
}

xcptref<SmartObject> ExamSchedulerWizard::findExam(XString const& name) const
{
  // Gives null before the list has arrived, for an empty name and for an unknown one; callers have
  // to test for it. They also hold a transaction open around the call.
  if (!mExamList || name.isEmpty())
    return {};
  return mExamList->getChildWithName(name.getConst());
}

void ExamSchedulerWizard::show()
{
  ExamSchedulerWizardBase::show();
  setInitialPageFocus();
}

void ExamSchedulerWizard::back()
{
  ExamSchedulerWizardBase::back();
  setInitialPageFocus();
}

// Prepares the participants' task before the page after the first is shown. The first time, the
// item is made and given to the panel; on later passes only the existing task is updated, because
// a new item would lack the participants' folder that studentsFolder reads.
void ExamSchedulerWizard::next()
{
  if (currentPage() == mPage1) {
    if (mFirstNext) {
      setUpdateTaskAttributes(false);
      mContactsPanel->setTaskItem(mParticipantsTaskItem);
      mFirstNext = false;
    } else {
      setUpdateTaskAttributes(true);
    }
  }
  ExamSchedulerWizardBase::next();
  setInitialPageFocus();
}

void ExamSchedulerWizard::setInitialPageFocus()
{
}

// The parameter hides the global function of the same name, so the calls that open an object for
// writing need the leading colons. With true the panel is told of the changed task; with false a
// fresh item is wrapped around it, and the caller must pass that item to the panel.
void ExamSchedulerWizard::setUpdateTaskAttributes(bool modify)
{
  char const* const name = "Wait until the exam period begins";
  SmartTransaction updating(SkillSetManager::GetDB());
  ::modify(mParticipantsTask)->setTaskName(name);
  if (modify) {
    mContactsPanel->modifyTask(mParticipantsTask);
    return;
  }
  mParticipantsTaskItem = xcptref<SmartObject>(new SmartObject());
  ::modify(mParticipantsTaskItem)->setValue("TaskName", name);
  ::modify(mParticipantsTaskItem)->addChild(ParticipantSelection::kTaskChild, xcptref<SmartObject>(mParticipantsTask));
}

void ExamSchedulerWizard::onSpecificDateTimeRadioClicked()
{
  enableDateFields(true);
}

void ExamSchedulerWizard::onAnytimeDateTimeRadioClicked()
{
  enableDateFields(false);
}

void ExamSchedulerWizard::enableDateFields(bool specific)
{
  mSpecificStartDate->setEnabled(specific);
  mSpecificStartTime->setEnabled(specific);
  for (QWidget* const field : {static_cast<QWidget*>(mStartAfterDate), static_cast<QWidget*>(mStartAfterTime),
                               static_cast<QWidget*>(mStartBeforeDate), static_cast<QWidget*>(mStartBeforeTime)})
    field->setEnabled(!specific);
}

// Copies the dates from the page into the members that calculateDueDate uses. With a specific time
// only the start is stored, as the end follows from the exam's length; otherwise the two dates are
// the bounds of the period in which the exam may be taken.
void ExamSchedulerWizard::setExamDateTime()
{
  mSpecificTime = mSpecificDateTimeRadioButton->isChecked();
  if (mSpecificTime) {
    readDateTime(mSpecificStartDate, mSpecificStartTime, mExamStart);
    return;
  }
  readDateTime(mStartAfterDate, mStartAfterTime, mExamStart);
  readDateTime(mStartBeforeDate, mStartBeforeTime, mExamEnd);
}

// Needs mExamName to be set. A missing exam or a missing value counts as 0, and 0 hours with 0
// minutes means an exam without a time limit for setBeginTask.
void ExamSchedulerWizard::setExamLength()
{
  SmartTransaction reading(SkillSetManager::GetDB());
  xcptref<SmartObject> const exam = findExam(mExamName);
  mHours = exam ? exam->getUint16(Exam::kTimeHours, 0) : 0;
  mMinutes = exam ? exam->getUint16(Exam::kTimeMinutes, 0) : 0;
}

// With a specific time the end is the start plus the length: 9:00 with 1 hour and 30 minutes adds
// 60 * 1 + 30 = 90 minutes and gives 10:30. With a period the end of the period is the due date
// and the length is not added.
PTime ExamSchedulerWizard::calculateDueDate()
{
  if (!mSpecificTime)
    return mExamEnd;
  PTime due = mExamStart;
  due.addMinutes(int64_t(60) * mHours + mMinutes);
  return due;
}

// Each student needs a contact ID because pending and confirmed projects are tracked by it, and an
// empty one would be taken for the results project. The check stops at the first student without
// one and names him.
bool ExamSchedulerWizard::checkStudents()
{
  xcptref<SmartObject> const folder = studentsFolder();
  if (!folder)
    return true;
  SmartTransaction reading(SkillSetManager::GetDB());
  for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<ContactSummary> const student(it.next(nullptr));
    if (!student->getXString(ContactSummary::kContactID, "").isEmpty())
      continue;
    QString const name = QString::fromUtf8(student->getFirstName().getConst()) + QLatin1Char(' ') +
                         QString::fromUtf8(student->getLastName().getConst());
    ModalQuestion::Box(QMessageBox::Information, this, schedulerText("Warning:"),
                       schedulerText("The student \"%1\" has no contact record and cannot take the exam.\n"
                                     "Please remove the student and select him again from your contacts.")
                         .arg(name.trimmed()));
    return false;
  }
  return true;
}

// Null until the first page has been left once, or while the item has no such folder.
// checkStudents and startExams both treat that as an empty selection.
xcptref<SmartObject> ExamSchedulerWizard::studentsFolder() const
{
  if (!mParticipantsTaskItem)
    return {};
  return mParticipantsTaskItem->getChildWithName(ParticipantSelection::kParticipantsFolder);
}

// Starts the scheduling but does not close the window; finishScheduling does so after the last
// confirmation. A first Finish builds the results project, and one after an error sends only what
// is lacking once that project stands.
void ExamSchedulerWizard::accept()
{
  if (mContactsPanel->isTaskListEmpty()) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, schedulerText("Warning:"),
                       schedulerText("You do not have any students selected for the exam.\nPlease click the Select "
                                     "Student(s) button and add at \nleast one student for this exam before "
                                     "continuing.\n"));
    return;
  }
  if (!checkStudents())
    return;
  if (!mResultsStarted) {
    // A request of an earlier Finish that is still on its way is not sent again.
    if (!mPending.empty())
      return;
    XString const chosen(mExamCombo->currentText().toUtf8().constData());
    bool known = false;
    {
      SmartTransaction reading(SkillSetManager::GetDB());
      known = !findExam(chosen).isNull();
    }
    if (!known) {
      ModalQuestion::Box(QMessageBox::Information, this, schedulerText("Warning:"),
                         schedulerText("Please choose an exam."));
      return;
    }
    // Set only while the results project is not confirmed. A later Finish for the remaining
    // students therefore keeps the first exam, even if the box shows another by then.
    mExamName = chosen;
  }
  // Finish stays off while answers are awaited. It is switched on again by an exception here or by
  // an error reported for a request.
  setFinishEnabled(mPage2, false);
  try {
    if (mResultsStarted) {
      // The results project stands: only the students still without a project get theirs.
      startExams();
      return;
    }
    // The order matters: the date and length must be stored before copyDlgToProject and
    // createExamResultsProject work out the due date, and both lookups of the exam rely on the
    // name set above.
    setShowExamResultsStatus();
    setExamDateTime();
    setExamLength();
    copyDlgToProject();
    createExamResultsProject();
  } catch (...) {
    // The application's handler shows what went wrong; the teacher may finish again.
    setFinishEnabled(mPage2, true);
    throw;
  }
}

void ExamSchedulerWizard::queueStart(xcptref<StartProjectMessage> request, std::string const& studentID)
{
  // Recorded before the message goes to the outbox, so the entry exists by the time an answer is
  // matched against the list. The order of the list is the order of sending, which takeError
  // depends on.
  mPending.push_back({request, studentID});
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

bool ExamSchedulerWizard::event(QEvent* event)
{
  int const number = int(event->type());
  // Once the window is closing, answers are ignored. This matters while the tip is open, as its
  // own event loop still delivers events to this object.
  if (!mClosing) {
    if (number == kProjectStartedEvent)
      takeConfirmation(event);
    else if (number == kExamListEvent)
      takeExamList(event);
    else if (number == kErrorEvent)
      takeError(event);
  }
  return QWidget::event(event);
}

void ExamSchedulerWizard::takeExamList(QEvent* event)
{
  // Set before the message box can run an event loop, so that a further error is matched to a
  // project request and not to the list again. takeError also comes here, with an error event in
  // place of a list.
  mExamListAnswered = true;
  mExamListName = XString();
  ExamListRequest::Outcome const outcome = ExamListRequest::Read(event);
  mExamList = outcome.exams;
  listExams();
  if (!outcome.ok())
    ModalQuestion::Box(QMessageBox::Warning, nullptr, schedulerText("Error"), outcome.error);
}

// Moves the scheduling forward. The answer is matched by project ID to a pending request; the
// results project's answer starts the students, and a student's answer counts down to the end.
void ExamSchedulerWizard::takeConfirmation(QEvent* event)
{
  auto* const answer = dynamic_cast<QtAVevent*>(event);
  if (!answer)
    return;
  std::string const projectID = answer->getValueFor(StartProjectMessage::kProjectID).toStdString();
  auto confirmed = mPending.end();
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    confirmed = std::find_if(mPending.begin(), mPending.end(), [&](PendingStart const& pending) {
      return !projectID.empty() &&
             pending.request->getXString(StartProjectMessage::kProjectID, "").getConst() == projectID;
    });
  }
  // An answer to nothing this scheduler waits for changes nothing.
  if (confirmed == mPending.end())
    return;
  // Copied before the erase, which makes the iterator invalid.
  std::string const studentID = confirmed->studentID;
  mPending.erase(confirmed);
  if (studentID.empty()) {
    // Both members are set before startExams: it reads the ID to attach the student projects, and
    // if it throws, the next Finish must see that the results project already stands.
    mResultsStarted = true;
    mResultsProjectID = projectID.c_str();
    try {
      startExams();
    } catch (std::exception const& error) {
      // The students not queued get theirs with the next Finish.
      ModalQuestion::Box(QMessageBox::Warning, nullptr, schedulerText("Error"), QString::fromUtf8(error.what()));
      setFinishEnabled(mPage2, true);
    }
    return;
  }
  mConfirmedStudents.insert(studentID);
  // With three students the third confirmation brings the count from 1 to 0 and ends the
  // scheduling. A failed request does not lower it, so the window stays open for another Finish.
  if (--mStudentsToConfirm == 0)
    finishScheduling();
}

void ExamSchedulerWizard::takeError(QEvent* event)
{
  auto* const error = dynamic_cast<QtErrorEvent*>(event);
  if (!error)
    return;
  // The outbox answers in the order it was given the requests: the exam list was the first.
  if (!mExamListAnswered) {
    takeExamList(event);
    return;
  }
  auto failed = mPending.end();
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    // The error does not say which request it belongs to. It is put down to the oldest pending one
    // that has no project ID yet; if all have one, nothing is changed.
    failed = std::find_if(mPending.begin(), mPending.end(), [](PendingStart const& pending) {
      return pending.request->getXString(StartProjectMessage::kProjectID, "").isEmpty();
    });
  }
  if (failed == mPending.end())
    return;
  // The student is now neither pending nor confirmed, so the next startExams counts him and sends
  // his project again. If it was the results project, mResultsStarted is still false and the next
  // Finish builds it anew.
  mPending.erase(failed);
  ModalQuestion::Box(QMessageBox::Warning, nullptr, schedulerText("Error"), error->getErrorMsg());
  // Finish again sends what is neither confirmed nor on its way.
  setFinishEnabled(mPage2, true);
}

void ExamSchedulerWizard::finishScheduling()
{
  // Set before the tip opens, since exec does not return until the user closes it and events keep
  // coming meanwhile.
  mClosing = true;
  EmailWizard::ActivateVedureraZeraruvInbox();
  VesktipDlg tip(mTipCaption.getConst(), mTipText.getConst(), "EducationPA", mTipCheckBoxText.getConst());
  tip.exec();
  reject();
}

// Cancels the exam list and every project request still waiting for this window. Both done and the
// destructor call it, so a wizard destroyed without being closed withdraws its requests too; the
// list is emptied so the second call finds no project requests left.
void ExamSchedulerWizard::withdrawRequests()
{
  ExamListRequest::Cancel(mExamListName);
  if (mPending.empty())
    return;
  SmartTransaction cancelling(SkillSetManager::GetDB());
  QObject const* const target = this;
  for (PendingStart const& pending : mPending)
    modify(pending.request)->cancelRequestsFor(target);
  mPending.clear();
}

// Answers are shut off and requests withdrawn before the base class closes the window, because
// closing also leads to its deletion.
void ExamSchedulerWizard::done(int result)
{
  mClosing = true;
  withdrawRequests();
  ExamSchedulerWizardBase::done(result);
}
