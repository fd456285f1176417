// The Messages tab and the Read tab hosted on a messenger page inside the main window, over jo's real
// message folders: deleting rows and what is selected after, the Trash Can's purge by age, folder
// deletion, and the answers to a double click on a message waiting in the Outbox.
#include "messenger/MessagesPanel.h"
#include "messenger/ReadPanel.h"
#include "messenger/tests/dialogs/ChatTestSupport.h"

#include "messenger/MsgListView.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "tests/support/WidgetTestSupport.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QMainWindow>

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The messenger page: keeps the number and data of every event the panels post to it.
class Page : public QWidget
{
public:
  explicit Page(QWidget* parent) : QWidget(parent) { setObjectName(MessengerPageEvent::kPageName); }
  bool event(QEvent* e) override
  {
    if (e->type() >= QEvent::User) {
      auto* const data = static_cast<XString*>(static_cast<LegacyCustomEvent*>(e)->data());
      posted.push_back({int(e->type()), data ? data->getConst() : ""});
      if (int(e->type()) != MessengerPageEvent::MessagesSeen)
        delete data;
    }
    return QWidget::event(e);
  }
  std::vector<std::pair<int, std::string>> posted;
};

// The main window's edit commands, as the panels see them.
class MainWindow : public QMainWindow
{
  Q_OBJECT

public:
  MainWindow() { setObjectName("VeskofficeDlgBase"); }
  bool copy = false;
  bool cut = false;
  bool redo = false;
  bool undo = false;

public slots:
  void enableEditCopy(bool on) { copy = on; }
  void enableEditCut(bool on) { cut = on; }
  void enableEditRedo(bool on) { redo = on; }
  void enableEditUndo(bool on) { undo = on; }

signals:
  void copyButtonActivated();
};

class MessagesPanelTest : public ChatTest
{
protected:
  void SetUp() override
  {
    ChatTest::SetUp();
    clock.setNow(20261217143500);
    page = new Page(&window);
    window.setCentralWidget(page);
    read = new ReadPanel("jo", page);
    panel = new MessagesPanel(session, "jo", read, page);
    auto* const tabs = new QTabWidget(page);
    (new QVBoxLayout(page))->addWidget(tabs);
    tabs->addTab(panel, "Messages");
    tabs->addTab(read, "Read");
    window.resize(900, 600);
  }

  void TearDown() override
  {
    ModalQuestion::SetAnswerer(nullptr);
    delete panel;
    delete read;
    ChatTest::TearDown();
  }

  static SmartVFS& vfs() { return Outbox::Get().getVFS(); }

  xcptref<Message> file(char const* folder, char const* name, char const* subject, uint32_t sent)
  {
    SmartTransaction filing(session);
    xcptref<Message> const message(new Message());
    modify(message)->setSender("ann");
    modify(message)->setRecipient("jo");
    modify(message)->setSubject(subject);
    modify(message)->setBody(0, "text", "text/plain", nullptr, "7bit");
    if (sent)
      modify(message)->setValue(Message::kDateTimeSent, sent);
    EXPECT_TRUE(vfs().addItem((std::string(folder) + "~" + name).c_str(), message, false, true));
    return message;
  }

  void show(char const* folder)
  {
    SmartPath path(folder);
    panel->setPath(path, true);
  }

  std::vector<std::string> subjects()
  {
    std::vector<std::string> texts;
    for (LegacyListViewItem* row = panel->mMsgTable->firstChild(); row; row = row->itemBelow())
      texts.push_back(row->text(3).toStdString());
    return texts;
  }

  LegacyListViewItem* rowWithSubject(char const* subject)
  {
    for (LegacyListViewItem* row = panel->mMsgTable->firstChild(); row; row = row->itemBelow())
      if (row->text(3) == QLatin1String(subject))
        return row;
    return nullptr;
  }

  std::vector<std::string> binNames()
  {
    XStringList names;
    vfs().getRecycleBin()->getChildNames(names);
    return namesOf(names);
  }

  // Every box is recorded and answered with `button`.
  void answerBoxes(QMessageBox::StandardButton button, int index = 0)
  {
    boxes.clear();
    ModalQuestion::SetAnswerer([this, button, index](ModalQuestion const& question) {
      boxes.push_back((question.caption + "|" + question.text).toStdString());
      return ModalQuestion::Answer{button, index, {}};
    });
  }

  FixedClock clock;
  MainWindow window;
  Page* page = nullptr;
  ReadPanel* read = nullptr;
  MessagesPanel* panel = nullptr;
  // The address of the post office's page for the function, with the stand-in's session number.
  std::string postOfficePage(char const* function)
  {
    return std::string(ServerComm::GetRemoteURLprefix().getConst()) + "/postOffice?page=session&sessionID=4711&function=" +
           function + "&expert=PostOffice";
  }

