/*
 * Builds the item that stands for a contact, marked by its MIME type only when made as new.
 */
#include "officedata/contacts/ContactItem.h"

#include "officedata/documents/NewRecordHold.h"

SMART_REGISTER_CLASS(ContactItem)

ContactItem::ContactItem() : DigitalItem(self_class)
{
  NewRecordHold const hold(this);
  setValue(kMIMEtype, kMIMEcontactItem);
}

ContactItem::ContactItem(class_descriptor& descriptor) : DigitalItem(descriptor)
{
}

ContactItem::ContactItem(object_handle* handle, class_descriptor& descriptor, size_t n)
  : DigitalItem(handle, descriptor, n)
{
}

bool ContactItem::write(char const*, GOODSinOut&)
{
  // The class declares no fields of its own, so nothing is written.
  return true;
}
