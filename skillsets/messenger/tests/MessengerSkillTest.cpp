// The messenger skill set and its page offscreen, over jo's real Marlobase2, outbox and dispatcher
// and the stand-in post office: the tab and its buttons, a message announced once with the
// keyboard lock, the request count, the exit counters, the second copy's lines, the quick chat and
// the alias editor, and no event posted to a page that has gone.
#include "skillsets/messenger/MessengerDlg.h"
#include "skillsets/messenger/MessengerSkill.h"

#include "messenger/tests/dialogs/MessengerDialogTestSupport.h"

#include "controls/LegacyItemRef.h"
#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "controls/QtComboBox.h"
#include "messenger/BuddiesListView.h"
#include "messenger/ChatDlgs.h"
#include "messenger/EditStatusDlg.h"
#include "messenger/MessagesPanel.h"
#include "messenger/MsgListView.h"
#include "messenger/MessengerPageEvent.h"
#include "controls/LegacyCustomEvent.h"
#include "messengerdata/Aliases.h"
#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyStatus.h"
#include "messengerdata/BuddyRequestMessages.h"
#include "messengerdata/Messenger.h"
#include "network/NetworkWait.h"
#include "objects/model/SmartTransaction.h"
#include "session/Dispatcher.h"
#include "skillsdk/SkillSetManager.h"
#include "session/Message.h"
#include "session/VeskserverCommThread.h"
#include "tests/support/ScreenWords.h"
#include "tests/support/TestFolder.h"
#include "utility/XStringList.h"
#include "windows/DesktopFileType.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The skill set as the loader holds it; deleted as FreeLibrary deletes it.
class TestSkill : public MessengerSkill
{
public:
  using MessengerSkill::newMessageInInbox;
  using MessengerSkill::numRequestsChanged;
  void free() { delete this; }
};

// The messenger front, ended after the test.
class TestFront : public Messenger
{
public:
  using Messenger::DestroyPrimary;
};

class MessengerSkillTest : public MessengerDialogTest
{
protected:
  void SetUp() override
  {
    MessengerDialogTest::SetUp();
    MemberProfile::SetMemberPassword(session, "jo", "s3cret", true);
    postOffice.addMember("ann", "a");
    postOffice.on("checkRequests", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("1"); });
    // The buddy list did not change.
    postOffice.on("retrieveBuddyUpdate",
                  [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
    tabs = new QTabWidget(&window);
    tabs->setObjectName("mSkillSetTabs");
    window.setCentralWidget(tabs);
    for (char const* label : {"RuzizorEdezivu", "ResourceManager"})
      tabs->addTab(new QWidget(tabs), label);
    window.resize(1000, 700);
    window.show();
  }

  void TearDown() override
  {
    if (skill) {
      delete skill->getPage();
      skill->free();
    }
    Dispatcher::Destroy();
    TestFront::DestroyPrimary();
    if (ChatDlgs::IsInitialized())
      ChatDlgs::Destroy();
    MessengerDialogTest::TearDown();
  }

  template <class Value>
  void setNotification(char const* name, Value value)
  {
    SmartTransaction storing(session);
    session.set(option(MsgrSettingsDlg::kNotification, name), value);
  }

  void start()
  {
    skill = new TestSkill();
    skill->addTabbedPage(&window, tabs);
    page = skill->getDlg();
  }

  // The export of a message from ann to jo.
  std::string mailFromAnn(char const* subject)
  {
    SmartTransaction making(session);
    xcptref<Message> const message(new Message());
    modify(message)->setSender("ann");
    modify(message)->setRecipient("jo");
    modify(message)->setSubject(subject);
    modify(message)->setBody(0, subject, "text/plain", nullptr, "7bit");
    XString text;
    message->exportTo(text);
    modify(message)->shatter();
    return text.getConst();
  }

  std::vector<std::string> captions() const
  {
    std::vector<std::string> found;
    for (AskedQuestion const& question : asked)
      found.push_back(question.caption + ": " + question.text);
    return found;
  }

  QMainWindow window;
  QTabWidget* tabs = nullptr;
  TestSkill* skill = nullptr;
  MessengerDlg* page = nullptr;
};
} // namespace

