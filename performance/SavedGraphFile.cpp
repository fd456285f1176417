#include "performance/SavedGraphFile.h"

#include "composerdata/MetaGraph.h"
#include "composerdata/ReportCriteria.h"
#include "objects/model/AllowListedImport.h"
#include "objects/model/SmartException.h"

namespace
{
AllowListedImport const& savedGraphImport()
{
  static AllowListedImport const import(
    {SmartObject::GetType(), MetaGraph::GetType(), PerformanceGraph::GetType(), ReportCriteria::GetType()},
    {16 * 1024 * 1024, 64, 200000});
  return import;
}
} // namespace

namespace SavedGraphFile
{
xcptref<SmartObject> Read(SmartManager& db, char const* path)
{
  xcptref<SmartObject> root;
  try {
    XString name;
    root = savedGraphImport().read(db, path ? path : "", name);
  } catch (SmartException const& failure) {
    // A bad export file is no saved graph; any other failure is one of reading the file.
    if (failure.getErrorID() != 15)
      throw;
    return nullptr;
  }
  if (!root->getChildWithName(MetaGraph::kMetaGraphs) || !root->getChildWithName(kGraphData)) {
    modify(root)->shatter();
    return nullptr;
  }
  return root;
}
} // namespace SavedGraphFile
