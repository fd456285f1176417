#pragma once
// What the hosted service announces after each change the demonstration carries out, beside the
// table of requests (DemoRequests): the refresh messages it queues at the post office, and for
// whom, so that the member's other windows (and the other members concerned: a task's assignee
// and group, a calendar's subscribers, a folder's sharers) follow the change. The table is in
// DemoAnnouncements.cpp; each change the request table keeps names its announcements or says why
// it makes none, and the tests hold the demonstration to it.
#include <span>
#include <string>
#include <vector>

class DemoAnnouncements
{
public:
  struct Entry
  {
    char const* function;
    // The classes of the messages queued, ", " between them; empty when the change makes none.
    char const* messages;
    // Whom they reach, or why there is none.
    char const* note;
  };

  static std::span<Entry const> All();
  // The entry of a function; null for one the table does not name.
  static Entry const* Find(std::string const& function);
  // The classes an entry names, in its order.
  static std::vector<std::string> MessagesOf(Entry const& entry);
};
