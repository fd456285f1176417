/*
 * Turns clicks on the status, transfer and time buttons into a consistent panel state and, on
 * request, into a progress note. Both constructors end in initialize, which puts a note editor and
 * an assignment panel into the form's placeholders. The button slots then call
 * enableStatusWidgets, which works out from the checked buttons what may be edited and whether OK
 * is available. News for the owner goes out as posted events, and the reply about related files
 * comes back through event().
 */
#include "workflow/inbox/TaskStatusPanel.h"

#include "workflow/inbox/TaskAssignmentPanel.h"
#include "workflow/inbox/TimeFormParts.h"
#include "workflow/inbox/TimeSpentDlg.h"
#include "workflow/requests/RelatedFilesMessages.h"

#include "controls/QtAVevent.h"
#include "controls/QtButtonGroup.h"
#include "controls/QtTimeEdit.h"
#include "documents/window/RovivevuRichTextEditorPanel.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/PTime.h"
#include "workflowdata/client/ResourceCache.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>

namespace {

bool noResourcesToTransferTo()
{
  // IsInitialized is asked first, so Get is not called on a cache that was never set up.
  return !ResourceCache::IsInitialized() || ResourceCache::Get().isEmpty();
}

// A placeholder's layout that holds only what replaces it; its design title gives way.

} // namespace

// Leaves mProjectID empty, which sends the set-up steps down the project route. Null texts become
// empty strings.
TaskStatusPanel::TaskStatusPanel(QWidget* eventTarget, QWidget* parent, VedureraZeraruvInbox& inbox,
                                 xcptref<WorkflowProject> project, char const* relatedItemsPath,
                                 char const* relatedItemsOwner, QPushButton* okButton)
  : TaskStatusPanelBase(parent), mPanelOkButton(okButton), mEventTarget(eventTarget), mInbox(inbox),
    mRelatedItemsOwner(relatedItemsOwner ? relatedItemsOwner : ""), mProject(project), mProjectActive(true),
    mRelatedItemsPath(relatedItemsPath ? relatedItemsPath : "")
{
  initialize();
}

// mProject and the related-items texts stay empty here. With an empty projectID the set-up steps
// take the project route all the same, with a null project.
TaskStatusPanel::TaskStatusPanel(QWidget* eventTarget, QWidget* parent, VedureraZeraruvInbox& inbox,
                                 char const* projectID, bool projectActive, xcptref<TaskSummary> summary,
                                 QPushButton* okButton)
  : TaskStatusPanelBase(parent), mPanelOkButton(okButton), mEventTarget(eventTarget), mInbox(inbox),
    mSelectedSummary(summary), mProjectActive(projectActive), mProjectID(projectID ? projectID : "")
{
  initialize();
}

TaskStatusPanel::~TaskStatusPanel()
{
  // A location answer still on its way has nobody to reach.
  cancelLocationRequest();
}

TaskStatusPanel* TaskStatusPanel::CreateTaskStatusPanel(QWidget* eventTarget, QWidget* parent,
                                                        VedureraZeraruvInbox& inbox, xcptref<WorkflowProject> project,
                                                        char const* relatedItemsPath, char const* relatedItemsOwner,
                                                        QPushButton* okButton)
{
  return new TaskStatusPanel(eventTarget, parent, inbox, project, relatedItemsPath, relatedItemsOwner, okButton);
}

TaskStatusPanel* TaskStatusPanel::CreateTaskStatusPanel(QWidget* eventTarget, QWidget* parent,
                                                        VedureraZeraruvInbox& inbox, char const* projectID,
                                                        bool projectActive, xcptref<TaskSummary> summary,
                                                        QPushButton* okButton)
{
  return new TaskStatusPanel(eventTarget, parent, inbox, projectID, projectActive, summary, okButton);
}

