/*
 * Watches a program that works on a local copy of a digital item and brings the changes back to
 * the digital file. While the program runs, timer ticks may upload a changed copy and keep its
 * edit lock; once the program has exited and the file stays free, a final save uploads or unlocks
 * the item, removes the copy and ends in processExited. A read-only copy has no timer and is dealt
 * with when its program exits. SaveFiles and UnlockFiles work out which files go together and
 * leave each to SaveFile or UnlockFile. The checksums kept by OpenFileManager show whether a copy
 * has changed.
 */
#include "documents/transfer/QtProcess.h"

#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/OpenFileManager.h"
#include "documents/transfer/QtFileInfo.h"
#include "network/ServerComm.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "session/Dispatcher.h"
#include "utility/Buffer.h"
#include "utility/FileFP.h"
#include "utility/XException.h"
#include "utility/Xcrc.h"
#include "windows/PReg.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTimer>

// In milliseconds: one tick every 10 seconds.
int QtProcess::kTimerInterval = 10000;

namespace
{
// Armed while the connection is up: the box about a lost connection shows once per loss.
bool connectionWarningArmed = true;

bool isTaxReturnFile(QString const& file)
{
  QByteArray const path = file.toUtf8();
  return DigitalItem::IsEstateTaxReturnFile(path.constData()) || DigitalItem::IsFiduciaryReturnFile(path.constData());
}

QByteArray nativeOf(QString const& file)
{
  return QDir::toNativeSeparators(file).toUtf8();
}

// A copy is removed only once the member may write it again.
void removeCopy(QString const& file)
{
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  QFile::remove(file);
}

void unlockIgnoringErrors(DigitalFileAPI* api, QString const& contactID, SmartPath const& digitalPath)
{
  // A refused unlock is passed over, so that the callers still remove the copy and its checksum.
  try {
    api->unlockDigitalItem(contactID.toUtf8().constData(), digitalPath.getConst());
  } catch (XException const&) {
  }
}

// The path below the folder for a local entry's name.
SmartPath below(SmartPath const& folder, QString const& localName)
{
  SmartPath path(folder);
  path << OpenFileManager::StoreNameOf(localName.toUtf8().constData()).getConst();
  return path;
}

SmartPath parentOf(SmartPath const& digitalPath)
{
  SmartPath parent(digitalPath);
  parent.removeLastBranch(nullptr);
  return parent;
}

QStringList entriesOf(QString const& folder)
{
  // The names are read in full beforehand, so callers can remove the files while they go through
  // the list.
  return QDir(folder).entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// The state files beside a tax-return file.
QStringList stateFilesOf(QString const& file)
{
  QFileInfo const info(file);
  QByteArray const mainName = info.fileName().toUtf8();
  QStringList found;
  for (QString const& entry : entriesOf(info.absolutePath()))
    if (DigitalItem::IsAssociatedStateFile(entry.toUtf8().constData(), mainName.constData()))
      found += entry;
  return found;
}
// Sends the copy's content as the item's new content; a final one releases the lock with it.
// A failure to read the copy is told in a box; a refused upload is not. Whether it was sent.
bool uploadCopy(QByteArray const& contact, SmartPath const& digitalPath, QFileInfo const& info,
                QByteArray const& native, bool isFinal, DigitalFileAPI* api)
{
  // The item is transient: the transaction guards no stored object while the request runs.
  SmartTransaction sending(api->getDB());
  xcptref<DigitalItem> const item(new DigitalItem());
  try {
    DigitalFilePath const path = DigitalFilePath::FromPath(contact.constData(), digitalPath.getConst());
    // An empty copy has no data to read and is sent with its size of 0. The second argument is
    // true only when the account has a key and the path lies in an encrypted folder.
    if (info.size() > 0)
      modify(item)->readDataFromFile(native.constData(),
                                     DigitalFileAPI::DoesAccountHaveEncryptionKey() && path.isEncryptedFolder());
    modify(item)->setValue(DigitalItem::kSize, uint64_t(info.size()));
    XString mime;
    PReg::GetMimeTypeForExt(info.suffix().toUtf8().constData(), mime);
    modify(item)->setValue(DigitalItem::kMIMEtype, mime.getConst());
  } catch (XException const& error) {
    modify(item)->releaseItemData();
    ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"), QString::fromUtf8(error.what()));
    return false;
  }
  bool sent = true;
  try {
    api->updateDigitalItem(contact.constData(), digitalPath.getConst(), item, isFinal);
  } catch (XException const&) {
    // The caller learns of a refusal by false alone, which keeps the copy and its old checksum, so
    // a later save can send it again.
    sent = false;
  }
  // The data is released after success and refusal alike, as it is when the copy could not be
  // read.
  modify(item)->releaseItemData();
  return sent;
}
} // namespace

QtProcess::QtProcess(QProcess* process, QString fileName, bool isMaster, bool readOnly, QString const& contactID,
                     QString const& digitalPath, DigitalFileAPI* api, QObject* parent, char const* name)
    : QObject(parent), contactID(contactID), api(api), executable(QtFileInfo::GetExecutable(fileName)),
      fileName(fileName), master(isMaster), readOnly(readOnly), digitalPath(digitalPath)
{
  if (name)
    setObjectName(QString::fromUtf8(name));
  QFileInfo const info(fileName);
  lastModified = info.lastModified();
  bool const taxReturn = isTaxReturnFile(fileName);
  // The division drops the remainder, so periodic saving ends at 501 KB: 513023 bytes still give
  // 500 and are saved, 513024 give 501 and wait for the final save.
  noPeriodicSave = isMaster || info.size() / 1024 > 500 || taxReturn;
  // The number of ticks in a row that must find the file free after the exit. With 2, the first
  // free tick only counts and the second saves.
  ticksNeeded = taxReturn ? 4 : 2;
  setProcess(process);
  // Without a timer checkFileStatus never runs for a read-only copy, and onProcessExited does the
  // clean-up. The other methods therefore test timer for null.
  if (!readOnly) {
    timer = new QTimer();
    connect(timer, &QTimer::timeout, this, &QtProcess::checkFileStatus);
  }
}

QtProcess::~QtProcess()
{
  if (timer && timer->isActive())
    timer->stop();
  // The timer was made without a parent, so nothing else deletes it.
  delete timer;
}

void QtProcess::setProcess(QProcess* started)
{
  // The exit of a process that has been replaced must no longer count as the exit of this one.
  if (process)
    disconnect(process, nullptr, this, nullptr);
  process = started;
  if (process)
    connect(process, &QProcess::finished, this, &QtProcess::onProcessExited);
}

bool QtProcess::start()
{
  process->start();
  if (!process->waitForStarted()) {
    ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Process couldn't start"),
                       executable + QStringLiteral(" couldn't start"));
    return false;
  }
  // While the dialog is initialized, the watch waits for a separate call of startTimer.
  if (!NowCheckedOutDlg::IsInitialized())
    startTimer();
  return true;
}

