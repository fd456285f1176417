/*
 * Puts a gate before the contact centre's own handler: a request waits there while its function is
 * held, then goes on to that handler. One mutex guards the held names and the waiting count, and
 * one condition variable serves both the releases and the destructor.
 */
#include "tests/support/ContactCentreStandIn.h"

using Request = ServiceStandIn::Request;

ContactCentreStandIn::ContactCentreStandIn(ServiceStandIn& service)
  : ContactCentreServer(service), standIn(service), centre(service.handlerFor(kExpert, ""))
{
  service.on(kExpert, "", [this](Request const& request) {
    {
      // The lock ends with this block, so the centre answers without it.
      std::unique_lock<std::mutex> guard(lock);
      std::string const function = request.param("function");
      if (held.count(function)) {
        ++waiting;
        released.wait(guard, [&] { return !held.count(function); });
        --waiting;
        // Wakes the destructor, which waits for the count to reach zero.
        released.notify_all();
      }
    }
    return centre(request);
  });
}

ContactCentreStandIn::~ContactCentreStandIn()
{
  {
    std::unique_lock<std::mutex> guard(lock);
    held.clear();
    released.notify_all();
    // Woken handlers still use the mutex and the count, so these must outlive their wait.
    released.wait(guard, [this] { return waiting == 0; });
  }
  standIn.on(kExpert, "", centre);
}

std::vector<Request> ContactCentreStandIn::requestsFor(std::string const& function) const
{
  std::vector<Request> found;
  for (Request const& each : standIn.requestsFor(function))
    if (each.param("expert") == kExpert)
      found.push_back(each);
  return found;
}

void ContactCentreStandIn::hold(std::string const& function)
{
  std::lock_guard<std::mutex> guard(lock);
  held.insert(function);
}

void ContactCentreStandIn::release(std::string const& function)
{
  std::lock_guard<std::mutex> guard(lock);
  held.erase(function);
  released.notify_all();
}

int ContactCentreStandIn::heldCount() const
{
  std::lock_guard<std::mutex> guard(lock);
  return waiting;
}
