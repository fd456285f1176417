// GeneralInfoPanel: the sticky label that follows the typing, the label colour, the account
// executive, the reset of the contact's client-site password and the "Other" page.
#include "contacts/GeneralInfoPanel.h"

#include "contacts/AccountExecutiveDlg.h"
#include "contacts/ContactRequestMessages.h"

#include "composerdata/VevoruvAPI.h"
#include "controls/QtColor.h"
#include "controls/QtErrorEvent.h"
#include "documents/contactdialogs/StickyLabelEditorDlg.h"
#include "documents/transfer/MemberIdentity.h"
#include "documents/window/DigitalFileDlg.h"
#include "messenger/SendDlgsHandler.h"
#include "messengerdata/Outbox.h"
#include "network/HTMLcontent.h"
#include "network/PConnection.h"
#include "network/RichHTTPexception.h"
#include "objectwidgets/SmartEvent.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/ContactSummary.h"
#include "officedata/contacts/Office.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSetManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>

int GeneralInfoPanel::MlastPageIndex = 0;

// ---- The sticky label ------------------------------------------------------------------------------

void GeneralInfoPanel::PaintStickyLabel(QWidget* label, QWidget* button, QColor const& color)
{
  for (QWidget* widget : {label, button}) {
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), color);
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    widget->setPalette(palette);
  }
}

void GeneralInfoPanel::setLabelColor(QColor const& color)
{
  PaintStickyLabel(mStickyLabel, mEditStickyLabel, color);
}

QColor GeneralInfoPanel::defaultLabelColor()
{
  return QColor(StickyLabelEditorDlg::GetDefaultOption(StickyLabelEditorDlg::kStickyLabelColor));
}

QColor GeneralInfoPanel::getStickyLabelColor() const
{
  return mStickyLabel->palette().color(mStickyLabel->backgroundRole());
}

void GeneralInfoPanel::storeLabelColor(xcptref<Contact> const& contact) const
{
  QtColor const shown(getStickyLabelColor());
  // A contact without a colour of its own keeps none while its label shows the default.
  if (mUseDefaultLabelColor && shown.getValue() == QtColor(defaultLabelColor()).getValue())
    return;
  modify(contact)->setColor(shown.getValue());
}

void GeneralInfoPanel::readLabelFormats()
{
  mStickyLabelFormat = StickyLabelEditorDlg::GetOption(StickyLabelEditorDlg::kStickyLabelFormat, true);
  mTooltipFormat = StickyLabelEditorDlg::GetOption(StickyLabelEditorDlg::kTooltipFormat, true);
}

void GeneralInfoPanel::setupStickyLabelUpdate()
{
  for (QLineEdit* edit :
       {mNicknameLineEdit, mClientIDLineEdit, mSSNTINLineEdit, mFirstNameLineEdit, mLastNameLineEdit,
        mSignatureLineEdit, mMiddleNameLineEdit, mSalutationStyleLineEdit, mHomePhoneLineEdit, mHomeCityLineEdit,
        mHomeZipLineEdit, mHomeAddress2LineEdit, mHomeAddress1LineEdit, mHomeEmailLineEdit,
        static_cast<QLineEdit*>(mHomeMobilePhoneLineEdit), static_cast<QLineEdit*>(mHomeWebSiteLineEdit),
        mCompanyNameLineEdit, mCompanyAddress1LineEdit, mCompanyAddress2LineEdit, mCompanyCityLineEdit,
        mCompanyZipLineEdit, mCompanyFaxLineEdit, static_cast<QLineEdit*>(mCompanyWebSiteLineEdit),
        mJobTitleLineEdit, mWorkPhoneLineEdit, mWorkPhoneExtLineEdit,
        static_cast<QLineEdit*>(mWorkMobilePhoneLineEdit), mWorkEmailLineEdit})
    connect(edit, &QLineEdit::textChanged, this, &GeneralInfoPanel::onTextChanged);
  // Only an editable combo reports typed text: the prefix, the suffix and the contact type.
  for (QComboBox* box : {mHomeStateComboBox, mCompanyStateComboBox, mHomeTimeZoneComboBox,
                         mPreferredAddressComboBox, mContactTypeComboBox, mPreferredEmailComboBox,
                         mContactMediumComboBox, mSuffixComboBox, mPrefixComboBox, mCompanyTimeZoneComboBox})
    if (box->isEditable())
      connect(box, &QComboBox::editTextChanged, this, &GeneralInfoPanel::onTextChanged);
}

