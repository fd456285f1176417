// The item operations of the file commands: their requests, what each records, how it makes room
// for an item at a taken name, and how its undo puts back what the item replaced.
#include "documents/transfer/DigitalFileCommand.h"

#include "network/HTTPexception.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/XException.h"

namespace
{
QString const kFcNothingReplaced = QStringLiteral("0");

QByteArray fcU8(QString const& text)
{
  return text.toUtf8();
}

// The record of an item that replaced the bin entry (kFcNothingReplaced for none).
QString fcReplacementRecord(QString const& binID)
{
  return QString::fromLatin1(DigitalItem::kTrash) + "~" + binID;
}

bool fcIsReplacementRecord(QString const& record)
{
  return record.startsWith(QString::fromLatin1(DigitalItem::kTrash) + "~");
}

bool fcIsTrash(QString const& folder)
{
  return folder == QLatin1String(DigitalItem::kTrash);
}

// Two folder paths name the same folder: both empty, or equal.
bool fcSameFolder(QString const& a, QString const& b)
{
  return (a.isEmpty() && b.isEmpty()) || a == b;
}

// Puts the thing at path in the recycle bin and returns its bin identifier; an answer without one
// is a failure, since the entry could never be put back.
QString fcToRecycleBin(DigitalFileAPI& session, QString const& contactID, QString const& path)
{
  XString value0;
  XString value1;
  XString binID;
  session.moveToRecycleBin(fcU8(contactID).constData(), fcU8(path).constData(), value0, value1, binID);
  if (binID.isEmpty())
    throw XException() << "The store moved \"" << fcU8(path).constData()
                       << "\" to the recycle bin without naming its entry, so it cannot be restored.";
  return QString::fromUtf8(binID.getConst());
}

// Restores a replaced item; a failure is passed over, the undo itself having succeeded.
void fcRestoreQuietly(DigitalFileAPI& session, QString const& contactID, QString const& binID)
{
  try {
    session.restoreFromBin(fcU8(contactID).constData(), fcU8(binID).constData());
  } catch (XException const&) {
  }
}

// Stores something at the path it is given.
using FcPut = std::function<void(QString const& path)>;

// The numbered names the store gives clashes reach no further than this.
int const kFcMostNumbers = 1000;

// The path with " (n)" before its name's extension, as the store names a clash.
QString fcNumbered(QString const& path, int n)
{
  QString const folder = DigitalFileCommand::GetParentPath(path, "~");
  QString const name = DigitalFileCommand::GetName(path, "~");
  qsizetype const dot = name.lastIndexOf('.');
  QString const numbered = (dot < 0 ? name : name.left(dot)) + " (" + QString::number(n) + ")" +
                           (dot < 0 ? QString() : name.mid(dot));
  return folder.isEmpty() ? numbered : folder + "~" + numbered;
}

// Stores a newcomer beside a taken place, under the first free numbered name, and returns it.
QString fcPutBeside(QString const& place, FcPut const& put)
{
  for (int n = 2;; ++n) {
    QString const beside = fcNumbered(place, n);
    try {
      put(beside);
      return beside;
    } catch (HTTPexception const& error) {
      if (!DigitalFileCommand::IsConflict(error) || n >= kFcMostNumbers)
        throw;
    }
  }
}

// Puts a newcomer at a taken place without removing the occupant before the newcomer is stored:
// put stores it beside the place, then the occupant goes to the recycle bin and the newcomer
// takes its name. A failure on the way puts the occupant back, takes the newcomer away again
// (takeBack, from where put stored it) and is passed on. Returns the occupant's bin identifier.
QString fcReplaceAt(DigitalFileAPI& session, QString const& contactID, QString const& place, FcPut const& put,
                    FcPut const& takeBack)
{
  QString const beside = fcPutBeside(place, put);
  QString bin;
  try {
    bin = fcToRecycleBin(session, contactID, place);
    session.renameDigitalItem(fcU8(contactID).constData(), fcU8(beside).constData(), fcU8(contactID).constData(),
                              fcU8(place).constData(), false);
  } catch (XException const&) {
    if (!bin.isEmpty())
      fcRestoreQuietly(session, contactID, bin);
    try {
      takeBack(beside);
    } catch (XException const&) {
    }
    throw;
  }
  return bin;
}

// Moves what is at one place to another.
void fcRename(DigitalFileAPI& session, QString const& fromContact, QString const& from, QString const& toContact,
              QString const& to)
{
  session.renameDigitalItem(fcU8(fromContact).constData(), fcU8(from).constData(), fcU8(toContact).constData(),
                            fcU8(to).constData(), false);
}

// The bin identifier of an undo's record; kFcNothingReplaced without a record.
QString fcBinOf(QString const* record)
{
  return record ? DigitalFileCommand::GetName(*record, "~") : kFcNothingReplaced;
}
} // namespace

