// A SANE backend for the tests, loaded by SANE itself (its dll.conf names "veskfail"): one
// document feeder that delivers pages of 16 by 16 grey pixels and fails while reading a later one,
// as a scanner that jams, loses its connection or is cancelled mid-scan. VESKFAIL_GOOD_PAGES says
// how many pages come first (2 unless set), VESKFAIL_STATUS the failure's SANE status (an I/O
// error unless set). VESKFAIL_SEARCH_SECONDS holds the search for devices up that long, as
// scanners on the network that do not answer would. With VESKFAIL_STALL set, the read of the failing
// page waits instead, as a scanner that holds the read up, until the scan is cancelled. Unlike SANE's test backend it reads without a thread, so a failure never
// leaves a reader to be cancelled.
#include <sane/sane.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include <condition_variable>
#include <mutex>

namespace {

SANE_Device const device = {"veskfail:0", "Vesk", "failing feeder", "sheetfed scanner"};
SANE_Device const* devices[] = {&device, nullptr};

SANE_Option_Descriptor const options[] = {
  {"", "Number of options", "", SANE_TYPE_INT, SANE_UNIT_NONE, sizeof(SANE_Word), SANE_CAP_SOFT_DETECT,
   SANE_CONSTRAINT_NONE, {nullptr}},
  {"source", "Scan source", "", SANE_TYPE_STRING, SANE_UNIT_NONE, 32, SANE_CAP_SOFT_DETECT | SANE_CAP_SOFT_SELECT,
   SANE_CONSTRAINT_NONE, {nullptr}},
};

int const kSide = 16;
int goodPages = 2;
SANE_Status failure = SANE_STATUS_IO_ERROR;
int page = 0;
int delivered = 0;
// Set by a cancel (from any thread) until the device opens again.
std::mutex cancelLock;
std::condition_variable cancelRequested;
bool cancelled = false;

} // namespace

extern "C" {

SANE_Status sane_veskfail_init(SANE_Int* version, SANE_Auth_Callback)
{
  if (version)
    *version = SANE_VERSION_CODE(1, 0, 0);
  page = 0;
  char const* pages = std::getenv("VESKFAIL_GOOD_PAGES");
  goodPages = pages ? std::atoi(pages) : 2;
  char const* status = std::getenv("VESKFAIL_STATUS");
  failure = status ? SANE_Status(std::atoi(status)) : SANE_STATUS_IO_ERROR;
  return SANE_STATUS_GOOD;
}

void sane_veskfail_exit() {}

SANE_Status sane_veskfail_get_devices(SANE_Device const*** list, SANE_Bool)
{
  if (char const* seconds = std::getenv("VESKFAIL_SEARCH_SECONDS"))
    sleep(unsigned(std::atoi(seconds)));
  // As a network backend's time-out note.
  if (char const* note = std::getenv("VESKFAIL_SEARCH_NOTE"))
    std::fprintf(stderr, "%s\n", note);
  *list = devices;
  return SANE_STATUS_GOOD;
}

SANE_Status sane_veskfail_open(SANE_String_Const, SANE_Handle* handle)
{
  *handle = const_cast<SANE_Device*>(&device);
  std::lock_guard guard(cancelLock);
  cancelled = false;
  return SANE_STATUS_GOOD;
}

void sane_veskfail_close(SANE_Handle) {}

SANE_Option_Descriptor const* sane_veskfail_get_option_descriptor(SANE_Handle, SANE_Int option)
{
  return option >= 0 && option < 2 ? &options[option] : nullptr;
}

SANE_Status sane_veskfail_control_option(SANE_Handle, SANE_Int option, SANE_Action action, void* value, SANE_Int* info)
{
  if (info)
    *info = 0;
  if (action != SANE_ACTION_GET_VALUE)
    return SANE_STATUS_INVAL;
  if (option == 0)
    *static_cast<SANE_Word*>(value) = 2;
  else if (option == 1)
    std::strcpy(static_cast<char*>(value), "ADF");
  else
    return SANE_STATUS_INVAL;
  return SANE_STATUS_GOOD;
}

SANE_Status sane_veskfail_get_parameters(SANE_Handle, SANE_Parameters* p)
{
  *p = SANE_Parameters{SANE_FRAME_GRAY, SANE_TRUE, kSide, kSide, kSide, 8};
  return SANE_STATUS_GOOD;
}

SANE_Status sane_veskfail_start(SANE_Handle)
{
  ++page;
  delivered = 0;
  return SANE_STATUS_GOOD;
}

SANE_Status sane_veskfail_read(SANE_Handle, SANE_Byte* data, SANE_Int maxLength, SANE_Int* length)
{
  *length = 0;
  if (page > goodPages && std::getenv("VESKFAIL_STALL"))
  {
    std::unique_lock guard(cancelLock);
    cancelRequested.wait(guard, [] { return cancelled; });
    return SANE_STATUS_CANCELLED;
  }
  if (page > goodPages)
    return failure;
  if (delivered == kSide * kSide)
    return SANE_STATUS_EOF;
  *length = maxLength < kSide * kSide - delivered ? maxLength : kSide * kSide - delivered;
  std::memset(data, 128, *length);
  delivered += *length;
  return SANE_STATUS_GOOD;
}

void sane_veskfail_cancel(SANE_Handle)
{
  std::lock_guard guard(cancelLock);
  cancelled = true;
  cancelRequested.notify_all();
}

SANE_Status sane_veskfail_set_io_mode(SANE_Handle, SANE_Bool)
{
  return SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_veskfail_get_select_fd(SANE_Handle, SANE_Int*)
{
  return SANE_STATUS_UNSUPPORTED;
}

} // extern "C"
