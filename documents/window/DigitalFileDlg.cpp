/*
 * Runs the window on a contact's digital file: a folder tree, the list of the current folder's
 * items, and a box of recent locations. The data comes from a QtDigitalDirCache, which is told the
 * folder with setPath and asked for fresh data with invalidate; on kNewDataEvent, updateLists
 * moves its contents into the views. Most callbacks from other parts of the program merely post an
 * event, so their work is done in the window's own event loop. A refresh that arrives during a
 * rename is noted in mUpdatePending and fetched later. The contact ID "0" means that no file is
 * open, and then there is no cache.
 */
#include "documents/window/DigitalFileDlg.h"

#include "controls/LegacyHeader.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtMIMEfactory.h"
#include "documents/transfer/DigitalFilePrinter.h"
#include "documents/transfer/QtDigitalDirCache.h"
#include "documents/window/DigitalFileListViewItem.h"
#include "documents/window/DigitalFileToolTip.h"
#include "documents/window/DigitalFileTreeView.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SelectionSaver.h"
#include "objectwidgets/SmartListView.h"
#include "officedata/contacts/Contact.h"
#include "officedata/contacts/ContactCentreAPI.h"
#include "officedata/documents/CompiledPadlocksCollection.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DefaultContact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "officedata/documents/RecentDigitalFiles.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "session/VeskserverCommThread.h"
#include "skillsdk/SkillSetManager.h"
#include "skillsdk/Vesksplitter.h"
#include "workflowdata/client/AccountInfo.h"
#include "workflowdata/client/VedureraZeraruv.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <exception>
#include <optional>

namespace {

enum WindowEvent
{
  // Qt leaves the types from 1000 (QEvent::User) upward to applications, so these cannot clash
  // with the built-in types that event() handles in the same switch.
  kErrorEvent = 1000,
  kAccountStatusEvent = 1001,
  kDateFormatEvent = 1002,
  kNewDataEvent = 1003,
  kPadlocksChangedEvent = 1004
};

// Paths in the tree and the cache are joined with the first separator; the location box shows the
// second in its place. A folder's name may itself hold "/", so the way back is not a plain
// replacement: getItemByDisplayPath does it.
QChar const kBranchSeparator = QChar::fromLatin1(SmartPath::GetSeparator());
QChar const kDisplaySeparator = QLatin1Char('/');

QByteArray utf8Bytes(QString const& text)
{
  return text.toUtf8();
}

QString text(XString const& value)
{
  return QString::fromUtf8(value.getConst());
}

SmartManager& db()
{
  return SkillSetManager::GetDB();
}

XString memberName()
{
  return MemberProfile::GetMemberName(db(), true);
}

// A contact's name serves as its ID. A null contact gives "0", the ID for which no directory cache
// is made.
QString contactIDOf(xcptref<Contact> const& contact)
{
  if (contact.isNull())
    return QStringLiteral("0");
  SmartTransaction reading(db());
  XString name;
  contact->getName(name);
  return text(name);
}

// The callbacks' method pointers, as the callback lists keep them.
template <typename Method>
CallBack::Method asCallBack(Method method)
{
  // The callback lists hold methods of a base class, so a method of this window has to be
  // converted. Adding and removing both go through this cast, which keeps the two pointers the
  // same.
  return static_cast<CallBack::Method>(method);
}

} // namespace

char const* const DigitalFileDlg::kRecentLocations = "RecentLocations";
char const* const DigitalFileDlg::kSortColumn = "SortColumn";
char const* const DigitalFileDlg::kSortOrder = "SortOrder";
char const* const DigitalFileDlg::kFileSelectionPath = "FileSelectionPath";
QStringList DigitalFileDlg::MopeningContacts;
QList<DigitalFileDlg::ProjectInfo> DigitalFileDlg::MopeningProjects;
bool DigitalFileDlg::ProjectInfo::MallowProjectEditing = false;

DigitalFileDlg::ProjectInfo::ProjectInfo(QString const& contactID, QString const& name, QString const& rootPath)
  : mContactID(contactID), mName(name), mRootPath(rootPath)
{
}

DigitalFileDlg::ProjectInfo::~ProjectInfo() = default;

bool DigitalFileDlg::ProjectInfo::operator==(ProjectInfo const& other) const
{
  return mContactID == other.mContactID && mName == other.mName && mRootPath == other.mRootPath;
}

// The window made from a contact takes the ID from it and need not have the contact fetched.
// mContactID has to be set before init, which hands it to the views.
DigitalFileDlg::DigitalFileDlg(QString const& rootPath, xcptref<Contact> contact, QWidget* parent, char const* name,
                               Qt::WindowFlags flags, bool readOnlyFolders, bool editable, void* owner,
                               OwnerMethod ownerMethod, char const* ancestorName)
  : DigitalFileDlgBase(parent, name, flags)
  , mEditable(editable)
  , mContactID(contactIDOf(contact))
  , mContact(contact)
  , mAncestorName(ancestorName)
  , mRootPath(rootPath)
  , mReadOnlyFolders(readOnlyFolders)
  , mOwnerCallback(owner, ownerMethod, nullptr)
{
  init();
}

// With an ID alone mContact starts out null; initDirCache then has the cache retrieve the contact
// and updateLists picks it up. An empty ID is stored as "0", so later tests need to look for one
// value only.
DigitalFileDlg::DigitalFileDlg(QString const& rootPath, QString const& contactID, QWidget* parent, char const* name,
                               Qt::WindowFlags flags, bool readOnlyFolders, bool editable, void* owner,
                               OwnerMethod ownerMethod, char const* ancestorName)
  : DigitalFileDlgBase(parent, name, flags)
  , mEditable(editable)
  , mContactID(contactID.isEmpty() ? QStringLiteral("0") : contactID)
  , mAncestorName(ancestorName)
  , mRootPath(rootPath)
  , mReadOnlyFolders(readOnlyFolders)
  , mOwnerCallback(owner, ownerMethod, nullptr)
{
  init();
}

DigitalFileDlg::~DigitalFileDlg()
{
  // The cache goes first, while the window it reports to is still whole. The callbacks are taken
  // off next, before the server and the padlocks are deleted; one left behind would call into a
  // destroyed window.
  deleteDirCache();
  if (mEditable)
    removeFromOpeningList();
  DFileManager::MpadlockUpdateCBs.remove(this, asCallBack(&DigitalFileDlg::updateGUIonPadlocksChanged));
  MemberProfile::MdateFormatChangedCBs.remove(this, asCallBack(&DigitalFileDlg::onDateFormatChanged));
  VeskserverCommThread::MconnectStatusChangedCBs.remove(this, asCallBack(&DigitalFileDlg::onConnectAttribsChanged));
  // Both tests are needed: the inbox may have come into being after this window, which then never
  // registered, or may be gone before it.
  if (mAccountCallbackAdded && VedureraZeraruvInbox::IsInitialized())
    VedureraZeraruvInbox::Get().removeAccountInfoUpdateCB(static_cast<XObject*>(this),
                                                          asCallBack(&DigitalFileDlg::checkAccountStatus));
  delete mServer;
  delete mCompiledPadlocks;
  // The contact held last is shattered whether it came from the caller, the server or the cache,
  // so nobody should count on it once the window is gone.
  if (!mContact.isNull()) {
    SmartTransaction breaking(db());
    modify(mContact)->shatter();
  }
  Vesksplitter::SaveSplitterSettings(mDigitalFileSplitter);
}

