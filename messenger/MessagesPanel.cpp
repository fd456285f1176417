/*
 * Drives a panel with a folder tree and a table of messages, both filled from the outbox's store.
 * Choosing a tree row sets mCurrentPath, and listing, deleting, filing, importing and renaming
 * then work from that path, so it must be right before the table is filled. Store changes run in
 * short transactions, and rows are removed or relabelled only according to what the store reports.
 * The optional read panel follows mSelectedMessage and has to let go of a row before that row is
 * deleted. mIgnoreSelection, mHoldUpdate and the two new-folder flags stop selection changes made
 * by the code from being handled like the user's.
 */
#include "messenger/MessagesPanel.h"

#include "assistanthost/StartWizardDlg.h"
#include "controls/LegacyItemRef.h"
#include "controls/QtAVevent.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtObjectFinder.h"
#include "messenger/ChatDlgs.h"
#include "messenger/ChatWnd.h"
#include "messenger/FindMessagesDlg.h"
#include "messenger/FoldersDlg.h"
#include "messenger/FoldersListView.h"
#include "messenger/MessengerHelp.h"
#include "objectwidgets/SmartListView.h"
#include "messenger/MessengerPageEvent.h"
#include "messenger/MsgListView.h"
#include "messenger/MsgrSettingsDlg.h"
#include "messenger/ReadPanel.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "objects/services/SmartVFSItem.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "session/Message.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/VeskmainWindow.h"
#include "skillsdk/Vesksplitter.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

#include <QApplication>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QWhatsThis>


