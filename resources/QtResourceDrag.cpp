/*
 * Gives resource entries their own MIME type on top of the inherited payload encoding, and takes
 * the second entry of a decoded list apart at its tildes.
 */
#include "resources/QtResourceDrag.h"

char const* const QtResourceDrag::kMimeType = "text/resource-list";

QtResourceDrag::QtResourceDrag(QList<QByteArray> const& uris) : QtUriDrag(kMimeType, uris) {}

// "3~Sales~~Ann" gives kind 3, department Sales, an empty group and member Ann; fields after the
// fourth are ignored.
QtResourceDrag::Entry QtResourceDrag::SplitEntry(QString const& entry)
{
  Entry split;
  split.kind = entry.section(QLatin1Char('~'), 0, 0).toInt();
  split.department = entry.section(QLatin1Char('~'), 1, 1);
  split.group = entry.section(QLatin1Char('~'), 2, 2);
  split.member = entry.section(QLatin1Char('~'), 3, 3);
  return split;
}

int QtResourceDrag::SourceKind(QStringList const& entries)
{
  return entries.size() < 2 ? 0 : SplitEntry(entries[1]).kind;
}

bool QtResourceDrag::canDecode(QMimeData const* source)
{
  return source && source->hasFormat(QString::fromLatin1(kMimeType));
}

bool QtResourceDrag::decodeToUnicodeUris(QMimeData const* source, QStringList& uris)
{
  return QtUriDrag::decodeToUnicodeUris(source, uris, QString::fromLatin1(kMimeType));
}
