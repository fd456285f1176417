#pragma once
// IndividualAssignee: one member, or a token between "#" characters that stands for one (such as
// "#Originator#"). Besides its field it may carry the values "ContactID" and "ContactName" of
// the contact through which the member was chosen.
#include "objects/model/SmartString.h"
#include "workflowdata/model/Assignee.h"

class IndividualAssignee : public Assignee
{
  SMART_CLASS(IndividualAssignee, Assignee)

public:
  static char const* const kIndividual;

  // A null or empty member leaves the field empty; the name is not checked.
  explicit IndividualAssignee(char const* member);

  using Assignee::getAssignee;
  // The member's name, whatever the project.
  XString getAssignee(xcptref<SmartObject> project) const override;
  // True whatever the text.
  bool isIndividual(xcptref<SmartObject> project, XString2XStringMap* visited) const override;
  // The value "ContactID" is present and not empty.
  bool wasContact() const override;

private:
  SmartString individual;
};
