#include "controls/QtConfirmBoxBase.h"

#include "controls/QtMIMEfactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

QtConfirmBoxBase::QtConfirmBoxBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("QtConfirmBoxBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));

  QtConfirmBoxBaseLayout = new QVBoxLayout(this);
  QtConfirmBoxBaseLayout->setObjectName("QtConfirmBoxBaseLayout");
  QtConfirmBoxBaseLayout->setContentsMargins(11, 11, 11, 11);
  QtConfirmBoxBaseLayout->setSpacing(26);

  layout4 = new QHBoxLayout();
  layout4->setObjectName("layout4");
  layout4->setContentsMargins(0, 0, 0, 0);
  layout4->setSpacing(6);
  layout3 = new QVBoxLayout();
  layout3->setObjectName("layout3");
  layout3->setContentsMargins(0, 0, 0, 0);
  layout3->setSpacing(6);
  spacer1 = new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding);
  layout3->addItem(spacer1);
  mIconLabel = new QLabel(this);
  mIconLabel->setObjectName("mIconLabel");
  mIconLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  mIconLabel->setPixmap(QtMIMEfactory::GetPixmap(QStringLiteral("confirmReplace.png")));
  layout3->addWidget(mIconLabel);
  spacer2 = new QSpacerItem(20, 16, QSizePolicy::Minimum, QSizePolicy::Expanding);
  layout3->addItem(spacer2);
  layout4->addLayout(layout3);
  mTextLabel = new QLabel(this);
  mTextLabel->setObjectName("mTextLabel");
  mTextLabel->setAlignment(Qt::AlignVCenter);
  layout4->addWidget(mTextLabel);
  QtConfirmBoxBaseLayout->addLayout(layout4);

  layout5 = new QHBoxLayout();
  layout5->setObjectName("layout5");
  layout5->setContentsMargins(0, 0, 0, 0);
  layout5->setSpacing(6);
  auto makeButton = [this](char const* name, char const* picture) {
    auto* button = new QPushButton(this);
    button->setObjectName(name);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    button->setMaximumSize(32767, 25);
    button->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
    layout5->addWidget(button);
    return button;
  };
  mYes = makeButton("mYes", "ok.png");
  mYesToAll = makeButton("mYesToAll", "yesToAll.png");
  mNo = makeButton("mNo", "no.png");
  mNoToAll = makeButton("mNoToAll", "noToAll.png");
  mCancel = makeButton("mCancel", "cancel.png");
  spacer3 = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  layout5->addItem(spacer3);
  QtConfirmBoxBaseLayout->addLayout(layout5);

  languageChange();
  resize(QSize(538, 151).expandedTo(minimumSizeHint()));
  for (QPushButton* button : {mYes, mYesToAll, mNo, mNoToAll, mCancel})
    connect(button, SIGNAL(clicked()), this, SLOT(onButtonClicked()));
}

QtConfirmBoxBase::~QtConfirmBoxBase() = default;

void QtConfirmBoxBase::languageChange()
{
  setWindowTitle(tr("Confirm"));
  mTextLabel->setText(tr("The item already exists. \nWould you like to replace it with this one?"));
  mYes->setText(tr("&Yes"));
  mYes->setShortcut(QKeySequence(tr("Alt+Y")));
  mYesToAll->setText(tr("Yes to &All"));
  mYesToAll->setShortcut(QKeySequence(tr("Alt+A")));
  mNo->setText(tr("&No"));
  mNo->setShortcut(QKeySequence(tr("Alt+N")));
  mNoToAll->setText(tr("No &To All"));
  mNoToAll->setShortcut(QKeySequence(tr("Alt+T")));
  mCancel->setText(tr("&Cancel"));
  mCancel->setShortcut(QKeySequence(tr("Alt+C")));
}

void QtConfirmBoxBase::onButtonClicked()
{
  qWarning("QtConfirmBoxBase::onButtonClicked(): Not implemented yet");
}
