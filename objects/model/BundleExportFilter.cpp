#include "objects/model/BundleExportFilter.h"

#include "objects/model/SmartObject.h"

BundleExportFilter::BundleExportFilter() = default;

BundleExportFilter::~BundleExportFilter() = default;

bool BundleExportFilter::shouldExport(xcptref<SmartObject>)
{
  return true;
}
