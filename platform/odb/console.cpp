#include "platform/odb/console.h"

#include <cstdarg>
#include <mutex>
#include <string>

namespace {

std::mutex logLock;
FILE* logFile = nullptr;
bool logFileOwned = false;

} // namespace

void console::to_log(char const* format, ...)
{
  std::string text;
  va_list arguments;
  va_start(arguments, format);
  va_list measuring;
  va_copy(measuring, arguments);
  int const length = vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length > 0) {
    text.resize(static_cast<size_t>(length) + 1);
    vsnprintf(text.data(), text.size(), format, arguments);
    text.pop_back();
  }
  va_end(arguments);
  if (text.empty())
    return;

  std::lock_guard<std::mutex> guard(logLock);
  FILE* destination = logFile ? logFile : stderr;
  fwrite(text.data(), 1, text.size(), destination);
  fflush(destination);
}

void console::use_log_file(FILE* file, bool owned)
{
  std::lock_guard<std::mutex> guard(logLock);
  if (logFile && logFileOwned && logFile != file)
    fclose(logFile);
  logFile = file;
  logFileOwned = file && owned;
}
