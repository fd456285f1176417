// The messenger settings form: its layout tree, the first state of every control, the fixed secure
// connection choices, the password field and the lists that a language change does not double.
#include "messenger/MsgrSettingsDlgBase.h"
#include "messenger/tests/FormTable.h"

#include "controls/QtButtonGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

namespace
{
class MsgrSettingsDlgBaseTest : public FormTest
{
};

class RecordingSettingsDlg : public MsgrSettingsDlgBase
{
public:
  QStringList calls;
  void enableOutgoingEmailWidgets(bool on) override { calls << QStringLiteral("server %1").arg(int(on)); }
  void serverRequiresAuthentication(bool on) override { calls << QStringLiteral("authentication %1").arg(int(on)); }
  void okButtonClicked() override { calls << "ok"; }
};

} // namespace

TEST_F(MsgrSettingsDlgBaseTest, IsBuiltAsDesigned)
{
  MsgrSettingsDlgBase form;
  ExpectFormIdentity(form, "MsgrSettingsDlgBase");
  EXPECT_EQ(form.windowTitle(), "Vesk Messenger Settings");
  EXPECT_EQ(form.size(), QSize(831, 498).expandedTo(form.minimumSizeHint()));
  char const* const dialog = "MsgrSettingsDlgBase";
  char const* const mail = "mOutgoingEmailGroup";
  ExpectFormTable(
    form,
    {{"GroupBox1", "QGroupBox", dialog, "When a new message arrives,"},
     {"mNewMsgAnimation", "QCheckBox", "GroupBox1", "Play New Message Animation", "",
      "This preference allows you to choose the type of notification you wish to receive upon receipt of a new "
      "message."},
     {"mNotificationAnimation", "QComboBox", "GroupBox1"},
     {"mPlaySound", "QCheckBox", "GroupBox1", "Play Sound", "", "Click here to play a sound when a new message arrives."},
     {"mFlashTrayIcon", "QCheckBox", "GroupBox1", "Flash Tray Icon", "",
      "Click here to have a blinking megaphone appear in the tray when a new message arrives."},
     {"mPopUp", "QCheckBox", "GroupBox1", "Pop-Up the Messenger Window", "",
      "Click here to have the Messenger window automatically pop-up when a new message arrives."},
     {"TextLabel14", "QLabel", "GroupBox1", ""},
     {"TextLabel8", "QLabel", "GroupBox1", "Disable keyboard input for:"},
     {"mDisableSeconds", "QComboBox", "GroupBox1"},
     {"GroupBox7", "QGroupBox", dialog, "When saving messages,"},
     {"mSavingMessages", "QCheckBox", "GroupBox7", "Automaticaly save message to folder w/sender's name"},
     {"mNotificationUndelivered", "QCheckBox", dialog, "Notify when sent message is not delivered", "",
      "Click here if you wish to be notified if a message you sent did not get delivered."},
     {"mMinimizeOnDelete", "QCheckBox", dialog, "Minimize when all messages have been deleted", "",
      "Click here to minimize the Vesk dialog when all Inbox messages have been deleted."},
     {"mStoreDeleted", "QCheckBox", dialog, "Store Deleted Messages in Trash Can Folder for", "",
      "Click here to empty the trash can after a selected number of days."},
     {"mStoreDays", "QComboBox", dialog, nullptr, "",
      "Select the number of days you want a message to be stored in the trash can before it is permanently deleted."},
     {"TextLabel2", "QLabel", dialog, "days"},
     {"mBringChatWindowToTop", "QCheckBox", dialog, "Bring chat window to top when a new chat message arrives.", "",
      "Click here to bring an open chat window to the top when a new chat message arrives."},
     {"mSignature", "QCheckBox", dialog, "Signature", "",
      "Click here to attach a standard \"signature\" to each message you send.  Set-up the signature by clicking on "
      "the \"Change Message Signature\" button."},
     {"mChangeSignatureButton", "QPushButton", dialog, "Change Message Signature...", "",
      "Click here to change the how the signature reads, or to use a file attachment as your signature instead."},
     {"mAutoAnimation", "QCheckBox", dialog, "Vesk auto-animation play"},
     {"mSetStatusAvailable", "QCheckBox", dialog, "Set Status to \"Available\" at Start-Up", "",
      "Click here if you want Vesk to automatically start when you start your computer."},
     {"GroupBox2", "QGroupBox", dialog, "After replying to a message:"},
     {"mAfterReply", "QComboBox", "GroupBox2", nullptr, "",
      "Using the drop-down list, select the location to store a message after replying to it."},
     {"GroupBox3", "QGroupBox", dialog, "Save a copy of the messages you send to:"},
     {"mSaveSent", "QComboBox", "GroupBox3", nullptr, "",
      "Using the drop-down list, select where you would like to store the messages you send."},
     {"mOutgoingEmailGroup", "QGroupBox", dialog, "When sending email:"},
     {"mSendingEmailButtonGroup", "QtButtonGroup", mail, ""},
     {"mSendEmailThroughVesk", "QRadioButton", "mSendingEmailButtonGroup", "Use the Vesk mail servers"},
     {"mSendThruAltSMTP", "QRadioButton", "mSendingEmailButtonGroup", "Use this server:"},
     {"mServerNameText", "QLabel", mail, "Server Name:"},
     {"mServerName", "QLineEdit", mail, ""},
     {"mPortText", "QLabel", mail, "Port:"},
     {"mPort", "QLineEdit", mail, "110"},
     {"mUseNamePassword", "QCheckBox", mail, "Server requires authentication"},
     {"mUserNameText", "QLabel", mail, "User Name:"},
     {"mUserName", "QLineEdit", mail, ""},
     {"mPasswordText", "QLabel", mail, "Password:"},
     {"mPassword", "QLineEdit", mail, ""},
     {"mUseSecureConnectionText", "QLabel", mail, "Use secure connection:"},
     {"mSSLbuttonGroup", "QtButtonGroup", mail, ""},
     {"mUseSecureConnectionNever", "QRadioButton", "mSSLbuttonGroup", "Never"},
     {"mUseSecureConnectionWhenAvailable", "QRadioButton", "mSSLbuttonGroup", "When available"},
     {"mUseSecureConnectionAlways", "QRadioButton", "mSSLbuttonGroup", "Always"},
     {"mManageContactsPushButton", "QPushButton", dialog, "Manage &Buddies...", "",
      "Click here to access the webpage where you can grant and deny varous contacts permissions to contact you."},
     {"mEmailPushButton", "QPushButton", dialog, "E-mail Integration..."},
     {"mOkButton", "QPushButton", dialog, "&OK"},
     {"mSignatureCancelButton", "QPushButton", dialog, "&Cancel"},
     {"mHelpButton", "QPushButton", dialog, "&Help", "", "Click here to view on-line help for this screen."}});

  EXPECT_EQ(DescribeLayout(form, "MsgrSettingsDlgBaseLayout"), "V 9 5: layout30 ~ Layout61");
  EXPECT_EQ(DescribeLayout(form, "layout30"), "H 0 6: layout23 layout29");
  EXPECT_EQ(DescribeLayout(form, "layout23"), "V 0 6: GroupBox1 GroupBox7 layout13 Layout16");
  EXPECT_EQ(DescribeLayout(form, "GroupBox1Layout"), "V 0 6: Layout18 mPlaySound mFlashTrayIcon mPopUp Layout41");
  EXPECT_EQ(DescribeLayout(form, "Layout18"), "H 0 6: mNewMsgAnimation mNotificationAnimation");
  EXPECT_EQ(DescribeLayout(form, "Layout41"), "H 0 6: TextLabel14 TextLabel8 mDisableSeconds");
  EXPECT_EQ(DescribeLayout(form, "GroupBox7Layout"), "V 0 6: mSavingMessages");
  EXPECT_EQ(DescribeLayout(form, "layout13"), "V 0 6: mNotificationUndelivered mMinimizeOnDelete layout12 mBringChatWindowToTop");
  EXPECT_EQ(DescribeLayout(form, "layout12"), "H 0 6: mStoreDeleted mStoreDays TextLabel2");
  EXPECT_EQ(DescribeLayout(form, "Layout16"), "V 0 6: Layout15 mAutoAnimation mSetStatusAvailable");
  EXPECT_EQ(DescribeLayout(form, "Layout15"), "H 0 6: mSignature mChangeSignatureButton");
  EXPECT_EQ(DescribeLayout(form, "layout29"), "V 0 6: GroupBox2 GroupBox3 mOutgoingEmailGroup layout21");
  EXPECT_EQ(DescribeLayout(form, "mOutgoingEmailGroupLayout"), "V 0 6: mSendingEmailButtonGroup layout28");
  EXPECT_EQ(DescribeLayout(form, "mSendingEmailButtonGroupLayout"), "V 0 0: mSendEmailThroughVesk mSendThruAltSMTP");
  EXPECT_EQ(DescribeLayout(form, "layout28"), "H 0 6: ~ layout27");
  EXPECT_EQ(DescribeLayout(form, "layout27"), "V 0 6: layout12_2 mUseNamePassword layout18 layout26");
  EXPECT_EQ(DescribeLayout(form, "layout12_2"), "H 0 6: mServerNameText mServerName mPortText mPort");
  EXPECT_EQ(DescribeLayout(form, "layout18"), "H 0 6: ~ layout17");
  EXPECT_EQ(DescribeLayout(form, "layout17"), "V 0 6: layout13_2 layout14_2");
  EXPECT_EQ(DescribeLayout(form, "layout13_2"), "H 0 6: mUserNameText mUserName ~");
  EXPECT_EQ(DescribeLayout(form, "layout14_2"), "H 0 6: mPasswordText mPassword ~");
  EXPECT_EQ(DescribeLayout(form, "layout26"), "H 0 6: layout25 ~");
  EXPECT_EQ(DescribeLayout(form, "layout25"), "V 0 6: mUseSecureConnectionText mSSLbuttonGroup");
  EXPECT_EQ(DescribeLayout(form, "layout21"), "H 0 6: mManageContactsPushButton mEmailPushButton");
  EXPECT_EQ(DescribeLayout(form, "Layout61"), "H 0 6: ~ mOkButton mSignatureCancelButton mHelpButton");
  EXPECT_EQ(form.mSSLbuttonGroup->layout(), nullptr);

  EXPECT_EQ(form.TextLabel14->minimumWidth(), 15);
  EXPECT_EQ(form.TextLabel14->maximumWidth(), 15);
  EXPECT_EQ(form.mPassword->minimumWidth(), 150);
  EXPECT_EQ(form.mPassword->maximumWidth(), 150);
  EXPECT_EQ(form.mUserName->maximumWidth(), 400);
  EXPECT_EQ(form.mPort->maximumWidth(), 50);
  EXPECT_EQ(form.mManageContactsPushButton->maximumHeight(), 25);
  EXPECT_EQ(form.mManageContactsPushButton->shortcut(), QKeySequence(Qt::ALT | Qt::Key_B));
  EXPECT_TRUE(form.mEmailPushButton->shortcut().isEmpty());
  for (QPushButton* button : {form.mOkButton, form.mSignatureCancelButton, form.mHelpButton})
    EXPECT_EQ(button->maximumSize(), QSize(70, 25));

  EXPECT_EQ(DeclaredMethods(form),
            (QStringList{"public slot changeSignatureButtonClicked()", "public slot emailPushButtonClicked()",
                         "public slot helpButtonClicked()", "public slot manageContactsPushButtonClicked()",
                         "public slot newMsgAnimationClicked()", "public slot okButtonClicked()",
                         "public slot popUpClicked()", "public slot signatureClicked()",
                         "public slot storeDeletedClicked()", "public slot enableOutgoingEmailWidgets(bool)",
                         "public slot serverRequiresAuthentication(bool)", "protected slot languageChange()"}));
  ShowAndSave(form, "messenger-settings");

  // The secure-connection choices keep their places whatever the dialog's size.
  std::vector<QRect> const places{{11, 1, 59, 20}, {80, 0, 117, 20}, {199, 1, 65, 20}};
  for (QSize const size : {form.size(), QSize(1100, 700)}) {
    form.resize(size);
    QApplication::processEvents();
    EXPECT_EQ(form.mUseSecureConnectionNever->geometry(), places[0]);
    EXPECT_EQ(form.mUseSecureConnectionWhenAvailable->geometry(), places[1]);
    EXPECT_EQ(form.mUseSecureConnectionAlways->geometry(), places[2]);
  }

  ExpectConnections(form, {{"mSignatureCancelButton", "clicked()", "", "close()"},
                           {"mOkButton", "clicked()", "", "okButtonClicked()"},
                           {"mNewMsgAnimation", "clicked()", "", "newMsgAnimationClicked()"},
                           {"mPopUp", "clicked()", "", "popUpClicked()"},
                           {"mSignature", "clicked()", "", "signatureClicked()"},
                           {"mEmailPushButton", "clicked()", "", "emailPushButtonClicked()"},
                           {"mManageContactsPushButton", "clicked()", "", "manageContactsPushButtonClicked()"},
                           {"mChangeSignatureButton", "clicked()", "", "changeSignatureButtonClicked()"},
                           {"mHelpButton", "clicked()", "", "helpButtonClicked()"},
                           {"mStoreDeleted", "clicked()", "", "storeDeletedClicked()"},
                           {"mSendThruAltSMTP", "toggled(bool)", "", "enableOutgoingEmailWidgets(bool)"},
                           {"mUseNamePassword", "toggled(bool)", "", "serverRequiresAuthentication(bool)"}});
}

