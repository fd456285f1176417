#pragma once
#include <QDate>
#include <QDateTime>

// "Today" and "now" of the controls: the system clock in local time, or a moment that tests set so
// that nothing they check depends on the day or the hour they run at. Read on the GUI thread.
class QtClock
{
public:
  // The current local date and time (to the millisecond), or the moment set with SetOverride.
  static QDateTime Now();
  static QDate Today();
  // Makes Now() give this moment until ClearOverride (for tests).
  static void SetOverride(QDateTime const& now);
  static void ClearOverride();
};
