#include "skillsets/messenger/MessengerDlg.h"

#include "skillsets/messenger/MessengerChatRequest.h"
#include "skillsets/messenger/MessengerPageCarrier.h"
#include "skillsets/messenger/MessengerSkill.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/QtComboBox.h"
#include "controls/QtListView.h"
#include "controls/QtMIMEfactory.h"
#include "messenger/BuddiesListView.h"
#include "messenger/ChatDlgs.h"
#include "messenger/EditStatusDlg.h"
#include "messenger/ErrorNotifyDlg.h"
#include "messenger/FindMessagesDlg.h"
#include "messenger/FoldersDlg.h"
#include "messenger/FoldersListView.h"
#include "messenger/MessagesPanel.h"
#include "messenger/MessengerHelp.h"
#include "messenger/MessengerPageEvent.h"
#include "messenger/MsgListView.h"
#include "messenger/MsgrSettingsDlg.h"
#include "messenger/ReadPanel.h"
#include "messenger/SendPanel.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyRequestMessages.h"
#include "messengerdata/BuddyStatus.h"
#include "messengerdata/Messenger.h"
#include "messengerdata/Outbox.h"
#include "messengerdata/PostOfficeBox.h"
#include "network/HTMLcontent.h"
#include "network/ServerComm.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/nembry/IConnect.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "session/Message.h"
#include "session/VeskserverCommThread.h"
#include "skillsdk/Authenticator.h"
#include "skillsdk/FindDlg.h"
#include "skillsdk/SkillSet.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

#include <QAction>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimerEvent>
#include <QWhatsThis>

namespace
{
// A panel (a main window of its own by birth) becomes a child that fills its frame.
template <class Panel>
Panel* intoFrame(QFrame* frame, Panel* panel)
{
  auto* const layout = new QHBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  panel->setParent(frame, Qt::Widget);
  panel->statusBar()->hide();
  layout->addWidget(panel);
  return panel;
}

QString const kMessengerCaption = QStringLiteral("Messenger");

// Yes as the default, No as the escape: true for Yes.
bool askToComplete(QWidget* parent, char const* text)
{
  return ModalQuestion::Box(QMessageBox::Warning, parent, kMessengerCaption, QString::fromUtf8(text), "&Yes", "&No",
                            QString(), 0, 1) == 0;
}

void warn(char const* caption, QString const& text)
{
  ModalQuestion::Box(QMessageBox::Warning, nullptr, QString::fromUtf8(caption), text);
}

QColor const kBadgeColour(210, 20, 20);

// The picture with the count in a red disc at its lower right, as desktops mark what waits:
// the request button's flag alone is too small to be noticed.
QPixmap withCountBadge(QPixmap const& picture, uint32_t count)
{
  QPixmap badged(16, 16);
  badged.fill(Qt::transparent);
  QPainter painter(&badged);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.drawPixmap(badged.rect(), picture);
  QRectF const disc(badged.width() - 10.0, badged.height() - 10.0, 10.0, 10.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBadgeColour);
  painter.drawEllipse(disc);
  QFont font = painter.font();
  font.setPixelSize(8);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(disc, Qt::AlignCenter, count > 9 ? QStringLiteral("+") : QString::number(count));
  return badged;
}
} // namespace

