/*
 * Builds the frame of the share-files form, gives it its texts and routes its buttons to virtual
 * slots, so a click reaches the override in a derived wizard, while the empty bodies here let the
 * form exist without one.
 */
#include "guides/ShareFilesDlgBase.h"

#include <QPushButton>

ShareFilesDlgBase::ShareFilesDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl) : QDialog(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ShareFilesDlgBase"));
  setModal(modal);
  setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
  buildFrame(*this, "ShareFilesDlgBaseLayout", {QStringLiteral("contact24.png"), QStringLiteral("import24.png"), QStringLiteral("sendEmail24.png")});
  // Follows buildFrame(), as the texts go onto the frame. Called from a constructor, this runs
  // this class's own version even when a derived class overrides it.
  languageChange();
  sizeFrame(*this);
  connect(mNextButton, &QPushButton::clicked, this, &ShareFilesDlgBase::nextButtonClicked);
  connect(mBackButton, &QPushButton::clicked, this, &ShareFilesDlgBase::backButtonClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &ShareFilesDlgBase::cancelButtonClicked);
  connect(mStep1text, &QPushButton::clicked, this, &ShareFilesDlgBase::step1clicked);
  connect(mStep2text, &QPushButton::clicked, this, &ShareFilesDlgBase::step2clicked);
  connect(mStep3text, &QPushButton::clicked, this, &ShareFilesDlgBase::step3clicked);
}

ShareFilesDlgBase::~ShareFilesDlgBase() = default;

void ShareFilesDlgBase::languageChange()
{
  // The titles keep the order of the icons handed to buildFrame(): recipient, files, notification.
  setFrameTexts(*this, tr("Share files using secure website"), {tr("1. Select a recipient"), tr("2. Select the file(s)"), tr("3. Prepare Notification")}, tr("Step description"), tr("Back"), tr("Next"), tr("Cancel"));
}

void ShareFilesDlgBase::nextButtonClicked() {}

void ShareFilesDlgBase::backButtonClicked() {}

void ShareFilesDlgBase::cancelButtonClicked() {}

void ShareFilesDlgBase::step1clicked() {}

void ShareFilesDlgBase::step2clicked() {}

void ShareFilesDlgBase::step3clicked() {}
