#pragma once
// The texts of many times in one format, each as PTime::toString gives it at the default length. A
// format of date conversions followed by time conversions (each format the member is offered) has
// its date part formatted once per local day and only its time part per time; any other format (one
// naming the zone, say) is formatted whole each time. Made in PTime.cpp, beside the conversion of
// the member's format it shares.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

class PTimeTexts
{
public:
  // A null format means MtimeFormat as it is now.
  explicit PTimeTexts(char const* format = nullptr);

  // The format as given, with the member's "%#".
  char const* format() const { return memberFormat.c_str(); }
  // The text of that time; valid until the next call.
  std::string_view text(int64_t utc);

private:
  std::string_view whole(int64_t utc);

  std::string memberFormat;
  bool split = false;
  std::string datePattern;
  std::string timePattern;
  // By local day (year and day of the year).
  std::unordered_map<int, std::string> dayTexts;
  std::string result;
};
