/*
 * Builds the widgets of the import window, gives them their texts and wires their signals to
 * virtual slots. The constructor works in a fixed order: panes, buttons, actions and tool bar
 * first, then languageChange, which touches nearly all of them, then the size and the connections.
 * Icons and object names are set on creation, while visible texts are kept in languageChange so
 * that they can be set again. The slots here are empty; a subclass acts by overriding them,
 * without connecting anything itself.
 */
#include "plugins/csvimport/CsvImportDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "controls/QtListViewSig.h"
#include "plugins/csvimport/MapListView.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Looks the picture up by its bare file name; the buttons and actions below all get their icons
// this way.
QIcon csvImportIcon(char const* name)
{
  return QIcon(QtMIMEfactory::GetPixmap(QLatin1String(name)));
}

// Makes an action with a name and an icon but no text, which languageChange adds later. The owner
// deletes it.
QAction* csvImportAction(QObject* owner, char const* name, char const* icon)
{
  auto* action = new QAction(owner);
  action->setObjectName(QLatin1String(name));
  action->setIcon(csvImportIcon(icon));
  return action;
}

// The button counterpart of csvImportAction; the caller still has to put the button into a layout.
QPushButton* csvImportButton(QWidget* parent, char const* name, char const* icon)
{
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setIcon(csvImportIcon(icon));
  return button;
}

} // namespace

