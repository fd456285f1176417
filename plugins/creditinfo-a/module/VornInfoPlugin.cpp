/*
 * Adds the credit-repair tabs and the referral partner selector to a contact window and passes the
 * window's closing, saving and help on to them. addInfoTab() builds everything once per call and
 * links the two tabs to each other. The later calls find the panels again through the two lookups
 * below and pass over one that is not there.
 */
#include "plugins/creditinfo-a/module/VornInfoPlugin.h"

#include "contacts/ContactInfoDlg.h"
#include "contacts/GeneralInfoPanel.h"
#include "plugins/creditinfo-a/CoApplicantPanel.h"
#include "plugins/creditinfo-a/VornInfoCoPanel.h"
#include "plugins/creditinfo-a/VornReferralPartnerSelectorPanel.h"
#include "skillsdk/SkillSet.h"

#include <QPushButton>
#include <QTabWidget>

#include <cstring>
#include <new>

namespace
{
// The lookups by class: the applicant's tab comes before the co-applicant's, which is also a
// VornInfoPanel, so the first of that class is the applicant's.
VornInfoPanel* applicantPanel(ContactInfoDlg* dlg)
{
  return static_cast<VornInfoPanel*>(CMinfoPlugin::FindInfoPanel(dlg, "VornInfoPanel"));
}

VornInfoCoPanel* coApplicantPanel(ContactInfoDlg* dlg)
{
  // The cast is unchecked, so the class name in the string and the type must stay the same class;
  // a null result stays null.
  return static_cast<VornInfoCoPanel*>(CMinfoPlugin::FindInfoPanel(dlg, "VornInfoCoPanel"));
}
} // namespace

VornInfoPlugin::VornInfoPlugin() = default;

VornInfoPlugin::~VornInfoPlugin() = default;

void VornInfoPlugin::addInfoTab(ContactInfoDlg* dlg)
{
  // Made first because its button is the point from which the co-applicant group continues the tab
  // order below.
  auto* const selector =
      new VornReferralPartnerSelectorPanel(&dlg->getGeneralInfoPanel(), "VornReferralPartnerSelectorPanel", {});
  selector->initialize(dlg);
  auto* const applicant = new VornInfoPanel(dlg, "VornInfoPanel", {});
  applicant->initialize();
  dlg->mTabWidget->addTab(applicant, QString::fromLatin1(kApplicantTabLabel));
  auto* const coApplicant = new VornInfoCoPanel(dlg, "VornInfoCoPanel", {});
  coApplicant->initialize();
  coApplicant->getGeneralPanel()->updateTabOrder(selector->mReferralPartnerButton);
  dlg->mTabWidget->addTab(coApplicant, QString::fromLatin1(kCoApplicantTabLabel));
  // Each tab needs the other, so they are linked only after both exist and are initialized.
  applicant->setCoPanel(coApplicant);
  applicant->setTabName(kApplicantTabLabel);
  coApplicant->setCoPanel(applicant);
  coApplicant->setTabName(kCoApplicantTabLabel);
}

bool VornInfoPlugin::isReadyToClose(ContactInfoDlg* dlg)
{
  // A busy applicant is only noted here instead of returning at once, so that the co-applicant's
  // tab is still asked. A missing tab counts as ready.
  bool ready = true;
  if (VornInfoPanel* const applicant = applicantPanel(dlg); applicant && !applicant->isReadyToClose())
    ready = false;
  if (VornInfoCoPanel* const coApplicant = coApplicantPanel(dlg); coApplicant && !coApplicant->isReadyToClose())
    return false;
  return ready;
}

void VornInfoPlugin::prepareToClose(ContactInfoDlg* dlg)
{
  // The copy runs before the base's own preparation, so that preparation already finds the
  // applicant's fields on the General tab.
  if (VornInfoPanel* const applicant = applicantPanel(dlg); applicant && dlg->mTabWidget->currentWidget() == applicant)
    applicant->copyTo(dlg->getGeneralInfoPanel());
  CMinfoPlugin::prepareToClose(dlg);
}

void VornInfoPlugin::showHelpFor(char const* tabLabel)
{
  // The null test has to come first, as strcmp must not get a null. The match is exact: "Vorn
  // Applicant " with a trailing space does nothing.
  if (!tabLabel || (std::strcmp(tabLabel, kApplicantTabLabel) != 0 && std::strcmp(tabLabel, kCoApplicantTabLabel) != 0))
    return;
  SkillSet::DisplayHelpTopic("VSK", "Yelvane", "index.html");
}

void VornInfoPlugin::startSave(ContactInfoDlg* dlg)
{
  // The applicant's save starts before the co-applicant's, an order the tests check.
  if (VornInfoPanel* const applicant = applicantPanel(dlg))
    applicant->startSave();
  if (VornInfoCoPanel* const coApplicant = coApplicantPanel(dlg))
    coApplicant->startSave();
}

extern "C" PLibrary* GetLibrary(char const*)
{
  // Gives null instead of throwing when there is no memory, so no bad_alloc leaves this C
  // function.
  return new (std::nothrow) VornInfoPlugin();
}
