// Preloaded (LD_PRELOAD) by StartupBench into the Qt program it measures. Once a main window of the
// program is shown and exposed with at least VESK_STARTUP_TABS pages in its tabs, it notes the moment
// ("shown"), then the moment it chooses File, Exit as the user would ("exit"), each as a line of the
// file VESK_STARTUP_RECORD with the monotonic clock in nanoseconds. The benchmark takes the start and
// the end of the process on the same clock. The same module ends Veskoffice and the bare Qt program,
// so both are measured up to the same moments.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Loaded into the measured program only: the programs it starts (gsettings, the storage server)
// run as they would without the benchmark.
[[maybe_unused]] bool const gPreloadDropped = [] {
  unsetenv("LD_PRELOAD");
  return true;
}();

void note(char const* moment)
{
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  char const* const record = std::getenv("VESK_STARTUP_RECORD");
  int const file = record ? open(record, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : -1;
  if (file < 0)
    return;
  std::string const line =
    std::string(moment) + " " + std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec) + "\n";
  if (write(file, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    std::perror("VESK_STARTUP_RECORD");
  close(file);
}

// The tabs of the main window's central widget: the widget itself, or a tab widget right inside it.
QTabWidget const* pagesOf(QMainWindow const& window)
{
  QWidget const* const central = window.centralWidget();
  if (auto const* tabs = qobject_cast<QTabWidget const*>(central))
    return tabs;
  return central ? central->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QMainWindow* shownMainWindow(int pages)
{
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* const main = qobject_cast<QMainWindow*>(widget);
    QWindow const* const window = widget->windowHandle();
    QTabWidget const* const tabs = main ? pagesOf(*main) : nullptr;
    if (main && main->isVisible() && window && window->isExposed() && tabs && tabs->count() >= pages)
      return main;
  }
  return nullptr;
}

// The "E&xit ..." item of the first menu (File).
QAction* exitItem(QMainWindow const& window)
{
  for (QAction* const menu : window.menuBar()->actions()) {
    if (!menu->menu())
      continue;
    for (QAction* const item : menu->menu()->actions())
      if (item->text().startsWith(QLatin1String("E&xit")))
        return item;
    return nullptr;
  }
  return nullptr;
}

void exitOnceShown()
{
  static int const pages = std::atoi(std::getenv("VESK_STARTUP_TABS") ? std::getenv("VESK_STARTUP_TABS") : "1");
  // Only from within the event loop: before it runs, an exit would be lost and the program would
  // go on running.
  if (QThread::currentThread()->loopLevel() > 0) {
    if (QMainWindow* const window = shownMainWindow(pages)) {
      note("shown");
      if (QAction* const exit = exitItem(*window)) {
        note("exit");
        exit->trigger();
      }
      return;
    }
  }
  QTimer::singleShot(1, qApp, &exitOnceShown);
}

void armExit()
{
  QTimer::singleShot(0, qApp, &exitOnceShown);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(armExit)
