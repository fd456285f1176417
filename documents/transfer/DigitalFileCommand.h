#pragma once
// The base of the document manager's undoable file commands (delete, rename, move, copy, share):
// a QtCommand holding the member's digital-file session (borrowed: whoever makes a command keeps
// the session alive while the command is in a history) and the contact whose digital file it works
// on. Its statics hold what the commands and the import from disk share: the path rules of the
// digital file, the count of a local folder tree, the import of local files and folders, and the
// item loop through which every operation on a list of items asks about taken names ("'a.txt'
// already exists in 'Letters'. Replace it?") and other failures ("Would you like to continue?"),
// shortens its lists to what it did, and throws its failure text when it did nothing because of a
// failure (Skipped when the member chose to do nothing).
//
// Digital-file paths join folder names with "~" ("Clients~2006~Letter.pdf"); the top level is the
// empty path. The top-level folder "Trash" is the trash, whose entries live in the store's recycle
// bin under bin identifiers. Move, copy and share keep one record per item they did: "Trash~0"
// when the item replaced nothing, else "Trash~" and the bin identifier of what it replaced (a copy
// the store named differently records that name instead); delete keeps the bare bin identifier,
// "0" for a project folder, which cannot be restored. Each kept item has its record at its own
// position, so an undo restores exactly what its item replaced.
#include "controls/QtCommand.h"
#include "utility/XException.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

class DigitalFileAPI;
class HTTPexception;

class DigitalFileCommand : public QtCommand
{
public:
  // What the item loop throws when the member chose to keep every taken name or cancelled before
  // anything was done: nothing failed, and there is nothing to tell or to undo.
  class Skipped : public XException
  {
  public:
    Skipped() : XException("Nothing was done.") {}
  };

  // 1970-01-01 00:00:00 UTC, the origin of the second counts of ToUTC.
  static QDateTime const kUTCorigin;

  DigitalFileCommand(QString contactID, DigitalFileAPI* session, QString const& name, QObject* target);
  ~DigitalFileCommand() override;

  // 0 here; 1 delete, 2 rename, 3 move, 4 copy, 5 share.
  int type() const override;

  // The name an item is stored under, whichever road names it (a rename, a new folder, an import,
  // a paste): blanks at its ends dropped, as the desktop's file manager drops them; a name of
  // blanks alone is none (empty).
  static QString ItemName(QString const& name);
  // The part after the last separator (the whole path without one); empty for an empty path.
  static QString GetName(QString path, QString separator);
  // The part before the last separator; empty without one.
  static QString GetParentPath(QString path, QString separator);
  // Directly inside the trash folder.
  static bool IsTrashItem(QString path);
  // Seconds since kUTCorigin; milliseconds are dropped.
  static int ToUTC(QDateTime const& dateTime);

  // Uploads a local file, or a local folder's whole tree (depth first, in name order ignoring case;
  // no symbolic link to a folder is followed), into the digital-file folder. Without a session the
  // member's own serves the whole tree. makeUnique reaches only the path given here. The first
  // failure ends the import as an exception; what went up before it stays.
  static void ImportFiles(QString const& localPath, QString const& contactID, QString const& folder,
                          DigitalFileAPI* session, bool noUpdate, bool makeUnique);

protected:
  // The path that the thing at source gets inside destinationFolder; the separator splits the
  // source ("/" or "\" for local paths, "~" for digital ones), "~" joins.
  static QString ConstructPathForMove(QString source, QString destinationFolder, QString separator);
  // Adds one to folders for a folder and to files for anything else, through the whole tree.
  static void CountEntries(QString const& localPath, int& folders, int& files);
  // A drop of "file:" URLs: asks the member to confirm the copy of the files and folders they name
  // and hands the files to the transfer dialog. items goes out as the local files (on "&Cancel"
  // too). Onto the trash nothing happens. Returns whether the transfer was started.
  static bool CopyFromExplorer(QString const& destContactID, QStringList& items, QString const& destinationFolder);

  // The item operations: each edits items and records as the item loop says.
  static void MoveDigitalFile(QString const& srcContactID, QStringList& items, QString const& destContactID,
                              QString const& destinationFolder, QStringList& records, DigitalFileAPI* session);
  static void UndoMoveDigitalFile(QString const& srcContactID, QStringList& items, QString const& destContactID,
                                  QString const& destinationFolder, QStringList& records, DigitalFileAPI* session);
  static void CopyDigitalFile(QString const& srcContactID, QStringList& items, QString const& destContactID,
                              QString const& destinationFolder, QStringList& records, DigitalFileAPI* session);
  static void UndoCopyDigitalFile(QString const& srcContactID, QStringList& items, QString const& destContactID,
                                  QString const& destinationFolder, QStringList& records, DigitalFileAPI* session);
  static void ShareDigitalFile(QString const& srcContactID, QStringList& items, QString const& destContactID,
                               QString const& destinationFolder, QStringList& records, DigitalFileAPI* session);
  static void UndoShareDigitalFile(QString const& srcContactID, QStringList& items, QString const& destContactID,
                                   QString const& destinationFolder, QStringList& records, DigitalFileAPI* session);
  static void DeleteDigitalFile(bool forward, QString const& contactID, QStringList& items, QStringList& binIDs,
                                DigitalFileAPI* session);

  // Whether the items are a drop from the desktop ("file:/" entries).
  static bool IsDiskDrop(QStringList const& items);
  // The digital paths at the top of the destination folder that the drop would newly make: the
  // names of its entries that no item or folder there has yet.
  static QStringList NewPathsOfDrop(QStringList const& dropEntries, QString const& destContactID,
                                    QString const& destinationFolder, DigitalFileAPI& session);
  // Deletes each path that a drop made (through the item loop); paths shortens to what it deleted.
  static void UndoDiskDrop(QString const& destContactID, QStringList& paths, DigitalFileAPI* session);

  // What an operation does with each item in the item loop.
  struct ItemOperation
  {
    enum class Records
    {
      Appended,  // a forward run: emptied first, one appended per item done
      Paired     // an undo: the n-th record is the n-th item's, removed with it
    };
    Records records = Records::Appended;
    // "409 Conflict" asks whether to replace; otherwise it is a failure like any other.
    bool handlesConflicts = false;
    // Where the item goes, the taken place a conflict names; needed with handlesConflicts.
    std::function<QString(QString const& item)> placeOf;
    // Share: an HTTP failure other than a conflict, and any failure while replacing, end the call
    // at once and leave it to the caller, the item and those after it staying unprocessed.
    bool leavesHttpFailuresToCaller = false;
    char const* failureText = "";
    // Does the item's requests, after making room at the destination when replace; record is the
    // item's record in an undo (null when it has none). Returns the record of a forward run.
    std::function<QString(QString const& item, QString const* record, bool replace)> run;
  };
  static void RunItemLoop(QStringList& items, QStringList& records, ItemOperation const& operation);

public:
  // The store's answer that the name asked for is taken.
  static bool IsConflict(HTTPexception const& error);

protected:

  // The session and the contact the command was made with.
  DigitalFileAPI* session() const { return fileAPI; }
  QString const& contactID() const { return contact; }

private:
  DigitalFileAPI* fileAPI;
  QString contact;
};
