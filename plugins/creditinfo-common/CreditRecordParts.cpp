/*
 * Carries a contact's credit-repair record between the info tab, the outbox and the contact
 * window's General tab. Fetch and save requests are built and queued inside one database
 * transaction each, and the caller keeps the returned messages so that WithdrawAnswers can detach
 * its target before it goes away. The address functions move values between a record and the
 * widgets, while the copy functions work from widget to widget or from a contact to the widgets.
 * The widgets are borrowed through plain pointers and have to outlive the call.
 */
#include "plugins/creditinfo-common/CreditRecordParts.h"

#include "contacts/ContactRequestMessages.h"
#include "contacts/GeneralInfoPanel.h"
#include "controls/QtDateEdit.h"
#include "controls/QtLineEdit.h"
#include "documents/transfer/UpdateCustomDataMessage.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartComboBox.h"
#include "officedata/contacts/Address.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/Home.h"
#include "plugins/creditinfo-common/CreditRecordValues.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/XException.h"

#include <QComboBox>
#include <QLineEdit>

#include <vector>

namespace
{
// WritePreviousAddress pairs these keys with its values by index, so both lists must keep the same
// order and length.
char const* const kAddressKeys[] = {Address::kAddress1, Address::kAddress2, Address::kCity, Address::kState,
                                    Address::kZip};

XString addressPath(char const* key)
{
  XString path(CreditRecordParts::kPreviousAddress);
  path << "~" << key;
  return path;
}

struct FieldPair
{
  QLineEdit* tab;
  QLineEdit* general;
};

// Gives both copy directions one pairing, so a line edit added here is copied both ways. Birth
// date and state are not line edits, so CopyToGeneralTab and CopyFromGeneralTab each handle them
// separately and must be changed together.
std::vector<FieldPair> fieldPairs(CreditRecordParts::ApplicantFields const& f, GeneralInfoPanel const& g)
{
  return {{f.firstName, g.mFirstNameLineEdit},     {f.middleName, g.mMiddleNameLineEdit},
          {f.lastName, g.mLastNameLineEdit},       {f.ssn, g.mSSNTINLineEdit},
          {f.address1, g.mHomeAddress1LineEdit},   {f.address2, g.mHomeAddress2LineEdit},
          {f.city, g.mHomeCityLineEdit},           {f.zip, g.mHomeZipLineEdit},
          {f.homeNumber, g.mHomePhoneLineEdit},    {f.cellNumber, g.mHomeMobilePhoneLineEdit},
          {f.workNumber, g.mWorkPhoneLineEdit}};
}
} // namespace

xcptref<GetCustomDataMessage> CreditRecordParts::QueueFetch(QObject* target, int answerEvent, char const* contactID,
                                                            char const* branch, XString& outboxName)
{
  // Opened before the message is made and held until the function returns, so that creating,
  // filling and queuing it fall into the same transaction.
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<GetCustomDataMessage> const message(new GetCustomDataMessage(target, answerEvent));
  {
    // The inner block ends the write access before the message is handed to the outbox.
    xcptref<GetCustomDataMessage>::WriteAccess const filling(message);
    filling->addressToSelf();
    filling->setValue(GetCustomDataMessage::kContactID, contactID);
    filling->setValue(GetCustomDataMessage::kSubBranch, branch);
  }
  outboxName = Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
  return message;
}

