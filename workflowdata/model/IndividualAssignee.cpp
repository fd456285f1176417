#include "workflowdata/model/IndividualAssignee.h"

#include "objects/model/GOODSinOut.h"
#include "workflowdata/model/AnyContactAssignee.h"

SMART_REGISTER_CLASS(IndividualAssignee)

char const* const IndividualAssignee::kIndividual = "Individual";

IndividualAssignee::IndividualAssignee(char const* member) : IndividualAssignee()
{
  if (member && *member)
    individual.set(member);
}

bool IndividualAssignee::write(char const*, GOODSinOut& out)
{
  return out.write(kIndividual, individual);
}

XString IndividualAssignee::getAssignee(xcptref<SmartObject>) const
{
  XString text;
  individual.copyTo(text);
  return text;
}

bool IndividualAssignee::isIndividual(xcptref<SmartObject>, XString2XStringMap*) const
{
  return true;
}

bool IndividualAssignee::wasContact() const
{
  return !getXString(AnyContactAssignee::kContactID, "").isEmpty();
}
