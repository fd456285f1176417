// The Messages tab and the Read tab hosted on a messenger page inside the main window, over jo's real
// message folders: deleting rows and what is selected after, the Trash Can's purge by age, folder
// deletion, and the answers to a double click on a message waiting in the Outbox.
#include "messenger/MessagesPanel.h"
#include "messenger/ReadPanel.h"
#include "messenger/tests/dialogs/ChatTestSupport.h"

#include "assistanthost/StartWizardDlg.h"
#include "controls/LegacyIconView.h"
#include "controls/LegacyItemRef.h"
#include "messenger/ChatWnd.h"
#include "messenger/FoldersDlg.h"
#include "messenger/MsgListView.h"
#include "messenger/MsgrSettingsDlg.h"
#include "controls/QtListViewSig.h"
#include "messenger/ReadBodyBrowser.h"
#include "messengerdata/Aliases.h"
#include "network/tests/FakePrograms.h"
#include "platform/nembry/MshtmlLibrary.h"
#include "utility/FileFP.h"
#include "utility/XException.h"
#include "objects/services/SmartVFS.h"
#include "objects/services/SmartVFSFolder.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/TestFolder.h"
#include "tests/support/UntouchedFiles.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextEdit>
#include <QThread>
#include <QToolBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QMainWindow>

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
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

  // The status notes shown, oldest first.
  std::vector<std::string> notes;

  bool event(QEvent* e) override
  {
    if (e->type() == QEvent::Type(StatusNoteEvent::kType))
      notes.push_back(static_cast<StatusNoteEvent*>(e)->getNote().toStdString());
    return QMainWindow::event(e);
  }

public slots:
  void enableEditCopy(bool on) { copy = on; }
  void enableEditCut(bool on) { cut = on; }
  void enableEditRedo(bool on) { redo = on; }
  void enableEditUndo(bool on) { undo = on; }

signals:
  void copyButtonActivated();
};

// The pages of a PDF file that Qt wrote; -1 when it is no PDF.
int pagesOf(std::string const& path)
{
  if (!TestFolder::exists(path))
    return -1;
  QString const pdf = QString::fromLatin1(QByteArray::fromStdString(TestFolder::readFile(path)));
  if (!pdf.startsWith("%PDF"))
    return -1;
  return int(pdf.count(QRegularExpression("/Type\\s*/Page[^s]")));
}

// The window once its views have been painted and have grown their columns to their texts on that
// first paint.
void settledScreenshot(QWidget& window, char const* name)
{
  window.grab();
  for (int i = 0; i < 3; ++i)
    QApplication::processEvents();
  saveScreenshot(window, name);
}

