#pragma once
// A real Marlobase2 process for a test: a configuration with free loopback ports in a new
// folder of the test's own, started on construction and stopped on destruction. Its data stays
// in the folder across stop() and start().
#include <atomic>
#include <initializer_list>
#include <string>
#include <sys/types.h>
#include <vector>

class OdbServer
{
public:
  // Started with these options before the configuration; in `folder` when one is given (it
  // must exist), else in a new one.
  explicit OdbServer(int storages = 1, std::vector<std::string> const& options = {},
                     std::string const& folder = std::string());
  ~OdbServer();
  OdbServer(OdbServer const&) = delete;
  OdbServer& operator=(OdbServer const&) = delete;

  // Starts the server (with these arguments before the configuration) and waits until it
  // listens; a failed start fails the test. With a file size limit (bytes), the server runs
  // under that RLIMIT_FSIZE.
  void start(std::vector<std::string> const& options = {}, long fileSizeLimit = -1);
  // Stops it (SIGTERM) and waits for it; returns its exit status.
  int stop();
  // Ends it at once (SIGKILL), as a crash would, and waits for it.
  void kill();
  // Stops it where it is (SIGSTOP), as a hung server would be, and lets it go on (SIGCONT).
  void pause();
  void resume();
  bool isRunning() const { return pid > 0; }
  pid_t process() const { return pid; }

  std::string const& configPath() const { return config; }
  std::string const& folder() const { return directory; }
  int port(int storage) const { return ports.at(static_cast<size_t>(storage)); }

  // Starts a server of the configuration from a child process of this test that does nothing
  // else, as a program starts its server, and waits until it listens; the child goes to
  // `starter`. The server is not this object's: returns its pid, -1 (with a test failure) when
  // it did not get ready.
  pid_t startFromChild(pid_t& starter) const;
  // Runs Marlobase2 with these arguments and returns its exit status and its standard error.
  static int runServer(std::vector<std::string> const& arguments, std::string& errors);
  // Runs this test program again with only the named test (disabled tests included) and the
  // environment variable ODB_TEST_CONFIG set to the configuration; returns its exit status.
  int runTestInOtherProcess(std::string const& testName) const;

private:
  static constexpr int kStartAttempts = 3;
  // Free ports for every storage, written into the configuration.
  void choosePorts();

  std::string directory;
  std::string config;
  std::vector<int> ports;
  pid_t pid = -1;
  bool paused = false;
};

// A port of 127.0.0.1 that nothing listens on at the moment.
int freeLoopbackPort();

class database;
// Opens each database on the server's configuration; false (with a test failure) when one
// does not open.
bool openAll(OdbServer const& server, std::initializer_list<database*> sessions);

// Sets a process-wide setting (a lock or answer time-out) for the length of a scope.
template<class T>
class ScopedSetting
{
public:
  ScopedSetting(std::atomic<T>& setting, T value) : setting(setting), saved(setting.load())
  {
    setting = value;
  }
  ~ScopedSetting() { setting = saved; }
  ScopedSetting(ScopedSetting const&) = delete;
  ScopedSetting& operator=(ScopedSetting const&) = delete;

private:
  std::atomic<T>& setting;
  T const saved;
};
