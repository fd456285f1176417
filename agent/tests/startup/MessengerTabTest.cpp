// The real program, in-process, with the messenger skill set against the demonstration service's
// post office: the member finds Ann's welcome message announced in the Messenger tab, his two
// buddies and himself on the In/Out board and one buddy request.
#include "agent/tests/startup/InProcessRun.h"
#include "agent/tests/startup/StartupTestSupport.h"

#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "demoservice/DemoPostOffice.h"
#include "demoservice/DemoService.h"
#include "messenger/BuddiesListView.h"
#include "messenger/MessagesPanel.h"
#include "messenger/MsgListView.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsets/messenger/MessengerDlg.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

STARTUP_CASE(MessengerTabTest, TheMemberFindsAnnsWelcomeHisBuddiesAndABuddyRequest)
{
  startup::ProgramFolder folder(false, false);
  folder.addMessenger();
  DemoService service;
  InProcessRun run(folder.path());
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    std::string shown = dialog.metaObject()->className();
    if (auto* const box = qobject_cast<QMessageBox*>(&dialog))
      shown += ": " + box->windowTitle().toStdString() + ": " + box->text().toStdString();
    run.dialogs.push_back(shown);
    dialog.reject();
  });
  QStringList tabs;
  QStringList subjects;
  int buddies = 0;
  QString requests;
  run.look = [&](QMainWindow& window) {
    auto* const pages = window.findChild<QTabWidget*>(QStringLiteral("mSkillSetTabs"));
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < pages->count(); ++i)
      tabs << pages->tabText(i);
    auto* const page = dynamic_cast<MessengerDlg*>(pages->currentWidget());
    ASSERT_NE(page, nullptr);
    MsgListView* const messages = page->findChild<MessagesPanel*>()->mMsgTable;
    // The dispatcher signs in at the post office and delivers Ann's messages; the first is shown.
    EXPECT_TRUE(startup::waitUntil([&] {
      QApplication::processEvents();
      return messages->childCount() >= 2 && page->mInOutList->childCount() == 3 &&
             page->mRequestButton->toolTip() == QStringLiteral("1 Buddy Requests");
    }));
    for (LegacyListViewItem* row = messages->firstChild(); row; row = row->nextSibling())
      subjects << row->text(3);
    buddies = page->mInOutList->childCount();
    requests = page->mRequestButton->toolTip();
    page->setEnabled(true);
    saveScreenshot(window, "main-window-messenger");
    page->mTabs->setCurrentWidget(page->mContactsTab);
    saveScreenshot(window, "main-window-messenger-buddies");
  };

  EXPECT_EQ(run.run({"-s", "127.0.0.1:" + std::to_string(service.port()), "--nossl", "-m", "demo", "-p", "demo"}), 0);
  EXPECT_TRUE(run.looked) << "the main window never had its own line back";
  expectNoFailureBox(run.boxes);
  // The first run's notice that the program goes on the Internet, and nothing else: no connection
  // lost, no failed registration.
  ASSERT_EQ(run.dialogs.size(), 1u) << run.dialogs.back();
  EXPECT_EQ(run.dialogs[0].rfind("QMessageBox: Preparing to connect to the internet...", 0), 0u) << run.dialogs[0];
  EXPECT_EQ(tabs, QStringList{"Messenger"});
  EXPECT_TRUE(subjects.contains(QString::fromUtf8(DemoPostOffice::kWelcomeSubject))) << subjects.join('|').toStdString();
  EXPECT_EQ(buddies, 3);
  EXPECT_EQ(requests, "1 Buddy Requests");
  EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
}
