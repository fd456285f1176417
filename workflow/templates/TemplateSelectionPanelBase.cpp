/*
 * Builds the bare form of the template panel: a main window, normally embedded as a widget, with
 * the overview list in its centre and four tool bars stacked above it. The constructor first makes
 * the widgets and actions without most of their texts, then languageChange gives them words and
 * keys, and connectSlots ties their signals to the slots. The slots have empty bodies here;
 * TemplateSelectionPanel overrides most of them and does the real work. Both helpers use the
 * member pointers unchecked, so they may run only after everything has been created.
 */
#include "workflow/templates/TemplateSelectionPanelBase.h"

#include "workflow/templates/TemplateOverviewListView.h"

#include "controls/QtListViewCombo.h"
#include "controls/QtMIMEfactory.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The labels of the two bars stand on the form's grey.
QLabel* BarLabel(QWidget* parent, char const* name)
{
  auto* const label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  // A label normally leaves its background to its parent; only with this flag does it paint the
  // Window colour set below.
  label->setAutoFillBackground(true);
  // palette() gives a read-only reference, so a copy is changed and handed back.
  QPalette colours = label->palette();
  colours.setColor(QPalette::Window, QColor(212, 208, 200));
  label->setPalette(colours);
  return label;
}

} // namespace

// The order of the steps matters: actions exist before the bars that show them, and all widgets
// exist before languageChange and connectSlots touch them.
TemplateSelectionPanelBase::TemplateSelectionPanelBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QMainWindow(parent, flags)
{
  // A null name is allowed and falls back to the fixed one.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("TemplateSelectionPanelBase"));
  // A main window is a window of its own; the form is a widget inside its parent, unless the flags
  // ask for a window.
  if (parent && !(flags & Qt::Window))
    setWindowFlags(flags);
  // Called for its side effect: QMainWindow creates its status bar at the first call, so the form
  // has one from the start.
  statusBar();

  // The main window lays out only its central widget itself, so the list needs this container with
  // a layout of its own. setCentralWidget takes ownership of it.
  auto* const central = new QWidget(this);
  central->setObjectName(QStringLiteral("qt_central_widget"));
  setCentralWidget(central);
  TemplateSelectionPanelBaseLayout = new QVBoxLayout(central);
  TemplateSelectionPanelBaseLayout->setObjectName(QStringLiteral("TemplateSelectionPanelBaseLayout"));
  TemplateSelectionPanelBaseLayout->setContentsMargins(0, 0, 0, 0);
  TemplateSelectionPanelBaseLayout->setSpacing(6);
  mOverviewList = new TemplateOverviewListView(central, "mOverviewList");
  // Column 0 must exist before languageChange runs, because that only renames the column by its
  // index and adds none.
  mOverviewList->addColumn(tr("Selected Template"));
  mOverviewList->setRootIsDecorated(true);
  TemplateSelectionPanelBaseLayout->addWidget(mOverviewList);

  // The actions get just a name and a picture here. Their texts, tips and keys come from the table
  // in languageChange, so a new action needs a line there, a place in one of the bars below and a
  // connection in connectSlots.
  mNewProjectTemplate = makeAction("mNewProjectTemplate", "startProject.png");
  mNewTask = makeAction("mNewTask", "newTask.png");
  mDocument = makeAction("mDocument", "document.png");
  mEmailDelivery = makeAction("mEmailDelivery", "sendEmail.png");
  mNewDependency = makeAction("mNewDependency", "taskDependencies.png");
  mContact = makeAction("mContact", "contact.png");
  mStartProject = makeAction("mStartProject", "project.png");
  mTransfer = makeAction("mTransfer", "forwardTask.png");
  mClose = makeAction("mClose", "closedProject.png");
  mCut = makeAction("mCut", "cut.png");
  mCopy = makeAction("mCopy", "copy.png");
  mCopyShared = makeAction("mCopyShared", "copyAsShared.png");
  mPaste = makeAction("mPaste", "paste.png");
  mDelete = makeAction("mDelete", "delete.png");
  mNewFolder = makeAction("mNewFolder", "newFolder.png");
  mImport = makeAction("mImport", "import.png");
  mExport = makeAction("mExport", "export.png");

  mAddressToolbar = makeToolBar("mAddressToolbar");
  mAddressLabel = BarLabel(mAddressToolbar, "mAddressLabel");
  mAddressToolbar->addWidget(mAddressLabel);
  mLocationComboBox = new QtListViewCombo(mAddressToolbar, "mLocationComboBox");
  // With MinimumExpanding the width set next is a lower limit: the box never shrinks below 200
  // pixels and takes up the spare room of its bar.
  mLocationComboBox->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
  mLocationComboBox->setMinimumWidth(200);
  mAddressToolbar->addWidget(mLocationComboBox);
  mLocationPushButton = new QToolButton(mAddressToolbar);
  mLocationPushButton->setObjectName(QStringLiteral("mLocationPushButton"));
  mLocationPushButton->setIcon(QtMIMEfactory::GetPixmap(QStringLiteral("upFolder.png")));
  mAddressToolbar->addWidget(mLocationPushButton);

  // A break works on the end of the area as it is at the moment of the call, so it has to stand
  // between two makeToolBar calls: the bar added next starts a new line.
  addToolBarBreak(Qt::TopToolBarArea);
  mTemplatesToolbar = makeToolBar("mTemplatesToolbar");
  mTemplatesLabel = BarLabel(mTemplatesToolbar, "mTemplatesLabel");
  mTemplatesToolbar->addWidget(mTemplatesLabel);
  mTemplateComboBox = new QComboBox(mTemplatesToolbar);
  mTemplateComboBox->setObjectName(QStringLiteral("mTemplateComboBox"));
  mTemplateComboBox->setEditable(false);
  mTemplateComboBox->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
  mTemplateComboBox->setMinimumWidth(200);
  // This restrains only what a user could enter; code that fills the box can still insert the same
  // name twice.
  mTemplateComboBox->setDuplicatesEnabled(false);
  mTemplatesToolbar->addWidget(mTemplateComboBox);

  // Each bar keeps a line of its own: side by side at the panel's width the name bar would shrink to
  // nothing and the edit bar hide half its buttons.
  addToolBarBreak(Qt::TopToolBarArea);
  mCreationToolbar = makeToolBar("mCreationToolbar");
  // The order in the braces is the order of the buttons. The pointers are copied into the list at
  // this point, so the actions must already have been made.
  for (QAction* const action : {mNewProjectTemplate, mNewTask, mDocument, mEmailDelivery, mNewDependency, mContact,
                                mStartProject, mTransfer, mClose})
    mCreationToolbar->addAction(action);
  addToolBarBreak(Qt::TopToolBarArea);
  mEditToolbar = makeToolBar("mEditToolbar");
  for (QAction* const action : {mCut, mCopy, mCopyShared, mPaste, mDelete, mNewFolder, mImport, mExport})
    mEditToolbar->addAction(action);

  // Has to come before the resize below, since the labels' texts count in the minimum size hint.
  languageChange();
  // expandedTo takes the larger value for width and height separately: a hint of 420 by 250 would
  // give 420 by 295.
  resize(QSize(381, 295).expandedTo(minimumSizeHint()));
  // Connected last, so that nothing done while the form is being built calls a slot.
  connectSlots();
  setTabOrder(mTemplateComboBox, mOverviewList);
}

