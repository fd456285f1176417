#pragma once
// A browser that writes the address it is given into a pipe: the program's browser opener while
// the object lives.
#include "network/HTMLcontent.h"
#include "network/tests/FakePrograms.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TestFolder.h"
#include "utility/XString.h"

#include <string>

class RecordingBrowser
{
public:
  RecordingBrowser() : folder(TestFolder::make("browser")), opened(folder + "/opened"), saved(HTMLcontent::MbrowserOpener)
  {
    HTMLcontent::MbrowserOpener =
      writeFakeProgram(folder, "opener", "printf '%s' \"$1\" > '" + opened.path + "'\n").c_str();
  }
  ~RecordingBrowser() { HTMLcontent::MbrowserOpener = saved; }
  RecordingBrowser(RecordingBrowser const&) = delete;
  RecordingBrowser& operator=(RecordingBrowser const&) = delete;

  // The address of the next opening ("(no writer)" appended when none comes within a minute).
  std::string readAll() { return opened.readAll(); }

private:
  std::string folder;
  NamedPipe opened;
  XString saved;
};
