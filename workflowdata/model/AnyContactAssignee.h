#pragma once
// AnyContactAssignee: any contact of the contact list. It declares no field: the contact's
// identifier and name, and the member name of the contact's account once the service knows the
// contact as a member ("Individual"), are values of the object.
#include "workflowdata/model/Assignee.h"

class AnyContactAssignee : public Assignee
{
  SMART_CLASS(AnyContactAssignee, Assignee)

public:
  static char const* const kContactID;
  static char const* const kContactName;
  static char const* const kIndividual;

  // Stores "ContactID" (the empty text for null) and, when contactName is not null,
  // "ContactName".
  AnyContactAssignee(char const* contactID, char const* contactName);

  using Assignee::getAssignee;
  // The value "Individual"; empty until the contact is known as a member.
  XString getAssignee(xcptref<SmartObject> project) const override;
  // The value "Individual" is not empty.
  bool isIndividual(xcptref<SmartObject> project, XString2XStringMap* visited) const override;
  bool isContact() const override;

  XString getContactID() const;
  XString getContactName() const;
};