// Nothing needs deleting by hand: each widget, action and layout made above has a parent inside
// this window, and Qt destroys it with that parent.
TemplateSelectionPanelBase::~TemplateSelectionPanelBase() = default;

// Makes an action owned by the form and ready for a bar; name is only the object name, not a text
// the user sees.
QAction* TemplateSelectionPanelBase::makeAction(char const* name, char const* picture)
{
  auto* const action = new QAction(this);
  action->setObjectName(QString::fromLatin1(name));
  action->setIcon(QtMIMEfactory::GetPixmap(QString::fromLatin1(picture)));
  // Window-wide keys would clash with the details panel's in the same window: Qt fires neither.
  action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // A shortcut of this context works only while the focus is in a widget that holds the action, or
  // in a child of it. Adding the action to the form itself covers the list and all bars; with the
  // tool bar alone, the keys would be dead while the list has the focus.
  addAction(action);
  return action;
}

// Appends a bar at the end of the top area, so the order of the calls decides the order of the
// bars. The title stays empty until languageChange sets it.
QToolBar* TemplateSelectionPanelBase::makeToolBar(char const* name)
{
  auto* const bar = new QToolBar(QString(), this);
  // QMainWindow tells bars apart by object name when it saves and restores its state, so the names
  // should stay unique and unchanged.
  bar->setObjectName(QString::fromLatin1(name));
  bar->setIconSize(QSize(16, 16));
  addToolBar(Qt::TopToolBarArea, bar);
  return bar;
}