// Places a window inside another widget, filling it without margins and without a status bar. The
// parent must not have a layout yet, as a QWidget takes only one; it owns the new window from then
// on.
DigitalFileDlg* DigitalFileDlg::AddDigitalFileDlg(QString const& rootPath, QWidget* parent, xcptref<Contact> contact)
{
  auto* const layout = new QHBoxLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* const window = new DigitalFileDlg(rootPath, contact, parent);
  window->statusBar()->hide();
  layout->addWidget(window);
  return window;
}

// Shared end of both constructors. The views get their contact, sorting and commands first, then
// the callbacks are registered, and the directory cache is made near the end, so that data
// arriving later finds everything in place.
void DigitalFileDlg::init()
{
  mClipboard = QApplication::clipboard();
  mDeleteAction->setShortcut(QKeySequence(Qt::Key_Delete));
  XString const member = memberName();
  mServer = new DigitalFileAPI(db(), member, MemberProfile::GetMemberPassword(db(), member, false));
  // The inbox is made with the workflow skill set; a window of a program without it has no
  // account to watch.
  if (VedureraZeraruvInbox::IsInitialized()) {
    VedureraZeraruvInbox::Get().addAccountInfoUpdateCB(static_cast<XObject*>(this),
                                                       asCallBack(&DigitalFileDlg::checkAccountStatus), nullptr);
    mAccountCallbackAdded = true;
  }

  if (mEditable) {
    // Only an editable window listens for cancelled renames; in the others the address and tools
    // bars are hidden instead, and initialize makes no command menus.
    for (DigitalFileTreeView* view : {mDigitalFileTreeView, mDigitalFileListView})
      connect(view, &DigitalFileTreeView::itemRenameCancelled, this, &DigitalFileDlg::onItemRenameCancelled);
  } else {
    mAddressToolBar->hide();
    mToolsToolBar->hide();
  }
  connect(mDigitalFileListView, &DigitalFileTreeView::headerClicked, this, &DigitalFileDlg::onListViewHeaderClicked);
  connect(mDigitalFileListView, &DigitalFileTreeView::itemReordered, this, &DigitalFileDlg::onItemReordered);

  mDigitalFileTreeView->setListViewFlag(false);
  mDigitalFileTreeView->setColumnAlignment(2, Qt::AlignRight);
  for (DigitalFileTreeView* view : {mDigitalFileTreeView, mDigitalFileListView}) {
    view->setContactID(mContactID);
    view->initialize();
  }
  // Both options fall back to 1 when the member has stored none; onListViewHeaderClicked writes
  // them.
  applySortOrder(memberOption(kSortColumn, 1), memberOption(kSortOrder, 1));

  initialize();
  initTransfer();
  followMainWindowEditCommands();
  // Paste follows the clipboard at once, also when another program fills it.
  connect(mClipboard, &QClipboard::dataChanged, this, &DigitalFileDlg::updatePasteUI);

  // Each list keeps a bare pointer to this window, so everything added here has its matching
  // remove in the destructor.
  DFileManager::MpadlockUpdateCBs.add(this, asCallBack(&DigitalFileDlg::updateGUIonPadlocksChanged), nullptr);
  MemberProfile::MdateFormatChangedCBs.add(this, asCallBack(&DigitalFileDlg::onDateFormatChanged), nullptr);
  VeskserverCommThread::MconnectStatusChangedCBs.add(this, asCallBack(&DigitalFileDlg::onConnectAttribsChanged), nullptr);
  updatePadlockOptions();

  // The placeholder stands until the first data arrive. For "0" no cache is made and no data would
  // come to replace it.
  if (mContactID != QLatin1String("0")) {
    mDigitalFileTreeView->showSyncingWithServer();
    mDigitalFileListView->showSyncingWithServer();
  }
  // Recorded only for a window made from a contact; given an ID, the contact is still null at this
  // point.
  if (!mContact.isNull())
    RecentDigitalFiles(db(), memberName()).recordRecentOpening(mContact);
  recompilePadlocks();
  initDirCache();
  updateTreeViewTooltip();
}

void DigitalFileDlg::initialize()
{
  if (mEditable)
    makeCommandSurfaces();
  // Has to follow makeCommandSurfaces, which assigns mNewItemPath anew with a null contact. Set
  // before it, the contact ID would be lost again.
  for (DigitalFilePath* templatePath : {&mNewItemPath, &mInsertFormPath})
    templatePath->setContactID(Contact::kDefaultContact);
  for (DigitalFileTreeView* view : {mDigitalFileTreeView, mDigitalFileListView})
    connect(view, &DigitalFileTreeView::signalFocusOut, view, [view] { view->triggerUpdate(); });
  Vesksplitter::LoadSplitterSettings(mDigitalFileSplitter, -1, -1);
}

