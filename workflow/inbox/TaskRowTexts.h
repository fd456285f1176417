#pragma once
// What the summary rows of one fill show, each text made once per value: a long list shows few
// people, due dates, estimates and priorities, each on many rows. Made for the name format and
// date format of one fill; cleared when the list reads its formats again.
#include <QPixmap>
#include <QString>

#include <cstdint>
#include <string>
#include <unordered_map>

class TaskSummary;

class TaskRowTexts
{
public:
  // A cell's text with its sort key.
  struct Cell
  {
    QString text;
    QString key;
  };
  struct Priority
  {
    QString text;
    QString key;
    QPixmap icon;
  };

  void clear();
  // The person prefix names, formatted as TaskSummary::getFormattedName does.
  QString const& name(TaskSummary const& summary, char const* prefix, char const* format);
  // "none" without a due date.
  Cell const& dueDate(TaskSummary const& summary);
  Cell const& hours(float estimate);
  // The translated level, its key and its icon.
  Priority const& priority(double priority);

private:
  std::unordered_map<std::string, QString> mNames;
  // Reused for every lookup, so that a name found costs no allocation.
  std::string mNameKey;
  std::unordered_map<uint32_t, Cell> mDueDates;
  std::unordered_map<uint32_t, Cell> mHours;
  std::unordered_map<uint64_t, Priority> mPriorities;
};
