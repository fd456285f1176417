#include "documents/window/DigitalFileDlgBase.h"

#include "controls/QtMIMEfactory.h"
#include "documents/window/DigitalFileTreeView.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QAction* formAction(QObject* parent, char const* name, char const* image)
{
  auto* const action = new QAction(parent);
  action->setObjectName(QString::fromUtf8(name));
  action->setIcon(QIcon(QtMIMEfactory::GetPixmap(QString::fromUtf8(image))));
  return action;
}

} // namespace

DigitalFileDlgBase::DigitalFileDlgBase(QWidget* parent, char const* name, Qt::WindowFlags flags)
  : QMainWindow(parent, flags)
{
  setObjectName(QString::fromUtf8(name ? name : "DigitalFileDlgBase"));
  // A main window is a window of its own; the form is a widget inside its parent (a page, a
  // dialog), unless the flags ask for a window.
  if (parent && !(flags & Qt::Window))
    setWindowFlags(flags);
  statusBar();
  setWindowIcon(QtMIMEfactory::GetPixmap(QStringLiteral("Veskwhite.png")));

  auto* const central = new QWidget(this);
  central->setObjectName(QStringLiteral("qt_central_widget"));
  setCentralWidget(central);
  DigitalFileDlgBaseLayout = new QVBoxLayout(central);
  DigitalFileDlgBaseLayout->setObjectName(QStringLiteral("DigitalFileDlgBaseLayout"));
  DigitalFileDlgBaseLayout->setContentsMargins(6, 6, 6, 6);
  DigitalFileDlgBaseLayout->setSpacing(4);

  mDigitalFileSplitter = new QSplitter(Qt::Horizontal, central);
  mDigitalFileSplitter->setObjectName(QStringLiteral("mDigitalFileSplitter"));

  mDigitalFileTreeView = new DigitalFileTreeView(mDigitalFileSplitter, "mDigitalFileTreeView");
  for (char const* column : {"Digital Files", "Security", "Size"})
    mDigitalFileTreeView->addColumn(tr(column));
  mDigitalFileTreeView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  mDigitalFileTreeView->setAcceptDrops(true);
  mDigitalFileTreeView->setFrameShadow(QFrame::Plain);
  mDigitalFileTreeView->setShowSortIndicator(true);
  mDigitalFileTreeView->setRootIsDecorated(true);
  mDigitalFileTreeView->setDefaultRenameAction(LegacyListView::Reject);

  mDigitalFileListView = new DigitalFileTreeView(mDigitalFileSplitter, "mDigitalFileListView");
  for (char const* column : {"Name", "Modified", "Size", "Filer"})
    mDigitalFileListView->addColumn(tr(column));
  mDigitalFileListView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  mDigitalFileListView->setFrameShadow(QFrame::Plain);
  mDigitalFileListView->setSelectionMode(LegacyListView::Extended);
  mDigitalFileListView->setShowSortIndicator(true);
  mDigitalFileListView->setDefaultRenameAction(LegacyListView::Reject);
  DigitalFileDlgBaseLayout->addWidget(mDigitalFileSplitter);

  makeActions();
  makeBars();
  languageChange();
  resize(QSize(690, 377).expandedTo(minimumSizeHint()));
  connectForm();
}

DigitalFileDlgBase::~DigitalFileDlgBase() = default;

