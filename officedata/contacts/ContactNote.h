#pragma once
// ContactNote: a note on a contact, kept as a document of the contact's digital file and filed
// under its short description. Declared fields, in this order: "Author" (the author's member
// name), "CreatedDateTime" and "FollowupDate" (unsigned 32-bit UTC seconds, 0 for none),
// "LongDes" (the note's text) and "ShortDes" (its one-line description, which is also its name
// in the digital file). They are read and written by name (getXString, setValue). When the note
// is fetched to be opened, its contact comes with it as the child "Contact".
//
// The caller holds read access for getName.
#include "objects/model/SmartString.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/XString.h"

#include <cstdint>

class ContactNote : public DigitalItem
{
  SMART_CLASS_MEMBERS_WITHOUT_FACTORY(ContactNote, DigitalItem)

public:
  static SmartFactory Mfactory;
  // A bare instance, for the import and the copies, which bring the values they copy.
  static SmartObject* Constructor() { return new ContactNote(self_class); }
  SmartObject* newInstance() const override { return Constructor(); }

  static constexpr char const* kAuthor = "Author";
  static constexpr char const* kCreatedDateTime = "CreatedDateTime";
  static constexpr char const* kFollowupDate = "FollowupDate";
  static constexpr char const* kLongDes = "LongDes";
  static constexpr char const* kShortDes = "ShortDes";
  static constexpr char const* kContact = "Contact";
  // Its "MIMEtype".
  static constexpr char const* kMIMEcontactNote = "application/VeskcontactNote";

  // A new, unlinked note carrying its MIME type.
  ContactNote();
  // Bare: for the factory and for subclasses.
  explicit ContactNote(class_descriptor& descriptor);
  ContactNote(object_handle* handle, class_descriptor& descriptor, size_t n);

  // Its "ShortDes"; empty when it has none.
  XString getName() const;
  using DigitalItem::getName;

private:
  SmartString author;
  uint32_t createdDateTime = 0;
  uint32_t followupDate = 0;
  SmartString longDes;
  SmartString shortDes;
};
