/*
 * Turns the account executive chooser into a referral partner chooser by changing its texts and
 * hiding what does not apply. Both button handlers ask first and leave the dialog open when the
 * answer is no. After a yes they end it with accept(), and the caller then reads the result from
 * the base's members.
 */
#include "plugins/creditinfo-a/VornReferralPartnerDlg.h"

#include "skillsdk/Positioner.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

VornReferralPartnerDlg::VornReferralPartnerDlg(char const* currentPartnerId, QWidget* parent, char const* name,
                                               bool modal, Qt::WindowFlags fl)
  : AccountExecutiveDlg(currentPartnerId, parent, name, modal, fl)
{
  // The list was made under the executive chooser's name and took its search; from here on the
  // dialog's own name keeps the search and the window's place.
  setObjectName(QString::fromLatin1(kName));
  Positioner::Restore(this);
  setWindowTitle(tr("Referral Partner"));
  mCurrentExecutiveText->setText(tr("Current Referral Partner:"));
  mChangeExecutiveButton->setText(tr("Change Referral Partner to Selected Contact"));
  mRemoveExecutiveButton->setText(tr("Remove Referral Partner"));
  mNotifyGroup->hide();
  mHelp->hide();
}

VornReferralPartnerDlg::~VornReferralPartnerDlg()
{
  // Pairs with the Restore in the constructor; the object name must stay the same between the two.
  Positioner::Save(this);
}

void VornReferralPartnerDlg::changeExecutiveButtonClicked()
{
  if (!confirm(tr("Change Confirmation"), tr("Are you sure you want to change the current Referral Partner\n to "
                                             "the contact you have selected above?")))
    return;
  storeQuerySettings();
  // Must come before accept(), since the selector panel reads the chosen id and name as soon as
  // the dialog ends.
  setExecutive();
  accept();
}

void VornReferralPartnerDlg::removeExecutiveButtonClicked()
{
  if (!confirm(tr("Remove Confirmation"),
               tr("Are you sure you want to remove the current Referral Partner from this contact?")))
    return;
  mExecutiveContactID.empty();
  accept();
}
