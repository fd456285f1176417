#include "agent/CommandLineValue.h"
#include "agent/tests/window/VeskofficeWindowTestSupport.h"

#include "objects/model/SmartObject.h"
#include "session/MemberProfile.h"
#include "skillsdk/ChangePasswordDlg.h"
#include "utility/FileFP.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>

#include <sys/wait.h>
#include <unistd.h>

namespace
{
using Lines = std::vector<std::string>;
using Arguments = std::vector<std::string>;

XStringList listOf(Arguments const& words)
{
  XStringList list;
  for (std::string const& word : words)
    list.addLast(word.c_str());
  return list;
}

class CommandLineTest : public VeskofficeWindowTest
{
protected:
  // The handleMessage lines the probes logged, gathered until one of the named skill set holds line.
  Lines messagesUntil(char const* name, std::string const& line)
  {
    Lines messages;
    std::string const wanted = std::string(name) + " handleMessage " + line;
    bool const seen = runEventsUntil([&] {
      for (std::string const& call : probeCalls())
        if (call.find(" handleMessage ") != std::string::npos)
          messages.push_back(call);
      return std::find(messages.begin(), messages.end(), wanted) != messages.end();
    });
    EXPECT_TRUE(seen) << wanted;
    return messages;
  }

  std::string storedLine() { return MemberProfile::GetLocalCommandLine(session).getConst(); }

  // Hands the line over as a later copy does; the path of its entry.
  static XString handOverAs(std::string const& line)
  {
    XString const own = MemberProfile::McommandLine.get();
    MemberProfile::McommandLine = line.substr(std::strlen("CommandLine: ")).c_str();
    XString const entry = handOverCommandLine();
    MemberProfile::McommandLine = own;
    return entry;
  }

  // The arguments of the program that a restart runs in this process's place.
  static Lines successorArguments(TestWindow const& shown)
  {
    Lines const& command = shown.successor();
    EXPECT_FALSE(command.empty());
    EXPECT_EQ(command.empty() ? std::string() : command.front(), std::string(FileFP::GetAppPath().getConst()));
    return command.empty() ? Lines() : Lines(command.begin() + 1, command.end());
  }
};
} // namespace

TEST_F(CommandLineTest, TheSavedLineNeverHoldsThePassword)
{
  MemberProfile::McommandLine = "/opt/vesk/Veskoffice -m jo -p s3cret --nossl ";
  xcptref<SmartObject> const value = writeCommandLine();
  ASSERT_TRUE(value);
  EXPECT_EQ(storedLine(), "CommandLine: /opt/vesk/Veskoffice -m jo --nossl");
  EXPECT_EQ(std::string(MemberProfile::McommandLine.get().getConst()), "/opt/vesk/Veskoffice -m jo -p s3cret --nossl ");
}

TEST_F(CommandLineTest, LaterCopiesHandTheirLinesOverThroughTheWatchedValue)
{
  MemberProfile::McommandLine = "/opt/vesk/Veskoffice --nossl ";
  SmartWatcher::Initialize(server.configPath().c_str());
  TestWindow& shown = makeWindow();
  shown.watchCommandLine();
  std::string const own = "CommandLine: /opt/vesk/Veskoffice --nossl ";
  ASSERT_TRUE(shown.loadSkillSets());
  shown.welcomeCommandLines();
  messagesUntil("Messenger", own);
  EXPECT_TRUE(shown.isVisible()) << "the own line brings the window forward";
  shown.hide();

  // A second copy hands its line over: the window comes forward and only the named skill set hears it.
  std::string const second = "CommandLine: /opt/vesk/Veskoffice --skillset Calendar ";
  XString const entry = handOverAs(second);
  Lines const heard = messagesUntil("Calendar", second);
  EXPECT_EQ(heard, Lines({"Calendar handleMessage " + second}));
  EXPECT_TRUE(shown.isVisible());
  EXPECT_FALSE(isHandedOverLineWaiting(entry, false)) << "the copy would not know its line was taken";

  // The watch is armed again: a third copy asking to stay minimised reaches every skill set.
  shown.hide();
  std::string const third = "CommandLine: /usr/bin/Veskoffice --startMinimized ";
  handOverAs(third);
  Lines const again = messagesUntil("Messenger", third);
  EXPECT_FALSE(shown.isVisible());
  for (std::string const& line : again)
    EXPECT_NE(line.find(third), std::string::npos) << "the window's own line came back: " << line;
}

