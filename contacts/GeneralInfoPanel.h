#pragma once
// The General tab of a contact: moves a working copy of the contact into the form's widgets,
// collects the widgets back into a contact, tells whether anything changed since the contact was
// loaded or last saved, and sends it to the contact centre (added when the panel began without a
// contact, changed otherwise).
//
// The panel owns its working contact and a deep copy taken at load and after each successful
// save: both are shattered when the panel is destroyed or given another contact, so a caller
// hands in a working copy and keeps its own reference when it needs the contact afterwards.
//
// A text field shows its stored value whole, also one past the form's limit, which holds for what
// is typed. A stored value that a widget cannot show in full (a prefix or suffix past the box's
// limit, a state outside the list, a birth date that is no date, a time zone past the last one) is
// kept: while the widget still shows what it was filled with, collecting writes the stored value
// back unchanged. An enumeration number outside its list shows and is collected as the first
// entry, since a record with an unlabelled number cannot be sent.
//
// Custom events: 1000 a failed request of the panel, 1001 the contact's client-site password was
// reset, 1002 the member's label formats changed (posted from any thread), 1003 the contact's
// account executive arrived.
#include "contacts/AddressRefs.h"
#include "contacts/GeneralInfoPanelBase.h"

#include "objects/model/xcptref.h"
#include "officedata/contacts/Contact.h"
#include "utility/XString.h"

#include <QColor>
#include <QHash>
#include <QString>

#include <cstdint>

class CallBacks;
class ContactSummary;
class QComboBox;
class QHideEvent;
class QLineEdit;
class QtLineEdit;
class QVBoxLayout;
class SmartObject;

class GeneralInfoPanel : public GeneralInfoPanelBase
{
  Q_OBJECT

public:
  // Run after a changed contact was sent; the argument is the address of the panel's working
  // contact reference (xcptref<Contact> const*).
  static CallBacks McontactChangedCBs;

  static constexpr int kRequestFailedEvent = 1000;
  static constexpr int kPasswordResetEvent = 1001;
  static constexpr int kStickyLabelUpdatedEvent = 1002;
  static constexpr int kAccountExecutiveEvent = 1003;
  // The index of the "Other" page, which opens the contact's custom-data page in the browser.
  static constexpr int kOtherPage = 2;

  // With initialize the panel shows contact at once; without, it waits for setContact. A null
  // contact makes a panel for a new contact.
  GeneralInfoPanel(xcptref<Contact>& contact, bool initialize, QWidget* parent = nullptr,
                   char const* name = nullptr, Qt::WindowFlags fl = {});
  ~GeneralInfoPanel() override;

  // Shatters the current contact and its copy, then shows this one.
  void setContact(xcptref<Contact> contact);
  // The working contact; null before one was given or made.
  xcptref<Contact> getContactRef() const { return mContact; }

  void populateData();
  // Without a record the group's fields are emptied.
  void populateHomeInfo(xcptref<Home> home);
  void populateOfficeInfo(xcptref<Office> office);

  // Collects into the working contact, made first when there is none.
  bool collectData();
  // Writes every widget into contact.
  bool collectData(xcptref<Contact> contact);
  // Collects, then compares with the copy taken at load or at the last save.
  bool isModified();

  // Shows the executive's name and takes his identifier and notification choices; a null summary
  // changes nothing.
  void populateAccountExecutiveInfo(xcptref<ContactSummary> summary);
  // The background colour of the label.
  QColor getStickyLabelColor() const;
  // Gives a label and its edit button the colour as background.
  static void PaintStickyLabel(QWidget* label, QWidget* button, QColor const& color);

  bool event(QEvent* event) override;

  // The left column of the preference band, for the info plug-ins' widgets.
  QVBoxLayout* leftLayout() const { return layout31; }
  void setInitialFocus();

  // The object's text value name shown in the box, whole.
  void setLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* name);

  // Puts "http://" in front of a web address that starts with neither "http://" nor "https://"
  // (letter case and surrounding blanks ignored in the test, the text itself kept as typed).
  static void PrefixHttp(QLineEdit* edit);

signals:
  void hidden(GeneralInfoPanel* panel);

public slots:
  // Sends the contact when it was modified. False, with nothing sent and the edits kept, when the
  // fields are invalid (after the "Invalid fields" box), when the member cancels the signature
  // question, or when the contact centre refused it (after the "Error" box).
  virtual bool save();
  // The same, collecting once: modified tells whether the collected contact differed from the one
  // loaded or last saved (the contact window's OK logs an update by it).
  bool saveReportingChange(bool& modified);

  // The signature, the address searches and sharing, the mobile number, the text-messaging pair
  // and the preferred e-mail: what acts while the member types.
  virtual void updateSignature();
  virtual void setSignatureOverridden();
  void OnHomeSearchClicked() override;
  void OnCompanySearchClicked() override;
  virtual void onShareHome(HomeRef home);
  virtual void onShareOffice(OfficeRef office);
  void onHomeIsSharedCkBoxToggled(bool on) override;
  void onOfficeIsSharedCkBoxToggled(bool on) override;
  virtual void homeMobilePhoneLostFocus(bool textChanged);
  virtual void workMobilePhoneLostFocus(bool textChanged);
  virtual void setMobilePhoneSharing(bool textChanged);
  void homeTextMessagingEmailEditTextChanged(QString const& text) override;
  void workTextMessagingEmailEditTextChanged(QString const& text) override;
  virtual void onHomeEmailTextChanged(QString const& text);
  virtual void onWorkEmailTextChanged(QString const& text);
  virtual void companyWebSiteLostFocus(bool textChanged);
  virtual void homeWebSiteLostFocus(bool textChanged);

  // The label, the account executive, the client-site password and the "Other" page.
  virtual void updateStickyLabel();
  // Takes color as the label's colour when colorChanged, then re-reads the member's formats.
  virtual void updateStickyLabelAndColor(QColor color, bool colorChanged);
  virtual void onTextChanged();
  void OnStickyLabelClicked() override;
  void accountExecutiveButtonClicked() override;
  // Throws for a contact that was never saved; queues the reset when the member confirms.
  void resetPCSpassword() override;
  // The "Other" page opens the custom-data page and gives its place back to the page shown before.
  void onTabWidgetCurrentChanged(QWidget* page) override;

