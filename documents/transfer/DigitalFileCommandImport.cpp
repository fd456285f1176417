// The file commands' way in from the disk: the import of local files and folder trees by direct
// requests (also the run of the import request), and the drop of files and folders from the
// desktop's file manager handed to the transfer dialog.
#include "documents/transfer/DigitalFileCommand.h"

#include "documents/transfer/DigitalItemAccessDlg.h"
#include "documents/transfer/ImportDigitalItemsMessage.h"
#include "documents/transfer/MemberIdentity.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/contacts/Contact.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "officedata/documents/DigitalFilePath.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "utility/FileFP.h"
#include "utility/XException.h"
#include "windows/PReg.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <set>

namespace
{
// The import request runs the file commands' import from the moment this library is loaded.
struct FcImportHandOver
{
  FcImportHandOver() { ImportDigitalItemsMessage::SetImportFiles(&DigitalFileCommand::ImportFiles); }
} const fcImportHandOver;

// A folder's entries as every walk of a local tree takes them: folders, files and drives in name
// order ignoring case, without hidden and system entries. A link to a folder is passed over: it
// could lead out of the tree, or round in a cycle.
QFileInfoList fcListing(QString const& folder)
{
  QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::Files | QDir::Drives | QDir::NoDotAndDotDot,
                                                     QDir::Name | QDir::IgnoreCase);
  entries.removeIf([](QFileInfo const& entry) { return entry.isSymLink() && entry.isDir(); });
  return entries;
}

// "~" separates the folders of a digital-file path, so no name may hold it; a name of blanks alone
// names nothing.
bool fcIsDigitalName(QString const& name)
{
  return !DigitalFileCommand::ItemName(name).isEmpty() && !name.contains('~');
}

QString fcNameNotAllowed(QString const& name)
{
  if (DigitalFileCommand::ItemName(name).isEmpty())
    return "The name \"" + name + "\" cannot be used in a digital file: it holds blanks alone.";
  return "The name \"" + name + "\" cannot be used in a digital file: \"~\" separates its folders.";
}

// Uploads one local file as a new item at target.
void fcUploadFile(QFileInfo const& file, QString const& contactID, QString const& target, DigitalFileAPI& session,
                bool noUpdate, bool makeUnique)
{
  QByteArray const local = file.filePath().toUtf8();
  if (!file.exists())
    throw XException() << "Error reading \"" << local.constData() << "\".";
  DigitalFilePath path = DigitalFilePath::FromPath(contactID.toUtf8().constData(), target.toUtf8().constData());
  SmartTransaction sending(session.getDB());
  xcptref<DigitalItem> const item(new DigitalItem());
  try {
    // Everything outside the private client site is kept encrypted.
    if (file.size() > 0)
      modify(item)->readDataFromFile(local.constData(), path.isEncryptedFolder());
    modify(item)->setValue(DigitalItem::kSize, uint64_t(file.size()));
    QString const name = DigitalFileCommand::ItemName(file.fileName());
    qsizetype const dot = name.indexOf('.');
    XString mime;
    PReg::GetMimeTypeForExt(dot < 0 ? "" : name.mid(dot + 1).toUtf8().constData(), mime);
    modify(item)->setValue(DigitalItem::kMIMEtype, mime.getConst());
    // Not every file system keeps a creation time; the last change is the closest there is.
    QDateTime const created = file.birthTime().isValid() ? file.birthTime() : file.lastModified();
    modify(item)->setValue(DigitalItem::kCreated, uint32_t(DigitalFileCommand::ToUTC(created)));
    session.addDigitalItem(path, item, noUpdate, makeUnique, false);
  } catch (...) {
    modify(item)->releaseItemData();
    throw;
  }
  modify(item)->releaseItemData();
}

// The local path that a drop entry names, or empty when it names no file or folder of this
// computer (another scheme, no name).
QString fcLocalPathOf(QString const& dropEntry)
{
  QUrl const url(dropEntry);
  if (!url.isLocalFile())
    return QString();
  QString const path = url.toLocalFile();
  return QFileInfo(path).fileName().isEmpty() ? QString() : path;
}

// The drop's entries as local paths; what cannot be copied goes to refused with the reason.
QStringList fcLocalPathsOf(QStringList const& dropEntries, QStringList& refused)
{
  QStringList paths;
  for (QString const& entry : dropEntries) {
    if (entry.trimmed().isEmpty())
      continue;
    QString const path = fcLocalPathOf(entry);
    if (path.isEmpty())
      refused << "\"" + entry + "\" is no file or folder of this computer.";
    else if (!fcIsDigitalName(QFileInfo(path).fileName()))
      refused << fcNameNotAllowed(QFileInfo(path).fileName());
    else
      paths << path;
  }
  return paths;
}

// The names of the items and of the folders directly inside a digital-file folder.
std::set<QString> fcNamesIn(DigitalFileAPI& session, QByteArray const& contactID, QByteArray const& folder)
{
  std::set<QString> names;
  SmartTransaction reading(session.getDB());
  {
    xcptref<SmartObject> const summary = session.summarizeDigitalFoldersItems(contactID, folder, false);
    SmartHammer const discard(summary);
    if (xcptref<SmartObject> const items = summary ? summary->getChildWithName(Contact::kDigitalFile)
                                                   : xcptref<SmartObject>()) {
      for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull();) {
        xcptref<SmartObject> const child = it.next(nullptr);
        names.insert(QString::fromUtf8(child->getXString(DigitalItem::kItemName, "").getConst()));
      }
    }
  }
  xcptref<SmartObject> const tree = session.getDigitalFileSubFolders(contactID, folder);
  SmartHammer const discard(tree);
  xcptref<SmartObject> const root = tree ? tree->getChildWithName(DigitalItem::kDigitalFileRoot) : xcptref<SmartObject>();
  xcptref<SmartObject> const folders = root ? root->getChildWithName(DigitalItem::kFolders) : xcptref<SmartObject>();
  if (folders) {
    for (SmartIterator it = folders->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      it.next(&name);
      names.insert(QString::fromUtf8(name.getConst()));
    }
  }
  return names;
}
} // namespace

