#pragma once
// ContactSpecification: the contact an operation applies to, as the contact centre finds it: an
// identifier looked up in an index ("UseIndex", the attribute to look it up by), or the contact's
// member name, names and addresses. Its data are string values; it declares no fields.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

class ContactSpecification : public SmartObject
{
  SMART_CLASS(ContactSpecification, SmartObject)

public:
  // Value names.
  static char const* const kContactID;
  static char const* const kUseIndex;
  static char const* const kVeskmemberName;
  static char const* const kFirstName;
  static char const* const kLastName;
  static char const* const kHomeEmail;
  static char const* const kWorkEmail;
  static char const* const kPreferredEmail;
  // Command-line parameters.
  static char const* const kContactIDparam;
  static char const* const kUseIndexParam;
  static char const* const kVESKmemberNameParam;
  static char const* const kFirstNameParam;
  static char const* const kLastNameParam;
  static char const* const kHomeEmailParam;
  static char const* const kWorkEmailParam;
  static char const* const kPreferredEmailParam;

  // A new one from the command line's eight contact parameters, each with the first
  // value that follows it: an option after a parameter is never its value, and loose words after
  // the value are ignored. A parameter that is absent or without value stores nothing.
  static xcptref<ContactSpecification> Build(char const* commandLine);

  // "ContactID"; empty when absent.
  XString getContactID() const;
  // Each stores its text (the empty text for null).
  void setContactID(char const* id);
  void setUseIndex(char const* indexKey);
  void setFirstName(char const* name);
  void setLastName(char const* name);
};
