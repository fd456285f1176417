// The status bar's account links and the account switcher over jo's real inbox, resource cache and
// profile: the meter's colours, enterprise and non-resource accounts, "Add a User" once the
// organisation is known, the stored copy of the account information, the File menu's entries made
// once, and the switch to another account.
#include "skillsets/documents/AccountSwitcher.h"
#include "skillsets/documents/ViralLinks.h"
#include "skillsets/documents/tests/MortlakeTestSupport.h"

#include "network/ServerComm.h"
#include "session/Message.h"
#include "session/VeskserverComm.h"
#include "workflowdata/client/GetResourcesMessage.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace
{
class ViralLinksTest : public MortlakeTest
{
protected:
  void SetUp() override
  {
    MortlakeTest::SetUp();
    startAccount();
    window.show();
  }

  void TearDown() override
  {
    delete switcher;
    delete links;
    MortlakeTest::TearDown();
  }

  void start()
  {
    switcher = new AccountSwitcher();
    switcher->watchAccountInfo();
    links = new ViralLinks();
    links->initialize();
  }

  // Asks the inbox again and waits until the status bar shows the percentage.
  bool refreshTo(int percent)
  {
    int const before = accountFetches;
    VedureraZeraruvInbox::Get().invalidateAccountInfo();
    return runEventsUntil([&] {
      QProgressBar* const meter = this->meter();
      return accountFetches > before && meter && meter->value() == percent;
    });
  }

  // The post office hands jo a refresh of the organisation; waits until the cache has fetched it.
  bool refreshOrganisation()
  {
    size_t const before = postOffice.service().requestsFor("getResourceCache").size();
    postOffice.queue("jo", exportOf([] {
      xcptref<Message> const message(new GetResourcesMessage());
      modify(message)->setSender("jo");
      modify(message)->setRecipient("jo");
      return xcptref<SmartObject>(message);
    }));
    return runEventsUntil([&] { return postOffice.service().requestsFor("getResourceCache").size() > before; });
  }

  // The status note covers the bar's elements while it shows: the shot is taken without it.
  void shoot(char const* name)
  {
    // A note a worker posted may still arrive after the first clearing: cleared until none comes.
    EXPECT_TRUE(runEventsUntil([&] {
      window.statusBar()->clearMessage();
      QApplication::processEvents();
      return window.statusBar()->currentMessage().isEmpty();
    }));
    for (QWidget* element : window.statusBar()->findChildren<QWidget*>())
      EXPECT_TRUE(element->isVisible()) << element->objectName().toStdString();
    saveScreenshot(window, name);
  }

  QProgressBar* meter() const { return window.statusBar()->findChild<QProgressBar*>(); }
  QPushButton* link(char const* name) const { return window.statusBar()->findChild<QPushButton*>(name); }
  QMenu* fileMenu() const { return window.menuBar()->actions().first()->menu(); }

  AccountSwitcher* switcher = nullptr;
  ViralLinks* links = nullptr;
};

TEST_F(ViralLinksTest, TheMeterTakesItsColourFromTheStorageUsedAndTheStoredCopyOutlivesTheInboxs)
{
  setAccount(AccountInfo::kAdmin, AccountInfo::kAccountTypePaying, 79);
  start();
  struct Case
  {
    uint8_t percent;
    int shown;
    QColor colour;
  };
  Case const cases[] = {{79, 79, Qt::green}, {80, 80, Qt::yellow}, {89, 89, Qt::yellow},
                        {90, 90, Qt::red},   {100, 100, Qt::red},  {250, 100, Qt::red}};
  bool first = true;
  for (Case const& test : cases) {
    SCOPED_TRACE(int(test.percent));
    setAccount(AccountInfo::kAdmin, AccountInfo::kAccountTypePaying, test.percent);
    if (first)
      ASSERT_TRUE(runEventsUntil([&] { return meter() && meter()->value() == test.shown; }));
    else
      ASSERT_TRUE(refreshTo(test.shown));
    first = false;
    EXPECT_EQ(meter()->palette().color(QPalette::Highlight), test.colour);
    // The profile's copy is its own: the inbox shatters its old copies as fresh ones come.
    xcptref<SmartObject> const stored = VedureraZeraruv::GetSmartRefOption(session, "jo", "AccountInfo", nullptr);
    ASSERT_TRUE(stored);
    EXPECT_EQ(session.getUint32(VedureraZeraruv::GetOptionPath("jo", AccountInfo::kPercentSystemUsage, "AccountInfo"),
                                0),
              test.shown);
    EXPECT_NE(stored, xcptref<SmartObject>(VedureraZeraruvInbox::Get().getAccountInfo()));
  }
  EXPECT_EQ(MemberProfile::GetOption(session, "jo", nullptr, VeskserverComm::kServerVersion, nullptr).getUint32(), 7u);
  ASSERT_NE(window.statusBar()->findChild<QLabel*>("Storage"), nullptr);
  QPushButton* const storage = link("Get more storage");
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(storage->text(), "Get more storage");
  EXPECT_EQ(storage->palette().color(QPalette::ButtonText), QColor(85, 0, 255));
  EXPECT_TRUE(storage->font().underline());
  EXPECT_EQ(storage->focusPolicy(), Qt::NoFocus);
  // One meter, one link, whatever the refreshes.
  EXPECT_EQ(window.statusBar()->findChildren<QProgressBar*>().size(), 1);
  EXPECT_EQ(window.statusBar()->findChildren<QPushButton*>().size(), 1) << "no organisation: no \"Add a User\"";
  shoot("mortlake-storage-meter");
}

TEST_F(ViralLinksTest, AnAnswerFetchedBeforeTheLinksJoinedIsShownAtOnce)
{
  // Another skill set asked first; the links' own request then brings the same answer, no update.
  setAccount(AccountInfo::kAdmin, AccountInfo::kAccountTypePaying, 37);
  int const before = accountFetches;
  VedureraZeraruvInbox::Get().invalidateAccountInfo();
  ASSERT_TRUE(runEventsUntil([&] { return accountFetches > before && VedureraZeraruvInbox::Get().getAccountInfo(); }));
  start();
  EXPECT_TRUE(runEventsUntil([&] { return meter() && meter()->value() == 37; }));
}

// The meter comes while a note shows (as "1 message selected." at the start): it stays under the note,
// not drawn over its text, and shows once the note goes.
TEST_F(ViralLinksTest, TheMeterMadeWhileANoteShowsWaitsUntilTheNoteGoes)
{
  window.statusBar()->showMessage(QStringLiteral("1 message selected."));
  setAccount(AccountInfo::kAdmin, AccountInfo::kAccountTypePaying, 42);
  start();
  ASSERT_TRUE(runEventsUntil([&] { return meter() && meter()->value() == 42; }));
  QLabel* const label = window.statusBar()->findChild<QLabel*>("Storage");
  ASSERT_NE(label, nullptr);
  // Whatever the layout still has queued for its new elements.
  for (int round = 0; round < 5; ++round)
    QApplication::processEvents();
  EXPECT_FALSE(label->isVisible()) << "the label is drawn over the note";
  EXPECT_FALSE(meter()->isVisible());
  EXPECT_FALSE(link("Get more storage")->isVisible());
  window.statusBar()->clearMessage();
  ASSERT_TRUE(runEventsUntil([&] { return label->isVisible(); }));
  EXPECT_TRUE(meter()->isVisible());
  EXPECT_TRUE(link("Get more storage")->isVisible());
  // A later note hides them again for its time, as every element of the bar.
  window.statusBar()->showMessage(QStringLiteral("Another note."));
  EXPECT_FALSE(label->isVisible());
  window.statusBar()->clearMessage();
  EXPECT_TRUE(label->isVisible());
  saveScreenshot(window, "mortlake-meter-after-the-note");
}

TEST_F(ViralLinksTest, AnEnterpriseAccountHasNoStorageLinkAndAContactAccountNoMeter)
{
  setAccount(AccountInfo::kResource, AccountInfo::kAccountTypeEnterprise, 10);
  start();
  ASSERT_TRUE(runEventsUntil([&] { return meter() && meter()->value() == 10; }));
  EXPECT_EQ(link("Get more storage"), nullptr);
  EXPECT_EQ(link("Subscribe Now"), nullptr);
}

TEST_F(ViralLinksTest, AddAUserAppearsForAManagerOnceTheOrganisationIsKnown)
{
  setAccount(AccountInfo::kContact, AccountInfo::kAccountTypePaying, 10);
  start();
  ASSERT_TRUE(runEventsUntil([&] { return fileMenu()->actions().size() > 1; })) << "account information stored";
  EXPECT_EQ(meter(), nullptr) << "not a resource account";
  EXPECT_EQ(link("Add a User"), nullptr) << "no organisation yet";
  setOrganisation(true);
  ASSERT_TRUE(refreshOrganisation());
  // The cache's change (event 1002) makes the link.
  ASSERT_TRUE(runEventsUntil([&] { return link("Add a User") != nullptr; }));
  EXPECT_EQ(meter(), nullptr);
  QPushButton* const addUser = link("Add a User");
  QFontMetrics const metrics(addUser->font());
  EXPECT_EQ(addUser->size(), QSize(metrics.horizontalAdvance("Add a User") + 4, metrics.height() + 4));
  shoot("mortlake-add-a-user");
}

TEST_F(ViralLinksTest, TheFileMenuGetsTheAccountEntriesOnceWithTheOnlyAccountCheckedAndDisabled)
{
  start();
  ASSERT_TRUE(runEventsUntil([&] { return fileMenu()->actions().size() == 3; }));
  QList<QAction*> entries = fileMenu()->actions();
  EXPECT_EQ(entries[0]->text(), "&Open Account");
  EXPECT_EQ(entries[1]->text(), "&New Account...");
  EXPECT_EQ(entries[2]->text(), "E&xit");
  QList<QAction*> const accounts = entries[0]->menu()->actions();
  ASSERT_EQ(accounts.size(), 1);
  EXPECT_EQ(accounts[0]->text(), "firm-7:jo");
  EXPECT_TRUE(accounts[0]->isChecked());
  EXPECT_FALSE(accounts[0]->isEnabled());
  // Fresh information is stored and announced again, but the entries are not made twice.
  setAccount(AccountInfo::kAdmin, AccountInfo::kAccountTypePaying, 43);
  ASSERT_TRUE(refreshTo(43));
  EXPECT_EQ(fileMenu()->actions().size(), 3);
  EXPECT_EQ(entries[0]->menu()->actions().size(), 1);
  EXPECT_EQ(AccountSwitcher::NewAccountAddress().toStdString(),
            std::string(ServerComm::GetRemoteURLprefix().getConst()) +
              "/cgistub?page=beginSession&vendor=Tormix&expert=DadavediVurara&function=COM_GET_PAGE&name=/vendors/"
              "Tormix/DadavediVurara/customerNewWorkflowAccount.htmlt");
  EXPECT_EQ(ViralLinks::SubscriptionAddress("4711").toStdString(),
            std::string(ServerComm::GetRemoteURLprefix().getConst()) +
              "/serverComm?page=session&vendor=Tormix&expert=DadavediVurara&function=showSubscriptionPage1"
              "&sessionID=4711");
}

TEST_F(ViralLinksTest, ChoosingAnotherAccountAsksWhileADialogIsOpenAndRestartsUnderIt)
{
  // kim logged in on this computer before.
  MemberProfile::SetMemberName(session, "kim", false);
  {
    SmartTransaction storing(session);
    VedureraZeraruv::SetOption(session, "kim", "WfCid", "firm-9", "AccountInfo");
  }
  start();
  ASSERT_TRUE(runEventsUntil([&] { return fileMenu()->actions().size() == 3; }));
  QList<QAction*> const accounts = fileMenu()->actions()[0]->menu()->actions();
  ASSERT_EQ(accounts.size(), 2);
  QAction* jo = nullptr;
  QAction* kim = nullptr;
  for (QAction* account : accounts) {
    EXPECT_TRUE(account->isEnabled());
    (account->text() == "firm-7:jo" ? jo : kim) = account;
  }
  ASSERT_NE(jo, nullptr);
  ASSERT_NE(kim, nullptr);
  EXPECT_EQ(kim->text(), "firm-9:kim");
  EXPECT_TRUE(jo->isChecked());

  // The account in use: nothing happens.
  jo->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(window.restarts, 0);

  // With a dialog open, "Cancel" keeps the account.
  QPointer<QDialog> const open = new QDialog(&window);
  open->setObjectName("EditingDialog");
  open->show();
  ModalQuestion::SetAnswerer([this](ModalQuestion const& question) {
    asked.push_back({question.caption.toStdString(), question.text.toStdString()});
    return ModalQuestion::Answer{QMessageBox::NoButton, 1, {}};
  });
  kim->trigger();
  QApplication::processEvents();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Save Open Data");
  EXPECT_EQ(asked[0].text, "Before opening a different account, you must save all unsaved data or risk losing it.\n\n"
                           "All Open dialog boxes will be shut down.\n\nDo you wish to continue?");
  EXPECT_EQ(MemberProfile::GetMemberName(session, false), "jo");
  EXPECT_EQ(window.restarts, 0);
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->isVisible());

  // "Continue" closes the dialog, stores kim and restarts.
  ModalQuestion::SetAnswerer([](ModalQuestion const&) { return ModalQuestion::Answer{QMessageBox::NoButton, 0, {}}; });
  kim->trigger();
  ASSERT_TRUE(runEventsUntil([&] { return window.restarts == 1; }));
  EXPECT_TRUE(open.isNull()) << "closed";
  EXPECT_EQ(MemberProfile::GetMemberName(session, false), "kim");
}
} // namespace