void DigitalFileDlgBase::makeActions()
{
  mCutAction = formAction(this, "mCutAction", "cut.png");
  mCopyAction = formAction(this, "mCopyAction", "copy.png");
  mPasteAction = formAction(this, "mPasteAction", "paste.png");
  mUndoAction = formAction(this, "mUndoAction", "undo.png");
  mRedoAction = formAction(this, "mRedoAction", "redo.png");
  mNewFolderAction = formAction(this, "mNewFolderAction", "newFolder.png");
  mNewContactNoteAction = formAction(this, "mNewContactNoteAction", "newContactNote.png");
  mNewEmailAction = formAction(this, "mNewEmailAction", "sendEmail.png");
  mStartProjectAction = formAction(this, "mStartProjectAction", "startProject.png");
  mCopyAsSharedAction = formAction(this, "mCopyAsSharedAction", "copyAsShared.png");
  mDeleteAction = formAction(this, "mDeleteAction", "delete.png");

  mPadlockOptions = new QActionGroup(this);
  mPadlockOptions->setObjectName(QStringLiteral("mPadlockOptions"));
  mPadlockOptions->setEnabled(true);
  mPadlockOptions->setExclusive(false);
  mPadlockButton = new QToolButton(this);
  mPadlockButton->setObjectName(QStringLiteral("mPadlockOptions_action_button"));
  mPadlockButton->setIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("padlock.png"))));
  mPadlockButton->setPopupMode(QToolButton::MenuButtonPopup);
  // Shown once an editable window puts it on its tools bar.
  mPadlockButton->hide();
  mPadlockButton->setMenu(new QMenu(mPadlockButton));
  mEditPadlockAction = formAction(mPadlockOptions, "mEditPadlockAction", "newPadlock.png");
  mEditPadlockAction->setCheckable(true);
  mPadlockButton->menu()->addAction(mEditPadlockAction);

  mPrivateClientSiteAction = formAction(this, "mPrivateClientSiteAction", "privateClientSiteFolder.png");
  mInsertAction = formAction(this, "mInsertAction", "insertForm.png");
  mExportAction = formAction(this, "mExportAction", "export.png");
  mMasterAction = formAction(this, "mMasterAction", "monitorFolder.png");
  mAccessLog = formAction(this, "mAccessLog", "properties.png");
  mScanAction = formAction(this, "mScanAction", "insertScan.png");
  mPrintAction = formAction(this, "mPrintAction", "print.png");
  mPropertiesAction = formAction(this, "mPropertiesAction", "details.png");
  // Actions reach their shortcuts only through a widget they are on; the window carries them all
  // so that the keys work whether or not the tools bar is shown.
  addActions(findChildren<QAction*>());
}

void DigitalFileDlgBase::makeBars()
{
  mToolsToolBar = new QToolBar(QString(), this);
  addToolBar(Qt::TopToolBarArea, mToolsToolBar);
  mAddressToolBar = new QToolBar(QString(), this);
  // A line of its own, so that the location box has room.
  addToolBarBreak(Qt::TopToolBarArea);
  addToolBar(Qt::TopToolBarArea, mAddressToolBar);

  mTextLabel = new QLabel(mAddressToolBar);
  mTextLabel->setObjectName(QStringLiteral("mTextLabel"));
  mTextLabel->setAutoFillBackground(true);
  QPalette colours = mTextLabel->palette();
  colours.setColor(QPalette::Window, QColor(212, 208, 200));
  mTextLabel->setPalette(colours);
  mAddressToolBar->addWidget(mTextLabel);

  mLocationComboBox = new QComboBox(mAddressToolBar);
  mLocationComboBox->setObjectName(QStringLiteral("mLocationComboBox"));
  mLocationComboBox->setEditable(true);
  // The window keeps the entries unique itself, moving a revisited one to the top.
  mLocationComboBox->setDuplicatesEnabled(true);
  mLocationComboBox->setInsertPolicy(QComboBox::NoInsert);
  mLocationComboBox->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
  mLocationComboBox->setMinimumWidth(200);
  mAddressToolBar->addWidget(mLocationComboBox);

  mLocationPushButton = new QToolButton(mAddressToolBar);
  mLocationPushButton->setObjectName(QStringLiteral("mLocationPushButton"));
  mLocationPushButton->setEnabled(false);
  mLocationPushButton->setIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("upFolder.png"))));
  mAddressToolBar->addWidget(mLocationPushButton);
}

