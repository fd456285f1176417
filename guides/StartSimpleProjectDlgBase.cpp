#include "guides/StartSimpleProjectDlgBase.h"

#include <QPushButton>

StartSimpleProjectDlgBase::StartSimpleProjectDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags fl) : QDialog(parent, fl)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("StartSimpleProjectDlgBase"));
  setModal(modal);
  buildFrame(*this, "StartSimpleProjectDlgBaseLayout", {QStringLiteral("contact24.png"), QStringLiteral("project24.png")});
  languageChange();
  sizeFrame(*this);
  connect(mBackButton, &QPushButton::clicked, this, &StartSimpleProjectDlgBase::backButtonClicked);
  connect(mNextButton, &QPushButton::clicked, this, &StartSimpleProjectDlgBase::nextButtonClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &StartSimpleProjectDlgBase::cancelButtonClicked);
  connect(mStep1text, &QPushButton::clicked, this, &StartSimpleProjectDlgBase::step1textClicked);
  connect(mStep2text, &QPushButton::clicked, this, &StartSimpleProjectDlgBase::step2textClicked);
}

StartSimpleProjectDlgBase::~StartSimpleProjectDlgBase() = default;

void StartSimpleProjectDlgBase::languageChange()
{
  setFrameTexts(*this, tr("Start a group project"), {tr("1. Select Participant(s)"), tr("2. Enter Project Details")}, tr("Step description"), tr("Back"), tr("Next"), tr("Cancel"));
}

void StartSimpleProjectDlgBase::backButtonClicked() {}

void StartSimpleProjectDlgBase::nextButtonClicked() {}

void StartSimpleProjectDlgBase::cancelButtonClicked() {}

void StartSimpleProjectDlgBase::step1textClicked() {}

void StartSimpleProjectDlgBase::step2textClicked() {}
