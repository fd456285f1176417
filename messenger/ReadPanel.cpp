/*
 * Shows one message with its attachments and offers the commands on it, either as a tab working
 * with a message table or as a window of its own. The state is mSelectedRow, mMessage and
 * mFolderPath: selecting, stepping and changing folder set them, and updateGUI then redraws
 * counter, body and buttons from them. Reply, forward and refresh requests leave as events for the
 * ancestor named kPageName, while deleting goes through mMessagesPanel. That pointer may be null,
 * so it is tested before it is followed.
 */
#include "messenger/ReadPanel.h"

#include "assistanthost/StartWizardDlg.h"
#include "controls/QtListViewCombo.h"
#include "controls/QtMetalStyle.h"
#include "controls/QtMIMEfactory.h"
#include "controls/QtObjectFinder.h"
#include "messenger/MessagesPanel.h"
#include "objectwidgets/SmartListView.h"
#include "messenger/MessengerPageEvent.h"
#include "messenger/MsgListView.h"
#include "messenger/ReadBodyBrowser.h"
#include "messengerdata/Messenger.h"
#include "network/PMailAttachment.h"
#include "objects/model/SmartObject.h"
#include "objects/services/SmartVFS.h"
#include "objectwidgets/SmartListViewItem.h"
#include "session/Dispatcher.h"
#include "session/Message.h"
#include "controls/LegacyIconView.h"
#include "messenger/ChatDlgs.h"
#include "messenger/ChatWnd.h"
#include "messenger/FoldersDlg.h"
#include "messenger/FoldersListView.h"
#include "messenger/MessengerHelp.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFSFolder.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "skillsdk/VeskmainWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

char const* const ReadPanel::kEmptyPage = "<HTML><HEAD></HEAD><BODY bgColor=#D4D0C8></BODY></HTML>";

namespace
{
// The name of the main window, whose edit commands follow the shown panel.
char const* const kMainWindowName = "VeskofficeDlgBase";
} // namespace

// The parent must already sit below the main window, because initialize() searches the ancestors
// once, here, to connect the edit commands.
ReadPanel::ReadPanel(char const* member, QWidget* parent, char const* name, unsigned flags)
  : ReadPanelBase(parent, name, Qt::WindowFlags(flags))
  , mAttachments(std::make_unique<PMailAttachments>())
  , mMember(member)
{
  hideStatusBar();
  initialize();
}

// This form skips initialize(), so it has no connections to a main window's edit commands.
// mSingleMessage must be set before updateGUI(), which then leaves out the counters hidden here.
ReadPanel::ReadPanel(QWidget* parent, xcptref<Message>& message, unsigned flags)
  : ReadPanelBase(parent, nullptr, Qt::WindowFlags(flags))
  , mAttachments(std::make_unique<PMailAttachments>())
  , mSingleMessage(true)
  , mMessage(message)
{
  hideStatusBar();
  for (QWidget* widget : std::initializer_list<QWidget*>{mListCombo, mMessageCountText, mPreviousButton, mNextButton,
                                                          TextLabel13, toolBar})
    widget->hide();
  updateGUI();
  StartWizardDlg::MwizardEnabled.add(this, static_cast<CallBack::Method>(&ReadPanel::wizardEnabled), nullptr);
}

void ReadPanel::hideStatusBar()
{
  // Notes go to the main window's status bar: the form's own would only add an empty band with a
  // size grip below the buttons.
  statusBar()->hide();
}

// The window blocks input to the rest of the application, yet show() returns at once, so the
// caller receives the pointer while the window is still open.
ReadPanel* ReadPanel::ShowMessage(xcptref<Message> message)
{
  auto* const window = new ReadPanel(nullptr, message, unsigned(Qt::Dialog));
  window->setWindowModality(Qt::ApplicationModal);
  QString subject = QString::fromUtf8(message->getSubject().getConst());
  // A title holds at most 63 characters of the subject: 63 stay whole, while 64 become the first
  // 60 and three dots.
  if (subject.size() >= 64)
    subject = subject.left(60) + QStringLiteral("...");
  window->setWindowTitle(tr("E-mail: ") + subject);
  window->show();
  return window;
}

