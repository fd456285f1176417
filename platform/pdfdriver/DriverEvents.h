#pragma once
#include <cstdint>
#include <string>

// The driver's job events: the registered message "PDF Driver Event" posted to every hidden window
// of the class that the printer sends its messages to, carrying the event code. Posted through the
// application's event loop, so the windows take them in order on the GUI thread whatever thread
// the job ended on.
class DriverEvents
{
public:
  static constexpr char const* kMessageName = "PDF Driver Event";
  static constexpr uint32_t kJobBegins = 5;
  static constexpr uint32_t kJobComplete = 12;

  // Nothing for an empty class or without an application.
  static void Announce(std::string const& windowClass, uint32_t code);
  // A hidden window of that class exists in this process; GUI thread only.
  static bool HasWindowOf(std::string const& windowClass);
};
