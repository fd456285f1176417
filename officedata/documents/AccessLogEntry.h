#pragma once
// AccessLogEntry: one entry of a document's access log, as the digital-file store answers it. It
// declares no fields; its values are "Accessor" (the member), "AccessType" (unsigned 8-bit, an
// AccessType), "Date" (unsigned 32-bit UTC seconds) and the locations before and after the
// access, "OriginalLocation" and "PresentLocation" (digital paths with their contact,
// "contact:path"); the log viewer also reads the contacts' names "OriginalContactName" and
// "PresentContactName".
//
// The caller holds read access.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

#include <cstdint>

class PTime;

class AccessLogEntry : public SmartObject
{
  SMART_CLASS(AccessLogEntry, SmartObject)

public:
  // What was done to the document. The store may send numbers this client does not know yet:
  // any 8-bit value is an AccessType.
  enum AccessType : uint8_t
  {
    kAccessAdded = 0,
    kAccessMoved = 1,
    kAccessUpdated = 2,
    kAccessCopied = 3,
    kAccessViewed = 4,
    kAccessShared = 5,
    kAccessRenamed = 6,
    kAccessEditAborted = 7,
    kAccessReadAborted = 8,
    kAccessUpdateAborted = 9,
  };

  static constexpr char const* kAccessor = "Accessor";
  static constexpr char const* kAccessType = "AccessType";
  static constexpr char const* kDate = "Date";
  static constexpr char const* kOriginalLocation = "OriginalLocation";
  static constexpr char const* kPresentLocation = "PresentLocation";
  static constexpr char const* kOriginalContactName = "OriginalContactName";
  static constexpr char const* kPresentContactName = "PresentContactName";

  // Empty when absent.
  XString getAccessor() const;
  // 0 (kAccessAdded) when absent or no number.
  AccessType getAccessType() const;
  // The time of the access; 0 seconds when absent.
  void getDate(PTime& date) const;
  // The stored location split at its first ":": the contact before it, the path after it. A
  // text without ":" is a path without contact; an absent value gives two empty texts.
  void getOriginalLocation(XString& contactID, XString& path) const;
  void getPresentLocation(XString& contactID, XString& path) const;

private:
  void getLocation(char const* name, XString& contactID, XString& path) const;
};
