#include "documents/window/ExportDigitalItemsDlg.h"

#include "controls/OutsideText.h"
#include "documents/transfer/GetDigitalItemMessage.h"
#include "documents/transfer/LocalName.h"
#include "documents/transfer/QtDigitalDirCache.h"
#include "documents/transfer/TransferWanted.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/model/SmartTransaction.h"
#include "objectwidgets/SmartEvent.h"
#include "officedata/documents/DFileManager.h"
#include "officedata/documents/DigitalFolder.h"
#include "officedata/documents/DigitalItem.h"
#include "platform/modal/ModalQuestion.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"
#include "utility/XException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QStorageInfo>

#include <algorithm>

namespace
{
// A counter that has not been set yet shows as "???".
QString counterText(int count)
{
  return count < 0 ? QStringLiteral("???") : QString::number(count);
}

// The canonical directory lies at or below the canonical root: no link planted on the way leads
// the export elsewhere.
bool staysBelow(char const* root, char const* directory)
{
  QString const canonicalRoot = QFileInfo(QString::fromUtf8(root)).canonicalFilePath();
  QString const canonical = QFileInfo(QString::fromUtf8(directory)).canonicalFilePath();
  return !canonicalRoot.isEmpty() && !canonical.isEmpty() &&
         (canonical == canonicalRoot || canonical.startsWith(canonicalRoot + QLatin1Char('/')));
}
// The snapshot's folder at the relative path; null where a step is missing. The tree's top is
// no folder object, so the walk goes by the "Folders" children alone.
xcptref<SmartObject> folderAt(xcptref<SmartObject> folder, DigitalFilePath const& relative)
{
  SmartPath rest = relative.getFolderPath();
  while (folder && rest.getDepth() > 0) {
    SmartPath name;
    rest.removeFirstBranch(&name);
    xcptref<SmartObject> const folders = folder->getChildWithName(DigitalItem::kFolders);
    SmartIterator const it = folders ? folders->getIterTo(name.getConst()) : SmartIterator();
    folder = it.isNull() ? xcptref<SmartObject>() : it.get(nullptr);
  }
  return folder;
}

// Calls visit with each sub-folder of the snapshot folder and its name, in name order.
template <typename Visit>
void forEachSubFolder(xcptref<SmartObject> const& folder, Visit const& visit)
{
  xcptref<SmartObject> const subFolders = folder->getChildWithName(DigitalItem::kFolders);
  if (!subFolders)
    return;
  for (SmartIterator it = subFolders->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    visit(child, name);
  }
}

// The disk that a path not made yet would lie on: that of its nearest existing folder.
QStorageInfo diskOf(QString path)
{
  while (!path.isEmpty() && !QFileInfo::exists(path) && path != QFileInfo(path).absolutePath())
    path = QFileInfo(path).absolutePath();
  return QStorageInfo(path);
}

QString megabytes(uint64_t bytes)
{
  return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1);
}

// The sum of the documents' sizes as the summaries in the snapshot's item lists give them.
uint64_t sizeOfItems(xcptref<SmartObject> const& folder)
{
  uint64_t bytes = 0;
  if (xcptref<SmartObject> const items = folder->getChildWithName(DigitalFolder::kItems))
    for (SmartIterator it = items->getIterToFirstAbstractChild(); !it.isNull();)
      if (xcptref<SmartObject> const item = it.next(nullptr))
        bytes += item->getUint64(DigitalItem::kSize, 0);
  forEachSubFolder(folder, [&bytes](xcptref<SmartObject> const& child, XString const&) { bytes += sizeOfItems(child); });
  return bytes;
}
} // namespace

ExportDigitalItemsDlg::ExportDigitalItemsDlg(DigitalFilePath const& path, char const* destination, bool isFolder)
  : DigitalItemAccessDlg(path, destination, isFolder, mResultText, nullptr)
  , mExportPath(path)
{
  // Each fetch names its document under this word.
  mActionText = "Exporting";
}

