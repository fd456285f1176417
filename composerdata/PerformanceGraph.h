#pragma once
// A performance graph: the description of one 3-D ring chart of the performance manager. All of
// its content lives in named children and values:
//
//   Title                     the graph's title; may hold the member token and "~" (the title
//                             shown is the part after the last "~")
//   Primary                   the nodes of the primary ring, in child order; a node's own value
//     <node>                  and the values of its four core segments are keys into the
//       Core                  member's performance data in a template (a MetaGraph) and
//         Cash, Customers,    statuses (unsigned 8-bit: 0 no value, 1, 2 and higher drawn in
//         Growth, Return      three colours) in a filled graph
//       DrillDown             (of a node or a core segment) the template that opens for details
//       ToolTip               the node's tool tip
//   Secondary                 the second ring
#include "objects/model/SmartObject.h"

class PerformanceGraph : public SmartObject
{
  SMART_CLASS(PerformanceGraph, SmartObject)

public:
  static constexpr char const* kTitle = "Title";
  static constexpr char const* kPrimary = "Primary";
  static constexpr char const* kSecondary = "Secondary";
  static constexpr char const* kCore = "Core";
  static constexpr char const* kCash = "Cash";
  static constexpr char const* kCustomers = "Customers";
  static constexpr char const* kGrowth = "Growth";
  static constexpr char const* kReturn = "Return";
  static constexpr char const* kToolTip = "ToolTip";
  static constexpr char const* kDrillDown = "DrillDown";
  static constexpr char const* kNextGraphReport = "NextGraphReport";
  // Exported performance data; such a document shows the image "overseer.png".
  static constexpr char const* kMIMEperformanceData = "application/VeskperformanceManagerExport";

  // The four core segments of a node, in the order in which they are visited.
  static constexpr char const* kSegments[] = {kCash, kCustomers, kGrowth, kReturn};
};
