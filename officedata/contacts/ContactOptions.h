#pragma once
// ContactOptions: the firm's contact options as the contact centre answers them; its data are
// values, it declares no fields.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

class ContactOptions : public SmartObject
{
  SMART_CLASS(ContactOptions, SmartObject)

public:
  // The firm's default for an option: "StickyLabelFormat" is kept as "RuzizorEdezivuLabel",
  // "TooltipFormat" as "RuzizorEdezivuTip", any other option under its own name. The empty
  // text when there is none.
  XString getOption(char const* name) const;
};
