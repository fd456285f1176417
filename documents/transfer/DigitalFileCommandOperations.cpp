// The item operations of the file commands: their requests, what each records, how it makes room
// for an item at a taken name, and how its undo puts back what the item replaced.
#include "documents/transfer/DigitalFileCommand.h"

#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"
#include "utility/XException.h"

namespace
{
QString const kNothingReplaced = QStringLiteral("0");

QByteArray u8(QString const& text)
{
  return text.toUtf8();
}

// The record of an item that replaced the bin entry (kNothingReplaced for none).
QString replacementRecord(QString const& binID)
{
  return QString::fromLatin1(DigitalItem::kTrash) + "~" + binID;
}

bool isReplacementRecord(QString const& record)
{
  return record.startsWith(QString::fromLatin1(DigitalItem::kTrash) + "~");
}

bool isTrash(QString const& folder)
{
  return folder == QLatin1String(DigitalItem::kTrash);
}

// Two folder paths name the same folder: both empty, or equal.
bool sameFolder(QString const& a, QString const& b)
{
  return (a.isEmpty() && b.isEmpty()) || a == b;
}

// Puts the thing at path in the recycle bin and returns its bin identifier; an answer without one
// is a failure, since the entry could never be put back.
QString toRecycleBin(DigitalFileAPI& session, QString const& contactID, QString const& path)
{
  XString value0;
  XString value1;
  XString binID;
  session.moveToRecycleBin(u8(contactID).constData(), u8(path).constData(), value0, value1, binID);
  if (binID.isEmpty())
    throw XException() << "The store moved \"" << u8(path).constData()
                       << "\" to the recycle bin without naming its entry, so it cannot be restored.";
  return QString::fromUtf8(binID.getConst());
}

// Restores a replaced item; a failure is passed over, the undo itself having succeeded.
void restoreQuietly(DigitalFileAPI& session, QString const& contactID, QString const& binID)
{
  try {
    session.restoreFromBin(u8(contactID).constData(), u8(binID).constData());
  } catch (XException const&) {
  }
}

// The bin identifier of an undo's record; kNothingReplaced without a record.
QString binOf(QString const* record)
{
  return record ? DigitalFileCommand::GetName(*record, "~") : kNothingReplaced;
}
} // namespace

void DigitalFileCommand::MoveDigitalFile(QString const& srcContactID, QStringList& items, QString const& destContactID,
                                         QString const& destinationFolder, QStringList& records,
                                         DigitalFileAPI* session)
{
  if (items.isEmpty())
    return;
  records.clear();
  if (isTrash(destinationFolder)) {
    if (isTrash(GetParentPath(items.first(), "~")))
      return;
    DeleteDigitalFile(true, srcContactID, items, records, session);
    return;
  }
  ItemOperation moving;
  moving.handlesConflicts = true;
  moving.failureText = "Move Failed!";
  moving.run = [&](QString const& item, QString const*, bool replace) {
    QString const newPath = ConstructPathForMove(item, destinationFolder, "~");
    QString const bin = replace ? toRecycleBin(*session, destContactID, newPath) : kNothingReplaced;
    session->renameDigitalItem(u8(srcContactID).constData(), u8(item).constData(), u8(destContactID).constData(),
                               u8(newPath).constData(), false);
    return replacementRecord(bin);
  };
  RunItemLoop(items, records, moving);
}