void DigitalFileCommand::ImportFiles(QString const& localPath, QString const& contactID, QString const& folder,
                                     DigitalFileAPI* session, bool noUpdate, bool makeUnique)
{
  if (!session) {
    MemberIdentity const me;
    DigitalFileAPI own(me.db, me.member, me.password);
    ImportFiles(localPath, contactID, folder, &own, noUpdate, makeUnique);
    return;
  }
  QString const separator = localPath.contains('\\') ? QStringLiteral("\\") : QStringLiteral("/");
  QString const name = GetName(localPath, separator);
  if (!fcIsDigitalName(name))
    throw XException(fcNameNotAllowed(name).toUtf8().constData());
  QString const target = ConstructPathForMove(localPath, folder, separator);
  QFileInfo const entry(localPath);
  if (!entry.isDir()) {
    fcUploadFile(entry, contactID, target, *session, noUpdate, makeUnique);
    return;
  }
  session->createDigitalFileFolder(contactID.toUtf8().constData(), target.toUtf8().constData(), 0);
  for (QFileInfo const& inside : fcListing(localPath))
    ImportFiles(inside.filePath(), contactID, target, session, noUpdate, false);
}

void DigitalFileCommand::CountEntries(QString const& localPath, int& folders, int& files)
{
  if (!QFileInfo(localPath).isDir()) {
    ++files;
    return;
  }
  ++folders;
  for (QFileInfo const& inside : fcListing(localPath))
    CountEntries(inside.filePath(), folders, files);
}

bool DigitalFileCommand::IsDiskDrop(QStringList const& items)
{
  return !items.isEmpty() && items.first().startsWith(QLatin1String("file:/"));
}

bool DigitalFileCommand::CopyFromExplorer(QString const& destContactID, QStringList& items,
                                          QString const& destinationFolder)
{
  if (destinationFolder == QLatin1String(DigitalItem::kTrash))
    return false;
  QStringList refused;
  QStringList pending = fcLocalPathsOf(items, refused);
  items.clear();
  int folders = 0;
  QString baseFolder;
  while (!pending.isEmpty()) {
    QString const path = pending.takeFirst();
    if (!QFileInfo(path).isDir()) {
      items.append(path);
      continue;
    }
    if (baseFolder.isEmpty()) {
      XString parent(path.toUtf8().constData());
      FileFP::RemoveFilename(parent);
      baseFolder = QString::fromUtf8(parent.getConst());
    }
    // Put in front in listing order, so the folder's contents come next, the last listed first.
    for (QFileInfo const& inside : fcListing(path)) {
      if (fcIsDigitalName(inside.fileName()))
        pending.prepend(path + "/" + inside.fileName());
      else
        refused << fcNameNotAllowed(inside.fileName());
    }
    ++folders;
  }
  if (!refused.isEmpty())
    ModalQuestion::Box(QMessageBox::Critical, nullptr, QStringLiteral("Error"),
                       "These dropped entries are not copied:\n" + refused.join('\n'));
  // A drop of nothing that can be copied asks nothing.
  if (folders == 0 && items.isEmpty())
    return false;
  QString const text = "This operation will copy " + QString::number(folders) + " folders and " +
                       QString::number(items.size()) + " files\n" +
                       "to the contact's digital file.  Do you wish to proceed?";
  if (ModalQuestion::Box(QMessageBox::Information, nullptr, QStringLiteral("Copy multiple files & folders"), text,
                         QStringLiteral("&Proceed"), QStringLiteral("&Cancel"), QString(), 0, -1) != 0 ||
      items.isEmpty())
    return false;
  QByteArray const base = baseFolder.toUtf8();
  DigitalItemAccessDlg::ImportFiles(DigitalFilePath(destContactID.toUtf8().constData(),
                                                    destinationFolder.toUtf8().constData(), nullptr),
                                    items, baseFolder.isEmpty() ? nullptr : base.constData());
  return true;
}

QStringList DigitalFileCommand::NewPathsOfDrop(QStringList const& dropEntries, QString const& destContactID,
                                               QString const& destinationFolder, DigitalFileAPI& session)
{
  QStringList refused;
  QStringList const paths = fcLocalPathsOf(dropEntries, refused);
  if (paths.isEmpty())
    return QStringList();
  std::set<QString> const taken = fcNamesIn(session, destContactID.toUtf8(), destinationFolder.toUtf8());
  QStringList made;
  for (QString const& path : paths) {
    QString const name = ItemName(QFileInfo(path).fileName());
    QString const target = ConstructPathForMove(name, destinationFolder, "/");
    if (!taken.count(name) && !made.contains(target))
      made << target;
  }
  return made;
}

void DigitalFileCommand::UndoDiskDrop(QString const& destContactID, QStringList& paths, DigitalFileAPI* session)
{
  QStringList noRecords;
  ItemOperation deleting;
  deleting.records = ItemOperation::Records::Paired;
  deleting.failureText = "Undo Copy Failed!";
  deleting.run = [&](QString const& path, QString const*, bool) {
    session->deleteDigitalItem(destContactID.toUtf8().constData(), path.toUtf8().constData());
    return QString();
  };
  RunItemLoop(paths, noRecords, deleting);
}
