#pragma once
// Every function the program asks of the service, and what the demonstration service does with
// each: the table in DemoRequests.cpp. A change the demonstration carries out is kept in the state
// file and answered back by the request that shows it; one it cannot carry out is refused before
// any part sees it ("501 Not Implemented", "The demonstration service does not keep ..."), so that
// the program tells the member it failed instead of showing it done. The tests hold the table
// against the program's code: a function the program starts to send and the table does not name
// fails them. What each change the demonstration carries out announces is the table beside this
// one (DemoAnnouncements).
#include "services/http/ServiceServer.h"

#include <optional>
#include <span>
#include <string>

class DemoRequests
{
public:
  enum class Treatment
  {
    // Carried out and kept in the state file; read back as the note says.
    Kept,
    // Carried out for this run only, as the hosted service does (the note says why).
    ThisRun,
    // Only reads (a page, a list, a held wait).
    Reads,
    // Refused: "The demonstration service does not keep " and the note.
    Refused,
    // Answered with the service's own refusal, as the note says.
    Declined,
    // Not answered: "404 Not Found", which the program tells as a failure.
    Unanswered
  };

  struct Entry
  {
    char const* function;
    // The expert (or the path's part) the program sends it to; some go to two.
    char const* expert;
    Treatment treatment;
    char const* note;
  };

  static std::span<Entry const> All();
  // The entry of a function; null for one the table does not name.
  static Entry const* Find(std::string const& function);
  // The refusal of a request whose function the demonstration does not keep; none for the others.
  static std::optional<ServiceServer::Answer> Refusal(ServiceServer::Request const& request);
  // The refusal's answer for what the note names ("new calendars").
  static ServiceServer::Answer Refused(std::string const& what);
  // "The demonstration service does not keep " and what.
  static std::string RefusalText(std::string const& what);
};
