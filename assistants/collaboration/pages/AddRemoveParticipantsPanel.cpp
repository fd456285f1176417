/*
 * Gives the participants form its behaviour. Clicks arrive through the virtual slots and are
 * handed to mSelection, which keeps the folder of chosen participants. When the tasks are wanted,
 * addTasksToProject() walks that folder, adds a task for each entry and, on request, turns its
 * contact into an internal resource.
 */
#include "assistants/collaboration/pages/AddRemoveParticipantsPanel.h"

#include "documents/transfer/MemberIdentity.h"
#include "objects/model/SmartIterator.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XException.h"
#include "workflowdata/model/WorkflowProject.h"

AddRemoveParticipantsPanel::AddRemoveParticipantsPanel(xcptref<WorkflowProject> project,
                                                       xcptref<SmartObject>& taskItem, XString assistantName,
                                                       QWidget* parent, char const* name, Qt::WindowFlags flags)
    : ParticipantPage(project, taskItem, assistantName, parent, name, flags)
{
}

AddRemoveParticipantsPanel::~AddRemoveParticipantsPanel() = default;

void AddRemoveParticipantsPanel::addTasksToProject(bool makeInternalResources)
{
  // No folder means nobody has been chosen, so the method ends before the contact centre object is
  // created.
  xcptref<SmartObject> const folder = mSelection.participants();
  if (folder.isNull())
    return;
  MemberIdentity const me;
  ContactCentreAPI centre(me.db, me.member, me.password);
  // The loop header has no step of its own: next() both returns the child and moves on. It must
  // therefore stay ahead of each continue, or the loop would not end.
  for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const participant = it.next(nullptr);
    // Comes before the contact is touched, so the task exists even if the contact cannot be saved.
    mSelection.addTaskFor(mProject, participant);
    if (!makeInternalResources)
      continue;
    xcptref<Contact> const contact = ParticipantSelection::FetchContact(centre, participant);
    // A false result means no save for this contact, and the loop goes on.
    if (!ParticipantSelection::MakeInternalResource(contact))
      continue;
    // Covers the save alone. An exception from the earlier steps leaves the loop and reaches the
    // caller.
    try {
      ParticipantSelection::SaveContact(contact);
    } catch (XException const& error) {
      // The participant keeps his task; the others are still handled.
      ModalQuestion::Box(QMessageBox::Information, this, QStringLiteral("Error"), QString::fromUtf8(error.what()));
    }
  }
}

// Adds the tasks too, not just the resource change. Calling it after addTasksToProject(false) with
// three participants would make six addTaskFor() calls.
void AddRemoveParticipantsPanel::setContactsToResourceInternal()
{
  addTasksToProject(true);
}

void AddRemoveParticipantsPanel::existingResourceSelected(SmartRef const& selection)
{
  mSelection.addSelected(selection);
}

void AddRemoveParticipantsPanel::onCreateNewParticipantButtonClicked()
{
  mSelection.createNewParticipant();
}

void AddRemoveParticipantsPanel::onRemoveParticipantButtonClicked()
{
  mSelection.removeParticipant();
}

void AddRemoveParticipantsPanel::onSelectParticipantButtonClicked()
{
  mSelection.selectParticipants();
}

bool AddRemoveParticipantsPanel::validate(xcptref<Contact>& contact)
{
  return mSelection.validate(contact);
}
