#include "tests/journeys/support/Journey.h"

#include "agent/tests/startup/InProcessRun.h"
#include "messengerdata/Messenger.h"
#include "platform/modal/ModalQuestion.h"
#include "tests/journeys/support/DesktopOpener.h"
#include "tests/journeys/support/ScreenPicture.h"
#include "tests/support/LoadedModules.h"
#include "tests/support/ScreenWords.h"
#include "tests/support/TestFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <arpa/inet.h>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
// The service's port that a journey run on by runAfterARestart is given, and (this name, "_" and
// the folder's variable) the member's folders.
char const kRunningServicePort[] = "VESK_JOURNEY_RUNNING_SERVICE_PORT";
char const* const kMembersFolders[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
// The name of the journey it goes on from: its screenshots are kept in that journey's folder, so
// that two journeys going on with the same one at once do not write over each other's.
char const kRunOnFrom[] = "VESK_JOURNEY_RUN_ON_FROM";
// How long a started program may take to end.
constexpr std::chrono::seconds kEndLimit{60};
// How long a modal dialog that no answer reaches (one not run through ModalQuestion) may stay.
constexpr std::chrono::seconds kUnansweredLimit{10};

std::string describe(QDialog const& dialog)
{
  std::string text = std::string(dialog.metaObject()->className()) + ": " + dialog.windowTitle().toStdString();
  if (auto const* box = qobject_cast<QMessageBox const*>(&dialog))
    text += ": " + box->text().toStdString();
  return text;
}

// Letters, digits, dots and dashes only, as every screenshot's name.
QString fileNameOf(std::string const& name)
{
  QString fileName = QString::fromStdString(name);
  for (QChar& c : fileName)
    if (!c.isLetterOrNumber() && c != QLatin1Char('.') && c != QLatin1Char('-'))
      c = QLatin1Char('-');
  return fileName;
}
} // namespace

void Journey::startService()
{
  ASSERT_TRUE(service.start({VESKDEMOSERVICE_PATH}, {}, true)) << "cannot start " << VESKDEMOSERVICE_PATH;
  std::string const first = service.firstLine(kWaitLimit);
  ASSERT_FALSE(first.empty()) << "the demonstration service named no port";
  port = static_cast<unsigned short>(std::stoi(first));
}

bool Journey::startAfterARestart(ChildProcess& again, std::string const& journey, std::string const& report)
{
  testing::TestInfo const* const test = testing::UnitTest::GetInstance()->current_test_info();
  std::vector<std::string> environment{std::string(kRunningServicePort) + "=" + std::to_string(port),
                                       std::string(kRunOnFrom) + "=" + test->name()};
  for (char const* folder : kMembersFolders)
    environment.push_back(std::string(kRunningServicePort) + "_" + folder + "=" + std::getenv(folder));
  return again.start({"/proc/self/exe", "--gtest_also_run_disabled_tests",
                      "--gtest_filter=" + std::string(test->test_suite_name()) + ".DISABLED_" + journey,
                      "--gtest_output=json:" + report},
                     environment);
}

