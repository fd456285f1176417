// Chats against the stand-in post office: starting them (offline, aliases, unavailable buddies,
// one window per partner), sending lines, the routing of incoming chat messages from another
// thread as the dispatcher delivers them, closing, saving, and the transcript's text.
#include "messenger/tests/dialogs/ChatTestSupport.h"

#include "controls/QtListViewSig.h"
#include "controls/QtTextEditControl.h"
#include "messenger/FoldersDlg.h"
#include "messengerdata/Messenger.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "session/Dispatch.h"
#include "session/Dispatcher.h"
#include "skillsdk/SkillSetManager.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QClipboard>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include <gmock/gmock.h>

#include <thread>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace
{
class ChatSessionTest : public ChatTest
{
protected:
  static std::string transcript(ChatWnd* window) { return window->mTranscriptRE->toPlainText().toStdString(); }

  static SmartVFS& vfs() { return Outbox::Get().getVFS(); }

  xcptref<Message> chatMessage(char const* from, char const* to, Message::MessageType type, char const* subject)
  {
    SmartTransaction making(session);
    xcptref<Message> const message(new Message());
    modify(message)->setSender(from);
    modify(message)->setRecipient(to);
    modify(message)->setMessageType(type);
    if (subject)
      modify(message)->setSubject(subject);
    return message;
  }

  // A chat message from `from` to jo, delivered on a thread of its own as the dispatcher does.
  void deliverFromAnotherThread(char const* from, Message::MessageType type, char const* subject)
  {
    xcptref<Message> const message = chatMessage(from, "jo", type, subject);
    std::thread dispatcherTask([&] {
      session.attach();
      {
        Dispatcher dispatcher(session, "jo", "s3cret");
        Dispatch dispatch("20261217120000_000001", message, dispatcher, session);
        Messenger::DeliverMessage(&dispatch);
      }
      session.detach();
    });
    dispatcherTask.join();
  }

  // An invitation from `from` filed in jo's inbox; its item path.
  std::string fileInvitation(char const* name, char const* from)
  {
    SmartTransaction filing(session);
    xcptref<Message> const invitation(new Message());
    modify(invitation)->setSender(from);
    modify(invitation)->setRecipient("jo");
    modify(invitation)->setMessageType(Message::kChatStart);
    modify(invitation)->setSubject(ChatWnd::InvitationSubject(nullptr));
    std::string const path = std::string(Messenger::kInbox) + "~" + name;
    EXPECT_TRUE(vfs().addItem(path.c_str(), invitation, false, true));
    return path;
  }

  int typeOf(std::string const& path) { return int(xcptref<Message>(vfs().getItem(path.c_str()))->getMessageType()); }
};
} // namespace

TEST_F(ChatSessionTest, OfflineTheMemberIsAskedToConnectAndNoChatStartsEvenWhenHeSaysYes)
{
  addBuddy("ann", BuddyStatus::kOnline);
  IConnect::Msource = IConnect::kNeverConnected;
  EXPECT_FALSE(ChatDlgs::Get().beginChatWith(nullptr, "jo", "ann", nullptr));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "Vesk Agent");
  EXPECT_THAT(asked[0].text, HasSubstr("You cannot start a chat session unless you are connected to the Internet."));
  EXPECT_EQ(asked[1].text, "Could not establish an Internet connection");
  EXPECT_EQ(ChatDlgs::Get().getForMember("ann"), nullptr);
}

