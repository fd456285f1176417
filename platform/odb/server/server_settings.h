#pragma once
// The limits of a storage server. Each may be set on its command line as --name=value.
#include <cstdint>
#include <string>

struct server_settings
{
  // Connections served at once. One more ends the oldest connection that has not greeted yet
  // or, when every connection has, is closed at once.
  unsigned max_connections = 256;
  // How long a new connection may take to send its greeting (milliseconds).
  unsigned greeting_timeout_ms = 10000;
  // The most object indexes that one allocation request may ask for.
  uint32_t max_allocation = 1u << 20;
  // How long a garbage collection waits for the clients to tell which objects they hold
  // (milliseconds) before it gives up.
  unsigned gc_report_limit_ms = 30000;
  // 1: a commit is on disk before it is answered; 0: commits are not synced, for storages made
  // afresh at each start and thrown away at the end, which no crash can leave wanting.
  unsigned synced_commits = 1;

  // Reads one option of the form --name=value; false (with the reason) when the name is unknown
  // or the value is not a number in range.
  bool parse(std::string const& option, std::string& error);
  // The options and their defaults, for the program's usage text.
  static std::string describe();
};