// Makes the menus, the extra actions and the tools bar of an editable window. mOpenAction,
// mRenameAction and the menus are created here and not in a window that is not editable, so code
// that runs for both kinds must not take them for granted.
void DigitalFileDlg::makeCommandSurfaces()
{
  mNewFolderPending = false;
  mContextMenu = new QMenu(this);

  // An editable window's commands act on every selected row.
  mCutAction->setWhatsThis(tr("Click here to \"cut\" the highlighed items you have selected below.  The cut items will be "
                              "removed from the screen and placed on the program's clipboard.  You may access the cut "
                              "items and place them in a different location using the paste function."));
  mCopyAction->setWhatsThis(tr("Click here to \"copy\" the highlighed items you have selected below.  The cut items will "
                               "be placed on the program's clipboard.  You may access the copy items and place them in "
                               "a different location using the paste function."));
  mCopyAsSharedAction->setWhatsThis(
    tr("Click here to \"copy as shared\" the highlighed items you have selected below.  The copied items will be "
       "placed on the program's clipboard.  You may access the copied items and place them in an additional "
       "location using the paste function.") +
    QStringLiteral("\n\n") +
    tr("Use the \"copy as shared\" feature (vs. \"copy\") when you want the item copied to always be identical to "
       "the original.  As long as two or more items are \"shared\", when you make a change to one of the shared "
       "items, all of the remaining shared items will change as well."));
  mPasteAction->setWhatsThis(tr("Click here to paste the items you have placed on the clipboard using either the cut or "
                                "copy functions.  The item will be inserted <u>after</u> the item which is currently "
                                "highlighted below."));
  mDeleteAction->setWhatsThis(tr("Click here to delete the selected entries."));
  mNewFolderAction->setWhatsThis(tr("Click here to add a new folder to the desired location"));
  mNewContactNoteAction->setWhatsThis(tr("Add new contact note"));
  mUndoAction->setWhatsThis(tr("Clicking this button will undo the last change to the Contact Information."));
  mRedoAction->setWhatsThis(tr("Clicking on this will redo the last change made in Contact Manager."));

  mOpenAction = new QAction(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("open.png"))), tr("&Open"), this);
  mOpenAction->setIconText(tr("Open"));
  mOpenAction->setObjectName(QStringLiteral("open"));
  mRenameAction = new QAction(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("rename.png"))), tr("&Rename"), this);
  mRenameAction->setIconText(tr("Rename"));
  mRenameAction->setObjectName(QStringLiteral("rename"));
  connect(mRenameAction, &QAction::triggered, this, &DigitalFileDlg::onRename);
  // F2 renames the current row of the view that has the focus, as on the desktop.
  mRenameAction->setShortcut(QKeySequence(Qt::Key_F2));
  auto* const renameKey = new QShortcut(QKeySequence(Qt::Key_F2), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(renameKey, &QShortcut::activated, this, [this] {
    // Any focus other than the tree's counts as the list's, so the key then acts on the list's
    // current row.
    DigitalFileTreeView* const view = mDigitalFileTreeView->hasFocus() ? mDigitalFileTreeView : mDigitalFileListView;
    if (auto* const row = dynamic_cast<DigitalFileListViewItem*>(view->currentItem()); row && mEditable)
      row->startRenameIfNotDisabled(0);
  });

  mNewItemMenu = new QMenu(tr("&New"), mContextMenu);
  // addMenu returns the action that stands for the submenu, kept so that the entry itself can be
  // addressed later.
  mNewMenuAction = mContextMenu->addMenu(mNewItemMenu);
  mInsertFormMenu = new QMenu(tr("&Insert Form..."), mContextMenu);
  mInsertFormMenuAction = mContextMenu->addMenu(mInsertFormMenu);
  mContextMenu->addSeparator();
  mContextMenu->addAction(mOpenAction);
  connect(mOpenAction, &QAction::triggered, this, &DigitalFileDlg::onOpen);
  mContextMenu->addSeparator();
  mContextMenu->addActions({mUndoAction, mRedoAction});
  mContextMenu->addSeparator();
  mContextMenu->addActions(
    {mCutAction, mCopyAction, mCopyAsSharedAction, mPasteAction, mDeleteAction, mRenameAction});
  mContextMenu->addSeparator();
  mContextMenu->addActions({mPrintAction, mAccessLog, mPropertiesAction});
  mContextMenu->addSeparator();
  mContextMenu->addAction(mMasterAction);
  connect(mContextMenu, &QMenu::hovered, this, &DigitalFileDlg::onPopupMenuHighlighted);

  mUndoAction->setEnabled(false);
  mRedoAction->setEnabled(false);

  mPadlockMenu = new QMenu(this);
  connect(mPadlockMenu->addAction(tr("Remove All Padlocks")), &QAction::triggered, this,
          &DigitalFileDlg::removeAllPadlocks);
  connect(mPadlockMenu->addAction(tr("Add/Edit Padlocks")), &QAction::triggered, this, &DigitalFileDlg::editPadlocks);
  // The trash's commands are the window's too, so that the keys their menus show work without the
  // menus; Ctrl+R is the private client site's.
  mTrashMenu = new QMenu(this);
  QAction* const emptyTrash = mTrashMenu->addAction(tr("Empty Trash Can"));
  emptyTrash->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
  mTrashItemMenu = new QMenu(this);
  QAction* const restore = mTrashItemMenu->addAction(tr("R&estore"));
  restore->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+E")));
  mTrashItemMenu->addAction(mDeleteAction);
  addActions({emptyTrash, restore});

  mNewItemButton = new QToolButton(mToolsToolBar);
  mNewItemButton->setObjectName(QStringLiteral("mNewItemButton"));
  mInsertFormButton = new QToolButton(mToolsToolBar);
  mInsertFormButton->setObjectName(QStringLiteral("mInsertFormButton"));

  QToolBar* const tools = mToolsToolBar;
  tools->addActions({mNewFolderAction, mNewContactNoteAction});
  tools->addWidget(mNewItemButton);
  tools->addWidget(mInsertFormButton);
  // The bar styles only the buttons it makes for actions: these two take its label placement and
  // icon size themselves, or they would show a small picture without the label beside the others.
  for (QToolButton* button : {mNewItemButton, mInsertFormButton}) {
    button->setToolButtonStyle(tools->toolButtonStyle());
    button->setIconSize(tools->iconSize());
    // The two lines above copy the bar's present settings; these connections carry later changes
    // over.
    connect(tools, &QToolBar::toolButtonStyleChanged, button, &QToolButton::setToolButtonStyle);
    connect(tools, &QToolBar::iconSizeChanged, button, &QToolButton::setIconSize);
  }
  tools->addActions({mNewEmailAction, mStartProjectAction, mInsertAction, mScanAction, mExportAction, mPrintAction,
                     mPrivateClientSiteAction});
  tools->addSeparator();
  tools->addActions({mCutAction, mCopyAction, mCopyAsSharedAction, mPasteAction});
  tools->addSeparator();
  tools->addAction(mDeleteAction);
  tools->addSeparator();
  tools->addActions({mUndoAction, mRedoAction});
  tools->addSeparator();
  // The form keeps the button hidden until a tools bar takes it.
  tools->addWidget(mPadlockButton)->setVisible(true);

  mNewItemButton->setMenu(mNewItemMenu);
  mNewItemButton->setPopupMode(QToolButton::MenuButtonPopup);
  // Stays disabled until initToolButton finds a template to offer. The icon, tip and path set here
  // are what the button shows until then.
  mNewItemButton->setEnabled(false);
  mNewItemButton->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+D")));
  mNewItemButton->setText(tr("New Item"));
  QString const defaultTemplate = QStringLiteral("Text Document.txt");
  mNewItemButton->setIcon(QIcon(QtMIMEfactory::GetFilePixmap(defaultTemplate)));
  mNewItemButton->setToolTip(defaultTemplate);
  mNewItemPath = DigitalFilePath(nullptr, newItemsFolder().constData(), defaultTemplate.toUtf8().constData());
  mNewItemButton->setWhatsThis(tr("The current icon displayed is the last data file template that was selected. If you "
                                  "want to add another data file template, click on the arrow to select from the list "
                                  "of templates."));

  // Until a form template names its own icon, the insert action's picture marks the button.
  mInsertFormButton->setIcon(QIcon(QtMIMEfactory::GetPixmap(QStringLiteral("insertForm.png"))));
  mInsertFormButton->setMenu(mInsertFormMenu);
  mInsertFormButton->setPopupMode(QToolButton::MenuButtonPopup);
  mInsertFormButton->setEnabled(false);
  mInsertFormButton->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+H")));
  mInsertFormButton->setToolTip(tr("Insert Form"));
  mInsertFormButton->setWhatsThis(tr("To add an HTML template to the contact's digital file, click on the current icon to "
                                     "add the last HTML template selected from the list of HTML templates "));

  // The scan action's own button on the tools bar drops the scanner choice down.
  mScannerMenu = new QMenu(this);
  // The bar makes this button itself when the action is added, so it can be looked up only after
  // addActions. If there is none, the scan action works on without the drop-down menu.
  if (auto* const scanButton = qobject_cast<QToolButton*>(tools->widgetForAction(mScanAction))) {
    scanButton->setObjectName(QStringLiteral("mScanAction_action_button"));
    scanButton->setMenu(mScannerMenu);
    scanButton->setPopupMode(QToolButton::MenuButtonPopup);
  }
  connect(mScannerMenu, &QMenu::aboutToShow, this, &DigitalFileDlg::onChangeScannerClicked);

  // Comes after the defaults above, which it replaces with the first template found.
  initToolButton(mNewItemButton, mNewItemPath, newItemsFolder().constData());
  initToolButton(mInsertFormButton, mInsertFormPath, DigitalItem::kForms);
  connectNewItemCommands();
}