ReadPanel::~ReadPanel()
{
  // Both constructors register the panel for this callback; an entry left behind would point to a
  // destroyed object.
  StartWizardDlg::MwizardEnabled.removeFor(this);
  // The Read tab ends with the messenger page, and the chats with it; a one-message window leaves
  // them open.
  if (!mSingleMessage && ChatDlgs::IsInitialized())
    ChatDlgs::Get().removeAllWnd();
}

void ReadPanel::initialize()
{
  for (QPushButton* step : {mPreviousButton, mNextButton}) {
    QPalette palette = step->palette();
    palette.setColor(step->backgroundRole(), QColor(QtMetalStyle::kMetalStyleBackground));
    step->setPalette(palette);
  }
  mReadAttachmentView->hide();
  mAttachments->deleteAll();
  enableWidgets();
  // The main window is known only as a QObject, so signals and slots are matched by their text at
  // run time. A renamed one still compiles, but its connection fails with a warning.
  if (QObject* const mainWindow = QtObjectFinder::FindAncestorWithName(this, kMainWindowName)) {
    connect(mainWindow, SIGNAL(copyButtonActivated()), this, SLOT(copySelectedToClipboard()));
    connect(this, SIGNAL(enableEditCopy(bool)), mainWindow, SLOT(enableEditCopy(bool)));
    connect(this, SIGNAL(enableEditCut(bool)), mainWindow, SLOT(enableEditCut(bool)));
    connect(this, SIGNAL(enableEditRedo(bool)), mainWindow, SLOT(enableEditRedo(bool)));
    connect(this, SIGNAL(enableEditUndo(bool)), mainWindow, SLOT(enableEditUndo(bool)));
  }
  StartWizardDlg::MwizardEnabled.add(this, static_cast<CallBack::Method>(&ReadPanel::wizardEnabled), nullptr);
}

// The argument is ignored, since enableWidgets() reads the wizard's current state itself.
void ReadPanel::wizardEnabled(void const*)
{
  enableWidgets();
}

QObject* ReadPanel::getMessagesDlg() const
{
  // Starting from the panel, the parent is the first one looked at.
  return QtObjectFinder::FindAncestorWithName(const_cast<ReadPanel*>(this), MessengerPageEvent::kPageName);
}

// The order matters. Counting may correct mSelectedRow, displaying may fill in mMessage from that
// row, and enableWidgets() reads both.
void ReadPanel::updateGUI()
{
  if (!mSingleMessage)
    updateMessageCounters();
  displayMessageContents();
  enableWidgets();
}

// Only the folder changes here; the message, its body and the counter stay as they are until
// updateGUI() runs.
void ReadPanel::setPath(SmartPath& path)
{
  mListCombo->setPath(path.getConst());
  mFolderPath = path;
}

// Updates the buttons but not the body, so a caller that wants the message displayed follows this
// with updateGUI(). A null row, or one without an object, leaves no message held.
void ReadPanel::setSelectedMessage(SmartListViewItem* row)
{
  mSelectedRow = row;
  mMessage = nullptr;
  if (row)
    if (xcptref<SmartObject> const object = row->getObjectRef())
      mMessage = xcptref<Message>(object);
  enableWidgets();
}

void ReadPanel::updateMessageCounters()
{
  if (!mMessagesPanel)
    return;
  MsgListView* const list = mMessagesPanel->mMsgTable;
  unsigned long const count = static_cast<unsigned long>(list->childCount());
  if (!count) {
    mMessageCountText->setText(tr("0 of 0"));
    return;
  }
  // Positions count from zero, and -1 means that the message has not been found in the table.
  long position = -1;
  if (mMessage) {
    // The table is flat (its rows are its top-level items): the row shown is found among them by
    // address before any of their messages is read.
    int const shown = mSelectedRow ? list->indexOfTopLevelItem(mSelectedRow) : -1;
    // Being in the table is not enough: the remembered row must also still stand for the held
    // message, or the position would belong to another one.
    if (shown >= 0 && SmartListView::ObjectOf(mSelectedRow) == xcptref<SmartObject>(mMessage)) {
      position = shown;
    } else {
      long index = 0;
      // In a flat table itemBelow() visits the top-level rows in order, so index matches the row's
      // position. A hit also corrects mSelectedRow, on which the Next and Previous buttons depend.
      for (LegacyListViewItem* row = list->firstChild(); row; row = row->itemBelow(), ++index)
        if (SmartListView::ObjectOf(row) == xcptref<SmartObject>(mMessage)) {
          mSelectedRow = row;
          position = index;
          break;
        }
    }
  }
  // Without a match the table's own index is used, and a negative one becomes 0, so a filled table
  // never reads "0 of 5".
  if (position < 0)
    position = std::max(list->getItemIndex(), 0);
  // The third of five rows has position 2 and gives "3 of 5".
  mMessageCountText->setText(QString::number(position + 1) + tr(" of ") + QString::number(count));
}