namespace
{
// Folder-type bits of the top-level folders.
constexpr uint32_t kNoDelete = 1;
constexpr uint32_t kNoSubFolder = 2;
constexpr uint32_t kNoExport = 4;
constexpr uint32_t kNoImport = 8;

// Store text is read as UTF-8, the counterpart of the toUtf8() calls that put typed folder names
// into paths.
QString ToQString(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

// The type is checked before the reference is narrowed, so a null object and an object that is no
// Message both give null. Callers test the result before using it.
xcptref<Message> MessageOf(xcptref<SmartObject> const& object)
{
  if (!object || !object->isDerivedFrom(Message::GetType()))
    return nullptr;
  return xcptref<Message>(object);
}

} // namespace

// readPanel may be null: each use of it in the panel is guarded, and the table then works without
// a reader.
MessagesPanel::MessagesPanel(SmartManager& db, char const* memberName, ReadPanel* readPanel, QWidget* messengerPage,
                             char const* name, Qt::WindowFlags flags)
  : MessagesPanelBase(messengerPage, name, flags)
  , mDB(db)
  , mMemberName(memberName)
  , mMessengerPage(messengerPage)
  , mReadPanel(readPanel)
{
  initialize();
}

// The callbacks registered in initialize() hold this panel's address, so they are withdrawn here;
// one firing later would call into a destroyed object.
MessagesPanel::~MessagesPanel()
{
  FindMessagesDlg::MmessagesFoundCB.nullify();
  Vesksplitter::SaveSplitterSettings(mMessagesPanelSplitter);
  // The menus were created without a parent, so Qt does not delete them with the panel. The
  // panel's actions shown in them are not owned by the menus and survive these deletes.
  delete mFolderMenu;
  delete mMessageMenu;
  delete mTrashMenu;
  delete mTrashItemMenu;
  StartWizardDlg::MwizardEnabled.removeFor(this);
  // The outbox can be gone before the panel; its callbacks are withdrawn only while an instance
  // exists.
  if (Outbox::IsInstantiated())
    Outbox::Get().removeCallbacksFor(static_cast<XObject*>(this));
  delete mFolders;
}

void MessagesPanel::initialize()
{
  if (mReadPanel)
    mReadPanel->setMessagesPanel(this);
  mMsgTable->mDragSource = true;
  mMsgTable->mAnnounceSeen = true;
  mMsgFolderTree->mDropTarget = true;
  mIgnoreSelection = false;
  // Needed before the first folder load: loadMsgFolders() and the tree's selection handler both go
  // through mFolders.
  mFolders = new FoldersListView(mMsgFolderTree);

  mTrashMenu = new QMenu();
  QAction* const empty = mTrashMenu->addAction(tr("Empty &Trash Can"), this, &MessagesPanel::emptyTrashCan);
  empty->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  mTrashItemMenu = new QMenu();
  // The menus share their action objects with the tool bar, so one setEnabled() call in the
  // enabling methods changes a command in both places.
  mTrashItemMenu->addAction(mRestore);
  mTrashItemMenu->addAction(mDeleteButton);
  mMessageMenu = new QMenu();
  mMessageMenu->addAction(mSaveButton);
  mMessageMenu->addAction(mDeleteButton);
  mMessageMenu->addSeparator();
  mMessageMenu->addAction(mStartWizardAction);
  mFolderMenu = new QMenu();
  mFolderMenu->addAction(mNewFolderButton);
  mFolderMenu->addAction(mOpenButton);
  mFolderMenu->addSeparator();
  mFolderMenu->addAction(mImportButton);
  mFolderMenu->addAction(mExportButton);
  mFolderMenu->addSeparator();
  mFolderMenu->addAction(mStartWizardAction);

  connect(mMsgTable, &MsgListView::deleteKeyPresed, this, &MessagesPanel::deleteKeyPressed);
  connect(mMsgFolderTree, &MsgListView::needRefresh, this, &MessagesPanel::refreshRequested);
  connect(mMsgFolderTree, &MsgListView::itemsMoved, this, &MessagesPanel::itemsMoved);
  loadMsgFolders();
  if (!mMsgTable->isCustomSorting())
    mMsgTable->setSorting(0, false);
  enableWidgets();
  // Registered only after the tree and the folders object are set up, because messagesFound() may
  // refill the table straight away.
  FindMessagesDlg::MmessagesFoundCB.setCallBack(this, static_cast<CallBack::Method>(&MessagesPanel::messagesFound),
                                                nullptr);
  for (int column = 0; column < 4; ++column)
    mMsgTable->setColumnWidthMode(column, LegacyListView::Manual);
  Vesksplitter::LoadSplitterSettings(mMessagesPanelSplitter, -1, -1);
  // The cast must match the one in the destructor: with several base classes, a pointer to another
  // base can have a different address and the removal would not find this entry.
  Outbox::Get().addFolderAddedCB(static_cast<XObject*>(this), static_cast<CallBack::Method>(&MessagesPanel::handleFolderAddedCB));
  StartWizardDlg::MwizardEnabled.add(this, static_cast<CallBack::Method>(&MessagesPanel::wizardEnabled), nullptr);
  // From here on, choosing a folder fills the table from within the selection handler.
  mHoldUpdate = false;
}

// Receives the event posted by handleFolderAddedCB(). The folder names it carries are not read:
// its arrival alone causes a full reload that also refills the table. The event still goes on to
// the base class.
bool MessagesPanel::event(QEvent* event)
{
  if (int(event->type()) == kFolderAddedEvent)
    loadDigitalFoldersInternal(true);
  return QMainWindow::event(event);
}

// Runs on the thread that added the folder: the tree is reloaded on the GUI thread.
void MessagesPanel::handleFolderAddedCB(void const* data)
{
  // Allocated on the heap because postEvent() takes ownership and deletes the event after
  // delivery. The data may be null, in which case the event goes out without the attribute.
  auto* const added = new QtAVevent(kFolderAddedEvent);
  if (data)
    added->setAttributeValue("Folders", static_cast<char const*>(data));
  QCoreApplication::postEvent(this, added);
}

// A finished search matters only while its results folder is on show; otherwise the results are
// read when that folder is chosen.
void MessagesPanel::messagesFound(void const*)
{
  if (showsFolder(Messenger::kSearchResults))
    updateGUI();
}

// The wizard command takes its state from a static flag of the dialog, so a change of that flag
// means enabling the message commands again.
void MessagesPanel::wizardEnabled(void const*)
{
  enableWidgetsForMessages();
}

// Compares the whole path, so a subfolder that happens to carry the name of a top-level folder
// does not match.
bool MessagesPanel::showsFolder(char const* name) const
{
  return mCurrentPath == name;
}

// Builds the store path from the object's own name rather than the text shown in the row. It is
// valid only for rows of the table as filled for mCurrentPath.
SmartPath MessagesPanel::itemPath(LegacyListViewItem* row) const
{
  SmartPath path(mCurrentPath);
  path.addBranch(SmartListView::NameOf(SmartListView::ObjectOf(row)).getConst());
  return path;
}

// Any answer but Yes counts as a refusal, including a closed box. The default button is the
// caller's choice: No for deleting a folder, Yes for emptying the trash can.
bool MessagesPanel::AskYes(QMessageBox::Icon icon, QString const& caption, QString const& text,
                           QMessageBox::StandardButton defaultButton)
{
  ModalQuestion question;
  question.icon = icon;
  question.caption = caption;
  question.text = text;
  question.buttons = QMessageBox::Yes | QMessageBox::No;
  question.defaultButton = defaultButton;
  return ModalQuestion::Ask(question).button == QMessageBox::Yes;
}

void MessagesPanel::postToPage(unsigned long type, void* data)
{
  QtObjectFinder::PostCustomEventToAncestorWithName(this, MessengerPageEvent::kPageName, type, data);
}

// Folders ---------------------------------------------------------------------------------------

void MessagesPanel::loadMsgFolders()
{
  // Every row from before this call is gone afterwards. A caller that needs its folder again has
  // to look it up by path, as loadDigitalFoldersInternal() does.
  mMsgFolderTree->clear();
  mFolders->loadFolders(Outbox::Get().getVFS(), true);
}

void MessagesPanel::loadDigitalFolders()
{
  loadDigitalFoldersInternal(true);
}

// Keeps the shown folder across a reload by saving its path, since the rows themselves are
// rebuilt.
void MessagesPanel::loadDigitalFoldersInternal(bool update)
{
  SmartPath path(mCurrentPath);
  loadMsgFolders();
  // The old row went with the reload; left set, it would be handed to setFolderIcon() by
  // setPath().
  mSelectedFolder = nullptr;
  setPath(path, update);
  // setPath() falls back to the first row when the folder no longer exists, so the path is read
  // back from the row that really got selected.
  if (LegacyListViewItem* const row = mMsgFolderTree->selectedItem())
    mCurrentPath = mFolders->getPathForItem(row);
}

// Looks at direct children only, with an exact match on the first column. setPath() relies on this
// to follow a path one level at a time. The parent must not be null.
LegacyListViewItem* MessagesPanel::findChildItem(char const* text, LegacyListViewItem* parent)
{
  QString const name = QString::fromUtf8(text);
  for (LegacyListViewItem* child = parent->firstChild(); child; child = child->nextSibling())
    if (child->text(0) == name)
      return child;
  return nullptr;
}

// A null row is accepted because mSelectedFolder, which callers pass directly, may be unset.
void MessagesPanel::setFolderIcon(LegacyListViewItem* row, bool open)
{
  // Only "Saved Messages" and the member's own folders show whether they are open.
  if (!row || (!row->parent() && row->text(0) != QLatin1String(Messenger::kSavedMessages)))
    return;
  row->setPixmap(0, QtMIMEfactory::GetPixmap(open ? QStringLiteral("open.png") : QStringLiteral("folder.png")));
}

// Walks the path down the tree: for three branches, findItem() takes branch 0 and findChildItem()
// takes 1 and 2. If one of them is missing the walk stops with null and the first row of the tree
// is used instead.
void MessagesPanel::setPath(SmartPath& path, bool update)
{
  // Selecting the row below runs msgFolderTreeSelectionChanged(), which would fill the table; with
  // update false the hold prevents that. It is released at the end so that later clicks fill the
  // table again.
  mHoldUpdate = !update;
  setFolderIcon(mSelectedFolder.get(), false);
  LegacyListViewItem* row = nullptr;
  if (path.getDepth() != 0) {
    row = mMsgFolderTree->findItem(ToQString(path.getBranch(0)), 0);
    for (int branch = 1; row && branch < path.getDepth(); ++branch)
      row = findChildItem(path.getBranch(branch).getConst(), row);
  }
  if (!row)
    row = mMsgFolderTree->firstChild();
  if (row) {
    setFolderIcon(row, true);
    mMsgFolderTree->setSelected(row, true);
    mMsgFolderTree->ensureItemVisible(row);
  }
  // Fills the table even when the row was already selected and the tree had no change to report.
  if (update)
    updateGUI();
  mHoldUpdate = false;
}

// Selecting the first row runs the selection handler, and it is the handler that sets
// mSelectedFolder. The result is null if the tree has no rows or the handler ignored the change.
LegacyListViewItem* MessagesPanel::getSelectedFolder()
{
  if (!mSelectedFolder) {
    if (!mMsgFolderTree->firstChild())
      loadMsgFolders();
    if (LegacyListViewItem* const first = mMsgFolderTree->firstChild())
      mMsgFolderTree->setSelected(first, true);
  }
  return mSelectedFolder.get();
}

// Only the selection is changed here; the selection handler sets the path and fills the table.
// Without an outbox row nothing happens.
void MessagesPanel::openOutboxFolder()
{
  if (LegacyListViewItem* const row = mMsgFolderTree->findItemByPath(Outbox::kOutbox)) {
    mMsgFolderTree->setSelected(row, true);
    mMsgFolderTree->ensureItemVisible(row);
  }
}

void MessagesPanel::msgFolderTreeSelectionChanged(LegacyListViewItem* row)
{
  // While a folder is being named or messages are dragged, mCurrentPath has to stay on the parent
  // or source folder, so such selection changes are dropped.
  if (mIgnoreSelection || mNamingNewFolder || mMsgFolderTree->isDrag())
    return;
  clearTable();
  setFolderIcon(mSelectedFolder.get(), false);
  // A selection made while the temporary row is being created must not become the current folder:
  // createNewFolder() builds the new path from mCurrentPath and hangs the row under
  // mSelectedFolder.
  if (mNewFolderPending) {
    mNamingNewFolder = true;
  } else if (row) {
    mNamingNewFolder = false;
    mSelectedFolder = row;
    setFolderIcon(row, true);
    // The path is set before updateGUI(), which lists whatever mCurrentPath names.
    mCurrentPath = mFolders->getPathForItem(row);
    if (mReadPanel)
      mReadPanel->setPath(mCurrentPath);
    if (!mHoldUpdate)
      updateGUI();
  }
  enableWidgets();
}

// A click on the empty part of the tree comes with a null row; the current folder is selected
// again so that tree and table keep agreeing.
void MessagesPanel::msgFolderTreeClicked(LegacyListViewItem* row)
{
  if (!row && !mNamingNewFolder && mSelectedFolder)
    mMsgFolderTree->setSelected(mSelectedFolder.get(), true);
}

// The table ------------------------------------------------------------------------------------

void MessagesPanel::updateGUI()
{
  // Refills the table and keeps the selection by name, since the row objects do not survive. The
  // names must be collected before clearTable().
  if (mReadPanel)
    mReadPanel->setSelectedMessage(nullptr);
  XStringList names;
  mMsgTable->getSelectedNames(names);
  clearTable();
  // False means the store has no such folder: the table stays empty and mSelectedMessage stays
  // null, as clearTable() left it.
  if (updateMessageList()) {
    mIgnoreSelection = true;
    mMsgTable->selectItemsWithSmartNames(names, false);
    mIgnoreSelection = false;
    // If none of the remembered messages is left, the first row goes to the read panel without
    // being selected in the table.
    LegacyListViewItem* first = getFirstSelectedMessage();
    if (!first)
      first = mMsgTable->firstChild();
    mSelectedMessage = SmartListView::AsSmartRow(first);
  }
  if (mReadPanel)
    mReadPanel->setSelectedMessage(mSelectedMessage);
}

void MessagesPanel::messagesSent()
{
  // The first branch may be read only if there is one.
  if (mCurrentPath.getDepth() == 0)
    return;
  XString const top(mCurrentPath.getBranch(0).getConst());
  // Only the first branch is compared, so a subfolder of the saved messages is refreshed too,
  // while the inbox and the others are left alone.
  if (top == Messenger::kOutbox || top == Messenger::kSentMessages || top == Messenger::kSavedMessages)
    updateGUI();
}

// Checks each selected row against the folder as the store now has it and deletes those whose
// message is no longer there; messages that failed to move keep their rows. If the folder itself
// is gone, all selected rows go. Afterwards the first row still selected, or else the first row,
// is shown.
void MessagesPanel::removeRowsFiledElsewhere()
{
  xcptref<SmartVFSFolder> const folder = Outbox::Get().getVFS().getFolder(mCurrentPath.getConst());
  xcptref<SmartObject> const items = folder ? folder->getItemsReadOnly() : xcptref<SmartObject>();
  mIgnoreSelection = true;
  for (LegacyListViewItem* row = getFirstSelectedMessage(); row;) {
    // Taken before the row may be deleted, as a deleted row cannot lead to the next one.
    LegacyListViewItem* const next = row->itemBelow();
    if (row->isSelected() && !(items && items->hasChild(SmartListView::NameOf(SmartListView::ObjectOf(row)).getConst()))) {
      if (mSelectedMessage == row)
        mSelectedMessage = nullptr;
      if (mReadPanel)
        mReadPanel->setSelectedMessage(nullptr);
      delete row;
    }
    row = next;
  }
  mIgnoreSelection = false;
  LegacyListViewItem* first = getFirstSelectedMessage();
  if (!first)
    first = mMsgTable->firstChild();
  setSelectedMsg(SmartListView::AsSmartRow(first));
}

bool MessagesPanel::updateMessageList()
{
  SmartVFS& vfs = Outbox::Get().getVFS();
  // Expired trash is purged before the listing, so the trash can never shows entries that are
  // about to go. An unset option counts as switched on.
  if (mDB.getBoolean(MsgrSettingsDlg::GetOptionPath(mMemberName.getConst(), MsgrSettingsDlg::kStoreDeleted).getConst(), true)) {
    // The option holds the number of days less one.
    uint32_t const days =
      mDB.getUint8(MsgrSettingsDlg::GetOptionPath(mMemberName.getConst(), MsgrSettingsDlg::kStoreDeletedDays).getConst(), 2) + 1u;
    SmartTransaction purging(vfs.getSession());
    // An unset number of days reads as 2 and gives 3. Adding one also keeps the count from being
    // 0, the value with which emptyTrashCan() asks for everything to go.
    vfs.emptyRecycleBin(days);
  }
  xcptref<SmartObject> collection;
  // The recycle bin is fetched through a call of its own rather than looked up as a folder by
  // path.
  if (showsFolder(Messenger::kTrashCan)) {
    collection = vfs.getRecycleBin();
  } else {
    xcptref<SmartVFSFolder> const folder = vfs.getFolder(mCurrentPath.getConst());
    if (!folder)
      return false;
    collection = folder->getItemsReadOnly();
  }
  MessagesListView::PopulateList(collection, mMsgTable, mCurrentPath, false);
  return true;
}

// The Read tab lets go of its row before the rows go.
void MessagesPanel::clearTable()
{
  mSelectedMessage = nullptr;
  if (mReadPanel)
    mReadPanel->setSelectedMessage(nullptr);
  // Clearing selected rows would otherwise run msgTableSelectionChanged(), which walks the table
  // while its rows are being destroyed.
  mIgnoreSelection = true;
  mMsgTable->clear();
  mIgnoreSelection = false;
}

// Goes by the rows' selection flags in display order, not by the current item, which may be
// unselected. With several rows selected the topmost one stands for them.
LegacyListViewItem* MessagesPanel::getFirstSelectedMessage() const
{
  for (LegacyListViewItem* row = mMsgTable->firstChild(); row; row = row->itemBelow())
    if (row->isSelected())
      return row;
  return nullptr;
}

// Hands the topmost selected row to the read panel and counts the whole selection for the status
// note: 1 gives "1 message selected.", 3 gives "3 messages selected.", and 0 passes an empty note.
void MessagesPanel::msgTableSelectionChanged()
{
  if (mIgnoreSelection)
    return;
  setSelectedMsg(SmartListView::AsSmartRow(getFirstSelectedMessage()));
  enableWidgets();
  int selected = 0;
  for (LegacyListViewItem* row = mMsgTable->firstChild(); row; row = row->itemBelow())
    selected += row->isSelected() ? 1 : 0;
  QString note;
  if (selected)
    note = QString::number(selected) + (selected > 1 ? tr(" messages") : tr(" message")) + tr(" selected.");
  SkillSet::ShowStatusNote(note.toUtf8().constData(), false, this);
}

// mSelectedMessage holds one row for reading, while the table's path list is rebuilt from all
// selected rows. The paths start from mCurrentPath, so that has to be right before this is called.
void MessagesPanel::setSelectedMsg(SmartListViewItem* row)
{
  mSelectedMessage = row;
  if (mReadPanel)
    mReadPanel->setSelectedMessage(row);
  mMsgTable->clearPathList();
  for (LegacyListViewItem* selected = mMsgTable->firstChild(); selected; selected = selected->itemBelow())
    if (selected->isSelected())
      mMsgTable->addPath(itemPath(selected).getConst());
}

// Opening --------------------------------------------------------------------------------------

void MessagesPanel::changeToReadTab()
{
  postToPage(MessengerPageEvent::ShowReadTab, nullptr);
}

// One command serves both halves: with the focus in the tree it expands the folder, if it has
// children; with the focus anywhere else it shows the message.
void MessagesPanel::openButtonActivated()
{
  if (!mMsgFolderTree->hasFocus()) {
    changeToReadTab();
    return;
  }
  if (mSelectedFolder && mSelectedFolder->firstChild())
    mSelectedFolder->setOpen(true);
}

void MessagesPanel::msgTableReturnPressed(LegacyListViewItem*)
{
  // The given row is not used: the topmost selected row counts. The read panel is brought up to
  // date before its tab is asked for.
  setSelectedMsg(SmartListView::AsSmartRow(getFirstSelectedMessage()));
  if (mReadPanel)
    mReadPanel->updateGUI();
  changeToReadTab();
}

void MessagesPanel::msgTableDoubleClicked(LegacyListViewItem*)
{
  setSelectedMsg(SmartListView::AsSmartRow(getFirstSelectedMessage()));
  if (mReadPanel)
    mReadPanel->updateGUI();
  // Only the top-level outbox row is meant, hence the check for a parent. Its messages get an
  // explanation instead of being opened.
  if (mSelectedFolder && !mSelectedFolder->parent() &&
      mSelectedFolder->text(0) == QLatin1String(FoldersListView::kOutbox)) {
    explainOutboxMessage();
    return;
  }
  if (mSelectedMessage) {
    xcptref<Message> const message = MessageOf(mSelectedMessage->getObjectRef());
    // An object that is no Message is treated as a standard one and so ends up on the read tab.
    Message::MessageType const type = message ? message->getMessageType() : Message::kStandardMessage;
    if (type == Message::kChatStart || type == Message::kChatTakenOver) {
      // Read out first: a `message->` among the arguments keeps its access, and so a transaction,
      // open through the chat's start. The start's own commits (the member's aliases, the queued
      // invitation) would then stay locked in it while it waits for the outbox's worker, which
      // waits for them.
      XString const member = message->getRecipient();
      XString const partner = message->getSender();
      if (type == Message::kChatStart) {
        XString const text = message->getSubject();
        ChatWnd::acceptChat(member, partner, Outbox::Get().getVFS(), text);
        // An accepted invitation is used up, so its message is deleted once the chat has been
        // started.
        deleteSelectedMessages();
        return;
      }
      int const answer =
        ModalQuestion::Box(QMessageBox::Question, this, tr("Vesk Agent"),
                           tr("This Chat Sesion has been closed by the originator\nDo you want to start a new session?"),
                           tr("&Yes"), tr("&No"), QString(), 0, 1);
      // 0 is the first button, Yes. The new chat goes the other way round: the recipient of the
      // old invitation starts it and its sender is the partner. With No, the message is opened on
      // the read tab like any other.
      if (answer == 0) {
        ChatDlgs::Get().beginChatWith(nullptr, member, partner, nullptr);
        deleteSelectedMessages();
        return;
      }
    }
  }
  changeToReadTab();
}

// Deleting -------------------------------------------------------------------------------------

void MessagesPanel::deleteButtonActivated()
{
  // The Delete command is shared by both halves, so the keyboard focus decides what it acts on.
  if (mMsgFolderTree->hasFocus())
    deleteSelectedFolder();
  else if (mMsgTable->hasFocus())
    deleteSelectedMessages();
  else
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("No Selected Folders or Messages."),
                       tr("Please select a folder or message(s) to delete first."));
  enableWidgets();
}

