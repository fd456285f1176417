#pragma once
// A saved performance graph file: the export text of a root holding the graph tree "MetaGraphs"
// and the data of its graphs "Data". Files come from the desktop, so reading one is allow-listed:
// only the classes of a graph tree and their values, within limits of size and depth; anything
// else is no saved graph and nothing of it is kept.
#include "objects/model/xcptref.h"

class SmartManager;
class SmartObject;

namespace SavedGraphFile
{
// The root's branch of the data of its graphs by title.
inline constexpr char const* kGraphData = "Data";

// A new tree, linked nowhere, read from the file into db; null for a file that is no saved graph.
// The caller holds a transaction of db. XException (SmartException 17 for a missing file or one
// that is no regular file) when the file cannot be read.
xcptref<SmartObject> Read(SmartManager& db, char const* path);
} // namespace SavedGraphFile
