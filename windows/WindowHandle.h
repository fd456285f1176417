#pragma once
#include <QPointer>

#include <string>
#include <vector>

class HiddenWindow;
class QWindow;

// A top-level window as the window functions see it: a Qt window of this process, one of this process's
// hidden windows, or a window that another process of the user has marked (WindowMarker). A handle of a
// window of this process becomes null when the window is destroyed.
class WindowHandle
{
public:
  WindowHandle() = default;
  explicit WindowHandle(QWindow* window);
  explicit WindowHandle(HiddenWindow* window);
  // Another process's window, by its marker's id, its socket and its title.
  WindowHandle(std::string markerId, std::string server, std::string title);

  bool isNull() const;
  std::string title() const;
  // The object that takes this window's events in this process (a Qt window's widget, or the window
  // itself); null for another process's window.
  QObject* receiver() const;
  QWindow* window() const;
  HiddenWindow* hiddenWindow() const;
  // Another process's window: its marker's id and the local socket on which it takes data.
  std::string const& markerId() const { return m_markerId; }
  std::string const& server() const { return m_server; }

  bool operator==(WindowHandle const& other) const;

  // Every top-level window: this process's Qt windows, its hidden windows (oldest first), then the marked
  // windows of the user's other processes.
  static std::vector<WindowHandle> TopLevel();

private:
  // Kept as QObjects, so this header needs neither class complete.
  QPointer<QObject> m_window;
  QPointer<QObject> m_hidden;
  std::string m_markerId;
  std::string m_server;
  std::string m_title;
};
