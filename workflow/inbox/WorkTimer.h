#pragma once
// The member's work timer: started by the inbox's start-work command, it gives the status and
// time-spent dialogs the range they preselect (from the timer's start to now) and restarts after
// each of their successful OKs. One per process, on the GUI thread; stopped until started.
#include <QTime>

class PTime;
class QRadioButton;
class QTimeEdit;
class QtTimeEdit;

class WorkTimer
{
public:
  static bool IsRunning();
  // The time it started; the zero time while it is stopped.
  static PTime StartTime();
  // Starts it, or starts it again, at the current time.
  static void Start();
  static void Stop();
  // While it runs: the range button checked and the range from its start to now, its end
  // following the clock.
  static void HandleStartTimeSet(QRadioButton* rangeRadio, QTimeEdit* start, QtTimeEdit* end);
  // A time's local time of day, as the time fields show it.
  static QTime TimeOfDay(PTime const& time);
};
