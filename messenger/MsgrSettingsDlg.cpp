#include "messenger/MsgrSettingsDlg.h"

#include "messenger/MessengerHelp.h"
#include "messenger/SignatureDlg.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtLineEdit.h"
#include "messengerdata/Messages.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "messengerdata/PostOfficeBox.h"
#include "messengerdata/SendObjectsMessage.h"
#include "network/HTMLcontent.h"
#include "network/ServerComm.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "profiles/ProtectedPassword.h"
#include "skillsdk/Authenticator.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/SkillSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSystemTrayIcon>

char const* const MsgrSettingsDlg::kAnimation = "Animation";
char const* const MsgrSettingsDlg::kAutoAnimation = "AutoAnimation";
char const* const MsgrSettingsDlg::kBringChatWindowToTop = "BringChatWindowToTop";
char const* const MsgrSettingsDlg::kDisableKeyboard = "DisableKeyboard";
char const* const MsgrSettingsDlg::kIcon = "Icon";
char const* const MsgrSettingsDlg::kMinimizeOnDelete = "MinimizeOnDelete";
char const* const MsgrSettingsDlg::kNewMsgAnimation = "NewMsgAnimation";
char const* const MsgrSettingsDlg::kNotification = "Notification";
char const* const MsgrSettingsDlg::kPlaySound = "PlaySound";
char const* const MsgrSettingsDlg::kPopUp = "PopUp";
char const* const MsgrSettingsDlg::kSetStatusAvailable = "SetStatusAvailable";
char const* const MsgrSettingsDlg::kSignature = "Signature";
char const* const MsgrSettingsDlg::kStoreDeleted = "StoreDeleted";
char const* const MsgrSettingsDlg::kStoreDeletedDays = "StoreDeletedDays";
char const* const MsgrSettingsDlg::kUndelivered = "Undelivered";
char const* const MsgrSettingsDlg::kUse = "Use";
uint8_t const MsgrSettingsDlg::kDefaultDisabledKbdSecs = 3;

namespace
{
uint8_t rowOf(QComboBox const* list)
{
  return uint8_t(list->currentIndex() < 0 ? 0 : list->currentIndex());
}
} // namespace

MsgrSettingsDlg::MsgrSettingsDlg(SmartManager& db, char const* member, QWidget* parent, char const* name, bool modal,
                                 unsigned flags)
  : MsgrSettingsDlgBase(parent, name ? name : "MsgrSettingsDlg", modal, Qt::WindowFlags(flags))
  , mDB(db)
  , mMemberName(member)
{
  Positioner::Restore(this);
  initialize();
}

MsgrSettingsDlg::~MsgrSettingsDlg()
{
  Positioner::Save(this);
}

SmartPath MsgrSettingsDlg::GetOptionPath(char const* member, char const* branch, char const* name)
{
  SmartPath options;
  Messenger::GetOptionsPath(member, options);
  return SmartPath(options, branch, name);
}

SmartPath MsgrSettingsDlg::optionPath(char const* branch, char const* name) const
{
  return GetOptionPath(mMemberName, branch, name);
}

bool MsgrSettingsDlg::NeedAppendSignature(SmartManager& db, char const* member)
{
  return db.getBoolean(GetOptionPath(member, kSignature, kUse), false);
}

bool MsgrSettingsDlg::ShouldBringChatWindowToTop(SmartManager& db, char const* member)
{
  return db.getBoolean(GetOptionPath(member, kBringChatWindowToTop), false);
}

void MsgrSettingsDlg::HideIfMinimizeOnDelete(SmartManager& db, QWidget* widget, char const* member)
{
  if (!widget || !db.getBoolean(GetOptionPath(member, kMinimizeOnDelete), false))
    return;
  for (QWidget* each = widget->parentWidget(); each; each = each->parentWidget()) {
    if (each->objectName() == QLatin1String("VeskofficeDlgBase")) {
      // A hidden window without a notification area would have no way back.
      if (QSystemTrayIcon::isSystemTrayAvailable())
        each->hide();
      else
        each->showMinimized();
      return;
    }
  }
}

