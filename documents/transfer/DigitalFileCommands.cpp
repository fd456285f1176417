#include "documents/transfer/DigitalFileCommands.h"

#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalItem.h"

#include <utility>

DeleteCommand::DeleteCommand(QString contactID, QStringList& items, DigitalFileAPI* session, QString const& name,
                             QObject* target)
    : DigitalFileCommand(std::move(contactID), session, name, target), items(items)
{
}

void DeleteCommand::execute()
{
  DeleteDigitalFile(true, contactID(), items, binIDs, session());
}

void DeleteCommand::unexecute()
{
  DeleteDigitalFile(false, contactID(), items, binIDs, session());
}

int DeleteCommand::type() const
{
  return 1;
}

QString DeleteCommand::TrashPath(QString path)
{
  return ConstructPathForMove(path, QString::fromLatin1(DigitalItem::kTrash), "~");
}

RenameCommand::RenameCommand(QString contactID, QString const& oldPath, QString const& newPath,
                             DigitalFileAPI* session, QString const& name, QObject* target)
    : DigitalFileCommand(std::move(contactID), session, name, target), oldPath(oldPath), newPath(newPath)
{
}

void RenameCommand::execute()
{
  QByteArray const contact = contactID().toUtf8();
  session()->renameDigitalItem(contact, oldPath.toUtf8(), contact, newPath.toUtf8(), false);
}

void RenameCommand::unexecute()
{
  QByteArray const contact = contactID().toUtf8();
  session()->renameDigitalItem(contact, newPath.toUtf8(), contact, oldPath.toUtf8(), false);
}

int RenameCommand::type() const
{
  return 2;
}

ItemsToFolderCommand::ItemsToFolderCommand(QString srcContactID, QStringList& items, QString destContactID,
                                           QString const& destinationFolder, DigitalFileAPI* session,
                                           QString const& name, QObject* target)
    : DigitalFileCommand(std::move(srcContactID), session, name, target), items(items),
      destContactID(std::move(destContactID)), destinationFolder(destinationFolder)
{
}

void MoveCommand::execute()
{
  MoveDigitalFile(contactID(), items, destContactID, destinationFolder, records, session());
}

void MoveCommand::unexecute()
{
  UndoMoveDigitalFile(contactID(), items, destContactID, destinationFolder, records, session());
}

int MoveCommand::type() const
{
  return 3;
}

CopyCommand::CopyCommand(QString srcContactID, QStringList& items, QString destContactID,
                         QString const& destinationFolder, DigitalFileAPI* session, QString const& name,
                         QObject* target)
    : ItemsToFolderCommand(std::move(srcContactID), items, std::move(destContactID), destinationFolder, session, name,
                           target),
      dropEntries(IsDiskDrop(items) ? items : QStringList())
{
}

void CopyCommand::execute()
{
  // A drop leaves the local files in the list; each run starts from the dropped entries.
  if (!dropEntries.isEmpty())
    items = dropEntries;
  CopyDigitalFile(contactID(), items, destContactID, destinationFolder, records, session());
}

void CopyCommand::unexecute()
{
  // The undo of a drop works on the dropped entries and the paths the drop made, never on the
  // local files.
  QStringList entries = dropEntries;
  UndoCopyDigitalFile(contactID(), dropEntries.isEmpty() ? items : entries, destContactID, destinationFolder, records,
                      session());
}

int CopyCommand::type() const
{
  return 4;
}

void ShareCommand::execute()
{
  ShareDigitalFile(contactID(), items, destContactID, destinationFolder, records, session());
}

void ShareCommand::unexecute()
{
  UndoShareDigitalFile(contactID(), items, destContactID, destinationFolder, records, session());
}

int ShareCommand::type() const
{
  return 5;
}
