#pragma once
// The five undoable commands of the document manager window: each runs one item operation of
// DigitalFileCommand forward in execute (again on each redo) and its undo in unexecute. A command
// works on its own copy of the caller's list of digital-file paths; between runs it keeps the
// items that its last run did and their records.
#include "documents/transfer/DigitalFileCommand.h"

// Puts items in the trash (the store's recycle bin); undo restores them from there.
class DeleteCommand : public DigitalFileCommand
{
public:
  DeleteCommand(QString contactID, QStringList& items, DigitalFileAPI* session, QString const& name, QObject* target);

  void execute() override;
  void unexecute() override;
  int type() const override;

protected:
  // The path that the item would have directly inside the trash folder.
  static QString TrashPath(QString path);

private:
  QStringList items;
  QStringList binIDs;
};

// Renames (or moves) one item or folder; undo renames it back. Failures leave as exceptions.
class RenameCommand : public DigitalFileCommand
{
public:
  RenameCommand(QString contactID, QString const& oldPath, QString const& newPath, DigitalFileAPI* session,
                QString const& name, QObject* target);

  void execute() override;
  void unexecute() override;
  int type() const override;

private:
  QString oldPath;
  QString newPath;
};

// What move, copy and share hold: the items, where they go, and a record per item done.
class ItemsToFolderCommand : public DigitalFileCommand
{
public:
  ItemsToFolderCommand(QString srcContactID, QStringList& items, QString destContactID,
                       QString const& destinationFolder, DigitalFileAPI* session, QString const& name,
                       QObject* target);

protected:
  QStringList items;
  QString destContactID;
  QString destinationFolder;
  QStringList records;
};

class MoveCommand : public ItemsToFolderCommand
{
public:
  using ItemsToFolderCommand::ItemsToFolderCommand;

  void execute() override;
  void unexecute() override;
  int type() const override;
};

// Copies items into a folder, also of another contact. A drop of local files and folders
// ("file:/" entries) goes up through the transfer dialog instead; undo then deletes the things
// that the drop newly made at the top of the destination folder, and redo drops the same entries
// again.
class CopyCommand : public ItemsToFolderCommand
{
public:
  CopyCommand(QString srcContactID, QStringList& items, QString destContactID, QString const& destinationFolder,
              DigitalFileAPI* session, QString const& name, QObject* target);

  void execute() override;
  void unexecute() override;
  int type() const override;

private:
  QStringList dropEntries;
};

// Places shared links to items in a folder, also of another contact; undo deletes the links.
class ShareCommand : public ItemsToFolderCommand
{
public:
  using ItemsToFolderCommand::ItemsToFolderCommand;

  void execute() override;
  void unexecute() override;
  int type() const override;
};
