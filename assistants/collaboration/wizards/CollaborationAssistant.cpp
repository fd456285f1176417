/*
 * Runs the shared course of a multi-page assistant, from an empty in-memory project to a queued
 * start request. The constructor makes the project, the placed pages collect the input, and
 * goNext() checks the page being left and passes its values to later pages. finish() then rebuilds
 * the project's tasks and actions from those pages and either queues a request or hands a copy to
 * the project dialog. takeAnswer() ends the wait for that request. The steps share mProject,
 * mRequest and the page pointers, so pages must be placed before finishFrame() and before any
 * navigation.
 */
#include "assistants/collaboration/wizards/CollaborationAssistant.h"

#include "assistants/collaboration/pages/GeneralSummaryPanel.h"
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "assistants/collaboration/pages/NotificationsRemindersPanel.h"
#include "assistants/collaboration/pages/ParticipantsTaskPanel.h"
#include "assistants/collaboration/pages/ProjectInfoPanel.h"
#include "assistants/collaboration/wizards/AssistantWizardForm.h"
#include "assistants/collaboration/wizards/EmailWizard.h"
#include "controls/LegacyWizard.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtRichTextEditorPanel.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "workflow/projects/StartProjectDlg.h"
#include "workflow/requests/StartProjectMessage.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace
{
// This class is no QObject and has no tr() of its own, so the context is named by hand. Every
// assistant built on the frame thus finds these texts under one context; a text without a
// translation comes back unchanged.
QString frameText(char const* text)
{
  return QCoreApplication::translate("CollaborationAssistant", text);
}
} // namespace

// The body already calls into the wizard, so a class deriving from both must name its form before
// this class in its base list. Destruction then runs the other way round, and the wizard still
// exists while the destructor below uses it.
CollaborationAssistant::CollaborationAssistant(LegacyWizard& wizard, xcptref<SmartObject> source, char const* kind,
                                               int reminderCode)
  : mWizard(wizard), mSourceObject(std::move(source)), mKind(kind), mReminderCode(reminderCode)
{
  mWizard.setAttribute(Qt::WA_DeleteOnClose);
  SmartTransaction making(SkillSetManager::GetDB());
  mProject = xcptref<WorkflowProject>(new WorkflowProject());
}

CollaborationAssistant::~CollaborationAssistant()
{
  // Withdrawn first, so that no request is still tied to this wizard while its project is taken
  // apart.
  withdrawRequest();
  if (mProject) {
    SmartTransaction dismantling(SkillSetManager::GetDB());
    modify(mProject)->shatter();
  }
}

void CollaborationAssistant::withdrawRequest()
{
  if (!mRequest)
    return;
  SmartTransaction cancelling(SkillSetManager::GetDB());
  modify(mRequest)->cancelRequestsFor(static_cast<QObject*>(&mWizard));
  // Clearing the reference makes a second call do nothing, which lets both the destructor and
  // queueStartRequest() call this without asking first.
  mRequest = xcptref<StartProjectMessage>();
}

// The editor's constructor takes only the placeholder, without project or kind word, so place()
// cannot make it.
QtRichTextEditorPanel* CollaborationAssistant::placeDescriptionEditor(QGroupBox* placeholder)
{
  mDescriptionEditor = new QtRichTextEditorPanel(placeholder);
  putInto(placeholder, mDescriptionEditor);
  return mDescriptionEditor;
}

void CollaborationAssistant::putInto(QGroupBox* placeholder, QWidget* page)
{
  // A widget holds one layout, so this may run once per placeholder. Adding the page also makes
  // the placeholder its parent, which then deletes it.
  auto* const layout = new QHBoxLayout(placeholder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page);
  // Its page learns at once that the box has grown, even while the page is hidden.
  placeholder->updateGeometry();
}

