#pragma once
#include "utility/XString.h"

#include <cstdint>

struct tm;

// The date and time value of the system: seconds since 1 January 1970 00:00 UTC, read and written
// through the local time zone. The count is 64-bit, so dates after 2038 work. 0 means "not set" and
// kInvalidTime (what mktime gives for a time it cannot represent) means invalid; dates before 1970
// cannot be built. The calendar readers give 0 for both, and for any other time before 1970.
// "Now" is read through one clock that tests can set (SetClockOverride).
class PTime
{
public:
  enum DaysOfTheWeek
  {
    kSunday = 0,
    kMonday,
    kTuesday,
    kWednesday,
    kThursday,
    kFriday,
    kSaturday
  };
  enum MonthsOfYear
  {
    kNoMonth = 0,
    kJanuary,
    kFebruary,
    kMarch,
    kApril,
    kMay,
    kJune,
    kJuly,
    kAugust,
    kSeptember,
    kOctober,
    kNovember,
    kDecember
  };
  // Index into kTimeZone. Of a fixed type: a stored or received zone may be any number, which
  // the functions then treat as none.
  enum TimeZone : int
  {
    kNoTimeZone = 0,
    kHawaii,
    kAlaska,
    kPacific,
    kMountain,
    kCentral,
    kEastern
  };

  static constexpr int64_t kInvalidTime = -1;