bool Journey::killAfterARestart(std::string const& journey, std::function<bool()> const& killWhen)
{
  ChildProcess again;
  if (!startAfterARestart(again, journey, TestFolder::make("killed") + "/report.json"))
    return false;
  auto const deadline = std::chrono::steady_clock::now() + 5 * kWaitLimit;
  while (!killWhen()) {
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "DISABLED_" << journey << " never came where it was to be killed";
      again.kill();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  bool const killed = again.kill();
  EXPECT_TRUE(killed) << "DISABLED_" << journey << " had ended before it was to be killed";
  return killed;
}

bool Journey::runAfterARestart(std::string const& journey)
{
  // What it ran, for a filter that matches nothing (a renamed journey) passes with no test run.
  std::string const report = TestFolder::make("restart") + "/report.json";
  ChildProcess again;
  if (!startAfterARestart(again, journey, report))
    return false;
  if (again.waitForExit(5 * kWaitLimit) != 0)
    return false;
  QJsonObject const ran = QJsonDocument::fromJson(QByteArray::fromStdString(TestFolder::readFile(report))).object();
  EXPECT_EQ(ran.value("tests").toInt(), 1) << "the journey after the restart, DISABLED_" << journey << ", ran no test";
  return ran.value("tests").toInt() == 1 && ran.value("failures").toInt() == 0;
}

void Journey::restartService()
{
  ASSERT_EQ(service.stop(kEndLimit), 0) << "the demonstration service did not end cleanly";
  startService();
}

void Journey::stopService()
{
  service.suspend();
}

void Journey::continueService()
{
  service.resume();
}

void Journey::SetUp()
{
  // A journey run on by runAfterARestart: the service and the member's folders of the one it goes
  // on from.
  if (char const* const running = std::getenv(kRunningServicePort)) {
    port = static_cast<unsigned short>(std::stoi(running));
    for (char const* folder : kMembersFolders)
      ::setenv(folder, std::getenv((std::string(kRunningServicePort) + "_" + folder).c_str()), 1);
    JourneyDesktop::setUp();
    QDir(QString::fromStdString(screenshotFolder())).removeRecursively();
    return;
  }
  // The member's desktop opens pages, addresses and files with its own programs.
  JourneyDesktop::setUp();
  ASSERT_NO_FATAL_FAILURE(startService());

  // The member's folder configuration of the PDF binder and the address book export of scripts/run.
  std::string const binder = demoDataFolder() + "/PDF Binder";
  std::filesystem::create_directories(binder + "/in");
  std::filesystem::create_directories(binder + "/out");
  ChildProcess folders;
  ASSERT_TRUE(folders.start({VESKDEMOBINDERFOLDERS_PATH, kMember, "1040 Organizer", binder + "/in", binder + "/out"},
                            {"QT_QPA_PLATFORM=offscreen"}));
  ASSERT_EQ(folders.waitForExit(kWaitLimit), 0) << "the binder's demonstration folders were not stored";
  std::filesystem::copy_file(DEMO_CONTACTS_CSV, demoDataFolder() + "/contacts.csv");
  // The document manager's tab looks for scanners: a SANE configuration of the test's own without
  // backends keeps the machine's scanners, and what their backends leave behind, out of the run.
  std::string const sane = TestFolder::make("sane");
  TestFolder::writeFile(sane + "/dll.conf", "");
  ::setenv("SANE_CONFIG_DIR", sane.c_str(), 1);

  QDir(QString::fromStdString(screenshotFolder())).removeRecursively();
}

void Journey::TearDown()
{
  if (service.running()) {
    EXPECT_EQ(service.stop(kEndLimit), 0) << "the demonstration service did not end cleanly";
  }
}

std::string Journey::demoDataFolder()
{
  char const* const data = std::getenv("XDG_DATA_HOME");
  return std::string(data ? data : TestFolder::root() + "/.local/share") + "/Vesk/demo";
}

std::string Journey::password()
{
  return TestFolder::readFile(demoDataFolder() + "/service-state.db.password");
}

std::string Journey::serviceAddress() const
{
  return "127.0.0.1:" + std::to_string(port);
}

std::vector<std::string> Journey::serviceArguments() const
{
  return {"-s", serviceAddress(), "--nossl"};
}

void Journey::expectTheFirstLogin()
{
  expectDialog(QStringLiteral("You must agree to the"), [this](QDialog& agreement) {
    click(named(QStringLiteral("mAgreePushButton"), &agreement));
  });
  expectDialog(QStringLiteral("Create a Trial Kit Account"), [this](QDialog& signUp) {
    click(named(QStringLiteral("AlreadyMember"), &signUp));
    waitFor([&] { return button(QStringLiteral("Login"), &signUp).isVisible(); }, "the login form");
    type(named<QLineEdit>(QStringLiteral("MemberName"), &signUp), QString::fromLatin1(kMember));
    type(named<QLineEdit>(QStringLiteral("Password"), &signUp), QString::fromStdString(password()));
    step("login");
    click(button(QStringLiteral("Login"), &signUp));
  });
}

void Journey::runProgram(std::function<void(QMainWindow&)> const& steps, std::vector<std::string> arguments)
{
  bool const namesAMember = std::find(arguments.begin(), arguments.end(), "-m") != arguments.end();
  if (!namesAMember)
    expectTheFirstLogin();
  std::vector<std::string> const service = serviceArguments();
  arguments.insert(arguments.begin(), service.begin(), service.end());

  InProcessRun run(JOURNEY_PROGRAM_FOLDER);
  run.meanwhile = meanwhileTheStart;
  run.showBoxes();
  ModalQuestion::SetDialogAnswerer([this](QDialog& dialog) { answer(dialog); });
  run.lookEndsTheProgram = true;
  run.look = [&](QMainWindow& window) {
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [this] { watchForUnansweredDialogs(); });
    watch.start(250);
    try {
      waitFor([&] { return window.isVisible() && window.windowHandle() && window.windowHandle()->isExposed(); },
              "the main window on the screen");
      step("main-window");
      // A new member's first log-in brings ann's two welcome messages, and the messenger brings its
      // page to the front for each: the journey begins once both are announced.
      if (!namesAMember)
        waitFor([&] { return window.windowTitle().startsWith(QStringLiteral("Messenger")) &&
                             Messenger::IsPrimaryInitialized() && Messenger::Get().getNextUnannounced().isEmpty(); },
                "the welcome messages announced");
      steps(window);
      step("done");
    } catch (Stopped const&) {
      // The failure is recorded with its picture; the program still ends as the member ends it,
      // with a service that the failed step left held answering.
      continueService();
    } catch (std::exception const& error) {
      // A step's own slip: the program's event handling would take it and run on without an end.
      ADD_FAILURE() << "a step threw: " << error.what();
      step("stopped");
      continueService();
    }
    KeepLoadedModulesLoaded();
    stoppedInADialog = false;
    try {
      endThroughFileExit(window);
    } catch (Stopped const&) {
      // The journey has failed already; the program still ends, for what comes after it.
      if (QAction* exit = window.findChild<QAction*>(QStringLiteral("exitAction"))) {
        exit->trigger();
        askedToEnd = true;
      }
    }
  };
  askedToEnd = false;
  EXPECT_EQ(run.run(arguments), 0) << (askedToEnd ? "the program did not end cleanly once asked to end"
                                                  : "the program was never asked to end: File, Exit was not taken");
  ModalQuestion::SetDialogAnswerer(nullptr);
  EXPECT_TRUE(run.looked) << "the main window never came up";
  for (Expected const& left : expected)
    ADD_FAILURE() << "the dialog \"" << left.title.toStdString() << "\" never showed";
  expected.clear();
}

