// The demonstration's data source as scripts/run offers it (scripts/practice-odbc): beside it, the
// firm's own sources, the user's and the system's, still open with the system's drivers.
#include "plugins/clientsync/testsupport/PracticeDatabase.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

std::string output(std::string const& command)
{
  std::string text;
  if (FILE* const child = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, child)) > 0;)
      text.append(buffer, got);
    ::pclose(child);
  }
  return text;
}

} // namespace

TEST(DemoDataSource, TheFirmsOwnSourcesOpenBesideTheDemonstrationsUnderScriptsRun)
{
  std::string const folder = TestFolder::make("odbc-run");
  PracticeDatabase firm(folder + "/firm.db");
  firm.add({{"ClientID", "F1"}});
  firm.add({{"ClientID", "F2"}});
  // The system's drivers and data sources, and the user's own (ODBCINI), as unixODBC reads them.
  std::filesystem::create_directories(folder + "/system");
  TestFolder::writeFile(folder + "/system/odbcinst.ini", "[FirmDriver]\nDriver=" SQLITE_ODBC_DRIVER "\n");
  TestFolder::writeFile(folder + "/system/odbc.ini", "[FirmSystem]\nDriver=FirmDriver\nDatabase=" + firm.file() + "\n");
  TestFolder::writeFile(folder + "/user.odbc.ini", "[FirmOwn]\nDriver=FirmDriver\nDatabase=" + firm.file() + "\n");

  std::string const command = "env ODBCSYSINI='" + folder + "/system' ODBCINI='" + folder +
                              "/user.odbc.ini' XDG_DATA_HOME='" + folder +
                              "/data' bash -c 'root=\"$1\"; source \"$root/scripts/practice-odbc\" >/dev/null && "
                              "exec \"$2\" FirmOwn FirmSystem VeskDemoPractice' run '" VESK_SOURCE_DIR "' '" ODBC_PROBE "'";
  EXPECT_EQ(output(command), "FirmOwn: 2 clients\nFirmSystem: 2 clients\nVeskDemoPractice: 20 clients\n");
  // The system's files themselves are as they were.
  EXPECT_EQ(TestFolder::readFile(folder + "/system/odbcinst.ini"), "[FirmDriver]\nDriver=" SQLITE_ODBC_DRIVER "\n");
}
