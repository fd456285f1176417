#pragma once
// What the tests of the project and task model share: a fixed time zone and clock, and the
// export texts of branches.
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "utility/PTime.h"
#include "utility/XStringList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <initializer_list>
#include <string>
#include <vector>

// Every test runs in New York time (a rule that needs no time-zone files) with the clock at
// kNow, 2007-03-07 16:57:00 local.
class WorkflowTest : public ::testing::Test
{
protected:
  static constexpr int64_t kNow = 1173304620;

  void SetUp() override
  {
    char const* zone = std::getenv("TZ");
    savedZone = zone ? zone : "";
    hadZone = zone != nullptr;
    setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    tzset();
    PTime::SetClockOverride(kNow);
  }
  void TearDown() override
  {
    PTime::ClearClockOverride();
    if (hadZone)
      setenv("TZ", savedZone.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

  // The time of a local yyyymmddhhmmss.
  static PTime at(uint64_t yyyymmddhhmmss)
  {
    PTime time;
    time.setDateTime(yyyymmddhhmmss);
    return time;
  }

  // The zero time: no time set.
  static PTime zeroTime()
  {
    PTime time;
    time.setToTime0();
    return time;
  }

private:
  std::string savedZone;
  bool hadZone = false;
};

// An export file around body, its header counting the lines as the exporter does.
inline std::string exportFile(std::string const& body)
{
  size_t lines = 2;
  for (char c : body)
    lines += c == '\n';
  char count[16];
  std::snprintf(count, sizeof count, "%09zu", lines);
  return "Version 20060406\nNumLines " + std::string(count) + "\n" + body;
}

inline std::string exported(xcptref<SmartObject> const& obj)
{
  XString text;
  obj->exportTo(text);
  return text.getConst();
}

// A new branch, linked nowhere, read from export text.
inline xcptref<SmartObject> imported(std::string const& text, XString* name = nullptr)
{
  SmartManager session;
  return session.importFrom(XString(text.c_str()), name, nullptr);
}

// What obj's export text imports to, named as the text names it (as its caller names it when it
// links it in place).
inline xcptref<SmartObject> reimported(xcptref<SmartObject> const& obj)
{
  XString name;
  xcptref<SmartObject> const back = imported(exported(obj), &name);
  if (back && !name.isEmpty())
    modify(back)->setName(name);
  return back;
}

// The entries of a list, in order.
inline std::vector<std::string> entriesOf(XStringList const& list)
{
  std::vector<std::string> texts;
  for (uint32_t i = 0; i < list.getLength(); ++i)
    texts.emplace_back(list.getAtIndex(i));
  return texts;
}

inline XStringList listOf(std::initializer_list<char const*> texts)
{
  XStringList list;
  for (char const* text : texts)
    list.addLast(text);
  return list;
}