void GeneralInfoPanel::onTextChanged()
{
  if (mInitialized)
    updateStickyLabel();
}

QString GeneralInfoPanel::addressText(QLineEdit const* line1, QLineEdit const* line2, QLineEdit const* city,
                                      QComboBox const* state, QLineEdit const* zip)
{
  QString text = line1->text();
  if (!line2->text().isEmpty())
    text += QLatin1Char('\n') + line2->text();
  // The last line stays also when its parts are empty.
  return text + QLatin1Char('\n') + city->text() + QStringLiteral(", ") + state->currentText() +
         QLatin1Char(' ') + zip->text();
}

QString GeneralInfoPanel::getContactField(QString const& name) const
{
  struct Field
  {
    char const* name;
    QLineEdit const* edit;
  };
  Field const plainFields[] = {
    {Contact::kClientID, mClientIDLineEdit},
    {Contact::kFirstName, mFirstNameLineEdit},
    {Contact::kHomeEmail, mHomeEmailLineEdit},
    {Contact::kHomeMobilePhone, mHomeMobilePhoneLineEdit},
    {Contact::kHomeWebSite, mHomeWebSiteLineEdit},
    {Contact::kJobTitle, mJobTitleLineEdit},
    {Contact::kLastName, mLastNameLineEdit},
    {Contact::kMiddleName, mMiddleNameLineEdit},
    {Contact::kNickname, mNicknameLineEdit},
    {Contact::kSalutationStyle, mSalutationStyleLineEdit},
    {Contact::kSignature, mSignatureLineEdit},
    {Contact::kSSNTIN, mSSNTINLineEdit},
    {Contact::kWorkEmail, mWorkEmailLineEdit},
    {Contact::kWorkMobilePhone, mWorkMobilePhoneLineEdit},
    {Office::kCompanyName, mCompanyNameLineEdit},
    {Contact::kOfficeFaxNumber, mCompanyFaxLineEdit},
    {Contact::kCompanyWebSite, mCompanyWebSiteLineEdit},
    {Contact::kHomePhoneNumber, mHomePhoneLineEdit},
  };
  for (Field const& field : plainFields)
    if (name == QLatin1String(field.name))
      return field.edit->text();
  if (name == QLatin1String(Contact::kPrefix))
    return mPrefixComboBox->currentText();
  if (name == QLatin1String(Contact::kSuffix))
    return mSuffixComboBox->currentText();
  if (name == QLatin1String(Contact::kWorkPhoneNumber)) {
    QString const extension = mWorkPhoneExtLineEdit->text();
    return extension.isEmpty() ? mWorkPhoneLineEdit->text()
                               : mWorkPhoneLineEdit->text() + QStringLiteral(" ext ") + extension;
  }
  if (name == QLatin1String(Contact::kOfficeAddress))
    return addressText(mCompanyAddress1LineEdit, mCompanyAddress2LineEdit, mCompanyCityLineEdit,
                       mCompanyStateComboBox, mCompanyZipLineEdit);
  if (name == QLatin1String(Contact::kHomeAddress))
    return addressText(mHomeAddress1LineEdit, mHomeAddress2LineEdit, mHomeCityLineEdit, mHomeStateComboBox,
                       mHomeZipLineEdit);
  return name;
}

QString GeneralInfoPanel::displayedText(QString const& format) const
{
  return StickyLabelEditorDlg::DisplayedText(format, [this](QString const& name) { return getContactField(name); });
}

void GeneralInfoPanel::updateStickyLabel()
{
  mStickyTextEdit->setPlainText(displayedText(mStickyLabelFormat));
  mStickyTextEdit->setToolTip(displayedText(mTooltipFormat));
}

void GeneralInfoPanel::updateStickyLabelAndColor(QColor color, bool colorChanged)
{
  if (colorChanged)
    setLabelColor(color);
  readLabelFormats();
  updateStickyLabel();
}

void GeneralInfoPanel::OnStickyLabelClicked()
{
  // The editor previews the label of the contact as typed so far.
  collectData();
  // One editor a click, gone with its answer; the panel may go while it runs.
  QPointer<StickyLabelEditorDlg> const editor = new StickyLabelEditorDlg(mContact, this, nullptr, false, {});
  connect(editor, &StickyLabelEditorDlg::stickyLabelChanged, this, &GeneralInfoPanel::updateStickyLabelAndColor);
  ModalQuestion::Run(editor);
  delete editor;
}

