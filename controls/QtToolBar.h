#pragma once
#include <QToolBar>

class QMainWindow;

// A tool bar of a main window, with one width for all its buttons.
class QtToolBar : public QToolBar
{
public:
  explicit QtToolBar(QMainWindow* mainWindow);
  ~QtToolBar() override;

  // Gives the tool button of every visible action of the bar the width of the widest label (with a
  // space before and after it, in the application's font), and 15 pixels more to a button with a
  // pop-up menu.
  static void MakeButtonsSameWidth(QToolBar* bar);
};
