#include "documents/transfer/NowCheckedOutDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

NowCheckedOutDlgBase::NowCheckedOutDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("NowCheckedOutDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("ok.png")));

  NowCheckedOutDlgBaseLayout = new QVBoxLayout(this);
  NowCheckedOutDlgBaseLayout->setObjectName(QStringLiteral("NowCheckedOutDlgBaseLayout"));
  NowCheckedOutDlgBaseLayout->setContentsMargins(0, 0, 0, 0);
  NowCheckedOutDlgBaseLayout->setSpacing(0);

  layout2 = new QHBoxLayout();
  layout2->setObjectName(QStringLiteral("layout2"));
  layout2->setSpacing(6);
  textLabel1 = new QLabel(this);
  textLabel1->setObjectName(QStringLiteral("textLabel1"));
  textLabel1->setMaximumHeight(18);
  layout2->addWidget(textLabel1);
  mHelp = new QPushButton(this);
  mHelp->setObjectName(QStringLiteral("mHelp"));
  mHelp->setFixedSize(24, 24);
  mHelp->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("help.png")));
  layout2->addWidget(mHelp);
  NowCheckedOutDlgBaseLayout->addLayout(layout2);

  mPlaceholder = new QGroupBox(this);
  mPlaceholder->setObjectName(QStringLiteral("mPlaceholder"));
  NowCheckedOutDlgBaseLayout->addWidget(mPlaceholder);

  mAlwaysOnTop = new QCheckBox(this);
  mAlwaysOnTop->setObjectName(QStringLiteral("mAlwaysOnTop"));
  NowCheckedOutDlgBaseLayout->addWidget(mAlwaysOnTop);

  languageChange();
  resize(QSize(338, 480).expandedTo(minimumSizeHint()));

  connect(mAlwaysOnTop, &QCheckBox::toggled, this, &NowCheckedOutDlgBase::onTopLevelStateChanged);
  connect(mHelp, &QPushButton::clicked, this, &NowCheckedOutDlgBase::onHelp);
}

NowCheckedOutDlgBase::~NowCheckedOutDlgBase() = default;

void NowCheckedOutDlgBase::languageChange()
{
  setWindowTitle(tr("Now Checked Out..."));
  textLabel1->setText(tr("Click the green checkmark to check in your changes."));
  mHelp->setText(QString());
  mHelp->setToolTip(tr("Help"));
  mHelp->setWhatsThis(tr("Click this button to access online documentation for this dialog."));
  mAlwaysOnTop->setText(tr("always stay on top"));
  mAlwaysOnTop->setWhatsThis(tr("Check this option to keep this window open and on top of all other windows."));
}

void NowCheckedOutDlgBase::onTopLevelStateChanged(bool)
{
}

void NowCheckedOutDlgBase::onHelp()
{
}
