#include "assistanthost/StartWizardDlgBase.h"

#include "controls/QtMIMEfactory.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>

StartWizardDlgBase::StartWizardDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags f)
  : QDialog(parent, f)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("StartWizardDlgBase"));
  setModal(modal);
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("wizard.png")));

  auto* const outer = new QVBoxLayout(this);
  outer->setObjectName("StartWizardDlgBaseLayout");
  outer->setContentsMargins(11, 11, 11, 11);
  outer->setSpacing(6);

  mAssistantTabs = new QTabWidget(this);
  mAssistantTabs->setObjectName("mAssistantTabs");
  mPlaceholderTab = new QWidget(mAssistantTabs);
  mPlaceholderTab->setObjectName("mPlaceholderTab");
  mAssistantTabs->addTab(mPlaceholderTab, QString());
  outer->addWidget(mAssistantTabs);

  auto* const row = new QHBoxLayout();
  row->setObjectName("layout2");
  row->setSpacing(6);
  mShowAssistantsCheckBox = new QCheckBox(this);
  mShowAssistantsCheckBox->setObjectName("mShowAssistantsCheckBox");
  mShowAssistantsCheckBox->setChecked(true);
  row->addWidget(mShowAssistantsCheckBox);
  row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mStartbutton = new QPushButton(this);
  mStartbutton->setObjectName("mStartbutton");
  mStartbutton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("next.png")));
  mStartbutton->setDefault(true);
  mStartbutton->setAutoDefault(true);
  row->addWidget(mStartbutton);
  mCloseButton = new QPushButton(this);
  mCloseButton->setObjectName("mCloseButton");
  mCloseButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("cancel.png")));
  mCloseButton->setAutoDefault(false);
  row->addWidget(mCloseButton);
  outer->addLayout(row);

  languageChange();
  resize(QSize(600, 480).expandedTo(minimumSizeHint()));
  connect(mStartbutton, &QPushButton::clicked, this, &QDialog::accept);
  connect(mCloseButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(mShowAssistantsCheckBox, &QCheckBox::toggled, this, &StartWizardDlgBase::onShowAssistantsCheckBoxToggled);
}

StartWizardDlgBase::~StartWizardDlgBase() = default;

void StartWizardDlgBase::languageChange()
{
  setWindowTitle(tr("Personal Assistants"));
  if (mPlaceholderTab)
    mAssistantTabs->setTabText(mAssistantTabs->indexOf(mPlaceholderTab), tr("no assistants loaded ..."));
  mShowAssistantsCheckBox->setText(tr("Always show this dialog when Vesk starts"));
  mStartbutton->setText(tr("&Start"));
  mCloseButton->setText(tr("&Close"));
}

void StartWizardDlgBase::help()
{
}

void StartWizardDlgBase::onShowAssistantsCheckBoxToggled(bool)
{
}
