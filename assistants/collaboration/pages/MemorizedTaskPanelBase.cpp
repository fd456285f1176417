/*
 * Builds the form of the memorized task page: a tab widget with one tab, holding an empty group
 * box above a row of five buttons. The constructor creates the widgets, has languageChange supply
 * their texts and then connects each button to a virtual slot. The slots here only warn, so a
 * derived page gives the buttons their effect by overriding them. It also puts its list into the
 * group box, which stays empty here.
 */
#include "assistants/collaboration/pages/MemorizedTaskPanelBase.h"

#include "assistants/collaboration/pages/AssistantFormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

namespace
{

// The button comes back without a caption, which languageChange sets; the parent given here owns
// it.
QPushButton* makeTextButton(QWidget* parent, char const* name)
{
  auto* const button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

} // namespace

// The steps depend on their order: languageChange uses the finished widgets, and the resize uses
// the size hint that results from the texts. The tab's contents are children of the tab, which
// belongs to the tab widget, so Qt deletes everything with the form.
MemorizedTaskPanelBase::MemorizedTaskPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QWidget(parent, flags)
{
  // Without a name from the caller, the class name serves as the object name.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("MemorizedTaskPanelBase"));
  MemorizedTaskPanelBaseLayout = new QGridLayout(this);
  MemorizedTaskPanelBaseLayout->setObjectName("MemorizedTaskPanelBaseLayout");
  MemorizedTaskPanelBaseLayout->setContentsMargins(11, 11, 11, 11);
  MemorizedTaskPanelBaseLayout->setSpacing(6);

  mTaskListTabWidget = new QTabWidget(this);
  mTaskListTabWidget->setObjectName("mTaskListTabWidget");
  tab = new QWidget(mTaskListTabWidget);
  tab->setObjectName("tab");
  tabLayout = new QGridLayout(tab);
  tabLayout->setObjectName("tabLayout");
  tabLayout->setContentsMargins(11, 11, 11, 11);
  tabLayout->setSpacing(6);
  // The expanding policy in both directions lets the box take the space the button row leaves, and
  // so the list placed in it grows with the window. It is given no layout here; the derived page
  // sets one.
  mTaskListPlaceholder = makePlaceholderBox(tab, "mTaskListPlaceholder", QSize(0, 0),
                                            QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding));
  tabLayout->addWidget(mTaskListPlaceholder, 0, 0);

  // Has no parent until tabLayout takes it in below the box, at row 1.
  layout58 = new QHBoxLayout();
  layout58->setObjectName("layout58");
  layout58->setSpacing(6);
  mSelectAllButton = makeTextButton(tab, "mSelectAllButton");
  mSelectNoneButton = makeTextButton(tab, "mSelectNoneButton");
  mAddTaskButton = makeIconButton(tab, "mAddTaskButton", QStringLiteral("newTask.png"));
  mEditTaskButton = makeIconButton(tab, "mEditTaskButton", QStringLiteral("editTask.png"));
  mRemoveTaskButton = makeIconButton(tab, "mRemoveTaskButton", QStringLiteral("delete.png"));
  layout58->addWidget(mSelectAllButton);
  layout58->addWidget(mSelectNoneButton);
  // The stretch takes the spare width, so the two selection buttons stay at the left and the three
  // task buttons at the right.
  layout58->addStretch(1);
  layout58->addWidget(mAddTaskButton);
  layout58->addWidget(mEditTaskButton);
  layout58->addWidget(mRemoveTaskButton);
  tabLayout->addLayout(layout58, 1, 0);
  // The title is empty for now; languageChange finds the tab by its widget and sets the title.
  mTaskListTabWidget->addTab(tab, QString());
  MemorizedTaskPanelBaseLayout->addWidget(mTaskListTabWidget, 0, 0);

  // Runs this class's version even if a derived class overrides it, because the derived part is
  // not yet constructed.
  languageChange();
  // Never smaller than the content needs: a minimum size hint of 700 by 300 would give 700 by 369.
  resize(QSize(628, 369).expandedTo(minimumSizeHint()));
  // The slots are virtual, so these connections reach the overrides of a derived page, which must
  // not connect the buttons a second time or each click would count twice.
  connect(mSelectAllButton, &QPushButton::clicked, this, &MemorizedTaskPanelBase::onSelectAllButtonClicked);
  connect(mSelectNoneButton, &QPushButton::clicked, this, &MemorizedTaskPanelBase::onSelectNoneButtonClicked);
  connect(mAddTaskButton, &QPushButton::clicked, this, &MemorizedTaskPanelBase::onAddTaskButtonClicked);
  connect(mEditTaskButton, &QPushButton::clicked, this, &MemorizedTaskPanelBase::onEditTaskButtonClicked);
  connect(mRemoveTaskButton, &QPushButton::clicked, this, &MemorizedTaskPanelBase::onRemoveTaskButtonClicked);
}

MemorizedTaskPanelBase::~MemorizedTaskPanelBase() = default;

// Holds the form's visible texts in one place and can be called again to set them anew without
// touching the layout or the connections.
void MemorizedTaskPanelBase::languageChange()
{
  setWindowTitle(tr("Memorized Task Panel"));
  mTaskListTabWidget->setWhatsThis(
    tr("Click on Create a New Contact if you have not previously entered them in Vesk."));
  mTaskListPlaceholder->setTitle(tr("Task List View"));
  mTaskListPlaceholder->setWhatsThis(
    tr("This is your list of participants. Once you click on a participant, their task will appear on the right "
       "side. If you need to enter more than one task for a participant, select them twice by clicking on the "
       "Select button."));
  // Translated once and shared by three of the buttons below, so a change to this text shows on
  // all of them.
  QString const highlightHelp = tr("Highlight a name in the list below and click on Remove to remove someone "
                                   "from the list of participants.");
  mSelectAllButton->setText(tr("Select All"));
  mSelectAllButton->setWhatsThis(highlightHelp);
  mSelectNoneButton->setText(tr("Select None"));
  mSelectNoneButton->setWhatsThis(highlightHelp);
  mAddTaskButton->setText(tr("Add Task"));
  mAddTaskButton->setWhatsThis(highlightHelp);
  mEditTaskButton->setText(tr("Edit Task"));
  mRemoveTaskButton->setText(tr("Remove Task"));
  // Looks the tab up by its widget and not by a fixed index, so the title still lands on the right
  // tab if others are added before it.
  mTaskListTabWidget->setTabText(mTaskListTabWidget->indexOf(tab), tr("Memorized Tasks"));
}

// The default for a button nobody has overridden: it reports the class and slot by name and does
// nothing else. The four slots below follow the same pattern.
void MemorizedTaskPanelBase::onSelectAllButtonClicked()
{
  warnNotImplemented("MemorizedTaskPanelBase", "onSelectAllButtonClicked");
}

void MemorizedTaskPanelBase::onSelectNoneButtonClicked()
{
  warnNotImplemented("MemorizedTaskPanelBase", "onSelectNoneButtonClicked");
}

void MemorizedTaskPanelBase::onAddTaskButtonClicked()
{
  warnNotImplemented("MemorizedTaskPanelBase", "onAddTaskButtonClicked");
}

void MemorizedTaskPanelBase::onEditTaskButtonClicked()
{
  warnNotImplemented("MemorizedTaskPanelBase", "onEditTaskButtonClicked");
}

void MemorizedTaskPanelBase::onRemoveTaskButtonClicked()
{
  warnNotImplemented("MemorizedTaskPanelBase", "onRemoveTaskButtonClicked");
}
