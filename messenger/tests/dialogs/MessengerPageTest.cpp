// The messenger's page as the messenger skill set will build it (the Messages, Read and Send panels in
// the form's frames, the buddy list in its tab, the page's events handled as the page handles them),
// used in turn by two members of one computer over one Marlobase2 and the stand-in post office: mail
// with markup, other scripts, an item link and an attachment, the reply, a refused message in the
// Outbox, and a chat from the invitation to its close.
#include "messenger/MessengerDlgBase.h"
#include "messenger/tests/dialogs/MessengerDialogTestSupport.h"

#include "controls/LegacyCustomEvent.h"
#include "controls/LegacyIconView.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtComboBox.h"
#include "controls/QtTextEditControl.h"
#include "messenger/BuddiesListView.h"
#include "messenger/ChatDlgs.h"
#include "messenger/ChatWnd.h"
#include "messenger/MessagesPanel.h"
#include "messenger/MessengerPageEvent.h"
#include "messenger/MsgListView.h"
#include "messenger/ReadBodyBrowser.h"
#include "messenger/ReadPanel.h"
#include "messenger/RovivevuRichTextEditControl.h"
#include "messenger/SendPanel.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyStatus.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartVFS.h"
#include "session/Dispatcher.h"
#include "session/Message.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/TestFolder.h"
#include "utility/XStringList.h"

#include <QApplication>
#include <QFileDialog>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
// The main window's edit commands, which the reader and the composer find by its name.
class VeskofficeWindow : public QMainWindow
{
  Q_OBJECT

public:
  VeskofficeWindow() { setObjectName("VeskofficeDlgBase"); }

public slots:
  void enableEditCopy(bool) {}
  void enableEditCut(bool) {}
  void enableEditRedo(bool) {}
  void enableEditUndo(bool) {}

signals:
  void copyButtonActivated();
  void cutButtonActivated();
  void pasteButtonActivated();
  void redoButtonActivated();
  void undoButtonActivated();
};

// A panel (a main window of its own by birth) becomes a child that fills its frame.
template <class Panel>
Panel* IntoFrame(QFrame* frame, Panel* panel)
{
  auto* layout = frame->layout();
  if (!layout)
    layout = new QVBoxLayout(frame);
  layout->setContentsMargins(0, 0, 0, 0);
  panel->setParent(frame, Qt::Widget);
  layout->addWidget(panel);
  panel->show();
  return panel;
}

// The messenger page of one member: the panels in the frames, the member's buddies in the In/Out
// list, and the events of the panels taken as the messenger page takes them.
class MessengerPage : public MessengerDlgBase
{
public:
  explicit MessengerPage(QWidget* parent) : MessengerDlgBase(parent) {}

  void fill(SmartManager& db, char const* member)
  {
    read = IntoFrame(mReadFrame, new ReadPanel(member, mReadFrame));
    read->mCloseButton->hide();
    read->mHelpPushButton->hide();
    messages = IntoFrame(mMessagesFrame, new MessagesPanel(db, member, read, mMessagesFrame));
    send = IntoFrame(mSendFrame, new SendPanel(nullptr, nullptr, nullptr, false, nullptr, mSendFrame));
    send->mOkButton->hide();
    send->mCancelButton->hide();
    send->mHelpPushButton->hide();
    mInOutList->clear();
    BuddiesListView::PopulateList(Buddy::GetBuddyList(db, member), mInOutList, member);
  }

  void empty()
  {
    delete messages;
    delete read;
    delete send;
    messages = nullptr;
    read = nullptr;
    send = nullptr;
  }

  void currentTabChanged(QWidget* page) override
  {
    if (page == mReadTab && messages) {
      messages->setSelectedMsg(SmartListView::AsSmartRow(messages->getFirstSelectedMessage()));
      read->updateGUI();
    }
    if (page == mSendTab && send)
      send->updateAttachments();
  }

  bool event(QEvent* e) override
  {
    switch (int(e->type())) {
    case MessengerPageEvent::ShowReadTab:
      mTabs->setCurrentWidget(mReadTab);
      read->updateGUI();
      break;
    case MessengerPageEvent::Forward:
    case MessengerPageEvent::Reply: {
      auto* const path = static_cast<XString*>(static_cast<LegacyCustomEvent*>(e)->data());
      mTabs->setCurrentWidget(mSendTab);
      if (path) {
        send->setToForwardReply(*path, int(e->type()) == MessengerPageEvent::Forward);
        delete path;
      }
      break;
    }
    case MessengerPageEvent::ResendMessage:
    case MessengerPageEvent::ResendQuickMessage:
      delete static_cast<XString*>(static_cast<LegacyCustomEvent*>(e)->data());
      break;
    case MessengerPageEvent::RefreshViews:
      if (messages)
        messages->updateGUI();
      break;
    default:
      break;
    }
    return MessengerDlgBase::event(e);
  }

