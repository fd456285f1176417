/*
 * Keeps bundles of task summaries as a tree of named children and derives one flat list from them,
 * keyed by task identifier. An update finds or makes the bundle's node, builds the query and
 * passes both to synchronize, which has the connection fill the bundle and then chooses between a
 * full rebuild and a relink of the names received. Those two paths must agree on which bundle wins
 * for a shared task: rebuildList goes through the bundles in link order, while relinkNamed
 * searches the reverse order and stops at the first hit. The revision getters walk the same tree
 * without adding to it.
 */
#include "workflowdata/client/TaskList.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "objects/services/SmartBundle.h"
#include "objects/services/SyncedBundle.h"
#include "session/VeskserverComm.h"
#include "utility/XString2XStringMap.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/NamedChildren.h"
#include "workflowdata/client/TaskBundle.h"

#include <vector>

SMART_REGISTER_CLASS(TaskList)

namespace {

// The last revision of a bundle.
XString taskBundleRevision(xcptref<SmartObject> const& bundle)
{
  return SyncedBundle::From(bundle)->getLastRevision();
}

} // namespace

bool TaskList::write(char const*, GOODSinOut&)
{
  return true;
}

bool TaskList::updateAssignedBundle(VeskserverComm& comm, XStringList* changed, char const* assignee)
{
  XString const safe = DadavediVuraraAPI::URLsafe(assignee);
  XString query;
  // The test is on the converted text, so a null assignee relies on URLsafe giving an empty string
  // for it.
  if (!safe.isEmpty())
    query << "&assignee=" << safe.getConst();
  // The node does not depend on assignee: updates for two members on one list would synchronise
  // into the same bundle, so a list has to stay with one member. It is made before the request and
  // remains if that throws.
  xcptref<SmartObject> const bundle = getChildWithNameNoFail(kAssignedBundle, TaskBundle::GetType());
  return synchronize(comm, bundle, "getAssignedTaskSummaries", query.getConst(), changed);
}

// Query and node are chosen together. Department "Sales" with group "Editors" sends
// "&department=Sales&group=Editors" and fills Editors below Sales in DepartmentBundles; without a
// department, "&group=Editors" fills Editors directly in GroupBundles.
bool TaskList::updateAvailableBundle(VeskserverComm& comm, char const* department, char const* group,
                                     XStringList* changed)
{
  XString query;
  xcptref<SmartObject> parent;
  if (!department || !*department) {
    parent = getChildWithNameNoFail(kGroupBundles, nullptr);
  } else {
    query << "&department=" << DadavediVuraraAPI::URLsafe(department).getConst();
    xcptref<SmartObject> const departments = getChildWithNameNoFail(kDepartmentBundles, nullptr);
    // Children are added to other objects through modify, whereas those added to this object rely
    // on the write access the caller already holds.
    parent = modify(departments)->getChildWithNameNoFail(department, nullptr);
  }
  // Unlike the assignee, the group parameter is sent even when it is empty.
  query << "&group=" << DadavediVuraraAPI::URLsafe(group).getConst();
  xcptref<SmartObject> const bundle = modify(parent)->getChildWithNameNoFail(group ? group : "", TaskBundle::GetType());
  return synchronize(comm, bundle, "getAvailableTaskSummaries", query.getConst(), changed);
}

bool TaskList::synchronize(VeskserverComm& comm, xcptref<SmartObject> const& bundle, char const* function,
                           char const* query, XStringList* changed)
{
  // The caller may pass one list through several updates, so its length beforehand marks where
  // this bundle's names begin. With 2 names already there and 3 appended, known is 2 and indexes 2
  // to 4 are relinked.
  uint32_t const known = changed ? changed->getLength() : 0;
  bool const result = comm.synchronizeBundle(SyncedBundle::From(bundle), function, query, changed);
  // A whole reload gives no names to go by, and neither do revisions when changed is null, so both
  // need the full rebuild. Revisions that append no name leave the list alone.
  if (!result || !changed)
    rebuildList();
  else if (changed->getLength() > known)
    relinkNamed(*changed, known);
  return result;
}

