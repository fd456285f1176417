#pragma once
// The member's key as the process holds it: 32 hexadecimal digits and the 16 bytes they name,
// in memory only, under a lock of their own (the GUI thread sets it; workers read it). Never
// logged, exported or written anywhere. DigitalItem's key statics are its public face.
#include "utility/XString.h"

#include <cstddef>

class MemberKey
{
public:
  static constexpr size_t kBytes = 16;
  static constexpr size_t kDigits = 2 * kBytes;

  MemberKey() = delete;

  // The text padded on the right with "0" or cut to kDigits; null or empty clears. The former
  // key is overwritten either way.
  static void Set(char const* text);
  static XString GetText();
  static bool IsSet();

  // The current key's bytes, taken once for one operation and overwritten when it ends.
  class Copy
  {
  public:
    Copy();
    ~Copy();
    Copy(Copy const&) = delete;
    Copy& operator=(Copy const&) = delete;

    bool isSet() const { return present; }
    unsigned char const* bytes() const { return key; }

  private:
    unsigned char key[kBytes];
    bool present;
  };
};
