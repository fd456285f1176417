#pragma once
// Address: an address record of a contact, the base of Home and Office. A contact refers to its
// records through its "Home" and "Office" members; a record lists the contacts that stand at it
// under its child "Contacts", one empty placeholder per contact named by the contact's
// identifier (never the contacts themselves: a contact below its own home would make every
// export of the contact endless).
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "utility/PTime.h"
#include "utility/XString.h"

#include <cstdint>

class Address : public SmartObject
{
  SMART_CLASS(Address, SmartObject)

public:
  static char const* const kAddress1;
  static char const* const kAddress2;
  static char const* const kCity;
  static char const* const kState;
  static char const* const kZip;
  static char const* const kTimeZone;
  // The branch of the contacts placeholders; also the "Contacts" branch of the contact centre's
  // paths and answers.
  static char const* const kContacts;
  // The boolean value the contact centre sets on an address that several contacts share.
  static char const* const kIsShared;
  // The longest address line, in characters.
  static constexpr uint32_t kMaxAddressLine = 60;

  XString getAddress1() const;
  XString getAddress2() const;
  XString getCity() const;
  XString getZip() const;
  // The record's lines: "Address1", "Address2" when there is one, then "City, State Zip".
  XString getText() const;
  // Both lines, each cut to kMaxAddressLine characters; a null line stores the empty text.
  void setAddress(char const* line1, char const* line2);

  void setTimeZone(PTime::TimeZone zone);
  // The zone's text; the empty text for no zone and for a number past the last zone.
  XString getTimeZone() const;

  // "IsShared" is set, or more than one contact stands under "Contacts".
  bool isShared() const;

private:
  SmartString address1;
  SmartString address2;
  SmartString blockID;
  SmartString city;
  SmartString id;
  SmartString numberRef;
  SmartString state;
  uint8_t timeZone = PTime::kNoTimeZone;
  SmartString zip;
};
