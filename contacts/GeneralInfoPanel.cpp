/*
 * Shows one contact on a form and writes the edits back. init fills the widgets and takes a deep
 * clone of the contact as a snapshot; collectData writes the widgets into mContact, and
 * saveReportingChange compares that with the snapshot, validates and stores it. Stored values that
 * a widget cannot show wait in mKeptValues and are written back while the widget stays as it was.
 * The home and office are either shared records or the contact's own, which mNewHome and
 * mNewOffice tell apart. Collecting changes mContact itself, before anything is stored.
 */
#include "contacts/GeneralInfoPanel.h"

#include "contacts/CompanySearchDlg.h"
#include "contacts/HomeSearchDlg.h"

#include "controls/QtColor.h"
#include "controls/QtDateEdit.h"
#include "controls/QtLineEdit.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtMetalStyle.h"
#include "controls/QtTextEditControl.h"
#include "documents/transfer/MemberIdentity.h"
#include "messengerdata/Outbox.h"
#include "network/CallBacks.h"
#include "network/PMail.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartComboBox.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/LeFormat.h"
#include "utility/PTime.h"
#include "utility/XException.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHideEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabWidget>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <array>
#include <iterator>

// Executed by saveReportingChange once a changed contact is stored; adding a new contact does not
// execute it.
CallBacks GeneralInfoPanel::McontactChangedCBs;

namespace {

// Record texts are UTF-8. The storing helpers convert back with toUtf8, so both directions have to
// stay the same.
QString textOf(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

// Stored zone numbers from 0 up to one less than this name an entry of the table; setTimeZone
// treats anything else as no known zone.
constexpr uint32_t kTimeZones = std::size(PTime::kTimeZone);

// The record that a group of address fields is written into: the shared one shown, else the
// contact's own, made when it has none; null when the contact's own record goes because the
// member emptied its fields.
template <typename Record>
xcptref<Record> recordToWrite(xcptref<Contact> const& contact, bool own, xcptref<Record> const& shared,
                              bool fieldsEmpty, xcptref<Record> (Contact::*get)() const,
                              void (Contact::*set)(xcptref<Record>, bool), void (Contact::*clear)())
{
  // One write access is held for the whole function, because the set, clear and get calls below
  // all go through its raw pointer.
  xcptref<Contact>::WriteAccess const access(contact);
  Contact* const writable = access.operator->();
  if (!own)
    (writable->*set)(shared, false);
  // Only the contact's own record goes when its fields are empty. With a shared record the
  // function goes on, and the caller writes the emptied fields into that record.
  if (own && fieldsEmpty) {
    (writable->*clear)();
    return xcptref<Record>();
  }
  // Reads the record after a shared one may have been set above, so the same lines serve both
  // cases; a null result gets a fresh record.
  xcptref<Record> record = (writable->*get)();
  if (record.isNull()) {
    record = new Record();
    (writable->*set)(record, false);
  }
  return record;
}

// Changes the text colour and leaves the rest of the palette alone. Grey marks a text that is
// generated or shared; assigning a default QPalette takes the colour off again.
void paintText(QLineEdit* edit, QColor const& colour)
{
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Text, colour);
  edit->setPalette(palette);
}

bool isEmailAddress(QString const& text)
{
  return PMail::IsEmailAddress(text.toUtf8().constData());
}

// Items of the preferred e-mail and the contact medium that the rules choose.
constexpr int kNoPreferredEmail = 0;
// These numbers are positions in the form's lists, and storeComboIndex writes the same positions
// into the record. Reordering a list would change the meaning of contacts already stored.
constexpr int kHomePreferredEmail = 1;
constexpr int kWorkPreferredEmail = 3;
constexpr int kUnknownContactMedium = 0;
constexpr int kContactByPreferredEmail = 4;

// Entries are added in table order because storeTimeZone stores an entry's index as the zone
// number. Sorting the list or putting an entry in front would store wrong zones.
void fillTimeZones(QComboBox* box)
{
  for (char const* zone : PTime::kTimeZone)
    box->addItem(QString::fromLatin1(zone));
}

// The most characters that the form lets the field take, as it was built.
int formLimit(QLineEdit* edit)
{
  // The first call remembers the limit as a property of the field itself, and later calls return
  // that. It must therefore run before anything else changes maxLength, as it does in showWhole.
  char const* const key = "formMaxLength";
  QVariant const kept = edit->property(key);
  if (kept.isValid())
    return kept.toInt();
  edit->setProperty(key, edit->maxLength());
  return edit->maxLength();
}

// Shows the text whole, also one longer than the form's field (a client's name from a practice
// database), where the field would cut it; what is typed keeps to the longer of the two.
void showWhole(QLineEdit* edit, QString const& text)
{
  // The limit is raised before the text is set, since setText cuts at the current limit. With a
  // form limit of 40, a text of 55 characters raises it to 55, and a following text of 10 brings
  // it back to 40.
  edit->setMaxLength(std::max(formLimit(edit), int(text.size())));
  edit->setText(text);
  // A long text shows its beginning.
  edit->setCursorPosition(0);
}

} // namespace

// With initialize false the fields are not filled here; setContact fills them through init.
GeneralInfoPanel::GeneralInfoPanel(xcptref<Contact>& contact, bool initialize, QWidget* parent, char const* name,
                                   Qt::WindowFlags fl)
  : GeneralInfoPanelBase(parent, name, fl), mContact(contact)
{
  QtMetalStyle::FixButtonText(Frame7);
  QtMetalStyle::FixButtonText(mTabWidget);
  // The form's two picture buttons say what they do to a pointer resting on them.
  mEditStickyLabel->setToolTip(tr("Edit the sticky label"));
  mAccountExecutiveButton->setToolTip(tr("Choose the Account Executive"));

  // The lists must be filled before init runs, since init selects entries in them by text and by
  // index.
  SmartComboBox::LoadStateAbbrevs(mHomeStateComboBox);
  SmartComboBox::LoadStateAbbrevs(mCompanyStateComboBox);
  fillTimeZones(mHomeTimeZoneComboBox);
  fillTimeZones(mCompanyTimeZoneComboBox);
  // Entries that the list already has are dropped, so that the default types are its only ones.
  mContactTypeComboBox->clear();
  for (char const* type : Contact::kDefaultContactType)
    mContactTypeComboBox->addItem(QString::fromUtf8(type));

  mTabWidget->setTabIcon(0, QtMIMEfactory::GetPixmap(QStringLiteral("home.png")));
  mTabWidget->setTabIcon(1, QtMIMEfactory::GetPixmap(QStringLiteral("office.png")));
  // lineEdit() is null for a combo box that is not editable, so the prefix and suffix boxes have
  // to stay editable in the form.
  mPrefixComboBox->lineEdit()->setMaxLength(9);
  mSuffixComboBox->lineEdit()->setMaxLength(9);

  // The rules are already live when init fills the fields, which is why populateData blocks the
  // signals of the two e-mail fields while it sets them.
  connectRules();
  if (initialize)
    init();
  setupStickyLabelUpdate();
  // The destructor removes this entry with the same object and callback; without that the static
  // list would call a panel that is gone.
  RuzizorEdezivu::MstickyLabelUpdatedCBs.add(this, stickyLabelCallBack(), nullptr);
}