TEST_F(MessengerSkillTest, TheTabStandsBetweenItsNeighboursWithItsButtonsMenuAndRequestCount)
{
  start();
  EXPECT_EQ(tabs->indexOf(page), 1);
  EXPECT_EQ(tabs->tabText(1), "Messenger");
  // The three buttons at the top left show their pictures and say what they stand for.
  for (QPushButton* button : {page->mStatusButton, page->mChangeMyStatusButton, page->mRequestButton})
    EXPECT_FALSE(button->icon().isNull()) << button->objectName().toStdString();
  EXPECT_TRUE(page->mStatusButton->toolTip().startsWith("O")) << page->mStatusButton->toolTip().toStdString();
  // The queued request count reaches the post office and comes back as the button's tip.
  ASSERT_TRUE(runEventsUntil([&] { return page->mRequestButton->toolTip() == "1 Buddy Requests"; }))
    << page->mRequestButton->toolTip().toStdString();
  // The waiting request is seen without pointing at the button: its picture carries a red badge.
  QImage const badged = page->mRequestButton->icon().pixmap(16, 16).toImage();
  QColor const badge = badged.pixelColor(badged.width() - 8, badged.height() - 5);
  EXPECT_TRUE(badge.red() > 180 && badge.green() < 80 && badge.blue() < 80) << badge.name().toStdString();
  // Every button that shows only a picture says what it does.
  EXPECT_EQ(iconButtonsWithoutTipOn(window), std::vector<std::string>{});
  ASSERT_TRUE(runEventsUntil([&] { return page->mStatusButton->toolTip().startsWith("Online"); }));
  EXPECT_EQ(page->mStatusButton->toolTip(), "Online - Available  (press to disconnect)");
  // Shown as the current tab with an empty board, the page asks the post office for the buddies.
  tabs->setCurrentWidget(page);
  ASSERT_TRUE(runEventsUntil([&] { return !postOffice.service().requestsFor("retrieveBuddyUpdate").empty(); }));
  saveScreenshot(window, "MessengerTab");

  QMenu* const menu = skill->createMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(skill->createMenu(), menu);
  QStringList texts;
  for (QAction* action : menu->actions())
    texts << action->text();
  EXPECT_EQ(texts, (QStringList{"&Update Your Status...", "&View Your Friends' Status", "&Manage Folders...",
                                "Member &Profile...", "&Find Messages...", "&Settings..."}));

  // Pressing the connection button goes off-line and back.
  page->mStatusButton->click();
  ASSERT_TRUE(runEventsUntil([&] { return page->mStatusButton->toolTip() == "Offline  (press to connect)"; }));
  page->mStatusButton->click();
  ASSERT_TRUE(runEventsUntil([&] { return page->mStatusButton->toolTip().startsWith("Online"); }));
}

TEST_F(MessengerSkillTest, AMailFetchedByADispatcherThatAnotherSkillSetStartedReachesTheInbox)
{
  postOffice.queue("jo", mailFromAnn("Before the tab"));
  skill = new TestSkill();
  skill->initLibrary("libskillsetMessenger.so", "Veskoffice", "");
  // Another skill set's tab comes first and starts the dispatcher and the outbox.
  Dispatcher::InitializePrimary(session);
  Dispatcher::Get().setInternetConnection(true);
  Outbox::InitializePrimary(session, "jo", "s3cret");
  Outbox::Get().setInternetConnection(true);
  ASSERT_TRUE(runEventsUntil([&] { return Messenger::IsPrimaryInitialized() && !Messenger::Get().getNextUnannounced().isEmpty(); }));
  EXPECT_EQ(skill->mInboxCount, 0u);

  skill->addTabbedPage(&window, tabs);
  page = skill->getDlg();
  ASSERT_TRUE(runEventsUntil([&] { return skill->mInboxCount == 1 && Messenger::Get().getNextUnannounced().isEmpty(); }));
  EXPECT_EQ(page->mTabs->currentWidget(), page->mReadTab);
}

