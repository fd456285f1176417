#pragma once
#include <QApplication>
#include <QPointer>

#include <string>
#include <vector>

// The one QApplication of a widget test process (offscreen unless the environment chooses a
// platform), made on first use and kept to the end of the process.
void ensureWidgetApplication();

// Saves what the widget shows (QWidget::grab) as a PNG in screenshots/ of the build folder, named
// after the running test and `name`; returns the file's path. Every UI test saves each window and
// dialog it shows, so that they can be looked at.
std::string saveScreenshot(QWidget& widget, std::string const& name);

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