// A message text long enough for several pages.
std::string longText()
{
  std::string text;
  for (int i = 1; i <= 150; ++i)
    text += "<p>Item " + std::to_string(i) + " of the minutes.</p>";
  return text;
}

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
    // As the messenger page builds its Read tab.
    read->mCloseButton->hide();
    read->mHelpPushButton->hide();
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
    SkillSetManager::MagentDlg = nullptr;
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

  static std::vector<std::string> itemsIn(char const* folder)
  {
    XStringList names;
    vfs().getItemNames(names, folder);
    std::vector<std::string> items = namesOf(names);
    std::sort(items.begin(), items.end());
    return items;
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

  // A message from ann in the Inbox with these attachments (file name, content, encoding), shown in
  // the Read tab.
  struct Attachment
  {
    char const* name;
    std::string content;
    char const* encoding;
  };
  xcptref<Message> showWithAttachments(std::vector<Attachment> const& attachments)
  {
    xcptref<Message> const message = [&] {
      SmartTransaction filing(session);
      xcptref<Message> const filed = file(Messenger::kInbox, "with", "Minutes and plans", uint32_t(PTime::Now()) - 3600);
      modify(filed)->setBody(0, "<p>The minutes are <b>attached</b>.</p>", "text/html", nullptr, "7bit");
      uint32_t index = 1;
      for (Attachment const& attachment : attachments)
        modify(filed)->setBody(index++, attachment.content.c_str(), "application/octet-stream", attachment.name,
                               attachment.encoding);
      return filed;
    }();
    show(Messenger::kInbox);
    panel->mMsgTable->clearSelection();
    panel->mMsgTable->setSelected(panel->mMsgTable->firstChild(), true);
    read->updateGUI();
    return message;
  }

  static std::string base64(std::string const& bytes)
  {
    Buffer plain;
    plain.append(reinterpret_cast<unsigned char const*>(bytes.data()), uint32_t(bytes.size()));
    Buffer encoded;
    plain.copyToBase64(encoded, 76);
    return std::string(encoded.getConst(), strnlen(encoded.getConst(), encoded.getCapacity()));
  }

  // Picks the attachment icon with that text as the member would, making it current.
  LegacyIconViewItem* attachmentItem(char const* name)
  {
    LegacyIconView* const view = read->mReadAttachmentView;
    for (int i = 0; i < view->count(); ++i)
      if (view->item(i)->text() == QString::fromUtf8(name)) {
        view->setCurrentItem(view->item(i));
        return view->item(i);
      }
    return nullptr;
  }

  // How many events of that type the page has received so far.
  int postedOfType(int type)
  {
    QCoreApplication::sendPostedEvents(page);
    int count = 0;
    for (auto const& event : page->posted)
      count += event.first == type ? 1 : 0;
    return count;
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
  // Newest first, the undated message stamped with the time it was listed.
  EXPECT_THAT(subjects(), testing::ElementsAre("No date", "Subject 0", "Subject 1", "Subject 2", "Subject 3",
                                               "Subject 4"));
  EXPECT_FALSE(panel->mMsgTable->sortAscending());
  settledScreenshot(window, "MessagesPanel_inbox");
  // The columns have grown to their texts.
  LegacyListViewItem* const newest = panel->mMsgTable->firstChild();
  for (int column = 0; column < 4; ++column)
    EXPECT_GE(panel->mMsgTable->columnWidth(column),
              panel->mMsgTable->fontMetrics().horizontalAdvance(newest->text(column)))
      << column;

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

TEST_F(MessagesPanelTest, AttachmentsOpenFromPrivateCopiesWithTheDesktopsProgramAndProgramsAreRefused)
{
  FakeDesktop desktop;
  NamedPipe& opened = desktop.opened;
  std::string const bytes("\x89PNG\r\n\x1a\n\0\xff", 10);
  showWithAttachments({{"minutes.txt", base64("The minutes"), "base64"},
                       {"../../outside/chart.png", base64(bytes), "base64"},
                       {"README", base64("no extension"), "base64"},
                       {"start.desktop", base64("[Desktop Entry]\nExec=sh -c 'touch owned'\n"), "base64"},
                       {"notes.txt", base64("#!/bin/sh\ntouch owned\n"), "base64"},
                       {"damaged.pdf", "JVBERi0x*LjQK@@", "base64"},
                       {"plain.txt", "caf=C3=A9 au lait", "quoted-printable"}});
  page->findChild<QTabWidget*>()->setCurrentWidget(read);
  window.show();
  ASSERT_EQ(read->mReadAttachmentView->count(), 7);
  EXPECT_TRUE(read->mReadAttachmentView->isVisible());
  EXPECT_THAT(read->mReadBody->toPlainText().toStdString(), testing::HasSubstr("The minutes are attached."));
  settledScreenshot(window, "ReadPanel_attachments");

  // A launcher, a script and undecodable content are refused with the box, and their copies go at once.
  answerBoxes(QMessageBox::Ok);
  for (char const* refused : {"start.desktop", "notes.txt", "damaged.pdf"})
    read->readAttachmentViewDoubleClicked(attachmentItem(refused));
  EXPECT_THAT(boxes, testing::ElementsAre("Attachment Open|Error opening File", "Attachment Open|Error opening File",
                                          "Attachment Open|Error opening File"));
  XStringList leftOver;
  FileFP::FindTempFiles(leftOver);
  std::vector<std::string> const before = namesOf(leftOver);

  // Opened from a private copy under a new name: the attachment's name gives only its extension.
  std::vector<std::string> copies;
  for (char const* name : {"minutes.txt", "../../outside/chart.png", "README", "plain.txt"}) {
    read->readAttachmentViewDoubleClicked(attachmentItem(name));
    copies.push_back(opened.readAll());
  }
  std::string const privateFolder = FileFP::GetTempDirName().getConst();
  for (std::string const& copy : copies)
    EXPECT_EQ(FileFP::GetDirPath(XString(copy.c_str())).getConst() + std::string("/"), privateFolder) << copy;
  EXPECT_STREQ(FileFP::FindExtension(copies[0].c_str()), "txt");
  EXPECT_STREQ(FileFP::FindExtension(copies[1].c_str()), "png");
  EXPECT_STREQ(FileFP::FindExtension(copies[2].c_str()), "");
  EXPECT_EQ(TestFolder::readFile(copies[0]), "The minutes");
  EXPECT_EQ(TestFolder::readFile(copies[1]), bytes);
  EXPECT_EQ(TestFolder::readFile(copies[2]), "no extension");
  EXPECT_EQ(TestFolder::readFile(copies[3]), "caf\xc3\xa9 au lait");
  EXPECT_EQ(boxes.size(), 3u);

  // The context menu offers Open and Save on the icon; Open opens it.
  read->readAttachmentViewContextMenuRequested(attachmentItem("minutes.txt"), QPoint(20, 20));
  auto* const menu = read->findChild<QMenu*>("attachmentMenu");
  ASSERT_NE(menu, nullptr);
  QStringList texts;
  for (QAction* action : menu->actions())
    texts << action->text();
  EXPECT_EQ(texts, QStringList({"&Open", "&Save"}));
  menu->actions().first()->trigger();
  std::string const fromMenu = opened.readAll();
  EXPECT_EQ(TestFolder::readFile(fromMenu), "The minutes");
  menu->close();

  // The copies live until the program ends.
  for (std::string const& copy : copies)
    EXPECT_TRUE(TestFolder::exists(copy));
  ReadPanel::RemoveAttachmentCopies();
  for (std::string const& copy : copies)
    EXPECT_FALSE(TestFolder::exists(copy));
  EXPECT_FALSE(TestFolder::exists(fromMenu));
  XStringList after;
  FileFP::FindTempFiles(after);
  for (std::string const& name : namesOf(after))
    EXPECT_THAT(before, testing::Contains(name));
}

TEST_F(MessagesPanelTest, AMessageBodyReadsNoFileThatItsBackgroundsName)
{
  UntouchedFiles untouched;
  std::string const body = untouched.backgroundsPage(TestFolder::make("named"));
  {
    SmartTransaction filing(session);
    xcptref<Message> const filed = file(Messenger::kInbox, "with", "Backgrounds", uint32_t(PTime::Now()) - 3600);
    modify(filed)->setBody(0, body.c_str(), "text/html", nullptr, "7bit");
  }
  show(Messenger::kInbox);
  panel->mMsgTable->clearSelection();
  panel->mMsgTable->setSelected(panel->mMsgTable->firstChild(), true);
  read->updateGUI();
  page->findChild<QTabWidget*>()->setCurrentWidget(read);
  window.show();
  settledScreenshot(window, "ReadPanel_backgrounds");
  EXPECT_THAT(read->mReadBody->toPlainText().toStdString(), testing::HasSubstr("cell"));
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
}

TEST_F(MessagesPanelTest, AnAttachmentIsSavedUnderItsBareNameAndReplacesAFileOnlyWhenTheMemberAgrees)
{
  showWithAttachments({{"../../outside/minutes.txt", base64("The minutes"), "base64"},
                       {"damaged.pdf", "JVBERi0x*LjQK@@", "base64"}});
  std::string const folder = TestFolder::make("saved");
  std::string const target = folder + "/kept.txt";
  TestFolder::writeFile(target, "older");

  // The dialog proposes, and the member answers with each name in turn; none left cancels.
  std::vector<std::string> proposed;
  std::vector<std::string> answers;
  std::vector<std::string> dialogs;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto& files = dynamic_cast<QFileDialog&>(dialog);
    dialogs.push_back(dialog.objectName().toStdString() + ": " + dialog.windowTitle().toStdString() + ": " +
                      files.nameFilters().join(";").toStdString());
    proposed.push_back(QDir(files.directory()).filePath(files.selectedFiles().value(0)).toStdString());
    if (answers.empty()) {
      dialog.reject();
      return;
    }
    files.selectFile(QString::fromStdString(answers.front()));
    answers.erase(answers.begin());
    dialog.QDialog::accept();
  });
  int replaceAnswer = 1;
  std::vector<std::string> questions;
  ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
    questions.push_back((question.caption + "|" + question.text).toStdString());
    EXPECT_EQ(question.escapeIndex, 1);
    EXPECT_EQ(question.defaultIndex, 1);
    return ModalQuestion::Answer{QMessageBox::NoButton, replaceAnswer, {}};
  });

  // No asks again with the same name; cancelling then writes nothing.
  answers = {target};
  read->readAttachmentViewContextMenuRequested(attachmentItem("../../outside/minutes.txt"), QPoint(20, 20));
  read->findChild<QMenu*>("attachmentMenu")->actions().at(1)->trigger();
  ASSERT_EQ(proposed.size(), 2u);
  EXPECT_EQ(QFileInfo(QString::fromStdString(proposed[0])).fileName().toStdString(), "minutes.txt");
  EXPECT_EQ(proposed[1], target);
  EXPECT_THAT(dialogs, testing::Each(std::string("open file dialog: Save Attachment As...: All Files (*.*)")));
  EXPECT_THAT(questions, testing::ElementsAre("Save Attachment As...|" + target +
                                              " already exists.\nDo you want to replace it?"));
  EXPECT_EQ(TestFolder::readFile(target), "older");

  // Yes replaces the file; the next save starts in its folder.
  replaceAnswer = 0;
  proposed.clear();
  answers = {target};
  read->attachmentSave();
  EXPECT_EQ(TestFolder::readFile(target), "The minutes");
  answers = {folder + "/fresh.txt"};
  read->attachmentSave();
  EXPECT_EQ(proposed.back(), folder + "/minutes.txt");
  EXPECT_EQ(TestFolder::readFile(folder + "/fresh.txt"), "The minutes");
  QStringList const left = QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden);
  EXPECT_EQ(left, QStringList({"fresh.txt", "kept.txt"}));

  // Undecodable content is never offered for saving.
  proposed.clear();
  attachmentItem("damaged.pdf");
  EXPECT_THROW(read->attachmentSave(), XException);
  EXPECT_TRUE(proposed.empty());
  ModalQuestion::SetDialogAnswerer(nullptr);
}

