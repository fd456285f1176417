#include "agent/AgentDlgEvent.h"
#include "agent/tests/window/VeskofficeWindowTestSupport.h"

#include "controls/QtErrorEvent.h"
#include "messengerdata/Outbox.h"
#include "network/ServerComm.h"
#include "network/SSLswitch.h"
#include "network/ServerActivity.h"
#include "objects/model/SmartTransaction.h"
#include "platform/loopback/LoopbackServer.h"
#include "session/ProxySettings.h"
#include "session/RequestMessage.h"
#include "tests/support/NamedPipe.h"
#include "windows/TrayIcon.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTabWidget>

#include <sys/socket.h>
#include <thread>

namespace
{
using Lines = std::vector<std::string>;
using Answer = ServiceStandIn::Answer;
using Request = ServiceStandIn::Request;

bool logged(Lines const& calls, std::string const& call)
{
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

QString padlockPicture(TestWindow& shown)
{
  return shown.padlock()->property("picture").toString();
}
} // namespace

TEST_F(VeskofficeWindowTest, AnErrorFromAWorkerIsShownInABox)
{
  TestWindow& shown = loadedWindow();
  answerBoxes({"OK"});
  QCoreApplication::postEvent(&shown, new QtErrorEvent("The outbox could not reach the service.", 1000));
  ASSERT_TRUE(runEventsUntil([this] { return !boxes.empty(); }));
  EXPECT_EQ(boxes[0].caption, "Error");
  EXPECT_EQ(boxes[0].text, "The outbox could not reach the service.");
}

// A change the service refused, told by the outbox's worker, is shown as not made: in a box and
// in the status bar, in the service's words.
TEST_F(VeskofficeWindowTest, AChangeTheServiceRefusedIsShownAsNotMade)
{
  TestWindow& shown = loadedWindow();
  answerBoxes({"OK"});
  XString const refusal("The demonstration service does not keep suspended projects.");
  std::thread worker([&] { shown.changeRefused(&refusal); });
  worker.join();
  ASSERT_TRUE(runEventsUntil([this] { return !boxes.empty(); }));
  std::string const told = "The service did not make the change: The demonstration service does not keep suspended projects.";
  EXPECT_EQ(boxes[0].caption, "Change Not Made");
  EXPECT_EQ(boxes[0].text, told);
  EXPECT_EQ(shown.statusBar()->currentMessage().toStdString(), told);
}

TEST_F(VeskofficeWindowTest, TheConnectionLostPromptOffersHelpUntilAnsweredAndResumesTheDispatcher)
{
  NamedPipe opened(root + "/opened");
  HTMLcontent::MbrowserOpener = fakeProgram("opener", "printf '%s' \"$1\" > '" + opened.path + "'\n").c_str();
  TestWindow& shown = loadedWindow();
  Dispatcher::InitializePrimary(session, "jo", "first");
  Dispatcher::Get().setManualOffline(true);

  // Help shows the page and asks again; Stay Offline leaves the dispatcher offline.
  answerBoxes({"Help", "Stay Offline"});
  Dispatcher::MconnectionRedirectedCB.execute();
  ASSERT_TRUE(runEventsUntil([this] { return boxes.size() == 2 && pendingButtons.empty(); }));
  EXPECT_EQ(opened.readAll(), "http://" + service.address() + "/Vesk/help/Messenger/VeskPreferences.htm");
  EXPECT_EQ(boxes[0].caption, "Server connection lost");
  EXPECT_EQ(boxes[0].text, "Another Vesk installation has logged into this account.  Any messages, notifications, "
                           "data updates, etc. will be sent to the new location.");
  EXPECT_EQ(Dispatcher::Get().getConnectedStatus(), VeskserverCommThread::kOffline);

  answerBoxes({"Resume Session"});
  QCoreApplication::postEvent(&shown, new QEvent(QEvent::Type(AgentDlgEvent::kConnectionLost)));
  ASSERT_TRUE(runEventsUntil([this] { return boxes.size() == 3; }));
  EXPECT_NE(Dispatcher::Get().getConnectedStatus(), VeskserverCommThread::kOffline);

  // Without a dispatcher, Resume Session has nothing to resume.
  Dispatcher::Destroy();
  answerBoxes({"Resume Session"});
  QCoreApplication::postEvent(&shown, new QEvent(QEvent::Type(AgentDlgEvent::kConnectionLost)));
  EXPECT_TRUE(runEventsUntil([this] { return boxes.size() == 4; }));
}

TEST_F(VeskofficeWindowTest, AHandedOverLineReachesTheSkillSetsAndAnEventWithoutOneDoesNothing)
{
  TestWindow& shown = loadedWindow();
  // Lines are processed once the skill sets are loaded; the window's own comes first.
  shown.welcomeCommandLines();
  QCoreApplication::sendPostedEvents(&shown, AgentDlgEvent::kRemoteCommandLine);
  probeCalls();
  QCoreApplication::postEvent(&shown, new RemoteCommandLineEvent(nullptr));
  QCoreApplication::postEvent(&shown, new QEvent(QEvent::Type(AgentDlgEvent::kRemoteCommandLine)));
  QCoreApplication::postEvent(&shown, new RemoteCommandLineEvent(new XString("CommandLine: /opt/vesk/Veskoffice --startMinimized ")));
  Lines calls;
  ASSERT_TRUE(runEventsUntil([&] {
    Lines const more = probeCalls();
    calls.insert(calls.end(), more.begin(), more.end());
    return logged(calls, "Calendar handleMessage CommandLine: /opt/vesk/Veskoffice --startMinimized ");
  }));
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](std::string const& call) { return call.find(" handleMessage ") != std::string::npos; }),
            2);
  EXPECT_TRUE(shown.isVisible());
}