  // Jo's password is remembered and the post office gives session 4711.
  NamedPipe& authenticatedBrowser()
  {
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", false);
    postOffice.service().on("none", "COM_GET_PAGE", [](ServiceStandIn::Request const&) {
      return ServiceStandIn::Answer::text("200 OK SessionID=4711");
    });
    return recordBrowser();
  }

  std::vector<std::string> boxes;
};

TEST_F(MessagesPanelTest, DeletingConsecutiveRowsSelectsTheFollowingOneAndTheLastLeavesNothing)
{
  uint32_t const now = uint32_t(PTime::Now());
  for (int i = 0; i < 5; ++i)
    file(Messenger::kInbox, ("m" + std::to_string(i)).c_str(), ("Subject " + std::to_string(i)).c_str(),
         now - 3600 * (i + 1));
  xcptref<Message> const undated = file(Messenger::kInbox, "undated", "No date", 0);
  show(Messenger::kInbox);
  window.show();
  ASSERT_EQ(subjects().size(), 6u);
  saveScreenshot(window, "MessagesPanel_inbox");

  // Three consecutive rows: the row that followed the third is selected after.
  panel->mMsgTable->clearSelection();
  LegacyListViewItem* first = panel->mMsgTable->firstChild();
  if (first->text(3) == QLatin1String("No date"))
    first = first->itemBelow();
  std::vector<std::string> deleted;
  LegacyListViewItem* row = first;
  for (int i = 0; i < 3; ++i, row = row->itemBelow()) {
    panel->mMsgTable->setSelected(row, true);
    deleted.push_back(row->text(3).toStdString());
  }
  std::string const following = row->text(3).toStdString();
  panel->deleteSelectedMessages();
  EXPECT_EQ(subjects().size(), 3u);
  for (std::string const& subject : deleted)
    EXPECT_EQ(rowWithSubject(subject.c_str()), nullptr);
  ASSERT_NE(panel->getFirstSelectedMessage(), nullptr);
  EXPECT_EQ(panel->getFirstSelectedMessage()->text(3).toStdString(), following);
  EXPECT_EQ(binNames().size(), 3u);
  EXPECT_EQ(read->getMessage() == nullptr, false);

  // The bin entry of an undated message keeps 0; the message itself gets the time of deletion.
  {
    SmartTransaction undating(session);
    modify(undated)->setValue(Message::kDateTimeSent, uint32_t(0));
  }
  clock.setNow(20261217150000);
  uint32_t const deletedAt = uint32_t(PTime::Now());
  panel->mMsgTable->clearSelection();
  panel->mMsgTable->setSelected(rowWithSubject("No date"), true);
  panel->deleteSelectedMessages();
  bool foundUndated = false;
  xcptref<SmartObject> const bin = vfs().getRecycleBin();
  XStringList names;
  bin->getChildNames(names);
  for (uint32_t i = 0; i < names.getLength(); ++i) {
    xcptref<SmartObject> const entry = bin->getChildWithName(names.getAtIndex(i));
    xcptref<SmartObject> const item = entry->getChildWithName(SmartVFS::kBinItem);
    if (xcptref<Message>(item)->getSubject() == "No date") {
      foundUndated = true;
      EXPECT_EQ(entry->getUint32(Message::kDateTimeSent, 99), 0u);
      EXPECT_EQ(item->getUint32(Message::kDateTimeSent, 0), deletedAt);
    }
  }
  EXPECT_TRUE(foundUndated);

  panel->mMsgTable->selectAll(true);
  panel->deleteSelectedMessages();
  EXPECT_TRUE(subjects().empty());
  EXPECT_EQ(read->getMessage(), nullptr);
  EXPECT_EQ(panel->getFirstSelectedMessage(), nullptr);
}

