#include "officedata/documents/MemberKey.h"

#include <cstring>
#include <mutex>
#include <string.h>

namespace {

struct HeldMemberKey
{
  std::mutex lock;
  char text[MemberKey::kDigits + 1] = {};
  unsigned char bytes[MemberKey::kBytes] = {};
  bool present = false;

  void wipe()
  {
    explicit_bzero(text, sizeof text);
    explicit_bzero(bytes, sizeof bytes);
    present = false;
  }
  ~HeldMemberKey() { wipe(); }
};

HeldMemberKey& heldMemberKey()
{
  static HeldMemberKey held;
  return held;
}

// A character that is no hexadecimal digit counts as 0.
unsigned char keyDigitValue(char c)
{
  if (c >= '0' && c <= '9')
    return static_cast<unsigned char>(c - '0');
  if (c >= 'a' && c <= 'f')
    return static_cast<unsigned char>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F')
    return static_cast<unsigned char>(c - 'A' + 10);
  return 0;
}

} // namespace

void MemberKey::Set(char const* text)
{
  HeldMemberKey& held = heldMemberKey();
  std::lock_guard const guard(held.lock);
  held.wipe();
  if (!text || !*text)
    return;
  size_t const given = strnlen(text, kDigits);
  std::memcpy(held.text, text, given);
  std::memset(held.text + given, '0', kDigits - given);
  for (size_t i = 0; i < kBytes; ++i)
    held.bytes[i] = static_cast<unsigned char>(keyDigitValue(held.text[2 * i]) << 4 |
                                               keyDigitValue(held.text[2 * i + 1]));
  held.present = true;
}

XString MemberKey::GetText()
{
  HeldMemberKey& held = heldMemberKey();
  std::lock_guard const guard(held.lock);
  return XString(held.present ? held.text : "");
}

bool MemberKey::IsSet()
{
  HeldMemberKey& held = heldMemberKey();
  std::lock_guard const guard(held.lock);
  return held.present;
}

MemberKey::Copy::Copy()
{
  HeldMemberKey& held = heldMemberKey();
  std::lock_guard const guard(held.lock);
  std::memcpy(key, held.bytes, kBytes);
  present = held.present;
}

MemberKey::Copy::~Copy()
{
  explicit_bzero(key, sizeof key);
}
