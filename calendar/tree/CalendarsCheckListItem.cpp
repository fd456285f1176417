/*
 * Paints, measures and takes drops for the rows of the calendar tree. Having a parent decides a
 * row's font and colours; the object bound to it decides which drops it takes. A calendar drop
 * moves no row here: dropped() hands the lines to the panel, which queues the group requests. A
 * contact drop opens an invitation instead.
 */
#include "calendar/tree/CalendarsCheckListItem.h"

#include "calendar/dialogs/InvitationPanel.h"
#include "calendar/tree/CalendarTreePanel.h"
#include "calendar/tree/CalendarsListView.h"
#include "calendardata/Calendar.h"
#include "calendardata/QuenbyCache.h"
#include "officedata/documents/DigitalItem.h"
#include "objects/model/SmartObject.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace
{
QColor colourOf(uint32_t rgb)
{
  // The top byte is replaced by full opacity whatever was stored: 0x0a246a becomes red 10, green
  // 36, blue 106.
  return QColor::fromRgb(QRgb(0xff000000u | (rgb & 0xffffffu)));
}

bool beginsWith(QString const& text, char const* word)
{
  return text.startsWith(QString::fromLatin1(word));
}
} // namespace

// The panel is not owned and is used in dropped() alone, so rows that are merely drawn work with a
// null one.
CalendarsCheckListItem::CalendarsCheckListItem(CalendarTreePanel* panel, SmartListView* view)
  : SmartCheckListItem(view, CheckBoxController)
  , mPanel(panel)
{
}

CalendarsCheckListItem::CalendarsCheckListItem(CalendarTreePanel* panel, SmartListView* view,
                                               SmartCheckListItem* parent)
  : SmartCheckListItem(view, parent, CheckBox)
  , mPanel(panel)
{
}

CalendarsCheckListItem::~CalendarsCheckListItem() = default;

bool CalendarsCheckListItem::isCalendarRow() const
{
  xcptref<SmartObject> const object = getObjectRef();
  return !object.isNull() && object->isDerivedFrom(Calendar::GetType());
}

bool CalendarsCheckListItem::isGroupRow() const
{
  // A group still being named has no object yet, so it takes no calendar drops.
  return !parent() && !getObjectRef().isNull();
}

QFont CalendarsCheckListItem::rowFont(QFont font) const
{
  if (parent()) {
    font.setFamily(QStringLiteral("Lucida Console"));
    font.setPointSize(8);
    font.setWeight(QFont::Light);
    font.setStyleStrategy(QFont::PreferAntialias);
  } else {
    font.setBold(true);
  }
  return font;
}

void CalendarsCheckListItem::paintCell(QPainter* painter, QPalette const& colourGroup, int column, int width,
                                       int alignment)
{
  QPalette colours = colourGroup;
  if (parent()) {
    // A record missing from the cache is drawn in the colours of a calendar nobody coloured.
    xcptref<SmartObject> const calendar = getObjectRef();
    bool const known = !calendar.isNull() && calendar->isOfType(Calendar::GetType());
    colours.setColor(QPalette::Text, colourOf(known ? calendar->getUint32(Calendar::kFontColor, Calendar::kDefaultFontColor)
                                                     : Calendar::kDefaultFontColor));
    colours.setColor(QPalette::Base, colourOf(known ? calendar->getUint32(Calendar::kBackColor, Calendar::kDefaultBackColor)
                                                     : Calendar::kDefaultBackColor));
  }
  painter->setFont(rowFont(painter->font()));
  SmartCheckListItem::paintCell(painter, colours, column, width, alignment);
}

int CalendarsCheckListItem::width(QFontMetrics const&, LegacyListView const* view, int column) const
{
  // Measured in the font the row is drawn in, so that a column fitting its texts shows them whole.
  QFont const shown = rowFont(view ? view->font() : QApplication::font());
  return SmartCheckListItem::width(QFontMetrics(shown), view, column);
}

bool CalendarsCheckListItem::acceptDrop(QMimeData const* data) const
{
  // Calendars go to groups only; contacts are invited to calendars only.
  if (!data || !data->hasText())
    return false;
  QString const text = data->text();
  return (isGroupRow() && beginsWith(text, QuenbyCache::kCalendars)) ||
         (isCalendarRow() && beginsWith(text, DigitalItem::kContacts));
}

void CalendarsCheckListItem::dropped(QDropEvent* event)
{
  QMimeData const* const data = event->mimeData();
  auto const* const view = dynamic_cast<CalendarsListView const*>(listView());
  // Checked again here, so that dropped() does not rely on its caller having asked. Contacts get
  // past this only on a calendar row, so text(0) below is that calendar's name.
  if (!acceptDrop(data) || !view)
    return;
  QString const dropText = data->text();
  if (beginsWith(dropText, DigitalItem::kContacts)) {
    (new InvitationPanel(text(0).toUtf8().constData(), dropText))->show();
    return;
  }
  // Calendar lines come only from this tree's own drag: outside text could name any calendar.
  if (!view->isOwnDrag(data))
    return;
  // Cuts off the heading line: "Calendars\njo~Work~My Calendars" leaves "jo~Work~My Calendars".
  int const firstBreak = dropText.indexOf(QLatin1Char('\n'));
  QByteArray const lines = (firstBreak < 0 ? dropText : dropText.mid(firstBreak + 1)).toUtf8();
  QByteArray const target = text(0).toUtf8();
  // The old group comes from each line's third field, the new one from this row. Removal is queued
  // first: the other way round, a calendar dropped on its own group would be added and then taken
  // out.
  mPanel->postRemoveCalendarFromGroupMessages(lines.constData());
  mPanel->postAddCalendarToGroupMessages(lines.constData(), target.constData());
}

void CalendarsCheckListItem::cancelRename(int column)
{
  SmartCheckListItem::cancelRename(column);
  // An unbound top-level row is a group that was never created. The delete stays last, as nothing
  // may touch the row afterwards, the caller included.
  if (getObjectRef().isNull() && !parent())
    delete this;
}
