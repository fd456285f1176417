// The project-building operations: scheduled actions, assignment by name, dependencies and the
// project name's check.
#include "assistants/collaboration/wizards/EmailWizard.h"

#include "documents/transfer/MemberIdentity.h"
#include "objects/model/FreeSuffix.h"
#include "objects/model/SmartMember.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/PTime.h"
#include "utility/XException.h"
#include "utility/XStringList.h"
#include "workflowdata/model/Action.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/GroupAssignee.h"
#include "workflowdata/model/IndividualAssignee.h"
#include "workflowdata/model/ProgressNote.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QTabWidget>
#include <QWidget>

char const* const EmailWizard::kRemindersGroup = "Reminders Notifications";

namespace {

// A person of a mail: the contact centre's identifier, the contact and its full name.
struct MailParty
{
  XString id;
  xcptref<Contact> contact;
  XString fullName;
};

// The contact of that identifier from the contact centre, named so in errors; one the centre does
// not give throws, so that no action is filed for nobody.
MailParty partyOf(ContactCentreAPI& centre, XString const& id, XString const& name)
{
  MailParty party;
  party.id = id;
  party.contact = centre.getContact(party.id);
  if (party.contact.isNull()) {
    XString message("The contact centre gave no contact for \"");
    message << name.getConst() << "\".";
    throw XException(message);
  }
  party.fullName = party.contact->getXString(Contact::kFirstName, "");
  party.fullName << " " << party.contact->getXString(Contact::kLastName, "").getConst();
  return party;
}

// The contact of name (a contact's or member's name); an unknown name throws.
MailParty lookUp(ContactCentreAPI& centre, XString const& name)
{
  XString const id = centre.getContactID(name);
  if (id.isEmpty()) {
    XString message("The contact centre knows no contact named \"");
    message << name.getConst() << "\".";
    throw XException(message);
  }
  return partyOf(centre, id, name);
}

// The task's assignee: a contact assignee by his identifier (two contacts may share a name), any
// other by the contact name it holds (empty for none); an absent assignee throws.
MailParty assigneeOf(ContactCentreAPI& centre, xcptref<WorkflowTask> const& task)
{
  xcptref<SmartObject> const assignee = task->getChildWithName(WorkflowTask::kAssignee);
  XString const name = assignee->getXString(AnyContactAssignee::kContactName, "");
  XString const id = assignee->getXString(AnyContactAssignee::kContactID, "");
  return id.isEmpty() ? lookUp(centre, name) : partyOf(centre, id, name);
}

// Files the action under today's date as year, month and day in eight digits, made unique among
// the owner's actions. Any free variant of the day is unique; the one after the day's last action
// is found at once while the folder holds that day's actions alone (the suffixes then run from 0
// to the count less two), else by probing, so that filing many actions on one day never walks
// all the earlier ones.
void fileUnderToday(xcptref<SmartObject> const& actions, xcptref<Action> const& action)
{
  XString const day(PTime().getDate(), false);
  XString name = day;
  {
    xcptref<SmartObject>::ReadAccess const folder(actions);
    if (folder->hasChild(day)) {
      auto const variant = [&](int64_t i) { return SmartMember::GetElementName(day, static_cast<uint32_t>(i)); };
      auto const taken = [&](int64_t i) { return folder->hasChild(variant(i)); };
      int64_t const next = int64_t(folder->getNumChildren()) - 1;
      name = variant(taken(next) ? FirstFreeSuffix(taken) : next);
    }
  }
  modify(actions)->addChild(name, xcptref<SmartObject>(action));
}

bool isTransfer(int kind)
{
  return kind == EmailWizard::kTransferAfterDue || kind == EmailWizard::kCloseWithNote ||
         kind == EmailWizard::kTransferAtDue || kind == EmailWizard::kToRemindersGroup;
}

bool isOnTaskEvent(int kind)
{
  return kind == EmailWizard::kTaskClosed || kind == EmailWizard::kTaskCompleted ||
         kind == EmailWizard::kCriticalError;
}

bool isForProject(int kind)
{
  return kind == EmailWizard::kCancelingToAssignee || kind == EmailWizard::kCancelingToAssigner;
}

bool isToAssigner(int kind)
{
  return kind == EmailWizard::kPastDueToAssigner || kind == EmailWizard::kTaskClosed ||
         kind == EmailWizard::kCriticalError || kind == EmailWizard::kCancelingToAssigner;
}

// The subject's opening; null for a kind that sends no subject.
char const* subjectOf(int kind)
{
  switch (kind) {
  case EmailWizard::kReminder:
    return "Task Reminder: ";
  case EmailWizard::kPastDueToAssignee:
  case EmailWizard::kPastDueToAssigner:
    return "Past Due Task: ";
  case EmailWizard::kTaskClosed:
    return "Task Closed: ";
  case EmailWizard::kTaskCompleted:
    return "Task Completed: ";
  case EmailWizard::kCriticalError:
    return "Critical Error: ";
  case EmailWizard::kCancelingToAssignee:
  case EmailWizard::kCancelingToAssigner:
    return "Canceling Project: ";
  default:
    return nullptr;
  }
}

// When the action runs: its base time (the project's due date for the canceling notices, the
// task's otherwise) moved by the kind.
PTime scheduledTime(int kind, xcptref<WorkflowTask> const& task, xcptref<WorkflowProject> const& project)
{
  PTime time = isForProject(kind) ? project->getDueDate() : task->getDueDate();
  switch (kind) {
  case EmailWizard::kReminder:
    time.subtractDays(1);
    break;
  case EmailWizard::kPastDueToAssignee:
  case EmailWizard::kPastDueToAssigner:
    time.addSeconds(5);
    break;
  case EmailWizard::kTransferAfterDue:
    time.addDays(2);
    break;
  case EmailWizard::kToRemindersGroup:
    time.setToNow();
    time.subtractDays(1);
    break;
  case EmailWizard::kCancelingToAssignee:
  case EmailWizard::kCancelingToAssigner:
    time.addDays(30);
    break;
  default:
    break;
  }
  return time;
}

} // namespace

