#include "agent/VeskofficeStartup.h"

#include "agent/AgentDlgEvent.h"
#include "agent/CommandLineValue.h"
#include "agent/DatabaseRecoveryDlg.h"
#include "agent/StartWaitDlg.h"
#include "agent/TerminationSignals.h"
#include "agent/VeskofficeApplication.h"
#include "agent/VeskofficeDlg.h"

#include "controls/QtMetalStyle.h"
#include "network/Log.h"
#include "network/ServerComm.h"
#include "objects/model/SmartException.h"
#include "objects/model/SmartManager.h"
#include "objects/services/SmartWatcher.h"
#include "objectwidgets/DamagedLocalStore.h"
#include "objectwidgets/LocalSmartManager.h"
#include "objectwidgets/QtInstantShatterer.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/orlast/SSLserverComm.h"
#include "session/Dispatcher.h"
#include "session/MemberProfile.h"
#include "skillsdk/Authenticator.h"
#include "skillsdk/ChangePasswordDlg.h"
#include "skillsdk/NewMemberDlg.h"
#include "skillsdk/PasswordDlg.h"
#include "skillsdk/ProxySetter.h"
#include "skillsdk/SkillSet.h"
#include "skillsdk/SkillSetDependencies.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/HitList.h"
#include "utility/PTime.h"
#include "utility/XCommandLineInfo.h"
#include "utility/XException.h"
#include "windows/DesktopFolders.h"
#include "windows/Zerored.h"

