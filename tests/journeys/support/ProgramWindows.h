#pragma once
// The windows of a program that the journey runs as a process of its own (started by itself or by
// scripts/run), seen and driven through an X connection of the journey's own on the same display:
// mouse clicks and keys sent to them as the mouse and the keyboard send them, and the input focus
// given as a desktop gives it to the window clicked into.
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

// A top-level window of the program on the X server.
struct ProgramWindow
{
  xcb_window_t id = 0;
  int x = 0, y = 0, width = 0, height = 0;
  std::string title;
};

class ProgramWindows
{
public:
  ProgramWindows();
  ~ProgramWindows();
  ProgramWindows(ProgramWindows const&) = delete;
  ProgramWindows& operator=(ProgramWindows const&) = delete;
  bool connected() const;

  // The mapped top-level windows of that process: popups (override-redirect) or ordinary ones.
  std::vector<ProgramWindow> of(pid_t process, bool popups);
  // The largest of them (an empty one when there is none).
  static ProgramWindow largest(std::vector<ProgramWindow> const& found);

  // A left click at that point of the window, as the mouse sends it.
  void click(ProgramWindow const& window, int atX, int atY);
  // Gives the window the input focus, as the desktop does for a window clicked into; the keys go to
  // its focus widget then.
  void focus(ProgramWindow const& window);
  // Asks the window to close, as a desktop's close button on its title bar does (WM_DELETE_WINDOW).
  void close(ProgramWindow const& window);
  // Presses and releases the key of that symbol (a Latin-1 character is its own symbol) with the
  // modifiers of state held (XCB_MOD_MASK_1 for Alt); false when the keyboard has no such key.
  bool press(ProgramWindow const& window, uint32_t symbol, uint16_t state = 0);
  // Presses the key of each character (lower-case letters, digits, blanks) in turn.
  bool type(ProgramWindow const& window, std::string const& text);

  // Whether the program has taken every event sent to the window before now: it answers the window
  // manager's ping from its event loop, after the events that came before it, within the time.
  bool tookEverythingSent(ProgramWindow const& window, std::chrono::milliseconds limit);

  // The screen as the member sees it, as <name>.png in the journey's screenshot folder.
  static void screenshot(std::string const& name);

private:
  xcb_window_t root() const;
  xcb_atom_t atom(char const* name);
  pid_t ownerOf(xcb_window_t window, xcb_atom_t pidAtom);
  std::string titleOf(xcb_window_t window);
  void send(xcb_window_t window, void const* event);
  // A key's or a mouse button's event at that point of the window.
  void sendInput(ProgramWindow const& window, uint8_t type, uint8_t detail, uint16_t state, int atX, int atY);

  xcb_connection_t* x;
  uint32_t pings = 0;
};
