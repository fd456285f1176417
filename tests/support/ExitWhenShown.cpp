// Preloaded (LD_PRELOAD) by StartupBench into the Qt program it measures, and by the package test
// into the installed program. Once a main window of the program is shown and exposed with at least
// VESK_STARTUP_TABS pages in its tabs, it notes the moment ("shown"), then the moment it chooses
// File, Exit as the user would ("exit"), each as a line of the file VESK_STARTUP_RECORD with the
// monotonic clock in nanoseconds. The benchmark takes the start and the end of the process on the
// same clock. The same module ends Veskoffice and the bare Qt program, so both are measured up to
// the same moments.
//
// With VESK_STARTUP_STAY_MS=<n>, the program is left alone that long once shown before File, Exit
// (RestBench measures it at rest meanwhile).
//
// With VESK_STARTUP_ASSISTANTS=1, before File, Exit it opens the personal assistants' chooser with
// "Start Personal Assistant" (Ctrl+Shift+W), which loads every assistant, and notes the chooser's
// tabs as the line "assistants <tab>;<tab>...", then closes it.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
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

void writeLine(std::string const& line)
{
  char const* const record = std::getenv("VESK_STARTUP_RECORD");
  int const file = record ? open(record, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600) : -1;
  if (file < 0)
    return;
  if (write(file, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    std::perror("VESK_STARTUP_RECORD");
  close(file);
}

void note(char const* moment)
{
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  writeLine(std::string(moment) + " " + std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec) + "\n");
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

// The window's enabled "Start Personal Assistant" action, on whichever tab's tool bar it is.
QAction* assistantAction(QMainWindow const& window)
{
  for (QAction* const action : window.findChildren<QAction*>())
    if (action->shortcut() == QKeySequence(QStringLiteral("Ctrl+Shift+W")) && action->isEnabled())
      return action;
  return nullptr;
}

QWidget* shownChooser()
{
  for (QWidget* const widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && widget->windowTitle() == QLatin1String("Personal Assistants"))
      return widget;
  return nullptr;
}

// Opens the chooser, once; true when its tabs are noted and it is closed again.
bool assistantsNoted(QMainWindow const& window)
{
  static bool opened = false;
  if (!opened) {
    if (QAction* const action = assistantAction(window)) {
      action->trigger();
      opened = true;
    }
    return false;
  }
  QWidget* const chooser = shownChooser();
  if (!chooser)
    return false;
  std::string tabs;
  for (QTabWidget const* const pages : chooser->findChildren<QTabWidget*>())
    for (int i = 0; i < pages->count(); ++i)
      tabs += (tabs.empty() ? "" : ";") + pages->tabText(i).toStdString();
  writeLine("assistants " + tabs + "\n");
  chooser->close();
  return true;
}

void exitOnceShown()
{
  static int const pages = std::atoi(std::getenv("VESK_STARTUP_TABS") ? std::getenv("VESK_STARTUP_TABS") : "1");
  static bool assistants = std::getenv("VESK_STARTUP_ASSISTANTS") != nullptr;
  static bool shown = false;
  // Only from within the event loop: before it runs, an exit would be lost and the program would
  // go on running.
  if (QThread::currentThread()->loopLevel() > 0) {
    if (QMainWindow* const window = shownMainWindow(pages)) {
      if (!shown) {
        note("shown");
        shown = true;
        if (int const stay = std::atoi(std::getenv("VESK_STARTUP_STAY_MS") ? std::getenv("VESK_STARTUP_STAY_MS") : "0");
            stay > 0) {
          QTimer::singleShot(stay, qApp, &exitOnceShown);
          return;
        }
      }
      if (assistants && !assistantsNoted(*window)) {
        QTimer::singleShot(10, qApp, &exitOnceShown);
        return;
      }
      assistants = false;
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
