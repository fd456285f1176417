/*
 * Turns the selected calendar rows into text and wraps that text for a drag. dragObject() writes a
 * heading, lets copySelectedItemsTo() append the lines, and remembers the data object it returns.
 * isOwnDrag() then compares addresses, so equal text from elsewhere does not match.
 */
#include "calendar/tree/CalendarsListView.h"

#include "calendardata/Calendar.h"
#include "calendardata/QuenbyCache.h"
#include "objects/model/SmartObject.h"
#include "objectwidgets/SmartCheckListItem.h"

#include <QMimeData>

char const* const CalendarsListView::kDragName = "calendars";

CalendarsListView::CalendarsListView(QWidget* parent, char const* name)
  : SmartListView(parent, name)
{
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setRootIsDecorated(true);
}

CalendarsListView::~CalendarsListView() = default;

void CalendarsListView::copySelectedItemsTo(XString& out) const
{
  char const separator[] = {SmartPath::GetSeparator(), '\0'};
  // itemBelow() follows the rows as displayed, which is what skips the calendars of closed groups.
  for (LegacyListViewItem* row = firstChild(); row; row = row->itemBelow()) {
    auto* const calendarRow = dynamic_cast<SmartCheckListItem*>(row);
    if (!row->isSelected() || !calendarRow)
      continue;
    xcptref<SmartObject> const object = calendarRow->getObjectRef();
    if (object.isNull() || !object->isDerivedFrom(Calendar::GetType()))
      continue;
    out += row->text(1).toUtf8().constData();
    out += separator;
    out += row->text(0).toUtf8().constData();
    out += separator;
    out += GetGroupName(calendarRow).getConst();
    out += "\n";
  }
  // Trims the whole string: with no calendar selected, the drag's "Calendars\n" shrinks to
  // "Calendars".
  out.trimRight();
}

XString CalendarsListView::GetGroupName(SmartCheckListItem* row)
{
  LegacyListViewItem* const group = row->parent();
  return XString(group ? group->text(0).toUtf8().constData() : "");
}

bool CalendarsListView::isOwnDrag(QMimeData const* data) const
{
  // Once the drag's data is deleted mDragged is null, so a null argument must be ruled out first.
  return data && data == mDragged.data();
}

QMimeData* CalendarsListView::dragObject()
{
  XString text(QuenbyCache::kCalendars);
  text += "\n";
  copySelectedItemsTo(text);
  auto* const data = new QMimeData();
  data->setObjectName(QString::fromLatin1(kDragName));
  data->setText(QString::fromUtf8(text.getConst()));
  mDragged = data;
  return data;
}