void DigitalFileDlgBase::languageChange()
{
  setWindowTitle(tr("Digital Files"));
  mDigitalFileTreeView->setWhatsThis(tr("This lists this contact's digital folder layout."));
  mDigitalFileListView->setWhatsThis(tr("This lists contents of a selected folder on the left hand side."));

  struct Texts
  {
    QAction* action;
    char const* text;
    char const* menuText;
    char const* toolTip;
    char const* accelerator;
    char const* whatsThis;
  };
  // Qt 6 has one text for the button and the menu: the menu text, with its mnemonic, where the
  // form gives one; the button shows the plain text as its tool tip when no other is given.
  Texts const texts[] = {
    {mCutAction, "Cut", "&Cut", nullptr, "Ctrl+X",
     "Click here to \"cut\" the highlighted folder or item you have selected below.  The \"cut\" folder or item will "
     "be removed from the screen and placed on the program's clipboard.  You may access the cut folder or item and "
     "place it in a different location using the paste function."},
    {mCopyAction, "Copy", "C&opy", nullptr, "Ctrl+C",
     "Click here to copy the highlighted folder or item you have selected below.  The copied folder or item will be "
     "placed on the program's clipboard.  You may access the copied folder or item and place it in an additional "
     "location using the paste function."},
    {mPasteAction, "Paste", "&Paste", nullptr, "Ctrl+V",
     "Click here to paste the folder or item you placed on the clipboard using either the cut or copy functions."},
    {mUndoAction, "Undo", "&Undo", nullptr, "Ctrl+Z", "Clicking this button will undo the last command."},
    {mRedoAction, "Redo", "&Redo", nullptr, "Ctrl+Y",
     "Clicking on this will redo the last command undone with the Undo button."},
    {mNewFolderAction, "New Folder", "New Folder", nullptr, "Ctrl+Shift+F",
     "Click this button to add a new folder to the tree list."},
    {mNewContactNoteAction, "New Contact Note", "New Contact Note", nullptr, "Ctrl+Shift+N", "Add new contact note"},
    {mNewEmailAction, "Send Email", "Send Email", nullptr, "Ctrl+M",
     "Clicking this will initiate the Vesk Messanger function of the program. From here an email can be sent."},
    {mStartProjectAction, "Start Project", "Start Project", nullptr, "Ctrl+S",
     "Click here to start a new VedureraZeraruv Project."},
    {mCopyAsSharedAction, "Share", "Copy As S&hared", "Copy As Shared", "Ctrl+H",
     "The shared button allows the user to designate an item shared between projects. This way the same "
     "information can be reused without recreating it."},
    {mDeleteAction, "Delete", "Delete", nullptr, "Del",
     "To delete a name or project, highlight the project or name and click this button."},
    {mEditPadlockAction, "Edit Padlocks", "Edit Padlocks", "edit padlocks", nullptr, nullptr},
    {mPrivateClientSiteAction, "Preview Private Client Site", "Preview Private Client Site", nullptr, "Ctrl+R",
     "Click this button to preview private client site"},
    {mInsertAction, "Insert", "Insert", nullptr, "Ctrl+I", "Insert digital file, contact or form"},
    {mExportAction, "Export", "Export Digital Files", "Export Digital Files", "Ctrl+E",
     "Export Digital Files to your local computer"},
    {mMasterAction, "Set as Module's Master File", "Set as Module's Master File", nullptr, nullptr,
     "Selecting this menu item makes the digital item a master file"},
    {mAccessLog, "View Access Log", "View &Access Log", nullptr, nullptr, "Display this item's access log."},
    {mScanAction, "Scan", "Scan", "Scan", "Ctrl+Shift+I",
     "Acquire a new digital item from a scanner, or add as a new page to an existing item."},
    {mPrintAction, "Print", "Print Digital Items", "Print Digital Items", "Ctrl+P", "Print the selected digital items"},
    {mPropertiesAction, "Properties...", nullptr, nullptr, "Ctrl+Shift+R", nullptr},
  };
  for (Texts const& each : texts) {
    each.action->setIconText(tr(each.text));
    each.action->setText(tr(each.menuText ? each.menuText : each.text));
    if (each.toolTip)
      each.action->setToolTip(tr(each.toolTip));
    if (each.accelerator)
      each.action->setShortcut(QKeySequence(tr(each.accelerator)));
    if (each.whatsThis)
      each.action->setWhatsThis(tr(each.whatsThis));
  }
  mPadlockButton->setText(tr("Padlock"));
  mPadlockButton->setToolTip(tr("Padlock"));
  mPadlockButton->setShortcut(QKeySequence(tr("Ctrl+L")));
  mPadlockButton->setWhatsThis(
    tr("To add the current Padlock as displayed, click on the padlock shown in the button.  To edit or add another "
       "padlock with different permission levels, click on the down arrow and open the padlock editor."));

  mToolsToolBar->setWindowTitle(tr("Tools"));
  mAddressToolBar->setWindowTitle(tr("Toolbar"));
  mTextLabel->setText(tr("Address"));
  mTextLabel->setWhatsThis(
    tr("This is the location bar.  It shows the current location within this contact's digital file."));
  mLocationPushButton->setText(QString());
  mLocationPushButton->setShortcut(QKeySequence(tr("Ctrl+U")));
  mLocationPushButton->setToolTip(tr("Up one folder level (Ctrl+U)"));
  mLocationPushButton->setWhatsThis(tr("Click here to navigate up one level in the digital file."));
}

