#pragma once
// RecentDigitalFiles: the digital files the member opened last, kept in the member's branch of
// the local database (member~Tormix~DigitalFile~RecentDigitalFiles). Each entry holds
// "ContactID", the object name of the contact whose file was opened, and is named by the time of
// the opening, its UTC seconds padded to ten digits, so that the names sort in the order of the
// openings. At most ten entries stay. A short-lived handle made by the window that records, on
// its thread.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>

class Contact;
class SmartManager;
class SmartObject;
class SmartPath;

class RecentDigitalFiles
{
public:
  static char const* const kContactID;
  static char const* const kRecentDigitalFiles;
  // The most entries the list keeps.
  static constexpr uint32_t kMaxEntries = 10;

  RecentDigitalFiles(SmartManager& db, char const* member);
  RecentDigitalFiles(RecentDigitalFiles const&) = delete;
  RecentDigitalFiles& operator=(RecentDigitalFiles const&) = delete;

  // The list object, made when missing.
  xcptref<SmartObject> getRecentDigitalFilesList();
  // Records that the contact's digital file was opened now: an earlier entry of the same contact
  // (compared exactly) goes, and the oldest entries go when the list then holds more than ten.
  // A null contact records nothing.
  void recordRecentOpening(xcptref<Contact> contact);

private:
  SmartPath getListPath() const;

  SmartManager& db;
  XString member;
};