GeneralInfoPanel::CallBackMethod GeneralInfoPanel::stickyLabelCallBack()
{
  return static_cast<CallBackMethod>(&GeneralInfoPanel::onStickyLabelChanged);
}

void GeneralInfoPanel::onStickyLabelChanged(void const*)
{
  QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kStickyLabelUpdatedEvent)));
}

// ---- The account executive ---------------------------------------------------------------------------

void GeneralInfoPanel::loadAccountExecutive()
{
  // Until the contact centre names him, the executive is the one the contact carries: an OK before
  // the answer keeps him.
  xcptref<SmartObject> const stored(mContact);
  mAccountExecutive->setText(tr("none"));
  mAccountExecutiveID = stored->getXString(Contact::kAccountExecutiveID, "");
  mAccountExecutiveNotifyOfPost = stored->getBoolean(Contact::kAccountExecutiveNotifyOfPost, false);
  mAccountExecutiveNotifyOfView = stored->getBoolean(Contact::kAccountExecutiveNotifyOfView, false);
  XString id;
  mContact->getName(id);
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<GetAccountExecutiveMessage> const message(new GetAccountExecutiveMessage(this, kAccountExecutiveEvent));
  {
    xcptref<GetAccountExecutiveMessage>::WriteAccess const write(message);
    write->addressToSelf();
    write->setContactID(id.getConst());
  }
  Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
}

void GeneralInfoPanel::populateAccountExecutiveInfo(xcptref<ContactSummary> summary)
{
  if (summary.isNull())
    return;
  mAccountExecutive->setText(QString::fromUtf8(summary->getFormattedName().getConst()));
  mAccountExecutiveID = summary->getContactID();
  mAccountExecutiveNotifyOfPost = summary->getBoolean(Contact::kAccountExecutiveNotifyOfPost, false);
  mAccountExecutiveNotifyOfView = summary->getBoolean(Contact::kAccountExecutiveNotifyOfView, false);
}

void GeneralInfoPanel::accountExecutiveButtonClicked()
{
  auto* const chooser = new AccountExecutiveDlg(mAccountExecutiveID.getConst());
  chooser->setAttribute(Qt::WA_DeleteOnClose, false);
  chooser->mCurrentAccountExecutive->setText(mAccountExecutive->text());
  chooser->mPCSpost->setChecked(mAccountExecutiveNotifyOfPost);
  chooser->mPCSview->setChecked(mAccountExecutiveNotifyOfView);
  if (ModalQuestion::Run(chooser) == QDialog::Accepted) {
    mAccountExecutiveChanged = true;
    mAccountExecutiveID = chooser->mExecutiveContactID;
    mAccountExecutive->setText(mAccountExecutiveID.isEmpty() ? tr("none") : QString::fromUtf8(chooser->mExecutiveName.getConst()));
    mAccountExecutiveNotifyOfPost = chooser->mPCSpost->isChecked();
    mAccountExecutiveNotifyOfView = chooser->mPCSview->isChecked();
  }
  delete chooser;
}

void GeneralInfoPanel::storeAccountExecutiveInfo(xcptref<Contact> const& contact)
{
  xcptref<SmartObject> const object(contact);
  if (mAccountExecutiveID.isEmpty()) {
    for (char const* name : {Contact::kAccountExecutiveID, Contact::kAccountExecutiveNotifyOfPost,
                             Contact::kAccountExecutiveNotifyOfView})
      modify(object)->deleteChild(name);
    return;
  }
  modify(object)->setValue(Contact::kAccountExecutiveID, mAccountExecutiveID.getConst());
  // The notification choices exist only while they are on.
  for (auto const& [name, on] : {std::pair{Contact::kAccountExecutiveNotifyOfPost, mAccountExecutiveNotifyOfPost},
                                 std::pair{Contact::kAccountExecutiveNotifyOfView, mAccountExecutiveNotifyOfView}}) {
    if (on)
      modify(object)->setValue(name, true);
    else
      modify(object)->deleteChild(name);
  }
}

// ---- The client-site password ------------------------------------------------------------------------

