#pragma once
// DeviceDetector: notices removable volumes as they are mounted and unmounted, and announces each
// through two static callback lists, on the GUI thread, with the volume's mount point (UTF-8
// text, a char const* valid while the callbacks run) as the argument.
//
// The removable volumes are the mounted, ready volumes whose mount point lies below one of the
// mount roots where the desktop mounts removable media. A watcher on the roots, and on the
// per-user folders directly below them, sees mount points come and go; each change is a rescan,
// and the difference to the last scan is announced, removals first.
#include "network/CallBacks.h"

#include <QStringList>

#include <cstdint>
#include <memory>

class QFileSystemWatcher;

class DeviceDetector
{
public:
  static CallBacks MdeviceArrivedCBs;
  static CallBacks MdeviceRemovedCBs;
  // Where removable media are mounted: "/media", "/run/media" and "/mnt".
  static QStringList MmountRoots;
  // For tests: every folder directly below a mount root counts as a mounted volume.
  static bool MfoldersAreVolumes;

  // Throws XException "DeviceDetector could not create its manager window." without a Qt
  // application, whose event loop delivers the changes.
  DeviceDetector();
  virtual ~DeviceDetector();
  DeviceDetector(DeviceDetector const&) = delete;
  DeviceDetector& operator=(DeviceDetector const&) = delete;

  // The letter of the lowest bit set, "A" for bit 0; the character after "Z" ("[") for no bit.
  static char FirstDriveFromMask(uint32_t mask);
  // The mount points of the removable volumes, sorted by path.
  static QStringList RemovableVolumes();

private:
  void watchRoots();
  void rescan();

  std::unique_ptr<QFileSystemWatcher> mWatcher;
  QStringList mVolumes;
};
