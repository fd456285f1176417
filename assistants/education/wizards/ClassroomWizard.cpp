/*
 * Drives the assistant from its pages to one workflow project per student. Leaving the documents
 * page makes or updates the task item around mAssignmentTask, and the students page works on that
 * item. Finish refreshes mStudents from the item's participants, then builds and queues a project
 * for every student who is unsent or failed. Answers return through an AnswerRelay to
 * takeStudentAnswer, which moves the student's state on and closes the wizard when allSettled()
 * holds. mStudents outlives a single Finish, and that is how a second one knows whom to skip.
 */
#include "assistants/education/wizards/ClassroomWizard.h"

#include "assistants/collaboration/pages/AddRemoveContactsPanel.h"
#include "assistants/collaboration/pages/GeneralSummaryPanel.h"
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "assistants/collaboration/pages/NotificationsRemindersPanel.h"
#include "assistants/collaboration/pages/ParticipantSelection.h"
#include "assistants/collaboration/pages/ProjectInfoPanel.h"
#include "assistants/collaboration/pages/TaskItemDialogParts.h"
#include "assistants/collaboration/wizards/EmailWizard.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSetManager.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <utility>

namespace
{

// The context is spelled out because a free function has no tr() of its own; the texts of the base
// form are looked up under that class's name instead.
QString wizardText(char const* text)
{
  return QCoreApplication::translate("ClassroomWizard", text);
}

// The bytes are read as UTF-8, matching the toUtf8() with which this file turns Qt text into
// XString.
QString fromXString(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

} // namespace

// The target of one student's request: its answers go to the wizard with the student named. Deleting
// it drops the answers still on their way.
class ClassroomWizard::AnswerRelay : public QObject
{
public:
  // The relay has two owners: the wizard as its QObject parent and the student's unique_ptr. That
  // is no double deletion, since a QObject leaves its parent's child list when it is destroyed.
  AnswerRelay(QObject* parent, std::function<void(QEvent*)> take) : QObject(parent), mTake(std::move(take)) {}