MessengerDlg::MessengerDlg(MessengerSkill* skill, QTabWidget* skillTabs)
  : MessengerDlgBase(skillTabs, nullptr, {})
  , mSkill(skill)
  , mSkillTabs(skillTabs)
  , mMember(skill->getMemberName())
{
  mQuickToEditableCombo->lineEdit()->setMaxLength(200);
  // The form leaves these picture buttons without a tip; the status and request buttons get
  // theirs from what they show.
  mChangeMyStatusButton->setToolTip(tr("Change my status"));
  mQuickSendButton->setToolTip(tr("Send the message"));
  mSeenInboxCount = database().getUint32(mSkill->getNotificationOptionPath("LastInboxRedraw"), 0);
  ChatDlgs::InitializePrimary(this, database());

  mSendPanel = intoFrame(mSendFrame, new SendPanel(nullptr, nullptr, nullptr, false, nullptr, mSendFrame));
  mSendPanel->mOkButton->hide();
  mSendPanel->mCancelButton->hide();
  mSendPanel->mHelpPushButton->hide();
  mSendPanel->mBigSendButton->show();
  mReadPanel = intoFrame(mReadFrame, new ReadPanel(member(), mReadFrame));
  mReadPanel->mCloseButton->hide();
  mReadPanel->mHelpPushButton->hide();
  mMessagesPanel = intoFrame(mMessagesFrame, new MessagesPanel(database(), member(), mReadPanel, mMessagesFrame));

  refreshQuickToList();
  refreshAliasList();
  updateAliasButtons();
  refreshConnectStatus();
  refreshBuddies();
  refreshRequestCount();
  mStatusTimerId = startTimer(1000);

  BuddyUpdateMessage::MbuddyListHasChangedCBs.add(this, static_cast<CallBack::Method>(&MessengerDlg::buddyListChanged),
                                                   nullptr);
  MemberProfile::MnameFormatChangedCBs.add(this, static_cast<CallBack::Method>(&MessengerDlg::nameFormatChanged),
                                           nullptr);
  ErrorNotifyDlg::MgotoOutboxCB.setCallBack(this, static_cast<CallBack::Method>(&MessengerDlg::gotoOutbox), nullptr);
  SmartPath available;
  Messenger::GetOptionsPath(member(), available);
  available.addBranch(MsgrSettingsDlg::kSetStatusAvailable);
  if (database().getBoolean(available, true)) {
    PTime now;
    Outbox::Get().setBuddyStatus(member(), BuddyStatus::kOnline, "", &now);
  }
  connect(mInOutList, &BuddiesListView::composeMessage, this, &MessengerDlg::composeMessage);
  mSkill->poster().open(this);
}

MessengerDlg::~MessengerDlg()
{
  // Nothing is posted to the page from here on.
  mSkill->poster().close();
  mSkill->pageGone();
  BuddyUpdateMessage::MbuddyListHasChangedCBs.removeFor(this);
  MemberProfile::MnameFormatChangedCBs.removeFor(this);
  ErrorNotifyDlg::MgotoOutboxCB.nullify();
  clearInOutMenu();
  if (mStatusTimerId >= 0)
    killTimer(mStatusTimerId);
  if (Outbox::IsInstantiated())
    Outbox::Get().removeCallbacksFor(static_cast<XObject*>(mSkill));
  Outbox::Destroy();
}

SmartManager& MessengerDlg::database()
{
  return mSkill->getDB();
}

bool MessengerDlg::notificationOption(char const* name, bool defaultValue)
{
  return database().getBoolean(mSkill->getNotificationOptionPath(name), defaultValue);
}

