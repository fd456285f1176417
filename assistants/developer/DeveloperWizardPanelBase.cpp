/*
 * Lays out the developer tab and passes the list's signals to two virtual slots, which a derived
 * panel overrides to react to a double click and a changed row. The list is filled before it is
 * connected, so the first filling reaches neither slot.
 */
#include "assistants/developer/DeveloperWizardPanelBase.h"

#include "controls/QtMIMEfactory.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpacerItem>
#include <QVBoxLayout>


DeveloperWizardPanelBase::DeveloperWizardPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  setObjectName(QString::fromUtf8(name && *name ? name : "DeveloperWizardPanelBase"));
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("wizard.png")));

  auto* const panelLayout = new QVBoxLayout(this);
  panelLayout->setObjectName(QStringLiteral("DeveloperWizardPanelBaseLayout"));
  panelLayout->setContentsMargins(11, 11, 11, 11);
  panelLayout->setSpacing(6);
  auto* const layout3 = new QHBoxLayout();
  layout3->setObjectName(QStringLiteral("layout3"));
  layout3->setSpacing(6);
  auto* const layout2 = new QVBoxLayout();
  layout2->setObjectName(QStringLiteral("layout2"));
  layout2->setSpacing(6);

  mWizardLogo = new QLabel(this);
  mWizardLogo->setObjectName(QStringLiteral("mWizardLogo"));
  mWizardLogo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  mWizardLogo->setMinimumSize(256, 200);
  mWizardLogo->setMaximumSize(256, 200);
  // The label is fixed at 256 by 200, and a picture of another size is stretched to fill it.
  mWizardLogo->setScaledContents(true);
  layout2->addWidget(mWizardLogo);
  // Takes up the spare height below the logo, which keeps the logo level with the top of the list.
  layout2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
  layout3->addLayout(layout2);

  mWizards = new QListWidget(this);
  mWizards->setObjectName(QStringLiteral("mWizards"));
  layout3->addWidget(mWizards);
  panelLayout->addLayout(layout3);

  mDescription = new QLabel(this);
  mDescription->setObjectName(QStringLiteral("mDescription"));
  mDescription->setWordWrap(true);
  panelLayout->addWidget(mDescription);

  // The texts must be in place before the resize below, which asks for the minimum size they need.
  languageChange();
  resize(QSize(600, 507).expandedTo(minimumSizeHint()));

  connect(mWizards, &QListWidget::itemDoubleClicked, this, &DeveloperWizardPanelBase::wizardDoubleClicked);
  // The lambda drops the previous row and calls the virtual slot, so a derived class's override is
  // the one that runs. The current row may be null.
  connect(mWizards, &QListWidget::currentItemChanged, this,
          [this](QListWidgetItem* current, QListWidgetItem*) { wizardSelectionChanged(current); });
}

DeveloperWizardPanelBase::~DeveloperWizardPanelBase() = default;

void DeveloperWizardPanelBase::languageChange()
{
  setWindowTitle(tr("Developer Wizards"));
  // Keeps a repeated call from doubling the rows. It also loses the current row, so a caller that
  // renews the texts has to choose one again.
  mWizards->clear();
  mWizards->addItem(new QListWidgetItem(QtMIMEfactory::GetPixmap(QStringLiteral("ok.png")), tr("Document Review")));
  mWizards->addItem(
    new QListWidgetItem(QtMIMEfactory::GetPixmap(QStringLiteral("workflow.png")), tr("Document Processor")));
  mWizards->addItem(tr("Report a Bug"));
  mWizards->addItem(tr("Request an Enhancement"));
  // Stays visible until a derived class sets the description of a row.
  mDescription->setText(tr("description goes here"));
}

// Reached only in a panel that does not override it, and leaves nothing but a warning in the log.
void DeveloperWizardPanelBase::wizardDoubleClicked(QListWidgetItem*)
{
  qWarning("DeveloperWizardPanelBase::wizardDoubleClicked(QListBoxItem*): Not implemented yet");
}

void DeveloperWizardPanelBase::wizardSelectionChanged(QListWidgetItem*)
{
  qWarning("DeveloperWizardPanelBase::wizardSelectionChanged(QListBoxItem*): Not implemented yet");
}
