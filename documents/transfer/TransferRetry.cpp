/*
 * Recognises a busy answer, counts it on the copy that repeats the step, and makes that copy wait
 * before it runs. The count travels in the message itself, so separate chains do not disturb each
 * other.
 */
#include "documents/transfer/TransferRetry.h"

#include "network/HTTPexception.h"
#include "network/PConnection.h"
#include "objects/model/SmartObject.h"
#include "officedata/documents/DigitalFileAPI.h"
#include "utility/XException.h"

#include <chrono>
#include <cstring>
#include <thread>

char const* const TransferRetry::kRetry = "Retry";
char const* const TransferRetry::kRetryCount = "RetryCount";
char const* const TransferRetry::kBusyError = "The digital file store is busy. Please try again later.";
uint32_t TransferRetry::MaxBusyAnswers = 20;

bool TransferRetry::IsBusy(HTTPexception const& error)
{
  char const* const code = error.getHTTPerrorCode();
  return code && std::strcmp(code, PConnection::k205resetContent) == 0;
}

void TransferRetry::WaitIfAsked(SmartObject& message)
{
  if (!message.getChildWithName(kRetry))
    return;
  std::this_thread::sleep_for(std::chrono::seconds(DigitalFileAPI::kRetryTimeout));
  message.deleteChild(kRetry);
}

void TransferRetry::CountBusyAnswer(SmartObject const& message, xcptref<SmartObject> const& copy)
{
  // With the limit at 20, a message that counts 19 gives its copy 20; one that already counts 20
  // would make 21 and throws, leaving the copy unchanged.
  uint32_t const count = message.getUint32(kRetryCount, 0) + 1;
  if (count > MaxBusyAnswers)
    throw XException(kBusyError);
  modify(copy)->setValue(kRetryCount, count);
}
