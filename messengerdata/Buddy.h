#pragma once
// One entry of a member's buddy list: another member whose presence this member sees. The list
// is E~Messenger~Buddies below the member's profile entity, a 64-bit value object whose value is
// the time (a date-time number) of the last update from the server and whose children are the
// entries, each named by the buddy's member name. An entry holds two rights, a removal mark and
// the time of its last change, and refers to the buddy's presence record (BuddyStatus).
//
// The caller holds read access to the entry for the const operations and write access for the
// others.
#include "messengerdata/BuddyStatus.h"
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

#include <cstdint>

class PTime;
class SmartManager;
class SmartPath;
class XStringList;

class Buddy : public SmartObject
{
  SMART_CLASS_MEMBERS(Buddy, SmartObject)

public:
  static char const* const kBuddies;
  static char const* const kCanChangeBuddysStatus;
  static char const* const kCanChangeMyStatus;
  static char const* const kDeleted;
  static char const* const kLastModified;
  static char const* const kStatus;

  // The member's messenger options path with "Buddies" in place of "Options".
  static void GetBuddyListPath(char const* member, SmartPath& path);
  // The member's buddy list, made (with the messenger node) on first use; null, and nothing
  // made, for a member without a profile entity.
  static xcptref<SmartObject> GetBuddyList(SmartManager& db, char const* member);
  // The list's own value; 0 when there is no list (none is made).
  static uint64_t GetBuddyListModifiedDate(SmartManager& db, char const* member);
  // The entry of exactly that name; null when there is no list or no such entry. Makes nothing.
  static xcptref<SmartObject> GetBuddy(SmartManager& db, char const* member, char const* buddy);
  // The entry's right; false without an entry.
  static bool CanChangeBuddysStatus(SmartManager& db, char const* member, char const* buddy);
  // Only with an entry, never with oneself, and only while the buddy is available.
  static bool CanChatWith(SmartManager& db, char const* member, char const* buddy);
  // Every one of them, in order; true for an empty list.
  static bool CanChatWith(SmartManager& db, char const* member, XStringList const& buddies);

  // Both rights, not marked for removal, changed now, without (or with) a presence record.
  Buddy();
  explicit Buddy(xcptref<SmartObject> status);
  explicit Buddy(class_descriptor& descriptor);
  // A stored entry being loaded: no record, the other fields from storage.
  Buddy(object_handle* handle, class_descriptor& descriptor, size_t n);

  bool canChangeBuddysStatus() const { return canChangeBuddysStatusFlag; }
  // Stores and touches only when the value differs.
  void canChangeBuddysStatus(bool value);
  bool canChangeMyStatus() const { return canChangeMyStatusFlag; }
  void toggleCanChangeMyStatus();
  // Always touches.
  void markForRemoval(bool value);
  // "LastModified" = now.
  void touch();
  uint64_t getLastModified() const { return lastModified; }

  // The presence record; these two change the reference only and do not touch. A record of
  // another class than BuddyStatus is refused with XException.
  void setStatus(xcptref<SmartObject> status);
  void unlinkStatus();
  xcptref<BuddyStatus> getStatusRecord() const { return statusRecord; }

  // Without a record: kNotConnected, and empty texts.
  BuddyStatus::Status getStatus() const;
  XString getStatusString() const;
  XString getDescription() const;
  // These read through the record (the null-reference error without one).
  // The return time into time when there is one; false (time untouched) otherwise.
  bool getETA(PTime& time) const;
  int32_t getWorkPhoneExt() const;
  // The format with "#FirstName#", "#LastName#", "#LastInitial#", "#VeskmemberName#" and
  // "#NickName#" filled in (the last two with the entry's own name); a result shorter than
  // three characters gives the entry's name.
  XString getFullName(char const* format) const;
  // The record's full name; empty without a record.
  XString getFullName(bool lastNameFirst) const;
  // dateTime <= "LastModified", else whether the record changed since then.
  bool hasChangedSince(uint64_t dateTime) const;

private:
  bool canChangeBuddysStatusFlag = true;
  bool canChangeMyStatusFlag = true;
  bool deleted = false;
  uint64_t lastModified = 0;
  xcptref<BuddyStatus> statusRecord;
};
