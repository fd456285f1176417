/*
 * Fills the form's placeholder boxes with the shared pages and carries data between them as the
 * user moves forward. Each forward step first deals with the page being left: the project details
 * and the documents go to the memorized task panel, and the ticked tasks go on to the participants
 * page. Leaving the task page rebuilds two collections, the whole checklist for the database and
 * the ticked tasks for this project. The pages have to be placed before the stored checklist is
 * loaded, because loading writes into the task panel.
 */
#include "assistants/collaboration/wizards/MemorizedTasksWizard.h"

#include "assistants/collaboration/pages/GeneralSummaryPanel.h"
#include "assistants/collaboration/pages/InsertDocumentsPanel.h"
#include "assistants/collaboration/pages/MemorizedTaskPanel.h"
#include "assistants/collaboration/pages/NotificationsRemindersPanel.h"
#include "assistants/collaboration/pages/ParticipantsTaskPanel.h"
#include "assistants/collaboration/pages/ProjectInfoPanel.h"
#include "controls/QtRichTextEditorPanel.h"
#include "controls/QtTextEditControl.h"
#include "objects/model/SmartObject.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSetManager.h"

#include <QLineEdit>

namespace
{

char const* const kKind = "Memorized Task";
constexpr int kReminderCode = 5;

// Shatters the object and clears the caller's own reference, so a second call on the same variable
// does nothing. A null reference is accepted.
void shatterIfSet(xcptref<SmartObject>& collection)
{
  if (collection)
    modify(collection)->shatter();
  collection = nullptr;
}

} // namespace

// The form is the first base in the class's list, so its pages and placeholder boxes exist before
// CollaborationAssistant receives *this and before the body fills them.
MemorizedTasksWizard::MemorizedTasksWizard(xcptref<SmartObject> chooserObject, QWidget* parent, char const* name,
                                           bool modal, Qt::WindowFlags flags)
  : MemorizedTasksWizardBase(parent, name, modal, flags)
  , CollaborationAssistant(*this, std::move(chooserObject), kKind, kReminderCode)
{
  // The pointer is kept because back, next and leaveMemorizedTaskPage all work on this panel.
  mMemorizedTaskPanel = place<MemorizedTaskPanel>(mTaskPlaceholder);
  place<InsertDocumentsPanel>(mInsertDocumentsPlaceholder);
  placeDescriptionEditor(mProjectDescriptionPlaceholder);
  place<ParticipantsTaskPanel>(mParticipantsTaskPlaceholder);
  place<NotificationsRemindersPanel>(mNotificationsRemindersPlaceholder);
  place<ProjectInfoPanel>(mProjectInfoPlaceholder);
  place<GeneralSummaryPanel>(mSummaryPlaceholder);
  // mCollaboratorPage, which holds the task panel, gets no role here; next recognises it by its
  // pointer instead.
  PageRoles roles;
  roles.description = mDescriptionPage;
  roles.documents = mDocumentPage;
  roles.projectInfo = mProjectDetailsPage;
  roles.participants = mParticipantsPage;
  roles.notifications = mNotificationsPage;
  roles.summary = mSummaryPage;
  finishFrame(roles, mSummary);
  // The summary's drawing needs its form's whole size; the window grows to show it.
  mGeneralSummaryPanel->setMinimumSize(mGeneralSummaryPanel->size());
  // Takes the larger value of each dimension, so the window never shrinks: 650 x 566 with a hint
  // of 700 x 500 becomes 700 x 566.
  resize(size().expandedTo(minimumSizeHint()));

  // The stored checklist, read as a copy of which the page keeps copies again.
  xcptref<SmartObject> checklist = CloneSmartRefOption(SkillSetManager::GetDB(), mMemberName, getDBPath());
  // A member with no stored checklist leaves the panel as it was built.
  if (checklist) {
    mMemorizedTaskPanel->setMemorizedTaskList(checklist);
    shatterIfSet(checklist);
  }
}

MemorizedTasksWizard::~MemorizedTasksWizard()
{
  // Either reference may still be null here, when the task page was never left forwards.
  shatterIfSet(mMemorizedTaskCollection);
  shatterIfSet(mTaskCollection);
}