CsvImportDlgBase::CsvImportDlgBase(QWidget* parent, char const* name, Qt::WindowFlags fl) : QMainWindow(parent, fl)
{
  // A null name falls back to the class name, so the window is never without an object name.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("CsvImportDlgBase"));
  // QMainWindow uses its own layout for tool bars and the status bar, so the form's layout has to
  // sit on a central widget.
  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("qt_central_widget"));
  setCentralWidget(central);
  CsvImportDlgBaseLayout = new QVBoxLayout(central);
  CsvImportDlgBaseLayout->setObjectName(QStringLiteral("CsvImportDlgBaseLayout"));
  CsvImportDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  CsvImportDlgBaseLayout->setSpacing(6);

  Splitter2 = new QSplitter(Qt::Horizontal, central);
  Splitter2->setObjectName(QStringLiteral("Splitter2"));
  // A widget created with a splitter as parent becomes its next pane. Creating the title list
  // before the tree therefore puts it on the left, as pane 0.
  mTitleListView = new QtListViewSig(Splitter2, "mTitleListView");
  mTitleListView->setMinimumSize(160, 0);
  mMapListView = new MapListView(Splitter2, "mMapListView");
  // Made with their headers, so that each column starts as wide as its header.
  mMapListView->addColumn(tr("Vesk Contact Attribute"));
  mMapListView->addColumn(tr("Import File Column"));
  // The receiving end of the drag that CsvImportDlg switches on for the title list.
  mMapListView->setcanDrop(true);
  // Lets several rows be selected together, which unmapping and deleting make use of.
  mMapListView->setSelectionMode(LegacyListView::Extended);
  mMapListView->setAllColumnsShowFocus(true);
  mMapListView->setShowSortIndicator(true);
  mMapListView->setRootIsDecorated(true);
  mMapListView->setDefaultRenameAction(LegacyListView::Reject);
  // The tree, with its two columns, takes the room the column list leaves.
  Splitter2->setStretchFactor(1, 1);
  // The splitter treats these as proportions: a window 520 wide, less margins of 11 on both sides,
  // leaves 498 rather than 500, and the panes are scaled to fit.
  Splitter2->setSizes({170, 330});
  CsvImportDlgBaseLayout->addWidget(Splitter2);

  // Created without a parent; addLayout below hands it to the outer layout, which then owns it.
  Layout5 = new QHBoxLayout();
  Layout5->setObjectName(QStringLiteral("Layout5"));
  Layout5->setContentsMargins(0, 0, 0, 0);
  Layout5->setSpacing(6);
  // The expanding spacer takes up the spare width and so pushes the three buttons to the right
  // edge.
  Layout5->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
  mImportButton = csvImportButton(central, "mImportButton", "import.png");
  mUndoButton = csvImportButton(central, "mUndoButton", "undo.png");
  mCloseButton = csvImportButton(central, "mCloseButton", "cancel.png");
  Layout5->addWidget(mImportButton);
  Layout5->addWidget(mUndoButton);
  Layout5->addWidget(mCloseButton);
  CsvImportDlgBaseLayout->addLayout(Layout5);

  // The window owns the actions; the tool bar merely shows them, in the order in which they are
  // added further down.
  mOpenAction = csvImportAction(this, "mOpenAction", "open.png");
  mNewAction = csvImportAction(this, "mNewAction", "newFlare.png");
  mDeleteAction = csvImportAction(this, "mDeleteAction", "delete.png");
  mUnmapAction = csvImportAction(this, "mUnmapAction", "no.png");
  mContextHelpAction = csvImportAction(this, "mContextHelpAction", "whatThis.png");
  mOnlineHelpAction = csvImportAction(this, "mOnlineHelpAction", "help.png");

  mToolBar = new QToolBar(this);
  mToolBar->setObjectName(QStringLiteral("Toolbar"));
  addToolBar(Qt::TopToolBarArea, mToolBar);
  mToolBar->addAction(mOpenAction);
  mToolBar->addSeparator();
  mToolBar->addAction(mNewAction);
  mToolBar->addAction(mDeleteAction);
  mToolBar->addAction(mUnmapAction);
  mToolBar->addSeparator();
  mToolBar->addAction(mContextHelpAction);
  mToolBar->addAction(mOnlineHelpAction);
  // QMainWindow creates its status bar on the first call, so the call is made for that effect and
  // its result is not needed.
  statusBar();

  // Must follow the creation of every button, action and the tool bar, since their pointers are
  // used there. Called from a constructor, it runs this class's version even if a subclass
  // overrides it.
  languageChange();
  // Comes after the texts are set because they influence the minimum size; 520 by 479 grows in
  // either direction where the contents need more.
  resize(QSize(520, 479).expandedTo(minimumSizeHint()));

  // The slots are virtual, so a connection made here with a base class pointer still calls the
  // subclass's override when the signal arrives.
  connect(mOpenAction, &QAction::triggered, this, &CsvImportDlgBase::onOpenActionActivated);
  connect(mOnlineHelpAction, &QAction::triggered, this, &CsvImportDlgBase::onOnlineHelpActionActivated);
  connect(mContextHelpAction, &QAction::triggered, this, &CsvImportDlgBase::onContextHelpActionActivated);
  connect(mUnmapAction, &QAction::triggered, this, &CsvImportDlgBase::onUnmapActionActivated);
  connect(mDeleteAction, &QAction::triggered, this, &CsvImportDlgBase::onDeleteActionActivated);
  connect(mNewAction, &QAction::triggered, this, &CsvImportDlgBase::onNewActionActivated);
  connect(mImportButton, &QPushButton::clicked, this, &CsvImportDlgBase::onImportButtonClicked);
  connect(mUndoButton, &QPushButton::clicked, this, &CsvImportDlgBase::onUndoButtonClicked);
  connect(mCloseButton, &QPushButton::clicked, this, &CsvImportDlgBase::onCloseButtonClicked);
  // Both list view signals are overloaded, and qOverload picks the variant whose arguments fit the
  // slot: none here, and row, column and text for itemRenamed.
  connect(mMapListView, qOverload<>(&LegacyListView::selectionChanged), this,
          &CsvImportDlgBase::onMapListViewSelectionChanged);
  connect(mMapListView, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), this,
          &CsvImportDlgBase::onMapListViewItemRenamed);
}

// Nothing is deleted by hand, as Qt's parent and child ownership takes the widgets, layouts and
// actions with the window.
CsvImportDlgBase::~CsvImportDlgBase() = default;

