#pragma once
// PadlockRights: the rights word the logged-in member holds on one padlock, as every rights test
// and rights display of the document windows reads it.
#include <cstdint>

class MeatRack;

class PadlockRights
{
public:
  // The compiled rights word of the padlock (decimal ID) in `compiled` (0 without an entry or
  // without a list), with the rights its keys give the digital file's contact ORed in when
  // digitalFilesContact is set. `compiled` is never changed. The caller holds read access.
  static uint32_t HeldOn(char const* padlockID, MeatRack* compiled, bool digitalFilesContact);
};
