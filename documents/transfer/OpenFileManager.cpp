/*
 * Copies items of the store into a private local folder, opens them in a program or the browser
 * and follows them until that program ends. openFile leads the way: it writes the copy, records
 * its checksum, fetches a master's companion files and calls openFileWithApplication, then gives
 * the lock back if nothing was opened. Two records under the member's options carry the state: a
 * checksum for each local file, and the list of open files, which also stops a second opening. The
 * watches in the watched list report changes and exits, and those keep the list current.
 * InitializePrimary has to run before Get.
 */
#include "documents/transfer/OpenFileManager.h"

#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/OpenFileRecord.h"
#include "documents/transfer/LocalName.h"
#include "documents/transfer/ProgramChooser.h"
#include "documents/transfer/ProgramStartQuestion.h"
#include "documents/transfer/QtProcess.h"
#include "documents/transfer/UrlShortcut.h"
#include "network/HTMLcontent.h"
#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "network/ServerComm.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "platform/odb/odb_error.h"
#include "skillsdk/Authenticator.h"
#include "utility/FileFP.h"
#include "utility/SpawnSetup.h"
#include "utility/XException.h"
#include "utility/XProcess.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "windows/DesktopFolders.h"
#include "workflowdata/client/VedureraZeraruv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

// Branch under the member's options that holds the checksum record.
char const* const OpenFileManager::kOpeningFilesCRC = "OpeningFilesCRC";
// Option that holds the list of open files as one text, as OpenFileRecord::Join makes it.
char const* const OpenFileManager::kUnsavedFileList = "UnsavedFileList";
// Base folder for local copies while the checked-out window is not in use; when empty, a folder
// named after the temporary directory is taken.
XString OpenFileManager::MlocalCopyFolder;