void GeneralInfoPanel::connectRules()
{
  for (QLineEdit* source : {mFirstNameLineEdit, mMiddleNameLineEdit, mLastNameLineEdit})
    connect(source, &QLineEdit::textChanged, this, &GeneralInfoPanel::updateSignature);
  for (QComboBox* source : {mPrefixComboBox, mSuffixComboBox})
    connect(source, &QComboBox::currentTextChanged, this, &GeneralInfoPanel::updateSignature);
  // textChanged is emitted for setText as well as for typing, so the slot has to find out for
  // itself which of the two it was.
  connect(mSignatureLineEdit, &QLineEdit::textChanged, this, &GeneralInfoPanel::setSignatureOverridden);
  // These four rules wait until the field is left: two open a question and two change the text,
  // which would disturb someone still typing.
  connect(mHomeMobilePhoneLineEdit, &QtLineEdit::lostFocus, this, &GeneralInfoPanel::homeMobilePhoneLostFocus);
  connect(mWorkMobilePhoneLineEdit, &QtLineEdit::lostFocus, this, &GeneralInfoPanel::workMobilePhoneLostFocus);
  connect(mCompanyWebSiteLineEdit, &QtLineEdit::lostFocus, this, &GeneralInfoPanel::companyWebSiteLostFocus);
  connect(mHomeWebSiteLineEdit, &QtLineEdit::lostFocus, this, &GeneralInfoPanel::homeWebSiteLostFocus);
  connect(mHomeEmailLineEdit, &QLineEdit::textChanged, this, &GeneralInfoPanel::onHomeEmailTextChanged);
  connect(mWorkEmailLineEdit, &QLineEdit::textChanged, this, &GeneralInfoPanel::onWorkEmailTextChanged);
}

GeneralInfoPanel::~GeneralInfoPanel()
{
  // Unregistered first, so that no label update reaches the panel while its contact is being taken
  // down.
  RuzizorEdezivu::MstickyLabelUpdatedCBs.remove(this, stickyLabelCallBack());
  dropContact();
  // A reset that nobody would hear of is not made.
  if (!mResetRequestName.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mResetRequestName.getConst());
}

// Calls shatter on the contact and on its snapshot before the references are cleared. Null
// references are skipped, so calling it twice does no harm.
void GeneralInfoPanel::dropContact()
{
  if (!mContact.isNull())
    modify(mContact)->shatter();
  if (!mContactSnapshot.isNull())
    modify(mContactSnapshot)->shatter();
  mContact = nullptr;
  mContactSnapshot = nullptr;
}

void GeneralInfoPanel::setContact(xcptref<Contact> contact)
{
  // The old contact goes together with its snapshot, and init takes a new snapshot of the one set
  // here. Nothing of the old contact is collected or saved first; a caller that wants its edits
  // has to call save before this.
  dropContact();
  mContact = contact;
  init();
}

// Keeps the contact's present state as the one that later edits are compared with, so it runs
// after loading and after a successful store. mContact must not be null.
void GeneralInfoPanel::takeSnapshot()
{
  if (!mContactSnapshot.isNull())
    modify(mContactSnapshot)->shatter();
  mContactSnapshot = mContact->deepClone(true);
  // The name is read from the contact and set on the clone separately, so that both carry the same
  // one.
  XString name;
  mContact->getName(name);
  modify(mContactSnapshot)->setName(name.getConst());
}

void GeneralInfoPanel::init()
{
  // Stays false while the widgets are being filled and becomes true as the last step.
  mInitialized = false;
  readLabelFormats();
  bool const hasContact = !mContact.isNull();
  // The snapshot is taken before any widget is filled, so it holds the contact as it was handed
  // in.
  if (hasContact)
    takeSnapshot();
  mNewContact = !hasContact;
  // A colour of 0 means that the contact has none of its own and shows the default one.
  mUseDefaultLabelColor = !hasContact || mContact->getColor() == 0;

  xcptref<Home> const home = hasContact ? mContact->getHome() : xcptref<Home>();
  bool const homeShared = !home.isNull() && home->isShared();
  mSharedHome = homeShared ? home : xcptref<Home>();
  // True also for a contact that already has a home, as long as that home is not shared. It means
  // that the home belongs to this contact alone, not that one has to be created.
  mNewHome = !homeShared;
  mHomeIsSharedCkBox->setChecked(homeShared);
  mHomeIsSharedCkBox->setEnabled(homeShared);
  xcptref<Office> const office = hasContact ? mContact->getOffice() : xcptref<Office>();
  bool const officeShared = !office.isNull() && office->isShared();
  mSharedOffice = officeShared ? office : xcptref<Office>();
  mNewOffice = !officeShared;
  mOfficeIsSharedCkBox->setChecked(officeShared);
  mOfficeIsSharedCkBox->setEnabled(officeShared);
  // differsFromSnapshot compares the present flags with these, so switching between a shared and
  // an own record counts as a change even when the fields read the same.
  mSavedNewHome = mNewHome;
  mSavedNewOffice = mNewOffice;

  if (!hasContact) {
    mSignatureOverridden = false;
    mMobilePhoneShared = false;
    mBirthDateEdit->setDateUnknown();
    mPreferredAddressComboBox->setCurrentIndex(Contact::kPreferWorkAddress);
    // A new contact's label shows the colour that it keeps while it has none of its own.
    setLabelColor(defaultLabelColor());
  } else {
    // Both flags have to be set before populateData, which uses them to decide where the signature
    // comes from and in which colour the mobile numbers appear.
    mSignatureOverridden = mContact->isSignatureOverridden();
    mMobilePhoneShared = mContact->isMobilePhoneShared();
    populateData();
  }
  updateStickyLabel();
  // Filling the mobile numbers is no typing.
  mHomeMobilePhoneLineEdit->setTextChanged(false);
  mWorkMobilePhoneLineEdit->setTextChanged(false);
  mInitialized = true;
}

