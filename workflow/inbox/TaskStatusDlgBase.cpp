/*
 * Builds a form of one large box above a right-aligned button row and wires the three buttons to
 * virtual slots, so a subclass changes their effect by overriding. The constructor creates the
 * widgets, fills their texts through languageChange, and then sizes the window and connects the
 * buttons.
 */
#include "workflow/inbox/TaskStatusDlgBase.h"

#include "workflow/inbox/TimeFormParts.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSpacerItem>

TaskStatusDlgBase::TaskStatusDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TaskStatusDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  TaskStatusDlgBaseLayout = new QVBoxLayout(this);
  TaskStatusDlgBaseLayout->setObjectName(QStringLiteral("TaskStatusDlgBaseLayout"));
  TaskStatusDlgBaseLayout->setContentsMargins(6, 6, 6, 6);
  TaskStatusDlgBaseLayout->setSpacing(6);

  mStatusPanelGroup = new QGroupBox(this);
  mStatusPanelGroup->setObjectName(QStringLiteral("mStatusPanelGroup"));
  // Stretch 1 gives the box the extra height when the dialog grows; the button row keeps its own.
  TaskStatusDlgBaseLayout->addWidget(mStatusPanelGroup, 1);

  Layout47 = TimeFormRow("Layout47");
  // Added before the buttons, the expanding spacer takes the spare width and pushes them to the
  // right edge.
  Spacer47 = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  Layout47->addItem(Spacer47);
  TaskStatusOK = TimeFormButton(this, Layout47, "TaskStatusOK", "ok.png");
  TaskStatusOK->setAutoDefault(true);
  TaskStatusOK->setDefault(true);
  TaskStatusCancel = TimeFormButton(this, Layout47, "TaskStatusCancel", "cancel.png");
  mHelpButton = TimeFormButton(this, Layout47, "mHelpButton", "help.png");
  TaskStatusDlgBaseLayout->addLayout(Layout47);

  // Needs the box and all three buttons to exist, and comes before the resize so that
  // minimumSizeHint counts the texts. Called from a constructor, it runs this class's version, not
  // an override.
  languageChange();
  resize(QSize(696, 578).expandedTo(minimumSizeHint()));

  // The slots are virtual, so a click reaches the subclass's override.
  connect(TaskStatusOK, &QPushButton::clicked, this, &TaskStatusDlgBase::TaskStatusOkClicked);
  connect(TaskStatusCancel, &QPushButton::clicked, this, &TaskStatusDlgBase::TaskStatusCancelClicked);
  connect(mHelpButton, &QPushButton::clicked, this, &TaskStatusDlgBase::onHelpButtonClicked);

  setTabOrder(TaskStatusOK, TaskStatusCancel);
  setTabOrder(TaskStatusCancel, mHelpButton);
}

TaskStatusDlgBase::~TaskStatusDlgBase() = default;

void TaskStatusDlgBase::languageChange()
{
  setWindowTitle(tr("Update Status / Transfer"));
  mStatusPanelGroup->setTitle(tr("Will be replaced with status panel"));
  TaskStatusOK->setText(tr("&OK"));
  TaskStatusOK->setWhatsThis(tr("Click here to close this screen and apply any changes."));
  TaskStatusCancel->setText(tr("&Cancel"));
  TaskStatusCancel->setWhatsThis(tr("Click here to close this screen and discard any changes."));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to view the on-line help for this screen."));
}

void TaskStatusDlgBase::TaskStatusOkClicked()
{
  accept();
}

void TaskStatusDlgBase::TaskStatusCancelClicked()
{
  reject();
}

void TaskStatusDlgBase::onHelpButtonClicked() {}
