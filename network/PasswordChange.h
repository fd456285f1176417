#pragma once
#include "utility/XString.h"

#include <optional>

// A change of the member's password made by this program. The service takes the new password
// before its answer reaches the program, and windows and threads made before the change keep the
// old one: a request that the service refuses on a password changed here is asked again once on
// the newest one (ServerComm). While one lives the change is under way; once taken it is known for
// the rest of the run.
class PasswordChange
{
public:
  PasswordChange(char const* member, char const* oldPassword, char const* newPassword);
  // Forgets a change that was not taken: the service kept the old password.
  ~PasswordChange();
  PasswordChange(PasswordChange const&) = delete;
  PasswordChange& operator=(PasswordChange const&) = delete;

  // The service has the new password.
  void taken();

  // The member's newest password when password is one changed here (under way or taken); from
  // any thread.
  static bool Newer(char const* member, char const* password, XString& newest);

private:
  XString const member;
  XString const oldPassword;
  XString const newPassword;
  // The change from the new password of an earlier change back, put back when this one is not taken.
  std::optional<XString> changedFromNew;
  bool wasTaken = false;
};
