/*
 * Builds the form in code: a vertical layout whose last entry is the button row, then the texts,
 * the size and the connections. The buttons are wired to virtual slots, of which only Cancel acts
 * here; OK and Help do nothing until a derived class overrides them.
 */
#include "workflow/inbox/TaskSelectDlgBase.h"

#include "workflow/inbox/TimeFormParts.h"

#include "controls/QtMIMEfactory.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QSpacerItem>

TaskSelectDlgBase::TaskSelectDlgBase(QWidget* parent, char const* name, bool modal, Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TaskSelectDlgBase"));
  setModal(modal);
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));

  TaskSelectDlgBaseLayout = new QVBoxLayout(this);
  TaskSelectDlgBaseLayout->setObjectName(QStringLiteral("TaskSelectDlgBaseLayout"));
  TaskSelectDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  TaskSelectDlgBaseLayout->setSpacing(6);

  // The expanding spacer goes in first and pushes the buttons to the right edge.
  Layout124 = TimeFormRow("Layout124");
  Spacer124 = new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
  Layout124->addItem(Spacer124);
  TaskSelectOK = TimeFormButton(this, Layout124, "TaskSelectOK", "ok.png");
  TaskSelectCancel = TimeFormButton(this, Layout124, "TaskSelectCancel", "cancel.png");
  PushButton176 = TimeFormButton(this, Layout124, "PushButton176", "help.png");
  TaskSelectDlgBaseLayout->addLayout(Layout124);

  // Needs the three buttons to exist. Called from the constructor, it runs this class's version
  // even if a derived class overrides it.
  languageChange();
  // At least 493 by 300, and larger where the contents need it: a minimum hint of 520 by 120 gives
  // 520 by 300.
  resize(QSize(493, 300).expandedTo(minimumSizeHint()));

  // A connection to a virtual slot calls the override of the actual dialog, so derived classes
  // need no connections of their own.
  connect(TaskSelectOK, &QPushButton::clicked, this, &TaskSelectDlgBase::TaskSelectOkClicked);
  connect(TaskSelectCancel, &QPushButton::clicked, this, &TaskSelectDlgBase::TaskSelectCancelClicked);
  connect(PushButton176, &QPushButton::clicked, this, &TaskSelectDlgBase::onHelpButtonClicked);
}

TaskSelectDlgBase::~TaskSelectDlgBase() = default;

void TaskSelectDlgBase::languageChange()
{
  setWindowTitle(tr("Select"));
  TaskSelectOK->setText(tr("&OK"));
  TaskSelectOK->setWhatsThis(tr("Click here to close this screen and apply changes."));
  TaskSelectCancel->setText(tr("&Cancel"));
  TaskSelectCancel->setWhatsThis(tr("Click here to close this screen and discard changes."));
  PushButton176->setText(tr("&Help"));
  PushButton176->setWhatsThis(tr("Click here to view the on-line help for this screen."));
}

void TaskSelectDlgBase::TaskSelectSelectReleased() {}
void TaskSelectDlgBase::TaskSelectOkClicked() {}

void TaskSelectDlgBase::TaskSelectCancelClicked()
{
  reject();
}

void TaskSelectDlgBase::onHelpButtonClicked() {}
