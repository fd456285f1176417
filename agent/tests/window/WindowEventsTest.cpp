#include "agent/AgentDlgEvent.h"
#include "agent/tests/window/VeskofficeWindowTestSupport.h"

#include "controls/QtErrorEvent.h"
#include "messengerdata/Outbox.h"
#include "network/ServerComm.h"
#include "network/SSLswitch.h"
#include "network/ServerActivity.h"
#include "objects/model/SmartTransaction.h"
#include "session/ProxySettings.h"
#include "session/RequestMessage.h"
#include "tests/support/NamedPipe.h"
#include "windows/TrayIcon.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>

namespace
{
using Lines = std::vector<std::string>;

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