// Lines that came while the program started wait for the skill sets: none is lost to the own
// line's writes, and each is taken once.
TEST_F(CommandLineTest, LinesHandedOverBeforeTheSkillSetsAreLoadedReachThemAfterTheOwnLine)
{
  MemberProfile::McommandLine = "/opt/vesk/Veskoffice -p s3cret --nossl ";
  SmartWatcher::Initialize(server.configPath().c_str());
  std::string const early = "CommandLine: /opt/vesk/Veskoffice --skillset Calendar early ";
  std::string const later = "CommandLine: /opt/vesk/Veskoffice --skillset Calendar later ";
  XString const before = handOverAs(early);
  TestWindow& shown = makeWindow();
  shown.watchCommandLine();
  EXPECT_FALSE(isHandedOverLineWaiting(before, false));
  XString const after = handOverAs(later);
  ASSERT_TRUE(runEventsUntil([&] { return !isHandedOverLineWaiting(after, false); }));
  ASSERT_TRUE(shown.loadSkillSets());
  probeCalls();
  shown.welcomeCommandLines();
  Lines const heard = messagesUntil("Calendar", later);
  // The own line as a copy would hand it over: without the password.
  std::string const own = "CommandLine: /opt/vesk/Veskoffice --nossl";
  EXPECT_EQ(heard, Lines({"Messenger handleMessage " + own, "Calendar handleMessage " + own,
                          "Calendar handleMessage " + early, "Calendar handleMessage " + later}));
}

// A line whose copy no longer runs (it was ended while it waited) is never carried out.
TEST_F(CommandLineTest, TheLineOfACopyThatHasEndedIsDropped)
{
  MemberProfile::McommandLine = "/opt/vesk/Veskoffice --shutdown ";
  XString const entry = handOverCommandLine();
  pid_t const gone = ::fork();
  if (gone == 0)
    ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  XString stale = entry;
  stale.replace(("copy" + std::to_string(::getpid())).c_str(), ("copy" + std::to_string(gone)).c_str());
  session.moveBranch(entry, stale);
  EXPECT_TRUE(isHandedOverLineWaiting(stale, false));
  EXPECT_TRUE(takeHandedOverLines().empty());
  EXPECT_FALSE(isHandedOverLineWaiting(stale, false));
}

TEST_F(CommandLineTest, AHandedOverLineBringsTheWindowForwardOrHidesItAsTheMemberWants)
{
  TestWindow& shown = loadedWindow();
  struct Case
  {
    char const* line;
    bool startMinimizedOption;
    bool shownBefore;
    bool shownAfter;
  };
  Case const cases[] = {
    {"CommandLine: /opt/vesk/Veskoffice ", false, false, true},
    {"CommandLine: /opt/vesk/Veskoffice ", true, true, false},
    {"CommandLine: /opt/vesk/Veskoffice --startMinimized ", false, false, false},
    {"CommandLine: /opt/vesk/Veskoffice --startMinimized ", false, true, true},
    {"CommandLine: /opt/vesk/Veskoffice --startMinimized --bringToFront ", false, false, true},
    {"CommandLine: /opt/vesk/Veskoffice --startMinimized --bringToFront ", true, true, false},
    // Only the capital M keeps the window where it is.
    {"CommandLine: /opt/vesk/Veskoffice --startminimized ", false, false, true},
    // Only as words of their own: a file's name holds neither switch.
    {"CommandLine: /opt/vesk/Veskoffice notes--startMinimized.IMX ", false, false, true},
    {"CommandLine: /opt/vesk/Veskoffice --startMinimized \"a--bringToFront b.IMX\" ", false, false, false},
  };
  for (Case const& each : cases) {
    MemberProfile::SetStartMinimized(session, "jo", each.startMinimizedOption);
    shown.setVisible(each.shownBefore);
    EXPECT_FALSE(shown.processCommandLine(each.line));
    EXPECT_EQ(shown.isVisible(), each.shownAfter) << each.line << " option " << each.startMinimizedOption;
    EXPECT_EQ(callsOf(probeCalls(), "Messenger"), Lines({std::string("handleMessage ") + each.line})) << each.line;
  }

  // A minimised window is restored.
  MemberProfile::SetStartMinimized(session, "jo", false);
  shown.showMinimized();
  shown.processCommandLine("CommandLine: /opt/vesk/Veskoffice ");
  EXPECT_FALSE(shown.isMinimized());
  EXPECT_TRUE(shown.isVisible());
}

