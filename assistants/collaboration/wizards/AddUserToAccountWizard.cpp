#include "assistants/collaboration/wizards/AddUserToAccountWizard.h"

#include "assistants/collaboration/pages/AccountAdministrator.h"
#include "assistants/collaboration/pages/AddRemoveParticipantsPanel.h"
#include "assistants/collaboration/pages/ParticipantSelection.h"
#include "assistants/collaboration/pages/ParticipantsTaskPanel.h"
#include "assistants/collaboration/wizards/EmailWizard.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTextEdit>

#include <vector>

namespace
{

// The lines of the installation instructions: what this build of Vesk needs.
char const* const kInstructionLines[] = {
    "<b>Instructions for installing Vesk</b>",
    "1. Close all applications running on your computer before starting this installation.",
    "2. Click the \"Install Vesk Software\" link located above, a dialog will appear.",
    "3. Choose to Open/Run the file right from your browser.",
    "",
    "<b>Minimum system requirements for running Vesk</b>",
    "The minimum system requirements are as follows:",
    " - A 64-bit x86 processor",
    " - 2 gigabytes of random access memory (RAM)",
    " - A fixed disk drive (hard drive)",
    " - 200 MB free hard drive disk space",
    " - 1024x768 display",
    " - Debian 12 or a comparable Linux system (the \"veskoffice\" Debian package)",
    " - DSL, cable modem or faster connection to the Internet (TCP/IP, 256Kbps or greater)",
    " - A current web browser",
    "",
    "<b>The recommended minimum system requirements are as follows:</b>",
    " - A 64-bit x86 processor with two or more cores",
    " - 4 gigabytes of random access memory (RAM)",
    " - A fixed disk drive (hard drive)",
    " - 200 MB free hard drive disk space",
    " - 1920x1080 display",
    " - Debian 12 or a comparable Linux system (the \"veskoffice\" Debian package)",
    " - DSL, cable modem or faster connection to the Internet (TCP/IP, 256Kbps or greater)",
    " - A current web browser",
};

} // namespace

AddUserToAccountWizard::AddUserToAccountWizard(xcptref<SmartObject> object, QWidget* parent, char const* name,
                                               bool modal, Qt::WindowFlags flags)
  : AddUserToAccountWizardBase(parent, name, modal, flags),
    CollaborationAssistant(*this, std::move(object), kKind, 0)
{
  {
    SmartTransaction making(SkillSetManager::GetDB());
    mTask = xcptref<WorkflowTask>(new WorkflowTask());
  }
  setTaskAttributes();
  mAddRemoveParticipantsPanel =
    new AddRemoveParticipantsPanel(mProject, mTaskItem, XString(kKind), mAddRemoveParticipantsPlaceholder);
  putInto(mAddRemoveParticipantsPlaceholder, mAddRemoveParticipantsPanel);
  PageRoles roles;
  roles.summary = mCollaboratorPage;
  finishFrame(roles, nullptr);
}

AddUserToAccountWizard::~AddUserToAccountWizard()
{
  SmartTransaction dismantling(SkillSetManager::GetDB());
  if (mTaskItem)
    modify(mTaskItem)->shatter();
  else if (mTask)
    modify(mTask)->shatter();
}

QString AddUserToAccountWizard::InstallationInstructions()
{
  QString text;
  for (char const* line : kInstructionLines)
    text += QString::fromUtf8(line) + QStringLiteral("<br>");
  return text;
}

void AddUserToAccountWizard::setTaskAttributes()
{
  QTextEdit editor;
  editor.setAcceptRichText(true);
  editor.append(InstallationInstructions());
  QByteArray const description = editor.toHtml().toUtf8();
  PTime due;
  due.addDays(3);
  mDueDate = due;
  SmartManager& db = SkillSetManager::GetDB();
  SmartTransaction making(db);
  xcptref<SmartObject> const old = mTaskItem;
  mTaskItem = xcptref<SmartObject>(new SmartObject());
  if (old) {
    // The task moves to the new item; the old item goes with what else it held.
    modify(old)->deleteChild(ParticipantsTaskPanel::kTask);
    modify(old)->shatter();
  }
  auto const task = modify(mTask);
  task->setDueDate(mDueDate, WorkflowTask::kSetToSameDate);
  task->setDescription(description.constData());
  char const* const taskName = mRadioButtonParticipants->isChecked() ? kParticipantTaskName
                               : mRadioButtonResources->isChecked() ? kResourceTaskName
                                                                     : nullptr;
  if (taskName) {
    task->setTaskName(taskName);
    modify(mTaskItem)->setValue(ParticipantsTaskPanel::kTaskName, taskName);
  }
  modify(mTaskItem)->addChild(ParticipantsTaskPanel::kTask, xcptref<SmartObject>(mTask));
}