TEST_F(VeskofficeWindowTest, StatusNotesRefreshesAndTheShutDownEvent)
{
  TestWindow& shown = loadedWindow();
  QCoreApplication::postEvent(&shown, new StatusNoteEvent("Sending 2 messages"));
  QCoreApplication::postEvent(&shown, new QEvent(QEvent::Type(AgentDlgEvent::kRefreshStatusBar)));
  QCoreApplication::postEvent(&shown, new QEvent(QEvent::Type(AgentDlgEvent::kRefreshTrayIcon)));
  ASSERT_TRUE(runEventsUntil([&] { return shown.statusBar()->currentMessage() == "Sending 2 messages"; }));
  QCoreApplication::processEvents();
  Lines const calls = probeCalls();
  EXPECT_TRUE(logged(calls, "Messenger updateStatusBar"));
  EXPECT_TRUE(logged(calls, "Calendar updateStatusBar"));
  EXPECT_TRUE(logged(calls, "Messenger updateTrayIcon"));
  EXPECT_TRUE(logged(calls, "Calendar updateTrayIcon"));
  // The tray shows the current page's caption; the skill sets' frames follow the first one.
  EXPECT_EQ(shown.trayIconOfWindow()->systemIcon().toolTip(), shown.mSkillSetTabs->currentWidget()->windowTitle());
  saveScreenshot(shown, "note");

  QCoreApplication::postEvent(&shown, new QEvent(QEvent::Type(AgentDlgEvent::kShutdown)));
  ASSERT_TRUE(runEventsUntil([&] { return shown.isExiting(); }));
  EXPECT_FALSE(shown.isVisible());
  EXPECT_EQ(shown.trayIconOfWindow(), nullptr);
  EXPECT_TRUE(logged(probeCalls(), "Messenger handleEvent 7"));
}