ExportDigitalItemsDlg::~ExportDigitalItemsDlg()
{
  if (mDirCache) {
    if (DFileManager::IsInitialized())
      DFileManager::Get().removeCache(mDirCache);
    delete mDirCache;
  }
  if (mFolderTree) {
    SmartTransaction releasing(SkillSetManager::GetDB());
    modify(mFolderTree)->shatter();
  }
}

void ExportDigitalItemsDlg::ExportItem(DigitalFilePath const& path, xcptref<SmartObject> object,
                                       char const* destination, bool isFolder)
{
  if (!ConfirmReplace(destination))
    return;
  auto* const dialog = new ExportDigitalItemsDlg(path, destination, isFolder);
  // A refused export has ended its dialog already: it is never shown.
  if (!dialog->startExport(object))
    return;
  dialog->setDirection(false);
  dialog->show();
}

bool ExportDigitalItemsDlg::ConfirmReplace(char const* destination)
{
  QString const target = QString::fromUtf8(destination);
  QFileInfo const info(target);
  if (!info.exists() && !info.isSymLink())
    return true;
  QString const caption = tr("Export Digital Item");
  QString const shown = QDir::toNativeSeparators(target);
  if (ModalQuestion::Box(QMessageBox::Information, nullptr, caption,
                         shown + tr(" already exists. Do you want to replace it?"), tr("&Yes"), tr("&No"),
                         QString(), 0, 1) != 0)
    return false;
  // A link is removed itself, never what it points to.
  bool const directory = info.isDir() && !info.isSymLink();
  bool const removed = directory ? QDir().rmdir(target) : QFile::remove(target);
  if (!removed)
    ModalQuestion::Box(QMessageBox::Warning, nullptr, caption,
                       shown + tr("\ncouldn't be replaced.  Check this ") + (directory ? tr("folder") : tr("file")) +
                           tr("'s permissions, then try again."));
  return removed;
}

bool ExportDigitalItemsDlg::startExport(xcptref<SmartObject> object)
{
  if (mPath.hasItemName()) {
    mItem = object;
    FileFP::RemoveFilename(mText);
    mStatusText->setText(tr("Exporting"));
    mPhase = Exporting;
    if (!hasRoomFor(mItem ? mItem->getUint64(DigitalItem::kSize, 0) : 0,
                    LocalName::Safe(mPath.getItemName().getConst()).getConst()))
      return false;
    if (!queueDigitalItemOpen()) {
      fail("This item cannot be exported.");
      return false;
    }
    return true;
  }
  if (mDirCache) {
    DFileManager::Get().removeCache(mDirCache);
    delete mDirCache;
  }
  mPhase = CollectingFolders;
  mDirCache = new QtDigitalDirCache(this, kDirCacheEvent);
  mDirCache->setContactID(mPath.getContactID().getConst());
  // The file's top folder has no name to shift: its root path stays empty.
  XString const rootPath =
      mPath.getNumFolderNames() > 0 ? mPath.shiftToItemName().getDigitalPath(false) : XString();
  mDirCache->setRootPath(rootPath.getConst());
  mDestRoot = mText;
  showStatus();
  // Registering asks the cache for the whole file once; that answer brings the folder tree.
  DFileManager::Get().addCache(mDirCache);
  return true;
}

bool ExportDigitalItemsDlg::event(QEvent* event)
{
  int const type = int(event->type());
  if (type != kDirCacheEvent && type != kItemEvent)
    return DigitalItemAccessDlg::event(event);
  try {
    if (type == kDirCacheEvent) {
      if (mPhase == CollectingFolders)
        onFolderTree();
      else if (mPhase == CollectingItems)
        onItemList();
      return true;
    }
    auto* const smart = dynamic_cast<SmartEvent*>(event);
    xcptref<SmartObject> const object = smart ? smart->getObjectRef() : xcptref<SmartObject>();
    if (!object || object->isDerivedFrom(GetDigitalItemMessage::GetType()))
      return DigitalItemAccessDlg::event(event);
    onItemFetched(object);
  } catch (XException const& failure) {
    fail(failure.what());
  }
  return true;
}