void Journey::endThroughFileExit(QMainWindow& window)
{
  auto* const exit = window.findChild<QAction*>(QStringLiteral("exitAction"));
  if (!exit)
    stop("the main window has no File, Exit");
  for (QAction* entry : window.menuBar()->actions())
    if (entry->menu() && entry->menu()->actions().contains(exit)) {
      QObject taking;
      QObject::connect(exit, &QAction::triggered, &taking, [this] { askedToEnd = true; });
      chooseMenu(window, {entry->text().remove(QLatin1Char('&')), exit->text().remove(QLatin1Char('&'))});
      return;
    }
  stop("no menu of the menu bar holds " + exit->text().toStdString());
}

void Journey::expectDialog(QString const& title, std::function<void(QDialog&)> answer)
{
  expected.push_back(Expected{title, std::move(answer)});
}

void Journey::expectBox(QString const& title, QString const& text, QString const& buttonText)
{
  expectDialog(title, [this, text, buttonText](QDialog& box) {
    auto* const message = qobject_cast<QMessageBox*>(&box);
    if (!message || !message->text().contains(text))
      stop("the box \"" + box.windowTitle().toStdString() + "\" does not say \"" + text.toStdString() + "\"");
    click(button(buttonText, &box));
  });
}

void Journey::answerEveryOtherDialog(std::function<void(QDialog&)> answer)
{
  otherDialogs = std::move(answer);
}

