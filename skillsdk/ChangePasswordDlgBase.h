#pragma once
// The form of the password dialog: the member's name, the old and new passwords, the agreement
// line and the product's logos.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

class ChangePasswordDlgBase : public QDialog
{
  Q_OBJECT

public:
  ChangePasswordDlgBase(QWidget* parent = nullptr, char const* name = nullptr, bool modal = false,
                        Qt::WindowFlags f = {});

  QLabel* mInstructionTextLabel;
  QLabel* mMemberNameDescTextLabel;
  QLabel* mMemberNameTextLabel;
  QLabel* mOldPasswordTextLabel;
  QLineEdit* mOldPasswordLineEdit;
  QLabel* mNewPasswordTextLabel;
  QLineEdit* mNewPasswordLineEdit;
  QLabel* mRetypeNewPasswordTextLabel;
  QLineEdit* mRetypeNewPasswordLineEdit;
  QCheckBox* mAgreementCheckBox;
  QTextBrowser* mAgreementTextBrowser;
  QPushButton* mOKPushButton;
  QPushButton* mCancelPushButton;
  QPushButton* mHelpPushButton;
  QLabel* mVerezizLogoPixmapLabel;
  QLabel* mBrantomerePALogoPixmapLabel;

public slots:
  virtual void onOKPushButtonClicked();
  virtual void onCancelPushButtonClicked();
  virtual void onHelpPushButtonClicked();
  virtual void onAgreementLinkClicked(QString const& link);
  virtual void onAgreementSourceChanged(QString const& source);
  virtual void onAgreementCheckBoxToggled(bool on);

protected slots:
  virtual void languageChange();
};