void TaskStatusPanel::initialize()
{
  // The order matters: enableStatusWidgets uses mNoteEditor, and the transfer choice below uses
  // mAssignmentPanel.
  createRichTextEditorPanel();
  enableStatusWidgets();
  createTaskAssignmentPanel();
  if (noResourcesToTransferTo()) {
    // Only the project's members can be chosen: there is no "not transferring" to offer.
    mTaskStatusTransferNoTransferCheck->hide();
    mTaskStatusTransferNoTransferCheck->setChecked(false);
  } else {
    mTaskStatusTransferNoTransferCheck->setChecked(true);
    taskStatusTransferNoTransferCheckClicked();
  }
  // The "Do Not Transfer" button sits outside the assignment panel, so Qt's own exclusion among
  // siblings does not cover it; this group ties it to the assignee choices. The group is a widget
  // itself and is hidden so that it draws nothing.
  mTransferButtons = new QtButtonGroup(this);
  mTransferButtons->hide();
  for (QRadioButton* button : {mAssignmentPanel->mGroupCheck, mAssignmentPanel->mIndivCheck,
                               mAssignmentPanel->mOtherCheck, mAssignmentPanel->mAnyContactCheck,
                               mTaskStatusTransferNoTransferCheck})
    mTransferButtons->add(button, true);
  mTimeButtons = new QtButtonGroup(this);
  mTimeButtons->hide();
  mTimeButtons->add(mTaskStatusTimeSpentCheck, true);
  mTimeButtons->add(mTaskStatusTimeRangeCheck, true);
  mAssignmentPanel->arrangeTabOrder(this, nullptr, mTaskStatusTransferNoTransferCheck);
  setTabOrder(mTaskStatusTransferNoTransferCheck, mTaskStatusTimeSpentCheck);
  mTaskStatusNoChange->setFocus();
}

