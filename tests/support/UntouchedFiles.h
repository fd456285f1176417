#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Local files that the code under test must never open: regular files watched with inotify, and
// FIFOs. A reader that opens one of the FIFOs is let go at once with nothing to read, under
// whatever name the FIFO has been moved to meanwhile, so that code which wrongly reads it fails
// the test instead of hanging it.
class UntouchedFiles
{
public:
  UntouchedFiles();
  ~UntouchedFiles();
  UntouchedFiles(UntouchedFiles const&) = delete;
  UntouchedFiles& operator=(UntouchedFiles const&) = delete;

  // Watches the regular file at path, which exists.
  void watchFile(std::string const& path);
  // Makes a FIFO at path (mode 0600) and watches it.
  void makeFifo(std::string const& path);
  // The watched paths that were opened since they were watched, each once, in the order watched.
  std::vector<std::string> opened();

  // Rich text that names a new regular file and a new FIFO in folder, both watched, as the
  // backgrounds of its body, a table, a cell and a paragraph's style; the cell reads "cell".
  std::string backgroundsPage(std::string const& folder);

private:
  struct Fifo
  {
    std::string path;
    // An O_PATH descriptor: the FIFO is found again after a rename.
    int handle = -1;
    bool opened = false;
  };
  struct File
  {
    std::string path;
    int watch = -1;
    bool opened = false;
  };

  void releaseReaders();

  int mInotify = -1;
  std::vector<File> mFiles;
  std::mutex mLock;
  std::vector<Fifo> mFifos;
  std::atomic<bool> mStopping{false};
  std::thread mReleaser;
};