namespace {

// The child of parent under name, read as a name, not as a path.
xcptref<SmartObject> childNamed(xcptref<SmartObject> const& parent, char const* name)
{
  SmartIterator const found = parent->getIterTo(name);
  return found.isNull() ? xcptref<SmartObject>() : found.get(nullptr);
}

} // namespace

// Must stay the exact mirror of the order in rebuildList. With office-wide groups A and B and a
// group X in one department, the result is assigned, B, A, X. Branches not made yet are skipped,
// not created.
std::vector<xcptref<SmartObject>> TaskList::bundlesLastFirst() const
{
  std::vector<xcptref<SmartObject>> bundles;
  if (xcptref<SmartObject> const assigned = getChildWithName(kAssignedBundle); !assigned.isNull())
    bundles.push_back(assigned);
  if (xcptref<SmartObject> const groups = getChildWithName(kGroupBundles); !groups.isNull()) {
    for (SmartIterator it = groups->getIterToLastAbstractChild(); !it.isNull();)
      bundles.push_back(it.back(nullptr));
  }
  if (xcptref<SmartObject> const departments = getChildWithName(kDepartmentBundles); !departments.isNull()) {
    for (SmartIterator it = departments->getIterToLastAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const department = it.back(nullptr);
      for (SmartIterator groupBundles = department->getIterToLastAbstractChild(); !groupBundles.isNull();)
        bundles.push_back(groupBundles.back(nullptr));
    }
  }
  return bundles;
}

void TaskList::relinkNamed(XStringList const& names, uint32_t from)
{
  xcptref<SmartObject> const list = getChildWithName(kList);
  // A list never made holds none of the bundles' other summaries either.
  if (list.isNull()) {
    rebuildList();
    return;
  }
  std::vector<xcptref<SmartObject>> const bundles = bundlesLastFirst();
  // getNext moves the iterator on, so the continue below cannot stall the loop.
  for (MeatIter it = names.getIter(from); !it.isNull();) {
    char const* const name = names.getNext(it);
    // The summary of the bundle linked last that holds the name, as rebuildList would link it.
    xcptref<SmartObject> wanted;
    // The first hit ends the search. A task in both the assigned bundle and a group's takes the
    // assigned summary; once it leaves the assigned bundle, the search falls through to the
    // group's, and the entry is relinked instead of lost.
    for (size_t b = 0; b < bundles.size() && wanted.isNull(); ++b)
      if (xcptref<SmartObject> const children = bundles[b]->getChildWithName(SmartBundle::kBundledChildren))
        wanted = childNamed(children, name);
    xcptref<SmartObject> const linked = childNamed(list, name);
    // Equal also covers both being null, a name that is neither in a bundle nor in the list.
    // Leaving here keeps the list from being opened for writing when the link is already right.
    if (linked == wanted)
      continue;
    xcptref<SmartObject>::WriteAccess const writing(list);
    // Deletes until nothing is left under the name, so that the add below leaves a single entry.
    // When wanted is null, the task is in no bundle any more and the entry just goes.
    while (writing->deleteChild(name)) {
    }
    if (!wanted.isNull())
      writing->addChild(name, wanted);
  }
}

void TaskList::rebuildList()
{
  NamedChildren wanted;
  // Shared with wanted by all the collecting calls below, so that a task met again in a later
  // bundle still ends up with one entry. The order of the three blocks therefore decides which
  // summary is shown, and a change to it must be made in bundlesLastFirst too.
  std::unordered_map<std::string, size_t> position;
  if (xcptref<SmartObject> const departments = getChildWithName(kDepartmentBundles); !departments.isNull()) {
    for (SmartIterator it = departments->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const department = it.next(nullptr);
      for (SmartIterator bundles = department->getIterToFirstAbstractChild(); !bundles.isNull();)
        CollectBundledChildren(wanted, position, bundles.next(nullptr));
    }
  }
  if (xcptref<SmartObject> const groups = getChildWithName(kGroupBundles); !groups.isNull()) {
    for (SmartIterator it = groups->getIterToFirstAbstractChild(); !it.isNull();)
      CollectBundledChildren(wanted, position, it.next(nullptr));
  }
  if (xcptref<SmartObject> const assigned = getChildWithName(kAssignedBundle); !assigned.isNull())
    CollectBundledChildren(wanted, position, assigned);
  // Only the entries that differ change: an update of a few summaries rewrites a few entries.
  SyncNamedChildren(getChildWithNameNoFail(kList, nullptr), wanted, [](xcptref<SmartObject> const&) { return true; });
}