bool MessengerDlg::event(QEvent* e)
{
  auto const data = [e] { return static_cast<LegacyCustomEvent*>(e)->data(); };
  switch (int(e->type())) {
  case MessengerPageEvent::NewMessage: {
    XString const* const name = MessengerPageCarrier<XString>::Of(*e);
    if (mMessagesPanel)
      mMessagesPanel->insertNewMessages(name ? name->getConst() : nullptr);
    mSkill->announceNewMessage();
    break;
  }
  case MessengerPageEvent::ConnectStatusChanged:
    refreshConnectStatus();
    break;
  case MessengerPageEvent::RequestsChanged:
    refreshRequestCount();
    break;
  case MessengerPageEvent::BuddyListChanged:
    refreshQuickToList();
    if (mSendPanel)
      mSendPanel->updateToList();
    refreshBuddies();
    break;
  case MessengerPageEvent::ShowReadTab:
    mTabs->setCurrentWidget(mReadTab);
    mReadPanel->updateGUI();
    break;
  case MessengerPageEvent::BeginChat: {
    MessengerChatRequest const* const request = MessengerPageCarrier<MessengerChatRequest>::Of(*e);
    if (request)
      ChatDlgs::Get().beginChatWith(nullptr, request->member.getConst(), request->recipients.getConst(),
                                    request->question.getConst());
    break;
  }
  case MessengerPageEvent::Forward:
  case MessengerPageEvent::Reply:
  case MessengerPageEvent::ResendMessage: {
    std::unique_ptr<XString> const path(static_cast<XString*>(data()));
    mTabs->setCurrentWidget(mSendTab);
    if (path && int(e->type()) == MessengerPageEvent::ResendMessage)
      mSendPanel->setToSendMessage(*path);
    else if (path)
      mSendPanel->setToForwardReply(*path, int(e->type()) == MessengerPageEvent::Forward);
    break;
  }
  case MessengerPageEvent::ResendQuickMessage: {
    std::unique_ptr<XString> const path(static_cast<XString*>(data()));
    if (path)
      resendQuickMessage(*path);
    break;
  }
  case MessengerPageEvent::RefreshViews:
    refreshViews();
    break;
  case MessengerPageEvent::MessageSent:
    if (mMessagesPanel)
      mMessagesPanel->messagesSent();
    if (!data())
      notifyUndelivered();
    break;
  case MessengerPageEvent::MessagesSeen:
    messagesSeen();
    break;
  default:
    break;
  }
  return MessengerDlgBase::event(e);
}

void MessengerDlg::resendQuickMessage(XString const& path)
{
  xcptref<SmartObject> const found = database().getObject(SmartPath(path.getConst()));
  if (!found || !found->isDerivedFrom(Message::GetType()))
    return;
  xcptref<Message> const message(found);
  mQuickToEditableCombo->setCurrentText(QString::fromUtf8(message->getRecipient().getConst()));
  mQuickMessageEdit->setText(QString::fromUtf8(message->getSubject().getConst()));
  mQuickToEditableCombo->setFocus();
}

void MessengerDlg::messagesSeen()
{
  if (mTabs->currentIndex() >= 2)
    return;
  bool const seen = (mMessagesPanel->isVisible() && mMessagesPanel->isActiveWindow()) ||
                    (mReadPanel->isVisible() && mReadPanel->isActiveWindow());
  if (!seen)
    return;
  XString const folder(mMessagesPanel->getCurrentPath().getConst());
  if (folder == FoldersListView::kInbox) {
    mSeenInboxCount = mSkill->mInboxCount.load();
    mSkill->checkTrayIcon();
  } else if (folder == FoldersListView::kOutbox) {
    mSeenOutboxCount = mSkill->mSentCount.load();
    mSkill->checkTrayIcon();
  }
}

void MessengerDlg::timerEvent(QTimerEvent* e)
{
  if (e->timerId() != mStatusTimerId) {
    MessengerDlgBase::timerEvent(e);
    return;
  }
  bool const connected = IConnect::IsConnected();
  if (Dispatcher::IsInitialized())
    Dispatcher::Get().setInternetConnection(connected);
  if (Outbox::IsInstantiated())
    Outbox::Get().setInternetConnection(connected);
}

void MessengerDlg::showEvent(QShowEvent* e)
{
  if (!mInOutList->firstChild()) {
    XString const name = MemberProfile::GetMemberName(database(), true);
    xcptref<Message> message;
    {
      SmartTransaction making(database());
      message = new BuddyUpdateMessage();
      xcptref<Message>::WriteAccess const write(message);
      write->setSender(name.getConst());
      write->setRecipient(name.getConst());
    }
    Outbox::Get().saveMessageToOutbox(message);
  }
  MessengerDlgBase::showEvent(e);
  // A change of the member's own status while the page was hidden (the main window not shown
  // yet, another tab in front) left the title as it was.
  refreshOwnStatus();
}

void MessengerDlg::refreshViews()
{
  if (!mRedrawAllowed) {
    mPendingViews = true;
    return;
  }
  mMessagesPanel->updateGUI();
  mReadPanel->updateGUI();
  refreshBuddies();
}

