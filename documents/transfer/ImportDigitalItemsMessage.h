#pragma once
// Imports local files and folders into a folder of a contact's digital file in one run of the
// outbox worker, through the file commands' import of one path (which uploads a file, or a
// folder's whole tree, by direct requests), then notifies its target with a QtAVevent of its
// event number. Every path but the last is sent with "noUpdate", the last only when the child
// value "NoUpdate" is true, so the store brings its listings up to date once. A target that no
// longer wants the transfer (TransferWanted) or is gone makes the run do nothing; a failure ends
// it with one QtErrorEvent (1000), the paths imported before it staying imported.
//
// The file commands hand their import (DigitalFileCommand::ImportFiles) over with SetImportFiles
// when this library is loaded.
#include "skillsdk/QtRequestMessage.h"

#include "objects/model/SmartString.h"
#include "utility/XString.h"

class DigitalFileAPI;
class QString;

class ImportDigitalItemsMessage : public QtRequestMessage
{
  SMART_CLASS_MEMBERS(ImportDigitalItemsMessage, QtRequestMessage)

public:
  // The import of one local path: local path, contact, destination folder, session (null: one
  // of its own), no-update, make-unique. Failures leave it as exceptions.
  using ImportFilesFunction = void (*)(QString const& localPath, QString const& contactID, QString const& folder,
                                       DigitalFileAPI* session, bool noUpdate, bool makeUnique);

  static char const* const kContactID;             // "ContactID"
  static char const* const kDigitalItemSmartPath;  // "DigitalItemSmartPath"
  static char const* const kFilePath;              // "FilePath"
  static char const* const kMakeUnique;            // "MakeUnique"
  static char const* const kNoUpdate;              // "NoUpdate"
  static char const* const kNoFileError;

  static void SetImportFiles(ImportFilesFunction import);

  ImportDigitalItemsMessage();
  explicit ImportDigitalItemsMessage(class_descriptor& descriptor);
  ImportDigitalItemsMessage(QObject* target, int eventNumber, bool makeUnique);
  ImportDigitalItemsMessage(object_handle* handle, class_descriptor& descriptor, size_t n);

  void setContactID(char const* contactID) { this->contactID.set(contactID); }
  XString getContactID() const;
  void setDigitalItemSmartPath(char const* path) { digitalItemSmartPath.set(path); }
  XString getDigitalItemSmartPath() const;
  // The local paths, one per line.
  void setFilePath(char const* paths) { filePath.set(paths); }
  XString getFilePath() const;
  void setMakeUnique(bool makeUnique) { this->makeUnique = makeUnique; }

  void performRequest() override;

private:
  // Imports each path of "FilePath"; throws XException when there is none.
  void importPaths() const;

  SmartString contactID;
  SmartString digitalItemSmartPath;
  SmartString filePath;
  bool makeUnique = false;
};
