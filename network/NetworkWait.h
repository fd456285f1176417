#pragma once
#include <functional>

class QWidget;

// Keeps the program responsive while a window waits for the service: an exchange asked on the
// thread of the application's event loop runs on a thread of its own, while a local event loop
// runs every event of the program. Only the window whose request waits (the tab page, where the
// member works in a tab) is held: under a wait cursor, it takes none of his clicks and keys, so
// that it is not entered again in the middle of its own request (OK pressed a second time); he
// goes on in the other windows and tabs. On any other thread, and inside a database transaction of the calling thread
// (which the events' work would join), the exchange runs in place.
class NetworkWait
{
public:
  // Whether the calling thread runs the application's event loop.
  static bool OnEventLoopThread();
  // The widget that the member's last click or key went to; null when none, or it has gone.
  static QWidget* LastInputTarget();
  // Whether a request waits that holds the widget, one inside it or the one around it.
  static bool IsWaitingAt(QWidget const* widget);
  // Runs the exchange as said above; what it throws is thrown here.
  static void Run(std::function<void()> const& exchange);
};
