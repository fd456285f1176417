/*
 * Runs the co-applicant's tab on the applicant tab's load, compare and save cycle, but takes the
 * personal fields from a contact inside the record instead of the window's contact. Those fields
 * are shown twice, here and in the group on the General tab: arriving data and leaving this tab
 * copy them to the group, while entering the tab and saving copy them back. initialize must run
 * first, since the group and the history table don't exist before it.
 */
#include "plugins/creditinfo-a/VornInfoCoPanel.h"

#include "contacts/ContactInfoDlg.h"
#include "controls/QtDateEdit.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartComboBox.h"
#include "objectwidgets/SmartLineEdit.h"
#include "officedata/contacts/Address.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/Home.h"
#include "plugins/creditinfo-a/CoApplicantPanel.h"
#include "plugins/creditinfo-a/VornHistoryPanel.h"

#include <QLineEdit>
#include <QPushButton>

VornInfoCoPanel::VornInfoCoPanel(ContactInfoDlg* dlg, char const* name, Qt::WindowFlags fl)
  : VornInfoPanel(dlg, name, fl)
{
  // The base constructor has already run and hidden this button, so showing it here wins.
  mCopyAddress->show();
  // Until the record names one, the co-applicant has no birth date (the form starts at today).
  mBirthDate->setDateUnknown();
}

VornInfoCoPanel::~VornInfoCoPanel() = default;

XString VornInfoCoPanel::getRootBranchName()
{
  return XString("CoApplicant");
}

void VornInfoCoPanel::initialize()
{
  createHistoryPanel();
  // The group has to exist before the record's answer arrives, because copyVorndataFrom ends by
  // copying into it.
  mGeneralPanel = new CoApplicantPanel(mContactInfoDlg, "CoApplicantPanel", {});
  initQuickAdd();
  SmartComboBox::LoadStateAbbrevs(mPrevState);
  SmartComboBox::LoadStateAbbrevs(mState);
  if (mContactInfoDlg->getContact().isNull())
    mHistoryPanel->copyFrom(xcptref<SmartObject>());
  else
    queueGetDataMsg();
  // The base's slots are named here, but they are virtual, so the overrides of this class run.
  connect(mContactInfoDlg, &ContactInfoDlg::loseFocus, this, &VornInfoPanel::loseFocus);
  connect(mContactInfoDlg, &ContactInfoDlg::gainFocus, this, &VornInfoPanel::gainFocus);
}

void VornInfoCoPanel::gainFocus(QWidget* previous, QWidget* current)
{
  if (current == this && previous != this)
    mGeneralPanel->copyToInfoPanel(this);
}

void VornInfoCoPanel::loseFocus(QWidget* previous, QWidget* current)
{
  if (previous == this && current != this)
    mGeneralPanel->copyFromInfoPanel(this);
}

void VornInfoCoPanel::startSave()
{
  // Leaving this tab gives its fields to the group, which the member may have changed since on the
  // General tab, whichever tab is in front now: only this tab in front holds newer values.
  if (mContactInfoDlg->mTabWidget->currentWidget() != this)
    mGeneralPanel->copyToInfoPanel(this);
  // The refresh above has to come first: the base compares the fields with the snapshot, and an
  // edit made in the group would otherwise look like no change.
  VornInfoPanel::startSave();
}

void VornInfoCoPanel::copyVorndataTo(xcptref<SmartObject> record)
{
  // The type is checked before the cast. A child of another type is left alone, while the base
  // still writes the previous address, scores and items.
  xcptref<SmartObject> const contact = modify(record)->getChildWithNameNoFail(kContactChild, Contact::GetType());
  if (contact->isDerivedFrom(Contact::GetType()))
    copyTo(xcptref<Contact>(contact));
  VornInfoPanel::copyVorndataTo(record);
}

void VornInfoCoPanel::copyTo(xcptref<Contact> contact)
{
  // Writes straight into the given contact, where the base goes through the General tab. The same
  // method is a step of loadForm, so a form made from this tab carries the co-applicant's values.
  xcptref<Home> home = contact->getHome();
  if (home.isNull())
  {
    home = xcptref<Home>(new Home());
    // The co-applicant lives in the record only: the home lists nobody.
    modify(contact)->setHome(home, false);
  }
  xcptref<SmartObject> const homeValues(home);
  mAddressLine1->copyTo(homeValues, Address::kAddress1);
  mAddressLine2->copyTo(homeValues, Address::kAddress2);
  mCity->copyTo(homeValues, Address::kCity);
  mHomeNumber->copyTo(homeValues, Home::kPhoneNumber);
  mState->copyTo(homeValues, Address::kState);
  mZip->copyTo(homeValues, Address::kZip);
  xcptref<SmartObject> const values(contact);
  modify(values)->setValue(Contact::kBirthDate, uint32_t(mBirthDate->getYMD()));
  mCellNumber->copyTo(values, Contact::kHomeMobilePhone);
  mFirstName->copyTo(values, Contact::kFirstName);
  mMiddleName->copyTo(values, Contact::kMiddleName);
  mLastName->copyTo(values, Contact::kLastName);
  mSSN->copyTo(values, Contact::kSSNTIN);
  mWorkNumber->copyTo(values, Contact::kWorkPhoneNumber);
}

void VornInfoCoPanel::copyVorndataFrom(xcptref<SmartObject> record)
{
  xcptref<SmartObject> const contact = record->getChildWithName(kContactChild);
  // A "Contact" of another kind is no co-applicant: the fields stay as they are.
  if (!contact.isNull() && contact->isDerivedFrom(Contact::GetType()))
    copyFrom(xcptref<Contact>(contact));
  VornInfoPanel::copyVorndataFrom(record);
  // Done last and without condition, so the group matches this tab even when the record has no
  // usable contact.
  mGeneralPanel->copyFromInfoPanel(this);
}

void VornInfoCoPanel::copyAddressClicked()
{
  if (!mCoPanel)
    return;
  // Empty fields of the applicant's empty these too.
  auto const copy = [](QLineEdit* to, QLineEdit const* from) { to->setText(from->text()); };
  copy(mAddressLine1, mCoPanel->mAddressLine1);
  copy(mAddressLine2, mCoPanel->mAddressLine2);
  copy(mCity, mCoPanel->mCity);
  // Copying the index works because both tabs fill their state lists with the same
  // LoadStateAbbrevs call.
  mState->setCurrentIndex(mCoPanel->mState->currentIndex());
  copy(mZip, mCoPanel->mZip);
  copy(mHomeNumber, mCoPanel->mHomeNumber);
  copy(mWorkNumber, mCoPanel->mWorkNumber);
  copy(mCellNumber, mCoPanel->mCellNumber);
  copy(mPrevAddressLine1, mCoPanel->mPrevAddressLine1);
  copy(mPrevAddressLine2, mCoPanel->mPrevAddressLine2);
  copy(mPrevCity, mCoPanel->mPrevCity);
  mPrevState->setCurrentIndex(mCoPanel->mPrevState->currentIndex());
  copy(mPrevZip, mCoPanel->mPrevZip);
}

void VornInfoCoPanel::previewClientTermAgreement()
{
  // The applicant's tab has to make the agreement: its own fields fill the plain tokens and the
  // linked tab's fill the co-applicant tokens. Made from here, the two people would change places.
  if (mCoPanel)
    mCoPanel->previewClientTermAgreement();
}

void VornInfoCoPanel::printClientTermAgreement()
{
  if (mCoPanel)
    mCoPanel->printClientTermAgreement();
}
