#pragma once
#include <string>
#include <vector>

// The configuration file of the member's local database: where it lies, the one made at the first
// start, and its storages' loopback ports, which move when another program has taken one.
class LocalDatabaseConfig
{
public:
  // "Marlobase2.cfg" in the user's data folder for the system ($XDG_DATA_HOME/Vesk).
  static std::string DefaultPath();
  // The absolute path with every link and "." or ".." resolved as far as the path exists; the rest
  // (a file not made yet) is appended as given.
  static std::string Canonical(std::string const& path);

  // Makes the file with one storage on a free loopback port when no file is there; its folder is
  // made with mode 0700 and the file is written whole or not at all (mode 0600). False with the
  // reason when it cannot be made.
  static bool MakeWhenMissing(std::string const& path, std::string& error);
  // The ports of the storages that the file serves on this machine; empty when it cannot be read.
  static std::vector<int> LocalPorts(std::string const& path);
  // Whether something listens on that port of the loopback interface.
  static bool IsPortTaken(int port);
  // Gives every local storage whose port is taken a free port, rewriting the file whole; true when
  // a port moved.
  static bool MoveTakenPorts(std::string const& path, std::string& error);
  // A port of 127.0.0.1 that nothing uses at the moment; 0 when none can be had.
  static int FreeLoopbackPort();
};
