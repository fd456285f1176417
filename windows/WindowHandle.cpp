#include "windows/WindowHandle.h"

#include "windows/HiddenWindow.h"
#include "windows/WindowMarker.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

WindowHandle::WindowHandle(QWindow* window)
  : m_window(window)
{
}

WindowHandle::WindowHandle(HiddenWindow* window)
  : m_hidden(window)
{
}

WindowHandle::WindowHandle(std::string markerId, std::string server, std::string title)
  : m_markerId(std::move(markerId)), m_server(std::move(server)), m_title(std::move(title))
{
}

QWindow* WindowHandle::window() const
{
  return static_cast<QWindow*>(m_window.data());
}

HiddenWindow* WindowHandle::hiddenWindow() const
{
  return static_cast<HiddenWindow*>(m_hidden.data());
}

bool WindowHandle::isNull() const
{
  return !m_window && !m_hidden && m_markerId.empty();
}

std::string WindowHandle::title() const
{
  if (m_window)
    return window()->title().toStdString();
  if (m_hidden)
    return hiddenWindow()->title();
  return m_title;
}

QObject* WindowHandle::receiver() const
{
  if (m_hidden)
    return m_hidden.data();
  if (!m_window)
    return nullptr;
  if (qobject_cast<QApplication*>(QCoreApplication::instance()))
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->windowHandle() == window())
        return widget;
  return m_window.data();
}

bool WindowHandle::operator==(WindowHandle const& other) const
{
  return m_window == other.m_window && m_hidden == other.m_hidden && m_markerId == other.m_markerId;
}

std::vector<WindowHandle> WindowHandle::TopLevel()
{
  std::vector<WindowHandle> windows;
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    for (QWindow* window : QGuiApplication::topLevelWindows())
      windows.emplace_back(window);
  for (HiddenWindow* hidden : HiddenWindow::All())
    windows.emplace_back(hidden);
  for (WindowMarker::Entry const& entry : WindowMarker::othersWindows())
    windows.emplace_back(entry.id, entry.server, entry.title);
  return windows;
}
