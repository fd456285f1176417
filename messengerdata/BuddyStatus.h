#pragma once
// The messenger's presence record: a status (available, away, at lunch ...), a free comment, an
// expected return time, and the member's names and work phone extension, which are references
// to the values in the member's profile (E~Personal~FirstName, E~Personal~LastName,
// E~Occupational~Phone~Ext) and so always read as the profile has them.
//
// A member's own record is E~Messenger~Status, made on first use; a buddy's record, as a member
// sees it, is the one that the buddy's entry in the member's buddy list refers to. Every
// effective change sets "LastModified" (a date-time number YYYYMMDDhhmmss), by which buddy
// updates find what changed. The return time "ETA" is in UTC seconds, 0 for none.
//
// The caller holds read access to the record for the const operations and write access for the
// others.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"
#include "utility/PTime.h"
#include "utility/XString.h"

#include <cstdint>

class SmartManager;

class BuddyStatus : public SmartObject
{
  SMART_CLASS_MEMBERS(BuddyStatus, SmartObject)

public:
  enum Status : uint8_t
  {
    kOnline = 0,
    kNotConnected = 1,
    kDoNotDisturb = 2,
    kAppointment = 3,
    kAtLunch = 4,
    kMeeting = 5,
    kOutSick = 6,
    kVacation = 7
  };

  static char const* const kDescription;
  static char const* const kETA;
  static char const* const kFirstName;
  static char const* const kLastModified;
  static char const* const kLastName;
  static char const* const kStatus;
  static char const* const kWorkPhoneExt;

  // The member's own record, made and linked to the profile on first use; null (and nothing
  // made) for a member without a profile entity.
  static xcptref<SmartObject> GetFor(SmartManager& db, char const* member);
  // Through GetFor: a member without a profile entity throws the null-reference error.
  static Status GetStatus(SmartManager& db, char const* member);
  // Sets the member's own status; going away (kNotConnected) also sets the return time to the
  // next business morning, 8:00 local time (seconds as now), skipping Saturday and Sunday.
  static void SetStatus(SmartManager& db, char const* member, Status status);
  // The record of the buddy's entry in the member's buddy list; null when there is no list, no
  // entry or no record. Makes nothing.
  static xcptref<SmartObject> GetBuddysStatus(SmartManager& db, char const* member,
                                              char const* buddy);
  // "Available", "Away", ... ; "Unknown" outside the enumeration.
  static XString GetStatusString(Status status);

  // A new record: away, no comment, no return time, nothing linked, changed now.
  BuddyStatus();
  explicit BuddyStatus(class_descriptor& descriptor);
  // A stored record being loaded: nothing linked, the other fields from storage.
  BuddyStatus(object_handle* handle, class_descriptor& descriptor, size_t n);

  Status getStatus() const { return Status(status); }
  bool hasStatus(Status value) const { return status == value; }
  // Stores and touches only when the value differs.
  void setStatus(Status value);
  XString getStatusString() const;

  // Empty when none is stored.
  XString getDescription() const;
  // The stored comment equals text exactly; no comment equals a null or empty text.
  bool hasDescription(char const* text) const;
  // Stores and touches unless hasDescription(text).
  void setDescription(char const* text);

  PTime getETA() const;
  bool hasETA() const { return eta != 0; }
  // Stores and touches only when the instant differs.
  void setETA(PTime const& time);
  // No return time; does not touch.
  void clearETA() { eta = 0; }

  // The linked profile values; empty texts, and -1 for the extension, when not linked.
  XString getFirstName() const;
  XString getLastName() const;
  int32_t getWorkPhoneExt() const;
  bool hasWorkPhoneExt() const { return !workPhoneExt.isNull(); }
  // "Last, First" or "First Last" of the linked names; a name that is not linked is left out
  // with its separator.
  XString getFullName(bool lastNameFirst) const;

  // dateTime <= "LastModified".
  bool hasChangedSince(uint64_t dateTime) const { return dateTime <= lastModified; }
  uint64_t getLastModified() const { return lastModified; }
  // 0 when the status, the return time and the comment are all equal; 1 otherwise.
  int compareStatus(BuddyStatus const& other) const;
  // Takes the other's comment, return time and status, then touches (the caller holds read
  // access to other).
  using SmartObject::copyFrom;
  void copyFrom(BuddyStatus const& other);
  // copyFrom(*this) on the own record of the member (a text) under write access.
  void copyToMember(SmartManager& db, void const* member) const;

  // The status, the comment and the return time as a request gives them: a status number from
  // 0 to 7; a return time of fourteen digits (local YYYYMMDDhhmmss) or a number of UTC seconds.
  // False, and nothing changed, for a null status; throws XException, and changes nothing, for
  // a status or a return time of another form.
  bool initializeFrom(char const* statusText, char const* description, char const* etaText);

  // Links the names and the extension to the member's profile values (null for those that are
  // missing), then touches.
  void linkProfileData(SmartManager& db, char const* member);
  // Does not touch.
  void unlinkProfileData();
  // "LastModified" = now.
  void touch();

  // "&Status=n", then "&Description=" and the URL-safe comment when one is stored, "&ETA=" and
  // the seconds when set, "&WorkPhoneExt=" and the extension when linked.
  void appendAsURLattributes(XString& request) const;

private:
  SmartString description;
  uint64_t eta = 0;
  xcptref<SmartObject> firstName;
  uint64_t lastModified = 0;
  xcptref<SmartObject> lastName;
  uint8_t status = kNotConnected;
  xcptref<SmartObject> workPhoneExt;
};
