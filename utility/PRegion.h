#pragma once
#include <cstdint>

// The states of the United States by name and postal code, for address forms. Index i is the
// i-th of the fifty states in alphabetical order of their names (Alabama 0, Wyoming 49).
class PRegion
{
public:
  static constexpr uint32_t kStateCount = 50;

  virtual ~PRegion();

  // The code of the state of that name (case ignored); null when there is none.
  static char const* GetAbbrevForState(char const* name);
  // The name of the state of that code (case ignored); null when there is none.
  static char const* GetStateFromAbbrev(char const* code);
  // Null for an index of 50 or more.
  static char const* GetStateAbbrevAt(uint32_t i);
  static char const* GetStateNameAt(uint32_t i);
};
