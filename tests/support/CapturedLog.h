#pragma once
// The process log, written to a temporary file of the test while a CapturedLog lives, so that a
// test can read the lines that the code under test logged.
#include "platform/odb/console.h"

#include <cstdio>
#include <string>

class CapturedLog
{
public:
  CapturedLog() : file(std::tmpfile()) { console::use_log_file(file, false); }
  ~CapturedLog()
  {
    console::use_log_file(nullptr, false);
    std::fclose(file);
  }
  CapturedLog(CapturedLog const&) = delete;
  CapturedLog& operator=(CapturedLog const&) = delete;

  std::string text() const
  {
    std::fflush(file);
    std::rewind(file);
    std::string all;
    char chunk[512];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, file))
      all.append(chunk, n);
    return all;
  }

private:
  FILE* file;
};
