#include "skillsdk/PasswordDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "skillsdk/FormButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PasswordDlgBase::PasswordDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : PositionerDlg(parent, name ? name : "PasswordDlgBase", modal, f)
{
  setMinimumSize(385, 220);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  auto* const layout = new QVBoxLayout(this);
  layout->setContentsMargins(11, 11, 11, 11);
  layout->setSpacing(6);

  TextLabel2 = new QLabel(this);
  TextLabel2->setObjectName(QStringLiteral("TextLabel2"));
  layout->addWidget(TextLabel2);

  auto* const columns = new QHBoxLayout;
  columns->setSpacing(6);
  auto* const left = new QVBoxLayout;
  TextLabel1 = new QLabel(this);
  TextLabel1->setObjectName(QStringLiteral("TextLabel1"));
  mMemberNameEdit = new QLineEdit(this);
  mMemberNameEdit->setObjectName(QStringLiteral("mMemberNameEdit"));
  left->addWidget(TextLabel1);
  left->addWidget(mMemberNameEdit);
  left->addStretch();
  auto* const right = new QVBoxLayout;
  TextLabel3 = new QLabel(this);
  TextLabel3->setObjectName(QStringLiteral("TextLabel3"));
  mPasswordEdit = new QLineEdit(this);
  mPasswordEdit->setObjectName(QStringLiteral("mPasswordEdit"));
  mPasswordEdit->setEchoMode(QLineEdit::Password);
  mRememberPasswordCheckBox = new QCheckBox(this);
  mRememberPasswordCheckBox->setObjectName(QStringLiteral("mRememberPasswordCheckBox"));
  mRememberPasswordCheckBox->setChecked(true);
  right->addWidget(TextLabel3);
  right->addWidget(mPasswordEdit);
  right->addWidget(mRememberPasswordCheckBox);
  right->addStretch();
  columns->addLayout(left);
  columns->addLayout(right);
  layout->addLayout(columns);

  auto* const buttons = new QHBoxLayout;
  buttons->addStretch();
  mOKbutton = AddFormButton(this, buttons, "mOKbutton", "ok.png");
  mCancelButton = AddFormButton(this, buttons, "mCancelButton", "cancel.png");
  mHelpButton = AddFormButton(this, buttons, "mHelpButton", "help.png");
  mOKbutton->setDefault(true);
  layout->addLayout(buttons);

  connect(mOKbutton, &QPushButton::clicked, this, &QDialog::accept);
  connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
  languageChange();
}

void PasswordDlgBase::languageChange()
{
  setWindowTitle(tr("Account Login"));
  TextLabel2->setText(tr("Vesk requires password confirmation to complete this process.\nPlease enter your password below."));
  TextLabel1->setText(tr("Member Name:"));
  TextLabel3->setText(tr("Member Password:"));
  mRememberPasswordCheckBox->setText(tr("Remember Password"));
  mOKbutton->setText(tr("&OK"));
  mCancelButton->setText(tr("&Cancel"));
  mHelpButton->setText(tr("&Help"));
}