TEST_F(MessagesPanelTest, PrintSendsTheMessageToTheDefaultPrinterAndShowsWhyItCouldNot)
{
  {
    SmartTransaction filing(session);
    xcptref<Message> const message = file(Messenger::kInbox, "long", "Minutes", 1000);
    modify(message)->setBody(0, longText().c_str(), "text/html", nullptr, "7bit");
  }
  show(Messenger::kInbox);
  panel->mMsgTable->setSelected(panel->mMsgTable->firstChild(), true);
  read->updateGUI();
  std::string const folder = TestFolder::make("printed");
  answerBoxes(QMessageBox::Ok);
  MshtmlLibrary::MdefaultOutputFile = (folder + "/default.pdf").c_str();
  read->printButtonClicked();
  EXPECT_GE(pagesOf(folder + "/default.pdf"), 2);
  EXPECT_TRUE(boxes.empty());

  MshtmlLibrary::MdefaultOutputFile = (folder + "/missing/default.pdf").c_str();
  read->printButtonClicked();
  EXPECT_THAT(boxes, testing::ElementsAre("Print|The document could not be printed."));
  MshtmlLibrary::MdefaultOutputFile = "";
}

TEST(ReadPanelPrintTest, APrintingThreadLaysTheMessageOutOnNumberedPagesAndOwnsItsJob)
{
  ensureWidgetApplication();
  ReadPanel::PrintThreadExecute(nullptr);
  std::string const folder = TestFolder::make("print-thread");
  QTextEdit edit;
  auto const print = [&](std::string const& file, std::string const& html, QWidget* widget) {
    auto* const job = new ReadPanel::PrintJob;
    job->widget = widget;
    job->edit = &edit;
    job->html = new QString(QString::fromStdString(html));
    job->printer = new QPrinter(QPrinter::HighResolution);
    job->printer->setOutputFormat(QPrinter::PdfFormat);
    job->printer->setOutputFileName(QString::fromStdString(folder + "/" + file));
    job->painter = new QPainter(job->printer);
    std::unique_ptr<QThread> const thread(QThread::create(ReadPanel::PrintThreadExecute, job));
    thread->start();
    thread->wait();
    return pagesOf(folder + "/" + file);
  };
  EXPECT_EQ(print("short.pdf", "<p>One line</p>", &edit), 1);
  int const pages = print("long.pdf", longText(), &edit);
  EXPECT_GE(pages, 3);
  // Backgrounds that a message names are not read from the member's files.
  UntouchedFiles untouched;
  EXPECT_EQ(print("backgrounds.pdf", untouched.backgroundsPage(folder), &edit), 1);
  EXPECT_EQ(untouched.opened(), std::vector<std::string>{});
  // Without a widget nothing is drawn: the ended painter leaves one empty page.
  EXPECT_EQ(print("none.pdf", longText(), nullptr), 1);
}