TEST_F(ChatSessionTest, RecipientsAliasesAndUnavailableBuddies)
{
  addBuddy("ann", BuddyStatus::kOnline);
  addBuddy("bob", BuddyStatus::kAtLunch);
  addAlias("Team", " ann ,, support ,");
  ChatDlgs& chats = ChatDlgs::Get();

  // An alias (found without regard to case) starts one chat per non-empty piece; "support" has no buddy.
  EXPECT_TRUE(chats.beginChatWith(nullptr, "jo", "team", "Agenda <b>now</b>"));
  ASSERT_NE(chats.getForMember("ann"), nullptr);
  ASSERT_NE(chats.getForMember("support"), nullptr);
  EXPECT_EQ(chats.getLength(), 2u);
  // No alias: the whole text is one recipient, and no buddy has that name.
  EXPECT_TRUE(chats.beginChatWith(nullptr, "jo", "ann,bob", nullptr));
  EXPECT_TRUE(chats.beginChatWith(nullptr, "jo", "bob", nullptr));
  EXPECT_TRUE(chats.beginChatWith(nullptr, "jo", "sales", nullptr));
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "Chat Recipient Error");
  EXPECT_EQ(asked[0].text, "Cannot retreive status of recipient: \"ann,bob\".");
  EXPECT_EQ(asked[1].caption, "Chat Recipient Error");
  EXPECT_EQ(asked[1].text, "Cannot initiate Chat.\nMember: \"bob\" is not available.");
  EXPECT_EQ(chats.getForMember("bob"), nullptr);
  EXPECT_EQ(chats.getLength(), 3u);

  // A second request to an open partner repeats the line and invites no one.
  ChatWnd* const ann = chats.getForMember("ann");
  EXPECT_EQ(ChatWnd::startSession("jo", "ann", vfs(), nullptr), ann);
  EXPECT_EQ(transcript(ann), "Request for a Chat Session has been sent to member: \"ann\"\n"
                             "Request for a Chat Session has been sent to member: \"ann\"");
  EXPECT_FALSE(ann->isSessionActive());
  EXPECT_TRUE(ann->mChatEditRE->isReadOnly());
  saveScreenshot(*ann, "invited");

  std::vector<SentMessage> const sent = waitForSent(3);
  ASSERT_EQ(sent.size(), 3u);
  std::vector<std::string> invited;
  for (SentMessage const& message : sent) {
    EXPECT_EQ(message.type, Message::kChatStart);
    invited.push_back(message.to);
    if (message.to == "sales")
      EXPECT_EQ(message.subject, "***** CHAT REQUEST RECEIVED ******<P>");
    else
      EXPECT_EQ(message.subject, "***** CHAT REQUEST RECEIVED ******<P>Message: Agenda <b>now</b></P>");
  }
  EXPECT_THAT(invited, ElementsAre("ann", "support", "sales"));
}

TEST_F(ChatSessionTest, ReturnSendsTheLineEscapedAndTheTranscriptShowsItAsText)
{
  ChatWnd* const ann =
    ChatWnd::acceptChat("jo", "ann", vfs(), ChatWnd::InvitationSubject("Hi <b>jo</b> & co"));
  EXPECT_TRUE(ann->isSessionActive());
  EXPECT_FALSE(ann->mChatEditRE->isReadOnly());
  EXPECT_THAT(transcript(ann), HasSubstr("ann:***** CHAT REQUEST RECEIVED ******\nMessage: Hi <b>jo</b> & co"));

  // Return sends, and the input keeps no line break; an empty input sends nothing.
  QTest::keyClick(ann->mChatEditRE, Qt::Key_Return);
  ann->mChatEditRE->insertPlainText(QStringLiteral("1 < 2 & Grüße"));
  QTest::keyClick(ann->mChatEditRE, Qt::Key_Return);
  EXPECT_TRUE(ann->mChatEditRE->toPlainText().isEmpty());
  EXPECT_THAT(transcript(ann), HasSubstr("jo:1 < 2 & Grüße"));
  EXPECT_THAT(ann->mTranscriptRE->toHtml().toStdString(), HasSubstr("color:#000080"));

  std::vector<SentMessage> const sent = waitForSent(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].to, "ann");
  EXPECT_EQ(sent[0].type, Message::kChatLine);
  EXPECT_EQ(sent[0].subject, "1 &lt; 2 & Grüße");
}

