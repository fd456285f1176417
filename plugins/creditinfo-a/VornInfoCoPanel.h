#pragma once
#include "plugins/creditinfo-a/VornInfoPanel.h"

class CoApplicantPanel;

// The Vorn credit-repair tab of the co-applicant: the applicant's tab kept under the record's
// branch "CoApplicant", whose child "Contact" holds the co-applicant's own identification, phones
// and home (a contact of the record, never of the member's list). Its identification fields are
// also shown by the "Co-Applicant" group on the General tab, which it makes; the two are copied
// into each other whenever the user changes tabs and before saving. The address copy takes the
// applicant's addresses, and the term agreement is the applicant's.
class VornInfoCoPanel : public VornInfoPanel
{
  Q_OBJECT

public:
  static constexpr char const* kContactChild = "Contact";

  VornInfoCoPanel(ContactInfoDlg* dlg, char const* name, Qt::WindowFlags fl);
  ~VornInfoCoPanel() override;

  // Also makes the General tab's group; the record is fetched without the window's contact shown.
  void initialize() override;
  XString getRootBranchName() override;
  CoApplicantPanel* getGeneralPanel() const { return mGeneralPanel; }

  // The tab's personal fields into the co-applicant's contact; its home is made when missing and
  // does not list the co-applicant.
  void copyTo(xcptref<Contact> contact) override;
  void copyVorndataFrom(xcptref<SmartObject> record) override;
  void copyVorndataTo(xcptref<SmartObject> record) override;
  void startSave() override;

public slots:
  void copyAddressClicked() override;
  void gainFocus(QWidget* previous, QWidget* current) override;
  void loseFocus(QWidget* previous, QWidget* current) override;
  void previewClientTermAgreement() override;
  void printClientTermAgreement() override;

private:
  CoApplicantPanel* mGeneralPanel = nullptr;
};
