#include "profiles/ProtectedPassword.h"

#include "network/Log.h"
#include "platform/protection/DataProtection.h"
#include "utility/XException.h"

#include <string>

XString ProtectedPassword::Protect(char const* password)
{
  try {
    return XString(DataProtection::ForCurrentUser().protect(password ? password : "").c_str());
  } catch (DataProtectionError const& e) {
    throw XException(e.what());
  }
}

bool ProtectedPassword::Read(char const* stored, char const* owner, XString& password)
{
  std::string secret;
  std::string why;
  DataProtection::Reading const reading =
      DataProtection::ForCurrentUser().unprotect(stored ? stored : "", secret, &why);
  if (reading == DataProtection::Reading::Undecryptable) {
    Log() << "The stored password of " << (owner ? owner : "") << " cannot be read (" << why.c_str()
          << "); it is taken as no password.";
    password.empty();
    return false;
  }
  password = secret.c_str();
  return true;
}

XString ProtectedPassword::Reveal(char const* stored, char const* owner)
{
  XString password;
  Read(stored, owner, password);
  return password;
}

bool ProtectedPassword::IsProtected(char const* stored)
{
  return DataProtection::IsProtected(stored ? stored : "");
}
