#include "documents/transfer/NowCheckedOutItemBase.h"

#include "controls/QtMIMEfactory.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
void paintRowWhite(QWidget* widget)
{
  QPalette white = widget->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  widget->setPalette(white);
  widget->setAutoFillBackground(true);
}
}  // namespace

NowCheckedOutItemBase::NowCheckedOutItemBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("NowCheckedOutItemBase"));
  paintRowWhite(this);

  NowCheckedOutItemBaseLayout = new QVBoxLayout(this);
  NowCheckedOutItemBaseLayout->setObjectName(QStringLiteral("NowCheckedOutItemBaseLayout"));
  NowCheckedOutItemBaseLayout->setContentsMargins(11, 11, 11, 11);
  NowCheckedOutItemBaseLayout->setSpacing(6);

  layout1 = new QHBoxLayout();
  layout1->setObjectName(QStringLiteral("layout1"));
  layout1->setSpacing(6);
  auto iconButton = [this](char const* objectName, char const* icon) {
    auto* const button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setFixedSize(28, 28);
    button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(icon)));
    layout1->addWidget(button);
    return button;
  };
  mCheckIn = iconButton("mCheckIn", "ok.png");
  mCheckIn->setDefault(true);
  mCancel = iconButton("mCancel", "cancel.png");

  mItemName = new QPushButton(this);
  mItemName->setObjectName(QStringLiteral("mItemName"));
  mItemName->setFlat(true);
  QPalette link = mItemName->palette();
  link.setColor(QPalette::ButtonText, QColor(0, 0, 255));
  link.setColor(QPalette::Button, Qt::white);
  mItemName->setPalette(link);
  QFont underlined = mItemName->font();
  underlined.setUnderline(true);
  mItemName->setFont(underlined);
  layout1->addWidget(mItemName);
  NowCheckedOutItemBaseLayout->addLayout(layout1);

  mProgress = new QProgressBar(this);
  mProgress->setObjectName(QStringLiteral("mProgress"));
  mProgress->setMaximumHeight(18);
  paintRowWhite(mProgress);
  NowCheckedOutItemBaseLayout->addWidget(mProgress);

  languageChange();
  resize(QSize(230, 81).expandedTo(minimumSizeHint()));

  connect(mCheckIn, &QPushButton::clicked, this, &NowCheckedOutItemBase::checkIn);
  connect(mCancel, &QPushButton::clicked, this, &NowCheckedOutItemBase::cancelCheckOut);
  connect(mItemName, &QPushButton::clicked, this, &NowCheckedOutItemBase::openLocalCopy);
}

NowCheckedOutItemBase::~NowCheckedOutItemBase() = default;

void NowCheckedOutItemBase::languageChange()
{
  setWindowTitle(tr("Now Checked Out Item"));
  mCheckIn->setText(QString());
  mCheckIn->setToolTip(tr("Check in"));
  mCheckIn->setWhatsThis(tr("Click this button to check in this digital item.  Checking in a digital item saved any "
                            "changes you've made to it, and releases your edit lock on the item."));
  mCancel->setText(QString());
  mCancel->setToolTip(tr("Cancel Check-out"));
  mCancel->setWhatsThis(tr("Click this button to cancel your check-out of this digital item.  Canceling your "
                           "check-out discards any changes you've made to the item, and releases your edit lock."));
  mItemName->setText(tr("pushButton1"));
  mItemName->setWhatsThis(tr("Click this link to open the checked-out digital item."));
  mProgress->setWhatsThis(tr("This meter shows the amount of progress made while checking in the changes you've "
                             "made to the checked-out digital item."));
}

void NowCheckedOutItemBase::checkIn()
{
  qWarning("NowCheckedOutItemBase::checkIn(): Not implemented yet");
}

void NowCheckedOutItemBase::cancelCheckOut()
{
  qWarning("NowCheckedOutItemBase::cancelCheckOut(): Not implemented yet");
}

bool NowCheckedOutItemBase::openLocalCopy()
{
  qWarning("NowCheckedOutItemBase::openLocalCopy(): Not implemented yet");
  return false;
}
