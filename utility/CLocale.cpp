#include "utility/CLocale.h"

#include <charconv>
#include <cstdlib>

locale_t CLocale::Get()
{
  static locale_t const made = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
  return made;
}

std::string CLocale::Fixed(double v, int decimals)
{
  // The longest fixed text of a double is 309 digits before the point.
  std::string text(330 + size_t(decimals < 0 ? 0 : decimals), '\0');
  std::to_chars_result const written =
      std::to_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
  text.resize(size_t(written.ptr - text.data()));
  return text;
}

double CLocale::ToDouble(char const* text)
{
  return text ? strtod_l(text, nullptr, Get()) : 0.0;
}

float CLocale::ToFloat(char const* text)
{
  return text ? strtof_l(text, nullptr, Get()) : 0.0f;
}
