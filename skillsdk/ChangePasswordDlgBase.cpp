#include "skillsdk/ChangePasswordDlgBase.h"

#include "controls/OutsideText.h"
#include "controls/QtMIMEfactory.h"
#include "skillsdk/FormButton.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

ChangePasswordDlgBase::ChangePasswordDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(QString::fromUtf8(name ? name : "ChangePasswordDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));
  QPalette own = palette();
  own.setColor(QPalette::Window, Qt::white);
  setPalette(own);
  setAutoFillBackground(true);

  auto* const layout = new QHBoxLayout(this);
  layout->setContentsMargins(20, 20, 20, 20);
  layout->setSpacing(20);
  auto* const left = new QVBoxLayout;
  layout->addLayout(left, 1);

  auto const makeLabel = [this](char const* objectName) {
    auto* const label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(objectName));
    return label;
  };
  mInstructionTextLabel = makeLabel("mInstructionTextLabel");
  mInstructionTextLabel->setWordWrap(true);
  mInstructionTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  left->addWidget(mInstructionTextLabel);

  auto* const fields = new QGridLayout;
  QPalette grey;
  grey.setColor(QPalette::Base, QColor(240, 240, 240));
  auto const makeField = [this, &grey](char const* objectName) {
    auto* const field = new QLineEdit(this);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setEchoMode(QLineEdit::Password);
    field->setPalette(grey);
    return field;
  };
  mMemberNameDescTextLabel = makeLabel("mMemberNameDescTextLabel");
  mMemberNameTextLabel = makeLabel("mMemberNameTextLabel");
  mOldPasswordTextLabel = makeLabel("mOldPasswordTextLabel");
  mOldPasswordLineEdit = makeField("mOldPasswordLineEdit");
  mNewPasswordTextLabel = makeLabel("mNewPasswordTextLabel");
  mNewPasswordLineEdit = makeField("mNewPasswordLineEdit");
  mRetypeNewPasswordTextLabel = makeLabel("mRetypeNewPasswordTextLabel");
  mRetypeNewPasswordLineEdit = makeField("mRetypeNewPasswordLineEdit");
  QLabel* const heads[] = {mMemberNameDescTextLabel, mOldPasswordTextLabel, mNewPasswordTextLabel,
                           mRetypeNewPasswordTextLabel};
  QWidget* const values[] = {mMemberNameTextLabel, mOldPasswordLineEdit, mNewPasswordLineEdit,
                             mRetypeNewPasswordLineEdit};
  for (int row = 0; row < 4; ++row) {
    heads[row]->setMinimumWidth(120);
    fields->addWidget(heads[row], row, 0);
    fields->addWidget(values[row], row, 1);
  }
  left->addLayout(fields);

  auto* const agreement = new QHBoxLayout;
  mAgreementCheckBox = new QCheckBox(this);
  mAgreementCheckBox->setObjectName(QStringLiteral("mAgreementCheckBox"));
  mAgreementTextBrowser = new QTextBrowser(this);
  mAgreementTextBrowser->setObjectName(QStringLiteral("mAgreementTextBrowser"));
  mAgreementTextBrowser->setMaximumHeight(20);
  mAgreementTextBrowser->setFrameShape(QFrame::NoFrame);
  mAgreementTextBrowser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mAgreementTextBrowser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  mAgreementTextBrowser->setLineWrapMode(QTextEdit::NoWrap);
  mAgreementTextBrowser->setOpenLinks(false);
  mAgreementTextBrowser->document()->setDocumentMargin(0);
  agreement->addWidget(mAgreementCheckBox);
  agreement->addWidget(mAgreementTextBrowser, 1);
  left->addLayout(agreement);

  auto* const buttons = new QHBoxLayout;
  buttons->addStretch();
  mOKPushButton = AddFormButton(this, buttons, "mOKPushButton", "ok.png");
  mCancelPushButton = AddFormButton(this, buttons, "mCancelPushButton", "cancel.png");
  mHelpPushButton = AddFormButton(this, buttons, "mHelpPushButton", "help.png");
  buttons->addStretch();
  left->addLayout(buttons);

  auto* const logos = new QVBoxLayout;
  mVerezizLogoPixmapLabel = makeLabel("mVerezizLogoPixmapLabel");
  mVerezizLogoPixmapLabel->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("VerezizLogo.png")));
  mBrantomerePALogoPixmapLabel = makeLabel("mBrantomerePALogoPixmapLabel");
  mBrantomerePALogoPixmapLabel->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("BrantomerePAlogo.png")));
  logos->addWidget(mVerezizLogoPixmapLabel);
  logos->addWidget(mBrantomerePALogoPixmapLabel);
  logos->addStretch();
  layout->addLayout(logos);

  setTabOrder(mNewPasswordLineEdit, mRetypeNewPasswordLineEdit);
  setTabOrder(mRetypeNewPasswordLineEdit, mAgreementCheckBox);
  setTabOrder(mAgreementCheckBox, mAgreementTextBrowser);
  setTabOrder(mAgreementTextBrowser, mOKPushButton);
  setTabOrder(mOKPushButton, mCancelPushButton);
  setTabOrder(mCancelPushButton, mHelpPushButton);

  connect(mOKPushButton, &QPushButton::clicked, this, &ChangePasswordDlgBase::onOKPushButtonClicked);
  connect(mCancelPushButton, &QPushButton::clicked, this, &ChangePasswordDlgBase::onCancelPushButtonClicked);
  connect(mHelpPushButton, &QPushButton::clicked, this, &ChangePasswordDlgBase::onHelpPushButtonClicked);
  connect(mAgreementTextBrowser, &QTextBrowser::anchorClicked, this,
          [this](QUrl const& link) { onAgreementLinkClicked(link.toString()); });
  connect(mAgreementTextBrowser, &QTextBrowser::sourceChanged, this,
          [this](QUrl const& source) { onAgreementSourceChanged(source.toString()); });
  connect(mAgreementCheckBox, &QCheckBox::toggled, this, &ChangePasswordDlgBase::onAgreementCheckBoxToggled);
  languageChange();
  setMinimumSize(layout->totalMinimumSize().expandedTo(QSize(633, 320)));
}

