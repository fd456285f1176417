#pragma once
// A peer on a loopback port that answers every request with bytes the test chose, to show how
// the client takes broken or slow servers. It reads a request header, writes the answer and
// closes, or keeps the connection silent until the test ends.
#include "platform/odb/socket.h"

#include <memory>
#include <string>
#include <thread>

class CannedPeer
{
public:
  // closeAfter: close the connection after the answer; otherwise hold it open and silent.
  CannedPeer(std::string answer_, bool closeAfter_)
    : listener(socket_t::create_listener("127.0.0.1:0")), answer(std::move(answer_)),
      closeAfter(closeAfter_)
  {
    worker = std::thread([this] { serve(); });
  }

  ~CannedPeer()
  {
    listener->abort_input();
    worker.join();
  }

  std::string address() const { return listener->get_local_address(); }
  std::string request() const { return received; }

private:
  void serve()
  {
    while (std::unique_ptr<socket_t> connection{listener->accept()}) {
      received.clear();
      char byte;
      while (received.find("\r\n\r\n") == std::string::npos && connection->read(&byte, 1))
        received += byte;
      connection->write(answer.data(), answer.size());
      if (closeAfter)
        continue;
      // Silent until the listener is aborted, which ends this read too.
      connection->read(&byte, 1);
    }
  }

  std::unique_ptr<socket_t> listener;
  std::string const answer;
  bool const closeAfter;
  std::string received;
  std::thread worker;
};
