#pragma once
// BinderManager: the one place that knows the binder's branch of the local database, "VAZerazav"
// under the member's profile entity (the member of MemberProfile::GetMemberName(db, true)). It
// holds one value per option, named by the option's key, with the default given by the reader,
// and the branch "Organizers" of folder configurations: one text value per organizer of the
// service, named by the organizer, holding the "in" folder, one line feed and the "out" folder.
// It also holds the names with which the binder's requests address the service.
//
// Nothing is cached; the database session does its own locking.
#include "objects/model/xcptref.h"
#include "utility/XString.h"

#include <cstdint>

class SmartManager;
class SmartObject;
class SmartPath;

class BinderManager
{
public:
  static char const* const kName;
  static char const* const kOrganizers;

  // Option keys.
  static char const* const kInFolderPath;
  static char const* const kOutFolderPath;
  // The organizers the service offers, separated by "\n", as last fetched.
  static char const* const kOrganizerList;
  // Seconds between two looks at the "in" folders.
  static char const* const kCheckDirInterval;
  static char const* const kAutoRotatePages;
  static char const* const kFilterBlankPages;
  // The key text itself begins with "k".
  static char const* const kScanFromThisWorkstation;

  // The service's server system and vendor of every binder request.
  static char const* const kServerSystem;
  static char const* const kVendor;
  static uint32_t const kIntervalDefault;
  static char const* const kImageExtension;

  BinderManager() = delete;

  // Stores the configuration of organizer, making "VAZerazav" and "Organizers" when missing and
  // overwriting one of that name; nothing when the member has no profile entity.
  static void AddOrganizer(SmartManager& db, char const* organizer, char const* inFolder, char const* outFolder);
  // The same, only when "Organizers" exists.
  static void ModifyOrganizer(SmartManager& db, char const* organizer, char const* inFolder, char const* outFolder);
  // Removes the configuration of that name, if any.
  static void DeleteOrganizer(SmartManager& db, char const* organizer);
  // "Organizers"; null when it does not exist.
  static xcptref<SmartObject> GetOrganizers(SmartManager& db);
  // The folders of a configuration's text: the "in" folder before its first line feed, the "out"
  // folder after it; both empty (and false) without a line feed.
  static bool SplitConfiguration(char const* configuration, XString& inFolder, XString& outFolder);
  // The same for the stored configuration of one organizer (read access held); false when it is
  // null or has no value that reads as text.
  static bool FoldersOf(xcptref<SmartObject> const& organizer, XString& inFolder, XString& outFolder);

  // The option's text; empty when it is not stored.
  static XString GetOption(SmartManager& db, char const* key);
  // The option as an unsigned 32-bit number (a text converted as typed values convert it);
  // defaultValue when it is not stored.
  static uint32_t GetUint32Option(SmartManager& db, char const* key, uint32_t defaultValue);
  // Store the option as a text or a number, making the missing branches.
  static void SetOption(SmartManager& db, char const* key, char const* value);
  static void SetOption(SmartManager& db, char const* key, uint32_t value);

private:
  // The member's profile entity, then "VAZerazav", then branch when given.
  static SmartPath PathTo(SmartManager& db, char const* branch);
  // The text of a folder configuration.
  static XString ConfigurationOf(char const* inFolder, char const* outFolder);
};
