#pragma once
// The Messages tab, built on its form: the tree of message folders of the outbox's folder store and
// the table of the shown folder's messages, with their commands; it drives the Read tab and posts its
// requests to the messenger page (the ancestor named "MessengerDlgBase"). Also here: the send status
// of a message waiting in the Outbox; saving a message folder, with its messages and its whole tree
// of sub-folders, to an ".IMX" file outside the database (the object-export text of a small tree of
// 8-bit value nodes holding the folder's own message objects) and reading such a file back into a
// folder; and the counts and the question for deleting a folder.
#include "controls/LegacyItemRef.h"
#include "messenger/MessagesPanelBase.h"

#include <QMessageBox>

#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class FoldersListView;
class LegacyListViewItem;
class Message;
class QMainWindow;
class QMenu;
class ReadPanel;
class SmartListViewItem;
class SmartManager;
class SmartObject;
class SmartVFS;
class SmartVFSFolder;

class MessagesPanel : public MessagesPanelBase
{
public:
  // The event by which a folder added on any thread reaches the panel.
  static constexpr int kFolderAddedEvent = 1000;

  MessagesPanel(SmartManager& db, char const* memberName, ReadPanel* readPanel, QWidget* messengerPage,
                char const* name = nullptr, Qt::WindowFlags flags = Qt::Widget);
  ~MessagesPanel() override;

  // Lists the Inbox message of that name, filed just now, unless it is listed already; the other rows
  // and the selection stay. Without a name the Inbox is listed again. Nothing while another folder
  // is shown.
  void insertNewMessages(char const* name);
  // Refills the table of the shown folder; the rows selected before stay selected.
  void updateGUI();
  // After a pass of the outbox: refills the table when it shows a folder that sending takes messages
  // from or files them into (the Outbox, "Sent Messages", "Saved Messages" and its sub-folders).
  void messagesSent();
  void updateToolbar();
  void openOutboxFolder();
  MsgListView* getMsgFolderTree() const { return mMsgFolderTree; }
  // The row of the shown folder; when none, the first row, loading the tree when it is empty.
  LegacyListViewItem* getSelectedFolder();
  LegacyListViewItem* getFirstSelectedMessage() const;
  SmartPath const& getCurrentPath() const { return mCurrentPath; }

  // Selects the row of the path (the first top-level row when a branch is missing), refilling the
  // table only with update.
  void setPath(SmartPath& path, bool update);
  void setSelectedMsg(SmartListViewItem* row);
  // Whether a folder was listed.
  bool updateMessageList();
  void changeToReadTab();
  void deleteSelectedFolder();
  void restorItemsFromTrash();
  void enableWidgets();
  void enableWidgetsForFolders();
  void enableWidgetsForMessages();
  void disableWidgets();
  void loadDigitalFoldersInternal(bool update);
  void loadMsgFolders();
  LegacyListViewItem* findChildItem(char const* text, LegacyListViewItem* parent);

  // Explains why the message waits in the Outbox and carries out the member's answer.
  void displaySendStatus(xcptref<Message> message);
  // Hands the message back to the Send tab (as a quick message for type 10).
  void transferToSendPanel(xcptref<Message> message);
  void requestContactPermission(char const* recipient);
  void viewSendDetails(char const* recipients);

