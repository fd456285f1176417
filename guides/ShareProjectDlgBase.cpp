/*
 * Builds the frame of the share-project form, sets its texts and connects its buttons to virtual
 * slots, which a derived wizard overrides to give the clicks an effect.
 */
#include "guides/ShareProjectDlgBase.h"

#include <QPushButton>

ShareProjectDlgBase::ShareProjectDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl) : QDialog(parent, fl)
{
  // Only a null name gets the default; an empty one is kept as it is, and the derived wizard
  // replaces it.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ShareProjectDlgBase"));
  setModal(modal);
  buildFrame(*this, "ShareProjectDlgBaseLayout", {QStringLiteral("contact24.png"), QStringLiteral("project24.png")});
  // The texts need the frame built above, and they are in place before the frame is sized.
  languageChange();
  sizeFrame(*this);
  connect(mStep1text, &QPushButton::clicked, this, &ShareProjectDlgBase::step1textClicked);
  connect(mStep2text, &QPushButton::clicked, this, &ShareProjectDlgBase::step2textClicked);
  connect(mBackButton, &QPushButton::clicked, this, &ShareProjectDlgBase::backButtonClicked);
  connect(mNextButton, &QPushButton::clicked, this, &ShareProjectDlgBase::nextButtonClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &ShareProjectDlgBase::cancelButtonClicked);
}

ShareProjectDlgBase::~ShareProjectDlgBase() = default;

void ShareProjectDlgBase::languageChange()
{
  // Two titles match the two icons given to buildFrame(), in the same order.
  setFrameTexts(*this, tr("Share a project"), {tr("1. Select Participant(s)"), tr("2. Select Project to Share")}, tr("Step description"), tr("Back"), tr("Next"), tr("Cancel"));
}

void ShareProjectDlgBase::step1textClicked() {}

void ShareProjectDlgBase::step2textClicked() {}

void ShareProjectDlgBase::backButtonClicked() {}

void ShareProjectDlgBase::nextButtonClicked() {}

void ShareProjectDlgBase::cancelButtonClicked() {}