void MessengerDlg::refreshBuddies()
{
  refreshInOutBoard();
  refreshOwnStatus();
}

void MessengerDlg::refreshInOutBoard()
{
  if (!mRedrawAllowed) {
    mPendingInOut = true;
    return;
  }
  XStringList selected;
  mInOutList->getSelectedNames(selected);
  {
    // Each selected row taken out or selected again would report a change of the selection, and
    // each report reads every selected buddy: the buttons follow once, below.
    QSignalBlocker const quiet(mInOutList);
    mInOutList->clear();
    BuddiesListView::PopulateList(Buddy::GetBuddyList(database(), member()), mInOutList, member());
    mInOutList->selectItemsWithSmartNames(selected, true);
  }
  updateInOutButtons();
}

void MessengerDlg::refreshQuickToList()
{
  if (!mRedrawAllowed) {
    mPendingToList = true;
    return;
  }
  SendPanel::UpdateToList(database(), mQuickToEditableCombo, member());
}

void MessengerDlg::allowRedraw()
{
  mRedrawAllowed = true;
  if (mPendingViews) {
    mPendingViews = false;
    refreshViews();
  }
  if (mPendingToList) {
    mPendingToList = false;
    refreshQuickToList();
    mSendPanel->updateToList();
  }
  if (mPendingInOut) {
    mPendingInOut = false;
    refreshInOutBoard();
  }
}

void MessengerDlg::preventRedraw()
{
  mRedrawAllowed = false;
}

void MessengerDlg::refreshOwnStatus()
{
  mChangeMyStatusButton->setIcon(EditStatusDlg::GetStatusIcon(BuddyStatus::Status(ownStatus())));
  if (mChangeMyStatusButton->isVisible())
    mSkill->updateTitleBar();
  refreshConnectStatus();
}

uint8_t MessengerDlg::ownStatus()
{
  xcptref<SmartObject> const own = Buddy::GetBuddy(database(), member(), member());
  if (!own)
    return BuddyStatus::kNotConnected;
  xcptref<Buddy>::ReadAccess const buddy{xcptref<Buddy>(own)};
  return buddy->getStatus();
}

void MessengerDlg::refreshConnectStatus()
{
  showConnectStatus(Dispatcher::IsInitialized() && Dispatcher::Get().isConnected());
}

void MessengerDlg::showConnectStatus(bool connected)
{
  QString tip;
  if (connected) {
    xcptref<SmartObject> const record = BuddyStatus::GetBuddysStatus(database(), member(), member());
    XString const status = record ? xcptref<BuddyStatus>(record)->getStatusString() : XString("Available");
    tip = QStringLiteral("Online - ") + QString::fromUtf8(status.getConst()) + QStringLiteral("  (press to disconnect)");
  } else {
    int const state = Dispatcher::IsInitialized() ? Dispatcher::Get().getConnectedStatus() : -1;
    if (state == VeskserverCommThread::kInvalidLogin)
      tip = QStringLiteral("Offline; invalid username/password");
    else if (state == VeskserverCommThread::kOffline)
      tip = QStringLiteral("Offline  (press to connect)");
    else
      tip = QStringLiteral("Offline");
  }
  mStatusButton->setToolTip(tip);
  mStatusButton->setIcon(QtMIMEfactory::GetPixmap(connected ? QStringLiteral("connected.png")
                                                            : QStringLiteral("disconnected.png")));
}

void MessengerDlg::statusButtonClicked()
{
  if (!Dispatcher::IsInitialized())
    return;
  Dispatcher& dispatcher = Dispatcher::Get();
  switch (dispatcher.getConnectedStatus()) {
  case VeskserverCommThread::kInvalidLogin: {
    XString password;
    Authenticator::CollectPassword(database(), &password);
    refreshConnectStatus();
    break;
  }
  case VeskserverCommThread::kConnected:
    dispatcher.setManualOffline(true);
    break;
  case VeskserverCommThread::kOffline:
    dispatcher.setManualOffline(false);
    break;
  default:
    break;
  }
}

