// Export and import of branches.
#include "objects/model/SmartObject.h"

bool SmartObject::writeConcreteMembers(PInOut&) const
{
  return true;
}

bool SmartObject::read(PInOut&)
{
  return true;
}
