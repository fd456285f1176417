#include "workflow/inbox/DueDateChangedDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

DueDateChangedDlgBase::DueDateChangedDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
  setModal(modal);
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("DueDateChangedDlgBase"));
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));
  DueDateChangedDlgBaseLayout = new QVBoxLayout(this);
  DueDateChangedDlgBaseLayout->setObjectName(QStringLiteral("DueDateChangedDlgBaseLayout"));
  DueDateChangedDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  DueDateChangedDlgBaseLayout->setSpacing(6);

  layout1 = new QHBoxLayout();
  layout1->setObjectName(QStringLiteral("layout1"));
  layout1->setSpacing(6);
  spacer1 = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout1->addItem(spacer1);
  mDueDateMessage = new QLabel(this);
  mDueDateMessage->setObjectName(QStringLiteral("mDueDateMessage"));
  layout1->addWidget(mDueDateMessage);
  spacer2 = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout1->addItem(spacer2);
  DueDateChangedDlgBaseLayout->addLayout(layout1);

  layout2 = new QHBoxLayout();
  layout2->setObjectName(QStringLiteral("layout2"));
  layout2->setSpacing(6);
  spacer3 = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout2->addItem(spacer3);
  auto button = [this](char const* objectName) {
    auto* const made = new QPushButton(this);
    made->setObjectName(QString::fromLatin1(objectName));
    made->setMaximumHeight(25);
    made->setAutoDefault(false);
    layout2->addWidget(made);
    return made;
  };
  mDoNotChange = button("mDoNotChange");
  mDoNotChange->setDefault(true);
  mSetToSameDate = button("mSetToSameDate");
  mAdjustBySameAmount = button("mAdjustBySameAmount");
  mCancel = button("mCancel");
  spacer4 = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout2->addItem(spacer4);
  DueDateChangedDlgBaseLayout->addLayout(layout2);

  languageChange();
  resize(QSize(450, 104).expandedTo(minimumSizeHint()));

  connect(mDoNotChange, &QPushButton::clicked, this, &DueDateChangedDlgBase::doNotChangeClicked);
  connect(mSetToSameDate, &QPushButton::clicked, this, &DueDateChangedDlgBase::setToSameDateClicked);
  connect(mAdjustBySameAmount, &QPushButton::clicked, this, &DueDateChangedDlgBase::adjustBySameAmountClicked);
  connect(mCancel, &QPushButton::clicked, this, &DueDateChangedDlgBase::cancelClicked);
}

DueDateChangedDlgBase::~DueDateChangedDlgBase() = default;

void DueDateChangedDlgBase::languageChange()
{
  setWindowTitle(tr("Due Date Changed"));
  mDueDateMessage->setText(tr("Message"));
  mDoNotChange->setText(tr("Do Not Change"));
  mSetToSameDate->setText(tr("Set to Same Date"));
  mAdjustBySameAmount->setText(tr("Adjust by Same Amount"));
  mCancel->setText(tr("Cancel"));
}

void DueDateChangedDlgBase::doNotChangeClicked() {}
void DueDateChangedDlgBase::setToSameDateClicked() {}
void DueDateChangedDlgBase::adjustBySameAmountClicked() {}
void DueDateChangedDlgBase::cancelClicked() {}
