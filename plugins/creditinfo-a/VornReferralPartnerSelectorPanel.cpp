/*
 * Shows the referral partner's name on the General tab and writes a new choice back to the
 * client's contact. Only the partner's id is stored, so initialize() sends a request for that
 * contact through the outbox, and event() turns the answer into a name. The id of the open request
 * is kept in mPendingRequest until an answer or an error arrives, so that the destructor can
 * cancel it. A choice made with the button takes its name straight from the dialog and needs no
 * request.
 */
#include "plugins/creditinfo-a/VornReferralPartnerSelectorPanel.h"

#include "contacts/ContactInfoDlg.h"
#include "contacts/ContactRequestMessages.h"
#include "contacts/GeneralInfoPanel.h"
#include "controls/QtErrorEvent.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactSummary.h"
#include "platform/modal/ModalQuestion.h"
#include "plugins/creditinfo-a/VornReferralPartnerDlg.h"
#include "skillsdk/QtRequestMessage.h"
#include "skillsdk/SkillSetManager.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Reading and writing both build the path here, so they cannot drift apart.
XString partnerPath()
{
  XString path(Contact::kRelatedContacts);
  path << "~" << VornReferralPartnerSelectorPanel::kReferralPartnerID;
  return path;
}
} // namespace

VornReferralPartnerSelectorPanel::VornReferralPartnerSelectorPanel(GeneralInfoPanel* panel, char const* name,
                                                                   Qt::WindowFlags fl)
  : VornReferralPartnerSelectorPanelBase(panel->Frame7, name, fl)
{
}

VornReferralPartnerSelectorPanel::~VornReferralPartnerSelectorPanel()
{
  // The request names this panel as its receiver, so it is cancelled before the panel is gone. The
  // check for an existing outbox keeps the destructor from using one that is no longer there at
  // shutdown.
  if (!mPendingRequest.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mPendingRequest.getConst());
}

void VornReferralPartnerSelectorPanel::initialize(ContactInfoDlg* dlg)
{
  mContactInfoDlg = dlg;
  GeneralInfoPanel& general = dlg->getGeneralInfoPanel();
  general.leftLayout()->addWidget(this);
  // Puts the field and its button behind the account executive's button in the keyboard order;
  // addInfoTab later continues the chain from this button.
  setTabOrder(general.mAccountExecutiveButton, mReferralPartner);
  setTabOrder(mReferralPartner, mReferralPartnerButton);
  setEnabled(true);
  mPendingRequest = XString();
  XString const id = getReferralPartnerID();
  // Without a partner there is nothing to fetch, so the field is settled at once and no request
  // stays open.
  if (id.isEmpty())
  {
    showPartner(QString());
    return;
  }
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<GetContactMessage> const request(new GetContactMessage(this, kPartnerEvent));
  modify(request)->addressToSelf();
  modify(request)->setContactID(id.getConst());
  mPendingRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(request));
}

XString VornReferralPartnerSelectorPanel::getReferralPartnerID() const
{
  xcptref<Contact> const contact = mContactInfoDlg ? mContactInfoDlg->getContact() : xcptref<Contact>();
  if (contact.isNull())
    return XString();
  return contact->getXString(partnerPath().getConst(), "");
}

void VornReferralPartnerSelectorPanel::showPartner(QString const& name)
{
  mPartnerName = name;
  mReferralPartner->setText(name.isEmpty() ? tr("none") : name);
}

bool VornReferralPartnerSelectorPanel::event(QEvent* event)
{
  // The custom event numbers are not enumerators of QEvent::Type, so the switch works on the plain
  // int.
  switch (int(event->type()))
  {
  case kPartnerEvent:
    mPendingRequest = XString();
    // An event of another type under the same number leaves the field as it is.
    if (auto* answer = dynamic_cast<SmartEvent*>(event))
    {
      xcptref<SmartObject> const partner = answer->getObjectRef();
      SmartHammer const dropPartner(partner);
      xcptref<SmartObject> const summary = ContactSummary::CreateSummaryFor(partner, nullptr);
      SmartHammer const dropSummary(summary);
      showPartner(QString::fromUtf8(xcptref<ContactSummary>(summary)->getFormattedName().getConst()));
    }
    break;
  case QtRequestMessage::kErrorEvent:
    // A partner the contact centre does not know: the field keeps saying "none".
    mPendingRequest = XString();
    if (auto* error = dynamic_cast<QtErrorEvent*>(event))
      error->showYourself();
    break;
  default:
    break;
  }
  // Handled events go on to the base as well, whose result is returned.
  return VornReferralPartnerSelectorPanelBase::event(event);
}

void VornReferralPartnerSelectorPanel::referralPartnerButtonClicked()
{
  VornReferralPartnerDlg chooser(getReferralPartnerID().getConst(), nullptr, nullptr, false, {});
  // The dialog gets the name the field shows now, which is "none" when there is no partner.
  chooser.mCurrentAccountExecutive->setText(mReferralPartner->text());
  if (ModalQuestion::Run(&chooser) != QDialog::Accepted)
    return;
  XString const chosen = chooser.mExecutiveContactID;
  showPartner(chosen.isEmpty() ? QString() : QString::fromUtf8(chooser.mExecutiveName.getConst()));
  xcptref<Contact> const contact = mContactInfoDlg ? mContactInfoDlg->getContact() : xcptref<Contact>();
  // The field already shows the choice here; without a contact there is just nowhere to store it.
  if (contact.isNull())
    return;
  SmartTransaction writing(SkillSetManager::GetDB());
  // An empty id is written too, and getReferralPartnerID() then reads it as no partner.
  modify(contact)->setValue(partnerPath().getConst(), chosen.getConst());
}

void VornReferralPartnerSelectorPanel::languageChange()
{
  VornReferralPartnerSelectorPanelBase::languageChange();
  // The base has just put "none" in the field, so the partner's name has to be written after it.
  showPartner(mPartnerName);
}
