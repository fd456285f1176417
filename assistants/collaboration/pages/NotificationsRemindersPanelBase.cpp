/*
 * Builds a settings form: a grid with a column of labelled check boxes, the last of them set apart
 * by a gap. The constructor makes the boxes first and fills in their texts through languageChange
 * afterwards, because that method writes through the box pointers. The boxes are public members,
 * so code that uses the form reads and sets them directly. The button slots do no work here beyond
 * a call to warnNotImplemented, so a derived form gives them a meaning by overriding them.
 */
#include "assistants/collaboration/pages/NotificationsRemindersPanelBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"

#include <QCheckBox>
#include <QGridLayout>

NotificationsRemindersPanelBase::NotificationsRemindersPanelBase(QWidget* parent, char const* name,
                                                                 Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  // A null name falls back to the class name; a given one is read as UTF-8.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("NotificationsRemindersPanelBase"));
  NotificationsRemindersPanelBaseLayout = new QGridLayout(this);
  NotificationsRemindersPanelBaseLayout->setObjectName("NotificationsRemindersPanelBaseLayout");
  NotificationsRemindersPanelBaseLayout->setContentsMargins(11, 11, 11, 11);
  NotificationsRemindersPanelBaseLayout->setSpacing(6);
  // The boxes stand indented in column 1.
  NotificationsRemindersPanelBaseLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum),
                                                 0, 0);
  // The box gets this widget as parent, so Qt deletes it with the form and the member pointers own
  // nothing. The object name repeats the member's name, which lets findChild and style sheets
  // reach a box. Expanding in both directions lets the rows share spare height.
  auto makeBox = [this](char const* objectName, int row) {
    auto* const box = new QCheckBox(this);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    NotificationsRemindersPanelBaseLayout->addWidget(box, row, 1);
    return box;
  };
  // The calls run from top to bottom on purpose: Qt derives the default tab order from the order
  // of construction, so moving a call changes the keyboard order even when its row number stays.
  mRemindCheckBox1 = makeBox("mRemindCheckBox1", 0);
  mRemindCheckBox2 = makeBox("mRemindCheckBox2", 1);
  mPastDueCheckBox = makeBox("mPastDueCheckBox", 2);
  mForwardTaskCheckBox = makeBox("mForwardTaskCheckBox", 3);
  mTaskClosedCheckBox = makeBox("mTaskClosedCheckBox", 4);
  mAssignCheckBox = makeBox("mAssignCheckBox", 5);
  mCancelCheckBox = makeBox("mCancelCheckBox", 6);
  mAssignmentGradedCheckBox = makeBox("mAssignmentGradedCheckBox", 7);
  // A fixed gap sets the designer box apart.
  NotificationsRemindersPanelBaseLayout->addItem(new QSpacerItem(20, 15, QSizePolicy::Minimum, QSizePolicy::Fixed),
                                                 8, 1);
  // Row 8 belongs to the spacer, hence the jump from 7 to 9. A new box in the upper group has to
  // push both the spacer and this row down.
  mDesignerCheckBox = makeBox("mDesignerCheckBox", 9);
  // The label of this box contains a line break, so it needs room for two lines of text.
  mDesignerCheckBox->setMinimumHeight(40);

  // Called from a constructor, this runs the version of this class even when a derived form
  // overrides it; a derived form with texts of its own has to set them in its own constructor. It
  // must come before the resize, because the size hint depends on the labels.
  languageChange();
  // The larger value counts for width and height separately: a hint of 600 by 250 would give 600
  // by 274, so a long translation widens the form instead of being cut off.
  resize(QSize(560, 274).expandedTo(minimumSizeHint()));
}

NotificationsRemindersPanelBase::~NotificationsRemindersPanelBase() = default;

