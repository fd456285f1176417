#pragma once
// The record of the uploads under way, kept in the member's options so that one the end of the
// program cuts short (a kill, a crash, a lost session) is taken up again at the next start: what
// is still to import, where to, and whether the destination holds a part of the current file.
// The transfer dialog keeps its upload's record while it runs and forgets it when it goes; the
// outbox's own requests of an earlier run find no window and end.
#include "objects/model/xcptref.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class ImportItemsMessage;

class ImportsUnderWay
{
public:
  static char const* const kOption;  // "ImportsUnderWay"

  struct Record
  {
    QString id;
    uint8_t mode = 0;
    // The destination of the first entry holds what an earlier step stored of it.
    bool partStored = false;
    // The local path and the destination's digital path of each entry still to import.
    std::vector<std::pair<QString, QString>> entries;
  };

  // Writes the record of the upload whose next request is message, under id (when it changed).
  static void Keep(QString const& id, xcptref<ImportItemsMessage> const& message);
  static void Forget(QString const& id);
  // The records left, in the order they were first kept.
  static QList<Record> All();
  // A new record's id.
  static QString NewID();
};
