/*
 * Runs the program's start in the test process and checks how it keeps its command line, logs in,
 * and copes with proxies, refused certificates and a blocked, damaged or full local database. A
 * typical case prepares a folder and a database, makes an InProcessRun, sets its answerers and
 * calls run(), which returns once the program has ended. The window and the open database are read
 * in the look, while they exist; exit code, boxes, dialogs and leftover server processes are
 * judged afterwards. InProcessRun's constructor installs a box answerer, so a test's own must be
 * set after it.
 */
#include "agent/VeskofficeStartup.h"
#include "agent/tests/startup/InProcessRun.h"
#include "agent/tests/startup/StartupTestSupport.h"

#include "agent/DatabaseRecoveryDlg.h"
#include "objectwidgets/LocalDatabaseConfig.h"
#include "objectwidgets/LocalSmartManager.h"
#include "platform/odb/database_config.h"
#include "platform/modal/ModalQuestion.h"
#include "session/MemberProfile.h"
#include "skillsdk/ChangePasswordDlg.h"
#include "skillsdk/NewMemberDlg.h"
#include "skillsdk/ServiceAgreementDlg.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetManager.h"
#include "tests/support/PortSquatter.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WidgetTestSupport.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XStringList.h"

#include "tests/support/SmallDisk.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <csignal>
#include <sys/resource.h>

namespace
{
// A local database of the test's own: "Marlobase2.cfg" in a new folder; empty when it cannot be
// made.
std::string newLocalDatabase()
{
  std::string const config = std::filesystem::canonical(TestFolder::make("database")).string() + "/Marlobase2.cfg";
  std::string error;
  // A function that returns a value cannot use ASSERT, so a failure is noted here and the empty
  // path lets the caller stop with an ASSERT of its own.
  EXPECT_TRUE(LocalDatabaseConfig::MakeWhenMissing(config, error)) << error;
  return error.empty() ? config : std::string();
}

// Answers the recovery dialog with that button once the database's port is free again.
void answerRecoveryOnceFree(InProcessRun& run, PortSquatter& squatter, QPushButton* DatabaseRecoveryDlg::*button)
{
  // The button is a pointer to member, so one helper serves Try Again and Restore. The run and the
  // squatter are held by reference and must outlive the program's run. A dialog of another class
  // is recorded and gets no click.
  ModalQuestion::SetDialogAnswerer([&run, &squatter, button](QDialog& dialog) {
    run.dialogs.push_back(dialog.metaObject()->className());
    if (auto* const recovery = dynamic_cast<DatabaseRecoveryDlg*>(&dialog)) {
      // The port must be free before the click, as the click sets off the next attempt to connect;
      // the other way round the server would find its port still taken.
      squatter.stop();
      (recovery->*button)->click();
    }
  });
}
} // namespace

TEST(VeskofficeCommandLine, IsHeldAsTheProgramItsWordsAndOneLineWithQuotesWhereNeeded)
{
  std::vector<std::string> words{"/opt/My Programs/Veskoffice", "-m", "jo", "", "a b", "--startminimized"};
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  captureCommandLine(int(argv.size()), argv.data());
  EXPECT_EQ(SkillSet::Mcommand, "/opt/My Programs/Veskoffice");
  // Six words less the program leave five arguments, so index 2 is the empty word and index 3 is
  // "a b".
  ASSERT_EQ(SkillSet::McommandArgs.getLength(), 5u);
  EXPECT_STREQ(SkillSet::McommandArgs.getAtIndex(2), "");
  EXPECT_STREQ(SkillSet::McommandArgs.getAtIndex(3), "a b");
  // The empty word and the words with a space are quoted, the rest are not, and a space follows
  // each word, the last one too.
  EXPECT_EQ(MemberProfile::McommandLine.get(), "\"/opt/My Programs/Veskoffice\" -m jo \"\" \"a b\" --startminimized ");
  EXPECT_EQ(MemberProfile::CheckForMemberCommandLine(), "jo");

  // A second capture replaces the first instead of adding to it, and no words at all leave the
  // three holders empty.
  captureCommandLine(0, nullptr);
  EXPECT_EQ(SkillSet::Mcommand, "");
  EXPECT_EQ(SkillSet::McommandArgs.getLength(), 0u);
  EXPECT_EQ(MemberProfile::McommandLine.get(), "");
}