// Returns the path by value. Callers take constData() within a single call, for which the
// temporary lives long enough; the pointer must not be stored.
QByteArray DigitalFileDlg::newItemsFolder()
{
  return QByteArray(DefaultContact::kTemplates) + SmartPath::GetSeparator() + DigitalFolder::kNewDigitalItems;
}

// Makes the first template of a folder the button's current one: its icon, its name as the tip and
// its path for insertion. Without a file manager, summaries or a first template it returns early,
// and the button stays disabled with the values it had.
void DigitalFileDlg::initToolButton(QToolButton* button, DigitalFilePath& path, char const* folder)
{
  if (!DFileManager::IsInitialized())
    return;
  // The very constant names the forms; any other folder the documents.
  xcptref<SmartObject> const summaries =
    folder == DigitalItem::kForms ? DFileManager::Get().getFormSummaries() : DFileManager::Get().getDocSummaries();
  if (!summaries)
    return;
  SmartTransaction reading(db());
  SmartIterator first = summaries->getIterToFirstAbstractChild();
  if (first.isNull())
    return;
  xcptref<SmartObject> const templateItem = first.next(nullptr);
  QString const name = QString::fromUtf8(SmartListView::NameOf(templateItem).getConst());
  button->setIcon(QIcon(DigitalFileListViewItem::Icon(templateItem)));
  button->setToolTip(name);
  path.setFolderPath(folder);
  path.setItemName(name.toUtf8().constData());
  button->setEnabled(true);
}

// ---- Directory cache ----

void DigitalFileDlg::initDirCache()
{
  // Any former cache is removed first, so the window has at most one and its tool tips never refer
  // to a deleted one.
  deleteDirCache();
  // Leaves mDirCache null, which is why its users test it before use.
  if (mContactID == QLatin1String("0"))
    return;
  for (DigitalFileTreeView* view : {mDigitalFileTreeView, mDigitalFileListView}) {
    view->setRootPath(mRootPath);
    view->setContactID(mContactID);
  }
  // A new cache lists the root folder.
  mListedPath.clear();
  mDirCache = new QtDigitalDirCache(this, kNewDataEvent);
  mDirCache->setContactID(utf8Bytes(mContactID).constData());
  mDirCache->setRootPath(mRootPath.toLocal8Bit().constData());
  mDirCache->setNameFormat(MemberProfile::GetNameFormat(db(), memberName()).getConst());
  // Needed only when the window was opened by ID; updateLists later takes the contact from the
  // cache.
  if (mContact.isNull())
    mDirCache->retrieveContact(true);
  // Registered with the file manager last, once contact, root path and name format are set.
  DFileManager::Get().addCache(mDirCache);
}

void DigitalFileDlg::deleteDirCache()
{
  // The views' tips read the cache: they go with it, and the next refresh makes new ones.
  delete mListToolTip;
  mListToolTip = nullptr;
  delete mTreeToolTip;
  mTreeToolTip = nullptr;
  // The pointers are set to null after deletion, so calling this twice, as loadDigitalFiles and
  // the destructor may do in turn, does no harm.
  if (!mDirCache)
    return;
  // The manager must forget the cache before it is deleted, or it would keep a dangling pointer.
  // At shutdown the manager may already be gone.
  if (DFileManager::IsInitialized())
    DFileManager::Get().removeCache(mDirCache);
  delete mDirCache;
  mDirCache = nullptr;
}

// The flags say what to fetch anew: F5 asks for both, a header click in custom order for the items
// only, an expanded shared folder for the folders only. Without a cache nothing happens, so
// callers need no test of their own.
void DigitalFileDlg::invalidateDirCache(bool itemListChanged, bool foldersChanged)
{
  if (mDirCache)
    mDirCache->invalidate(itemListChanged, foldersChanged);
}

// ---- Refresh ----

void DigitalFileDlg::updateLists()
{
  // An event posted earlier can still arrive after the cache was deleted or the window was
  // switched to a contact without one.
  if (!mDirCache || !isLocationValid(utf8Bytes(mContactID).constData(), utf8Bytes(mRootPath).constData()))
    return;
  // Updating the views may delete the row that mContextItem points to. Its view and path are
  // therefore noted before the update, and the row is looked up again afterwards; if the item is
  // gone, the lookup decides what remains.
  DigitalFileTreeView* const contextView =
    mContextItem && mContextItem->listView() == mDigitalFileTreeView ? mDigitalFileTreeView : mDigitalFileListView;
  QString const contextPath = mContextItem ? contextView->getFullPath(mContextItem) : QString();
  bool const hadContext = mContextItem != nullptr;
  updateListsFromCache();
  // The list's tip reads the cache, so it is made after the cache exists and is deleted along with
  // it in deleteDirCache.
  if (!mListToolTip)
    mListToolTip = new DigitalFileToolTip(mDigitalFileListView->viewport(), mDigitalFileListView, nullptr, mDirCache);
  updateTreeViewTooltip();
  if (hadContext)
    mContextItem = contextView->getItemByPath(contextPath);
  if (mContact.isNull())
    mContact = mDirCache->getContact();
  updateCmdUI();
  emit foldersLoaded();
  if (mEditable) {
    removeFromOpeningList();
    addToOpeningList();
  }
}

