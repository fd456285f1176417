/*
 * Turns a graph template into a graph of statuses and collects the drill-down graphs below it.
 * getPerformanceGraph works on a deep clone and has setGraphValue swap each key there for a status
 * from the data. getSubGraphs gathers the drill-down graphs and records their titles, which
 * getDrillDownTitle looks up later, so that call gives nothing until getSubGraphs has run.
 */
#include "composerdata/MetaGraph.h"

#include "composerdata/Overseer.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartPath.h"

#include <cstdint>

SMART_REGISTER_CLASS(MetaGraph)

namespace {

constexpr uint32_t kDrillDownBuckets = 127;

// The path of a core segment below its node.
XString corePathOf(char const* segment)
{
  XString path(PerformanceGraph::kCore);
  path << SmartPath::GetSeparator() << segment;
  return path;
}

} // namespace

bool MetaGraph::write(char const*, GOODSinOut&)
{
  return true;
}

// Takes title by value, so replacing the token leaves the stored title alone. With "~" as
// separator, "Review~Planning" gives "Planning"; the name goes in before the cut, so a separator
// inside it counts too.
XString MetaGraph::DisplayTitle(XString title, XString const& name)
{
  if (!name.isEmpty())
    Overseer::ReplaceMagicTokens(title, name, "");
  SmartPath last;
  SmartPath(title.getConst()).getLastBranch(last);
  return XString(last.getConst());
}

XString MetaGraph::getTitle(XString name) const
{
  return DisplayTitle(getXString(kTitle), name);
}

XString MetaGraph::getDrillDownTitle(char const* node, char const* segment) const
{
  if (!drillDownTitles)
    return XString();
  XString key(node);
  key << (segment ? segment : "");
  return XString(drillDownTitles->lookup(key));
}

XString MetaGraph::addDrillDownGraph(xcptref<SmartObject> target, xcptref<SmartObject> node, XString name) const
{
  xcptref<SmartObject> const drillDown = node->getChildWithName(kDrillDown);
  if (!drillDown)
    return XString();
  XString const title = DisplayTitle(drillDown->getXString(kTitle), name);
  modify(target)->addChild(title, drillDown);
  return title;
}

xcptref<SmartObject> MetaGraph::getSubGraphs(XString name)
{
  xcptref<SmartObject> const result(new SmartObject());
  xcptref<SmartObject> const primary = getChildWithName(kPrimary);
  SmartIterator it = primary->getIterToFirstAbstractChild();
  // Made once and then kept, so titles found by an earlier call remain until they are set again.
  if (!drillDownTitles)
    drillDownTitles = std::make_unique<XString2XStringMap>(kDrillDownBuckets);
  while (!it.isNull()) {
    XString nodeKey;
    xcptref<SmartObject> const node = it.next(&nodeKey);
    // Only the node part of a key is put in upper case; the segment is appended as it is, and
    // getDrillDownTitle builds its key without changing case.
    nodeKey.toUpper();
    XString const title = addDrillDownGraph(result, node, name);
    // An empty title means the node has no drill-down graph, so nothing is recorded for it.
    if (!title.isEmpty())
      drillDownTitles->setAt(nodeKey, title);
    xcptref<SmartObject> const core = node->getChildWithName(kCore);
    if (!core)
      continue;
    for (char const* segment : kSegments) {
      XString const segmentTitle = addDrillDownGraph(result, core->getChildWithName(segment), name);
      if (segmentTitle.isEmpty())
        continue;
      XString key(nodeKey);
      key << segment;
      drillDownTitles->setAt(key, segmentTitle);
    }
  }
  return result;
}

xcptref<SmartObject> MetaGraph::getPerformanceGraph(xcptref<SmartObject> data, XString name) const
{
  // Both failures come before anything is made.
  XString const title = getTitle(name);
  if (!getChildWithName(kPrimary))
    ThrowBadRef("NULL SmartRef read dereference");
  xcptref<SmartObject> const copy = deepClone(true);
  modify(copy)->setValue(kTitle, title.getConst());
  // Taken from the copy, not from this object, so the template keeps its keys for the next member.
  xcptref<SmartObject> const primary = copy->getChildWithName(kPrimary);
  for (SmartIterator it = primary->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const node = it.next(nullptr);
    for (char const* segment : kSegments)
      setGraphValue(corePathOf(segment), node, data);
    setGraphValue("", node, data);
  }
  return copy;
}

int MetaGraph::setGraphValue(char const* path, xcptref<SmartObject> node, xcptref<SmartObject> data) const
{
  bool const own = !path || !*path;
  uint8_t const defaultStatus = own ? 3 : 0;
  XString const key = node->getXString(path, "");
  if (key.isEmpty())
    return 0;
  uint8_t const status = data->getUint8(key, defaultStatus);
  // The status overwrites the key in place: if the key's value in data is 2, the node now holds 2.
  // A node can therefore be resolved only once.
  modify(node)->setValue(path, status);
  return status;
}
