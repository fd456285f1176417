#pragma once
// Holds a service stand-in's answer until released, so that a test can act while the request is
// under way.
#include "tests/support/ServiceStandIn.h"

#include <condition_variable>
#include <mutex>
#include <string>

class HeldAnswer
{
public:
  ServiceStandIn::Handler handler(std::string answer)
  {
    return handler([answer](ServiceStandIn::Request const&) { return ServiceStandIn::Answer::text(answer); });
  }
  // Answers as then does, once released.
  ServiceStandIn::Handler handler(ServiceStandIn::Handler then)
  {
    return [this, then](ServiceStandIn::Request const& request) {
      {
        std::unique_lock<std::mutex> guard(lock);
        arrived = true;
        changed.wait(guard, [this] { return released; });
      }
      return then(request);
    };
  }
  bool hasArrived()
  {
    std::lock_guard<std::mutex> guard(lock);
    return arrived;
  }
  void release()
  {
    std::lock_guard<std::mutex> guard(lock);
    released = true;
    changed.notify_all();
  }

private:
  std::mutex lock;
  std::condition_variable changed;
  bool arrived = false;
  bool released = false;
};
