/*
 * Builds a one-row form: a label on the left, the box for the participant list in the middle and a
 * column of three buttons on the right. The constructor assembles nested layouts, has
 * languageChange() supply the wording, sizes the form and connects the buttons. The connected
 * slots are virtual and merely log a notice here, so real behaviour comes from a derived class.
 * Widget pointers are set once in the constructor and used by languageChange() afterwards, which
 * fixes the order of those two steps.
 */
#include "assistants/collaboration/pages/AddRemoveParticipantsPanelBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AddRemoveParticipantsPanelBase::AddRemoveParticipantsPanelBase(QWidget* parent, char const* name,
                                                               Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  // The default name applies only when the pointer is null.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("AddRemoveParticipantsPanelBase"));
  AddRemoveParticipantsPanelBaseLayout = new QGridLayout(this);
  AddRemoveParticipantsPanelBaseLayout->setObjectName("AddRemoveParticipantsPanelBaseLayout");
  AddRemoveParticipantsPanelBaseLayout->setContentsMargins(11, 11, 11, 11);
  AddRemoveParticipantsPanelBaseLayout->setSpacing(6);

  // Nested layouts are created without a parent; each gets its owner from the addLayout() call
  // that inserts it. The widgets inside are given the form itself as parent.
  layout132 = new QHBoxLayout();
  layout132->setObjectName("layout132");
  layout132->setSpacing(6);
  layout57 = new QVBoxLayout();
  layout57->setObjectName("layout57");
  layout57->setSpacing(6);
  // Fixed gap of 10 above the label. Together with the expanding spacer below, it keeps the label
  // near the top when the row grows taller. The layout owns both spacers.
  layout57->addSpacerItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
  textLabel2_2_2 = new QLabel(this);
  textLabel2_2_2->setObjectName("textLabel2_2_2");
  // Fixed means the label keeps its hinted size, with 60x20 as the floor: a text needing 55x13
  // still gets 60x20, and a longer one gets its full width.
  textLabel2_2_2->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  textLabel2_2_2->setMinimumSize(60, 20);
  layout57->addWidget(textLabel2_2_2);
  layout57->addSpacerItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding));
  layout132->addLayout(layout57);
  mParticipantsPlaceholder = makePlaceholderBox(this, "mParticipantsPlaceholder", QSize(330, 120),
                                                QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
  layout132->addWidget(mParticipantsPlaceholder);
  layout131 = new QVBoxLayout();
  layout131->setObjectName("layout131");
  layout131->setSpacing(6);
  // The column is passed in along with the parent, and the helper returns the buttons as one small
  // struct that is unpacked into the members.
  ParticipantButtons const buttons = makeParticipantButtons(this, layout131, QStringLiteral("delete.png"));
  mSelectParticipantButton = buttons.select;
  mRemoveParticipantButton = buttons.remove;
  mCreateNewParticipantButton = buttons.create;
  layout132->addLayout(layout131);
  AddRemoveParticipantsPanelBaseLayout->addLayout(layout132, 0, 0);

  // Needs the label, box and buttons to exist already. During construction it resolves to this
  // class's version, even if a subclass overrides it.
  languageChange();
  // Runs after the texts are in place so that the size hint takes them into account. If a
  // translation needs 640 in width, the form opens 640 wide and not 590.
  resize(QSize(590, 144).expandedTo(minimumSizeHint()));
  // The slot is looked up virtually on each click, so an override receives it through this one
  // connection. A second connect in a subclass would run the handler twice per click.
  connect(mSelectParticipantButton, &QPushButton::clicked, this,
          &AddRemoveParticipantsPanelBase::onSelectParticipantButtonClicked);
  connect(mRemoveParticipantButton, &QPushButton::clicked, this,
          &AddRemoveParticipantsPanelBase::onRemoveParticipantButtonClicked);
  connect(mCreateNewParticipantButton, &QPushButton::clicked, this,
          &AddRemoveParticipantsPanelBase::onCreateNewParticipantButtonClicked);
}

