#include "skillsets/calendar/CalendarSubscriptionFile.h"

#include "objects/model/SmartPath.h"
#include "utility/XStringList.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringDecoder>

namespace CalendarSubscriptionFile
{
bool Read(char const* path, XStringList& lines)
{
  QFile file(QString::fromUtf8(path));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
    return false;
  QByteArray const bytes = file.read(kMaxFileSize + 1);
  if (bytes.size() > kMaxFileSize || bytes.contains('\0'))
    return false;
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString const text = decoder.decode(bytes);
  if (decoder.hasError())
    return false;
  // Split at line feeds only: a carriage return stays in its line; a last line feed ends the last line.
  QList<QByteArray> parts = bytes.split('\n');
  if (bytes.endsWith('\n'))
    parts.removeLast();
  if (parts.size() < 3)
    return false;
  for (int i = 0; i < 3; ++i) {
    // Calendars are named owner~calendar: a "~" would name another one.
    if (parts[i].isEmpty() || parts[i].contains(SmartPath::GetSeparator()))
      return false;
    lines.addLast(parts[i].constData());
  }
  return true;
}
} // namespace CalendarSubscriptionFile
