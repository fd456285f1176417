#pragma once
// The login dialog: the member's name and password, and whether to remember it. What it takes
// becomes the program's password only once the service has accepted it (Authenticator).
#include "skillsdk/PasswordDlgBase.h"
#include "utility/XString.h"

class SmartManager;

class PasswordDlg : public PasswordDlgBase
{
  Q_OBJECT

public:
  PasswordDlg(SmartManager& db, char const* memberName);

  XString getMemberName() const;
  XString getMemberPassword() const;
  bool rememberPassword() const;

  // Closes as accepted unless the member name is unusable.
  void accept() override;

  // The profile's collect-password callback: the login box (Authenticator::CollectPassword) on
  // its first call of a run only.
  static void CollectPassword(void const* unused);

private:
  static bool McollectingDone;
};
