#pragma once
// The row of a project list, bound to one project summary. The due-date and percent-complete
// columns sort by fixed-width keys kept with the row, so that sorting reads no persistent data.
#include "objectwidgets/SecureListViewItem.h"

#include <QString>

#include <cstdint>
#include <vector>

class PTime;

class ProjectListViewItem : public SecureListViewItem
{
public:
  // Each starts with no summary and open.
  explicit ProjectListViewItem(SmartListView* list);
  explicit ProjectListViewItem(ProjectListViewItem* parent);
  ProjectListViewItem(SmartListView* list, ProjectListViewItem* after);

  // The key kept for a column, or the column's text when none is kept.
  QString key(int column, bool ascending) const override;
  void setSortKey(int column, QString const& key);

  // Closes the row now and keeps it closed when it gets children.
  void keepClosed();
  // Opens the row, unless kept closed, and its descendants, where they have children.
  void openWithChildren();

  // YYYYMMDDhhmmss; a time that is not set (or not valid) sorts after every date.
  static QString DueDateKey(PTime const& due);
  // The percentage with two decimals, the whole part padded to three digits ("005.00").
  static QString PercentKey(double percent);

private:
  std::vector<QString> mSortKeys;
  bool mOpenWanted = true;
};