// The signal comes from the message table itself, so no focus check is needed here.
void MessagesPanel::deleteKeyPressed()
{
  deleteSelectedMessages();
}

// Removes each selected message in the way its folder requires: search results are deleted, trash
// entries leave the bin, and messages elsewhere move to the bin. Each row has its own transaction,
// so one refusal does not undo the others.
void MessagesPanel::deleteSelectedMessages()
{
  SmartVFS& vfs = Outbox::Get().getVFS();
  bool const searchResults = showsFolder(Messenger::kSearchResults);
  bool const trash = showsFolder(Messenger::kTrashCan);
  LegacyListViewItem* above = nullptr;
  LegacyListViewItem* below = nullptr;
  LegacyListViewItem* row = getFirstSelectedMessage();
  while (row) {
    LegacyListViewItem* const next = row->itemBelow();
    if (!row->isSelected()) {
      row = next;
      continue;
    }
    xcptref<SmartObject> const object = SmartListView::ObjectOf(row);
    XString const name = SmartListView::NameOf(object);
    SmartPath const path = itemPath(row);
    bool done = false;
    {
      SmartTransaction deleting(vfs.getSession());
      if (searchResults) {
        // The reference count is lowered before the result is deleted, for instance from 2 to 1. A
        // count of 0 is left alone, as it must not go below zero.
        if (xcptref<SmartVFSItem> const item = vfs.getItem(path.getConst()); item && item->getRefcount())
          modify(item)->setRefcount(item->getRefcount() - 1);
        done = vfs.deleteItem(path.getConst());
      } else if (trash) {
        done = vfs.delFromRecycleBin(name.getConst());
      } else {
        // A message with no sent time goes into the bin stamped with the current time, and its bin
        // entry is then set back to 0, so it still counts as unsent. One that has a sent time
        // keeps it: the same value is written to the entry.
        uint32_t const sent = object ? object->getUint32(Message::kDateTimeSent, 0) : 0;
        if (object && !sent)
          modify(object)->setValue(Message::kDateTimeSent, uint32_t(PTime::Now()));
        XString folder, itemName, entry;
        // The entry name filled in here is the key for finding the message in the bin; it need not
        // be the name it had in its folder.
        done = vfs.moveItemToBin(path.getConst(), false, folder, itemName, entry);
        if (done)
          if (xcptref<SmartObject> const binEntry = vfs.getRecycleBin()->getChildWithName(entry.getConst()))
            modify(binEntry)->setValue(Message::kDateTimeSent, sent);
      }
    }
    // A row stays while its message does.
    if (done) {
      // Remembers the nearest rows that are not selected, because selected ones are about to go as
      // well. With A, B, C, D listed and B and C selected, both rounds end with above = A and
      // below = D, and D is shown next. If D were selected too, below would be null and A would be
      // taken.
      above = row->itemAbove();
      while (above && above->isSelected())
        above = above->itemAbove();
      below = next;
      while (below && below->isSelected())
        below = below->itemBelow();
      if (mSelectedMessage == row)
        mSelectedMessage = nullptr;
      delete row;
    }
    row = next;
  }
  LegacyListViewItem* const shown = below ? below : above;
  if (shown) {
    // Without a neighbour the table has been emptied or nothing was deleted. In the second case
    // the rows are still selected and are left as they are.
    selectAfterRemoval(shown);
  } else if (!getFirstSelectedMessage()) {
    setSelectedMsg(nullptr);
    MsgrSettingsDlg::HideIfMinimizeOnDelete(mDB, this, mMemberName.getConst());
  }
  enableWidgets();
}

