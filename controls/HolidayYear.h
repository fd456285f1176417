#pragma once
#include <cstdint>

// One year's table of days: the weekday and the kind of every day (working day, weekend, a fixed list
// of US holidays and the weekdays on which they are observed). Weekdays come from QDate, so any year
// works, also before 1970 and after 2037.
class HolidayYear
{
public:
  enum DayType
  {
    WorkingDay = 0,
    Weekend = 1,
    Holiday = 2,
    ObservedHoliday = 3
  };

  // The numbers of the holidays; Easter itself only serves to find Good Friday and is not marked.
  enum HolidayNumber
  {
    NewYearsDay = 0,
    MartinLutherKingDay = 1,
    WashingtonsBirthday = 2,
    GoodFriday = 3,
    Easter = 4,
    MemorialDay = 5,
    IndependenceDay = 6,
    LaborDay = 7,
    ThanksgivingDay = 8,
    ChristmasDay = 9
  };

  // A full year, or years since 1900 (a year above 1900 is taken as full).
  explicit HolidayYear(int year);

  // Years since 1900.
  int year() const { return m_year; }
  // Month 0 to 11.
  int daysInMonth(int month) const;
  // Month 0 to 11, day index 0-based: the DayType; working day for a day out of range.
  int dayType(int month, int dayIndex) const;
  // 0 = Sunday to 6 = Saturday; -1 for a day out of range.
  int weekday(int month, int dayIndex) const;
  // The holiday's number on a day of type Holiday or ObservedHoliday; -1 on other days.
  int holidayNumber(int month, int dayIndex) const;
  // The holiday's name ("New Year's Day" ...) by number; empty for an unknown number.
  static char const* HolidayName(int number);

private:
  bool inRange(int month, int dayIndex) const;
  void setType(int month, int dayIndex, int type, int number);
  // Marks a holiday on month/day (day 1-based) by the weekend rules.
  void markHoliday(int month, int day, int number);
  // The day of the month of the n-th (1-based) weekday in a month; n = -1 for the last.
  int nthWeekday(int month, int weekday, int n) const;

  int m_year;
  int m_daysInMonth[12];
  uint32_t m_flags[12][31];
  uint8_t m_numbers[12][31];
};
