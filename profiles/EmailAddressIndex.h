#pragma once
// The index from e-mail addresses to member names, kept under the profile root: a string value
// at EmailAddresses~address (the address in lower case) holding the member name. An address
// names at most one member.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>

class SmartObject;
class SmartPath;
class XStringList;

class EmailAddressIndex
{
public:
  static char const* const kEmailAddresses;

  // member receives the member of the address (any case), empty when it is not indexed; path,
  // when given, the index path of the address (left as it was for an empty address). Whether
  // the address names a member. SmartException 8 for an address that holds "~".
  static bool GetMemberFromEmail(xcptref<SmartObject> root, char const* address, XString& member,
                                 SmartPath* path);
  // Adds the address for member unless it already names a member (any, member included).
  // An empty address throws SmartException 11 and is not indexed.
  static bool IndexEmail(xcptref<SmartObject> root, char const* address, char const* member);
  // Removes the address when it names exactly member.
  static bool RemoveEmailIndex(xcptref<SmartObject> root, char const* address, char const* member);
  // Sorts addresses, then removes each as RemoveEmailIndex does; the number removed.
  static uint32_t RemoveEmailIndices(xcptref<SmartObject> root, XStringList& addresses,
                                     char const* member);

protected:
  EmailAddressIndex() = default;
  virtual ~EmailAddressIndex() = default;
};
