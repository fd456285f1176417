#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "network/SSLswitch.h"
#include "network/ServerComm.h"
#include "network/tests/RecordingBrowser.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/FileFP.h"

#include <QApplication>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStatusBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// A skill set of the test program itself, with the menu it is given.
class PlainSkillSet : public SkillSet
{
public:
  explicit PlainSkillSet(char const* name, QMenu* menu = nullptr) : menu(menu)
  {
    mName = name;
    mVendor = "VSK";
  }
  QMenu* createMenu() override { return menu; }
  void placePage(QMainWindow* window, QWidget* page)
  {
    mMainWindow = window;
    mPage = page;
  }
  void giveIcon() { mIcon = new QIcon(QPixmap(8, 8)); }

  QMenu* menu;
};

struct FreeSkillSet
{
  void operator()(PlainSkillSet* skillSet) const
  {
    PLibrary* library = skillSet;
    PLibrary::FreeLibrary(&library);
  }
};
using SkillSetPtr = std::unique_ptr<PlainSkillSet, FreeSkillSet>;

SkillSetPtr skillSet(char const* name, QMenu* menu = nullptr)
{
  return SkillSetPtr(new PlainSkillSet(name, menu));
}

std::vector<std::string> labelsOf(QTabWidget const& tabs)
{
  std::vector<std::string> labels;
  for (int i = 0; i < tabs.count(); ++i)
    labels.push_back(tabs.tabText(i).toStdString());
  return labels;
}

std::vector<std::string> menuTitlesOf(QMainWindow& window)
{
  std::vector<std::string> titles;
  for (QAction* action : window.menuBar()->actions())
    titles.push_back(action->text().toStdString());
  return titles;
}

// The application comes before any window of a derived fixture.
class WidgetTest : public testing::Test
{
protected:
  WidgetTest() { ensureWidgetApplication(); }
};

// A main window with the menus before and after a skill set's, as the program's.
class MainWindowTest : public WidgetTest
{
protected:
  MainWindowTest()
  {
    for (char const* title : {"&File", "&Edit", "&View", "&Help"})
      window.menuBar()->addMenu(QString::fromUtf8(title));
    SkillSetManager::MagentDlg = &window;
  }
  ~MainWindowTest() override { SkillSetManager::MagentDlg = nullptr; }

  QMainWindow window;
};
} // namespace

TEST(SkillSetTest, InsertBetweenTabsFollowsTheLabelsItIsGiven)
{
  ensureWidgetApplication();
  struct Case
  {
    std::vector<char const*> tabs;
    XStringList after;
    XStringList before;
    std::vector<std::string> expected;
  };
  std::vector<Case> const cases = {
      // The rightmost tab of the after list decides, and the after list wins over before.
      {{"GettingStarted", "Messenger", "PDF Binder", "Composer"},
       XStringList("GettingStarted", "PDF Binder"),
       XStringList("Messenger"),
       {"GettingStarted", "Messenger", "PDF Binder", "Contacts", "Composer"}},
      // Before the leftmost tab of the before list.
      {{"GettingStarted", "Messenger", "Composer"},
       XStringList("Nobody"),
       XStringList("Composer", "Messenger"),
       {"GettingStarted", "Contacts", "Messenger", "Composer"}},
      {{"GettingStarted", "Messenger"}, XStringList("Nobody"), XStringList("Nobody"),
       {"GettingStarted", "Messenger", "Contacts"}},
      {{}, XStringList("Messenger"), XStringList("Messenger"), {"Contacts"}},
  };
  for (Case const& each : cases) {
    QTabWidget tabs;
    for (char const* label : each.tabs)
      tabs.addTab(new QWidget, QString::fromUtf8(label));
    SkillSetPtr const contacts = skillSet("Contacts");
    auto* const page = new QWidget;
    contacts->insertBetweenTabs(&tabs, page, each.after, each.before);
    EXPECT_EQ(labelsOf(tabs), each.expected);
    EXPECT_TRUE(tabs.tabIcon(tabs.indexOf(page)).isNull());
  }

  QTabWidget tabs;
  SkillSetPtr const withIcon = skillSet("Contacts");
  withIcon->giveIcon();
  withIcon->insertBetweenTabs(&tabs, new QWidget, XStringList(), XStringList());
  EXPECT_FALSE(tabs.tabIcon(0).isNull());
}