xcptref<Action> EmailWizard::SetActionOnAttributes(int kind, xcptref<WorkflowTask> task, XString text,
                                                   int reminderMode, xcptref<WorkflowProject> project,
                                                   XString const& contactID)
{
  // The task (and, for the canceling notices, the project) must be there before anything is asked.
  XString const taskName = task->getTaskName();
  if (isForProject(kind))
    project->getDueDate();

  uint8_t start = Action::kOn;
  if (kind == kTaskClosed || kind == kTaskCompleted)
    start = Action::kUponCompletion;
  else if (kind == kCriticalError)
    start = Action::kUponCriticalError;
  if (reminderMode == kRepeatingReminder)
    start = Action::kEvery;
  bool const byTime = !isOnTaskEvent(kind) && reminderMode != kRepeatingReminder;
  // Stored as reckoned: rebuilt from its calendar fields, a time in the hour that the autumn
  // change repeats would come back an hour early.
  PTime time = byTime ? scheduledTime(kind, task, project) : PTime();

  xcptref<Action> const action(new Action());
  {
    xcptref<Action>::WriteAccess const building(action);
    building->setStartTime(start);
    building->setActionType(isTransfer(kind) ? Action::kTransferTask : Action::kDelivery);
    if (byTime)
      building->setOnValues(time);
    else if (!isOnTaskEvent(kind))
      building->setEveryValues(3, 3, "");
  }

  if (kind != kTransferAtDue && kind != kToRemindersGroup) {
    MemberIdentity const me;
    ContactCentreAPI centre(me.db, me.member, me.password);
    MailParty assignee = kind != kTaskCompleted ? assigneeOf(centre, task)
                         : contactID.isEmpty()   ? lookUp(centre, text)
                                                 : partyOf(centre, contactID, text);
    MailParty assigner = lookUp(centre, me.member);

    if (kind != kTransferAfterDue) {
      MailParty const& recipient = isToAssigner(kind) ? assigner : assignee;
      modify(action)->setDeliveryContactText(recipient.id);
      modify(action)->setDeliveryNamesText(recipient.fullName);
      modify(action)->setDeliveryContact(Action::kIndividuals);
      modify(action)->setDeliveryContactSenderText(assigner.id);
      modify(action)->setDeliveryNameSenderText(assigner.fullName);
      modify(action)->setDeliveryContactSender(Action::kIndividuals);
      modify(action)->setTaskStatusOption(0);
      modify(action)->deleteChild(Action::kDeliveryPlain);
    }
    if (char const* const subject = subjectOf(kind)) {
      XString line(subject);
      line << (isForProject(kind) ? project->getProjectName() : taskName).getConst();
      modify(action)->setSubjectText(line);
      modify(action)->setMessageText(FormatEmailBody(kind, task, assignee.contact, assigner.contact, reminderMode));
    }
    if (kind == kCloseWithNote) {
      AddTaskTransferNote(action, me.member, nullptr);
      modify(action)->setValue(Action::kTransferChangeStatus, static_cast<uint8_t>(WorkflowTask::kClosed));
    }
  }
  // The new action has no transfer assignee to replace yet.
  if (kind == kTransferAfterDue || kind == kTransferAtDue)
    modify(action)->addChild(Action::kTransferAssignee, xcptref<SmartObject>(new IndividualAssignee(text)));
  else if (kind == kToRemindersGroup)
    modify(action)->addChild(Action::kTransferAssignee, xcptref<SmartObject>(new GroupAssignee(kRemindersGroup, "")));

  fileUnderToday(isForProject(kind) ? modify(project)->getActionsNoFail() : modify(task)->getActionsNoFail(), action);
  return action;
}

