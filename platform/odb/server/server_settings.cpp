/*
 * Turns command-line options into server_settings fields and back into usage text, both by walking
 * one table of names, member pointers, ranges and meanings. A new unsigned setting therefore needs
 * just a field and a row.
 */
#include "platform/odb/server/server_settings.h"

#include <cerrno>
#include <cstdlib>

namespace {

struct setting
{
  char const* name;
  unsigned server_settings::*field;
  unsigned long least;
  unsigned long most;
  char const* meaning;
};

setting const settings[] = {
  {"max-connections", &server_settings::max_connections, 2, 0xFFFFFFFFul, "connections served at once"},
  {"greeting-timeout", &server_settings::greeting_timeout_ms, 1, 0xFFFFFFFFul,
   "milliseconds a new connection has for its greeting"},
  {"max-allocation", &server_settings::max_allocation, 1, 0xFFFFFFFFul,
   "object indexes that one request may allocate"},
  {"gc-report-limit", &server_settings::gc_report_limit_ms, 1, 0xFFFFFFFFul,
   "milliseconds a garbage collection waits for the clients"},
  {"synced-commits", &server_settings::synced_commits, 0, 1,
   "1: each commit is on disk before it is answered; 0: not synced, for a storage thrown away"},
};

} // namespace

bool server_settings::parse(std::string const& option, std::string& error)
{
  for (setting const& s : settings) {
    std::string const prefix = std::string("--") + s.name + "=";
    // The prefix includes the "=", so a bare "--gc-report-limit" matches no row and ends as an
    // unknown argument.
    if (option.compare(0, prefix.size(), prefix) != 0)
      continue;
    std::string const text = option.substr(prefix.size());
    char* end = nullptr;
    errno = 0;
    // strtoul reports overflow only through errno, which it never clears itself. It would also
    // accept "-1" and wrap it round, hence the test for a leading minus sign.
    unsigned long const value = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || text[0] == '-' || value < s.least ||
        value > s.most) {
      error = "the value of --" + std::string(s.name) + " must be a whole number from " +
              std::to_string(s.least) + " to " + std::to_string(s.most);
      return false;
    }
    this->*s.field = static_cast<unsigned>(value);
    return true;
  }
  error = "unknown argument \"" + option + "\"";
  return false;
}

std::string server_settings::describe()
{
  // A default-constructed object supplies the numbers shown, so the header's initialisers stay the
  // one place where defaults are written.
  server_settings const defaults;
  std::string text;
  for (setting const& s : settings)
    text += std::string("  --") + s.name + "=N  " + s.meaning + " (" +
            std::to_string(defaults.*s.field) + ")\n";
  return text;
}