  // Only the two answer types reach mTake. Everything else, the deferred deletion that
  // takeStudentAnswer asks for included, has to go on to QObject::event or it would have no
  // effect.
  bool event(QEvent* event) override
  {
    int const type = int(event->type());
    if (type != kStartedEvent && type != kErrorEvent)
      return QObject::event(event);
    mTake(event);
    return true;
  }

private:
  std::function<void(QEvent*)> mTake;
};

ClassroomWizard::ClassroomWizard(xcptref<SmartObject> object, QWidget* parent, char const* name, bool modal,
                                 Qt::WindowFlags flags)
  : ClassroomWizardBase(parent, name, modal, flags)
  , CollaborationAssistant(*this, object, kKind, EmailWizard::kAssignmentWording)
{
  {
    // The inner block ends this transaction before the panels are built. The task made here is the
    // one that setUpdateTaskAttributes fills in later and places under the task item.
    SmartTransaction making(SkillSetManager::GetDB());
    mAssignmentTask = xcptref<WorkflowTask>(new WorkflowTask());
  }
  // mTaskItem is still null at this point; next() hands the panel the real item when the documents
  // page is first left.
  mContactsPanel = new AddRemoveContactsPanel(mProject, mTaskItem, mKind, mContactsPlaceholder);
  putInto(mContactsPlaceholder, mContactsPanel);
  place<InsertDocumentsPanel>(mInsertDocumentsPlaceholder);
  place<NotificationsRemindersPanel>(mNotificationsRemindersPlaceholder);
  place<ProjectInfoPanel>(mProjectInfoPlaceholder);
  place<GeneralSummaryPanel>(mSummaryPlaceholder);
  placeDescriptionEditor(mProjectDescriptionPlaceholder);
  // Rich text as it is (setText shows a text that is no stored document literally).
  mDescriptionEditor->getTextField()->setText(QString::fromUtf8(kInstructions));
  finishFrame({.description = mDescriptionPage, .summary = mSummaryPage}, mSummary);
}

// The Hide branch of event() does not cover this case: once this destructor has run, the override
// is no longer reached. The requests are therefore withdrawn here, while mStudents and its relays
// still exist.
ClassroomWizard::~ClassroomWizard()
{
  withdrawRequests();
}

// A spontaneous Hide comes from the window system, for example when the window is minimized, and
// must leave the requests running. Only a hide from within the program counts as closing.
bool ClassroomWizard::event(QEvent* event)
{
  // A wizard that closes hears no more answers, also before it is deleted.
  if (event->type() == QEvent::Hide && !event->spontaneous())
    withdrawRequests();
  return ClassroomWizardBase::event(event);
}

void ClassroomWizard::show()
{
  ClassroomWizardBase::show();
  showFrame();
}

void ClassroomWizard::back()
{
  goBack();
}

// Each check returns before LegacyWizard::next(), so a refused page stays in front. The work for a
// page is done on leaving it, which means that it runs again whenever the user goes back and then
// forward.
void ClassroomWizard::next()
{
  QWidget* const page = currentPage();
  if (page == mDescriptionPage && !checkAssignmentName())
    return;
  if (page == mDocumentPage) {
    // On the first pass update is false and a new task item is made, which the panel then
    // receives. On later passes update is true and the same item stays, so students already
    // selected are kept while name, instructions and due date are refreshed.
    setUpdateTaskAttributes(!mFirstVisit);
    if (mFirstVisit) {
      mContactsPanel->setTaskItem(mTaskItem);
      mFirstVisit = false;
    }
    // Done on every pass, since the files and the name may have changed after a step back.
    mGeneralSummaryPanel->setDocumentList(mInsertDocumentsPanel->getFileList());
    mGeneralSummaryPanel->setProjectName(typedProjectName());
  }
  if (page == mCollaboratorPage && !checkStudents())
    return;
  if (page == mNotificationsPage)
    showSummaryOf(*mContactsPanel);
  LegacyWizard::next();
  setInitialPageFocus();
}

bool ClassroomWizard::checkAssignmentName()
{
  // Trimming first makes a name of blanks only count as empty, so when it is refused the user
  // reads the classroom's wording and not the general error.
  XString name = typedProjectName();
  name.trim();
  XString error;
  if (EmailWizard::validateDescriptionPage(name, error))
    return true;
  // The classroom's own words for a missing name; the other refusals are every assistant's.
  QString const text = name.isEmpty() ? wizardText("You have not entered an assignment name.\nPlease enter an "
                                                   "assignment name before continuing.")
                                      : fromXString(error);
  ModalQuestion::Box(QMessageBox::Information, this, wizardText("Incomplete data"), text);
  mSummary->setFocus();
  return false;
}

bool ClassroomWizard::checkStudents()
{
  if (mContactsPanel->isTaskListEmpty()) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, wizardText("Warning:"),
                       wizardText("You do not have any students selected for the assignment.\nPlease click the "
                                  "Select Student(s) button and add at \nleast one student for this assignment "
                                  "before continuing.\n"));
    return false;
  }
  return true;
}

void ClassroomWizard::setUpdateTaskAttributes(bool update)
{
  PTime due;
  due.setDateTime(mProjectInfoPanel->getDueDate(), mProjectInfoPanel->getDueDateTime());
  // Kept in a local because constData() points into this array, which has to live until
  // setDescription has read it.
  QByteArray const instructions = mDescriptionEditor->text().toUtf8();
  XString const name = typedProjectName();
  SmartTransaction changing(SkillSetManager::GetDB());
  {
    // The block ends the modify handle before the panel or the new task item is given the task.
    auto const task = modify(mAssignmentTask);
    task->setDueDate(due, WorkflowTask::kSetToSameDate);
    task->setDescription(instructions.constData());
    task->setTaskName(name);
  }
  if (update) {
    mContactsPanel->modifyTask(mAssignmentTask);
    return;
  }
  // The assignment task itself becomes the child of the new item, not a copy, so later changes
  // through mAssignmentTask are seen in the item as well.
  mTaskItem = xcptref<SmartObject>(new SmartObject());
  modify(mTaskItem)->setValue("TaskName", name.getConst());
  modify(mTaskItem)->addChild(ParticipantSelection::kTaskChild, xcptref<SmartObject>(mAssignmentTask));
}

