#pragma once
class QWidget;
class QWindow;

// Brings a shown window to the front in the state it is in: back from the task bar to its maximized
// or normal size when minimized, then raised and activated. A maximized window stays maximized; a
// hidden one stays hidden (some receivers of a later copy's hand-over are never to be seen).
class WindowFront
{
public:
  static void Bring(QWidget* window);
  static void Bring(QWindow* window);
};