xcptref<SmartObject> TaskList::getLastRevisions() const
{
  xcptref<SmartObject> const revisions(new SmartObject());
  xcptref<SmartObject>::WriteAccess const writing(revisions);
  if (xcptref<SmartObject> const departments = getChildWithName(kDepartmentBundles); !departments.isNull()) {
    // Made as soon as the branch exists, so a department without bundles still appears in the
    // result as an empty child.
    xcptref<SmartObject> const out = writing->getChildWithNameNoFail(kDepartmentBundles, nullptr);
    for (SmartIterator it = departments->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const department = it.next(&name);
      xcptref<SmartObject> const outDepartment = modify(out)->getChildWithNameNoFail(name.getConst(), nullptr);
      xcptref<SmartObject>::WriteAccess const writingDepartment(outDepartment);
      for (SmartIterator bundles = department->getIterToFirstAbstractChild(); !bundles.isNull();) {
        XString group;
        xcptref<SmartObject> const bundle = bundles.next(&group);
        writingDepartment->setValue(group.getConst(), taskBundleRevision(bundle).getConst());
      }
    }
  }
  if (xcptref<SmartObject> const groups = getChildWithName(kGroupBundles); !groups.isNull()) {
    xcptref<SmartObject> const out = writing->getChildWithNameNoFail(kGroupBundles, nullptr);
    xcptref<SmartObject>::WriteAccess const writingGroups(out);
    for (SmartIterator it = groups->getIterToFirstAbstractChild(); !it.isNull();) {
      XString group;
      xcptref<SmartObject> const bundle = it.next(&group);
      writingGroups->setValue(group.getConst(), taskBundleRevision(bundle).getConst());
    }
  }
  if (xcptref<SmartObject> const assigned = getChildWithName(kAssignedBundle); !assigned.isNull())
    writing->setValue(kAssignedBundle, taskBundleRevision(assigned).getConst());
  return revisions;
}

// Walks the tree as the object form does, and a new kind of bundle has to be added to both. Here a
// department without bundles leaves no trace, since keys are set for bundles alone.
void TaskList::getLastRevisions(XString2XStringMap& revisions) const
{
  // Without this, a reused map would keep the keys of bundles that are gone.
  revisions.removeAll();
  if (xcptref<SmartObject> const departments = getChildWithName(kDepartmentBundles); !departments.isNull()) {
    for (SmartIterator it = departments->getIterToFirstAbstractChild(); !it.isNull();) {
      XString name;
      xcptref<SmartObject> const department = it.next(&name);
      for (SmartIterator bundles = department->getIterToFirstAbstractChild(); !bundles.isNull();) {
        XString group;
        xcptref<SmartObject> const bundle = bundles.next(&group);
        SmartPath const path(kDepartmentBundles, name.getConst(), group.getConst());
        revisions.setAt(path.getConst(), taskBundleRevision(bundle).getConst());
      }
    }
  }
  if (xcptref<SmartObject> const groups = getChildWithName(kGroupBundles); !groups.isNull()) {
    for (SmartIterator it = groups->getIterToFirstAbstractChild(); !it.isNull();) {
      XString group;
      xcptref<SmartObject> const bundle = it.next(&group);
      SmartPath const path(kGroupBundles, group.getConst());
      revisions.setAt(path.getConst(), taskBundleRevision(bundle).getConst());
    }
  }
  if (xcptref<SmartObject> const assigned = getChildWithName(kAssignedBundle); !assigned.isNull())
    revisions.setAt(kAssignedBundle, taskBundleRevision(assigned).getConst());
}

void TaskList::removeAllBundles()
{
  // The children move to a temporary parent first, so this object is empty and usable before their
  // removal is finished. "List" moves along with the bundles, which leaves no links here to
  // summaries being removed; the next update makes new nodes under the same names.
  xcptref<SmartObject> heir(new SmartObject());
  bequeathChildren(heir);
  SmartHammer::ShatterInstantly(heir);
}