// Mail fetched while the Inbox is shown joins its table by the name it was filed under, once, and
// the row selected before stays selected.
TEST_F(MessengerSkillTest, MailArrivingWhileTheInboxIsShownJoinsItsTableOnceAndKeepsTheSelection)
{
  setNotification(MsgrSettingsDlg::kPopUp, false);
  postOffice.queue("jo", mailFromAnn("First"));
  start();
  ASSERT_TRUE(runEventsUntil([&] { return skill->mInboxCount == 1; }));
  auto* const panel = page->findChild<MessagesPanel*>();
  ASSERT_NE(panel, nullptr);
  SmartPath inbox(Messenger::kInbox);
  panel->setPath(inbox, true);
  MsgListView* const table = panel->mMsgTable;
  ASSERT_EQ(table->childCount(), 1);
  LegacyItemRef const first(table->firstChild());
  table->setSelected(first.get(), true);

  postOffice.queue("jo", mailFromAnn("Second"));
  ASSERT_TRUE(runEventsUntil([&] { return skill->mInboxCount == 2 && table->childCount() == 2; }));
  QApplication::processEvents();
  std::vector<std::string> subjects;
  for (LegacyListViewItem* row = table->firstChild(); row; row = row->itemBelow())
    subjects.push_back(row->text(3).toStdString());
  std::sort(subjects.begin(), subjects.end());
  EXPECT_THAT(subjects, testing::ElementsAre("First", "Second"));
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isSelected());
  EXPECT_EQ(first->text(3).toStdString(), "First");
}

// The member's own row on his buddy list carries his status: the one chosen in the dialog shows in
// the title and on the connection button as soon as the dialog closes.
TEST_F(MessengerSkillTest, TheStatusChosenInTheDialogShowsAtOnceInTheTitleAndOnTheButton)
{
  AddBuddy(session, "jo", "jo", BuddyStatus::kOnline);
  QMainWindow* const before = SkillSetManager::MagentDlg;
  SkillSetManager::MagentDlg = &window;
  start();
  tabs->setCurrentWidget(page);
  ASSERT_TRUE(runEventsUntil([&] { return page->mStatusButton->toolTip().startsWith("Online"); }));
  ModalQuestion::SetDialogAnswerer([](QDialog& shown) {
    auto& status = dynamic_cast<EditStatusDlg&>(shown);
    status.mStatusCombo->setCurrentIndex(BuddyStatus::kAtLunch);
    status.statusComboActivated(BuddyStatus::kAtLunch);
    status.statusOKBtnClicked();
  });
  page->onUpdateYourStatus();
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_TRUE(window.windowTitle().endsWith("- (At Lunch)")) << window.windowTitle().toStdString();
  EXPECT_EQ(page->mStatusButton->toolTip(), "Online - At Lunch  (press to disconnect)");
  SkillSetManager::MagentDlg = before;
}

// A change of the member's own status that comes while the main window is not shown yet is in the
// title once it shows.
TEST_F(MessengerSkillTest, TheOwnStatusThatChangedWhileTheWindowWasHiddenIsInTheTitleOnceItShows)
{
  AddBuddy(session, "jo", "jo", BuddyStatus::kOnline);
  QMainWindow* const before = SkillSetManager::MagentDlg;
  SkillSetManager::MagentDlg = &window;
  window.hide();
  start();
  tabs->setCurrentWidget(page);
  {
    SmartTransaction changing(session);
    modify(xcptref<BuddyStatus>(BuddyStatus::GetBuddysStatus(session, "jo", "jo")))->setStatus(BuddyStatus::kMeeting);
  }
  BuddyUpdateMessage::MbuddyListHasChangedCBs.execute();
  QApplication::processEvents();
  window.show();
  ASSERT_TRUE(runEventsUntil([&] { return window.windowTitle().endsWith("- (In Meeting)"); }))
    << window.windowTitle().toStdString();
  SkillSetManager::MagentDlg = before;
}

