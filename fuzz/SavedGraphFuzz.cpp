// Feeds arbitrary bytes to the reading of a saved performance graph file, then draws each of its
// graphs from its saved data as the saved graph window does: every file must be read or refused
// with an XException (never a crash, a stall or a leak), and one that is read holds both branches.
#include "composerdata/MetaGraph.h"
#include "fuzz/FuzzInputFile.h"
#include "objects/model/SmartIterator.h"
#include "objects/model/SmartManager.h"
#include "performance/SavedGraphFile.h"
#include "utility/XException.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
std::string const& inputPath()
{
  return FuzzInputPath("SavedGraphFuzz", ".vpg");
}

// Each graph node of the tree drawn from the data saved under its title; the drawing let go.
void drawGraphs(xcptref<SmartObject> const& tree, xcptref<SmartObject> const& data)
{
  for (SmartIterator it = tree->getIterToFirstAbstractChild(); !it.isNull();) {
    xcptref<SmartObject> const node = it.next(nullptr);
    if (!node || !node->isOfType(MetaGraph::GetType()))
      continue;
    xcptref<SmartObject> const saved = data->getChildWithName(node->getXString(PerformanceGraph::kTitle, "").getConst());
    if (!saved)
      continue;
    try {
      xcptref<SmartObject> const drawn = xcptref<MetaGraph>(node)->getPerformanceGraph(saved, XString());
      if (drawn)
        modify(drawn)->shatter();
    } catch (XException const&) {
      // A graph that cannot be drawn leaves the chart hidden.
    }
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
  WriteFuzzInput(inputPath(), data, size);
  SmartManager session;
  xcptref<SmartObject> root;
  try {
    root = SavedGraphFile::Read(session, inputPath().c_str());
  } catch (XException const&) {
    return 0;
  }
  if (!root)
    return 0;
  xcptref<SmartObject> const tree = root->getChildWithName(MetaGraph::kMetaGraphs);
  xcptref<SmartObject> const graphData = root->getChildWithName(SavedGraphFile::kGraphData);
  if (!tree || !graphData)
    std::abort();
  drawGraphs(tree, graphData);
  // Children and their parent links refer to each other: a tree no database holds is broken apart.
  modify(root)->shatter();
  return 0;
}
