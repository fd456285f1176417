#include "skillsdk/ChangePasswordDlg.h"

#include "controls/OutsideText.h"
#include "controls/QtMetalStyle.h"
#include "network/PasswordChange.h"
#include "network/ServerComm.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Positioner.h"
#include "skillsdk/ServiceAgreementDlg.h"
#include "skillsdk/SkillSet.h"
#include "utility/Stringer.h"
#include "utility/XException.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

namespace
{
// "&key=" and the value made URL-safe.
void appendURLvalue(XString& query, char const* key, QString const& value)
{
  XString safe(value.toUtf8().constData());
  Stringer::MakeURLsafe(safe);
  query << key << safe;
}
} // namespace

QString ChangePasswordDlg::ChangePassword(char const* memberName, char const* oldPassword, bool create)
{
  ChangePasswordDlg dialog(memberName, oldPassword, create);
  return ModalQuestion::Run(&dialog) == QDialog::Accepted ? dialog.getNewPassword() : QString();
}

ChangePasswordDlg::ChangePasswordDlg(char const* memberName, char const* oldPassword, bool create, QWidget* parent,
                                     char const* name, bool modal, Qt::WindowFlags f)
  : ChangePasswordDlgBase(parent, name, modal, f), mCreate(create),
    mMemberName(QString::fromUtf8(memberName ? memberName : "")),
    mOldPassword(QString::fromUtf8(oldPassword ? oldPassword : ""))
{
  mAgreementText = mAgreementTextBrowser->toHtml();
  QtMetalStyle::FixButtonText(this);
  if (name && !*name)
    setObjectName(QStringLiteral("ChangePasswordDlg"));
  Positioner::Restore(this);
  OutsideText::Show(mMemberNameTextLabel, mMemberName);
  if (mCreate) {
    mOldPasswordTextLabel->hide();
    mOldPasswordLineEdit->hide();
    mOKPushButton->setEnabled(false);
  } else {
    setWindowTitle(tr("Change password"));
    OutsideText::ShowBuilt(mInstructionTextLabel,
      tr("<h1><b>Change Password</b></h1>Fill in the fields below to change your password."));
    mAgreementCheckBox->hide();
    mAgreementTextBrowser->hide();
    mHelpPushButton->hide();
    mMemberNameDescTextLabel->hide();
    mMemberNameTextLabel->hide();
    mOKPushButton->setEnabled(true);
  }
}

ChangePasswordDlg::~ChangePasswordDlg()
{
  Positioner::Save(this);
}

bool ChangePasswordDlg::validateFields(XString& errors)
{
  if (!mCreate) {
    QString const old = mOldPasswordLineEdit->text();
    if (old.isEmpty())
      errors << "Old password can not be blank.\n";
    else if (old != mOldPassword)
      errors << "You have not entered the correct Old Password.\n";
  }
  QString const typed = mNewPasswordLineEdit->text();
  if (typed.isEmpty())
    errors << "New password can not be blank.\n";
  else {
    if (typed.front() == QLatin1Char(' '))
      errors << "New password cannot begin with a space.\n";
    if (typed.back() == QLatin1Char(' '))
      errors << "New password cannot end with a space.\n";
  }
  if (mRetypeNewPasswordLineEdit->text() != typed)
    errors << "The password you have retyped is not the same as the new password you have chosen.\n";
  errors.trim();
  return errors.isEmpty();
}

void ChangePasswordDlg::onOKPushButtonClicked()
{
  try {
    QString const typed = mNewPasswordLineEdit->text();
    XString errors;
    if (!validateFields(errors))
      throw XException(errors.getConst());
    if (typed != mOldPassword) {
      XString query("&function=changePassword");
      appendURLvalue(query, "&memberName=", mMemberName);
      appendURLvalue(query, "&oldPassword=", mOldPassword);
      appendURLvalue(query, "&newPassword=", typed);
      XString const address = ServerComm::BuildURL(query, "Profiler", "Tormix", ServerComm::kFlashSession);
      // What the program asks meanwhile on the old password is asked again on the new one once
      // the service has it.
      PasswordChange change(mMemberName.toUtf8().constData(), mOldPassword.toUtf8().constData(),
                            typed.toUtf8().constData());
      XString answer;
      ServerComm::RetrieveContent(address, answer, true);
      ServerComm::VerifyIsOK(answer);
      change.taken();
    }
    mNewPassword = typed;
    accept();
  } catch (XException const& e) {
    ModalQuestion::Box(QMessageBox::Critical, this, QStringLiteral("Cannot create new password"),
                       QString::fromUtf8(e.what()));
  }
}

void ChangePasswordDlg::onCancelPushButtonClicked()
{
  mNewPassword = QString();
  reject();
}

void ChangePasswordDlg::onHelpPushButtonClicked()
{
  SkillSet::DisplayHelpTopic(AgentSDKHelp::kSkillSetVendor, AgentSDKHelp::kTarnwick, "createPassword.html");
}

void ChangePasswordDlg::onAgreementLinkClicked(QString const&)
{
  ServiceAgreementDlg agreement;
  connect(&agreement, &ServiceAgreementDlg::agreed, this, &ChangePasswordDlg::setCheckBoxChecked);
  ModalQuestion::Run(&agreement);
}

void ChangePasswordDlg::onAgreementSourceChanged(QString const&)
{
  mAgreementTextBrowser->setHtml(mAgreementText);
}

void ChangePasswordDlg::onAgreementCheckBoxToggled(bool on)
{
  mOKPushButton->setEnabled(on);
}

void ChangePasswordDlg::setCheckBoxChecked(bool on)
{
  mAgreementCheckBox->setChecked(on);
}
