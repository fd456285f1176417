#pragma once
#include "objects/model/xcptref.h"

class SmartObject;

// Chooses the objects of a bundle that its exporters write; this base chooses every object,
// a null reference included. Subclasses narrow the choice.
class BundleExportFilter
{
public:
  BundleExportFilter();
  virtual ~BundleExportFilter();

  virtual bool shouldExport(xcptref<SmartObject> object);
};
