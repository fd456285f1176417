#include "skillsdk/ChangePasswordDlg.h"
#include "skillsdk/ServiceAgreementDlg.h"
#include "skillsdk/tests/SkillSetServiceTestSupport.h"


#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBrowser>

#include <string>

namespace
{
// A dialog whose form the tests fill in.
class TypedPasswordDlg : public ChangePasswordDlg
{
public:
  // `old` is the password the form compares the typed old one with: against the default "first",
  // typing "wrong" is reported and typing "first" is not.
  TypedPasswordDlg(bool create, char const* old = "first") : ChangePasswordDlg("jo", old, create) {}
  void type(char const* old, char const* fresh, char const* again)
  {
    mOldPasswordLineEdit->setText(QString::fromUtf8(old));
    mNewPasswordLineEdit->setText(QString::fromUtf8(fresh));
    mRetypeNewPasswordLineEdit->setText(QString::fromUtf8(again));
  }
  // Calls the check directly instead of clicking OK, so a test gets the whole text, with broken
  // rules parted by line breaks.
  std::string errors()
  {
    XString text;
    validateFields(text);
    return text.getConst();
  }
  QString result() const { return getNewPassword(); }
};

class PasswordChangeTest : public SkillSetServiceTest
{
protected:
  void SetUp() override
  {
    SkillSetServiceTest::SetUp();
    // The lambda reads `answer` when a request arrives, so a test can still change it after SetUp.
    service.on("Profiler", "changePassword",
               [this](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(answer); });
  }

  // With this reply the form closes as accepted. "Invalid old password" instead keeps it open and
  // becomes the message text.
  std::string answer = "200 OK";
};
} // namespace

TEST_F(PasswordChangeTest, TheRulesAreReportedInTheirOrder)
{
  struct Case
  {
    bool create;
    char const* old;
    char const* fresh;
    char const* again;
    char const* errors;
  };
  // A single space as the new password both begins and ends with a space, so the second row yields
  // four lines. In the create rows the old password is not checked: "ignored" differs from "first"
  // and adds no line.
  Case const cases[] = {
    {false, "", "", "", "Old password can not be blank.\nNew password can not be blank."},
    {false, "wrong", " ", "x",
     "You have not entered the correct Old Password.\nNew password cannot begin with a space.\nNew password cannot "
     "end with a space.\nThe password you have retyped is not the same as the new password you have chosen."},
    {false, "first", "new one", "new one", ""},
    {true, "ignored", "", "", "New password can not be blank."},
    {true, "", " lead", " lead", "New password cannot begin with a space."},
  };
  for (Case const& c : cases) {
    TypedPasswordDlg dialog(c.create);
    dialog.type(c.old, c.fresh, c.again);
    EXPECT_EQ(dialog.errors(), c.errors) << c.fresh;
  }
}

TEST_F(PasswordChangeTest, TheChangeGoesToTheProfilerWithURLsafeValues)
{
  TypedPasswordDlg dialog(false, "old&pw");
  // Shown first because isVisible() is false for children of a hidden dialog, which would let the
  // two visibility checks below pass without proving anything.
  dialog.show();
  dialog.type("old&pw", "new pw&x=1", "new pw&x=1");
  saveScreenshot(dialog, "change");
  EXPECT_EQ(dialog.windowTitle(), "Change password");
  EXPECT_FALSE(dialog.mAgreementCheckBox->isVisible());
  EXPECT_FALSE(dialog.mHelpPushButton->isVisible());
  dialog.mOKPushButton->click();
  EXPECT_EQ(dialog.result(), "new pw&x=1");
  // The class's own result() hides the one of QDialog, so the exit code needs the qualified name.
  EXPECT_EQ(dialog.QDialog::result(), QDialog::Accepted);
  ASSERT_EQ(service.requests().size(), 1u);
  ServiceStandIn::Request const request = service.requests().at(0);
  // A raw & or = in a password would split the query into extra parameters, hence %26 and %3D,
  // with + for the space. If the function parameter were absent, find() would give npos and
  // substr() would throw, failing the test.
  EXPECT_EQ(request.query.substr(request.query.find("&function=")),
            "&function=changePassword&memberName=jo&oldPassword=old%26pw&newPassword=new+pw%26x%3D1");
  EXPECT_EQ(request.param("expert"), "Profiler");
  EXPECT_EQ(request.param("vendor"), "Tormix");
  EXPECT_FALSE(request.hasParam("login"));
  EXPECT_FALSE(request.hasParam("password"));
}