// Without a notification area a hidden window could not be brought back: a member who starts
// minimized gets his window shown there.
TEST_F(CommandLineTest, WithoutANotificationAreaStartingMinimizedShowsTheWindow)
{
  TestWindow& shown = loadedWindow(false);
  MemberProfile::SetStartMinimized(session, "jo", true);
  shown.setVisible(false);
  shown.processCommandLine("CommandLine: /opt/vesk/Veskoffice ");
  EXPECT_TRUE(shown.isVisible());
}

TEST_F(CommandLineTest, BeforeTheSkillSetsAreLoadedOnlyTheManagerSeesTheLine)
{
  TestWindow& shown = makeWindow();
  EXPECT_FALSE(shown.processCommandLine("CommandLine: /opt/vesk/Veskoffice "));
  EXPECT_FALSE(shown.isVisible());
  // "--shutdown" handed over ends the program as Exit does.
  EXPECT_TRUE(shown.processCommandLine("CommandLine: /opt/vesk/Veskoffice --shutdown "));
  EXPECT_TRUE(runEventsUntil([&] { return shown.isExiting(); }));
}

TEST_F(CommandLineTest, ARestartStartsTheSuccessorWithoutTheMemberOrPassword)
{
  struct Case
  {
    Arguments arguments;
    Arguments successor;
  };
  Case const cases[] = {
    {{}, {"/opt/vesk/Veskoffice", "--newPrimary"}},
    {{"-m", "jo", "-p", "s3cret", "--setDefaultLogin", "-s", "127.0.0.1:8080"},
     {"/opt/vesk/Veskoffice", "-s", "127.0.0.1:8080", "--newPrimary"}},
    {{"--createPassword", "-db", "/home/jo/my data/Marlobase2.cfg", "-p", "-m"},
     {"/opt/vesk/Veskoffice", "-db", "/home/jo/my data/Marlobase2.cfg", "--newPrimary"}},
    // A value that looks like a switch goes with its "-m" or "-p" all the same.
    {{"-p", "--secondary", "-m", "-p", "--skillset", "Calendar"},
     {"/opt/vesk/Veskoffice", "--skillset", "Calendar", "--newPrimary"}},
    {{"--secondary", "--nossl"}, {"/opt/vesk/Veskoffice", "--secondary", "--nossl"}},
    // A file named with the switch is no switch.
    {{"notes--secondary.IMX"}, {"/opt/vesk/Veskoffice", "notes--secondary.IMX", "--newPrimary"}},
    // A successor restarting in turn does not pile the switch up.
    {{"--newPrimary", "-p", "x y"}, {"/opt/vesk/Veskoffice", "--newPrimary"}},
    // Text in an argument is never cut: only whole arguments are dropped.
    {{"--skillset", "Calendar -m jo"}, {"/opt/vesk/Veskoffice", "--skillset", "Calendar -m jo", "--newPrimary"}},
  };
  for (Case const& each : cases)
    EXPECT_EQ(VeskofficeDlg::SuccessorArguments("/opt/vesk/Veskoffice", listOf(each.arguments)), each.successor)
      << testing::PrintToString(each.arguments);
}

TEST_F(CommandLineTest, TheRestartEventExitsToRunTheSuccessorInThisProcess)
{
  orders({"-m", "jo", "-p", "s3cret", "--setDefaultLogin", "--skillset", "Calendar"});
  TestWindow& shown = loadedWindow();
  QCoreApplication::postEvent(&shown, new QEvent(QEvent::Type(1003)));
  ASSERT_TRUE(runEventsUntil([&] { return shown.isExiting(); }));
  EXPECT_EQ(successorArguments(shown), Lines({"--nossl", "--skillset", "Calendar", "--newPrimary"}));
  EXPECT_TRUE(shown.isRestarting());
}

