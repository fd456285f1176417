/*
 * Keeps the display text and sort key made for each distinct due date and percentage, so rows with
 * equal values share one cell and format it once. Cells stay until clear(), after which references
 * returned earlier must not be used.
 */
#include "workflow/projects/ProjectRowTexts.h"

#include "workflow/projects/ProjectListView.h"
#include "workflow/projects/ProjectListViewItem.h"

#include "utility/PTime.h"
#include "workflowdata/model/ProjectSummary.h"

void ProjectRowTexts::clear()
{
  mDueDates.clear();
  mPercents.clear();
}

ProjectRowTexts::Cell const& ProjectRowTexts::dueDate(ProjectSummary const& summary)
{
  PTime const due = summary.getDueDate();
  auto found = mDueDates.find(due.getUTC());
  if (found == mDueDates.end()) {
    QString const text = QString::fromUtf8(ProjectListView::DueDateText(summary).getConst());
    found = mDueDates.emplace(due.getUTC(), Cell{text, ProjectListViewItem::DueDateKey(due)}).first;
  }
  return found->second;
}

ProjectRowTexts::Cell const& ProjectRowTexts::percent(XString const& stored)
{
  std::string const value(stored.getConst());
  auto found = mPercents.find(value);
  if (found == mPercents.end()) {
    // The text keeps the stored number while the key is bounded: "1200" sorts as "999.99", and "5"
    // as "005.00".
    float const percent = stored.toFloat();
    XString text;
    text.fromFloat(percent, 2);
    found = mPercents.emplace(value, Cell{QString::fromUtf8(text.getConst()), ProjectListViewItem::PercentKey(percent)})
              .first;
  }
  return found->second;
}
