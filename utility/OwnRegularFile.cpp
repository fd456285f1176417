#include "utility/OwnRegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

OwnRegularFile::Refusal refusalOf(struct stat const& status)
{
  if (!S_ISREG(status.st_mode))
    return OwnRegularFile::kNotRegular;
  if (status.st_uid != geteuid())
    return OwnRegularFile::kOtherOwner;
  return OwnRegularFile::kTaken;
}

} // namespace

OwnRegularFile::OwnRegularFile(char const* path)
{
  // The name is looked at first, so that nothing but a regular file of this user is ever opened.
  if (lstat(path, &mStatus) != 0) {
    mRefusal = kMissing;
    return;
  }
  mRefusal = refusalOf(mStatus);
  if (mRefusal != kTaken)
    return;
  // It may have been replaced since: what is opened is judged again.
  int const descriptor = open(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    mRefusal = errno == ELOOP ? kNotRegular : errno == ENOENT ? kMissing : kUnreadable;
    return;
  }
  if (fstat(descriptor, &mStatus) != 0)
    mRefusal = kUnreadable;
  else
    mRefusal = refusalOf(mStatus);
  if (mRefusal != kTaken) {
    close(descriptor);
    return;
  }
  mDescriptor = descriptor;
}

bool OwnRegularFile::isOpenForWriting() const
{
  if (mDescriptor < 0)
    return false;
  // A read lease is granted only while no descriptor of the file is open for writing; it is given
  // back at once, before any opener has to wait for it.
  if (fcntl(mDescriptor, F_SETLEASE, F_RDLCK) == 0) {
    fcntl(mDescriptor, F_SETLEASE, F_UNLCK);
    return false;
  }
  return errno == EAGAIN;
}

OwnRegularFile::~OwnRegularFile()
{
  if (mDescriptor >= 0)
    close(mDescriptor);
}

char const* OwnRegularFile::refusedBecause() const
{
  switch (mRefusal) {
  case kNotRegular:
    return "is not a regular file";
  case kOtherOwner:
    return "belongs to another user";
  case kTaken:
  case kMissing:
  case kUnreadable:
    break;
  }
  return nullptr;
}