// A page's note tells of that page: it stands in the bar while the page is in front, and neither
// one that comes once another tab is in front nor one left from before shows over that tab.
TEST_F(VeskofficeWindowTest, APagesStatusNoteShowsOnlyWhileItsPageIsInFront)
{
  TestWindow& shown = loadedWindow();
  QTabWidget* const tabs = shown.mSkillSetTabs;
  ASSERT_GE(tabs->count(), 2);
  tabs->setCurrentIndex(0);
  auto* const list = new QWidget(tabs->widget(0));
  list->show();
  SkillSet::ShowStatusNote("1 task selected; 6.00 hours to complete this task.", true, list);
  EXPECT_EQ(shown.statusBar()->currentMessage().toStdString(), "1 task selected; 6.00 hours to complete this task.");

  QCoreApplication::postEvent(&shown, new StatusNoteEvent("2 tasks selected", list));
  tabs->setCurrentIndex(1);
  EXPECT_EQ(shown.statusBar()->currentMessage().toStdString(), "") << "left from the page before";
  QCoreApplication::processEvents();
  EXPECT_EQ(shown.statusBar()->currentMessage().toStdString(), "") << "posted before the tab changed";
  SkillSet::ShowStatusNote("3 tasks selected", true, list);
  EXPECT_EQ(shown.statusBar()->currentMessage().toStdString(), "") << "of a page behind the tab";

  // A note of the whole program shows on any tab.
  SkillSet::ShowStatusNote("Sending 2 messages", true);
  EXPECT_EQ(shown.statusBar()->currentMessage().toStdString(), "Sending 2 messages");
  tabs->setCurrentIndex(0);
  SkillSet::ShowStatusNote("4 tasks selected", false, list);
  EXPECT_TRUE(runEventsUntil([&] { return shown.statusBar()->currentMessage() == "4 tasks selected"; }));
}

TEST_F(VeskofficeWindowTest, ThePadlockShowsTheProtocolInEffect)
{
  // The member's stored setting asks for SSL, but this run goes in the clear ("--nossl"): the
  // padlock stays open.
  xcptref<ProxySettings> const settings(ProxySettings::Get(session));
  EXPECT_TRUE(settings->getSSLsetting());
  TestWindow& shown = loadedWindow();
  QCoreApplication::processEvents();
  EXPECT_EQ(padlockPicture(shown), "unlocked.png");

  // Every switch of the protocol reaches the padlock.
  SSLswitch::SwitchOn();
  ASSERT_TRUE(runEventsUntil([&] { return padlockPicture(shown) == "padlock.png"; }));
  saveScreenshot(shown, "locked");
  SSLswitch::SwitchOff();
  ASSERT_TRUE(runEventsUntil([&] { return padlockPicture(shown) == "unlocked.png"; }));

  // A server thread entering or leaving its connection posts 1006.
  VeskserverCommThread::MconnectStatusChangedCBs.execute();
  QCoreApplication::postEvent(&shown, new QEvent(QEvent::Type(AgentDlgEvent::kConnectStatusChanged)));
  QCoreApplication::processEvents();
  EXPECT_EQ(padlockPicture(shown), "unlocked.png");
}

TEST_F(VeskofficeWindowTest, ARefusedSecureConnectionIsToldOnceAndNotedInTheStatusBarUntilARequestGoesThrough)
{
  answerBoxes({QStringLiteral("OK")});
  // Whatever an earlier test left: the service answered last.
  ServerComm::ServiceRefused();
  ServerComm::ServiceReached();
  TestWindow& shown = loadedWindow();
  QCoreApplication::processEvents();
  std::vector<QString> notes;
  QObject::connect(shown.statusBar(), &QStatusBar::messageChanged, [&](QString const& message) {
    if (!message.isEmpty())
      notes.push_back(message);
  });
  // A service whose certificate the program does not trust, tried again and again.
  ServiceStandIn::Options options;
  options.tls = true;
  ServiceStandIn untrusted(options);
  untrusted.onPath("/cgistub", [](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text("200 OK"); });
  ServerComm::OverrideRemoteServerPort(untrusted.hostAddress().c_str());
  SSLswitch::SwitchOn();
  XString answer;
  for (int attempt = 0; attempt < 3; ++attempt)
    EXPECT_THROW(ServerComm::RetrieveContent("/cgistub?page=session&function=ping", answer, true), XException);
  ASSERT_TRUE(runEventsUntil([&] { return !notes.empty(); }));
  QCoreApplication::processEvents();
  saveScreenshot(shown, "connection-refused");
  // Told once, not at each attempt: a box, and the status bar's note.
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_TRUE(notes[0].startsWith(QStringLiteral("Could not open a secure connection with \"localhost\": the server's "
                                                 "certificate was refused: ")))
    << notes[0].toStdString();
  EXPECT_EQ(shown.statusBar()->currentMessage(), notes[0]);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Connection refused");
  EXPECT_THAT(boxes[0].text, testing::StartsWith(notes[0].toStdString() + "\n\n"));
  EXPECT_THAT(boxes[0].text, testing::HasSubstr("Edit, Connections..."));
  EXPECT_TRUE(untrusted.requests().empty()) << "the refused server heard no request";

  // A passing note gives way to it again; a request that goes through ends it.
  shown.statusBar()->showMessage(QStringLiteral("Sending 2 messages"));
  shown.statusBar()->clearMessage();
  EXPECT_EQ(shown.statusBar()->currentMessage(), notes[0]);
  SSLswitch::MtrustedCertificates = untrusted.caFile();
  ServerComm::RetrieveContent("/cgistub?page=session&function=ping", answer, true);
  SSLswitch::MtrustedCertificates.clear();
  SSLswitch::SwitchOff();
  ASSERT_TRUE(runEventsUntil([&] { return shown.statusBar()->currentMessage().isEmpty(); }));
  EXPECT_EQ(untrusted.requests().size(), 1u);
}

