#pragma once
// DigitalFileDlg: the document manager window. It browses one contact's digital file: the folder
// tree on the left, the items of the current folder on the right, the location box above them.
// Its directory cache fetches on the dispatcher's task and only posts events (1003 new data, 1000
// a failed fetch); the window adopts the data on the GUI thread. Callbacks of other threads only
// post events too, and every callback the window adds goes before it does.
//
// Custom events: 1000 an error to show, 1001 the account status changed, 1002 the date format
// changed, 1003 new data of the cache, 1004 the member's padlocks changed. While a row of either
// view is being renamed, refreshes wait (mUpdatePending) and run when the rename is cancelled.
#include "documents/window/DigitalFileDlgBase.h"
#include "documents/window/DigitalFileTreeView.h"

// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/xcptref.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/Padlock.h"
#include "utility/CallBack.h"
#include "utility/XString.h"
#endif

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

class CompiledPadlocksCollection;
class Contact;
class ContactNote;
class DigitalFileAPI;
class DigitalFileListViewItem;
class DigitalFileToolTip;
class LegacyItemRef;
class MeatRack;
class PadlockAction;
class QClipboard;
class QComboBox;
class QMenu;
class QtAction;
class QtCommand;
class XException;
class QtCommandHistory;
class QtDigitalDirCache;
class SmartManager;
class XStringList;

class DigitalFileDlg : public DigitalFileDlgBase
{
  Q_OBJECT

public:
  // A project folder open in an editable window: contact, project name (the tree's root row) and
  // the project folder's root path.
  class ProjectInfo
  {
  public:
    ProjectInfo() = default;
    ProjectInfo(QString const& contactID, QString const& name, QString const& rootPath);
    virtual ~ProjectInfo();
    bool operator==(ProjectInfo const& other) const;

    QString mContactID;
    QString mName;
    QString mRootPath;

    // Set by the workflow skill set: projects' folders may be edited.
    static bool MallowProjectEditing;
  };

  static constexpr int kMaxPath = 5;
  static char const* const kRecentLocations;
  static char const* const kSortColumn;
  static char const* const kSortOrder;
  static char const* const kFileSelectionPath;
  // Contact IDs whose whole file is open in an editable window.
  static QStringList MopeningContacts;
  static QList<ProjectInfo> MopeningProjects;

  using OwnerMethod = void (XObject::*)(void const*);

  // contact: owned by the window from now on; null shows no file (contact ID "0").
  DigitalFileDlg(QString const& rootPath, xcptref<Contact> contact, QWidget* parent = nullptr,
                 char const* name = nullptr, Qt::WindowFlags flags = {}, bool readOnlyFolders = false,
                 bool editable = true, void* owner = nullptr, OwnerMethod ownerMethod = nullptr,
                 char const* ancestorName = nullptr);
  // contactID: null or "0" shows no file.
  DigitalFileDlg(QString const& rootPath, QString const& contactID, QWidget* parent = nullptr,
                 char const* name = nullptr, Qt::WindowFlags flags = {}, bool readOnlyFolders = false,
                 bool editable = true, void* owner = nullptr, OwnerMethod ownerMethod = nullptr,
                 char const* ancestorName = nullptr);
  ~DigitalFileDlg() override;

  // An editable window for the contact's file filling parent (a layout of its own, no status bar).
  static DigitalFileDlg* AddDigitalFileDlg(QString const& rootPath, QWidget* parent, xcptref<Contact> contact);

  // Switches to another file. The old file stays shown until the new contact is known; a failed
  // fetch of the contact shows its error and leaves the window as it was. Contact ID "0" (or
  // empty) empties the window and fetches nothing.
  void loadDigitalFiles(QString const& rootPath, QString const& contactID);
  void loadDigitalFiles(QString const& rootPath, xcptref<Contact> contact);
  void loadDigitalFiles(QString const& rootPath, QString const& contactID, xcptref<Contact> contact);