TEST_F(MainWindowTest, TheCurrentSkillSetsMenuStandsThirdInTheMenuBar)
{
  QMenu contactsMenu;
  QMenu workflowMenu;
  SkillSetPtr const contacts = skillSet("Contacts", &contactsMenu);
  SkillSetPtr const messenger = skillSet("Messenger");
  SkillSetPtr const workflow = skillSet("Workflow", &workflowMenu);

  contacts->setActiveTab(true);
  EXPECT_TRUE(contacts->isActiveTab());
  EXPECT_EQ(menuTitlesOf(window), (std::vector<std::string>{"&File", "&Edit", "Contacts", "&View", "&Help"}));

  // A skill set without a menu takes the previous one's away and shows none.
  messenger->setActiveTab(true);
  EXPECT_EQ(menuTitlesOf(window), (std::vector<std::string>{"&File", "&Edit", "&View", "&Help"}));

  contacts->setActiveTab(true);
  workflow->setActiveTab(true);
  EXPECT_EQ(menuTitlesOf(window), (std::vector<std::string>{"&File", "&Edit", "Workflow", "&View", "&Help"}));

  // Leaving a tab keeps its menu until another skill set's tab becomes current.
  workflow->setActiveTab(false);
  EXPECT_FALSE(workflow->isActiveTab());
  EXPECT_EQ(menuTitlesOf(window)[2], "Workflow");
}

TEST_F(MainWindowTest, ASecondCopyBringsTheNamedTabToTheFront)
{
  auto* const tabs = new QTabWidget;
  tabs->setObjectName("mSkillSetTabs");
  window.setCentralWidget(tabs);
  auto* const contactsPage = new QWidget;
  auto* const messengerPage = new QWidget;
  tabs->addTab(contactsPage, "Contacts");
  tabs->addTab(messengerPage, "Messenger");
  SkillSetPtr const contacts = skillSet("Contacts");
  SkillSetPtr const messenger = skillSet("Messenger");
  contacts->placePage(&window, contactsPage);
  messenger->placePage(&window, messengerPage);

  EXPECT_TRUE(messenger->handleMessage("Veskoffice --skillset Messenger --bringToFront "));
  EXPECT_EQ(tabs->currentWidget(), messengerPage);
  for (char const* refused : {"--skillset Contacts", "--skillsetContacts --bringToFront", "--bringToFront",
                              "--skillset Contacts --openProject Smith--bringToFront",
                              "--skillset Contacts --openProject \"a --bringToFront b\""})
    EXPECT_FALSE(contacts->handleMessage(refused)) << refused;
  EXPECT_EQ(tabs->currentWidget(), messengerPage);

  // A skill set without a page, or whose page is in no window, has nothing to bring forward.
  SkillSetPtr const pageless = skillSet("Calendar");
  EXPECT_FALSE(pageless->handleMessage("--skillset Calendar --bringToFront"));
  QWidget loose;
  pageless->placePage(&window, &loose);
  EXPECT_FALSE(pageless->handleMessage("--skillset Calendar --bringToFront"));

  contacts->makeVisibleTab();
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(tabs->currentWidget(), contactsPage);
  saveScreenshot(window, "main-window-with-tabs");

  // The window comes forward in the state the member left it in: maximized stays maximized, and
  // minimized from maximized comes back maximized.
  for (Qt::WindowStates const state : {Qt::WindowStates(Qt::WindowMaximized), Qt::WindowMaximized | Qt::WindowMinimized}) {
    window.setWindowState(state);
    messenger->makeVisibleTab();
    EXPECT_EQ(window.windowState(), Qt::WindowMaximized) << int(state);
    EXPECT_EQ(tabs->currentWidget(), messengerPage);
  }
}