TEST_F(MessengerSkillTest, AMessageIsCountedAndAnnouncedOnceAndTheKeyboardLockFollowsTheOption)
{
  setNotification(MsgrSettingsDlg::kDisableKeyboard, uint8_t(5));
  postOffice.queue("jo", mailFromAnn("Before the tab"));
  start();
  ASSERT_TRUE(runEventsUntil([&] { return skill->mInboxCount == 1 && !page->isEnabled(); }));
  ASSERT_NE(skill->keyboardTimer(), nullptr);
  EXPECT_TRUE(skill->keyboardTimer()->isActive());
  EXPECT_EQ(skill->keyboardTimer()->interval(), 5000);
  EXPECT_EQ(tabs->currentWidget(), page);
  EXPECT_EQ(page->mTabs->currentWidget(), page->mReadTab);
  EXPECT_TRUE(Messenger::Get().getNextUnannounced().isEmpty());
  QMetaObject::invokeMethod(skill->keyboardTimer(), "timeout", Qt::DirectConnection);
  EXPECT_TRUE(page->isEnabled());

  // Without a lock the message is shown and the page stays enabled.
  setNotification(MsgrSettingsDlg::kDisableKeyboard, uint8_t(0));
  postOffice.queue("jo", mailFromAnn("After the tab"));
  ASSERT_TRUE(runEventsUntil([&] { return skill->mInboxCount == 2 && Messenger::Get().getNextUnannounced().isEmpty(); }));
  EXPECT_TRUE(page->isEnabled());

  // Exiting with one unseen keeps both counts for the next start; once seen, both are 0.
  page->mSeenInboxCount = 1;
  skill->handleEvent(SkillSet::kExiting, nullptr);
  EXPECT_EQ(session.getUint32(option(MsgrSettingsDlg::kNotification, "LastReception").getConst(), 99), 2u);
  EXPECT_EQ(session.getUint32(option(MsgrSettingsDlg::kNotification, "LastInboxRedraw").getConst(), 99), 1u);
  page->mSeenInboxCount = 2;
  skill->handleEvent(SkillSet::kExiting, nullptr);
  EXPECT_EQ(session.getUint32(option(MsgrSettingsDlg::kNotification, "LastReception").getConst(), 99), 0u);
}

// A message that arrives while the member types in another tab, or answers a question of the
// program, is counted and waits in the inbox: no tab comes to the front and nothing he typed
// loses its place. Once his last click is on no tab's page, the next one pops up as before.
TEST_F(MessengerSkillTest, AMessageBringsNoTabToTheFrontWhileTheMemberIsAtWorkInAnother)
{
  setNotification(MsgrSettingsDlg::kDisableKeyboard, uint8_t(5));
  QWidget* const contacts = tabs->widget(0);
  auto* const name = new QLineEdit(contacts);
  start();
  tabs->setCurrentWidget(contacts);
  name->show();
  QApplication::setActiveWindow(&window);
  name->setFocus();
  QTest::keyClicks(name, "HeldLong");
  ASSERT_EQ(QApplication::focusWidget(), name);

  postOffice.queue("jo", mailFromAnn("While he types"));
  ASSERT_TRUE(runEventsUntil([&] { return skill->mInboxCount == 1 && Messenger::Get().getNextUnannounced().isEmpty(); }));
  EXPECT_EQ(tabs->currentWidget(), contacts);
  EXPECT_EQ(QApplication::focusWidget(), name);
  EXPECT_EQ(name->text(), "HeldLong");
  EXPECT_TRUE(page->isEnabled());

  // A question of the program open: the main window behind it stays as it is.
  QDialog question(&window);
  question.setWindowModality(Qt::ApplicationModal);
  question.show();
  QApplication::setActiveWindow(&question);
  postOffice.queue("jo", mailFromAnn("While he answers"));
  ASSERT_TRUE(runEventsUntil([&] { return skill->mInboxCount == 2 && Messenger::Get().getNextUnannounced().isEmpty(); }));
  EXPECT_EQ(tabs->currentWidget(), contacts);
  question.hide();

  // His click on the tabs' bar is no work in a tab.
  QApplication::setActiveWindow(&window);
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(0).center());
  postOffice.queue("jo", mailFromAnn("Once he looks up"));
  ASSERT_TRUE(runEventsUntil([&] { return skill->mInboxCount == 3 && tabs->currentWidget() == page; }));
  EXPECT_EQ(page->mTabs->currentWidget(), page->mReadTab);

  // Back in the contacts tab, a request of his waits there (a new folder asked of a slow service):
  // the message that arrives meanwhile changes no tab under him either.
  tabs->setCurrentWidget(contacts);
  std::atomic<bool> announced{false};
  QTimer looking;
  QObject::connect(&looking, &QTimer::timeout, [&] {
    if (skill->mInboxCount == 4 && Messenger::Get().getNextUnannounced().isEmpty())
      announced = true;
  });
  looking.start(5);
  postOffice.queue("jo", mailFromAnn("While his request waits"));
  NetworkWait::Run([&] {
    while (!announced)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  });
  EXPECT_EQ(tabs->currentWidget(), contacts);
}