void CollaborationAssistant::finishFrame(PageRoles const& roles, QLineEdit* projectName)
{
  mRoles = roles;
  mProjectNameEdit = projectName;
  mWizard.useAssistantButtons();
  if (mRoles.summary)
    mWizard.setFinishEnabled(mRoles.summary, true);
  mMemberName = MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
  // The shared pages may ask for more room than the form's empty placeholders did; pages filled while
  // hidden do not tell the wizard's page stack, so it asks them again.
  if (auto* const stack = mWizard.findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
    stack->updateGeometry();
  // Grows the window but never shrinks it, each dimension on its own: a 600 x 400 window with a
  // hint of 640 x 380 becomes 640 x 400. It has to follow the placing of the pages, whose sizes
  // the hint reflects.
  mWizard.resize(mWizard.size().expandedTo(mWizard.minimumSizeHint()));
}

void CollaborationAssistant::finishRecordFrame(AssistantWizardForm& form, QWidget* descriptionPage,
                                               QLineEdit* projectName)
{
  place<ParticipantsTaskPanel>(form.mParticipantsTaskPlaceholder);
  place<InsertDocumentsPanel>(form.mInsertDocumentsPlaceholder);
  place<NotificationsRemindersPanel>(form.mNotificationsRemindersPlaceholder);
  place<ProjectInfoPanel>(form.mProjectInfoPlaceholder);
  place<GeneralSummaryPanel>(form.mSummaryPlaceholder);
  // Has to be set before the first Next, because goNext() reads it to choose which page hands the
  // name to the summary.
  mSummaryNameFromDocumentsPage = true;
  finishFrame({.description = descriptionPage,
               .documents = form.mDocumentPage,
               .projectInfo = form.mProjectDetailsPage,
               .participants = form.mCollaboratorPage,
               .notifications = form.mNotificationsPage,
               .summary = form.mSummaryPage},
              projectName);
}

void CollaborationAssistant::showFrame()
{
  setInitialPageFocus();
}

void CollaborationAssistant::goBack()
{
  // The qualified call reaches the base wizard's step directly; an unqualified one would come back
  // here through an assistant whose back() runs goBack().
  mWizard.LegacyWizard::back();
  setInitialPageFocus();
}

void CollaborationAssistant::setInitialPageFocus()
{
  if (mProjectNameEdit && mRoles.description && mWizard.currentPage() == mRoles.description)
    mProjectNameEdit->setFocus();
}

XString CollaborationAssistant::typedProjectName() const
{
  return mProjectNameEdit ? XString(mProjectNameEdit->text().toUtf8().constData()) : XString();
}

void CollaborationAssistant::copyPagesToProject(QString const& description)
{
  // Kept in a local so that the bytes behind constData() live until setDescription() has run.
  QByteArray const text = description.toUtf8();
  XString const name = typedProjectName();
  PTime due;
  due.setDateTime(mProjectInfoPanel->getDueDate(), mProjectInfoPanel->getDueDateTime());
  SmartTransaction copying(SkillSetManager::GetDB());
  auto const project = modify(mProject);
  project->setProjectName(name.getConst());
  project->setDescription(text.constData());
  project->setTaskPriorities(mProjectInfoPanel->getPriority());
  project->setDueDate(due.getDateTime(), WorkflowTask::kDoNotChange);
}

// Works in three stages: the frame's handling of the page being left, the assistant's own check,
// then the step forward. A documents or project page hands its values on before the own check, so
// they are handed over again on each later attempt.
void CollaborationAssistant::goNext()
{
  XString error;
  XString name = typedProjectName();
  name.trim();
  // Read before the step forward, since the branches and checkOwnPage() concern the page being
  // left. A role left null matches no actual page, so its branch is skipped.
  QWidget* const page = mWizard.currentPage();
  if (page == mRoles.description) {
    EmailWizard::validateDescriptionPage(name, error);
    if (mGeneralSummaryPanel && !mSummaryNameFromDocumentsPage)
      mGeneralSummaryPanel->setProjectName(name);
  } else if (page == mRoles.documents) {
    mParticipantsTaskPanel->setIsDocumentIncluded(mInsertDocumentsPanel->isDocumentHyperlinkChecked());
    mParticipantsTaskPanel->setProjectName(name);
    mParticipantsTaskPanel->setFileList(mInsertDocumentsPanel->getFileList());
    mGeneralSummaryPanel->setDocumentList(mInsertDocumentsPanel->getFileList());
    if (mSummaryNameFromDocumentsPage)
      mGeneralSummaryPanel->setProjectName(name);
  } else if (page == mRoles.projectInfo) {
    mDueDate.setDateTime(mProjectInfoPanel->getDueDate(), mProjectInfoPanel->getDueDateTime());
    mParticipantsTaskPanel->setProjectDueDate(mDueDate);
  } else if (page == mRoles.participants) {
    if (mParticipantsTaskPanel->isTaskListEmpty()) {
      ModalQuestion::Box(QMessageBox::Information, nullptr, frameText("Warning:"),
                         frameText("You do not have any tasks to include in this project.\nPlease click the Add "
                                    "Task button and add at least one\ntask for this project before continuing."));
      // Leaves at once rather than through the error text, so checkOwnPage() is not asked and no
      // second message appears.
      return;
    }
  } else if (page == mRoles.notifications) {
    showSummaryOf(*mParticipantsTaskPanel);
  }
  // Asked only when the frame found nothing, so the member sees one error at a time and the
  // frame's comes first.
  if (error.isEmpty())
    checkOwnPage(page, name, error);
  if (error.isEmpty())
    mWizard.LegacyWizard::next();
  else
    ModalQuestion::Box(QMessageBox::Information, &mWizard, frameText("Additional Information Required"),
                       QString::fromUtf8(error.getConst()));
  setInitialPageFocus();
}

// Runs again whenever the member goes back and leaves the notifications page anew, so the summary
// follows later changes to the participants.
void CollaborationAssistant::showSummaryLists(XStringList const& originators, XStringList const& internalResources,
                                              XStringList const& others)
{
  mGeneralSummaryPanel->setOriginatorList(originators);
  mGeneralSummaryPanel->setResourceInternalList(internalResources);
  mGeneralSummaryPanel->setNonResourceInternalList(others);
  mGeneralSummaryPanel->clearLists();
  mGeneralSummaryPanel->setSummaryInfo();
}

void CollaborationAssistant::finish()
{
  mMemberName = MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
  // Stays disabled while a request is pending, so one project cannot be queued twice by repeated
  // clicks. It is enabled again by an exception below or by an error answer in takeAnswer().
  mWizard.setFinishEnabled(mRoles.summary, false);
  try
  {
    buildAndSend();
  }
  catch (...)
  {
    // The application's handler shows what went wrong; the member may correct it and finish again.
    mWizard.setFinishEnabled(mRoles.summary, true);
    // Passes on the same exception, with its type intact.
    throw;
  }
}

void CollaborationAssistant::clearEarlierFinish()
{
  SmartTransaction clearing(SkillSetManager::GetDB());
  for (char const* child : {WorkflowProject::kTasks, WorkflowProject::kActions}) {
    // Held before the child is removed: afterwards the project no longer finds it by name, and
    // shatter() still needs it. On the first Finish neither child exists and both rounds are
    // skipped.
    xcptref<SmartObject> const earlier = mProject->getChildWithName(child);
    if (!earlier)
      continue;
    modify(mProject)->deleteChild(child);
    modify(earlier)->shatter();
  }
}

void CollaborationAssistant::addTasksToProject()
{
  mParticipantsTaskPanel->addTasksToProject();
}

std::vector<xcptref<WorkflowTask>> CollaborationAssistant::projectTasks() const
{
  // The iterator advances inside the condition, which is why the loop has no step of its own. A
  // child that gives no task reference is passed over, and a project without a task folder gives
  // an empty list.
  std::vector<xcptref<WorkflowTask>> tasks;
  SmartTransaction reading(SkillSetManager::GetDB());
  if (xcptref<SmartObject> const folder = mProject->getChildWithName(WorkflowProject::kTasks))
    for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<WorkflowTask> const task{it.next(nullptr)})
        tasks.push_back(task);
  return tasks;
}