// The widgets are left to Qt, which deletes the children together with the form.
AddRemoveParticipantsPanelBase::~AddRemoveParticipantsPanelBase() = default;

// Changes wording only, so calling it again is harmless. tr() looks texts up under this class's
// name, so renaming the class detaches existing translations.
void AddRemoveParticipantsPanelBase::languageChange()
{
  setWindowTitle(tr("AddRemoveParticipantsPanel"));
  textLabel2_2_2->setText(tr("Assign To:"));
  mParticipantsPlaceholder->setTitle(tr("Task Participants"));
  mParticipantsPlaceholder->setWhatsThis(
    tr("This is your list of participants. You must have at least one participant selected for this task."));
  // The ampersand makes S the mnemonic key, and setText() derives the shortcut from it. A
  // translation may choose another letter, but it should differ from that of Remove: with a shared
  // letter the key moves the focus and does not click.
  mSelectParticipantButton->setText(tr("&Select Participant(s)"));
  mSelectParticipantButton->setWhatsThis(
    tr("Click on Select to select from a list of previously entered contacts in Vesk."));
  mRemoveParticipantButton->setText(tr("&Remove Participant"));
  mRemoveParticipantButton->setWhatsThis(tr("Highlight a name in your participant list and click on Remove to "
                                            "remove that person from the list of participants."));
  // Has no ampersand, so setText() gives it no shortcut.
  mCreateNewParticipantButton->setText(tr("Create a New Contact"));
  mCreateNewParticipantButton->setWhatsThis(
    tr("Click on Create a New Contact if you have not previously entered them in Vesk."));
}

void AddRemoveParticipantsPanelBase::onSelectParticipantButtonClicked()
{
  // An override takes the place of this notice; it runs when the class in use has none.
  warnNotImplemented("AddRemoveParticipantsPanelBase", "onSelectParticipantButtonClicked");
}

void AddRemoveParticipantsPanelBase::onRemoveParticipantButtonClicked()
{
  warnNotImplemented("AddRemoveParticipantsPanelBase", "onRemoveParticipantButtonClicked");
}

void AddRemoveParticipantsPanelBase::onCreateNewContactButtonClicked()
{
  warnNotImplemented("AddRemoveParticipantsPanelBase", "onCreateNewContactButtonClicked");
}

void AddRemoveParticipantsPanelBase::mCreateNewContactButton_clicked()
{
  warnNotImplemented("AddRemoveParticipantsPanelBase", "mCreateNewContactButton_clicked");
}

void AddRemoveParticipantsPanelBase::onCreateButtonClicked()
{
  warnNotImplemented("AddRemoveParticipantsPanelBase", "onCreateButtonClicked");
}

void AddRemoveParticipantsPanelBase::onTaskNameLineEditTextChanged()
{
  warnNotImplemented("AddRemoveParticipantsPanelBase", "onTaskNameLineEditTextChanged");
}

void AddRemoveParticipantsPanelBase::onAddTaskButtonClicked()
{
  warnNotImplemented("AddRemoveParticipantsPanelBase", "onAddTaskButtonClicked");
}

void AddRemoveParticipantsPanelBase::onEditTaskButtonClicked()
{
  warnNotImplemented("AddRemoveParticipantsPanelBase", "onEditTaskButtonClicked");
}

void AddRemoveParticipantsPanelBase::onRemoveTaskButtonClicked()
{
  warnNotImplemented("AddRemoveParticipantsPanelBase", "onRemoveTaskButtonClicked");
}

void AddRemoveParticipantsPanelBase::onCreateNewParticipantButtonClicked()
{
  warnNotImplemented("AddRemoveParticipantsPanelBase", "onCreateNewParticipantButtonClicked");
}

void AddRemoveParticipantsPanelBase::mSelectParticipantButton_clicked()
{
  warnNotImplemented("AddRemoveParticipantsPanelBase", "mSelectParticipantButton_clicked");
}