  void allowUpdate(bool allow);
  // argument: an XString with a contact ID; posts a refresh when it is this window's.
  void updateGUI(void const* argument);
  QString getContactID() const;
  QString getRootPath() const;
  void setRootPath(QString const& rootPath);
  void setProjectRootPath(QString const& path);
  void setRootItemName(QString const& name);
  LegacyListViewItem* getItem() const;
  void setItem(LegacyListViewItem* row);
  DigitalFileTreeView* getFileTreeView() const;
  DigitalFileTreeView* getFileListView() const;
  QToolBar* getToolBar() const;
  DigitalFileAPI* getServer() const;
  bool isDigitalFilesContact() const;
  static bool isLocationValid(char const* contactID, char const* rootPath);
  xcptref<Contact> getContact() const;

  // ---- Location box ----
  // The first entry whose text equals text, or -1.
  static int index(QComboBox* box, QString const& text);
  // Puts the location (a path text or a display path) at the top of the box.
  void insertComboBoxItem(QComboBox* box, QString const& path);
  // The tree row of a display path ("/" between names, a name may hold "/"); its path text goes
  // to pathText when that is not null. Null when no row matches.
  LegacyListViewItem* getItemByDisplayPath(QString const& displayPath, XString* pathText);
  // Stores the box under "RecentLocations".
  void saveLocations();

  virtual void updateLists();

  // ---- Rights, padlocks, opening, printing and scanning ----
  // The member's rights on what carries `padlocks` (a collection whose children are named by
  // padlock IDs; null or empty: nothing restricts). Every padlock must grant the right: its
  // compiled rights word, with the rights its keys give the digital file's contact when
  // digitalFilesContact is set. A padlock without an entry in `compiled` (or a null `compiled`)
  // grants nothing. A type that names no right (3) is always granted. `compiled` is not changed.
  static bool HasRight(Padlock::RightType type, xcptref<SmartObject> padlocks, MeatRack* compiled,
                       bool digitalFilesContact);
  static bool HasAdminRight(xcptref<SmartObject> padlocks, MeatRack* compiled, bool digitalFilesContact);
  static bool HasVisibleRight(xcptref<SmartObject> padlocks, MeatRack* compiled, bool digitalFilesContact);
  static bool HasReadRight(xcptref<SmartObject> padlocks, MeatRack* compiled, bool digitalFilesContact);
  static bool HasEditRight(xcptref<SmartObject> padlocks, MeatRack* compiled, bool digitalFilesContact);
  static bool HasAddRight(xcptref<SmartObject> padlocks, MeatRack* compiled, bool digitalFilesContact);
  // False, after the "Encryption key required" box, when a move between the folders needs the
  // member's encryption key and it is absent.
  static bool VerifyKeyNeeds(DigitalFilePath const& from, DigitalFilePath const& to);

  // A new unlinked collection of the padlocks on the row and on every row above it, each once.
  xcptref<SmartObject> buildPadlockCollectionFor(DigitalFileListViewItem* row);
  // Breaks up a padlock collection made for one test, leaving the padlocks it linked alone.
  static void DropCollection(xcptref<SmartObject> const& collection);

  // The focused view's read-only rule for the row; false without a row or a focused view.
  bool isReadOnlyItem(DigitalFileListViewItem* row);
  // ---- Embedding in the document manager page ----
  // Hides the insert-form button and takes the contact's own commands (note, e-mail, client site,
  // project, undo, redo, print) off the tools bar.
  void removeContactActions();
  // The pictures of the insert action in its form and item modes and of the new-folder action in
  // its folder mode.
  // Tool-bar actions that do not apply inside the template editor (and the new-folder action when
  // alsoNewFolder) or inside a project's window.
  void removeActionForNewTemplates(bool alsoNewFolder);
  void removeActionForProject();
  void setInsertFormImage(char const* image);
  void setNewFolderImage(char const* image);
  QString getInsertFormImage() const { return mInsertFormImage; }
  QString getNewFolderImage() const { return mNewFolderImage; }