void ReadPanel::displayMessageContents()
{
  mReadAttachmentView->clear();
  // The remembered item belonged to the view just cleared, so it must not be used again.
  mSelectedAttachmentItem = nullptr;
  if (!mMessage && mSelectedRow)
    if (xcptref<SmartObject> const object = SmartListView::ObjectOf(mSelectedRow))
      mMessage = xcptref<Message>(object);
  if (!mMessage) {
    mReadBody->setHtml(QString::fromLatin1(kEmptyPage));
    mReadAttachmentView->hide();
    return;
  }
  xcptref<Message> const shown = shownMessage();
  if (!shown)
    return;
  DisplayMessageContents(shown, *mAttachments, mReadBody, mReadAttachmentView);
  Splitter5->updateGeometry();
  // Reached only after a message has been displayed; an empty panel returns earlier and reports
  // nothing as seen.
  QtObjectFinder::PostCustomEventToAncestorWithName(this, MessengerPageEvent::kPageName,
                                                     MessengerPageEvent::MessagesSeen, nullptr);
}

// Only the display unwraps. In the trash mMessage stays the wrapper, because that is the object
// the table's row stands for and whose name completes the folder path.
xcptref<Message> ReadPanel::shownMessage() const
{
  if (!mMessage || !(mFolderPath == Messenger::kTrashCan))
    return mMessage;
  // The trash holds a wrapper around each message.
  xcptref<SmartObject> const item = mMessage->getChildWithName(SmartVFS::kBinItem);
  // A wrapper can hold something other than a message, so the type is checked before the
  // conversion.
  if (!item || !item->isDerivedFrom(Message::GetType()))
    return nullptr;
  return xcptref<Message>(item);
}

// Works only on its arguments. Items are added to the view without clearing it, so the caller
// clears it first, as displayMessageContents() does; body may be null when only the attachments
// are wanted.
void ReadPanel::DisplayMessageContents(xcptref<Message> message, PMailAttachments& list, QTextEdit* body,
                                       LegacyIconView* view)
{
  // With no message the list stays as the caller filled it, and its attachments are still shown.
  if (message) {
    list.deleteAll();
    message->getAttachments(list, true);
  }
  if (list.getLength() == 0) {
    view->hide();
  } else {
    view->raise();
    view->show();
  }
  view->updateGeometry();
  MeatIter it = list.getFirstHook();
  while (auto* const attachment = static_cast<PMailAttachment*>(list.getNext(it))) {
    QString const name = QString::fromUtf8(attachment->getFileName());
    // The desktop's icon for the file's type.
    QPixmap pixmap = QtMIMEfactory::GetFilePixmap(name);
    if (pixmap.isNull())
      pixmap = QtMIMEfactory::GetPixmap(QStringLiteral("folder.png"));
    new LegacyIconViewItem(view, name, pixmap);
  }
  QString const text = message ? QString::fromUtf8(message->getAsHTML(false, false).getConst()) : QString();
  if (body) {
    body->setHtml(QString::fromLatin1(kEmptyPage));
    body->setHtml(text);
  }
}

void ReadPanel::enableWidgets()
{
  bool const held = bool(mMessage);
  for (QAction* action : {mReplyButton, mForwardButton, mChatButton, mReadSaveButton, mReadDeleteButton, mPrintButton})
    action->setEnabled(held);
  // IsInitialized() has to come before Get(), so that the dispatcher is asked for its connection
  // only once it exists.
  mStartWizardAction->setEnabled(held && Dispatcher::IsInitialized() && Dispatcher::Get().isConnected() && StartWizardDlg::MenableWizard);
  // At the last row Next is off, at the first Previous is off, and with a single row both are.
  mNextButton->setEnabled(mSelectedRow && mSelectedRow->itemBelow());
  mPreviousButton->setEnabled(mSelectedRow && mSelectedRow->itemAbove());
}