void DigitalFileDlgBase::connectForm()
{
  auto* const tree = mDigitalFileTreeView;
  auto* const list = mDigitalFileListView;
  auto const onTrigger = [this](QAction* action, void (DigitalFileDlgBase::*slot)()) {
    connect(action, &QAction::triggered, this, slot);
  };
  onTrigger(mDeleteAction, &DigitalFileDlgBase::onDeleteClicked);
  onTrigger(mCopyAsSharedAction, &DigitalFileDlgBase::onCopyAsSharedClicked);
  onTrigger(mStartProjectAction, &DigitalFileDlgBase::onStartProjectClicked);
  onTrigger(mNewEmailAction, &DigitalFileDlgBase::onNewEmailClicked);
  onTrigger(mNewContactNoteAction, &DigitalFileDlgBase::onNewContactNoteClicked);
  onTrigger(mRedoAction, &DigitalFileDlgBase::onRedoClicked);
  onTrigger(mUndoAction, &DigitalFileDlgBase::onUndoClicked);
  onTrigger(mPasteAction, &DigitalFileDlgBase::onPasteClicked);
  onTrigger(mCopyAction, &DigitalFileDlgBase::onCopyClicked);
  onTrigger(mCutAction, &DigitalFileDlgBase::onCutClicked);
  connect(mLocationPushButton, &QToolButton::clicked, this, &DigitalFileDlgBase::onLocationButtonClicked);
  connect(mLocationComboBox, &QComboBox::textActivated, this, &DigitalFileDlgBase::onComboBoxActivated);
  onTrigger(mNewFolderAction, &DigitalFileDlgBase::onNewFolderClicked);
  connect(tree, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), this,
          &DigitalFileDlgBase::onTreeViewItemRenamed);
  connect(tree, &LegacyListView::contextMenuRequested, this, &DigitalFileDlgBase::onContextMenuRequested);
  connect(tree, &LegacyListView::currentChanged, this, &DigitalFileDlgBase::onDFTCurrentChanged);
  // The group's activation: the button itself, and any of its entries.
  connect(mPadlockButton, &QToolButton::clicked, this, &DigitalFileDlgBase::onApplyPadlockClicked);
  connect(mPadlockOptions, &QActionGroup::triggered, this, &DigitalFileDlgBase::onApplyPadlockClicked);
  connect(mEditPadlockAction, &QAction::toggled, this, &DigitalFileDlgBase::onEditPadlockToggled);
  connect(list, qOverload<>(&LegacyListView::selectionChanged), this, &DigitalFileDlgBase::onListViewSelectionChanged);
  connect(list, &LegacyListView::currentChanged, this, &DigitalFileDlgBase::onListViewCurrentChanged);
  connect(list, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &DigitalFileDlgBase::onListViewDoubleClicked);
  connect(list, qOverload<LegacyListViewItem*>(&LegacyListView::pressed), this, &DigitalFileDlgBase::onListViewPressed);
  connect(list, &LegacyListView::contextMenuRequested, this, &DigitalFileDlgBase::onContextMenuRequested);
  connect(list, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), this,
          &DigitalFileDlgBase::onListViewItemRenamed);
  onTrigger(mPrivateClientSiteAction, &DigitalFileDlgBase::onPrivateClientSiteClicked);
  onTrigger(mInsertAction, &DigitalFileDlgBase::onInsertClicked);
  connect(tree, &LegacyListView::expanded, this, &DigitalFileDlgBase::onTreeViewExpanded);
  onTrigger(mExportAction, &DigitalFileDlgBase::onExportClicked);
  connect(tree, qOverload<LegacyListViewItem*, QPoint const&, int>(&LegacyListView::clicked), this,
          qOverload<LegacyListViewItem*, QPoint const&, int>(&DigitalFileDlgBase::onTreeViewClicked));
  connect(list, qOverload<LegacyListViewItem*, QPoint const&, int>(&LegacyListView::clicked), this,
          qOverload<LegacyListViewItem*, QPoint const&, int>(&DigitalFileDlgBase::onListViewClicked));
  onTrigger(mMasterAction, &DigitalFileDlgBase::onMasterActionActivated);
  connect(tree, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), this,
          &DigitalFileDlgBase::digitalFileTreeViewDoubleClicked);
  onTrigger(mAccessLog, &DigitalFileDlgBase::accessLogActivated);
  onTrigger(mScanAction, &DigitalFileDlgBase::onScanClicked);
  onTrigger(mPrintAction, &DigitalFileDlgBase::onPrintClicked);
  onTrigger(mPropertiesAction, &DigitalFileDlgBase::onProperties);
  connect(list, &LegacyListView::spacePressed, this, &DigitalFileDlgBase::onListViewDoubleClicked);
}

