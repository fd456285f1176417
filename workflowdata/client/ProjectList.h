#pragma once
// ProjectList: the member's bundles of project summaries, one per department and status, and
// two views rebuilt from them:
//
//   DepartmentBundles  one plain child per department, holding a ProjectBundle per status
//   ProjectsByID       derived: every summary linked again under its project identifier (one
//                      entry each; of a project in two bundles, the one linked last)
//   Tree               derived: the summaries without a loaded parent project (or whose parent
//                      chain loops back to them); every other summary is linked under its
//                      parent project's summary
//
// Department and status names stand in the children's names as given; the requests carry them
// made URL-safe. No lock of its own: the inbox calls it under its mutex, with write access.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

class VeskserverComm;
class XStringList;

class ProjectList : public SmartObject
{
  SMART_CLASS(ProjectList, SmartObject)

public:
  static constexpr char const* kDepartmentBundles = "DepartmentBundles";
  static constexpr char const* kProjectsByID = "ProjectsByID";
  static constexpr char const* kTree = "Tree";

  // Brings the bundle of department and status up to date from the workflow centre's
  // "getProjectSummaries" (comm is any session of the member; the query names the centre). The
  // result is synchronizeBundle's: true when the centre sent revisions (their names appended to
  // changed, which may be null), false when it sent the whole bundle. A failed request throws
  // and leaves the views as they were.
  bool updateProjectBundle(VeskserverComm& comm, char const* department, char const* status,
                           XStringList* changed);
  // Removes the bundle of department and status, appending the names of its summaries to
  // removed (may be null), and rebuilds the views; false when there is no such bundle.
  bool removeProjectBundle(char const* department, char const* status, XStringList* removed);
  // Empties the list at once; the branch it held is removed in the background.
  void removeAllBundles();
  bool hasProjectBundle(char const* department, char const* status) const;
  // The parent project of the indexed project projectID, in decimal; empty when it has none or
  // is not indexed.
  XString getProjectsParentID(char const* projectID) const;

protected:
  // Rebuilds "ProjectsByID" and "Tree" from the bundles.
  void rebuildTree();
};
