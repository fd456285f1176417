/*
 * Binds the inherited URI payload to the task list's own MIME type, so that filling, testing and
 * decoding all name the same format.
 */
#include "resources/QtTaskDrag.h"

char const* const QtTaskDrag::kMimeType = "text/task-list";

QtTaskDrag::QtTaskDrag(QList<QByteArray> const& uris) : QtUriDrag(kMimeType, uris) {}

bool QtTaskDrag::canDecode(QMimeData const* source)
{
  return source && source->hasFormat(QString::fromLatin1(kMimeType));
}

bool QtTaskDrag::decodeToUnicodeUris(QMimeData const* source, QStringList& uris)
{
  return QtUriDrag::decodeToUnicodeUris(source, uris, QString::fromLatin1(kMimeType));
}