void Journey::answer(QDialog& dialog)
{
  shown.push_back(describe(dialog));
  answering.emplace_back(&dialog);
  // A picture of a dialog that is not on the screen yet shows only what lies behind it, and the
  // user answers only what he sees.
  QPointer<QDialog> const shownDialog(&dialog);
  bool onTheScreen = false;
  try {
    onTheScreen = waitUntil(
      [&] { return shownDialog && shownDialog->windowHandle() && shownDialog->windowHandle()->isExposed(); }, kWaitLimit);
  } catch (Stopped const&) {
    // The journey stopped in another dialog meanwhile: this one is rejected unanswered.
    answering.pop_back();
    return;
  }
  if (!onTheScreen) {
    ADD_FAILURE() << "the dialog did not show on the screen: " << shown.back() << "; " << whatIsShown();
    step("dialog-not-shown");
    stoppedInADialog = true;
    answering.pop_back();
    return;
  }
  auto const taker = std::find_if(expected.begin(), expected.end(),
                                  [&](Expected const& e) { return dialog.windowTitle().startsWith(e.title); });
  if (taker == expected.end() && !otherDialogs) {
    ADD_FAILURE() << "an unexpected dialog: " << shown.back();
    step("unexpected-dialog");
    stoppedInADialog = true;
  } else {
    std::function<void(QDialog&)> take = otherDialogs;
    if (taker != expected.end()) {
      take = taker->answer;
      expected.erase(taker);
    }
    try {
      step(fileNameOf(dialog.windowTitle().toStdString()).toStdString());
      take(dialog);
    } catch (Stopped const&) {
      stoppedInADialog = true;
    } catch (std::exception const& error) {
      ADD_FAILURE() << "the answer to \"" << dialog.windowTitle().toStdString() << "\" threw: " << error.what();
      step("stopped");
      stoppedInADialog = true;
    }
  }
  answering.pop_back();
}

void Journey::watchForUnansweredDialogs()
{
  QWidget* const modal = QApplication::activeModalWidget();
  bool const beingAnswered =
    std::any_of(answering.begin(), answering.end(), [&](QPointer<QDialog> const& d) { return d == modal; });
  if (!modal || beingAnswered) {
    unanswered = nullptr;
    return;
  }
  if (unanswered != modal) {
    unanswered = modal;
    unansweredSince = std::chrono::steady_clock::now();
    return;
  }
  if (std::chrono::steady_clock::now() - unansweredSince < kUnansweredLimit)
    return;
  ADD_FAILURE() << "a modal " << modal->metaObject()->className() << " \"" << modal->windowTitle().toStdString()
                << "\" that no answer reaches (not run through ModalQuestion)";
  step("unanswered-dialog");
  stoppedInADialog = true;
  modal->close();
  unanswered = nullptr;
}

void Journey::goOnUnlessStopped()
{
  if (stoppedInADialog)
    throw Stopped{};
}

std::string Journey::screenshotFolder() const
{
  testing::TestInfo const* const test = testing::UnitTest::GetInstance()->current_test_info();
  std::string folder = JOURNEY_SCREENSHOT_FOLDER;
  if (char const* const from = std::getenv(kRunOnFrom))
    folder += "/" + fileNameOf(from).toStdString();
  return folder + "/" + fileNameOf(test ? test->name() : "journey").toStdString();
}

