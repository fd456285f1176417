#pragma once
// The participant selection that the participants pages and the task participants dialog share:
// the task item's participants folder, the list that shows it, choosing contacts in the selector
// or entering new ones, the check that each can be reached by e-mail, and removal. Each owner
// keeps its own slots (onSelectParticipantButtonClicked, onCreateNewParticipantButtonClicked,
// onRemoveParticipantButtonClicked, existingResourceSelected, validate) and calls these from
// them; the selector and the add-contact dialog announce to the owner's existingResourceSelected.
#include "objects/model/SmartObject.h"
#include "objects/model/xcptref.h"
#include "utility/PTime.h"
#include "utility/XString.h"

class Contact;
class ContactCentreAPI;
class QGroupBox;
class QWidget;
class SmartListView;
class WorkflowProject;
class WorkflowTask;

using SmartRef = xcptref<SmartObject>;

class ParticipantSelection
{
public:
  // The task item's children.
  static char const* const kTaskChild;
  static char const* const kParticipantsFolder;
  // What differs between the owners.
  struct Rules
  {
    // The name of the participants folder in the task item.
    char const* folderName = kParticipantsFolder;
    // Whether removing the last participant deletes the folder (the empty folder stays otherwise).
    bool deleteFolderWhenEmpty = false;
  };

  // owner parents the dialogs and boxes and receives existingResourceSelected(const SmartRef&);
  // taskItem is the owner's own reference, which the selection makes when it is null.
  ParticipantSelection(QWidget* owner, xcptref<SmartObject>& taskItem, Rules rules);
  ParticipantSelection(ParticipantSelection const&) = delete;
  ParticipantSelection& operator=(ParticipantSelection const&) = delete;

  // Makes the list ("First Name", "Last Name", "Email"; single selection) in the placeholder.
  SmartListView* makeList(QGroupBox* placeholder);
  SmartListView* list() const { return mList; }

  // The slots' work.
  void selectParticipants();
  void createNewParticipant();
  void removeParticipant();
  void addSelected(SmartRef const& selection);
  // Whether the contact can be reached by e-mail: a preference that points at a non-empty address
  // is kept, a missing or unusable one is set (work before home) and saved, with the contact
  // medium "preferred e-mail". A failed save shows the "Error" box and gives false.
  bool validate(xcptref<Contact>& contact);

  // The participants folder of the task item; null when there is none (or no task item).
  xcptref<SmartObject> participants() const;
  // Shows the folder's participants in the list (the list is left alone without a folder).
  void refreshList();

  // The task item's template task; a missing task item or task throws.
  xcptref<WorkflowTask> templateTask() const;
  // Adds after the project's last task a copy of the template task assigned to the participant.
  void addTaskFor(xcptref<WorkflowProject> const& project, xcptref<SmartObject> const& summary) const;

  // Assigns the task to the participant of the summary: by his member name, or, for a participant
  // who is no member, through his contact.
  static void AssignToParticipant(xcptref<WorkflowTask> task, xcptref<SmartObject> const& summary);
  // The participant's contact from the contact centre; one it does not give throws.
  static xcptref<Contact> FetchContact(ContactCentreAPI& centre, xcptref<SmartObject> const& summary);
  // Gives the contact the type "Resource: Internal"; whether it had another.
  static bool MakeInternalResource(xcptref<Contact> const& contact);
  // The pages' setProjectDateTime: now, to the second, becomes the project's due date (the
  // project alone) and is returned.
  static PTime StartProjectNow(xcptref<WorkflowProject> const& project);
  // Stores the changed contact at the contact centre (in place) and marks the contact lists stale.
  static void SaveContact(xcptref<Contact> const& contact);

private:
  // Takes on one chosen contact (after an edit when the check refuses it); false when the member
  // cancels that edit. The folder is made for the first participant.
  bool addOne(ContactCentreAPI& centre, xcptref<SmartObject> const& chosen, xcptref<SmartObject>& folder);

  QWidget* mOwner;
  xcptref<SmartObject>& mTaskItem;
  Rules mRules;
  SmartListView* mList = nullptr;
};