void GeneralInfoPanel::populateData()
{
  // Kept values belong to the contact shown before; leaving them could write its values into this
  // one.
  mKeptValues.clear();
  if (mContact.isNull()) {
    mBirthDateEdit->setDateUnknown();
    return;
  }
  uint32_t const colour = mContact->getColor();
  setLabelColor(colour != 0 ? QColor(QtColor(colour)) : defaultLabelColor());
  xcptref<SmartObject> const contact(mContact);
  setLineEditText(mClientIDLineEdit, contact, Contact::kClientID);
  setLineEditText(mSSNTINLineEdit, contact, Contact::kSSNTIN);
  setBirthDate(contact->getUint32(Contact::kBirthDate, 0));
  setComboText(mPrefixComboBox, contact, Contact::kPrefix);
  setComboText(mSuffixComboBox, contact, Contact::kSuffix);
  setLineEditText(mFirstNameLineEdit, contact, Contact::kFirstName);
  setLineEditText(mMiddleNameLineEdit, contact, Contact::kMiddleName);
  setLineEditText(mLastNameLineEdit, contact, Contact::kLastName);
  setLineEditText(mNicknameLineEdit, contact, Contact::kNickname);
  setLineEditText(mSalutationStyleLineEdit, contact, Contact::kSalutationStyle);
  // A signature that is not typed by hand is generated from the name fields, not stored.
  if (mSignatureOverridden) {
    setLineEditText(mSignatureLineEdit, contact, Contact::kSignature);
    // A default palette takes off the grey that updateSignature may have left.
    mSignatureLineEdit->setPalette(QPalette());
  } else {
    updateSignature();
  }
  loadAccountExecutive();

  setComboBoxIndex(mContactMediumComboBox, contact, Contact::kContactMedium);
  setComboBoxIndex(mPreferredEmailComboBox, contact, Contact::kPreferredEmail);
  setComboBoxIndex(mPreferredAddressComboBox, contact, Contact::kPreferredAddress);
  setComboText(mContactTypeComboBox, contact, Contact::kContactType);
  mCommentsTextEdit->setPlainText(textOf(contact->getXString(Contact::kComments, "")));

  populateHomeInfo(mContact->getHome());
  setLineEditText(mHomeMobilePhoneLineEdit, contact, Contact::kHomeMobilePhone);
  // Both tabs show the same stored address. The two text-changed handlers keep the fields equal,
  // and collectHome stores only the home one.
  setLineEditText(mHomeTextMessagingEmailEdit, contact, Contact::kTextMessagingEmail);
  setLineEditText(mWorkTextMessagingEmailEdit, contact, Contact::kTextMessagingEmail);
  {
    // Filling the e-mail fields must not choose a preferred e-mail.
    QSignalBlocker const blocked(mHomeEmailLineEdit);
    setLineEditText(mHomeEmailLineEdit, contact, Contact::kHomeEmail);
  }
  setLineEditText(mHomeWebSiteLineEdit, contact, Contact::kHomeWebSite);

  populateOfficeInfo(mContact->getOffice());
  setLineEditText(mJobTitleLineEdit, contact, Contact::kJobTitle);
  setLineEditText(mWorkPhoneLineEdit, contact, Contact::kWorkPhoneNumber);
  setLineEditText(mWorkPhoneExtLineEdit, contact, Contact::kWorkPhoneExt);
  setLineEditText(mWorkMobilePhoneLineEdit, contact, Contact::kWorkMobilePhone);
  // Grey on both numbers shows that home and work share one mobile phone.
  QColor const mobileColour = mMobilePhoneShared ? QColor(Qt::gray) : QColor(Qt::black);
  paintText(mHomeMobilePhoneLineEdit, mobileColour);
  paintText(mWorkMobilePhoneLineEdit, mobileColour);
  {
    QSignalBlocker const blocked(mWorkEmailLineEdit);
    setLineEditText(mWorkEmailLineEdit, contact, Contact::kWorkEmail);
  }
}

// Fills the home fields from a record, either the contact's own or a shared one picked in the
// search. A null record empties them, so nothing of an earlier home stays on screen.
void GeneralInfoPanel::populateHomeInfo(xcptref<Home> home)
{
  if (home.isNull()) {
    clearHomeFields();
    return;
  }
  xcptref<SmartObject> const record(home);
  setLineEditText(mHomeAddress1LineEdit, record, Address::kAddress1);
  setLineEditText(mHomeAddress2LineEdit, record, Address::kAddress2);
  setLineEditText(mHomeCityLineEdit, record, Address::kCity);
  setComboText(mHomeStateComboBox, record, Address::kState);
  setLineEditText(mHomeZipLineEdit, record, Address::kZip);
  setLineEditText(mHomePhoneLineEdit, record, Home::kPhoneNumber);
  setTimeZone(mHomeTimeZoneComboBox, xcptref<Address>(home));
}

// Works like populateHomeInfo for the office. The work phone, its extension and the job title are
// not set here, because they are stored in the contact and not in the office.
void GeneralInfoPanel::populateOfficeInfo(xcptref<Office> office)
{
  if (office.isNull()) {
    clearOfficeFields();
    return;
  }
  xcptref<SmartObject> const record(office);
  setLineEditText(mCompanyNameLineEdit, record, Office::kCompanyName);
  setLineEditText(mCompanyAddress1LineEdit, record, Address::kAddress1);
  setLineEditText(mCompanyAddress2LineEdit, record, Address::kAddress2);
  setLineEditText(mCompanyCityLineEdit, record, Address::kCity);
  setComboText(mCompanyStateComboBox, record, Address::kState);
  setLineEditText(mCompanyZipLineEdit, record, Address::kZip);
  setTimeZone(mCompanyTimeZoneComboBox, xcptref<Address>(office));
  setLineEditText(mCompanyFaxLineEdit, record, Office::kFaxNumber);
  setLineEditText(mCompanyWebSiteLineEdit, record, Office::kWebSite);
}

