/*
 * Builds the dialog for defining a task, on a grid of six rows and five columns: header, name,
 * instructions, due date and time, participants, and OK with Cancel. The constructor creates the
 * widgets, has languageChange() set the texts, then fixes the size, the connections and the tab
 * order. Two group boxes stay empty as places for an editor and a list that a derived class
 * supplies. Button clicks go to virtual slots whose bodies here only report that they are not
 * implemented, so saving, cancelling and choosing participants are left to the subclass.
 */
#include "assistants/collaboration/pages/AddTaskParticipantsBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"
#include "controls/OutsideText.h"
#include "controls/QtDateEdit.h"
#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// A column of a fixed gap, the label and an expanding space, so that the label stands at the top.
QVBoxLayout* labelAtTop(char const* name, int gap, QLabel* label)
{
  // Has no parent yet. The caller must insert the column with addLayout(), which gives it an
  // owner.
  auto* const column = new QVBoxLayout();
  column->setObjectName(QString::fromLatin1(name));
  column->setSpacing(6);
  // The gap sets how far below the top edge of its row the label starts: 20 for the instructions,
  // 10 for the participants.
  column->addSpacerItem(new QSpacerItem(20, gap, QSizePolicy::Minimum, QSizePolicy::Fixed));
  column->addWidget(label);
  column->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
  return column;
}

// The text comes later from languageChange(). The fixed policy makes the label follow the size of
// that text and keeps it from stretching with the grid cell.
QLabel* fixedPolicyLabel(QWidget* parent, char const* name)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return label;
}

} // namespace