TEST(VeskofficeCommandLine, AWordWithADoubleQuoteIsHeldWholeAndNeverHandedOnAsALine)
{
  // A file the desktop opens with this program, named to read as switches once the line is split.
  std::string const opened = "/home/ann/Downloads/Minutes\" --skillset RuzizorEdezivu --contactID c1 --operation "
                             "saveToDigitalFile \".bash_history\" \"x.IMX";
  std::vector<std::string> words{"/opt/vesk/Veskoffice", "--nossl", opened};
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  captureCommandLine(int(argv.size()), argv.data());
  ASSERT_EQ(SkillSet::McommandArgs.getLength(), 2u);
  EXPECT_EQ(std::string(SkillSet::McommandArgs.getAtIndex(1)), opened);
  // One word with a double quote reduces the line to the program alone: even the harmless
  // "--nossl" is missing from it, while McommandArgs still holds both words.
  EXPECT_EQ(MemberProfile::McommandLine.get(), "/opt/vesk/Veskoffice ");
  // Reads the line back as a receiver would. Had the opened name been put in it, its inner quotes
  // would have split it and "--operation" would have come out as a word.
  XStringList const read = XCommandLineInfo::CreateXStringListFromCommandLineParams(MemberProfile::McommandLine.get());
  EXPECT_FALSE(XCommandLineInfo::IsParameterExist(read, "--operation"));

  // Words with white space anywhere come back as they were.
  words = {"/opt/vesk/Veskoffice", "\tnotes.IMX", "a\nb", "", "x y"};
  // The assignment to words may have freed the buffers that the old pointers reach into, so they
  // are dropped before new ones are gathered.
  argv.clear();
  for (std::string& word : words)
    argv.push_back(word.data());
  captureCommandLine(int(argv.size()), argv.data());
  XStringList const again = XCommandLineInfo::CreateXStringListFromCommandLineParams(MemberProfile::McommandLine.get());
  std::vector<std::string> split;
  for (uint32_t i = 0; i < again.getLength(); ++i)
    split.emplace_back(again.getAtIndex(i));
  // The trip through one line and back must give the same five words, the program first and the
  // empty one in fourth place, with the tab and the line break kept.
  EXPECT_EQ(split, words);
}

STARTUP_CASE(VeskofficeStartupTest, ASwitchInsideAWordOfTheCommandLineIsNoSwitch)
{
  // A file named so, opened from the desktop, does not end the program before its window is up.
  startup::ProgramFolder folder(false);
  InProcessRun run(folder.path());
  EXPECT_EQ(run.run({"-m", "jo", "--nossl", "notes--shutdown"}), 0);
  // The exit code cannot tell the outcomes apart, since a run with a real "--shutdown" also ends
  // with 0; that the main window was seen does.
  EXPECT_TRUE(run.looked);
  expectNoFailureBox(run.boxes);
}

STARTUP_CASE(VeskofficeStartupTest, ANewUserAgreesLogsInAsAnExistingMemberAndExits)
{
  startup::ProgramFolder folder(false);
  ServiceStandIn service;
  service.on("none", "COM_GET_PAGE", [](ServiceStandIn::Request const& request) {
    return ServiceStandIn::Answer::text(request.param("login") == "demo" ? "200 OK SessionID=4711" : "401 Unauthorized");
  });
  InProcessRun run(folder.path());
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    run.dialogs.push_back(dialog.metaObject()->className());
    saveScreenshot(dialog, "dialog-" + std::to_string(run.dialogs.size()));
    if (auto* const agreement = dynamic_cast<ServiceAgreementDlg*>(&dialog)) {
      agreement->mAgreePushButton->click();
    } else if (auto* const signUp = dynamic_cast<NewMemberDlg*>(&dialog)) {
      signUp->AlreadyMember->click();
      signUp->MemberName->setText(QStringLiteral("demo"));
      signUp->Password->setText(QStringLiteral("secret"));
      saveScreenshot(dialog, "existing-member");
      signUp->CreateButton->click();
    }
  });
  QStringList tabs;
  // The tabs are copied here because the window no longer exists once run() has returned.
  run.look = [&](QMainWindow& window) {
    saveScreenshot(window, "main-window");
    EXPECT_TRUE(window.isVisible());
    if (auto* const pages = window.findChild<QTabWidget*>(QStringLiteral("mSkillSetTabs")))
      for (int i = 0; i < pages->count(); ++i)
        tabs << pages->tabText(i);
  };

  EXPECT_EQ(run.run({"-s", service.address(), "--nossl"}), 0);
  // The exact list also proves the order, agreement before sign-up, and that no further dialog
  // came between or after them.
  EXPECT_EQ(run.dialogs, (std::vector<std::string>{"ServiceAgreementDlg", "NewMemberDlg"}));
  EXPECT_TRUE(run.looked) << "the main window never had its own line back";
  EXPECT_EQ(tabs, QStringList{"Journal"});
  expectNoFailureBox(run.boxes);
  ASSERT_FALSE(service.requestsFor("COM_GET_PAGE").empty());
  EXPECT_EQ(service.requestsFor("COM_GET_PAGE").back().param("login"), "demo");
  // Read after the run, so that what the skill set writes while the program ends, such as
  // "delete", is in it. The search below asks for presence, not for order.
  std::vector<std::string> const journal = startup::linesOf(folder.journal());
  for (char const* expected : {"addTabbedPage", "event 3", "event 7", "delete"})
    EXPECT_NE(std::find(journal.begin(), journal.end(), expected), journal.end()) << expected;
  EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
}