TEST_F(PasswordChangeTest, ARefusalOrABrokenRuleKeepsTheDialogOpen)
{
  answer = "Invalid old password";
  TypedPasswordDlg dialog(false);
  dialog.show();
  dialog.type("first", "second", "second");
  dialog.mOKPushButton->click();
  dialog.type("first", "second", "other");
  dialog.mOKPushButton->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.result().isNull());
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "Cannot create new password");
  EXPECT_EQ(asked[0].text, "Invalid old password");
  EXPECT_EQ(asked[1].text, "The password you have retyped is not the same as the new password you have chosen.");
  EXPECT_EQ(service.requests().size(), 1u);
}

TEST_F(PasswordChangeTest, CreatingNeedsTheAgreementAndTheFirstPasswordAgainSendsNothing)
{
  bool agree = false;
  // Serves two dialogs, one nested in the other: the form is answered first, and each link click
  // in it opens the agreement, which comes back here and is answered according to `agree`.
  ModalQuestion::SetDialogAnswerer([&agree](QDialog& dialog) {
    if (auto* const agreement = dynamic_cast<ServiceAgreementDlg*>(&dialog)) {
      saveScreenshot(dialog, "agreement");
      (agree ? agreement->mAgreePushButton : agreement->mNotAgreePushButton)->click();
      return;
    }
    auto* const form = dynamic_cast<ChangePasswordDlg*>(&dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->mOKPushButton->isEnabled());
    EXPECT_FALSE(form->mOldPasswordLineEdit->isVisible());
    agree = true;
    form->onAgreementLinkClicked("agreement");
    EXPECT_TRUE(form->mAgreementCheckBox->isChecked());
    EXPECT_TRUE(form->mOKPushButton->isEnabled());
    // Declining later takes an earlier consent back, and OK is disabled again.
    agree = false;
    form->onAgreementLinkClicked("agreement");
    EXPECT_FALSE(form->mOKPushButton->isEnabled());
    form->mAgreementCheckBox->setChecked(true);
    form->mNewPasswordLineEdit->setText("first");
    form->mRetypeNewPasswordLineEdit->setText("first");
    saveScreenshot(dialog, "create");
    form->mOKPushButton->click();
  });
  // The new password equals the old one, so it is returned as the result without a request.
  EXPECT_EQ(ChangePasswordDlg::ChangePassword("jo", "first", true), "first");
  EXPECT_TRUE(service.requests().empty());

  // Cancelling gives a null string, which a caller can tell from a chosen password.
  ModalQuestion::SetDialogAnswerer([](QDialog& dialog) { dialog.reject(); });
  EXPECT_TRUE(ChangePasswordDlg::ChangePassword("jo", "first", true).isNull());
}

TEST_F(PasswordChangeTest, TheAgreementAnswersAfterClosingAndNotOnEscape)
{
  struct Case
  {
    char const* button;
    int result;
    QList<QVariant> signal;
  };
  for (Case const& c : {Case{"mAgreePushButton", QDialog::Accepted, {true}},
                        Case{"mNotAgreePushButton", QDialog::Rejected, {false}}, Case{"", QDialog::Rejected, {}}}) {
    ServiceAgreementDlg dialog;
    EXPECT_EQ(dialog.objectName(), "ServiceAgreementDlgBase");
    EXPECT_TRUE(dialog.textBrowser1->toPlainText().startsWith("End User Terms of Service Agreement"));
    bool closedFirst = false;
    // The slot runs during the emission, so it records whether the dialog was already hidden when
    // the answer went out.
    QObject::connect(&dialog, &ServiceAgreementDlg::agreed, [&dialog, &closedFirst] { closedFirst = !dialog.isVisible(); });
    QSignalSpy spy(&dialog, &ServiceAgreementDlg::agreed);
    std::string const button = c.button;
    ModalQuestion::SetDialogAnswerer([&button](QDialog& shown) {
      // A case without a button is closed by reject(), which is also what QDialog calls on Escape;
      // it must emit no answer at all, not even false.
      if (button.empty())
        shown.reject();
      else
        shown.findChild<QPushButton*>(QString::fromStdString(button))->click();
    });
    EXPECT_EQ(ModalQuestion::Run(&dialog), c.result) << c.button;
    if (c.signal.isEmpty())
      EXPECT_EQ(spy.count(), 0);
    else {
      ASSERT_EQ(spy.count(), 1);
      EXPECT_EQ(spy.at(0), c.signal);
      EXPECT_TRUE(closedFirst);
    }
  }
}
