#pragma once
#include "utility/XString.h"

// Passwords kept in the local database are stored protected: encrypted with the key of the
// operating-system user (platform/protection). A stored text that is not in the protected form
// was written before protection existed and is the password itself; the next store replaces it.
class ProtectedPassword
{
public:
  // The text to store for password. Throws XException when the user's key cannot be made or
  // read (the text names the key file, never the password).
  static XString Protect(char const* password);
  // The password that a stored text holds into password: the text itself when it is not
  // protected. False, and an empty password, for a protected text that does not decrypt
  // (damaged, or written with another key); the failure is logged with `owner` (whose password
  // it is) and never with the stored text.
  static bool Read(char const* stored, char const* owner, XString& password);
  // The same, a text that does not decrypt reading as no password, so that the member is
  // asked again.
  static XString Reveal(char const* stored, char const* owner);
  static bool IsProtected(char const* stored);

protected:
  ProtectedPassword() = default;
};
