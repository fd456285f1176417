#pragma once
#include <QApplication>
#include <QPointer>

#include <string>
#include <vector>

class UntouchedFiles;

// The one QApplication of a widget test process (offscreen unless the environment chooses a
// platform), made on first use and kept to the end of the process.
void ensureWidgetApplication();

// Saves what the widget shows (QWidget::grab) as a PNG in screenshots/ of the build folder, named
// after the running test and `name`; returns the file's path. Every UI test saves each window and
// dialog it shows, so that they can be looked at.
std::string saveScreenshot(QWidget& widget, std::string const& name);

// A red 16×16 picture "red.png" and a FIFO "wait.png" in folder, both watched by untouched: the
// member's files that text from outside names, which the code under test must not read.
struct WatchedPictureAndFifo
{
  std::string picture;
  std::string fifo;
};
WatchedPictureAndFifo watchPictureAndFifo(UntouchedFiles& untouched, std::string const& folder);

// The keys that more than one thing of the window answers to, each as "<key>: <text>, <text>...":
// the actions of the window and of its shown widgets, of the menus of its menu bar and of the menus
// made for it (context menus, their submenus), its shortcuts and its buttons' keys. What lies on a
// hidden page (another tab) does not count, as the toolkit's shortcut map does not take it. Empty
// when every key has one action: the check over a window's menus.
std::vector<std::string> clashingShortcuts(QWidget& window);

// Deletes every top-level window of that class that a test left behind. Deleting one may delete
// others, so each is held by a guard first.
template <typename Window>
void deleteTopLevelWindows()
{
  std::vector<QPointer<Window>> windows;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* const window = qobject_cast<Window*>(top))
      windows.emplace_back(window);
  for (QPointer<Window> const& window : windows)
    delete window.data();
}