void GeneralInfoPanel::clearHomeFields()
{
  for (QLineEdit* field : {mHomeAddress1LineEdit, mHomeAddress2LineEdit, mHomeCityLineEdit, mHomeZipLineEdit,
                           mHomePhoneLineEdit})
    showWhole(field, QString());
  for (QComboBox* box : {mHomeStateComboBox, mHomeTimeZoneComboBox}) {
    box->setCurrentIndex(0);
    // Without this the first entry would still stand for the stored value that it replaced, and
    // that value would be written back.
    mKeptValues.remove(box);
  }
  mHomeIsSharedCkBox->setChecked(false);
  mHomeIsSharedCkBox->setEnabled(false);
  // An unticked box stands for a home of the contact's own, and the saved flag is set to agree
  // with it.
  mSavedNewHome = true;
}

void GeneralInfoPanel::clearOfficeFields()
{
  // The casts give the entries one common pointer type, which a braced list in a range-for needs.
  for (QLineEdit* field : {mCompanyNameLineEdit, mCompanyAddress1LineEdit, mCompanyAddress2LineEdit,
                           mCompanyCityLineEdit, mCompanyZipLineEdit, static_cast<QLineEdit*>(mCompanyFaxLineEdit),
                           static_cast<QLineEdit*>(mCompanyWebSiteLineEdit)})
    showWhole(field, QString());
  for (QComboBox* box : {mCompanyStateComboBox, mCompanyTimeZoneComboBox}) {
    box->setCurrentIndex(0);
    mKeptValues.remove(box);
  }
  mOfficeIsSharedCkBox->setChecked(false);
  mOfficeIsSharedCkBox->setEnabled(false);
  mSavedNewOffice = true;
}

// A value that the record lacks is read as the empty text and so empties the field.
void GeneralInfoPanel::setLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* name)
{
  showWhole(edit, textOf(object->getXString(name, "")));
}

void GeneralInfoPanel::setComboText(QComboBox* box, xcptref<SmartObject> const& object, char const* name)
{
  SmartComboBox::SetText(box, object, name);
  QString const stored = textOf(object->getXString(name, ""));
  // Notes a stored text that the box cannot show. If the record holds XY and the box shows an
  // empty text, the pair of empty and XY is kept, and textToStore returns XY for as long as the
  // box shows the empty text.
  if (box->currentText() != stored)
    mKeptValues.insert(box, KeptValue{box->currentText(), stored});
  else
    mKeptValues.remove(box);
}

void GeneralInfoPanel::setComboBoxIndex(QComboBox* box, xcptref<SmartObject> object, char const* name)
{
  // A number past the list stays on the first entry: the record cannot be sent with it.
  box->setCurrentIndex(0);
  // Unlike a time zone, a number past the list is not kept: with five entries a stored 4 is
  // selected, while a stored 9 shows entry 0 and is collected as 0.
  uint8_t const stored = object->getUint8(name, 0);
  if (stored < box->count())
    box->setCurrentIndex(stored);
}

void GeneralInfoPanel::setTimeZone(QComboBox* box, xcptref<Address> const& address)
{
  // A zone that no entry names leaves the list alone.
  uint32_t const stored = address->getUint8(Address::kTimeZone, PTime::kNoTimeZone);
  if (stored < kTimeZones) {
    int const index = box->findText(textOf(address->getTimeZone()));
    if (index >= 0)
      box->setCurrentIndex(index);
    mKeptValues.remove(box);
  } else {
    // The unknown number is kept with the index on show. With the box at 0, storing writes the old
    // number back instead of zone 0, until another entry is chosen.
    mKeptValues.insert(box, KeptValue{{}, {}, box->currentIndex(), stored});
  }
}

void GeneralInfoPanel::setBirthDate(uint32_t ymd)
{
  mBirthDateEdit->setYMD(ymd);
  // The date field may be unable to hold the stored number. Reading it back shows that, and the
  // stored number is then kept beside the one that the field gives.
  if (mBirthDateEdit->getYMD() != ymd)
    mKeptValues.insert(mBirthDateEdit, KeptValue{{}, {}, int(mBirthDateEdit->getYMD()), ymd});
  else
    mKeptValues.remove(mBirthDateEdit);
}

// Returns the kept text only while the widget still shows what it showed when the text was kept;
// after any other choice the shown text wins. A widget without a kept entry gets its shown text
// back, so plain line edits can pass through here too.
QString GeneralInfoPanel::textToStore(QWidget const* widget, QString const& shown) const
{
  auto const kept = mKeptValues.constFind(widget);
  return kept != mKeptValues.cend() && kept->shown == shown ? kept->storedText : shown;
}

// The same rule for numbers. What identifies the shown state and what would be stored come
// separately, because they differ for the birth date and for a box without a selection.
uint32_t GeneralInfoPanel::numberToStore(QWidget const* widget, int shown, uint32_t fromWidget) const
{
  auto const kept = mKeptValues.constFind(widget);
  return kept != mKeptValues.cend() && kept->shownIndex == shown ? kept->storedNumber : fromWidget;
}

void GeneralInfoPanel::storeText(QString const& text, xcptref<SmartObject> const& object, char const* name)
{
  // The empty text clears the value.
  modify(object)->setValue(name, text.toUtf8().constData());
}

void GeneralInfoPanel::storeLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* name)
{
  storeText(edit->text(), object, name);
}

void GeneralInfoPanel::storeComboText(QComboBox* box, xcptref<SmartObject> const& object, char const* name)
{
  storeText(textToStore(box, box->currentText()), object, name);
}

void GeneralInfoPanel::storeComboIndex(QComboBox* box, xcptref<SmartObject> const& object, char const* name)
{
  // A box without a selection has index -1, which is stored as 0, the first entry.
  modify(object)->setValue(name, uint8_t(qMax(box->currentIndex(), 0)));
}