void DigitalFileCommand::MoveDigitalFile(QString const& srcContactID, QStringList& items, QString const& destContactID,
                                         QString const& destinationFolder, QStringList& records,
                                         DigitalFileAPI* session)
{
  if (items.isEmpty())
    return;
  records.clear();
  if (fcIsTrash(destinationFolder)) {
    if (fcIsTrash(GetParentPath(items.first(), "~")))
      return;
    DeleteDigitalFile(true, srcContactID, items, records, session);
    return;
  }
  // Into the items' own folder they are where they are asked to go: nothing to do, nothing to
  // replace (the item itself would be the one replaced).
  if (fcSameFolder(GetParentPath(items.first(), "~"), destinationFolder) && srcContactID == destContactID)
    return;
  ItemOperation moving;
  moving.handlesConflicts = true;
  moving.placeOf = [&](QString const& item) { return ConstructPathForMove(item, destinationFolder, "~"); };
  moving.failureText = "Move Failed!";
  moving.run = [&](QString const& item, QString const*, bool replace) {
    QString const newPath = ConstructPathForMove(item, destinationFolder, "~");
    if (!replace) {
      fcRename(*session, srcContactID, item, destContactID, newPath);
      return fcReplacementRecord(kFcNothingReplaced);
    }
    return fcReplacementRecord(fcReplaceAt(
        *session, destContactID, newPath,
        [&](QString const& path) { fcRename(*session, srcContactID, item, destContactID, path); },
        [&](QString const& path) { fcRename(*session, destContactID, path, srcContactID, item); }));
  };
  RunItemLoop(items, records, moving);
}

void DigitalFileCommand::UndoMoveDigitalFile(QString const& srcContactID, QStringList& items,
                                             QString const& destContactID, QString const& destinationFolder,
                                             QStringList& records, DigitalFileAPI* session)
{
  if (items.isEmpty())
    return;
  if (fcIsTrash(destinationFolder)) {
    DeleteDigitalFile(false, srcContactID, items, records, session);
    return;
  }
  if (fcSameFolder(GetParentPath(items.first(), "~"), destinationFolder) && srcContactID == destContactID)
    return;
  ItemOperation movingBack;
  movingBack.records = ItemOperation::Records::Paired;
  movingBack.handlesConflicts = true;
  // Back at the item's own place.
  movingBack.placeOf = [](QString const& item) { return item; };
  movingBack.failureText = "Undo Move Failed!";
  movingBack.run = [&](QString const& item, QString const* record, bool replace) {
    QString const moved = ConstructPathForMove(item, destinationFolder, "~");
    QString const bin = fcBinOf(record);
    // The newcomer at the item's old place goes to the recycle bin, unrecorded.
    if (replace)
      fcReplaceAt(
          *session, srcContactID, item,
          [&](QString const& path) { fcRename(*session, destContactID, moved, srcContactID, path); },
          [&](QString const& path) { fcRename(*session, srcContactID, path, destContactID, moved); });
    else
      fcRename(*session, destContactID, moved, srcContactID, item);
    if (bin != kFcNothingReplaced) {
      if (replace)
        session->restoreFromBin(fcU8(destContactID).constData(), fcU8(bin).constData());
      else
        fcRestoreQuietly(*session, destContactID, bin);
    }
    return QString();
  };
  RunItemLoop(items, records, movingBack);
}

void DigitalFileCommand::CopyDigitalFile(QString const& srcContactID, QStringList& items, QString const& destContactID,
                                         QString const& destinationFolder, QStringList& records,
                                         DigitalFileAPI* session)
{
  if (items.isEmpty())
    return;
  if (IsDiskDrop(items)) {
    // A drop onto the trash does nothing; otherwise its undo deletes what the drop newly made at
    // the destination, which is known before the upload starts.
    if (fcIsTrash(destinationFolder))
      return;
    QStringList const made = NewPathsOfDrop(items, destContactID, destinationFolder, *session);
    records = CopyFromExplorer(destContactID, items, destinationFolder) ? made : QStringList();
    return;
  }
  ItemOperation copying;
  copying.handlesConflicts = true;
  copying.placeOf = [&](QString const& item) { return ConstructPathForMove(item, destinationFolder, "~"); };
  copying.failureText = "Copy Failed!";
  copying.run = [&](QString const& item, QString const*, bool replace) {
    QString const newPath = ConstructPathForMove(item, destinationFolder, "~");
    auto const copyTo = [&](QString const& path) {
      return QString::fromUtf8(session
                                   ->copyDigitalItem(fcU8(srcContactID).constData(), fcU8(item).constData(),
                                                     fcU8(destContactID).constData(), fcU8(path).constData(), false)
                                   .getConst());
    };
    if (replace) {
      // Onto itself a copy goes beside the item, which stays as it was; its record names it.
      if (srcContactID == destContactID && newPath == item)
        return fcPutBeside(newPath, copyTo);
      return fcReplacementRecord(fcReplaceAt(*session, destContactID, newPath, copyTo, [&](QString const& path) {
        session->deleteDigitalItem(fcU8(destContactID).constData(), fcU8(path).constData());
      }));
    }
    QString const copy = copyTo(newPath);
    // The store names the copy itself when the name is taken in the item's own folder.
    return copy.isEmpty() || copy == newPath ? fcReplacementRecord(kFcNothingReplaced) : copy;
  };
  RunItemLoop(items, records, copying);
}

