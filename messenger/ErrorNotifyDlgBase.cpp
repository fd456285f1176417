/*
 * Builds the notice without layouts: the constructor makes four widgets, languageChange sets their
 * texts, and fitToTexts then places them by coordinates and fixes the dialog's size. Whoever
 * changes a text must run fitToTexts again, since nothing else moves the widgets. The button slots
 * are empty here and meant to be overridden.
 */
#include "messenger/ErrorNotifyDlgBase.h"

#include "messenger/FormParts.h"

#include "controls/QtMIMEfactory.h"

#include <QCheckBox>
#include <QLabel>

#include <algorithm>

ErrorNotifyDlgBase::ErrorNotifyDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ErrorNotifyDlgBase"));
  setModal(modal);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("delete.png")));

  mDoNotWarn = FormWidget<QCheckBox>(this, "mDoNotWarn");

  mCloseBtn = FormPushButton(this, "mCloseBtn", "cancel.png", nullptr, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  // The Enter key presses Close, not the button that leads to the Outbox.
  mCloseBtn->setDefault(true);
  mCloseBtn->setFlat(false);

  TextLabel1 = FormWidget<QLabel>(this, "TextLabel1");

  mTakeToOutbox = FormWidget<QPushButton>(this, "mTakeToOutbox");
  mTakeToOutbox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  languageChange();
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
  // Comes last because the size hints it measures depend on the texts just set.
  fitToTexts();
}

void ErrorNotifyDlgBase::fitToTexts()
{
  // Each width is the form's own minimum or the text's need, whichever is larger. A label of 300
  // makes the dialog 11 + 300 + 15 = 326 wide, and the Outbox button moves right by half the gain,
  // from 36 to 69.
  int const label = std::max(234, TextLabel1->sizeHint().width());
  int const check = std::max(222, mDoNotWarn->sizeHint().width());
  int const take = std::max(175, mTakeToOutbox->sizeHint().width());
  int const width = std::max({260, 11 + label + 15, 15 + check + 23, take + 72});
  // Extra label height pushes everything below it down: a label 91 high gives 26, so the notice
  // becomes 226 high instead of 200.
  int const below = std::max(0, TextLabel1->sizeHint().height() - 65);
  TextLabel1->setGeometry(11, 10, label, 65 + below);
  mTakeToOutbox->setGeometry(36 + (width - 260) / 2 - (take - 175) / 2, 88 + below, take, 30);
  mDoNotWarn->setGeometry(15, 126 + below, check, 18);
  mCloseBtn->setGeometry(width - 90, 161 + below, 72, 26);
  setFixedSize(width, 200 + below);
}

void ErrorNotifyDlgBase::btnTakeOutbox() {}

void ErrorNotifyDlgBase::btnClose() {}