namespace
{
std::unique_ptr<OpenFileManager> instance;

QString fromXString(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

// A name of the store as one local name: "/" cannot be part of it and is written "~", which
// cannot be part of a name of the store.
std::string localNameOf(char const* storeName)
{
  // Null counts as an empty name. "Q1/Q2" becomes "Q1~Q2", so it stays one folder level and not
  // two, and StoreNameOf can turn it back.
  std::string name(storeName ? storeName : "");
  std::replace(name.begin(), name.end(), '/', '~');
  return name;
}

// The folder, made when missing, private to the user: never a symbolic link, owned by the user,
// mode 0700.
void makePrivateFolder(XString const& folder)
{
  QFileInfo const info(fromXString(folder));
  DesktopFolders::makeFolder(info.absolutePath().toStdString(), 0700);
  LocalName::CreateFolder(folder.getConst(), true);
  // lstat looks at the entry itself, so a symbolic link to a folder fails S_ISDIR and is refused.
  // The owner test refuses a folder that another user made first under this name, which can happen
  // in a shared temporary directory.
  struct stat status;
  if (lstat(folder.getConst(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != geteuid())
    throw XException() << "The folder of local copies \"" << folder.getConst() << "\" does not belong to this user.";
  // The mask takes in the set-ID and sticky bits too, so a folder with mode 02700 is reset just
  // like one with 0755.
  if ((status.st_mode & 07777) != 0700)
    chmod(folder.getConst(), 0700);
}

// Files that the desktop would run rather than show are never handed to it.
void information(char const* caption, QString const& text)
{
  ModalQuestion::Box(QMessageBox::Information, nullptr, QString::fromLatin1(caption), text);
}

QString editingText(XString const& editor)
{
  return fromXString(editor) + QStringLiteral(" is editing this file. You will not be able to save any changes to it.");
}

// The value name of a local file in the CRC record: its path, with the path separator of the
// record ("~") kept out of it.
QByteArray crcNameOf(char const* file)
{
  // Slashes and blanks stay, while "~", which the encoding would otherwise leave alone, is forced
  // to %7E: "/b/A~B x.doc" becomes "/b/A%7EB x.doc". Reads, updates and deletions must all build
  // the name here, or they would miss each other's entries.
  return QUrl::toPercentEncoding(QString::fromUtf8(file), "/ ", "~");
}
} // namespace

// Does nothing while a manager exists, even for another member; setMemberName and
// setMemberPassword change the one that is there. If the constructor throws, no instance is left
// and the call can be made again.
void OpenFileManager::InitializePrimary(SmartManager& db, char const* member, char const* password)
{
  if (!instance)
    instance = std::make_unique<OpenFileManager>(db, member, password);
}

// Throws instead of making a manager, because it has no database or member to make one from.
OpenFileManager& OpenFileManager::Get()
{
  if (!instance)
    throw XException("The open-file manager has not been started.");
  return *instance;
}

bool OpenFileManager::IsInitialized()
{
  return instance != nullptr;
}

void OpenFileManager::Destroy()
{
  instance.reset();
}

// Loads the checksum record before the manager can be used, since getCRC, updateCRC and deleteCRC
// use crcRecord without testing it for null.
OpenFileManager::OpenFileManager(SmartManager& db, char const* member, char const* password)
    : db(db), api(new DigitalFileAPI(db, member, password)), memberName(member), memberPassword(password)
{
  try {
    loadCRCRecord();
  } catch (...) {
    // The destructor of a half-made manager never runs.
    delete api;
    throw;
  }
}

OpenFileManager::~OpenFileManager()
{
  // The watches go before api, because each was given that pointer. Their QProcess objects are
  // children of the manager and are deleted later, with its QObject part.
  for (QtProcess* process : watched)
    delete process;
  delete api;
}

// Points crcRecord at the current member's stored record, and stores an empty one first if there
// is none.
void OpenFileManager::loadCRCRecord()
{
  SmartPath const path = crcRecordPath();
  // A transaction refused as a deadlock is refused at once and stores nothing; the other one
  // goes on, and this one waits behind it the next time.
  constexpr int kAttempts = 3;
  // A deadlock in attempt 1 or 2 leads to another round. A deadlock in attempt 3, or a lock error
  // for any other reason, goes on to the caller.
  for (int attempt = 1;; ++attempt) {
    try {
      // Locked for writing from the start: a read lock taken first and raised later could meet
      // the dispatcher's doing the same. The options branch first, as every writer here takes it.
      SmartTransaction loading(db, false, optionsPath().getConst(), path.getConst());
      crcRecord = db.getObject(path);
      if (!crcRecord) {
        crcRecord = xcptref<SmartObject>(new SmartObject());
        db.set(path, crcRecord);
      }
      return;
    } catch (odb_lock_error const& refused) {
      if (refused.reason() != odb_lock_error::deadlock || attempt == kAttempts)
        throw;
    }
  }
}

SmartPath OpenFileManager::optionsPath() const
{
  return VedureraZeraruv::GetOptionPath(memberName, nullptr, nullptr);
}

// Built from memberName at each call, so it follows a change of member without further steps.
SmartPath OpenFileManager::crcRecordPath() const
{
  SmartPath path = VedureraZeraruv::GetOptionPath(memberName, nullptr, nullptr);
  path << kOpeningFilesCRC;
  return path;
}

// The name has to be set before the reload, because loadCRCRecord builds its paths from it.
// Afterwards crcRecord belongs to the new member.
void OpenFileManager::setMemberName(char const* member)
{
  memberName = member;
  api->setMember(member);
  loadCRCRecord();
}

void OpenFileManager::setMemberPassword(char const* password)
{
  memberPassword = password;
  api->setPassword(password);
}

// Returns 0 for a file without an entry, so 0 alone does not tell whether a checksum was recorded.
uint32_t OpenFileManager::getCRC(char const* file)
{
  SmartTransaction reading(db);
  return crcRecord->getUint32(crcNameOf(file).constData(), 0);
}

// Names the options branch before the record, in the same order as loadCRCRecord, so that two
// writers do not each hold what the other one waits for.
void OpenFileManager::updateCRC(char const* file, uint32_t crc)
{
  SmartTransaction writing(db, false, optionsPath().getConst(), crcRecordPath().getConst());
  modify(crcRecord)->setValue(crcNameOf(file).constData(), crc);
}

// Used once a copy is gone or will not be edited, as after a shortcut or a refused program.
void OpenFileManager::deleteCRC(char const* file)
{
  SmartTransaction writing(db, false, optionsPath().getConst(), crcRecordPath().getConst());
  modify(crcRecord)->deleteChild(crcNameOf(file).constData());
}

// Reads the option anew at each call and keeps no copy, so a change stored by setFileString is
// seen by the next caller.
QString OpenFileManager::getFileString()
{
  SmartTransaction reading(db);
  return fromXString(VedureraZeraruv::GetXStringOption(db, memberName, kUnsavedFileList, nullptr, nullptr));
}

void OpenFileManager::setFileString(QString const& text)
{
  // The options branch first: a new list changes it, and the record of checksums is written under it.
  SmartTransaction writing(db, false, optionsPath().getConst(),
                           VedureraZeraruv::GetOptionPath(memberName, kUnsavedFileList, nullptr).getConst());
  VedureraZeraruv::SetOption(db, memberName, kUnsavedFileList, text.toUtf8().constData(), nullptr);
}

// Rewrites the whole list with one record added or taken out. removeOne takes out the first equal
// record, so the caller has to pass the values under which the file was listed; without a match
// the list is stored as it was.
void OpenFileManager::updateFileList(QString const& contactID, QString const& executable, QString const& fileName,
                                     QString const& lastModified, bool isMaster, bool add)
{
  QList<OpenFileRecord> records = OpenFileRecord::Parse(getFileString());
  OpenFileRecord const record = OpenFileRecord::Make(contactID, executable, fileName, lastModified, isMaster);
  if (add)
    records += record;
  else
    records.removeOne(record);
  setFileString(OpenFileRecord::Join(records));
}

// Moves a listed file to its new modification time. iLastModified is the time under which the
// record is listed, while the process already holds the new one, so the first builds the record to
// look for and the second its replacement.
void OpenFileManager::onFileModified(const QString& iFileName, const QDateTime& iLastModified, QtProcess* process)
{
  QString const contactID = fromXString(GetContactIDFrom(iFileName.toUtf8().constData()));
  OpenFileRecord const old = OpenFileRecord::Make(contactID, process->getExecutable(), process->getFileName(),
                                                  iLastModified.toString(Qt::TextDate), process->isMaster());
  QList<OpenFileRecord> records = OpenFileRecord::Parse(getFileString());
  qsizetype const at = records.indexOf(old);
  // A file opened without being listed, or already taken off the list, has no record to change.
  if (at < 0)
    return;
  records[at] = OpenFileRecord::Make(contactID, process->getExecutable(), process->getFileName(),
                                     process->getLastModified().toString(Qt::TextDate), process->isMaster());
  setFileString(OpenFileRecord::Join(records));
}

// Handles a watch's exit signal and is also called directly by abortMonitor. The file leaves the
// list of open files first, then the watch itself is dropped.
void OpenFileManager::onProcessExited(QtProcess* process)
{
  updateFileList(fromXString(GetContactIDFrom(process->getFileName().toUtf8().constData())), process->getExecutable(),
                 process->getFileName(), process->getLastModified().toString(Qt::TextDate), process->isMaster(),
                 false);
  // A watch that was dropped before is not found, so a second call ends here and does not touch
  // the object again.
  auto const found = std::find(watched.begin(), watched.end(), process);
  if (found == watched.end())
    return;
  // Taken out before its deletion is scheduled; otherwise the manager's destructor could delete
  // the same watch a second time.
  watched.erase(found);
  process->stopTimer();
  // The watch may be the one whose signal is being handled.
  process->deleteLater();
}

// Treats the first watch on this item as if its program had exited; without such a watch nothing
// happens.
void OpenFileManager::abortMonitor(DigitalFilePath const& path)
{
  for (QtProcess* process : watched)
    if (process->isMonitoring(path)) {
      // This call erases from the list that the loop is walking and so invalidates its iterators.
      // The return has to follow at once.
      onProcessExited(process);
      return;
    }
}

// Picks the base in this order: "Vesk" in the documents directory when the checked-out window is
// in use, then MlocalCopyFolder, then the temporary name with "VSK" added. The folder is made and
// checked at each call, so every caller must be ready for an XException.
XString OpenFileManager::GetTempPathA()
{
  XString base;
  if (NowCheckedOutDlg::IsInitialized()) {
    FileFP::SetToMyDocDirectory(base);
    base << "/Vesk";
  } else if (!MlocalCopyFolder.isEmpty()) {
    base = MlocalCopyFolder;
  } else {
    base = FileFP::GetTempDirName();
    base << "VSK";
  }
  makePrivateFolder(base);
  return base;
}

// Maps an item to its local file, one folder for each branch. Contact C7 with the folders Letters
// and In/Out and the item A.doc gives C7, Letters, In~Out and A.doc below the base. Without an
// item name the result is the folder itself.
XString OpenFileManager::ToFilePath(DigitalFilePath const& path)
{
  XString file = LocalName::Join(GetTempPathA(), localNameOf(path.getContactID()));
  SmartPath const& folders = path.getFolderPath();
  for (uint16_t i = 0; i < folders.getDepth(); ++i)
    file = LocalName::Join(file, localNameOf(folders.getBranch(i)));
  if (path.hasItemName())
    file = LocalName::Join(file, localNameOf(path.getItemName()));
  return file;
}

// Reverses localNameOf for a single name. A whole path must be split first, as FromFilePath does.
XString OpenFileManager::StoreNameOf(char const* localName)
{
  XString name(localName);
  name.replace("~", "/");
  return name;
}

// Reverses ToFilePath. The base is asked for again here, so a full path is cut correctly only
// while the same base is in force as when it was made.
void OpenFileManager::FromFilePath(char const* file, DigitalFilePath& path)
{
  QString text = QString::fromUtf8(file).replace(u'\\', u'/');
  QString const base = fromXString(GetTempPathA()) + u'/';
  // Text that does not start with the base is taken as relative to it: "C7/Letters/A.doc" gives
  // contact C7, folder Letters and item A.doc.
  if (text.startsWith(base))
    text.remove(0, base.size());
  QStringList names = text.split(u'/');
  // Done after the split, or a "/" inside a store name would be taken for a folder level.
  for (QString& name : names)
    name.replace(u'~', u'/');
  // split returns at least one part, so takeFirst always finds one. A lone "C7" gives a contact
  // with no folder and no item.
  QString const contact = names.takeFirst();
  QString const item = names.isEmpty() ? QString() : names.takeLast();
  SmartPath folders;
  for (QString const& name : names)
    folders << name.toUtf8().constData();
  path = DigitalFilePath(contact.toUtf8().constData(), folders.getConst(), item.toUtf8().constData());
}

XString OpenFileManager::GetContactIDFrom(char const* file)
{
  DigitalFilePath path;
  FromFilePath(file, path);
  return path.getContactID();
}

// Creates each folder between the base and the file, from the top down. The path must start with
// the base: with base "/b", the path "/b/C7/L/A.doc" makes "/b/C7" and "/b/C7/L", and the last
// name is left out because it is the file.
void OpenFileManager::makeFoldersOf(QString const& localPath)
{
  QString const base = fromXString(GetTempPathA());
  QStringList const names = localPath.mid(base.size() + 1).split(u'/');
  QString folder = base;
  for (qsizetype i = 0; i + 1 < names.size(); ++i) {
    folder += u'/' + names[i];
    LocalName::CreateFolder(folder.toUtf8().constData(), true);
  }
}

// The caller holds a read transaction, as the item's data is read in here.
void OpenFileManager::writeToDataFile(xcptref<DigitalItem> item, QString& localFile)
{
  QFileInfo const info(localFile);
  std::unique_ptr<XString2XStringMap> tokens;
  // A shortcut, with its suffix in upper or lower case, gets the server's URL prefix for its
  // placeholder. For other files the map stays null.
  if (info.suffix().compare(QStringLiteral("url"), Qt::CaseInsensitive) == 0) {
    tokens = std::make_unique<XString2XStringMap>();
    tokens->setAt("#GetRemoteURLprefix#", ServerComm::GetRemoteURLprefix());
  }
  // The item writes to the path that LocalName::WriteFile hands in, which need not be the final
  // name.
  LocalName::WriteFile(localFile.toUtf8().constData(), true,
                       [&](char const* scratch) { item->writeDataToFile(scratch, tokens.get()); });
}

// Removes a link itself and not its target. isDir follows links, hence the isSymLink test beside
// it; exists is false for a link whose target is gone, hence the second one. rmdir takes away just
// an empty folder, so one with content stays.
void OpenFileManager::deleteLocal(char const* localPath)
{
  QFileInfo const info(QString::fromUtf8(localPath));
  if (info.isDir() && !info.isSymLink())
    QDir().rmdir(info.filePath());
  else if (info.exists() || info.isSymLink())
    QFile::remove(info.filePath());
}

// For endings where the local copy is already gone, was never made or is meant to stay. Other
// failed openings go through QtProcess::UnlockFiles.
void OpenFileManager::releaseLock(DigitalFilePath const& path)
{
  QtProcess::UnlockFile(fromXString(path.getContactID()), SmartPath(path.getDigitalPath(false)), QString(), api);
}

void OpenFileManager::openAddress(DigitalFilePath const& path, QString const& nativePath)
{
  QFile shortcut(nativePath);
  QString address;
  if (shortcut.open(QIODevice::ReadOnly | QIODevice::Text)) {
    address = UrlShortcut::AddressIn(shortcut.readAll());
    shortcut.close();
  }
  // Removed as soon as its text is read, so that no copy is left whether the browser opens or an
  // error follows.
  QFile::remove(nativePath);
  try {
    // A copy that could not be opened and a shortcut without an address both arrive here with
    // empty text.
    if (address.isEmpty())
      throw XException("The shortcut names no address.");
    QString session;
    // The session ID is fetched just for an address of the service. For others it stays empty and
    // the placeholder is replaced with nothing, so the ID does not reach a foreign site.
    if (ServerComm::IsServiceAddress(address.toUtf8().constData())) {
      XString sessionID;
      XString password;
      Authenticator::GetAuthenticatedSessionID(db, sessionID, password);
      session = QString::fromUtf8(sessionID.getConst());
    }
    address.replace(QStringLiteral("#SessionID#"), session);
    HTMLcontent::OpenPageInBrowser(address.toUtf8().constData());
  } catch (XException const& error) {
    information("file Open", QStringLiteral("Error opening File: ") + QString::fromUtf8(error.what()));
  }
  // Also reached after the XException caught above, so the lock goes back and the checksum entry
  // is dropped in both cases.
  releaseLock(path);
  deleteCRC(nativePath.toUtf8().constData());
}

// Splits the path for the other overload: the last branch is the item's name and the branches
// before it are its folders.
void OpenFileManager::openFile(xcptref<DigitalItem> item, QString const& contactID, QString const& digitalPath,
                               bool readOnly, bool isMaster, char const* parameter)
{
  SmartPath folders(digitalPath.toUtf8().constData());
  SmartPath name;
  folders.removeLastBranch(&name);
  openFile(item, DigitalFilePath(contactID.toUtf8().constData(), folders.getConst(), name.getConst()), readOnly,
           isMaster, parameter);
}

void OpenFileManager::openFile(xcptref<DigitalItem> item, DigitalFilePath const& path, bool readOnly, bool isMaster,
                               char const* parameter)
{
  // While this is true, the end of the method gives the lock back, even after an exception. It
  // turns false for a read-only copy, once a program has the file, and where the lock was already
  // given back.
  bool releaseAtEnd = true;
  QString localPath;
  try {
    localPath = fromXString(ToFilePath(path));
    {
      SmartTransaction reading(db);
      // An item that contains a script is opened read-only whatever the caller asked for.
      if (item->getBoolean(DigitalItem::kContainsScript, false))
        readOnly = true;
    }
    QString const native = QDir::toNativeSeparators(localPath);
    // The line break ends the comparison: "/b/A.do" is not found in a list that holds "/b/A.doc".
    // The return leaves the lock alone, because the earlier opening still uses it.
    if (getFileString().contains(localPath + u'\n')) {
      information("File Is Open",
                  QStringLiteral("The file '") + QFileInfo(localPath).fileName() + QStringLiteral("' is already open."));
      return;
    }
    if (readOnly) {
      information("Read Only File", QStringLiteral("This is a read only file. You cannot save any changes to it."));
    } else {
      XString editor;
      {
        // Ends before the box is shown, so the read transaction does not stay open while the
        // member reads the text.
        SmartTransaction reading(db);
        editor = item->getEditor();
      }
      // No editor, or the member as editor, leaves the copy writable. Any other name makes it
      // read-only before permissions and checksum are settled below.
      if (!editor.isEmpty() && editor != memberName) {
        information("Read Only File", editingText(editor));
        readOnly = true;
      }
    }
    makeFoldersOf(localPath);
    QString writeTo = native;
    {
      SmartTransaction reading(db);
      writeToDataFile(item, writeTo);
    }
    // A shortcut is opened in the browser, and its copy goes at once.
    if (QFileInfo(localPath).suffix().toLower() == QStringLiteral("url")) {
      openAddress(path, native);
      return;
    }
    if (readOnly) {
      QFile::setPermissions(native, QFile::ReadOwner);
      releaseAtEnd = false;
    } else {
      // Taken before a program gets the file, so the value stands for the content as fetched and a
      // later edit can be told from it.
      updateCRC(native.toUtf8().constData(), QtProcess::ComputeCRC(native.toUtf8().constData()));
    }
    XStringList localFiles;
    retrieveAssociatedFiles(path, readOnly, isMaster, &localFiles);
    // Asked before openFileWithApplication, so such a file does not get as far as a program. Its
    // checksum goes too, since the copy is not meant to be edited.
    if (ProgramChooser::WouldRun(native)) {
      QFile::setPermissions(native, QFile::ReadOwner);
      deleteCRC(native.toUtf8().constData());
      information("file Open", QStringLiteral("'%1' is a program, a script or a desktop entry, which is never opened "
                                              "from here. The copy is kept read-only in \"%2\".")
                                 .arg(QFileInfo(localPath).fileName(), QFileInfo(native).absolutePath()));
      if (!readOnly)
        releaseLock(path);
      // The lock was given back just above for a writable opening; without this it would be
      // released again at the end.
      releaseAtEnd = false;
      return;
    }
    // The call returns true when nothing was opened. On false the lock is kept for as long as the
    // file is in use.
    if (!openFileWithApplication(path, true, readOnly, isMaster, parameter)) {
      releaseAtEnd = false;
      // Listed once it is open: a program not chosen or not started leaves no check-out behind.
      QByteArray const given = parameter ? QByteArray(parameter) : QByteArray();
      if (NowCheckedOutDlg::IsInitialized() && given.isEmpty() && !readOnly) {
        QStringList files;
        for (uint32_t i = 0; i < localFiles.getLength(); ++i)
          files += QString::fromUtf8(localFiles.getAtIndex(i));
        // The paths of a master's fetched files go in as one text, one to a line; without them the
        // single local path is passed.
        NowCheckedOutDlg::Get()->addItem(path, (files.isEmpty() ? localPath : files.join(u'\n')).toUtf8().constData());
      }
    }
  } catch (HTTPexception const& error) {
    char const* const code = error.getHTTPerrorCode();
    // The code may be null, so it is tested before the comparison. A 403 is explained as missing
    // authority, and every other failure shows its own text.
    if (code && qstrcmp(code, PConnection::k403forbidden) == 0)
      information("Visible Only File",
                  QStringLiteral("You have visible authority only. You can only view the \nhierarchy of client "
                                 "folders, sub-folders and digital items.\nYou do not have permission to open any "
                                 "item."));
    else
      ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"), QString::fromUtf8(error.what()));
  } catch (XException const& error) {
    ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"), QString::fromUtf8(error.what()));
  }
  if (!releaseAtEnd)
    return;
  if (localPath.isEmpty()) {
    // No local path could be made: there is no copy to remove.
    releaseLock(path);
    return;
  }
  // Reached when an opening failed or no program was started. Here a copy may exist, so its path
  // and the master flag go along with the item's path.
  QtProcess::UnlockFiles(fromXString(path.getContactID()), SmartPath(path.getDigitalPath(false)), localPath, isMaster,
                         api);
}

// Returns true when nothing was opened: no program chosen, the member declined, or the start
// failed. False means that the file is open and the caller must keep the lock.
bool OpenFileManager::openFileWithApplication(DigitalFilePath const& path, bool addToFileList, bool readOnly,
                                              bool isMaster, char const* parameter)
{
  QString const localPath = fromXString(ToFilePath(path));
  QByteArray const given = parameter ? QByteArray(parameter) : QByteArray();
  // A writable file without a parameter is handed over without a watch or an entry in the list of
  // open files, because the checked-out window keeps track of it. openFile makes the same test
  // before it adds the row.
  if (NowCheckedOutDlg::IsInitialized() && given.isEmpty() && !readOnly)
    return !ProgramChooser::OpenFile(localPath);
  QString const program = ProgramChooser::ChooseProgram(localPath);
  if (program.isEmpty())
    return true;

  // The chosen program may carry arguments of its own: "prog -a" gives the executable prog and the
  // argument -a. The file's path comes after these, and the parameter, if given, comes last.
  XStringList const words = XProcess::SplitCommandLine(program.toUtf8().constData());
  QStringList arguments;
  for (uint32_t i = 1; i < words.getLength(); ++i)
    arguments += QString::fromUtf8(words.getAtIndex(i));
  arguments += QDir::toNativeSeparators(localPath);
  QString const executable = words.getLength() ? QString::fromUtf8(words.getAtIndex(0)) : program;
  // The words come from the workflow action that opens the document, not from the member: the
  // desktop's program runs with them only once the member agreed.
  if (!given.isEmpty()) {
    arguments += QString::fromUtf8(given);
    if (!ProgramStartQuestion::Allows(nullptr, executable, arguments))
      return true;
  }
  // A child of the manager, so it is deleted with it at the latest; a failed start deletes it
  // below.
  auto* const started = new QProcess(this);
  started->setProgram(executable);
  started->setArguments(arguments);
  started->setStandardInputFile(QProcess::nullDevice());
  started->setProcessChannelMode(QProcess::ForwardedChannels);
  // What the desktop's program prints goes to the log, and none of our descriptors stays open in it.
  started->setChildProcessModifier(&SpawnSetup::PrepareForkedChild);
  auto* const watch = new QtProcess(started, localPath, isMaster, readOnly, fromXString(path.getContactID()),
                                    fromXString(path.getDigitalPath(false)), api, nullptr, nullptr);
  // Connected before the start, so that a program which ends at once is still noticed.
  connect(watch, &QtProcess::processExited, this, &OpenFileManager::onProcessExited);
  connect(watch, &QtProcess::fileModified, this, &OpenFileManager::onFileModified);
  QDateTime const now = QDateTime::currentDateTime();
  QDateTime const fileTime = QFileInfo(localPath).lastModified();
  // The later of the two times: with the clock at 10:00 and the file stamped 10:05 it is 10:05, so
  // the mark is not older than the file itself.
  watch->setLastModified(now > fileTime ? now : fileTime);
  if (!watch->start()) {
    // The watch goes first because it was built on the process.
    delete watch;
    delete started;
    return true;
  }
  watched.push_back(watch);
  // Listed with the watch's own executable and time, the values from which onProcessExited later
  // builds the record to remove.
  if (addToFileList)
    updateFileList(fromXString(path.getContactID()), watch->getExecutable(), localPath,
                   watch->getLastModified().toString(Qt::TextDate), isMaster, true);
  return false;
}

// A file that is not a master has no companions. For a master, its whole local folder is filled,
// with the folders below it.
void OpenFileManager::retrieveAssociatedFiles(DigitalFilePath const& path, bool readOnly, bool isMaster,
                                              XStringList* localFiles)
{
  if (!isMaster)
    return;
  retrieveFolder(path, QFileInfo(fromXString(ToFilePath(path))).path(), true, readOnly, QString(), localFiles);
}

// Fetches the items of one folder of the store and then, if recursive, calls itself for each
// folder below. stateFileOf, when not empty, limits the items to the state files of that name.
// localFiles may be null; otherwise the paths from all levels gather in it.
void OpenFileManager::retrieveFolder(DigitalFilePath const& path, QString localFolder, bool recursive, bool readOnly,
                                     QString const& stateFileOf, XStringList* localFiles)
{
  QByteArray const folderName = localFolder.toUtf8();
  // Clears a link, a file or an empty folder standing in this place; a folder with content stays
  // and is filled again.
  deleteLocal(folderName.constData());
  LocalName::CreateFolder(folderName.constData(), true);
  DigitalFilePath folder(path);
  folder.setItemName(nullptr);
  XString const contact = folder.getContactID();
  XString const folderPath = folder.getDigitalPath(false);
  QByteArray const filter = stateFileOf.toUtf8();

  // The names are read first: no lock of the local database is held while items are fetched.
  XStringList itemNames;
  xcptref<SmartObject> const summary = api->summarizeDigitalFoldersItems(contact, folderPath, false);
  {
    // The names are copied out as text because the summary is shattered at the end of this block
    // and must not be used after it. A missing summary or an empty folder leaves the list empty.
    SmartTransaction reading(db);
    xcptref<SmartObject> const items = summary ? summary->getChildWithName(Contact::kDigitalFile) : xcptref<SmartObject>();
    XStringList names;
    if (items)
      items->getChildNames(names);
    for (uint32_t i = 0; i < names.getLength(); ++i)
      itemNames.addLast(items->getChildWithName(names.getAtIndex(i))->getXString(DigitalItem::kItemName, ""));
    if (summary)
      modify(summary)->shatter();
  }
  for (uint32_t i = 0; i < itemNames.getLength(); ++i) {
    XString const itemName = itemNames.getAtIndex(i);
    if (!filter.isEmpty() && !DigitalItem::IsAssociatedStateFile(itemName, filter.constData()))
      continue;
    XString const localFile = LocalName::Join(folderName.constData(), localNameOf(itemName));
    DigitalFilePath itemPath(folder);
    itemPath.setItemName(itemName);
    retrieveFile(itemPath, fromXString(localFile), readOnly, QString(), nullptr);
    if (localFiles)
      localFiles->addLast(localFile);
  }
  if (!recursive)
    return;

  XStringList folderNames;
  XStringList sharedNames;
  xcptref<SmartObject> const tree = api->getDigitalFileSubFolders(contact, folderPath);
  {
    SmartTransaction reading(db);
    xcptref<SmartObject> const root = tree ? tree->getChildWithName(DigitalItem::kDigitalFileRoot) : xcptref<SmartObject>();
    xcptref<SmartObject> const subFolders = root ? root->getChildWithName(DigitalItem::kFolders) : xcptref<SmartObject>();
    if (subFolders)
      subFolders->getChildNames(folderNames);
    // Noted while the tree can still be read, since the loop that needs it runs after the tree is
    // shattered.
    for (uint32_t i = 0; i < folderNames.getLength(); ++i)
      if (subFolders->getChildWithName(folderNames.getAtIndex(i))->getChildWithName(DigitalItem::kSharedLinkPaths))
        sharedNames.addLast(folderNames.getAtIndex(i));
    if (tree)
      modify(tree)->shatter();
  }
  for (uint32_t i = 0; i < folderNames.getLength(); ++i) {
    XString const name = folderNames.getAtIndex(i);
    // A shared link is fetched without the folders below it.
    bool const shared = sharedNames.contains(name);
    // A fresh copy for each name, so that folder stays the parent for the next round.
    DigitalFilePath below(folder);
    below /= name;
    // The flag carries the rule for shared links down: if B is shared and holds C, the items of B
    // are fetched and C is left out.
    retrieveFolder(below, fromXString(LocalName::Join(folderName.constData(), localNameOf(name))), !shared, readOnly,
                   QString(), localFiles);
  }
}

// Fetches one item over its local copy. The last two parameters are unnamed and have no effect.
void OpenFileManager::retrieveFile(DigitalFilePath const& path, QString localFile, bool readOnly, QString const&,
                                   XStringList*)
{
  QByteArray const file = localFile.toUtf8();
  deleteLocal(file.constData());
  // Fetched before the transaction below opens, so no local lock is held while the call waits for
  // the store.
  xcptref<SmartObject> const fetched =
    api->getDigitalItem(path.getContactID(), path.getDigitalPath(false), true, true);
  bool keepReadOnly = readOnly;
  XString editor;
  {
    SmartTransaction reading(db);
    xcptref<DigitalItem> const item(fetched);
    LocalName::WriteFile(file.constData(), true, [&](char const* scratch) { item->writeDataToFile(scratch, nullptr); });
    // The script flag and the editor are read before the shatter, because item and fetched are the
    // same object.
    keepReadOnly = keepReadOnly || item->getBoolean(DigitalItem::kContainsScript, false);
    editor = item->getEditor();
    modify(fetched)->shatter();
  }
  // A copy that is already read-only skips the box, so the member is told about another editor
  // just where that changes something.
  if (!keepReadOnly && !editor.isEmpty() && editor != memberName) {
    information("Read Only", editingText(editor));
    keepReadOnly = true;
  }
  if (keepReadOnly)
    QFile::setPermissions(localFile, QFile::ReadOwner);
  // Recorded for read-only copies as well, unlike in openFile. The owner may still read the file,
  // so the checksum can be computed after the permissions change.
  updateCRC(file.constData(), QtProcess::ComputeCRC(file.constData()));
}
