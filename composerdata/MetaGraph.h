#pragma once
// A performance graph template as the service sends it in the performance meta tree: its nodes'
// values are keys into the member's performance data (PerformanceGraph.h gives the layout).
//
// The caller holds read access for the const operations and write access for getSubGraphs.
// Failures are the object model's: a graph without "Title" gives SmartException 7 (no value),
// one without "Primary" "NULL SmartRef read dereference".
#include "composerdata/PerformanceGraph.h"
#include "utility/XString2XStringMap.h"

#include <memory>

class MetaGraph : public PerformanceGraph
{
  SMART_CLASS(MetaGraph, PerformanceGraph)

public:
  // The child under which a saved performance graph keeps its templates, beside its data.
  static constexpr char const* kMetaGraphs = "MetaGraphs";

  // The title to show for the member or department name: the stored title with the member
  // token replaced by name (unless name is empty), cut to its last "~" branch. The template
  // keeps its token, so that each name gets its own title.
  XString getTitle(XString name) const;
  // The title of the drill-down graph that getSubGraphs found for the node (its name in upper
  // case) or, with a segment name, for that core segment of it; empty when none is known.
  XString getDrillDownTitle(char const* node, char const* segment) const;
  // A new object, linked nowhere, whose children are the drill-down graphs of the primary
  // ring's nodes and core segments (the graphs themselves, not copies), each under its title;
  // remembers those titles for getDrillDownTitle. A node whose "Core" lacks a segment gives
  // "NULL SmartRef read dereference", a drill-down graph whose title comes out empty the
  // object model's error for a child without a name.
  xcptref<SmartObject> getSubGraphs(XString name);
  // A deep copy of this template, titled getTitle(name), in which every key of the primary
  // ring is replaced by its status in data (a missing value: 3 for a node, 0 for a segment;
  // an empty key stays empty). The caller owns the copy.
  xcptref<SmartObject> getPerformanceGraph(xcptref<SmartObject> data, XString name) const;

protected:
  // Adds node's drill-down graph to target under its title and returns the title; empty (and
  // nothing added) when node has none.
  XString addDrillDownGraph(xcptref<SmartObject> target, xcptref<SmartObject> node, XString name) const;
  // Replaces the key at path of node (the empty path: the node's own value) by its status in
  // data and returns the status; 0 for an empty key, which stays.
  int setGraphValue(char const* path, xcptref<SmartObject> node, xcptref<SmartObject> data) const;

private:
  // The display title of a stored title for name.
  static XString DisplayTitle(XString title, XString const& name);

  // Drill-down titles by upper-case node name, alone or followed by the segment name; held in
  // memory only, made by the first getSubGraphs.
  std::unique_ptr<XString2XStringMap> drillDownTitles;
};
