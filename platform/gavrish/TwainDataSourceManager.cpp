/*
 * Turns scanned pages into BMP files and looks for scanners, each on its own worker thread. The
 * search reads the output of a separate program through a pipe and may supply the default device;
 * a scan opens a SaneDevice, writes one file per page and records the outcome. settingsLock guards
 * the chosen device and source, searchLock the search results, deviceLock the device that the
 * destructor may have to cancel, and lock the page count and last results. Where two are held,
 * searchLock comes before settingsLock and lock before deviceLock; the reverse order could
 * deadlock. A scan holds lock throughout, so the getLast... calls wait for it.
 */
#include "platform/gavrish/TwainDataSourceManager.h"

#include "platform/gavrish/SaneDevice.h"
#include "platform/odb/console.h"
#include "utility/FileFP.h"
#include "utility/SpawnSetup.h"
#include "utility/XException.h"
#include "utility/XStringList.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <sane/sane.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

std::atomic<int> TwainDataSourceManager::MpageLimit{0};

namespace {

// Kept outside the instance, so both settings outlive Destroy().
std::mutex settingsLock;
QString deviceSetting;
QString sourceSetting;

// Writes the page into a new file of the output folder named after its number; the path, or
// an empty text with `error` set.
QString writePageFile(QImage const& page, unsigned number, QString& error)
{
  // mkstemps replaces the six X's and creates a new file that only the user can open; its 4 is the
  // length of ".bmp". Page 7 becomes "Page0007-", six varying characters and ".bmp", so a repeated
  // page number overwrites nothing.
  QByteArray path = (TwainDataSourceManager::GetOutputFolder() + QString::asprintf("Page%04u-XXXXXX.bmp", number))
                      .toLocal8Bit();
  int fd = mkstemps(path.data(), 4);
  if (fd < 0)
  {
    error = "Cannot create a page file: " + QString::fromLocal8Bit(std::strerror(errno));
    return QString();
  }
  QFile file;
  bool written = file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle) && page.save(&file, "BMP");
  file.close();
  // Closing flushes the last bytes, so a full disk may show only now.
  written = written && file.error() == QFileDevice::NoError;
  if (!written)
  {
    error = "Cannot write the page file \"" + QString::fromLocal8Bit(path) + "\"";
    unlink(path.constData());
    return QString();
  }
  return QString::fromLocal8Bit(path);
}

// Relies on the formats SaneDevice produces: any format other than the two named here counts as
// colour.
int colorModeOf(QImage const& page)
{
  if (page.format() == QImage::Format_Mono)
    return TwainDataSourceManager::kBlackAndWhite;
  return page.format() == QImage::Format_Grayscale8 ? TwainDataSourceManager::kGray : TwainDataSourceManager::kColor;
}

} // namespace

void TwainDataSourceManager::SetDeviceName(QString const& name)
{
  std::lock_guard guard(settingsLock);
  deviceSetting = name;
}

void TwainDataSourceManager::SetSource(QString const& source)
{
  std::lock_guard guard(settingsLock);
  sourceSetting = source;
}

namespace {

std::mutex instanceLock;
TwainDataSourceManager* instance = nullptr;

} // namespace

QString TwainDataSourceManager::GetDeviceName()
{
  std::lock_guard guard(settingsLock);
  return deviceSetting;
}

TwainDataSourceManager& TwainDataSourceManager::Get()
{
  std::lock_guard guard(instanceLock);
  if (!instance)
    instance = new TwainDataSourceManager();
  return *instance;
}

void TwainDataSourceManager::Destroy()
{
  // The instance is taken out under the lock but deleted outside it, because the destructor waits
  // for threads. References from Get() end here.
  TwainDataSourceManager* gone = nullptr;
  {
    std::lock_guard guard(instanceLock);
    gone = instance;
    instance = nullptr;
  }
  delete gone;
}

char const* const TwainDataSourceManager::kSearchProgram = "VeskScannerSearch";

TwainDataSourceManager::~TwainDataSourceManager()
{
  // A search still running is given up: its program is killed, not waited for.
  char const signal = 1;
  // The byte makes the stop end of the pipe readable, which wakes the poll in findScanners(). The
  // search is joined before the scan, as a scan may itself be waiting for the search to end.
  if (stopSearch[1] >= 0 && write(stopSearch[1], &signal, 1) < 0) {
    // Without the wake-up the search ends in its own time.
  }
  if (search.joinable())
    search.join();
  {
    // Under this lock a scan has either registered its device, which is cancelled here, or will
    // find ending set and give up before scanning.
    std::lock_guard guard(deviceLock);
    ending = true;
    if (openDevice)
      openDevice->cancel();
  }
  if (scan.joinable())
    scan.join();
  // Closed only after the join, since the search polls one of these descriptors.
  for (int end : stopSearch)
    if (end >= 0)
      ::close(end);
}

