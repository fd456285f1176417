#pragma once
// The member's password on the hosted service: created in place of the first one (after agreeing
// to the service's terms) or changed. The new password is sent to the service's profile expert;
// keeping it is the caller's business.
#include "skillsdk/ChangePasswordDlgBase.h"
#include "utility/XString.h"

#include <QString>

class ChangePasswordDlg : public ChangePasswordDlgBase
{
  Q_OBJECT

public:
  // The new password once the dialog was accepted; a null string otherwise.
  static QString ChangePassword(char const* memberName, char const* oldPassword, bool create);

  ChangePasswordDlg(char const* memberName, char const* oldPassword, bool create, QWidget* parent = nullptr,
                    char const* name = nullptr, bool modal = false, Qt::WindowFlags f = {});
  ~ChangePasswordDlg() override;

  // Appends the message of every broken rule to errors (one a line); true when none was.
  bool validateFields(XString& errors);

public slots:
  void onOKPushButtonClicked() override;
  void onCancelPushButtonClicked() override;
  void onHelpPushButtonClicked() override;
  void onAgreementLinkClicked(QString const& link) override;
  void onAgreementSourceChanged(QString const& source) override;
  void onAgreementCheckBoxToggled(bool on) override;
  void setCheckBoxChecked(bool on);

protected:
  QString getNewPassword() const { return mNewPassword; }

private:
  QString mAgreementText;
  bool mCreate;
  QString mMemberName;
  QString mNewPassword;
  QString mOldPassword;
};