void GeneralInfoPanel::storeTimeZone(QComboBox* box, xcptref<Address> const& address)
{
  int const index = box->currentIndex();
  // The kept entry is looked up with the raw index, while the value to store is raised from -1 to
  // 0 so that it fits the unsigned field.
  modify(address)->setValue(Address::kTimeZone, uint8_t(numberToStore(box, index, uint32_t(qMax(index, 0)))));
}

uint32_t GeneralInfoPanel::collectedBirthDate() const
{
  // 0 stands for no date. It stays when the field has no valid date or the check below refuses the
  // text.
  uint32_t ymd = 0;
  QDate const date = mBirthDateEdit->date();
  if (date.isValid()) {
    // The date goes through its text form: 4 March 1980 becomes 03/04/1980, which le_verify_date
    // turns into the number to store.
    QByteArray text = date.toString(QStringLiteral("MM/dd/yyyy")).toLatin1();
    // le_verify_date normalises in place and needs room for the four-digit year.
    text.resize(16, '\0');
    int32_t parsed = 0;
    if (le_verify_date(text.data(), &parsed) == 1 && parsed > 0)
      ymd = uint32_t(parsed);
  }
  // A stored date that the field could not show is returned unchanged as long as the field still
  // gives the same number.
  return numberToStore(mBirthDateEdit, int(mBirthDateEdit->getYMD()), ymd);
}

bool GeneralInfoPanel::collectData()
{
  // A new contact gets its record at the first collection, also when that comes from isModified.
  // mNewContact stays true, so save still adds it.
  if (mContact.isNull())
    mContact = new Contact();
  return collectData(mContact);
}

bool GeneralInfoPanel::collectData(xcptref<Contact> contact)
{
  // The signature comes first because its question can be cancelled. Returning here leaves the
  // contact's other fields as they were.
  if (!collectSignature(contact))
    return false;
  xcptref<SmartObject> const object(contact);
  storeLineEditText(mClientIDLineEdit, object, Contact::kClientID);
  storeLineEditText(mSSNTINLineEdit, object, Contact::kSSNTIN);
  modify(object)->setValue(Contact::kBirthDate, collectedBirthDate());
  storeComboText(mPrefixComboBox, object, Contact::kPrefix);
  storeComboText(mSuffixComboBox, object, Contact::kSuffix);
  storeLineEditText(mFirstNameLineEdit, object, Contact::kFirstName);
  storeLineEditText(mMiddleNameLineEdit, object, Contact::kMiddleName);
  storeLineEditText(mLastNameLineEdit, object, Contact::kLastName);
  storeLineEditText(mNicknameLineEdit, object, Contact::kNickname);
  storeLineEditText(mSalutationStyleLineEdit, object, Contact::kSalutationStyle);
  storeComboIndex(mContactMediumComboBox, object, Contact::kContactMedium);
  storeComboIndex(mPreferredEmailComboBox, object, Contact::kPreferredEmail);
  storeComboIndex(mPreferredAddressComboBox, object, Contact::kPreferredAddress);
  storeComboText(mContactTypeComboBox, object, Contact::kContactType);
  storeText(mCommentsTextEdit->toPlainText(), object, Contact::kComments);
  storeAccountExecutiveInfo(contact);

  collectHome(contact);
  storeLineEditText(mHomeEmailLineEdit, object, Contact::kHomeEmail);
  storeLineEditText(mHomeWebSiteLineEdit, object, Contact::kHomeWebSite);
  collectOffice(contact);
  storeLineEditText(mJobTitleLineEdit, object, Contact::kJobTitle);
  storeLineEditText(mWorkPhoneLineEdit, object, Contact::kWorkPhoneNumber);
  storeLineEditText(mWorkPhoneExtLineEdit, object, Contact::kWorkPhoneExt);

  // With a shared number the work field alone is stored, since copyMobilePhone has made both
  // fields equal. Otherwise both numbers are handed over in one call.
  QByteArray const workMobile = textToStore(mWorkMobilePhoneLineEdit, mWorkMobilePhoneLineEdit->text()).toUtf8();
  if (mMobilePhoneShared) {
    modify(contact)->shareMobilePhone(workMobile.constData());
  } else {
    QByteArray const homeMobile =
      textToStore(mHomeMobilePhoneLineEdit, mHomeMobilePhoneLineEdit->text()).toUtf8();
    modify(contact)->setMobilePhones(homeMobile.constData(), workMobile.constData());
  }
  storeLineEditText(mWorkEmailLineEdit, object, Contact::kWorkEmail);
  storeLabelColor(contact);
  return true;
}

void GeneralInfoPanel::collectHome(xcptref<Contact> const& contact)
{
  // The text-messaging address belongs to the contact, also when its home goes.
  storeLineEditText(mHomeTextMessagingEmailEdit, xcptref<SmartObject>(contact), Contact::kTextMessagingEmail);
  // A null result means that the contact's own home was removed because its fields were empty, so
  // there is no record to fill.
  xcptref<Home> const home = recordToWrite(contact, mNewHome, mSharedHome, isHomeFieldsEmpty(), &Contact::getHome,
                                           &Contact::setHome, &Contact::clearHome);
  if (home.isNull())
    return;
  xcptref<SmartObject> const record(home);
  QByteArray const line1 = textToStore(mHomeAddress1LineEdit, mHomeAddress1LineEdit->text()).toUtf8();
  QByteArray const line2 = textToStore(mHomeAddress2LineEdit, mHomeAddress2LineEdit->text()).toUtf8();
  // Both address lines are set in one call, unlike the other fields, which are stored by name.
  modify(home)->setAddress(line1.constData(), line2.constData());
  storeLineEditText(mHomeCityLineEdit, record, Address::kCity);
  storeComboText(mHomeStateComboBox, record, Address::kState);
  storeLineEditText(mHomeZipLineEdit, record, Address::kZip);
  storeLineEditText(mHomePhoneLineEdit, record, Home::kPhoneNumber);
  storeTimeZone(mHomeTimeZoneComboBox, xcptref<Address>(home));
}

