/*
 * Builds a widget form in code: a tab page with a box for the participant list and a row of three
 * buttons. The constructor creates the widgets without texts, lets languageChange() fill in the
 * wording, sizes the form and then connects the clicks. Each click goes to a virtual slot, so a
 * derived class supplies the behaviour by overriding it, while the bodies here just report that
 * nothing is implemented. All the methods share the widget pointers set in the constructor, so
 * nothing may use them before it has run.
 */
#include "assistants/collaboration/pages/AddRemoveContactsPanelBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

AddRemoveContactsPanelBase::AddRemoveContactsPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  // Only a null name falls back to the class name; other names are read as UTF-8.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("AddRemoveContactsPanelBase"));
  AddRemoveContactsPanelBaseLayout = new QGridLayout(this);
  AddRemoveContactsPanelBaseLayout->setObjectName("AddRemoveContactsPanelBaseLayout");
  AddRemoveContactsPanelBaseLayout->setContentsMargins(11, 11, 11, 11);
  AddRemoveContactsPanelBaseLayout->setSpacing(6);

  mTabWidgetContacts = new QTabWidget(this);
  mTabWidgetContacts->setObjectName("mTabWidgetContacts");
  // The page starts as a child of the tab widget; addTab() below moves it into the tab widget's
  // own page stack, which then owns it.
  tab = new QWidget(mTabWidgetContacts);
  tab->setObjectName("tab");
  tabLayout = new QGridLayout(tab);
  tabLayout->setObjectName("tabLayout");
  tabLayout->setContentsMargins(11, 11, 11, 11);
  tabLayout->setSpacing(6);
  // Created without a parent. It belongs to nobody until addLayout() puts it into tabLayout, so
  // that call must not be dropped.
  layout3 = new QVBoxLayout();
  layout3->setObjectName("layout3");
  layout3->setSpacing(6);
  mParticipantsPlaceholder = makePlaceholderBox(tab, "mParticipantsPlaceholder", QSize(330, 120),
                                                QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
  layout3->addWidget(mParticipantsPlaceholder);
  layout2 = new QHBoxLayout();
  layout2->setObjectName("layout2");
  layout2->setSpacing(6);
  // The helper receives both the parent widget and the row; only the three returned pointers are
  // kept here, for the texts and the connections.
  ParticipantButtons const buttons = makeParticipantButtons(tab, layout2, QStringLiteral("cancel.png"));
  mSelectParticipantButton = buttons.select;
  mRemoveParticipantButton = buttons.remove;
  mCreateNewParticipantButton = buttons.create;
  layout3->addLayout(layout2);
  tabLayout->addLayout(layout3, 0, 0);
  // The title is empty for now because languageChange() sets it along with the other texts.
  mTabWidgetContacts->addTab(tab, QString());
  AddRemoveContactsPanelBaseLayout->addWidget(mTabWidgetContacts, 0, 0);

  // Must come after every widget exists, since it dereferences them. The call is virtual, but
  // inside a constructor it runs this class's version, never an override.
  languageChange();
  // Done after the texts are set, because they influence the minimum size. The larger value wins
  // in each direction: a hint of 600x300 gives 600x322.
  resize(QSize(544, 322).expandedTo(minimumSizeHint()));
  // A pointer to a virtual slot still dispatches to the override, so a derived class need not
  // connect again; doing so would handle one click twice.
  connect(mSelectParticipantButton, &QPushButton::clicked, this,
          &AddRemoveContactsPanelBase::onSelectParticipantButtonClicked);
  connect(mRemoveParticipantButton, &QPushButton::clicked, this,
          &AddRemoveContactsPanelBase::onRemoveParticipantButtonClicked);
  connect(mCreateNewParticipantButton, &QPushButton::clicked, this,
          &AddRemoveContactsPanelBase::onCreateNewParticipantButtonClicked);
}

// Nothing is deleted by hand: Qt's parent-child tree destroys the widgets and layouts.
AddRemoveContactsPanelBase::~AddRemoveContactsPanelBase() = default;

// Sets texts and shortcuts and creates nothing, so it can be repeated to translate the form again.
void AddRemoveContactsPanelBase::languageChange()
{
  setWindowTitle(tr("AddRemoveContactsPanel"));
  mParticipantsPlaceholder->setTitle(tr("Task Participants"));
  mParticipantsPlaceholder->setWhatsThis(
    tr("This is your list of participants. You must have at least one participant selected."));
  mSelectParticipantButton->setText(tr("&Select Contact Button"));
  // Has to follow setText(), which replaces a button's shortcut with the one from the ampersand in
  // its text.
  mSelectParticipantButton->setShortcut(QKeySequence(tr("Alt+S")));
  mSelectParticipantButton->setWhatsThis(
    tr("Click on Select to select from a list of previously entered contacts in Vesk."));
  mRemoveParticipantButton->setText(tr("&Remove Contact Button"));
  mRemoveParticipantButton->setShortcut(QKeySequence(tr("Alt+R")));
  mRemoveParticipantButton->setWhatsThis(tr("Highlight a name in your participant list and click on Remove to "
                                            "remove that person from the list of participants."));
  // Without an ampersand or setShortcut() call, this button has no key of its own.
  mCreateNewParticipantButton->setText(tr("Create Contact Button"));
  mCreateNewParticipantButton->setWhatsThis(
    tr("Click on Create if you have not previously entered the contact in Vesk."));
  // Looks the page up instead of assuming index 0, so the title stays with this page if tabs are
  // added before it.
  mTabWidgetContacts->setTabText(mTabWidgetContacts->indexOf(tab), tr("Tab name goes here"));
}

void AddRemoveContactsPanelBase::onSelectParticipantButtonClicked()
{
  // Reached when the object's class does not override the slot; an override replaces this body and
  // does not need to call it.
  warnNotImplemented("AddRemoveContactsPanelBase", "onSelectParticipantButtonClicked");
}

void AddRemoveContactsPanelBase::onRemoveParticipantButtonClicked()
{
  warnNotImplemented("AddRemoveContactsPanelBase", "onRemoveParticipantButtonClicked");
}

void AddRemoveContactsPanelBase::onCreateNewContactButtonClicked()
{
  warnNotImplemented("AddRemoveContactsPanelBase", "onCreateNewContactButtonClicked");
}

void AddRemoveContactsPanelBase::onCreateButtonClicked()
{
  warnNotImplemented("AddRemoveContactsPanelBase", "onCreateButtonClicked");
}

void AddRemoveContactsPanelBase::onTaskNameLineEditTextChanged()
{
  warnNotImplemented("AddRemoveContactsPanelBase", "onTaskNameLineEditTextChanged");
}

void AddRemoveContactsPanelBase::onAddTaskButtonClicked()
{
  warnNotImplemented("AddRemoveContactsPanelBase", "onAddTaskButtonClicked");
}

void AddRemoveContactsPanelBase::onEditTaskButtonClicked()
{
  warnNotImplemented("AddRemoveContactsPanelBase", "onEditTaskButtonClicked");
}

void AddRemoveContactsPanelBase::onRemoveTaskButtonClicked()
{
  warnNotImplemented("AddRemoveContactsPanelBase", "onRemoveTaskButtonClicked");
}

void AddRemoveContactsPanelBase::onCreateNewParticipantButtonClicked()
{
  warnNotImplemented("AddRemoveContactsPanelBase", "onCreateNewParticipantButtonClicked");
}
