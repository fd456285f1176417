#pragma once
// A storage server (Marlobase2) of the demonstration service's own: a configuration with one
// storage on a free loopback port in a new folder that only this user may enter (mode 0700),
// the server started on it and ended, with the folder removed, when this goes. The server is
// tied to the thread that started it: it ends with that thread, so a crashed service leaves no
// server behind; it runs in a process group of its own, so that the terminal's Ctrl+C reaches the
// service alone, which ends it. Its commits do not wait for the disk: the store goes with it, unless its owner
// keeps a backup of it and starts a later server on that. A server that ends by itself (killed)
// is found by ended(): its store is gone with it. A service that dies (killed, crashed) leaves no
// folder behind either: a small process of its own removes it once the service has gone.
#include <string>
#include <sys/types.h>

class PrivateStorageServer
{
public:
  // Starts the server program, on a store with the content of an earlier backup() when one is
  // given (else on a new store), and waits until it serves; throws std::invalid_argument for a
  // backup that is no store, std::runtime_error when the server does not start. name says whose
  // server it is ("the post office's storage server"), in its errors and to its owner.
  PrivateStorageServer(std::string name, std::string const& program, std::string const& store = std::string());
  ~PrivateStorageServer();
  PrivateStorageServer(PrivateStorageServer const&) = delete;
  PrivateStorageServer& operator=(PrivateStorageServer const&) = delete;

  std::string const& configPath() const { return config; }
  std::string const& folder() const { return directory; }
  std::string const& name() const { return serverName; }
  pid_t process() const { return pid; }
  // Whether the server has ended without being asked to (killed, crashed); safe on any thread
  // while this lives.
  bool ended() const;
  // The content of the store at one moment, made by the running server while it holds its
  // commits back; throws std::runtime_error when the server makes none or has ended.
  std::string backup() const;

  // The Marlobase2 beside the running program.
  static std::string BesideThisProgram();

private:
  // Writes the configuration with a free port and starts the server on it; false when the
  // server ended before it served (another program took the port first).
  bool startOnFreePort();
  void stop();
  // Starts the process that removes the folder once the service has gone, however it ends: it
  // waits for the end of a pipe that only the service holds.
  void removeFolderAtTheEnd();
  // Removes the folder now, and ends its remover.
  void removeFolder();

  // The file of the server's one storage.
  std::string storeFile() const;

  std::string serverName;
  std::string program;
  std::string directory;
  std::string config;
  pid_t pid = -1;
  pid_t remover = -1;
  int removerPipe = -1;
};
