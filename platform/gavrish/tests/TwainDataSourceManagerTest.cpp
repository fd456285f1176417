/*
 * Runs real scans and scanner searches through TwainDataSourceManager and checks the page files,
 * the reported mode and error, and how a search or scan ends. SANE's test backend supplies
 * ordinary pages, and the veskfail backend supplies failures, stalls and slow searches. The device
 * name, source and page limit are static, so the fixture sets them anew for each test. Tests of
 * the search destroy the instance first, so that initialize starts a search under the settings
 * just made. The VESKFAIL variables belong to the whole process: they are set before the search or
 * scan they steer and unset after it.
 */
#include "platform/gavrish/TwainDataSourceManager.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SaneTestBackend.h"
#include "utility/XStringList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// Each test starts on the test backend with its feeder as the source, no device chosen, at most
// three pages a scan and the page count at its start.
class TwainDataSourceManagerTest : public testing::Test
{
protected:
  void SetUp() override
  {
    SaneTestBackend::Configure();
    TwainDataSourceManager::SetDeviceName(QString());
    TwainDataSourceManager::SetSource("Automatic Document Feeder");
    TwainDataSourceManager::MpageLimit = 3;
    manager().resetPageCount();
  }
  void TearDown() override
  {
    TwainDataSourceManager::SetSource(QString());
    TwainDataSourceManager::MpageLimit = 0;
  }
  static TwainDataSourceManager& manager() { return TwainDataSourceManager::Get(); }
  // Scans and returns the paths of the pages. A result other than the expected one is recorded
  // with the manager's last error but does not end the test, so callers check the number of paths
  // before they index them.
  static std::vector<std::string> scan(bool expected, bool allPages = true)
  {
    XStringList files;
    EXPECT_EQ(expected, manager().scanToBMPfiles(files, allPages)) << manager().getLastError().toStdString();
    std::vector<std::string> paths;
    for (uint32_t i = 0; i < files.getLength(); ++i)
      paths.push_back(files.getAtIndex(i));
    return paths;
  }
  // The search ends once names are known (the tests' backends always have a scanner).
  static void waitForTheSearch()
  {
    // When the minute runs out the wait ends without a word, and the caller's own checks on the
    // names or the device then fail.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (manager().getScannerNames().isEmpty() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // Destroys the instance on a thread of its own; false when that has not ended within a minute
  // (the thread is then left to its hang).
  static bool endsWithinAMinute()
  {
    // The flag is shared with the thread and captured by value, because a detached thread may
    // still write it after this function has returned.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::thread ending([ended] {
      TwainDataSourceManager::Destroy();
      *ended = true;
    });
    // A std::thread has no join with a time limit, so the flag is polled instead.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!*ended && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (!*ended)
    {
      // Destroying a thread that is still joinable would terminate the whole test program.
      ending.detach();
      return false;
    }
    ending.join();
    return true;
  }
  static int fileCount() { return int(QDir(TwainDataSourceManager::GetOutputFolder()).entryList(QDir::Files).size()); }
  // The first eight characters of the file name, such as Page0001: the part that carries the page
  // number.
  static std::string numberOf(std::string const& path) { return QFileInfo(path.c_str()).fileName().left(8).toStdString(); }
};
} // namespace

