#pragma once
// ContactItem: an entry of a digital file that stands for a contact. Its name in its folder is
// the contact's identifier; the contact centre adds the contact's summary as its child
// "ContactSummary". Such an item is never opened as a document.
#include "officedata/documents/DigitalItem.h"

class ContactItem : public DigitalItem
{
  SMART_CLASS_MEMBERS_WITHOUT_FACTORY(ContactItem, DigitalItem)

public:
  static SmartFactory Mfactory;
  // A bare instance, for the import and the copies, which bring the values they copy.
  static SmartObject* Constructor() { return new ContactItem(self_class); }
  SmartObject* newInstance() const override { return Constructor(); }

  // Its "MIMEtype".
  static constexpr char const* kMIMEcontactItem = "application/VeskcontactItem";

  // A new, unlinked item carrying its MIME type, so that every reader of "MIMEtype" tells it.
  ContactItem();
  // Bare: for the factory and for subclasses.
  explicit ContactItem(class_descriptor& descriptor);
  ContactItem(object_handle* handle, class_descriptor& descriptor, size_t n);
};
