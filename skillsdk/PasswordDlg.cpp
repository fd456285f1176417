#include "skillsdk/PasswordDlg.h"

#include "platform/modal/ModalQuestion.h"
#include "skillsdk/Authenticator.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/BitFlipper.h"
#include "utility/XException.h"

#include <QCheckBox>
#include <QLineEdit>

bool PasswordDlg::McollectingDone = false;

PasswordDlg::PasswordDlg(SmartManager&, char const* memberName)
{
  mMemberNameEdit->setText(QString::fromUtf8(memberName ? memberName : ""));
  // The member named, what is left to type is the password.
  if (!mMemberNameEdit->text().isEmpty())
    mPasswordEdit->setFocus();
}

XString PasswordDlg::getMemberName() const
{
  return XString(mMemberNameEdit->text().toUtf8().constData());
}

XString PasswordDlg::getMemberPassword() const
{
  return XString(mPasswordEdit->text().toUtf8().constData());
}

bool PasswordDlg::rememberPassword() const
{
  return mRememberPasswordCheckBox->isChecked();
}

void PasswordDlg::accept()
{
  try {
    // The name's path is where the password would be stored: it throws for an unusable name.
    MemberProfile::GetLocalMemberPasswordPath(getMemberName());
  } catch (XException const& e) {
    // An unusable member name: the dialog stays open for another try.
    ModalQuestion::Box(QMessageBox::Critical, this, QStringLiteral("Error"), QString::fromUtf8(e.what()));
    return;
  }
  QDialog::accept();
}

void PasswordDlg::CollectPassword(void const*)
{
  if (McollectingDone)
    return;
  McollectingDone = true;
  // Reads clear while the dialog shows, set for the rest of the run once the call is over.
  BitFlipper const flipper(McollectingDone);
  Authenticator::CollectPasswordForTheRun(SkillSetManager::GetDB());
}