void AddUserToAccountWizard::show()
{
  AddUserToAccountWizardBase::show();
}

void AddUserToAccountWizard::back()
{
  LegacyWizard::back();
}

void AddUserToAccountWizard::help() {}

void AddUserToAccountWizard::next()
{
  if (currentPage() == mOpeningPage) {
    if (mRadioButtonResources->isChecked() && !mCheckBoxUnderstand->isChecked()) {
      ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Incomplete data"),
                         tr("You have not checked the read and understand checkbox. You must check this box before "
                            "proceeding."));
      return;
    }
    if (mFirstVisit) {
      setTaskAttributes();
      mAddRemoveParticipantsPanel->setTaskItem(mTaskItem);
      mFirstVisit = false;
    }
  }
  LegacyWizard::next();
}

void AddUserToAccountWizard::copyDlgToProject()
{
  SmartTransaction copying(SkillSetManager::GetDB());
  auto const project = modify(mProject);
  if (mRadioButtonParticipants->isChecked())
    project->setProjectName(kParticipantTaskName);
  else if (mRadioButtonResources->isChecked())
    project->setProjectName(kResourceTaskName);
  project->setDescription("");
  project->setTaskPriorities(WorkflowTask::kHigh);
  project->setDueDate(mDueDate.getDateTime(), WorkflowTask::kDoNotChange);
}

void AddUserToAccountWizard::accept()
{
  bool const internalResources = mRadioButtonResources->isChecked();
  mMemberName = MemberProfile::GetMemberName(SkillSetManager::GetDB(), true);
  xcptref<SmartObject> participants;
  {
    SmartTransaction reading(SkillSetManager::GetDB());
    participants = mTaskItem->getChildWithName(ParticipantSelection::kParticipantsFolder);
  }
  if (!participants || participants->getNumChildren() == 0) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Warning:"),
                       tr("You have not selected any contacts. Please select or create at least one contact to "
                          "add to this Vesk account."));
    return;
  }
  // The service decides too; the assistant does not offer what only an administrator may do.
  if (internalResources && !isAccountAdministrator()) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Warning:"),
                       tr("Only an administrator of this Vesk account can add Internal Resources. Please choose "
                          "Participant Only."));
    return;
  }
  setFinishEnabled(mCollaboratorPage, false);
  try {
    mAddRemoveParticipantsPanel->addTasksToProject(internalResources);
    copyDlgToProject();
    for (xcptref<WorkflowTask> const& task : projectTasks()) {
      EmailWizard::SetActionOnAttributes(EmailWizard::kPastDueToAssignee, task, mMemberName,
                                         EmailWizard::kRepeatingReminder, mProject);
      EmailWizard::SetActionOnAttributes(EmailWizard::kPastDueToAssigner, task, mMemberName,
                                         EmailWizard::kRepeatingReminder, mProject);
      EmailWizard::SetActionOnAttributes(EmailWizard::kCriticalError, task, mMemberName, 0, mProject);
    }
    queueStartRequest(nullptr);
  } catch (...) {
    // The application's handler shows what went wrong; the member may finish again.
    setFinishEnabled(mCollaboratorPage, true);
    throw;
  }
}

bool AddUserToAccountWizard::event(QEvent* event)
{
  takeAnswer(event);
  return AddUserToAccountWizardBase::event(event);
}

void AddUserToAccountWizard::cancelProject(int days)
{
  SmartTransaction adding(SkillSetManager::GetDB());
  PTime time = mProject->getDueDate();
  time.addDays(days);
  xcptref<Action> const action(new Action());
  modify(action)->setActionType(Action::kClose);
  modify(action)->setStartTime(Action::kOn);
  modify(action)->setOnValues(time);
  modify(modify(mProject)->getActionsNoFail())
    ->addUniqueChild(XString(PTime().getDate(), false), xcptref<SmartObject>(action));
}
