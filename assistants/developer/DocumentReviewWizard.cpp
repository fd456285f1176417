/*
 * Carries a document review from the given object to a started workflow project. The constructor
 * makes an empty project, and each reviewer picked adds a row to the list and a task to that
 * project. The page shows one task at a time, mCurrentTask, so copyToTask has to save the fields
 * before another task takes its place. accept completes the project and puts a StartProjectMessage
 * in the outbox, and event receives the outcome. Until then mStartRequest holds the request, so
 * that the destructor can cancel it.
 */
#include "assistants/developer/DocumentReviewWizard.h"

#include "assistants/developer/RequestFormParts.h"
#include "assistants/developer/SafeMessageHtml.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtAVevent.h"
#include "controls/QtDateEdit.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "controls/QtTimeEdit.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Message.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "workflow/projects/DeptComboBox.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

using namespace RequestFormParts;

namespace
{
char const* const kColumns[] = {"First Name", "Last Name", "Client ID", "Company Name", "Email", "Phone Number"};

// The result must stay alive while its constData is in use. As a temporary inside a call it lasts
// until that call returns, but a pointer kept longer would dangle.
QByteArray eightBit(QString const& text)
{
  return text.toUtf8();
}
} // namespace

// The editors can be made in the initializer list because the base constructor has already created
// their placeholder boxes.
DocumentReviewWizard::DocumentReviewWizard(xcptref<SmartObject> object, QWidget* parent, char const* name, bool modal,
                                           Qt::WindowFlags flags)
  : DocumentReviewWizardBase(parent, name, modal, flags), mDepartmentKinds(127), mObject(object),
    mProjectDescriptionEditor(Editor(mProjectDescriptionPlaceholder)),
    mTaskDescriptionEditor(Editor(mTaskDescriptionPlaceholder))
{
  auto* const listLayout = new QHBoxLayout(mResourcesPlaceholder);
  listLayout->setContentsMargins(0, 0, 0, 0);
  mResourceList = new SmartListView(mResourcesPlaceholder);
  listLayout->addWidget(mResourceList);
  for (char const* column : kColumns)
    mResourceList->addColumn(tr(column));
  mResourceList->setAllColumnsShowFocus(true);
  mResourceList->setSelectionMode(LegacyListView::Single);
  // The signal is overloaded, and this picks the form that carries the row.
  connect(mResourceList, qOverload<LegacyListViewItem*>(&LegacyListView::selectionChanged), this,
          &DocumentReviewWizard::resourceSelected);

  DeptComboBox::CopyDeptsFrom(VedureraZeraruvInbox::Get(), mDepartment, mDepartmentKinds);
  mDepartment->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  // The index is used directly as a WorkflowTask::Priority and accept casts it back, so the
  // entries of the box must keep the order of that enumeration.
  mPriority->setCurrentIndex(WorkflowTask::kNormal);

  SmartTransaction making(SkillSetManager::GetDB());
  mProject = xcptref<WorkflowProject>(new WorkflowProject());
  // Exactly a message: a class derived from it may carry something else.
  if (mObject && mObject->isOfType(Message::GetType())) {
    xcptref<Message> const message(mObject);
    mSummary->setText(QString::fromUtf8(message->getSubject().getConst()));
    // The message's HTML goes through Reduce before it reaches the editor; the raw text is not
    // passed on.
    QString const html = SafeMessageHtml::Reduce(QString::fromUtf8(message->getAsHTML(true, false).getConst()));
    mProjectDescriptionEditor->setText(html.toUtf8().constData());
  }
  SetButtonIcons(*this);
}

// Runs after a cancel as well as after a successful start. mStartRequest is set only while an
// answer is outstanding, because event clears it on success and on error.
DocumentReviewWizard::~DocumentReviewWizard()
{
  SmartTransaction leaving(SkillSetManager::GetDB());
  if (mStartRequest)
    modify(mStartRequest)->cancelRequestsFor(this);
  // The reviewers' copies (their tasks are only linked there), then the project with the tasks.
  for (LegacyListViewItem* row = mResourceList->firstChild(); row; row = row->nextSibling())
    if (xcptref<SmartObject> const reviewer = SmartListView::ObjectOf(row))
      modify(reviewer)->shatter();
  modify(mProject)->shatter();
}

