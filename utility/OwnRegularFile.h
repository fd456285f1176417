#pragma once
#include <sys/stat.h>

// A file that another program puts into a folder the program takes files from (the binder's "in"
// folder, the print spool). Only a regular file of this user is taken: the file is opened for
// reading without following a link and without waiting for a FIFO's writer (O_NOFOLLOW,
// O_NONBLOCK), and what was opened must be a regular file whose owner is this user. A link, a
// FIFO, a device, a folder or another user's file is refused; it is never read.
class OwnRegularFile
{
public:
  enum Refusal
  {
    kTaken,       // a regular file of this user, open for reading
    kMissing,     // nothing of that name
    kNotRegular,  // a link, FIFO, device, socket or folder
    kOtherOwner,  // a regular file of another user
    kUnreadable,  // a regular file of this user that cannot be opened for reading
  };

  explicit OwnRegularFile(char const* path);
  ~OwnRegularFile();
  OwnRegularFile(OwnRegularFile const&) = delete;
  OwnRegularFile& operator=(OwnRegularFile const&) = delete;

  Refusal refusal() const { return mRefusal; }
  bool isTaken() const { return mRefusal == kTaken; }
  // Why a file that is there is never taken: "is not a regular file" or "belongs to another
  // user"; null for a file taken, missing or unreadable.
  char const* refusedBecause() const;
  // Some process (this one too) holds the taken file open for writing, as far as its file system
  // can tell (one that cannot, says no); false for a file not taken.
  bool isOpenForWriting() const;
  // The open file while taken, else -1.
  int descriptor() const { return mDescriptor; }
  // The opened file's status while taken.
  struct stat const& status() const { return mStatus; }

private:
  Refusal mRefusal = kMissing;
  int mDescriptor = -1;
  struct stat mStatus {};
};