TEST_F(CommandLineTest, AVetoedRestartLeavesThisCopyRunningAndRestartsNothing)
{
  orders({"veto:Messenger"});
  TestWindow& shown = loadedWindow();
  shown.restart();
  EXPECT_FALSE(shown.isRestarting());
  EXPECT_TRUE(shown.successor().empty());
  EXPECT_FALSE(shown.isExiting());
  EXPECT_TRUE(shown.isVisible());
}

// ---- The password command ----------------------------------------------------------------------

class PasswordCommandTest : public CommandLineTest
{
protected:
  void SetUp() override
  {
    CommandLineTest::SetUp();
    service.on("Profiler", "changePassword", [](ServiceStandIn::Request const&) {
      return ServiceStandIn::Answer::text("200 OK");
    });
    MemberProfile::SetMemberPassword(session, "jo", "first", true);
    MemberProfileState::reset();
  }

  // The change dialog is filled in with the new password and OK is pressed, or it is cancelled.
  void changeTo(char const* fresh)
  {
    onDialog = [fresh](QDialog& dialog) {
      auto* const form = dynamic_cast<ChangePasswordDlg*>(&dialog);
      if (!form || !fresh)
        return;
      form->mOldPasswordLineEdit->setText(QStringLiteral("first"));
      form->mNewPasswordLineEdit->setText(QString::fromUtf8(fresh));
      form->mRetypeNewPasswordLineEdit->setText(QString::fromUtf8(fresh));
      form->mOKPushButton->click();
    };
  }

  std::string storedPassword()
  {
    MemberProfileState::reset();
    return MemberProfile::GetMemberPassword(session, "jo", false).getConst();
  }
};

TEST_F(PasswordCommandTest, WithoutADispatcherTheChangeDialogRunsAndCancelInTheRestartBoxGoesOn)
{
  TestWindow& shown = loadedWindow();
  answerBoxes({"Cancel"});
  changeTo("second");
  shown.editPasswordAction->trigger();
  EXPECT_EQ(dialogs, Lines({"ChangePasswordDlg"}));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Vesk Office Restart");
  EXPECT_EQ(boxes[0].text, "To recognize your new password, Vesk office must restart.\n\n");
  EXPECT_EQ(storedPassword(), "second");
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown.isRestarting());
  EXPECT_FALSE(shown.isExiting());
}

TEST_F(PasswordCommandTest, ACancelledChangeChangesNothing)
{
  TestWindow& shown = loadedWindow();
  answerBoxes({});
  changeTo(nullptr);
  shown.editPasswordAction->trigger();
  EXPECT_EQ(dialogs, Lines({"ChangePasswordDlg"}));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(storedPassword(), "first");
}

TEST_F(PasswordCommandTest, ContinueClosesTheOpenDialogsAndRestarts)
{
  orders({"-m", "jo", "-p", "first"});
  TestWindow& shown = loadedWindow();
  auto* const open = new QDialog;
  open->setAttribute(Qt::WA_DeleteOnClose);
  open->show();
  QPointer<QDialog> const watched(open);
  answerBoxes({"Continue"});
  changeTo("second");
  shown.editPasswordAction->trigger();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "To recognize your new password, Vesk office must restart.\n\nBefore restarting, you must "
                           "save all unsaved data or risk losing it.\n\nAll Vesk windows will be closed.\n\nDo you "
                           "wish to continue with the restart?");
  ASSERT_TRUE(runEventsUntil([&] { return shown.isExiting(); }));
  EXPECT_EQ(successorArguments(shown), Lines({"--nossl", "--newPrimary"}));
  EXPECT_TRUE(watched.isNull() || !watched->isVisible());
  EXPECT_EQ(storedPassword(), "second");
}

TEST_F(PasswordCommandTest, ARefusedLoginAsksForThePasswordInstead)
{
  // The post office refuses the member's session.
  service.onPath("/cgistub",
                 [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("Invalid Login Information"); });
  TestWindow& shown = loadedWindow();
  Dispatcher::InitializePrimary(session, "jo", "first");
  Dispatcher::Get().setInternetConnection(true);
  ASSERT_TRUE(runEventsUntil(
    [] { return Dispatcher::Get().getConnectedStatus() == VeskserverCommThread::kInvalidLogin; }));
  answerBoxes({});
  shown.editPasswordAction->trigger();
  EXPECT_EQ(dialogs, Lines({"PasswordDlg"}));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(storedPassword(), "first");
}