void CollaborationAssistant::addActionsToProject()
{
  addPageActions(XString());
}

void CollaborationAssistant::addPageActions(XString const& completionContact, XString const& completionContactID)
{
  // Filled task by task and used after the loop, because the completion step needs the names of
  // all tasks at once. Without tasks it is passed on empty.
  XStringList taskNames;
  for (xcptref<WorkflowTask> const& task : projectTasks()) {
    mNotificationsRemindersPanel->setRemindersNotifications(task, mMemberName, mReminderCode, mProject);
    {
      // The project finds the tasks to wait for by the names they are stored under.
      SmartTransaction reading(SkillSetManager::GetDB());
      XString stored;
      task->getName(stored);
      taskNames.addLast(stored.getConst());
    }
    remindersAddedTo(task);
  }
  mNotificationsRemindersPanel->setAssignTaskOnWorkCompletion(mProject, taskNames, completionContact,
                                                              completionContactID);
  mNotificationsRemindersPanel->setCancelProject(mProject);
}

// The order matters: old children go first, or a second Finish would add to them;
// copyDlgToProject() may rely on the tasks being there; and the actions are set on tasks found
// through projectTasks(), so they come last.
void CollaborationAssistant::buildAndSend()
{
  clearEarlierFinish();
  addTasksToProject();
  copyDlgToProject();
  addActionsToProject();

  SmartManager& db = SkillSetManager::GetDB();
  if (mNotificationsRemindersPanel && mNotificationsRemindersPanel->isDesignerBoxChecked()) {
    // The dialog keeps and starts its own copy: this assistant dismantles its project when it goes.
    xcptref<WorkflowProject> copy;
    {
      // The inner block ends the transaction before the dialog is started with the copy.
      SmartTransaction copying(db);
      copy = xcptref<WorkflowProject>(mProject->deepClone(true));
    }
    StartProjectDlg::StartProjectWith(VedureraZeraruvInbox::Get(), copy);
    mWizard.reject();
    return;
  }

  // An assistant with no documents page passes null; one whose page lists no files passes an empty
  // list.
  if (mInsertDocumentsPanel) {
    XStringList const files = mInsertDocumentsPanel->getFileList();
    queueStartRequest(&files);
  } else {
    queueStartRequest(nullptr);
  }
}