// Callers must check mSelectedRow first, since the list is obtained from it.
void ReadPanel::stepTo(LegacyListViewItem* row)
{
  LegacyListView* const list = mSelectedRow->listView();
  list->clearSelection();
  if (!row)
    return;
  // The table's selection moves along with the panel, because deleting and the assistant act on
  // that selection and not on mMessage.
  list->setSelected(row, true);
  mSelectedRow = row;
  // Cleared first, so that a row without an object cannot leave the previous message on display.
  mMessage = nullptr;
  if (xcptref<SmartObject> const object = SmartListView::ObjectOf(row))
    mMessage = xcptref<Message>(object);
  updateGUI();
}

void ReadPanel::nextButtonClicked()
{
  if (mSelectedRow)
    stepTo(mSelectedRow->itemBelow());
}

void ReadPanel::prevButtonClicked()
{
  if (mSelectedRow)
    stepTo(mSelectedRow->itemAbove());
}

void ReadPanel::postMessagePath(unsigned long type)
{
  // Without a messenger page above there is nobody to receive the event, so the path is not even
  // built.
  if (!mMessage || !getMessagesDlg())
    return;
  SmartPath path(mFolderPath);
  path.addBranch(SmartListView::NameOf(xcptref<SmartObject>(mMessage)).getConst());
  // The event carries a heap copy, since the local path ends with this function.
  QtObjectFinder::PostCustomEventToAncestorWithName(this, MessengerPageEvent::kPageName, type,
                                                     new XString(path.getConst()));
  enableWidgets();
}

void ReadPanel::replyButtonClicked()
{
  postMessagePath(MessengerPageEvent::Reply);
}

void ReadPanel::forwardButtonClicked()
{
  postMessagePath(MessengerPageEvent::Forward);
}

void ReadPanel::chatButtonClicked()
{
  if (!mMessage)
    return;
  int const type = mMessage->getMessageType();
  // Read out first, as the Messages tab does: no access of the message stays open through the
  // chat's start and its commits.
  XString const member = mMessage->getRecipient();
  XString const partner = mMessage->getSender();
  // Types 4 and 7 accept a chat, with the subject as its text, and the message is then deleted
  // through the table. Any other type begins a chat with the sender and keeps the message.
  if (type == 4 || type == 7) {
    XString const text = mMessage->getSubject();
    ChatWnd::acceptChat(member, partner, Outbox::Get().getVFS(), text);
    if (mMessagesPanel) {
      mMessagesPanel->deleteSelectedMessages();
      updateGUI();
    }
  } else {
    ChatDlgs::Get().beginChatWith(mMessagesPanel, member, partner, nullptr);
  }
  enableWidgets();
}

void ReadPanel::readDeleteButtonClicked()
{
  if (mMessagesPanel)
    mMessagesPanel->deleteSelectedMessages();
  // Runs after the deletion, so that the counter is taken from the shortened table.
  updateGUI();
}

// Saving moves the message to the chosen folder and leaves no copy in the old one. Cancelling the
// choice, or choosing the folder it is already in, changes nothing.
void ReadPanel::saveButtonActivated()
{
  if (!mMessage)
    return;
  SmartVFS& vfs = Outbox::Get().getVFS();
  SmartPath target;
  if (!FoldersDlg::GetSaveFoldername(vfs, target))
    return;
  if (mFolderPath.getDepth() == 0 || mFolderPath == target.getConst())
    return;
  xcptref<SmartVFSFolder> const folder = vfs.getFolder(target.getConst());
  // Tests a single bit, so other bits do not matter: type 10 (8 + 2) is refused, type 7 is not.
  if (folder && (folder->getFolderType() & 8)) {
    ModalQuestion::Box(QMessageBox::Information, this, tr("Select Different Folder"),
                       tr("You cannot move the selected messages into this folder, please select a different folder."));
    return;
  }
  XString const name = SmartListView::NameOf(xcptref<SmartObject>(mMessage));
  SmartPath from(mFolderPath);
  // Both paths end in the same name, so the item keeps it in the new folder.
  from.addBranch(name.getConst());
  target.addBranch(name.getConst());
  {
    // The inner block destroys the transaction object before RefreshViews is posted.
    SmartTransaction moving(vfs.getSession());
    vfs.moveItem(from.getConst(), target.getConst());
  }
  QtObjectFinder::PostCustomEventToAncestorWithName(this, MessengerPageEvent::kPageName,
                                                     MessengerPageEvent::RefreshViews, nullptr);
  enableWidgets();
}

