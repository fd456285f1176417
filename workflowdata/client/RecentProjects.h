#pragma once
// RecentProjects: the short list of the projects the member opened last, kept in the member's
// branch of the local database (member~Tormix~VedureraZeraruv~RecentProjects). Each entry holds
// "ProjectID" and "ProjectName" and is named by the time of the opening, its UTC seconds padded
// to ten digits, so that the names sort in the order of the openings. At most three entries
// stay. A short-lived handle made by the window that records or reads, on its thread.
#include "network/CallBacks.h"
#include "objects/model/xcptref.h"
#include "utility/XString.h"

class SmartManager;
class SmartObject;
class SmartPath;

class RecentProjects
{
public:
  static char const* const kProjectID;
  static char const* const kProjectName;
  static char const* const kRecentProjects;
  // The most entries the list keeps.
  static constexpr uint32_t kMaxEntries = 3;

  // Run after every recording, on the recording thread.
  static CallBacks MrecentProjectsChanged;

  RecentProjects(SmartManager& db, char const* member);
  RecentProjects(RecentProjects const& other);
  RecentProjects& operator=(RecentProjects const&) = delete;
  virtual ~RecentProjects();

  // The list object, made when missing.
  xcptref<SmartObject> getRecentProjectsList();
  // Records that the project was opened now: an earlier entry of the same identifier (compared
  // exactly) goes, and the oldest entry goes when the list then holds more than three.
  void recordRecentOpening(char const* projectID, char const* projectName);

private:
  SmartPath getListPath() const;

  SmartManager& db;
  XString member;
};
