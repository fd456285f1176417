#include "skillsdk/SkillSetDependencies.h"
#include "skillsdk/SkillSetManager.h"
#include "skillsdk/tests/SkillSetTestSupport.h"

#include "objectwidgets/LocalSmartManager.h"
#include "session/Dispatcher.h"
#include "tests/support/TestFolder.h"
#include "utility/PInOut.h"
#include "utility/XException.h"
#include "windows/TrayIcon.h"

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTabWidget>

#include <gmock/gmock.h>

#include <filesystem>
#include <memory>
#include <sstream>

namespace
{
std::vector<std::string> heardMessages;

void hearMessage(void const* text)
{
  heardMessages.emplace_back(static_cast<char const*>(text));
}

// A main window that keeps the numbers of the custom events posted to it.
class RecordingMainWindow : public QMainWindow
{
public:
  bool event(QEvent* event) override
  {
    if (event->type() >= QEvent::User)
      posted.push_back(int(event->type()));
    return QMainWindow::event(event);
  }
  std::vector<int> posted;
};

// Writes a skill set's ".dep" file as the installation does.
void writeSkillSetDependencies(std::string const& path, char const* name, std::vector<char const*> const& names,
                               bool needsMember)
{
  SkillSetDependencies record;
  PInOut out;
  ASSERT_TRUE(out.openForWrite(path.c_str(), 1, false));
  XStringList list;
  for (char const* each : names)
    list.addLast(each);
  out.write(SkillSetDependencies::kClassName, XString(name));
  out.write("Dependencies", list);
  out.write(SkillSetDependencies::kNeedsVeskMember, needsMember);
  out.close();
}

// The program folder of a test: the three test skill sets and the helper module in a
// "skillsets" tree, with files the manager must pass over.
class SkillSetManagerTest : public SkillSetDatabaseTest
{
protected:
  void SetUp() override
  {
    SkillSetDatabaseTest::SetUp();
    place(SkillSetAlpha_PATH, "VSK/Alpha/libskillsetAlpha.so");
    place(SkillSetBeta_PATH, "VSK/Beta/libskillsetBeta.so");
    place(SkillSetGamma_PATH, "VSK/Gamma/libskillsetGamma.so");
    place(SkillSetHelper_PATH, "VSK/Plain/libHelper.so");
    writeSkillSetDependencies(root + "/skillsets/VSK/Alpha/libskillsetAlpha.dep", "Alpha",
                              {"/VSK/Beta/skillsetBeta"}, true);
    // Two dots, or no "skillset" in the name: never loaded.
    place(SkillSetAlpha_PATH, "VSK/libskillsetAlpha.old.so");
    place(SkillSetGamma_PATH, "VSK/Plain/libnotes.so");
    SkillSet::MprogramFolder = root.c_str();
    SkillSetManager::MagentDlg = &window;
  }

  void TearDown() override
  {
    manager.reset();
    SkillSet::McommandArgs.clear();
    SkillSet::MprogramFolder = "";
    SkillSetManager::MagentDlg = nullptr;
    SkillSetDatabaseTest::TearDown();
  }

  void place(char const* built, std::string const& where)
  {
    std::filesystem::path const path = root + "/skillsets/" + where;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::copy_file(built, path);
  }

  SkillSetManager& load()
  {
    manager = std::make_unique<SkillSetManager>();
    manager->loadSkillSets((root + "/Veskoffice").c_str());
    return *manager;
  }

  void orders(std::vector<char const*> const& words)
  {
    SkillSet::McommandArgs.clear();
    for (char const* word : words)
      SkillSet::McommandArgs.addLast(word);
  }

