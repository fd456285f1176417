#pragma once
// A storage server (Marlobase2) of the demonstration service's own: a configuration with one
// storage on a free loopback port in a new folder that only this user may enter (mode 0700),
// the server started on it and ended, with the folder removed, when this goes. The server is
// tied to the thread that started it: it ends with that thread, so a crashed service leaves no
// server behind. Its commits do not wait for the disk: the store goes with it.
#include <string>
#include <sys/types.h>

class PrivateStorageServer
{
public:
  // Starts the server program and waits until it serves; throws std::runtime_error when it
  // cannot.
  explicit PrivateStorageServer(std::string const& program);
  ~PrivateStorageServer();
  PrivateStorageServer(PrivateStorageServer const&) = delete;
  PrivateStorageServer& operator=(PrivateStorageServer const&) = delete;

  std::string const& configPath() const { return config; }
  std::string const& folder() const { return directory; }

  // The Marlobase2 beside the running program.
  static std::string BesideThisProgram();

private:
  // Writes the configuration with a free port and starts the server on it; false when the
  // server ended before it served (another program took the port first).
  bool startOnFreePort(std::string const& program);
  void stop();

  std::string directory;
  std::string config;
  pid_t pid = -1;
};
