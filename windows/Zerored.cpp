#include "windows/Zerored.h"

#include "utility/KeeperLock.h"
#include "utility/Stringer.h"
#include "utility/XProcess.h"
#include "utility/XStringList.h"
#include "windows/DesktopFolders.h"
#include "windows/HiddenWindow.h"
#include "windows/WindowFront.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

uint32_t ZeroredW32::MpollIntervalMs = 1000;
uint32_t ZeroredW32::MserviceCheckMs = 5000;

namespace
{

constexpr size_t kTitleLimit = 259;

// The lock file of a guard: the guard's name, URL-escaped so that no "/" or leading "." makes it leave the
// runtime folder.
std::string guardFile(char const* name)
{
  std::string folder = DesktopFolders::runtimeFolder();
  if (folder.empty())
    return {};
  XString safe(name ? name : "");
  Stringer::MakeURLsafe(safe);
  Stringer::Replace(safe, "/", "%2F");
  std::string file = safe.getConst();
  if (file.empty())
    return {};
  if (file[0] == '.')
    file = "%2E" + file.substr(1);
  return folder + "/" + file;
}

// The guard name of a name: the name, "_" and the user's name, so that every user has guards of his own.
// Holders (Uniquify) and waiters (WaitForDemiseOf) both go by it.
XString guardNameOf(char const* name)
{
  XString guardName(name ? name : "");
  guardName << "_" << GetLoggedInUserName().getConst();
  return guardName;
}

// The guards this process holds stay locked until it ends.
void keepForLife(std::unique_ptr<KeeperLock> guard)
{
  static std::mutex lock;
  static std::vector<std::unique_ptr<KeeperLock>> held;
  std::lock_guard<std::mutex> holding(lock);
  held.push_back(std::move(guard));
}

std::string titleStart(WindowHandle const& window)
{
  std::string title = window.title();
  if (title.size() > kTitleLimit)
    title.resize(kTitleLimit);
  return title;
}

void bringToFront(QObject* receiver, QWindow* window)
{
  if (auto* widget = qobject_cast<QWidget*>(receiver))
    WindowFront::Bring(widget);
  else
    WindowFront::Bring(window);
}

} // namespace

bool Zerored::Uniquify(char const* name)
{
  return ZeroredW32::Uniquify(name, true, nullptr);
}

ZeroredW32::ZeroredW32() = default;

ZeroredW32::~ZeroredW32() = default;

bool ZeroredW32::Uniquify(char const* name, bool bringToFront, WindowHandle*)
{
  XString const guardName = guardNameOf(name);
  std::string path = guardFile(guardName);
  if (path.empty())
    return true; // a guard that cannot be made does not keep this copy from running
  std::unique_ptr<KeeperLock> guard;
  std::string holder;
  if (KeeperLock::Take(path, std::string(), guard, holder) == KeeperLock::Outcome::taken) {
    if (guard)
      keepForLife(std::move(guard));
    return true;
  }
  if (bringToFront)
    for (WindowHandle const& window : WindowHandle::TopLevel()) {
      QObject* receiver = window.receiver();
      bool marked = (receiver && receiver->property(guardName).isValid()) ||
                    (window.window() && window.window()->property(guardName).isValid());
      if (marked) {
        ::bringToFront(receiver, window.window());
        break;
      }
    }
  return false;
}

HiddenWindow* ZeroredW32::CreateHiddenWindow(char const* className, char const* title)
{
  auto* window = new HiddenWindow(className ? className : "", title ? title : "");
  if (window->isValid())
    return window;
  delete window;
  return nullptr;
}

WindowHandle ZeroredW32::FindWindowA(char const* titleBeginning)
{
  std::string beginning = titleBeginning ? titleBeginning : "";
  for (WindowHandle const& window : WindowHandle::TopLevel())
    if (titleStart(window).compare(0, beginning.size(), beginning) == 0)
      return window;
  return {};
}

bool ZeroredW32::WaitForDemiseOf(char const* mutexName, uint32_t timeoutMs)
{
  std::string path = guardFile(guardNameOf(mutexName));
  int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0)
    return true; // no such guard was ever taken
  auto start = std::chrono::steady_clock::now();
  bool gone = false;
  for (;;) {
    // A lock that cannot be waited on counts as gone, as a failed wait does on Windows.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || (errno != EWOULDBLOCK && errno != EINTR)) {
      gone = true;
      break;
    }
    auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (timeoutMs != kInfinite && waited.count() >= timeoutMs)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Gaining the lock only proves that the holder has gone; it is not kept.
  ::close(fd);
  return gone;
}

int ZeroredW32::serviceClients(XStringList* clients)
{
  m_clients = clients;
  if (!QCoreApplication::instance())
    return -1;
  std::unique_ptr<HiddenWindow> window(CreateHiddenWindow("ZeroredW32Varsket", "Local Vesk DB"));
  if (!window)
    return -1;
  m_serviceWindow = WindowHandle(window.get());
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [&] {
    for (WindowHandle const& each : WindowHandle::TopLevel())
      if (isClient(titleStart(each).c_str()))
        return;
    check.stop();
    window.reset();
    loop.quit();
  });
  check.start(static_cast<int>(MserviceCheckMs));
  int code = loop.exec();
  m_serviceWindow = WindowHandle();
  return code;
}

void ZeroredW32::waitForMultipleClients(char const* title)
{
  m_title = title ? title : "";
  bool finished = false;
  while (!finished) {
    for (WindowHandle const& window : WindowHandle::TopLevel())
      if (isMultipleClient(titleStart(window).c_str())) {
        finished = true;
        break;
      }
    std::this_thread::sleep_for(std::chrono::milliseconds(MpollIntervalMs));
  }
}

bool ZeroredW32::isClient(char const* title) const
{
  if (!m_clients)
    return false;
  XString text(title ? title : "");
  MeatIter at = m_clients->getFirstHook();
  while (!at.isNull())
    if (text.startsWith(m_clients->getNext(at)))
      return true;
  return false;
}

bool ZeroredW32::isMultipleClient(char const* title)
{
  if (title && m_title == title)
    ++m_sightings;
  return m_sightings >= 2;
}

bool ZeroredW32::isWnd(WindowHandle const& window) const
{
  return !m_serviceWindow.isNull() && window == m_serviceWindow;
}
