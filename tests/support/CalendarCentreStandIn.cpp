/*
 * Cuts the part of interest out of each recorded query, skipping queries without "&function=".
 */
#include "tests/support/CalendarCentreStandIn.h"

std::vector<std::string> CalendarCentreStandIn::queriesFor(std::string const& function) const
{
  std::vector<std::string> queries;
  for (ServiceStandIn::Request const& request : standIn.requestsFor(function)) {
    size_t const from = request.query.find("&function=");
    if (from == std::string::npos)
      continue;
    size_t const to = request.query.find("&login=", from);
    // From "a=1&function=F&x=2&login=me" this keeps "&function=F&x=2".
    queries.push_back(request.query.substr(from, to == std::string::npos ? std::string::npos : to - from));
  }
  return queries;
}
