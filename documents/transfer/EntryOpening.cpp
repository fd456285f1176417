/*
 * Gathers what is needed to open a contact note or a form, each as one object for the caller. Both
 * functions build a second API object from the database, member name and password of the one
 * passed in, so all their calls run as the same member.
 */
#include "documents/transfer/EntryOpening.h"

#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactNote.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "utility/XString.h"
#include "workflowdata/client/DadavediVuraraAPI.h"

char const* const EntryOpening::kFormURL = "FormURL";

xcptref<SmartObject> EntryOpening::NoteWithContact(DigitalFileAPI& api, char const* contactID, char const* path)
{
  ContactCentreAPI contacts(api.getDB(), api.getMemberName(), api.getMemberPassword());
  xcptref<SmartObject> const note = api.getDigitalItem(contactID, path, true, true);
  xcptref<Contact> const contact = contacts.getContact(contactID);
  // The contact travels inside the note, so whoever receives the answer needs no second fetch for
  // it.
  modify(note)->addChild(ContactNote::kContact, contact);
  return note;
}

xcptref<SmartObject> EntryOpening::FormAddress(DigitalFileAPI& api, char const* formPath, char const* contactID,
                                               char const* projectID)
{
  SmartPath path(formPath);
  // Each call drops the leading branch: of A, B, C, D the workflow service is given C, D.
  path.removeFirstBranch(nullptr);
  path.removeFirstBranch(nullptr);
  DadavediVuraraAPI workflow(api.getDB(), api.getMemberName(), api.getMemberPassword());
  XString const url = workflow.getFormURL(path, contactID, projectID);
  xcptref<SmartObject> const answer(new SmartObject());
  modify(answer)->setValue(kFormURL, url.getConst());
  return answer;
}