void TwainDataSourceManager::initialize(bool)
{
  std::lock_guard guard(searchLock);
  // The thread stays joinable after it has finished, so a second call stops here. If no pipe can
  // be made there is no search, and scans do not wait for one.
  if (search.joinable() || searchEnded || pipe2(stopSearch, O_CLOEXEC) != 0)
    return;
  search = std::thread([this] { searchScanners(); });
}

TwainDataSourceManager::Scanners TwainDataSourceManager::findScanners(int stop)
{
  Scanners found;
  int output[2];
  if (pipe2(output, O_CLOEXEC) != 0)
    return found;
  std::string program = FileFP::GetAppPath().getConst();
  // Keeps the folder with its slash: "/opt/a/main" leaves "/opt/a/". Without a slash, find_last_of
  // gives npos, npos + 1 is 0 and the whole text goes.
  program.erase(program.find_last_of('/') + 1);
  program += kSearchProgram;
  SpawnSetup setup(SpawnSetup::Detach::group);
  // What the backends print (time-outs, net-snmp's notes) comes along, to the program's log
  // instead of the terminal that started the program.
  setup.redirectOutputTo(output[1], true);
  // The parent's write end is closed right afterwards, even on failure: while it stayed open, the
  // read loop would never see the end of the output.
  pid_t const child = setup.spawn(std::vector<std::string>{program});
  ::close(output[1]);
  if (child < 0) {
    ::close(output[0]);
    return found;
  }
  std::string text;
  bool givenUp = false;
  for (;;) {
    // With stop at -1 only the output is watched, and the wait has no time limit.
    pollfd watched[2] = {{output[0], POLLIN, 0}, {stop, POLLIN, 0}};
    if (poll(watched, stop >= 0 ? 2 : 1, -1) < 0) {
      if (errno == EINTR)
        continue;
      givenUp = true;
      break;
    }
    if (stop >= 0 && watched[1].revents != 0) {
      givenUp = true;
      break;
    }
    char chunk[4096];
    ssize_t const read = ::read(output[0], chunk, sizeof chunk);
    if (read < 0 && errno == EINTR)
      continue;
    if (read <= 0)
      break;
    // Collected whole before parsing, as a chunk can end in the middle of a line or of a UTF-8
    // character.
    text.append(chunk, size_t(read));
  }
  // Killed before the wait below, which would otherwise last as long as the search program. The
  // wait is needed in either case, so that no zombie process remains.
  if (givenUp)
    kill(child, SIGKILL);
  ::close(output[0]);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (givenUp)
    return found;
  for (QString const& line : QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    QStringList const fields = line.split(QLatin1Char('\t'));
    // What the backends print arrives in the same pipe; lines without exactly three fields go to
    // the log.
    if (fields.size() != 3) {
      console::to_log("Scanner search: %s\n", line.toUtf8().constData());
      continue;
    }
    found.names.append(fields[0]);
    // Fields "dev0", "Maker" and "Model" give "Maker Model (dev0)". Names and descriptions grow
    // together, because letUserSelectScanner() finds the name by the description's index.
    found.descriptions.append(QStringLiteral("%1 %2 (%3)").arg(fields[1], fields[2], fields[0]));
  }
  return found;
}

void TwainDataSourceManager::searchScanners()
{
  // The long search runs without searchLock, so getScannerNames() and selectDefaultScanner() do
  // not block meanwhile.
  QStringList const found = findScanners(stopSearch[0]).names;
  std::lock_guard guard(searchLock);
  scannerNames = found;
  // Set even when nothing was found; a scan waiting on searchDone would otherwise never go on.
  searchEnded = true;
  if (defaultWanted)
    applyDefaultScanner();
  searchDone.notify_all();
}

void TwainDataSourceManager::selectDefaultScanner()
{
  std::lock_guard guard(searchLock);
  // Remembered for searchScanners() to act on if the search is still running.
  defaultWanted = true;
  if (searchEnded)
    applyDefaultScanner();
}

void TwainDataSourceManager::applyDefaultScanner()
{
  std::lock_guard guard(settingsLock);
  // A device chosen while the search ran is kept.
  if (deviceSetting.isEmpty() && !scannerNames.isEmpty())
    deviceSetting = scannerNames.first();
}

QStringList TwainDataSourceManager::getScannerNames() const
{
  std::lock_guard guard(searchLock);
  return scannerNames;
}

void TwainDataSourceManager::resetPageCount()
{
  std::lock_guard guard(lock);
  pageCount = 0;
}

