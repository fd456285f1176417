#pragma once
#include <cstdint>

class XStringList;

// An IPv4 address with a prefix length, written "a.b.c.d/n", against which addresses are
// matched (the workflow settings check the addresses that members type with it).
class IPmask
{
public:
  // Without "/" (or with more than one) the prefix length is 32. The length is kept in a byte;
  // 0 matches every address, 32 or more only the address itself.
  explicit IPmask(char const* text);
  virtual ~IPmask();

  // The four dotted numbers of the text combined into one, the first in the highest byte: each
  // step shifts left by 8 bits and ors in the next number, so a number above 255 spills into
  // the bytes above it. A missing number counts as 0.
  static uint32_t ParseIPaddress(char const* text);

  // The other's address lies in this mask's network; the other's own mask does not count.
  bool matches(IPmask const& other) const;
  bool matches(char const* address) const;
  // One of the mask texts of the list matches the address.
  static bool AnyMatches(char const* address, XStringList const& masks);
  // Exactly the form a.b.c.d/n with a to d at most 255 and n at most 32.
  static bool Validate(char const* text);

private:
  // The top prefix-length bits set.
  uint32_t mask;
  uint32_t address;
};