// The slots are given as member pointers. Where a slot is virtual, the pointer calls the override
// of the actual object, so a derived panel need not connect again; a second connection would run
// its slot twice.
void TemplateSelectionPanelBase::connectSlots()
{
  using Self = TemplateSelectionPanelBase;
  // Shortens the many connections of actions. The signal triggered carries a checked flag, which
  // Qt drops because the slots take no argument.
  auto const triggered = [this](QAction* action, void (Self::*slot)()) { connect(action, &QAction::triggered, this, slot); };
  // textActivated comes only when the user picks an entry, even the current one again. Filling the
  // box or changing its index from code does not call the slot.
  connect(mTemplateComboBox, &QComboBox::textActivated, this, &Self::templateComboBoxActivated);
  triggered(mNewProjectTemplate, &Self::newProjectTemplateActivated);
  triggered(mImport, &Self::importActivated);
  triggered(mExport, &Self::exportActivated);
  triggered(mNewFolder, &Self::newFolderActivated);
  triggered(mCut, &Self::cutActivated);
  triggered(mCopy, &Self::copyActivated);
  triggered(mCopyShared, &Self::copySharedActivated);
  triggered(mPaste, &Self::pasteActivated);
  triggered(mDelete, &Self::deleteActivated);
  connect(mLocationPushButton, &QToolButton::clicked, this, &Self::locationPushButtonClicked);
  // The signal is overloaded, so the form without arguments has to be picked explicitly; the
  // double click below picks the one that passes the item.
  connect(mOverviewList, qOverload<>(&LegacyListView::selectionChanged), this, &Self::overviewListSelectionChanged);
  triggered(mNewTask, &Self::newTaskActivated);
  triggered(mDocument, &Self::newOpenFileActionActivated);
  triggered(mEmailDelivery, &Self::newDeliveryActionActivated);
  triggered(mContact, &Self::newSelectContactActionActivated);
  triggered(mStartProject, &Self::newStartProjectActionActivated);
  triggered(mTransfer, &Self::newTransferActionActivated);
  triggered(mClose, &Self::newCloseActionActivated);
  triggered(mNewDependency, &Self::newDependencyActivated);
  connect(mLocationComboBox, &QtListViewCombo::sLoadFolders, this, &Self::loadLocations);
  connect(mLocationComboBox, &QtListViewCombo::sPathChanged, this, &Self::locationChanged);
  connect(mLocationComboBox, &QtListViewCombo::sRightMouseClicked, this, &Self::rightMouseClickedOnAddress);
  connect(mOverviewList, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &Self::overviewListDoubleClicked);
}

// Sets every text anew and adds nothing, so it can be run again after a change of translator.
void TemplateSelectionPanelBase::languageChange()
{
  setWindowTitle(tr("TemplateSelectionPanel"));
  mAddressToolbar->setWindowTitle(tr("Address Toolbar"));
  mTemplatesToolbar->setWindowTitle(tr("Templates Toolbar"));
  mCreationToolbar->setWindowTitle(tr("Creation Toolbar"));
  mEditToolbar->setWindowTitle(tr("Edit Toolbar"));
  mOverviewList->setColumnText(0, tr("Selected Template"));
  mAddressLabel->setText(tr("Address"));
  mLocationComboBox->setWhatsThis(
    tr("This is the location bar.  It shows the current location within this collection of templates."));
  // The button shows only its picture; the tool tip explains it.
  mLocationPushButton->setText(QString());
  mLocationPushButton->setToolTip(tr("Up one folder level"));
  mLocationPushButton->setWhatsThis(tr("Click here to navigate up one level in the digital file."));
  mTemplatesLabel->setText(tr("Templates"));
  mTemplateComboBox->setWhatsThis(
    tr("This is the template name bar.  It shows the currently selected template."));

  struct ActionTexts
  {
    // One row for each action. An empty toolTip means that the text serves as the tip too, and
    // keys is plain Latin-1 that is not translated.
    QAction* action;
    QString text;
    QString toolTip;
    char const* keys;
    QString whatsThis;
  };
  // The table is not static on purpose: tr() has to be evaluated at each call to give the words of
  // the current language. The keys must differ from one another, because Qt triggers neither of
  // two active actions sharing a key in the same scope.
  ActionTexts const texts[] = {
    {mNewProjectTemplate, tr("New Template"), tr("New Project Template"), "Ctrl+Shift+P",
     tr("Click here to create a new project template for use in creating projects and add it to the template list "
        "below.")},
    {mNewTask, tr("New Task"), QString(), "Ctrl+N", tr("Click here to add a new task to the selected project.")},
    {mDocument, tr("New \"Open File/Application\" Action"), QString(), "Ctrl+O",
     tr("Click here to add a new \"Open File/Application\" action to the selected project or task.")},
    {mEmailDelivery, tr("New \"Delivery\" Action"), QString(), "Ctrl+D",
     tr("Click here to add a new \"Delivery\" action to the selected project or task.")},
    {mNewDependency, tr("New Task Dependency"), QString(), "Ctrl+Shift+D",
     tr("Click here to add a new dependency to the selected task.")},
    {mContact, tr("New \"Select Contact\" Action"), QString(), "Ctrl+S",
     tr("Click here to add a new \"Select Contact\" action to the selected project or task.")},
    {mStartProject, tr("New \"Start Project\" Action"), QString(), "Ctrl+P",
     tr("Click here to add a new \"Start Project\" action to the selected project or task.")},
    {mTransfer, tr("New \"Transfer\" Action"), QString(), "Ctrl+T",
     tr("Click here to add a new \"Transfer\" action to the selected project or task.")},
    {mClose, tr("New \"Close\" Action"), QString(), "Ctrl+W",
     tr("Click here to add a new \"Close\" action to the selected project or task.")},
    {mCut, tr("Action"), tr("Cut"), "Ctrl+X",
     tr("Click here to cut the selected project template, task, or action.\n\nIt is placed on the clipboard and "
        "removed from the list below.")},
    {mCopy, tr("Copy"), QString(), "Ctrl+C",
     tr("Click here to copy the selected project template, task, or action from the list below.\n\nThe copy is "
        "placed on the clipboard.")},
    {mCopyShared, tr("Copy As Shared"), QString(), "Ctrl+Shift+C",
     tr("Click here to copy the selected project template or task from the list below as a <b>shared.</b>\n\nA "
        "shared copy stays linked to its original. This feature is only active in the template creation screen.")},
    {mPaste, tr("Paste"), QString(), "Ctrl+V",
     tr("Click here to paste a project template, task, or action that has been copied to the clipboard into a  "
        "folder on the list below.\n\nSelect the folder, template or task to paste into first.")},
    {mDelete, tr("Delete"), QString(), "Shift+Del",
     tr("Click here to delete the item from the selected Project Template below.")},
    {mNewFolder, tr("New Folder"), tr("New Folder"), "Ctrl+F",
     tr("Click here to create a New Folder for use in project template creation and add it to the address list "
        "below.  You must first have a department or folder selected in the list below.")},
    {mImport, tr("Import"), tr("Import Template"), "Ctrl+Shift+I",
     tr("Click here to import a project template from a .ptx file. You must first have a department or folder "
        "selected in the address list below.")},
    {mExport, tr("Export"), tr("Export Template"), "Ctrl+E",
     tr("Click here to export a project template to a .ptx file. You must first have a template selected in the "
        "list below. Clicking on this button brings up a file dialog, so you can specify the name and location of "
        "the exported file.")},
  };
  for (ActionTexts const& each : texts) {
    each.action->setText(each.text);
    each.action->setIconText(each.text);
    // New Task has no tip of its own and so shows "New Task", while the action with the text "New
    // Template" shows "New Project Template".
    each.action->setToolTip(each.toolTip.isEmpty() ? each.text : each.toolTip);
    each.action->setShortcut(QKeySequence(QString::fromLatin1(each.keys)));
    each.action->setWhatsThis(each.whatsThis);
  }
}

