#pragma once
// TaskList: the task bundles one view needs, and "List", every summary of them linked again
// under its task identifier, for the windows.
//
//   AssignedBundle     the tasks assigned to the member (a TaskBundle)
//   GroupBundles       one TaskBundle per office-wide group, named by the group
//   DepartmentBundles  one plain child per department, holding a TaskBundle per group
//   List               derived: rebuilt whenever an update reloaded a bundle whole, and
//                      brought up to date by name for the summaries an update names; never
//                      written otherwise
//
// Group and department names stand in the children's names as given; the requests carry them
// made URL-safe. A task in two bundles has one entry in "List": the one of the bundle linked
// last (the assigned bundle is linked last of all).
//
// No lock of its own: the caller holds write access to the list for a whole update.
#include "objects/model/SmartObject.h"
#include "utility/XString.h"

#include <cstdint>
#include <vector>

class VeskserverComm;
class XString2XStringMap;
class XStringList;

class TaskList : public SmartObject
{
  SMART_CLASS(TaskList, SmartObject)

public:
  static constexpr char const* kAssignedBundle = "AssignedBundle";
  static constexpr char const* kGroupBundles = "GroupBundles";
  static constexpr char const* kDepartmentBundles = "DepartmentBundles";
  static constexpr char const* kList = "List";

  // Brings "AssignedBundle" up to date from "getAssignedTaskSummaries"; assignee (null or empty:
  // the member of comm) is sent as "&assignee=". The result is synchronizeBundle's: true when
  // the centre sent revisions (their names appended to changed, which may be null), false when
  // it sent the whole bundle. A failed request throws and leaves "List" as it was.
  bool updateAssignedBundle(VeskserverComm& comm, XStringList* changed, char const* assignee);
  // The same for the bundle of group from "getAvailableTaskSummaries": the group of department,
  // or an office-wide group when department is null or empty.
  bool updateAvailableBundle(VeskserverComm& comm, char const* department, char const* group,
                             XStringList* changed);

  // A new object linked nowhere with the last revision of every bundle as text values:
  // DepartmentBundles~department~group, GroupBundles~group and AssignedBundle.
  xcptref<SmartObject> getLastRevisions() const;
  // The same as a map keyed by the bundles' paths ("DepartmentBundles~dept~group",
  // "GroupBundles~group", "AssignedBundle"); revisions is emptied first.
  void getLastRevisions(XString2XStringMap& revisions) const;
  // Empties the list at once; the branch it held is removed in the background.
  void removeAllBundles();

protected:
  // Links every summary of every bundle under "List": the departments' bundles, the groups'
  // bundles, then the assigned bundle, each in name order.
  void rebuildList();

private:
  // The bundles, the one linked last in "List" first: the assigned bundle, the groups' bundles
  // and the departments' bundles, each in reverse name order.
  std::vector<xcptref<SmartObject>> bundlesLastFirst() const;
  // Brings the entries of "List" of names from index from on to what rebuildList would make of
  // them, touching no other entry; a missing "List" is rebuilt whole.
  void relinkNamed(XStringList const& names, uint32_t from);
  // Synchronises bundle and brings "List" up to date as the update operations do.
  bool synchronize(VeskserverComm& comm, xcptref<SmartObject> const& bundle, char const* function,
                   char const* query, XStringList* changed);
};
