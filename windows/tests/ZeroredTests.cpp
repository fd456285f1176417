#include "windows/Zerored.h"

#include "tests/support/TestFolder.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"
#include "windows/CopyDataEvent.h"
#include "windows/Hermes.h"
#include "windows/HiddenWindow.h"
#include "windows/WindowMarker.h"
#include "windows/tests/GorstanTestSupport.h"

#include <QApplication>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace
{

std::string guardOf(char const* name)
{
  return std::string(name) + "_" + GetLoggedInUserName().getConst();
}

// Collects the data messages a hidden window receives.
struct Received
{
  std::vector<QByteArray> data;
  std::vector<quint32> tags;

  void listenTo(HiddenWindow& window)
  {
    QObject::connect(&window, &HiddenWindow::dataReceived, [this](quint32 tag, QByteArray bytes, QString) {
      tags.push_back(tag);
      data.push_back(bytes);
    });
  }
};

class ZeroredWindows : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ensureApplication();
    ZeroredW32::MpollIntervalMs = 1;
    ZeroredW32::MserviceCheckMs = 10;
  }
};

} // namespace

TEST(ZeroredGuard, HeldUntilTheHolderEndsAndFreedByACrash)
{
  HelperProcess holder({"guard-hold", "Restart"});
  ASSERT_EQ(holder.readLine(), "taken");
  // A restarted copy asks again and again while the old one runs.
  EXPECT_FALSE(ZeroredW32::Uniquify("Restart", false, nullptr));
  EXPECT_FALSE(ZeroredW32::Uniquify("Restart", false, nullptr));
  EXPECT_TRUE(ZeroredW32::Uniquify("Restart2", false, nullptr));
  holder.closeInput();
  EXPECT_EQ(holder.wait(), 0);
  EXPECT_TRUE(ZeroredW32::Uniquify("Restart", false, nullptr));
  // Held by this copy now: a second request in the same copy is refused too.
  EXPECT_FALSE(Zerored::Uniquify("Restart"));

  HelperProcess crashing({"guard-hold", "Crash"});
  ASSERT_EQ(crashing.readLine(), "taken");
  EXPECT_FALSE(ZeroredW32::Uniquify("Crash", false, nullptr));
  crashing.kill();
  EXPECT_TRUE(ZeroredW32::Uniquify("Crash", false, nullptr));
}

TEST(ZeroredGuard, NamesThatWouldLeaveTheRuntimeFolderStayInIt)
{
  EXPECT_TRUE(ZeroredW32::Uniquify("../../escape", false, nullptr));
  EXPECT_FALSE(ZeroredW32::Uniquify("../../escape", false, nullptr));
  EXPECT_FALSE(WindowMarker::folder().empty());
  std::string runtime = std::getenv("XDG_RUNTIME_DIR");
  EXPECT_NE(::access((runtime + "/..%2F..%2Fescape_" + GetLoggedInUserName().getConst()).c_str(), F_OK), 0);
  EXPECT_EQ(::access((runtime + "/%2E.%2F..%2Fescape_" + GetLoggedInUserName().getConst()).c_str(), F_OK), 0);
}

TEST_F(ZeroredWindows, SecondCopySeesTheGuardAndHandsItsTextToTheFirst)
{
  ASSERT_TRUE(ZeroredW32::Uniquify("HandOff", false, nullptr));
  HiddenWindow window("VeskTestWindow", "Hand-off target");
  ASSERT_TRUE(window.isValid());
  Received received;
  received.listenTo(window);

  HelperProcess second({"guard-send", "HandOff", "Hand-off", "--open file.imx"});
  EXPECT_EQ(second.wait(true), 0);
  ASSERT_EQ(received.data.size(), 1u);
  EXPECT_EQ(received.data[0], QByteArray("--open file.imx", 16));
  EXPECT_EQ(received.tags[0], Hermes::kCopyDataTag);
}