TEST_F(TwainDataSourceManagerTest, FeederPagesArePrivateBMPFilesNumberedOnUntilReset)
{
  // With the limit of three, the first scan takes numbers 1 to 3 and the second goes on with 4 to
  // 6.
  std::vector<std::string> first = scan(true);
  ASSERT_EQ(3u, first.size());
  std::vector<std::string> second = scan(true);
  ASSERT_EQ(3u, second.size());
  EXPECT_EQ("Page0001", numberOf(first[0]));
  EXPECT_EQ("Page0003", numberOf(first[2]));
  EXPECT_EQ("Page0004", numberOf(second[0]));
  EXPECT_EQ("Page0006", numberOf(second[2]));
  for (std::string const& path : first)
  {
    QImage page(QString::fromStdString(path), "BMP");
    EXPECT_EQ(QSize(157, 196), page.size()) << path;
    struct stat info;
    ASSERT_EQ(0, stat(path.c_str(), &info));
    // The mask drops the file type bits from st_mode. 0600 lets the owner alone read and write the
    // page, and 0700 below lets the owner alone into the folder.
    EXPECT_EQ(0600u, info.st_mode & 0777) << path;
  }
  struct stat folder;
  ASSERT_EQ(0, stat(TwainDataSourceManager::GetOutputFolder().toLocal8Bit().constData(), &folder));
  EXPECT_EQ(0700u, folder.st_mode & 0777);

  unsigned long x = 0, y = 0;
  manager().getLastScanResolution(&x, &y);
  EXPECT_EQ(50u, x);
  EXPECT_EQ(50u, y);
  EXPECT_EQ(TwainDataSourceManager::kGray, manager().getLastScanColorMode());

  // Only the number starts again. Both paths then carry Page0001, so another part of the path has
  // to keep the two documents apart.
  manager().resetPageCount();
  std::vector<std::string> third = scan(true);
  ASSERT_EQ(3u, third.size());
  EXPECT_EQ("Page0001", numberOf(third[0]));
  EXPECT_NE(first[0], third[0]) << "a new document never overwrites the pages of the last one";
}

TEST_F(TwainDataSourceManagerTest, ColourAndLineArtScansReportTheirMode)
{
  // The options are settings for the test backend, one a line. The second case names no mode, so
  // one bit a sample must be enough to report black and white. The third checks that sixteen bits
  // a sample still give colour and a readable file.
  struct Case
  {
    char const* options;
    int mode;
  };
  for (Case c : {Case{"mode Color\nresolution 75", TwainDataSourceManager::kColor},
                 Case{"depth 1", TwainDataSourceManager::kBlackAndWhite},
                 Case{"mode Color\ndepth 16", TwainDataSourceManager::kColor}})
  {
    SaneTestBackend::Configure(c.options);
    std::vector<std::string> pages = scan(true, false);
    ASSERT_EQ(1u, pages.size()) << c.options;
    EXPECT_FALSE(QImage(QString::fromStdString(pages[0])).isNull()) << c.options;
    EXPECT_EQ(c.mode, manager().getLastScanColorMode()) << c.options;
  }
}

TEST_F(TwainDataSourceManagerTest, OnePageFromAFlatbedOrWithoutAllPages)
{
  // The feeder would give three pages here, so the single page comes from allPages being false. On
  // the flatbed below, asking for all pages still gives one.
  EXPECT_EQ(1u, scan(true, false).size());
  TwainDataSourceManager::SetSource("Flatbed");
  EXPECT_EQ(1u, scan(true, true).size());
}

TEST_F(TwainDataSourceManagerTest, AFeederDeliversAllItHoldsWithoutALimit)
{
  // Zero means no limit, so the scan ends when the feeder is empty.
  TwainDataSourceManager::MpageLimit = 0;
  EXPECT_EQ(10u, scan(true).size()) << "the test backend's feeder holds ten pages";
}

