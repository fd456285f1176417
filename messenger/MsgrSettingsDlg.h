#pragma once
// The messenger settings: how new messages are announced, how messages are kept, the signature and
// the outgoing mail server, each a member option under the messenger options path. OK stores every
// option and tells the post office which way outgoing mail goes ("updateSMTP"); Cancel stores nothing.
#include "messenger/MsgrSettingsDlgBase.h"

#include "objects/model/SmartPath.h"
#include "utility/XString.h"

#include <cstdint>

class SmartManager;

class MsgrSettingsDlg : public MsgrSettingsDlgBase
{
public:
  static char const* const kAnimation;
  static char const* const kAutoAnimation;
  static char const* const kBringChatWindowToTop;
  static char const* const kDisableKeyboard;
  static char const* const kIcon;
  static char const* const kMinimizeOnDelete;
  static char const* const kNewMsgAnimation;
  static char const* const kNotification;
  static char const* const kPlaySound;
  static char const* const kPopUp;
  static char const* const kSetStatusAvailable;
  static char const* const kSignature;
  static char const* const kStoreDeleted;
  static char const* const kStoreDeletedDays;
  static char const* const kUndelivered;
  static char const* const kUse;
  static uint8_t const kDefaultDisabledKbdSecs;

  MsgrSettingsDlg(SmartManager& db, char const* member, QWidget* parent = nullptr, char const* name = nullptr,
                  bool modal = false, unsigned flags = 0);
  ~MsgrSettingsDlg() override;

  // The messenger option at these branches below the member's messenger options path.
  static SmartPath GetOptionPath(char const* member, char const* branch, char const* name = nullptr);
  static bool NeedAppendSignature(SmartManager& db, char const* member);
  static bool ShouldBringChatWindowToTop(SmartManager& db, char const* member);
  // Puts the main window (the ancestor of widget named "VeskofficeDlgBase") out of the way when the
  // member chose so: hidden where the desktop has a notification area to bring it back from,
  // minimised where it has none.
  static void HideIfMinimizeOnDelete(SmartManager& db, QWidget* widget, char const* member);

public:
  void changeSignatureButtonClicked() override;
  void emailPushButtonClicked() override;
  void helpButtonClicked() override;
  void manageContactsPushButtonClicked() override;
  void newMsgAnimationClicked() override;
  void okButtonClicked() override;
  void popUpClicked() override;
  void signatureClicked() override;
  void storeDeletedClicked() override;
  void enableOutgoingEmailWidgets(bool useOtherServer) override;
  void serverRequiresAuthentication(bool required) override;
  virtual void viewEmailIntegrationWebsite();
  virtual void viewManageContactsWebsite();
  virtual void viewSignatureDialog();

protected:
  void initialize();
  void loadSettings();
  void loadNotificationSettings();
  void loadMiscSettings();
  void loadOutgoingEmailSettings();
  void saveSettings();
  void enableWidgets();

private:
  SmartPath optionPath(char const* branch, char const* name = nullptr) const;
  void queueUpdateSMTP();
  // Opens the post-office page of the function when the service gives a session number.
  void openPostOfficePage(char const* function);

  SmartManager& mDB;
  XString mMemberName;
  SmartPath mAnimationPath;
  SmartPath mAutoAnimationPath;
  SmartPath mDisableKeyboardPath;
  SmartPath mIconPath;
  SmartPath mNewMsgAnimationPath;
  SmartPath mPlaySoundPath;
  SmartPath mPopUpPath;
  SmartPath mUndeliveredPath;
  SmartPath mAfterReplyPath;
  SmartPath mSaveAutoPath;
  SmartPath mMinimizeOnDeletePath;
  SmartPath mBringChatWindowToTopPath;
  SmartPath mSaveSentPath;
  SmartPath mSetStatusAvailablePath;
  SmartPath mSignatureUsePath;
  SmartPath mStoreDeletedDaysPath;
  SmartPath mStoreDeletedPath;
  SmartPath mSendThroughVeskPath;
  SmartPath mServerNamePath;
  SmartPath mPortPath;
  SmartPath mServerNeedsLoginPath;
  SmartPath mSMTPloginPath;
  SmartPath mSMTPpasswordPath;
  SmartPath mUseSecureConnectionPath;
};
