/*
 * Builds the resource manager's main window and routes its user events to virtual slots. The
 * constructor creates the widgets, then the actions, then the toolbar that shows some of them, and
 * calls languageChange to fill in the texts before it sizes the window and makes the connections.
 * From then on an action or a tree signal runs a small lambda that calls the matching slot, so an
 * override in a derived window takes effect without connecting anything again. The slot bodies
 * here are empty.
 */
#include "resources/ResourceManagerDlgBase.h"

#include "resources/ResourceTreeView.h"

#include "controls/LegacyListViewItem.h"
#include "controls/QtMIMEfactory.h"

#include <QAction>
#include <QBoxLayout>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>

ResourceManagerDlgBase::ResourceManagerDlgBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QMainWindow(parent, flags)
{
  // A null name falls back to the class name, so the window has an object name even when the
  // caller gives none.
  setObjectName(name ? QString::fromUtf8(name) : QStringLiteral("ResourceManagerDlgBase"));
  setWindowIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png"))));
  qt_central_widget = new QWidget(this);
  qt_central_widget->setObjectName(QStringLiteral("qt_central_widget"));
  ResourceManagerDlgBaseLayout = new QVBoxLayout(qt_central_widget);
  ResourceManagerDlgBaseLayout->setObjectName(QStringLiteral("ResourceManagerDlgBaseLayout"));
  ResourceManagerDlgBaseLayout->setContentsMargins(11, 11, 11, 11);
  ResourceManagerDlgBaseLayout->setSpacing(6);

  // A splitter lays out its children in the order they are added, and creating a widget with the
  // splitter as parent adds it: the tree comes first, on the left, and the tabs to its right.
  mSplitter = new QSplitter(Qt::Horizontal, qt_central_widget);
  mSplitter->setObjectName(QStringLiteral("mSplitter"));
  mResourceTreeView = new ResourceTreeView(mSplitter, "mResourceTreeView");
  mResourceTreeView->addColumn(tr("Resources"));
  mResourceTreeView->addColumn(tr("Manager"));
  mResourceTreeView->setAcceptDrops(true);
  mResourceTreeView->setShowSortIndicator(true);
  mResourceTreeView->setDefaultRenameAction(LegacyListView::Reject);
  mDummyPanel = new QTabWidget(mSplitter);
  mDummyPanel->setObjectName(QStringLiteral("mDummyPanel"));
  tab = new QWidget(mDummyPanel);
  tab->setObjectName(QStringLiteral("tab"));
  // The title stays empty here because languageChange sets it, finding the page through its
  // widget.
  mDummyPanel->addTab(tab, QString());
  tab_2 = new QWidget(mDummyPanel);
  tab_2->setObjectName(QStringLiteral("tab_2"));
  mDummyPanel->addTab(tab_2, QString());
  ResourceManagerDlgBaseLayout->addWidget(mSplitter);
  setCentralWidget(qt_central_widget);

  // Takes the member pointer by reference, so the call itself fills the member. The window is the
  // parent and deletes the action with its other children.
  auto action = [this](QAction*& made, char const* objectName, char const* icon, bool enabled) {
    made = new QAction(this);
    made->setObjectName(QString::fromUtf8(objectName));
    made->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromUtf8(icon))));
    made->setEnabled(enabled);
  };
  // Actions made with false start disabled and nothing in this class enables them, so a derived
  // window has to do that when the selection or clipboard allows it. Help, What's This and Promote
  // to Manager start enabled.
  action(mCutAction, "mCutAction", "cut24.png", false);
  action(mCopyAction, "mCopyAction", "copy24.png", false);
  action(mPasteAction, "mPasteAction", "paste24.png", false);
  action(mNewDepartmentAction, "mNewDepartmentAction", "newDepartment24.png", false);
  action(mNewGroupAction, "mNewGroupAction", "newGroup24.png", false);
  action(mNewResourceAction, "mNewResourceAction", "newContact24.png", false);
  action(mCopyAsSharedAction, "mCopyAsSharedAction", "copyAsShared24.png", false);
  action(mHelpAction, "mHelpAction", "help24.png", true);
  action(mWhatsThisAction, "mWhatsThisAction", "whatThis24.png", true);
  action(mDeleteAction, "mDeleteAction", "delete24.png", false);
  action(mPromoteToManagerAction, "mPromoteToManagerAction", "contact.png", true);

  Toolbar = new QToolBar(this);
  // QMainWindow uses the object name to recognise a toolbar when it saves and restores its state,
  // so a changed name no longer matches a saved layout.
  Toolbar->setObjectName(QStringLiteral("Toolbar"));
  Toolbar->setIconSize(QSize(24, 24));
  Toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  addToolBar(Qt::TopToolBarArea, Toolbar);
  // Cut, Copy, Paste, Copy As Shared and Promote to Manager are not put on the toolbar. Qt only
  // listens for the shortcut of an action that has been added to some widget, so theirs depend on
  // a menu or widget that receives them elsewhere.
  Toolbar->addAction(mNewDepartmentAction);
  Toolbar->addAction(mNewGroupAction);
  Toolbar->addAction(mNewResourceAction);
  Toolbar->addSeparator();
  Toolbar->addAction(mDeleteAction);
  Toolbar->addSeparator();
  Toolbar->addAction(mWhatsThisAction);
  Toolbar->addAction(mHelpAction);

  // Has to follow the creation of the tree, tabs, toolbar and actions, since it uses them all, and
  // to precede the resize, since texts affect the size hint. Called from the constructor, it runs
  // this class's version even if a derived class overrides it.
  languageChange();
  // The larger value counts in each direction: a hint of 700 x 300 gives a window of 700 x 480.
  resize(minimumSizeHint().expandedTo(QSize(600, 480)));

  // The lambdas drop the checked flag of triggered and call the slot virtually. With this as
  // context object, the connections end when the window is destroyed.
  connect(mCutAction, &QAction::triggered, this, [this] { onCutActivated(); });
  connect(mCopyAction, &QAction::triggered, this, [this] { onCopyActivated(); });
  connect(mPasteAction, &QAction::triggered, this, [this] { onPasteActivated(); });
  connect(mNewDepartmentAction, &QAction::triggered, this, [this] { onNewDepartmentActivated(); });
  connect(mNewGroupAction, &QAction::triggered, this, [this] { onNewGroupActivated(); });
  connect(mNewResourceAction, &QAction::triggered, this, [this] { onNewResourceActivated(); });
  connect(mCopyAsSharedAction, &QAction::triggered, this, [this] { onCopyAsSharedActivated(); });
  connect(mHelpAction, &QAction::triggered, this, [this] { onHelpActivated(); });
  connect(mWhatsThisAction, &QAction::triggered, this, [this] { onWhatsThisActivated(); });
  connect(mDeleteAction, &QAction::triggered, this, [this] { onDeleteActivated(); });
  connect(mPromoteToManagerAction, &QAction::triggered, this, [this] { onPromoteToManagerActivated(); });
  // itemRenamed is overloaded; this picks the form that also carries the column and the new text.
  connect(mResourceTreeView, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), this,
          [this](LegacyListViewItem* item, int column, QString const& text) {
            onResourceTreeViewItemRenamed(item, column, text);
          });
  // Only the form without an argument is connected, so the slot has to ask the tree for the
  // selection itself.
  connect(mResourceTreeView, qOverload<>(&LegacyListView::selectionChanged), this,
          [this] { onResourceTreeViewSelectionChanged(); });
  connect(mResourceTreeView, &LegacyListView::contextMenuRequested, this,
          [this](LegacyListViewItem* item, QPoint const& point, int column) {
            onResourceTreeViewContextMenuRequested(item, point, column);
          });
}

