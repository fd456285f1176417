// The skill set with its page over jo's office: the tab among its neighbours with the embedded
// window, its large images and hidden search button; event 3 with and without the contact manager
// and "--startminimized", the branding, Getting Started, event 19, and the command lines it hands on.
#include "skillsets/documents/DodiridoDerararDlg.h"
#include "skillsets/documents/DodiridoDerararSkill.h"

#include "workflow/requests/FastFindPanel.h"
#include "skillsets/documents/tests/MortlakeTestSupport.h"

#include "controls/QtMIMEfactory.h"
#include "documents/window/DigitalFileDlg.h"
#include "network/tests/RecordingBrowser.h"
#include "platform/gavrish/TwainDataSourceManager.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"

#include <QAction>
#include <QDialog>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <gmock/gmock.h>

namespace
{
// The skill set as the loader holds it; deleted as FreeLibrary deletes it.
class TestSkill : public DodiridoDerararSkill
{
public:
  void free() { delete this; }
};

// Stands for the contact manager among the loaded skill sets.
class ContactManagerStandIn : public SkillSet
{
public:
  ContactManagerStandIn() { mName = "RuzizorEdezivu"; }
};

class DodiridoDerararSkillTest : public MortlakeTest
{
protected:
  void SetUp() override
  {
    MortlakeTest::SetUp();
    startAccount();
    SkillSet::Mmanager = &manager;
    savedName = SkillSet::MappName;
    savedNameAsHTML = SkillSet::MappNameAsHTML;
    tabs = new QTabWidget(&window);
    tabs->setObjectName("mSkillSetTabs");
    window.setCentralWidget(tabs);
    for (char const* label : {"GettingStarted", "VedureraZeraruv", "Messenger"})
      tabs->addTab(new QWidget(tabs), label);
    window.show();
  }

  void TearDown() override
  {
    if (contactManager)
      manager.remove(contactManager);
    delete contactManager;
    if (skill) {
      delete skill->getPage();
      skill->free();
    }
    SkillSet::Mmanager = nullptr;
    SkillSet::MappName = savedName;
    SkillSet::MappNameAsHTML = savedNameAsHTML;
    MemberProfile::McommandLine = "";
    MortlakeTest::TearDown();
  }

  void start()
  {
    skill = new TestSkill();
    skill->addTabbedPage(&window, tabs);
    page = skill->getDlg();
  }

  void loadContactManager()
  {
    contactManager = new ContactManagerStandIn();
    manager.addLast(contactManager);
  }