protected:
  void hideEvent(QHideEvent* event) override;

  // Runs on the thread that fetched the member's contact options: only posts the event.
  void onStickyLabelChanged(void const* argument);
  void setupStickyLabelUpdate();
  // The format with each predefined field's token replaced by what the widgets show.
  QString displayedText(QString const& format) const;
  // What the widgets show for a predefined field; any other name is given back.
  QString getContactField(QString const& name) const;
  void storeAccountExecutiveInfo(xcptref<Contact> const& contact);
  void handlePCSpasswordReset();

  // Checks the e-mail and web addresses and the preferred e-mail; shows every fault at once in
  // the "Invalid fields" box.
  bool validate();
  // The prefix, first, middle and last names and the suffix, joined by blanks.
  QString constructSignature() const;
  bool isSignatureMatching() const;
  // Chooses the kind (1 home, 3 work) while no preferred e-mail is chosen.
  void setPreferredEmail(unsigned char kind);

  void storeLineEditText(QLineEdit* edit, xcptref<SmartObject> object, char const* name);
  void setComboBoxIndex(QComboBox* box, xcptref<SmartObject> object, char const* name);

private:
  // What a widget was filled with when that differs from the stored value.
  struct KeptValue
  {
    QString shown;
    QString storedText;
    int shownIndex = 0;
    uint32_t storedNumber = 0;
  };

  void init();
  void connectRules();
  void setLabelColor(QColor const& color);
  // The colour of the member's firm for labels of contacts without one of their own.
  static QColor defaultLabelColor();
  void readLabelFormats();
  // Shows the executive the contact carries and asks the contact centre for his name.
  void loadAccountExecutive();
  void storeLabelColor(xcptref<Contact> const& contact) const;
  // The address lines, then the city, state and zip line, of a home or an office.
  static QString addressText(QLineEdit const* line1, QLineEdit const* line2, QLineEdit const* city,
                             QComboBox const* state, QLineEdit const* zip);
  void openCustomDataPage();
  using CallBackMethod = void (XObject::*)(void const*);
  static CallBackMethod stickyLabelCallBack();
  // Stores the signature: generated, as typed, or as the member answers; false when he cancels.
  bool collectSignature(xcptref<Contact> const& contact);
  // Whether the collected contact differs from the one loaded or last saved.
  bool differsFromSnapshot() const;
  void copyMobilePhone(QtLineEdit* from, QtLineEdit* to);
  void takeSnapshot();
  void dropContact();
  void clearHomeFields();
  void clearOfficeFields();
  // At the first entry, which stands for no stored value.
  bool isUnsetChoice(QComboBox const* box) const;
  bool isHomeFieldsEmpty() const;
  bool isOfficeFieldsEmpty() const;
  void collectHome(xcptref<Contact> const& contact);
  void collectOffice(xcptref<Contact> const& contact);

  void setComboText(QComboBox* box, xcptref<SmartObject> const& object, char const* name);
  void setTimeZone(QComboBox* box, xcptref<Address> const& address);
  void setBirthDate(uint32_t ymd);
  // The text to store for a widget that shows text: the stored value it could not show in full
  // while it still shows what it was filled with, else what it shows.
  QString textToStore(QWidget const* widget, QString const& shown) const;
  // The same for a widget that shows a number or an index.
  uint32_t numberToStore(QWidget const* widget, int shown, uint32_t fromWidget) const;
  void storeText(QString const& text, xcptref<SmartObject> const& object, char const* name);
  void storeComboText(QComboBox* box, xcptref<SmartObject> const& object, char const* name);
  void storeComboIndex(QComboBox* box, xcptref<SmartObject> const& object, char const* name);
  void storeTimeZone(QComboBox* box, xcptref<Address> const& address);
  uint32_t collectedBirthDate() const;

  xcptref<Contact> mContact;
  xcptref<SmartObject> mContactSnapshot;
  bool mNewContact = true;
  bool mNewHome = true;
  bool mSavedNewHome = true;
  bool mNewOffice = true;
  bool mSavedNewOffice = true;
  xcptref<Home> mSharedHome;
  xcptref<Office> mSharedOffice;
  bool mSignatureOverridden = false;
  bool mMobilePhoneShared = false;
  QHash<QWidget const*, KeptValue> mKeptValues;

  bool mInitialized = false;
  bool mUseDefaultLabelColor = true;
  QString mStickyLabelFormat;
  QString mTooltipFormat;
  XString mAccountExecutiveID;
  bool mAccountExecutiveChanged = false;
  bool mAccountExecutiveNotifyOfPost = false;
  bool mAccountExecutiveNotifyOfView = false;
  // The outbox name of the queued password reset; empty while none is pending.
  XString mResetRequestName;
  // The page of the address tabs shown last, in every panel of the program.
  static int MlastPageIndex;
};
