#pragma once
// What the messenger data tests share: a session on a fresh Marlobase2 of the test's own, the
// members made in it, and a clock and time zone that the test sets and that are put back
// afterwards.
#include "messengerdata/Buddy.h"
#include "messengerdata/BuddyStatus.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "objects/model/SmartPath.h"
#include "profiles/Entities.h"
#include "profiles/ProfilerRoot.h"
#include "profiles/tests/ProfileTestSupport.h"
#include "utility/PTime.h"
#include "utility/XException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

// A member's profile entity, with the names and the work phone extension given (null: none).
inline void MakeMember(SmartManager& db, char const* member, char const* first = nullptr,
                       char const* last = nullptr, int32_t const* extension = nullptr)
{
  xcptref<SmartObject> const root = ProfilerRoot::Get(db);
  xcptref<SmartObject> const directory = modify(xcptref<ProfilerRoot>(root))->getEntitiesNoFail();
  modify(xcptref<Entities>(directory))->createMember(member);
  SmartPath const entity = ProfilerRoot::GetProfileEntityPath(member);
  if (first)
    db.set(SmartPath(entity, ProfilerRoot::kPersonal, ProfilerRoot::kFirstName), first);
  if (last)
    db.set(SmartPath(entity, ProfilerRoot::kPersonal, ProfilerRoot::kLastName), last);
  if (extension)
    db.set(SmartPath(entity, ProfilerRoot::kOccupational, ProfilerRoot::kPhone, ProfilerRoot::kPhoneExt),
           *extension);
}

// An entry for buddy in member's buddy list, with its status record; returnAt (UTC seconds, 0 for
// none) is the return time.
inline void AddBuddy(SmartManager& db, char const* member, char const* buddy, BuddyStatus::Status status,
                     char const* comments = "", int64_t returnAt = 0)
{
  SmartTransaction adding(db);
  xcptref<BuddyStatus> const record(new BuddyStatus());
  modify(record)->setStatus(status);
  modify(record)->setDescription(comments);
  if (returnAt) {
    PTime back;
    back.setUTC(returnAt);
    modify(record)->setETA(back);
  }
  modify(Buddy::GetBuddyList(db, member))->addChild(buddy, xcptref<SmartObject>(new Buddy(record)));
}

// Local time in a fixed zone and "now" fixed by the test; both put back afterwards.
class FixedClock
{
public:
  explicit FixedClock(char const* zone = "UTC")
  {
    if (char const* saved = std::getenv("TZ"))
      savedZone = saved;
    hadZone = std::getenv("TZ") != nullptr;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~FixedClock()
  {
    PTime::ClearClockOverride();
    if (hadZone)
      ::setenv("TZ", savedZone.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }
  FixedClock(FixedClock const&) = delete;
  FixedClock& operator=(FixedClock const&) = delete;

  // Now is this local date and time (YYYYMMDDhhmmss).
  void setNow(uint64_t dateTime)
  {
    PTime time;
    time.setDateTime(dateTime);
    PTime::SetClockOverride(time.getUTC());
  }

private:
  std::string savedZone;
  bool hadZone = false;
};

using MessengerDatabaseTest = ProfileDatabaseTest;

// The text of the XException that call throws (of any of the family); empty when it throws none.
template <typename Call>
std::string XFailure(Call call)
{
  try {
    call();
  } catch (XException const& e) {
    return e.what();
  }
  return "";
}