xcptref<StartProjectMessage> CollaborationAssistant::NewStartRequest(QObject* target, XString const& member,
                                                                     xcptref<WorkflowProject> const& project,
                                                                     XStringList const* relatedItems)
{
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<StartProjectMessage> const request(new StartProjectMessage(target, kStartedEvent));
  auto const write = modify(request);
  write->setRecipient(member.getConst());
  // The member is both sender and recipient, so the request goes to the member's own inbox.
  write->setSender(member.getConst());
  write->setProject(xcptref<SmartObject>(project));
  write->startInUsersDept(true);
  if (relatedItems)
    write->addRelatedItems(*relatedItems, nullptr);
  return request;
}

void CollaborationAssistant::queueStartRequest(XStringList const* relatedItems)
{
  xcptref<StartProjectMessage> const request = NewStartRequest(&mWizard, mMemberName, mProject, relatedItems);
  // Must come between making the new request and storing it. If making it throws, the earlier one
  // is still tracked; if it were stored first, the withdrawal would hit the new request.
  withdrawRequest();
  // Stored before the outbox call, so that a request whose saving fails can still be withdrawn.
  mRequest = request;
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  EmailWizard::ActivateVedureraZeraruvInbox();
}

void CollaborationAssistant::takeAnswer(QEvent* event)
{
  if (int(event->type()) == kStartedEvent) {
    // Forgotten before the wizard closes, so the destructor has nothing left to withdraw.
    mRequest = xcptref<StartProjectMessage>();
    mWizard.reject();
  } else if (int(event->type()) == kErrorEvent) {
    // The number alone is not enough: an event 1000 of another class is ignored, leaving the
    // request pending and Finish disabled. A real error frees both, and the next Finish rebuilds
    // tasks and actions from the pages.
    if (auto* const error = dynamic_cast<QtErrorEvent*>(event)) {
      mRequest = xcptref<StartProjectMessage>();
      ModalQuestion::Box(QMessageBox::Warning, nullptr, frameText("Error"), error->getErrorMsg());
      mWizard.setFinishEnabled(mRoles.summary, true);
    }
  }
}
