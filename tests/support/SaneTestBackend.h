#pragma once
// A private SANE configuration for the tests that scan: SANE_CONFIG_DIR names a folder of the
// test's own whose dll.conf loads only SANE's "test" backend, so scans run for real without a
// scanner and without a display. SANE reads the configuration at each start.
#include "tests/support/TestFolder.h"

#include <cstdlib>
#include <dlfcn.h>
#include <sane/sane.h>
#include <string>

class SaneTestBackend
{
public:
  // One test device. `options` are further lines of its test.conf, such as
  // "read-status-code \"SANE_STATUS_CANCELLED\"". Pages are 80 by 100 mm at 50 dpi: 157 by 196 pixels.
  static void Configure(std::string const& options = std::string(), int devices = 1)
  {
    TestFolder::writeFile(folder() + "/dll.conf", devices > 0 ? "test\n" : "");
    TestFolder::writeFile(folder() + "/test.conf", "number_of_devices " + std::to_string(devices > 0 ? devices : 1) +
                                                   "\nmode Gray\ndepth 8\nresolution 50\n"
                                                   "test-picture \"Color pattern\"\n" + options + "\n");
    setenv("SANE_CONFIG_DIR", folder().c_str(), 1);
    // SANE unloads its backends at each end; kept loaded here, what they leave behind at exit is
    // reported under their own name (see lsan-suppressions.txt) instead of an unknown module.
    static void* const backend = dlopen(SANE_TEST_BACKEND, RTLD_NOW | RTLD_NODELETE);
    (void)backend;
  }

  // Only the tests' own failing backend (platform/gavrish/tests/backend): `goodPages` pages, then
  // `failure` while reading the next. SANE's test backend can fail on request too, but it reads on a
  // thread that SANE cancels at any instruction, even inside the allocator, whose lock it then keeps.
  static void UseFailingBackend(int goodPages, SANE_Status failure)
  {
    TestFolder::writeFile(folder() + "/dll.conf", "veskfail\n");
    setenv("SANE_CONFIG_DIR", folder().c_str(), 1);
    // SANE looks for its backends in the folders of LD_LIBRARY_PATH before its own.
    setenv("LD_LIBRARY_PATH", SANE_BACKEND_FOLDER, 1);
    setenv("VESKFAIL_GOOD_PAGES", std::to_string(goodPages).c_str(), 1);
    setenv("VESKFAIL_STATUS", std::to_string(int(failure)).c_str(), 1);
  }

private:
  static std::string const& folder()
  {
    static std::string const made = TestFolder::make("sane");
    return made;
  }
};