void DigitalFileCommand::UndoMoveDigitalFile(QString const& srcContactID, QStringList& items,
                                             QString const& destContactID, QString const& destinationFolder,
                                             QStringList& records, DigitalFileAPI* session)
{
  if (items.isEmpty())
    return;
  if (isTrash(destinationFolder)) {
    DeleteDigitalFile(false, srcContactID, items, records, session);
    return;
  }
  ItemOperation movingBack;
  movingBack.records = ItemOperation::Records::Paired;
  movingBack.handlesConflicts = true;
  movingBack.failureText = "Undo Move Failed!";
  movingBack.run = [&](QString const& item, QString const* record, bool replace) {
    QString const moved = ConstructPathForMove(item, destinationFolder, "~");
    QString const bin = binOf(record);
    // The newcomer at the item's old place goes to the recycle bin, unrecorded.
    if (replace)
      toRecycleBin(*session, srcContactID, item);
    session->renameDigitalItem(u8(destContactID).constData(), u8(moved).constData(), u8(srcContactID).constData(),
                               u8(item).constData(), false);
    if (bin != kNothingReplaced) {
      if (replace)
        session->restoreFromBin(u8(destContactID).constData(), u8(bin).constData());
      else
        restoreQuietly(*session, destContactID, bin);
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
    if (isTrash(destinationFolder))
      return;
    QStringList const made = NewPathsOfDrop(items, destContactID, destinationFolder, *session);
    records = CopyFromExplorer(destContactID, items, destinationFolder) ? made : QStringList();
    return;
  }
  ItemOperation copying;
  copying.handlesConflicts = true;
  copying.failureText = "Copy Failed!";
  copying.run = [&](QString const& item, QString const*, bool replace) {
    QString const newPath = ConstructPathForMove(item, destinationFolder, "~");
    if (replace) {
      QString const bin = toRecycleBin(*session, destContactID, newPath);
      session->copyDigitalItem(u8(srcContactID).constData(), u8(item).constData(), u8(destContactID).constData(),
                               u8(newPath).constData(), false);
      return replacementRecord(bin);
    }
    QString const copy = QString::fromUtf8(session
                                               ->copyDigitalItem(u8(srcContactID).constData(), u8(item).constData(),
                                                                 u8(destContactID).constData(),
                                                                 u8(newPath).constData(), false)
                                               .getConst());
    // The store names the copy itself when the name is taken in the item's own folder.
    return copy.isEmpty() || copy == newPath ? replacementRecord(kNothingReplaced) : copy;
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
    if (!isTrash(destinationFolder))
      UndoDiskDrop(destContactID, records, session);
    return;
  }
  bool const inPlace = sameFolder(GetParentPath(items.first(), "~"), destinationFolder) && srcContactID == destContactID;
  ItemOperation deleting;
  deleting.records = ItemOperation::Records::Paired;
  deleting.failureText = "Undo Copy Failed!";
  deleting.run = [&](QString const& item, QString const* record, bool) {
    QString target = ConstructPathForMove(item, destinationFolder, "~");
    // In place the record names the copy, unless the store kept the name asked for.
    if (inPlace && record && !isReplacementRecord(*record))
      target = *record;
    session->deleteDigitalItem(u8(destContactID).constData(), u8(target).constData());
    QString const bin = binOf(record);
    if (!inPlace && bin != kNothingReplaced)
      restoreQuietly(*session, destContactID, bin);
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
  if (sameFolder(GetParentPath(items.first(), "~"), destinationFolder) && srcContactID == destContactID)
    return;
  ItemOperation sharing;
  sharing.handlesConflicts = true;
  sharing.leavesHttpFailuresToCaller = true;
  sharing.failureText = "Share Failed!";
  sharing.run = [&](QString const& item, QString const*, bool replace) {
    QString const newPath = ConstructPathForMove(item, destinationFolder, "~");
    QString const bin = replace ? toRecycleBin(*session, destContactID, newPath) : kNothingReplaced;
    session->shareDigitalObject(u8(srcContactID).constData(), u8(item).constData(), u8(destContactID).constData(),
                                u8(newPath).constData());
    return replacementRecord(bin);
  };
  RunItemLoop(items, records, sharing);
}

void DigitalFileCommand::UndoShareDigitalFile(QString const& srcContactID, QStringList& items,
                                              QString const& destContactID, QString const& destinationFolder,
                                              QStringList& records, DigitalFileAPI* session)
{
  if (items.isEmpty() ||
      (sameFolder(GetParentPath(items.first(), "~"), destinationFolder) && srcContactID == destContactID))
    return;
  ItemOperation unsharing;
  unsharing.records = ItemOperation::Records::Paired;
  unsharing.failureText = "Undo Share Failed!";
  unsharing.run = [&](QString const& item, QString const* record, bool) {
    QString const link = ConstructPathForMove(item, destinationFolder, "~");
    session->deleteDigitalItem(u8(destContactID).constData(), u8(link).constData());
    QString const bin = binOf(record);
    if (bin != kNothingReplaced)
      restoreQuietly(*session, destContactID, bin);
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
        session->removeProject(u8(contactID).constData(), u8(segments[1]).constData());
        return kNothingReplaced;
      }
      return toRecycleBin(*session, contactID, item);
    };
  } else {
    deleting.records = ItemOperation::Records::Paired;
    deleting.run = [&](QString const&, QString const* binID, bool) {
      if (binID && *binID != kNothingReplaced)
        session->restoreFromBin(u8(contactID).constData(), u8(*binID).constData());
      return QString();
    };
  }
  RunItemLoop(items, binIDs, deleting);
}