  // strftime formats; "%#" (no leading zero) is understood as on the member's old systems.
  static constexpr char const* kDateTimeFormat[5] = {"%a, %d %b, %Y; %r", "%m/%d/%y %I:%M %p",
                                                     "%a, %d %b, %Y; %#I:%M %p", "%d %b %Y",
                                                     "%Y-%m-%d %H:%M"};
  static constexpr char const* kDefaultFormat = kDateTimeFormat[0];
  // The member's current format; every toString with a null format uses it.
  static XString MtimeFormat;
  static constexpr uint32_t kDefaultMaxDateStringLen = 256;
  static constexpr char const* kInvalidTimeFormat = "???";
  static constexpr char const* kDaysOfWeek[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                 "Thursday", "Friday", "Saturday"};
  static constexpr char const* kMonthsOfYear[12] = {"January", "February", "March",     "April",
                                                    "May",     "June",     "July",      "August",
                                                    "September", "October", "November", "December"};
  static constexpr char const* kMonthAbbrevsOfYear[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static constexpr char const* kTimeZone[7] = {"",
                                               "(GMT-10:00) Hawaii",
                                               "(GMT-09:00) Alaska",
                                               "(GMT-08:00) Pacific Time (US & Canada); Tijuana",
                                               "(GMT-07:00) Mountain Time (US & Canada)",
                                               "(GMT-06:00) Central Time (US & Canada)",
                                               "(GMT-05:00) Eastern Time (US & Canada)"};
  // Plain numbers that callers may change; addDays, dateForNext and the day lapses read them.
  static int32_t kDaysInWeek;
  static int32_t kHoursInDay;
  static int32_t kMinutesInHour;
  static int32_t kSecondsInHour;
  static int32_t kSecondsInMinute;

  // The current time.
  PTime();
  PTime(PTime const& other) = default;
  PTime& operator=(PTime const& other) = default;
  virtual ~PTime();

  // The one clock of "now": the system time, or the override while one is set.
  static int64_t Now();
  // Makes Now() give these seconds until ClearClockOverride (for tests).
  static void SetClockOverride(int64_t seconds);
  static void ClearClockOverride();

  void setToNow();
  void setToTime0();
  int64_t getUTC() const { return seconds; }
  void setUTC(int64_t value) { seconds = value; }
  bool isTimeSetTo0() const { return seconds == 0; }
  bool isTimeValid() const { return seconds != kInvalidTime; }

  int compare(PTime const& other) const;
  bool operator<(PTime const& other) const { return compare(other) < 0; }
  bool operator<=(PTime const& other) const { return compare(other) <= 0; }
  bool operator>(PTime const& other) const { return compare(other) > 0; }
  bool operator>=(PTime const& other) const { return compare(other) >= 0; }
  bool operator==(PTime const& other) const { return compare(other) == 0; }
  bool operator!=(PTime const& other) const { return compare(other) != 0; }

  // Building from local calendar fields; out-of-range fields are normalised (32 January is
  // 1 February), and a time that cannot be represented becomes kInvalidTime.
  void setDate(uint32_t yyyymmdd);
  void setDateTime(uint32_t yyyymmdd, uint32_t hhmmss);
  void setDateTime(uint64_t yyyymmddhhmmss);
  void buildDateTime(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                     uint32_t second);
  void buildDate(uint32_t year, uint32_t month, uint32_t day);
  // False, and nothing changed, when monthName is no month's name or abbreviation.
  bool buildDate(uint32_t year, char const* monthName, uint32_t day);
  // month/day/year (the C atol rule for each part); an empty text gives the current time.
  void buildDate(char const* text);
  // The first fourteen characters as YYYYMMDDHHMMSS; throws XException when they are missing or
  // are no integer.
  void initializeFromYYYYMMDDHHMMSS(char const* text);
  // "MM/DD/YY HH:MM AM" at fixed positions; years below 69 lie in the 2000s.
  static PTime FromString(char const* text);
  void changeHour(uint32_t hour);
  void changeMinute(uint32_t minute);

  // Local calendar fields.
  uint32_t getDate() const;
  uint32_t getTime() const;
  uint64_t getDateTime() const;
  uint16_t getYear() const;
  uint8_t getMonth() const;
  uint32_t getDayOfMonth() const;
  // 0 for 1 January.
  uint32_t getDayOfYear() const;
  // 0 for Sunday.
  uint32_t getDayOfWeek() const;
  uint32_t getHour() const;
  uint32_t getMinute() const;
  uint32_t getSecond() const;
  // 1 to 12 for the afternoon; 0 stays 0.
  uint32_t getClockHour() const;
  // True before noon, and for an unset or invalid time.
  bool isMorning() const;
  uint8_t getNumDaysInMonth() const;
  char const* getDayOfWeekName() const;
  char const* getMonthName() const;
  char const* getMonthAbbrevName() const;
  // "4:07:09 PM".
  XString getTimeString() const;

  // Names by number; an empty text out of range.
  static char const* GetDayOfWeekName(uint32_t day);
  static char const* GetMonthName(uint8_t month);
  static char const* GetMonthAbbrevName(uint8_t month);
  // The month whose full name or abbreviation equals name exactly, kNoMonth for none.
  static MonthsOfYear GetMonthEnum(char const* name);
  // Julian before 1752, Gregorian after; September 1752 has 19 days.
  static uint8_t GetNumDaysInMonth(uint8_t month, uint16_t year);
  // 0 for an hour that is 0 or above 12.
  static uint32_t Get24HourFormat(uint32_t hour12, bool am);
  static uint32_t GetCurrentDate();
  static uint64_t GetCurrentDateTime();
  static uint32_t GetCurrentTimeOfDay();
  // Seconds west of UTC of the local standard time.
  static int32_t GetTimeZoneInSecs();
  // The display name; the empty first entry for a zone out of range.
  static XString GetTimeZone(TimeZone zone);
  // The format at i; the first one for i out of range.
  static XString GetFormatAt(uint8_t i);
  // Replaces the format in the buffer by the current local time formatted with it.
  static void FormatTime(Buffer& format, int maxLength);

  // strftime of the local time in at most maxLength bytes (terminator included); a null format
  // means MtimeFormat; a time before 1970 (the invalid time among them) gives kInvalidTimeFormat.
  void toString(Buffer& out, char const* format, uint32_t maxLength) const;
  XString toString(char const* format = nullptr, uint32_t maxLength = kDefaultMaxDateStringLen) const;

  // Arithmetic; an invalid time stays invalid.
  void addSeconds(int64_t n);
  void addMinutes(int64_t n);
  void addHours(int64_t n);
  void addMinutesFraction(double minutes);
  // Keeps the local time of day across a daylight-saving change.
  void addDays(int32_t n);
  // Skips Saturdays and Sundays.
  void addBusinessDays(int32_t n);
  // Month by month; endOfMonth keeps the last day of a month on the last day.
  void addMonths(int32_t n, bool endOfMonth);
  void addYears(int32_t n);
  void subtractSeconds(int64_t n);
  void subtractMinutes(int64_t n);
  void subtractHours(int64_t n);
  void subtractDays(int32_t n);
  void subtractWeeks(int32_t n);
  void subtractMonths(int32_t n);
  void subtractYears(int32_t n);

  int64_t getSecondsUntil(PTime const& other) const;
  double getMinutesUntil(PTime const& other) const;
  double getHoursUntil(PTime const& other) const;
  double getDaysUntil(PTime const& other) const;
  // The minutes until other, but no more than are left in this hour.
  double getMinutesLapseThisHour(PTime const& other) const;
  // The hours until other, but no more than are left in this day.
  double getHoursLapseThisDay(PTime const& other) const;
  // The whole hours (days) after the end of this hour (day) until other, and their fraction.
  uint32_t getTopsOfHours(PTime const& other, double& fraction) const;
  uint32_t getTopsOfDays(PTime const& other, double& fraction) const;

  // out becomes the next given weekday after this time's date (a week on when it is that
  // weekday) at hhmmss.
  void dateForNext(PTime& out, DaysOfTheWeek day, uint32_t hhmmss) const;
  // out becomes the next given day of a month at hhmmss, from this time on.
  void dateForNextDayOfMonth(PTime& out, uint32_t day, uint32_t hhmmss) const;

private:
  // The local calendar fields; false for an unset time or one before 1970.
  bool localFields(struct tm& fields) const;
  // One of those fields; 0 for an unset time or one before 1970.
  uint32_t localField(int tm::*field) const;
  // mktime of the fields, kInvalidTime for a time before 1970 or one mktime cannot represent.
  static int64_t fromLocalFields(struct tm& fields);

  int64_t seconds = 0;
};