void DigitalFileDlg::updateListsFromCache()
{
  // Takes the tree first, then settles which folder is current, and only then fills the list,
  // since the items shown must belong to the folder selected. The transaction covers all of it, as
  // rows and names are read from stored objects.
  SmartTransaction reading(db());
  // The rows shown still find their objects while the views take the new ones in their place.
  QtDigitalDirCache::Replaced const replaced = mDirCache->takeUpdate();
  // These statics serve the rows of every window. The cache pointer is valid for this update alone
  // and is reset at the end, and in the catch block too, before the exception goes on to event().
  DigitalFileListViewItem::MactiveCache = mDirCache;
  DigitalFileListViewItem::MnameFormat = MemberProfile::GetNameFormat(db(), memberName());
  mDirCache->setNameFormat(DigitalFileListViewItem::MnameFormat.getConst());
  try {
    {
      QSignalBlocker const quiet(mDigitalFileTreeView);
      // The syncing placeholder is no selection to keep: carried over by position it would make
      // the folder below the root current while the list shows the root's items.
      std::optional<SelectionSaver> keep;
      // Being declared after the signal blocker, the saver is destroyed before it, so whatever it
      // puts back is still done silently.
      if (!mDigitalFileTreeView->isSyncingWithServer())
        keep.emplace(*mDigitalFileTreeView, false);
      mDigitalFileTreeView->copyFromToList(mDirCache->getFolders(), mReadOnlyFolders);
    }
    // The new tree may have lost the selected folder, or have come in place of the placeholder;
    // the root row then takes over.
    if (mDigitalFileTreeView->selectedItems().isEmpty())
      selectRootTreeItem();
    // Has a second effect: when the listed folder is gone, it stores the path of the replacing row
    // in mListedPath, which is used further down.
    bool const listedFolderShown = selectListedFolder();
    mDigitalFileTreeView->setEnabled(true);
    mCurrentItem = mDigitalFileTreeView->currentItem();
    // The box names the folder shown, which a refresh may have chosen in the user's place.
    if (mCurrentItem) {
      QString const path = mDigitalFileTreeView->getFullPath(mCurrentItem);
      // The box holds the displayed form, so the path is converted before comparing. If it already
      // names this folder, the recent locations are neither reordered nor saved again.
      if (mLocationComboBox->currentText() != QString(path).replace(kBranchSeparator, kDisplaySeparator))
        showLocation(path);
    }
    {
      QSignalBlocker const quiet(mDigitalFileListView);
      mDigitalFileListView->setParentItem(mDigitalFileTreeView->currentItem());
      if (listedFolderShown)
        mDigitalFileListView->updateWithItems(mDirCache->getItemList(), mEditable);
      else
        mDigitalFileListView->showSyncingWithServer();
    }
    if (listedFolderShown) {
      mDigitalFileListView->setEnabled(true);
    } else {
      // The folder the list showed is gone: the items of the row now current are fetched.
      mDirCache->setPath(utf8Bytes(mListedPath).constData());
      invalidateDirCache(true, false);
    }
  } catch (...) {
    DigitalFileListViewItem::MactiveCache = nullptr;
    throw;
  }
  // A request for one update only: it is cleared once met, so that later refreshes do not pull the
  // focus away from the user.
  if (mFocusListOnUpdate) {
    mDigitalFileListView->setFocus();
    mFocusListOnUpdate = false;
  }
  DigitalFileListViewItem::MactiveCache = nullptr;
}

// The trash may stand first in the tree and is not the root folder. With the rows trash and files
// the second is returned; with the trash alone, the trash; with an empty tree, null.
LegacyListViewItem* DigitalFileDlg::rootTreeItem() const
{
  LegacyListViewItem* const row = mDigitalFileTreeView->firstChild();
  if (row && row->text(0) == QLatin1String(DigitalItem::kTrash) && row->nextSibling())
    return row->nextSibling();
  return row;
}

void DigitalFileDlg::selectRootTreeItem()
{
  LegacyListViewItem* const row = rootTreeItem();
  if (!row)
    return;
  // Silent, since a handler such as onDFTCurrentChanged asks for a new fetch, and a refresh would
  // then set off the next one.
  QSignalBlocker const quiet(mDigitalFileTreeView);
  mDigitalFileTreeView->setSelected(row, true);
  mDigitalFileTreeView->setCurrentItem(row);
}

// Makes the folder that the item list belongs to current again after the tree was rebuilt; an
// empty mListedPath stands for the root. Returns false if that folder is gone and another row had
// to stand in, which tells the caller that the cached items do not fit the selection. An empty
// tree returns true, as there is no other folder to fetch.
bool DigitalFileDlg::selectListedFolder()
{
  LegacyListViewItem* listed =
    mListedPath.isEmpty() ? rootTreeItem() : mDigitalFileTreeView->getItemByPath(mListedPath);
  bool const found = listed != nullptr;
  if (!found) {
    listed = rootTreeItem();
    if (!listed)
      return true;
    mListedPath = mDigitalFileTreeView->getFullPath(listed);
  }
  QSignalBlocker const quiet(mDigitalFileTreeView);
  if (mDigitalFileTreeView->currentItem() != listed || !listed->isSelected()) {
    mDigitalFileTreeView->clearSelection();
    mDigitalFileTreeView->setSelected(listed, true);
    mDigitalFileTreeView->setCurrentItem(listed);
  }
  // The rebuilt tree has its folders closed: the ones above the current folder open again.
  mDigitalFileTreeView->ensureItemVisible(listed);
  return found;
}

// ---- Switching file ----

void DigitalFileDlg::loadDigitalFiles(QString const& rootPath, QString const& contactID)
{
  // The null contact makes the last overload fetch it by its ID.
  loadDigitalFiles(rootPath, contactID, xcptref<Contact>());
}

void DigitalFileDlg::loadDigitalFiles(QString const& rootPath, xcptref<Contact> contact)
{
  loadDigitalFiles(rootPath, contactIDOf(contact), contact);
}

void DigitalFileDlg::loadDigitalFiles(QString const& rootPath, QString const& contactID, xcptref<Contact> contact)
{
  QString const newID = contactID.isEmpty() ? QStringLiteral("0") : contactID;
  // The new contact first: until it is known, the window keeps showing the old file.
  if (contact.isNull() && newID != QLatin1String("0")) {
    // This request blocks. If it fails, the method returns before any member has changed, so the
    // window goes on with the old file as if nothing had been asked.
    try {
      XString const member = memberName();
      ContactCentreAPI server(db(), member, MemberProfile::GetMemberPassword(db(), member, false));
      contact = server.getContact(utf8Bytes(newID).constData());
    } catch (std::exception const& failure) {
      QtErrorEvent(failure.what(), kErrorEvent, "Digital File error").showYourself();
      return;
    }
  }
  // Done while mContactID and mRootPath still name the old file; updateLists adds the new one once
  // its data are in.
  if (mEditable)
    removeFromOpeningList();
  mContactID = newID;
  mRootPath = rootPath;
  // A contact replaced here belongs to whoever gave it; only the last one is broken apart.
  mContact = contact;
  // The rows behind these two pointers are about to be replaced.
  mContextItem = nullptr;
  mCurrentItem = nullptr;
  // Switching to "0" closes the file: the cache goes and the views are emptied, with no fetch to
  // follow.
  if (mContactID == QLatin1String("0")) {
    deleteDirCache();
    clearViews();
    return;
  }
  mDigitalFileTreeView->showSyncingWithServer();
  mDigitalFileListView->showSyncingWithServer();
  // Reads the contact and root path assigned above and empties mListedPath, so the new file opens
  // at its root folder.
  initDirCache();
}

void DigitalFileDlg::clearViews()
{
  for (DigitalFileTreeView* view : {mDigitalFileTreeView, mDigitalFileListView}) {
    // Emptying a view changes its current row; blocked signals keep the handlers from reacting to
    // rows that are going away.
    QSignalBlocker const quiet(view);
    view->setContactID(mContactID);
    view->clear();
  }
  mDigitalFileListView->setParentItem(nullptr);
  mLocationComboBox->clear();
  mLocationPushButton->setEnabled(false);
}