TEST_F(ChatSessionTest, IncomingMessagesReachTheirWindowFromTheDispatchersThreadOrMarkTheInvitations)
{
  ChatWnd* const ann = ChatWnd::startSession("jo", "ann", vfs(), nullptr);
  ASSERT_TRUE(ann->mChatEditRE->isReadOnly());

  // The partner's first line opens the input; what the partner wrote is shown as text.
  deliverFromAnotherThread("ann", Message::kChatLine, "a &lt;i>tag</i> & <b>more");
  ASSERT_TRUE(runEventsUntil([&] { return ann->isSessionActive(); }));
  EXPECT_FALSE(ann->mChatEditRE->isReadOnly());
  EXPECT_THAT(transcript(ann), HasSubstr("ann:a <i>tag</i> & <b>more"));
  EXPECT_THAT(ann->mTranscriptRE->toHtml().toStdString(), HasSubstr("color:#008000"));
  saveScreenshot(*ann, "transcript");

  // The partner closes: the termination line, and no more input.
  deliverFromAnotherThread("ann", Message::kChatClosed, nullptr);
  ASSERT_TRUE(runEventsUntil([&] { return ann->mChatEditRE->isReadOnly(); }));
  EXPECT_THAT(transcript(ann), HasSubstr("------ chat session terminated -------"));
  EXPECT_TRUE(ann->isSessionActive());

  // Names and lines of any length and bytes.
  std::string const name = "<i>\xff\xfe</i>";
  ChatWnd* const odd = ChatWnd::acceptChat("jo", name.c_str(), vfs(), nullptr);
  std::string const longLine(100000, 'x');
  deliverFromAnotherThread(name.c_str(), Message::kChatLine, (longLine + "\x80<script>").c_str());
  ASSERT_TRUE(runEventsUntil([&] { return transcript(odd).find("<script>") != std::string::npos; }));
  EXPECT_THAT(transcript(odd), HasSubstr("<i>"));
  EXPECT_THAT(transcript(odd), HasSubstr(longLine));

  // No window for bob: his waiting invitations are taken over, the page told once for each.
  std::string const bobs = fileInvitation("inv1", "bob");
  std::string const carls = fileInvitation("inv2", "carl");
  deliverFromAnotherThread("bob", Message::kChatLine, "anyone there?");
  ASSERT_TRUE(runEventsUntil([&] { return page.refreshedFor.size() == 1; }));
  EXPECT_THAT(page.refreshedFor, ElementsAre("bob"));
  EXPECT_EQ(typeOf(bobs), Message::kChatTakenOver);
  EXPECT_EQ(typeOf(carls), Message::kChatStart);
  EXPECT_EQ(ChatDlgs::Get().getForMember("bob"), nullptr);
}

TEST_F(ChatSessionTest, ClosingTellsThePartnerAndLeavesTheCollectionAndARefusalShowsInTheWindow)
{
  ChatWnd* const ann = ChatWnd::startSession("jo", "ann", vfs(), nullptr);
  {
    Dispatcher dispatcher(session, "jo", "s3cret");
    Dispatch refusal("20261217120000_000002", chatMessage("bob", "ann", Message::kChatLine, "busy"), dispatcher, session);
    ChatDlgs::Get().chatRefused(&refusal);
  }
  ASSERT_TRUE(runEventsUntil([&] { return transcript(ann).find("bob:*** CHAT REFUSED ***") != std::string::npos; }));
  QPointer<ChatWnd> watched(ann);
  ann->mClose->trigger();
  EXPECT_EQ(ChatDlgs::Get().getForMember("ann"), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watched.isNull());
  // The refusal, like any line, opened the chat: the member is asked about saving it (and declines).
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Chat Window");
  std::vector<SentMessage> const sent = waitForSent(2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].to, "ann");
  EXPECT_EQ(sent[1].type, Message::kChatClosed);
}

