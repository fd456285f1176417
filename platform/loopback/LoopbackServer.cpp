#include "platform/loopback/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <csignal>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

struct LoopbackServer::State
{
  Serve serve;
  Gate* gate = nullptr;
  int listener = -1;
  unsigned short port = 0;
  std::thread acceptor;
  // Judges the accepted connections when there is a gate, so that the acceptor never waits for it.
  std::thread judge;

  mutable std::mutex lock;
  mutable std::condition_variable closedChanged;
  int connections = 0;
  int closed = 0;
  std::set<int> open;
  // The serving threads by connection number, and the numbers of those that have finished.
  std::map<int, std::thread> workers;
  std::vector<int> finished;
  // Accepted connections waiting for the gate's judgement, and the judge's wake-up.
  std::deque<int> unjudged;
  std::condition_variable judging;
  bool stopping = false;

  void acceptConnections();
  void judgeConnections();
  // Gives an admitted connection its thread (lock held).
  void serveAdmitted(int accepted);
  // Joins the threads of the connections closed so far; called with the lock held.
  void joinFinished();
  void run(int descriptor, int number);
};

LoopbackServer::LoopbackServer(Serve serve, int receiveBuffer, unsigned short port, Gate* gate)
  : state(std::make_unique<State>())
{
  state->serve = std::move(serve);
  state->gate = gate;
  state->listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (state->listener < 0)
    throw std::runtime_error("LoopbackServer: cannot make a socket");
  int const on = 1;
  setsockopt(state->listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (receiveBuffer > 0)
    setsockopt(state->listener, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(port);
  socklen_t length = sizeof address;
  if (bind(state->listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(state->listener, 16) != 0 ||
      getsockname(state->listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::string const reason = std::strerror(errno);
    ::close(state->listener);
    throw std::runtime_error("cannot listen on 127.0.0.1" + (port ? ":" + std::to_string(port) : std::string()) +
                             ": " + reason);
  }
  state->port = ntohs(address.sin_port);
  state->acceptor = std::thread([this] { state->acceptConnections(); });
  if (gate)
    state->judge = std::thread([this] { state->judgeConnections(); });
}

LoopbackServer::~LoopbackServer()
{
  {
    std::lock_guard<std::mutex> guard(state->lock);
    state->stopping = true;
    ::shutdown(state->listener, SHUT_RDWR);
    for (int descriptor : state->open)
      ::shutdown(descriptor, SHUT_RDWR);
  }
  state->acceptor.join();
  if (state->judge.joinable()) {
    state->judging.notify_all();
    state->judge.join();
  }
  ::close(state->listener);
  // No worker is added once the acceptor has ended.
  for (auto& [number, worker] : state->workers)
    worker.join();
}

bool LoopbackServer::SendAll(int descriptor, ssl_st* tls, std::string const& bytes)
{
  size_t done = 0;
  while (done < bytes.size()) {
    long sent;
    if (tls) {
      sent = SSL_write(tls, bytes.data() + done, static_cast<int>(bytes.size() - done));
    } else {
      sent = ::send(descriptor, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (sent < 0 && errno == EINTR)
        continue;
    }
    if (sent <= 0)
      return false;
    done += static_cast<size_t>(sent);
  }
  return true;
}

unsigned short LoopbackServer::port() const
{
  return state->port;
}

int LoopbackServer::connectionCount() const
{
  std::lock_guard<std::mutex> guard(state->lock);
  return state->connections;
}

bool LoopbackServer::waitForClosed(int count, std::chrono::seconds wait) const
{
  std::unique_lock<std::mutex> guard(state->lock);
  return state->closedChanged.wait_for(guard, wait, [this, count] { return state->closed >= count; });
}

void LoopbackServer::State::acceptConnections()
{
  for (;;) {
    int const accepted = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    int const acceptError = accepted < 0 ? errno : 0;
    {
      std::lock_guard<std::mutex> guard(lock);
      if (stopping) {
        if (accepted >= 0)
          ::close(accepted);
        return;
      }
      if (accepted >= 0) {
        int const on = 1;
        setsockopt(accepted, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        if (gate) {
          unjudged.push_back(accepted);
          judging.notify_one();
        } else {
          serveAdmitted(accepted);
        }
        continue;
      }
    }
    // Out of descriptors or memory, the error repeats until a connection ends: look again a
    // little later instead of spinning.
    if (acceptError != EINTR && acceptError != ECONNABORTED)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

void LoopbackServer::State::judgeConnections()
{
  std::unique_lock<std::mutex> guard(lock);
  for (;;) {
    judging.wait(guard, [this] { return stopping || !unjudged.empty(); });
    if (stopping) {
      for (int waiting : unjudged)
        ::close(waiting);
      unjudged.clear();
      return;
    }
    int const accepted = unjudged.front();
    unjudged.pop_front();
    // Judged outside the lock: the gate may ask the system about the connection.
    guard.unlock();
    bool const admitted = gate->admits(accepted);
    guard.lock();
    if (!admitted) {
      ::close(accepted);
    } else if (stopping) {
      gate->closed(accepted);
      ::close(accepted);
    } else {
      serveAdmitted(accepted);
    }
  }
}

void LoopbackServer::State::serveAdmitted(int accepted)
{
  joinFinished();
  open.insert(accepted);
  int const number = ++connections;
  workers.emplace(number, std::thread([this, accepted, number] { run(accepted, number); }));
}

void LoopbackServer::State::run(int descriptor, int number)
{
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  bool const reset = serve(descriptor, number);
  std::lock_guard<std::mutex> guard(lock);
  if (reset) {
    // Unread data or this lingering rule make the close a reset.
    linger const abrupt{1, 0};
    setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
  }
  open.erase(descriptor);
  if (gate)
    gate->closed(descriptor);
  ::close(descriptor);
  ++closed;
  finished.push_back(number);
  closedChanged.notify_all();
}

void LoopbackServer::State::joinFinished()
{
  // A finished thread only has its return left once it is listed, so the join is short.
  for (int number : finished) {
    auto found = workers.find(number);
    found->second.join();
    workers.erase(found);
  }
  finished.clear();
}