// Rebuilds the list on each request, so that it reflects the folders as they are now.
void ReadPanel::loadFoldersReq()
{
  LegacyListView* const list = mListCombo->getListView();
  list->clear();
  FoldersListView::LoadFolders(list, Outbox::Get().getVFS(), true, false);
}

void ReadPanel::folderSelected()
{
  SmartPath path(mListCombo->getPath().toUtf8().constData());
  mFolderPath = path;
  mMessage = nullptr;
  // The table must take the new folder before this panel's updateGUI(), which counts the table's
  // rows.
  if (mMessagesPanel) {
    mMessagesPanel->setPath(path, true);
    mMessagesPanel->updateGUI();
  }
  updateGUI();
}

void ReadPanel::openLink(QString const& link)
{
  RovivevuRichTextEditControl::OpenLink(link);
  // Displaying the message again also reloads its attachments and posts MessagesSeen once more.
  displayMessageContents();
}

void ReadPanel::copySelectedToClipboard()
{
  // The request comes from the main window's shared copy command, so the focus decides whether
  // this body is meant.
  if (mCopyButton->isEnabled() && mReadBody->hasFocus())
    mReadBody->copy();
}

void ReadPanel::copyAvailableReadBody(bool available)
{
  // The button's state doubles as the record of whether text can be copied; showEvent() and
  // copySelectedToClipboard() read it back.
  mCopyButton->setEnabled(available);
  emit enableEditCopy(available);
}

// The main window's edit commands are set for this panel each time it appears. Copy returns to the
// state it had before hiding, and the other three stay off.
void ReadPanel::showEvent(QShowEvent* event)
{
  emit enableEditRedo(false);
  emit enableEditCut(false);
  emit enableEditCopy(mCopyButton->isEnabled());
  emit enableEditUndo(false);
  ReadPanelBase::showEvent(event);
}

// Turns the main window's commands off but leaves mCopyButton alone, so that the next showEvent()
// can restore Copy.
void ReadPanel::hideEvent(QHideEvent* event)
{
  emit enableEditRedo(false);
  emit enableEditCut(false);
  emit enableEditCopy(false);
  emit enableEditUndo(false);
  ReadPanelBase::hideEvent(event);
}

void ReadPanel::updateToolbar()
{
  bool const big = MemberProfile::GetShowBigToolbars(SkillSetManager::GetDB(), mMember.getConst());
  // clear() takes the actions off without deleting them, so the same objects can be added again in
  // order.
  toolBar->clear();
  toolBar->addActions({mReplyButton, mForwardButton, mChatButton, mReadSaveButton, mReadDeleteButton, mPrintButton});
  toolBar->addSeparator();
  // Big buttons leave the edit commands to the main window's menu.
  if (!big) {
    toolBar->addActions({mCutButton, mCopyButton, mPasteButton, mUndoButton});
    toolBar->addSeparator();
  }
  toolBar->addAction(mStartWizardAction);
  toolBar->addSeparator();
  toolBar->addActions({mWhatsThisButton, mHelpButton});
  // Comes last because the buttons it resizes are created as the actions are added.
  VeskmainWindow::ResizeToolbarButtons(this, toolBar, big);
}

void ReadPanel::startWizardClicked()
{
  // The selected row is one of the Messages tab's table, whose selection the assistant takes; the
  // one-message window has none.
  if (mSelectedRow && mMessagesPanel)
    mMessagesPanel->startWizardClicked();
}

void ReadPanel::mHelpButton_activated()
{
  SkillSet::DisplayHelpTopic(MessengerHelp::SkillSetVendor, MessengerHelp::SkillSetName, "readTab.html");
}
