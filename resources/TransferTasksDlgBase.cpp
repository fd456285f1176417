#include "resources/TransferTasksDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

TransferTasksDlgBase::TransferTasksDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setModal(modal);
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TransferTasksDlgBase"));
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));
  TransferTasksDlgBaseLayout = new QVBoxLayout(this);
  TransferTasksDlgBaseLayout->setObjectName(QStringLiteral("TransferTasksDlgBaseLayout"));
  TransferTasksDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  TransferTasksDlgBaseLayout->setSpacing(6);

  mTextLabel = new QLabel(this);
  mTextLabel->setObjectName(QStringLiteral("mTextLabel"));
  mTextLabel->setWordWrap(true);
  mTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  TransferTasksDlgBaseLayout->addWidget(mTextLabel);

  mFrame = new QFrame(this);
  mFrame->setObjectName(QStringLiteral("mFrame"));
  mFrame->setFrameShape(QFrame::NoFrame);
  mFrame->setFrameShadow(QFrame::Raised);
  mFrame->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  TransferTasksDlgBaseLayout->addWidget(mFrame);

  Layout2 = new QHBoxLayout();
  Layout2->setObjectName(QStringLiteral("Layout2"));
  Layout2->setSpacing(6);
  spacer = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  Layout2->addItem(spacer);
  auto button = [this](char const* objectName, char const* icon) {
    auto* const made = new QPushButton(this);
    made->setObjectName(QString::fromLatin1(objectName));
    made->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(icon))));
    made->setMaximumSize(70, 25);
    Layout2->addWidget(made);
    return made;
  };
  mOKPushButton = button("mOKPushButton", "ok.png");
  mOKPushButton->setDefault(true);
  mCancelPushButton = button("mCancelPushButton", "cancel.png");
  mHelpPushButton = button("mHelpPushButton", "help.png");
  TransferTasksDlgBaseLayout->addLayout(Layout2);

  languageChange();
  resize(QSize(407, 260).expandedTo(minimumSizeHint()));

  connect(mCancelPushButton, &QPushButton::clicked, this, &TransferTasksDlgBase::onCancelButtonClicked);
  connect(mHelpPushButton, &QPushButton::clicked, this, &TransferTasksDlgBase::onHelpButtonClicked);
  connect(mOKPushButton, &QPushButton::clicked, this, &TransferTasksDlgBase::onOKButtonClicked);
}

TransferTasksDlgBase::~TransferTasksDlgBase() = default;

void TransferTasksDlgBase::languageChange()
{
  setWindowTitle(tr("Transfer Tasks"));
  mTextLabel->setText(tr("Cannot delete member \" m \" from your DadavediVurara because they still have tasks assigned "
                         "to them, which are not closed.\nTransfer tasks to:"));
  mOKPushButton->setText(tr("&OK"));
  mCancelPushButton->setText(tr("&Cancel"));
  mHelpPushButton->setText(tr("&Help"));
}

void TransferTasksDlgBase::onCancelButtonClicked() {}
void TransferTasksDlgBase::onHelpButtonClicked() {}
void TransferTasksDlgBase::onOKButtonClicked() {}
