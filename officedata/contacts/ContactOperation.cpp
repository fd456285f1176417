/*
 * Fills an operation and the contact it applies to from one command line, keeping the contact as a
 * named child.
 */
#include "officedata/contacts/ContactOperation.h"

#include "objects/model/GOODSinOut.h"

SMART_REGISTER_CLASS(ContactOperation)

char const* const ContactOperation::kContactSpecification = "ContactSpecification";

bool ContactOperation::write(char const*, GOODSinOut&)
{
  return true;
}

void ContactOperation::build(char const* commandLine)
{
  Operation::build(commandLine);
  // A null result also removes the contact of an earlier build.
  setContactSpecification(ContactSpecification::Build(commandLine));
}

xcptref<ContactSpecification> ContactOperation::getContactSpecification() const
{
  xcptref<SmartObject> const child = getChildWithName(kContactSpecification);
  // A child of this name but another class counts as none, so the conversion below meets only a
  // checked type.
  if (!child || !child->isDerivedFrom(ContactSpecification::GetType()))
    return nullptr;
  return xcptref<ContactSpecification>(child);
}

void ContactOperation::setContactSpecification(xcptref<ContactSpecification> contact)
{
  // Removed first: a replacement must not take the old one's values over.
  if (hasChild(kContactSpecification))
    deleteChild(kContactSpecification);
  if (!contact.isNull())
    addChild(kContactSpecification, contact);
}