void GeneralInfoPanel::collectOffice(xcptref<Contact> const& contact)
{
  // Emptying the office fields removes only the office. The work phone, job title and work e-mail
  // are the contact's own, and collectData stores them in any case.
  xcptref<Office> const office = recordToWrite(contact, mNewOffice, mSharedOffice, isOfficeFieldsEmpty(),
                                               &Contact::getOffice, &Contact::setOffice, &Contact::clearOffice);
  if (office.isNull())
    return;
  xcptref<SmartObject> const record(office);
  storeLineEditText(mCompanyNameLineEdit, record, Office::kCompanyName);
  QByteArray const line1 = textToStore(mCompanyAddress1LineEdit, mCompanyAddress1LineEdit->text()).toUtf8();
  QByteArray const line2 = textToStore(mCompanyAddress2LineEdit, mCompanyAddress2LineEdit->text()).toUtf8();
  modify(office)->setAddress(line1.constData(), line2.constData());
  storeLineEditText(mCompanyCityLineEdit, record, Address::kCity);
  storeComboText(mCompanyStateComboBox, record, Address::kState);
  storeLineEditText(mCompanyZipLineEdit, record, Address::kZip);
  storeTimeZone(mCompanyTimeZoneComboBox, xcptref<Address>(office));
  storeLineEditText(mCompanyFaxLineEdit, record, Office::kFaxNumber);
  storeLineEditText(mCompanyWebSiteLineEdit, record, Office::kWebSite);
}

bool GeneralInfoPanel::isUnsetChoice(QComboBox const* box) const
{
  if (box->currentIndex() > 0)
    return false;
  // The first entry may stand for a stored value that the list lacks.
  auto const kept = mKeptValues.constFind(box);
  if (kept == mKeptValues.cend())
    return true;
  // A kept entry with a stored text is matched by the text on show, one without by the index.
  // While it matches, the box still stands for the stored value and counts as set; once it no
  // longer matches, the first entry is a real empty choice.
  return kept->storedText.isEmpty() ? kept->shownIndex != box->currentIndex() : kept->shown != box->currentText();
}

// Tells collectHome whether the contact's own home may go. The texts are not trimmed, so a single
// blank keeps the home.
bool GeneralInfoPanel::isHomeFieldsEmpty() const
{
  // The text-messaging address is the contact's own: it keeps no home alive.
  for (QLineEdit const* field :
       {mHomeAddress1LineEdit, mHomeAddress2LineEdit, mHomeCityLineEdit, mHomeZipLineEdit, mHomePhoneLineEdit})
    if (!field->text().isEmpty())
      return false;
  return isUnsetChoice(mHomeStateComboBox) && isUnsetChoice(mHomeTimeZoneComboBox);
}

bool GeneralInfoPanel::isOfficeFieldsEmpty() const
{
  for (QLineEdit const* field :
       {mCompanyNameLineEdit, mCompanyAddress1LineEdit, mCompanyAddress2LineEdit, mCompanyCityLineEdit,
        mCompanyZipLineEdit, mCompanyFaxLineEdit, static_cast<QLineEdit*>(mCompanyWebSiteLineEdit)})
    if (!field->text().isEmpty())
      return false;
  return isUnsetChoice(mCompanyStateComboBox) && isUnsetChoice(mCompanyTimeZoneComboBox);
}

// Decides whether the contact's signature is generated or taken as typed, and asks only when a
// signature marked as typed is empty or equals the generated one. False means that the question
// was cancelled.
bool GeneralInfoPanel::collectSignature(xcptref<Contact> const& contact)
{
  QString const typed = textToStore(mSignatureLineEdit, mSignatureLineEdit->text());
  bool const empty = mSignatureLineEdit->text().isEmpty();
  // A signature that was not typed by hand stores no text, only the setting that it is generated.
  if (!mSignatureOverridden) {
    modify(contact)->overrideSignature(false, nullptr);
    return true;
  }
  if (!empty && !isSignatureMatching()) {
    modify(contact)->overrideSignature(true, typed.toUtf8().constData());
    return true;
  }
  QString const caption = empty ? tr("How should the signature field be edited?")
                                : tr("Should this contact's signature generated automatically?");
  QString const text =
    empty ? tr("This contact's signature field is empty.\n The signature can be generated automatically using "
               "information from this contact's name fields.\n Do you want the signature to be built automatically "
               "or edited manually?")
          : tr("The signature field is set to be edited manually,\n but its contents match what would be generated "
               "automatically.\n How do you want this contact's signature field edited?");
  // Auto is answer 0 and Manually is 1. Any other answer counts as a cancel and stops the
  // collection.
  switch (ModalQuestion::Box(QMessageBox::Information, this, caption, text, tr("&Auto"), tr("&Manually"),
                             tr("&Cancel"), 0, -1)) {
  case 0:
    modify(contact)->overrideSignature(false, nullptr);
    return true;
  case 1:
    modify(contact)->overrideSignature(true, typed.toUtf8().constData());
    return true;
  default:
    return false;
  }
}

// Asking has side effects: the form is written into mContact and the signature question may
// appear. A cancelled question gives false.
bool GeneralInfoPanel::isModified()
{
  return collectData() && differsFromSnapshot();
}

bool GeneralInfoPanel::differsFromSnapshot() const
{
  // Without a snapshot the contact is new, so whatever has been collected is a change.
  if (mContactSnapshot.isNull())
    return !mContact.isNull();
  // These flags are panel state that the comparison of the two records below does not look at.
  if (mNewHome != mSavedNewHome || mNewOffice != mSavedNewOffice || mAccountExecutiveChanged)
    return true;
  try {
    return !mContactSnapshot->isDeepClone(xcptref<SmartObject>(mContact));
  } catch (SmartException const&) {
    // The copy holds an enumeration number without a label, which the collected contact no
    // longer has: they differ.
    return true;
  }
}

// For callers that need no word on whether anything changed. True also means that there was
// nothing to store.
bool GeneralInfoPanel::save()
{
  bool modified = false;
  return saveReportingChange(modified);
}