// A proxy that answers every request, CONNECT too, with that status line; without one it hangs up.
class RefusingProxy
{
public:
  explicit RefusingProxy(std::string statusLine)
    : server([statusLine](int descriptor, int) {
        std::string header;
        char byte = 0;
        while (header.find("\r\n\r\n") == std::string::npos && ::recv(descriptor, &byte, 1, 0) == 1)
          header += byte;
        if (!statusLine.empty())
          LoopbackServer::SendAll(descriptor, nullptr, statusLine + "\r\nContent-Length: 0\r\n\r\n");
        return false;
      })
  {
  }

  std::string address() const { return "127.0.0.1:" + std::to_string(server.port()); }

private:
  LoopbackServer server;
};

// The refusals of a connection the member can mend, each on a real peer: the service to reach
// over TLS (trusted when it is one's own) and the proxy to go through.
struct RefusingPeers
{
  RefusingPeers()
  {
    socket_t::connect_delay_unit_ms = 0;
    ServiceStandIn closed;
    gone = closed.address();
  }
  ~RefusingPeers() { untouched(); }

  // Through the proxy (none when empty) to the server, over TLS, trusting that authority.
  static void reach(std::string const& server, std::string const& trusted, std::string const& proxy)
  {
    SSLswitch::SwitchOn();
    SSLswitch::MtrustedCertificates = trusted;
    ServerComm::SetProxy(proxy.c_str(), false);
    ServerComm::OverrideRemoteServerPort(server.c_str());
  }

  // The requests of the program's start: each one fails.
  static void tryTimes(int times)
  {
    XString answer;
    for (int attempt = 0; attempt < times; ++attempt)
      EXPECT_THROW(ServerComm::RetrieveContent("/cgistub?page=session&function=ping", answer, true), XException);
  }

  // As the tests of this program leave the connection: in the clear, no proxy, answered last.
  static void untouched()
  {
    ServerComm::SetProxy("", false);
    SSLswitch::MtrustedCertificates.clear();
    SSLswitch::SwitchOff();
    ServerComm::ServiceRefused();
    ServerComm::ServiceReached();
  }

  std::string through(RefusingProxy const& proxy, char const* status) const
  {
    return "Could not connect to server \"" + distant + "\" through the proxy \"" + proxy.address() + "\": " + status;
  }

  // A service elsewhere, which only a proxy reaches: this machine's own addresses never are.
  static inline std::string const distant = "service.invalid:443";

  static ServiceStandIn::Options tls(bool oldOnly = false)
  {
    ServiceStandIn::Options options;
    options.tls = true;
    options.oldTlsOnly = oldOnly;
    return options;
  }

  ServiceStandIn service{tls()};
  ServiceStandIn untrusted{tls()};
  ServiceStandIn oldTls{tls(true)};
  RefusingProxy forbidding{"HTTP/1.1 403 Forbidden"};
  RefusingProxy wantingALogin{"HTTP/1.1 407 Proxy Authentication Required"};
  RefusingProxy hangingUp{""};
  // A port that nothing listens on any more.
  std::string gone;
};

