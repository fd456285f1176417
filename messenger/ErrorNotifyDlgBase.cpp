#include "messenger/ErrorNotifyDlgBase.h"

#include "messenger/FormParts.h"

#include "controls/QtMIMEfactory.h"

#include <QCheckBox>
#include <QLabel>

ErrorNotifyDlgBase::ErrorNotifyDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ErrorNotifyDlgBase"));
  setModal(modal);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFixedSize(260, 200);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("delete.png")));

  mDoNotWarn = FormWidget<QCheckBox>(this, "mDoNotWarn");
  mDoNotWarn->setGeometry(15, 126, 222, 18);

  mCloseBtn = FormPushButton(this, "mCloseBtn", "cancel.png", nullptr, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  mCloseBtn->setGeometry(170, 161, 72, 26);
  mCloseBtn->setDefault(true);
  mCloseBtn->setFlat(false);

  TextLabel1 = FormWidget<QLabel>(this, "TextLabel1");
  TextLabel1->setGeometry(11, 10, 234, 65);

  mTakeToOutbox = FormWidget<QPushButton>(this, "mTakeToOutbox");
  mTakeToOutbox->setGeometry(36, 88, 175, 30);
  mTakeToOutbox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  languageChange();
  resize(260, 200);
  connect(mTakeToOutbox, SIGNAL(clicked()), this, SLOT(btnTakeOutbox()));
  connect(mCloseBtn, SIGNAL(clicked()), this, SLOT(btnClose()));
  setTabOrder(mCloseBtn, mTakeToOutbox);
  setTabOrder(mTakeToOutbox, mDoNotWarn);
}

ErrorNotifyDlgBase::~ErrorNotifyDlgBase() = default;

void ErrorNotifyDlgBase::languageChange()
{
  setWindowTitle(tr("Message cannot be delivered"));
  mDoNotWarn->setText(tr("Do not warn me of undelivered messages"));
  mCloseBtn->setText(tr("&Close"));
  TextLabel1->setText(tr("A message you have sent cannot be delivered. It\nhas been moved to the \"Outbox\" folder.\n\n"
                         "To correct the problem, go to the \"Outbox\" folder\nand double-click on the message."));
  mTakeToOutbox->setText(tr("Take me to the Outbox Folder"));
}

void ErrorNotifyDlgBase::btnTakeOutbox() {}

void ErrorNotifyDlgBase::btnClose() {}