TEST_F(TwainDataSourceManagerTest, CancelNoScannerAndFailuresGiveNoPages)
{
  struct Case
  {
    SANE_Status failure;
    int devices;
    char const* error;
  };
  for (Case const& c : {Case{SANE_STATUS_CANCELLED, 1, "cancel"}, Case{SANE_STATUS_IO_ERROR, 1, "Error during device I/O"},
                        Case{SANE_STATUS_GOOD, 0, "No scanner found"}})
  {
    TwainDataSourceManager::SetSource(QString()); // the failing feeder has no source to choose
    // With no good pages the failing backend returns its status at the first read. The case
    // without devices uses the test backend instead, and its status is not used.
    if (c.devices)
      SaneTestBackend::UseFailingBackend(0, c.failure);
    else
      SaneTestBackend::Configure(std::string(), 0);
    // Counting the files before and after shows that a failed scan leaves no partly written page
    // behind.
    int before = fileCount();
    EXPECT_TRUE(scan(false).empty()) << c.error;
    EXPECT_EQ(before, fileCount()) << c.error;
    EXPECT_TRUE(manager().getLastError().contains(c.error, Qt::CaseInsensitive))
      << manager().getLastError().toStdString();
  }
  SaneTestBackend::Configure();
  // Scanners are there to be found, but a device name that was set is not replaced by one of them:
  // the scan fails.
  TwainDataSourceManager::SetDeviceName("test:7");
  EXPECT_TRUE(scan(false).empty());
  // The device is a valid one again, so this failure comes from the source, which the error has to
  // name.
  TwainDataSourceManager::SetDeviceName("test:0");
  TwainDataSourceManager::SetSource("Film");
  EXPECT_TRUE(scan(false).empty());
  EXPECT_TRUE(manager().getLastError().contains("Film"));
}

TEST_F(TwainDataSourceManagerTest, AScannerThatFailsMidScanKeepsThePagesDelivered)
{
  TwainDataSourceManager::SetSource(QString());
  // Without a limit the scan goes on to the third page. The backend was given two good pages, so
  // that one fails.
  TwainDataSourceManager::MpageLimit = 0;
  SaneTestBackend::UseFailingBackend(2, SANE_STATUS_IO_ERROR);
  std::vector<std::string> pages = scan(true);
  SaneTestBackend::Configure();
  ASSERT_EQ(2u, pages.size()) << "two pages came before the failure";
  EXPECT_TRUE(manager().getLastError().contains("Error during device I/O")) << manager().getLastError().toStdString();
  for (std::string const& path : pages)
    EXPECT_EQ(QSize(16, 16), QImage(QString::fromStdString(path)).size()) << path;
  // Pages 1 and 2 were kept and the failed page used up no number, so this scan on the test
  // backend starts at 3. at() throws if no page came.
  EXPECT_EQ("Page0003", numberOf(scan(true).at(0))) << "the count goes on after the pages kept";
}

TEST_F(TwainDataSourceManagerTest, TheSearchRunsApartAndItsFirstScannerBecomesTheDefaultUnlessOneWasSet)
{
  TwainDataSourceManager::Destroy();
  manager().initialize(false);
  // Asked for while the search may still be running, so the choice has to take effect once the
  // names arrive.
  manager().selectDefaultScanner();
  waitForTheSearch();
  TwainDataSourceManager::Destroy();
  // The name is static, so it can still be read when the instance is gone.
  QString const chosen = TwainDataSourceManager::GetDeviceName();
  EXPECT_TRUE(chosen.startsWith("test:")) << chosen.toStdString();
  EXPECT_EQ(1u, scan(true, false).size()) << "the chosen scanner scans";

  // A device set beforehand stays; names are known once the search has ended.
  TwainDataSourceManager::Destroy();
  TwainDataSourceManager::SetDeviceName("test:1");
  manager().initialize(false);
  manager().selectDefaultScanner();
  manager().initialize(false);  // a second call starts no second search
  // Ends without waiting for the search: whether or not it has finished, the name set above must
  // stay.
  TwainDataSourceManager::Destroy();
  EXPECT_EQ("test:1", TwainDataSourceManager::GetDeviceName().toStdString());
  manager().initialize(false);
  manager().selectDefaultScanner();
  waitForTheSearch();
  EXPECT_TRUE(manager().getScannerNames().contains("test:0"));
  TwainDataSourceManager::Destroy();
}