AddTaskParticipantsBase::AddTaskParticipantsBase(QWidget* parent, char const* name, bool modal,
                                                 Qt::WindowFlags flags)
  : QDialog(parent, flags)
{
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("AddTaskParticipantsBase"));
  // Modality takes effect when a dialog is shown, so a change made while it is visible has no
  // effect until it is hidden and shown again.
  setModal(modal);
  AddTaskParticipantsBaseLayout = new QGridLayout(this);
  AddTaskParticipantsBaseLayout->setObjectName("AddTaskParticipantsBaseLayout");
  AddTaskParticipantsBaseLayout->setContentsMargins(11, 11, 11, 11);
  AddTaskParticipantsBaseLayout->setSpacing(6);

  // The names are matched to the header's parts by position, so their order matters. The header
  // object itself is a local that ends with the constructor; the pointers copied from it below are
  // what the form keeps using.
  AssistantPageHeader const header(this,
                                   {"textLabel9_2_3_2_4", "textLabel10_2_3_2_4", "textLabel11_3_2_4",
                                    "textLabel12_3_2_4", "layout140", "layout33_3_2_4", "layout32_3_2_4",
                                    "layout27_3_2_4"},
                                   QStringLiteral("users4.png"), QString());
  textLabel9_2_3_2_4 = header.picture;
  textLabel10_2_3_2_4 = header.heading;
  textLabel11_3_2_4 = header.infoPicture;
  textLabel12_3_2_4 = header.subHeading;
  layout140 = header.row;
  // Row 0, spanning one row and all five columns. The remaining rows put a label in column 0 and
  // their contents in columns 1 to 4.
  AddTaskParticipantsBaseLayout->addLayout(layout140, 0, 0, 1, 5);

  textLabelTaskName = fixedPolicyLabel(this, "textLabelTaskName");
  textLabelTaskName->setMaximumHeight(20);
  AddTaskParticipantsBaseLayout->addWidget(textLabelTaskName, 1, 0);
  mTaskNameLineEdit = new QLineEdit(this);
  mTaskNameLineEdit->setObjectName("mTaskNameLineEdit");
  AddTaskParticipantsBaseLayout->addWidget(mTaskNameLineEdit, 1, 1, 1, 4);

  textLabel2 = fixedPolicyLabel(this, "textLabel2");
  layout55 = labelAtTop("layout55", 20, textLabel2);
  AddTaskParticipantsBaseLayout->addLayout(layout55, 2, 0);
  // Left empty here: the derived dialog puts its rich-text editor into this box.
  mTaskDescriptionPlaceholder = makePlaceholderBox(this, "mTaskDescriptionPlaceholder", QSize(530, 110),
                                                   QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed));
  AddTaskParticipantsBaseLayout->addWidget(mTaskDescriptionPlaceholder, 2, 1, 1, 4);

  textLabel2_2 = fixedPolicyLabel(this, "textLabel2_2");
  textLabel2_2->setMinimumSize(61, 20);
  AddTaskParticipantsBaseLayout->addWidget(textLabel2_2, 3, 0);
  // Starts on today's date in local time, since fromSecsSinceEpoch() converts to the local zone by
  // default. A derived class may set another date afterwards.
  mDueDateEdit = new QtDateEdit(this, "mDueDateEdit", QDateTime::fromSecsSinceEpoch(PTime::Now()).date());
  AddTaskParticipantsBaseLayout->addWidget(mDueDateEdit, 3, 1);
  mDueTimeEdit = new QtTimeEdit(this, "mDueTimeEdit");
  AddTaskParticipantsBaseLayout->addWidget(mDueTimeEdit, 3, 2);
  // Takes columns 3 and 4 and absorbs the spare width, so the date and time fields stay together
  // on the left when the dialog is widened.
  AddTaskParticipantsBaseLayout->addItem(new QSpacerItem(395, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3,
                                         3, 1, 2);

  textLabel2_2_2 = fixedPolicyLabel(this, "textLabel2_2_2");
  textLabel2_2_2->setMinimumSize(60, 20);
  layout57 = labelAtTop("layout57", 10, textLabel2_2_2);
  AddTaskParticipantsBaseLayout->addLayout(layout57, 4, 0);
  mParticipantsPlaceholder = makePlaceholderBox(this, "mParticipantsPlaceholder", QSize(420, 120),
                                                QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
  // Sets minimum and maximum alike, so the box remains 420x120 at any dialog size. A list placed
  // inside has to scroll once it needs more room.
  mParticipantsPlaceholder->setFixedSize(420, 120);
  // Covers columns 1 to 3 and leaves column 4 to the buttons. A wider span would make the two
  // overlap.
  AddTaskParticipantsBaseLayout->addWidget(mParticipantsPlaceholder, 4, 1, 1, 3);
  layout49 = new QVBoxLayout();
  layout49->setObjectName("layout49");
  layout49->setSpacing(6);
  ParticipantButtons const buttons = makeParticipantButtons(this, layout49, QStringLiteral("delete.png"));
  mSelectParticipantButton = buttons.select;
  mRemoveParticipantButton = buttons.remove;
  mCreateNewParticipantButton = buttons.create;
  AddTaskParticipantsBaseLayout->addLayout(layout49, 4, 4);

  layout52 = new QHBoxLayout();
  layout52->setObjectName("layout52");
  layout52->setSpacing(6);
  // The stretch comes first and takes the free width, which pushes both buttons to the right edge.
  layout52->addStretch(1);
  // The buttons must exist before the loop below, which changes only those it finds at that
  // moment. A push button added to the dialog later would be an automatic default again and could
  // react to Return.
  mSaveButton = makeIconButton(this, "mSaveButton", QStringLiteral("ok.png"));
  layout52->addWidget(mSaveButton);
  mCancelButton = makeIconButton(this, "mCancelButton", QStringLiteral("cancel.png"));
  layout52->addWidget(mCancelButton);
  AddTaskParticipantsBaseLayout->addLayout(layout52, 5, 0, 1, 5);
  // No button is the default: Return in a field presses nothing.
  for (QPushButton* button : findChildren<QPushButton*>())
    button->setAutoDefault(false);

  // All widgets have to exist by now. A subclass's override is not called from here, because its
  // part of the object has not been constructed yet.
  languageChange();
  // Measured with the texts in place. The dialog opens at 682x449 unless the hint is larger in one
  // direction: a hint of 700x400 gives 700x449.
  resize(QSize(682, 449).expandedTo(minimumSizeHint()));
  // These connections reach overrides through virtual dispatch, so a subclass gets the clicks
  // without connecting again.
  connect(mSaveButton, &QPushButton::clicked, this, &AddTaskParticipantsBase::onSaveButtonClicked);
  connect(mSelectParticipantButton, &QPushButton::clicked, this,
          &AddTaskParticipantsBase::onSelectParticipantButtonClicked);
  connect(mCancelButton, &QPushButton::clicked, this, &AddTaskParticipantsBase::onCancelButtonClicked);
  connect(mRemoveParticipantButton, &QPushButton::clicked, this,
          &AddTaskParticipantsBase::onRemoveParticipantButtonClicked);
  connect(mCreateNewParticipantButton, &QPushButton::clicked, this,
          &AddTaskParticipantsBase::onCreateNewParticipantButtonClicked);
  // Each call places its second widget right after its first, so the calls must follow the chain
  // from start to end. A new field needs its own link and a change to the one after it.
  setTabOrder(mTaskNameLineEdit, mDueDateEdit);
  setTabOrder(mDueDateEdit, mDueTimeEdit);
  setTabOrder(mDueTimeEdit, mSelectParticipantButton);
  setTabOrder(mSelectParticipantButton, mRemoveParticipantButton);
  setTabOrder(mRemoveParticipantButton, mCreateNewParticipantButton);
  // Tab comes to Cancel before OK, the reverse of their left-to-right order.
  setTabOrder(mCreateNewParticipantButton, mCancelButton);
  setTabOrder(mCancelButton, mSaveButton);
}

// Child widgets and layouts are destroyed by Qt along with the dialog.
AddTaskParticipantsBase::~AddTaskParticipantsBase() = default;

// Sets texts without creating anything, so it may run repeatedly. A call after construction also
// puts back the window title below, replacing one set by a derived class.
void AddTaskParticipantsBase::languageChange()
{
  setWindowTitle(tr("AddTaskParticipantsBase"));
  textLabel9_2_3_2_4->setText(QString());
  OutsideText::ShowBuilt(textLabel10_2_3_2_4, tr("<h2><b>Define work and select participants...</b></h2>"));
  textLabel11_3_2_4->setText(QString());
  textLabel12_3_2_4->setText(tr("Vesk will automatically notify each participant, manage their task(s), and give "
                                "them access to the project folder."));
  // The button mnemonics are O, C, S and R. Keep them distinct when wording or translations
  // change: if two buttons share a letter, the key only moves the focus between them.
  mSaveButton->setText(tr("&OK"));
  mSaveButton->setWhatsThis(tr("Click on the OK button to save your current task information."));
  mCancelButton->setText(tr("&Cancel"));
  mCancelButton->setWhatsThis(tr("Click on the Cancel button to disregard your current task information."));
  mTaskNameLineEdit->setWhatsThis(tr("Enter a short description for the task that you will assign this person. "
                                     "Make the entry descriptive enough to select from a list later."));
  textLabelTaskName->setText(tr("Task Name:"));
  mDueDateEdit->setWhatsThis(tr("Enter the date this task is due. In order to advance from MM to DD and YY press "
                                "the right arrow key. You can also click on the down arrow to choose from a "
                                "calendar."));
  mDueTimeEdit->setWhatsThis(tr("Enter the time on the date that this task is due. In order to use the arrows to "
                                "the right, click on a portion of the time (e.g. 12) and click on the up and down "
                                "arrow to advance up and down."));
  textLabel2_2->setText(tr("Due:"));
  // The box has no title of its own because the "Instructions:" label stands beside it.
  mTaskDescriptionPlaceholder->setTitle(QString());
  mTaskDescriptionPlaceholder->setWhatsThis(tr("Enter the instructions to the participant. Include anything that "
                                               "they might need in order to complete the task."));
  textLabel2->setText(tr("Instructions:"));
  textLabel2_2_2->setText(tr("Assign To:"));
  mParticipantsPlaceholder->setTitle(tr("Task Participants"));
  mParticipantsPlaceholder->setWhatsThis(
    tr("This is your list of participants. You must have at least one participant selected for this task."));
  mSelectParticipantButton->setText(tr("&Select Participant(s)"));
  mSelectParticipantButton->setWhatsThis(
    tr("Click on Select to select from a list of previously entered contacts in Vesk."));
  mRemoveParticipantButton->setText(tr("&Remove Participant"));
  mRemoveParticipantButton->setWhatsThis(tr("Highlight a name in your participant list and click on Remove to "
                                            "remove that person from the list of participants."));
  // No ampersand here, so this button is reached by mouse or Tab and has no mnemonic.
  mCreateNewParticipantButton->setText(tr("Create a New Contact"));
  mCreateNewParticipantButton->setWhatsThis(
    tr("Click on Create a New Contact if you have not previously entered them in Vesk."));
}

void AddTaskParticipantsBase::onSaveButtonClicked()
{
  // Runs when no override exists. It neither stores anything nor closes the dialog; both are up to
  // the subclass.
  warnNotImplemented("AddTaskParticipantsBase", "onSaveButtonClicked");
}

void AddTaskParticipantsBase::onSelectParticipantButtonClicked()
{
  warnNotImplemented("AddTaskParticipantsBase", "onSelectParticipantButtonClicked");
}

void AddTaskParticipantsBase::onCancelButtonClicked()
{
  // Leaves the dialog open, so a subclass that wants Cancel to close it must override this slot.
  warnNotImplemented("AddTaskParticipantsBase", "onCancelButtonClicked");
}

void AddTaskParticipantsBase::onRemoveParticipantButtonClicked()
{
  warnNotImplemented("AddTaskParticipantsBase", "onRemoveParticipantButtonClicked");
}

void AddTaskParticipantsBase::onCreateNewParticipantButtonClicked()
{
  warnNotImplemented("AddTaskParticipantsBase", "onCreateNewParticipantButtonClicked");
}

void AddTaskParticipantsBase::onHelpButtonClicked()
{
  warnNotImplemented("AddTaskParticipantsBase", "onHelpButtonClicked");
}