// The row is selected with the handler muted, and setSelectedMsg() then passes it on exactly once.
// Null is allowed and leaves the read panel without a message.
void MessagesPanel::selectAfterRemoval(LegacyListViewItem* row)
{
  if (row) {
    mMsgTable->ensureItemVisible(row);
    mIgnoreSelection = true;
    mMsgTable->setSelected(row, true);
    mMsgTable->setCurrentItem(row);
    mIgnoreSelection = false;
  }
  setSelectedMsg(SmartListView::AsSmartRow(row));
}

void MessagesPanel::deleteSelectedFolder()
{
  // A depth of 1 is a top-level folder and 0 means that no folder is chosen; neither can be
  // deleted.
  if (mCurrentPath.getDepth() <= 1) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Vesk Messenger"), tr("You cannot delete this folder."));
    return;
  }
  if (!AskYes(QMessageBox::Warning, tr("Vesk Messenger"), ToQString(GetDeleteMessage(mCurrentPath)), QMessageBox::No))
    return;
  SmartVFS& vfs = Outbox::Get().getVFS();
  bool deleted = false;
  {
    // The transaction ends with this block, before the tree is changed, and the row is removed
    // only if the store reported success.
    SmartTransaction deleting(vfs.getSession());
    deleted = vfs.deleteFolder(mCurrentPath.getConst());
  }
  if (!deleted)
    return;
  // The tree would select a neighbour of the row: the first top-level row is taken instead.
  mIgnoreSelection = true;
  delete mSelectedFolder.get();
  mMsgFolderTree->clearSelection();
  mIgnoreSelection = false;
  // With no folder set, getSelectedFolder() selects the first row, and its handler moves
  // mCurrentPath away from the deleted folder before updateGUI() reads it.
  mSelectedFolder = nullptr;
  getSelectedFolder();
  updateGUI();
}