xcptref<QtRequestMessage> CreditRecordParts::QueueSave(QObject* target, int answerEvent, char const* contactID,
                                                       char const* branch, xcptref<SmartObject> record)
{
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<UpdateCustomDataMessage> const message(new UpdateCustomDataMessage(target, answerEvent));
  {
    xcptref<UpdateCustomDataMessage>::WriteAccess const filling(message);
    filling->addressToSelf();
    filling->setValue(UpdateCustomDataMessage::kContactID, contactID);
    filling->setValue(UpdateCustomDataMessage::kSubBranch, branch);
    // A copy: the message and what it holds go to the outbox, and from there away once sent.
    filling->addChild(UpdateCustomDataMessage::kData, record->deepClone(true));
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
  return xcptref<QtRequestMessage>(message);
}

void CreditRecordParts::WithdrawAnswers(std::vector<xcptref<QtRequestMessage>> const& requests, QObject const* target)
{
  for (xcptref<QtRequestMessage> const& request : requests)
  {
    try
    {
      // Each request has its own transaction and its own try, so one that throws does not keep the
      // later ones from being withdrawn.
      SmartTransaction withdrawing(SkillSetManager::GetDB());
      modify(request)->cancelRequestsFor(target);
    }
    catch (XException const&)
    {
      // Sent and gone meanwhile: it answers nobody either.
    }
  }
}

void CreditRecordParts::ReadPreviousAddress(xcptref<SmartObject> const& record, PreviousAddressFields const& fields)
{
  // A null record stands in for its own missing address, so the one null check below covers both
  // cases. In either case the fields keep what they showed before; they are not cleared.
  xcptref<SmartObject> const address = record.isNull() ? record : record->getChildWithName(kPreviousAddress);
  if (address.isNull())
    return;
  // Latin-1, to match TextOf, which WritePreviousAddress uses for the way back.
  auto const text = [&](char const* key) { return QString::fromLatin1(CreditRecordValues::Text(address, key).getConst()); };
  fields.line1->setText(text(Address::kAddress1));
  fields.line2->setText(text(Address::kAddress2));
  fields.city->setText(text(Address::kCity));
  fields.zip->setText(text(Address::kZip));
  SmartComboBox::SetText(fields.state, address, Address::kState);
}

void CreditRecordParts::WritePreviousAddress(xcptref<SmartObject> const& record, PreviousAddressFields const& fields)
{
  XString const values[] = {TextOf(fields.line1), TextOf(fields.line2), TextOf(fields.city), TextOf(fields.state),
                            TextOf(fields.zip)};
  // All five values are set, empty ones too, so a line the user has cleared replaces the text
  // stored earlier.
  for (size_t i = 0; i < std::size(kAddressKeys); ++i)
    modify(record)->setValue(addressPath(kAddressKeys[i]).getConst(), values[i].getConst());
}

void CreditRecordParts::ReplaceOrDeleteChild(xcptref<SmartObject> const& record, char const* name,
                                             xcptref<SmartObject> copy)
{
  if (copy.isNull())
    modify(record)->deleteChild(name);
  else
    modify(record)->replaceChild(name, copy);
}

XString CreditRecordParts::TextOf(QLineEdit const* field)
{
  return XString(field->text().toLatin1().constData());
}

XString CreditRecordParts::TextOf(QComboBox const* box)
{
  return XString(box->currentText().toLatin1().constData());
}

void CreditRecordParts::CopyToGeneralTab(ApplicantFields const& fields, GeneralInfoPanel& general)
{
  // Empty texts are copied as well: a blank field on the tab blanks its partner on the General
  // tab.
  for (FieldPair const& pair : fieldPairs(fields, general))
    pair.general->setText(pair.tab->text());
  general.mBirthDateEdit->setYMD(fields.birthDate->getYMD());
  general.mHomeStateComboBox->setCurrentText(fields.state->currentText());
}

void CreditRecordParts::CopyFromGeneralTab(ApplicantFields const& fields, GeneralInfoPanel const& general)
{
  for (FieldPair const& pair : fieldPairs(fields, general))
    pair.tab->setText(pair.general->text());
  fields.birthDate->setYMD(general.mBirthDateEdit->getYMD());
  // A QComboBox that is not editable takes the text only when its list has a matching item;
  // otherwise it keeps its present choice.
  fields.state->setCurrentText(general.mHomeStateComboBox->currentText());
}

void CreditRecordParts::CopyGeneralInfoFrom(ApplicantFields const& fields, xcptref<Contact> const& contact)
{
  // The contact seen as a plain object, for the values read by key through CreditRecordValues,
  // where a failed read gives a default. The other values come from the contact's own getters, so
  // the contact itself must not be null.
  xcptref<SmartObject> const values(contact);
  auto const text = [&](char const* key) { return QString::fromUtf8(CreditRecordValues::Text(values, key).getConst()); };
  fields.birthDate->setYMD(CreditRecordValues::Date(values, Contact::kBirthDate));
  fields.cellNumber->setText(QString::fromUtf8(contact->getHomeMobilePhone().getConst()));
  fields.firstName->setText(QString::fromUtf8(contact->getFirstName().getConst()));
  fields.homeNumber->setText(QString::fromUtf8(contact->getHomePhoneNumber().getConst()));
  fields.lastName->setText(QString::fromUtf8(contact->getLastName().getConst()));
  fields.middleName->setText(text(Contact::kMiddleName));
  fields.ssn->setText(text(Contact::kSSNTIN));
  fields.workNumber->setText(text(Contact::kWorkPhoneNumber));
}

void CreditRecordParts::CopyHomeInfoFrom(ApplicantFields const& fields, xcptref<Contact> const& contact)
{
  xcptref<Home> const home = contact->getHome();
  // Without a home the address fields stay as they are, so a caller that wants them blank has to
  // clear them first.
  if (home.isNull())
    return;
  fields.address1->setText(QString::fromUtf8(home->getAddress1().getConst()));
  fields.address2->setText(QString::fromUtf8(home->getAddress2().getConst()));
  fields.city->setText(QString::fromUtf8(home->getCity().getConst()));
  fields.zip->setText(QString::fromUtf8(home->getZip().getConst()));
  SmartComboBox::SetText(fields.state, xcptref<SmartObject>(home), Address::kState);
}
