#include "controls/HolidayYear.h"

#include <QDate>

namespace
{

// Easter Sunday of a full year as month (1-based) and day: the Gregorian computus from 1583, the
// Julian one before.
void easterSunday(int year, int& month, int& day)
{
  if (year >= 1583)
  {
    int const a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    int const f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    int const i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    int const m = (a + 11 * h + 22 * l) / 451;
    month = (h + l - 7 * m + 114) / 31;
    day = (h + l - 7 * m + 114) % 31 + 1;
    return;
  }
  int const a = year % 4, b = year % 7, c = year % 19;
  int const d = (19 * c + 15) % 30, e = (2 * a + 4 * b - d + 34) % 7;
  month = (d + e + 114) / 31;
  day = (d + e + 114) % 31 + 1;
}

constexpr uint32_t kWeekdayMask = 0x0F;
constexpr int kTypeShift = 4;
constexpr uint32_t kTypeMask = 0xF0;

} // namespace

HolidayYear::HolidayYear(int year)
  : m_year(year > 1900 ? year - 1900 : year)
  , m_daysInMonth{}
  , m_flags{}
  , m_numbers{}
{
  int const fullYear = m_year + 1900;
  for (int month = 0; month < 12; ++month)
  {
    QDate const first(fullYear, month + 1, 1);
    m_daysInMonth[month] = first.daysInMonth();
    int const firstWeekday = first.dayOfWeek() % 7;
    for (int i = 0; i < m_daysInMonth[month]; ++i)
    {
      int const weekday = (firstWeekday + i) % 7;
      int const type = (weekday == 0 || weekday == 6) ? Weekend : WorkingDay;
      m_flags[month][i] = uint32_t(weekday) | (uint32_t(type) << kTypeShift);
    }
  }

  markHoliday(0, 1, NewYearsDay);
  markHoliday(0, nthWeekday(0, 1, 3), MartinLutherKingDay);
  markHoliday(1, nthWeekday(1, 1, 3), WashingtonsBirthday);
  int easterMonth = 0, easterDay = 0;
  easterSunday(fullYear, easterMonth, easterDay);
  QDate const goodFriday = QDate(fullYear, easterMonth, easterDay).addDays(-2);
  if (goodFriday.isValid() && goodFriday.year() == fullYear)
    markHoliday(goodFriday.month() - 1, goodFriday.day(), GoodFriday);
  markHoliday(4, nthWeekday(4, 1, -1), MemorialDay);
  markHoliday(6, 4, IndependenceDay);
  markHoliday(8, nthWeekday(8, 1, 1), LaborDay);
  markHoliday(10, nthWeekday(10, 4, 4), ThanksgivingDay);
  markHoliday(11, 25, ChristmasDay);
  // Next year's New Year's Day falls on a Saturday: it is observed on this December 31.
  if (weekday(11, 30) == 5)
    setType(11, 30, ObservedHoliday, NewYearsDay);
}

bool HolidayYear::inRange(int month, int dayIndex) const
{
  return month >= 0 && month < 12 && dayIndex >= 0 && dayIndex < m_daysInMonth[month];
}

int HolidayYear::daysInMonth(int month) const
{
  return (month >= 0 && month < 12) ? m_daysInMonth[month] : 0;
}

int HolidayYear::dayType(int month, int dayIndex) const
{
  return inRange(month, dayIndex) ? int((m_flags[month][dayIndex] & kTypeMask) >> kTypeShift) : WorkingDay;
}

int HolidayYear::weekday(int month, int dayIndex) const
{
  return inRange(month, dayIndex) ? int(m_flags[month][dayIndex] & kWeekdayMask) : -1;
}

int HolidayYear::holidayNumber(int month, int dayIndex) const
{
  int const type = dayType(month, dayIndex);
  return (type == Holiday || type == ObservedHoliday) ? m_numbers[month][dayIndex] : -1;
}

char const* HolidayYear::HolidayName(int number)
{
  static char const* const names[] = {"New Year's Day", "Martin Luther King Day", "Washington's Birthday",
                                      "Good Friday",    "Easter",                 "Memorial Day",
                                      "Independence Day", "Labor Day",          "Thanksgiving Day",
                                      "Christmas Day"};
  return (number >= 0 && number < 10) ? names[number] : "";
}

void HolidayYear::setType(int month, int dayIndex, int type, int number)
{
  if (!inRange(month, dayIndex))
    return;
  m_flags[month][dayIndex] = (m_flags[month][dayIndex] & kWeekdayMask) | (uint32_t(type) << kTypeShift);
  m_numbers[month][dayIndex] = uint8_t(number);
}

void HolidayYear::markHoliday(int month, int day, int number)
{
  int const index = day - 1;
  int const wd = weekday(month, index);
  if (wd < 0)
    return;
  if (wd >= 1 && wd <= 5)
  {
    setType(month, index, Holiday, number);
    return;
  }
  if (wd == 6)
  {
    // Observed on the Friday before; nothing when that Friday lies in the year before.
    if (index > 0)
      setType(month, index - 1, ObservedHoliday, number);
    else if (month > 0)
      setType(month - 1, m_daysInMonth[month - 1] - 1, ObservedHoliday, number);
    return;
  }
  // Sunday: observed on the Monday after; nothing past December 31.
  if (index + 1 < m_daysInMonth[month])
    setType(month, index + 1, ObservedHoliday, number);
  else if (month < 11)
    setType(month + 1, 0, ObservedHoliday, number);
}

int HolidayYear::nthWeekday(int month, int wd, int n) const
{
  if (n < 0)
  {
    for (int i = m_daysInMonth[month] - 1; i >= 0; --i)
      if (weekday(month, i) == wd)
        return i + 1;
    return 0;
  }
  int seen = 0;
  for (int i = 0; i < m_daysInMonth[month]; ++i)
    if (weekday(month, i) == wd && ++seen == n)
      return i + 1;
  return 0;
}