void EmailWizard::CancelProject(int, xcptref<WorkflowProject> project)
{
  PTime time = project->getDueDate();
  xcptref<Action> const action(new Action());
  modify(action)->setStartTime(Action::kOn);
  modify(action)->setActionType(Action::kClose);
  time.addDays(30);
  time.addSeconds(15);
  modify(action)->setOnValues(time);
  fileUnderToday(modify(project)->getActionsNoFail(), action);
}

void EmailWizard::AddTaskTransferNote(xcptref<Action> action, char const* addedBy, char const* comments)
{
  xcptref<ProgressNote> const note(new ProgressNote(nullptr, ProgressNote::kTaskActionPerformed, PTime(),
                                                    comments ? comments : "Task Closed.", 0, addedBy));
  modify(note)->setNoteType(ProgressNote::kTaskType);
  modify(action)->setTransferNote(note);
  modify(action)->deleteChild(Action::kTransferAssignee);
}

void EmailWizard::AssignTaskToIndividual(xcptref<WorkflowTask> task, XString name)
{
  MemberIdentity const me;
  ContactCentreAPI centre(me.db, me.member, me.password);
  XString const id = centre.getContactID(name);
  if (id.isEmpty())
    modify(task)->assignToIndividual(name, nullptr, nullptr);
  else
    modify(task)->assignTo(xcptref<Assignee>(new AnyContactAssignee(id, name)));
}

void EmailWizard::UpdateThisTaskWithDependencies(xcptref<WorkflowTask> task, XStringList& dependencies)
{
  xcptref<WorkflowProject> const project(task->getProject());
  // The project finds its tasks by the names they are stored under, not by their task names.
  XString stored;
  task->getName(stored);
  modify(project)->setTaskDependenciesTo(stored, dependencies);
  uint8_t status = WorkflowTask::kWaitingOnDependency;
  if (dependencies.isEmpty())
    status = task->isAssignedToAnIndividual(nullptr, nullptr, nullptr) ? WorkflowTask::kAssigned
                                                                        : WorkflowTask::kAvailable;
  modify(task)->setStatus(status);
  modify(task)->markAsModified(true);
}

void EmailWizard::ActivateVedureraZeraruvInbox()
{
  SkillSet* const workflow = SkillSet::Mmanager ? SkillSet::Mmanager->getSkillWithName(AgentSDKHelp::kTarnwick)
                                                : nullptr;
  if (!workflow)
    return;
  workflow->makeVisibleTab();
  QWidget* const page = workflow->getPage();
  if (auto* const tabs = page ? page->findChild<QTabWidget*>(QStringLiteral("mVedureraZeraruvTabs")) : nullptr)
    tabs->setCurrentIndex(0);
}

bool EmailWizard::validateDescriptionPage(XString const& name, XString& message)
{
  if (name.isEmpty()) {
    message = "You have not entered a project name.\nPlease enter a project name before continuing.";
    return false;
  }
  if (name.find(SmartPath::GetSeparator()) >= 0) {
    message = "Project names cannot contain tilde (\"~\") characters.";
    return false;
  }
  return true;
}
