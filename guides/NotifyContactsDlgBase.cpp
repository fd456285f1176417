#include "guides/NotifyContactsDlgBase.h"

#include <QPushButton>

NotifyContactsDlgBase::NotifyContactsDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl) : QDialog(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("NotifyContactsDlgBase"));
  setModal(modal);
  buildFrame(*this, "NotifyContactsDlgBaseLayout", {QStringLiteral("contact24.png"), QStringLiteral("sendEmail24.png")});
  languageChange();
  sizeFrame(*this);
  connect(mBackButton, &QPushButton::clicked, this, &NotifyContactsDlgBase::backButtonClicked);
  connect(mNextButton, &QPushButton::clicked, this, &NotifyContactsDlgBase::nextButtonClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &NotifyContactsDlgBase::cancelButtonClicked);
  connect(mStep1text, &QPushButton::clicked, this, &NotifyContactsDlgBase::step1textClicked);
  connect(mStep2text, &QPushButton::clicked, this, &NotifyContactsDlgBase::step2textClicked);
}

NotifyContactsDlgBase::~NotifyContactsDlgBase() = default;

void NotifyContactsDlgBase::languageChange()
{
  setFrameTexts(*this, tr("Notify contact"), {tr("1. Select contact"), tr("2. Prepare Notification")}, tr("Step description"), tr("Back"), tr("Next"), tr("Cancel"));
}

void NotifyContactsDlgBase::backButtonClicked() {}

void NotifyContactsDlgBase::nextButtonClicked() {}

void NotifyContactsDlgBase::cancelButtonClicked() {}

void NotifyContactsDlgBase::step1textClicked() {}

void NotifyContactsDlgBase::step2textClicked() {}
