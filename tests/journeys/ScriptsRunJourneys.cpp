// scripts/run itself, as the member starts it (on the test build's programs, VESK_RUN_BIN): the
// program reaches its main window against the service the script starts, a second run hands its
// command line over to it, SIGTERM ends both with status 0, and the scanner configuration the
// script wrote names no network backend.
#include "tests/journeys/support/ChildProcess.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace
{
constexpr std::chrono::seconds kLimit{120};

// The names of the windows on the display.
std::string windowNames()
{
  std::string names;
  if (FILE* const tree = ::popen("xwininfo -root -tree 2>/dev/null", "r")) {
    char buffer[4096];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, tree)) > 0;)
      names.append(buffer, got);
    ::pclose(tree);
  }
  return names;
}

// Whether what is looked for came within the limit.
bool comes(std::function<bool()> const& looked)
{
  return ChildProcess::WaitUntil(looked, kLimit);
}
} // namespace

TEST(ScriptsRunJourney, TheProgramReachesItsMainWindowTakesASecondRunsLineAndEndsAtSigterm)
{
  // The sanitized programs on an X server read the suppressions of the libraries an X client loads.
  char const* const sanitizer = std::getenv("ASAN_OPTIONS");
  std::vector<std::string> const environment{std::string("VESK_RUN_BIN=") + VESK_RUN_BIN,
                                             std::string("ASAN_OPTIONS=") + (sanitizer ? sanitizer : "") +
                                               ":suppressions=" + VESK_SOURCE_DIR + "/tests/support/asan-suppressions.txt"};
  std::string const script = std::string(VESK_SOURCE_DIR) + "/scripts/run";
  ChildProcess run;
  ASSERT_TRUE(run.start({"/bin/bash", script, "-m", "demo", "--setDefaultLogin"}, environment));
  EXPECT_TRUE(comes([] { return windowNames().find("(powered by Vesk Office)") != std::string::npos; }))
    << windowNames();

  ChildProcess second;
  ASSERT_TRUE(second.start({"/bin/bash", script}, environment));
  EXPECT_EQ(second.waitForExit(kLimit), 0);

  EXPECT_EQ(run.stop(kLimit), 0);
  std::string const sane = TestFolder::readFile(std::filesystem::path(VESK_RUN_BIN).parent_path().string() + "/sane/dll.conf");
  std::istringstream backends(sane);
  for (std::string backend; std::getline(backends, backend);)
    for (char const* network : {"net", "escl", "dell1600n_net"})
      EXPECT_NE(backend, network) << sane;
  EXPECT_NE(sane.find("test"), std::string::npos) << sane;
}