STARTUP_CASE(VeskofficeStartupTest, TheDesktopsProxyCarriesTheFirstRequestOfTheStart)
{
  // The member's Internet settings are the desktop's by default: here a proxy, which a firm's
  // network may leave as the only way out, to a service elsewhere (this machine's own is never
  // reached through a proxy).
  std::string const service = "service.invalid:80";
  ServiceStandIn proxy;
  proxy.on("none", "COM_GET_PAGE", [](ServiceStandIn::Request const& request) {
    return ServiceStandIn::Answer::text(request.param("login") == "jo" ? "200 OK SessionID=4711" : "401 Unauthorized");
  });
  // The other spellings could name another proxy or exempt hosts from it, so http_proxy alone is
  // left to decide. The change stays in this process, which runs no other start-up case.
  for (char const* name : {"HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "no_proxy", "NO_PROXY"})
    unsetenv(name);
  setenv("http_proxy", ("http://" + proxy.address()).c_str(), 1);
  startup::ProgramFolder folder(false);
  InProcessRun run(folder.path());
  EXPECT_EQ(run.run({"-m", "jo", "-p", "s3cret", "-s", service, "--nossl"}), 0);
  EXPECT_TRUE(run.looked);
  expectNoFailureBox(run.boxes);
  // The check of the member's login, the first request, went by the proxy to the service.
  std::vector<ServiceStandIn::Request> const proxied = proxy.requests();
  std::vector<ServiceStandIn::Request> const checks = proxy.requestsFor("COM_GET_PAGE");
  ASSERT_FALSE(checks.empty());
  ASSERT_FALSE(proxied.empty());
  // Comparing the very first request with the first login check shows that nothing went out ahead
  // of the check.
  EXPECT_EQ(proxied[0].target, checks[0].target);
  EXPECT_EQ(checks[0].param("login"), "jo");
  // A client that speaks plain HTTP to a proxy puts the whole address in the request line; sent
  // straight to a server, the target would begin with "/".
  EXPECT_THAT(checks[0].target, testing::StartsWith("http://" + service + "/"));
}

// The start's check of the login is the program's first request: a connection refused there (the
// service's certificate is not trusted) is told once the main window is there, in its box and the
// status bar's note, and the padlock stays open.
STARTUP_CASE(VeskofficeStartupTest, AConnectionRefusedAtTheStartIsToldOnceTheMainWindowIsThere)
{
  for (char const* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"})
    unsetenv(name);
  ServiceStandIn::Options secure;
  secure.tls = true;
  ServiceStandIn untrusted(secure);
  startup::ProgramFolder folder(false);
  InProcessRun run(folder.path());
  std::string note;
  QString padlock;
  run.look = [&](QMainWindow& window) {
    note = window.statusBar()->currentMessage().toStdString();
    if (auto const* const label = window.findChild<QLabel*>(QStringLiteral("padlock")))
      padlock = label->property("picture").toString();
  };
  EXPECT_EQ(run.run({"-m", "jo", "-p", "s3cret", "-s", untrusted.hostAddress()}), 0);
  EXPECT_TRUE(run.looked);
  std::string const reason = "Could not open a secure connection with \"localhost\": the server's certificate was refused: ";
  // Exactly one box: none would mean that the refusal was lost before the window came, two that it
  // was told both at the check and afterwards.
  EXPECT_EQ(std::count_if(run.boxes.begin(), run.boxes.end(),
                          [&](std::string const& box) { return box.rfind("Connection refused: " + reason, 0) == 0; }),
            1)
    << testing::PrintToString(run.boxes);
  EXPECT_THAT(note, testing::StartsWith(reason));
  EXPECT_EQ(padlock, QStringLiteral("unlocked.png"));
  // The certificate is judged during the handshake, before a request is sent, so neither name nor
  // password may have reached this server.
  EXPECT_TRUE(untrusted.requests().empty()) << "the refused server heard a request";
}

STARTUP_CASE(VeskofficeStartupTest, ExitProgramInTheRecoveryDialogEndsWithTheFatalError)
{
  std::string const program = TestFolder::make("program");
  // A database whose server is not there: its configuration names a port that nobody serves.
  std::string const config = TestFolder::make("database") + "/elsewhere.cfg";
  std::string error;
  ASSERT_TRUE(LocalDatabaseConfig::MakeWhenMissing(config, error)) << error;
  InProcessRun run(program);
  // This replaces the answerer of dialogs alone. The one of boxes, set by the constructor, still
  // records, which is why the final error shows up in run.boxes and not in run.dialogs.
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    run.dialogs.push_back(dialog.metaObject()->className());
    saveScreenshot(dialog, "recovery");
    if (auto* const recovery = dynamic_cast<DatabaseRecoveryDlg*>(&dialog))
      recovery->mExitButton->click();
  });
  EXPECT_EQ(run.run({"-db", config, "--nossl"}), 1) << "a start that failed";
  EXPECT_EQ(run.dialogs, std::vector<std::string>{"DatabaseRecoveryDlg"});
  EXPECT_EQ(run.boxes, std::vector<std::string>{"Fatal exception: Unable to connect to database server."});
  EXPECT_FALSE(run.looked);
}

STARTUP_CASE(VeskofficeStartupTest, TryAgainInTheRecoveryDialogConnectsOnceTheServerCanServe)
{
  startup::ProgramFolder folder(false);
  std::string const config = newLocalDatabase();
  ASSERT_FALSE(config.empty());
  // The new configuration names the port its server will use. Holding that port from here keeps
  // the server from starting and so brings up the recovery dialog.
  PortSquatter squatter(LocalDatabaseConfig::LocalPorts(config).at(0));
  // Without this the port might be free, the database would open at once and the case would end
  // without having seen the dialog.
  ASSERT_TRUE(squatter.listening);
  InProcessRun run(folder.path());
  answerRecoveryOnceFree(run, squatter, &DatabaseRecoveryDlg::mTryAgainButton);
  // "--shutdown" with no copy running: the program ends once the database is open.
  EXPECT_EQ(run.run({"-db", config, "--shutdown", "--nossl"}), 0);
  // One entry means that a single click was enough: a second failed attempt would have shown the
  // dialog again.
  EXPECT_EQ(run.dialogs, std::vector<std::string>{"DatabaseRecoveryDlg"});
  EXPECT_EQ(run.boxes, std::vector<std::string>{});
  EXPECT_FALSE(run.looked);
  EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
}

STARTUP_CASE(VeskofficeStartupTest, RestoreFromBackupInTheRecoveryDialogBringsTheBackUpBack)
{
  startup::ProgramFolder folder(false);
  std::string const config = newLocalDatabase();
  ASSERT_FALSE(config.empty());
  // The test works on the database itself before the program does. InProcessRun, which sets the
  // server folder too, is made further down, so it has to be set here.
  LocalSmartManager::MserverFolder = folder.path().c_str();
  LocalSmartManager::MoverrideDBpath = config.c_str();
  XString const name = LocalSmartManager::GetInstanceName(config.c_str());
  LocalSmartManager::Instantiate(name, nullptr);
  LocalSmartManager::GetDB().set("RecoveryProbe", "as backed up");
  LocalSmartManager::Backup(name, nullptr);
  // Differs from the value in the backup, so the probe at the end tells a restored database from
  // one that was merely opened again.
  LocalSmartManager::GetDB().set("RecoveryProbe", "changed after the backup");
  // The database must be closed before the squatter takes its port, or its own server would still
  // be listening there.
  LocalSmartManager::Destroy();
  // Cleared so that the run below gets its database from its own "-db" and not from this leftover.
  LocalSmartManager::MoverrideDBpath = "";
  PortSquatter squatter(LocalDatabaseConfig::LocalPorts(config).at(0));
  ASSERT_TRUE(squatter.listening);

  InProcessRun run(folder.path());
  answerRecoveryOnceFree(run, squatter, &DatabaseRecoveryDlg::mRestoreButton);
  std::string probe;
  run.look = [&](QMainWindow&) { probe = SkillSetManager::GetDB().getXString("RecoveryProbe", "").getConst(); };
  EXPECT_EQ(run.run({"-db", config, "-m", "demo", "--nossl"}), 0);
  // Then the login box, as no password of the member is known; cancelled, the program goes on.
  EXPECT_EQ(run.dialogs, (std::vector<std::string>{"DatabaseRecoveryDlg", "PasswordDlg"}));
  expectNoFailureBox(run.boxes);
  EXPECT_EQ(probe, "as backed up");
  EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
}

namespace
{
// The storage file of a local database of the test's own, and the files it was set aside as.
struct DamagedDatabase
{
  // Declared before storage, which is worked out from it: members are initialized in the order of
  // their declaration.
  std::string const config = newLocalDatabase();
  std::string const storage = database_config::storage_path(config, 0);

  // Opens the database with the server of the program folder, does the work on it and closes it.
  void use(startup::ProgramFolder const& folder, std::function<void(XString const& name)> const& work) const
  {
    LocalSmartManager::MserverFolder = folder.path().c_str();
    LocalSmartManager::MoverrideDBpath = config.c_str();
    XString const name = LocalSmartManager::GetInstanceName(config.c_str());
    LocalSmartManager::Instantiate(name, nullptr);
    work(name);
    // Closed before returning, so that a case can then change the storage file by hand with no
    // server working on it. The name handed to the work is what Backup asks for.
    LocalSmartManager::Destroy();
    LocalSmartManager::MoverrideDBpath = "";
  }

  std::vector<std::string> setAside() const
  {
    std::vector<std::string> found;
    for (auto const& entry : std::filesystem::directory_iterator(std::filesystem::path(config).parent_path())) {
      std::string const name = entry.path().string();
      // A log or index file set aside along with the storage file is left out, so one damaged
      // database counts once: "x.damaged-1" and "x.damaged-1-wal" give one entry.
      if (name.rfind(storage + ".damaged-", 0) == 0 && !name.ends_with("-wal") && !name.ends_with("-shm"))
        found.push_back(name);
    }
    return found;
  }
};
} // namespace

STARTUP_CASE(VeskofficeStartupTest, AnOverwrittenLocalDatabaseIsSetAsideAndANewOneMadeInOneBox)
{
  startup::ProgramFolder folder(false);
  DamagedDatabase const database;
  ASSERT_FALSE(database.config.empty());
  std::string const garbage(8192, 'x');
  TestFolder::writeFile(database.storage, garbage);
  InProcessRun run(folder.path());
  // Starts with a value the database cannot return here, so the empty string expected below proves
  // both that the look ran and that the old entry is not there.
  std::string probe = "unread";
  run.look = [&](QMainWindow&) { probe = SkillSetManager::GetDB().getXString("RecoveryProbe", "").getConst(); };
  EXPECT_EQ(run.run({"-db", database.config, "-m", "demo", "--nossl"}), 0);
  ASSERT_FALSE(run.boxes.empty());
  EXPECT_THAT(run.boxes[0], testing::StartsWith("Database Auto-Recovery Wizard: The local Vesk database is damaged: its "
                                                "file holds no database, or parts of it no longer read.\n\nIt was set aside as \"" +
                                                database.storage + ".damaged-"));
  EXPECT_THAT(run.boxes[0], testing::EndsWith("There is no backup of it to restore."));
  EXPECT_EQ(probe, "") << "the program runs on a new database";
  ASSERT_EQ(database.setAside().size(), 1u);
  // The same bytes under the new name: the damaged file was moved aside, neither repaired nor cut.
  EXPECT_EQ(TestFolder::readFile(database.setAside()[0]), garbage);
  EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
}

// A folder where the storage file should be: the start ends with a box that names the file, says
// why and what to do, and leaves the folder as it was.
STARTUP_CASE(VeskofficeStartupTest, ALocalDatabaseItsServerCannotOpenIsNamedWithTheReasonAndAWayOut)
{
  startup::ProgramFolder folder(false);
  DamagedDatabase const database;
  ASSERT_FALSE(database.config.empty());
  // The name has to be free first, as create_directory cannot make a folder where a file stands.
  std::filesystem::remove(database.storage);
  std::filesystem::create_directory(database.storage);
  // A file inside shows afterwards that the folder was neither emptied nor replaced by a new one.
  TestFolder::writeFile(database.storage + "/kept.txt", "kept");
  InProcessRun run(folder.path());
  EXPECT_EQ(run.run({"-db", database.config, "-m", "demo", "--nossl"}), 1);
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_THAT(run.boxes[0], testing::StartsWith("Fatal exception: The local Vesk database cannot be opened: its server "
                                                "cannot open " + database.storage + ": "));
  EXPECT_THAT(run.boxes[0], testing::HasSubstr("Move what is there out of the way"));
  EXPECT_EQ(TestFolder::readFile(database.storage + "/kept.txt"), "kept");
  EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
}

// Pages damaged inside a database that the last run left without ending cleanly (its log still
// there): found at the next start, set aside in one box and a new one made.
STARTUP_CASE(VeskofficeStartupTest, ALocalDatabaseDamagedInsideAfterAnUncleanEndIsSetAside)
{
  startup::ProgramFolder folder(false);
  DamagedDatabase const database;
  ASSERT_FALSE(database.config.empty());
  database.use(folder, [](XString const&) {
    // 300 values of 400 characters make 120000 bytes, enough for many pages. The letter goes round
    // the alphabet, so entry 27 is filled with "b".
    for (int n = 0; n < 300; ++n)
      LocalSmartManager::GetDB().set(("Probe " + std::to_string(n)).c_str(), std::string(400, char('a' + n % 26)).c_str());
  });
  // The last page's kind spoilt, which nothing reads at the start; and the log an unclean end leaves.
  std::string whole = TestFolder::readFile(database.storage);
  // More than 8192 bytes means more than two pages of 4096, so the byte spoilt below is not in the
  // first page, where damage would show as soon as the file is opened.
  ASSERT_GT(whole.size(), 8192u);
  // The first byte of the last page: in a file of 122880 bytes, which is 30 pages, it is byte
  // 118784.
  whole[whole.size() - 4096] = char(0x77);
  TestFolder::writeFile(database.storage, whole);
  // An empty log is enough, as its being there is the sign of the unclean end. It is written last,
  // after the database was closed and the page spoilt.
  TestFolder::writeFile(database.storage + "-wal", "");
  InProcessRun run(folder.path());
  EXPECT_EQ(run.run({"-db", database.config, "-m", "demo", "--nossl"}), 0);
  ASSERT_FALSE(run.boxes.empty());
  EXPECT_THAT(run.boxes[0], testing::StartsWith("Database Auto-Recovery Wizard: The local Vesk database is damaged"));
  EXPECT_EQ(database.setAside().size(), 1u);
  EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
}

STARTUP_CASE(VeskofficeStartupTest, ALocalDatabaseCutInHalfComesBackFromItsBackupWhenTheMemberChoosesIt)
{
  startup::ProgramFolder folder(false);
  DamagedDatabase const database;
  ASSERT_FALSE(database.config.empty());
  database.use(folder, [](XString const& name) {
    LocalSmartManager::GetDB().set("RecoveryProbe", "as backed up");
    LocalSmartManager::Backup(name, nullptr);
  });
  // Done after the backup and with the database closed, so the backup is whole and the cut is not
  // overwritten by a server still running.
  std::filesystem::resize_file(database.storage, std::filesystem::file_size(database.storage) / 2);

  InProcessRun run(folder.path());
  std::vector<std::string> told;
  // Takes the place of the constructor's recorder, whose default answer would not choose the
  // backup. Boxes of this run therefore land in told, and run.boxes stays empty.
  ModalQuestion::SetAnswerer([&told](ModalQuestion const& question) {
    told.push_back(question.text.toStdString());
    ModalQuestion::Answer answer;
    // The button is found by its text, so its place in the row may change. indexOf gives -1 where
    // a box has no such button.
    answer.index = int(question.buttonTexts.indexOf(QStringLiteral("Restore from Backup")));
    return answer;
  });
  std::string probe;
  run.look = [&](QMainWindow&) { probe = SkillSetManager::GetDB().getXString("RecoveryProbe", "").getConst(); };
  EXPECT_EQ(run.run({"-db", database.config, "-m", "demo", "--nossl"}), 0);
  // told is destroyed before run, whose destructor would otherwise be the one to drop this
  // answerer, so the reference to it is given up here.
  ModalQuestion::SetAnswerer(nullptr);
  ASSERT_FALSE(told.empty());
  EXPECT_THAT(told[0], testing::EndsWith("Restore from Backup puts its last backup in its place instead."));
  EXPECT_EQ(probe, "as backed up");
  EXPECT_EQ(database.setAside().size(), 1u);
  EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
}

STARTUP_CASE(VeskofficeStartupTest, ASecondCopyThatCannotWriteItsLineEndsWithOneMessageAndAFailureStatus)
{
  startup::ProgramFolder folder(false);
  std::string const config = newLocalDatabase();
  ASSERT_FALSE(config.empty());
  {
    // The first copy takes the program's guard for this process and ends once its database is open.
    InProcessRun first(folder.path());
    // The block ends the first run before the second is made: both use the one static pointer to
    // the current run, and a later destructor would clear the second's.
    ASSERT_EQ(first.run({"-db", config, "--shutdown", "--nossl"}), 0);
  }
  // The database's server cannot grow its files, as on a full disk: the hand-over cannot be
  // written.
  rlimit const before = [] {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    return limit;
  }();
  // A write past the limit raises this signal, which ends a process by default. Ignored, it lets
  // the write fail with an error instead, and child processes such as the database server inherit
  // both this and the limit.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = before;
  // Only the soft limit is lowered to 1024 bytes. The hard one stays as it was, since a process
  // without privileges could not raise it again afterwards.
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  InProcessRun second(folder.path());
  testing::internal::CaptureStderr();
  int const status = second.run({"-db", config, "--nossl", "--skillset", "RuzizorEdezivu", "--operation",
                                 "saveToDigitalFile"});
  std::string const said = testing::internal::GetCapturedStderr();
  // Put back before the checks, because a failed ASSERT leaves the case at once and would keep the
  // small limit in force.
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_EQ(status, 1);
  // Also where a start that nobody sees is read, the log being on the full disk.
  EXPECT_THAT(said, testing::HasSubstr("Veskoffice: Fatal exception: The command line could not be handed to the "
                                       "running program: "));
  ASSERT_EQ(second.boxes.size(), 1u);
  EXPECT_THAT(second.boxes[0],
              testing::StartsWith("Fatal exception: The command line could not be handed to the running program: "));
  // The server may still be ending when run() returns, so its end is waited for rather than looked
  // up once.
  EXPECT_TRUE(startup::waitUntil([&] { return startup::processesOf(folder.server()).empty(); }))
    << "the database server outlived the program";
}

// The local database on a full disk: the start fails in words that name the cause and ends 1,
// also where windows that go on the way store their places in it.
STARTUP_CASE(VeskofficeStartupTest, AStartOnAFullDiskEndsWithAFailureStatusAndItsReason)
{
  SmallDisk disk(2 * 1024 * 1024);
  // Mounting a small disk is not possible on every machine; there the case is skipped with the
  // reason instead of failing.
  if (!disk.mounted())
    GTEST_SKIP() << disk.why();
  startup::ProgramFolder folder(false);
  std::string const config = disk.path() + "/Marlobase2.cfg";
  std::string error;
  ASSERT_TRUE(LocalDatabaseConfig::MakeWhenMissing(config, error)) << error;
  LocalSmartManager::MserverFolder = folder.path().c_str();
  LocalSmartManager::MoverrideDBpath = config.c_str();
  // Opened and closed once while there is room, so that the database already exists and the run
  // below meets the full disk with it rather than while making it.
  LocalSmartManager::Instantiate(LocalSmartManager::GetInstanceName(config.c_str()), nullptr);
  LocalSmartManager::Destroy();
  LocalSmartManager::MoverrideDBpath = "";
  disk.fill();
  InProcessRun run(folder.path());
  EXPECT_EQ(run.run({"-db", config, "-m", "demo", "--nossl"}), 1);
  // Other boxes may come before the fatal one, so the last is examined, and back() needs a list
  // that is not empty.
  ASSERT_FALSE(run.boxes.empty());
  EXPECT_THAT(run.boxes.back(), testing::StartsWith("Fatal exception: "));
  EXPECT_THAT(run.boxes.back(), testing::HasSubstr("no room")) << run.boxes.back();
  EXPECT_TRUE(startup::waitUntil([&] { return startup::processesOf(folder.server()).empty(); }))
    << "the database server outlived the program";
}

STARTUP_CASE(VeskofficeStartupTest, ADeclinedAgreementOrACancelledNewPasswordEndsTheProgramQuietly)
{
  struct Case
  {
    std::vector<std::string> arguments;
    std::string dialog;
  };
  // Each in a database of its own, so that the first's sign-up finds no member and the second's
  // login is its own.
  for (Case const& c : {Case{{"--nossl"}, "ServiceAgreementDlg"},
                        Case{{"-m", "demo", "-p", "old", "--setDefaultLogin", "--createPassword", "--nossl", "--secondary"},
                             "ChangePasswordDlg"}}) {
    // Made anew in each pass, like the run, so the journal searched below holds nothing from the
    // case before.
    startup::ProgramFolder folder(false);
    InProcessRun run(folder.path());
    ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
      run.dialogs.push_back(dialog.metaObject()->className());
      saveScreenshot(dialog, c.dialog);
      // Each dialog is refused by its own button, not by closing it, as a member would do it.
      if (auto* const agreement = dynamic_cast<ServiceAgreementDlg*>(&dialog))
        agreement->mNotAgreePushButton->click();
      else if (auto* const password = dynamic_cast<ChangePasswordDlg*>(&dialog))
        password->mCancelPushButton->click();
    });
    std::vector<std::string> arguments = c.arguments;
    arguments.insert(arguments.end(), {"-db", newLocalDatabase()});
    EXPECT_EQ(run.run(arguments), 0) << c.dialog;
    // After the refusal nothing more is asked: a single dialog, exit code 0 and no failure box are
    // what make the end a quiet one.
    EXPECT_EQ(run.dialogs, std::vector<std::string>{c.dialog});
    EXPECT_FALSE(run.looked) << "no main window";
    expectNoFailureBox(run.boxes);
    EXPECT_EQ(startup::lineWith(folder.journal(), "addTabbedPage"), "") << "no skill set loaded";
    EXPECT_TRUE(startup::processesOf(folder.server()).empty()) << "the database server outlived the program";
  }
}

