#pragma once
// The login dialog: whatever the member confirms becomes the program's password (and, with
// "Remember Password", the one saved in the profile).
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

  // Stores the typed password in the profile, then closes as accepted.
  void accept() override;

  // The profile's collect-password callback: shows the dialog on its first call of a run only.
  static void CollectPassword(void const* unused);

private:
  SmartManager& mDatabase;
  static bool McollectingDone;
};