// Sets texts only and leaves the check marks alone, so it can run again after the translator has
// changed; tr looks up each text at the time of the call.
void NotificationsRemindersPanelBase::languageChange()
{
  setWindowTitle(tr("NotificationsRemindersPanel"));
  QString const addsTask = tr("Have Vesk add a task to this project to notify you via email when all participants "
                              "have completed their tasks.");
  mRemindCheckBox1->setText(tr("Remind participants one day before their task is due."));
  mRemindCheckBox1->setWhatsThis(tr("Check this box to remind the participants you assigned tasks via email one day "
                                    "before their task is due."));
  mRemindCheckBox2->setText(tr("Remind participants when their task is past due."));
  mRemindCheckBox2->setWhatsThis(tr("Check this box to remind the participants you assigned tasks via email once the "
                                    "due date has passed."));
  mPastDueCheckBox->setText(tr("Notify me when a task is past due."));
  mPastDueCheckBox->setWhatsThis(
    tr("Check this box to notify you via email when a participant\u2019s task has become past due."));
  mForwardTaskCheckBox->setText(tr("Forward task to me when a participant's task is two days past due."));
  mForwardTaskCheckBox->setWhatsThis(
    tr("Forward the task to your inbox in Vesk when the participant\u2019s task is two days past due"));
  mTaskClosedCheckBox->setText(tr("Notify me when a task is closed (completed by participant)."));
  mTaskClosedCheckBox->setWhatsThis(
    tr("Check this box to notify you via email when a participant has closed the task in Vesk."));
  mAssignCheckBox->setText(tr("Assign me a task when all participants have completed assigned work."));
  mAssignCheckBox->setWhatsThis(addsTask);
  mCancelCheckBox->setText(tr("Notify me and participant(s) after 30 days past due and cancel the project."));
  mCancelCheckBox->setWhatsThis(addsTask);
  mAssignmentGradedCheckBox->setText(tr("Notify student when assignment has been graded (my task closed)."));
  mAssignmentGradedCheckBox->setWhatsThis(addsTask);
  // A check box doesn't wrap its label by itself, so the line break in the text, and in a
  // translation of it, decides where the second line begins.
  mDesignerCheckBox->setText(tr("Launch the Project Designer to set task dependencies, add reminder notifications, "
                                "and insert more\nadvanced functionality."));
  mDesignerCheckBox->setWhatsThis(
    tr("If you want to be able to use advanced functionality not found in the assistant, check this box to have the "
       "Project Designer launched after you are done with the assistant."));
}

// Reached only when a derived form doesn't override the slot; the strings passed on are plain
// text, so they have to be changed by hand when a slot is renamed.
void NotificationsRemindersPanelBase::onSelectParticipantButtonClicked()
{
  warnNotImplemented("NotificationsRemindersPanelBase", "onSelectParticipantButtonClicked");
}

void NotificationsRemindersPanelBase::onRemoveParticipantButtonClicked()
{
  warnNotImplemented("NotificationsRemindersPanelBase", "onRemoveParticipantButtonClicked");
}

void NotificationsRemindersPanelBase::onCreateNewContactButtonClicked()
{
  warnNotImplemented("NotificationsRemindersPanelBase", "onCreateNewContactButtonClicked");
}

// A separate virtual slot from onCreateNewContactButtonClicked: overriding one of the two leaves
// the other with its warning.
void NotificationsRemindersPanelBase::mCreateNewContactButton_clicked()
{
  warnNotImplemented("NotificationsRemindersPanelBase", "mCreateNewContactButton_clicked");
}

void NotificationsRemindersPanelBase::onCreateButtonClicked()
{
  warnNotImplemented("NotificationsRemindersPanelBase", "onCreateButtonClicked");
}

void NotificationsRemindersPanelBase::onTaskNameLineEditTextChanged()
{
  warnNotImplemented("NotificationsRemindersPanelBase", "onTaskNameLineEditTextChanged");
}

void NotificationsRemindersPanelBase::onAddTaskButtonClicked()
{
  warnNotImplemented("NotificationsRemindersPanelBase", "onAddTaskButtonClicked");
}

void NotificationsRemindersPanelBase::onEditTaskButtonClicked()
{
  warnNotImplemented("NotificationsRemindersPanelBase", "onEditTaskButtonClicked");
}

void NotificationsRemindersPanelBase::onRemoveTaskButtonClicked()
{
  warnNotImplemented("NotificationsRemindersPanelBase", "onRemoveTaskButtonClicked");
}

void NotificationsRemindersPanelBase::onCreateNewParticipantButtonClicked()
{
  warnNotImplemented("NotificationsRemindersPanelBase", "onCreateNewParticipantButtonClicked");
}

void NotificationsRemindersPanelBase::mSelectParticipantButton_clicked()
{
  warnNotImplemented("NotificationsRemindersPanelBase", "mSelectParticipantButton_clicked");
}
