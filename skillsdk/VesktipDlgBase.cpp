#include "skillsdk/VesktipDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

VesktipDlgBase::VesktipDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("VesktipDlgBase"));
  setModal(modal);

  auto* const outer = new QVBoxLayout(this);
  outer->setContentsMargins(11, 11, 11, 11);
  outer->setSpacing(6);

  auto* const row = new QHBoxLayout();
  row->setSpacing(6);
  auto* const pictureColumn = new QVBoxLayout();
  pictureColumn->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
  mInfoPixmapLabel = new QLabel(this);
  mInfoPixmapLabel->setObjectName("mInfoPixmapLabel");
  mInfoPixmapLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  mInfoPixmapLabel->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("about.png")));
  mInfoPixmapLabel->setScaledContents(true);
  pictureColumn->addWidget(mInfoPixmapLabel);
  pictureColumn->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
  row->addLayout(pictureColumn);
  row->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));

  auto* const textColumn = new QVBoxLayout();
  textColumn->setSpacing(6);
  mTipText = new QLabel(this);
  mTipText->setObjectName("mTipText");
  mTipText->setMinimumSize(500, 100);
  mTipText->setMaximumSize(800, 32767);
  mTipText->setWordWrap(true);
  mTipText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  textColumn->addWidget(mTipText);
  mShowTip = new QCheckBox(this);
  mShowTip->setObjectName("mShowTip");
  mShowTip->setChecked(true);
  textColumn->addWidget(mShowTip);
  row->addLayout(textColumn);
  outer->addLayout(row);

  textLabel2 = new QLabel(this);
  textLabel2->setObjectName("textLabel2");
  outer->addWidget(textLabel2);

  auto* const buttons = new QHBoxLayout();
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mOKpushButton = new QPushButton(this);
  mOKpushButton->setObjectName("mOKpushButton");
  mOKpushButton->setMaximumSize(70, 25);
  mOKpushButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("redCheck.png")));
  mOKpushButton->setDefault(true);
  buttons->addWidget(mOKpushButton);
  buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  outer->addLayout(buttons);

  languageChange();
  resize(minimumSizeHint());
  connect(mOKpushButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(mShowTip, &QCheckBox::toggled, this, &VesktipDlgBase::shouldShowTip);
}

VesktipDlgBase::~VesktipDlgBase() = default;

void VesktipDlgBase::languageChange()
{
  setWindowTitle(tr("Vesk Tip"));
  mTipText->setText(tr("insert tip text here ..."));
  mShowTip->setText(tr("Always show this tip"));
  mOKpushButton->setText(tr("&OK"));
  mOKpushButton->setShortcut(QKeySequence(tr("Alt+O")));
}

void VesktipDlgBase::shouldShowTip(bool)
{
  qWarning("VesktipDlgBase::shouldShowTip(bool): Not implemented yet");
}
