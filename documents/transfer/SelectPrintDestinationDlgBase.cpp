#include "documents/transfer/SelectPrintDestinationDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

QPushButton* destinationButton(QWidget* parent, char const* name, char const* icon)
{
  auto* const made = new QPushButton(parent);
  made->setObjectName(QString::fromLatin1(name));
  made->setMaximumSize(70, 25);
  made->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(icon)));
  return made;
}

} // namespace

SelectPrintDestinationDlgBase::SelectPrintDestinationDlgBase(QWidget* parent, char const* name, bool modal,
                                                             Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("SelectPrintDestinationDlgBase"));
  setModal(modal);

  SelectPrintDestinationDlgBaseLayout = new QVBoxLayout(this);
  SelectPrintDestinationDlgBaseLayout->setObjectName(QStringLiteral("SelectPrintDestinationDlgBaseLayout"));
  SelectPrintDestinationDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  SelectPrintDestinationDlgBaseLayout->setSpacing(6);

  mButtonGroup = new QGroupBox(this);
  mButtonGroup->setObjectName(QStringLiteral("mButtonGroup"));
  mButtonGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  mButtonGroupLayout = new QVBoxLayout(mButtonGroup);
  mButtonGroupLayout->setObjectName(QStringLiteral("mButtonGroupLayout"));
  mButtonGroupLayout->setContentsMargins(11, 11, 11, 11);
  mButtonGroupLayout->setSpacing(6);
  mButtonGroupLayout->setAlignment(Qt::AlignTop);

  layout24 = new QHBoxLayout();
  layout24->setObjectName(QStringLiteral("layout24"));
  layout24->setContentsMargins(0, 0, 0, 0);
  layout24->setSpacing(6);
  mRemoteFileVorrelinradioButton = new QRadioButton(mButtonGroup);
  mRemoteFileVorrelinradioButton->setObjectName(QStringLiteral("mRemoteFileVorrelinradioButton"));
  mRemoteFileVorrelinradioButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  mRemoteFileVorrelinradioButton->setChecked(true);
  layout24->addWidget(mRemoteFileVorrelinradioButton);
  mContactRadioButton = new QRadioButton(mButtonGroup);
  mContactRadioButton->setObjectName(QStringLiteral("mContactRadioButton"));
  mContactRadioButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  layout24->addWidget(mContactRadioButton);
  mProjectRadioButton = new QRadioButton(mButtonGroup);
  mProjectRadioButton->setObjectName(QStringLiteral("mProjectRadioButton"));
  layout24->addWidget(mProjectRadioButton);
  mButtonGroupLayout->addLayout(layout24);

  mComboBox = new QComboBox(mButtonGroup);
  mComboBox->setObjectName(QStringLiteral("mComboBox"));
  mComboBox->setEditable(false);
  mButtonGroupLayout->addWidget(mComboBox);
  SelectPrintDestinationDlgBaseLayout->addWidget(mButtonGroup);

  mFrame = new QFrame(this);
  mFrame->setObjectName(QStringLiteral("mFrame"));
  mFrame->setFrameShape(QFrame::StyledPanel);
  mFrame->setFrameShadow(QFrame::Plain);
  SelectPrintDestinationDlgBaseLayout->addWidget(mFrame);

  layout8 = new QHBoxLayout();
  layout8->setObjectName(QStringLiteral("layout8"));
  layout8->setContentsMargins(0, 0, 0, 0);
  layout8->setSpacing(6);
  mShowCheckBox = new QCheckBox(this);
  mShowCheckBox->setObjectName(QStringLiteral("mShowCheckBox"));
  mShowCheckBox->setChecked(true);
  layout8->addWidget(mShowCheckBox);
  layout8->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mOKButton = destinationButton(this, "mOKButton", "ok.png");
  mOKButton->setDefault(true);
  layout8->addWidget(mOKButton);
  mCancelButton = destinationButton(this, "mCancelButton", "cancel.png");
  layout8->addWidget(mCancelButton);
  mHelpButton = destinationButton(this, "mHelpButton", "help.png");
  layout8->addWidget(mHelpButton);
  SelectPrintDestinationDlgBaseLayout->addLayout(layout8);

  languageChange();
  resize(QSize(636, 464).expandedTo(minimumSizeHint()));

  connect(mComboBox, &QComboBox::textActivated, this, &SelectPrintDestinationDlgBase::onComboBoxActivated);
  connect(mContactRadioButton, &QRadioButton::toggled, this, &SelectPrintDestinationDlgBase::onContactRadioButtonToggled);
  connect(mProjectRadioButton, &QRadioButton::toggled, this, &SelectPrintDestinationDlgBase::onProjectRadioButtonToggled);
  connect(mOKButton, &QPushButton::clicked, this, &SelectPrintDestinationDlgBase::onOKButtonClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &SelectPrintDestinationDlgBase::onCancelButtonClicked);
  connect(mHelpButton, &QPushButton::clicked, this, &SelectPrintDestinationDlgBase::onHelpButtonClicked);
  connect(mRemoteFileVorrelinradioButton, &QRadioButton::toggled, this,
          &SelectPrintDestinationDlgBase::onRemoteFileVorrelinradioButtonToggled);
}

SelectPrintDestinationDlgBase::~SelectPrintDestinationDlgBase() = default;

void SelectPrintDestinationDlgBase::languageChange()
{
  setWindowTitle(tr("Select Print/Scan Destination"));
  mButtonGroup->setTitle(tr("Select a contact's digital file or project's related item"));
  mRemoteFileVorrelinradioButton->setText(tr("Remote File Vorrelin"));
  mContactRadioButton->setText(tr("Contact"));
  mProjectRadioButton->setText(tr("Project"));
  mShowCheckBox->setText(tr("Always show this dialog"));
  mOKButton->setText(tr("&OK"));
  mCancelButton->setText(tr("Cancel"));
  mHelpButton->setText(tr("Help"));
}

void SelectPrintDestinationDlgBase::onComboBoxActivated(QString const&)
{
}

void SelectPrintDestinationDlgBase::onContactRadioButtonToggled(bool)
{
}

void SelectPrintDestinationDlgBase::onProjectRadioButtonToggled(bool)
{
}

void SelectPrintDestinationDlgBase::onOKButtonClicked()
{
}

void SelectPrintDestinationDlgBase::onCancelButtonClicked()
{
}

void SelectPrintDestinationDlgBase::onHelpButtonClicked()
{
}

void SelectPrintDestinationDlgBase::onRemoteFileVorrelinradioButtonToggled(bool)
{
}
