#include "workflowdata/client/ProjectList.h"

#include "objects/model/GOODSinOut.h"
#include "objects/model/SmartHammer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"
#include "objects/model/SmartTransaction.h"
#include "objects/services/SmartBundle.h"
#include "objects/services/SyncedBundle.h"
#include "session/VeskserverComm.h"
#include "utility/XStringList.h"
#include "workflowdata/client/DadavediVuraraAPI.h"
#include "workflowdata/client/NamedChildren.h"
#include "workflowdata/client/ProjectBundle.h"
#include "workflowdata/model/ProjectSummary.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

SMART_REGISTER_CLASS(ProjectList)

namespace {

// The parent project of a summary in decimal; empty when it has none.
XString parentProjectOf(xcptref<SmartObject> const& summary)
{
  if (summary.isNull() || !summary->isDerivedFrom(ProjectSummary::GetType()))
    return XString();
  xcptref<ProjectSummary> const project(summary);
  if (!project->hasParentProject())
    return XString();
  return XString(project->getParentProjectID(), false);
}

// Whether following the parents from name through parents comes back to name.
bool parentChainLoops(std::string const& name, std::unordered_map<std::string, std::string> const& parents)
{
  std::string at = name;
  for (size_t steps = 0; steps <= parents.size(); ++steps) {
    auto const found = parents.find(at);
    if (found == parents.end() || found->second.empty())
      return false;
    at = found->second;
    if (at == name)
      return true;
  }
  // A loop further up that does not pass through name.
  return false;
}

} // namespace

bool ProjectList::write(char const*, GOODSinOut&)
{
  return true;
}

bool ProjectList::UpdateProjectBundle(xcptref<ProjectList> const& list, VeskserverComm& comm, char const* department,
                                      char const* status, XStringList* changed, VeskserverComm::ReaderGuard const& guard)
{
  XString query("&vendor=Tormix&expert=DadavediVurara&department=");
  query << DadavediVuraraAPI::URLsafe(department).getConst() << "&prjStatus=" << DadavediVuraraAPI::URLsafe(status).getConst();
  VeskserverComm::BundleGuard const bundleGuard = [&](auto const& run) {
    guard([&] {
      SmartTransaction merging(comm.getDB());
      modify(list)->runOnProjectBundle(department, status, run);
    });
  };
  return comm.synchronizeBundle(bundleGuard, "getProjectSummaries", query.getConst(), changed);
}

void ProjectList::runOnProjectBundle(char const* department, char const* status,
                                     std::function<bool(xcptref<SyncedBundle> const&)> const& run)
{
  xcptref<SmartObject> const departments = getChildWithNameNoFail(kDepartmentBundles, nullptr);
  xcptref<SmartObject> const node = modify(departments)->getChildWithNameNoFail(department ? department : "", nullptr);
  xcptref<SmartObject> const bundle =
    modify(node)->getChildWithNameNoFail(status ? status : "", ProjectBundle::GetType());
  // The views follow every merge in the same hold, so that no reader sees them behind the bundles.
  if (run(SyncedBundle::From(bundle)))
    rebuildTree();
}

bool ProjectList::removeProjectBundle(char const* department, char const* status, XStringList* removed)
{
  if (!hasProjectBundle(department, status))
    return false;
  SmartPath const path(kDepartmentBundles, department, status);
  xcptref<SmartObject> const bundle = getChildWithName(path.getConst());
  if (removed)
    SyncedBundle::From(bundle)->getBundledChildNames(*removed);
  modify(bundle)->shatter();
  deleteBranch(path.getConst());
  rebuildTree();
  return true;
}

void ProjectList::removeAllBundles()
{
  xcptref<SmartObject> heir(new SmartObject());
  bequeathChildren(heir);
  SmartHammer::ShatterInstantly(heir);
}

bool ProjectList::hasProjectBundle(char const* department, char const* status) const
{
  xcptref<SmartObject> const departments = getChildWithName(kDepartmentBundles);
  if (departments.isNull() || !department || !status)
    return false;
  // Single names, so that a name holding the path separator is looked for as it stands.
  xcptref<SmartObject> node;
  for (SmartIterator it = departments->getIterToFirstAbstractChild(); !it.isNull() && node.isNull();) {
    XString name;
    xcptref<SmartObject> const child = it.next(&name);
    if (name == department)
      node = child;
  }
  if (node.isNull())
    return false;
  for (SmartIterator it = node->getIterToFirstAbstractChild(); !it.isNull();) {
    XString name;
    it.next(&name);
    if (name == status)
      return true;
  }
  return false;
}

XString ProjectList::getProjectsParentID(char const* projectID) const
{
  xcptref<SmartObject> const index = getChildWithName(kProjectsByID);
  if (index.isNull() || !projectID || !*projectID)
    return XString();
  return parentProjectOf(index->getChildWithName(projectID));
}

void ProjectList::rebuildTree()
{
  // The index: one entry per project, the one linked last standing.
  NamedChildren summaries;
  std::unordered_map<std::string, size_t> position;
  if (xcptref<SmartObject> const departments = getChildWithName(kDepartmentBundles); !departments.isNull()) {
    for (SmartIterator it = departments->getIterToFirstAbstractChild(); !it.isNull();) {
      xcptref<SmartObject> const department = it.next(nullptr);
      for (SmartIterator bundles = department->getIterToFirstAbstractChild(); !bundles.isNull();)
        CollectBundledChildren(summaries, position, bundles.next(nullptr));
    }
  }
  auto const anyChild = [](xcptref<SmartObject> const&) { return true; };
  SyncNamedChildren(getChildWithNameNoFail(kProjectsByID, nullptr), summaries, anyChild);

  // The tree: the summaries without a loaded parent at the top, every other one under its
  // parent's summary. Only links that differ from a former rebuild change, so that a project that
  // changed its parent or left the list is not shown twice and an unchanged tree is not rewritten.
  std::unordered_map<std::string, std::string> parents;
  for (auto const& [name, summary] : summaries)
    parents.emplace(name.getConst(), parentProjectOf(summary).getConst());
  NamedChildren top;
  std::vector<NamedChildren> below(summaries.size());
  for (auto const& [name, summary] : summaries) {
    std::string const& parentName = parents[name.getConst()];
    if (!parentName.empty() && parents.count(parentName) > 0 && !parentChainLoops(name.getConst(), parents))
      below[position[parentName]].emplace_back(name, summary);
    else
      top.emplace_back(name, summary);
  }
  xcptref<SmartObject> const tree = getChildWithNameNoFail(kTree, nullptr);
  for (XString const& name : SyncNamedChildren(tree, top, anyChild))
    tree->becomeParentOf(name.getConst());
  auto const isSummary = [](xcptref<SmartObject> const& child) {
    return child->isDerivedFrom(ProjectSummary::GetType());
  };
  for (size_t i = 0; i < summaries.size(); ++i) {
    xcptref<SmartObject> const& parent = summaries[i].second;
    if (below[i].empty() && parent->getNumChildrenOfType(ProjectSummary::GetType()) == 0)
      continue;
    for (XString const& name : SyncNamedChildren(parent, below[i], isSummary))
      parent->becomeParentOf(name.getConst());
  }
}