// A scan asked for while the search is held up (by scanners on the network) takes the search's
// scanner once it has ended, instead of a search of its own in the program.
TEST_F(TwainDataSourceManagerTest, AScanDuringTheSearchTakesTheSearchsScanner)
{
  TwainDataSourceManager::Destroy();
  SaneTestBackend::UseFailingBackend(1, SANE_STATUS_IO_ERROR);
  TwainDataSourceManager::SetSource(QString());
  // Set before initialize, because a process of its own sees the environment it was started with.
  // The backend then sleeps one second in its device list, and the scan below is asked for within
  // that time.
  setenv("VESKFAIL_SEARCH_SECONDS", "1", 1);
  manager().initialize(false);
  EXPECT_EQ(1u, scan(true, false).size());
  unsetenv("VESKFAIL_SEARCH_SECONDS");
  ASSERT_FALSE(manager().getScannerNames().isEmpty());
  // SetUp cleared the device name, so the one found here was taken over from the search.
  EXPECT_EQ(manager().getScannerNames().first().toStdString(), TwainDataSourceManager::GetDeviceName().toStdString());
  TwainDataSourceManager::Destroy();
  SaneTestBackend::Configure();
}

TEST_F(TwainDataSourceManagerTest, WhatTheBackendsPrintDuringTheSearchGoesToTheLog)
{
  TwainDataSourceManager::Destroy();
  SaneTestBackend::UseFailingBackend(1, SANE_STATUS_IO_ERROR);
  setenv("VESKFAIL_SEARCH_NOTE", "veskfail: no answer from 192.0.2.7 within 5 s", 1);
  // The capture starts before the search, so that no line of it is missed.
  CapturedLog log;
  manager().initialize(false);
  waitForTheSearch();
  unsetenv("VESKFAIL_SEARCH_NOTE");
  // The backend prints the bare note to stderr. The words in front of it are added on the way to
  // the log.
  EXPECT_NE(log.text().find("Scanner search: veskfail: no answer from 192.0.2.7 within 5 s\n"), std::string::npos)
    << log.text();
  EXPECT_FALSE(manager().getScannerNames().isEmpty()) << "the scanners are still found";
  TwainDataSourceManager::Destroy();
  SaneTestBackend::Configure();
}

TEST_F(TwainDataSourceManagerTest, TheEndGivesUpASearchHeldUpByTheNetwork)
{
  TwainDataSourceManager::Destroy();
  SaneTestBackend::UseFailingBackend(1, SANE_STATUS_IO_ERROR);
  // Ninety seconds is longer than the minute that endsWithinAMinute allows, so an end that waited
  // for the search would be noticed.
  setenv("VESKFAIL_SEARCH_SECONDS", "90", 1);
  manager().initialize(false);
  EXPECT_TRUE(endsWithinAMinute()) << "the end waits for the search";
  unsetenv("VESKFAIL_SEARCH_SECONDS");
  EXPECT_TRUE(manager().getScannerNames().isEmpty());
  TwainDataSourceManager::Destroy();
}

// A scan held up at the device (its read waits until cancelled) is stopped by the
// end, which then neither waits for the page nor hands the files to an application going away:
// whether the end comes before the device opens or while it reads.
TEST_F(TwainDataSourceManagerTest, TheEndStopsAScanHeldUpAtTheDevice)
{
  TwainDataSourceManager::SetSource(QString());
  // With no good pages the first page is already the failing one, so its read waits for a cancel
  // and the I/O error is never returned.
  SaneTestBackend::UseFailingBackend(0, SANE_STATUS_IO_ERROR);
  setenv("VESKFAIL_STALL", "1", 1);
  // No pause aims at the end coming before the device opens, and half a second gives the scan time
  // to reach the stalled read.
  for (int pause : {0, 500})
  {
    TwainDataSourceManager::Destroy();
    int const before = fileCount();
    std::atomic<bool> done{false};
    ASSERT_TRUE(manager().startScan(false, [&](XStringList const&) { done = true; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    ASSERT_TRUE(endsWithinAMinute()) << "the end waits for the page, after " << pause << " ms";
    // A callback queued for this thread's event loop would run only here. Without this call, done
    // would stay false even if the files had been handed on.
    QCoreApplication::processEvents();
    EXPECT_FALSE(done) << "the scan's files are handed on at the end, after " << pause << " ms";
    EXPECT_EQ(before, fileCount()) << pause;
  }
  unsetenv("VESKFAIL_STALL");
  SaneTestBackend::Configure();
}