SmartPath MemorizedTasksWizard::getDBPath() const
{
  return ChecklistPathFor(mMemberName);
}

void MemorizedTasksWizard::show()
{
  MemorizedTasksWizardBase::show();
  showFrame();
}

void MemorizedTasksWizard::back()
{
  // Ticks count anew on the next pass; the participants page keeps the rows it has.
  if (currentPage() == mParticipantsPage)
    mMemorizedTaskPanel->onSelectNoneButtonClicked();
  goBack();
}

void MemorizedTasksWizard::help()
{
}

void MemorizedTasksWizard::next()
{
  // Read before goNext changes the current page: the branches below act on the page being left.
  QWidget* const page = currentPage();
  if (page == mProjectDetailsPage) {
    PTime due;
    // The page holds date and time in two fields; the task panel gets them as one moment. This
    // page and the documents page come before the task page, so the panel has due date, name and
    // files before its collections are built.
    due.setDateTime(mProjectInfoPanel->getDueDate(), mProjectInfoPanel->getDueDateTime());
    mMemorizedTaskPanel->setProjectDueDate(due);
  } else if (page == mDocumentPage) {
    mMemorizedTaskPanel->setIsDocumentIncluded(mInsertDocumentsPanel->isDocumentHyperlinkChecked());
    XString name = typedProjectName();
    name.trim();
    mMemorizedTaskPanel->setProjectName(name);
    mMemorizedTaskPanel->setFileList(mInsertDocumentsPanel->getFileList());
  } else if (page == mCollaboratorPage) {
    if (!leaveMemorizedTaskPage())
      return;
  } else if (page == mParticipantsPage && !mParticipantsTaskPanel->isTaskListEmpty() &&
             !mParticipantsTaskPanel->checkForParticipants()) {
    // An empty task list does not get here; the box appears only when there are tasks and the
    // participant check fails.
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Warning:"),
                       tr("You do not have any participants assigned for one or more tasks.\n"
                          "Please check that at least one participant is assigned to each task\n"
                          "in your task list.\n"
                          "To add a participant to a task, either double-click on the task or\n"
                          "left mouse click once on the task to highlight the task and then\n"
                          "click the Edit Task button"));
    return;
  }
  goNext();
}

bool MemorizedTasksWizard::leaveMemorizedTaskPage()
{
  // The collections of an earlier pass go first, so moving back and forth does not pile them up.
  shatterIfSet(mMemorizedTaskCollection);
  shatterIfSet(mTaskCollection);
  mMemorizedTaskCollection = new SmartObject();
  mTaskCollection = new SmartObject();
  mMemorizedTaskPanel->buildTaskCollection(mTaskCollection);
  mMemorizedTaskPanel->buildMemorizedTaskCollection(mMemorizedTaskCollection);
  // The whole list is the member's checklist, even when the page then refuses to move on.
  SaveCollection(SkillSetManager::GetDB(), mMemberName, getDBPath(), mMemorizedTaskCollection);
  // Both conditions are needed. If the user ticked three tasks, went back from the participants
  // page and ticked nothing new, no "Task" child exists, but the participants page still has its
  // three rows and the wizard moves on.
  if (mParticipantsTaskPanel->isTaskListEmpty() && !mTaskCollection->hasChild("Task")) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Warning:"),
                       tr("You do not have any tasks checked to include in this project.\n"
                          "Please check at least one task by double-clicking on the task\n"
                          "and then click the next button to continue with the wizard."));
    return false;
  }
  mParticipantsTaskPanel->setTaskList(mTaskCollection);
  mParticipantsTaskPanel->setPushButtonStatus();
  return true;
}

void MemorizedTasksWizard::copyDlgToProject()
{
  copyPagesToProject(mDescriptionEditor->getTextField()->text());
}

void MemorizedTasksWizard::accept()
{
  finish();
}

bool MemorizedTasksWizard::event(QEvent* e)
{
  // The assistant looks at the event first, and the form then gets it in either case.
  takeAnswer(e);
  return MemorizedTasksWizardBase::event(e);
}