  // ---- The contact's private client site ----
  // The text of the preference check box of the invitation's send window.
  static char const* const kEmailPreferenceMsg;
  // The HTML invitation to the private client site, signed with the member's names: the site's
  // address names the recipient member when one is given (also an empty one).
  static XString GetPrivateClientSiteInstructions(SmartManager& db, char const* recipientMember,
                                                  char const* recipientFirstName);

signals:
  // Passes on the label changes made in the contact note editors that the window opens.
  void stickyLabelChanged(QColor colour, bool colourChanged);

signals:
  void foldersLoaded();

public slots:
  bool event(QEvent* event) override;
  void onComboBoxActivated(QString const& text) override;
  void onLocationButtonClicked() override;
  void onDFTCurrentChanged(LegacyListViewItem* row) override;
  void onTreeViewClicked(LegacyListViewItem* row, QPoint const& position, int column) override;
  void onTreeViewExpanded(LegacyListViewItem* row) override;
  void onListViewClicked(LegacyListViewItem* row, QPoint const& position, int column) override;
  void onListViewCurrentChanged(LegacyListViewItem* row) override;
  virtual void onListViewHeaderClicked(int column, int order);
  virtual void onItemRenameCancelled(DigitalFileListViewItem* row, DigitalFileTreeView* view,
                                     DigitalFileListViewItem* parentRow);
  // The tools bar's buttons get big pictures with text labels, or small pictures alone, as the
  // member's big-toolbar option says.
  virtual void updateBigToolbar();

  // ---- Rights, padlocks, opening, printing and scanning ----
  virtual void updatePadlockOptions();
  virtual void onPadlockActionToggled(PadlockAction* action, bool on);
  void onApplyPadlockClicked() override;
  void onEditPadlockToggled() override;
  virtual void editPadlocks();
  virtual void removeAllPadlocks();
  void onListViewDoubleClicked(LegacyListViewItem* row) override;
  virtual void onOpen();
  void digitalFileTreeViewDoubleClicked(LegacyListViewItem* row) override;
  void onPrintClicked() override;
  void onScanClicked() override;
  virtual void storeScan(XStringList& pages);
  void onChangeScannerClicked() override;
  void onProperties() override;
  void accessLogActivated() override;

protected:
  void keyPressEvent(QKeyEvent* event) override;

  void init();
  void initialize();
  // The menus, tool buttons and tools bar of an editable window.
  void makeCommandSurfaces();
  // The button shows the first template of the folder's kind (forms for DigitalItem::kForms,
  // documents otherwise), which path then names; without templates it keeps its default.
  void initToolButton(QToolButton* button, DigitalFilePath& path, char const* folder);
  void initDirCache();
  void deleteDirCache();
  void invalidateDirCache(bool itemListChanged, bool foldersChanged);
  void updateListsFromCache();
  void selectRootTreeItem();
  // The root folder's row (the row after the trash when the trash comes first); null when empty.
  LegacyListViewItem* rootTreeItem() const;
  // Makes the row of the folder whose items the cache lists the tree's current and only
  // selected one; false when that folder is gone and the root row took its place.
  bool selectListedFolder();
  // The folder's path goes to the top of the location box and into the history; the up button
  // follows it.
  void showLocation(QString const& path);
  // Refills the box from "RecentLocations" and selects the stored folder; the selected row.
  LegacyListViewItem* selectFolderItem();

  // Callbacks: they may run on other threads and only post an event.
  void checkAccountStatus(void const*);
  void onDateFormatChanged(void const*);
  void updateGUIonPadlocksChanged(void const*);
  // On the thread that changed the connection: queues a refetch, touching no widget.
  void onConnectAttribsChanged(void const*);