void ClassroomWizard::copyDlgToProject()
{
  copyPagesToProject(mDescriptionEditor->text());
}

// The dialog's own accept is not called here. takeStudentAnswer calls reject() later, once the
// answers have settled every student.
void ClassroomWizard::accept()
{
  finish();
}

// Rebuilds mStudents in participant order and moves known students over with their state, so a
// started one is not sent twice. The entries are moved as pointers: a Student keeps its address,
// which the callback made in queueFor relies on. With no task item or no folder, only pending
// students remain.
void ClassroomWizard::takeStudents()
{
  std::vector<std::unique_ptr<Student>> students;
  SmartTransaction reading(SkillSetManager::GetDB());
  xcptref<SmartObject> const folder = mTaskItem ? mTaskItem->getChildWithName(ParticipantSelection::kParticipantsFolder)
                                                : xcptref<SmartObject>();
  if (folder)
    for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();) {
      // next() returns the child and steps on, which is why the loop header has no step of its
      // own.
      xcptref<ContactSummary> const summary(it.next(nullptr));
      XString const id = summary->getContactID();
      // A student already moved out leaves a null pointer in mStudents, so the search must test
      // the pointer before it reads the identifier.
      auto const earlier = std::find_if(mStudents.begin(), mStudents.end(),
                                        [&](auto const& student) { return student && student->contactID == id; });
      if (earlier != mStudents.end()) {
        students.push_back(std::move(*earlier));
        continue;
      }
      auto student = std::make_unique<Student>();
      student->contactID = id;
      student->name = summary->getFirstName();
      student->name << " " << summary->getLastName().getConst();
      students.push_back(std::move(student));
    }
  // A student taken off the list whose request is still out keeps reporting.
  for (auto& left : mStudents)
    if (left && left->state == Student::State::Pending)
      students.push_back(std::move(left));
  mStudents = std::move(students);
}

void ClassroomWizard::buildAndSend()
{
  // Must come first, as the loop below walks the refreshed list.
  takeStudents();
  copyDlgToProject();
  XStringList const files = mInsertDocumentsPanel->getFileList();
  bool queued = false;
  int position = 0;
  for (auto const& student : mStudents) {
    // Counted before the skip, because the position is the student's place among all participants.
    // If the first and third of three have started and the second failed, only position 2 is
    // built. Pending students who were taken off the list stand at the end and so shift nobody.
    ++position;
    if (student->state != Student::State::Unsent && student->state != Student::State::Failed)
      continue;
    // Building and queueing alternate because mProject is shared: the request has to be made from
    // it before the next student's project is built.
    buildProjectFor(position, *student);
    queueFor(*student, files);
    queued = true;
  }
  if (queued)
    EmailWizard::ActivateVedureraZeraruvInbox();
}

void ClassroomWizard::buildProjectFor(int position, Student const& student)
{
  clearEarlierFinish();
  mContactsPanel->addTasksToProject(position);
  // The member's completion task tells the student of the grading: his contact, under the name his
  // task was assigned with.
  XString assignee;
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    // Each pass overwrites the name, so the last task decides; without tasks it stays empty.
    for (xcptref<WorkflowTask> const& task : projectTasks())
      assignee = task->getChildWithName(WorkflowTask::kAssignee)->getXString(AnyContactAssignee::kContactName, "");
  }
  // remindersAddedTo dereferences mBuilding without a test, so it may run only between this
  // assignment and the reset below.
  mBuilding = &student;
  addPageActions(assignee, student.contactID);
  mBuilding = nullptr;
  SmartTransaction writing(SkillSetManager::GetDB());
  modify(mProject)->setTaskPriorities(mProjectInfoPanel->getPriority());
}

void ClassroomWizard::remindersAddedTo(xcptref<WorkflowTask> const& task)
{
  updateTaskWithLinks(task, mBuilding->contactID);
}