// Sets every visible text anew, so it can run again after a change of translator. That also resets
// the caption to the plain one, without a file name.
void CsvImportDlgBase::languageChange()
{
  // The window sets its own caption once it is made.
  setWindowTitle(tr("CSV Import"));
  mMapListView->setColumnText(0, tr("Vesk Contact Attribute"));
  mMapListView->setColumnText(1, tr("Import File Column"));

  // The table holds untranslated texts and tr() is applied in the loop, so each call uses the
  // translation in force at that time.
  struct ButtonTexts
  {
    QPushButton* button;
    // An ampersand marks the shortcut letter: "&Undo Import" answers to Alt+U.
    char const* text;
    char const* tip;
    // Shown when the member clicks the widget in What's This mode, whereas the tip appears on
    // hovering.
    char const* whatsThis;
  } const buttons[] = {
    {mImportButton, "&Import", "Import the contacts", "Click this button to import the contacts into Vesk."},
    {mUndoButton, "&Undo Import", "Undo import", "Click this button to undo the import you just performed."},
    {mCloseButton, "&Close", "Close this dialog", "Close this dialog"},
  };
  for (ButtonTexts const& each : buttons) {
    each.button->setText(tr(each.text));
    each.button->setToolTip(tr(each.tip));
    each.button->setWhatsThis(tr(each.whatsThis));
  }

  // Pairs each action with its texts by pointer, so the order of the entries has no effect on the
  // order in the tool bar.
  struct ActionTexts
  {
    QAction* action;
    char const* text;
    char const* whatsThis;
    char const* menuText;
  } const actions[] = {
    {mNewAction, "New", "Click this button to add a branch or a field to the CustomData branch.", "New"},
    {mDeleteAction, "Delete", "Click this button to delete a branch or a field from the CustomData branch.", "Delete"},
    {mUnmapAction, "Unmap", "Click this button to unmap the selected fields.", "Unmap"},
    {mContextHelpAction, "Context Sensitive Help",
     "Click here to put the cursor in \"What's This\" help mode.  You will be given specific help on the next item "
     "you click on.",
     "Context Sensitive Help"},
    {mOnlineHelpAction, "Help", "Click here to view on-line help for this screen.", "Help"},
    {mOpenAction, "Open", "Click this button to select the comma separated value file (*.csv) to be imported. ",
     "Open"},
  };
  for (ActionTexts const& each : actions) {
    // Qt 3's action had a text for tool buttons and a menu text: the menu text is the action's text
    // here, the plain text its icon text (and so its tool tip).
    each.action->setText(tr(each.menuText));
    // Set after the text and explicitly, since Qt otherwise derives the icon text and the tool tip
    // from the action's text.
    each.action->setIconText(tr(each.text));
    each.action->setToolTip(tr(each.text));
    each.action->setWhatsThis(tr(each.whatsThis));
  }
  mToolBar->setWindowTitle(tr("Toolbar"));
}

// This slot and those below have empty bodies rather than being pure virtual, so the form can be
// created on its own and a subclass overrides only what it needs.
void CsvImportDlgBase::onOpenActionActivated()
{
}

void CsvImportDlgBase::onOnlineHelpActionActivated()
{
}

void CsvImportDlgBase::onContextHelpActionActivated()
{
}

void CsvImportDlgBase::onUnmapActionActivated()
{
}

void CsvImportDlgBase::onDeleteActionActivated()
{
}

void CsvImportDlgBase::onNewActionActivated()
{
}

void CsvImportDlgBase::onImportButtonClicked()
{
}

void CsvImportDlgBase::onUndoButtonClicked()
{
}

void CsvImportDlgBase::onCloseButtonClicked()
{
}

void CsvImportDlgBase::onMapListViewSelectionChanged()
{
}

// The parameters stay unnamed because nothing here uses them; an override receives the renamed
// row, the column edited and the new text.
void CsvImportDlgBase::onMapListViewItemRenamed(LegacyListViewItem*, int, QString const&)
{
}
