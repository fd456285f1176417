#pragma once
// Tasks of a task list in a drag: one entry per task, its decimal identifier, in list order.
#include "resources/QtUriDrag.h"

class QtTaskDrag : public QtUriDrag
{
  Q_OBJECT

public:
  static char const* const kMimeType;

  explicit QtTaskDrag(QList<QByteArray> const& uris = {});

  static bool canDecode(QMimeData const* source);
  static bool decodeToUnicodeUris(QMimeData const* source, QStringList& uris);
};
