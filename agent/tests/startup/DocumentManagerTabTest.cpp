// The real program, in-process, with the document manager skill set against the demonstration
// service: its tab embeds the document manager window on the member's own file.
#include "agent/tests/startup/InProcessRun.h"
#include "agent/tests/startup/StartupTestSupport.h"

#include "controls/LegacyListViewItem.h"
#include "demoservice/DemoService.h"
#include "documents/window/DigitalFileDlg.h"
#include "documents/window/DigitalFileTreeView.h"
#include "session/Dispatcher.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"
#include "windows/DesktopFolders.h"
#include "windows/HiddenWindow.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>
#include <unistd.h>
#include <QToolBar>

#include <cstdlib>
#include <string>

STARTUP_CASE(DocumentManagerTabTest, TheDocumentManagerTabEmbedsTheWindowOnTheMembersOwnFile)
{
  startup::ProgramFolder folder(false, false);
  folder.addDocumentManager();
  DemoService service;
  InProcessRun run(folder.path());
  run.rejectDialogs();
  QStringList tabs;
  run.look = [&](QMainWindow& window) {
    auto* const pages = window.findChild<QTabWidget*>(QStringLiteral("mSkillSetTabs"));
    ASSERT_NE(pages, nullptr);
    for (int i = 0; i < pages->count(); ++i)
      tabs << pages->tabText(i);
    QWidget* const page = pages->currentWidget();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), "DodiridoDerararDlgBase");
    auto* const files = page->findChild<DigitalFileDlg*>();
    ASSERT_NE(files, nullptr);
    // The window, a main window of its own kind, is a widget inside the page without status bar.
    EXPECT_FALSE(files->isWindow());
    EXPECT_TRUE(files->isVisible());
    EXPECT_TRUE(files->statusBar()->isHidden());
    EXPECT_TRUE(files->getToolBar()->isVisible());
    EXPECT_EQ(files->getContactID(), "DefaultContact");
    EXPECT_EQ(files->getRootPath(), "Remote File Vorrelin");
    // The demo file itself, fetched through the dispatcher signed in at the demonstration post
    // office: its folders in the tree, the documents of its top folder in the list.
    DigitalFileTreeView* const tree = files->getFileTreeView();
    DigitalFileTreeView* const list = files->getFileListView();
    auto const rowsOf = [](DigitalFileTreeView* view) {
      QStringList names;
      for (LegacyListViewItem* row = view->firstChild(); row; row = row->itemBelow())
        names << row->text(0);
      return names;
    };
    auto const showsTheFile = [&] {
      QStringList const folders = rowsOf(tree);
      QStringList const items = rowsOf(list);
      return folders.contains(QStringLiteral("Letters")) && folders.contains(QStringLiteral("Reports")) &&
             folders.contains(QStringLiteral("Shared with Ann Archer")) &&
             items.contains(QStringLiteral("Price list.pdf")) && items.contains(QStringLiteral("Meeting notes.txt"));
    };
    EXPECT_TRUE(startup::waitUntil([&] {
      QApplication::processEvents();
      return showsTheFile();
    })) << "tree: " << rowsOf(tree).join('|').toStdString() << "; list: " << rowsOf(list).join('|').toStdString();
    EXPECT_TRUE(Dispatcher::IsInitialized() && Dispatcher::Get().isConnected());
    saveScreenshot(window, "document-manager-window");
    saveScreenshot(*page, "document-manager-tab");
  };

  EXPECT_EQ(run.run({"-s", "127.0.0.1:" + std::to_string(service.port()), "--nossl", "-m", "demo", "-p", "demo"}), 0);
  EXPECT_TRUE(run.looked) << "the main window never had its own line back";
  expectAQuietFirstRun(run);
  EXPECT_EQ(tabs, QStringList{"DodiridoDerarar"});
  EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
  // The office data's notes are in the program's log in its data folder, not on the terminal, and
  // net-snmp, should a scanner search set it up, keeps its files there too rather than below /var/lib.
  std::string const folderOfTheMember = DesktopFolders::vendorData();
  EXPECT_THAT(TestFolder::readFile(folderOfTheMember + "/Veskoffice.log"), testing::HasSubstr("Office data: "));
  char const* const snmp = std::getenv("SNMP_PERSISTENT_DIR");
  EXPECT_EQ(std::string(snmp ? snmp : ""), folderOfTheMember + "/snmp");
}

// Deep in a runtime folder whose sockets cannot go to any short folder either, the document
// manager cannot make its window: the start fails, says which folder and why, and ends with a
// failure status.
STARTUP_CASE(DocumentManagerTabTest, AStartWhoseWindowsHaveNoFolderForTheirSocketsFailsAndSaysWhy)
{
  startup::ProgramFolder folder(false, false);
  folder.addDocumentManager();
  DemoService service;
  ::setenv("XDG_RUNTIME_DIR", TestFolder::make(std::string(120, 'd')).c_str(), 1);
  std::string const missing = TestFolder::make("short") + "/missing";
  HiddenWindow::MshortFolderBase = missing;
  InProcessRun run(folder.path());
  run.rejectDialogs();
  EXPECT_EQ(run.run({"-s", "127.0.0.1:" + std::to_string(service.port()), "--nossl", "-m", "demo", "-p", "demo"}), 1);
  EXPECT_FALSE(run.looked) << "the main window came up";
  std::string const expected = "the folder \"" + missing + "/vesk-" + std::to_string(::getuid()) + "\" cannot hold it";
  EXPECT_TRUE(std::any_of(run.boxes.begin(), run.boxes.end(), [&](std::string const& box) {
    return box.rfind("Failed to load skillset: ", 0) == 0 && box.find(expected) != std::string::npos;
  })) << testing::PrintToString(run.boxes);
  EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
}