QString TwainDataSourceManager::GetOutputFolder()
{
  XString temp = FileFP::GetTempDirName();
  QByteArray folder = QByteArray(temp.getConst()) + "Scans";
  // An existing folder is accepted here and then checked. lstat does not follow a symbolic link,
  // so a link in the folder's place is refused, as is a folder of another user.
  if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
    throw XException("Cannot create the folder \"") << folder.constData() << "\".";
  struct stat info;
  if (lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
    throw XException("The folder \"") << folder.constData() << "\" is not the user's own.";
  if ((info.st_mode & 0777) != 0700 && chmod(folder.constData(), 0700) != 0)
    throw XException("Cannot make the folder \"") << folder.constData() << "\" private.";
  return QString::fromLocal8Bit(folder) + "/";
}

bool TwainDataSourceManager::startScan(bool allPages, std::function<void(XStringList const& files)> done)
{
  // Tests and sets in one step, so two callers cannot both start a scan.
  if (scanning.exchange(true))
    return false;
  // The previous thread has finished scanning but is still joinable, and assigning over a joinable
  // std::thread ends the program.
  if (scan.joinable())
    scan.join();
  scan = std::thread([this, allPages, done = std::move(done)] {
    // Shared, because the queued call uses the list after this thread has ended.
    auto files = std::make_shared<XStringList>();
    scanToBMPfiles(*files, allPages);
    // Cleared before done is queued, so done can start the next scan.
    scanning = false;
    // The destructor sets ending under the same lock, so once it has, no further done is queued.
    std::lock_guard guard(deviceLock);
    if (!ending && QCoreApplication::instance())
      QMetaObject::invokeMethod(QCoreApplication::instance(), [done, files] { done(*files); }, Qt::QueuedConnection);
  });
  return true;
}

bool TwainDataSourceManager::scanToBMPfiles(XStringList& files, bool allPages)
{
  {
    // The device found by a search under way, instead of a second search of our own.
    std::unique_lock guard(searchLock);
    // The wait releases searchLock, which the search needs to store its result. With a device
    // already set there is no wait.
    if (GetDeviceName().isEmpty() && search.joinable())
      searchDone.wait(guard, [this] { return searchEnded; });
    if (searchEnded)
      applyDefaultScanner();
  }
  QString device, source;
  {
    // Copied once, so a change of settings during the scan counts from the next one.
    std::lock_guard guard(settingsLock);
    device = deviceSetting;
    source = sourceSetting;
  }
  std::lock_guard guard(lock);
  lastError.clear();
  lastCancelled = false;
  // Declared before the Unregister guard and so destroyed after it: openDevice is null again
  // before the device closes, and the destructor cannot cancel a closed one.
  SaneDevice scanner;
  if (!scanner.open(device) || (!source.isEmpty() && !scanner.setSource(source)))
  {
    lastError = scanner.getError();
    return false;
  }
  {
    std::lock_guard guard(deviceLock);
    if (ending)
      return false;
    openDevice = &scanner;
  }
  struct Unregister
  {
    TwainDataSourceManager& manager;
    ~Unregister()
    {
      std::lock_guard guard(manager.deviceLock);
      manager.openDevice = nullptr;
    }
  } const unregister{*this};
  bool feeder = allPages && scanner.isFeeder();
  int limit = MpageLimit.load();
  QStringList written;
  bool cancelled = false;
  try
  {
    for (;;)
    {
      QImage page;
      SANE_Status status = scanner.scanPage(page);
      // An empty feeder is an error only when it gave no page at all.
      if (status == SANE_STATUS_NO_DOCS && !written.isEmpty())
        break; // the feeder is empty: the normal end
      if (status != SANE_STATUS_GOOD)
      {
        lastError = scanner.getError();
        cancelled = status == SANE_STATUS_CANCELLED;
        break;
      }
      // The number is counted up only once the file is written, so a failed page leaves no gap.
      QString path = writePageFile(page, pageCount + 1, lastError);
      if (path.isEmpty())
        break;
      written.append(path);
      ++pageCount;
      lastXResolution = scanner.getXResolution();
      lastYResolution = scanner.getYResolution();
      lastColorMode = colorModeOf(page);
      // With a limit of 3 the loop ends after the third page; a limit of 0 leaves the end to the
      // feeder.
      if (!feeder || (limit > 0 && written.size() >= limit))
        break;
    }
  }
  catch (XException const& e)
  {
    // GetOutputFolder() throws through writePageFile(); pages already written are kept.
    lastError = QString::fromUtf8(e.what());
  }
  lastCancelled = cancelled;
  if (cancelled)
  {
    // The member stopped the scan: nothing of it is kept.
    for (QString const& path : written)
      QFile::remove(path);
    // Gives the numbers back: 4 pages before and 3 in this scan make 7, and the count returns to
    // 4.
    pageCount -= unsigned(written.size());
    written.clear();
  }
  if (!lastError.isEmpty())
    qWarning("Scanning stopped: %s", qUtf8Printable(lastError));
  for (QString const& path : written)
    files.addLast(path.toLocal8Bit().constData());
  return !written.isEmpty();
}

void TwainDataSourceManager::getLastScanResolution(unsigned long* x, unsigned long* y) const
{
  std::lock_guard guard(lock);
  // Either pointer may be null when the caller wants only one value.
  if (x)
    *x = lastXResolution;
  if (y)
    *y = lastYResolution;
}

int TwainDataSourceManager::getLastScanColorMode() const
{
  std::lock_guard guard(lock);
  return lastColorMode;
}

QString TwainDataSourceManager::getLastError() const
{
  std::lock_guard guard(lock);
  return lastError;
}

bool TwainDataSourceManager::wasLastScanCancelled() const
{
  std::lock_guard guard(lock);
  return lastCancelled;
}
