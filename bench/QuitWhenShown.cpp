// Preloaded (LD_PRELOAD) by StartupBench into the Qt program it measures: ends the program's event
// loop as soon as a main window of it is shown and exposed, so that one run of the program is its
// start, its main window shown and its quit. The same module ends Veskoffice and the bare Qt program,
// so both are measured up to the same moment.
#include <QApplication>
#include <QMainWindow>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cstdlib>

namespace
{
// Loaded into the measured program only: the programs it starts (gsettings, the storage server)
// run as they would without the benchmark.
[[maybe_unused]] bool const gPreloadDropped = [] {
  unsetenv("LD_PRELOAD");
  return true;
}();

bool mainWindowShown()
{
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    QWindow const* window = widget->windowHandle();
    if (qobject_cast<QMainWindow*>(widget) && widget->isVisible() && window && window->isExposed())
      return true;
  }
  return false;
}

void quitOnceShown()
{
  // Only from within the event loop: before it runs, an exit would be lost and the program would
  // go on running.
  if (QThread::currentThread()->loopLevel() > 0 && mainWindowShown()) {
    QCoreApplication::exit(0);
    return;
  }
  QTimer::singleShot(1, qApp, &quitOnceShown);
}

void armQuitter()
{
  QTimer::singleShot(0, qApp, &quitOnceShown);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(armQuitter)