void ChangePasswordDlgBase::onOKPushButtonClicked() {}
void ChangePasswordDlgBase::onCancelPushButtonClicked() {}
void ChangePasswordDlgBase::onHelpPushButtonClicked() {}
void ChangePasswordDlgBase::onAgreementLinkClicked(QString const&) {}
void ChangePasswordDlgBase::onAgreementSourceChanged(QString const&) {}
void ChangePasswordDlgBase::onAgreementCheckBoxToggled(bool) {}

void ChangePasswordDlgBase::languageChange()
{
  setWindowTitle(tr("Create New Password"));
  OutsideText::ShowBuilt(
    mInstructionTextLabel, tr("<h1><b>Create Account Password</b></h1>\nType the password you wish to use to "
                              "access your Vesk account through our web based interface."));
  mMemberNameDescTextLabel->setText(tr("Member Name"));
  mOldPasswordTextLabel->setText(tr("Old Password"));
  mNewPasswordTextLabel->setText(tr("New Password"));
  mRetypeNewPasswordTextLabel->setText(tr("Retype New Password"));
  mAgreementTextBrowser->setHtml(tr("I agree to accept the <a href=\"agreement\"><font color=\"#5500ff\">End User "
                                    "License Agreement</font></a> terms and conditions."));
  // One line, never cut: as wide as the sentence.
  mAgreementTextBrowser->setMinimumWidth(int(mAgreementTextBrowser->document()->idealWidth()) + 4);
  mOKPushButton->setText(tr("&OK"));
  mCancelPushButton->setText(tr("&Cancel"));
  mHelpPushButton->setText(tr("&Help"));
  mHelpPushButton->setShortcut(QKeySequence(tr("Alt+H")));
}
