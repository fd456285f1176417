#pragma once
// An entry of the template overview: the project, its actions, its tasks, a task's actions or
// its "Dependencies". Entries open as they are made and sort by their object's class before their
// text, so that under the project the actions come before the tasks.
#include "objectwidgets/SmartListViewItem.h"

class TemplateOverviewListView;

class TemplateOverviewListViewItem : public SmartListViewItem
{
public:
  explicit TemplateOverviewListViewItem(TemplateOverviewListView* list);
  explicit TemplateOverviewListViewItem(TemplateOverviewListViewItem* parent);
  ~TemplateOverviewListViewItem() override;

  // The bound object's class name followed at once by the text; the text alone when unbound, or
  // when the object cannot be read (sorting runs from the event loop, where nothing may throw).
  QString key(int column, bool ascending) const override;
};
