#pragma once
#include "utility/XString.h"

#include <cstdint>

// Members of persistent classes treated by name. An element of an array member is named by the
// member's name, "_" and the index in decimal (the element 3 of Body is Body_3).
class SmartMember
{
public:
  SmartMember() = delete;

  static XString GetElementName(char const* base, uint32_t i);
  // True when the name holds "_" anywhere.
  static bool HasElementIndex(char const* name);
  // Splits name at its last "_" that is not its first character into base and index (each
  // only when asked for); the index must be an integer. Throws XException when there is no
  // such "_" or, with the index asked for, it is no integer.
  static void FromElementName(char const* name, XString* base, uint32_t* i);
  // -1, 0 or 1: two element names by base, then by index as numbers (Body_2 before Body_10);
  // otherwise by their bytes.
  static int CompareElementNames(char const* a, char const* b);
};