TEST_F(MainWindowTest, BringingATabToTheFrontKeepsTheWindowsStateAndSize)
{
  auto* const tabs = new QTabWidget;
  tabs->setObjectName("mSkillSetTabs");
  window.setCentralWidget(tabs);
  auto* const page = new QWidget;
  tabs->addTab(new QWidget, "Contacts");
  tabs->addTab(page, "Messenger");
  SkillSetPtr const messenger = skillSet("Messenger");
  messenger->placePage(&window, page);

  struct Case
  {
    Qt::WindowStates before;
    Qt::WindowStates after;
  };
  for (Case const& c : {Case{Qt::WindowMaximized, Qt::WindowMaximized}, Case{Qt::WindowNoState, Qt::WindowNoState},
                        Case{Qt::WindowMinimized | Qt::WindowMaximized, Qt::WindowMaximized},
                        Case{Qt::WindowMinimized, Qt::WindowNoState}}) {
    window.resize(700, 500);
    window.setWindowState(c.before);
    window.show();
    tabs->setCurrentIndex(0);
    QSize const size = window.size();
    messenger->makeVisibleTab();
    EXPECT_EQ(window.windowState(), c.after) << int(c.before);
    EXPECT_EQ(tabs->currentWidget(), page);
    if (c.before == Qt::WindowNoState) {
      EXPECT_EQ(window.size(), size);
    }
  }
  saveScreenshot(window, "tab-brought-to-the-front");
}

TEST_F(MainWindowTest, StatusNotesReachTheMainWindowOnlyWhenThereIsOne)
{
  SkillSet::ShowStatusNote("Saved.", true);
  EXPECT_EQ(window.statusBar()->currentMessage(), "Saved.");

  StatusNoteCatcher catcher;
  QMainWindow other;
  SkillSetManager::MagentDlg = &other;
  other.installEventFilter(&catcher);
  SkillSet::ShowStatusNote("Sending...", false);
  QApplication::sendPostedEvents(&other);
  EXPECT_EQ(catcher.notes, std::vector<std::string>{"Sending..."});

  SkillSetManager::MagentDlg = nullptr;
  SkillSet::ShowStatusNote("Nobody hears it", false);
  SkillSet::ShowStatusNote("Nobody sees it", true);
  EXPECT_EQ(window.statusBar()->currentMessage(), "Saved.");
}

TEST(SkillSetTest, TheLibraryFileLiesBesideTheProgramUnderVendorAndName)
{
  SkillSet::MprogramFolder = "/opt/vesk";
  EXPECT_EQ(SkillSet::GetDllFilePath("VSK", "Contact Manager"),
            "/opt/vesk/skillsets/VSK/Contact Manager/libskillsetContactManager.so");
  SkillSet::MprogramFolder = "";
  XString folder = FileFP::GetAppPath();
  FileFP::RemoveFilename(folder);
  FileFP::AddFilename(folder, "skillsets/VSK/Messenger/libskillsetMessenger.so");
  EXPECT_EQ(SkillSet::GetDllFilePath("VSK", "Messenger"), folder.getConst());
  EXPECT_EQ(SkillSet::MappName, "Vesk");
  EXPECT_EQ(SkillSet::MappNameAsHTML, "<font size=12><b><font face=\"Times\"><i>V</i></font>esk</b></font>");
}

TEST(SkillSetTest, HelpPagesOpenOverPlainHttp)
{
  RecordingBrowser browser;
  SSLswitch::SwitchOn();
  ServerComm::OverrideRemoteServerPort("help.example:8443");

  SkillSet::DisplayHelpTopic(AgentSDKHelp::kSkillSetVendor, AgentSDKHelp::kEbbrook, "chatSession.html");
  EXPECT_EQ(browser.readAll(), "http://help.example:8443/Vesk/help/Messenger/chatSession.html");

  ServerComm::MremoteServerPort = "";
}
