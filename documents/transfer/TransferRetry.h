#pragma once
// The busy store's rule for the chains of transfer requests: a store that answers
// "205 Reset Content" gets the same step again from a copy carrying "Retry", which waits
// DigitalFileAPI::kRetryTimeout seconds on the worker before it runs. The copies count the busy
// answers in a row ("RetryCount"), and a chain that meets more of them than MaxBusyAnswers ends
// with kBusyError instead of asking forever.
#include "objects/model/xcptref.h"

#include <cstdint>

class HTTPexception;
class SmartObject;

class TransferRetry
{
public:
  static char const* const kRetry;       // "Retry"
  static char const* const kRetryCount;  // "RetryCount"
  static char const* const kBusyError;
  // Busy answers in a row that a chain accepts; a setting, so that tests can lower it.
  static uint32_t MaxBusyAnswers;

  static bool IsBusy(HTTPexception const& error);
  // When the message carries "Retry": waits, then removes "Retry".
  static void WaitIfAsked(SmartObject& message);
  // The copy counts one busy answer more than the message; throws XException(kBusyError) past
  // MaxBusyAnswers.
  static void CountBusyAnswer(SmartObject const& message, xcptref<SmartObject> const& copy);
};