TEST_F(MessagesPanelTest, ADoubleClickAcceptsAChatInvitationAndOffersANewSessionForAClosedOne)
{
  addBuddy("ann", BuddyStatus::kOnline);
  {
    SmartTransaction filing(session);
    modify(file(Messenger::kInbox, "invitation", "Let us talk", 2000))->setMessageType(Message::MessageType(4));
    modify(file(Messenger::kInbox, "closed", "Bye", 1000))->setMessageType(Message::MessageType(7));
  }
  show(Messenger::kInbox);
  panel->mMsgTable->clearSelection();
  panel->mMsgTable->setSelected(rowWithSubject("Let us talk"), true);
  panel->msgTableDoubleClicked(rowWithSubject("Let us talk"));
  EXPECT_EQ(ChatDlgs::Get().getLength(), 1u);
  EXPECT_THAT(subjects(), testing::ElementsAre("Bye"));
  EXPECT_EQ(binNames().size(), 1u);
  closeAllChats();

  // No goes on to the Read tab and keeps the message; Yes invites the sender again and deletes it.
  answerBoxes(QMessageBox::NoButton, 1);
  panel->mMsgTable->setSelected(rowWithSubject("Bye"), true);
  panel->msgTableDoubleClicked(rowWithSubject("Bye"));
  EXPECT_THAT(boxes, testing::ElementsAre("Vesk Agent|This Chat Sesion has been closed by the originator\nDo you "
                                          "want to start a new session?"));
  EXPECT_EQ(postedOfType(MessengerPageEvent::ShowReadTab), 1);
  EXPECT_EQ(ChatDlgs::Get().getLength(), 0u);
  EXPECT_THAT(subjects(), testing::ElementsAre("Bye"));

  answerBoxes(QMessageBox::NoButton, 0);
  panel->msgTableDoubleClicked(rowWithSubject("Bye"));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(ChatDlgs::Get().getLength(), 1u);
  EXPECT_TRUE(subjects().empty());
  EXPECT_EQ(postedOfType(MessengerPageEvent::ShowReadTab), 1);
  std::vector<SentMessage> const sent = waitForSent(1);
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back().to, "ann");
}

// While a chat's start waits on the member, another task (as the outbox's worker does for each
// message it sends) writes the message and reads the member's aliases, which the start has just
// made: neither may still be locked by the click. Held, the worker and the start would each come to
// wait for what the other holds.
TEST_F(MessagesPanelTest, AChatsStartLocksNeitherTheMessageNorItsOwnWorkWhileTheMemberIsAsked)
{
  addBuddy("ann", BuddyStatus::kMeeting);
  struct Case
  {
    char const* subject;
    Message::MessageType type;
    std::function<void(LegacyListViewItem*)> click;
    std::vector<std::string> boxes;
  } const cases[] = {
    {"Bye", Message::kChatTakenOver, [this](LegacyListViewItem* row) { panel->msgTableDoubleClicked(row); },
     {"Vesk Agent|This Chat Sesion has been closed by the originator\nDo you want to start a new session?",
      "Chat Recipient Error|Cannot initiate Chat.\nMember: \"ann\" is not available."}},
    {"Minutes", Message::kStandardMessage,
     [this](LegacyListViewItem*) {
       read->updateGUI();
       read->chatButtonClicked();
     },
     {"Chat Recipient Error|Cannot initiate Chat.\nMember: \"ann\" is not available."}},
  };
  // A lock that stays held fails the other task's wait soon instead of after the usual half minute.
  ScopedSetting<uint32_t> shortWaits(pessimistic_metaobject::lock_timeout_ms, 2000);
  for (Case const& each : cases) {
    xcptref<Message> const message = file(Messenger::kInbox, each.subject, each.subject, 1000);
    modify(message)->setMessageType(each.type);
    show(Messenger::kInbox);
    panel->mMsgTable->clearSelection();
    panel->mMsgTable->setSelected(rowWithSubject(each.subject), true);
    boxes.clear();
    std::string otherTask = "not run";
    ModalQuestion::SetAnswerer([&](ModalQuestion const& question) {
      boxes.push_back((question.caption + "|" + question.text).toStdString());
      if (question.caption == "Chat Recipient Error") {
        std::thread([&] {
          try {
            SmartTransaction other(session);
            modify(message)->touch();
            Aliases::GetAliasesFor("jo", session);
            otherTask.clear();
          } catch (std::exception const& error) {
            otherTask = error.what();
          }
          session.detach();
        }).join();
      }
      return ModalQuestion::Answer{QMessageBox::NoButton, 0, {}};
    });
    each.click(rowWithSubject(each.subject));
    EXPECT_EQ(boxes, each.boxes) << each.subject;
    EXPECT_EQ(otherTask, "") << each.subject;
  }
}