void Journey::step(std::string const& name)
{
  // The member's input waiting in the queue stays there: a step taken while the program takes
  // none leaves it to the program.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  QDir folder(QString::fromStdString(screenshotFolder()));
  folder.mkpath(QStringLiteral("."));
  QString const base = QStringLiteral("%1-%2").arg(++steps, 2, 10, QLatin1Char('0')).arg(fileNameOf(name));
  lastPicture = folder.filePath(base);
  QScreen* const screen = QApplication::primaryScreen();
  QImage const shown = screen ? screen->grabWindow(0).toImage() : QImage();
  if (screen && shown.isNull())
    ADD_FAILURE() << "the screen could not be grabbed at the step " << base.toStdString();
  else if (screen)
    EXPECT_TRUE(ScreenPicture::Save(shown, folder.filePath(base + QStringLiteral(".png"))))
      << "the picture of the step " << base.toStdString() << " could not be written";
  QWidget* front = QApplication::activeModalWidget();
  if (!front)
    front = QApplication::activePopupWidget();
  if (!front && QApplication::activeWindow() && !qobject_cast<QMainWindow*>(QApplication::activeWindow()))
    front = QApplication::activeWindow();
  if (front) {
    // Cut out of the screen's picture, as the member sees it; drawn again only where it is not
    // all on the screen.
    QRect const place(front->mapToGlobal(QPoint(0, 0)), front->size());
    QImage const alone = shown.rect().contains(place) ? shown.copy(place) : front->grab().toImage();
    EXPECT_TRUE(ScreenPicture::Save(alone, folder.filePath(base + QStringLiteral("-front.png"))));
  }
  for (QWidget const* window : QApplication::topLevelWidgets()) {
    for (std::string const& text : designerTextOn(*window))
      ADD_FAILURE() << "designer text on the screen at the step " << base.toStdString() << ": " << text;
    for (std::string const& button : iconButtonsWithoutTipOn(*window))
      ADD_FAILURE() << "a picture button without a tool tip at the step " << base.toStdString() << ": " << button;
  }
}

void Journey::stop(std::string const& why)
{
  ADD_FAILURE() << "the journey stopped: " << why << "; " << whatIsShown();
  step("stopped");
  QFile tree(lastPicture + QStringLiteral("-widgets.txt"));
  if (!tree.open(QIODevice::WriteOnly) || tree.write(QByteArray::fromStdString(widgetTree())) < 0)
    ADD_FAILURE() << "the widgets could not be written to " << tree.fileName().toStdString();
  throw Stopped{};
}

bool Journey::waitUntil(std::function<bool()> const& done, std::chrono::milliseconds limit)
{
  auto const deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    goOnUnlessStopped();
    if (done())
      return true;
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    QTest::qWait(20);
  }
}

void Journey::waitFor(std::function<bool()> const& done, std::string const& what, std::chrono::milliseconds limit)
{
  if (!waitUntil(done, limit))
    stop("waited in vain for " + what);
}

std::string Journey::withValue(std::string text, std::string const& key, std::string const& value)
{
  size_t const line = text.find("\n" + key);
  if (line == std::string::npos) {
    ADD_FAILURE() << "no line \"" << key << "\" in " << text;
    return text;
  }
  size_t const start = line + 1 + key.size();
  text.replace(start, text.find('\n', start) - start, value);
  return text;
}

std::string Journey::askService(std::string const& pathAndQuery, std::string const& putBody)
{
  int const connection = ::socket(AF_INET, SOCK_STREAM, 0);
  timeval const limit{static_cast<time_t>(kWaitLimit.count()), 0};
  ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    // With the member's name and password, as the program sends them.
    std::string const request = (putBody.empty() ? "GET " : "PUT ") + pathAndQuery +
                                (pathAndQuery.find('?') == std::string::npos ? "?" : "&") + "login=" + kMember +
                                "&password=" + password() + " HTTP/1.1\r\nHost: " + serviceAddress() +
                                "\r\nContent-Length: " + std::to_string(putBody.size()) +
                                "\r\nConnection: close\r\n\r\n" + putBody;
    if (::send(connection, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
      char buffer[4096];
      for (ssize_t got; (got = ::recv(connection, buffer, sizeof buffer, 0)) > 0;)
        answer.append(buffer, size_t(got));
    }
  }
  ::close(connection);
  size_t const body = answer.find("\r\n\r\n");
  return body == std::string::npos ? std::string() : answer.substr(body + 4);
}
