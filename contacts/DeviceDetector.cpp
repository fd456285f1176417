/*
 * Finds removable volumes by looking below the mount roots and reports changes by comparing two
 * scans. The file system watcher merely says that something changed; rescan then extends the
 * watch, scans again and runs the callbacks for the difference.
 */
#include "contacts/DeviceDetector.h"

#include "utility/XException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileSystemWatcher>
#include <QStorageInfo>

#include <algorithm>

CallBacks DeviceDetector::MdeviceArrivedCBs;
CallBacks DeviceDetector::MdeviceRemovedCBs;
QStringList DeviceDetector::MmountRoots{QStringLiteral("/media"), QStringLiteral("/run/media"), QStringLiteral("/mnt")};
bool DeviceDetector::MfoldersAreVolumes = false;

namespace {

// Makes paths comparable: "/media/usb//" becomes "/media/usb", while "/" stays as it is.
QString mountPath(QString path)
{
  while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
    path.chop(1);
  return path;
}

bool isBelowMountRoot(QString const& mountPoint)
{
  QString const point = mountPath(mountPoint);
  return std::any_of(DeviceDetector::MmountRoots.cbegin(), DeviceDetector::MmountRoots.cend(),
                     [&](QString const& root) {
                       // With the root "/media", "/media/usb" is accepted; "/media" itself and
                       // "/mediacenter/x" are not.
                       QString const base = mountPath(root);
                       return point.size() > base.size() + 1 && point.startsWith(base + QLatin1Char('/'));
                     });
}

QStringList foldersBelowRoot(QString const& root)
{
  QStringList folders;
  QDir const dir(root);
  for (QString const& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    folders.append(dir.filePath(name));
  return folders;
}

void announceVolume(CallBacks& list, QString const& mountPoint)
{
  // The local array keeps the text alive while the callbacks run.
  QByteArray const text = mountPoint.toUtf8();
  // The arguments are reset afterwards: none keeps pointing at the text.
  list.execute(text.constData());
}

} // namespace

DeviceDetector::DeviceDetector()
{
  if (!QCoreApplication::instance())
    throw XException("DeviceDetector could not create its manager window.");
  mWatcher = std::make_unique<QFileSystemWatcher>();
  // The lambda holds this object, which owns the watcher, so the connection ends with the watcher.
  QObject::connect(mWatcher.get(), &QFileSystemWatcher::directoryChanged, [this](QString const&) { rescan(); });
  // Watching starts before the first scan, so a volume mounted in between is not missed. Volumes
  // found by this scan are not announced.
  watchRoots();
  mVolumes = RemovableVolumes();
}

DeviceDetector::~DeviceDetector() = default;

char DeviceDetector::FirstDriveFromMask(uint32_t mask)
{
  // A mask of 12 is shifted twice before its lowest bit is set, which gives "C". Bits above 25 are
  // not looked at.
  int count = 0;
  for (; count < 26 && !(mask & 1u); ++count)
    mask >>= 1;
  return char('A' + count);
}

QStringList DeviceDetector::RemovableVolumes()
{
  QStringList volumes;
  if (MfoldersAreVolumes) {
    for (QString const& root : MmountRoots)
      volumes.append(foldersBelowRoot(root));
  } else {
    for (QStorageInfo const& volume : QStorageInfo::mountedVolumes())
      if (volume.isValid() && volume.isReady() && isBelowMountRoot(volume.rootPath()))
        volumes.append(mountPath(volume.rootPath()));
  }
  // Overlapping roots can list a volume twice.
  volumes.sort();
  volumes.removeDuplicates();
  return volumes;
}

void DeviceDetector::watchRoots()
{
  QStringList wanted;
  for (QString const& root : MmountRoots) {
    // A missing root is tried again at the next rescan.
    if (!QDir(root).exists())
      continue;
    wanted.append(root);
    // udisks mounts below a folder of the user's own ("/run/media/<user>/<label>").
    wanted.append(foldersBelowRoot(root));
  }
  QStringList const watched = mWatcher->directories();
  QStringList fresh;
  for (QString const& path : wanted)
    if (!watched.contains(path))
      fresh.append(path);
  // QFileSystemWatcher warns about an empty list.
  if (!fresh.isEmpty())
    mWatcher->addPaths(fresh);
}

void DeviceDetector::rescan()
{
  watchRoots();
  QStringList const now = RemovableVolumes();
  QStringList const before = mVolumes;
  // Stored before the callbacks run, so a callback that looks at volumes meets the new state. From
  // {a, b} to {b, c}, a is announced as removed, then c as arrived.
  mVolumes = now;
  for (QString const& gone : before)
    if (!now.contains(gone))
      announceVolume(MdeviceRemovedCBs, gone);
  for (QString const& come : now)
    if (!before.contains(come))
      announceVolume(MdeviceArrivedCBs, come);
}
