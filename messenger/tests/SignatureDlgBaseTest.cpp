// The signature form: two radio buttons in groups of their own, the file name's length limit, and
// Cancel that closes without a slot of the form.
#include "messenger/SignatureDlgBase.h"
#include "messenger/tests/FormTable.h"

#include "controls/QtButtonGroup.h"
#include "controls/QtTextEditControl.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

namespace
{
// Checks a signature form first against tables of its widgets, layouts and connections, and then
// by clicking and typing. A recording subclass replaces the slots behind the buttons, so the click
// test sees which were called and in what order. Cancel is the exception: it goes straight to the
// dialog's close(), so its effect shows in the window's visibility and not in the log.
class SignatureDlgBaseTest : public FormTest
{
};

// Overrides the five public slots, so a click leaves an entry and has no other effect through
// them. The form therefore stays open after OK in the click test.
class RecordingSignatureDlg : public SignatureDlgBase
{
public:
  QStringList calls;
  void browseButtonClicked() override { calls << "browse"; }
  void helpButtonClicked() override { calls << "help"; }
  void okButtonClicked() override { calls << "ok"; }
  void radioTextClicked() override { calls << "text"; }
  void radioFileClicked() override { calls << "file"; }
};
} // namespace

TEST_F(SignatureDlgBaseTest, IsBuiltAsDesigned)
{
  SignatureDlgBase form;
  ExpectFormIdentity(form, "SignatureDlgBase");
  EXPECT_EQ(form.windowTitle(), "Change Message Signature");
  EXPECT_EQ(form.size(), QSize(423, 285).expandedTo(form.minimumSizeHint()));
  char const* const dialog = "SignatureDlgBase";
  // The two radio buttons have different parents, ButtonGroup1 and ButtonGroup1_2, and the click
  // test depends on that.
  ExpectFormTable(form, {{"ButtonGroup1", "QtButtonGroup", dialog, ""},
                         {"mRadioText", "QRadioButton", "ButtonGroup1", "&Text", "",
                          "Select this option if you wish to type in your own message to appear as your signature.  "},
                         {"mSignatureText", "QtTextEditControl", "ButtonGroup1"},
                         {"ButtonGroup1_2", "QtButtonGroup", dialog, ""},
                         {"mRadioFile", "QRadioButton", "ButtonGroup1_2", "&File"},
                         {"mFileNameCtrl", "QLineEdit", "ButtonGroup1_2", ""},
                         {"mBrowseButton", "QPushButton", "ButtonGroup1_2", "&Browse..."},
                         {"mOkButton", "QPushButton", dialog, "&OK"},
                         {"mCancelButton", "QPushButton", dialog, "&Cancel"},
                         {"mHelpButton", "QPushButton", dialog, "&Help", "",
                          "Click here to view on-line help for this screen."}});
  // ClickFocus means Tab passes over both radio buttons and the browse button.
  EXPECT_EQ(form.mRadioText->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(form.mRadioFile->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(form.mBrowseButton->focusPolicy(), Qt::ClickFocus);
  // The scroll bar is there even while the text is empty or short.
  EXPECT_EQ(form.mSignatureText->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  for (QPushButton* button : {form.mBrowseButton, form.mOkButton, form.mCancelButton, form.mHelpButton})
    EXPECT_EQ(button->maximumSize(), QSize(70, 25));
  // Neither choice is preset, so code that uses the form has to expect that both are off.
  EXPECT_FALSE(form.mRadioText->isChecked());
  EXPECT_FALSE(form.mRadioFile->isChecked());
  EXPECT_TRUE(form.mSignatureText->toPlainText().isEmpty());

  EXPECT_EQ(DescribeLayout(form, "SignatureDlgBaseLayout"), "V 11 6: ButtonGroup1 ButtonGroup1_2 Layout61");
  EXPECT_EQ(DescribeLayout(form, "ButtonGroup1Layout"), "V 0 6: mRadioText mSignatureText");
  EXPECT_EQ(DescribeLayout(form, "ButtonGroup1_2Layout"), "H 0 6: mRadioFile mFileNameCtrl mBrowseButton");
  EXPECT_EQ(DescribeLayout(form, "Layout61"), "H 0 6: ~ mOkButton mCancelButton mHelpButton");
  // No slot for Cancel is listed here: the close() in the connection table is inherited from
  // QWidget.
  EXPECT_EQ(DeclaredMethods(form),
            (QStringList{"public slot browseButtonClicked()", "public slot helpButtonClicked()",
                         "public slot okButtonClicked()", "public slot radioTextClicked()",
                         "public slot radioFileClicked()", "protected slot languageChange()"}));
  ExpectLanguageChangeKeepsTexts(form);
  ShowAndSave(form, "signature");
  ExpectConnections(form, {{"mCancelButton", "clicked()", "", "close()"},
                           {"mHelpButton", "clicked()", "", "helpButtonClicked()"},
                           {"mBrowseButton", "clicked()", "", "browseButtonClicked()"},
                           {"mRadioText", "clicked()", "", "radioTextClicked()"},
                           {"mRadioFile", "clicked()", "", "radioFileClicked()"},
                           {"mOkButton", "clicked()", "", "okButtonClicked()"}});
}

// Qt makes radio buttons exclusive among those with the same parent. These two sit in separate
// groups, so checking one leaves the other checked.
TEST_F(SignatureDlgBaseTest, TheRadioButtonsAreNotExclusiveByThemselves)
{
  RecordingSignatureDlg form;
  EXPECT_STREQ(form.metaObject()->className(), "SignatureDlgBase");
  form.show();
  // File first, then text: the file button has to keep its check after the second click.
  form.mRadioFile->click();
  form.mRadioText->click();
  EXPECT_TRUE(form.mRadioFile->isChecked());
  EXPECT_TRUE(form.mRadioText->isChecked());
  form.mBrowseButton->click();
  form.mHelpButton->click();
  form.mOkButton->click();
  EXPECT_EQ(form.calls, (QStringList{"file", "text", "browse", "help", "ok"}));
  // The OK override just logs, so a visible form proves that nothing else connected to OK closes
  // it.
  EXPECT_TRUE(form.isVisible());

  // Cancel closes the dialog without a slot of the form.
  form.mCancelButton->click();
  EXPECT_FALSE(form.isVisible());
  // Still the five entries from before, so Cancel called none of the recorded slots. The form is a
  // local variable and can be read after it closes.
  EXPECT_EQ(form.calls.size(), 5);
}

TEST_F(SignatureDlgBaseTest, TheFileNameTakesAtMost255CharactersAsTyped)
{
  SignatureDlgBase form;
  form.show();
  // The path has 20 characters and 250 accented letters follow, 270 in all. Such a letter is one
  // QChar but two bytes in UTF-8, so the test tells a limit in characters from one in bytes.
  QString const longName = QStringLiteral("/home/jo/Signatures/") + QString(250, QChar(0x00e9));
  TypeText(form.mFileNameCtrl, longName);
  // The first 255 characters stay, the path and 235 letters, and the last 15 are dropped.
  EXPECT_EQ(form.mFileNameCtrl->text(), longName.left(255));
  EXPECT_EQ(form.mFileNameCtrl->maxLength(), 255);
}