void DigitalFileDlgBase::onApplyPadlockClicked() {}
void DigitalFileDlgBase::onDeleteClicked() {}
void DigitalFileDlgBase::onChangeScannerClicked() {}
void DigitalFileDlgBase::onCopyAsSharedClicked() {}
void DigitalFileDlgBase::onStartProjectClicked() {}
void DigitalFileDlgBase::onNewEmailClicked() {}
void DigitalFileDlgBase::onInsertFormClicked() {}
void DigitalFileDlgBase::onNewRelatedContactClicked() {}
void DigitalFileDlgBase::onNewContactNoteClicked() {}
void DigitalFileDlgBase::onNewFolderClicked() {}
void DigitalFileDlgBase::onRedoClicked() {}
void DigitalFileDlgBase::onUndoClicked() {}
void DigitalFileDlgBase::onCutClicked() {}
void DigitalFileDlgBase::onPasteClicked() {}
void DigitalFileDlgBase::onCopyClicked() {}
void DigitalFileDlgBase::onLocationButtonClicked() {}
void DigitalFileDlgBase::onComboBoxActivated(QString const&) {}
void DigitalFileDlgBase::onTreeViewItemRenamed(LegacyListViewItem*, int, QString const&) {}
void DigitalFileDlgBase::onContextMenuRequested(LegacyListViewItem*, QPoint const&, int) {}
void DigitalFileDlgBase::onTreeViewClicked(LegacyListViewItem*, QPoint const&, int) {}
void DigitalFileDlgBase::onTreeViewClicked(LegacyListViewItem*) {}
void DigitalFileDlgBase::onDFTCurrentChanged(LegacyListViewItem*) {}
void DigitalFileDlgBase::onListViewItemRenamed(LegacyListViewItem*, int, QString const&) {}
void DigitalFileDlgBase::onListViewDoubleClicked(LegacyListViewItem*) {}
void DigitalFileDlgBase::onListViewPressed(LegacyListViewItem*) {}
void DigitalFileDlgBase::onListViewClicked(LegacyListViewItem*, QPoint const&, int) {}
void DigitalFileDlgBase::onListViewClicked(LegacyListViewItem*) {}
void DigitalFileDlgBase::onListViewCurrentChanged(LegacyListViewItem*) {}
void DigitalFileDlgBase::onListViewSelectionChanged() {}
void DigitalFileDlgBase::onEditPadlockToggled() {}
void DigitalFileDlgBase::onPrivateClientSiteClicked() {}
void DigitalFileDlgBase::onInsertClicked() {}
void DigitalFileDlgBase::onTreeViewExpanded(LegacyListViewItem*) {}
void DigitalFileDlgBase::onExportClicked() {}
void DigitalFileDlgBase::onMasterActionActivated() {}
void DigitalFileDlgBase::digitalFileTreeViewDoubleClicked(LegacyListViewItem*) {}
void DigitalFileDlgBase::accessLogActivated() {}
void DigitalFileDlgBase::onScanClicked() {}
void DigitalFileDlgBase::onPrintClicked() {}
void DigitalFileDlgBase::onProperties() {}
