/*
 * Builds the form of the task page in a fixed order: widgets and nested layouts first, then their
 * texts through languageChange, then the button connections. The connected slots are virtual, so a
 * click lands in the override of the derived page, which ParticipantsTaskPanel supplies for Add,
 * Edit and Remove. A slot that is not overridden ends in warnNotImplemented with the class and
 * slot name. The group box gets a title here but no content.
 */
#include "assistants/collaboration/pages/ParticipantsTaskPanelBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>

ParticipantsTaskPanelBase::ParticipantsTaskPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  // A null name falls back to the class name; a given one is read as UTF-8.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ParticipantsTaskPanelBase"));
  ParticipantsTaskPanelBaseLayout = new QGridLayout(this);
  ParticipantsTaskPanelBaseLayout->setObjectName("ParticipantsTaskPanelBaseLayout");
  ParticipantsTaskPanelBaseLayout->setContentsMargins(11, 11, 11, 11);
  ParticipantsTaskPanelBaseLayout->setSpacing(6);

  mTaskListTabWidget = new QTabWidget(this);
  mTaskListTabWidget->setObjectName("mTaskListTabWidget");
  mTaskListTabWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  tab = new QWidget(mTaskListTabWidget);
  tab->setObjectName("tab");
  tabLayout = new QGridLayout(tab);
  tabLayout->setObjectName("tabLayout");
  tabLayout->setContentsMargins(11, 11, 11, 11);
  tabLayout->setSpacing(6);

  mTaskListPlaceholder = new QGroupBox(tab);
  mTaskListPlaceholder->setObjectName("mTaskListPlaceholder");
  tabLayout->addWidget(mTaskListPlaceholder, 0, 0);

  // Created without a parent; the addLayout call on the tab's grid below takes ownership of it,
  // and of the spacers in it.
  layout55 = new QHBoxLayout();
  layout55->setObjectName("layout55");
  layout55->setSpacing(6);
  // Makes a new item at each call, because a layout owns its spacers and one item cannot stand in
  // two places. One follows each button, so spare width goes between and after the buttons.
  auto const spacer = [] { return new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum); };
  mAddTaskButton = makeIconButton(tab, "mAddTaskButton", QStringLiteral("newTask.png"));
  layout55->addWidget(mAddTaskButton);
  layout55->addSpacerItem(spacer());
  mEditTaskButton = makeIconButton(tab, "mEditTaskButton", QStringLiteral("editTask.png"));
  layout55->addWidget(mEditTaskButton);
  layout55->addSpacerItem(spacer());
  mRemoveTaskButton = makeIconButton(tab, "mRemoveTaskButton", QStringLiteral("delete.png"));
  layout55->addWidget(mRemoveTaskButton);
  layout55->addSpacerItem(spacer());
  tabLayout->addLayout(layout55, 1, 0);
  // The title stays empty until languageChange looks up the index of this tab, so the tab must be
  // added before that call.
  mTaskListTabWidget->addTab(tab, QString());
  ParticipantsTaskPanelBaseLayout->addWidget(mTaskListTabWidget, 0, 0);

  // Needs the widgets above to exist, and comes before the resize because the texts count in the
  // minimum size hint. With a hint of 700 by 300 the page opens at 700 by 350, the larger value in
  // each direction.
  languageChange();
  resize(QSize(647, 350).expandedTo(minimumSizeHint()));
  // Connecting once here is enough for derived classes: the virtual call picks their override.
  // Connecting the same button again there would run the handler twice per click.
  connect(mAddTaskButton, &QPushButton::clicked, this, &ParticipantsTaskPanelBase::onAddTaskButtonClicked);
  connect(mEditTaskButton, &QPushButton::clicked, this, &ParticipantsTaskPanelBase::onEditTaskButtonClicked);
  connect(mRemoveTaskButton, &QPushButton::clicked, this, &ParticipantsTaskPanelBase::onRemoveTaskButtonClicked);
}

ParticipantsTaskPanelBase::~ParticipantsTaskPanelBase() = default;

// Only overwrites texts of existing widgets, so it can run again without adding anything.
void ParticipantsTaskPanelBase::languageChange()
{
  setWindowTitle(tr("ParticipantsTaskPanel"));
  mTaskListPlaceholder->setTitle(tr("Task List View"));
  mTaskListPlaceholder->setWhatsThis(tr("This is a list of your tasks with the corresponding participants. Click on "
                                        "the buttons below to make changes to this list."));
  mAddTaskButton->setText(tr("Add Task"));
  mAddTaskButton->setWhatsThis(
    tr("Click here to add a new task. The task can be assigned to one or more participants."));
  mEditTaskButton->setText(tr("Edit Task"));
  mEditTaskButton->setWhatsThis(tr("Highlight a task on the list and click Edit Task to change information about "
                                   "the task and/or participants."));
  mRemoveTaskButton->setText(tr("Remove Task"));
  mRemoveTaskButton->setWhatsThis(
    tr("Highlight a task on the list and click Remove Task to delete the task."));
  mTaskListTabWidget->setTabText(mTaskListTabWidget->indexOf(tab), tr("Task List"));
}

void ParticipantsTaskPanelBase::onSelectParticipantButtonClicked()
{
  warnNotImplemented("ParticipantsTaskPanelBase", "onSelectParticipantButtonClicked");
}

void ParticipantsTaskPanelBase::onRemoveParticipantButtonClicked()
{
  warnNotImplemented("ParticipantsTaskPanelBase", "onRemoveParticipantButtonClicked");
}

void ParticipantsTaskPanelBase::onCreateNewContactButtonClicked()
{
  warnNotImplemented("ParticipantsTaskPanelBase", "onCreateNewContactButtonClicked");
}

void ParticipantsTaskPanelBase::mCreateNewContactButton_clicked()
{
  warnNotImplemented("ParticipantsTaskPanelBase", "mCreateNewContactButton_clicked");
}

void ParticipantsTaskPanelBase::onCreateButtonClicked()
{
  warnNotImplemented("ParticipantsTaskPanelBase", "onCreateButtonClicked");
}

void ParticipantsTaskPanelBase::onTaskNameLineEditTextChanged()
{
  warnNotImplemented("ParticipantsTaskPanelBase", "onTaskNameLineEditTextChanged");
}

// This slot and the two below are the ones the buttons trigger; the overrides in
// ParticipantsTaskPanel replace these warnings.
void ParticipantsTaskPanelBase::onAddTaskButtonClicked()
{
  warnNotImplemented("ParticipantsTaskPanelBase", "onAddTaskButtonClicked");
}

void ParticipantsTaskPanelBase::onEditTaskButtonClicked()
{
  warnNotImplemented("ParticipantsTaskPanelBase", "onEditTaskButtonClicked");
}

void ParticipantsTaskPanelBase::onRemoveTaskButtonClicked()
{
  warnNotImplemented("ParticipantsTaskPanelBase", "onRemoveTaskButtonClicked");
}
