#pragma once
// Numbers (and names of days and months) in the C library's "C" form whatever locale the process
// runs in. Qt's application object sets the member's locale for the C library (setlocale(LC_ALL,
// "")), under which printf and strtod write and read a decimal comma (de_DE) and strftime writes
// his day names and no AM/PM: whatever is stored, compared, sorted or sent goes through here; only
// what is shown to the member may follow his locale.
#include <locale.h>

#include <string>

class CLocale
{
public:
  CLocale() = delete;

  // The "C" locale, for the C library's *_l functions.
  static locale_t Get();
  // printf's "%.*f": decimals digits after a "." (no point for 0), rounded to nearest.
  static std::string Fixed(double v, int decimals);
  // atof: the longest number at the start after white space; 0 without one or for null.
  static double ToDouble(char const* text);
  static float ToFloat(char const* text);
};