void MessengerDlg::refreshRequestCount()
{
  showRequestCount(Messenger::IsPrimaryInitialized() ? Messenger::Get().getNumRequests() : 0);
}

void MessengerDlg::showRequestCount(uint32_t count)
{
  mRequestButton->setIcon(count > 0 ? withCountBadge(QtMIMEfactory::GetPixmap(QStringLiteral("requests.png")), count)
                                    : QtMIMEfactory::GetPixmap(QStringLiteral("norequests.png")));
  mRequestButton->setToolTip(QString::number(count) + QStringLiteral(" Buddy Requests"));
}

void MessengerDlg::openPostOfficePage(char const* function)
{
  XString sessionID;
  XString error;
  if (!Authenticator::GetAuthenticatedSessionID(database(), sessionID, error))
    return;
  XString const address =
    PostOfficeBox::GetPostOfficeFunctionURL(function, ServerComm::GetServerPort(), nullptr, false, false, sessionID.getConst());
  HTMLcontent::OpenPageInBrowser(address.getConst());
}

void MessengerDlg::requestButtonClicked()
{
  openPostOfficePage("requestEditor");
}

void MessengerDlg::onMemberProfile()
{
  openPostOfficePage("accountOptions");
}

void MessengerDlg::runEditStatus(char const* names, uint8_t status)
{
  EditStatusDlg dialog(names, status, nullptr, nullptr, true);
  // The status chosen shows at once on the board, in the title and on the connection button.
  if (ModalQuestion::Run(&dialog) == QDialog::Accepted)
    refreshBuddies();
}

void MessengerDlg::changeMyStatusButtonClicked()
{
  runEditStatus(member(), ownStatus());
}

void MessengerDlg::onUpdateYourStatus()
{
  changeMyStatusButtonClicked();
}

void MessengerDlg::inOutChatButtonClicked()
{
  mInOutList->initiateChat();
}

void MessengerDlg::inOutSendButtonClicked()
{
  composeMessage();
}

void MessengerDlg::inOutStatusButtonClicked()
{
  XString const names = mInOutList->getSelectedBuddies(',');
  runEditStatus(names.getConst(), 0);
}

void MessengerDlg::inOutListSelectionChanged()
{
  updateInOutButtons();
}

void MessengerDlg::updateInOutButtons()
{
  XStringList selected;
  mInOutList->getSelectedBuddies(selected);
  mInOutSendButton->setEnabled(selected.getLength() > 0);
  mInOutChatButton->setEnabled(Buddy::CanChatWith(database(), member(), selected));
  mInOutStatusButton->setEnabled(canChangeStatusOfAll(selected));
}

bool MessengerDlg::canChangeStatusOfAll(XStringList const& names)
{
  if (names.getLength() == 0)
    return false;
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    char const* const name = names.getAtIndex(i);
    if (!(mMember == name) && !Buddy::CanChangeBuddysStatus(database(), member(), name))
      return false;
  }
  return true;
}

void MessengerDlg::clearInOutMenu()
{
  qDeleteAll(mInOutMenuActions);
  mInOutMenuActions.clear();
  delete mInOutMenu;
  mInOutMenu = nullptr;
}

void MessengerDlg::inOutListContextMenuRequested(LegacyListViewItem*, QPoint const& position, int)
{
  clearInOutMenu();
  mInOutMenu = new QMenu();
  mInOutMenu->setObjectName(QStringLiteral("InOutListMenu"));
  struct Item
  {
    QPushButton* button;
    char const* name;
    char const* text;
    QKeySequence accelerator;
    char const* icon;
    void (MessengerDlg::*slot)();
  };
  Item const items[] = {
    {mInOutChatButton, "Chat", "&Chat", QKeySequence(Qt::CTRL | Qt::Key_C), "chat_request.png",
     &MessengerDlg::inOutChatButtonClicked},
    {mInOutSendButton, "Send", "&Send", QKeySequence(Qt::CTRL | Qt::Key_S), "sendEmail.png",
     &MessengerDlg::inOutSendButtonClicked},
    {mInOutStatusButton, "Change Status", "Change S&tatus", QKeySequence(Qt::CTRL | Qt::Key_T), "clock.png",
     &MessengerDlg::inOutStatusButtonClicked},
  };
  for (Item const& item : items) {
    if (!item.button->isEnabled())
      continue;
    QAction* const action =
      QtListView::SetMenuItem(mInOutMenu, item.name, item.text, item.accelerator, nullptr, item.icon, nullptr);
    mInOutMenuActions.append(action);
    connect(action, &QAction::triggered, this, item.slot);
  }
  if (!mInOutMenuActions.isEmpty())
    mInOutMenu->popup(position);
}