TEST_F(ZeroredWindows, WaitForDemiseOf)
{
  EXPECT_TRUE(ZeroredW32::WaitForDemiseOf("NobodyHoldsThis", ZeroredW32::kInfinite));

  // The migration program holds its guard by the name both sides use.
  HelperProcess migration({"guard-hold", "DavaruDuz"});
  ASSERT_EQ(migration.readLine(), "taken");
  EXPECT_FALSE(ZeroredW32::WaitForDemiseOf("DavaruDuz", 100));
  migration.closeInput();
  EXPECT_TRUE(ZeroredW32::WaitForDemiseOf("DavaruDuz", ZeroredW32::kInfinite));
  EXPECT_EQ(migration.wait(), 0);
  // Taken by a copy that then crashed: gone as well.
  HelperProcess crashing({"guard-hold", "DavaruDuz"});
  ASSERT_EQ(crashing.readLine(), "taken");
  EXPECT_FALSE(ZeroredW32::WaitForDemiseOf("DavaruDuz", 0));
  crashing.kill();
  EXPECT_TRUE(ZeroredW32::WaitForDemiseOf("DavaruDuz", ZeroredW32::kInfinite));
}

TEST_F(ZeroredWindows, FindWindowByTheBeginningOfItsTitle)
{
  HiddenWindow alpha("C", "Alpha one");
  HiddenWindow beta("C", "Beta");
  EXPECT_EQ(ZeroredW32::FindWindowA("Beta").hiddenWindow(), &beta);
  EXPECT_EQ(ZeroredW32::FindWindowA("Alpha").hiddenWindow(), &alpha);
  EXPECT_TRUE(ZeroredW32::FindWindowA("alpha").isNull());
  EXPECT_FALSE(ZeroredW32::FindWindowA("").isNull());

  HelperProcess other({"window", "Remote", "Remote window"});
  ASSERT_EQ(other.readLine(), "ready");
  WindowHandle remote = ZeroredW32::FindWindowA("Remote w");
  ASSERT_FALSE(remote.isNull());
  EXPECT_EQ(remote.receiver(), nullptr);
  EXPECT_EQ(remote.title(), "Remote window");
  // A copy that crashed leaves no window behind.
  other.kill();
  EXPECT_TRUE(ZeroredW32::FindWindowA("Remote w").isNull());
}

TEST_F(ZeroredWindows, WaitingForWindowsWithTheDatabasesTitle)
{
  // One window of that exact title ends the wait in the second pass; other letter case does not count.
  ZeroredW32::MpollIntervalMs = 50;
  HiddenWindow database("C", "Vesk DB");
  HiddenWindow otherCase("C", "vesk db");
  auto start = std::chrono::steady_clock::now();
  ZeroredW32 local;
  local.waitForMultipleClients("Vesk DB");
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));

  ZeroredW32::MpollIntervalMs = 1;
  HelperProcess other({"window", "Remote", "Remote DB"});
  ASSERT_EQ(other.readLine(), "ready");
  ZeroredW32 remote;
  remote.waitForMultipleClients("Remote DB");
  other.closeInput();
  EXPECT_EQ(other.wait(), 0);
}

TEST_F(ZeroredWindows, SightingsAccumulateAndNeverReset)
{
  ZeroredW32 wait;
  EXPECT_FALSE(wait.isMultipleClient("x"));
  EXPECT_FALSE(wait.isMultipleClient(""));
  EXPECT_TRUE(wait.isMultipleClient(""));
  EXPECT_TRUE(wait.isMultipleClient("y"));
}

TEST_F(ZeroredWindows, ServiceWindowLivesWhileClientsDo)
{
  ZeroredW32 none;
  EXPECT_FALSE(none.isClient("anything"));

  XStringList clients("Client", "Helper");
  ZeroredW32 service;
  auto* client = new HiddenWindow("C", "Client A");
  bool serviceWindowSeen = false;
  QTimer::singleShot(30, [&] {
    WindowHandle found = ZeroredW32::FindWindowA("Local Vesk DB");
    serviceWindowSeen = service.isWnd(found) && found.hiddenWindow()->className() == "ZeroredW32Varsket";
    delete client;
  });
  EXPECT_EQ(service.serviceClients(&clients), 0);
  EXPECT_TRUE(serviceWindowSeen);
  EXPECT_TRUE(ZeroredW32::FindWindowA("Local Vesk DB").isNull());
  EXPECT_TRUE(service.isClient("Client A"));
  EXPECT_FALSE(service.isClient("client A"));

  // An empty entry matches every title, the service window's own included, until it is taken away.
  XStringList everything("");
  ZeroredW32 all;
  bool matchedAny = false;
  QTimer::singleShot(30, [&] {
    matchedAny = all.isClient("any title");
    everything.clear();
  });
  EXPECT_EQ(all.serviceClients(&everything), 0);
  EXPECT_TRUE(matchedAny);
}

