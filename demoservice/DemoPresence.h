#pragma once
// The demonstration post office's presence: the In/Out board of each member holds himself and his
// buddies, as the service keeps it, so that the member's own row carries the status he set. A
// status sent with "updateBuddyStatus" (the member's own, or a buddy's with "buddy") is stored in
// that member's presence record, and the demonstration member's messenger is sent a buddy-list
// update, with which the status reaches his title, his connection button and his board; ann's board
// ("retrieveBuddyUpdate" with "login=ann") shows it to her.
#include "services/http/ServiceServer.h"

#include <string>

class DemoPostOffice;

class DemoPresence
{
public:
  // Puts the member on his own board and on his buddies', and answers on the post office, which
  // outlives this.
  DemoPresence(DemoPostOffice& postOffice, std::string const& member);

private:
  ServiceServer::Answer updateStatus(ServiceServer::Request const& request);

  DemoPostOffice& postOffice;
  std::string member;
};