// ---- Simple accessors ----

void DigitalFileDlg::allowUpdate(bool allow)
{
  mUpdateAllowed = allow;
}

// The argument is the ID of the contact whose file changed: a window on contact 12 ignores a call
// for 13, and so does one with updates switched off. The lists are not touched here; the posted
// event has them updated from the event loop. event() itself does not look at mUpdateAllowed.
void DigitalFileDlg::updateGUI(void const* argument)
{
  auto const* const contactID = static_cast<XString const*>(argument);
  if (mUpdateAllowed && contactID && !mContactID.isNull() && text(*contactID) == mContactID)
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kNewDataEvent)));
}

QString DigitalFileDlg::getContactID() const
{
  return mContactID;
}

QString DigitalFileDlg::getRootPath() const
{
  return mRootPath;
}

void DigitalFileDlg::setRootPath(QString const& rootPath)
{
  // Merely stored: the views and the cache get the new root when initDirCache runs next.
  mRootPath = rootPath;
}

void DigitalFileDlg::setProjectRootPath(QString const& path)
{
  mDigitalFileTreeView->setProjectRootPath(path);
}

void DigitalFileDlg::setRootItemName(QString const& name)
{
  mDigitalFileTreeView->setRootItemName(name);
}

LegacyListViewItem* DigitalFileDlg::getItem() const
{
  return mCurrentItem;
}

void DigitalFileDlg::setItem(LegacyListViewItem* row)
{
  mCurrentItem = row;
}

DigitalFileTreeView* DigitalFileDlg::getFileTreeView() const
{
  return mDigitalFileTreeView;
}

DigitalFileTreeView* DigitalFileDlg::getFileListView() const
{
  return mDigitalFileListView;
}

QToolBar* DigitalFileDlg::getToolBar() const
{
  return mToolsToolBar;
}

DigitalFileAPI* DigitalFileDlg::getServer() const
{
  return mServer;
}

xcptref<Contact> DigitalFileDlg::getContact() const
{
  return mContact;
}

// Tells whether the contact belongs to the signed-in member, by comparing member names. While the
// contact is not yet known the answer is false.
bool DigitalFileDlg::isDigitalFilesContact() const
{
  if (mContact.isNull())
    return false;
  SmartTransaction reading(db());
  return text(mContact->getMember()) == text(memberName());
}

// Decides whether there is something to show: "0" never has, and the default contact only below a
// given root path. So the default contact with an empty or null root is refused, while another
// contact may have an empty root, which means its whole file.
bool DigitalFileDlg::isLocationValid(char const* contactID, char const* rootPath)
{
  QByteArray const id(contactID ? contactID : "");
  if (id == "0")
    return false;
  return !(id == Contact::kDefaultContact && (!rootPath || !*rootPath));
}

// ---- Events ----

bool DigitalFileDlg::isRenaming() const
{
  return mDigitalFileTreeView->isRenaming() || mDigitalFileListView->isRenaming();
}

bool DigitalFileDlg::event(QEvent* event)
{
  switch (int(event->type())) {
  case kErrorEvent:
    if (auto* const error = dynamic_cast<QtErrorEvent*>(event))
      return error->showYourself();
    return true;
  case kAccountStatusEvent:
    if (VedureraZeraruvInbox::IsInitialized()) {
      xcptref<AccountInfo> const info = VedureraZeraruvInbox::Get().getAccountInfo();
      if (!info.isNull()) {
        SmartTransaction reading(db());
        // At 99 percent usage the window can still be used, at 100 it is disabled; a later event
        // with a lower figure enables it again.
        setEnabled(info->getPercentSystemUsage() < 100);
      }
    }
    break;
  case kDateFormatEvent:
  case kNewDataEvent:
    // Updating the views now would take the row away from under its rename editor. The refresh is
    // only noted, and onItemRenameCancelled makes up for it.
    if (isRenaming()) {
      mUpdatePending = true;
      return true;
    }
    // Data the views cannot show are reported like a failed fetch; no exception leaves the
    // event loop's handler.
    try {
      updateLists();
    } catch (std::exception const& failure) {
      QtErrorEvent(failure.what(), kErrorEvent, "Digital File error").showYourself();
    }
    return true;
  case kPadlocksChangedEvent:
    if (isRenaming()) {
      mUpdatePending = true;
    } else {
      recompilePadlocks();
      updateTreeViewTooltip();
      // New padlocks can affect both views, so items and folders are fetched anew.
      invalidateDirCache(true, true);
    }
    // Runs during a rename too, as it is not part of what is put off.
    updatePadlockOptions();
    return true;
  case QEvent::Show:
    // Shown in the window the member works in, as a page brought up by its tab, the window is
    // activated with it: the window's own activation reached only the pages shown then.
    if (!isActiveWindow())
      break;
    [[fallthrough]];
  case QEvent::WindowActivate:
    // The window last activated receives scans and printed files; a printer that cannot be set up
    // has nothing to receive.
    try {
      DigitalFilePrinter::Get().setFocus(this);
    } catch (std::exception const& failure) {
      qWarning("%s", failure.what());
    }
    break;
  default:
    break;
  }
  return DigitalFileDlgBase::event(event);
}

void DigitalFileDlg::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_F5)
    invalidateDirCache(true, true);
  else
    QWidget::keyPressEvent(event);
}

void DigitalFileDlg::checkAccountStatus(void const*)
{
  // Only posts, like the next two callbacks, so the work is done in the window's event loop
  // wherever the call came from. Qt drops events still waiting when the window is destroyed.
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kAccountStatusEvent)));
}

void DigitalFileDlg::onDateFormatChanged(void const*)
{
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kDateFormatEvent)));
}

void DigitalFileDlg::updateGUIonPadlocksChanged(void const*)
{
  QCoreApplication::postEvent(this, new QEvent(QEvent::Type(kPadlocksChangedEvent)));
}

void DigitalFileDlg::onConnectAttribsChanged(void const*)
{
  // Acts at once and without an event: it turns to the cache alone and leaves the views as they
  // are.
  invalidateDirCache(true, true);
}

void DigitalFileDlg::onItemRenameCancelled(DigitalFileListViewItem* row, DigitalFileTreeView*, DigitalFileListViewItem*)
{
  // A new folder's row not named is no folder; a refresh waiting too would leave the flag behind
  // for the next rename.
  if (mNewFolderPending) {
    mNewFolderPending = false;
    // The row may have left the list in the meantime, so it is deleted only if it is still found
    // there.
    if (IsRowOf(mDigitalFileListView, row))
      delete row;
  }
  if (!mUpdatePending)
    return;
  // Cleared before fetching, so the refresh counts as made up for. The flag does not say which
  // kind of refresh was put off, hence both items and folders.
  mUpdatePending = false;
  invalidateDirCache(true, true);
}

// ---- Current folder, clicks, sorting ----