  // ---- Clipboard, drops, undo, delete and trash ----
public:
  // Asks the question that fits the selection and deletes: rows of the trash for good, anything
  // else into the trash as an undoable command (project folders for good, not undoable).
  void confirmDelete(QStringList& paths, bool inTrash, bool allFolders, bool projects, QStringList& binIDs,
                     DigitalFileListViewItem* treeItem);

public slots:
  void onCutClicked() override;
  void onCopyClicked() override;
  void onCopyAsSharedClicked() override;
  void onPasteClicked() override;
  void onUndoClicked() override;
  void onRedoClicked() override;
  void onDeleteClicked() override;
  // The views' drops; the list's header already names the kind of the drop.
  virtual void onDragCopy(QStringList& list, QString& target);
  virtual void onDragMove(QStringList& list, QString& target);
  virtual void onDragShare(QStringList& list, QString& target);
  virtual void emptyTrashCan();
  virtual void restoreTrashItem();
  virtual void updateUndoRedo(bool undoAvailable, bool redoAvailable, QString const& undoText,
                              QString const& redoText);
  // The main window's Edit, Cut, Copy, Paste, Undo and Redo: they act here while one of the views
  // has the focus.
  virtual void onEditCut();
  virtual void onEditCopy();
  virtual void onEditPaste();
  virtual void onEditUndo();
  virtual void onEditRedo();

protected:
  // The history, the views' drop signals and the trash menus' actions.
  void initTransfer();
  // Inside the main window its Edit menu owns Ctrl+X, Ctrl+C and Ctrl+V and hands them to the
  // page whose view has the focus: this window's own actions give up those keys, and the main
  // window's Cut and Copy follow this window's while one of its views has the focus.
  void followMainWindowEditCommands();
  void reportEditCommands();
  bool viewHasFocus() const;
  // The main window's Edit command: the page's own, while one of its views has the focus and it
  // is enabled.
  void actOnFocusedView(QAction const& action, void (DigitalFileDlg::*command)());
  // The selected rows of the focused view go on the clipboard with this window's contact and the
  // kind; without such rows the clipboard keeps what it held.
  void setClipboardData(DigitalFileTreeView::ClipboardType kind);
  // The first of the paths that stands on the clipboard in a list of this contact; empty if none.
  QString itemOnClipboard(QStringList const& paths);
  // Runs the list's move, copy or share into the target folder as one undoable command.
  void dragDrop(QStringList& list, QString& target);

private:
  // The selected rows' paths for the clipboard, in row order; empty when nothing may go there.
  QStringList selectedTransferPaths();
  // Runs a command and keeps it in the history; a failure is shown and the command dropped.
  bool runCommand(QtCommand* command, bool keep);
  // A failed operation in a critical box "Error" without parent.
  static void showError(XException const& failure);
  QtCommandHistory* mCommandHistory = nullptr;
  // The main window whose Edit menu hands its commands here; null for a window that stands alone.
  QPointer<QObject> mMainWindow;
  bool mReportedEditCommands = false;

