#include "composerdata/PerformanceGraph.h"

SMART_REGISTER_CLASS(PerformanceGraph)

// Everything a graph holds is in its children and values.
bool PerformanceGraph::write(char const*, GOODSinOut&)
{
  return true;
}
