#pragma once
#include "utility/XString.h"

#include <cstddef>
#include <string>

// The "Idempotency-Key" of a request that a window makes directly, not through the outbox: the
// same request (address and body) asked again while its last asking had no answer (OK pressed
// again after a time-out that the service had in fact acted on) carries the same key, so that
// the service answers the repeat instead of acting twice; once it was answered, the same request
// asked later is new work with a key of its own. Only requests of the event loop's thread that
// no ServerComm::IdempotencyKey covers get such a key; the others carry the covering key, if
// any.
class DirectRequestKey
{
public:
  DirectRequestKey(char const* address, char const* body, size_t length);
  DirectRequestKey(DirectRequestKey const&) = delete;
  DirectRequestKey& operator=(DirectRequestKey const&) = delete;

  // The header line the request carries, "\r\n" included; empty for none.
  XString const& headerLine() const { return line; }
  // The service answered: the request's key is spent.
  void answered();
  // Whether the request carries a key of its own, so that asking it again after a lost answer
  // cannot have it carried out twice.
  bool isOwnKey() const { return !digest.empty(); }

  // How many unanswered requests keep their keys; the oldest goes first.
  static size_t MkeptKeys;

private:
  // Empty for a request without a key of its own.
  std::string digest;
  XString line;
};
