#include "network/Log.h"

#include "platform/odb/console.h"
#include "utility/PTime.h"
#include "utility/SpawnSetup.h"
#include "utility/XException.h"

#include <cstdio>

namespace {

constexpr int kMaxTimeLength = 30;

// Lets the console and the programs started go of the log file when the library is unloaded.
struct LogFileRelease
{
  ~LogFileRelease()
  {
    SpawnSetup::SetProgramsOutput(-1);
    console::use_log_file(nullptr, true);
  }
} logFileRelease;

} // namespace

Log::Log() = default;

Log::Log(Log const& other) = default;

Log& Log::operator=(Log const& other)
{
  XString::operator=(other);
  return *this;
}

Log::~Log()
{
  if (!isEmpty())
    flush();
}

void Log::flush()
{
  Buffer time;
  time.copyString("%Y-%m-%d,%H:%M:%S");
  PTime::FormatTime(time, kMaxTimeLength);
  console::to_log("[%s] %s\n", time.getConst(), getConst());
  empty();
}

void Log::SetLogFile(char const* path)
{
  // Close-on-exec: a program started keeps the log open only where its start hands it the log.
  FILE* file = path ? fopen(path, "abe") : nullptr;
  if (!file)
    throw XException("Could not open log file \"") << (path ? path : "") << "\".";
  SpawnSetup::SetProgramsOutput(fileno(file));
  console::use_log_file(file, true);
}