  MessagesPanel* messages = nullptr;
  ReadPanel* read = nullptr;
  SendPanel* send = nullptr;
};

// The front, ended when a member leaves the computer.
class MemberFront : public Messenger
{
public:
  using Messenger::DestroyPrimary;
};

char const* const kMemberPassword = "pw";

class MessengerPageTest : public MessengerDialogTest
{
protected:
  void SetUp() override
  {
    MessengerDialogTest::SetUp();
    for (char const* member : {"ann", "bob"}) {
      postOffice.addMember(member, kMemberPassword);
      SmartTransaction making(session);
      MakeMember(session, member);
    }
    folder = TestFolder::make("files");
    page = new MessengerPage(&window);
    window.setCentralWidget(page);
    window.resize(900, 640);
    // One chat collection for the computer: each window knows its member and partner.
    ChatDlgs::InitializePrimary(page, session);
    SkillSet::Mmanager = &manager;
    SkillSetManager::MmessageCBs.add(&hear, nullptr);
    heard.clear();
    window.show();
  }

  void TearDown() override
  {
    SkillSetManager::MmessageCBs.remove(SkillSetManager::MmessageCBs.find(&hear, nullptr));
    SkillSet::Mmanager = nullptr;
    ModalQuestion::SetAnswerer([](ModalQuestion const&) { return ModalQuestion::Answer{QMessageBox::No, 1, {}}; });
    ChatDlgs::Get().removeAllWnd();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    leave();
    ChatDlgs::Destroy();
    delete page;
    Messenger::MmessageReceivedCB.nullify();
    MessengerDialogTest::TearDown();
  }

  // The member sits down at the computer: the outbox, the messenger front and the dispatcher start for
  // him, and the page shows his messages and buddies.
  void actAs(char const* member)
  {
    leave();
    rememberMember(member);
    Outbox::InitializePrimary(session, member, kMemberPassword);
    Outbox::Get().setInternetConnection(true);
    Messenger::InitializePrimary(session, member);
    page->fill(session, member);
    for (QWidget* chat : parkedChats)
      ChatDlgs::Get().addLast(chat);
    parkedChats.clear();
    // The mail waiting at the post office comes last, when the page and the chats are there.
    Dispatcher::InitializePrimary(session, member, kMemberPassword);
    Dispatcher::Get().setInternetConnection(true);
    page->mTabs->setCurrentWidget(page->mMessagesTab);
    settle();
  }

  // The chats stay open on the other member's computer: they leave the collection while the Read tab
  // ends (which closes the chats of its computer) and join it again when the next member sits down.
  void leave()
  {
    ChatDlgs::Get().forEachWnd([this](QWidget* chat) {
      parkedChats.push_back(chat);
      return false;
    });
    for (QWidget* chat : parkedChats)
      ChatDlgs::Get().removeWnd(chat);
    page->empty();
    Dispatcher::Destroy();
    MemberFront::DestroyPrimary();
    Messenger::MnewMessageInInboxFn.nullify();
    Outbox::Destroy();
  }

  static void settle()
  {
    for (int i = 0; i < 5; ++i)
      QApplication::processEvents();
  }

  static SmartVFS& vfs() { return Outbox::Get().getVFS(); }

  static size_t itemsIn(char const* folderName)
  {
    XStringList names;
    vfs().getItemNames(names, folderName);
    return names.getLength();
  }

  // The one message of the folder; null while it holds none or more.
  static xcptref<Message> onlyMessageIn(char const* folderName)
  {
    XStringList names;
    vfs().getItemNames(names, folderName);
    if (names.getLength() != 1)
      return xcptref<Message>();
    return xcptref<Message>(vfs().getItem((std::string(folderName) + "~" + names.getAtIndex(0)).c_str()));
  }

  // The messages of the folder in the Messages tab, by subject.
  std::vector<std::string> subjectsIn(char const* folderName)
  {
    SmartPath path(folderName);
    page->messages->setPath(path, true);
    std::vector<std::string> subjects;
    for (LegacyListViewItem* row = page->messages->mMsgTable->firstChild(); row; row = row->itemBelow())
      subjects.push_back(row->text(3).toStdString());
    return subjects;
  }

  LegacyListViewItem* rowWithSubject(QString const& subject)
  {
    for (LegacyListViewItem* row = page->messages->mMsgTable->firstChild(); row; row = row->itemBelow())
      if (row->text(3) == subject)
        return row;
    return nullptr;
  }

  // Double-clicks the row of the shown folder, selected alone.
  void openRow(QString const& subject)
  {
    LegacyListViewItem* const row = rowWithSubject(subject);
    ASSERT_NE(row, nullptr) << subject.toStdString();
    page->messages->mMsgTable->clearSelection();
    page->messages->mMsgTable->setSelected(row, true);
    page->messages->msgTableDoubleClicked(row);
    settle();
  }