TEST_F(MessagesPanelTest, TheStatusNoteCountsTheSelectedRows)
{
  SkillSetManager::MagentDlg = &window;
  for (char const* name : {"a", "b", "c", "d"})
    file(Messenger::kInbox, name, name, 1000);
  show(Messenger::kInbox);
  panel->mMsgTable->clearSelection();
  QCoreApplication::sendPostedEvents(&window);
  window.notes.clear();
  for (char const* subject : {"a", "b", "c"}) {
    panel->mMsgTable->setSelected(rowWithSubject(subject), true);
    QCoreApplication::sendPostedEvents(&window);
  }
  EXPECT_THAT(window.notes, testing::ElementsAre("1 message selected.", "2 messages selected.", "3 messages selected."));
  panel->mMsgTable->clearSelection();
  QCoreApplication::sendPostedEvents(&window);
  EXPECT_EQ(window.notes.back(), "");
}

// A row's menu offers what can be done to the selected message, also when the commands were last
// enabled while the table had no focus (as after a dialog).
TEST_F(MessagesPanelTest, TheRowsMenuOffersTheCommandsOfTheSelectedMessage)
{
  SkillSetManager::MagentDlg = &window;
  file(Messenger::kInbox, "a", "a", 1000);
  show(Messenger::kInbox);
  panel->mMsgTable->clearSelection();
  panel->mMsgTable->setSelected(rowWithSubject("a"), true);
  QCoreApplication::sendPostedEvents(&window);
  ASSERT_FALSE(panel->mMsgTable->hasFocus());
  EXPECT_FALSE(panel->mSaveButton->isEnabled());
  panel->mMsgTable_contextMenuRequested(rowWithSubject("a"), QPoint(), 0);
  EXPECT_TRUE(panel->mSaveButton->isEnabled());
  EXPECT_TRUE(panel->mDeleteButton->isEnabled());
  if (QWidget* const menu = QApplication::activePopupWidget())
    menu->close();
}

TEST_F(MessagesPanelTest, NewInboxMessagesJoinTheTableAndTheReadTabFollowsThePopUpOption)
{
  file(Messenger::kInbox, "first", "First", 1000);
  show(Messenger::kSavedMessages);
  file(Messenger::kInbox, "elsewhere", "Elsewhere", 2000);
  panel->insertNewMessages("elsewhere");
  EXPECT_TRUE(subjects().empty());

  // Into an empty table: the first row is selected and shown.
  SmartPath const inbox(Messenger::kInbox);
  {
    SmartTransaction emptying(session);
    for (char const* name : {"first", "elsewhere"})
      vfs().deleteItem((std::string(Messenger::kInbox) + "~" + name).c_str());
  }
  show(Messenger::kInbox);
  ASSERT_TRUE(subjects().empty());
  file(Messenger::kInbox, "arrived", "Arrived", 3000);
  panel->insertNewMessages("arrived");
  EXPECT_THAT(subjects(), testing::ElementsAre("Arrived"));
  ASSERT_TRUE(read->getMessage());
  EXPECT_EQ(std::string(read->getMessage()->getSubject().getConst()), "Arrived");
  EXPECT_EQ(read->mMessageCountText->text().toStdString(), "1 of 1");

  // With rows: the Read tab shows the message again only with "PopUp" on; its counter follows always.
  int seen = postedOfType(MessengerPageEvent::MessagesSeen);
  file(Messenger::kInbox, "later", "Later", 4000);
  panel->insertNewMessages("later");
  EXPECT_EQ(subjects().size(), 2u);
  EXPECT_EQ(postedOfType(MessengerPageEvent::MessagesSeen), seen + 1);
  EXPECT_EQ(read->mMessageCountText->text().toStdString(), "2 of 2");
  {
    SmartTransaction setting(session);
    session.set(MsgrSettingsDlg::GetOptionPath("jo", MsgrSettingsDlg::kNotification, MsgrSettingsDlg::kPopUp), false);
  }
  seen = postedOfType(MessengerPageEvent::MessagesSeen);
  file(Messenger::kInbox, "latest", "Latest", 5000);
  panel->insertNewMessages("latest");
  EXPECT_EQ(subjects().size(), 3u);
  EXPECT_EQ(postedOfType(MessengerPageEvent::MessagesSeen), seen);
  EXPECT_EQ(read->mMessageCountText->text().toStdString(), "3 of 3");

  // An announcement that names no message lists the Inbox again.
  file(Messenger::kInbox, "unnamed", "Unnamed", 6000);
  panel->insertNewMessages(nullptr);
  EXPECT_EQ(subjects().size(), 4u);
}

