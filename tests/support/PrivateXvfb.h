#pragma once
#include <string>
#include <sys/types.h>

// An X server of the process's own (Xvfb), for the programs that need a real GL context: it picks
// a free display itself (-displayfd), listens on no TCP port and ends with the process that
// started it, even when that process is killed. A program that links it reads the suppressions of
// the libraries that an X client loads (asan-suppressions.txt).
class PrivateXvfb
{
public:
  PrivateXvfb() = default;
  PrivateXvfb(PrivateXvfb const&) = delete;
  PrivateXvfb& operator=(PrivateXvfb const&) = delete;
  ~PrivateXvfb();

  // Starts the server with one 24-bit screen of that size; returns false (with the reason in
  // error()) when it cannot be started or names no display.
  bool start(int width = 1280, int height = 1024);
  // Ends the server and waits for it; does nothing when it does not run.
  void stop();

  // Makes the server this process's display for Qt and for what it starts: DISPLAY, the xcb
  // platform, no Wayland, and no session bus (D-Bus is not to launch one through the server).
  void becomeTheDisplay() const;

  // ":<number>" of the running server, empty before start.
  std::string const& display() const { return displayName; }
  std::string const& error() const { return lastError; }

private:
  pid_t server = -1;
  std::string displayName;
  std::string lastError;
};