// The widgets and actions are children of the window, directly or through other widgets, and Qt
// deletes them with it.
ResourceManagerDlgBase::~ResourceManagerDlgBase() = default;

// Sets the texts of the window, tabs, toolbar and actions, and resets the tree to its waiting
// state. The column headings are set in the constructor instead.
void ResourceManagerDlgBase::languageChange()
{
  setWindowTitle(tr("Resource Manager"));
  mResourceTreeView->setWhatsThis(
    tr("Each department and associated groups are listed here. When you click on the item in the tree, you will be "
       "able to see the corresponding tabs listed on the right side of the screen.<ul><li><b>Inbox</b>-The tasks "
       "assigned to the individual will be listed in this tab.</li><li><b>Group Inbox</b>-The tasks assigned to "
       "that group will be listed in this tab.<li><b>Resources or Contact Info</b>-The resources for that "
       "department or group will be listed in this tab. For a particular individual, this tab will give their "
       "contact information.<li>"));
  // Every call empties the tree and leaves a single placeholder row, so item pointers obtained
  // earlier must not be used afterwards, and the tree has to be filled again.
  mResourceTreeView->clear();
  auto* const syncing = new LegacyListViewItem(mResourceTreeView);
  syncing->setText(0, tr("syncing with server..."));
  mDummyPanel->setTabText(mDummyPanel->indexOf(tab), tr("Tab 1"));
  mDummyPanel->setTabText(mDummyPanel->indexOf(tab_2), tr("Tab 2"));
  Toolbar->setWindowTitle(tr("Toolbar"));

  // One row per action. The table is rebuilt on each call because it holds this object's own
  // action pointers. A null toolTip means that the short text serves as the tooltip; the other
  // texts must not be null.
  struct Texts
  {
    QAction* action;
    char const* text;
    char const* menuText;
    char const* toolTip;
    char const* accelerator;
    char const* whatsThis;
  } const texts[] = {
    {mCutAction, "Cut", "&Cut", nullptr, "Ctrl+X",
     "Click here to \"cut\" the highlighted items you have selected below.  The cut items will be removed from the "
     "screen and placed on the program's clipboard.  You may access the cut items and place them in a different "
     "location using the paste function."},
    {mCopyAction, "Copy", "C&opy", nullptr, "Ctrl+C",
     "Click here to \"copy\" the highlighted items you have selected below.  The copied items will be placed on the "
     "program's clipboard.  You may access the copied items and place them in an additional location using the "
     "paste function."},
    {mPasteAction, "Paste", "&Paste", nullptr, "Ctrl+V",
     "Click here to paste the items you have placed on the clipboard using either the cut or copy functions.  The "
     "item will be inserted <u>after</u> the item which is currently highlighted below."},
    {mNewDepartmentAction, "Department", "&New Department", "New Department (Ctrl+N)", "Ctrl+N",
     "Click here to add a department."},
    {mNewGroupAction, "Group", "New &Group", "New Group (Ctrl+G)", "Ctrl+G", "Click here to add a group."},
    {mNewResourceAction, "Resource", "New &Resource", "New Resource (Ctrl+R)", "Ctrl+R",
     "Click here to add a resource. You must have the department highlighted before clicking here in order for it "
     "to be listed in the correct department.  You cannot add a new resource to an office-wide group. Instead, add "
     "the resource to one of your departments.  Then, share that resource with an office-wide group."},
    {mCopyAsSharedAction, "CopyAsShared", "CopyAs&Shared", nullptr, "Ctrl+S",
     "Click here to \"copy as shared\" the highlighted items you have selected below.  The copied items will be "
     "placed on the program's clipboard.  You may access the copied items and place them in an additional location "
     "using the paste function.  Use the \"copy as shared\" feature (vs. \"copy\") when you want the item copied to "
     "always be identical to the original.  As long as two or more items are \"shared\", when you make a change to "
     "one of the shared items, all of the remaining shared items will change as well."},
    {mHelpAction, "Help", "Help", "On-Line Help (F1)", "F1", "Click here to view on-line help for this screen."},
    {mWhatsThisAction, "What's This", "What's This", "Context Sensitive Help (Shift+F1)", "Shift+F1",
     "Click here to put the cursor in \"What's This\" help mode.  You will be given specific help on the next item "
     "you click on."},
    {mDeleteAction, "Delete", "&Delete", nullptr, "Del",
     "Click here to delete an entry from the tree listing on the left side of the screen."},
    {mPromoteToManagerAction, "Promote to Manager", "Promote to Manager", nullptr, "Ctrl+M",
     "Click this to promote the resource to manager of their department."},
  };
  for (Texts const& each : texts) {
    // The menu text, with its accelerator mark, names the action in menus; the toolbar shows the short text.
    each.action->setText(tr(each.menuText));
    // Without its own icon text, an action shows its menu text stripped of the mark: the toolbar
    // would read "New Department" instead of "Department".
    each.action->setIconText(tr(each.text));
    // Cut gets the tooltip "Cut". Where a tooltip is given, it spells out the key, as in "New
    // Group (Ctrl+G)", so a changed accelerator needs the same change there.
    each.action->setToolTip(each.toolTip ? tr(each.toolTip) : tr(each.text));
    // The key names are not passed through tr, so the shortcuts are the same in every language.
    each.action->setShortcut(QKeySequence(QString::fromUtf8(each.accelerator)));
    each.action->setWhatsThis(tr(each.whatsThis));
  }
}

