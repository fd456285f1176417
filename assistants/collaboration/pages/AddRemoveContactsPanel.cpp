#include "assistants/collaboration/pages/AddRemoveContactsPanel.h"

#include "documents/transfer/MemberIdentity.h"
#include "objects/model/SmartIterator.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactSummary.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QPushButton>
#include <QTabWidget>

AddRemoveContactsPanel::AddRemoveContactsPanel(xcptref<WorkflowProject> project, xcptref<SmartObject>& taskItem,
                                               XString assistantName, QWidget* parent, char const* name,
                                               Qt::WindowFlags flags)
    : ParticipantPage(project, taskItem, assistantName, parent, name, flags)
{
  bool const students = mAssistantName == "Classroom" || mAssistantName == "Exam Scheduler";
  mTabWidgetContacts->setTabText(mTabWidgetContacts->currentIndex(),
                                 students ? QStringLiteral("Students") : QStringLiteral("Contacts"));
  if (students) {
    mSelectParticipantButton->setText(QStringLiteral("&Select Student(s)"));
    mRemoveParticipantButton->setText(QStringLiteral("&Remove Student"));
    mCreateNewParticipantButton->setText(QStringLiteral("Create a New Student"));
  }
}

AddRemoveContactsPanel::~AddRemoveContactsPanel() = default;

void AddRemoveContactsPanel::addTasksToProject(int n)
{
  xcptref<SmartObject> const folder = mSelection.participants();
  if (folder.isNull())
    return;
  int count = 0;
  for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const participant = it.next(nullptr);
    if (++count == n) {
      mSelection.addTaskFor(mProject, participant);
      return;
    }
  }
}

int AddRemoveContactsPanel::getContactCount() const
{
  xcptref<SmartObject> const folder = mTaskItem->getChildWithName(ParticipantSelection::kParticipantsFolder);
  return folder.isNull() ? 0 : static_cast<int>(folder->getNumChildren());
}

bool AddRemoveContactsPanel::isTaskListEmpty() const
{
  return mParticipantsList->childCount() == 0;
}

void AddRemoveContactsPanel::modifyTask(xcptref<WorkflowTask> task)
{
  PTime const due = task->getDueDate();
  XString const description = task->getDescription();
  XString const name = task->getTaskName();
  xcptref<WorkflowTask> const target = mSelection.templateTask();
  modify(target)->setTaskName(name);
  modify(target)->setDescription(description);
  modify(target)->setDueDate(due, WorkflowTask::kSetToSameDate);
}

void AddRemoveContactsPanel::setSummaryLists(XStringList& originatorTasks, XStringList& internalResourceTasks,
                                             XStringList& otherTasks)
{
  MemberIdentity const me;
  ContactCentreAPI centre(me.db, me.member, me.password);
  xcptref<SmartObject> const folder = mSelection.participants();
  if (folder.isNull())
    return;
  for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const participant = it.next(nullptr);
    XString const member = xcptref<ContactSummary>(participant)->getVESKmemberName();
    XString const taskName = mSelection.templateTask()->getTaskName();
    bool const isMe = member == me.member.getConst();
    if (isMe)
      originatorTasks.addLast(taskName);
    xcptref<Contact> const contact = ParticipantSelection::FetchContact(centre, participant);
    if (isMe)
      continue;
    XString line = contact->getFirstName();
    line << "- " << taskName.getConst();
    bool const internal = contact->getContactType() == Contact::kDefaultContactType[5];
    (internal ? internalResourceTasks : otherTasks).addLast(line);
  }
}

void AddRemoveContactsPanel::setContactsToResourceInternal()
{
  xcptref<SmartObject> const folder = mSelection.participants();
  if (folder.isNull())
    return;
  MemberIdentity const me;
  ContactCentreAPI centre(me.db, me.member, me.password);
  for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const participant = it.next(nullptr);
    mSelection.addTaskFor(mProject, participant);
    xcptref<Contact> const contact = ParticipantSelection::FetchContact(centre, participant);
    if (ParticipantSelection::MakeInternalResource(contact))
      ParticipantSelection::SaveContact(contact);
  }
}

void AddRemoveContactsPanel::existingResourceSelected(SmartRef const& selection)
{
  mSelection.addSelected(selection);
}

void AddRemoveContactsPanel::onCreateNewParticipantButtonClicked()
{
  mSelection.createNewParticipant();
}

void AddRemoveContactsPanel::onRemoveParticipantButtonClicked()
{
  mSelection.removeParticipant();
}

void AddRemoveContactsPanel::onSelectParticipantButtonClicked()
{
  mSelection.selectParticipants();
}

bool AddRemoveContactsPanel::validate(xcptref<Contact>& contact)
{
  return mSelection.validate(contact);
}
