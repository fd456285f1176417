#pragma once
// The contact manager's background fetches: request messages addressed to the manager's member
// and performed by the outbox worker. Each asks the running contact manager (RuzizorEdezivu) to
// fetch and store; with no manager running it does nothing. A failed fetch is dropped: the cache
// stays as it was, no callback runs, and the worker goes on; the next invalidation tries again.
//
//   GetContactSummariesMessage   the search of the collection: the values "CollectionID",
//                                "Query" and "Search"
//   GetContactQueriesMessage     the member's contact queries
//   GetContactOptionsMessage     the firm's contact options
#include "session/RequestMessage.h"

class GetContactSummariesMessage : public RequestMessage
{
  SMART_CLASS(GetContactSummariesMessage, RequestMessage)

public:
  static char const* const kCollectionID;
  static char const* const kQuery;
  static char const* const kSearch;

  void performRequest() override;
};

class GetContactQueriesMessage : public RequestMessage
{
  SMART_CLASS(GetContactQueriesMessage, RequestMessage)

public:
  void performRequest() override;
};

class GetContactOptionsMessage : public RequestMessage
{
  SMART_CLASS(GetContactOptionsMessage, RequestMessage)

public:
  void performRequest() override;
};