  // ---- Command state and context menu ----
public:
  // Shows the window and brings its commands in step.
  void show();
  // Only in the active window: the view that had the focus gets it back, and the commands follow.
  void setCmdUI();
  // Remembers whether the list or the tree had the focus.
  void saveFocusWidget();
  // Whether view is the one the member works in: it holds the focus within this window, also
  // while another window (a progress box, the scan editor) is in front.
  bool holdsFocus(QWidget const* view) const;

public slots:
  // Every command's enabled state, and the modes of the insert and new-folder actions, from the
  // focused view's selection, the folder kinds, the member's rights and the clipboard.
  virtual void updateCmdUI();
  // The counts and sizes of the list's selected rows in the status bar.
  void onListViewSelectionChanged() override;
  void onContextMenuRequested(LegacyListViewItem* row, QPoint const& position, int column) override;
  // The context menu's highlighted entry: tells the submenus whether they open from it.
  virtual void onPopupMenuHighlighted(QAction* action);
  // Chooses files and imports them into the folder the list shows.
  virtual void onInsertFileClicked();

protected:
  // Paste follows the clipboard's transfer list and the target: the right-clicked row, else the
  // tree's selected folder.
  void updatePasteUI();
  // The master-file entry for the right-clicked document.
  void updateMasterActionUI();
  void updateTreeViewTooltip();
  // "2 folders & 1 item selected; 1,500 bytes"; empty when no selected row has an object.
  QString selectionNote() const;

private:
  struct FolderKinds;
  struct ListSelection;
  // The kinds the focused view's selection shows; a contacts folder also turns the template
  // buttons off.
  FolderKinds scanFolderKinds(DigitalFileListViewItem* current, DigitalFileListViewItem* firstSelected,
                              bool& templates);
  // One walk over the list's selected rows in their order, reading each row's object once: with
  // counting, the status note's counts and sizes of them all; with scanFrom (the first selected
  // row), the kind scan of the list's selection, which ends at the first row that decides it.
  ListSelection walkListSelection(DigitalFileListViewItem* scanFrom, bool counting) const;
  // The status note of a counting walk.
  static QString SelectionNote(ListSelection const& selection);
  // Connects the insert action to the command the shown folder calls for and labels it.
  void setInsertMode(QString const& folder, unsigned long rows, bool vendorLocked, bool& newContactNote,
                     bool& newFolder);
  void setNewFolderMode(QString const& folder, bool& newFolder);
  // The member's read right on the private client site folder; false without that folder.
  bool privateClientSiteReadable();

  QWidget* mFocusView = nullptr;
  // While the selection handler runs updateCmdUI: its walk over the list's selection, which the
  // kind scan takes instead of walking again.
  ListSelection const* mWalkedSelection = nullptr;
  DigitalFileToolTip* mTreeToolTip = nullptr;
  // True while the context menu is open with "&New" or "&Insert Form..." highlighted.
  bool mNewMenuInContext = false;
  bool mInsertFormMenuInContext = false;

  // ---- Renaming and reordering ----
public slots:
  // Starts the edit of the right-clicked row's name.
  virtual void onRename();
  void onListViewItemRenamed(LegacyListViewItem* row, int column, QString const& text) override;
  void onTreeViewItemRenamed(LegacyListViewItem* row, int column, QString const& text) override;
  // Stores the documents' order of a list in the member's own order.
  virtual void onItemReordered();

protected:
  // Renames on the server as an undoable command; a refused name goes back to the row.
  void renameDigitalFile(QString const& oldPath, QString const& newPath, DigitalFileListViewItem* row);

protected:
  // ---- Rights, padlocks, opening, printing and scanning ----
  // Replaces the window's copy of the member's compiled padlocks with a fresh one.
  void recompilePadlocks();
  // The scanned pages through the virtual PDF printer; the page whose image does not load is
  // deleted and its failure thrown on.
  void handleEncryptionKeyScan(XStringList& imageFiles);
  void updatePadlockButtonUI();
  // Opens a list row: a project folder in the host, another folder in the tree, a document in
  // its program when the member may read it.
  virtual void openItem(LegacyListViewItem* row);
  void addToOpeningList();
  void removeFromOpeningList();
  // A plain folder row's picture; predefined, project, contact, form and module folders keep theirs.
  void updateFolderIcon(DigitalFileListViewItem* row, char const* image);

private:
  bool isRenaming() const;
  // The member's option of the workflow module, under the member's name and no branch.
  uint32_t memberOption(char const* option, uint32_t defaultValue) const;
  void setMemberOption(char const* option, char const* value) const;
  void applySortOrder(uint32_t column, uint32_t order);
  // The click at a global position falls on the row's column-0 picture starting at left.
  bool clickOnPixmap(LegacyListViewItem* row, QPoint const& position, int left) const;
  void clearViews();
  // The folder of the new-document templates, as a path text.
  static QByteArray newItemsFolder();

