#pragma once
// Mouse clicks and keys sent to the program's windows through the X server, as a mouse and a
// keyboard send them: they wait in the program's queue of input as real ones do (a program that
// takes no input while it waits for the service takes them once it takes input again), unlike
// events handed straight to a widget.
#include <QPoint>
#include <QString>

class QWidget;

class DesktopInput
{
public:
  // A left click at that point of the widget.
  static void click(QWidget& widget, QPoint point);
  // Presses and releases the key of each character (lower-case letters, digits, blanks) in the
  // window, whose focus widget takes them when the window is the active one; false when the
  // keyboard has no key for one of them (nothing is sent then).
  static bool type(QWidget& window, QString const& text);
  // The close that a click on the close button of the window's title bar asks for: the window
  // manager's WM_DELETE_WINDOW, which the window may take or refuse as it takes the user's.
  static void close(QWidget& window);
};
