/*
 * Reports which of a set of files a program under test has opened. Regular files are watched
 * through inotify, whose queued events are collected when the result is asked for. FIFOs are
 * served by a background thread that notices a waiting reader, notes it and lets it go on, so that
 * an unwanted open shows up in the result and does not hang the test. The lock guards the FIFO
 * list, which that thread shares with the callers.
 */
#include "tests/support/UntouchedFiles.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

UntouchedFiles::UntouchedFiles()
  : mInotify(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), mReleaser([this] { releaseReaders(); })
{
  EXPECT_GE(mInotify, 0);
}

UntouchedFiles::~UntouchedFiles()
{
  // The thread is joined before the handles are closed, because it reopens the FIFOs through them.
  mStopping = true;
  mReleaser.join();
  for (Fifo const& fifo : mFifos)
    close(fifo.handle);
  close(mInotify);
}

void UntouchedFiles::watchFile(std::string const& path)
{
  int const watch = inotify_add_watch(mInotify, path.c_str(), IN_OPEN | IN_ACCESS);
  EXPECT_GE(watch, 0) << path;
  mFiles.push_back({path, watch, false});
}

void UntouchedFiles::makeFifo(std::string const& path)
{
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0) << path;
  // O_PATH refers to the FIFO without opening either end, so this handle neither blocks nor counts
  // as a reader.
  int const handle = open(path.c_str(), O_PATH | O_CLOEXEC);
  EXPECT_GE(handle, 0) << path;
  std::lock_guard<std::mutex> const guard(mLock);
  mFifos.push_back({path, handle, false});
}

std::vector<std::string> UntouchedFiles::opened()
{
  alignas(inotify_event) char events[4096];
  // The descriptor is non-blocking, so read fails once the queue is empty and the loop ends. Flags
  // stay set, so later calls report the same files again.
  for (ssize_t got; (got = read(mInotify, events, sizeof events)) > 0;)
    for (char const* at = events; at < events + got;) {
      auto const* const event = reinterpret_cast<inotify_event const*>(at);
      for (File& file : mFiles)
        file.opened = file.opened || file.watch == event->wd;
      // Events vary in length: len bytes of name follow the fixed part.
      at += sizeof(inotify_event) + event->len;
    }
  std::vector<std::string> paths;
  for (File const& file : mFiles)
    if (file.opened)
      paths.push_back(file.path);
  std::lock_guard<std::mutex> const guard(mLock);
  for (Fifo const& fifo : mFifos)
    if (fifo.opened)
      paths.push_back(fifo.path);
  return paths;
}

std::string UntouchedFiles::backgroundsPage(std::string const& folder)
{
  std::string const picture = folder + "/picture.png";
  std::string const fifo = folder + "/wait.png";
  TestFolder::writeFile(picture, "\x89PNG\r\n\x1a\n");
  // Watched only after it is written, so that the test's own open is not counted.
  watchFile(picture);
  makeFifo(fifo);
  return "<body background=\"" + fifo + "\"><table background=\"" + picture + "\" width=\"300\"><tr><td background=\"" +
         fifo + "\">cell</td></tr></table><p style=\"background-image: url(" + picture + ")\">styled</p></body>";
}

void UntouchedFiles::releaseReaders()
{
  while (!mStopping) {
    {
      std::lock_guard<std::mutex> const guard(mLock);
      for (Fifo& fifo : mFifos) {
        // Opening the write end without waiting succeeds only while a reader holds the other end;
        // closing it again gives that reader the end of the file.
        std::string const again = "/proc/self/fd/" + std::to_string(fifo.handle);
        int const writer = open(again.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
          fifo.opened = true;
          close(writer);
        }
      }
    }
    // Sleeps two milliseconds between rounds, with the lock released so that callers can get in.
    poll(nullptr, 0, 2);
  }
}