// The bodies from here on are empty so that each connection has a target and a derived panel
// overrides just what it handles; a slot left as it is makes its button or key do nothing.
void TemplateSelectionPanelBase::templateComboBoxActivated(QString const&) {}
void TemplateSelectionPanelBase::newProjectTemplateActivated() {}
void TemplateSelectionPanelBase::importActivated() {}
void TemplateSelectionPanelBase::exportActivated() {}
void TemplateSelectionPanelBase::newFolderActivated() {}
void TemplateSelectionPanelBase::cutActivated() {}
void TemplateSelectionPanelBase::copyActivated() {}
void TemplateSelectionPanelBase::copySharedActivated() {}
void TemplateSelectionPanelBase::pasteActivated() {}
void TemplateSelectionPanelBase::deleteActivated() {}
void TemplateSelectionPanelBase::locationPushButtonClicked() {}
void TemplateSelectionPanelBase::overviewListSelectionChanged() {}
void TemplateSelectionPanelBase::newTaskActivated() {}
void TemplateSelectionPanelBase::overviewListItemRenamed(LegacyListViewItem*, int, QString const&) {}
void TemplateSelectionPanelBase::newOpenFileActionActivated() {}
void TemplateSelectionPanelBase::newDeliveryActionActivated() {}
void TemplateSelectionPanelBase::newSelectContactActionActivated() {}
void TemplateSelectionPanelBase::newStartProjectActionActivated() {}
void TemplateSelectionPanelBase::newTransferActionActivated() {}
void TemplateSelectionPanelBase::newCloseActionActivated() {}
void TemplateSelectionPanelBase::newDependencyActivated() {}
// Called when the location box emits sLoadFolders. This body adds no places, so filling the box is
// left to the derived panel.
void TemplateSelectionPanelBase::loadLocations() {}
void TemplateSelectionPanelBase::locationChanged() {}
void TemplateSelectionPanelBase::rightMouseClickedOnAddress() {}
void TemplateSelectionPanelBase::overviewListDoubleClicked(LegacyListViewItem*) {}
