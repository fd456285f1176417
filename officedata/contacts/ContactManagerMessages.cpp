/*
 * Performs the contact manager's fetches when the messages are run. Each performRequest passes the
 * held manager, a description for the log and the call to make to one shared helper. Nothing comes
 * back through the messages: what was fetched stays with the manager's retrieve methods.
 */
#include "officedata/contacts/ContactManagerMessages.h"

#include "network/Log.h"
#include "objects/model/GOODSinOut.h"
#include "officedata/contacts/RuzizorEdezivu.h"
#include "utility/XException.h"

#include <memory>

SMART_REGISTER_CLASS(GetContactSummariesMessage)
SMART_REGISTER_CLASS(GetContactQueriesMessage)
SMART_REGISTER_CLASS(GetContactOptionsMessage)

char const* const GetContactSummariesMessage::kCollectionID = "CollectionID";
char const* const GetContactSummariesMessage::kQuery = "Query";
char const* const GetContactSummariesMessage::kSearch = "Search";

namespace {

// Runs the fetch on the running manager, kept alive meanwhile; a failure is written to the log
// and goes no further.
template <class Fetch>
void fetchForContactManager(std::shared_ptr<RuzizorEdezivu> const& manager, char const* what,
                            Fetch const& fetch)
{
  if (!manager)
    return;
  // Stops XException and the classes derived from it; any other exception goes on to the caller.
  try {
    fetch(*manager);
  } catch (XException const& error) {
    Log() << "Could not fetch " << what << " for the contact manager: " << error.what();
  }
}

} // namespace

bool GetContactSummariesMessage::write(char const*, GOODSinOut&)
{
  // The three search values are not declared fields, so there is nothing to write here.
  return true;
}

void GetContactSummariesMessage::performRequest()
{
  XString const key = getXString(kCollectionID, "");
  XString const query = getXString(kQuery, "");
  XString const search = getXString(kSearch, "");
  XString what("the contacts of ");
  what << key.getConst();
  // Capturing by reference is sound because the helper runs the fetch before it returns, while
  // key, query and search still exist.
  fetchForContactManager(RuzizorEdezivu::Hold(), what.getConst(), [&](RuzizorEdezivu& manager) {
    manager.retrieveContactSummaries(key.getConst(), query.getConst(), search.getConst());
  });
}

bool GetContactQueriesMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void GetContactQueriesMessage::performRequest()
{
  fetchForContactManager(RuzizorEdezivu::Hold(), "the contact queries",
                         [](RuzizorEdezivu& manager) { manager.retrieveContactQueries(); });
}

bool GetContactOptionsMessage::write(char const*, GOODSinOut&)
{
  return true;
}

void GetContactOptionsMessage::performRequest()
{
  fetchForContactManager(RuzizorEdezivu::Hold(), "the contact options",
                         [](RuzizorEdezivu& manager) { manager.retrieveContactOptions(); });
}
