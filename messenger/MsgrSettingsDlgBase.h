/*
 * Declares a dialog whose widgets are public pointers and whose reactions to them are virtual
 * slots, so that a subclass can supply the behaviour by overriding. Layouts and spacers are
 * protected, which leaves the arrangement to this class and its subclasses while outside code can
 * still reach the widgets.
 */
#pragma once
// The form of the messenger settings: how a new message is announced, how messages are saved, deleted
// and kept, the signature, start-up, what happens after a reply and to a sent message's copy, the
// outgoing mail server, the buddy-permission and e-mail pages, and OK, Cancel and Help.
#include <QDialog>

// Pointers need no more than these declarations; a source that calls a member of a widget must
// include that widget's own header.
class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QVBoxLayout;
class QtButtonGroup;

class MsgrSettingsDlgBase : public QDialog
{
  Q_OBJECT

public:
  MsgrSettingsDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  ~MsgrSettingsDlgBase() override;

  // None of these pointers has an initialiser, so the constructor must set each one before a slot
  // or a subclass reads it.
  QGroupBox* GroupBox1;
  QCheckBox* mNewMsgAnimation;
  QComboBox* mNotificationAnimation;
  QCheckBox* mPlaySound;
  QCheckBox* mFlashTrayIcon;
  QCheckBox* mPopUp;
  QLabel* TextLabel14;
  QLabel* TextLabel8;
  QComboBox* mDisableSeconds;
  QGroupBox* GroupBox7;
  QCheckBox* mSavingMessages;
  QCheckBox* mNotificationUndelivered;
  QCheckBox* mMinimizeOnDelete;
  QCheckBox* mStoreDeleted;
  QComboBox* mStoreDays;
  QLabel* TextLabel2;
  QCheckBox* mBringChatWindowToTop;
  QCheckBox* mSignature;
  QPushButton* mChangeSignatureButton;
  QCheckBox* mAutoAnimation;
  QCheckBox* mSetStatusAvailable;
  QGroupBox* GroupBox2;
  QComboBox* mAfterReply;
  QGroupBox* GroupBox3;
  QComboBox* mSaveSent;
  QGroupBox* mOutgoingEmailGroup;
  QtButtonGroup* mSendingEmailButtonGroup;
  // Qt makes radio buttons with the same parent exclude each other. These two and the three for
  // the secure connection must therefore be grouped apart, or choosing one would clear the other
  // question's answer.
  QRadioButton* mSendEmailThroughVesk;
  QRadioButton* mSendThruAltSMTP;
  QLabel* mServerNameText;
  QLineEdit* mServerName;
  QLabel* mPortText;
  QLineEdit* mPort;
  QCheckBox* mUseNamePassword;
  QLabel* mUserNameText;
  QLineEdit* mUserName;
  QLabel* mPasswordText;
  QLineEdit* mPassword;
  QLabel* mUseSecureConnectionText;
  QtButtonGroup* mSSLbuttonGroup;
  QRadioButton* mUseSecureConnectionNever;
  QRadioButton* mUseSecureConnectionWhenAvailable;
  QRadioButton* mUseSecureConnectionAlways;
  QPushButton* mManageContactsPushButton;
  QPushButton* mEmailPushButton;
  QPushButton* mOkButton;
  QPushButton* mSignatureCancelButton;
  QPushButton* mHelpButton;

public slots:
  // A connection made to one of these slots still reaches a subclass's override, because Qt's
  // generated dispatch calls the slot virtually.
  virtual void changeSignatureButtonClicked();
  virtual void emailPushButtonClicked();
  virtual void helpButtonClicked();
  virtual void manageContactsPushButtonClicked();
  virtual void newMsgAnimationClicked();
  virtual void okButtonClicked();
  virtual void popUpClicked();
  virtual void signatureClicked();
  virtual void storeDeletedClicked();
  // The bool matches the argument of a button's toggled signal, so such a signal can drive this
  // slot directly.
  virtual void enableOutgoingEmailWidgets(bool useOtherServer);
  virtual void serverRequiresAuthentication(bool required);

protected:
  // A layout deletes the spacer items it holds, so a spacer must not be deleted separately while
  // it is still in one.
  QVBoxLayout* MsgrSettingsDlgBaseLayout;
  QHBoxLayout* layout30;
  QVBoxLayout* layout23;
  QVBoxLayout* GroupBox1Layout;
  QHBoxLayout* Layout18;
  QHBoxLayout* Layout41;
  QVBoxLayout* GroupBox7Layout;
  QVBoxLayout* layout13;
  QHBoxLayout* layout12;
  QVBoxLayout* Layout16;
  QHBoxLayout* Layout15;
  QVBoxLayout* layout29;
  QVBoxLayout* GroupBox2Layout;
  QVBoxLayout* GroupBox3Layout;
  QVBoxLayout* mOutgoingEmailGroupLayout;
  QVBoxLayout* mSendingEmailButtonGroupLayout;
  QHBoxLayout* layout28;
  QSpacerItem* spacer16;
  QVBoxLayout* layout27;
  QHBoxLayout* layout12_2;
  QHBoxLayout* layout18;
  QSpacerItem* spacer16_2;
  QVBoxLayout* layout17;
  QHBoxLayout* layout13_2;
  QSpacerItem* spacer11;
  QHBoxLayout* layout14_2;
  QSpacerItem* spacer12;
  QHBoxLayout* layout26;
  QVBoxLayout* layout25;
  QSpacerItem* spacer13;
  QHBoxLayout* layout21;
  QSpacerItem* spacer14;
  QHBoxLayout* Layout61;
  QSpacerItem* Spacer1;

protected slots:
  // Called from this class's constructor, it would run this version and not a subclass's override.
  virtual void languageChange();
};