void QtProcess::startTimer()
{
  if (timer)
    timer->start(kTimerInterval);
}

void QtProcess::stopTimer()
{
  if (timer)
    timer->stop();
}

bool QtProcess::isMonitoring(DigitalFilePath const& path) const
{
  return contactID == QString::fromUtf8(path.getContactID().getConst()) &&
         digitalPath == QString::fromUtf8(path.getDigitalPath(false).getConst());
}

void QtProcess::checkFileStatus()
{
  // The exit alone is not enough: a program may pass the file on to another process, end itself
  // and leave that one holding the file.
  if (exited && !QtFileInfo::IsFileLocked(fileName)) {
    if (++unlockedTicks < ticksNeeded)
      return;
    if (saveFile(true)) {
      // Stopped before the signal, so that no further tick saves a copy that is already gone.
      stopTimer();
      emit processExited(this);
      return;
    }
    if (!finalSaveFailureShown) {
      // Set before the box opens, because ticks can still arrive while a modal box is up and would
      // open another.
      finalSaveFailureShown = true;
      ModalQuestion::Box(QMessageBox::Warning, nullptr, QStringLiteral("Error"),
                         QStringLiteral("The changes to '%1' could not be saved to the digital file yet. The local "
                                        "copy and its edit lock are kept, and saving is tried again.")
                           .arg(QDir::toNativeSeparators(fileName)));
    }
    // unlockedTicks keeps its value, so the next tick that finds the file free tries again at
    // once.
    return;
  }
  // The count starts over whenever the file is held again: free, held, free counts as 1, not 2.
  unlockedTicks = 0;
  if (!noPeriodicSave)
    saveFile(false);
}

