/*
 * Hangs the co-applicant group into the contact window's General tab and moves its five values to
 * and from a VornInfoPanel. Each copy reads the widgets of one side and overwrites those of the
 * other, so the caller's choice of direction decides which side wins.
 */
#include "plugins/creditinfo-a/CoApplicantPanel.h"

#include "contacts/ContactInfoDlg.h"
#include "contacts/GeneralInfoPanel.h"
#include "controls/QtDateEdit.h"
#include "objectwidgets/SmartLineEdit.h"
#include "plugins/creditinfo-a/VornInfoPanel.h"

#include <QLineEdit>
#include <QVBoxLayout>

// Frame7 is the Qt parent and so deletes the panel with itself; dlg is used only during
// construction and not kept.
CoApplicantPanel::CoApplicantPanel(ContactInfoDlg* dlg, char const* name, Qt::WindowFlags fl)
  : CoApplicantPanelBase(dlg->getGeneralInfoPanel().Frame7, name, fl)
{
  dlg->getGeneralInfoPanel().leftLayout()->addWidget(this);
  mBirthDate->setDateUnknown();
}

CoApplicantPanel::~CoApplicantPanel() = default;

void CoApplicantPanel::copyFromInfoPanel(VornInfoPanel const* panel)
{
  mBirthDate->setYMD(panel->mBirthDate->getYMD());
  mFirstName->setText(panel->mFirstName->text());
  mLastName->setText(panel->mLastName->text());
  mMiddleName->setText(panel->mMiddleName->text());
  mSSN->setText(panel->mSSN->text());
}

void CoApplicantPanel::copyToInfoPanel(VornInfoPanel* panel) const
{
  panel->mBirthDate->setYMD(mBirthDate->getYMD());
  panel->mFirstName->setText(mFirstName->text());
  panel->mLastName->setText(mLastName->text());
  panel->mMiddleName->setText(mMiddleName->text());
  panel->mSSN->setText(mSSN->text());
}

void CoApplicantPanel::updateTabOrder(QWidget* previous)
{
  QWidget* const order[] = {previous, mFirstName, mMiddleName, mLastName, mSSN, mBirthDate};
  // Starts at 1 because each call links a field to the one before it: (previous, mFirstName)
  // first, (mSSN, mBirthDate) last, five calls in all.
  for (size_t at = 1; at < std::size(order); ++at)
    setTabOrder(order[at - 1], order[at]);
}
