#pragma once
// The record of the uploads under way, kept in the member's options so that one the end of the
// program cuts short (a kill, a crash, a lost session) is taken up again at the next start: what
// is still to import, where to, whether the destination holds a part of the current file, the key
// of the add that may be under way (so that the add asked again is answered as the first time,
// not stored twice), and which file each was when it was first recorded (ChosenFile), so that only
// that file is read again.
// The transfer dialog keeps its upload's record while it runs and forgets it when it goes; the
// outbox's own requests of an earlier run find no window and end.
#include "documents/transfer/ChosenFile.h"
#include "objects/model/xcptref.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class ImportItemsMessage;

class ImportsUnderWay
{
public:
  static char const* const kOption;  // "ImportsUnderWay"

  struct Entry
  {
    QString file;
    QString destination;
    // The file as it was when the entry was first recorded; nullopt when it was none that an
    // upload may be taken up from.
    std::optional<ChosenFile> chosen;

    // Whether the file at the entry's path is still the one chosen.
    bool isStillChosen() const;
  };

  struct Record
  {
    QString id;
    uint8_t mode = 0;
    // The destination of the first entry holds what an earlier step stored of it.
    bool partStored = false;
    // The key of the first entry's add when that add is the step under way; empty otherwise.
    QString addKey;
    // Each entry still to import.
    std::vector<Entry> entries;
  };

  // Writes the record of the upload whose next request is message, under id (when it changed);
  // an entry recorded before keeps the file it was then.
  static void Keep(QString const& id, xcptref<ImportItemsMessage> const& message);
  static void Forget(QString const& id);
  // The records left, in the order they were first kept.
  static QList<Record> All();
  // A new record's id.
  static QString NewID();
};
