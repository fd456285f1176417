#include "officedata/contacts/ContactOptions.h"

#include "objects/model/GOODSinOut.h"

#include <cstring>

SMART_REGISTER_CLASS(ContactOptions)

bool ContactOptions::write(char const*, GOODSinOut&)
{
  return true;
}

XString ContactOptions::getOption(char const* name) const
{
  char const* key = name;
  if (name && std::strcmp(name, "StickyLabelFormat") == 0)
    key = "RuzizorEdezivuLabel";
  else if (name && std::strcmp(name, "TooltipFormat") == 0)
    key = "RuzizorEdezivuTip";
  return getXString(key, "");
}
