// The start through a relay of the test's own on 127.0.0.1 that stalls: every connection reset,
// taken and never answered, or answered with half a header and then nothing. The start's window
// says within moments that the program is starting, what it waits for and that the service cannot
// be reached; the program comes up by itself once the relay passes the bytes again; Cancel, the
// window's close button and a stop signal (Ctrl+C) end the start at any moment, without waiting
// for the exchange's time-out.
#include "agent/StartWaitDlg.h"
#include "agent/tests/startup/InProcessRun.h"
#include "agent/tests/startup/StartupTestSupport.h"

#include "platform/modal/ModalQuestion.h"
#include "platform/odb/socket.h"
#include "tests/support/ServiceStandIn.h"
#include "tests/support/StallingRelay.h"
#include "tests/support/WidgetTestSupport.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// The start's window while it shows; null otherwise.
StartWaitDlg* shownStartWindow()
{
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* const window = qobject_cast<StartWaitDlg*>(widget); window && window->isVisible())
      return window;
  return nullptr;
}

std::string textOf(StartWaitDlg& window)
{
  auto const* const text = window.findChild<QLabel*>(QStringLiteral("mWaitText"));
  return text ? text->text().toStdString() : std::string();
}

// The program goes to the service directly, whatever the environment of the test.
void noProxy()
{
  for (char const* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"})
    unsetenv(name);
}

// The service that answers jo's check of his log-in.
void answerTheCheck(ServiceStandIn& service)
{
  noProxy();
  service.on("none", "COM_GET_PAGE", [](ServiceStandIn::Request const& request) {
    return ServiceStandIn::Answer::text(request.param("login") == "jo" ? "200 OK SessionID=4711" : "401 Unauthorized");
  });
}

std::vector<std::string> startArguments(StallingRelay const& relay)
{
  return {"-m", "jo", "-p", "s3cret", "-s", relay.address(), "--nossl"};
}

// jo's start through a relay that stalls in that way until the start's window says that the
// service cannot be reached; from then on it passes.
void startThroughUntilItPasses(StallingRelay::Way way, char const* picture)
{
  ServiceStandIn service;
  answerTheCheck(service);
  StallingRelay relay(service.address(), way);
  // A request not answered fails soon; the window shows at once and asks again soon after.
  socket_t::default_timeout = 1;
  StartWaitDlg::MshowAfter = std::chrono::milliseconds(50);
  StartWaitDlg::MaskAgainAfter = std::chrono::milliseconds(300);
  startup::ProgramFolder folder(false);
  InProcessRun run(folder.path());
  std::vector<std::string> texts;
  bool passing = false;
  run.meanwhile = [&] {
    StartWaitDlg* const window = shownStartWindow();
    if (!window)
      return;
    std::string const text = textOf(*window);
    if (texts.empty() || texts.back() != text)
      texts.push_back(text);
    if (!passing && text.find("cannot be reached") != std::string::npos) {
      saveScreenshot(*window, picture);
      passing = true;
      relay.setWay(StallingRelay::Way::pass);
    }
  };
  EXPECT_EQ(run.run(startArguments(relay)), 0);
  EXPECT_TRUE(run.looked) << "the program did not come up";
  expectNoFailureBox(run.boxes);
  EXPECT_TRUE(passing) << testing::PrintToString(texts);
  std::string const relayed = relay.address();
  std::string const unreachable = "Veskoffice is starting, but the service at " + relayed +
                                  " cannot be reached: Failed to call a server function: lost the connection with " +
                                  relayed + ".";
  EXPECT_THAT(texts, testing::Contains(testing::StartsWith(unreachable)));
  EXPECT_THAT(texts, testing::Contains(testing::HasSubstr("It is asked again in ")));
  if (way != StallingRelay::Way::reset)
    EXPECT_THAT(texts, testing::Contains(testing::StartsWith("Veskoffice is starting: it waits for the service at " +
                                                             relayed + " to answer the check of jo's log-in (")));
  EXPECT_FALSE(service.requestsFor("COM_GET_PAGE").empty());
  EXPECT_EQ(shownStartWindow(), nullptr);
}

// How the member ends the start while its check waits for a relay that never answers.
enum class End
{
  cancel,
  // Cancel, once the repeats of keys held down since the window before have reached the window.
  cancelAfterHeldKeys,
  closeButton,
  stopSignal
};

void endTheStartWhileItWaits(End end)
{
  ServiceStandIn service;
  answerTheCheck(service);
  StallingRelay relay(service.address(), StallingRelay::Way::neverAnswer);
  StartWaitDlg::MshowAfter = std::chrono::milliseconds(50);
  startup::ProgramFolder folder(false);
  InProcessRun run(folder.path());
  bool acted = false;
  // The window the repeats of keys held down went to, while it lives.
  QPointer<StartWaitDlg> repeatedInto;
  bool repeated = false;
  run.meanwhile = [&] {
    StartWaitDlg* const window = shownStartWindow();
    if (acted || !window || textOf(*window).find("it waits for the service") == std::string::npos)
      return;
    if (end == End::cancelAfterHeldKeys && !repeated) {
      repeated = true;
      repeatedInto = window;
      QWidget* const target = window->focusWidget() ? window->focusWidget() : window;
      for (Qt::Key const key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        for (QEvent::Type const type : {QEvent::ShortcutOverride, QEvent::KeyPress}) {
          QKeyEvent repeat(type, key, Qt::NoModifier, QString(), true);
          QApplication::sendEvent(target, &repeat);
        }
      return;
    }
    acted = true;
    switch (end) {
    case End::cancelAfterHeldKeys:
      // Looked at again, the start still waits in the same window.
      EXPECT_EQ(window, repeatedInto.data()) << "the repeats of a key held down ended the start";
      window->findChild<QPushButton*>(QStringLiteral("mCancel"))->click();
      break;
    case End::cancel:
      saveScreenshot(*window, "start-waits-for-the-service");
      window->findChild<QPushButton*>(QStringLiteral("mCancel"))->click();
      break;
    case End::closeButton:
      window->close();
      break;
    case End::stopSignal:
      std::raise(SIGINT);
      break;
    }
  };
  auto const began = std::chrono::steady_clock::now();
  EXPECT_EQ(run.run(startArguments(relay)), 0);
  EXPECT_TRUE(acted);
  EXPECT_FALSE(run.looked) << "the program came up after its start was ended";
  expectNoFailureBox(run.boxes);
  // Well before the request's own time-out (120 s): the exchange under way was abandoned.
  EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(100));
  EXPECT_TRUE(service.requestsFor("COM_GET_PAGE").empty());
}
} // namespace

