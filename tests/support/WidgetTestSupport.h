#pragma once
#include <string>

class QWidget;

// The one QApplication of a widget test process (offscreen unless the environment chooses a
// platform), made on first use and kept to the end of the process.
void ensureWidgetApplication();

// Saves what the widget shows (QWidget::grab) as a PNG in screenshots/ of the build folder, named
// after the running test and `name`; returns the file's path. Every UI test saves each window and
// dialog it shows, so that they can be looked at.
std::string saveScreenshot(QWidget& widget, std::string const& name);