  virtual void createNewFolder(QString text);
  virtual void deleteSelectedMessages();
  virtual void newFolder();

public:
  void newFolderButtonActivated() override;
  void msgFolderTreeSelectionChanged(LegacyListViewItem* row) override;
  void msgTableDoubleClicked(LegacyListViewItem* row) override;
  void msgTableReturnPressed(LegacyListViewItem* row) override;
  void msgTableSelectionChanged() override;
  void msgFolderTreeItemRenamed(LegacyListViewItem* row, int column, QString const& text) override;
  void openButtonActivated() override;
  void saveButtonActivated() override;
  void loadDigitalFolders() override;
  void importButtonActivated() override;
  void exportButtonActivated() override;
  void whatsThisButtonActivated() override;
  void helpButtonActivated() override;
  void msgFolderTreeClicked(LegacyListViewItem* row) override;
  void refreshRequested() override;
  void itemsMoved() override;
  void mFolderTreeMenuRequested(LegacyListViewItem* row, QPoint const& position, int column) override;
  void emptyTrashCan() override;
  void restoreFromTrash() override;
  void mMsgTable_contextMenuRequested(LegacyListViewItem* row, QPoint const& position, int column) override;
  void mMsgFolderTree_doubleClicked(LegacyListViewItem* row) override;
  void deleteKeyPressed() override;
  void deleteButtonActivated() override;
  void startWizardClicked() override;

protected:
  bool event(QEvent* event) override;

private:
  void initialize();
  void messagesFound(void const* data);
  void handleFolderAddedCB(void const* data);
  void wizardEnabled(void const* data);
  // The Outbox's answer to a double click on one of its rows.
  void explainOutboxMessage();
  bool showsFolder(char const* name) const;
  // Lists the shown folder's message of that name unless the table lists it already.
  void listShownMessage(char const* name);
  // The shown folder's path with the row's object name as last branch.
  SmartPath itemPath(LegacyListViewItem* row) const;
  // Selects the row, scrolls to it and makes it the selected message (null for none).
  void selectAfterRemoval(LegacyListViewItem* row);
  void clearTable();
  // After messages were filed elsewhere: the selected rows whose messages left the shown folder go,
  // the others stay; the Read tab gets the first selected row left, else the first row.
  void removeRowsFiledElsewhere();
  void setFolderIcon(LegacyListViewItem* row, bool open);
  void renameFolder(LegacyListViewItem* row, QString const& text);
  // A question with Yes and No; whether Yes was the answer.
  static bool AskYes(QMessageBox::Icon icon, QString const& caption, QString const& text,
                     QMessageBox::StandardButton defaultButton);
  void postToPage(unsigned long type, void* data);

  SmartPath mCurrentPath;
  SmartListViewItem* mSelectedMessage = nullptr;
  bool mNewFolderPending = false;
  SmartManager& mDB;
  QMenu* mFolderMenu = nullptr;
  FoldersListView* mFolders = nullptr;
  XString mMemberName;
  QMenu* mMessageMenu = nullptr;
  bool mNamingNewFolder = false;
  QWidget* mMessengerPage;
  ReadPanel* mReadPanel;
  // Null once its row goes (a reload of the tree deletes every row).
  LegacyItemRef mSelectedFolder;
  QMenu* mTrashMenu = nullptr;
  QMenu* mTrashItemMenu = nullptr;
  bool mHoldUpdate = true;
  bool mIgnoreSelection = false;

public:
  static char const* const kExportFilter;

  // Exports the folder at the path, asking for the file name. The file is written beside the target
  // under a temporary name and renamed when complete, so a failure leaves any existing file as it was.
  static void exportToFile(QMainWindow* window, SmartPath& folderPath, SmartVFS& vfs);
  // Adds the folder's items and a node per sub-folder to the node, recursively.
  static void exportToFileIMX(xcptref<SmartVFSFolder> folder, xcptref<SmartObject>& node);
  // Asks for a file and imports it into the folder at the path; whether an import was made.
  static bool importFromFile(QMainWindow* window, SmartPath& folderPath, SmartVFS& vfs, SmartManager& db);
  // Lets the member choose the destination folder, then imports the named file into it; the name's
  // extension is not tested.
  static void ImportFromFileCmdLine(QMainWindow* window, char const* fileName, SmartVFS& vfs, SmartManager& db);
  // Reads and imports the file into the folder and reports the counts. False, silently, when the file
  // holds no tree; false with "Selected file is not valid exported file." when the tree holds anything
  // but messages and folder nodes. All or nothing: one transaction.
  static bool ImportMessages(QMainWindow* window, char const* fileName, xcptref<SmartVFSFolder> folder,
                             SmartManager& db);
  // Links the node's items into the folder and makes its folder nodes sub-folders, recursively.
  static void importMessagesIMX(xcptref<SmartVFSFolder>& folder, xcptref<SmartObject>& node, unsigned long& messages,
                                unsigned long& folders);

  // Whether the name has the export's extension, in any case.
  static bool IsExportFileName(QString const& fileName);
  // Whether an imported tree holds only folder nodes and messages, to any depth.
  static bool IsExportTree(xcptref<SmartObject> const& node);

  // The question asked before the folder at the path is deleted, with what it holds.
  static XString GetDeleteMessage(SmartPath& path);
  // Adds the number of items of the folder.
  static void GetNumMessages(xcptref<SmartVFSFolder> folder, unsigned long& messages);
  // Adds, over the whole tree below the folder, the sub-folders and the items (its own included).
  static void GetNumSubFoldersMessages(xcptref<SmartVFSFolder> folder, unsigned long& folders, unsigned long& messages);
};
