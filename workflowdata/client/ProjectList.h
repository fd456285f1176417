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
// made URL-safe. No lock of its own: the inbox reads and changes it under its mutex, with write access.
#include "objects/model/SmartObject.h"
#include "session/VeskserverComm.h"
#include "utility/XString.h"

#include <functional>

class SyncedBundle;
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
  // and leaves the views as they were. The list is read and changed only inside guard, which
  // runs its argument under the lock of the list's readers; no request is made inside it, nor
  // with the list's own access held.
  static bool UpdateProjectBundle(
    xcptref<ProjectList> const& list, VeskserverComm& comm, char const* department, char const* status,
    XStringList* changed, VeskserverComm::ReaderGuard const& guard = [](std::function<void()> const& run) { run(); });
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
  // Runs run on the bundle of department and status (made when missing), then rebuilds the
  // views when run says it changed the bundle.
  void runOnProjectBundle(char const* department, char const* status,
                          std::function<bool(xcptref<SyncedBundle> const&)> const& run);
  // Rebuilds "ProjectsByID" and "Tree" from the bundles.
  void rebuildTree();
};