void DocumentReviewWizard::show()
{
  DocumentReviewWizardBase::show();
  setPageFocus();
}

void DocumentReviewWizard::back()
{
  DocumentReviewWizardBase::back();
  setPageFocus();
}

void DocumentReviewWizard::next()
{
  DocumentReviewWizardBase::next();
  setPageFocus();
}

void DocumentReviewWizard::help() {}

void DocumentReviewWizard::setPageFocus()
{
  QWidget* const page = currentPage();
  if (page == mDescriptionPage)
    mSummary->setFocus();
  else if (page == mProjectDetailsPage)
    mDueDate->setFocus();
  else if (page == mCollaboratorPage)
    mChangeResource->setFocus();
}

void DocumentReviewWizard::copyToTask()
{
  // There is no task to write to until the first reviewer has been added.
  if (!mCurrentTask)
    return;
  SmartTransaction copying(SkillSetManager::GetDB());
  modify(mCurrentTask)->setDescription(eightBit(mTaskDescriptionEditor->text()).constData());
  modify(mCurrentTask)->setTaskName(eightBit(mTaskSummary->text()).constData());
}

// Needs a current task and does not check for one; resourceSelected sets it just before the call.
void DocumentReviewWizard::copyToPage()
{
  mTaskDescriptionEditor->setText(mCurrentTask->getDescription());
  mTaskSummary->setText(QString::fromUtf8(mCurrentTask->getTaskName().getConst()));
}

// The choice arrives through contactSelected in newResourceSelected. The selector lives on the
// stack, so it and its connection end with this function.
void DocumentReviewWizard::changeResource()
{
  copyToTask();
  ContactSelectorDlg selector(this, true, kSelectorName);
  connect(&selector, &ContactSelectorDlg::contactSelected, this, &DocumentReviewWizard::newResourceSelected);
  ModalQuestion::Run(&selector);
}

// Adds a row and a task for each contact that has a member name; one without is reported and
// skipped, and the rest go on. If three are picked and one has no member name, two rows and two
// tasks are added and the last one becomes current.
void DocumentReviewWizard::newResourceSelected(SmartRef const& selection)
{
  if (!selection)
    return;
  copyToTask();
  LegacyListViewItem* added = nullptr;
  std::vector<xcptref<SmartObject>> contacts;
  for (SmartIterator it = selection->getIterToFirstAbstractChild(); !it.isNull();)
    if (xcptref<SmartObject> const contact = it.next(nullptr);
        contact && contact->isDerivedFrom(ContactSummary::GetType()))
      contacts.push_back(contact);
  for (xcptref<SmartObject> const& contact : contacts) {
    XString const member = xcptref<ContactSummary>(contact)->getVESKmemberName();
    if (member.isEmpty()) {
      XString const shown = xcptref<ContactSummary>(contact)->getFormattedName();
      ModalQuestion::Box(QMessageBox::Information, this, tr(kNoMemberCaption),
                         tr(kNoMemberText).arg(QString::fromUtf8(shown.getConst())));
      continue;
    }
    SmartTransaction adding(SkillSetManager::GetDB());
    // A further reviewer starts with a copy of the task on the page, so instructions need not be
    // typed again. The copyToTask above makes sure that the copy holds the latest text.
    xcptref<WorkflowTask> const task = mCurrentTask ? xcptref<WorkflowTask>(mCurrentTask->deepClone(true))
                                                    : xcptref<WorkflowTask>(new WorkflowTask());
    // The row gets its own copy of the contact, because a task is attached to it below and the
    // destructor shatters it. The picked contact must stay as it was.
    xcptref<SmartObject> const reviewer = contact->deepClone(true);
    modify(task)->assignToIndividual(member, nullptr, nullptr);
    added = mResourceList->addToList(reviewer, QtMIMEfactory::GetPixmap(QStringLiteral("contact.png")));
    // The same task goes to two places: at the end of the project's list, and under the reviewer,
    // where resourceSelected looks it up for the row.
    modify(mProject)->addTask(mProject->getNumTasks(), task);
    modify(reviewer)->addChild(WorkflowProject::kTasks, xcptref<SmartObject>(task));
  }
  // Each contact was skipped, or there was none, so the selection and Finish stay as they are.
  if (!added)
    return;
  mResourceList->setCurrentItem(added);
  mResourceList->setSelected(added, true);
  // Selecting the row may already have led here through the signal. The second call then stops at
  // the test for the same task.
  resourceSelected(added);
  setFinishEnabled(mCollaboratorPage, true);
}

