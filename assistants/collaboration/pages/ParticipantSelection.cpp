// Choosing, checking and removing the participants of a task item.
#include "assistants/collaboration/pages/ParticipantSelection.h"

#include "assistants/collaboration/wizards/EmailWizard.h"
#include "contacts/AddNewContact.h"
#include "controls/QtMIMEfactory.h"
#include "documents/contactdialogs/ContactSelectorDlg.h"
#include "documents/transfer/MemberIdentity.h"
#include "objects/model/SmartIterator.h"
#include "objectwidgets/SmartListView.h"
#include "objectwidgets/SmartListViewItem.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XException.h"
#include "workflowdata/model/AnyContactAssignee.h"
#include "workflowdata/model/WorkflowProject.h"
#include "workflowdata/model/WorkflowTask.h"

#include <QGroupBox>
#include <QHBoxLayout>

// These names are the keys by which a task item's children are found. ParticipantsTaskPanel takes
// over the same constants, so both classes read and write one structure.
char const* const ParticipantSelection::kTaskChild = "Task";
char const* const ParticipantSelection::kParticipantsFolder = "Participants";

namespace {

char const* const kSelectorName = "Select the resource to which this work will be assigned";

// A new summary of the contact, linked nowhere.
xcptref<SmartObject> freshSummaryOf(xcptref<Contact> const& contact)
{
  // CreateSummaryFor leaves the summary as a child of the object it is given. The throwaway parent
  // receives it, and the deep clone is free of that parent and can go into a participants folder.
  xcptref<SmartObject> const scratch(new SmartObject());
  ContactSummary::CreateSummaryFor(xcptref<SmartObject>(contact), &scratch);
  return scratch->getFirstAbstractChild(nullptr)->deepClone(true);
}

// A missing key reads as the empty default and so counts as no text.
bool hasText(xcptref<Contact> const& contact, char const* key)
{
  return !contact->getXString(key, "").isEmpty();
}

} // namespace

// The task item is held by reference: addSelected assigns a new object through it, and the owner
// sees that object in its own member. The owner's reference must therefore outlive the selection.
// The list stays null until makeList has run, which has to happen before a method that touches the
// list.
ParticipantSelection::ParticipantSelection(QWidget* owner, xcptref<SmartObject>& taskItem, Rules rules)
    : mOwner(owner), mTaskItem(taskItem), mRules(rules)
{
}

SmartListView* ParticipantSelection::makeList(QGroupBox* placeholder)
{
  // The placeholder becomes the parent of both layout and list, so Qt deletes them with it and the
  // returned pointer is not the caller's to delete.
  auto* const layout = new QHBoxLayout(placeholder);
  layout->setContentsMargins(0, 0, 0, 0);
  mList = new SmartListView(placeholder, "mParticipantsList");
  layout->addWidget(mList);
  for (char const* column : {"First Name", "Last Name", "Email"})
    mList->addColumn(QString::fromLatin1(column));
  mList->setAllColumnsShowFocus(true);
  mList->setSelectionMode(LegacyListView::Single);
  return mList;
}

void ParticipantSelection::selectParticipants()
{
  ContactSelectorDlg selector(mOwner, false, kSelectorName, 0);
  // The owner is known only as a QWidget, so the slot is looked up by its text at run time.
  // Renaming the slot or respelling its argument type still compiles, but the choice would then
  // never arrive. The connection must stand before Run, since the dialog announces while it is
  // open.
  QObject::connect(&selector, SIGNAL(contactSelected(SmartRef)), mOwner, SLOT(existingResourceSelected(SmartRef)));
  ModalQuestion::Run(&selector);
}

void ParticipantSelection::createNewParticipant()
{
  // A null contact with true opens the dialog for a new entry; addOne passes an existing contact
  // with false to have it corrected.
  xcptref<Contact> none;
  AddNewContact dialog(none, true);
  QObject::connect(&dialog, SIGNAL(contactEntered(SmartRef)), mOwner, SLOT(existingResourceSelected(SmartRef)));
  ModalQuestion::Run(&dialog);
}

