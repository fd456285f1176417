#include "contacts/AccountExecutiveDlgBase.h"

#include "controls/OutsideText.h"
#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QHBoxLayout* namedRow(char const* name)
{
  auto* const row = new QHBoxLayout;
  row->setObjectName(QString::fromLatin1(name));
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(6);
  return row;
}

QPushButton* rowButton(QWidget* form, QHBoxLayout* row, char const* name, char const* picture)
{
  auto* const button = new QPushButton(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)), QString(), form);
  button->setObjectName(QString::fromLatin1(name));
  row->addWidget(button);
  return button;
}

} // namespace

AccountExecutiveDlgBase::AccountExecutiveDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl)
  : QDialog(parent, fl)
{
  setObjectName(QString::fromUtf8(name ? name : "AccountExecutiveDlgBase"));
  setModal(modal);
  AccountExecutiveDlgBaseLayout = new QVBoxLayout(this);
  AccountExecutiveDlgBaseLayout->setObjectName(QStringLiteral("AccountExecutiveDlgBaseLayout"));
  AccountExecutiveDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  AccountExecutiveDlgBaseLayout->setSpacing(6);

  layout74 = namedRow("layout74");
  mCurrentExecutiveText = new QLabel(this);
  mCurrentExecutiveText->setObjectName(QStringLiteral("mCurrentExecutiveText"));
  mCurrentExecutiveText->setMinimumWidth(175);
  mCurrentExecutiveText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  layout74->addWidget(mCurrentExecutiveText);
  mCurrentAccountExecutive = new QLineEdit(this);
  mCurrentAccountExecutive->setObjectName(QStringLiteral("mCurrentAccountExecutive"));
  mCurrentAccountExecutive->setReadOnly(true);
  mCurrentAccountExecutive->setFrame(false);
  mCurrentAccountExecutive->setFocusPolicy(Qt::NoFocus);
  layout74->addWidget(mCurrentAccountExecutive);
  layout74->addStretch();
  AccountExecutiveDlgBaseLayout->addLayout(layout74);

  mContactListPlaceholder = new QGroupBox(this);
  mContactListPlaceholder->setObjectName(QStringLiteral("mContactListPlaceholder"));
  AccountExecutiveDlgBaseLayout->addWidget(mContactListPlaceholder, 1);

  mNotifyGroup = new QGroupBox(this);
  mNotifyGroup->setObjectName(QStringLiteral("mNotifyGroup"));
  auto* const notifyLayout = new QVBoxLayout(mNotifyGroup);
  notifyLayout->setContentsMargins(11, 11, 11, 11);
  notifyLayout->setSpacing(6);
  notifyLayout->setAlignment(Qt::AlignTop);
  layout76 = namedRow("layout76");
  mPCSview = new QCheckBox(mNotifyGroup);
  mPCSview->setObjectName(QStringLiteral("mPCSview"));
  layout76->addWidget(mPCSview);
  mPCSpost = new QCheckBox(mNotifyGroup);
  mPCSpost->setObjectName(QStringLiteral("mPCSpost"));
  layout76->addWidget(mPCSpost);
  layout76->addStretch();
  notifyLayout->addLayout(layout76);
  AccountExecutiveDlgBaseLayout->addWidget(mNotifyGroup);

  layout4 = namedRow("layout4");
  mChangeExecutiveButton = rowButton(this, layout4, "mChangeExecutiveButton", "newContact.png");
  mRemoveExecutiveButton = rowButton(this, layout4, "mRemoveExecutiveButton", "delete.png");
  layout4->addStretch();
  mOK = rowButton(this, layout4, "mOK", "ok.png");
  mCancel = rowButton(this, layout4, "mCancel", "cancel.png");
  mHelp = rowButton(this, layout4, "mHelp", "help.png");
  AccountExecutiveDlgBaseLayout->addLayout(layout4);

  languageChange();
  // 50 pixels hold the two boxes under a title beside the frame; where the style puts the title
  // above the frame, the group grows just enough to show them.
  mNotifyGroup->setMaximumHeight(qMax(50, mNotifyGroup->minimumSizeHint().height()));
  resize(QSize(725, 381).expandedTo(minimumSizeHint()));

  connect(mOK, &QPushButton::clicked, this, &AccountExecutiveDlgBase::okClicked);
  connect(mCancel, &QPushButton::clicked, this, &AccountExecutiveDlgBase::cancelClicked);
  connect(mRemoveExecutiveButton, &QPushButton::clicked, this, &AccountExecutiveDlgBase::removeExecutiveButtonClicked);
  connect(mChangeExecutiveButton, &QPushButton::clicked, this, &AccountExecutiveDlgBase::changeExecutiveButtonClicked);
  connect(mHelp, &QPushButton::clicked, this, &AccountExecutiveDlgBase::helpClicked);
}

AccountExecutiveDlgBase::~AccountExecutiveDlgBase() = default;

void AccountExecutiveDlgBase::okClicked() {}

void AccountExecutiveDlgBase::cancelClicked() {}

void AccountExecutiveDlgBase::removeExecutiveButtonClicked() {}

void AccountExecutiveDlgBase::changeExecutiveButtonClicked() {}

void AccountExecutiveDlgBase::helpClicked() {}

void AccountExecutiveDlgBase::languageChange()
{
  setWindowTitle(tr("Account Executive"));
  OutsideText::ShowBuilt(mCurrentExecutiveText, tr("<b>Current Account Executive:</b>"));
  mNotifyGroup->setTitle(tr("Notify Account Executive when the contact..."));
  mPCSview->setText(tr("Views a Private Client Site document"));
  mPCSview->setWhatsThis(tr("Place a check here to notify the Account Executive when the contact views a document "
                            "within their Private Client Site."));
  mPCSpost->setText(tr("Posts a Private Client Site document"));
  mPCSpost->setWhatsThis(tr("Place a check here to notify the Account Executive when the contact adds a document "
                            "within their Private Client Site."));
  mChangeExecutiveButton->setText(tr("Change Account Executive to Selected Contact"));
  mChangeExecutiveButton->setWhatsThis(tr("Click here to change the Account Executive to the contact selected above."));
  mRemoveExecutiveButton->setText(tr("Remove Account Executive"));
  mRemoveExecutiveButton->setWhatsThis(tr("Click here to remove the current Account Executive."));
  mOK->setText(tr("OK"));
  mOK->setShortcut(QKeySequence());
  mOK->setWhatsThis(tr("Click here to save changes and close this dialog."));
  mCancel->setText(tr("Cancel"));
  mCancel->setShortcut(QKeySequence());
  mCancel->setWhatsThis(tr("Click here to close this dialog without saving changes."));
  mHelp->setText(tr("Help"));
  mHelp->setWhatsThis(tr("Click here to view on-line help for this screen."));
}
