#include "workflow/projects/StartProjectDlgBase.h"

#include "workflow/templates/ActionSelectorDlgBase.h"
#include "workflow/templates/PanelPlace.h"

#include "controls/QtMIMEfactory.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/FormButtonRow.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>

StartProjectDlgBase::StartProjectDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("StartProjectDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  StartProjectDlgBaseLayout = new QVBoxLayout(this);
  StartProjectDlgBaseLayout->setObjectName(QStringLiteral("StartProjectDlgBaseLayout"));
  StartProjectDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  StartProjectDlgBaseLayout->setSpacing(6);

  Layout109 = new QHBoxLayout();
  Layout109->setObjectName(QStringLiteral("Layout109"));
  Layout109->setContentsMargins(0, 0, 0, 0);
  Layout109->setSpacing(6);
  TextLabel1 = new QLabel(this);
  TextLabel1->setObjectName(QStringLiteral("TextLabel1"));
  TextLabel1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  QPalette instructions = TextLabel1->palette();
  instructions.setColor(QPalette::WindowText, QColor(85, 0, 255));
  TextLabel1->setPalette(instructions);
  Layout109->addWidget(TextLabel1);
  Layout109->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  StartProjectDlgBaseLayout->addLayout(Layout109);

  mStartProjectSplitter = new QSplitter(Qt::Horizontal, this);
  mStartProjectSplitter->setObjectName(QStringLiteral("mStartProjectSplitter"));
  mTemplateSelectionGroup = new QGroupBox(mStartProjectSplitter);
  mTemplateSelectionGroupLayout = PanelPlace(mTemplateSelectionGroup, "mTemplateSelectionGroup");
  mTemplateSelectionLayoutWidget = new QLabel(mTemplateSelectionGroup);
  mTemplateSelectionLayoutWidget->setObjectName(QStringLiteral("mTemplateSelectionLayoutWidget"));
  mTemplateSelectionGroupLayout->addWidget(mTemplateSelectionLayoutWidget);
  mProjectDetailsGroup = new QGroupBox(mStartProjectSplitter);
  mProjectDetailsGroupLayout = PanelPlace(mProjectDetailsGroup, "mProjectDetailsGroup");
  mDetailLayoutWidget = new QLabel(mProjectDetailsGroup);
  mDetailLayoutWidget->setObjectName(QStringLiteral("mDetailLayoutWidget"));
  mProjectDetailsGroupLayout->addWidget(mDetailLayoutWidget);
  StartProjectDlgBaseLayout->addWidget(mStartProjectSplitter);

  FormButtonRow buttons;
  Layout104 = buttons.layout();
  Layout104->setObjectName(QStringLiteral("Layout104"));
  Layout104->setContentsMargins(0, 0, 0, 0);
  mStartProjectOK = buttons.add(this, "mStartProjectOK", "ok.png");
  StartProjectCancel = buttons.add(this, "StartProjectCancel", "cancel.png");
  mHelpButton = buttons.add(this, "mHelpButton", "help.png");
  StartProjectDlgBaseLayout->addLayout(Layout104);

  languageChange();
  resize(QSize(794, 511).expandedTo(minimumSizeHint()));

  connect(mStartProjectOK, &QPushButton::clicked, this, &StartProjectDlgBase::StartProjectOkClicked);
  connect(StartProjectCancel, &QPushButton::clicked, this, &StartProjectDlgBase::StartProjectCancelClicked);
  connect(mHelpButton, &QPushButton::clicked, this, &StartProjectDlgBase::onHelpButtonClicked);
}

StartProjectDlgBase::~StartProjectDlgBase() = default;

void StartProjectDlgBase::languageChange()
{
  setWindowTitle(tr("Start Project"));
  TextLabel1->setText(tr("To start a project from a template, select the project template on the left."));
  mTemplateSelectionGroup->setTitle(QString());
  mTemplateSelectionLayoutWidget->setText(tr("Text Label Used Only For Layout Purposes"));
  mProjectDetailsGroup->setTitle(QString());
  mDetailLayoutWidget->setText(tr("Text Label Used Only For Layout Purposes"));
  mStartProjectOK->setText(tr("&OK"));
  mStartProjectOK->setWhatsThis(tr("Click here to close this screen and apply changes."));
  StartProjectCancel->setText(tr("&Cancel"));
  StartProjectCancel->setWhatsThis(tr("Click here to close this screen and discard changes."));
  mHelpButton->setText(tr("&Help"));
}

void StartProjectDlgBase::StartProjectTaskListSelectionChanged(LegacyListViewItem*) {}

void StartProjectDlgBase::ProgressDetailsNewNoteClicked() {}

void StartProjectDlgBase::ProjectNotesListSelectionChanged() {}

void StartProjectDlgBase::StartProjectTaskDetailsClicked() {}

void StartProjectDlgBase::TaskAssignedToggled(bool) {}

void StartProjectDlgBase::TaskAvailableToggled(bool) {}

void StartProjectDlgBase::TaskClosedToggled(bool) {}

void StartProjectDlgBase::TaskSuspendedToggled(bool) {}

void StartProjectDlgBase::TaskWaitingOnDependencyToggled(bool) {}

void StartProjectDlgBase::TaskWaitingOnFormSubmissionToggled(bool) {}

void StartProjectDlgBase::StartProjectOkClicked()
{
  accept();
}

void StartProjectDlgBase::StartProjectCancelClicked()
{
  reject();
}

void StartProjectDlgBase::ActionSchedulerNewClicked()
{
  ActionSelectorDlgBase form(nullptr, nullptr, false);
  ModalQuestion::Run(&form);
}

void StartProjectDlgBase::onHelpButtonClicked() {}
