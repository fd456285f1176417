#include "contacts/AddNewContact.h"

#include "controls/QtMIMEfactory.h"
#include "documents/transfer/MemberIdentity.h"
#include "network/PMail.h"
#include "objects/model/SmartObject.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/XException.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

namespace {

QString textOf(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

} // namespace

AddNewContact::AddNewContact(xcptref<Contact>& contact, bool addMode)
  : AddNewContactBase(nullptr, nullptr, false, {}), mContact(contact), mAddMode(addMode)
{
  mFirstNameLineEdit->setFocus();
  if (mAddMode) {
    setWindowTitle(tr("Add Contact"));
    textLabelIcon->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("newContact48.png")));
  } else {
    setWindowTitle(tr("Edit Contact"));
    textLabelIcon->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("user1information.png")));
  }
  if (!mContact.isNull())
    populateData();
}

AddNewContact::~AddNewContact()
{
  if (!mContact.isNull())
    modify(mContact)->shatter();
}

void AddNewContact::setLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* key)
{
  edit->setText(textOf(object->getXString(key, "")));
}

void AddNewContact::storeLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* key)
{
  modify(object)->setValue(key, edit->text().toUtf8().constData());
}

void AddNewContact::populateData()
{
  xcptref<SmartObject> const contact(mContact);
  setLineEditText(mFirstNameLineEdit, contact, Contact::kFirstName);
  setLineEditText(mLastNameLineEdit, contact, Contact::kLastName);
  mFirstNameLineEdit->setEnabled(false);
  mLastNameLineEdit->setEnabled(false);
  XString const homeEmail = contact->getXString(Contact::kHomeEmail, "");
  XString const workEmail = contact->getXString(Contact::kWorkEmail, "");
  switch (contact->getUint8(Contact::kPreferredEmail, Contact::kPreferNoEmail)) {
  case Contact::kPreferHomeEmail:
    mHomeRadioButton->setChecked(true);
    mEmailLineEdit->setText(textOf(homeEmail));
    break;
  case Contact::kPreferWorkEmail:
    mWorkRadioButton->setChecked(true);
    mEmailLineEdit->setText(textOf(workEmail));
    break;
  default:
    if (!workEmail.isEmpty())
      mEmailLineEdit->setText(textOf(workEmail));
    else if (!homeEmail.isEmpty())
      mEmailLineEdit->setText(textOf(homeEmail));
    break;
  }
}

bool AddNewContact::collectData()
{
  if (mContact.isNull())
    mContact = new Contact();
  return collectData(mContact);
}

bool AddNewContact::collectData(xcptref<Contact> contact)
{
  xcptref<SmartObject> const object(contact);
  storeLineEditText(mFirstNameLineEdit, object, Contact::kFirstName);
  storeLineEditText(mLastNameLineEdit, object, Contact::kLastName);
  if (mHomeRadioButton->isChecked()) {
    storeLineEditText(mEmailLineEdit, object, Contact::kHomeEmail);
    modify(object)->setValue(Contact::kPreferredEmail, uint8_t(Contact::kPreferHomeEmail));
  } else if (mWorkRadioButton->isChecked()) {
    storeLineEditText(mEmailLineEdit, object, Contact::kWorkEmail);
    modify(object)->setValue(Contact::kPreferredEmail, uint8_t(Contact::kPreferWorkEmail));
  }
  modify(object)->setValue(Contact::kContactMedium, uint8_t(Contact::kContactByPreferredEmail));
  return true;
}

bool AddNewContact::validate()
{
  QStringList faults;
  if (mFirstNameLineEdit->text().isEmpty())
    faults << tr("First Name cannot be blank.");
  if (mLastNameLineEdit->text().isEmpty())
    faults << tr("Last Name cannot be blank.");
  if (!mHomeRadioButton->isChecked() && !mWorkRadioButton->isChecked())
    faults << tr("Home or work email radio button is not selected.");
  QString const email = mEmailLineEdit->text();
  if (email.isEmpty() || !PMail::IsEmailAddress(email.toUtf8().constData()))
    faults << tr("Email Address is invalid: ") + email;
  if (faults.isEmpty())
    return true;
  // Not modal: the member corrects the fields while the box stays beside the dialog.
  auto* const box = new QMessageBox(QMessageBox::Critical, tr("Invalid fields"), faults.join(QLatin1Char('\n')),
                                    QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
  return false;
}

void AddNewContact::showError(char const* text)
{
  ModalQuestion::Box(QMessageBox::Information, this, tr("Error"), QString::fromUtf8(text));
}

bool AddNewContact::saveContactInfo()
{
  if (!validate())
    return false;
  try {
    MemberIdentity const me;
    ContactCentreAPI centre(me.db, me.member, me.password);
    // A given contact is changed in place: adding it again would make a second contact.
    if (mAddMode)
      centre.addContact(mContact, false, false, false, nullptr);
    else
      centre.changeContact(mContact, false, false, false);
    RuzizorEdezivu::Get().invalidateContactSummaries(RuzizorEdezivu::kDefaultCollectionID);
  } catch (XException const& error) {
    showError(error.what());
    return false;
  }
  return true;
}

void AddNewContact::onOKButtonClicked()
{
  collectData();
  if (!saveContactInfo())
    return;
  xcptref<SmartObject> announcement(new SmartObject());
  ContactSummary::CreateSummaryFor(xcptref<SmartObject>(mContact), &announcement);
  modify(announcement)->setName("NewContact");
  if (mAddMode)
    emit contactEntered(announcement);
  modify(announcement)->deleteChildren();
  accept();
  close();
}

bool AddNewContact::event(QEvent* e)
{
  if (e->type() == QEvent::Type(kRejectEvent))
    reject();
  return AddNewContactBase::event(e);
}
