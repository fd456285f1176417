#pragma once
// Lets the member edit a digital item in an ordinary program of the desktop: writes a local copy
// that only the member can read, records its CRC, opens it in the program the desktop associates
// with its type, and watches the program (QtProcess) or hands the copy to the checked-out
// documents window. Every watched copy is recorded in the member's "UnsavedFileList", so that
// copies changed in a run that ended before they were saved back can be offered again. A master
// item is opened together with all items of its folder. A singleton of the GUI thread.
//
// Local copies lie below GetTempPathA(): the documents folder + "Vesk" while the checked-out
// window exists, otherwise "VSK" in the user's private temporary folder (mode 0700, and so is every
// folder below it, whatever the umask). Every name the store gives passes LocalName before it
// becomes part of a local path; copies have mode 0600 (0400 read-only) and never an execute bit. Programs, scripts and desktop entries are never
// handed to the desktop.
// moc reads no further than Qt: the model's headers use C++20 that it cannot parse.
#ifndef Q_MOC_RUN
#include "objects/model/SmartPath.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"
#endif

#include <QDateTime>
#include <QObject>
#include <QString>

#include <vector>

class DigitalFileAPI;
class DigitalFilePath;
class DigitalItem;
class QtProcess;
class SmartManager;
class SmartObject;
class XStringList;

class OpenFileManager : public QObject
{
  Q_OBJECT

public:
  static char const* const kOpeningFilesCRC;  // "OpeningFilesCRC"
  static char const* const kUnsavedFileList;  // "UnsavedFileList"
  // The base folder of local copies while the checked-out window does not exist; empty: "VSK" in
  // the user's private temporary folder. A setting, so that tests choose their own.
  static XString MlocalCopyFolder;

  static void InitializePrimary(SmartManager& db, char const* member, char const* password);
  static OpenFileManager& Get();
  static bool IsInitialized();
  static void Destroy();

  OpenFileManager(SmartManager& db, char const* member, char const* password);
  ~OpenFileManager() override;

  void openFile(xcptref<DigitalItem> item, DigitalFilePath const& path, bool readOnly, bool isMaster,
                char const* parameter);
  void openFile(xcptref<DigitalItem> item, QString const& contactID, QString const& digitalPath, bool readOnly,
                bool isMaster, char const* parameter);
  // True when the file could NOT be opened (no program chosen, the member declined to start it with
  // the parameter's words, the program did not start).
  bool openFileWithApplication(DigitalFilePath const& path, bool addToFileList, bool readOnly, bool isMaster,
                               char const* parameter);
  void retrieveAssociatedFiles(DigitalFilePath const& path, bool readOnly, bool isMaster, XStringList* localFiles);
  void retrieveFolder(DigitalFilePath const& path, QString localFolder, bool recursive, bool readOnly,
                      QString const& stateFileOf, XStringList* localFiles);
  void retrieveFile(DigitalFilePath const& path, QString localFile, bool readOnly, QString const&, XStringList*);
  // Writes the item's content to the file, mode 0600; a ".url" file with the service's address
  // in place of "#GetRemoteURLprefix#".
  void writeToDataFile(xcptref<DigitalItem> item, QString& localFile);
  // Removes a local file, or a local folder when it is empty.
  void deleteLocal(char const* localPath);

  uint32_t getCRC(char const* file);
  void updateCRC(char const* file, uint32_t crc);
  void deleteCRC(char const* file);

  QString getFileString();
  void setFileString(QString const& text);
  void updateFileList(QString const& contactID, QString const& executable, QString const& fileName,
                      QString const& lastModified, bool isMaster, bool add);

  void abortMonitor(DigitalFilePath const& path);
  void setMemberName(char const* member);
  void setMemberPassword(char const* password);

  // The base folder of local copies, made when missing.
  static XString GetTempPathA();
  // The local file of the item: base folder, contact, folders, name; "/" inside a name becomes
  // "~". Throws XException for a name that cannot be part of a local path.
  static XString ToFilePath(DigitalFilePath const& path);
  static void FromFilePath(char const* file, DigitalFilePath& path);
  static XString GetContactIDFrom(char const* file);
  // The store's name of a local file or folder name ("~" back to "/").
  static XString StoreNameOf(char const* localName);

public slots:
  virtual void onFileModified(const QString& iFileName, const QDateTime& iLastModified, QtProcess* process);
  virtual void onProcessExited(QtProcess* process);

private:
  void loadCRCRecord();
  // The member's workflow options, under which the checksums and the unsaved-file list are kept.
  SmartPath optionsPath() const;
  SmartPath crcRecordPath() const;
  // Makes the folders of a local path below the base folder, one checked name at a time.
  void makeFoldersOf(QString const& localPath);
  // The ".url" item: its address goes to the browser, and the copy is deleted at once. Its
  // "#SessionID#" becomes the member's session on a page of the service itself, and nothing on
  // any other address.
  void openAddress(DigitalFilePath const& path, QString const& nativePath);
  // Releases the item's edit lock in the store; errors are ignored.
  void releaseLock(DigitalFilePath const& path);

  SmartManager& db;
  DigitalFileAPI* api;
  XString memberName;
  xcptref<SmartObject> crcRecord;
  XString memberPassword;
  std::vector<QtProcess*> watched;
};