void MessengerDlg::composeMessage()
{
  XString const names = mInOutList->getSelectedBuddies(',');
  if (!mSendPanel || names.isEmpty())
    return;
  mSendPanel->clearSendPanel();
  mSendPanel->mToEditableCombo->setCurrentText(QString::fromUtf8(names.getConst()));
  mTabs->setCurrentIndex(mTabs->indexOf(mSendTab));
}

void MessengerDlg::nameFormatChanged(void const*)
{
  // Also while the board is out of sight (the options are changed on another tab): nothing else
  // fills it again before its rows change.
  refreshInOutBoard();
}

void MessengerDlg::buddyListChanged(void const*)
{
  mSkill->poster().post(new LegacyCustomEvent(MessengerPageEvent::BuddyListChanged));
}

void MessengerDlg::currentTabChanged(QWidget* page)
{
  if (page == mMessagesTab && !mMessagesPanel->getSelectedFolder()) {
    if (LegacyListViewItem* const first = mMessagesPanel->getMsgFolderTree()->firstChild())
      mMessagesPanel->getMsgFolderTree()->setSelected(first, true);
  } else if (page == mReadTab) {
    mMessagesPanel->setSelectedMsg(SmartListView::AsSmartRow(mMessagesPanel->getFirstSelectedMessage()));
    mReadPanel->updateGUI();
  } else if (page == mSendTab) {
    mSendPanel->updateAttachments();
  }
}

void MessengerDlg::chatOrSendButtonToggled(bool on)
{
  mChatOrSendButton->setToolTip(on ? QStringLiteral("Click here to switch to QuickSend mode.")
                                   : QStringLiteral("Click here to switch to QuickChat mode."));
  mChatOrSendButton->setText(on ? QStringLiteral("QuickChat") : QStringLiteral("QuickSend"));
}

void MessengerDlg::quickSendButtonClicked()
{
  if (mChatOrSendButton->isChecked()) {
    quickChat();
    return;
  }
  xcptref<Message> const message =
    SendPanel::CreateMessage(member(), XString(mQuickToEditableCombo->currentText().toUtf8().constData()),
                             XString(mQuickMessageEdit->text().toUtf8().constData()), nullptr, nullptr);
  if (!message)
    return;
  {
    SmartTransaction marking(database());
    modify(message)->setMessageType(Message::MessageType(2));
  }
  SendPanel::SendMessageA(message);
  mQuickMessageEdit->clear();
  mQuickToEditableCombo->setCurrentText(QString());
  mQuickToEditableCombo->setFocus();
}

