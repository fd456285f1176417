/*
 * Keeps the timer as one start time in seconds for the whole process, with 0 for stopped, and
 * fills a dialog's range from it.
 */
#include "workflow/inbox/WorkTimer.h"

#include "controls/QtTimeEdit.h"
#include "utility/PTime.h"

#include <QRadioButton>
#include <QTimeEdit>

#include <cstdint>

namespace {

int64_t& startSeconds()
{
  static int64_t seconds = 0;
  return seconds;
}

} // namespace

bool WorkTimer::IsRunning()
{
  return startSeconds() != 0;
}

PTime WorkTimer::StartTime()
{
  PTime start;
  start.setUTC(startSeconds());
  return start;
}

void WorkTimer::Start()
{
  startSeconds() = PTime::Now();
}

void WorkTimer::Stop()
{
  startSeconds() = 0;
}

// While the timer is stopped, the widgets keep what the caller put there.
void WorkTimer::HandleStartTimeSet(QRadioButton* rangeRadio, QTimeEdit* start, QtTimeEdit* end)
{
  if (!IsRunning())
    return;
  // This emits no clicked signal, so slots bound to that do not run.
  rangeRadio->setChecked(true);
  start->setTime(TimeOfDay(StartTime()));
  end->keepSetToNow(true);
}

QTime WorkTimer::TimeOfDay(PTime const& time)
{
  return QTime(int(time.getHour()), int(time.getMinute()), int(time.getSecond()));
}