void DigitalFileDlg::onDFTCurrentChanged(LegacyListViewItem* row)
{
  // The list cannot show the new folder at once: it gets the placeholder, the cache is told the
  // path and asked for the items, and updateLists fills them in when they arrive.
  if (!row)
    return;
  LegacyListViewItem* const current = mDigitalFileTreeView->currentItem();
  mDigitalFileListView->setParentItem(current);
  // A refresh may have rebuilt the tree since: the former row is only touched while it is there.
  if (IsRowOf(mDigitalFileTreeView, mCurrentItem))
    updateFolderIcon(dynamic_cast<DigitalFileListViewItem*>(mCurrentItem), "folder.png");
  updateFolderIcon(dynamic_cast<DigitalFileListViewItem*>(row), "open.png");
  showLocation(mDigitalFileTreeView->getFullPath(row));
  mCurrentItem = current;
  // Stays false for ordinary folders. The folder tree is fetched again only when expandFolder
  // reports that a shared folder was not yet expanded; otherwise the items alone are enough.
  bool newlyExpanded = false;
  auto* const folder = dynamic_cast<DigitalFileListViewItem*>(current);
  if (folder && mDirCache) {
    SmartTransaction reading(db());
    if (DigitalFileTreeView::IsShared(folder))
      newlyExpanded = mDirCache->expandFolder(mDigitalFileTreeView->getRelativeDigitalPath(current));
  }
  mDigitalFileListView->showSyncingWithServer();
  // Remembered because the tree may be rebuilt before the items arrive; selectListedFolder uses it
  // to find the folder again.
  mListedPath = mDigitalFileTreeView->getFullPath(current);
  if (mDirCache)
    mDirCache->setPath(utf8Bytes(mListedPath).constData());
  invalidateDirCache(true, newlyExpanded);
  updateCmdUI();
}

void DigitalFileDlg::showLocation(QString const& path)
{
  insertComboBoxItem(mLocationComboBox, path);
  saveLocations();
  // A path without a separator is at the top, so there is no folder above it to go up to.
  mLocationPushButton->setEnabled(path.contains(kBranchSeparator));
}

void DigitalFileDlg::onTreeViewExpanded(LegacyListViewItem* row)
{
  auto* const folder = dynamic_cast<DigitalFileListViewItem*>(row);
  if (!folder || !mDirCache)
    return;
  // Opening a folder leaves the current one as it is, so only the folders are fetched, and only
  // for a shared folder that the cache had not expanded yet.
  SmartTransaction reading(db());
  if (DigitalFileTreeView::IsShared(folder) &&
      mDirCache->expandFolder(mDigitalFileTreeView->getRelativeDigitalPath(row)))
    invalidateDirCache(false, true);
}

// The position is in screen coordinates, while left and the row's rectangle are in those of the
// viewport, so the position is converted before the test. The picture's size is taken in logical
// pixels: one of 32 pixels with a device pixel ratio of 2 covers 16. The row must not be null.
bool DigitalFileDlg::clickOnPixmap(LegacyListViewItem* row, QPoint const& position, int left) const
{
  auto const* const view = row->listView();
  QPixmap const* const picture = row->pixmap(0);
  if (!picture || picture->isNull())
    return false;
  QRect const rowRect = view->itemRect(row);
  QRect const pictureRect(QPoint(left, rowRect.top()), picture->deviceIndependentSize().toSize());
  return pictureRect.contains(view->viewport()->mapFromGlobal(position));
}

void DigitalFileDlg::onTreeViewClicked(LegacyListViewItem* row, QPoint const& position, int)
{
  // A click beside the rows would leave the tree without a selection; the current folder is
  // selected again.
  if (!row) {
    if (mCurrentItem)
      mDigitalFileTreeView->setSelected(mCurrentItem, true);
    return;
  }
  auto* const current = dynamic_cast<DigitalFileListViewItem*>(mDigitalFileTreeView->currentItem());
  if (current) {
    // Renaming is allowed anew on every click and taken back when the click hit the picture, so
    // only a click on the text can lead to a rename.
    current->setRenameDisabled(false);
    // Works out where the picture begins: one step for each level, one more if the root is
    // decorated, then the margin. With the column at 0, a depth of 1, steps of 20 and a margin of
    // 1 that is (1 + 1) * 20 + 1 = 41.
    int const left = mDigitalFileTreeView->header()->sectionPos(0) +
                     ((mDigitalFileTreeView->rootIsDecorated() ? 1 : 0) + row->depth()) *
                       mDigitalFileTreeView->treeStepSize() +
                     mDigitalFileTreeView->itemMargin();
    if (clickOnPixmap(row, position, left))
      current->setRenameDisabled(true);
  }
  setItem(mDigitalFileTreeView->currentItem());
}

void DigitalFileDlg::onListViewClicked(LegacyListViewItem* row, QPoint const& position, int)
{
  mDigitalFileListView->setSelectionMode(LegacyListView::Extended);
  if (!row)
    return;
  // The first click on a row just selects it. Only a click on a row already selected decides, by
  // picture or text, whether it may be renamed.
  if (!row->isSelected()) {
    mDigitalFileListView->setSelected(row, true);
    return;
  }
  if (auto* const item = dynamic_cast<DigitalFileListViewItem*>(row))
    item->setRenameDisabled(clickOnPixmap(row, position, mDigitalFileListView->itemRect(row).left()));
}

void DigitalFileDlg::onListViewCurrentChanged(LegacyListViewItem*) {}

uint32_t DigitalFileDlg::memberOption(char const* option, uint32_t defaultValue) const
{
  return VedureraZeraruv::GetUint32Option(db(), memberName(), option, defaultValue, nullptr);
}

void DigitalFileDlg::setMemberOption(char const* option, char const* value) const
{
  VedureraZeraruv::SetOption(db(), memberName(), option, value, nullptr);
}

void DigitalFileDlg::applySortOrder(uint32_t column, uint32_t order)
{
  // A stored column the list does not have sorts by the name.
  int const sortColumn = int(column) < mDigitalFileListView->columnCount() ? int(column) : 0;
  switch (order) {
  case DigitalFileTreeView::SortAscending:
  case DigitalFileTreeView::SortDescending:
    mDigitalFileListView->setSortOrder(DigitalFileTreeView::SortOrder(order));
    mDigitalFileListView->setSorting(sortColumn, order == DigitalFileTreeView::SortAscending);
    break;
  default:
    // Any other value means the custom order: a sort column of -1 switches sorting off, and the
    // items stay in the order in which they are supplied.
    mDigitalFileListView->setSortOrder(DigitalFileTreeView::SortCustom);
    mDigitalFileListView->setSorting(-1);
    break;
  }
}

void DigitalFileDlg::onListViewHeaderClicked(int column, int order)
{
  // Both values are stored at once, so the next window opened by this member starts with the same
  // sorting.
  VedureraZeraruv::SetOption(db(), memberName(), kSortColumn, uint32_t(column), nullptr);
  VedureraZeraruv::SetOption(db(), memberName(), kSortOrder, uint32_t(order), nullptr);
  // The custom order cannot be worked out from the columns, so the items are fetched again; for
  // the others the rows present are sorted in place.
  if (mDigitalFileListView->isCustomSortMode())
    invalidateDirCache(true, false);
  else
    mDigitalFileListView->sort();
}

