#include "utility/PTime.h"
#include "utility/PTimeTexts.h"

#include "utility/CLocale.h"
#include "utility/LeFormat.h"
#include "utility/Stringer.h"
#include "utility/XException.h"
#include "utility/XMath.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace
{
constexpr int64_t kNoOverride = INT64_MIN;
std::atomic<int64_t> gClockOverride{kNoOverride};

constexpr uint32_t kOneHourHHMMSS = 10000;
constexpr uint32_t kOneDayHHMMSS = 240000;

// The "#" flag of the member's formats means "no leading zero" for numbers (glibc writes "-") and
// nothing for names (where glibc's "#" would change the case).
std::string toPlatformFormat(char const* format)
{
  std::string result;
  for (char const* p = format; *p; ++p)
  {
    result += *p;
    if (*p != '%' || !p[1])
      continue;
    ++p;
    if (*p == '#')
    {
      if (p[1] && std::strchr("dHIjmMSUwWyY", p[1]))
        result += '-';
      continue;
    }
    result += *p;
  }
  return result;
}

// Which fields of the local time a conversion of the platform's strftime reads.
enum class ConversionKind
{
  kConstant,
  kDate,
  kTimeOfDay,
  kOther
};

ConversionKind conversionKind(char conversion)
{
  if (std::strchr("aAbBhCdeDFgGjmuUVwWxyY", conversion))
    return ConversionKind::kDate;
  if (std::strchr("HIklMpPrRSTX", conversion))
    return ConversionKind::kTimeOfDay;
  if (std::strchr("nt%", conversion))
    return ConversionKind::kConstant;
  return ConversionKind::kOther;
}

// Splits a platform pattern before its first time-of-day conversion; false where a date conversion
// follows one, or a conversion reads the zone or the instant, or the pattern ends inside one.
bool splitAtTimeOfDay(std::string const& pattern, std::string& date, std::string& timeOfDay)
{
  size_t timeStart = std::string::npos;
  for (size_t i = 0; i < pattern.size(); ++i)
  {
    if (pattern[i] != '%')
      continue;
    size_t const start = i++;
    while (i < pattern.size() && std::strchr("_-0^#", pattern[i]))
      ++i;
    while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
      ++i;
    if (i < pattern.size() && (pattern[i] == 'E' || pattern[i] == 'O'))
      ++i;
    if (i >= pattern.size())
      return false;
    ConversionKind const kind = conversionKind(pattern[i]);
    if (kind == ConversionKind::kOther || (kind == ConversionKind::kDate && timeStart != std::string::npos))
      return false;
    if (kind == ConversionKind::kTimeOfDay && timeStart == std::string::npos)
      timeStart = start;
  }
  date = pattern.substr(0, timeStart);
  timeOfDay = timeStart == std::string::npos ? std::string() : pattern.substr(timeStart);
  return true;
}

// strftime of a non-empty pattern into the buffer; 0 also when it does not fit. In the C locale,
// so that day and month names are those of kDaysOfWeek and kMonthsOfYear.
size_t formatFields(char* text, size_t room, std::string const& pattern, struct tm const& fields)
{
  return pattern.empty() ? 0 : strftime_l(text, room, pattern.c_str(), &fields, CLocale::Get());
}

// The C atol rule (leading blanks, a sign, digits; 0 for none), converted as C converts a long
// to an unsigned long of 32 bits.
uint32_t atolAsUnsigned(std::string const& text)
{
  return static_cast<uint32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// year, then month and day of two digits each, as one number; a number too wide for 32 bits
// (which no calendar date gives) is reported as such.
bool joinTwoDigitFields(uint32_t first, uint32_t second, uint32_t third, uint32_t& out)
{
  char text[48];
  std::snprintf(text, sizeof text, "%u%02u%02u", first, second, third);
  unsigned long long const value = std::strtoull(text, nullptr, 10);
  if (value > UINT32_MAX)
    return false;
  out = uint32_t(value);
  return true;
}
}

XString PTime::MtimeFormat(PTime::kDefaultFormat);
int32_t PTime::kDaysInWeek = 7;
int32_t PTime::kHoursInDay = 24;
int32_t PTime::kMinutesInHour = 60;
int32_t PTime::kSecondsInHour = 3600;
int32_t PTime::kSecondsInMinute = 60;

PTime::PTime()
{
  setToNow();
}

PTime::~PTime() = default;

int64_t PTime::Now()
{
  int64_t const forced = gClockOverride.load();
  return forced != kNoOverride ? forced : int64_t(std::time(nullptr));
}

void PTime::SetClockOverride(int64_t value)
{
  gClockOverride.store(value);
}

void PTime::ClearClockOverride()
{
  gClockOverride.store(kNoOverride);
}

void PTime::setToNow()
{
  seconds = Now();
}

void PTime::setToTime0()
{
  seconds = 0;
}

int PTime::compare(PTime const& other) const
{
  return seconds < other.seconds ? -1 : seconds > other.seconds ? 1 : 0;
}

bool PTime::localFields(struct tm& fields) const
{
  if (seconds <= 0)
    return false;
  time_t const value = time_t(seconds);
  return localtime_r(&value, &fields) != nullptr;
}

uint32_t PTime::localField(int tm::*field) const
{
  struct tm fields;
  return localFields(fields) ? uint32_t(fields.*field) : 0;
}

int64_t PTime::fromLocalFields(struct tm& fields)
{
  fields.tm_isdst = -1;
  time_t const value = mktime(&fields);
  return value < 0 ? kInvalidTime : int64_t(value);
}

void PTime::setDate(uint32_t yyyymmdd)
{
  setDateTime(yyyymmdd, 0);
}

void PTime::setDateTime(uint32_t yyyymmdd, uint32_t hhmmss)
{
  struct tm fields = {};
  fields.tm_mday = int(yyyymmdd % 100);
  fields.tm_mon = int((yyyymmdd / 100) % 100) - 1;
  fields.tm_year = int(yyyymmdd / 10000) - 1900;
  fields.tm_sec = int(hhmmss % 100);
  fields.tm_min = int((hhmmss / 100) % 100);
  fields.tm_hour = int(hhmmss / 10000);
  seconds = fromLocalFields(fields);
}

void PTime::setDateTime(uint64_t yyyymmddhhmmss)
{
  uint64_t const date = yyyymmddhhmmss / 1000000;
  if (date > UINT32_MAX)
  {
    seconds = kInvalidTime;
    return;
  }
  setDateTime(uint32_t(date), uint32_t(yyyymmddhhmmss % 1000000));
}

void PTime::buildDateTime(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                          uint32_t second)
{
  uint32_t date = 0;
  uint32_t time = 0;
  if (!joinTwoDigitFields(year, month, day, date) || !joinTwoDigitFields(hour, minute, second, time))
  {
    seconds = kInvalidTime;
    return;
  }
  setDateTime(date, time);
}

void PTime::buildDate(uint32_t year, uint32_t month, uint32_t day)
{
  buildDateTime(year, month, day, 0, 0, 0);
}

bool PTime::buildDate(uint32_t year, char const* monthName, uint32_t day)
{
  MonthsOfYear const month = GetMonthEnum(monthName);
  if (month == kNoMonth)
    return false;
  buildDate(year, uint32_t(month), day);
  return true;
}

void PTime::buildDate(char const* text)
{
  XString trimmed(text);
  trimmed.trim();
  if (trimmed.isEmpty())
  {
    setToNow();
    return;
  }
  std::string const whole(trimmed.getConst());
  size_t const firstSlash = whole.find('/');
  std::string const monthText = whole.substr(0, firstSlash);
  std::string dayText;
  if (firstSlash != std::string::npos)
  {
    size_t const secondSlash = whole.find('/', firstSlash + 1);
    dayText = whole.substr(firstSlash + 1, secondSlash == std::string::npos ? std::string::npos
                                                                            : secondSlash - firstSlash - 1);
  }
  size_t const yearSlash = whole.find('/', 3);
  std::string const yearText = yearSlash == std::string::npos ? std::string() : whole.substr(yearSlash + 1);
  buildDate(atolAsUnsigned(yearText), atolAsUnsigned(monthText), atolAsUnsigned(dayText));
}

void PTime::initializeFromYYYYMMDDHHMMSS(char const* text)
{
  std::string const whole(text ? text : "");
  if (whole.size() < 14)
    throw XException() << "String \"" << whole.c_str()
                       << "\" is too short to initialize PTime object; expected YYYYMMDDHHMMSS format.";
  if (!Stringer::IsInteger(whole.substr(0, 14).c_str(), 1))
    throw XException() << "Cannot initialize PTime object from \"" << whole.c_str()
                       << "\":  first fourteen characters must be digits, a date in the format YYYYMMDDHHMMSS.";
  setDateTime(atolAsUnsigned(whole.substr(0, 8)), atolAsUnsigned(whole.substr(8, 6)));
}

PTime PTime::FromString(char const* text)
{
  std::string const whole(text ? text : "");
  // Fields past the end of a short text read as empty.
  auto field = [&whole](size_t start) { return start < whole.size() ? whole.substr(start, 2) : std::string(); };
  uint32_t const month = atolAsUnsigned(field(0));
  uint32_t const day = atolAsUnsigned(field(3));
  uint32_t const twoDigitYear = atolAsUnsigned(field(6));
  uint32_t hour = atolAsUnsigned(field(9));
  uint32_t const minute = atolAsUnsigned(field(12));
  if (field(15) == "PM" && hour + 12 < 24)
    hour += 12;
  uint32_t const year = twoDigitYear < 69 ? 2000 + twoDigitYear : 1900 + twoDigitYear;
  PTime result;
  result.buildDateTime(year, month, day, hour, minute, 0);
  return result;
}

void PTime::changeHour(uint32_t hour)
{
  struct tm fields;
  if (!localFields(fields))
    return;
  fields.tm_hour = int(std::min<uint32_t>(hour, INT_MAX));
  seconds = fromLocalFields(fields);
}

void PTime::changeMinute(uint32_t minute)
{
  struct tm fields;
  if (!localFields(fields))
    return;
  fields.tm_min = int(std::min<uint32_t>(minute, INT_MAX));
  seconds = fromLocalFields(fields);
}

uint32_t PTime::getDate() const
{
  struct tm fields;
  if (!localFields(fields))
    return 0;
  return uint32_t(fields.tm_year + 1900) * 10000 + uint32_t(fields.tm_mon + 1) * 100 + uint32_t(fields.tm_mday);
}

uint32_t PTime::getTime() const
{
  struct tm fields;
  if (!localFields(fields))
    return 0;
  return uint32_t(fields.tm_hour) * 10000 + uint32_t(fields.tm_min) * 100 + uint32_t(fields.tm_sec);
}

uint64_t PTime::getDateTime() const
{
  return uint64_t(getDate()) * 1000000 + getTime();
}

uint16_t PTime::getYear() const
{
  return uint16_t(getDate() / 10000);
}

uint8_t PTime::getMonth() const
{
  return uint8_t((getDate() / 100) % 100);
}

uint32_t PTime::getDayOfMonth() const
{
  return localField(&tm::tm_mday);
}

uint32_t PTime::getDayOfYear() const
{
  return localField(&tm::tm_yday);
}

uint32_t PTime::getDayOfWeek() const
{
  return localField(&tm::tm_wday);
}

uint32_t PTime::getHour() const
{
  return localField(&tm::tm_hour);
}

uint32_t PTime::getMinute() const
{
  return localField(&tm::tm_min);
}

uint32_t PTime::getSecond() const
{
  return localField(&tm::tm_sec);
}

uint32_t PTime::getClockHour() const
{
  uint32_t const hour = getHour();
  return hour >= 13 ? hour - 12 : hour;
}

bool PTime::isMorning() const
{
  return getHour() < 12;
}

uint8_t PTime::getNumDaysInMonth() const
{
  return GetNumDaysInMonth(getMonth(), getYear());
}

char const* PTime::getDayOfWeekName() const
{
  return GetDayOfWeekName(getDayOfWeek());
}

char const* PTime::getMonthName() const
{
  return GetMonthName(getMonth());
}

char const* PTime::getMonthAbbrevName() const
{
  return GetMonthAbbrevName(getMonth());
}

XString PTime::getTimeString() const
{
  struct tm fields = {};
  localFields(fields);
  char text[32];
  std::snprintf(text, sizeof text, "%u:%02d:%02d %s", getClockHour(), fields.tm_min, fields.tm_sec,
                isMorning() ? "AM" : "PM");
  return XString(text);
}

char const* PTime::GetDayOfWeekName(uint32_t day)
{
  return day < 7 ? kDaysOfWeek[day] : "";
}

char const* PTime::GetMonthName(uint8_t month)
{
  return month >= 1 && month <= 12 ? kMonthsOfYear[month - 1] : "";
}

char const* PTime::GetMonthAbbrevName(uint8_t month)
{
  return month >= 1 && month <= 12 ? kMonthAbbrevsOfYear[month - 1] : "";
}

PTime::MonthsOfYear PTime::GetMonthEnum(char const* name)
{
  if (!name)
    return kNoMonth;
  for (int month = 0; month < 12; ++month)
    if (std::strcmp(name, kMonthsOfYear[month]) == 0 || std::strcmp(name, kMonthAbbrevsOfYear[month]) == 0)
      return MonthsOfYear(month + 1);
  return kNoMonth;
}

uint8_t PTime::GetNumDaysInMonth(uint8_t month, uint16_t year)
{
  static constexpr uint8_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12)
    return 0;
  // The calendar reform of 1752 dropped eleven days from September.
  if (month == 9 && year == 1752)
    return 19;
  if (month != 2)
    return kDays[month - 1];
  bool const leap = year < 1752 ? year % 4 == 0 : (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return leap ? 29 : 28;
}

uint32_t PTime::Get24HourFormat(uint32_t hour12, bool am)
{
  if (hour12 == 0 || hour12 > 12)
    return 0;
  if (am)
    return hour12 == 12 ? 0 : hour12;
  return hour12 == 12 ? 12 : hour12 + 12;
}

uint32_t PTime::GetCurrentDate()
{
  return PTime().getDate();
}

uint64_t PTime::GetCurrentDateTime()
{
  return PTime().getDateTime();
}

uint32_t PTime::GetCurrentTimeOfDay()
{
  return PTime().getTime();
}

int32_t PTime::GetTimeZoneInSecs()
{
  tzset();
  return int32_t(timezone);
}

XString PTime::GetTimeZone(TimeZone zone)
{
  uint32_t const index = uint32_t(zone);
  return XString(index < 7 ? kTimeZone[index] : kTimeZone[0]);
}

XString PTime::GetFormatAt(uint8_t i)
{
  return XString(i < 5 ? kDateTimeFormat[i] : kDateTimeFormat[0]);
}

void PTime::FormatTime(Buffer& format, int maxLength)
{
  Buffer result;
  PTime().toString(result, format.getConst(), uint32_t(std::max(maxLength, 0)));
  format.trade(result);
}

void PTime::toString(Buffer& out, char const* format, uint32_t maxLength) const
{
  std::string const pattern = toPlatformFormat(format ? format : MtimeFormat.getConst());
  struct tm fields;
  time_t const value = time_t(seconds);
  if (seconds < 0 || !localtime_r(&value, &fields))
  {
    out.copyString(kInvalidTimeFormat);
    return;
  }
  std::vector<char> text(std::max<uint32_t>(maxLength, 1), '\0');
  if (maxLength == 0 || strftime_l(text.data(), maxLength, pattern.c_str(), &fields, CLocale::Get()) == 0)
    text[0] = '\0';
  out.copyString(text.data());
}

XString PTime::toString(char const* format, uint32_t maxLength) const
{
  XString result;
  toString(result, format, maxLength);
  return result;
}

void PTime::addSeconds(int64_t n)
{
  if (isTimeValid())
    seconds += n;
}

void PTime::addMinutes(int64_t n)
{
  addSeconds(n * 60);
}

void PTime::addHours(int64_t n)
{
  addMinutes(n * 60);
}

void PTime::addMinutesFraction(double minutes)
{
  addSeconds(XMath::Round(minutes * 60));
}

void PTime::addDays(int32_t n)
{
  uint32_t const before = getTime();
  addHours(int64_t(24) * n);
  uint32_t const after = getTime();
  // A daylight-saving change in between moves the local clock; put the time of day back.
  if ((after + kOneHourHHMMSS) % kOneDayHHMMSS == before)
    addHours(1);
  else if ((before + kOneHourHHMMSS) % kOneDayHHMMSS == after)
    addHours(-1);
}

void PTime::addBusinessDays(int32_t n)
{
  for (int32_t i = 0; i < n; ++i)
  {
    uint32_t const weekday = getDayOfWeek();
    addDays(weekday == kFriday ? 3 : weekday == kSaturday ? 2 : 1);
  }
  for (int32_t i = 0; i > n; --i)
  {
    uint32_t const weekday = getDayOfWeek();
    addDays(weekday == kMonday ? -3 : weekday == kSunday ? -2 : -1);
  }
}

void PTime::addMonths(int32_t n, bool endOfMonth)
{
  if (n == 0 || !isTimeValid())
    return;
  bool const forward = n > 0;
  int64_t const steps = forward ? int64_t(n) : -int64_t(n);
  // Forward with endOfMonth and backward without it step by the length of the neighbouring month,
  // found with a second time walked out of this time's month in ten-day strides.
  bool const throughNeighbour = forward == endOfMonth;
  PTime neighbour(*this);
  for (int64_t step = 0; step < steps; ++step)
  {
    if (!throughNeighbour)
    {
      int32_t const days = getNumDaysInMonth();
      addDays(forward ? days : -days);
      continue;
    }
    while (neighbour.isTimeValid() && neighbour.getMonth() == getMonth())
      neighbour.addDays(forward ? 10 : -10);
    if (!neighbour.isTimeValid())
      return;
    int32_t const days = neighbour.getNumDaysInMonth();
    addDays(forward ? days : -days);
  }
}

void PTime::addYears(int32_t n)
{
  addMonths(12 * n, false);
}

void PTime::subtractSeconds(int64_t n)
{
  addSeconds(-n);
}

void PTime::subtractMinutes(int64_t n)
{
  addMinutes(-n);
}

void PTime::subtractHours(int64_t n)
{
  addHours(-n);
}

void PTime::subtractDays(int32_t n)
{
  addDays(-n);
}

void PTime::subtractWeeks(int32_t n)
{
  addDays(-7 * n);
}

void PTime::subtractMonths(int32_t n)
{
  addMonths(-n, false);
}

void PTime::subtractYears(int32_t n)
{
  addMonths(-12 * n, false);
}

int64_t PTime::getSecondsUntil(PTime const& other) const
{
  return other.seconds - seconds;
}

double PTime::getMinutesUntil(PTime const& other) const
{
  return double(getSecondsUntil(other)) / 60;
}

double PTime::getHoursUntil(PTime const& other) const
{
  return getMinutesUntil(other) / 60;
}

double PTime::getDaysUntil(PTime const& other) const
{
  return getHoursUntil(other) / 24;
}

double PTime::getMinutesLapseThisHour(PTime const& other) const
{
  return std::min(getMinutesUntil(other), double(60 - int64_t(getMinute())));
}

double PTime::getHoursLapseThisDay(PTime const& other) const
{
  return std::min(double(getSecondsUntil(other)) / 3600, double(kHoursInDay - int64_t(getHour())));
}

uint32_t PTime::getTopsOfHours(PTime const& other, double& fraction) const
{
  double const minutes = getMinutesUntil(other);
  fraction = 0;
  if (double(60 - int64_t(getMinute())) > minutes)
    return 0;
  double const hours = (minutes - getMinutesLapseThisHour(other)) / 60;
  fraction = leGetFractional(hours);
  return leGetInteger(hours);
}

uint32_t PTime::getTopsOfDays(PTime const& other, double& fraction) const
{
  double const hours = getHoursUntil(other);
  fraction = 0;
  if (double(kHoursInDay - int64_t(getHour())) > hours)
    return 0;
  double const days = (hours - getHoursLapseThisDay(other)) / 24;
  fraction = leGetFractional(days);
  return leGetInteger(days);
}

void PTime::dateForNext(PTime& out, DaysOfTheWeek day, uint32_t hhmmss) const
{
  int32_t const weekday = int32_t(getDayOfWeek());
  int32_t const wanted = int32_t(day);
  int32_t const days = weekday < wanted ? wanted - weekday
                       : weekday == wanted ? kDaysInWeek
                                           : kDaysInWeek - weekday + wanted;
  PTime date(*this);
  date.addDays(days);
  out.setDateTime(date.getDate(), hhmmss);
}

void PTime::dateForNextDayOfMonth(PTime& out, uint32_t day, uint32_t hhmmss) const
{
  // Day `day` of this time's month plus monthOffset; mktime carries month 13 into January.
  auto setDayOfMonth = [&](uint32_t monthOffset) {
    uint64_t const date = uint64_t(getYear()) * 10000 + (uint64_t(getMonth()) + monthOffset) * 100 + day;
    if (date > UINT32_MAX)
      out.setUTC(kInvalidTime);
    else
      out.setDateTime(uint32_t(date), hhmmss);
  };
  uint32_t const today = getDayOfMonth();
  if (today < day)
    setDayOfMonth(0);
  else if (today == day && getTime() <= hhmmss)
    out.setDateTime(getDate(), hhmmss);
  else
    setDayOfMonth(1);
}

PTimeTexts::PTimeTexts(char const* format)
  : memberFormat(format ? format : PTime::MtimeFormat.getConst())
{
  split = splitAtTimeOfDay(toPlatformFormat(memberFormat.c_str()), datePattern, timePattern);
}

std::string_view PTimeTexts::text(int64_t utc)
{
  // A list's times fall on a few thousand days at most; more are forgotten together.
  constexpr size_t kDaysKept = 4096;
  struct tm fields;
  time_t const value = time_t(utc);
  if (!split || utc < 0 || !localtime_r(&value, &fields))
    return whole(utc);
  int const day = fields.tm_year * 366 + fields.tm_yday;
  auto known = dayTexts.find(day);
  if (known == dayTexts.end())
  {
    char date[PTime::kDefaultMaxDateStringLen];
    size_t const length = formatFields(date, sizeof date, datePattern, fields);
    // An empty or over-long part is left to the whole format's own rule.
    if (length == 0 && !datePattern.empty())
      return whole(utc);
    if (dayTexts.size() >= kDaysKept)
      dayTexts.clear();
    known = dayTexts.emplace(day, std::string(date, length)).first;
  }
  char timeOfDay[PTime::kDefaultMaxDateStringLen];
  size_t const length = formatFields(timeOfDay, sizeof timeOfDay, timePattern, fields);
  if ((length == 0 && !timePattern.empty()) || known->second.size() + length >= PTime::kDefaultMaxDateStringLen)
    return whole(utc);
  result.assign(known->second).append(timeOfDay, length);
  return result;
}

std::string_view PTimeTexts::whole(int64_t utc)
{
  PTime time;
  time.setUTC(utc);
  Buffer text;
  time.toString(text, memberFormat.c_str(), PTime::kDefaultMaxDateStringLen);
  result.assign(text.getConst());
  return result;
}