TEST_F(MsgrSettingsDlgBaseTest, StartsWithTheFirstChoicesAndALanguageChangeNeitherDoublesNorResetsThem)
{
  MsgrSettingsDlgBase form;
  for (QCheckBox* box : form.findChildren<QCheckBox*>())
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  EXPECT_TRUE(form.mSendEmailThroughVesk->isChecked());
  EXPECT_FALSE(form.mSendThruAltSMTP->isChecked());
  EXPECT_TRUE(form.mUseSecureConnectionNever->isChecked());
  EXPECT_TRUE(form.mServerName->text().isEmpty());
  EXPECT_TRUE(form.mUserName->text().isEmpty());
  EXPECT_TRUE(form.mPassword->text().isEmpty());

  QStringList days;
  for (int day = 1; day <= 30; ++day)
    days << QString::number(day);
  struct List
  {
    QComboBox* combo;
    QStringList texts;
  };
  std::vector<List> const lists{
    {form.mNotificationAnimation, {"Announce", "Gesture"}},
    {form.mDisableSeconds, {"0 Seconds", "1 Second", "2 Seconds", "3 Seconds", "4 Seconds", "5 Seconds"}},
    {form.mStoreDays, days},
    {form.mAfterReply,
     {"Delete original message", "Save original message to folder w/ sender's name",
      "Neither (leave message in folder)"}},
    {form.mSaveSent, {"\"Sent Messages\" folder", "Folder w/ recipient's name", "Neither (don't save sent messages)"}}};
  for (List const& list : lists) {
    EXPECT_EQ(ListEntries(list.combo), list.texts);
    EXPECT_EQ(list.combo->currentIndex(), 0);
    EXPECT_FALSE(list.combo->isEditable());
  }

  // The stored options the dialog class loaded stay through a language change.
  form.mStoreDays->setCurrentIndex(13);
  form.mPort->setText("995");
  ExpectLanguageChangeKeepsTexts(form);
  for (List const& list : lists)
    EXPECT_EQ(ListEntries(list.combo), list.texts);
  EXPECT_EQ(form.mStoreDays->currentIndex(), 13);
  EXPECT_EQ(form.mPort->text(), "995");
}

TEST_F(MsgrSettingsDlgBaseTest, ThePasswordIsEchoedAndTheFlagsReachTheirSlots)
{
  RecordingSettingsDlg form;
  EXPECT_STREQ(form.metaObject()->className(), "MsgrSettingsDlgBase");
  form.show();
  EXPECT_EQ(form.mPassword->echoMode(), QLineEdit::Password);
  TypeText(form.mPassword, QString::fromUtf8("s3cret p\u00e4ss"));
  EXPECT_EQ(form.mPassword->text(), QString::fromUtf8("s3cret p\u00e4ss"));
  EXPECT_NE(form.mPassword->displayText(), form.mPassword->text());
  EXPECT_FALSE(form.mPassword->displayText().contains("s3cret"));

  form.mSendThruAltSMTP->click();
  form.mUseNamePassword->click();
  form.mUseNamePassword->click();
  form.mSendEmailThroughVesk->click();
  form.mOkButton->click();
  EXPECT_EQ(form.calls, (QStringList{"server 1", "authentication 1", "authentication 0", "server 0", "ok"}));
  EXPECT_TRUE(form.isVisible());

  // Cancel closes the dialog without a slot of the form.
  form.mSignatureCancelButton->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.calls.size(), 5);
}
