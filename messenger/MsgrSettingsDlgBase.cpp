#include "messenger/MsgrSettingsDlgBase.h"

#include "messenger/FormParts.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtMIMEfactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace
{
// Designer's fixed indent before a row of the mail-server settings.
QSpacerItem* indent()
{
  return new QSpacerItem(16, 20, QSizePolicy::Fixed, QSizePolicy::Minimum);
}

QComboBox* choiceList(QWidget* parent, char const* name, QBoxLayout* into)
{
  auto* const combo = FormWidget<QComboBox>(parent, name, into);
  combo->setEditable(false);
  return combo;
}

// The buddy-permission and e-mail pages' buttons: at least 28 and then at most 25 high, as designed.
QPushButton* pageButton(QWidget* parent, char const* name, char const* picture, QBoxLayout* into)
{
  auto* const button = FormWidget<QPushButton>(parent, name, into);
  button->setMinimumHeight(28);
  button->setMaximumHeight(25);
  button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  return button;
}
} // namespace

MsgrSettingsDlgBase::MsgrSettingsDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("MsgrSettingsDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  MsgrSettingsDlgBaseLayout = FormLayout<QVBoxLayout>(this, "MsgrSettingsDlgBaseLayout", 9, 5);
  layout30 = FormLayout<QHBoxLayout>(nullptr, "layout30", 0, 6);
  layout23 = FormLayout<QVBoxLayout>(nullptr, "layout23", 0, 6);

  GroupBox1 = FormWidget<QGroupBox>(this, "GroupBox1");
  GroupBox1Layout = GroupColumnLayout<QVBoxLayout>(GroupBox1, "GroupBox1Layout", 6, 11);
  Layout18 = FormLayout<QHBoxLayout>(nullptr, "Layout18", 0, 6);
  mNewMsgAnimation = FormWidget<QCheckBox>(GroupBox1, "mNewMsgAnimation", Layout18);
  mNotificationAnimation = choiceList(GroupBox1, "mNotificationAnimation", Layout18);
  GroupBox1Layout->addLayout(Layout18);
  mPlaySound = FormWidget<QCheckBox>(GroupBox1, "mPlaySound", GroupBox1Layout);
  mFlashTrayIcon = FormWidget<QCheckBox>(GroupBox1, "mFlashTrayIcon", GroupBox1Layout);
  mPopUp = FormWidget<QCheckBox>(GroupBox1, "mPopUp", GroupBox1Layout);
  Layout41 = FormLayout<QHBoxLayout>(nullptr, "Layout41", 0, 6);
  TextLabel14 = FormWidget<QLabel>(GroupBox1, "TextLabel14", Layout41);
  TextLabel14->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  TextLabel14->setMinimumSize(15, 0);
  TextLabel14->setMaximumSize(15, 32767);
  TextLabel8 = FormWidget<QLabel>(GroupBox1, "TextLabel8", Layout41);
  TextLabel8->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  mDisableSeconds = choiceList(GroupBox1, "mDisableSeconds", Layout41);
  GroupBox1Layout->addLayout(Layout41);
  layout23->addWidget(GroupBox1);

  GroupBox7 = FormWidget<QGroupBox>(this, "GroupBox7");
  GroupBox7Layout = GroupColumnLayout<QVBoxLayout>(GroupBox7, "GroupBox7Layout", 6, 11);
  mSavingMessages = FormWidget<QCheckBox>(GroupBox7, "mSavingMessages", GroupBox7Layout);
  layout23->addWidget(GroupBox7);

  layout13 = FormLayout<QVBoxLayout>(nullptr, "layout13", 0, 6);
  mNotificationUndelivered = FormWidget<QCheckBox>(this, "mNotificationUndelivered", layout13);
  mMinimizeOnDelete = FormWidget<QCheckBox>(this, "mMinimizeOnDelete", layout13);
  layout12 = FormLayout<QHBoxLayout>(nullptr, "layout12", 0, 6);
  mStoreDeleted = FormWidget<QCheckBox>(this, "mStoreDeleted", layout12);
  mStoreDays = choiceList(this, "mStoreDays", layout12);
  TextLabel2 = FormWidget<QLabel>(this, "TextLabel2", layout12);
  layout13->addLayout(layout12);
  mBringChatWindowToTop = FormWidget<QCheckBox>(this, "mBringChatWindowToTop", layout13);
  layout23->addLayout(layout13);

  Layout16 = FormLayout<QVBoxLayout>(nullptr, "Layout16", 0, 6);
  Layout15 = FormLayout<QHBoxLayout>(nullptr, "Layout15", 0, 6);
  mSignature = FormWidget<QCheckBox>(this, "mSignature", Layout15);
  mChangeSignatureButton = FormWidget<QPushButton>(this, "mChangeSignatureButton", Layout15);
  mChangeSignatureButton->setMaximumHeight(25);
  mChangeSignatureButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("properties.png")));
  Layout16->addLayout(Layout15);
  mAutoAnimation = FormWidget<QCheckBox>(this, "mAutoAnimation", Layout16);
  mSetStatusAvailable = FormWidget<QCheckBox>(this, "mSetStatusAvailable", Layout16);
  layout23->addLayout(Layout16);
  layout30->addLayout(layout23);

  layout29 = FormLayout<QVBoxLayout>(nullptr, "layout29", 0, 6);
  GroupBox2 = FormWidget<QGroupBox>(this, "GroupBox2");
  GroupBox2Layout = GroupColumnLayout<QVBoxLayout>(GroupBox2, "GroupBox2Layout", 6, 11);
  mAfterReply = choiceList(GroupBox2, "mAfterReply", GroupBox2Layout);
  layout29->addWidget(GroupBox2);
  GroupBox3 = FormWidget<QGroupBox>(this, "GroupBox3");
  GroupBox3Layout = GroupColumnLayout<QVBoxLayout>(GroupBox3, "GroupBox3Layout", 6, 11);
  mSaveSent = choiceList(GroupBox3, "mSaveSent", GroupBox3Layout);
  layout29->addWidget(GroupBox3);

  mOutgoingEmailGroup = FormWidget<QGroupBox>(this, "mOutgoingEmailGroup");
  mOutgoingEmailGroupLayout = GroupColumnLayout<QVBoxLayout>(mOutgoingEmailGroup, "mOutgoingEmailGroupLayout", 6, 11);
  mSendingEmailButtonGroup = FormWidget<QtButtonGroup>(mOutgoingEmailGroup, "mSendingEmailButtonGroup");
  mSendingEmailButtonGroupLayout =
    GroupColumnLayout<QVBoxLayout>(mSendingEmailButtonGroup, "mSendingEmailButtonGroupLayout", 0, 0);
  mSendEmailThroughVesk = FormWidget<QRadioButton>(mSendingEmailButtonGroup, "mSendEmailThroughVesk", mSendingEmailButtonGroupLayout);
  mSendEmailThroughVesk->setChecked(true);
  mSendingEmailButtonGroup->insert(mSendEmailThroughVesk);
  mSendThruAltSMTP = FormWidget<QRadioButton>(mSendingEmailButtonGroup, "mSendThruAltSMTP", mSendingEmailButtonGroupLayout);
  mSendingEmailButtonGroup->insert(mSendThruAltSMTP);
  mOutgoingEmailGroupLayout->addWidget(mSendingEmailButtonGroup);

  layout28 = FormLayout<QHBoxLayout>(nullptr, "layout28", 0, 6);
  spacer16 = indent();
  layout28->addItem(spacer16);
  layout27 = FormLayout<QVBoxLayout>(nullptr, "layout27", 0, 6);
  layout12_2 = FormLayout<QHBoxLayout>(nullptr, "layout12_2", 0, 6);
  mServerNameText = FormWidget<QLabel>(mOutgoingEmailGroup, "mServerNameText", layout12_2);
  mServerNameText->setMinimumWidth(80);
  mServerName = FormWidget<QLineEdit>(mOutgoingEmailGroup, "mServerName", layout12_2);
  mServerName->setMinimumWidth(150);
  mPortText = FormWidget<QLabel>(mOutgoingEmailGroup, "mPortText", layout12_2);
  mPort = FormWidget<QLineEdit>(mOutgoingEmailGroup, "mPort");
  mPort->setMaximumWidth(50);
  // Set once here rather than by languageChange, which would put it back over a stored port.
  mPort->setText(QStringLiteral("110"));
  layout12_2->addWidget(mPort);
  layout27->addLayout(layout12_2);
  mUseNamePassword = FormWidget<QCheckBox>(mOutgoingEmailGroup, "mUseNamePassword", layout27);

  layout18 = FormLayout<QHBoxLayout>(nullptr, "layout18", 0, 6);
  spacer16_2 = indent();
  layout18->addItem(spacer16_2);
  layout17 = FormLayout<QVBoxLayout>(nullptr, "layout17", 0, 6);
  layout13_2 = FormLayout<QHBoxLayout>(nullptr, "layout13_2", 0, 6);
  mUserNameText = FormWidget<QLabel>(mOutgoingEmailGroup, "mUserNameText", layout13_2);
  mUserNameText->setMinimumWidth(80);
  mUserName = FormWidget<QLineEdit>(mOutgoingEmailGroup, "mUserName", layout13_2);
  mUserName->setMinimumWidth(150);
  mUserName->setMaximumWidth(400);
  spacer11 = HorizontalStretch(40, 20);
  layout13_2->addItem(spacer11);
  layout17->addLayout(layout13_2);
  layout14_2 = FormLayout<QHBoxLayout>(nullptr, "layout14_2", 0, 6);
  mPasswordText = FormWidget<QLabel>(mOutgoingEmailGroup, "mPasswordText", layout14_2);
  mPasswordText->setMinimumWidth(80);
  mPassword = FormWidget<QLineEdit>(mOutgoingEmailGroup, "mPassword", layout14_2);
  mPassword->setFixedWidth(150);
  mPassword->setEchoMode(QLineEdit::Password);
  spacer12 = HorizontalStretch(40, 20);
  layout14_2->addItem(spacer12);
  layout17->addLayout(layout14_2);
  layout18->addLayout(layout17);
  layout27->addLayout(layout18);

  layout26 = FormLayout<QHBoxLayout>(nullptr, "layout26", 0, 6);
  layout25 = FormLayout<QVBoxLayout>(nullptr, "layout25", 0, 6);
  mUseSecureConnectionText = FormWidget<QLabel>(mOutgoingEmailGroup, "mUseSecureConnectionText", layout25);
  mUseSecureConnectionText->setMaximumHeight(20);
  mSSLbuttonGroup = FormWidget<QtButtonGroup>(mOutgoingEmailGroup, "mSSLbuttonGroup");
  mSSLbuttonGroup->setMaximumHeight(20);
  // No layout: the three choices keep their places whatever the dialog's size.
  auto secureChoice = [this](char const* radioName, QRect const& place) {
    auto* const made = FormWidget<QRadioButton>(mSSLbuttonGroup, radioName);
    made->setGeometry(place);
    mSSLbuttonGroup->insert(made);
    return made;
  };
  mUseSecureConnectionNever = secureChoice("mUseSecureConnectionNever", QRect(11, 1, 59, 20));
  mUseSecureConnectionNever->setChecked(true);
  mUseSecureConnectionWhenAvailable = secureChoice("mUseSecureConnectionWhenAvailable", QRect(80, 0, 117, 20));
  mUseSecureConnectionAlways = secureChoice("mUseSecureConnectionAlways", QRect(199, 1, 65, 20));
  // The group shows its three choices, which sit outside any layout.
  mSSLbuttonGroup->setMinimumWidth(264);
  layout25->addWidget(mSSLbuttonGroup);
  layout26->addLayout(layout25);
  spacer13 = HorizontalStretch(20, 20);
  layout26->addItem(spacer13);
  layout27->addLayout(layout26);
  layout28->addLayout(layout27);
  mOutgoingEmailGroupLayout->addLayout(layout28);
  layout29->addWidget(mOutgoingEmailGroup);

  layout21 = FormLayout<QHBoxLayout>(nullptr, "layout21", 0, 6);
  mManageContactsPushButton = pageButton(this, "mManageContactsPushButton", "contact.png", layout21);
  mEmailPushButton = pageButton(this, "mEmailPushButton", "forwardEmail.png", layout21);
  layout29->addLayout(layout21);
  layout30->addLayout(layout29);
  MsgrSettingsDlgBaseLayout->addLayout(layout30);

  spacer14 = new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Fixed);
  MsgrSettingsDlgBaseLayout->addItem(spacer14);
  Layout61 = FormLayout<QHBoxLayout>(nullptr, "Layout61", 0, 6);
  Spacer1 = HorizontalStretch(20, 20);
  Layout61->addItem(Spacer1);
  mOkButton = FormPushButton(this, "mOkButton", "ok.png", Layout61);
  mSignatureCancelButton = FormPushButton(this, "mSignatureCancelButton", "cancel.png", Layout61);
  mHelpButton = FormPushButton(this, "mHelpButton", "help.png", Layout61);
  MsgrSettingsDlgBaseLayout->addLayout(Layout61);

  languageChange();
  resize(QSize(831, 498).expandedTo(minimumSizeHint()));

  connect(mSignatureCancelButton, SIGNAL(clicked()), this, SLOT(close()));
  connect(mOkButton, SIGNAL(clicked()), this, SLOT(okButtonClicked()));
  connect(mNewMsgAnimation, SIGNAL(clicked()), this, SLOT(newMsgAnimationClicked()));
  connect(mPopUp, SIGNAL(clicked()), this, SLOT(popUpClicked()));
  connect(mSignature, SIGNAL(clicked()), this, SLOT(signatureClicked()));
  connect(mEmailPushButton, SIGNAL(clicked()), this, SLOT(emailPushButtonClicked()));
  connect(mManageContactsPushButton, SIGNAL(clicked()), this, SLOT(manageContactsPushButtonClicked()));
  connect(mChangeSignatureButton, SIGNAL(clicked()), this, SLOT(changeSignatureButtonClicked()));
  connect(mHelpButton, SIGNAL(clicked()), this, SLOT(helpButtonClicked()));
  connect(mStoreDeleted, SIGNAL(clicked()), this, SLOT(storeDeletedClicked()));
  connect(mSendThruAltSMTP, SIGNAL(toggled(bool)), this, SLOT(enableOutgoingEmailWidgets(bool)));
  connect(mUseNamePassword, SIGNAL(toggled(bool)), this, SLOT(serverRequiresAuthentication(bool)));
}