// Trash Can ------------------------------------------------------------------------------------

void MessagesPanel::restoreFromTrash()
{
  // Restoring takes the selected rows for bin entries, which holds only while the trash can is
  // shown.
  if (showsFolder(Messenger::kTrashCan))
    restorItemsFromTrash();
}

void MessagesPanel::restorItemsFromTrash()
{
  SmartVFS& vfs = Outbox::Get().getVFS();
  LegacyListViewItem* above = nullptr;
  LegacyListViewItem* below = nullptr;
  for (LegacyListViewItem* row = getFirstSelectedMessage(); row;) {
    LegacyListViewItem* const next = row->itemBelow();
    if (row->isSelected()) {
      xcptref<SmartObject> const entry = SmartListView::ObjectOf(row);
      bool restored = false;
      {
        SmartTransaction restoring(vfs.getSession());
        // The folder the message came from may have been deleted since, so it is created first.
        // The result of that call is not looked at: restoreFromBin() decides whether the row goes.
        XString const folder = entry->getXString(SmartVFS::kBinItemPath, "");
        if (folder.getLength())
          vfs.createFolder(folder.getConst(), nullptr, 0);
        restored = vfs.restoreFromBin(SmartListView::NameOf(entry).getConst());
      }
      if (restored) {
        // Each restored row overwrites both neighbours, so the last one determines which row is
        // selected afterwards: the one below it or, at the end of the table, the one above.
        above = row->itemAbove();
        below = next;
        if (mSelectedMessage == row)
          mSelectedMessage = nullptr;
        delete row;
      }
    }
    row = next;
  }
  selectAfterRemoval(below ? below : above);
}

