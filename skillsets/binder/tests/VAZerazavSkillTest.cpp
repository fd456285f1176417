// The PDF binder skill set in a main window offscreen, over jo's real Marlobase2, outbox and
// dispatcher and the stand-in post office: the tab among its neighbours, the menu, the callbacks
// withdrawn before the window goes, the statistics that the watcher message brings, and a whole
// binding from a PDF dropped into the "in" folder to the bound file of the "out" folder, driven by
// the stand-in's organizer through the dispatcher.
#include "skillsets/binder/tests/LanvierTestSupport.h"

#include "skillsets/binder/VAZerazavSkill.h"

#include "binder/data/BinderStatsMsg.h"
#include "binder/data/RecognitionProgressMsg.h"
#include "composerdata/Overseer.h"
#include "workflowdata/client/VedureraZeraruvInbox.h"

#include <QMainWindow>
#include <QMenu>
#include <QTabWidget>

using testing::HasSubstr;

namespace {

// The skill set as the loader holds it; deleted as FreeLibrary deletes it.
class TestSkill : public VAZerazavSkill
{
public:
  void free() { delete this; }
};

class VAZerazavSkillTest : public BinderWindowTest
{
protected:
  void SetUp() override
  {
    BinderWindowTest::SetUp();
    // The skill set makes its own window.
    window.reset();
    tabs = new QTabWidget(&mainWindow);
    tabs->setObjectName("mSkillSetTabs");
    mainWindow.setCentralWidget(tabs);
    mainWindow.resize(1100, 760);
  }

  void TearDown() override
  {
    if (skill) {
      // The main window goes before the skill sets.
      delete skill->getPage();
      skill->free();
    }
    BinderWindowTest::TearDown();
  }

  void start(QStringList const& labels)
  {
    for (QString const& label : labels)
      tabs->addTab(new QWidget(tabs), label);
    skill = new TestSkill();
    skill->addTabbedPage(&mainWindow, tabs);
    page = skill->getDlg();
  }

  std::string pageLog() const { return page->mLog->toPlainText().toStdString(); }

  // The export of message addressed to jo, as the organizer mails it.
  std::string mailed(std::function<xcptref<Message>()> const& make)
  {
    return exportOf([&] {
      xcptref<Message> const message = make();
      modify(message)->setSender("jo");
      modify(message)->setRecipient("jo");
      return xcptref<SmartObject>(message);
    });
  }

  QMainWindow mainWindow;
  QTabWidget* tabs = nullptr;
  TestSkill* skill = nullptr;
  VAZerazavDlg* page = nullptr;
};

struct Placement
{
  QStringList before;
  int index;
};

TEST_F(VAZerazavSkillTest, TheTabFollowsGettingStartedElseGoesBeforeTheOfficeTabs)
{
  Placement const cases[] = {
    {{"DodiridoDerarar", "GettingStarted", "Messenger"}, 2},
    {{"Welcome", "DodiridoDerarar", "Messenger"}, 1},
    {{"Welcome", "Composer"}, 1},
    {{"Welcome"}, 1},
    {{}, 0},
  };
  for (Placement const& each : cases) {
    SCOPED_TRACE(each.before.join(',').toStdString());
    if (skill) {
      delete skill->getPage();
      skill->free();
      skill = nullptr;
    }
    while (tabs->count() > 0)
      delete tabs->widget(0);
    start(each.before);
    EXPECT_EQ(tabs->indexOf(page), each.index);
    EXPECT_EQ(tabs->tabText(each.index), "PDF Binder");
    EXPECT_FALSE(tabs->tabIcon(each.index).isNull());
  }
  EXPECT_STREQ(skill->getVendor(), "VSK");
  EXPECT_NE(page->getTimerId(), 0) << "the in-folder timer runs";
  EXPECT_FALSE(skill->processAction(SkillSet::kFind, nullptr));
  EXPECT_FALSE(skill->processAction(SkillSet::kQueryExit, nullptr));
  EXPECT_FALSE(skill->allPagesAdded());
  skill->handleEvent(SkillSet::kTabActivated, nullptr);
  EXPECT_FALSE(skill->allPagesAdded());
  skill->handleEvent(SkillSet::kAllPagesAdded, nullptr);
  EXPECT_TRUE(skill->allPagesAdded());
}

TEST_F(VAZerazavSkillTest, TheMenuIsMadeOnceTheWindowIsThere)
{
  skill = new TestSkill();
  EXPECT_EQ(skill->createMenu(), nullptr);
  EXPECT_EQ(skill->getSkillMenu(), nullptr);
  skill->addTabbedPage(&mainWindow, tabs);
  page = skill->getDlg();
  QMenu* const menu = skill->createMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(skill->createMenu(), menu);
  EXPECT_EQ(menu->objectName(), "PDF Binder Bar Menu");
  EXPECT_EQ(menu->parent(), page);
  QStringList texts;
  for (QAction* action : menu->actions())
    texts << action->text();
  EXPECT_EQ(texts, (QStringList{"&Print Multi-Page Cover Letter", "&Reports..."}));
  skill->refreshMenu();
  EXPECT_EQ(menu->actions().size(), 2);

  // The reports entry opens the report generator on the binder reports.
  std::string shown;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    shown = dialog.metaObject()->className();
    saveScreenshot(dialog, "ReportGeneratorDlg-binder");
    dialog.reject();
  });
  menu->actions()[1]->trigger();
  EXPECT_EQ(shown, "ReportGeneratorDlg");
}