TEST_F(MessengerSkillTest, ASecondCopysChatLinesAreCheckedAndTheImportComesFirst)
{
  start();
  EXPECT_FALSE(skill->handleMessage("Veskoffice --chat ann"));
  EXPECT_FALSE(skill->handleMessage("Veskoffice --chat ann --bringToFront"));
  EXPECT_EQ(captions(), std::vector<std::string>(2, "Invalid Inputs: The chat request did not contain either a valid "
                                                   "recipient name or an initial question."));
  // The import asks for the folder to import into (left unanswered here) and no chat begins.
  int dialogs = 0;
  ModalQuestion::SetDialogAnswerer([&](QDialog&) { ++dialogs; });
  EXPECT_TRUE(skill->handleMessage("Veskoffice --importMessages /nonexistent/file.imx --chat ann hello"));
  QApplication::processEvents();
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(ChatDlgs::Get().getForMember("ann"));
}

TEST_F(MessengerSkillTest, TheQuickChatRefusesTheMembersOwnNameAndUnknownNames)
{
  start();
  struct Case
  {
    char const* typed;
    char const* told;
  };
  page->mChatOrSendButton->setChecked(true);
  EXPECT_EQ(page->mChatOrSendButton->text(), "QuickChat");
  page->mQuickToEditableCombo->addItem("ann");
  for (Case const& each : {Case{"jo", "QuickChat Recipient Error: Cannot start Chat.\nSender and Recipient are same."},
                           Case{"zed", "QuickChat Recipient Error: Unknown member.\nYou must select only one member "
                                       "from the list of members."},
                           Case{"", nullptr}}) {
    asked.clear();
    page->mQuickToEditableCombo->setCurrentText(each.typed);
    page->mQuickMessageEdit->setText("hello");
    page->quickSendButtonClicked();
    EXPECT_EQ(captions(), each.told ? std::vector<std::string>{each.told} : std::vector<std::string>()) << each.typed;
    EXPECT_EQ(page->mQuickMessageEdit->text(), "hello");
  }
  // In QuickChat mode a line left in the quick line asks nothing at the exit.
  page->mQuickToEditableCombo->setCurrentText("ann");
  EXPECT_FALSE(page->queryExit());
}

TEST_F(MessengerSkillTest, AliasesAreStoredInLowerCaseAndTheMembersOwnNameIsRefusedInAnyCase)
{
  start();
  tabs->setCurrentWidget(page);
  page->mContactsTabs->setCurrentWidget(page->mAliasesTab);
  page->mTabs->setCurrentWidget(page->mContactsTab);
  struct Case
  {
    char const* name;
    char const* members;
    char const* told;
  };
  for (Case const& each :
       {Case{"", "", "Incomplete Name or Member(s): You must enter a name for the alias before the alias can be set."},
        Case{"team", "", "Incomplete Name or Member(s): You must enter at least one member for the alias before the "
                         "alias can be set."},
        Case{"JO", "ann", "Alias Setting Error: Cannot use name of currently logged member:\n\"jo\"\nas an alias."},
        Case{"Team", "ann,ben", nullptr}, Case{"team", "ann", nullptr}}) {
    asked.clear();
    page->mAliasNameEdit->setText(each.name);
    page->mAliasMembersEdit->setText(each.members);
    page->mSetAliasButton->setEnabled(true);
    page->mSetAliasButton->click();
    EXPECT_EQ(captions(), each.told ? std::vector<std::string>{each.told} : std::vector<std::string>()) << each.name;
  }
  // Setting the same name again replaced its list; nothing is selected afterwards.
  ASSERT_NE(page->mAliasList->firstChild(), nullptr);
  EXPECT_EQ(page->mAliasList->firstChild()->text(0), "team");
  EXPECT_EQ(page->mAliasList->firstChild()->text(1), "ann");
  EXPECT_FALSE(page->mDeleteAliasButton->isEnabled());
  EXPECT_GE(page->mQuickToEditableCombo->findText("team"), 0);
  saveScreenshot(window, "MessengerTab_aliases");

  page->aliasListSelectionChanged(page->mAliasList->firstChild());
  EXPECT_EQ(page->mAliasNameEdit->text(), "team");
  EXPECT_TRUE(page->mDeleteAliasButton->isEnabled());
  page->mDeleteAliasButton->click();
  EXPECT_EQ(page->mAliasList->firstChild(), nullptr);
  EXPECT_FALSE(page->mDeleteAliasButton->isEnabled());
  EXPECT_TRUE(Aliases::GetAliasesFor("jo", session)->getXString("team", "").isEmpty());
}

