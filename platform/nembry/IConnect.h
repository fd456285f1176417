#pragma once
#include <atomic>

class QWidget;

// The computer's connection to the Internet, as the login, the sign-up, the connection settings
// and the chat ask for it. There is no dial-up here: the computer is connected or it is not. Also
// the opening of compiled HTML help files.
class IConnect
{
public:
  // Of a fixed type: a stored connection type may be any number, which counts as direct.
  enum Type : int
  {
    kDirect = 0,
    kDialUp = 1
  };

  // Where IsConnected takes its answer from: the system's network state, or a fixed answer (for
  // tests and for machines whose network state cannot be read).
  enum Source
  {
    kSystemState = 0,
    kAlwaysConnected = 1,
    kNeverConnected = 2
  };
  static std::atomic<Source> Msource;

  IConnect() = delete;

  // True when an interface other than the loopback one is up with a routable address, or when
  // the hosted service's address is on this computer (nothing then needs the Internet).
  static bool IsConnected();
  // Dial-up is not offered: false, and nothing is dialled.
  static bool InitiateDialUpConnection(bool ask);
  // Records how the computer reaches the Internet (the member's connection settings).
  static void SetConnectionType(Type type);
  static Type GetConnectionType();

  // Opens a compiled HTML help file ("<file>::/<page>": the file, and after "::/" the page in it)
  // with the desktop's program for "application/vnd.ms-htmlhelp" through xdg-open. The file goes
  // as one argument; the desktop's opener takes no page, so the viewer starts at the file's own
  // first page. Without such a program, or without the file, a box over the window names the file.
  static void DisplayHelpContents(QWidget* window, char const* path);
};
