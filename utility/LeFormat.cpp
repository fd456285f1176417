#include "utility/LeFormat.h"

#include "utility/XString.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr char kBlankLongDate[] = "  /  /    ";
constexpr char kBlankShortDate[] = "  /  /  ";

// The number of the two characters at text (which may hold no terminator before them).
int twoDigitNumber(char const* text)
{
  char const digits[3] = {text[0], text[1], 0};
  return std::atoi(digits);
}

bool isLeapYear(int year)
{
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int month, int year)
{
  switch (month)
  {
  case 4:
  case 6:
  case 9:
  case 11:
    return 30;
  case 2:
    return isLeapYear(year) ? 29 : 28;
  default:
    return 31;
  }
}

// A one-digit entry typed as digit and blank moves right, to blank and digit.
void alignRight(char* pair)
{
  if (pair[1] == ' ' && pair[0] != ' ')
  {
    pair[1] = pair[0];
    pair[0] = ' ';
  }
}

// A year-first date number (YYYYMMDD or YYMMDD) as MM/DD/Y..., 0 as the blank form.
void writeSlashedDate(int32_t date, int yearDigits, char const* blank, char* out)
{
  if (date == 0)
  {
    std::strcpy(out, blank);
    return;
  }
  char digits[16];
  std::snprintf(digits, sizeof digits, "%0*" PRId32, yearDigits + 4, date);
  char const* const monthAndDay = digits + yearDigits;
  char const text[] = {monthAndDay[0], monthAndDay[1], '/', monthAndDay[2], monthAndDay[3], '/', 0};
  std::memcpy(out, text, sizeof text);
  std::memcpy(out + 6, digits, size_t(yearDigits));
  out[6 + yearDigits] = 0;
}

} // namespace

void le_init_field(char* field, char fill, int16_t width)
{
  int const count = width > 0 ? width : 0;
  std::memset(field, fill, size_t(count));
  field[count] = 0;
}

int16_t le_format_long(int32_t value, char* const field, int16_t width, char dollar)
{
  le_init_field(field, ' ', width);
  char printed[16];
  std::snprintf(printed, sizeof printed, "%" PRId32, value);
  bool const negative = value < 0;
  char const* const digits = printed + (negative ? 1 : 0);
  int const digitCount = int(std::strlen(digits));
  int const needed = digitCount + (digitCount - 1) / 3 + (negative ? 1 : 0);
  if (needed > width)
  {
    le_init_field(field, '*', width);
    return 1;
  }
  int position = width - 1;
  for (int fromRight = 0; fromRight < digitCount; ++fromRight)
  {
    if (fromRight > 0 && fromRight % 3 == 0)
      field[position--] = ',';
    field[position--] = digits[digitCount - 1 - fromRight];
  }
  if (negative)
    field[position] = '-';
  if (dollar && field[0] == ' ')
    field[0] = '$';
  return 1;
}

void le_long_to_date(int32_t date, char* out)
{
  writeSlashedDate(date, 4, kBlankLongDate, out);
}

void le_long_to_date(int32_t date, XString& out)
{
  char text[sizeof kBlankLongDate];
  le_long_to_date(date, text);
  out = text;
}

XString leLongToDateXString(int32_t date)
{
  XString text;
  le_long_to_date(date, text);
  return text;
}

void long_to_date(int32_t date, char* out)
{
  writeSlashedDate(date, 2, kBlankShortDate, out);
}

int16_t le_include_century(int16_t year)
{
  if (year >= 100)
    return year;
  return int16_t(year < 51 ? year + 2000 : year + 1900);
}

int16_t le_verify_date(char* text, int32_t* date)
{
  if (!text)
    return 0;
  size_t const length = std::strlen(text);
  if ((length != 10 && length != 8) || std::strcmp(text, kBlankLongDate) == 0 ||
      std::strcmp(text, kBlankShortDate) == 0)
    return 0;
  alignRight(text);
  alignRight(text + 3);
  for (int i = 0; i < 6; ++i)
    if (text[i] == ' ')
      text[i] = '0';
  int const month = twoDigitNumber(text);
  int const day = twoDigitNumber(text + 3);
  // At most four characters were typed, so the year fits a short and prints in four; the
  // copy is bounded all the same, as the text must never grow past 11 bytes.
  int16_t const year = le_include_century(int16_t(std::atoi(text + 6)));
  char yearText[8];
  std::snprintf(yearText, sizeof yearText, "%hd", year);
  size_t const yearLength = std::min<size_t>(std::strlen(yearText), 4);
  std::memcpy(text + 6, yearText, yearLength);
  text[6 + yearLength] = 0;
  if (year < 1800 || year > 2099 || month < 1 || month > 12 || day < 1 || day > daysInMonth(month, year))
    return 0;
  if (date)
    *date = year * 10000 + month * 100 + day;
  return 1;
}

double leGetAbsDouble(double v)
{
  return std::fabs(v);
}

double leGetFractional(double v)
{
  double whole;
  return std::modf(v, &whole);
}

uint32_t leGetInteger(double v)
{
  double whole;
  std::modf(v, &whole);
  if (!(whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()))
    return 0x80000000u;
  return uint32_t(int32_t(whole));
}

int leCompare(uint64_t a, uint64_t b)
{
  return a < b ? -1 : a > b ? 1 : 0;
}

int leCompare(int64_t a, int64_t b)
{
  return a < b ? -1 : a > b ? 1 : 0;
}

int leCompare(int64_t a, uint64_t b)
{
  return a < 0 ? -1 : leCompare(uint64_t(a), b);
}

int leCompare(double a, double b)
{
  if (!(a >= b))
    return -1;
  return a == b ? 0 : 1;
}

void leSet(double* values, int16_t from, int16_t to, double value)
{
  for (int i = from; i < to; ++i)
    values[i] = value;
}

XString leGetLetterFromIndex(uint32_t index)
{
  if (index > 675)
    index = 675;
  char label[3] = {};
  if (index < 26)
    label[0] = char('a' + index);
  else
  {
    label[0] = char('a' + index / 26);
    label[1] = char('a' + index % 26);
  }
  return XString(label);
}