void MsgrSettingsDlg::initialize()
{
  QWidget* const hidden[] = {mNewMsgAnimation,           mNotificationAnimation,           mAutoAnimation,
                             mUseSecureConnectionText,   mUseSecureConnectionNever,        mUseSecureConnectionWhenAvailable,
                             mUseSecureConnectionAlways};
  for (QWidget* each : hidden)
    each->hide();
  loadSettings();
  enableWidgets();
}

void MsgrSettingsDlg::loadSettings()
{
  loadNotificationSettings();
  loadMiscSettings();
  loadOutgoingEmailSettings();
}

void MsgrSettingsDlg::loadNotificationSettings()
{
  mNewMsgAnimationPath = optionPath(kNotification, kNewMsgAnimation);
  mAnimationPath = optionPath(kNotification, kAnimation);
  mAutoAnimationPath = optionPath(kNotification, kAutoAnimation);
  mPlaySoundPath = optionPath(kNotification, kPlaySound);
  mIconPath = optionPath(kNotification, kIcon);
  mPopUpPath = optionPath(kNotification, kPopUp);
  mDisableKeyboardPath = optionPath(kNotification, kDisableKeyboard);
  mUndeliveredPath = optionPath(kNotification, kUndelivered);

  mNewMsgAnimation->setChecked(mDB.getBoolean(mNewMsgAnimationPath, true));
  mNotificationAnimation->setCurrentIndex(mDB.getUint8(mAnimationPath, 0));
  mAutoAnimation->setChecked(mDB.getBoolean(mAutoAnimationPath, true));
  mPlaySound->setChecked(mDB.getBoolean(mPlaySoundPath, true));
  mFlashTrayIcon->setChecked(mDB.getBoolean(mIconPath, true));
  mPopUp->setChecked(mDB.getBoolean(mPopUpPath, true));
  mDisableSeconds->setCurrentIndex(mDB.getUint8(mDisableKeyboardPath, kDefaultDisabledKbdSecs));
  mNotificationUndelivered->setChecked(mDB.getBoolean(mUndeliveredPath, true));
}

void MsgrSettingsDlg::loadMiscSettings()
{
  mSaveAutoPath = optionPath(Outbox::kSaveAutomaticaly);
  mMinimizeOnDeletePath = optionPath(kMinimizeOnDelete);
  mStoreDeletedPath = optionPath(kStoreDeleted);
  mStoreDeletedDaysPath = optionPath(kStoreDeletedDays);
  mBringChatWindowToTopPath = optionPath(kBringChatWindowToTop);
  mSignatureUsePath = optionPath(kSignature, kUse);
  mSetStatusAvailablePath = optionPath(kSetStatusAvailable);
  mAfterReplyPath = optionPath(Outbox::kAfterReply);
  mSaveSentPath = optionPath(Outbox::kSaveSent);

  mSavingMessages->setChecked(mDB.getBoolean(mSaveAutoPath, false));
  mMinimizeOnDelete->setChecked(mDB.getBoolean(mMinimizeOnDeletePath, true));
  mStoreDeleted->setChecked(mDB.getBoolean(mStoreDeletedPath, true));
  mStoreDays->setCurrentIndex(mDB.getUint8(mStoreDeletedDaysPath, 2));
  mBringChatWindowToTop->setChecked(mDB.getBoolean(mBringChatWindowToTopPath, false));
  mSignature->setChecked(mDB.getBoolean(mSignatureUsePath, false));
  mSetStatusAvailable->setChecked(mDB.getBoolean(mSetStatusAvailablePath, true));
  mAfterReply->setCurrentIndex(mDB.getUint8(mAfterReplyPath, 2));
  mSaveSent->setCurrentIndex(mDB.getUint8(mSaveSentPath, 2));
}