void ExportDigitalItemsDlg::onFolderTree()
{
  SmartTransaction reading(SkillSetManager::GetDB());
  mDirCache->takeUpdate();
  xcptref<SmartObject> const folders = mDirCache->getFolders();
  if (!folders)
    throw XException() << "The folder \"" << mPath.getDigitalPath(false) << "\" is no longer in the digital file.";
  mFolderTree = folders->deepClone(true);
  collectFolders(mFolderTree, DigitalFilePath());
  mPhase = CollectingItems;
  showStatus();
  loadNextItemList();
}

void ExportDigitalItemsDlg::onItemList()
{
  SmartTransaction reading(SkillSetManager::GetDB());
  xcptref<SmartObject> const folder = folderAt(mFolderTree, mFolderPaths.getFirst());
  mDirCache->takeUpdate();
  // A refresh begun before this folder was asked for (another window's, or the one before) lists
  // the folder before; this folder's own answer is still to come.
  if (!mDirCache->listsCurrentPath())
    return;
  xcptref<SmartObject> const items = mDirCache->getItemList();
  if (items && folder) {
    xcptref<SmartObject> const snapshot = items->deepClone(true);
    mItemCount += int(snapshot->getNumChildren());
    modify(folder)->addChild(DigitalFolder::kItems, snapshot);
    folder->becomeParentOf(DigitalFolder::kItems);
  }
  mFolderPaths.removeFirst();
  showStatus();
  if (!mFolderPaths.isEmpty()) {
    loadNextItemList();
    return;
  }
  mPhase = Exporting;
  if (!hasRoomFor(sizeOfItems(mFolderTree), QFileInfo(QString::fromUtf8(mDestRoot.getConst())).fileName().toUtf8().constData()))
    return;
  // Made only now that the room is known: a refused export leaves nothing behind.
  createDirectories(mFolderTree, mDestRoot.getConst());
  collectFolders(mFolderTree, DigitalFilePath());
  setFolderDestination();
  showStatus();
  exportNextItem();
}

void ExportDigitalItemsDlg::onItemFetched(xcptref<SmartObject> const& fetched)
{
  mMessageID = XString();
  SmartTransaction writing(SkillSetManager::GetDB());
  SmartHammer const discard(fetched);
  if (!fetched->isDerivedFrom(DigitalItem::GetType()))
    throw XException() << "The digital file store answered no document for \"" << mPath.getDigitalPath(false) << "\".";
  XString const root = mDirCache ? mDestRoot : mText;
  if (!staysBelow(root.getConst(), mText.getConst()))
    throw XException() << "\"" << mText << "\" lies outside \"" << root << "\"; the export stops there.";
  XString const target = LocalName::Join(mText.getConst(), LocalName::Safe(mPath.getItemName().getConst()).getConst());
  xcptref<DigitalItem> const item(fetched);
  LocalName::WriteFile(target.getConst(), false,
                       [&item](char const* scratch) { item->writeDataToFile(scratch, nullptr); });
  --mItemCount;
  if (!mDirCache) {
    TransferWanted::Clear(this);
    accept();
    return;
  }
  showStatus();
  xcptref<SmartObject> const folder = folderAt(mFolderTree, mFolderPaths.getFirst());
  if (xcptref<SmartObject> const items = folder ? folder->getChildWithName(DigitalFolder::kItems) : folder)
    modify(items)->deleteChild(items->getChildName(0).getConst());
  exportNextItem();
}

void ExportDigitalItemsDlg::createDirectories(xcptref<SmartObject> const& folder, char const* directory)
{
  LocalName::CreateFolder(directory);
  forEachSubFolder(folder, [&](xcptref<SmartObject> const& child, XString const& name) {
    createDirectories(child, LocalName::Join(directory, LocalName::Safe(name.getConst()).getConst()).getConst());
  });
}

void ExportDigitalItemsDlg::collectFolders(xcptref<SmartObject> const& folder, DigitalFilePath const& relative)
{
  if (relative.getNumFolderNames() == 0) {
    mFolderPaths.clear();
    mFolderCount = -1;
  }
  mFolderPaths.addLast(relative);
  ++mFolderCount;
  forEachSubFolder(folder, [&](xcptref<SmartObject> const& child, XString const& name) {
    DigitalFilePath below(relative);
    below /= name.getConst();
    collectFolders(child, below);
  });
}