void MessagesPanel::emptyTrashCan()
{
  if (!AskYes(QMessageBox::Critical, tr("Messages"), tr("Do you want to delete all items from Trash Can?"),
              QMessageBox::Yes))
    return;
  // The rows and the read panel let go of the entries before these are deleted from the store.
  if (showsFolder(Messenger::kTrashCan))
    clearTable();
  SmartVFS& vfs = Outbox::Get().getVFS();
  SmartTransaction emptying(vfs.getSession());
  // Zero in place of a number of days asks for all entries, not just the expired ones.
  vfs.emptyRecycleBin(0);
}

// New folders and renaming ---------------------------------------------------------------------

void MessagesPanel::newFolderButtonActivated()
{
  // A folder is already being named, and there is only one temporary row at a time.
  if (mNamingNewFolder)
    return;
  // Both flags are set before the temporary row exists, because creating it can change the
  // selection. The pending flag covers only the creation; the naming flag stays until the name has
  // been accepted.
  mNewFolderPending = true;
  mNamingNewFolder = true;
  newFolder();
  mNewFolderPending = false;
}

void MessagesPanel::newFolder()
{
  if (LegacyListViewItem* const current = mMsgFolderTree->currentItem())
    mMsgFolderTree->ensureItemVisible(current);
  mFolders->createEmptySubFolder(&mNamingNewFolder);
}

// The tree reports a new folder's first name and a later rename through the same signal, and the
// naming flag tells them apart. A rename is taken only below the top level.
void MessagesPanel::msgFolderTreeItemRenamed(LegacyListViewItem* row, int, QString const& text)
{
  if (mNamingNewFolder) {
    createNewFolder(text);
    return;
  }
  if (row && row->depth() >= 1)
    renameFolder(row, text);
}

// Creates the folder in the store first and then replaces the temporary row with a real one under
// mSelectedFolder, which is still the parent at that point.
void MessagesPanel::createNewFolder(QString text)
{
  LegacyListViewItem* const temporary = mMsgFolderTree->currentItem();
  SmartPath path(mCurrentPath);
  path.addBranch(text.toUtf8().constData());
  SmartVFS& vfs = Outbox::Get().getVFS();
  bool created = false;
  {
    SmartTransaction creating(vfs.getSession());
    // An existing folder is looked for explicitly, so a taken name is refused before
    // createFolder() is reached.
    created = !vfs.getFolder(path.getConst()) && vfs.createFolder(path.getConst(), nullptr, 0);
  }
  // The naming flags stay set here, so the next name typed comes back to this method.
  if (!created) {
    // The box's event loop may take the row being named (the folders drawn again meanwhile).
    LegacyItemRef const naming(temporary);
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Unable to Create Folder."),
                       tr("A folder already exists with that name, please try again."));
    if (naming)
      naming->startRename(0);
    return;
  }
  mNamingNewFolder = false;
  mNewFolderPending = false;
  auto* const row = new SmartListViewItem(static_cast<SmartListViewItem*>(mSelectedFolder.get()));
  // Editing stays off until a double click turns it on for this row.
  row->setRenameEnabled(0, false);
  row->setText(0, text);
  row->setPixmap(0, QtMIMEfactory::GetPixmap(QStringLiteral("folder.png")));
  delete temporary;
  // The new folder becomes the current one only after its row hangs under the old mSelectedFolder;
  // its path is then read from its place in the tree.
  mSelectedFolder = row;
  mCurrentPath = mFolders->getPathForItem(row);
  if (mReadPanel)
    mReadPanel->setPath(mCurrentPath);
}

void MessagesPanel::mMsgFolderTree_doubleClicked(LegacyListViewItem* row)
{
  // Top-level folders have a depth of 1 and keep their names.
  if (!row || mCurrentPath.getDepth() < 2)
    return;
  row->setRenameEnabled(0, true);
  row->startRename(0);
}