// Each child of the selection is one chosen contact, taken on in order until addOne refuses. With
// three chosen and the edit of the second cancelled, the first stays in the folder and the third
// is not looked at.
void ParticipantSelection::addSelected(SmartRef const& selection)
{
  SmartIterator it = selection->getIterToFirstAbstractChild();
  MemberIdentity const me;
  ContactCentreAPI centre(me.db, me.member, me.password);
  if (mTaskItem.isNull())
    mTaskItem = xcptref<SmartObject>(new SmartObject());
  // May be null here. addOne fills it through the reference when the first participant is
  // accepted, so cancelling at the very first contact leaves no empty folder behind.
  xcptref<SmartObject> folder = participants();
  // The participants handled before a refusal or an error stay, and the list shows them.
  try {
    while (!it.isNull() && addOne(centre, it.next(nullptr), folder)) {
    }
  } catch (...) {
    refreshList();
    throw;
  }
  refreshList();
}

bool ParticipantSelection::addOne(ContactCentreAPI& centre, xcptref<SmartObject> const& chosen,
                                  xcptref<SmartObject>& folder)
{
  // The contact ID becomes the name of the child in the folder; removeParticipant finds the record
  // again by it.
  XString const id = xcptref<ContactSummary>(chosen)->getContactID();
  xcptref<Contact> contact = FetchContact(centre, chosen);
  xcptref<SmartObject> summary;
  // The summary has to be made after validate, which may change the preferred address of the
  // contact.
  if (validate(contact)) {
    summary = freshSummaryOf(contact);
  } else {
    // The dialog breaks the contact up when it goes: the summary is taken while it is open.
    AddNewContact edit(contact, false);
    if (ModalQuestion::Run(&edit) != QDialog::Accepted)
      return false;
    summary = freshSummaryOf(edit.mContact);
  }
  if (folder.isNull()) {
    folder = xcptref<SmartObject>(new SmartObject());
    modify(mTaskItem)->addChild(mRules.folderName, folder);
  }
  // A participant chosen again keeps one record, the fresh one.
  modify(folder)->replaceChild(id, summary);
  return true;
}

// Both the preference and the contact medium are put right before a single save. Example: the
// preference says home, the home address is empty and a work address exists; the preference isn't
// usable, becomes work, and the contact is saved.
bool ParticipantSelection::validate(xcptref<Contact>& contact)
{
  bool const hasHome = hasText(contact, Contact::kHomeEmail);
  bool const hasWork = hasText(contact, Contact::kWorkEmail);
  // No box is shown here; addOne answers the false by opening the contact for editing.
  if (!hasHome && !hasWork)
    return false;
  bool changed = false;
  // A contact without a stored preference reads as "no e-mail", which neither case below accepts,
  // so it gets a preference too.
  uint8_t const preferred = contact->getUint8(Contact::kPreferredEmail, Contact::kPreferNoEmail);
  bool const usable = (preferred == Contact::kPreferWorkEmail && hasWork) ||
                      (preferred == Contact::kPreferHomeEmail && hasHome);
  if (!usable) {
    modify(contact)->setValue(Contact::kPreferredEmail,
                              uint8_t(hasWork ? Contact::kPreferWorkEmail : Contact::kPreferHomeEmail));
    changed = true;
  }
  if (contact->getUint8(Contact::kContactMedium, Contact::kContactByUnknown) != Contact::kContactByPreferredEmail) {
    modify(contact)->setValue(Contact::kContactMedium, uint8_t(Contact::kContactByPreferredEmail));
    changed = true;
  }
  // A contact that was already in order costs no call to the contact centre.
  if (!changed)
    return true;
  try {
    // Only an XException turns into a message; anything else passes through to addSelected, which
    // refreshes the list and throws on.
    SaveContact(contact);
  } catch (XException const& error) {
    ModalQuestion::Box(QMessageBox::Information, mOwner, QStringLiteral("Error"), QString::fromUtf8(error.what()));
    return false;
  }
  return true;
}

void ParticipantSelection::removeParticipant()
{
  // The cast gives null both for no current row and for a row of another type, so one test covers
  // the two.
  auto* const item = dynamic_cast<SmartListViewItem*>(mList->currentItem());
  if (!item) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Warning:"),
                       QStringLiteral("You must select a participant to remove."));
    return;
  }
  xcptref<SmartObject> const folder = participants();
  // Read before the row is deleted, because the reference to the summary comes from the row.
  XString const id = xcptref<ContactSummary>(item->getObjectRef())->getContactID();
  if (folder)
    modify(folder)->deleteChild(id);
  mList->takeItem(item);
  delete item;
  // Making the first row current lets the member remove several participants in succession. The
  // folder is considered for deletion only once the list has no row left.
  if (LegacyListViewItem* const first = mList->firstChild())
    mList->setCurrentItem(first);
  else if (mRules.deleteFolderWhenEmpty && !mTaskItem.isNull())
    modify(mTaskItem)->deleteChild(mRules.folderName);
}

