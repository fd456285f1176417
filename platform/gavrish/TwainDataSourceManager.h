#pragma once
// The scanner access of the outside scanning library, on SANE: scans pages into BMP files that
// only the user can read, in a folder of the user's own below the temporary folder.
#include <QString>

#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class SaneDevice;
class XStringList;

class TwainDataSourceManager
{
public:
  // The colour modes of getLastScanColorMode.
  enum ColorMode
  {
    kBlackAndWhite = 0,
    kGray = 1,
    kColor = 2
  };

  // The SANE device scanned from; empty for the first that SANE finds.
  static void SetDeviceName(QString const& name);
  // The scan source to choose on the device ("Automatic Document Feeder", "Flatbed"); empty
  // keeps the device's own choice.
  static void SetSource(QString const& source);
  // The most pages one scan takes from a feeder; 0 for as many as it holds.
  static std::atomic<int> MpageLimit;

  // The device set, or chosen by selectDefaultScanner; empty when none is.
  static QString GetDeviceName();

  // The library's single instance, made on first use and again after Destroy.
  static TwainDataSourceManager& Get();
  // Gives up a scanner search still running (its program is killed), stops a scan under way at
  // the device and waits for it to end (its `done` does not run), and deletes the instance.
  static void Destroy();

  // Starts the search for scanners on a worker thread, in a program of its own beside the running
  // program, so that neither the caller nor the end waits for scanners on the network; a second call while one has run does nothing. showUserInterface
  // asks for the outside library's own windows, of which SANE has none.
  void initialize(bool showUserInterface);
  // Once the search has ended (at once when it has), the first scanner found becomes the device
  // scanned from, unless one was set.
  void selectDefaultScanner();
  // The names of the scanners found; empty until the search has ended.
  QStringList getScannerNames() const;

  // The next page file is numbered 1 again, for a new document.
  void resetPageCount();
  // Scans from the scanner and appends one BMP file per page to `files`, in the order the
  // scanner delivered them, numbered on from the last scan. With `allPages` a document feeder
  // delivers every page it holds (up to MpageLimit); otherwise, and from a flatbed, one page is
  // scanned. A failure after some pages keeps those pages. False, with no file, when no page came:
  // no scanner, a cancel at the device, or a failure, which getLastError() names.
  // A device not yet known is the search's first scanner: a search under way is waited for
  // rather than made again.
  bool scanToBMPfiles(XStringList& files, bool allPages);
  // The same scan on a thread of its own, so that the caller goes on at once; `done` then runs on
  // the application's thread with the files (none when no page came). One scan at a time: false,
  // and nothing started, while one runs.
  bool startScan(bool allPages, std::function<void(XStringList const& files)> done);
  bool isScanning() const { return scanning.load(); }
  // The folder of the page files, made (mode 0700) when missing; throws XException when it cannot.
  static QString GetOutputFolder();

  // The horizontal and vertical resolution of the last scan's pages, in dots per inch.
  void getLastScanResolution(unsigned long* x, unsigned long* y) const;
  // A ColorMode value.
  int getLastScanColorMode() const;
  // Why the last scan stopped, when it stopped short of the end; empty otherwise.
  QString getLastError() const;
  // The last scan was stopped at the device (the member's own doing).
  bool wasLastScanCancelled() const;

  // The member chooses the scanner from those SANE finds ("Select Source"); false when none was
  // chosen (none found, or the list cancelled).
  bool letUserSelectScanner();

private:
  TwainDataSourceManager() = default;
  ~TwainDataSourceManager();
  void searchScanners();
  // The scanners SANE finds, in its order: their device names and what each is. The search
  // program's lines; none when it cannot be run, or when `stop` (a descriptor, -1 for none)
  // becomes readable first, which kills the program.
  struct Scanners
  {
    QStringList names;
    QStringList descriptions;
  };
  static Scanners findScanners(int stop);
  static char const* const kSearchProgram;
  // Under searchLock.
  void applyDefaultScanner();

  mutable std::mutex lock;
  unsigned pageCount = 0;
  unsigned long lastXResolution = 0;
  unsigned long lastYResolution = 0;
  int lastColorMode = kBlackAndWhite;
  QString lastError;
  bool lastCancelled = false;

  std::atomic<bool> scanning{false};
  std::thread scan;
  // The device of the scan under way, for the end to stop it; once `ending`, no scan opens one
  // and no scan's `done` is queued.
  std::mutex deviceLock;
  SaneDevice* openDevice = nullptr;
  bool ending = false;

  mutable std::mutex searchLock;
  std::condition_variable searchDone;
  std::thread search;
  // Written at the end to give the search up.
  int stopSearch[2] = {-1, -1};
  bool searchEnded = false;
  bool defaultWanted = false;
  QStringList scannerNames;
};
