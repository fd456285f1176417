#pragma once
// A top-level main window whose toolbars follow the member's choice of big buttons (a larger
// picture with the text under it, all of one width) or small ones (the picture alone).
#include <QMainWindow>

class QToolBar;

class VeskmainWindow : public QMainWindow
{
  Q_OBJECT

public:
  explicit VeskmainWindow(QWidget* parent = nullptr, char const* name = nullptr);
  ~VeskmainWindow() override;

  // A hook for the forms of derived windows.
  void init();
  // Applies the member's option "ShowBigToolbars" (on unless turned off) to the window's buttons
  // and makes the bar's buttons one width when they are big.
  void resizeToolbarButtons(QToolBar* toolbar);
  // The same for any main window.
  static void ResizeToolbarButtons(QMainWindow* window, QToolBar* toolbar);
  // Big or small buttons as the caller read the option.
  static void ResizeToolbarButtons(QMainWindow* window, QToolBar* toolbar, bool big);
};
