#pragma once
// What the composer data tests share: performance graph templates built in code and stored in a
// real Marlobase2 the way the service's answers arrive (exported, then imported as a branch
// linked nowhere).
#include "composerdata/MetaGraph.h"
#include "objects/model/SmartManager.h"
#include "objects/model/SmartTransaction.h"
#include "session/tests/SessionTestSupport.h"

#include <gtest/gtest.h>

#include <string>

// A new graph of class Graph titled title (none for a null title).
template <class Graph = MetaGraph>
xcptref<Graph> graphTitled(char const* title)
{
  xcptref<Graph> const graph(new Graph());
  if (title)
    modify(graph)->setValue(PerformanceGraph::kTitle, title);
  return graph;
}

// Adds a node to graph's primary ring: its own key and, unless segments is null, a "Core" child
// whose four segments (Cash, Customers, Growth, Return) hold the given keys; a null key leaves
// that segment out.
inline xcptref<SmartObject> addNode(xcptref<SmartObject> const& graph, char const* name, char const* key,
                                    char const* const* segments = nullptr)
{
  XString path(PerformanceGraph::kPrimary);
  path << "~" << name;
  modify(graph)->setValue(path, key);
  xcptref<SmartObject> const node = graph->getChildWithName(path);
  if (segments)
    for (int i = 0; i < 4; ++i)
      if (segments[i]) {
        XString segment(PerformanceGraph::kCore);
        segment << "~" << PerformanceGraph::kSegments[i];
        modify(node)->setValue(segment, segments[i]);
      }
  return node;
}

// A copy of branch stored in db as an imported branch; branch itself is taken apart.
template <class T>
xcptref<T> stored(SmartManager& db, xcptref<T> const& branch)
{
  XString text;
  branch->exportTo(text);
  modify(branch)->shatter();
  SmartTransaction importing(db);
  return xcptref<T>(db.importFrom(text, nullptr, nullptr));
}

class ComposerDatabaseTest : public SessionDatabaseTest
{
};
