/*
 * Mounts a size-limited tmpfs on a fresh folder, fills it on request through a single filler file,
 * and detaches it on destruction. A refused mount does not throw; it leaves the system's error
 * text as the reason.
 */
#include "tests/support/SmallDisk.h"

#include "tests/support/TestFolder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace
{
std::string fillerPath(std::string const& folder)
{
  return folder + "/filler";
}
}

SmallDisk::SmallDisk(size_t bytes) : folder(TestFolder::make("small-disk"))
{
  std::string const options = "size=" + std::to_string(bytes) + ",mode=700";
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0)
    isMounted = true;
  else
    reason = "a small file system cannot be mounted here (" + std::string(std::strerror(errno)) +
             "); it needs root";
}

SmallDisk::~SmallDisk()
{
  // MNT_DETACH lets the unmount succeed even while a file on the disk is still open.
  if (isMounted)
    ::umount2(folder.c_str(), MNT_DETACH);
}

void SmallDisk::fill()
{
  int const fd = ::open(fillerPath(folder).c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd < 0)
    return;
  char block[4096] = {};
  // Each refused write halves the piece: 4096, 2048, and so on to 1, then 1 / 2 gives 0 and ends
  // the loop.
  size_t piece = sizeof block;
  // Smaller pieces once a whole block no longer fits, down to the last byte.
  while (piece > 0) {
    if (::write(fd, block, piece) < 0)
      piece /= 2;
  }
  ::close(fd);
}

void SmallDisk::giveRoomBack()
{
  ::unlink(fillerPath(folder).c_str());
}
