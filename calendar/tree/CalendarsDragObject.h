#pragma once
// A drag object for calendar entries, each entry three fields joined by "\n". It offers the one
// format "application/Veskcalendars" and carries no data in it; the calendar tree drags its
// calendars as plain text instead.
#include "utility/XStringList.h"

#include <QMimeData>

class CalendarsDragObject : public QMimeData
{
  Q_OBJECT

public:
  static char const* const kFormat;

  // Takes the entries over; `entries` is left empty.
  explicit CalendarsDragObject(XStringList& entries);
  ~CalendarsDragObject() override;

  unsigned long numCalendars() const;
  // The three fields of entry `index`; an entry of another number of fields leaves them unchanged.
  void get(unsigned long index, XString& a, XString& b, XString& c) const;
  // The format of that number: null past the first.
  char const* format(int index) const;
  QByteArray encodedData(char const* mimeType) const;

  QStringList formats() const override;

protected:
  QVariant retrieveData(QString const& mimeType, QMetaType type) const override;

private:
  XStringList mEntries;
};