// Empty bodies rather than pure virtual ones, so a derived window overrides just the slots it
// needs and an unhandled action does nothing.
void ResourceManagerDlgBase::onNewDepartmentActivated() {}
void ResourceManagerDlgBase::onNewGroupActivated() {}
void ResourceManagerDlgBase::onNewResourceActivated() {}
void ResourceManagerDlgBase::onCutActivated() {}
void ResourceManagerDlgBase::onCopyActivated() {}
void ResourceManagerDlgBase::onPasteActivated() {}
void ResourceManagerDlgBase::onCopyAsSharedActivated() {}
void ResourceManagerDlgBase::onDeleteActivated() {}
void ResourceManagerDlgBase::onWhatsThisActivated() {}
void ResourceManagerDlgBase::onHelpActivated() {}
void ResourceManagerDlgBase::onResourceTreeViewSelectionChanged() {}
// No connection in this class leads here. A derived class that overrides one of the two forms
// hides the other from calls by name on the derived type, unless it overrides both or adds a using
// declaration.
void ResourceManagerDlgBase::onResourceTreeViewSelectionChanged(LegacyListViewItem*) {}
void ResourceManagerDlgBase::onResourceTreeViewItemRenamed(LegacyListViewItem*, int, QString const&) {}
void ResourceManagerDlgBase::onResourceTreeViewContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
// No action or signal of this class calls this slot; it runs only when other code calls or
// connects it.
void ResourceManagerDlgBase::onChangeManagerActivated() {}
void ResourceManagerDlgBase::onPromoteToManagerActivated() {}
