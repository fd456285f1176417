#pragma once
// The process log: whole lines, written one at a time whatever the number of threads.
#include <cstdio>

class console
{
public:
  // Formats like printf and writes the text in one piece to the log file, or to the standard
  // error stream while no log file is set. Lines from several threads never mix.
  static void to_log(char const* format, ...) __attribute__((format(printf, 1, 2)));
  // Makes file the log destination (null: back to the standard error stream). A file handed
  // over with owned set is closed by the console when it is replaced.
  static void use_log_file(FILE* file, bool owned);
};
