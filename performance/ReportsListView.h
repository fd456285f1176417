#pragma once
#include "objectwidgets/SmartListView.h"

class SmartListViewItem;

// The list of the report modules that the server offers for one kind of report.
class ReportsListView : public SmartListView
{
public:
  ReportsListView(QWidget* parent, char const* name);
  ~ReportsListView() override;

  // Adds the reports of the folder, a report tree node (its "Folders" and "Reports" children),
  // under parent. With a parent item the sub-folders become folder items holding their reports;
  // without one every report of the tree, those of sub-folders included, goes to the top of the
  // list. A null folder, or one without either child, adds nothing.
  void loadList(SmartListView* list, SmartListViewItem* parent, xcptref<SmartObject> folder);
};
