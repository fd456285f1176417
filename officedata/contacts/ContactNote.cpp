/*
 * Makes new notes with their MIME type set, writes their declared fields and names a note by its
 * short description.
 */
#include "officedata/contacts/ContactNote.h"

#include "objects/model/GOODSinOut.h"
#include "officedata/contacts/ContactText.h"
#include "officedata/documents/NewRecordHold.h"

SMART_REGISTER_CLASS(ContactNote)

ContactNote::ContactNote() : DigitalItem(self_class)
{
  NewRecordHold const hold(this);
  setValue(kMIMEtype, kMIMEcontactNote);
}

ContactNote::ContactNote(class_descriptor& descriptor) : DigitalItem(descriptor)
{
}

ContactNote::ContactNote(object_handle* handle, class_descriptor& descriptor, size_t n)
  : DigitalItem(handle, descriptor, n)
{
}

bool ContactNote::write(char const*, GOODSinOut& out)
{
  // Fields go out in the order of their declaration; the first write that fails ends the chain and
  // makes the result false.
  return out.write(kAuthor, author) && out.write(kCreatedDateTime, createdDateTime) &&
         out.write(kFollowupDate, followupDate) && out.write(kLongDes, longDes) &&
         out.write(kShortDes, shortDes);
}

XString ContactNote::getName() const
{
  return ContactText::Of(shortDes);
}