TEST_F(MessengerSkillTest, NoEventReachesAPageThatHasGone)
{
  start();
  runEventsUntil([&] { return page->mRequestButton->toolTip() == "1 Buddy Requests"; });
  delete page;
  page = nullptr;
  // The data services' callbacks still run; they post nothing.
  UpdateBuddyRequestsMessage::MnumRequestsHaveChangedCBs.execute();
  VeskserverCommThread::MconnectStatusChangedCBs.execute();
  EXPECT_TRUE(skill->handleMessage("Veskoffice --chat ann hello"));
  QApplication::processEvents();
  EXPECT_EQ(skill->getDlg(), nullptr);
}

// What an arrival's and a chat request's events carry goes with them when the page goes before it
// takes them, as it does when the program ends with arrivals queued (the leak check at the end of
// the test program finds what stayed).
TEST_F(MessengerSkillTest, WhatTheEventsForAPageThatWentCarryIsFreedWithThem)
{
  start();
  skill->newMessageInInbox("Inbox~arrived");
  EXPECT_TRUE(skill->handleMessage("Veskoffice --chat ann hello"));
  delete page;
  page = nullptr;
  QApplication::processEvents();
  EXPECT_EQ(skill->getDlg(), nullptr);
}

TEST_F(MessengerSkillTest, TheIMXFileTypeIsWrittenOnlyWhenMissingOrDifferent)
{
  DesktopFileType entry;
  entry.extension = "IMX";
  entry.typeName = "IMX.Import";
  std::string const path = entry.desktopEntryPath();
  auto const inode = [&path] {
    struct stat status = {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : ino_t(0);
  };
  ASSERT_TRUE(MessengerSkill::RegisterIMXFileType());
  ino_t const written = inode();
  ASSERT_NE(written, ino_t(0));
  // A start with the same registration rewrites nothing.
  ASSERT_TRUE(MessengerSkill::RegisterIMXFileType());
  EXPECT_EQ(inode(), written);
  // A changed entry is written again.
  TestFolder::writeFile(path, "[Desktop Entry]\nExec=other %f\n");
  ASSERT_TRUE(MessengerSkill::RegisterIMXFileType());
  std::ifstream file(path);
  std::string const text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("--importMessages"), std::string::npos) << text;
}

TEST_F(MessengerSkillTest, AQuickSendGoesOutAsAQuickMessageAndAChangeWaitsForTheOpenRecipientList)
{
  start();
  page->mQuickToEditableCombo->setCurrentText("ann");
  page->mQuickMessageEdit->setText("Lunch?");
  page->mQuickSendButton->click();
  EXPECT_TRUE(page->mQuickMessageEdit->text().isEmpty());
  ASSERT_TRUE(runEventsUntil([&] { return postOffice.queued("ann").size() == 1; }));
  std::string const exported = postOffice.exportQueue("ann");
  {
    SmartTransaction reading(session);
    xcptref<SmartObject> const queue = session.importFrom(XString(exported.c_str()), nullptr, nullptr);
    ASSERT_FALSE(queue.isNull());
    XStringList names;
    queue->getChildNames(names);
    xcptref<Message> const sent(queue->getChildWithName(names.getAtIndex(0)));
    EXPECT_EQ(int(sent->getMessageType()), 2);
    EXPECT_STREQ(sent->getSubject().getConst(), "Lunch?");
  }

  // While the recipient list is open a new buddy shows neither in it nor on the board.
  {
    SmartTransaction making(session);
    xcptref<BuddyStatus> const record(new BuddyStatus());
    modify(record)->setStatus(BuddyStatus::kOnline);
    modify(Buddy::GetBuddyList(session, "jo"))->addChild("ann", xcptref<Buddy>(new Buddy(record)));
  }
  page->preventRedraw();
  QCoreApplication::postEvent(page, new LegacyCustomEvent(MessengerPageEvent::BuddyListChanged));
  QCoreApplication::postEvent(page, new LegacyCustomEvent(MessengerPageEvent::RefreshViews));
  QApplication::processEvents();
  EXPECT_LT(page->mQuickToEditableCombo->findText("ann"), 0);
  EXPECT_EQ(page->mInOutList->firstChild(), nullptr);
  page->allowRedraw();
  EXPECT_GE(page->mQuickToEditableCombo->findText("ann"), 0);
  EXPECT_NE(page->mInOutList->firstChild(), nullptr);
}

