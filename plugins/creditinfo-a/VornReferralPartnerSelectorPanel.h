#pragma once
#include "plugins/creditinfo-a/VornReferralPartnerSelectorPanelBase.h"

#ifndef Q_MOC_RUN
#include "utility/XString.h"
#endif

class ContactInfoDlg;
class GeneralInfoPanel;

// The General tab's one-row selector of the client's referral partner: another contact of the
// member's, whose id the client's contact keeps at "RelatedContacts~ReferralPartnerID" (empty: no
// partner). The partner's name is fetched when the window opens; the button chooses another
// partner or removes it. A contact not stored yet shows the choice but keeps nothing.
//
// Custom events: 1001 the partner contact.
class VornReferralPartnerSelectorPanel : public VornReferralPartnerSelectorPanelBase
{
  Q_OBJECT

public:
  static constexpr int kPartnerEvent = 1001;
  static constexpr char const* kReferralPartnerID = "ReferralPartnerID";

  // A child of the General tab's frame "Frame7".
  VornReferralPartnerSelectorPanel(GeneralInfoPanel* panel, char const* name, Qt::WindowFlags fl);
  ~VornReferralPartnerSelectorPanel() override;

  // Joins the General tab's left column and fetches the stored partner's name.
  void initialize(ContactInfoDlg* dlg);
  // The stored partner of the window's contact; empty without one or for a contact not stored.
  XString getReferralPartnerID() const;

protected slots:
  bool event(QEvent* event) override;
  void referralPartnerButtonClicked() override;
  void languageChange() override;

private:
  void showPartner(QString const& name);

  ContactInfoDlg* mContactInfoDlg = nullptr;
  XString mPendingRequest;
  // What the field shows, kept for a change of language (which writes the form's texts again).
  QString mPartnerName;
};
