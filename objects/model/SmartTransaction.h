#pragma once
#include <cstdint>

class SmartManager;
class XString;
class XStringList;

// One transaction of the calling task for the length of a scope. The forms with paths write-lock
// those objects first, in ascending path order (each object under its physical path, and the
// child of a hierarchical locker before anything below it), so that two transactions that lock
// the same objects cannot wait for each other.
class SmartTransaction
{
public:
  SmartTransaction();
  // Attaches the calling task to the session first.
  explicit SmartTransaction(SmartManager& session);
  SmartTransaction(SmartManager& session, bool physical, char const* p1, char const* p2 = nullptr,
                   char const* p3 = nullptr, char const* p4 = nullptr, char const* p5 = nullptr,
                   char const* p6 = nullptr, char const* p7 = nullptr, char const* p8 = nullptr,
                   char const* p9 = nullptr, char const* p10 = nullptr);
  // paths is translated, completed with hierarchical lockers and sorted.
  SmartTransaction(SmartManager& session, bool physical, XStringList& paths);
  // A copy would end the transaction a second time when it goes.
  SmartTransaction(SmartTransaction const&) = delete;
  SmartTransaction& operator=(SmartTransaction const&) = delete;
  // Ends the transaction; the task stays attached.
  virtual ~SmartTransaction() noexcept(false);

  static int CompareQsort(XString const** a, XString const** b);
  static void Lock(SmartManager& session, XStringList& paths);
  // Replaces every path by the path through its object's parents; drops paths without an
  // object. Returns how many paths changed.
  static uint32_t ToPhysical(SmartManager& session, XStringList& paths);
};
