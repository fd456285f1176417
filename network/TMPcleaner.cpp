#include "network/TMPcleaner.h"

#include "network/Log.h"
#include "platform/odb/task.h"
#include "utility/FileFP.h"
#include "utility/PTime.h"
#include "utility/XException.h"

TMPcleaner::~TMPcleaner() = default;

void TMPcleaner::StartCleanerThread()
{
  task::create(Clean, nullptr, kPriority, kStackSize);
}

void TMPcleaner::Clean(void*)
{
  task::sleep(static_cast<time_t>(SecondsUntilCleaning(PTime(), false)));
  for (;;) {
    CleanOnce();
    task::sleep(static_cast<time_t>(SecondsUntilCleaning(PTime(), true)));
  }
}

int64_t TMPcleaner::SecondsUntilCleaning(PTime const& now, bool tomorrow)
{
  PTime next(now);
  next.setDateTime(now.getDate(), kCleaningTime);
  if (tomorrow) {
    next.addDays(1);
    next.setDateTime(next.getDate(), kCleaningTime);
  }
  int64_t const seconds = now.getSecondsUntil(next);
  return seconds > 0 ? seconds : 0;
}

void TMPcleaner::CleanOnce()
{
  try {
    FileFP::IterateOverFilesIn(FileFP::GetTempDirName(), RemoveOldFile, nullptr);
  } catch (XException const& error) {
    Log() << "TMPcleaner::RemoveOldFile(): " << error.what();
  }
}

void TMPcleaner::RemoveOldFile(char const* fileName, void const*)
{
  try {
    XString path = FileFP::GetTempDirName();
    FileFP::AddFilename(path, fileName);
    PTime accessed;
    accessed.setUTC(FileFP::GetAccessTime(path));
    if (accessed.getSecondsUntil(PTime()) > kMaxAge && FileFP::DeleteDiskFile(path) != 0)
      throw XException("Could not delete \"") << path.getConst() << "\".";
  } catch (XException const& error) {
    Log() << "TMPcleaner::RemoveOldFile(): " << error.what();
  }
}