  // The post office's deliveries so far to the member, as kinds of message.
  std::vector<int> kindsSentTo(char const* member)
  {
    std::vector<int> kinds;
    for (ServiceStandIn::Request const& request : postOffice.service().requestsFor("putMessage"))
      if (request.param("to") == member) {
        xcptref<SmartObject> const uploaded = session.importFrom(XString(request.body.c_str()), nullptr, nullptr);
        kinds.push_back(int(xcptref<Message>(uploaded)->getMessageType()));
      }
    return kinds;
  }

  bool waitForKindSentTo(char const* member, Message::MessageType kind)
  {
    return runEventsUntil([&] {
      std::vector<int> const kinds = kindsSentTo(member);
      return std::find(kinds.begin(), kinds.end(), int(kind)) != kinds.end();
    });
  }

  void addBuddy(char const* member, char const* buddy)
  {
    SmartTransaction adding(session);
    xcptref<BuddyStatus> const record(new BuddyStatus());
    modify(record)->setStatus(BuddyStatus::kOnline);
    modify(Buddy::GetBuddyList(session, member))->addChild(buddy, xcptref<SmartObject>(new Buddy(record)));
  }

  void shoot(QWidget* tab, char const* name)
  {
    page->mTabs->setCurrentWidget(tab);
    window.grab();
    settle();
    saveScreenshot(window, name);
  }

  static std::string transcript(ChatWnd* chat) { return chat->mTranscriptRE->toPlainText().toStdString(); }

  static void hear(void const* text) { heard.emplace_back(static_cast<char const*>(text)); }

  VeskofficeWindow window;
  MessengerPage* page = nullptr;
  std::vector<QWidget*> parkedChats;
  std::string folder;
  SkillSetManager manager;
  static inline std::vector<std::string> heard;
};
} // namespace