xcptref<SmartObject> ParticipantSelection::participants() const
{
  return mTaskItem.isNull() ? xcptref<SmartObject>() : mTaskItem->getChildWithName(mRules.folderName);
}

void ParticipantSelection::refreshList()
{
  xcptref<SmartObject> const folder = participants();
  if (folder.isNull())
    return;
  // All rows are built anew from the folder, so a participant who was replaced there appears once,
  // with the new data.
  mList->clear();
  QPixmap const picture = QtMIMEfactory::GetPixmap(QStringLiteral("contact.png"));
  // The loop head has no step of its own: next() in the body moves the iterator on.
  for (SmartIterator it = folder->getIterToFirstAbstractChild(); !it.isNull();)
    mList->addToList(it.next(nullptr), picture);
  // Names and addresses are shown whole.
  for (int column = 0; column < mList->columns(); ++column)
    mList->adjustColumn(column);
}

void ParticipantSelection::AssignToParticipant(xcptref<WorkflowTask> task, xcptref<SmartObject> const& summary)
{
  xcptref<ContactSummary> const participant(summary);
  // Changes the given task itself, so callers pass a copy when the task is to serve several
  // participants.
  XString const member = participant->getVESKmemberName();
  if (!member.isEmpty()) {
    EmailWizard::AssignTaskToIndividual(task, member);
    return;
  }
  // No member name: the task goes to his contact, never to an empty member.
  XString name = participant->getFirstName();
  // First name "Ana" and last name "Ruiz" give "Ana Ruiz".
  name << " " << participant->getLastName().getConst();
  modify(task)->assignTo(xcptref<Assignee>(new AnyContactAssignee(participant->getContactID(), name)));
}

// Returns the task item's own task, not a copy; addTaskFor clones it before assigning, so the
// template stays unassigned.
xcptref<WorkflowTask> ParticipantSelection::templateTask() const
{
  return xcptref<WorkflowTask>(mTaskItem->getChildWithName(kTaskChild));
}

void ParticipantSelection::addTaskFor(xcptref<WorkflowProject> const& project,
                                      xcptref<SmartObject> const& summary) const
{
  xcptref<WorkflowTask> const copy(templateTask()->deepClone(true));
  AssignToParticipant(copy, summary);
  // The count is the index just past the end: with three tasks, numbered 0 to 2, the copy goes in
  // at 3.
  modify(project)->addTask(project->getNumTasks(), copy);
}

xcptref<Contact> ParticipantSelection::FetchContact(ContactCentreAPI& centre, xcptref<SmartObject> const& summary)
{
  XString const id = xcptref<ContactSummary>(summary)->getContactID();
  xcptref<Contact> const contact = centre.getContact(id);
  // A null answer becomes an exception that carries the identifier, so callers can use the result
  // without a test.
  if (contact.isNull()) {
    XString message("The contact centre gave no contact for the identifier \"");
    message << id.getConst() << "\".";
    throw XException(message);
  }
  return contact;
}

// Changes the contact in memory only; true tells the caller that there is something to save.
bool ParticipantSelection::MakeInternalResource(xcptref<Contact> const& contact)
{
  char const* const internal = Contact::kDefaultContactType[5];
  if (contact->getContactType() == internal)
    return false;
  modify(contact)->setContactType(internal);
  return true;
}

void ParticipantSelection::SaveContact(xcptref<Contact> const& contact)
{
  MemberIdentity const me;
  ContactCentreAPI centre(me.db, me.member, me.password);
  // The contact is stored already: it is changed in place, never added a second time.
  centre.changeContact(contact, false, false, false);
  // Comes after the change on purpose: if changeContact throws, the cached summaries stay valid,
  // and if it succeeds, they no longer match the stored contact.
  RuzizorEdezivu::Get().invalidateContactSummaries(RuzizorEdezivu::kDefaultCollectionID);
}

PTime ParticipantSelection::StartProjectNow(xcptref<WorkflowProject> const& project)
{
  // One time value serves both the project and the caller, so the two can't differ by a second.
  PTime now;
  modify(project)->setDueDate(now.getDateTime(), WorkflowTask::kDoNotChange);
  return now;
}
