#include "documents/transfer/NowCheckedOutItem.h"

#include "controls/OutsideText.h"
#include "controls/QtErrorEvent.h"
#include "controls/QtMIMEfactory.h"
#include "documents/transfer/DigitalItemUpdateDlg.h"
#include "documents/transfer/ItemChangeMessages.h"
#include "documents/transfer/NowCheckedOutDlg.h"
#include "documents/transfer/OpenFileManager.h"
#include "documents/transfer/ProgramChooser.h"
#include "documents/transfer/QtProcess.h"
#include "messengerdata/Outbox.h"
#include "objects/model/SmartTransaction.h"
#include "officedata/documents/DigitalFilePaths.h"
#include "skillsdk/SkillSetManager.h"
#include "utility/FileFP.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>

#include <sys/stat.h>

#include <algorithm>

namespace
{
int const kUnlockedEvent = 1001;
int const kUnlockErrorEvent = 1000;

QString rowText(XString const& text)
{
  return QString::fromUtf8(text.getConst());
}

// A folder of its own on the disk, not a link to one.
bool isRealFolder(QString const& path)
{
  struct stat status;
  return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Whether the folder, with every link on its way resolved, is base or lies below it.
bool staysWithin(QString const& folder, QString const& base)
{
  QString const resolved = QFileInfo(folder).canonicalFilePath();
  return !resolved.isEmpty() && (resolved == base || resolved.startsWith(base + u'/'));
}
}  // namespace

NowCheckedOutItem::NowCheckedOutItem(NowCheckedOutDlg* window, QWidget* parent, DigitalFilePath const& path,
                                     char const* localPaths)
  : NowCheckedOutItemBase(parent, path.getItemName().getConst())
  , mPath(path)
  , mLocalPaths(localPaths ? localPaths : "")
  , mWindow(window)
{
  QString const name = rowText(path.getItemName());
  OutsideText::Show(mItemName, name);
  mItemName->setIcon(QtMIMEfactory::GetFilePixmap(name));
  mProgress->hide();
}

NowCheckedOutItem::~NowCheckedOutItem()
{
  if (!mPendingRequest.isEmpty() && Outbox::IsInstantiated())
    Outbox::Get().cancelMessage(mPendingRequest.getConst());
}

XString NowCheckedOutItem::getID()
{
  return mID;
}

void NowCheckedOutItem::setID(char const* identifier)
{
  mID = identifier ? identifier : "";
}

XString NowCheckedOutItem::getContactID()
{
  return mPath.getContactID();
}

bool NowCheckedOutItem::hasPath(DigitalFilePath const& path) const
{
  return mPath == path;
}

bool NowCheckedOutItem::isUnchanged() const
{
  if (!OpenFileManager::IsInitialized())
    return false;
  QStringList const locals = rowText(mLocalPaths).split(u'\n', Qt::SkipEmptyParts);
  return !locals.isEmpty() && std::all_of(locals.begin(), locals.end(), [](QString const& local) {
    QByteArray const native = QDir::toNativeSeparators(local).toUtf8();
    uint32_t const fetched = OpenFileManager::Get().getCRC(native.constData());
    return fetched != 0 && QFileInfo::exists(local) && QtProcess::ComputeCRC(native.constData()) == fetched;
  });
}

void NowCheckedOutItem::checkIn()
{
  // Nothing changed: no new version, the lock and the copies go as on a cancel.
  if (isUnchanged()) {
    cancelCheckOut();
    return;
  }
  auto* const dialog = new DigitalItemUpdateDlg(mPath, mLocalPaths.getConst(), mResult, nullptr);
  connect(dialog, qOverload<const DigitalFilePath&>(&DigitalItemUpdateDlg::importComplete), mWindow,
          &NowCheckedOutDlg::onCompletion);
  connect(dialog, &DigitalItemAccessDlg::importProgress, this, &NowCheckedOutItem::onProgress);
  if (!dialog->initialize(DigitalItemAccessDlg::kImportItems))
    delete dialog;
  mCheckIn->setEnabled(false);
}

void NowCheckedOutItem::onProgress(uint32_t iNumItems, uint8_t iPercentage)
{
  if (iNumItems > 1 || iPercentage != 0) {
    mProgress->setAlignment(Qt::AlignCenter);
    mProgress->show();
  }
  mProgress->setValue(iPercentage);
}

void NowCheckedOutItem::cancelCheckOut()
{
  {
    SmartTransaction queueing(SkillSetManager::GetDB());
    xcptref<ChangeItemsMessage> const unlock(new ChangeItemsMessage(this, kUnlockedEvent));
    mCancel->setEnabled(false);
    mCheckIn->setEnabled(false);
    modify(unlock)->addressToSelf();
    modify(unlock)->unlockItems(getItemPaths());
    mPendingRequest = Outbox::Get().saveMessageToOutbox(xcptref<Message>(unlock));
  }
  removeLocalCopy();
}

bool NowCheckedOutItem::event(QEvent* event)
{
  switch (int(event->type())) {
  case kUnlockedEvent:
    mPendingRequest = XString();
    mWindow->onCompletion(mPath);
    return true;
  case kUnlockErrorEvent:
    mPendingRequest = XString();
    if (auto* const error = dynamic_cast<QtErrorEvent*>(event))
      error->showYourself();
    mCancel->setEnabled(true);
    mCheckIn->setEnabled(true);
    return true;
  default:
    return NowCheckedOutItemBase::event(event);
  }
}

bool NowCheckedOutItem::openLocalCopy()
{
  return ProgramChooser::OpenFile(rowText(OpenFileManager::ToFilePath(mPath)));
}

DigitalFilePaths NowCheckedOutItem::getItemPaths()
{
  DigitalFilePaths paths;
  for (QString const& local : rowText(mLocalPaths).split(u'\n', Qt::SkipEmptyParts)) {
    DigitalFilePath fromDisk;
    OpenFileManager::FromFilePath(local.toUtf8().constData(), fromDisk);
    QString text = rowText(fromDisk.getDigitalPath(false));
    text.replace(u'/', u'~').replace(u'\\', u'~');
    DigitalFilePath const asFolder(mPath.getContactID().getConst(), text.toUtf8().constData(), nullptr);
    paths.addLast(asFolder.shiftToItemName());
  }
  return paths;
}

void NowCheckedOutItem::removeLocalCopy() const
{
  QString const base = QDir::cleanPath(rowText(OpenFileManager::GetTempPathA()));
  QString const resolvedBase = QFileInfo(base).canonicalFilePath();
  if (resolvedBase.isEmpty())
    return;
  QStringList const locals = rowText(mLocalPaths).split(u'\n', Qt::SkipEmptyParts);
  for (QString const& local : locals) {
    QString const file = QDir::cleanPath(local);
    // Only a copy below the base folder goes; a link is removed itself, never what it points to.
    if (file.startsWith(base + u'/') && staysWithin(QFileInfo(file).path(), resolvedBase) && !isRealFolder(file))
      FileFP::DeleteDiskFile(file.toUtf8().constData());
  }
  if (locals.isEmpty())
    return;
  QString folder = QFileInfo(QDir::cleanPath(locals.first())).path();
  if (!folder.startsWith(base + u'/') && folder != base)
    return;
  for (;;) {
    // Folders that still hold something stay.
    if (isRealFolder(folder) && staysWithin(folder, resolvedBase))
      FileFP::DeleteDiskDirectory(folder.toUtf8().constData());
    if (folder.size() <= base.size())
      break;
    folder = QFileInfo(folder).path();
  }
}
