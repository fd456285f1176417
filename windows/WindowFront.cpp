#include "windows/WindowFront.h"

#include <QWidget>
#include <QWindow>

void WindowFront::Bring(QWidget* window)
{
  if (!window)
    return;
  if (window->isMinimized())
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->raise();
  window->activateWindow();
}

void WindowFront::Bring(QWindow* window)
{
  if (!window)
    return;
  if (window->windowStates() & Qt::WindowMinimized)
    window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
  window->raise();
  window->requestActivate();
}