TEST_F(MessengerSkillTest, ARefreshOfTheBoardKeepsItsRowsAndSelectionAndTheButtonsFollowTheSelection)
{
  {
    SmartTransaction making(session);
    for (auto const& [name, status] : {std::pair{"cy", BuddyStatus::kVacation}, std::pair{"ann", BuddyStatus::kOnline},
                                       std::pair{"bob", BuddyStatus::kAtLunch}}) {
      xcptref<BuddyStatus> const record(new BuddyStatus());
      modify(record)->setStatus(status);
      modify(Buddy::GetBuddyList(session, "jo"))->addChild(name, xcptref<Buddy>(new Buddy(record)));
    }
  }
  start();
  tabs->setCurrentWidget(page);
  page->mTabs->setCurrentWidget(page->mContactsTab);
  page->mContactsTabs->setCurrentWidget(page->mInOutTab);
  auto const rows = [&] {
    QStringList shown;
    for (LegacyListViewItem* row = page->mInOutList->firstChild(); row; row = row->nextSibling())
      shown << row->text(0) + (row->isSelected() ? "*" : "");
    return shown;
  };
  page->refreshInOutBoard();
  ASSERT_EQ(page->mInOutList->childCount(), 3);
  EXPECT_FALSE(page->mInOutSendButton->isEnabled());

  // ann is online, bob at lunch: both can be written to, only ann chatted with.
  page->mInOutList->selectItemsWithSmartNames(XStringList("ann", "bob"), false);
  QStringList const selected = rows();
  EXPECT_EQ(selected.filter("*").size(), 2) << selected.join('|').toStdString();
  page->refreshInOutBoard();
  EXPECT_EQ(rows(), selected);
  EXPECT_TRUE(page->mInOutSendButton->isEnabled());
  EXPECT_FALSE(page->mInOutChatButton->isEnabled());
  saveScreenshot(window, "inOutBoardRefreshed");

  // Refreshed without a selection, the buttons that act on one are off again.
  page->mInOutList->clearSelection();
  page->refreshInOutBoard();
  EXPECT_EQ(rows().filter("*").size(), 0);
  EXPECT_FALSE(page->mInOutSendButton->isEnabled());
}

// The board names the buddies in the member's name format, also one changed while another tab
// was in front.
TEST_F(MessengerSkillTest, TheInOutBoardFollowsTheNameFormatChangedOnAnotherTab)
{
  {
    SmartTransaction making(session);
    MakeMember(session, "ann", "Ann", "Archer");
    xcptref<BuddyStatus> const record(new BuddyStatus());
    modify(record)->setStatus(BuddyStatus::kOnline);
    modify(record)->linkProfileData(session, "ann");
    modify(Buddy::GetBuddyList(session, "jo"))->addChild("ann", xcptref<Buddy>(new Buddy(record)));
  }
  start();
  tabs->setCurrentWidget(page);
  page->mTabs->setCurrentWidget(page->mContactsTab);
  page->mContactsTabs->setCurrentWidget(page->mInOutTab);
  page->refreshInOutBoard();
  ASSERT_NE(page->mInOutList->firstChild(), nullptr);
  EXPECT_EQ(page->mInOutList->firstChild()->text(0).toStdString(), "Archer, Ann");

  tabs->setCurrentIndex(0);
  {
    SmartTransaction choosing(session);
    MemberProfile::SetOption(session, "jo", nullptr, MemberProfile::kNameFormat, SmartData("#FirstName# #LastName#"));
  }
  tabs->setCurrentWidget(page);
  QApplication::processEvents();
  ASSERT_NE(page->mInOutList->firstChild(), nullptr);
  EXPECT_EQ(page->mInOutList->firstChild()->text(0).toStdString(), "Ann Archer");
}
