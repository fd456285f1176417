#pragma once
// What the failure callback of CreateTaskMessage received, for the tests that bind it: the outbox
// worker calls it, so the texts are kept under a lock.
#include "utility/XString.h"

#include <mutex>
#include <string>
#include <vector>

class CreateTaskFailures
{
public:
  // The callback: takes over the error text it is given.
  static void Record(void const* text)
  {
    XString const* const error = static_cast<XString const*>(text);
    std::lock_guard<std::mutex> guard(lock());
    texts().emplace_back(error->getConst());
    delete error;
  }

  static std::vector<std::string> Recorded()
  {
    std::lock_guard<std::mutex> guard(lock());
    return texts();
  }

  static void Clear()
  {
    std::lock_guard<std::mutex> guard(lock());
    texts().clear();
  }

private:
  static std::mutex& lock()
  {
    static std::mutex held;
    return held;
  }
  static std::vector<std::string>& texts()
  {
    static std::vector<std::string> kept;
    return kept;
  }
};