  SkillSetManager manager;
  XString savedName;
  XString savedNameAsHTML;
  ContactManagerStandIn* contactManager = nullptr;
  QTabWidget* tabs = nullptr;
  TestSkill* skill = nullptr;
  DodiridoDerararDlg* page = nullptr;
};

TEST_F(DodiridoDerararSkillTest, TheTabEmbedsTheMembersFileWithLargeImagesAndWithoutTheContactsCommands)
{
  start();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(tabs->indexOf(page), 1);
  EXPECT_EQ(tabs->tabText(1), "DodiridoDerarar");
  DigitalFileDlg* const files = page->getDigitalFileDlg();
  EXPECT_EQ(files->objectName(), "RemoteDigitalFile");
  EXPECT_EQ(files->getContactID(), "DefaultContact");
  EXPECT_EQ(files->getRootPath(), "Remote File Vorrelin");
  EXPECT_TRUE(files->statusBar()->isHidden());
  QToolBar* const tools = files->getToolBar();
  for (QAction* gone : {files->mNewContactNoteAction, files->mNewEmailAction, files->mPrivateClientSiteAction,
                        files->mStartProjectAction, files->mRedoAction, files->mUndoAction, files->mPrintAction})
    EXPECT_FALSE(tools->actions().contains(gone)) << gone->objectName().toStdString();
  EXPECT_TRUE(tools->actions().contains(files->mCutAction));
  EXPECT_EQ(files->getInsertFormImage(), "insertForm24.png");
  EXPECT_EQ(files->getNewFolderImage(), "newFolder24.png");
  EXPECT_EQ(files->mCutAction->icon().pixmap(24).toImage(),
            QIcon(QtMIMEfactory::GetPixmap("cut24.png")).pixmap(24).toImage());
  bool const big = MemberProfile::GetShowBigToolbars(session, "jo");
  EXPECT_EQ(files->toolButtonStyle(), big ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);

  QToolButton* const search = page->getDocSearchButton();
  EXPECT_EQ(search->text(), "Doc Search");
  EXPECT_EQ(search->toolTip(), "Document Search (Ctrl+/)");
  EXPECT_EQ(search->shortcut().toString(), "Ctrl+/");
  QAction* searchAction = nullptr;
  for (QAction* action : tools->actions())
    if (tools->widgetForAction(action) == search)
      searchAction = action;
  ASSERT_NE(searchAction, nullptr);
  EXPECT_TRUE(searchAction->isVisible());
  // It opens the document search over the member's own file.
  search->click();
  QWidget* found = nullptr;
  for (QWidget* shown : QApplication::topLevelWidgets())
    if (shown->objectName() == QLatin1String(FastFindPanel::kDialogName) && shown->isVisible())
      found = shown;
  ASSERT_NE(found, nullptr);
  saveScreenshot(*found, "mortlake-doc-search");
  delete found;

  // The tool-bar size changes: the same images, the tool bar rebuilt for the new size.
  MemberProfile::SetOption(session, "jo", nullptr, MemberProfile::kShowBigToolbars, SmartData(!big));
  files->mCutAction->setIcon(QIcon());
  skill->handleEvent(SkillSet::kToolbarSizeChanged, nullptr);
  EXPECT_FALSE(files->mCutAction->icon().isNull());
  EXPECT_EQ(files->toolButtonStyle(), !big ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
  tabs->setCurrentWidget(page);
  QApplication::processEvents();
  saveScreenshot(window, "mortlake-tab");
}

TEST_F(DodiridoDerararSkillTest, AloneItComesToTheFrontAndBrandsTheProgramUnlessStartedMinimized)
{
  start();
  tabs->setCurrentIndex(0);
  MemberProfile::McommandLine = "Veskoffice --startminimized";
  skill->handleEvent(SkillSet::kAllPagesAdded, nullptr);
  EXPECT_EQ(tabs->currentIndex(), 0);
  // A file named with the switch, opened from the desktop, is no switch.
  MemberProfile::McommandLine = "Veskoffice notes--startminimized.IMX ";
  skill->handleEvent(SkillSet::kAllPagesAdded, nullptr);
  EXPECT_EQ(tabs->currentWidget(), page);
  tabs->setCurrentIndex(0);
  MemberProfile::McommandLine = "Veskoffice";
  skill->handleEvent(SkillSet::kAllPagesAdded, nullptr);
  EXPECT_EQ(tabs->currentWidget(), page);
  // The title follows the tab shown, as the program marks it.
  skill->setActiveTab(true);
  EXPECT_TRUE(skill->processAction(SkillSet::kBrandApplication, nullptr));
  EXPECT_EQ(SkillSet::MappName, "DodiridoDerarar (powered by Vesk Office)");
  EXPECT_EQ(SkillSet::MappNameAsHTML, "<b>DodiridoDerarar</b>");
  EXPECT_TRUE(window.windowTitle().startsWith("DodiridoDerarar (powered by Vesk Office)"));
  EXPECT_FALSE(skill->processAction(SkillSet::kFastFind, nullptr));
  {
    // Help, Getting Started... on this tab opens the skill set's own page.
    RecordingBrowser browser;
    EXPECT_TRUE(skill->processAction(SkillSet::kGettingStarted, nullptr));
    EXPECT_THAT(browser.readAll(), testing::EndsWith("/Vesk/help/DodiridoDerarar/gettingStarted.html"));
  }
  // The scanner search found the test backend, the default scanner from now on.
  TwainDataSourceManager::Destroy();
  EXPECT_TRUE(TwainDataSourceManager::GetDeviceName().startsWith("test:"));
  TwainDataSourceManager::SetDeviceName(QString());
}

TEST_F(DodiridoDerararSkillTest, WithTheContactManagerEvent3AndTheBrandingChangeNothing)
{
  loadContactManager();
  start();
  tabs->setCurrentIndex(0);
  skill->handleEvent(SkillSet::kAllPagesAdded, nullptr);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_FALSE(skill->processAction(SkillSet::kBrandApplication, nullptr));
  EXPECT_EQ(SkillSet::MappName, savedName);
}

TEST_F(DodiridoDerararSkillTest, LinesThatAreNoOperationGoToTheBase)
{
  start();
  tabs->setCurrentIndex(0);
  EXPECT_FALSE(skill->handleMessage("--skillset DodiridoDerarar"));
  EXPECT_TRUE(skill->handleMessage("--skillset DodiridoDerarar --bringToFront"));
  EXPECT_EQ(tabs->currentWidget(), page);
  EXPECT_FALSE(skill->handleMessage("--contactID 42 --operation openDigitalItem a.doc"));
}
} // namespace

namespace
{
TEST_F(DodiridoDerararSkillTest, AnOperationLineOpensTheDocumentItNamesFromItsSummary)
{
  {
    SmartTransaction making(session);
    store.putItem("DefaultContact", "Remote File Vorrelin~Price list.pdf", DigitalFileStandIn::ItemExport("%PDF-1.4"));
  }
  start();
  EXPECT_TRUE(skill->handleMessage(
    "--contactID DefaultContact --operation openDigitalItem \"Remote File Vorrelin~Price list.pdf\""));
  // The summary's answer reaches the page, which has the document fetched and opened: no program
  // opens PDF documents here, so the member is asked to choose one, and cancels.
  bool offered = false;
  ModalQuestion::SetDialogAnswerer([&offered](QDialog& dialog) {
    offered = offered || dialog.windowTitle() == "Open With";
    dialog.reject();
  });
  ASSERT_TRUE(runEventsUntil([&offered] { return offered; }));
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_EQ(store.service().requestsFor("summarizeItem").at(0).param("path"),
            "DefaultContact:Remote File Vorrelin~Price list.pdf");
}
} // namespace