// A rename is a move within the same parent: only the last branch of the path changes. The current
// path is replaced after the store has agreed, so a refusal leaves it valid.
void MessagesPanel::renameFolder(LegacyListViewItem* row, QString const& text)
{
  row->setRenameEnabled(0, false);
  mSelectedFolder = row;
  SmartPath moved(mCurrentPath);
  moved.replaceLastBranch(text.toUtf8().constData());
  // An unchanged name needs no move, which would run into the folder itself.
  if (moved == mCurrentPath.getConst())
    return;
  SmartVFS& vfs = Outbox::Get().getVFS();
  bool done = false;
  {
    SmartTransaction moving(vfs.getSession());
    done = vfs.moveItem(mCurrentPath.getConst(), moved.getConst());
  }
  if (!done) {
    // The store refuses a taken name: the row names its folder again.
    SmartPath oldName;
    mCurrentPath.getLastBranch(oldName);
    row->setText(0, ToQString(oldName));
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Folder Dialog"),
                       tr("A folder already exists with that name, please try again."));
    return;
  }
  mCurrentPath = moved;
  if (mReadPanel)
    mReadPanel->setPath(mCurrentPath);
  // The listed rows belong to the old path, so the table is filled again under the new one.
  updateGUI();
}

// New messages ---------------------------------------------------------------------------------

void MessagesPanel::insertNewMessages(char const* name)
{
  // Messages arriving while another folder is shown are read from the store when the inbox is next
  // chosen.
  if (!showsFolder(Messenger::kInbox))
    return;
  // Noted before anything is added, since an empty table is handled differently below.
  bool const hadRows = mMsgTable->firstChild() != nullptr;
  if (!name) {
    // Without a name it is unknown which message arrived, so the whole table is filled again; with
    // a name just that row is added.
    updateGUI();
  } else {
    listShownMessage(name);
  }
  SmartPath const popUp =
    MsgrSettingsDlg::GetOptionPath(mMemberName.getConst(), MsgrSettingsDlg::kNotification, MsgrSettingsDlg::kPopUp);
  // If there were rows already, the member may be reading one: the read panel is redrawn only if
  // the pop-up option is on, and otherwise just its counters change. In a table that was empty,
  // the first message is selected and shown.
  if (hadRows) {
    if (mReadPanel) {
      if (mDB.getBoolean(popUp.getConst(), true))
        mReadPanel->updateGUI();
      else
        mReadPanel->updateMessageCounters();
    }
  } else if (LegacyListViewItem* const first = mMsgTable->firstChild()) {
    mMsgTable->setSelected(first, true);
    if (mReadPanel)
      mReadPanel->updateGUI();
  }
  if (mReadPanel)
    mReadPanel->enableWidgets();
}

// Filing ---------------------------------------------------------------------------------------

void MessagesPanel::saveButtonActivated()
{
  if (!getFirstSelectedMessage()) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, tr("Select Messages To Save"),
                       tr("You have not selected any messages to save, please select at least one message first."));
    return;
  }
  xcptref<SmartObject> const selected(new SmartObject());
  mMsgTable->getSelectedCollection(selected, false, false);
  Outbox& outbox = Outbox::Get();
  if (outbox.getSaveAutoOption()) {
    bool newFolder = false;
    XStringList names;
    // The messages are collected before any of them is moved, so the loop does not depend on the
    // table or its rows.
    selected->getChildNames(names);
    for (uint32_t i = 0; i < names.getLength(); ++i)
      if (xcptref<Message> const message = MessageOf(selected->getChildWithName(names.getAtIndex(i))))
        newFolder |= outbox.moveToSendersFolder(message, mCurrentPath.getConst());
    // A new sender's folder reloads the tree, which fills the table again.
    if (newFolder)
      loadDigitalFolders();
    else
      removeRowsFiledElsewhere();
  } else {
    // Filing by hand works on paths taken before the dialog opens, because the dialog can have the
    // tree and the table reloaded while it is running.
    XStringList paths;
    for (LegacyListViewItem* row = mMsgTable->firstChild(); row; row = row->itemBelow())
      if (row->isSelected())
        paths.addLast(itemPath(row).getConst());
    FoldersDlg dialog(outbox.getVFS(), &paths, FoldersDlg::kMoveMessages, nullptr, nullptr, true);
    connect(&dialog, &FoldersDlg::QtReloadFolders, this, &MessagesPanel::loadDigitalFolders);
    if (ModalQuestion::Run(&dialog) == QDialog::Accepted)
      removeRowsFiledElsewhere();
  }
  enableWidgets();
}

void MessagesPanel::importButtonActivated()
{
  // The table is filled again only if the import reports that something came in.
  if (importFromFile(this, mCurrentPath, Outbox::Get().getVFS(), mDB))
    updateGUI();
}

void MessagesPanel::exportButtonActivated()
{
  exportToFile(this, mCurrentPath, Outbox::Get().getVFS());
}

// Enabling -------------------------------------------------------------------------------------

void MessagesPanel::enableWidgets()
{
  // The focus decides which commands make sense. With the focus in neither half there is nothing
  // for them to act on, so all of them are turned off.
  if (mMsgFolderTree->hasFocus())
    enableWidgetsForFolders();
  else if (mMsgTable->hasFocus())
    enableWidgetsForMessages();
  else
    disableWidgets();
}

// Each folder-type bit takes one command away. A type of 6 (2 + 4) turns off new subfolders and
// exporting but leaves deleting and importing on. A folder the store does not know counts as 0 and
// is not restricted.
void MessagesPanel::enableWidgetsForFolders()
{
  xcptref<SmartVFSFolder> const folder = Outbox::Get().getVFS().getFolder(mCurrentPath.getConst());
  uint32_t const type = folder ? folder->getFolderType() : 0;
  mNewFolderButton->setEnabled(!(type & kNoSubFolder));
  mExportButton->setEnabled(!(type & kNoExport));
  mImportButton->setEnabled(!(type & kNoImport));
  mDeleteButton->setEnabled(!(type & kNoDelete));
  // Opening a folder means expanding its row, so it is offered only for a closed row with
  // children.
  mOpenButton->setEnabled(mSelectedFolder && mSelectedFolder->firstChild() && !mSelectedFolder->isOpen());
  mSaveButton->setEnabled(false);
}

