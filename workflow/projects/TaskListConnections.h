#pragma once
// The signals of a project's task list that the project forms hand to their slots: selection,
// rename, the row under the pointer, context menu and double click.
#include "controls/LegacyListView.h"
#include "controls/LegacyListViewItem.h"

template <class Panel>
void ConnectTaskList(LegacyListView* list, Panel* panel, void (Panel::*selectionChanged)(),
                     void (Panel::*renamed)(LegacyListViewItem*, int, QString const&),
                     void (Panel::*onItem)(LegacyListViewItem*),
                     void (Panel::*contextMenu)(LegacyListViewItem*, QPoint const&, int),
                     void (Panel::*doubleClicked)(LegacyListViewItem*))
{
  QObject::connect(list, qOverload<>(&LegacyListView::selectionChanged), panel, selectionChanged);
  QObject::connect(list, qOverload<LegacyListViewItem*, int, QString const&>(&LegacyListView::itemRenamed), panel,
                   renamed);
  QObject::connect(list, &QTreeWidget::itemEntered, panel, [panel, onItem](QTreeWidgetItem* item, int) {
    (panel->*onItem)(item && item->type() == LegacyListViewItem::kItemType ? static_cast<LegacyListViewItem*>(item)
                                                                            : nullptr);
  });
  QObject::connect(list, &LegacyListView::contextMenuRequested, panel, contextMenu);
  QObject::connect(list, qOverload<LegacyListViewItem*>(&LegacyListView::doubleClicked), panel, doubleClicked);
}
