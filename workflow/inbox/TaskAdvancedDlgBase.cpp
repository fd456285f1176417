/*
 * Lays out one row of three buttons in a vertical box and ties each button's click to a virtual
 * slot. The constructor creates the widgets first, then languageChange() gives them their texts,
 * and only after that is the size taken from the layout's hint. The slot bodies here are empty, so
 * a click on OK or Cancel neither closes the dialog nor sets a result until a derived class
 * overrides the slot.
 */
#include "workflow/inbox/TaskAdvancedDlgBase.h"

#include "workflow/inbox/TimeFormParts.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

TaskAdvancedDlgBase::TaskAdvancedDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TaskAdvancedDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  TaskAdvancedDlgBaseLayout = new QVBoxLayout(this);
  TaskAdvancedDlgBaseLayout->setObjectName(QStringLiteral("TaskAdvancedDlgBaseLayout"));
  TaskAdvancedDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  TaskAdvancedDlgBaseLayout->setSpacing(0);

  Layout121 = TimeFormRow("Layout121");
  // Added ahead of the buttons, the expanding spacer takes the spare width and pushes them to the
  // right edge.
  Spacer121 = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  Layout121->addItem(Spacer121);
  TaskAdvancedOk = TimeFormButton(this, Layout121, "TaskAdvancedOk", "ok.png");
  TaskAdvancedOk->setAutoDefault(true);
  TaskAdvancedOk->setDefault(true);
  TaskAdvancedCancel = TimeFormButton(this, Layout121, "TaskAdvancedCancel", "cancel.png");
  mHelpButton = TimeFormButton(this, Layout121, "mHelpButton", "help.png");
  TaskAdvancedDlgBaseLayout->addLayout(Layout121);

  // The labels feed into minimumSizeHint(), so they have to be set before the resize. A hint of
  // 700 by 100, for example, would give 700 by 543.
  languageChange();
  resize(QSize(679, 543).expandedTo(minimumSizeHint()));

  // These connections reach an override too, because the slots are virtual. A derived class that
  // connects the same signals again would run its slot twice per click.
  connect(TaskAdvancedCancel, &QPushButton::clicked, this, &TaskAdvancedDlgBase::TaskAdvancedCancelClicked);
  connect(TaskAdvancedOk, &QPushButton::clicked, this, &TaskAdvancedDlgBase::TaskAdvancedOkClicked);
  connect(mHelpButton, &QPushButton::clicked, this, &TaskAdvancedDlgBase::onHelpButtonClicked);

  setTabOrder(TaskAdvancedOk, TaskAdvancedCancel);
  setTabOrder(TaskAdvancedCancel, mHelpButton);
}

TaskAdvancedDlgBase::~TaskAdvancedDlgBase() = default;

// The constructor calls this while the object is still of the base type, so an override does not
// run then; a derived class has to set its own texts itself.
void TaskAdvancedDlgBase::languageChange()
{
  setWindowTitle(tr("Task Details"));
  TaskAdvancedOk->setText(tr("&OK"));
  TaskAdvancedOk->setWhatsThis(tr("Click here to close this screen and apply changes."));
  TaskAdvancedCancel->setText(tr("&Cancel"));
  TaskAdvancedCancel->setWhatsThis(tr("Click here to close this screen and discard changes."));
  mHelpButton->setText(tr("&Help"));
  mHelpButton->setWhatsThis(tr("Click here to view the on-line help for this screen."));
}

// Of these slots, the constructor connects only those for OK, Cancel and Help. The others run only
// if a derived class or other code connects or calls them.
void TaskAdvancedDlgBase::NewNoteButtonClicked() {}
void TaskAdvancedDlgBase::TaskNotesListSelectionChanged() {}
void TaskAdvancedDlgBase::mPrintButtonClicked() {}
void TaskAdvancedDlgBase::TaskAdvancedCancelClicked() {}
void TaskAdvancedDlgBase::TaskAdvancedOkClicked() {}
void TaskAdvancedDlgBase::ActionSchedulerNewClicked() {}
void TaskAdvancedDlgBase::ActionSchedulerDetailsClicked() {}
void TaskAdvancedDlgBase::ActionCutClicked() {}
void TaskAdvancedDlgBase::ActionCopyClicked() {}
void TaskAdvancedDlgBase::ActionPasteClicked() {}
void TaskAdvancedDlgBase::ActionListSelectionChanged() {}
void TaskAdvancedDlgBase::ActionDeleteClicked() {}
void TaskAdvancedDlgBase::ActionListContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void TaskAdvancedDlgBase::TaskNotesListContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void TaskAdvancedDlgBase::TaskAssignmentSelectPrevTaskCheckClicked() {}
void TaskAdvancedDlgBase::TaskAssignmentSelectPrevTaskButtonClicked() {}
void TaskAdvancedDlgBase::actionListDoubleClicked(LegacyListViewItem*) {}
void TaskAdvancedDlgBase::TaskDueDateValueChanged(QDate const&) {}
void TaskAdvancedDlgBase::TaskDueTimeValueChanged(QTime const&) {}
void TaskAdvancedDlgBase::NumDaysFromStartTextChanged(QString const&) {}
void TaskAdvancedDlgBase::onHelpButtonClicked() {}
void TaskAdvancedDlgBase::taskStatusActivated(int) {}
void TaskAdvancedDlgBase::saveAsClicked() {}