// The stored description is turned into rich text before the links are appended, so that markup is
// joined to markup. Each call appends, so a second one for the same task would repeat the links.
void ClassroomWizard::updateTaskWithLinks(xcptref<WorkflowTask> task, XString contactID)
{
  SmartTransaction changing(SkillSetManager::GetDB());
  XString description(QtRichTextEditorPanel::GetRichTextFrom(task->getDescription().getConst()).toUtf8().constData());
  if (mInsertDocumentsPanel->isDocumentHyperlinkChecked())
    description << documentLinks(mInsertDocumentsPanel->getFileList(), typedProjectName(), contactID).getConst();
  modify(task)->setDescription(description);
}

// The relay is made before the request, which needs its address as the receiver of the answers.
// The raw pointer in the callback stays valid because mStudents holds each Student through a
// unique_ptr.
void ClassroomWizard::queueFor(Student& student, XStringList const& files)
{
  Student* const self = &student;
  auto answers = std::make_unique<AnswerRelay>(this, [this, self](QEvent* event) { takeStudentAnswer(*self, event); });
  xcptref<StartProjectMessage> const request = NewStartRequest(answers.get(), mMemberName, mProject, &files);
  {
    SmartTransaction addressing(SkillSetManager::GetDB());
    XStringList primaries;
    primaries.addLast(student.contactID);
    modify(request)->setPrimaries(primaries);
  }
  student.answers = std::move(answers);
  student.request = request;
  // Set before the message goes to the outbox: takeStudentAnswer ignores an answer for a student
  // who is not pending.
  student.state = Student::State::Pending;
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

void ClassroomWizard::takeStudentAnswer(Student& student, QEvent* event)
{
  // Only the first answer counts; a later one finds the state already changed.
  if (student.state != Student::State::Pending)
    return;
  student.request = xcptref<StartProjectMessage>();
  // The relay is in its own event handler.
  student.answers.release()->deleteLater();
  if (int(event->type()) == kStartedEvent) {
    student.state = Student::State::Started;
  } else {
    // An error event of another class gives an empty text.
    auto* const error = dynamic_cast<QtErrorEvent*>(event);
    QString const text = error ? error->getErrorMsg() : QString();
    bool const unconfirmed = text == QString::fromUtf8(StartProjectMessage::kNoProjectIDError);
    student.state = unconfirmed ? Student::State::Unconfirmed : Student::State::Failed;
    // Finish sends the failed students again, and only them.
    if (!unconfirmed)
      setFinishEnabled(mSummaryPage, true);
    // Other answers may arrive while the box is open, the last of them closing the wizard.
    QPointer<ClassroomWizard> const alive(this);
    // Both values go into a single arg() call, so a "%2" inside a student's name is not replaced
    // by the error text. After the box the student is not touched again, since a new Finish may
    // have dropped him meanwhile.
    ModalQuestion::Box(QMessageBox::Warning, nullptr, wizardText("Error"),
                       wizardText("The assignment of %1 was not started:\n%2").arg(fromXString(student.name), text));
    if (!alive || !isVisible())
      return;
  }
  if (allSettled())
    reject();
}

// A failed student keeps the wizard open: Started, Unconfirmed and Failed give false, and true
// follows once the third is sent again and starts.
bool ClassroomWizard::allSettled() const
{
  return std::all_of(mStudents.begin(), mStudents.end(), [](auto const& student) {
    return student->state == Student::State::Started || student->state == Student::State::Unconfirmed;
  });
}

// May run twice, on hiding and again on deletion; the second run finds null requests and relays
// and does nothing. The cancellation needs the relay's address, so it comes before the reset.
void ClassroomWizard::withdrawRequests()
{
  for (auto const& student : mStudents) {
    if (student->request) {
      SmartTransaction cancelling(SkillSetManager::GetDB());
      modify(student->request)->cancelRequestsFor(static_cast<QObject*>(student->answers.get()));
    }
    student->request = xcptref<StartProjectMessage>();
    student->answers.reset();
  }
}