MsgrSettingsDlgBase::~MsgrSettingsDlgBase() = default;

void MsgrSettingsDlgBase::languageChange()
{
  setWindowTitle(tr("Vesk Messenger Settings"));
  GroupBox1->setTitle(tr("When a new message arrives,"));
  mNewMsgAnimation->setText(tr("Play New Message Animation"));
  mNewMsgAnimation->setWhatsThis(tr("This preference allows you to choose the type of notification you wish to "
                                    "receive upon receipt of a new message."));
  RefillList(mNotificationAnimation, {tr("Announce"), tr("Gesture")}, true);
  mPlaySound->setText(tr("Play Sound"));
  mPlaySound->setWhatsThis(tr("Click here to play a sound when a new message arrives."));
  mFlashTrayIcon->setText(tr("Flash Tray Icon"));
  mFlashTrayIcon->setWhatsThis(tr("Click here to have a blinking megaphone appear in the tray when a new message "
                                  "arrives."));
  mPopUp->setText(tr("Pop-Up the Messenger Window"));
  mPopUp->setWhatsThis(tr("Click here to have the Messenger window automatically pop-up when a new message arrives."));
  TextLabel14->setText(QString());
  TextLabel8->setText(tr("Disable keyboard input for:"));
  RefillList(mDisableSeconds,
             {tr("0 Seconds"), tr("1 Second"), tr("2 Seconds"), tr("3 Seconds"), tr("4 Seconds"), tr("5 Seconds")},
             true);
  GroupBox7->setTitle(tr("When saving messages,"));
  mSavingMessages->setText(tr("Automaticaly save message to folder w/sender's name"));
  mNotificationUndelivered->setText(tr("Notify when sent message is not delivered"));
  mNotificationUndelivered->setWhatsThis(
    tr("Click here if you wish to be notified if a message you sent did not get delivered."));
  mMinimizeOnDelete->setText(tr("Minimize when all messages have been deleted"));
  mMinimizeOnDelete->setWhatsThis(
    tr("Click here to minimize the Vesk dialog when all Inbox messages have been deleted."));
  mStoreDeleted->setText(tr("Store Deleted Messages in Trash Can Folder for"));
  mStoreDeleted->setWhatsThis(tr("Click here to empty the trash can after a selected number of days."));
  QStringList days;
  for (int day = 1; day <= 30; ++day)
    days << QString::number(day);
  RefillList(mStoreDays, days, true);
  mStoreDays->setWhatsThis(tr("Select the number of days you want a message to be stored in the trash can before "
                              "it is permanently deleted."));
  TextLabel2->setText(tr("days"));
  mBringChatWindowToTop->setText(tr("Bring chat window to top when a new chat message arrives."));
  mBringChatWindowToTop->setWhatsThis(
    tr("Click here to bring an open chat window to the top when a new chat message arrives."));
  mSignature->setText(tr("Signature"));
  mSignature->setWhatsThis(tr("Click here to attach a standard \"signature\" to each message you send.  Set-up the "
                              "signature by clicking on the \"Change Message Signature\" button."));
  mChangeSignatureButton->setText(tr("Change Message Signature..."));
  mChangeSignatureButton->setWhatsThis(tr("Click here to change the how the signature reads, or to use a file "
                                          "attachment as your signature instead."));
  mAutoAnimation->setText(tr("Vesk auto-animation play"));
  mSetStatusAvailable->setText(tr("Set Status to \"Available\" at Start-Up"));
  mSetStatusAvailable->setWhatsThis(
    tr("Click here if you want Vesk to automatically start when you start your computer."));
  GroupBox2->setTitle(tr("After replying to a message:"));
  RefillList(mAfterReply,
             {tr("Delete original message"), tr("Save original message to folder w/ sender's name"),
              tr("Neither (leave message in folder)")},
             true);
  mAfterReply->setWhatsThis(
    tr("Using the drop-down list, select the location to store a message after replying to it."));
  GroupBox3->setTitle(tr("Save a copy of the messages you send to:"));
  RefillList(mSaveSent,
             {tr("\"Sent Messages\" folder"), tr("Folder w/ recipient's name"), tr("Neither (don't save sent messages)")},
             true);
  mSaveSent->setWhatsThis(tr("Using the drop-down list, select where you would like to store the messages you send."));
  mOutgoingEmailGroup->setTitle(tr("When sending email:"));
  mSendingEmailButtonGroup->setTitle(QString());
  mSendEmailThroughVesk->setText(tr("Use the Vesk mail servers"));
  mSendThruAltSMTP->setText(tr("Use this server:"));
  mServerNameText->setText(tr("Server Name:"));
  mPortText->setText(tr("Port:"));
  mUseNamePassword->setText(tr("Server requires authentication"));
  mUserNameText->setText(tr("User Name:"));
  mPasswordText->setText(tr("Password:"));
  mUseSecureConnectionText->setText(tr("Use secure connection:"));
  mSSLbuttonGroup->setTitle(QString());
  mUseSecureConnectionNever->setText(tr("Never"));
  mUseSecureConnectionWhenAvailable->setText(tr("When available"));
  mUseSecureConnectionAlways->setText(tr("Always"));
  mManageContactsPushButton->setText(tr("Manage &Buddies..."));
  mManageContactsPushButton->setShortcut(QKeySequence(tr("Alt+B")));
  mManageContactsPushButton->setWhatsThis(tr("Click here to access the webpage where you can grant and deny varous "
                                             "contacts permissions to contact you."));
  mEmailPushButton->setText(tr("E-mail Integration..."));
  mEmailPushButton->setShortcut(QKeySequence());
  mOkButton->setText(tr("&OK"));
  mSignatureCancelButton->setText(tr("&Cancel"));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to view on-line help for this screen."));
}

void MsgrSettingsDlgBase::changeSignatureButtonClicked() {}

void MsgrSettingsDlgBase::emailPushButtonClicked() {}

void MsgrSettingsDlgBase::helpButtonClicked() {}

void MsgrSettingsDlgBase::manageContactsPushButtonClicked() {}

void MsgrSettingsDlgBase::newMsgAnimationClicked() {}

void MsgrSettingsDlgBase::okButtonClicked() {}

void MsgrSettingsDlgBase::popUpClicked() {}

void MsgrSettingsDlgBase::signatureClicked() {}

void MsgrSettingsDlgBase::storeDeletedClicked() {}

void MsgrSettingsDlgBase::enableOutgoingEmailWidgets(bool) {}

void MsgrSettingsDlgBase::serverRequiresAuthentication(bool) {}