#include <QApplication>
#include <QStyleFactory>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace
{
char const* const kSingleInstanceGuard = "Vesk";
// How long a second copy waits for the running one to take its line (it may be in its login
// check), and how often it looks.
constexpr std::chrono::seconds kHandOverWait{120};
constexpr std::chrono::milliseconds kHandOverLook{50};
// Its name, compared without regard to case.
char const* const kLocalConfigFile = "Marlobase2.cfg";

// The program's log in its data folder.
char const* const kLogName = "Veskoffice.log";
// The caption of what the start says about the local database.
char const* const kRecoveryCaption = "Database Auto-Recovery Wizard";

// The toolkit's messages join the program's own notes in the log.
void toolkitMessageToLog(QtMsgType, QMessageLogContext const&, QString const& text)
{
  Log() << text.toUtf8().constData();
}

// The program's notes (the log's lines, the toolkit's messages and what the programs it starts
// print) go to its log, not to the terminal that started it; the folder of an earlier version
// comes along first. Without a log file the notes stay on the terminal.
QtMessageHandler openTheLog()
{
  std::string notMoved;
  bool const adopted = DesktopFolders::adoptEarlierDataFolder(notMoved);
  std::string const folder = DesktopFolders::vendorData();
  if (DesktopFolders::makeFolder(folder, 0700)) {
    try {
      Log::SetLogFile((folder + "/" + kLogName).c_str());
    } catch (XException const&) {
      // The terminal keeps the notes.
    }
  }
  if (!adopted)
    Log() << "The data folder of an earlier version was not moved whole: " << notMoved.c_str();
  // net-snmp, which a scanner backend's network search sets up, keeps its files below
  // /var/lib/snmp unless its environment names another folder: the member's own.
  setenv("SNMP_PERSISTENT_DIR", (folder + "/snmp").c_str(), 0);
  // A box that no one can see (offscreen) leaves what it said in the log.
  ModalQuestion::SetUnseenBoxesNoted(true);
  return qInstallMessageHandler(toolkitMessageToLog);
}

// For the length of a run: the toolkit's messages go to the log, and back where they went after.
struct ToolkitMessagesInTheLog
{
  ToolkitMessagesInTheLog() : earlier(openTheLog()) {}
  ~ToolkitMessagesInTheLog() { qInstallMessageHandler(earlier); }
  ToolkitMessagesInTheLog(ToolkitMessagesInTheLog const&) = delete;
  ToolkitMessagesInTheLog& operator=(ToolkitMessagesInTheLog const&) = delete;
  QtMessageHandler const earlier;
};

// A switch of the program's own words: one of them, never a part of a file name or a value.
bool isArgument(char const* word)
{
  return XCommandLineInfo::IsParameterExist(SkillSet::McommandArgs, word);
}

// Runs the command in this process's place, so that whoever waits for the process (scripts/run,
// the desktop session) keeps the program, its terminal's Ctrl+C reaching it; returns only when that
// fails, which the log tells (the program then ends as the restart would have ended this run).
void restartInPlace(std::vector<std::string> const& command)
{
  std::vector<char*> words;
  for (std::string const& word : command)
    words.push_back(const_cast<char*>(word.c_str()));
  words.push_back(nullptr);
  std::fflush(nullptr);
  ::execv(words[0], words.data());
  Log() << "The program could not be started again in its place: " << std::strerror(errno);
}

// A configuration file of the local database, started through its own server.
bool isLocalConfiguration(XString const& path)
{
  return path.find(kLocalConfigFile, true) >= 0;
}

// What the run keeps from start to end, and the two ways of ending it.
class VeskofficeRun
{
public:
  int run(int argc, char** argv);

private:
  // Everything from the captured command line to the end of the event loop; false when the
  // short exit ends the run.
  bool startAndRun();
  // The member's password checked with the service before any window asks on it; password, the
  // one of the command line, is emptied when the service refused it. False when the service does
  // not serve the member now (he was told), or when he ended the start while it waited for the
  // service: the run ends as the first start's box ends it.
  bool checkLogin(SmartManager& db, XString const& member, XString& password);
  // A second copy's line: handed over, then waited for until the running copy has taken it;
  // when it ends first or takes too long, the line is taken back and the failure told.
  void handTheLineOver();
  void fullShutdown();
  void shortExit();

  VeskofficeApplication* application = nullptr;
  bool secondCopy = false;
  std::unique_ptr<SkillSetsDependencies> dependencies;
  SkillSetManager* manager = nullptr;
  VeskofficeDlg* window = nullptr;
  int exitCode = 0;
  // The program to run in this process's place once the run has ended: a restart's.
  std::vector<std::string> successor;
  int remainingArgc = 0;
  char** remainingArgv = nullptr;
};

int VeskofficeRun::run(int argc, char** argv)
{
  ToolkitMessagesInTheLog const logging;
  XMemoryException::ThrowExceptionsOnLowMemory();
  SmartManager::Initialize();
  application = new VeskofficeApplication(argc, argv);
  new TerminationSignals(application);
  remainingArgc = VeskofficeApplication::RemainingArgumentCount();
  remainingArgv = argv;
  bool noSsl = false;
  for (int i = 1; i < remainingArgc; ++i)
    noSsl = noSsl || (argv[i] && std::strcmp(argv[i], "--nossl") == 0);
  {
    SSLserverComm security(nullptr, nullptr);
    security.setSecurity(!noSsl);
  }
  ServerComm::InitializeKeepAliveConnection();
  ServerComm::ResumeExchanges();
  try {
    if (!startAndRun()) {
      shortExit();
      return exitCode;
    }
  } catch (std::exception const& failure) {
    // The database's own errors (a full disk) end the start as every other failure does.
    tellStartFailed(QStringLiteral("Fatal exception"), QString::fromUtf8(failure.what()));
    // A start that failed is no success to whoever started the program.
    exitCode = 1;
  }
  fullShutdown();
  if (!successor.empty())
    restartInPlace(successor);
  return exitCode;
}

bool VeskofficeRun::startAndRun()
{
  captureCommandLine(remainingArgc, remainingArgv);
  ServerComm::ProcessCommandLine(SkillSet::McommandArgs);

  secondCopy = !isArgument("--secondary") && !isArgument("--newPrimary") && isAnotherCopyRunning();
  openDatabase();
  if (isArgument("--newPrimary"))
    application->startTakeOverTimer();

  dependencies = std::make_unique<SkillSetsDependencies>();
  dependencies->load();
  if (dependencies->needsVeskMember()) {
    MemberProfile::McreateNewMemberCB = CallBack(NewMemberDlg::Create, nullptr);
    MemberProfile::McollectPasswordCB = CallBack(PasswordDlg::CollectPassword, nullptr);
  } else {
    XString line = MemberProfile::McommandLine.get();
    line << " -m none";
    MemberProfile::McommandLine = line;
  }

  if (secondCopy) {
    try {
      // The running copy's command line value lies under its member: without one named or a
      // default login, this copy could not reach it and would ask for a new member over it.
      if (MemberProfile::GetMemberName(SkillSetManager::GetDB(), false).isEmpty()) {
        QString const text = QStringLiteral("Veskoffice already runs, and this command line names no member to hand "
                                            "it to: name the member with -m <member>.");
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
        ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Veskoffice"), text);
        exitCode = 1;
        return false;
      }
      handTheLineOver();
    } catch (std::exception const& failure) {
      throw XException("The command line could not be handed to the running program: ") << failure.what();
    }
    return false;
  }
  if (isArgument("--shutdown"))
    return false;

  HitList::CarryOutHit();
  SmartManager& db = SkillSetManager::GetDB();
  XString const member = MemberProfile::GetMemberName(db, true);
  if (member.isEmpty())
    return true;
  // The member's Internet settings, his proxy among them, apply before the program's first
  // request: the check of his login below.
  ProxySetter(db, member).set();
  XString password = MemberProfile::CheckForPasswordCommandLine();
  if (!checkLogin(db, member, password))
    return false;
  if (isArgument("--setDefaultLogin") && !password.isEmpty()) {
    MemberProfile::SetMemberName(db, member, true);
    if (isArgument("--createPassword")) {
      QString const created = ChangePasswordDlg::ChangePassword(member, password, true);
      if (created.isNull())
        return false;
      password = created.toUtf8().constData();
    }
  }
  if (!password.isEmpty())
    MemberProfile::SetMemberPassword(db, member, password, true);

  // A stop signal in the start's boxes (the login box, the choice of a password) came before a
  // window could end the program: its end holds here, before any later box flashes by unanswered
  // and the main window comes up regardless.
  if (TerminationSignals::EndAsked())
    return false;

  SmartData const highQuality(uint16_t(1));
  SmartData const quality = MemberProfile::GetOption(db, member, nullptr, MemberProfile::kGraphicsQuality, &highQuality);
  if (quality.getUint16() == highQuality.getUint16())
    QApplication::setStyle(new QtMetalStyle);
  else if (QStyle* plain = QStyleFactory::create(QStringLiteral("Windows")))
    QApplication::setStyle(plain);

  manager = new SkillSetManager;
  window = new VeskofficeDlg(application, manager);
  PTime::MtimeFormat = PTime::GetFormatAt(MemberProfile::GetTimeFormatA(db, member));
  if (!isArgument("--secondary"))
    window->watchCommandLine();
  // A "--shutdown" that waited for this copy ends it before its skill sets load.
  QCoreApplication::sendPostedEvents(window, AgentDlgEvent::kShutdown);
  if (window->isExiting())
    return true;
  if (!window->loadSkillSets()) {
    // Told in its box; a start that failed is no success to whoever started the program.
    exitCode = 1;
    return true;
  }
  // An end asked for while the first boxes were open (a copy's "--shutdown", a stop signal) ended
  // only their loops: the program's own must not begin.
  if (window->isExiting())
    return true;
  if (!isArgument("--startminimized"))
    window->show();
  if (!isArgument("--secondary"))
    window->welcomeCommandLines();
  else if (!ZeroredW32::WaitForDemiseOf(kSingleInstanceGuard, 0))
    handOverCommandLine();
  exitCode = QApplication::exec();
  return true;
}

bool VeskofficeRun::checkLogin(SmartManager& db, XString const& member, XString& password)
{
  // A password the service refuses (mistyped, or changed elsewhere since it was kept) is neither
  // kept nor made the default login: the member is told and types the right one into the login
  // box, which keeps it as he chooses once the service has taken it (for the run at least, so that
  // nothing asks for it again); without any known he types it
  // there before the windows begin to ask on it. Cancelled, the program goes on without the
  // service. A member the service does not serve now is told so on every road, the login box's as
  // well, and the program ends: a main window would wait for the service for good.
  if (isArgument("--createPassword"))
    return true;
  XString const tried = password.isEmpty() ? MemberProfile::GetMemberPassword(db, member, false) : password;
  if (tried.isEmpty() && !dependencies->needsVeskMember())
    return true;
  XString why;
  // A check that waits says so in its window, where the member may end the start.
  std::optional<Authenticator::LoginCheck> const asked =
    tried.isEmpty() ? Authenticator::LoginCheck::refused : StartWaitDlg::CheckLogin(db, member, tried, why);
  if (!asked)
    return false;
  Authenticator::LoginCheck const check = *asked;
  if (check == Authenticator::LoginCheck::unavailable) {
    Authenticator::TellUnavailable(nullptr, QString::fromUtf8(why.getConst()));
    return false;
  }
  if (check != Authenticator::LoginCheck::refused)
    return true;
  if (!tried.isEmpty()) {
    if (password.isEmpty())
      MemberProfile::SetMemberPassword(db, member, nullptr, true);
    Authenticator::TellLoginRefused();
  }
  password = "";
  Authenticator::Collected const collected = Authenticator::CollectPasswordForTheRun(db);
  if (collected == Authenticator::Collected::accepted && isArgument("--setDefaultLogin"))
    MemberProfile::SetMemberName(db, member, true);
  return collected != Authenticator::Collected::unavailable;
}

void VeskofficeRun::handTheLineOver()
{
  XString const entry = handOverCommandLine();
  Log() << "This copy's command line waits for the running copy to take it.";
  auto const deadline = std::chrono::steady_clock::now() + kHandOverWait;
  for (;;) {
    if (!isHandedOverLineWaiting(entry, false))
      return;
    bool const ended = ZeroredW32::WaitForDemiseOf(kSingleInstanceGuard, 0);
    if (ended || std::chrono::steady_clock::now() > deadline) {
      if (!isHandedOverLineWaiting(entry, true))
        return;
      // A "--shutdown" asks for nothing but the running copy's end, which has come: the terminal's
      // Ctrl+C reaches both the program and the script's stopping copy.
      if (ended && isArgument("--shutdown")) {
        Log() << "The running copy ended before it took this copy's --shutdown.";
        return;
      }
      QString const text =
        ended ? QStringLiteral("The running Veskoffice ended before it took this command line: start it again.")
              : QStringLiteral("The running Veskoffice did not take this command line within %1 seconds: it is "
                               "taken back.")
                  .arg(std::chrono::duration_cast<std::chrono::seconds>(kHandOverWait).count());
      std::fprintf(stderr, "%s\n", qUtf8Printable(text));
      ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Veskoffice"), text);
      exitCode = 1;
      return;
    }
    std::this_thread::sleep_for(kHandOverLook);
  }
}

void VeskofficeRun::fullShutdown()
{
  if (Dispatcher::IsInitialized())
    Dispatcher::Get().terminate(false);
  if (SmartWatcher::IsInitialized())
    SmartWatcher::GetWatcher()->terminate(false);
  if (Dispatcher::IsInitialized())
    Dispatcher::Destroy();
  if (SmartWatcher::IsInitialized())
    SmartWatcher::Destroy();
  if (window)
    successor = window->successor();
  QtInstantShatterer::DeleteAllShatterers();
  delete window;
  window = nullptr;
  delete application;
  application = nullptr;
  if (LocalSmartManager::IsInstantiated())
    LocalSmartManager::Destroy();
  delete manager;
  manager = nullptr;
  SkillSet::Mmanager = nullptr;
  dependencies.reset();
  ServerComm::ShutdownKeepAliveConnection();
}

void VeskofficeRun::shortExit()
{
  if (SmartWatcher::IsInitialized())
    SmartWatcher::Destroy();
  if (LocalSmartManager::IsInstantiated())
    LocalSmartManager::Destroy();
  delete application;
  application = nullptr;
  dependencies.reset();
}
} // namespace