TEST_F(MessengerPageTest, TwoMembersWriteReplyAndChatThroughThePage)
{
  QString const subject = QString::fromUtf8("Grüße <b>Привет</b> & 東京");
  QString const bodyText = QString::fromUtf8("<i>Ελληνικά</i> & \"quotes\"");
  char const* const strangeLink = "Vesk://--skillset/Nowhere?--run&calc";
  std::string const attachment = folder + "/Agenda-été.txt";
  TestFolder::writeFile(attachment, "1. Budget\n2. Fair\n");

  // Ann writes to Bob in the Send tab, with an attachment, and to someone the post office does not know.
  actAs("ann");
  SendPanel* send = page->send;
  page->mTabs->setCurrentWidget(page->mSendTab);
  send->mToEditableCombo->setEditText("bob");
  send->mSubjectEdit->setText(subject);
  send->mSendBody->setPlainText(bodyText);
  QTextCursor cursor(send->mSendBody->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(QStringLiteral(" "));
  cursor.insertHtml(QStringLiteral("<a href=\"%1\">the plan</a>").arg(QLatin1String(strangeLink)));
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    dynamic_cast<QFileDialog&>(dialog).selectFile('"' + QString::fromStdString(attachment) + '"');
    dialog.done(QDialog::Accepted);
  });
  send->attachButtonActivated();
  ModalQuestion::SetDialogAnswerer(nullptr);
  shoot(page->mSendTab, "page-send");
  send->sendButtonActivated();
  ASSERT_TRUE(waitForKindSentTo("bob", Message::kStandardMessage));

  send->mToEditableCombo->setEditText("nobody");
  send->mSubjectEdit->setText("Lost");
  send->mSendBody->setPlainText("Anyone?");
  send->sendButtonActivated();
  ASSERT_TRUE(runEventsUntil([&] {
    for (ServiceStandIn::Request const& request : postOffice.service().requestsFor("putMessage"))
      if (request.param("to") == "nobody")
        return true;
    return false;
  }));

  // Bob's Inbox shows the message; the Read tab shows it as text with its attachment, and refuses the link.
  actAs("bob");
  ASSERT_TRUE(runEventsUntil([&] { return itemsIn(Messenger::kInbox) == 1; }));
  EXPECT_THAT(subjectsIn(Messenger::kInbox), ElementsAre(subject.toStdString()));
  shoot(page->mMessagesTab, "page-messages");
  openRow(subject);
  EXPECT_EQ(page->mTabs->currentWidget(), page->mReadTab);
  ReadPanel* read = page->read;
  ASSERT_TRUE(read->getMessage());
  EXPECT_THAT(read->mReadBody->toPlainText().toStdString(), HasSubstr(bodyText.toStdString()));
  EXPECT_THAT(read->mReadBody->toHtml().toStdString(), HasSubstr("href=\"Vesk://--skillset/Nowhere?--run&amp;calc\""));
  ASSERT_EQ(read->mReadAttachmentView->count(), 1);
  EXPECT_EQ(read->mReadAttachmentView->item(0)->text(), QString::fromUtf8("Agenda-été.txt"));
  shoot(page->mReadTab, "page-read");
  read->openLink(QString::fromLatin1(strangeLink));
  EXPECT_TRUE(heard.empty());

  // Bob replies from the Read tab; the Send tab takes the reply.
  read->replyButtonClicked();
  settle();
  EXPECT_EQ(page->mTabs->currentWidget(), page->mSendTab);
  EXPECT_EQ(page->send->mToEditableCombo->currentText(), "ann");
  page->send->mSendBody->setPlainText(QString::fromUtf8("Agreed — согласен."));
  page->send->sendButtonActivated();
  ASSERT_TRUE(waitForKindSentTo("ann", Message::kStandardMessage));

  // Bob invites Ann to a chat from his buddy list's chat.
  addBuddy("bob", "ann");
  page->mInOutList->clear();
  BuddiesListView::PopulateList(Buddy::GetBuddyList(session, "bob"), page->mInOutList, "bob");
  shoot(page->mContactsTab, "page-buddies");
  ASSERT_TRUE(ChatDlgs::Get().beginChatWith(nullptr, "bob", "ann", "Shall we talk?"));
  ChatWnd* const bobsChat = ChatDlgs::Get().getForMember("ann");
  ASSERT_NE(bobsChat, nullptr);
  ASSERT_TRUE(waitForKindSentTo("ann", Message::kChatStart));

  // Ann: the reply and the invitation wait in her Inbox; her Outbox shows why the other message was refused.
  actAs("ann");
  ASSERT_TRUE(runEventsUntil([&] { return itemsIn(Messenger::kInbox) == 2; }));
  ASSERT_TRUE(runEventsUntil([&] {
    xcptref<Message> const lost = onlyMessageIn(Messenger::kOutbox);
    return lost && lost->getMessageType() == Message::kStandardNotAccepted;
  }));
  EXPECT_THAT(subjectsIn(Messenger::kOutbox), ElementsAre("Lost"));
  asked.clear();
  openRow("Lost");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Vesk Messenger");
  EXPECT_EQ(asked[0].text, "Unknown recipient: nobody");

  QString const invitation = QString::fromUtf8(ChatWnd::InvitationSubject("Shall we talk?").getConst());
  std::vector<std::string> const inbox = subjectsIn(Messenger::kInbox);
  ASSERT_EQ(inbox.size(), 2u);
  EXPECT_THAT(inbox, testing::Contains(invitation.toStdString()));
  EXPECT_THAT(inbox, testing::Contains(HasSubstr(subject.toStdString())));

  // Ann accepts from the Messages tab and answers.
  openRow(invitation);
  ChatWnd* const annsChat = ChatDlgs::Get().getForMember("bob");
  ASSERT_NE(annsChat, nullptr);
  EXPECT_EQ(subjectsIn(Messenger::kInbox).size(), 1u);
  annsChat->mChatEditRE->setPlainText(QString::fromUtf8("Hello <b>Bob</b> — здравствуй"));
  annsChat->chatSendBtnClicked();
  ASSERT_TRUE(waitForKindSentTo("bob", Message::kChatLine));

  // Bob reads her line, answers and closes.
  actAs("bob");
  ASSERT_TRUE(runEventsUntil([&] { return transcript(bobsChat).find("здравствуй") != std::string::npos; }));
  EXPECT_THAT(transcript(bobsChat), HasSubstr("Hello <b>Bob</b>"));
  bobsChat->mChatEditRE->setPlainText("Bye, Ann");
  bobsChat->chatSendBtnClicked();
  ASSERT_TRUE(waitForKindSentTo("ann", Message::kChatLine));
  window.grab();
  saveScreenshot(*bobsChat, "page-chat");
  ModalQuestion::SetAnswerer([](ModalQuestion const&) { return ModalQuestion::Answer{QMessageBox::No, 1, {}}; });
  bobsChat->chatCloseBtnClicked();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(waitForKindSentTo("ann", Message::kChatClosed));

  // Ann reads his answer, sees the close, and closes too.
  actAs("ann");
  ASSERT_TRUE(runEventsUntil([&] { return transcript(annsChat).find("chat session terminated") != std::string::npos; }));
  EXPECT_THAT(transcript(annsChat), HasSubstr("Bye, Ann"));
  EXPECT_TRUE(annsChat->mChatEditRE->isReadOnly());
  saveScreenshot(*annsChat, "page-chat-closed");
  annsChat->chatCloseBtnClicked();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ChatDlgs::Get().getLength(), 0u);
  EXPECT_TRUE(waitForKindSentTo("bob", Message::kChatClosed));
}

#include "MessengerPageTest.moc"