TEST_F(MessagesPanelTest, ArrivalsJoinWhereTheDateOrderHasThemOnceEachAndTheSelectionStays)
{
  for (auto const& [name, sent] : std::vector<std::pair<char const*, uint32_t>>{{"m1", 1000}, {"m3", 3000}, {"m5", 5000}})
    file(Messenger::kInbox, name, name, sent);
  show(Messenger::kInbox);
  ASSERT_THAT(subjects(), testing::ElementsAre("m5", "m3", "m1"));
  LegacyListViewItem* const selected = rowWithSubject("m3");
  panel->mMsgTable->clearSelection();
  panel->mMsgTable->setSelected(selected, true);
  ASSERT_EQ(std::string(read->getMessage()->getSubject().getConst()), "m3");

  // Newest first: the newest, one between the rows, the oldest, and one as old as a listed row
  // (it goes before it, as a sort of the table would leave it).
  struct Arrival
  {
    char const* name;
    uint32_t sent;
  };
  for (Arrival const& arrival : {Arrival{"m6", 6000}, Arrival{"m4", 4000}, Arrival{"m0", 10}, Arrival{"m3b", 3000}}) {
    file(Messenger::kInbox, arrival.name, arrival.name, arrival.sent);
    panel->insertNewMessages(arrival.name);
  }
  EXPECT_THAT(subjects(), testing::ElementsAre("m6", "m5", "m4", "m3b", "m3", "m1", "m0"));
  // Told twice, or told of a message listed by a refill meanwhile, the table lists it once.
  panel->insertNewMessages("m6");
  file(Messenger::kInbox, "m7", "m7", 7000);
  panel->updateGUI();
  panel->insertNewMessages("m7");
  // A name the Inbox does not hold (the message went before its announcement was handled) adds
  // nothing.
  panel->insertNewMessages("gone");
  EXPECT_THAT(subjects(), testing::ElementsAre("m7", "m6", "m5", "m4", "m3b", "m3", "m1", "m0"));

  // The row selected before is selected still, alone, and the Read tab still shows its message and
  // counts it in its place.
  std::vector<std::string> selectedSubjects;
  for (LegacyListViewItem* row = panel->mMsgTable->firstChild(); row; row = row->itemBelow())
    if (row->isSelected())
      selectedSubjects.push_back(row->text(3).toStdString());
  EXPECT_THAT(selectedSubjects, testing::ElementsAre("m3"));
  EXPECT_EQ(std::string(read->getMessage()->getSubject().getConst()), "m3");
  EXPECT_EQ(read->mMessageCountText->text().toStdString(), "6 of 8");

  // A row deleted on its own no longer counts as listed: a message filed again under its name joins.
  panel->mMsgTable->clearSelection();
  panel->mMsgTable->setSelected(rowWithSubject("m7"), true);
  panel->deleteSelectedMessages();
  ASSERT_EQ(rowWithSubject("m7"), nullptr);
  file(Messenger::kInbox, "m7", "m7 again", 7000);
  panel->insertNewMessages("m7");
  EXPECT_THAT(subjects(), testing::ElementsAre("m7 again", "m6", "m5", "m4", "m3b", "m3", "m1", "m0"));
}

// Drops on the folder tree change the rows of the dropped messages only: a link leaves the table as
// it was (its order, its selection, the Read tab's message), a message linked into the shown folder
// joins it once, and a move takes out the moved rows alone.
TEST_F(MessagesPanelTest, DropsOnTheFolderTreeChangeOnlyTheRowsOfTheDroppedMessages)
{
  for (int i = 1; i <= 4; ++i) {
    std::string const name = "m" + std::to_string(i);
    file(Messenger::kInbox, name.c_str(), name.c_str(), uint32_t(1000 * i));
  }
  show(Messenger::kInbox);
  window.show();
  MsgListView* const tree = panel->mMsgFolderTree;
  auto const drop = [&](QStringList const& paths, Qt::DropAction action) {
    std::unique_ptr<QMimeData> const data(MsgListView::MakePathsData(paths));
    QPoint const at = tree->itemRect(tree->findItemByPath(Messenger::kSavedMessages)).center();
    QDragEnterEvent enter(at, action, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, action, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    QDropEvent dropped(QPointF(at), action, data.get(), Qt::LeftButton, Qt::NoModifier);
    dropped.setDropAction(action);
    QApplication::sendEvent(tree->viewport(), &dropped);
    return dropped.isAccepted();
  };
  auto const selectedSubjects = [&] {
    std::vector<std::string> texts;
    for (LegacyListViewItem* row = panel->mMsgTable->firstChild(); row; row = row->itemBelow())
      if (row->isSelected())
        texts.push_back(row->text(3).toStdString());
    return texts;
  };
  panel->mMsgTable->clearSelection();
  panel->mMsgTable->setSelected(rowWithSubject("m3"), true);
  ASSERT_EQ(std::string(read->getMessage()->getSubject().getConst()), "m3");

  ASSERT_TRUE(drop({"Inbox~m2"}, Qt::LinkAction));
  EXPECT_THAT(itemsIn(Messenger::kSavedMessages), testing::ElementsAre("m2"));
  EXPECT_THAT(itemsIn(Messenger::kInbox), testing::ElementsAre("m1", "m2", "m3", "m4"));
  EXPECT_THAT(subjects(), testing::ElementsAre("m4", "m3", "m2", "m1"));
  EXPECT_THAT(selectedSubjects(), testing::ElementsAre("m3"));
  EXPECT_EQ(std::string(read->getMessage()->getSubject().getConst()), "m3");

  // Shown, the folder takes the message linked into it in its date order, once however often.
  show(Messenger::kSavedMessages);
  ASSERT_THAT(subjects(), testing::ElementsAre("m2"));
  ASSERT_TRUE(drop({"Inbox~m4", "Inbox~m1"}, Qt::LinkAction));
  drop({"Inbox~m4"}, Qt::LinkAction);
  EXPECT_THAT(subjects(), testing::ElementsAre("m4", "m2", "m1"));
  EXPECT_THAT(itemsIn(Messenger::kSavedMessages), testing::ElementsAre("m1", "m2", "m4"));

  // A move takes the moved (selected) rows out and leaves the others in their order.
  show(Messenger::kInbox);
  panel->mMsgTable->clearSelection();
  panel->mMsgTable->setSelected(rowWithSubject("m3"), true);
  ASSERT_TRUE(drop({"Inbox~m3"}, Qt::MoveAction));
  EXPECT_THAT(subjects(), testing::ElementsAre("m4", "m2", "m1"));
  EXPECT_THAT(itemsIn(Messenger::kInbox), testing::ElementsAre("m1", "m2", "m4"));
  EXPECT_THAT(itemsIn(Messenger::kSavedMessages), testing::ElementsAre("m1", "m2", "m3", "m4"));
}

TEST_F(MessagesPanelTest, ArrivalsWhileAnotherFolderIsShownAreListedWhenTheInboxIsShown)
{
  file(Messenger::kSavedMessages, "kept", "Kept", 1000);
  show(Messenger::kSavedMessages);
  panel->mMsgTable->setSelected(panel->mMsgTable->firstChild(), true);
  file(Messenger::kInbox, "arrived", "Arrived", 2000);
  panel->insertNewMessages("arrived");
  EXPECT_THAT(subjects(), testing::ElementsAre("Kept"));
  EXPECT_TRUE(panel->mMsgTable->firstChild()->isSelected());

  show(Messenger::kInbox);
  EXPECT_THAT(subjects(), testing::ElementsAre("Arrived"));
  panel->insertNewMessages("arrived");
  EXPECT_THAT(subjects(), testing::ElementsAre("Arrived"));
}

TEST_F(MessagesPanelTest, TheShownFolderGoneWithTheTreesRowsLeavesNoRowBehind)
{
  show(Messenger::kSavedMessages);
  ASSERT_NE(panel->getSelectedFolder(), nullptr);
  // The rows go as a reload of the tree takes them; a click in the empty tree then selects nothing
  // that went, and asking for the shown folder loads the tree again.
  panel->getMsgFolderTree()->clear();
  panel->msgFolderTreeClicked(nullptr);
  panel->openButtonActivated();
  LegacyListViewItem* const shown = panel->getSelectedFolder();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown, panel->getMsgFolderTree()->firstChild());
}

