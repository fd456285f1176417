// What a task list asks of the workflow centre (loading a task, running its double-click actions,
// the primary contact of a project) and what it does with the answers.
#include "workflow/inbox/TaskListView.h"

#include "workflow/requests/RelatedFilesMessages.h"
#include "workflow/requests/TaskMessages.h"

#include "contacts/ContactInfoDlg.h"
#include "controls/QtAVevent.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtObjectFinder.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"
#include "workflowdata/model/TaskSummary.h"
#include "workflowdata/model/WorkflowProject.h"

#include <QWidget>

namespace
{
// Created on first use, so an editor library that registers its factory while it is being loaded
// finds it already constructed.
TaskListView::TaskEditorFactory& taskEditorFactory()
{
  static TaskListView::TaskEditorFactory factory;
  return factory;
}
} // namespace

void TaskListView::SetTaskEditorFactory(TaskEditorFactory factory)
{
  taskEditorFactory() = std::move(factory);
}

// True means only that a request was saved to the outbox. The task itself comes later as an event,
// and event() hands it to showLoadedTask.
bool TaskListView::PickTask(TaskListView* list, VedureraZeraruvInbox& inbox, bool assigned, bool skipActions,
                            bool readOnly, bool, bool runActions)
{
  xcptref<SmartObject> const task = ObjectOf(list->getFirstSelectedItem());
  // Every caller lists summaries; anything else is not a task to fetch.
  if (!IsSummary(task))
    return false;
  xcptref<TaskSummary> const summary(task);
  xcptref<Message> request;
  {
    // The inner block ends the transaction once the message is completely filled in and before the
    // outbox gets it.
    SmartTransaction making(inbox.getDB());
    // All four conditions must hold for the actions to run. An available task (assigned false)
    // with a double-click action is therefore loaded like one without.
    if (!skipActions && assigned && runActions && summary->hasDblClickAction()) {
      xcptref<LaunchActionsMessage> const launch(new LaunchActionsMessage(list, kErrorEvent));
      modify(launch)->addressToSelf();
      modify(launch)->setID(summary->getID());
      request = launch;
    } else {
      xcptref<LoadTaskMessage> const load(new LoadTaskMessage(list, kLoadedTaskEvent));
      modify(load)->addressToSelf();
      modify(load)->setAssigned(assigned);
      modify(load)->setID(summary->getID());
      modify(load)->setReadOnly(readOnly);
      modify(load)->setProjectID(XString(summary->getProjectID(), false));
      request = load;
    }
  }
  Outbox::Get().saveMessageToOutbox(request);
  return true;
}

// Returns false when there is no project to ask about, which an ID of 0 stands for. Otherwise the
// contact window opens later, when event() receives kPrimaryContactEvent.
bool TaskListView::openPrimaryContact()
{
  unsigned long const projectID = getSelectedProjectID();
  if (projectID == 0)
    return false;
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  xcptref<OpenProjectsPrimaryMessage> request;
  {
    SmartTransaction making(db);
    request = new OpenProjectsPrimaryMessage(projectID, this, kPrimaryContactEvent);
    // The member is both recipient and sender, so the request is addressed to oneself like those
    // of PickTask.
    modify(request)->setRecipient(member);
    modify(request)->setSender(member);
  }
  // Kept until the answer arrives; a further request replaces the name.
  mPendingPrimaryRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
  return true;
}

// Shows at most one window per task: if one is already open it is brought to the front, and the
// other arguments then have no effect.
void TaskListView::OpenTaskDetailsDlg(TaskEditorArguments const& arguments)
{
  XString name = NameOf(arguments.task);
  // Windows are looked up by the name without its leading zeros, so the task "000123" is found as
  // "123".
  name.trimLeft(name.getNumLeading('0'));
  QWidget* window = QtObjectFinder::FindTopLevelWidget(QString::fromUtf8(name.getConst()));
  // Calling an empty std::function throws, so the factory is tested first; without one, nothing
  // opens.
  if (!window && taskEditorFactory())
    window = taskEditorFactory()(arguments);
  if (!window)
    return;
  window->show();
  window->activateWindow();
}

void TaskListView::showLoadedTask(QEvent* e)
{
  auto* const answer = dynamic_cast<SmartEvent*>(e);
  if (!answer || !answer->getObjectRef())
    return;
  TaskEditorArguments arguments;
  arguments.inbox = &VedureraZeraruvInbox::Get();
  arguments.task = answer->getObjectRef();
  // The flags travel as text, and any non-empty text counts as set, even "0".
  arguments.assigned = !answer->getValueFor(LoadTaskMessage::kAssigned).isEmpty();
  arguments.readOnly = !answer->getValueFor(LoadTaskMessage::kReadOnly).isEmpty();
  arguments.fromInbox = true;
  // A missing or non-numeric value gives 0, which leaves the editor with no rights bits set.
  arguments.rights = static_cast<unsigned char>(answer->getValueFor(LoadTaskMessage::kRights).toUInt());
  arguments.available = !arguments.assigned;
  arguments.projectID = answer->getValueFor(LoadTaskMessage::kProjectID).toUtf8().constData();
  OpenTaskDetailsDlg(arguments);
}

void TaskListView::openContact(xcptref<SmartObject> contact)
{
  auto* const window = new ContactInfoDlg(xcptref<Contact>(contact), nullptr, nullptr, nullptr, nullptr, false);
  // The window has no parent and no pointer to it is kept here, so it must delete itself when
  // closed.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->show();
}

// The location starts with the contact's identifier, up to the first colon: "57:files" asks the
// contact centre for contact "57".
void TaskListView::openLocationContact(QEvent* e)
{
  auto* const answer = dynamic_cast<QtAVevent*>(e);
  if (!answer)
    return;
  QString const location = answer->getValueFor(GetRelatedItemsLocationMessage::kLocation);
  qsizetype const colon = location.indexOf(QLatin1Char(':'));
  // Covers both a location without a colon (-1) and one with nothing before it (0).
  if (colon <= 0)
    return;
  // Held in a variable so that the bytes passed to getContact stay alive during the call.
  QByteArray const contactID = location.left(colon).toUtf8();
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  ContactCentreAPI centre(db, member, MemberProfile::GetMemberPassword(db, member, true));
  xcptref<Contact> const contact = centre.getContact(contactID.constData());
  if (contact)
    openContact(contact);
}

bool TaskListView::event(QEvent* e)
{
  switch (int(e->type())) {
  case kLoadedTaskEvent:
    showLoadedTask(e);
    break;
  case kPrimaryContactEvent:
    // Cleared before the answer is looked at, so a reply that carries no contact ends the pending
    // state too.
    mPendingPrimaryRequest = XString();
    if (auto* const answer = dynamic_cast<SmartEvent*>(e); answer && answer->getObjectRef())
      openContact(answer->getObjectRef());
    break;
  case kRelatedItemsLocationEvent:
    openLocationContact(e);
    break;
  case kErrorEvent:
    // The launch request answers success with nothing, so only an error arrives under 1000.
    if (auto* const error = dynamic_cast<QtErrorEvent*>(e)) {
      QString const title = error->getErrorTitle();
      ModalQuestion::Box(QMessageBox::Warning, this, title.isEmpty() ? QStringLiteral("Error") : title,
                         error->getErrorMsg());
    }
    break;
  default:
    break;
  }
  // The base class sees each event as well, including those handled above, and its result is the
  // one returned.
  return VesklistView::event(e);
}