void DigitalFileCommand::UndoCopyDigitalFile(QString const& srcContactID, QStringList& items,
                                             QString const& destContactID, QString const& destinationFolder,
                                             QStringList& records, DigitalFileAPI* session)
{
  if (items.isEmpty())
    return;
  if (IsDiskDrop(items)) {
    if (!fcIsTrash(destinationFolder))
      UndoDiskDrop(destContactID, records, session);
    return;
  }
  bool const inPlace = fcSameFolder(GetParentPath(items.first(), "~"), destinationFolder) && srcContactID == destContactID;
  ItemOperation deleting;
  deleting.records = ItemOperation::Records::Paired;
  deleting.failureText = "Undo Copy Failed!";
  deleting.run = [&](QString const& item, QString const* record, bool) {
    QString target = ConstructPathForMove(item, destinationFolder, "~");
    // In place the record names the copy, unless the store kept the name asked for.
    if (inPlace && record && !fcIsReplacementRecord(*record))
      target = *record;
    session->deleteDigitalItem(fcU8(destContactID).constData(), fcU8(target).constData());
    QString const bin = fcBinOf(record);
    if (!inPlace && bin != kFcNothingReplaced)
      fcRestoreQuietly(*session, destContactID, bin);
    return QString();
  };
  RunItemLoop(items, records, deleting);
}

void DigitalFileCommand::ShareDigitalFile(QString const& srcContactID, QStringList& items, QString const& destContactID,
                                          QString const& destinationFolder, QStringList& records,
                                          DigitalFileAPI* session)
{
  if (items.isEmpty())
    return;
  records.clear();
  if (fcSameFolder(GetParentPath(items.first(), "~"), destinationFolder) && srcContactID == destContactID)
    return;
  ItemOperation sharing;
  sharing.handlesConflicts = true;
  sharing.placeOf = [&](QString const& item) { return ConstructPathForMove(item, destinationFolder, "~"); };
  sharing.leavesHttpFailuresToCaller = true;
  sharing.failureText = "Share Failed!";
  sharing.run = [&](QString const& item, QString const*, bool replace) {
    QString const newPath = ConstructPathForMove(item, destinationFolder, "~");
    auto const shareAt = [&](QString const& path) {
      session->shareDigitalObject(fcU8(srcContactID).constData(), fcU8(item).constData(),
                                  fcU8(destContactID).constData(), fcU8(path).constData());
    };
    if (!replace) {
      shareAt(newPath);
      return fcReplacementRecord(kFcNothingReplaced);
    }
    return fcReplacementRecord(fcReplaceAt(*session, destContactID, newPath, shareAt, [&](QString const& path) {
      session->deleteDigitalItem(fcU8(destContactID).constData(), fcU8(path).constData());
    }));
  };
  RunItemLoop(items, records, sharing);
}

void DigitalFileCommand::UndoShareDigitalFile(QString const& srcContactID, QStringList& items,
                                              QString const& destContactID, QString const& destinationFolder,
                                              QStringList& records, DigitalFileAPI* session)
{
  if (items.isEmpty() ||
      (fcSameFolder(GetParentPath(items.first(), "~"), destinationFolder) && srcContactID == destContactID))
    return;
  ItemOperation unsharing;
  unsharing.records = ItemOperation::Records::Paired;
  unsharing.failureText = "Undo Share Failed!";
  unsharing.run = [&](QString const& item, QString const* record, bool) {
    QString const link = ConstructPathForMove(item, destinationFolder, "~");
    session->deleteDigitalItem(fcU8(destContactID).constData(), fcU8(link).constData());
    QString const bin = fcBinOf(record);
    if (bin != kFcNothingReplaced)
      fcRestoreQuietly(*session, destContactID, bin);
    return QString();
  };
  RunItemLoop(items, records, unsharing);
}

void DigitalFileCommand::DeleteDigitalFile(bool forward, QString const& contactID, QStringList& items,
                                           QStringList& binIDs, DigitalFileAPI* session)
{
  if (items.isEmpty())
    return;
  ItemOperation deleting;
  deleting.failureText = "Deletion Failed!";
  if (forward) {
    deleting.run = [&](QString const& item, QString const*, bool) {
      QStringList const segments = item.split('~');
      // A project folder is removed for good: nothing to restore, kept with its item.
      if (segments.size() == 2 && segments[0] == QLatin1String(DigitalItem::kProjects)) {
        session->removeProject(fcU8(contactID).constData(), fcU8(segments[1]).constData());
        return kFcNothingReplaced;
      }
      return fcToRecycleBin(*session, contactID, item);
    };
  } else {
    deleting.records = ItemOperation::Records::Paired;
    deleting.run = [&](QString const&, QString const* binID, bool) {
      if (binID && *binID != kFcNothingReplaced)
        session->restoreFromBin(fcU8(contactID).constData(), fcU8(*binID).constData());
      return QString();
    };
  }
  RunItemLoop(items, binIDs, deleting);
}