// ---- Location box ----

int DigitalFileDlg::index(QComboBox* box, QString const& text)
{
  for (int i = 0; i < box->count(); ++i)
    if (box->itemText(i) == text)
      return i;
  return -1;
}

// Puts a path on top as the current entry and keeps each location once: with A, B, C in the box,
// adding B gives B, A, C.
void DigitalFileDlg::insertComboBoxItem(QComboBox* box, QString const& path)
{
  QString const shown = QString(path).replace(kBranchSeparator, kDisplaySeparator);
  int const present = index(box, shown);
  if (present >= 0)
    box->removeItem(present);
  box->insertItem(0, shown);
  box->setCurrentIndex(0);
  // Entries come in one at a time, so at most one is over the limit, and it is the oldest, at
  // index kMaxPath.
  if (box->count() > kMaxPath)
    box->removeItem(kMaxPath);
}

// Finds the tree row for a path as the box shows it, and hands back the path in the tree's own
// form through pathText if that is given. The text is tried as it is first, then part by part. For
// "R/A/B/C" with a folder named "A/B" under R: R is found, A is not, so B is joined to it, and C
// is then looked up below "A/B".
LegacyListViewItem* DigitalFileDlg::getItemByDisplayPath(QString const& displayPath, XString* pathText)
{
  if (LegacyListViewItem* const row = mDigitalFileTreeView->getItemByPath(displayPath)) {
    if (pathText)
      *pathText = utf8Bytes(displayPath).constData();
    return row;
  }
  QStringList const parts = displayPath.split(kDisplaySeparator);
  QStringList branches;
  for (int i = 0; i < parts.size(); ++i) {
    branches.append(parts[i]);
    LegacyListViewItem* row = mDigitalFileTreeView->getItemByPath(branches.join(kBranchSeparator));
    if (row && i == parts.size() - 1) {
      if (pathText)
        *pathText = utf8Bytes(branches.join(kBranchSeparator)).constData();
      return row;
    }
    if (row)
      continue;
    // The last part has no row and nothing follows that could complete its name; pathText is left
    // untouched.
    if (i + 1 >= parts.size())
      return nullptr;
    // A folder whose own name holds "/": the next part belongs to this branch.
    ++i;
    branches.last() += kDisplaySeparator + parts[i];
    if (i == parts.size() - 1) {
      QString const joined = branches.join(kBranchSeparator);
      // Written before the lookup, so the text can be filled in even when the row returned is
      // null.
      if (pathText)
        *pathText = utf8Bytes(joined).constData();
      return mDigitalFileTreeView->getItemByPath(joined);
    }
  }
  return nullptr;
}

// Stores the contact's ID on the first line and then one path a line, newest first, each ended by
// a line break, as in "12\nA\nB\n". selectFolderItem relies on this form.
void DigitalFileDlg::saveLocations()
{
  QString value = mContactID + QLatin1Char('\n');
  for (int i = 0; i < mLocationComboBox->count(); ++i) {
    XString path;
    // The paths are stored in the tree's form, which, unlike the displayed one, can be looked up
    // directly. An entry that no longer resolves may leave an empty line.
    getItemByDisplayPath(mLocationComboBox->itemText(i), &path);
    value += text(path) + QLatin1Char('\n');
  }
  setMemberOption(kRecentLocations, value.toLatin1().constData());
}

LegacyListViewItem* DigitalFileDlg::selectFolderItem()
{
  QString const value = QString::fromLatin1(
    VedureraZeraruv::GetXStringOption(db(), memberName(), kRecentLocations, nullptr, nullptr).getConst());
  QStringList const lines = value.split(QLatin1Char('\n'));
  LegacyListViewItem* row = nullptr;
  // The first line must name this contact, because the option is kept per member and may hold the
  // locations of another contact's file.
  if (lines.size() > 1 && lines[0] == mContactID && value.startsWith(mRootPath)) {
    // Every line ends in a break, so "12\nA\nB\n" has three and the last path is at index 2. The
    // loop runs backwards because each insertion goes on top: B first, then A, which leaves A
    // current again.
    int const last = int(value.count(QLatin1Char('\n'))) - 1;
    for (int i = last; i >= 1; --i)
      insertComboBoxItem(mLocationComboBox, lines[i]);
    row = mDigitalFileTreeView->getItemByPath(lines[1]);
    if (row)
      mLocationPushButton->setEnabled(lines[1].contains(kBranchSeparator));
  }
  // Nothing usable was stored, or the folder is gone: the first row of the tree is taken, and an
  // empty tree gives null.
  if (!row) {
    row = mDigitalFileTreeView->firstChild();
    if (!row)
      return nullptr;
    insertComboBoxItem(mLocationComboBox, mDigitalFileTreeView->getFullPath(row));
  }
  mDigitalFileListView->setParentItem(row);
  mCurrentItem = row;
  // The list's parent and mCurrentItem are set above, so the selection is made silently and no
  // handler repeats the work.
  QSignalBlocker const quiet(mDigitalFileTreeView);
  mDigitalFileTreeView->setSelected(row, true);
  mDigitalFileTreeView->ensureItemVisible(row);
  mDigitalFileTreeView->setCurrentItem(row);
  return row;
}

void DigitalFileDlg::onComboBoxActivated(QString const& displayPath)
{
  if (displayPath.isEmpty())
    return;
  XString path;
  if (LegacyListViewItem* const row = getItemByDisplayPath(displayPath, &path)) {
    mDigitalFileTreeView->setFocus();
    // Signals are not blocked here, unlike in selectFolderItem: the change of folder is meant to
    // reach the tree's handlers. The old selection is cleared first, so that one folder remains
    // selected.
    mDigitalFileTreeView->clearSelection();
    mDigitalFileTreeView->setSelected(row, true);
    mDigitalFileTreeView->setCurrentItem(row);
    mDigitalFileTreeView->ensureItemVisible(row);
    mDigitalFileListView->setParentItem(mDigitalFileTreeView->currentItem());
    saveLocations();
    mLocationPushButton->setEnabled(text(path).contains(kBranchSeparator));
  } else {
    ModalQuestion::Box(QMessageBox::Information, this, tr("Error"),
                       tr("The specified path doesn't exist. Please specify a different path."));
    // The partial path text a miss may leave names no folder to go up from.
    mLocationPushButton->setEnabled(false);
  }
}

void DigitalFileDlg::onLocationButtonClicked()
{
  QString display = mLocationComboBox->currentText();
  XString resolved;
  // The path is needed in the tree's form, as a "/" within a folder's name must not be taken for a
  // step up.
  getItemByDisplayPath(display, &resolved);
  QString path = text(resolved);
  int const cut = path.lastIndexOf(kBranchSeparator);
  if (cut < 0)
    return;
  // Both forms have the same length, since one character replaces another, so one position cuts
  // both: "Files/Letters" is cut at 5 and leaves "Files".
  path.truncate(cut);
  display.truncate(cut);
  insertComboBoxItem(mLocationComboBox, path);
  // Takes the displayed form and does the selecting, just as if the user had picked the entry.
  onComboBoxActivated(display);
}