void MessengerDlg::quickChat()
{
  QString const recipient = mQuickToEditableCombo->currentText();
  if (mQuickToEditableCombo->count() == 0 || recipient.isEmpty())
    return;
  char const* const caption = "QuickChat Recipient Error";
  if (recipient == QString::fromUtf8(member())) {
    warn(caption, QStringLiteral("Cannot start Chat.\nSender and Recipient are same."));
    return;
  }
  if (mQuickToEditableCombo->findText(recipient, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
    warn(caption, QStringLiteral("Unknown member.\nYou must select only one member from the list of members."));
    return;
  }
  ChatDlgs::Get().beginChatWith(nullptr, member(), recipient.toUtf8().constData(),
                                mQuickMessageEdit->text().toUtf8().constData());
  mQuickMessageEdit->clear();
  mQuickToEditableCombo->setCurrentText(QString());
  mQuickToEditableCombo->setFocus();
}

void MessengerDlg::showMessage(char const* name)
{
  MsgListView* const folders = mMessagesPanel->getMsgFolderTree();
  if (LegacyListViewItem* const first = folders->firstChild())
    folders->setSelected(first, true);
  mMessagesPanel->mMsgTable->clearSelection();
  mMessagesPanel->mMsgTable->selectItemsWithSmartNames(XStringList(name), false);
  mReadPanel->updateGUI();
  mTabs->setCurrentWidget(mReadTab);
}

void MessengerDlg::find(FindDlg* dlg)
{
  MsgListView* const list = mMessagesPanel->mMsgTable;
  if (!mMessagesPanel->isVisible() || !list || !list->isVisible()) {
    QApplication::beep();
    return;
  }
  if (dlg)
    dlg->find(list);
  else
    FindDlg::Find(list);
}

void MessengerDlg::FindMessages()
{
  char const* const searchName = "VeskSearch_Dlg_01";
  for (QWidget* const window : QApplication::topLevelWidgets()) {
    if (window->objectName() == QLatin1String(searchName)) {
      window->activateWindow();
      window->show();
      window->raise();
      return;
    }
  }
  SmartPath folder(mMessagesPanel->getCurrentPath());
  auto* const search = new FindMessagesDlg(*mSkill, folder, nullptr, searchName, false);
  search->show();
}

void MessengerDlg::onManageFolders()
{
  FoldersDlg dialog(Outbox::Get().getVFS(), nullptr, FoldersDlg::kManageFolders, this, nullptr, true);
  connect(&dialog, &FoldersDlgBase::QtReloadFolders, mMessagesPanel, &MessagesPanel::loadDigitalFolders);
  ModalQuestion::Run(&dialog);
}

void MessengerDlg::onViewFriendStatus()
{
  mTabs->setCurrentWidget(mContactsTab);
  mContactsTabs->setCurrentWidget(mInOutTab);
}

void MessengerDlg::enableMessenger()
{
  setEnabled(true);
}

void MessengerDlg::editSettings()
{
  MsgrSettingsDlg dialog(database(), member(), nullptr, nullptr, true);
  ModalQuestion::Run(&dialog);
}

void MessengerDlg::inOutHelpClicked()
{
  SkillSet::DisplayHelpTopic(MessengerHelp::SkillSetVendor, MessengerHelp::SkillSetName, "inOutBoard.html");
}

bool MessengerDlg::queryExit()
{
  if (mSendPanel && mSendPanel->isNewMessageInProgress() &&
      askToComplete(this, "You have an unfinished message in Messenger.\nIf you exit Vesk, the unfinished message "
                          "will be discarded.\n\nWould you like to complete and send this message now?"))
    return true;
  if (mChatOrSendButton->isChecked())
    return false;
  if (!mQuickToEditableCombo->currentText().trimmed().isEmpty() && !mQuickMessageEdit->text().trimmed().isEmpty())
    return askToComplete(this, "You have an unfinished quick-send message in Messenger.\nIf you exit Vesk, the "
                               "unfinished message will be discarded.\n\nWould you like to complete and send this "
                               "message now?");
  return false;
}

void MessengerDlg::notifyUndelivered()
{
  if (!notificationOption(MsgrSettingsDlg::kUndelivered, true))
    return;
  ErrorNotifyDlg dialog(member(), database(), this, "error_notify_dlg", true);
  ModalQuestion::Run(&dialog);
}

void MessengerDlg::gotoOutbox(void const*)
{
  mMessagesPanel->openOutboxFolder();
  mTabs->setCurrentWidget(mMessagesTab);
  mSkillTabs->setCurrentWidget(this);
  activateWindow();
  raise();
}

void MessengerDlg::updateToolbars()
{
  mMessagesPanel->updateToolbar();
  mReadPanel->updateToolbar();
}