// A refusal that came before the window listened (the start's check of the login is the program's
// first request) is told as one that comes while it runs: its box once the window is there, the
// status bar's note, and the padlock open.
TEST_F(VeskofficeWindowTest, AConnectionRefusedBeforeTheWindowIsThereIsToldOnceItIs)
{
  RefusingPeers peers;
  struct Case
  {
    char const* name;
    std::string server;
    std::string trusted;
    std::string proxy;
    std::string reason; // how the reason told begins
    bool clear = false; // in the clear, as "--nossl" has it
  } const cases[] = {
    {"an untrusted certificate", peers.untrusted.hostAddress(), "", "",
     "Could not open a secure connection with \"localhost\": the server's certificate was refused: "},
    {"a certificate for another name", peers.service.address(), peers.service.caFile(), "",
     "Could not open a secure connection with \"127.0.0.1\": the server's certificate was refused: "},
    {"a server of TLS 1.0 and 1.1 alone", peers.oldTls.hostAddress(), peers.oldTls.caFile(), "",
     "Could not open a secure connection with \"localhost\""},
    {"a proxy that forbids", RefusingPeers::distant, peers.service.caFile(), peers.forbidding.address(),
     peers.through(peers.forbidding, "HTTP/1.1 403 Forbidden.")},
    {"a proxy that wants a login", RefusingPeers::distant, peers.service.caFile(), peers.wantingALogin.address(),
     peers.through(peers.wantingALogin, "HTTP/1.1 407 Proxy Authentication Required.")},
    {"a proxy that hangs up", RefusingPeers::distant, peers.service.caFile(), peers.hangingUp.address(),
     peers.through(peers.hangingUp, "no answer.")},
    {"a proxy that is not there", RefusingPeers::distant, peers.service.caFile(), peers.gone,
     "Could not connect to server \"" + peers.gone + "\""},
    {"in the clear, a proxy that forbids", "service.invalid:80", "", peers.forbidding.address(),
     "Could not connect to server \"service.invalid:80\" through the proxy \"" + peers.forbidding.address() +
       "\": HTTP/1.1 403 Forbidden.",
     true},
  };
  for (Case const& each : cases) {
    SCOPED_TRACE(each.name);
    window.reset();
    manager.reset();
    boxes.clear();
    RefusingPeers::untouched();
    RefusingPeers::reach(each.server, each.trusted, each.proxy);
    if (each.clear)
      SSLswitch::SwitchOff();
    RefusingPeers::tryTimes(2);
    answerBoxes({QStringLiteral("OK")});
    TestWindow& shown = loadedWindow();
    ASSERT_TRUE(runEventsUntil([&] { return !boxes.empty(); })) << "no box";
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Connection refused");
    EXPECT_THAT(boxes[0].text, testing::StartsWith(each.reason));
    EXPECT_THAT(shown.statusBar()->currentMessage().toStdString(), testing::StartsWith(each.reason));
    EXPECT_EQ(padlockPicture(shown), "unlocked.png");
  }
  // Mended: the padlock closes with the first answer over TLS.
  RefusingPeers::reach(peers.service.hostAddress(), peers.service.caFile(), "");
  peers.service.onPath("/cgistub", [](Request const&) { return Answer::text("200 OK"); });
  XString answer;
  ServerComm::RetrieveContent("/cgistub?page=session&function=ping", answer, true);
  ASSERT_TRUE(runEventsUntil([&] { return padlockPicture(*window) == "padlock.png"; }));
  EXPECT_TRUE(window->statusBar()->currentMessage().isEmpty());
}