TEST_F(ZeroredWindows, HermesDeliversToWindowsAndThreads)
{
  HiddenWindow window("C", "Target");
  Received received;
  received.listenTo(window);
  Hermes::PostStringMessage(WindowHandle(&window), WindowHandle(), "");
  Hermes::PostDataMessage(WindowHandle(&window), WindowHandle(), "a\0b", 3);
  ASSERT_EQ(received.data.size(), 2u);
  EXPECT_EQ(received.data[0], QByteArray(1, '\0'));
  EXPECT_EQ(received.data[1], QByteArray("a\0b", 3));

  // A thread's message waits in its event queue and owns its bytes until it is read there.
  QThread thread;
  struct Catcher : QObject
  {
    QByteArray got;
    Qt::HANDLE on = nullptr;
    bool event(QEvent* event) override
    {
      if (event->type() != CopyDataEvent::Type())
        return QObject::event(event);
      got = static_cast<CopyDataEvent*>(event)->data();
      on = QThread::currentThreadId();
      QThread::currentThread()->quit();
      return true;
    }
  } catcher;
  catcher.moveToThread(&thread);
  {
    std::string text = "to the thread";
    Hermes::PostThreadStringMessage(&catcher, text.c_str());
    text.assign(text.size(), 'x');
  }
  thread.start();
  ASSERT_TRUE(thread.wait(30000));
  EXPECT_EQ(catcher.got, QByteArray("to the thread", 14));
  EXPECT_NE(catcher.on, QThread::currentThreadId());
}

TEST_F(ZeroredWindows, GuardBringsTheMarkedWindowToTheFront)
{
  ASSERT_TRUE(Zerored::Uniquify("Front"));
  QWidget window;
  window.setWindowTitle("Main");
  window.setProperty(guardOf("Front").c_str(), true);
  window.showMinimized();
  ASSERT_TRUE(window.isMinimized());
  EXPECT_FALSE(Zerored::Uniquify("Front"));
  EXPECT_FALSE(window.isMinimized());
}

// A socket path at the limit and one byte past it: each window listens, the longer one in the
// short folder.
TEST_F(ZeroredWindows, AWindowListensWhateverTheLengthOfItsSocketPathInTheRuntimeFolder)
{
  std::string const runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string const base = TestFolder::make("runtime");
  std::unique_ptr<HiddenWindow> const probe(ZeroredW32::CreateHiddenWindow("C", "Probe"));
  ASSERT_TRUE(probe) << HiddenWindow::LastFailure();
  // The socket's path beyond the runtime folder.
  size_t const beyond = probe->server().size() - runtime.size();
  std::string const shortFolder = "/tmp/vesk-" + std::to_string(::getuid()) + "/";
  for (size_t const length : {size_t(106), size_t(107), size_t(108)}) {
    std::string const folder = base + "/" + std::string(length - beyond - base.size() - 1, 'r');
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0) << length;
    ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
    std::unique_ptr<HiddenWindow> const window(ZeroredW32::CreateHiddenWindow("C", "At the limit"));
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    ASSERT_TRUE(window) << length << ": " << HiddenWindow::LastFailure();
    EXPECT_EQ(window->server().rfind(length <= 106 ? folder + "/" : shortFolder, 0), 0u) << window->server();
    QLocalSocket peer;
    peer.connectToServer(QString::fromStdString(window->server()));
    EXPECT_TRUE(peer.waitForConnected(30000)) << length << ": " << peer.errorString().toStdString();
  }
}

