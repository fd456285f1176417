#pragma once
// Listens on a port of the loopback interface, taking and closing every connection, as another
// program that holds the port would (a database's, so that its server cannot serve there).
#include <atomic>
#include <thread>

class PortSquatter
{
public:
  explicit PortSquatter(int port);
  ~PortSquatter();
  PortSquatter(PortSquatter const&) = delete;
  PortSquatter& operator=(PortSquatter const&) = delete;

  // Lets the port go, as the other program ends; once.
  void stop();

  bool listening = false;

private:
  int listener = -1;
  std::atomic<bool> stopping{false};
  std::thread taker;
};