bool GeneralInfoPanel::saveReportingChange(bool& modified)
{
  modified = false;
  // A cancelled signature question keeps the window open with its edits.
  if (!collectData())
    return false;
  // Worked out before the checks, so the caller learns of unsaved edits even when validation or
  // the store then fails and false is returned.
  modified = differsFromSnapshot();
  if (!validate())
    return false;
  // An unchanged contact is not sent, though it still had to pass validate.
  if (!modified)
    return true;
  MemberIdentity const me;
  try {
    ContactCentreAPI centre(me.db, me.member.getConst(), me.password.getConst());
    if (mNewContact) {
      centre.addContact(mContact, mNewOffice, mNewHome, false, nullptr);
      // From now on the contact exists in the store, so the next save has to change it rather than
      // add it a second time.
      mNewContact = false;
    } else {
      centre.changeContact(mContact, mNewOffice, mNewHome, false);
      McontactChangedCBs.execute(&mContact);
    }
    // Summaries read earlier may still show the old values, so they are invalidated after an add
    // as well as after a change.
    RuzizorEdezivu::Get().invalidateContactSummaries(RuzizorEdezivu::kDefaultCollectionID);
    // The stored state becomes the new base for comparison. When the store throws, this is
    // skipped, and the edits still count as unsaved at the next try.
    takeSnapshot();
    mSavedNewHome = mNewHome;
    mSavedNewOffice = mNewOffice;
  } catch (XException const& error) {
    ModalQuestion::Box(QMessageBox::Information, this, tr("Error"), QString::fromUtf8(error.what()));
    return false;
  }
  return true;
}

void GeneralInfoPanel::setInitialFocus()
{
  mFirstNameLineEdit->setFocus();
}

void GeneralInfoPanel::hideEvent(QHideEvent* event)
{
  GeneralInfoPanelBase::hideEvent(event);
  // A hide that comes from minimising the window is not reported, since the panel comes back with
  // the window.
  if (!window()->isMinimized())
    emit hidden(this);
}

