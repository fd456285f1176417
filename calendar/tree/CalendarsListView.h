#pragma once
// The list view of the calendar tree: group rows with their calendar rows. It copies and drags the
// selected calendars as calendar lines, owner~calendar~group, one per line; a drag carries
// "Calendars" as its first line, so a drop target knows it.
#include "objectwidgets/SmartListView.h"

#include <QMimeData>
#include <QPointer>

class SmartCheckListItem;

class CalendarsListView : public SmartListView
{
public:
  // The name of the drag object of a calendar drag.
  static char const* const kDragName;

  explicit CalendarsListView(QWidget* parent = nullptr, char const* name = nullptr);
  ~CalendarsListView() override;

  // Appends the calendar lines of the selected calendar rows in open groups, in display order,
  // without a newline after the last.
  void copySelectedItemsTo(XString& out) const;
  // The text of the calendar row's group row.
  static XString GetGroupName(SmartCheckListItem* row);
  // Whether the data is that of the drag this view started last, while that drag lasts.
  bool isOwnDrag(QMimeData const* data) const;

  QMimeData* dragObject() override;

private:
  QPointer<QMimeData> mDragged;
};
