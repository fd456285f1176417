#include "guides/ParticipantTask.h"

#include "officedata/contacts/ContactSummary.h"
#include "utility/PTime.h"
#include "workflowdata/model/WorkflowTask.h"

xcptref<WorkflowTask> ParticipantTask::For(xcptref<ContactSummary> const& contact, PTime const& due)
{
  XString name(contact->getFirstName());
  name << " " << contact->getLastName().getConst();
  XString taskName(kNamePrefix);
  taskName << name.getConst();
  xcptref<WorkflowTask> const task(new WorkflowTask());
  auto const write = modify(task);
  write->setTaskName(taskName);
  write->setDescription(kDescription);
  write->assignToContact(contact->getContactID(), name);
  write->setDueDate(due, WorkflowTask::kDoNotChange);
  return task;
}
