// The real program, in-process, with the contact manager skill set against the demonstration
// service: its tab lists the demo contacts.
#include "agent/tests/startup/InProcessRun.h"
#include "agent/tests/startup/StartupTestSupport.h"

#include "contacts/ContactListPanel.h"
#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"
#include "demoservice/DemoService.h"
#include "tests/support/WidgetTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabWidget>

#include <algorithm>

STARTUP_CASE(ContactManagerTabTest, TheProgramListsTheDemoContactsInTheContactManagerTab)
{
  startup::ProgramFolder folder(false, false);
  folder.addContactManager();
  DemoService service;
  InProcessRun run(folder.path());
  run.rejectDialogs();
  QStringList tabs;
  std::vector<std::string> lastNames;
  std::string query;
  std::string searchText;
  run.look = [&](QMainWindow& window) {
    auto* const pages = window.findChild<QTabWidget*>(QStringLiteral("mSkillSetTabs"));
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < pages->count(); ++i)
      tabs << pages->tabText(i);
    auto* const panel = pages->currentWidget()->findChild<ContactListPanel*>();
    ASSERT_NE(panel, nullptr);
    // The panel, a main window of its own kind, is a widget inside the page.
    EXPECT_FALSE(panel->isWindow());
    EXPECT_TRUE(panel->isVisible());
    LegacyListView* const list = panel->getContactListView();
    // The search goes through the outbox to the service; its answer comes as a posted event.
    EXPECT_TRUE(startup::waitUntil([&] {
      QApplication::processEvents();
      return list->childCount() == DemoService::kDemoContactCount && panel->mQueryComboBox->count() > 0;
    }));
    for (LegacyListViewItem* row = list->firstChild(); row; row = row->nextSibling())
      lastNames.push_back(row->text(1).toStdString());
    query = panel->mQueryComboBox->currentText().toStdString();
    searchText = panel->mSearchForLineEdit->text().toStdString();
    saveScreenshot(window, "main-window");
    saveScreenshot(*pages->currentWidget(), "contact-manager-tab");

    // A search of the panel refills the page's list the same way.
    panel->mSearchForLineEdit->setText(QStringLiteral("D*"));
    panel->onSearchClicked();
    EXPECT_TRUE(startup::waitUntil([&] {
      QApplication::processEvents();
      return list->childCount() == 1 && list->firstChild()->text(1) == QStringLiteral("Diaz");
    }));
    saveScreenshot(*pages->currentWidget(), "contact-manager-tab-searched");
  };

  EXPECT_EQ(run.run({"-s", "127.0.0.1:" + std::to_string(service.port()), "--nossl", "-m", "demo", "-p", "demo"}), 0);
  EXPECT_TRUE(run.looked) << "the main window never had its own line back";
  expectAQuietFirstRun(run);
  EXPECT_EQ(tabs, QStringList{"RuzizorEdezivu"});
  std::sort(lastNames.begin(), lastNames.end());
  EXPECT_EQ(lastNames, (std::vector<std::string>{"Archer", "Baker", "Diaz", "Evans", "Foster", "Harper", "Lindqvist",
                                                 "Lowell", "Okafor", "Raman"}));
  // A member without a stored search gets the last names, all of them.
  EXPECT_EQ(query, "Last Name");
  EXPECT_EQ(searchText, "*");
  EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
}