TEST_F(MessagesPanelTest, APassOfTheOutboxFillsTheTableAgainOnlyForTheFoldersSendingChanges)
{
  vfs().createFolder("Saved Messages~bo", nullptr, 0);
  panel->loadDigitalFolders();
  struct Case
  {
    char const* folder;
    bool filledAgain;
  };
  // A message filed in the shown folder behind the table's back shows whether it was filled again.
  for (Case const& each : {Case{Messenger::kInbox, false}, Case{Messenger::kSentMessages, true},
                           Case{"Saved Messages~bo", true}}) {
    show(each.folder);
    size_t const listed = subjects().size();
    file(each.folder, "new", "New", 1000);
    ASSERT_EQ(std::string(panel->getCurrentPath().getConst()), each.folder);
    panel->messagesSent();
    EXPECT_EQ(subjects().size(), listed + (each.filledAgain ? 1 : 0)) << each.folder;
  }
}

TEST_F(MessagesPanelTest, SelectedMessagesAreFiledBySenderOrIntoTheChosenFolder)
{
  file(Messenger::kInbox, "a", "From ann", 1000);
  file(Messenger::kInbox, "b", "Also from ann", 2000);
  show(Messenger::kInbox);
  answerBoxes(QMessageBox::Ok);
  panel->mMsgTable->clearSelection();
  panel->saveButtonActivated();
  EXPECT_THAT(boxes, testing::ElementsAre("Select Messages To Save|You have not selected any messages to save, please "
                                          "select at least one message first."));

  // "SaveAuto" on: into the sender's folder, which the tree then shows.
  {
    SmartTransaction setting(session);
    SmartPath path = option(Outbox::kSaveAutomaticaly);
    session.set(path, true);
  }
  panel->mMsgTable->setSelected(rowWithSubject("From ann"), true);
  panel->saveButtonActivated();
  EXPECT_THAT(itemsIn("Saved Messages~ann"), testing::ElementsAre("a"));
  EXPECT_NE(panel->getMsgFolderTree()->findItemByPath("Saved Messages~ann"), nullptr);
  EXPECT_THAT(subjects(), testing::ElementsAre("Also from ann"));

  // Into a sender's folder that is there already: the filed row goes, the others stay as they were
  // and the Read tab shows the first of them.
  file(Messenger::kInbox, "c", "Third from ann", 3000);
  panel->updateGUI();
  LegacyItemRef const stays(rowWithSubject("Also from ann"));
  panel->mMsgTable->clearSelection();
  panel->mMsgTable->setSelected(rowWithSubject("Third from ann"), true);
  panel->saveButtonActivated();
  EXPECT_THAT(itemsIn("Saved Messages~ann"), testing::ElementsAre("a", "c"));
  EXPECT_THAT(subjects(), testing::ElementsAre("Also from ann"));
  EXPECT_TRUE(stays);
  ASSERT_TRUE(read->getMessage());
  EXPECT_EQ(std::string(read->getMessage()->getSubject().getConst()), "Also from ann");

  // Off: the folders dialog moves them where the member chooses.
  {
    SmartTransaction setting(session);
    session.set(option(Outbox::kSaveAutomaticaly), false);
  }
  vfs().createFolder("Saved Messages~Kept", nullptr, 0);
  std::vector<std::string> captions;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    captions.push_back(dialog.windowTitle().toStdString());
    auto& folders = dynamic_cast<FoldersDlg&>(dialog);
    LegacyListViewItem* const kept = folders.mFoldersDlgLView->findItemByPath("Saved Messages~Kept");
    ASSERT_NE(kept, nullptr);
    folders.mFoldersDlgLView->setSelected(kept, true);
    folders.saveButtonClicked();
  });
  panel->mMsgTable->setSelected(rowWithSubject("Also from ann"), true);
  panel->saveButtonActivated();
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_THAT(captions, testing::ElementsAre("Choose folder to save message(s) into"));
  EXPECT_THAT(itemsIn("Saved Messages~Kept"), testing::ElementsAre("b"));
  EXPECT_TRUE(subjects().empty());
}