TEST_F(ZeroredWindows, AWindowOfADeepRuntimeFolderTakesItsSocketInAShortFolderOfTheUsersOwn)
{
  std::string const runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string const deep = TestFolder::make(std::string(120, 'r'));
  ::setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
  std::unique_ptr<HiddenWindow> window(ZeroredW32::CreateHiddenWindow("C", "Deep"));
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  ASSERT_TRUE(window) << HiddenWindow::LastFailure();
  std::string const shortFolder = "/tmp/vesk-" + std::to_string(::getuid()) + "/";
  EXPECT_EQ(window->server().rfind(shortFolder, 0), 0u) << window->server();
  EXPECT_LT(window->server().size(), 108u);
  QLocalSocket peer;
  peer.connectToServer(QString::fromStdString(window->server()));
  EXPECT_TRUE(peer.waitForConnected(30000)) << peer.errorString().toStdString();
}

// The short folder's name taken, by a link, a file or the user's own folder open to others: the
// socket goes to the user's own folder made private, or to a private folder of its own, which the
// next window finds again; where none can be made, the failure names the folder and why.
TEST_F(ZeroredWindows, ATakenShortFolderGivesWayToAPrivateOneOfTheUsersOwn)
{
  std::string const runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string const deep = TestFolder::make(std::string(120, 'd'));
  std::string const elsewhere = TestFolder::make("elsewhere");
  std::string const uid = std::to_string(::getuid());
  // A short base of the test's own: the real /tmp/vesk-<uid> serves the user's other programs.
  char base[] = "/tmp/vesk-test-XXXXXX";
  ASSERT_NE(::mkdtemp(base), nullptr);
  std::string const taken = std::string(base) + "/vesk-" + uid;
  HiddenWindow::MshortFolderBase = base;
  ::setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
  // The folder of a window's socket.
  auto const socketFolderOf = [](HiddenWindow const& window) {
    return window.server().substr(0, window.server().rfind('/'));
  };
  auto const modeOf = [](std::string const& path) {
    struct stat status{};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0u;
  };
  struct Case
  {
    char const* what;
    std::function<void()> take;
    bool ownFolder;
  };
  for (Case const& c : std::vector<Case>{
         {"a link", [&] { ASSERT_EQ(::symlink(elsewhere.c_str(), taken.c_str()), 0); }, false},
         {"a file", [&] { TestFolder::writeFile(taken, "taken"); }, false},
         {"the user's own folder open to others", [&] { ASSERT_EQ(::mkdir(taken.c_str(), 0755), 0); ::chmod(taken.c_str(), 0755); },
          true},
       }) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(deep + "/VeskWindows");
    c.take();
    std::unique_ptr<HiddenWindow> window(ZeroredW32::CreateHiddenWindow("C", "Taken"));
    ASSERT_TRUE(window) << HiddenWindow::LastFailure();
    std::string const folder = socketFolderOf(*window);
    if (c.ownFolder)
      EXPECT_EQ(folder, taken);
    else
      EXPECT_EQ(folder.rfind(taken + "-", 0), 0u) << folder;
    EXPECT_EQ(modeOf(folder), 0700u) << folder;
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere)) << "nothing went where the link leads";
    std::unique_ptr<HiddenWindow> next(ZeroredW32::CreateHiddenWindow("C", "Next"));
    ASSERT_TRUE(next) << HiddenWindow::LastFailure();
    EXPECT_EQ(socketFolderOf(*next), folder) << "the next window finds the same folder";
    QLocalSocket peer;
    peer.connectToServer(QString::fromStdString(next->server()));
    EXPECT_TRUE(peer.waitForConnected(30000)) << peer.errorString().toStdString();
    window.reset();
    next.reset();
    for (auto const& entry : std::filesystem::directory_iterator(base))
      std::filesystem::remove_all(entry.path());
  }

  HiddenWindow::MshortFolderBase = std::string(base) + "/missing";
  std::unique_ptr<HiddenWindow> none(ZeroredW32::CreateHiddenWindow("C", "None"));
  EXPECT_FALSE(none);
  EXPECT_NE(HiddenWindow::LastFailure().find("the folder \"" + std::string(base) + "/missing/vesk-" + uid + "\""),
            std::string::npos)
    << HiddenWindow::LastFailure();
  EXPECT_NE(HiddenWindow::LastFailure().find(std::strerror(ENOENT)), std::string::npos) << HiddenWindow::LastFailure();
  HiddenWindow::MshortFolderBase = "/tmp";
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  std::filesystem::remove_all(base);
}