STARTUP_CASE(StartWaitTest, AStartWhoseConnectionsAreResetSaysSoAndComesUpOnceTheyPass)
{
  startThroughUntilItPasses(StallingRelay::Way::reset, "start-connections-reset");
}

STARTUP_CASE(StartWaitTest, AStartWhoseRequestIsNeverAnsweredSaysSoAndComesUpOnceItPasses)
{
  startThroughUntilItPasses(StallingRelay::Way::neverAnswer, "start-never-answered");
}

STARTUP_CASE(StartWaitTest, AStartAnsweredWithHalfAHeaderSaysSoAndComesUpOnceItPasses)
{
  startThroughUntilItPasses(StallingRelay::Way::halfHeader, "start-half-a-header");
}

// A slow service (its answers 20 s or minutes late): the window says at once what the start
// waits for, and goes once the answer comes.
STARTUP_CASE(StartWaitTest, AStartThatTheServiceAnswersLateSaysWhatItWaitsForUntilTheAnswer)
{
  noProxy();
  std::atomic<bool> seen{false};
  ServiceStandIn service;
  service.on("none", "COM_GET_PAGE", [&seen](ServiceStandIn::Request const&) {
    startup::waitUntil([&] { return seen.load(); });
    return ServiceStandIn::Answer::text("200 OK SessionID=4711");
  });
  StartWaitDlg::MshowAfter = std::chrono::milliseconds(50);
  startup::ProgramFolder folder(false);
  InProcessRun run(folder.path());
  run.meanwhile = [&] {
    StartWaitDlg* const window = shownStartWindow();
    if (!seen && window && textOf(*window).find("it waits for the service at " + service.address()) != std::string::npos)
      seen = true;
  };
  EXPECT_EQ(run.run({"-m", "jo", "-p", "s3cret", "-s", service.address(), "--nossl"}), 0);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(run.looked);
  expectNoFailureBox(run.boxes);
}

STARTUP_CASE(StartWaitTest, CancelEndsTheStartWhileItWaitsForTheService)
{
  endTheStartWhileItWaits(End::cancel);
}

STARTUP_CASE(StartWaitTest, TheCloseButtonEndsTheStartWhileItWaitsForTheService)
{
  endTheStartWhileItWaits(End::closeButton);
}

STARTUP_CASE(StartWaitTest, AStopSignalEndsTheStartWhileItWaitsForTheService)
{
  endTheStartWhileItWaits(End::stopSignal);
}

// A Return or an Escape held down since the window before (the Enter of the login box) repeats into
// the start's window as it comes: its repeats end no start, the member's Cancel does.
STARTUP_CASE(StartWaitTest, AKeyHeldDownSinceTheWindowBeforeDoesNotEndTheStart)
{
  endTheStartWhileItWaits(End::cancelAfterHeldKeys);
}

// A stop signal while the start's login box asks for the password the service refused (before the
// main window is there) ends the program: it does not go on with every later loop of the start
// ending at once (the first start's notice mapped and gone unanswered) to come up regardless.
STARTUP_CASE(StartWaitTest, AStopSignalWhileTheStartsLoginBoxIsOpenEndsTheProgram)
{
  ServiceStandIn service;
  noProxy();
  // It refuses the password the start checks.
  service.on("none", "COM_GET_PAGE", [](ServiceStandIn::Request const&) {
    return ServiceStandIn::Answer::text("Invalid Login Information", "401 Unauthorized");
  });
  startup::ProgramFolder folder(false);
  // A skill set that needs the member's login.
  folder.addContactManager();
  InProcessRun run(folder.path());
  std::vector<std::string> dialogs;
  ModalQuestion::SetDialogAnswerer([&](QDialog& dialog) {
    dialogs.push_back(dialog.windowTitle().toStdString());
    if (dialogs.size() > 1)
      return;
    std::raise(SIGINT);
    // The member's hand leaves the box open: the signal's end ends its loop.
    QTest::qWait(200);
  });
  EXPECT_EQ(run.run({"-m", "jo", "-p", "mistyped", "-s", service.address(), "--nossl"}), 0);
  EXPECT_THAT(dialogs, testing::ElementsAre("Account Login"));
  EXPECT_FALSE(run.looked) << "the program came up after a stop signal";
}