TEST_F(MessagesPanelTest, AFolderAddedOnAnotherThreadAppearsInTheTreeOnceItsEventIsHandled)
{
  xcptref<Message> const message = file(Messenger::kInbox, "to-carl", "For carl", 1000);
  {
    SmartTransaction addressing(session);
    modify(message)->setRecipient("carl");
  }
  show(Messenger::kInbox);
  std::unique_ptr<QThread> const worker(
    QThread::create([&] { Outbox::Get().moveToRecipientsFolder(message, Messenger::kInbox); }));
  worker->start();
  worker->wait();
  EXPECT_EQ(panel->getMsgFolderTree()->findItemByPath("Saved Messages~carl"), nullptr);
  QCoreApplication::sendPostedEvents(panel);
  EXPECT_NE(panel->getMsgFolderTree()->findItemByPath("Saved Messages~carl"), nullptr);
  EXPECT_EQ(panel->getCurrentPath(), Messenger::kInbox);
}

TEST_F(MessagesPanelTest, RenamingAFolderToATakenNameGivesTheRowItsNameBack)
{
  vfs().createFolder("Saved Messages~Clients", nullptr, 0);
  vfs().createFolder("Saved Messages~Work", nullptr, 0);
  file("Saved Messages~Work", "m", "Kept", 1000);
  panel->loadMsgFolders();
  show("Saved Messages~Work");
  LegacyListViewItem* const row = panel->getMsgFolderTree()->findItemByPath("Saved Messages~Work");
  ASSERT_NE(row, nullptr);
  answerBoxes(QMessageBox::Ok);
  // As the row's editor leaves it: the new text stands in the row.
  row->setText(0, "Clients");
  panel->msgFolderTreeItemRenamed(row, 0, "Clients");
  EXPECT_THAT(boxes, testing::ElementsAre("Folder Dialog|A folder already exists with that name, please try again."));
  EXPECT_EQ(row->text(0).toStdString(), "Work");
  EXPECT_EQ(panel->getCurrentPath(), "Saved Messages~Work");
  EXPECT_THAT(itemsIn("Saved Messages~Work"), testing::ElementsAre("m"));

  row->setText(0, "Projects");
  panel->msgFolderTreeItemRenamed(row, 0, "Projects");
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(panel->getCurrentPath(), "Saved Messages~Projects");
  EXPECT_THAT(itemsIn("Saved Messages~Projects"), testing::ElementsAre("m"));
  EXPECT_FALSE(vfs().getFolder("Saved Messages~Work"));
  EXPECT_THAT(subjects(), testing::ElementsAre("Kept"));
}

TEST_F(MessagesPanelTest, TheReadTabsToolBarFollowsTheMembersChoiceAndItsEndClosesTheChats)
{
  auto const toolBarTexts = [this] {
    QStringList texts;
    for (QAction* action : read->toolBar->actions())
      texts << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return texts.join(' ').toStdString();
  };
  MemberProfile::SetShowBigToolbars(session, "jo", false);
  read->updateToolbar();
  EXPECT_EQ(toolBarTexts(), "mReplyButton mForwardButton mChatButton mReadSaveButton mReadDeleteButton mPrintButton | "
                            "mCutButton mCopyButton mPasteButton mUndoButton | mStartWizardAction | mWhatsThisButton "
                            "mHelpButton");
  EXPECT_EQ(read->toolButtonStyle(), Qt::ToolButtonIconOnly);
  MemberProfile::SetShowBigToolbars(session, "jo", true);
  read->updateToolbar();
  EXPECT_EQ(toolBarTexts(), "mReplyButton mForwardButton mChatButton mReadSaveButton mReadDeleteButton mPrintButton | "
                            "mStartWizardAction | mWhatsThisButton mHelpButton");
  EXPECT_EQ(read->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

  // The assistant takes the Messages tab's selection; without a selected row nothing starts.
  file(Messenger::kInbox, "a", "For the assistant", 1000);
  read->startWizardClicked();
  auto const choosers = [] {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
      count += qobject_cast<StartWizardDlg*>(widget) && widget->isVisible() ? 1 : 0;
    return count;
  };
  EXPECT_EQ(choosers(), 0);
  show(Messenger::kInbox);
  panel->mMsgTable->setSelected(panel->mMsgTable->firstChild(), true);
  read->startWizardClicked();
  EXPECT_EQ(choosers(), 1);
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<StartWizardDlg*>(widget))
      widget->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A one-message window leaves the chats open; the Read tab closes them when it ends.
  ChatWnd::acceptChat("jo", "ann", vfs(), nullptr);
  delete ReadPanel::ShowMessage(file(Messenger::kSavedMessages, "single", "Single", 1000));
  EXPECT_EQ(ChatDlgs::Get().getLength(), 1u);
  answerBoxes(QMessageBox::No, 1);
  delete panel;
  panel = nullptr;
  delete read;
  read = nullptr;
  EXPECT_EQ(ChatDlgs::Get().getLength(), 0u);
}
} // namespace

#include "MessagesPanelTest.moc"