void ExportDigitalItemsDlg::loadNextItemList()
{
  // The cache lists below its root path: the display path's first step stands for the
  // exported folder itself and is dropped.
  XString shown("~");
  shown << mFolderPaths.getFirst().getFolderPath().getConst();
  mDirCache->setPath(shown.getConst());
  mDirCache->invalidate(true, false);
}

void ExportDigitalItemsDlg::exportNextItem()
{
  SmartTransaction reading(SkillSetManager::GetDB());
  while (!mFolderPaths.isEmpty()) {
    DigitalFilePath const relative = mFolderPaths.getFirst();
    // Shared folders are exported with their documents too.
    xcptref<SmartObject> const folder = folderAt(mFolderTree, relative);
    xcptref<SmartObject> const items = folder ? folder->getChildWithName(DigitalFolder::kItems) : folder;
    while (items && items->getNumChildren() > 0) {
      XString name;
      mItem = items->getFirstAbstractChild(&name);
      mPath = mExportPath;
      mPath.appendToFolderPath(relative);
      mPath.setItemName(name.getConst());
      if (queueDigitalItemOpen())
        return;
      // A sub-folder or contact listed among the documents has no data to write.
      modify(items)->deleteChild(name.getConst());
      --mItemCount;
    }
    mFolderPaths.removeFirst();
    --mFolderCount;
    setFolderDestination();
    showStatus();
  }
  TransferWanted::Clear(this);
  accept();
}

void ExportDigitalItemsDlg::setFolderDestination()
{
  mText = mDestRoot;
  if (mFolderPaths.isEmpty())
    return;
  SmartPath rest = mFolderPaths.getFirst().getFolderPath();
  while (rest.getDepth() > 0) {
    SmartPath name;
    rest.removeFirstBranch(&name);
    mText = LocalName::Join(mText.getConst(), LocalName::Safe(name.getConst()).getConst());
  }
}

bool ExportDigitalItemsDlg::hasRoomFor(uint64_t bytes, char const* name)
{
  QStorageInfo const destination = diskOf(QString::fromUtf8(mDirCache ? mDestRoot.getConst() : mText.getConst()));
  char const* const configuration = SkillSetManager::GetDB().getDBconfigFilePath();
  QStorageInfo const database =
      configuration && *configuration ? diskOf(QFileInfo(QString::fromUtf8(configuration)).absolutePath()) : QStorageInfo();
  bool const oneDisk = database.isValid() && database.rootPath() == destination.rootPath() &&
                       database.device() == destination.device();
  struct Need
  {
    QStorageInfo const& disk;
    uint64_t bytes;
  };
  // The local database holds a document on its way as the text of its chunks, a third larger,
  // with their records and the database's log: half as much again as the document at most.
  uint64_t const held = bytes + bytes / 2;
  for (Need const& need : {Need{destination, oneDisk ? bytes + held : bytes}, Need{database, oneDisk ? 0 : held}}) {
    if (!need.disk.isValid() || need.bytes == 0)
      continue;
    uint64_t const free = uint64_t(std::max<qint64>(need.disk.bytesAvailable(), 0));
    if (need.bytes <= free)
      continue;
    QString const text = tr("There is not enough room on the disk for the export of %1: it needs %2 MB and %3 MB are "
                            "free. Nothing was exported.")
                             .arg(QString::fromUtf8(name), megabytes(need.bytes), megabytes(free));
    fail(text.toUtf8().constData());
    return false;
  }
  return true;
}

void ExportDigitalItemsDlg::showStatus()
{
  static char const* const kPhaseTexts[] = {"Collecting folders", "Collecting items", "Now exporting"};
  OutsideText::ShowBuilt(
    mStatusText, "<b>" + counterText(mFolderCount) + tr("</b> folders; <b>") + counterText(mItemCount) +
                 tr("</b> items left;<br/>") + tr(kPhaseTexts[mPhase]));
}

void ExportDigitalItemsDlg::fail(char const* text)
{
  ModalQuestion::Box(QMessageBox::Critical, nullptr, tr("Error"), QString::fromUtf8(text));
  cancelPushButtonClicked();
}
