#pragma once
#include <string>

// A named pipe that a started program writes to: reading it waits for the program itself, not for a
// guessed time.
class NamedPipe
{
public:
  explicit NamedPipe(std::string const& path);
  ~NamedPipe();
  NamedPipe(NamedPipe const&) = delete;
  NamedPipe& operator=(NamedPipe const&) = delete;

  // Everything the next writer writes until it closes its end; "(no writer)" is appended when none
  // comes within a minute.
  std::string readAll();

  std::string const path;

private:
  // A read end opened before the writer exists; poll reports its data or its end as they happen (and,
  // on a fresh read end, nothing before a writer has come).
  void reopen();

  int descriptor = -1;
};