void MessagesPanel::enableWidgetsForMessages()
{
  // These commands act on selected messages, so without a selection they are turned off together.
  if (!getFirstSelectedMessage()) {
    disableWidgets();
    return;
  }
  mDeleteButton->setEnabled(true);
  mOpenButton->setEnabled(true);
  mSaveButton->setEnabled(true);
  mNewFolderButton->setEnabled(false);
  mImportButton->setEnabled(false);
  mExportButton->setEnabled(false);
  mStartWizardAction->setEnabled(StartWizardDlg::MenableWizard);
}

void MessagesPanel::disableWidgets()
{
  for (QAction* action : {mNewFolderButton, mOpenButton, mSaveButton, mDeleteButton, mImportButton, mExportButton,
                          mStartWizardAction})
    action->setEnabled(false);
}

// Tool bar, menus, help ------------------------------------------------------------------------

void MessagesPanel::updateToolbar()
{
  bool const big = MemberProfile::GetShowBigToolbars(mDB, mMemberName.getConst());
  // The bar is emptied first so that repeated calls do not add the actions twice. The actions
  // belong to the panel and are not deleted by clear().
  toolBar->clear();
  toolBar->addAction(mNewFolderButton);
  toolBar->addAction(mOpenButton);
  toolBar->addAction(mSaveButton);
  toolBar->addAction(mDeleteButton);
  toolBar->addSeparator();
  toolBar->addAction(mStartWizardAction);
  toolBar->addSeparator();
  toolBar->addAction(mImportButton);
  toolBar->addAction(mExportButton);
  toolBar->addSeparator();
  toolBar->addAction(mWhatsThisButton);
  toolBar->addAction(mHelpButton);
  VeskmainWindow::ResizeToolbarButtons(this, toolBar, big);
}

void MessagesPanel::mFolderTreeMenuRequested(LegacyListViewItem*, QPoint const& position, int)
{
  // For the trash can the only command is emptying it, so no menu appears while the table has no
  // current row.
  if (!showsFolder(Messenger::kTrashCan))
    mFolderMenu->popup(position);
  else if (mMsgTable->currentItem())
    mTrashMenu->popup(position);
}

void MessagesPanel::mMsgTable_contextMenuRequested(LegacyListViewItem*, QPoint const& position, int)
{
  if (mMsgTable->currentItem() && showsFolder(Messenger::kTrashCan)) {
    mTrashItemMenu->popup(position);
    return;
  }
  // The menu offers what can be done to the selected messages, whichever part of the panel the
  // commands were last enabled for.
  enableWidgetsForMessages();
  mMessageMenu->popup(position);
}

void MessagesPanel::whatsThisButtonActivated()
{
  QWhatsThis::enterWhatsThisMode();
}

void MessagesPanel::helpButtonActivated()
{
  SkillSet::DisplayHelpTopic(MessengerHelp::SkillSetVendor, MessengerHelp::SkillSetName, "messagesTab.html");
}

// Changes by drag and drop, and the assistant --------------------------------------------------

void MessagesPanel::itemsMoved()
{
  // The moved messages are the selected rows: the others are not looked at.
  for (QTreeWidgetItem* const selected : mMsgTable->selectedItems()) {
    // selectedItems() returns a list of its own, so deleting rows inside the loop does not disturb
    // it.
    auto* const row = static_cast<LegacyListViewItem*>(selected);
    if (mSelectedMessage == row)
      mSelectedMessage = nullptr;
    delete row;
  }
  // Read after the deletions, when the table has settled on one of the remaining rows; it is null
  // if none is left.
  LegacyListViewItem* const current = mMsgTable->currentItem();
  if (current)
    mMsgTable->setSelected(current, true);
  mSelectedMessage = SmartListView::AsSmartRow(current);
  if (mReadPanel)
    mReadPanel->setSelectedMessage(mSelectedMessage);
}

// Adds one message of the shown folder without refilling the table. A message already listed is
// not added twice, and one the folder does not contain is passed over.
void MessagesPanel::listShownMessage(char const* name)
{
  if (mMsgTable->rowNamed(name))
    return;
  xcptref<SmartVFSFolder> const folder = Outbox::Get().getVFS().getFolder(mCurrentPath.getConst());
  xcptref<SmartObject> const items = folder ? folder->getItemsReadOnly() : xcptref<SmartObject>();
  if (xcptref<SmartObject> const message = items ? items->getChildWithName(name) : xcptref<SmartObject>())
    mMsgTable->addToList(message, true, MessagesListView::kFolderEntry);
}

void MessagesPanel::refreshRequested()
{
  // A link leaves every listed message as it was: only a message linked into the shown folder
  // joins the table, and the rest of it (its order, its selection) stays.
  QString const shown = QString::fromUtf8(mCurrentPath.getConst());
  for (QString const& path : mMsgFolderTree->linkedPaths()) {
    // The last separator divides folder and message: "A~B~m" gives folder "A~B" and message "m". A
    // path without a separator gives -1 and one starting with it gives 0; both are skipped. The
    // whole folder part must match, so a link into a subfolder adds nothing.
    qsizetype const separator = path.lastIndexOf(QLatin1Char('~'));
    if (separator > 0 && path.left(separator) == shown)
      listShownMessage(path.mid(separator + 1).toUtf8().constData());
  }
}

void MessagesPanel::startWizardClicked()
{
  // show() returns at once and the dialog outlives this method, so it is created on the heap and
  // deletes itself when closed. It gets its messages before it becomes visible.
  auto* const dialog = new StartWizardDlg();
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  xcptref<SmartObject> const selected(new SmartObject());
  mMsgTable->getSelectedCollection(selected, true, false);
  dialog->setObject(selected);
  dialog->show();
}