void TaskStatusPanel::createRichTextEditorPanel()
{
  QHBoxLayout* const layout = FormPlaceholderLayout(mNotesTextPanel);
  mNoteEditor = new RovivevuRichTextEditorPanel(mNotesTextPanel);
  mNoteEditor->setMinimumHeight(TimeSpentDlg::kNoteEditorHeight);
  layout->addWidget(mNoteEditor);
  // An empty mProjectID means that owner and path were given by the opener or, for tasks of
  // several projects, that both are empty.
  if (mProjectID.isEmpty()) {
    mNoteEditor->setProjectsRootPath(mRelatedItemsOwner.getConst(), mRelatedItemsPath.getConst());
    return;
  }
  if (!mSelectedSummary)
    return;
  mNoteEditor->getInsertFileToolBar()->setEnabled(false);
  xcptref<GetRelatedItemsLocationMessage> request;
  {
    SmartTransaction making(mInbox.getDB());
    request = new GetRelatedItemsLocationMessage(this, kRelatedItemsLocationEvent);
    XString const member = mInbox.getMemberName();
    modify(request)->setRecipient(member);
    modify(request)->setSender(member);
    modify(request)->setWorkflowType(ProgressNote::kTaskType);
    modify(request)->setID(mSelectedSummary->getXString(TaskSummary::kTaskID, "").getConst());
  }
  mLocationRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

void TaskStatusPanel::createTaskAssignmentPanel()
{
  if (!mProjectID.isEmpty())
    mAssignmentPanel = new TaskAssignmentPanel(this, mTaskTransferGroup, mInbox, mProjectID.getConst(), true,
                                               mProjectActive, mTaskStatusTransferNoTransferCheck);
  else
    mAssignmentPanel =
      new TaskAssignmentPanel(this, mTaskTransferGroup, mInbox, mProject, true, mRelatedItemsPath.getConst(),
                              mRelatedItemsOwner.getConst(), mTaskStatusTransferNoTransferCheck, nullptr);
  FormPlaceholderLayout(mTaskTransferGroup)->addWidget(mAssignmentPanel);
}

void TaskStatusPanel::cancelLocationRequest()
{
  // An empty identifier means that nothing is outstanding. The IsInstantiated test keeps a late
  // destructor from calling Get when there is no outbox.
  if (!mLocationRequest.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mLocationRequest);
  mLocationRequest = XString();
}

bool TaskStatusPanel::event(QEvent* e)
{
  if (int(e->type()) == kRelatedItemsLocationEvent) {
    // The request has been answered, so the destructor must not cancel it.
    mLocationRequest = XString();
    if (auto* const answer = dynamic_cast<QtAVevent*>(e); answer && mNoteEditor) {
      QString const location = answer->getValueFor(GetRelatedItemsLocationMessage::kLocation);
      // The answer has the form owner:path, cut at the first colon: x:a:b gives owner x and path
      // a:b. Without a colon both are empty.
      qsizetype const colon = location.indexOf(QLatin1Char(':'));
      QString const owner = colon < 0 ? QString() : location.left(colon);
      QString const path = colon < 0 ? QString() : location.mid(colon + 1);
      mNoteEditor->setProjectsRootPath(owner.toUtf8().constData(), path.toUtf8().constData());
    }
  } else if (int(e->type()) == TaskAssignmentPanel::kErrorEvent) {
    // The insert-file bar stays off.
    mLocationRequest = XString();
  }
  return TaskStatusPanelBase::event(e);
}

bool TaskStatusPanel::shouldChangeStatus() const
{
  // Goes by the button, not by mSelectedStatus: setSelectedStatus alone does not make this true.
  return !mTaskStatusNoChange->isChecked();
}

bool TaskStatusPanel::shouldTransferTask() const
{
  return !mTaskStatusTransferNoTransferCheck->isChecked();
}

xcptref<ProgressNote> TaskStatusPanel::makeNote(ProgressNote::Action action, bool skipTimeSpent)
{
  PTime const now;
  XString const comments(mNoteEditor->text().trimmed().toUtf8().constData());
  SmartTransaction making(mInbox.getDB());
  xcptref<ProgressNote> note(new ProgressNote());
  {
    // The block releases the write access before SetTimeSpent and modify work on the same note.
    xcptref<ProgressNote>::WriteAccess const write(note);
    write->setAction(action);
    write->setComments(comments.getConst());
    write->setNoteType(ProgressNote::kTaskType);
    write->setAddedBy(mInbox.getMemberName().getConst());
    write->setDate(now);
  }
  // The checked time button tells SetTimeSpent whether the hours and minutes or the range counts.
  // When it refuses, the note is shattered and the caller gets null, for which it has to check.
  if (!skipTimeSpent &&
      !TimeSpentDlg::SetTimeSpent(note, now, mTaskStatusTimeSpentCheck->isChecked(), mTaskStatusTimeSpentFieldHours,
                                  mTaskStatusTimeSpentFieldMinutes, mTaskStatusTimeRangeStart,
                                  mTaskStatusTimeRangeEnd)) {
    modify(note)->shatter();
    return {};
  }
  return note;
}

void TaskStatusPanel::enableNoteWidget()
{
  // With neither a status nor a transfer chosen there is nothing to note: "No Change" plus "Do Not
  // Transfer" turns off the editor, the time fields and OK, while "Closed" plus "Do Not Transfer"
  // turns them on.
  bool const nothingChosen = mTaskStatusNoChange->isChecked() && mTaskStatusTransferNoTransferCheck->isChecked();
  mNoteEditor->setReadOnly(nothingChosen, true);
  // This enables both ways of entering time at once; enableStatusWidgets narrows it to the chosen
  // one, so call that method after a change of choice.
  for (QWidget* widget :
       std::initializer_list<QWidget*>{mTaskStatusTimeSpentCheck, mTaskStatusTimeSpentFieldHours,
                                       mTaskStatusTimeSpentFieldMinutes, mTaskStatusTimeRangeCheck,
                                       mTaskStatusTimeRangeStart, mTaskStatusTimeRangeEnd})
    widget->setEnabled(!nothingChosen);
  if (mPanelOkButton)
    mPanelOkButton->setEnabled(!nothingChosen);
}

void TaskStatusPanel::enableStatusWidgets()
{
  enableNoteWidget();
  // enableNoteWidget has disabled everything in this case, and the lines below would switch one
  // pair of fields on again.
  if (mTaskStatusNoChange->isChecked() && mTaskStatusTransferNoTransferCheck->isChecked())
    return;
  bool const hours = mTaskStatusTimeSpentCheck->isChecked();
  mTaskStatusTimeSpentFieldHours->setEnabled(hours);
  mTaskStatusTimeSpentFieldMinutes->setEnabled(hours);
  mTaskStatusTimeRangeStart->setEnabled(!hours);
  mTaskStatusTimeRangeEnd->setEnabled(!hours);
}

void TaskStatusPanel::signalStatusChange()
{
  // Posted, not sent: the target handles the event after the current click handler has returned,
  // with the panel up to date. Qt deletes the event.
  if (mEventTarget)
    QCoreApplication::postEvent(mEventTarget, new QEvent(QEvent::Type(kApplyEvent)));
}

void TaskStatusPanel::StatusChangeInvalid()
{
  ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Cannot Suspended Closed Tasks"),
                     QStringLiteral("You cannot suspend a closed task. To make this change, you must first "
                                    "reactivate the task, then suspend it."));
}