// While the refusal lasts the note shows its latest reason, and a new reason is told in a box of
// its own: a working proxy replaced by one that forbids, where the first failure was another.
TEST_F(VeskofficeWindowTest, ANewReasonOfARefusalReplacesTheNoteAndIsToldInItsOwnBox)
{
  RefusingPeers peers;
  RefusingPeers::untouched();
  answerBoxes({QStringLiteral("OK"), QStringLiteral("OK")});
  TestWindow& shown = loadedWindow();
  RefusingPeers::reach(RefusingPeers::distant, peers.service.caFile(), peers.hangingUp.address());
  RefusingPeers::tryTimes(1);
  RefusingPeers::reach(RefusingPeers::distant, peers.service.caFile(), peers.forbidding.address());
  RefusingPeers::tryTimes(3);
  ASSERT_TRUE(runEventsUntil([&] { return boxes.size() == 2; })) << boxes.size() << " boxes";
  QCoreApplication::processEvents();
  std::string const lasting = peers.through(peers.forbidding, "HTTP/1.1 403 Forbidden.");
  EXPECT_THAT(boxes[0].text, testing::StartsWith(peers.through(peers.hangingUp, "no answer.")));
  EXPECT_THAT(boxes[1].text, testing::StartsWith(lasting));
  EXPECT_EQ(shown.statusBar()->currentMessage().toStdString(), lasting);
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(VeskofficeWindowTest, AVetoedExitKeepsTheWindowAndTellsNoSkillSet)
{
  orders({"veto:Calendar"});
  TestWindow& shown = loadedWindow();
  shown.exitAction->trigger();
  EXPECT_FALSE(shown.isExiting());
  EXPECT_TRUE(shown.isVisible());
  Lines const calls = probeCalls();
  EXPECT_TRUE(logged(calls, "Calendar processAction 2"));
  EXPECT_FALSE(logged(calls, "Messenger handleEvent 7"));
  EXPECT_FALSE(logged(calls, "Calendar handleEvent 7"));

  orders({});
  shown.exitAction->trigger();
  EXPECT_TRUE(shown.isExiting());
  EXPECT_FALSE(shown.isVisible());
  EXPECT_TRUE(logged(probeCalls(), "Calendar handleEvent 7"));
}

TEST_F(VeskofficeWindowTest, ClosingHidesTheWindowInTheNotificationAreaAndADoubleClickBringsItBack)
{
  TestWindow& shown = loadedWindow(true);
  EXPECT_FALSE(shown.close());
  EXPECT_FALSE(shown.isVisible());
  ASSERT_NE(shown.trayIconOfWindow(), nullptr);
  EXPECT_TRUE(shown.trayIconOfWindow()->isInTray());
  TestWindow::TrayWindowProc(*shown.trayIconOfWindow(), QSystemTrayIcon::Trigger);
  EXPECT_FALSE(shown.isVisible());
  TestWindow::TrayWindowProc(*shown.trayIconOfWindow(), QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(shown.isVisible());
}

// Without a notification area nothing would show a hidden or minimised program: closing ends it as
// File, Exit does, and a skill set that keeps it keeps the window as it is.
TEST_F(VeskofficeWindowTest, WithoutANotificationAreaClosingEndsTheProgramAsFileExitDoes)
{
  orders({"veto:Calendar"});
  TestWindow& shown = loadedWindow(false);
  EXPECT_FALSE(shown.close());
  EXPECT_TRUE(shown.isVisible());
  EXPECT_FALSE(shown.isMinimized());
  EXPECT_FALSE(shown.isExiting());
  EXPECT_TRUE(logged(probeCalls(), "Calendar processAction 2")) << "the skill sets were asked as File, Exit asks";

  orders({});
  shown.close();
  EXPECT_TRUE(shown.isExiting());
  EXPECT_FALSE(shown.isVisible());
  EXPECT_TRUE(logged(probeCalls(), "Calendar handleEvent 7"));
}

TEST_F(VeskofficeWindowTest, TheActivityBarMovesByTheRequestsRunning)
{
  TestWindow& shown = loadedWindow();
  QProgressBar& bar = *shown.activityBar();
  struct Case
  {
    int running;
    int before;
    int after;
    char const* toolTip;
  };
  Case const cases[] = {
    {0, 100, 0, "no server activity"}, // full: emptied
    {0, 0, 0, nullptr},                // empty: stays
    {0, 37, 100, nullptr},             // part way: shown full for one tick
    {1, 0, 2, "listBuddies"},
    {1, 99, 1, "listBuddies"},         // past the end: round again
    {2, 10, 11, "listBuddies"},
    {3, 10, 10, "listBuddies"},        // three or more: the bar stands
  };
  char const* const addresses[] = {"/serverComm?page=flashSession&function=listBuddies&login=jo&password=first",
                                   "/serverComm?page=flashSession&function=sendMessage&login=jo",
                                   "/serverComm?page=flashSession&function=getStatus&login=jo"};
  for (Case const& each : cases) {
    std::vector<std::unique_ptr<ServerActivity>> running;
    for (int i = 0; i < each.running; ++i)
      running.push_back(std::make_unique<ServerActivity>(addresses[i]));
    bar.setToolTip(QString());
    bar.setValue(each.before);
    shown.tick();
    EXPECT_EQ(bar.value(), each.after) << each.running << " from " << each.before;
    if (each.toolTip) {
      EXPECT_EQ(bar.toolTip(), each.toolTip) << each.running << " from " << each.before;
    }
    if (each.running == 1 && each.before == 0)
      saveScreenshot(shown, "activity");
  }
  // Ended requests leave the list: the bar runs out.
  shown.tick();
  EXPECT_EQ(bar.value(), 100);
  shown.tick();
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(bar.toolTip(), "no server activity");
}

// The bar's tick runs only while the bar has something to show: at rest the window wakes for
// nothing, and a request that begins sets the bar going again.
TEST_F(VeskofficeWindowTest, TheActivityBarTicksOnlyWhileItHasSomethingToShow)
{
  TestWindow& shown = loadedWindow();
  QProgressBar& bar = *shown.activityBar();
  auto ticking = [&] { return !QAbstractEventDispatcher::instance()->registeredTimers(&shown).isEmpty(); };
  ASSERT_TRUE(runEventsUntil([&] { return !ticking(); })) << "the bar at rest still ticks";
  EXPECT_EQ(bar.value(), 0);
  {
    ServerActivity const running("/serverComm?page=flashSession&function=listBuddies&login=jo");
    ASSERT_TRUE(runEventsUntil([&] { return bar.value() > 0; }));
    EXPECT_EQ(bar.toolTip(), "listBuddies");
  }
  ASSERT_TRUE(runEventsUntil([&] { return !ticking(); }));
  EXPECT_EQ(bar.value(), 0);
  EXPECT_EQ(bar.toolTip(), "no server activity");
}

TEST_F(VeskofficeWindowTest, WorkQueuedWhileTheServiceRefusesConnectionsIsNotedAsWaitingToBeSent)
{
  // The outbox's worker stays idle (no internet notification): what is queued waits.
  Outbox::InitializePrimary(session, "jo", "first");
  ServerComm::ServiceRefused();
  ServerComm::ServiceReached();
  TestWindow& shown = loadedWindow();
  std::vector<QString> notes;
  QObject::connect(shown.statusBar(), &QStatusBar::messageChanged, [&](QString const& message) {
    if (!message.isEmpty())
      notes.push_back(message);
  });
  auto queue = [&] {
    xcptref<Message> request;
    {
      SmartTransaction making(session);
      request = xcptref<Message>(new RequestMessage());
    }
    EXPECT_FALSE(Outbox::Get().saveMessageToOutbox(request).isEmpty());
    QCoreApplication::processEvents();
  };
  QString const waiting = QStringLiteral("Not connected: the change waits in the Outbox to be sent.");

  // While the service refuses connections, a change queued says that it waits.
  ServerComm::ServiceRefused();
  queue();
  ASSERT_TRUE(runEventsUntil([&] { return !notes.empty(); }));
  EXPECT_EQ(notes, std::vector<QString>{waiting});
  EXPECT_EQ(shown.statusBar()->currentMessage(), waiting);
  saveScreenshot(shown, "waits-to-be-sent");

  // Once the service has answered, queued work goes without a word.
  ServerComm::ServiceReached();
  shown.statusBar()->clearMessage();
  notes.clear();
  queue();
  EXPECT_TRUE(notes.empty());
  Outbox::Destroy();
}