void QtProcess::onProcessExited()
{
  exited = true;
  // For a writable copy the exit is only noted; the ticks of checkFileStatus do the rest.
  if (!readOnly)
    return;
  // A copy that is still held stays on the disk, yet processExited is sent all the same.
  if (QFileInfo::exists(fileName) && !QtFileInfo::IsFileLocked(fileName))
    removeCopy(fileName);
  emit processExited(this);
}

bool QtProcess::saveFile(bool isFinal)
{
  if (!Dispatcher::IsInitialized() || !Dispatcher::Get().isConnected()) {
    if (connectionWarningArmed) {
      // Disarmed before the box opens, so that a tick arriving meanwhile shows no second one.
      connectionWarningArmed = false;
      ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"),
                         QStringLiteral("Could not connect to server \"") +
                           QString::fromUtf8(ServerComm::MremoteServerPort.getConst()) + u'"');
    }
    return false;
  }
  // Armed again once a save finds the connection up, so the next loss is told anew.
  connectionWarningArmed = true;
  // Taken before the upload: a change written while SaveFiles runs is then later than this time,
  // and the next tick sends it.
  QDateTime const now = QDateTime::currentDateTime();
  if (!SaveFiles(contactID, SmartPath(digitalPath.toUtf8().constData()), fileName, master, lastModified, isFinal, api))
    return false;
  QDateTime const old = lastModified;
  if (!isFinal)
    lastModified = now;
  // Sent whenever the save went through, also when the copy was unchanged and nothing was
  // uploaded.
  emit fileModified(fileName, old, this);
  return true;
}

uint32_t QtProcess::ComputeCRC(char const* file)
{
  Buffer bytes;
  FileFP::ReadFromFile(file, bytes, false);
  return Xcrc().getCRC(bytes.getConst(), int(bytes.getCapacity()));
}

bool QtProcess::SaveFiles(QString const& contactID, SmartPath digitalPath, QString const& fileName, bool isMaster,
                          QDateTime const& lastModified, bool isFinal, DigitalFileAPI* api)
{
  QFileInfo const info(fileName);
  if (info.isDir()) {
    // The folder may exist already, so a refusal here does not keep the files below it from being
    // saved.
    try {
      api->createDigitalFileFolder(contactID.toUtf8().constData(), digitalPath.getConst(), 0);
    } catch (XException const&) {
    }
    bool saved = true;
    for (QString const& entry : entriesOf(fileName)) {
      // The entries go on with isMaster false. With true, each file would turn back to this folder
      // and the calls would never end.
      saved = SaveFiles(contactID, below(digitalPath, entry), info.absoluteFilePath() + u'/' + entry, false,
                        lastModified, isFinal, api);
      if (!saved)
        break;
    }
    // rmdir removes only an empty folder, so one that still holds an unsaved copy stays.
    if (isFinal)
      QDir().rmdir(fileName);
    return saved;
  }
  // Tested before isMaster: a tax-return file takes only its state files along, not its whole
  // folder.
  if (isTaxReturnFile(fileName)) {
    if (!SaveFile(contactID, digitalPath, fileName, lastModified, isFinal, api))
      return false;
    // State files lie beside the main file, so their paths start from its parent.
    SmartPath const parent = parentOf(digitalPath);
    for (QString const& entry : stateFilesOf(fileName))
      if (!SaveFile(contactID, below(parent, entry), info.absolutePath() + u'/' + entry, lastModified, isFinal, api))
        return false;
    return true;
  }
  // A master file stands for its whole folder: for "A/B/main" everything in "A/B" is saved.
  if (isMaster)
    return SaveFiles(contactID, parentOf(digitalPath), info.absolutePath(), false, lastModified, isFinal, api);
  return SaveFile(contactID, digitalPath, fileName, lastModified, isFinal, api);
}

