#pragma once
// A person's first, last and middle name. The fields are written through the values by path
// (setValue with the key constants); there are no setters.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "utility/XString.h"

class Personal : public SmartObject
{
  SMART_CLASS(Personal, SmartObject)

public:
  static char const* const kFirstName;
  static char const* const kLastName;
  static char const* const kMiddleName;

  // Copies of the fields, empty when unset.
  XString getFirstName() const;
  XString getLastName() const;
  XString getMiddleName() const;

private:
  SmartString firstName;
  SmartString lastName;
  SmartString middleName;
};