void MsgrSettingsDlg::loadOutgoingEmailSettings()
{
  mSendThroughVeskPath = optionPath(Messenger::kOutgoingEmail, Messenger::kSendThroughVesk);
  mServerNamePath = optionPath(Messenger::kOutgoingEmail, Messenger::kServerName);
  mPortPath = optionPath(Messenger::kOutgoingEmail, Messenger::kPort);
  mServerNeedsLoginPath = optionPath(Messenger::kOutgoingEmail, Messenger::kServerNeedsLogin);
  mSMTPloginPath = optionPath(Messenger::kOutgoingEmail, Messenger::kSMTPlogin);
  mSMTPpasswordPath = optionPath(Messenger::kOutgoingEmail, Messenger::kSMTPpassword);
  mUseSecureConnectionPath = optionPath(Messenger::kOutgoingEmail, Messenger::kUseSecureConnection);

  bool const throughVesk = mDB.getBoolean(mSendThroughVeskPath, true);
  mSendEmailThroughVesk->setChecked(throughVesk);
  mSendThruAltSMTP->setChecked(!throughVesk);
  mServerName->setText(QString::fromUtf8(mDB.getXString(mServerNamePath, "").getConst()));
  mPort->setText(QString::fromUtf8(mDB.getXString(mPortPath, "").getConst()));
  mUseNamePassword->setChecked(mDB.getBoolean(mServerNeedsLoginPath, false));
  mUserName->setText(QString::fromUtf8(mDB.getXString(mSMTPloginPath, "").getConst()));
  XString const stored = mDB.getXString(mSMTPpasswordPath, "");
  mPassword->setText(QString::fromUtf8(ProtectedPassword::Reveal(stored, mMemberName).getConst()));
  switch (mDB.getUint8(mUseSecureConnectionPath, 0)) {
  case 0:
    mUseSecureConnectionNever->setChecked(true);
    break;
  case 1:
    mUseSecureConnectionWhenAvailable->setChecked(true);
    break;
  default:
    mUseSecureConnectionAlways->setChecked(true);
    break;
  }
}

void MsgrSettingsDlg::saveSettings()
{
  mDB.set(mAnimationPath, rowOf(mNotificationAnimation));
  mDB.set(mAutoAnimationPath, mAutoAnimation->isChecked());
  mDB.set(mDisableKeyboardPath, rowOf(mDisableSeconds));
  mDB.set(mIconPath, mFlashTrayIcon->isChecked());
  mDB.set(mNewMsgAnimationPath, mNewMsgAnimation->isChecked());
  mDB.set(mPlaySoundPath, mPlaySound->isChecked());
  mDB.set(mPopUpPath, mPopUp->isChecked());
  mDB.set(mUndeliveredPath, mNotificationUndelivered->isChecked());
  mDB.set(mAfterReplyPath, rowOf(mAfterReply));
  mDB.set(mSaveAutoPath, mSavingMessages->isChecked());
  mDB.set(mMinimizeOnDeletePath, mMinimizeOnDelete->isChecked());
  mDB.set(mBringChatWindowToTopPath, mBringChatWindowToTop->isChecked());
  mDB.set(mSaveSentPath, rowOf(mSaveSent));
  mDB.set(mSetStatusAvailablePath, mSetStatusAvailable->isChecked());
  mDB.set(mSignatureUsePath, mSignature->isChecked());
  mDB.set(mStoreDeletedDaysPath, rowOf(mStoreDays));
  mDB.set(mStoreDeletedPath, mStoreDeleted->isChecked());
  mDB.set(mSendThroughVeskPath, mSendEmailThroughVesk->isChecked());
  mDB.set(mServerNamePath, mServerName->text().toUtf8().constData());
  mDB.set(mPortPath, mPort->text().toUtf8().constData());
  mDB.set(mServerNeedsLoginPath, mUseNamePassword->isChecked());
  mDB.set(mSMTPloginPath, mUserName->text().toUtf8().constData());
  mDB.set(mSMTPpasswordPath, ProtectedPassword::Protect(mPassword->text().toUtf8().constData()).getConst());
  uint8_t const secure = mUseSecureConnectionNever->isChecked() ? 0 : mUseSecureConnectionWhenAvailable->isChecked() ? 1 : 2;
  mDB.set(mUseSecureConnectionPath, secure);
}

