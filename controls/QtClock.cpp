#include "controls/QtClock.h"

#include <optional>

namespace
{

std::optional<QDateTime>& clockOverride()
{
  static std::optional<QDateTime> moment;
  return moment;
}

} // namespace

QDateTime QtClock::Now()
{
  return clockOverride() ? *clockOverride() : QDateTime::currentDateTime();
}

QDate QtClock::Today()
{
  return Now().date();
}

void QtClock::SetOverride(QDateTime const& now)
{
  clockOverride() = now;
}

void QtClock::ClearOverride()
{
  clockOverride().reset();
}
