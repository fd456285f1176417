#pragma once
// ContactOperation: an operation on one contact. The contact it applies to is kept as the child
// "ContactSpecification", so that it travels in the operation's export.
#include "officedata/contacts/ContactSpecification.h"
#include "officedata/contacts/Operation.h"

class ContactOperation : public Operation
{
  SMART_CLASS(ContactOperation, Operation)

public:
  static char const* const kContactSpecification;

  // The operation and its arguments, then the contact it applies to, from the command line.
  void build(char const* commandLine) override;

  // Null when there is none.
  xcptref<ContactSpecification> getContactSpecification() const;
  // In place of an earlier one; null removes it.
  void setContactSpecification(xcptref<ContactSpecification> contact);
};