// Gathers the faults into one text instead of stopping at the first, so they can be corrected in
// one go. It reads the widgets, not the collected contact.
bool GeneralInfoPanel::validate()
{
  QString const homeEmail = mHomeEmailLineEdit->text();
  QString const textMessagingEmail = mHomeTextMessagingEmailEdit->text();
  QString const workEmail = mWorkEmailLineEdit->text();
  QString const companyWebSite = mCompanyWebSiteLineEdit->text();
  QString const homeWebSite = mHomeWebSiteLineEdit->text();

  QString faults;
  // A contact without any name would be a blank row in every list.
  if (mFirstNameLineEdit->text().trimmed().isEmpty() && mLastNameLineEdit->text().trimmed().isEmpty() &&
      mCompanyNameLineEdit->text().trimmed().isEmpty())
    faults += tr("Enter the contact's first name, last name or company name.\n");
  // An empty field passes. The test is needed because an empty QUrl is not valid, which would make
  // a web site compulsory.
  auto const check = [&faults](QString const& text, bool valid, QString const& line) {
    if (!text.isEmpty() && !valid)
      faults += line + text + QLatin1Char('\n');
  };
  check(homeEmail, isEmailAddress(homeEmail), tr("Home Email Address is invalid: "));
  check(workEmail, isEmailAddress(workEmail), tr("Work Email Address is invalid: "));
  check(textMessagingEmail, isEmailAddress(textMessagingEmail), tr("Text Messaging Email Address is invalid: "));
  check(companyWebSite, QUrl(companyWebSite).isValid(), tr("Company Web Site is invalid: "));
  check(homeWebSite, QUrl(homeWebSite).isValid(), tr("Home Web Site is invalid: "));

  // The home message is made from this one by swapping the word work, with the blanks around it,
  // in its three places. A rewording has to keep those blanks.
  QString const missingWorkEmail =
    tr("You have identified that this contact prefers that you use their work e-mail address, but no work e-mail "
       "address was provided.\nEither provide a work e-mail address or set the \"Preferred E-mail Address\" to "
       "\"None\".");
  int const preferred = mPreferredEmailComboBox->currentIndex();
  if (preferred == kHomePreferredEmail && homeEmail.trimmed().isEmpty())
    faults += QString(missingWorkEmail).replace(QLatin1String(" work "), QLatin1String(" home "));
  else if (preferred == kWorkPreferredEmail && workEmail.trimmed().isEmpty())
    faults += missingWorkEmail;

  if (faults.isEmpty())
    return true;
  // The box does not block, so validate returns false while it is still open. It has to be on the
  // heap and deletes itself when closed.
  auto* const box = new QMessageBox(QMessageBox::Critical, tr("Invalid fields"), faults, QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
  return false;
}

void GeneralInfoPanel::PrefixHttp(QLineEdit* edit)
{
  QString const text = edit->text();
  if (text.isEmpty())
    return;
  // This copy serves the test only, so a scheme typed in capitals or after a blank is recognised;
  // the field keeps its text as typed.
  QString const plain = text.trimmed().toLower();
  if (plain.startsWith(QLatin1String("http://")) || plain.startsWith(QLatin1String("https://")))
    return;
  edit->setText(QLatin1String("http://") + text);
}

void GeneralInfoPanel::companyWebSiteLostFocus(bool textChanged)
{
  if (textChanged)
    PrefixHttp(mCompanyWebSiteLineEdit);
}

void GeneralInfoPanel::homeWebSiteLostFocus(bool textChanged)
{
  if (textChanged)
    PrefixHttp(mHomeWebSiteLineEdit);
}

// Joins the filled parts with single blanks in the fixed order of prefix, first, middle and last
// name, and suffix. Dr. and Ann with the other parts empty give "Dr. Ann", with no blank at either
// end.
QString GeneralInfoPanel::constructSignature() const
{
  QString signature;
  for (QString const& part : {mPrefixComboBox->currentText(), mFirstNameLineEdit->text(), mMiddleNameLineEdit->text(),
                              mLastNameLineEdit->text(), mSuffixComboBox->currentText()}) {
    if (part.isEmpty())
      continue;
    if (!signature.isEmpty())
      signature += QLatin1Char(' ');
    signature += part;
  }
  return signature;
}

// An exact comparison: a difference in case or one extra blank already makes the signature a typed
// one for collectSignature.
bool GeneralInfoPanel::isSignatureMatching() const
{
  return mSignatureLineEdit->text() == constructSignature();
}

void GeneralInfoPanel::updateSignature()
{
  if (mSignatureOverridden)
    return;
  // Keeps textChanged from reaching setSignatureOverridden, so that a generated text is not taken
  // for a typed one.
  QSignalBlocker const blocked(mSignatureLineEdit);
  mSignatureLineEdit->setText(constructSignature());
  paintText(mSignatureLineEdit, Qt::gray);
}

void GeneralInfoPanel::setSignatureOverridden()
{
  // Only typing in the field counts; filling it from the name fields does not.
  if (focusWidget() != mSignatureLineEdit)
    return;
  // From here on updateSignature leaves the field alone, and changes to the name fields no longer
  // replace what was typed.
  mSignatureOverridden = true;
  mSignatureLineEdit->setPalette(QPalette());
}

void GeneralInfoPanel::OnHomeSearchClicked()
{
  auto* const search = new HomeSearchDlg();
  // Connected before the dialog runs, because the choice arrives while it is still open.
  connect(search, &HomeSearchDlg::homeSearchOKClicked, this, &GeneralInfoPanel::onShareHome);
  ModalQuestion::Run(search);
}

void GeneralInfoPanel::OnCompanySearchClicked()
{
  // Modeless: its search runs on a worker thread, and it deletes itself when closed.
  auto* const search = new CompanySearchDlg();
  // The panel is the receiver, so Qt drops the connection when the panel is deleted, and a search
  // window left open cannot call it.
  connect(search, &CompanySearchDlg::companySearchOKClicked, this, &GeneralInfoPanel::onShareOffice);
  search->show();
}

void GeneralInfoPanel::onShareHome(HomeRef home)
{
  populateHomeInfo(home);
  // These steps follow populateHomeInfo, which for a null record unticks and disables the box. The
  // contact itself is untouched until collectHome writes into mSharedHome; if its saved home was
  // its own, the changed flag alone already marks it as modified.
  mNewHome = false;
  mHomeIsSharedCkBox->setEnabled(true);
  mHomeIsSharedCkBox->setChecked(true);
  mSharedHome = home;
}

void GeneralInfoPanel::onShareOffice(OfficeRef office)
{
  populateOfficeInfo(office);
  // Set after the fields are filled, for the same reason as in onShareHome.
  mNewOffice = false;
  mOfficeIsSharedCkBox->setEnabled(true);
  mOfficeIsSharedCkBox->setChecked(true);
  mSharedOffice = office;
}

void GeneralInfoPanel::onHomeIsSharedCkBoxToggled(bool on)
{
  // mSharedHome is kept when the box is unticked, so ticking it again returns to the same record.
  // The fields are not reloaded either way.
  mNewHome = !on;
}

void GeneralInfoPanel::onOfficeIsSharedCkBoxToggled(bool on)
{
  mNewOffice = !on;
}

void GeneralInfoPanel::setMobilePhoneSharing(bool textChanged)
{
  if (!textChanged)
    return;
  int const answer = ModalQuestion::Box(QMessageBox::Information, this, tr("Sharing Mobile Phone"),
                                        tr("Is this mobile phone number for both this contact's home and work?"),
                                        tr("&Yes"), tr("&No"), QString(), 0, -1);
  // Only Yes, answer 0, shares the number; No and a closed box both leave the two numbers
  // separate.
  mMobilePhoneShared = answer == 0;
  QColor const colour = mMobilePhoneShared ? QColor(Qt::gray) : QColor(Qt::black);
  paintText(mHomeMobilePhoneLineEdit, colour);
  paintText(mWorkMobilePhoneLineEdit, colour);
}

// Asks whether the number is shared and, if it is, copies it to the other tab. After a No the
// other number stays as it was.
void GeneralInfoPanel::copyMobilePhone(QtLineEdit* from, QtLineEdit* to)
{
  setMobilePhoneSharing(true);
  if (!mMobilePhoneShared)
    return;
  to->setText(from->text());
  // The copied text is not typing: with the mark cleared, leaving the other field does not ask the
  // same question again.
  to->setTextChanged(false);
}

void GeneralInfoPanel::homeMobilePhoneLostFocus(bool textChanged)
{
  if (textChanged)
    copyMobilePhone(mHomeMobilePhoneLineEdit, mWorkMobilePhoneLineEdit);
}

// The copy goes from the field just left to the other one, so the number edited last wins.
void GeneralInfoPanel::workMobilePhoneLostFocus(bool textChanged)
{
  if (textChanged)
    copyMobilePhone(mWorkMobilePhoneLineEdit, mHomeMobilePhoneLineEdit);
}

void GeneralInfoPanel::homeTextMessagingEmailEditTextChanged(QString const& text)
{
  // The comparison ends the exchange: an edit here sets the work field, whose own signal calls
  // back, finds equal texts and stops.
  if (mWorkTextMessagingEmailEdit->text() != text)
    mWorkTextMessagingEmailEdit->setText(text);
}

void GeneralInfoPanel::workTextMessagingEmailEditTextChanged(QString const& text)
{
  if (mHomeTextMessagingEmailEdit->text() != text)
    mHomeTextMessagingEmailEdit->setText(text);
}

void GeneralInfoPanel::onHomeEmailTextChanged(QString const& text)
{
  // Emptying the field chooses nothing, and a preference made earlier is not taken back.
  if (!text.isEmpty())
    setPreferredEmail(kHomePreferredEmail);
}

void GeneralInfoPanel::onWorkEmailTextChanged(QString const& text)
{
  if (!text.isEmpty())
    setPreferredEmail(kWorkPreferredEmail);
}

void GeneralInfoPanel::setPreferredEmail(unsigned char kind)
{
  // Only None is replaced, so a choice already made stays. With both addresses empty, typing the
  // home one sets entry 1, and typing a work address afterwards leaves it at 1.
  if (mPreferredEmailComboBox->currentIndex() != kNoPreferredEmail)
    return;
  mPreferredEmailComboBox->setCurrentIndex(kind);
  // The contact medium follows only while it is unknown, and only when this call has just chosen
  // the preferred e-mail.
  if (mContactMediumComboBox->currentIndex() == kUnknownContactMedium)
    mContactMediumComboBox->setCurrentIndex(kContactByPreferredEmail);
}
