#pragma once
#include <clocale>
#include <string>

// The C library's locale (the one Qt sets from LANG) switched for one test and put back after it.
// A machine may lack the locale: the test then skips (scripts/install-deps makes the ones the tests use).
class ScopedLocale
{
public:
  explicit ScopedLocale(char const* name) : previous(std::setlocale(LC_ALL, nullptr))
  {
    available = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedLocale() { std::setlocale(LC_ALL, previous.c_str()); }
  ScopedLocale(ScopedLocale const&) = delete;
  ScopedLocale& operator=(ScopedLocale const&) = delete;

  bool isAvailable() const { return available; }

private:
  std::string previous;
  bool available = false;
};
