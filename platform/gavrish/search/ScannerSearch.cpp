// VeskScannerSearch: lists the scanners that SANE finds, one a line: the device name, the vendor
// and the model, separated by tabs. The scanning library runs it apart from the program, so that a
// search held up by scanners on the network can be given up at once (the process is killed).
#include <sane/sane.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// A tab or line break in a device's texts would break the line format.
std::string field(char const* text)
{
  std::string result = text ? text : "";
  for (char& c : result)
    if (c == '\t' || c == '\n' || c == '\r')
      c = ' ';
  return result;
}

} // namespace

int main()
{
  SANE_Int version = 0;
  if (sane_init(&version, nullptr) != SANE_STATUS_GOOD)
    return 1;
  SANE_Device const** devices = nullptr;
  if (sane_get_devices(&devices, SANE_FALSE) == SANE_STATUS_GOOD && devices)
    for (SANE_Device const** device = devices; *device; ++device)
      std::printf("%s\t%s\t%s\n", field((*device)->name).c_str(), field((*device)->vendor).c_str(),
                  field((*device)->model).c_str());
  std::fflush(stdout);
  // Ends without sane_exit: unloading the backends only to end the process gains nothing, and what
  // they leave behind would then be reported as leaks of modules no longer known.
  _exit(0);
}