TEST_F(ChatSessionTest, CopyAndCutFollowTheSelectionOfTheTranscriptOrTheInput)
{
  ChatWnd* const ann = ChatWnd::acceptChat("jo", "ann", vfs(), nullptr);
  ann->appendMessage("ann", "hello there", true);
  EXPECT_FALSE(ann->mCopy->isEnabled());
  ann->mTranscriptRE->selectAll();
  EXPECT_TRUE(ann->mCopy->isEnabled());
  EXPECT_FALSE(ann->mCut->isEnabled());
  // A new entry keeps the selection where it was, and its actions.
  int const selectedLength = ann->mTranscriptRE->textCursor().selectedText().size();
  ann->appendMessage(nullptr, "a notice", true);
  EXPECT_EQ(ann->mTranscriptRE->textCursor().selectedText().size(), selectedLength);
  EXPECT_TRUE(ann->mCopy->isEnabled());
  ann->copyActivated();
  EXPECT_TRUE(QApplication::clipboard()->text().contains("hello there"));
  EXPECT_FALSE(ann->mTranscriptRE->textCursor().hasSelection());
  EXPECT_FALSE(ann->mCopy->isEnabled());

  // In the input, Cut takes the selection out; Paste puts it back into the input.
  ann->mChatEditRE->insertPlainText(QStringLiteral("draft"));
  ann->mChatEditRE->selectAll();
  EXPECT_TRUE(ann->mCut->isEnabled());
  ann->cutActivated();
  EXPECT_TRUE(ann->mChatEditRE->toPlainText().isEmpty());
  EXPECT_FALSE(ann->mCut->isEnabled());
  ann->pasteActivated();
  EXPECT_EQ(ann->mChatEditRE->toPlainText(), "draft");
}

TEST_F(ChatSessionTest, AnActiveChatAsksToBeSavedAndIsFiledWithSenderAndRecipientSwapped)
{
  FixedClock clock;
  clock.setNow(20261217143500);
  ChatWnd* const ann = ChatWnd::acceptChat("jo", "ann", vfs(), nullptr);
  ann->appendMessage("ann", "see you", true);
  // Yes to the question; the folders dialog chooses "Saved Messages".
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::Yes, 0, {}};
  });
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) {
    auto& chooser = dynamic_cast<FoldersDlg&>(shown);
    chooser.mFoldersDlgLView->setSelected(chooser.mFoldersDlgLView->findItemByPath(Messenger::kSavedMessages), true);
    chooser.saveButtonClicked();
  });
  ann->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Chat Window");
  EXPECT_EQ(asked[0].text, "Would you like to save this Chat session?");

  std::string const item = std::string(Messenger::kSavedMessages) + "~Chat" + std::to_string(PTime::Now());
  xcptref<SmartObject> const saved = vfs().getItem(item.c_str());
  ASSERT_FALSE(saved.isNull()) << item;
  xcptref<Message> const chat(saved);
  EXPECT_EQ(std::string(chat->getSender().getConst()), "ann");
  EXPECT_EQ(std::string(chat->getRecipient().getConst()), "jo");
  EXPECT_EQ(std::string(chat->getSubject().getConst()), "Saved Chat Session");
  EXPECT_EQ(std::string(chat->getBodyType(0).getConst()), "text/html");
  EXPECT_THAT(std::string(chat->getBody(0).getConst()), HasSubstr("see you"));
  EXPECT_EQ(chat->getUint32(Message::kDateTimeSent), uint32_t(PTime::Now()));

  // Cancelled: nothing is saved.
  ChatWnd* const bob = ChatWnd::acceptChat("jo", "bob", vfs(), nullptr);
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) { shown.reject(); });
  bob->chatSaveChat();
  EXPECT_EQ(xcptref<SmartVFSFolder>(vfs().getFolder(Messenger::kSavedMessages))->getItemsReadOnly()->getNumChildren(), 1u);
}

// A chat window never placed by the member opens centred on the main window, wherever that is;
// once placed, it opens where the member left it.
TEST_F(ChatSessionTest, ANewChatWindowOpensCentredOnTheMainWindowAndThenWhereTheMemberLeftIt)
{
  QMainWindow main;
  main.setGeometry(300, 200, 800, 600);
  main.show();
  QMainWindow* const before = SkillSetManager::MagentDlg;
  SkillSetManager::MagentDlg = &main;
  QPointer<ChatWnd> const ann = ChatWnd::acceptChat("jo", "ann", vfs(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(ann));
  saveScreenshot(*ann, "chat-centred");
  EXPECT_LE((ann->geometry().center() - main.geometry().center()).manhattanLength(), 40)
    << ann->x() << "," << ann->y();
  ann->move(20, 30);
  ann->mClose->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(ann.isNull());
  QPointer<ChatWnd> const again = ChatWnd::acceptChat("jo", "ann", vfs(), nullptr);
  EXPECT_EQ(again->pos(), QPoint(20, 30));
  SkillSetManager::MagentDlg = before;
}