void DocumentReviewWizard::resourceSelected(LegacyListViewItem* item)
{
  xcptref<SmartObject> const reviewer = item ? SmartListView::ObjectOf(item) : xcptref<SmartObject>();
  if (!reviewer)
    return;
  xcptref<SmartObject> const task = reviewer->getChildWithName(WorkflowProject::kTasks);
  // Choosing the row already shown leaves the fields and the focus alone.
  if (!task || xcptref<SmartObject>(mCurrentTask) == task)
    return;
  // Must come before mCurrentTask changes; afterwards the old reviewer's text would be written
  // into the new reviewer's task.
  copyToTask();
  mCurrentTask = xcptref<WorkflowTask>(task);
  copyToPage();
  mTaskSummary->setFocus();
}

void DocumentReviewWizard::accept()
{
  // Before the first reviewer, or while the start is under way.
  if (!finishEnabled(mCollaboratorPage))
    return;
  // Checked before Finish is disabled, so a missing date leaves the button ready for another try.
  QDate const day = mDueDate->date();
  if (!day.isValid()) {
    ShowMissing(this, tr("Please enter the date by which this work must be done."));
    showPage(mProjectDetailsPage);
    mDueDate->setFocus();
    return;
  }
  QByteArray const department = eightBit(mDepartment->currentText());
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  // A second Finish during the start stops at the test above. event enables the button again after
  // an error.
  setFinishEnabled(mCollaboratorPage, false);
  // Brings the last edits of the task on the page into the project.
  copyToTask();
  {
    // This block ends the transaction before the request is handed to the outbox.
    SmartTransaction building(db);
    modify(mProject)->setProjectName(eightBit(mSummary->text()).constData());
    modify(mProject)->setDescription(eightBit(mProjectDescriptionEditor->text()).constData());
    auto const priority = static_cast<WorkflowTask::Priority>(mPriority->currentIndex());
    xcptref<SmartObject> const tasks = modify(mProject)->getTasksNoFail();
    // The one priority chosen on the form is given to each task of the project.
    for (SmartIterator it = tasks->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const task = it.next(nullptr))
        modify(xcptref<WorkflowTask>(task))->setPriority(priority);
    QTime const time = mDueDateTime->time();
    // Packs date and time into one decimal number. The day 20030528 at 14:30:05 becomes
    // 20030528000000 + 143005 = 20030528143005. The cast comes before the multiplication because
    // the product does not fit in 32 bits.
    uint64_t const due = uint64_t(QtDateEdit::GetAsYMD(day)) * 1000000u +
                         uint64_t(time.hour() * 10000 + time.minute() * 100 + time.second());
    modify(mProject)->setDueDate(due, WorkflowTask::kSetToSameDate);

    mStartRequest = xcptref<StartProjectMessage>(new StartProjectMessage(this, kStartedEvent));
    auto const write = modify(mStartRequest);
    write->setRecipient(member);
    write->setSender(member);
    write->setProject(xcptref<SmartObject>(mProject));
    write->setDepartment(department.constData());
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(mStartRequest));
}

bool DocumentReviewWizard::event(QEvent* e)
{
  // The type number alone is not enough, as another event could carry it, so the class is checked
  // too.
  if (int(e->type()) == kStartedEvent && dynamic_cast<QtAVevent*>(e)) {
    mStartRequest = xcptref<StartProjectMessage>();
    // Closes the window through reject because accept is taken by the filing itself.
    reject();
  } else if (int(e->type()) == kErrorEvent) {
    if (auto* const error = dynamic_cast<QtErrorEvent*>(e)) {
      // The form stays open with its project, and another Finish makes a new request for it.
      mStartRequest = xcptref<StartProjectMessage>();
      ShowError(error->getErrorMsg());
      setFinishEnabled(mCollaboratorPage, true);
    }
  }
  return DocumentReviewWizardBase::event(e);
}