namespace
{
// What a run with "--setDefaultLogin" and that password left in the profile.
struct RememberedLogin
{
  // These defaults look like a login that was not remembered, so the helper also checks that the
  // look, which fills them in, has run.
  bool remembered = false;
  std::string name;
  std::string password;
};

RememberedLogin runWithDefaultLogin(std::string const& password)
{
  startup::ProgramFolder folder(false);
  RememberedLogin seen;
  InProcessRun run(folder.path());
  run.look = [&](QMainWindow&) {
    XString name;
    // The profile is read while the program still has its database open, and the name comes back
    // through the second argument.
    seen.remembered = MemberProfile::ReadUserNameFromDB(SkillSetManager::GetDB(), name, nullptr);
    seen.name = name.getConst();
    seen.password = MemberProfile::GetMemberPassword(SkillSetManager::GetDB(), "jo", false).getConst();
  };
  // An empty password is still passed as a word of its own after "-p", so "--setDefaultLogin" is
  // not taken for the password.
  EXPECT_EQ(run.run({"-m", "jo", "-p", password, "--setDefaultLogin", "--nossl"}), 0);
  EXPECT_TRUE(run.looked);
  expectNoFailureBox(run.boxes);
  return seen;
}
} // namespace

STARTUP_CASE(VeskofficeStartupTest, TheDefaultLoginIsLeftAloneWithoutAPassword)
{
  RememberedLogin const seen = runWithDefaultLogin("");
  // The name is not stored either: the run did have one, "jo", but without a password the switch
  // leaves the whole default login untouched.
  EXPECT_FALSE(seen.remembered);
  EXPECT_EQ(seen.password, "");
}

STARTUP_CASE(VeskofficeStartupTest, TheDefaultLoginIsRememberedWithItsPassword)
{
  RememberedLogin const seen = runWithDefaultLogin("s3cret");
  EXPECT_TRUE(seen.remembered);
  EXPECT_EQ(seen.name, "jo");
  // Read back as it was given, so a later start could log in with it without asking the member.
  EXPECT_EQ(seen.password, "s3cret");
}
