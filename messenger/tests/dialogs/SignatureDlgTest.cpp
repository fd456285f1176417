// The signature dialog and the signature it gives: text or file, the radio buttons kept exclusive,
// the browse folder remembered, and an unreadable file giving no signature at all.
#include "messenger/SignatureDlg.h"
#include "messenger/tests/dialogs/MessengerDialogTestSupport.h"

#include "controls/QtTextEditControl.h"
#include "objects/model/SmartData.h"
#include "session/MemberProfile.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gmock/gmock.h>

namespace
{
class SignatureDlgTest : public MessengerDialogTest
{
protected:
  void SetUp() override
  {
    MessengerDialogTest::SetUp();
    session.set(option(MsgrSettingsDlg::kSignature, MsgrSettingsDlg::kUse), true);
  }

  int runSignature(std::function<void(SignatureDlg&)> const& act, bool ok = true, char const* shot = "signature")
  {
    SignatureDlg dialog(session, "jo");
    return run(dialog, shot, [&] {
      act(dialog);
      (ok ? dialog.mOkButton : dialog.mCancelButton)->click();
    });
  }

  std::string signature() { return SignatureDlg::GetSignature(session, "jo").getConst(); }
  uint8_t storedType() { return session.getUint8(option(SignatureDlg::kSignature, SignatureDlg::kType)); }
  std::string storedText()
  {
    return session.getXString(option(SignatureDlg::kSignature, SignatureDlg::kText)).getConst();
  }
};
} // namespace

TEST_F(SignatureDlgTest, ATypedSignatureIsKeptAsUtf8AndAppendedOnlyWhenChosen)
{
  runSignature([](SignatureDlg& dialog) {
    EXPECT_EQ(dialog.objectName(), "SignatureDlg");
    EXPECT_TRUE(dialog.mRadioText->isChecked());
    EXPECT_FALSE(dialog.mRadioFile->isChecked());
    EXPECT_FALSE(dialog.mFileNameCtrl->isEnabled());
    EXPECT_FALSE(dialog.mBrowseButton->isEnabled());
    EXPECT_TRUE(dialog.mSignatureText->isEnabled());
    dialog.mSignatureText->setText(QStringLiteral("Grüße, <b>Jo</b>"));
  });
  // The text control gives its text as rich text, which the signature appends as it is.
  std::string const typed = storedText();
  EXPECT_EQ(storedType(), 0);
  EXPECT_THAT(typed, testing::HasSubstr("Grüße, <span style=\" font-weight:700;\">Jo</span>"));
  EXPECT_EQ(signature(), typed);

  session.set(option(MsgrSettingsDlg::kSignature, MsgrSettingsDlg::kUse), false);
  EXPECT_EQ(signature(), "");

  // Cancel stores nothing.
  runSignature([](SignatureDlg& dialog) { dialog.mRadioFile->click(); }, false);
  EXPECT_EQ(storedType(), 0);
  EXPECT_EQ(storedText(), typed);
}

TEST_F(SignatureDlgTest, TheRadioButtonsStayExclusiveAndSwitchingDropsTheOtherText)
{
  std::string const folder = TestFolder::make("signature");
  TestFolder::writeFile(folder + "/sig.html", "<i>Jo</i>\n");
  runSignature([&](SignatureDlg& dialog) {
    dialog.mSignatureText->setText(QStringLiteral("typed"));
    dialog.mRadioFile->click();
    EXPECT_TRUE(dialog.mRadioFile->isChecked());
    EXPECT_FALSE(dialog.mRadioText->isChecked());
    EXPECT_TRUE(dialog.mSignatureText->text().isEmpty());
    EXPECT_TRUE(dialog.mFileNameCtrl->isEnabled());
    EXPECT_FALSE(dialog.mSignatureText->isEnabled());
    dialog.mFileNameCtrl->setText(QString::fromStdString(folder + "/sig.html"));
  });
  EXPECT_EQ(storedType(), 1);
  EXPECT_EQ(signature(), "<i>Jo</i>\n");

  runSignature(
    [&](SignatureDlg& dialog) {
      EXPECT_TRUE(dialog.mRadioFile->isChecked());
      EXPECT_EQ(dialog.mFileNameCtrl->text().toStdString(), folder + "/sig.html");
      dialog.mRadioText->click();
      EXPECT_FALSE(dialog.mRadioFile->isChecked());
      EXPECT_TRUE(dialog.mFileNameCtrl->text().isEmpty());
      dialog.mSignatureText->setText(QStringLiteral("back to text"));
    },
    true, "signatureFile");
  // The file's path is gone.
  EXPECT_EQ(storedType(), 0);
  EXPECT_EQ(storedText(), "back to text");
}

TEST_F(SignatureDlgTest, AMissingEmptyOrUnreadableFileGivesNoSignature)
{
  session.set(option(SignatureDlg::kSignature, SignatureDlg::kType), uint8_t(1));
  session.set(option(SignatureDlg::kSignature, SignatureDlg::kText), "");
  EXPECT_EQ(signature(), "");
  std::string const folder = TestFolder::make("unreadable");
  session.set(option(SignatureDlg::kSignature, SignatureDlg::kText), (folder + "/missing.txt").c_str());
  EXPECT_EQ(signature(), "");
  // A folder opens but cannot be read.
  session.set(option(SignatureDlg::kSignature, SignatureDlg::kText), folder.c_str());
  EXPECT_EQ(signature(), "");
  // Any type other than 0 names a file.
  TestFolder::writeFile(folder + "/sig.txt", "Jo");
  session.set(option(SignatureDlg::kSignature, SignatureDlg::kType), uint8_t(7));
  session.set(option(SignatureDlg::kSignature, SignatureDlg::kText), (folder + "/sig.txt").c_str());
  EXPECT_EQ(signature(), "Jo");
}

TEST_F(SignatureDlgTest, BrowsingFillsThePathAndRemembersItsFolder)
{
  std::string const folder = TestFolder::make("browse");
  TestFolder::writeFile(folder + "/sig.txt", "Jo");
  MemberProfile::SetOption(session, "jo", "Messenger", SignatureDlg::kBrowsePath, SmartData(folder.c_str()));
  runSignature([&](SignatureDlg& dialog) {
    dialog.mRadioFile->click();
    // The file dialog opens in the remembered folder; the test chooses the file in it.
    ModalQuestion::SetDialogAnswerer([&](QDialog& shown) {
      auto* const files = dynamic_cast<QFileDialog*>(&shown);
      ASSERT_NE(files, nullptr);
      EXPECT_EQ(files->windowTitle(), "Select Signature File");
      EXPECT_EQ(files->directory().absolutePath().toStdString(), folder);
      files->selectFile(QString::fromStdString(folder + "/sig.txt"));
      static_cast<QDialog*>(files)->accept();
    });
    dialog.mBrowseButton->click();
    ModalQuestion::SetDialogAnswerer(nullptr);
    EXPECT_EQ(dialog.mFileNameCtrl->text().toStdString(), folder + "/sig.txt");
  });
  SmartData const none("");
  EXPECT_EQ(std::string(MemberProfile::GetOption(session, "jo", "Messenger", SignatureDlg::kBrowsePath, &none).getString()),
            folder + "/");
  EXPECT_EQ(signature(), "Jo");
}