  bool mEditable;
  bool mUpdateAllowed = true;
  QMenu* mScannerMenu = nullptr;
  QClipboard* mClipboard = nullptr;
  QString mContactID;
  xcptref<Contact> mContact;
  LegacyListViewItem* mCurrentItem = nullptr;
  XString mAncestorName;
  QtDigitalDirCache* mDirCache = nullptr;
  DigitalFilePath mInsertFormPath;
  QMenu* mInsertFormMenu = nullptr;
  // "&Insert Form..." in the context menu.
  QAction* mInsertFormMenuAction = nullptr;
  QToolButton* mInsertFormButton = nullptr;
  bool mFocusListOnUpdate = true;
  LegacyListViewItem* mContextItem = nullptr;
  bool mNewFolderPending = false;
  QToolButton* mNewItemButton = nullptr;
  QMenu* mNewItemMenu = nullptr;
  // "&New" in the context menu.
  QAction* mNewMenuAction = nullptr;
  DigitalFilePath mNewItemPath;
  QAction* mOpenAction = nullptr;
  QMenu* mContextMenu = nullptr;
  QAction* mRenameAction = nullptr;
  QString mRootPath;
  QMenu* mPadlockMenu = nullptr;
  bool mReadOnlyFolders;
  DigitalFileAPI* mServer = nullptr;
  DigitalFileToolTip* mListToolTip = nullptr;
  QMenu* mTrashMenu = nullptr;
  QMenu* mTrashItemMenu = nullptr;
  bool mUpdatePending = false;
  // The tree path of the folder whose items the cache lists; empty for the root folder.
  QString mListedPath;
  CallBack mOwnerCallback;
  bool mAccountCallbackAdded = false;

  // ---- Rights, padlocks, opening, printing and scanning ----
  // Whether the row (compared by address only, so it may be gone) is one of the view's.
  static bool IsRowOf(DigitalFileTreeView* view, LegacyListViewItem const* row);
  // The view's first selected row from the top; null when none is.
  static LegacyListViewItem* FirstSelected(DigitalFileTreeView* view);
  // The rights level of a project folder for the host's project editor; -1 for none.
  int projectAccessLevel(DigitalFileListViewItem* row);
  // The host opens the project at the member's level.
  void openProject(DigitalFileListViewItem* row);
  // The folder's tree twin of a folder row of the list, opened in the tree.
  void openFolderInTree(LegacyListViewItem* row);
  void openDocument(DigitalFileListViewItem* row);
  // The paths the padlock applies to: the tree's selected folder or the list's selected folders;
  // false when a document is among them.
  bool padlockTargets(QList<QString>& paths);
  // Opens the padlock editor for the folder path (null: for the padlocks only).
  void runPadlockEditor(QString const& folderPath, xcptref<SmartObject> appliedPadlocks, QString const& contactID);

  bool mApplyPadlockOnClick = true;
  CompiledPadlocksCollection* mCompiledPadlocks = nullptr;
  xcptref<SmartObject> mPadlockQuery;
  xcptref<SmartObject> mAvailablePadlocks;
  xcptref<SmartObject> mCurrentPadlock;
  QList<PadlockAction*> mPadlockActions;
  QString mContactNoteLock;
  // What this window put in the opening lists; empty when nothing.
  QString mOpeningEntry;
  ProjectInfo mOpeningProject;
  // Embedding in the document manager page.
  QString mInsertFormImage = QStringLiteral("insertForm.png");
  QString mNewFolderImage = QStringLiteral("newFolder.png");

