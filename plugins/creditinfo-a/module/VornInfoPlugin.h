#pragma once
#include "contacts/CMinfoPlugin.h"

// The Yelvane module's info plug-in: the applicant's and the co-applicant's Vorn tabs, and on the
// General tab the referral partner selector and the co-applicant group. Panels are found again by
// class in the window each time; the plug-in keeps none.
class VornInfoPlugin : public CMinfoPlugin
{
public:
  static constexpr char const* kApplicantTabLabel = "Vorn Applicant";
  static constexpr char const* kCoApplicantTabLabel = "Vorn Co-Applicant";

  VornInfoPlugin();
  ~VornInfoPlugin() override;

  void addInfoTab(ContactInfoDlg* dlg) override;
  // Both tabs are asked every time, the applicant's first.
  bool isReadyToClose(ContactInfoDlg* dlg) override;
  // Only when the applicant's tab is the current page does it give its fields to the General tab.
  void prepareToClose(ContactInfoDlg* dlg) override;
  void showHelpFor(char const* tabLabel) override;
  void startSave(ContactInfoDlg* dlg) override;
};
