#pragma once
#include <atomic>

// The computer's connection to the Internet, as the login, the sign-up, the connection settings
// and the chat ask for it. There is no dial-up here: the computer is connected or it is not.
class IConnect
{
public:
  enum Type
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
};
