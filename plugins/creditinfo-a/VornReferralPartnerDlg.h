#pragma once
#include "contacts/AccountExecutiveDlg.h"

// The chooser of a client's referral partner: the account executive chooser with its own texts,
// without the notification choices and help, confirming a change or removal first. The chosen id
// (empty: removed) and name are the base's mExecutiveContactID and mExecutiveName.
class VornReferralPartnerDlg : public AccountExecutiveDlg
{
public:
  static constexpr char const* kName = "VornReferralPartnerDlg";

  VornReferralPartnerDlg(char const* currentPartnerId, QWidget* parent, char const* name, bool modal,
                         Qt::WindowFlags fl);
  ~VornReferralPartnerDlg() override;

  void changeExecutiveButtonClicked() override;
  void removeExecutiveButtonClicked() override;
};