void GeneralInfoPanel::resetPCSpassword()
{
  if (mContactSnapshot.isNull())
    throw RichHTTPexception(PConnection::k400badRequest,
                            "<html><body>You cannot reset the password of a contact that doesn't exist yet.</body></html>");
  int const answer = ModalQuestion::RichBox(
    QMessageBox::Question, this, tr("Reset PCS Password?"),
    tr("<html><body><b>You are about to reset this contact's Private Client Site password.</b><p>Are you sure that "
       "you want to proceed?</body></html>"),
    tr("&Yes"), tr("&No"), QString(), 0, 1);
  if (answer != 0)
    return;
  mResetPCSpasswordButton->setEnabled(false);
  XString id;
  mContactSnapshot->getName(id);
  SmartTransaction making(SkillSetManager::GetDB());
  xcptref<ResetPCSpasswordMessage> const message(new ResetPCSpasswordMessage(id.getConst(), this, kPasswordResetEvent));
  modify(message)->addressToSelf();
  mResetRequestName = Outbox::Get().saveMessageToOutbox(xcptref<Message>(message));
}

void GeneralInfoPanel::handlePCSpasswordReset()
{
  mResetPCSpasswordButton->setEnabled(true);
  mResetRequestName = XString();
  int const answer = ModalQuestion::RichBox(
    QMessageBox::Information, this, tr("PCS password reset!"),
    tr("<html><body>This contact's Private Client Site (PCS) password has been reset.  The next time they login to "
       "their PCS, they'll be prompted to set their password and security questions.<p>The contact no longer has "
       "access to their PCS until they receive a new invitation.  Would you like to send that now?</body><html>"),
    tr("&Yes"), tr("&No"), QString(), 0, 1);
  if (answer == 1 || !SendDlgsHandler::IsInitialized() || mContactSnapshot.isNull())
    return;
  xcptref<Contact> const saved(mContactSnapshot);
  XString const email = saved->getEmail();
  XString const firstName = saved->getFirstName();
  XString const member = saved->getMember();
  MemberIdentity const me;
  XString const invitation =
    DigitalFileDlg::GetPrivateClientSiteInstructions(me.db, member.getConst(), firstName.getConst());
  SendDlgsHandler::Get().createSendWindow(me.member.getConst(), email.getConst(), nullptr, invitation.getConst(), true,
                                          DigitalFileDlg::kEmailPreferenceMsg);
}

// ---- Events ------------------------------------------------------------------------------------------

bool GeneralInfoPanel::event(QEvent* event)
{
  switch (int(event->type())) {
  case kRequestFailedEvent:
    mResetRequestName = XString();
    mResetPCSpasswordButton->setEnabled(true);
    if (auto* const error = dynamic_cast<QtErrorEvent*>(event))
      error->showYourself();
    break;
  case kPasswordResetEvent:
    handlePCSpasswordReset();
    break;
  case kStickyLabelUpdatedEvent:
    updateStickyLabelAndColor(QColor(), false);
    return true;
  case kAccountExecutiveEvent:
    if (auto* const answer = dynamic_cast<SmartEvent*>(event)) {
      xcptref<SmartObject> const object = answer->getObjectRef();
      SmartHammer const hammer(object);
      populateAccountExecutiveInfo(xcptref<ContactSummary>(object));
    }
    break;
  default:
    break;
  }
  return GeneralInfoPanelBase::event(event);
}

// ---- The "Other" page --------------------------------------------------------------------------------

void GeneralInfoPanel::onTabWidgetCurrentChanged(QWidget*)
{
  int const page = mTabWidget->currentIndex();
  if (page != kOtherPage) {
    MlastPageIndex = page;
    return;
  }
  // The page never stays shown, whatever the opening did.
  struct BackToLastPage
  {
    QTabWidget* tabs;
    ~BackToLastPage()
    {
      QSignalBlocker const quiet(tabs);
      tabs->setCurrentIndex(MlastPageIndex);
    }
  } const back{mTabWidget};
  // A contact not saved yet has no page of its own.
  if (!mContact.isNull() && !mNewContact)
    openCustomDataPage();
}

void GeneralInfoPanel::openCustomDataPage()
{
  XString id;
  mContact->getName(id);
  MemberIdentity const me;
  VevoruvAPI composer(me.db, me.member.getConst(), me.password.getConst());
  // The address is the service's own (http or https; the browser opener refuses any other) and
  // carries the member's session identifier, as the page requires: it goes to the browser and is
  // never logged.
  HTMLcontent::OpenPageInBrowser(composer.getContactCustomDataURL(id.getConst()).getConst());
}
