#pragma once
#include "plugins/creditinfo-a/CoApplicantPanelBase.h"

class ContactInfoDlg;
class VornInfoPanel;

// The "Co-Applicant" group in the left column of the contact window's General tab: the
// co-applicant's name, social security number and date of birth, kept equal to the co-applicant
// tab's fields by that tab. Nothing of the group is stored by itself.
class CoApplicantPanel : public CoApplicantPanelBase
{
  Q_OBJECT

public:
  // Placed below whatever the General tab's left column holds already.
  CoApplicantPanel(ContactInfoDlg* dlg, char const* name, Qt::WindowFlags fl);
  ~CoApplicantPanel() override;

  void copyFromInfoPanel(VornInfoPanel const* panel);
  void copyToInfoPanel(VornInfoPanel* panel) const;
  // The keyboard goes from previous through the group's fields in their order.
  void updateTabOrder(QWidget* previous);
};
