#pragma once
// Members and groups of the resource tree in a drag or on the clipboard: two entries, the
// clipboard kind (0 cut, 1 copy, 2 copy as shared) and kind~department~group~member.
#include "resources/QtUriDrag.h"

class QtResourceDrag : public QtUriDrag
{
  Q_OBJECT

public:
  static char const* const kMimeType;

  // The item entry split at "~": the kind as a decimal number (0 when missing or not a number)
  // and the texts that follow it, empty when missing.
  struct Entry
  {
    int kind = 0;
    QString department;
    QString group;
    QString member;
  };
  static Entry SplitEntry(QString const& entry);
  // The kind of the item of a decoded list (its second entry).
  static int SourceKind(QStringList const& entries);

  explicit QtResourceDrag(QList<QByteArray> const& uris = {});

  static bool canDecode(QMimeData const* source);
  static bool decodeToUnicodeUris(QMimeData const* source, QStringList& uris);
};