// The argument is ignored: the event says only that something may have changed, and the target has
// to look at the panel.
void TaskStatusPanel::enableReminder(int)
{
  if (mEventTarget)
    QCoreApplication::postEvent(mEventTarget, new QEvent(QEvent::Type(kReminderEvent)));
}

void TaskStatusPanel::chooseStatus(QRadioButton* button, long status)
{
  // From "No Change", the first click on "Closed" stores kClosed; a second finds it stored and
  // posts the apply event. Clicking "Suspended" in between stores kSuspended, so the next click on
  // "Closed" only chooses again. A status preset through setSelectedStatus counts as the first
  // click.
  if (mSelectedStatus == status)
    signalStatusChange();
  else
    mSelectedStatus = status;
  button->setChecked(true);
  enableStatusWidgets();
  // Tabbing on from the reminder time leads back to the checked status button.
  setTabOrder(mReminderDateTime, button);
}

void TaskStatusPanel::taskStatusNoChangeClicked()
{
  // Repeated clicks here never apply anything; they only reset the choice, so that the next status
  // click counts as a first one.
  mSelectedStatus = kNoChange;
  mTaskStatusNoChange->setChecked(true);
  enableStatusWidgets();
  setTabOrder(mReminderDateTime, mTaskStatusNoChange);
}

void TaskStatusPanel::taskStatusClosedClicked()
{
  chooseStatus(mTaskStatusClosed, WorkflowTask::kClosed);
}

void TaskStatusPanel::taskStatusReactivatedClicked()
{
  chooseStatus(mTaskStatusReactivated, WorkflowTask::kReactivated);
}

void TaskStatusPanel::taskStatusSuspendedClicked()
{
  chooseStatus(mTaskStatusSuspended, WorkflowTask::kSuspended);
}

void TaskStatusPanel::taskStatusTimeRangeCheckClicked()
{
  enableStatusWidgets();
}

void TaskStatusPanel::taskStatusTimeSpentCheckClicked()
{
  enableStatusWidgets();
}

void TaskStatusPanel::taskStatusTransferNoTransferCheckClicked()
{
  // Auto-exclusion is off for this button, so it is checked again explicitly and the four assignee
  // choices are cleared by hand. initialize calls this too, which is why mAssignmentPanel must
  // exist by then.
  mTaskStatusTransferNoTransferCheck->setChecked(true);
  for (QRadioButton* choice : {mAssignmentPanel->mGroupCheck, mAssignmentPanel->mIndivCheck,
                               mAssignmentPanel->mOtherCheck, mAssignmentPanel->mAnyContactCheck})
    choice->setChecked(false);
  enableStatusWidgets();
}

void TaskStatusPanel::taskStatusTransferNoTransferCheckStateChanged(int)
{
  enableStatusWidgets();
}
