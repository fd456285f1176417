#pragma once
// The due dates' and percentages' texts of one fill of the project list, each with its sort key,
// made once per value: many projects share a date or a percentage. Cleared at every fill, as the
// time format may have changed since.
#include "utility/XString.h"

#include <QString>

#include <cstdint>
#include <string>
#include <unordered_map>

class ProjectSummary;

class ProjectRowTexts
{
public:
  struct Cell
  {
    QString text;
    QString key;
  };

  void clear();
  // "none" without a due date.
  Cell const& dueDate(ProjectSummary const& summary);
  // The stored percentage with two decimals.
  Cell const& percent(XString const& stored);

private:
  std::unordered_map<int64_t, Cell> mDueDates;
  std::unordered_map<std::string, Cell> mPercents;
};
