#pragma once
#include <cstdint>

class QObject;
class WindowHandle;

// Hands a text or a block of bytes to a window or to a thread. A window receives it as a CopyDataEvent
// (a hidden window also announces it with HiddenWindow::dataReceived); a window of another process gets
// it over that window's local socket.
class Hermes
{
public:
  // The tag of window data messages.
  static constexpr uint32_t kCopyDataTag = 10002;
  // How long a message to another process's window may wait for that window to take it.
  static uint32_t MreplyTimeoutMs;

  Hermes();
  virtual ~Hermes();

  // The text with its terminating NUL.
  static void PostStringMessage(WindowHandle const& to, WindowHandle const& from, char const* text);
  // Returns once the receiving window has handled the bytes (or the other process failed to take them).
  static void PostDataMessage(WindowHandle const& to, WindowHandle const& from, char const* data, int32_t length);
  // Posts the bytes to the thread that threadReceiver lives in, as a CopyDataEvent for threadReceiver
  // with the tag 0; returns at once.
  static void PostThreadStringMessage(QObject* threadReceiver, char const* text);
  static void PostThreadDataMessage(QObject* threadReceiver, char const* data, int32_t length);
};