  // The calls the skill sets logged since the last look, as "<call> <name>".
  std::vector<std::string> calls()
  {
    std::string const path = root + "/skillsets.log";
    std::istringstream log(TestFolder::readFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
      lines.push_back(line);
    std::filesystem::remove(path);
    return lines;
  }

  std::vector<std::string> namesInListOrder()
  {
    std::vector<std::string> names;
    MeatIter it = manager->getFirstHook();
    while (!it.isNull())
      names.emplace_back(static_cast<SkillSet*>(manager->getNext(it))->getName());
    return names;
  }

  std::string const root = TestFolder::make("program");
  RecordingMainWindow window;
  std::unique_ptr<SkillSetManager> manager;
};

using Calls = std::vector<std::string>;
} // namespace

TEST_F(SkillSetManagerTest, SkillSetsLoadAfterTheModulesTheyNeedAndTheNewestComesFirst)
{
  load();
  // Alpha's file names Beta, Beta's embedded list Gamma, Gamma's the helper.
  EXPECT_EQ(calls(), (Calls{"enter Helper", "enter Gamma", "enter Beta", "enter Alpha"}));
  EXPECT_EQ(namesInListOrder(), (Calls{"Alpha", "Beta", "Gamma"}));

  // The helper is no skill set: reported once and never called as one.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Load Error");
  EXPECT_THAT(asked[0].text, testing::StartsWith("Warning: Vesk had trouble loading the following skill set.  As a "
                                                 "result, Vesk will not be able to perform the associated skills.\n"
                                                 "Failed to load the DLL \""));
  EXPECT_THAT(asked[0].text, testing::EndsWith("/VSK/Plain/libHelper.so\": it is not a skill set."));

  EXPECT_EQ(manager->getSkillWithName("bETA"), manager->getSkillWithName("Beta"));
  ASSERT_NE(manager->getSkillWithName("Beta"), nullptr);
  EXPECT_EQ(manager->getSkillWithName("Delta"), nullptr);

  manager->registerSkillSetVersions();
  {
    std::lock_guard<std::mutex> guard(Dispatcher::MversionsLock);
    EXPECT_STREQ(Dispatcher::Mversions.lookup("Alpha"), "1.2.3.4");
    EXPECT_STREQ(Dispatcher::Mversions.lookup("Beta"), "2.0.0.7");
    EXPECT_STREQ(Dispatcher::Mversions.lookup("Gamma"), "3.1.0.0");
  }

  manager.reset();
  EXPECT_EQ(calls(), (Calls{"delete Alpha", "delete Beta", "delete Gamma"}));
}

TEST_F(SkillSetManagerTest, AFailingSkillSetIsShownUnderTheOperationsCaptionAndTheOthersStillRun)
{
  rememberMember();
  load();
  calls();
  asked.clear();
  orders({"throw:Beta"});
  TrayIcon tray;
  XString tokens;
  struct Case
  {
    char const* call;
    std::function<void()> fanOut;
    char const* caption;
  };
  std::vector<Case> const cases = {
      {"handleEvent", [&] { manager->handleEvent(SkillSet::kExiting, nullptr); }, "Event handler failed"},
      {"processAction", [&] { EXPECT_FALSE(manager->processAction(SkillSet::kQueryExit, nullptr)); },
       "Process action failed"},
      {"handleMessage", [&] { EXPECT_FALSE(manager->handleMessage("open the file")); }, "Handle message failed"},
      {"updateStatusBar", [&] { manager->updateStatusBar(window.statusBar()); }, "Failed while updating status bar"},
      {"updateTrayIcon", [&] { manager->updateTrayIcon(tray); }, "Failed updating tray icon"},
  };
  for (Case const& each : cases) {
    each.fanOut();
    std::string const call = each.call;
    EXPECT_EQ(calls(), (Calls{call + " Alpha", call + " Beta", call + " Gamma"})) << call;
    ASSERT_EQ(asked.size(), 1u) << call;
    EXPECT_EQ(asked[0].caption, each.caption);
    EXPECT_EQ(asked[0].text, "Beta failed");
    EXPECT_EQ(asked[0].format, Qt::PlainText);
    asked.clear();
  }
  // The program's own rich text of a failure is shown formatted.
  orders({"richThrow:Beta"});
  EXPECT_FALSE(manager->handleMessage("open the file"));
  calls();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Handle message failed");
  EXPECT_EQ(asked[0].text, "<b>Beta</b> failed");
  EXPECT_EQ(asked[0].format, Qt::RichText);
  asked.clear();
  orders({"throw:Beta"});

  manager->replaceTokens(tokens);
  EXPECT_EQ(tokens, "Alpha;Gamma;");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Token replacement error");
  EXPECT_EQ(asked[0].text,
            "Replace token error encountered in skillset \"Beta\".  Press OK to continue.\n\nBeta failed");
  asked.clear();

  // The title bar: the skill set of the tab's label (case counts) captions the window.
  manager->updateTitleBar("Beta");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Failed while updating title bar");
  manager->updateTitleBar("Gamma");
  EXPECT_EQ(window.windowTitle(), "Gamma (powered by Vesk Office) [jo] ");
  EXPECT_TRUE(manager->getSkillWithName("Gamma")->isActiveTab());
  EXPECT_FALSE(manager->getSkillWithName("Alpha")->isActiveTab());
  manager->updateTitleBar("gamma");
  EXPECT_FALSE(manager->getSkillWithName("Gamma")->isActiveTab());
  EXPECT_EQ(window.windowTitle(), "Gamma (powered by Vesk Office) [jo] ");

  // An action goes no further than the first skill set that takes it.
  calls();
  orders({"take:Beta"});
  EXPECT_TRUE(manager->processAction(SkillSet::kFind, nullptr));
  EXPECT_EQ(calls(), (Calls{"processAction Alpha", "processAction Beta"}));
}

TEST_F(SkillSetManagerTest, MessagesGoToTheNamedSkillSetOrToEachUntilOneTakesThem)
{
  load();
  calls();
  SkillSetManager::MmessageCBs.add(&hearMessage, nullptr);
  heardMessages.clear();
  orders({"take:Beta"});

  // A shut-down goes to the main window alone, whatever else the line names.
  EXPECT_TRUE(manager->handleMessage("--shutdown --skillset Beta"));
  QApplication::sendPostedEvents(&window);
  EXPECT_EQ(window.posted, std::vector<int>{SkillSetManager::kShutdownEvent});
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(heardMessages.empty());

  // Only as a word of its own: inside a project's or a file's name it is part of that name.
  for (char const* named : {"--openProject \"Smith--shutdown\"", "notes--shutdown.IMX", "\"a --shutdown b\""}) {
    EXPECT_TRUE(manager->handleMessage(named)) << named;
    QApplication::sendPostedEvents(&window);
    EXPECT_EQ(window.posted, std::vector<int>{SkillSetManager::kShutdownEvent}) << named;
    EXPECT_EQ(calls(), (Calls{"handleMessage Alpha", "handleMessage Beta"})) << named;
  }
  heardMessages.clear();

  EXPECT_TRUE(manager->handleMessage("--skillset beta --bringToFront "));
  EXPECT_EQ(calls(), Calls{"handleMessage Beta"});
  EXPECT_FALSE(manager->handleMessage("--skillset Delta --bringToFront"));
  EXPECT_TRUE(calls().empty());
  // "--skillset" as the last word names nobody: every skill set is offered the message.
  EXPECT_TRUE(manager->handleMessage("open --skillset"));
  EXPECT_EQ(calls(), (Calls{"handleMessage Alpha", "handleMessage Beta"}));
  EXPECT_EQ(heardMessages,
            (std::vector<std::string>{"--skillset beta --bringToFront ", "--skillset Delta --bringToFront",
                                      "open --skillset"}));

  // A skill set addressed by name answers for itself.
  orders({"throw:Beta"});
  EXPECT_THROW(manager->handleMessage("--skillset Beta"), XException);
  EXPECT_EQ(asked.size(), 1u) << "only the load error of the helper";
  SkillSetManager::MmessageCBs.remove(&hearMessage);
}

TEST_F(SkillSetManagerTest, PagesAreAddedInListOrderAndTheFirstRunIsToldItGoesOnTheInternet)
{
  load();
  calls();
  std::vector<std::string> boxes;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    auto& box = dynamic_cast<QMessageBox&>(dialog);
    boxes.push_back(box.windowTitle().toStdString());
    EXPECT_TRUE(box.font().bold());
    EXPECT_FALSE(box.iconPixmap().isNull());
    EXPECT_THAT(box.text().toStdString(),
                testing::StartsWith("In order to work properly, Vesk Office must connect to the internet.\n\n"));
    saveScreenshot(box, "preparing-to-connect");
    box.accept();
  });
  QTabWidget tabs;
  manager->addTabbedPages(&window, &tabs);
  EXPECT_EQ(boxes, std::vector<std::string>{"Preparing to connect to the internet..."});
  EXPECT_EQ(calls(), (Calls{"addTabbedPage Alpha", "addTabbedPage Beta", "addTabbedPage Gamma", "handleEvent Alpha",
                            "handleEvent Beta", "handleEvent Gamma"}));
  std::vector<std::string> labels;
  for (int i = 0; i < tabs.count(); ++i)
    labels.push_back(tabs.tabText(i).toStdString());
  EXPECT_EQ(labels, (std::vector<std::string>{"Beta", "Alpha", "Gamma"}));

  // A member known: no box.
  rememberMember();
  QTabWidget more;
  manager->addTabbedPages(&window, &more);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(SkillSetManagerTest, TheProgramsDatabaseIsTheOneConnectedToElseTheLocalOne)
{
  ProgramDatabase::use(nullptr);
  ASSERT_FALSE(LocalSmartManager::IsInstantiated());
  EXPECT_THROW(SkillSetManager::GetDB(), XException);
  uint32_t const attempts = SmartManager::MnumConnectAttempts;
  SmartManager::SetNumConnectAttempts(1);
  EXPECT_THROW(SkillSetManager::ConnectToDB((root + "/missing.cfg").c_str()), XException);
  EXPECT_EQ(ProgramDatabase::current(), nullptr);
  SmartManager::SetNumConnectAttempts(attempts);

  rememberMember("ann");
  SkillSetManager::ConnectToDB(server.configPath().c_str());
  ASSERT_NE(ProgramDatabase::current(), nullptr);
  EXPECT_NE(ProgramDatabase::current(), &session);
  EXPECT_EQ(MemberProfile::GetMemberName(SkillSetManager::GetDB(), false), "ann");
  delete ProgramDatabase::current();
  ProgramDatabase::use(nullptr);
}