bool QtProcess::SaveFile(QString const& contactID, SmartPath digitalPath, QString const& fileName,
                         QDateTime const& lastModified, bool isFinal, DigitalFileAPI* api)
{
  QByteArray const native = nativeOf(fileName);
  QByteArray const contact = contactID.toUtf8();
  QFileInfo const info(fileName);
  bool uploaded = false;
  // A copy that is missing or may not be written has nothing to upload, but a final save still
  // unlocks the item and clears up below.
  if (info.exists() && info.permission(QFile::WriteOwner)) {
    bool upload = info.lastModified() > lastModified;
    // A periodic save skips the checksum when the copy is clearly older than the last save: last
    // saved at 10:00:10, file from 10:00:05. Within the same second the times cannot settle it, so
    // the checksum decides, as it does for a final save of a copy that is not newer.
    if (!upload && !isFinal && info.lastModified().toSecsSinceEpoch() != lastModified.toSecsSinceEpoch())
      return true;
    uint32_t crc = 0;
    try {
      crc = ComputeCRC(native.constData());
    } catch (XException const&) {
      // An unreadable copy counts as not saved, so a final save neither unlocks the item nor
      // removes the copy.
      return false;
    }
    if (!upload)
      upload = crc != OpenFileManager::Get().getCRC(native.constData());
    if (upload) {
      if (!uploadCopy(contact, digitalPath, info, native, isFinal, api))
        return false;
      // Updated only after the upload went through; otherwise a failed one would look unchanged at
      // the next try.
      OpenFileManager::Get().updateCRC(native.constData(), crc);
      uploaded = true;
    }
  }
  if (isFinal) {
    // A final upload has released the lock already, so only an item that was not uploaded is
    // unlocked here.
    if (!uploaded)
      unlockIgnoringErrors(api, contactID, digitalPath);
    if (info.exists())
      removeCopy(fileName);
    OpenFileManager::Get().deleteCRC(native.constData());
  }
  return true;
}

// Gives the items up without saving. The cases are told apart in the same order as in SaveFiles,
// but nothing is uploaded, so changes in the copies are lost when these are removed.
void QtProcess::UnlockFiles(QString const& contactID, SmartPath digitalPath, QString const& fileName, bool isMaster,
                            DigitalFileAPI* api)
{
  QFileInfo const info(fileName);
  if (info.isDir()) {
    for (QString const& entry : entriesOf(fileName))
      UnlockFiles(contactID, below(digitalPath, entry), info.absoluteFilePath() + u'/' + entry, false, api);
    QDir().rmdir(fileName);
  } else if (isTaxReturnFile(fileName)) {
    UnlockFile(contactID, digitalPath, fileName, api);
    SmartPath const parent = parentOf(digitalPath);
    // Only the main file's name and folder are needed here, so the search still works after
    // UnlockFile has removed that file.
    for (QString const& entry : stateFilesOf(fileName))
      UnlockFile(contactID, below(parent, entry), info.absolutePath() + u'/' + entry, api);
  } else if (isMaster) {
    UnlockFiles(contactID, parentOf(digitalPath), info.absolutePath(), false, api);
  } else {
    UnlockFile(contactID, digitalPath, fileName, api);
  }
}

void QtProcess::UnlockFile(QString const& contactID, SmartPath digitalPath, QString const& fileName,
                           DigitalFileAPI* api)
{
  unlockIgnoringErrors(api, contactID, digitalPath);
  // Without a local copy there is only the lock to release.
  if (fileName.isEmpty())
    return;
  if (QFileInfo::exists(fileName))
    removeCopy(fileName);
  OpenFileManager::Get().deleteCRC(nativeOf(fileName).constData());
}
