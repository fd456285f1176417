#include "objects/services/tests/SmartBundleTestSupport.h"

#include "objects/model/GOODSinOut.h"

std::atomic<int> BundleTestItem::initialized{0};

bool BundleTestItem::write(char const*, GOODSinOut& out)
{
  return out.write("Number", number) && out.write("Extra", extra);
}

bool CountingBundle::write(char const*, GOODSinOut&)
{
  return true;
}

bool NumberedBundle::write(char const*, GOODSinOut&)
{
  return true;
}

XString NumberedBundle::getNameForChild(xcptref<SmartObject> child) const
{
  return XString(child->getUint32("Number"), false);
}

SMART_REGISTER_CLASS(BundleTestItem)
SMART_REGISTER_CLASS(CountingBundle)
SMART_REGISTER_CLASS(NumberedBundle)