TEST_F(VAZerazavSkillTest, TheWatcherBringsTheStatisticsAndTheCallbacksGoBeforeTheWindow)
{
  std::string const stats = exportOf([] {
    xcptref<SmartObject> const root(new SmartObject());
    modify(root)->setValue(BinderStatsMsg::kMsg, "Documents bound this month: 3");
    return root;
  });
  postOffice.on("getStats", [stats](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(stats); });
  start({"GettingStarted"});
  mainWindow.show();
  ASSERT_TRUE(runEventsUntil([&] { return page->mStats->toPlainText() == "Documents bound this month: 3"; }))
    << pageLog();
  EXPECT_FALSE(postOffice.service().requestsFor("getStats").empty());
  EXPECT_FALSE(AssemblerMsg::MassemblerCB.isNull());
  EXPECT_FALSE(BinderStatsMsg::MbinderStatsCB.isNull());
  EXPECT_FALSE(RecognitionProgressMsg::MshowProgressCB.isNull());

  delete skill->getPage();
  skill->free();
  skill = nullptr;
  EXPECT_TRUE(AssemblerMsg::MassemblerCB.isNull());
  EXPECT_TRUE(BinderStatsMsg::MbinderStatsCB.isNull());
  EXPECT_TRUE(RecognitionProgressMsg::MshowProgressCB.isNull());
  EXPECT_FALSE(Dispatcher::IsInitialized());
}

TEST_F(VAZerazavSkillTest, APdfDroppedIntoTheInFolderIsBoundIntoTheOutFolder)
{
  BinderManager::SetOption(session, BinderManager::kCheckDirInterval, uint32_t(1));
  // The organizer recognises the three pages: a note for each, then the instructions of two
  // sections, a bookmark each, the scanned page turned.
  std::vector<std::string> messages;
  for (uint32_t pageNumber : {1u, 2u, 3u})
    messages.push_back(mailed([&] {
      xcptref<RecognitionProgressMsg> const note(new RecognitionProgressMsg());
      modify(note)->setValue(RecognitionProgressMsg::kPageNumber, pageNumber);
      modify(note)->setValue(RecognitionProgressMsg::kBookmark, pageNumber < 3 ? "W2" : "Receipt");
      modify(note)->setValue(RecognitionProgressMsg::kCertainty, uint8_t(80 + pageNumber));
      modify(note)->setValue(RecognitionProgressMsg::kSeconds, uint32_t(1));
      return xcptref<Message>(note);
    }));
  messages.push_back(mailed([&] {
    xcptref<AssemblerMsg> const instructions(new AssemblerMsg());
    AddSection(instructions, "01", false, {{"W2", "00000002.pdf\n00000001.pdf"}}, "Income");
    AddSection(instructions, "02", false, {{"Receipt", "00000003.png"}}, "Deductions");
    modify(modify(instructions)->getChildWithNameNoFail(AssemblerMsg::kRotations, nullptr))
      ->setValue("00000003.png", uint16_t(180));
    return xcptref<Message>(instructions);
  }));
  // The instructions come once the popup has been seen: all at once, the binding could be over
  // between two looks.
  std::string const instructions = messages.back();
  messages.pop_back();
  postOffice.service().on("Organizer", "organizePDF", [this, messages](ServiceStandIn::Request const&) {
    for (std::string const& message : messages)
      postOffice.queue("jo", message);
    return ServiceStandIn::Answer::text("<HTML>200 OK</HTML>");
  });
  start({"GettingStarted"});
  mainWindow.show();
  tabs->setCurrentWidget(page);

  std::string const staged = source(folder + "/staged.pdf", {"A", "B"}, 1);
  ASSERT_TRUE(QFile::rename(QString::fromStdString(staged), QString::fromStdString(in + "/return.pdf")));
  ASSERT_TRUE(runEventsUntil([&] { return page->mProgressPopup != nullptr; })) << pageLog();
  saveScreenshot(mainWindow, "PDFBinderTab-recognising");
  postOffice.queue("jo", instructions);
  ASSERT_TRUE(runEventsUntil([&] { return pageLog().find("Binding complete!") != std::string::npos; })) << pageLog();
  saveScreenshot(mainWindow, "PDFBinderTab-bound");

  std::string const bound = out + "/return.pdf";
  ASSERT_TRUE(TestFolder::exists(bound)) << pageLog();
  EXPECT_EQ(PdfTestFiles::PageTexts(bound).mid(0, 2), (QStringList{"B", "A"}));
  EXPECT_EQ(PdfTestFiles::PageTexts(bound).size(), 3);
  EXPECT_EQ(PdfTestFiles::Outline(bound), (QStringList{"Income -> 1", "  W2 -> 1", "Deductions -> 3", "  Receipt -> 3"}));
  EXPECT_TRUE(TestFolder::exists(out + "/Originals/return.pdf"));
  EXPECT_FALSE(TestFolder::exists(in + "/return.pdf"));
  std::string const log = pageLog();
  for (char const* line : {"Recognized page 3 as Receipt, with a certainty of 83%", "Rotating page 3 180 degress clockwise."})
    EXPECT_THAT(log, HasSubstr(line));
  EXPECT_EQ(page->mProgressPopup, nullptr) << "the popup goes with the instructions";
  EXPECT_FALSE(page->mBusy);
}

} // namespace