  // ---- New items, forms and templates ----
public slots:
  // Refill the two submenus from the template summaries each time they open.
  virtual void onNewSubMenuAboutToShow();
  virtual void onInsertFormSubMenuAboutToShow();
  // A template chosen from a submenu also becomes its tool button's.
  virtual void onNewItemActionActivated(QtAction* action);
  virtual void onInsertFormActionActivated(QtAction* action);
  virtual void onNewItemClicked();
  virtual void onInsertFormToolButtonClicked();
  // Forms chosen on disk are imported into the listed folder.
  void onInsertFormClicked() override;
  // A row "New Folder" to be named; naming it creates the folder.
  void onNewFolderClicked() override;
  virtual void onEditNewTemplatesActivated();
  virtual void onEditFormTemplatesActivated();

private:
  void connectNewItemCommands();
  // The folder the list shows, of the shown contact, without item name.
  DigitalFilePath listedFolderTarget() const;
  // The window is itself the template editor of the folder.
  bool isTemplateEditorOf(QByteArray const& folder) const;
  // One action per child of the summaries, each announcing itself to the slot.
  void addTemplateActions(QMenu* menu, xcptref<SmartObject> const& summaries, void (DigitalFileDlg::*slot)(QtAction*));
  void addEditAction(QMenu* menu, void (DigitalFileDlg::*slot)());
  // Opens the dialog naming a new item made from the template in the listed folder.
  void newItemFrom(DigitalFilePath const& templatePath, bool share);
  void runTemplateEditor(QByteArray const& folder, QString const& caption);
  // Creates the folder the pending row was named for; a refused name opens the editor again.
  void createPendingFolder(QString const& path, DigitalFileListViewItem* row);
  // A pending new folder's row whose name was refused is named again: it is never left unnamed.
  void renameAgainIfPending(LegacyItemRef const& row, int column);
  // The row, where it still is, takes its old name back and is named again.
  void renameAgain(LegacyItemRef const& row, int column, QString const& oldName);
  // A name taken beside the row, empty, or holding a character no name may hold: the member is
  // told, the row gets its old name back, and true.
  bool refuseName(DigitalFileListViewItem* row, int column, QString const& text, QString const& oldName, bool taken);
  // The typed name as an item is stored under (DigitalFileCommand::ItemName), which the row then shows.
  static QString StoredName(DigitalFileListViewItem* row, int column, QString const& typed);
  // ---- Export to disk ----
public slots:
  // Exports the tree's selected folder, or else the list's selected rows, into a directory the
  // member chooses, each through its own progress dialog.
  void onExportClicked() override;
  // ---- Choosers built on the window ----
public:
  // The window was made as a chooser (its folders read-only).
  bool isSelectOnly() const { return mReadOnlyFolders; }
  // Whether the next refresh of the item list gives it the keyboard focus.
  void setFocusListOnUpdate(bool focus) { mFocusListOnUpdate = focus; }
  // ---- Contacts, contact notes and e-mail ----
public:
  // Stores the note under its short description in the folder (a new note in the contact notes
  // and shared into the folder); a taken name makes the next try " (2)", " (3)" and so on, at most
  // 100 names. True when the note was stored.
  static bool UpdateContactNote(char const* contactID, char const* folderPath, xcptref<ContactNote> note,
                                bool isNew, QString& oldPath, DigitalFileTreeView* treeView);
  static void UnlockContactNote(QString const& name, char const* contactID, char const* folderPath);
  // A related contact in the tree's selected folder.
  void addContact(xcptref<Contact> contact);
  bool updateContactNote(xcptref<ContactNote> note, bool isNew);
  void unlockContactNote(QString const& name);

public slots:
  void onNewContactNoteClicked() override;
  void onNewRelatedContactClicked() override;
  virtual void onContactSelected(xcptref<SmartObject> const& selection);
  void onNewEmailClicked() override;
  void onPrivateClientSiteClicked() override;
  void onStartProjectClicked() override;
  void onMasterActionActivated() override;

private:
  // The smart path of the tree's selected folder; empty without one.
  QString selectedFolderPath() const;
};
