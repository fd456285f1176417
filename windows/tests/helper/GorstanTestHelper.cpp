// A second process for the Gorstan tests. Its first argument chooses what it does; it reports on its
// standard output and by its exit code (0 for success). Commands that hold something hold it until their
// standard input ends.
#include "windows/Hermes.h"
#include "windows/HiddenWindow.h"
#include "windows/PReg.h"
#include "windows/Zerored.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace
{

void say(char const* line)
{
  std::printf("%s\n", line);
  std::fflush(stdout);
}

void waitForEndOfInput()
{
  std::string line;
  while (std::getline(std::cin, line)) {
  }
}

// Writes count numbered values below one key, each through its own store update.
int writeRegistry(char const* prefix, int count)
{
  for (int i = 0; i < count; ++i) {
    std::string path = std::string("HKEY_CURRENT_USER\\Software\\Race\\") + prefix + std::to_string(i);
    if (!PReg::SetValue(path.c_str(), std::to_string(i).c_str(), false))
      return 1;
  }
  return 0;
}

int holdGuard(char const* name)
{
  say(ZeroredW32::Uniquify(name, false, nullptr) ? "taken" : "busy");
  waitForEndOfInput();
  return 0;
}

// A second copy: finds the guard taken and hands its text to the first copy's window.
int sendToFirstCopy(char const* name, char const* title, char const* text)
{
  if (ZeroredW32::Uniquify(name, false, nullptr))
    return 3;
  WindowHandle first = ZeroredW32::FindWindowA(title);
  if (first.isNull())
    return 4;
  Hermes::PostStringMessage(first, WindowHandle(), text);
  return 0;
}

int showHiddenWindow(char const* className, char const* title)
{
  std::unique_ptr<HiddenWindow> window(ZeroredW32::CreateHiddenWindow(className, title));
  if (!window)
    return 1;
  say("ready");
  waitForEndOfInput();
  return 0;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication application(argc, argv);
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "registry-writes" && argc == 4)
    return writeRegistry(argv[2], std::atoi(argv[3]));
  if (mode == "guard-hold" && argc == 3)
    return holdGuard(argv[2]);
  if (mode == "guard-send" && argc == 5)
    return sendToFirstCopy(argv[2], argv[3], argv[4]);
  if (mode == "window" && argc == 4)
    return showHiddenWindow(argv[2], argv[3]);
  std::fprintf(stderr, "unknown helper command\n");
  return 2;
}
