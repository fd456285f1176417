#pragma once
#include "utility/XString.h"
#include "windows/WindowHandle.h"

#include <cstdint>

class HiddenWindow;
class XStringList;

// The portable entry of the single-instance guard.
class Zerored
{
public:
  // ZeroredW32::Uniquify(name, true, nullptr).
  static bool Uniquify(char const* name);
};

// Keeps a program to one running copy per user, makes hidden windows, finds windows by title, waits for
// another process's guard to go and for windows with a title to appear.
//
// A guard is a lock file in the user's runtime folder named by the guard's name; the copy that holds the
// lock holds the guard until it ends, however it ends. Windows are those of WindowHandle::TopLevel().
class ZeroredW32
{
public:
  // Pause between two looks at the windows in waitForMultipleClients.
  static uint32_t MpollIntervalMs;
  // Pause between two checks for client windows in serviceClients.
  static uint32_t MserviceCheckMs;
  static constexpr uint32_t kInfinite = 0xFFFFFFFF;

  ZeroredW32();
  ZeroredW32(ZeroredW32 const&) = default;
  ZeroredW32& operator=(ZeroredW32 const&) = default;
  virtual ~ZeroredW32();

  // True when this process now holds the guard name + "_" + the user's name; false when another process
  // (or an earlier call of this one) holds it. With bringToFront, the first window of this process that
  // carries a property of the guard's name is restored and raised. found is not used.
  static bool Uniquify(char const* name, bool bringToFront, WindowHandle* found);
  // A new hidden window, owned by the caller; null when it cannot be made.
  static HiddenWindow* CreateHiddenWindow(char const* className, char const* title);
  // The first top-level window whose title (its first 259 bytes) begins with titleBeginning.
  static WindowHandle FindWindowA(char const* titleBeginning);
  // Waits until no process holds the guard of that name (name + "_" + the user's name, as Uniquify takes
  // it); false when timeoutMs (kInfinite: no limit) ran out first. A name nobody holds gives true at once.
  static bool WaitForDemiseOf(char const* mutexName, uint32_t timeoutMs);

  // Runs a hidden service window ("Local Vesk DB") in a local event loop until no top-level window's title
  // begins with one of clients; 0, or -1 when the window cannot be made.
  int serviceClients(XStringList* clients);
  // Returns once windows titled exactly title have been seen twice in all, looking once a pass.
  void waitForMultipleClients(char const* title);
  bool isClient(char const* title) const;
  bool isMultipleClient(char const* title);
  bool isWnd(WindowHandle const& window) const;

private:
  XStringList* m_clients = nullptr;
  uint32_t m_sightings = 0;
  WindowHandle m_serviceWindow;
  XString m_title;
};