int runVeskoffice(int argc, char** argv)
{
  VeskofficeRun run;
  return run.run(argc, argv);
}

void tellStartFailed(QString const& caption, QString const& text)
{
  std::fprintf(stderr, "Veskoffice: %s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
  std::fflush(stderr);
  ModalQuestion::Box(QMessageBox::Critical, nullptr, caption, text);
}

void captureCommandLine(int argc, char** argv)
{
  // Taken out of the environment, so that no program started from here inherits it.
  if (char const* const handed = std::getenv(MemberProfile::kPasswordVariable)) {
    MemberProfile::MhandedPassword = handed;
    ::unsetenv(MemberProfile::kPasswordVariable);
  }
  SkillSet::Mcommand = argc > 0 && argv[0] ? argv[0] : "";
  SkillSet::McommandArgs.clear();
  XStringList words;
  for (int i = 0; i < argc; ++i) {
    char const* const word = argv[i] ? argv[i] : "";
    if (i > 0)
      SkillSet::McommandArgs.addLast(word);
    words.addLast(word);
  }
  XString line;
  if (!XCommandLineInfo::JoinCommandLine(words, line)) {
    // The line is split into words again by whoever reads it: a word with a double quote (a file
    // name, most likely) would come apart there into words, switches among them, that nobody
    // typed. The skill sets then hear the program alone.
    Log() << "The command line is not handed on: one of its words holds a double quote.";
    XCommandLineInfo::JoinCommandLine(XStringList(SkillSet::Mcommand.getConst()), line);
  }
  MemberProfile::McommandLine = line;
}

bool isAnotherCopyRunning()
{
  return !Zerored::Uniquify(kSingleInstanceGuard);
}

// Puts the local database's last backup in its place; false, once the member has been told why,
// when there is none or it cannot be restored.
bool restoreFromBackup(XString const& path, XString const& name)
{
  if (!LocalSmartManager::HasBackup(path)) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, QString::fromUtf8(kRecoveryCaption),
                       QStringLiteral("There is no backup of the local database to restore."));
    return false;
  }
  try {
    LocalSmartManager::RecoverFromBackup(name);
  } catch (XException const& failure) {
    ModalQuestion::Box(QMessageBox::Warning, nullptr, QString::fromUtf8(kRecoveryCaption),
                       QStringLiteral("The local database could not be restored from its backup: ") +
                         QString::fromUtf8(failure.what()));
    return false;
  }
  // The watcher follows the file restored.
  SmartWatcher::Initialize(LocalSmartManager::GetDB().getDBconfigFilePath());
  return true;
}

