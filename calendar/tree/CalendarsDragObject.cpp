/*
 * Keeps calendar entries as joined strings and splits one into its fields only when get() asks for
 * it. Through the Qt interface it names a format but returns an empty byte array.
 */
#include "calendar/tree/CalendarsDragObject.h"

#include <QStringList>
#include <QVariant>

char const* const CalendarsDragObject::kFormat = "application/Veskcalendars";

CalendarsDragObject::CalendarsDragObject(XStringList& entries)
{
  mEntries.addLast(entries);
  entries.clear();
}

CalendarsDragObject::~CalendarsDragObject() = default;

unsigned long CalendarsDragObject::numCalendars() const
{
  return mEntries.getLength();
}

void CalendarsDragObject::get(unsigned long index, XString& a, XString& b, XString& c) const
{
  if (index >= numCalendars())
    return;
  XStringList fields;
  fields.split(mEntries.getAtIndex(uint32_t(index)), '\n');
  // "ann\nWork\nMy Calendars" passes with three fields; "two\nfields" has two and is turned away
  // before a, b or c is written.
  if (fields.getLength() != 3)
    return;
  a = fields.getAtIndex(0);
  b = fields.getAtIndex(1);
  c = fields.getAtIndex(2);
}

char const* CalendarsDragObject::format(int index) const
{
  return index == 0 ? kFormat : nullptr;
}

QByteArray CalendarsDragObject::encodedData(char const*) const
{
  return QByteArray();
}

QStringList CalendarsDragObject::formats() const
{
  return {QString::fromLatin1(kFormat)};
}

QVariant CalendarsDragObject::retrieveData(QString const& mimeType, QMetaType) const
{
  return encodedData(mimeType.toLatin1().constData());
}