void MsgrSettingsDlg::queueUpdateSMTP()
{
  xcptref<SendObjectsMessage> message;
  {
    SmartTransaction making(mDB);
    xcptref<SmartObject> const empty(new SmartObject());
    message = xcptref<SendObjectsMessage>(new SendObjectsMessage());
    xcptref<SendObjectsMessage>::WriteAccess const write(message);
    write->setRecipient(mMemberName);
    write->setSender(mMemberName);
    write->setServerSystem(Messages::kSystem);
    write->setVendor(Messenger::kVendor);
    write->setFunctionName("updateSMTP");
    write->setCollection(empty);
    write->setFunctionAttributes(mSendEmailThroughVesk->isChecked() ? "&useVesk=1" : "");
  }
  Outbox::Get().saveMessageToOutbox(message);
}

void MsgrSettingsDlg::enableWidgets()
{
  newMsgAnimationClicked();
  popUpClicked();
  storeDeletedClicked();
  signatureClicked();
  enableOutgoingEmailWidgets(mSendThruAltSMTP->isChecked());
}

void MsgrSettingsDlg::newMsgAnimationClicked()
{
  mNotificationAnimation->setEnabled(mNewMsgAnimation->isChecked());
}

void MsgrSettingsDlg::popUpClicked()
{
  mDisableSeconds->setEnabled(mPopUp->isChecked());
}

void MsgrSettingsDlg::storeDeletedClicked()
{
  mStoreDays->setEnabled(mStoreDeleted->isChecked());
}

void MsgrSettingsDlg::signatureClicked()
{
  mChangeSignatureButton->setEnabled(mSignature->isChecked());
}

void MsgrSettingsDlg::enableOutgoingEmailWidgets(bool useOtherServer)
{
  QtLineEdit::SetEnabled(mServerName, useOtherServer);
  QtLineEdit::SetEnabled(mPort, useOtherServer);
  mUseNamePassword->setEnabled(useOtherServer);
  mSSLbuttonGroup->setEnabled(useOtherServer);
  bool const login = useOtherServer && mUseNamePassword->isChecked();
  mUserName->setEnabled(login);
  mPassword->setEnabled(login);
}

void MsgrSettingsDlg::serverRequiresAuthentication(bool)
{
  enableOutgoingEmailWidgets(mSendThruAltSMTP->isChecked());
}

void MsgrSettingsDlg::okButtonClicked()
{
  saveSettings();
  queueUpdateSMTP();
  accept();
}

void MsgrSettingsDlg::changeSignatureButtonClicked()
{
  viewSignatureDialog();
}

void MsgrSettingsDlg::viewSignatureDialog()
{
  SignatureDlg signature(mDB, mMemberName, nullptr, nullptr, true, 0);
  ModalQuestion::Run(&signature);
}

void MsgrSettingsDlg::manageContactsPushButtonClicked()
{
  viewManageContactsWebsite();
}

void MsgrSettingsDlg::emailPushButtonClicked()
{
  viewEmailIntegrationWebsite();
}

void MsgrSettingsDlg::viewManageContactsWebsite()
{
  openPostOfficePage("contactEditor");
}

void MsgrSettingsDlg::viewEmailIntegrationWebsite()
{
  openPostOfficePage("emailManager");
}

void MsgrSettingsDlg::openPostOfficePage(char const* function)
{
  XString sessionID;
  XString password;
  if (!Authenticator::GetAuthenticatedSessionID(mDB, sessionID, password))
    return;
  XString const page =
    PostOfficeBox::GetPostOfficeFunctionURL(function, ServerComm::GetServerPort(), nullptr, false, false, sessionID.getConst());
  HTMLcontent::OpenPageInBrowser(page);
}

void MsgrSettingsDlg::helpButtonClicked()
{
  SkillSet::DisplayHelpTopic(MessengerHelp::SkillSetVendor, MessengerHelp::SkillSetName, "messengerSettings.html");
}
