#pragma once
// The custom events of the main window, posted to it from any thread.
#include "utility/XString.h"

#include <QEvent>

#include <memory>

namespace AgentDlgEvent
{
enum Type
{
  kShowError = 1000,           // a QtErrorEvent to show
  kConnectionLost = 1001,      // the post office took the session elsewhere
  kRemoteCommandLine = 1002,   // a RemoteCommandLineEvent
  kRestart = 1003,
  kStatusNote = 1004,          // a StatusNoteEvent
  kShutdown = 1005,
  kConnectStatusChanged = 1006,
  kRefreshStatusBar = 1007,
  kRefreshTrayIcon = 1008,
  kLoginRefused = 1009,        // the service refused the member's password
  kConnectionRefused = 1010,   // a ConnectionRefusedEvent
  kServiceReached = 1011,      // a request reached the service after a refusal
  kActivityStarted = 1012,     // a request began while the activity bar stood still
  kChangeRefused = 1013        // a QtErrorEvent: the service refused a change the outbox sent
};
} // namespace AgentDlgEvent

// Event 1010: what refused the connection to the service, as the log says it.
class ConnectionRefusedEvent : public QEvent
{
public:
  explicit ConnectionRefusedEvent(char const* reason)
    : QEvent(QEvent::Type(AgentDlgEvent::kConnectionRefused)), reason(QString::fromUtf8(reason))
  {
  }

  QString const reason;
};

// Event 1002: a command line that a later copy handed over (or the window's own), on its way from
// the watcher's task to the window. The event owns the text until the window takes it, so that an event that is never
// delivered leaks nothing.
class RemoteCommandLineEvent : public QEvent
{
public:
  // A null line: the event carries no data.
  explicit RemoteCommandLineEvent(XString* line);
  ~RemoteCommandLineEvent() override;

  std::unique_ptr<XString> takeLine() { return std::move(line); }

private:
  std::unique_ptr<XString> line;
};