// Sets the damaged local database aside so that the next attempt makes a new one, and says so in
// one box, which offers its backup instead where there is one; true when that was restored.
bool setAsideDamaged(DamagedLocalStore const& damaged, XString const& path, XString const& name)
{
  std::vector<std::string> const aside = LocalSmartManager::SetAsideStorages(path);
  if (aside.empty())
    throw damaged;
  QString text = QString::fromUtf8(damaged.what()) + QStringLiteral("\n\nIt was set aside as \"") +
                 QString::fromStdString(aside.front()) +
                 QStringLiteral("\", and a new one is made: what the service keeps comes back into it.");
  bool const backup = LocalSmartManager::HasBackup(path);
  text += backup ? QStringLiteral("\n\nRestore from Backup puts its last backup in its place instead.")
                 : QStringLiteral("\n\nThere is no backup of it to restore.");
  int const chosen = ModalQuestion::Box(QMessageBox::Warning, nullptr, QString::fromUtf8(kRecoveryCaption), text,
                                        QStringLiteral("OK"), backup ? QStringLiteral("Restore from Backup") : QString(),
                                        QString(), 0, 0);
  return chosen == 1 && restoreFromBackup(path, name);
}

XString openDatabase()
{
  for (;;) {
    XString const given = XCommandLineInfo::GetParamValue(SkillSet::McommandArgs, "db");
    XString const path = given.isEmpty() ? LocalSmartManager::GetLocalConfigPath() : given;
    XString const name = LocalSmartManager::GetInstanceName(path);
    try {
      if (given.isEmpty()) {
        LocalSmartManager::Instantiate(name, nullptr);
      } else if (isLocalConfiguration(path)) {
        LocalSmartManager::MoverrideDBpath = path;
        LocalSmartManager::Instantiate(name, nullptr);
      } else {
        SkillSetManager::ConnectToDB(path);
      }
      SmartWatcher::Initialize(path);
      return name;
    } catch (DamagedLocalStore const& damaged) {
      if (setAsideDamaged(damaged, path, name))
        return name;
    } catch (SmartException const& failure) {
      if (failure.getErrorID() != 5)
        throw;
      DatabaseRecoveryDlg dialog;
      if (ModalQuestion::Run(&dialog) == QDialog::Rejected)
        throw;
      if (!dialog.wantsRetry() && restoreFromBackup(path, name))
        return name;
    }
  }
}