TEST_F(MessagesPanelTest, TheTrashCanIsPurgedOfEntriesAsOldAsTheOptionSaysAndRestoresIntoTheirFolder)
{
  file(Messenger::kSavedMessages, "old", "Old", uint32_t(PTime::Now()));
  show(Messenger::kSavedMessages);
  panel->mMsgTable->setSelected(panel->mMsgTable->firstChild(), true);
  panel->deleteSelectedMessages();
  ASSERT_EQ(binNames().size(), 1u);
  {
    SmartTransaction setting(session);
    session.set(option(MsgrSettingsDlg::kStoreDeleted), true);
    session.set(option(MsgrSettingsDlg::kStoreDeletedDays), uint8_t(2));
  }

  // Two days later the entry stays; three days after its deletion it goes.
  clock.setNow(20261219143500);
  show(Messenger::kTrashCan);
  EXPECT_EQ(binNames().size(), 1u);
  EXPECT_THAT(subjects(), testing::ElementsAre("Old"));
  {
    SmartTransaction setting(session);
    session.set(option(MsgrSettingsDlg::kStoreDeleted), false);
  }
  clock.setNow(20261230143500);
  panel->updateGUI();
  EXPECT_EQ(binNames().size(), 1u);

  // Restored into its folder, the row goes.
  panel->mMsgTable->setSelected(panel->mMsgTable->firstChild(), true);
  panel->restoreFromTrash();
  EXPECT_TRUE(subjects().empty());
  EXPECT_TRUE(binNames().empty());
  EXPECT_TRUE(vfs().getItem((std::string(Messenger::kSavedMessages) + "~old").c_str()));

  panel->mMsgTable->clear();
  show(Messenger::kSavedMessages);
  panel->mMsgTable->setSelected(panel->mMsgTable->firstChild(), true);
  panel->deleteSelectedMessages();
  {
    SmartTransaction setting(session);
    session.set(option(MsgrSettingsDlg::kStoreDeleted), true);
  }
  clock.setNow(20270115143500);
  show(Messenger::kTrashCan);
  EXPECT_TRUE(binNames().empty());
  EXPECT_TRUE(subjects().empty());
}

TEST_F(MessagesPanelTest, FoldersAreDeletedWithTheirContentsAfterTheQuestionTopLevelOnesNever)
{
  vfs().createFolder("Saved Messages~Clients", nullptr, 0);
  vfs().createFolder("Saved Messages~Clients~Old", nullptr, 0);
  file("Saved Messages~Clients", "a", "A", 1000);
  file("Saved Messages~Clients~Old", "b", "B", 1000);
  file("Saved Messages~Clients~Old", "c", "C", 1000);
  panel->loadMsgFolders();

  answerBoxes(QMessageBox::Yes);
  show(Messenger::kInbox);
  panel->deleteSelectedFolder();
  show("Saved Messages~Clients");
  panel->deleteSelectedFolder();
  EXPECT_THAT(boxes, testing::ElementsAre("Vesk Messenger|You cannot delete this folder.",
                                          "Vesk Messenger|Are you sure you want to delete this folder?\n\nYou will "
                                          "be deleting 3 messages and 1 sub-folder if you answer YES."));
  EXPECT_FALSE(vfs().getFolder("Saved Messages~Clients"));
  EXPECT_EQ(panel->getCurrentPath(), panel->getMsgFolderTree()->firstChild()->text(0).toUtf8().constData());
  EXPECT_EQ(panel->getMsgFolderTree()->findItemByPath("Saved Messages~Clients"), nullptr);
}

TEST_F(MessagesPanelTest, AnOutboxMessageExplainsItsSendStatusAndOffersWhatTheMemberCanDo)
{
  NamedPipe& browser = authenticatedBrowser();
  // Offline for the post office. The outbox's worker still takes its turns: the message is filed
  // with a status that is neither waiting nor delivered, which the worker leaves where it is.
  Outbox::Get().setInternetConnection(false);
  xcptref<Message> const message = [this] {
    SmartTransaction filing(session);
    xcptref<Message> const filed = file(Messenger::kOutbox, "waiting", "Hello", 1000);
    modify(filed)->setSendStatus("abc not a code");
    return filed;
  }();
  show(Messenger::kOutbox);

  // Offline, a double click only shows the waiting box.
  answerBoxes(QMessageBox::Ok);
  panel->mMsgTable->setSelected(panel->mMsgTable->firstChild(), true);
  panel->msgTableDoubleClicked(panel->mMsgTable->firstChild());
  EXPECT_THAT(boxes, testing::ElementsAre("Waiting for Internet Connection|Message is waiting in the Outbox until "
                                          "an Internet connection is available."));
  boxes.clear();

  auto statusIs = [&](char const* status) {
    SmartTransaction setting(session);
    modify(message)->setSendStatus(status);
  };

  // "200 OK" shows nothing; any other status is shown without its code. The delivered message lies
  // apart from the Outbox, whose worker would file it away at any moment.
  answerBoxes(QMessageBox::Ok);
  xcptref<Message> const delivered = file(Messenger::kInbox, "delivered", "Hello", 1000);
  {
    SmartTransaction setting(session);
    modify(delivered)->setSendStatus(ServerComm::kServerOK);
  }
  panel->displaySendStatus(delivered);
  statusIs("403 The Vesk member #RECIPIENT# has specifically identified you.");
  panel->displaySendStatus(message);
  EXPECT_THAT(boxes, testing::ElementsAre("Vesk Messenger|The Vesk member jo has specifically identified you."));
  statusIs("abc not a code");
  panel->displaySendStatus(message);
  EXPECT_EQ(boxes.back(), "Vesk Messenger|abc not a code");

  // No to the incomplete delivery hands the message back to the Send tab.
  answerBoxes(QMessageBox::No);
  statusIs(ServerComm::kServerSendNotComplete);
  panel->displaySendStatus(message);
  {
    SmartTransaction setting(session);
    modify(message)->setMessageType(Message::MessageType(10));
  }
  panel->displaySendStatus(message);
  QCoreApplication::sendPostedEvents(page);
  std::vector<std::pair<int, std::string>> resent;
  for (auto const& event : page->posted)
    if (event.first != MessengerPageEvent::MessagesSeen)
      resent.push_back(event);
  EXPECT_THAT(resent, testing::ElementsAre(std::make_pair(int(MessengerPageEvent::ResendMessage), std::string("Outbox~waiting")),
                                           std::make_pair(int(MessengerPageEvent::ResendQuickMessage), std::string("Outbox~waiting"))));

  // Yes to the permission question opens the post office's page for the recipient, URL-safe.
  answerBoxes(QMessageBox::Yes);
  {
    SmartTransaction setting(session);
    modify(message)->setRecipient("ann lee&x=1");
  }
  statusIs(ServerComm::kServerRequestNeedsAuth);
  panel->displaySendStatus(message);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("The Vesk member ann lee&x=1 has not granted you"), std::string::npos);
  EXPECT_EQ(browser.readAll(), postOfficePage("requestContactPermission") + "&recipient=ann+lee%26x%3D1");
}

TEST_F(MessagesPanelTest, TheReportOfAnIncompleteDeliveryNamesTheRecipientsURLsafe)
{
  NamedPipe& browser = authenticatedBrowser();
  Outbox::Get().setInternetConnection(false);
  addAlias("team", "ann,bob");
  // Filed with its status in one commit: a waiting message would be sent by the outbox's worker.
  xcptref<Message> const message = [this] {
    SmartTransaction filing(session);
    xcptref<Message> const filed = file(Messenger::kOutbox, "waiting", "Hello", 1000);
    modify(filed)->setRecipient("team");
    modify(filed)->setSendStatus(ServerComm::kServerSendNotComplete);
    return filed;
  }();
  show(Messenger::kOutbox);
  answerBoxes(QMessageBox::Yes);
  panel->displaySendStatus(message);
  EXPECT_EQ(browser.readAll(), postOfficePage("sendMessage") + "&to=ann%2Cbob&subject=SendAttempt&reportOnly=1");
}
TEST_F(MessagesPanelTest, TheReadTabFollowsTheSelectionAndTheOneMessageWindowCutsLongSubjects)
{
  uint32_t const now = uint32_t(PTime::Now());
  file(Messenger::kInbox, "a", "First", now - 60);
  file(Messenger::kInbox, "b", "Second", now - 120);
  show(Messenger::kInbox);
  window.show();
  panel->mMsgTable->clearSelection();
  LegacyListViewItem* const last = panel->mMsgTable->firstChild()->itemBelow();
  std::string const firstSubject = panel->mMsgTable->firstChild()->text(3).toStdString();
  panel->mMsgTable->setSelected(last, true);
  read->updateGUI();
  EXPECT_EQ(read->mMessageCountText->text().toStdString(), "2 of 2");
  EXPECT_TRUE(read->mPreviousButton->isEnabled());
  EXPECT_FALSE(read->mNextButton->isEnabled());
  read->prevButtonClicked();
  EXPECT_EQ(read->mMessageCountText->text().toStdString(), "1 of 2");
  ASSERT_TRUE(read->getMessage());
  EXPECT_EQ(std::string(read->getMessage()->getSubject().getConst()), firstSubject);

  // Reply posts the folder's path and the message's name.
  read->replyButtonClicked();
  QCoreApplication::sendPostedEvents(page);
  ASSERT_FALSE(page->posted.empty());
  EXPECT_EQ(page->posted.back().first, int(MessengerPageEvent::Reply));
  EXPECT_EQ(page->posted.back().second, firstSubject == "First" ? "Inbox~a" : "Inbox~b");

  // The main window's edit commands follow the shown Read tab.
  read->copyAvailableReadBody(true);
  read->show();
  EXPECT_TRUE(window.copy);
  read->hide();
  EXPECT_FALSE(window.copy || window.cut || window.redo || window.undo);

  for (int length : {63, 64}) {
    std::string const subject(size_t(length), 'x');
    xcptref<Message> const message = file(Messenger::kSavedMessages, ("s" + std::to_string(length)).c_str(),
                                          subject.c_str(), now);
    std::unique_ptr<ReadPanel> const single(ReadPanel::ShowMessage(message));
    std::string const expected = length == 63 ? subject : subject.substr(0, 60) + "...";
    EXPECT_EQ(single->windowTitle().toStdString(), "E-mail: " + expected);
    if (length == 64)
      saveScreenshot(*single, "ReadPanel_single");
  }
}
} // namespace

#include "MessagesPanelTest.moc"
